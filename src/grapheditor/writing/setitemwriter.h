#pragma once

#include <QString>

class GraphicEditorHost;
class ImageView;
struct GraphicEditorState;

// Writing the working set's pictures from the scan view: the names new files get in the write
// folder, the write itself, and for a photo row its small photo and, when the user agrees, its
// link to a file written under another name. The set's menu and the edit page's menu write
// through it.
class SetItemWriter
{
public:
    SetItemWriter(GraphicEditorState &state, GraphicEditorHost &host, ImageView &scan_view);

    // The path an item is written to: a new name in the write folder for a picture without a
    // file, else its file's name in the write folder (rename) or its own path.
    QString ge_output_file_name(int index, bool rename);
    // Writes the scan view's picture for the item to path (through the save dialog with dialog);
    // path becomes the file written. 1 on success, 0 when cancelled or failed.
    int ge_write_view_to_file(QString &path, int index, bool dialog);
    // Writes the current item; a photo row's small photo follows, and its link when the user
    // agrees to a new name. 1 on success.
    int ge_save_item(bool dialog, bool rename);
    void SB_SaveClick();

private:
    GraphicEditorState &state;
    GraphicEditorHost &host;
    ImageView &view;
};
