#pragma once

#include <QImage>
#include <QString>

class GraphicEditorHost;
class ImageView;
struct GraphicEditorState;

// Writing the working set's pictures from the scan view: the names new files get in the write
// folder, the write itself with the editor's EXIF marking of JPEG files, and for a photo row its
// small photo and, when the user agrees, its link to a file written under another name. The set's
// menu, the edit page's menu and the save page write through it.
class SetItemWriter
{
public:
    SetItemWriter(GraphicEditorState &state, GraphicEditorHost &host, ImageView &scan_view);

    // The path an item is written to: a new name in the write folder for a picture without a
    // file; for a photo row with rename its row's own file; else its file's name in the write
    // folder (rename) or its own path.
    QString ge_output_file_name(int index, bool rename);
    // Writes the scan view's picture for the item to path (through the save dialog with dialog);
    // path becomes the file written. 1 on success, 0 when cancelled or failed.
    int ge_write_view_to_file(QString &path, int index, bool dialog);
    // Writes the current item; a photo row's small photo follows, and its link when the user
    // agrees to a new name. 1 on success.
    int ge_save_item(bool dialog, bool rename);
    void SB_SaveClick();
    // Writes every item under its own path or a new name, asking once before files are replaced.
    void SpeedButton11Click();

    // Writes a picture through the general save dialog (the print page's and others'): the name
    // proposed is path, or without one the name chosen last; file_type 1..11 is proposed, or the
    // type chosen last for -1. JPEG files get the program's name, the size, the date and an EXIF
    // thumbnail. 1 when written, 0 when cancelled or failed.
    int save_view_with_dialog(const QString &path, const QImage &picture, int file_type);

private:
    GraphicEditorState &state;
    GraphicEditorHost &host;
    ImageView &view;

    // The file's bytes for the item's picture in the target's format, JPEG files marked.
    QByteArray item_file_bytes(const QImage &picture, int index, const QString &target) const;
};

// The file type the save dialog proposes for a path: TIFF and PNG by their extensions, JPEG for
// anything else.
int ge_dialog_file_type(const QString &path);
