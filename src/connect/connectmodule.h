#pragma once

#include <QString>

#include <memory>

#include "connect/coding/codingwindowondemand.h"
#include "connect/commenteditor/commenteditorondemand.h"
#include "shell/windows/windowsnotbuilt.h"

class BatchConnector;
class DrivePollingWindow;
class DriveWatch;
struct LIST_BOX;
class ReferencePanel;
class TFormADD_EImage;
class TFormMain_v3;

// The file connection editor's part as the program holds it: the connection editor, made with the
// program, the comment editor and the coding window, made on first use, and the windows of the
// part it answers. Made once by the composition root.
class ConnectModule final : public ConnectWindowsNotBuilt
{
public:
    // The connection editor hides the main window while it is shown, lists the volumes of the
    // mount list the heartbeat's polls share and hosts the program's reference panel.
    ConnectModule(TFormMain_v3 &main_window, DriveWatch &drives, ReferencePanel &references);
    ~ConnectModule();
    ConnectModule(const ConnectModule &) = delete;
    ConnectModule &operator=(const ConnectModule &) = delete;

    // ---- The windows of the part
    void open_connection_editor_at(int list, int row, const QString &caption) override;
    void restore_history_folder() override;
    void on_file_written_by_editor(int list, int row, const QString &path) override;
    void ask_go_to_written_file(const QString &path) override;
    // The comment editor
    bool edit_text_lines(VIC2_COMMENT &lines, const QString &title, int mode) override;
    bool edit_text_lines_ex(VIC2_COMMENT &lines, const QString &title, int mode, int edit_permission,
                            int layout) override;
    bool edit_row_comment(int list, int row, const QString &caption) override;
    bool edit_text_lines_copy(const VIC2_COMMENT &lines, const QString &title, VIC2_COMMENT &edited) override;
    void close_comment_editor();
    // The coding window
    void show_coding_window_default(const QString &caption) override;
    void show_coding_window_for_rows(const LIST_BOX &rows);

    // ---- What the composition root connects
    // The connection editor's attacher: the batch connect dialog attaches files through it,
    // wherever it opens; the file service's connector lends it the current file and the row
    // chooser.
    BatchConnector &batch_connector();
    void share_batch_connector(BatchConnector &service);
    // The heartbeat's drive poll of the connection editor.
    DrivePollingWindow *drive_polling_window();
    // The program-wide hint switch changed: the connection editor's hints follow it.
    void apply_hint_setting();

    CommentEditorOnDemand comment_editor; // window 6
    CodingWindowOnDemand coding_window; // window 25
    std::unique_ptr<TFormADD_EImage> editor; // the connection editor, made at start
};
