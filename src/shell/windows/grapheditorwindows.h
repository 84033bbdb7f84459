#pragma once
#include "shell/openeranswers.h"

#include <QString>
#include <QStringList>

#include <vector>


class ImageView;
class LBIEMV;

// The windows of the graphic editor's part: the graphic editor, the automatic-correction preview
// and the rotate window. The graphic editor's module answers them; any code opens them through
// graphic_editor_windows(). An entry takes the caption of the command that asked: a report of a
// window not built yet names it.
class GraphicEditorWindows
{
public:
    virtual ~GraphicEditorWindows() = default;

    // The graphic editor. The open kind says who asks: 0 the file service, 1 the main window, 2 a
    // picture viewer, 3 the connection editor. Type 0 opens it on the pictures of (list, row);
    // types 1 and 2 on every picture of the source list, or without one of the shared set
    // work_row_set, type 2 straight onto its print page. ge_open is ge_open_set without a source.
    virtual void ge_open(int open_kind, int list, int row, int type, const QString &caption) = 0;
    virtual void ge_open_set(int open_kind, int list, int row, int type, LBIEMV *source, const QString &caption)
        = 0;
    // The graphic editor on a copy of the entries of a list; on closing it tells on_close (when
    // given) whether the caller's folders must be refreshed. ge_open_list_copy starts at an offset.
    virtual void ge_edit_list_items(int open_kind, LBIEMV &source, GraphicEditorCloseReceiver *on_close,
                                    const QString &caption)
        = 0;
    virtual void ge_open_list_copy(int open_kind, LBIEMV &source, GraphicEditorCloseReceiver *on_close, int offset,
                                   const QString &caption)
        = 0;
    // Brings the graphic editor to the front when it is shown.
    virtual void ge_bring_to_front() = 0;
    // The automatic-correction preview of a correction type over the picture of a view: true,
    // the view then holding the corrected picture, when the user applied it.
    virtual bool run_auto_correction(int type, ImageView *view, const QString &caption) = 0;
    // The rotate window on the picture of a photo row: true, with the file written, once the
    // rotated picture was written.
    virtual bool rotate_row_image(int photo_row, QString &written_path, const QString &caption) = 0;
    // The rotate window on a picture file that is no photo row's: true, with the file written,
    // once the rotated picture was written.
    virtual bool rotate_file(const QString &path, QString &written_path, const QString &caption) = 0;
    // The rotate window on a set of files (rows: each file's photo row, or -1), all turned by the
    // quarter turn chosen on the first: true once the set was written.
    virtual bool rotate_file_set(const QStringList &paths, const std::vector<int> &rows, const QString &caption)
        = 0;
};

// The installed windows of the graphic editor's part, or without them windows that are not built
// (windowsnotbuilt.h). The composition root installs them (null takes them away again);
// installing answers the windows installed before (null for none).
GraphicEditorWindows &graphic_editor_windows();
GraphicEditorWindows *install_graphic_editor_windows(GraphicEditorWindows *windows);
