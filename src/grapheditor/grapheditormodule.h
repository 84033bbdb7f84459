#pragma once

#include <QString>

#include <memory>

#include "grapheditor/autocorrection/autocorrectionondemand.h"
#include "grapheditor/rotate/rotateondemand.h"
#include "shell/windows/windowsnotbuilt.h"

class DrivePollingWindow;
class DriveWatch;
class TFormGE;

// The graphic editor's part as the program holds it: its window, made with the program, and the
// windows of the part it answers. Made once by the composition root, which also puts the window
// among the heartbeat's drive polls.
class GraphicEditorModule final : public GraphicEditorWindowsNotBuilt
{
public:
    explicit GraphicEditorModule(DriveWatch &drives);
    ~GraphicEditorModule();
    GraphicEditorModule(const GraphicEditorModule &) = delete;
    GraphicEditorModule &operator=(const GraphicEditorModule &) = delete;

    // ---- The graphic editor's windows
    void ge_open(int open_kind, int list, int row, int type, const QString &caption) override;
    void ge_open_set(int open_kind, int list, int row, int type, LBIEMV *source, const QString &caption) override;
    void ge_edit_list_items(int open_kind, LBIEMV &source, GraphicEditorCloseReceiver *on_close,
                            const QString &caption) override;
    void ge_open_list_copy(int open_kind, LBIEMV &source, GraphicEditorCloseReceiver *on_close, int offset,
                           const QString &caption) override;
    void ge_bring_to_front() override;
    bool run_auto_correction(int type, ImageView *view, const QString &caption) override;
    bool rotate_row_image(int photo_row, QString &written_path, const QString &caption) override;
    bool rotate_file(const QString &path, QString &written_path, const QString &caption) override;
    bool rotate_file_set(const QStringList &paths, const std::vector<int> &rows, const QString &caption) override;
    // Makes the rotate window on its first use; non-zero when it exists.
    int ensure_rotate_form();
    // Makes the automatic-correction preview on its first use; non-zero when it exists.
    int ensure_auto_correction_form();
    // The heartbeat's drive poll of the graphic editor.
    DrivePollingWindow *drive_polling_window();

    std::unique_ptr<TFormGE> editor;
    AutoCorrectionOnDemand auto_correction; // window 14
    RotateOnDemand rotate; // window 18
};
