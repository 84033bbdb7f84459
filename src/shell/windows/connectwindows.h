#pragma once

#include <QString>

#include "model/textlines.h"

// The windows of the file connection part: the comment editor (the text-lines editor), the
// connection editor and the coding window. The connection module answers them; any code opens
// them through connect_windows(). An entry takes the caption of the command that asked: a report
// of a window not built yet names it.
class ConnectWindows
{
public:
    virtual ~ConnectWindows() = default;

    // Text-lines editor on lines (mode 0: as they are): true when closed with OK.
    virtual bool edit_text_lines(VIC2_COMMENT &lines, const QString &title, int mode) = 0;
    // The same with the view settings: edit_permission 1 read-only (0 every command), layout 1
    // the menu bar shown (0 reading state); 3 leaves either as the window has it.
    virtual bool edit_text_lines_ex(VIC2_COMMENT &lines, const QString &title, int mode, int edit_permission,
                                    int layout)
        = 0;
    // A copy of lines in the text-lines editor: true when closed with OK, the edited lines then
    // in edited; lines are not touched.
    virtual bool edit_text_lines_copy(const VIC2_COMMENT &lines, const QString &title, VIC2_COMMENT &edited) = 0;
    // The comment editor on the comment of a row: true when the comment was changed.
    virtual bool edit_row_comment(int list, int row, const QString &caption) = 0;

    // The file connection editor at (list, row), and its return to the folder of its history.
    virtual void open_connection_editor_at(int list, int row, const QString &caption) = 0;
    virtual void restore_history_folder() = 0;

    // The window of secret photos in its first mode.
    virtual void show_coding_window_default(const QString &caption) = 0;

    // The graphic editor wrote path, the file of (list, row) or a new file (row -1): an open
    // connection editor refreshes that row or adds the file to the folder it shows.
    virtual void on_file_written_by_editor(int list, int row, const QString &path) = 0;
    // The graphic editor closed after writing path: an open connection editor offers to go there.
    virtual void ask_go_to_written_file(const QString &path) = 0;
};

// The installed windows of the file connection part, or without them windows that are not built
// (windowsnotbuilt.h). The composition root installs them (null takes them away again);
// installing answers the windows installed before (null for none).
ConnectWindows &connect_windows();
ConnectWindows *install_connect_windows(ConnectWindows *windows);
