#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include <array>

#include "grapheditor/pagestate/graphiceditorhost.h"
#include "grapheditor/pagestate/graphiceditorstate.h"
#include "grapheditor/writing/setitemwriter.h"
#include "shell/heartbeat.h"

class DriveWatch;
class EditPage;
class GeScanning;
class GraphicEditorCloseReceiver;
class ImageView;
class LBIEMV;
class PrintPage;
class QLabel;
class QStackedWidget;
class QToolButton;
class SavePage;
class ScanPage;
class SetPanel;
class SetupPage;

// The graphic editor: one tool window, made with the program and never destroyed before it, in
// which the user gathers pictures into a working set from files, the archive and the clipboard,
// walks them, removes them, and (on its later pages) edits, writes and prints them. It is
// opened through its entry functions only; each starts with an empty set. A shown editor holds
// the heartbeat's mosaic and is polled for the mount list by the heartbeat.
//
// The window is a frame: its top panel, the row of page buttons and the opening and closing. The
// working set's panel on the left and each page are classes of their own over the editor's
// shared state, which ask the window for the rest (GraphicEditorHost); the scan view belongs to
// the window and shows on page 0 or on the edit page.
class TFormGE : public QWidget, public DrivePollingWindow, private GraphicEditorHost
{
    Q_OBJECT

public:
    explicit TFormGE(DriveWatch &drives);
    ~TFormGE() override;

    // ---- Entry functions
    void ge_open_set(int open_kind, int list, int row, int type, LBIEMV *source);
    void ge_open_list_copy(int open_kind, LBIEMV &source, GraphicEditorCloseReceiver *on_close, int offset);
    void ge_bring_to_front();
    // The heartbeat's idle poll: the archive list loads its next thumbnails, and the mount list is
    // looked at. Never blocks. Returns 1 while the window is shown.
    int poll_drives() override { return ge_poll_drives(); }
    int ge_poll_drives();
    void ge_reapply_layout();
    void ge_reapply_texts();

    // ---- Pages and closing
    void ge_show_page(int page);
    void ge_select_page(int page, bool run_click);
    void ge_update_page_buttons() override;
    // Closes the window through the question about unwritten changes; false when the user kept it.
    bool ge_request_close();
    void ge_clear_all();

    // ---- The parts of the window
    SetPanel &set_panel() const { return *PanelListOfScan; }
    ScanPage &scan_page() const { return *PanelScanImage; }
    EditPage &edit_page() const { return *PanelEditImage; }
    SavePage &save_page() const { return *PanelSave; }
    PrintPage &print_page() const { return *PanelPrintPage; }
    SetupPage &setup_page() const { return *PanelSetup; }
    GeScanning &scanning() const { return *scanner; }
    SetItemWriter &writer() { return item_writer; }
    // The scan view: page 0's picture and the picture the edit page edits.
    ImageView &scan_view() const { return *IEV_to_crop; }
    // The archive list "A" of page 0, or none before it was first shown.
    LBIEMV *ge_archive_list() const;

    // The folder of a directory path with a trailing separator, normalised.
    static QString folder_of_dir_listbox(const QString &directory);

    // ---- State
    GraphicEditorState state;
    int open_kind = ge_opened_by_main_window;
    bool print_mode = false;
    GraphicEditorCloseReceiver *close_receiver = nullptr;
    int close_flag = 0;
    bool shown = false;
    bool closing = false;
    bool drives_to_reread = true;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DriveWatch &drives;
    ImageView *IEV_to_crop; // made first: the pages and the writer are given it
    SetItemWriter item_writer;
    int saved_busy = 0;
    bool first_opening = true;
    bool drag_active = false;
    QPoint drag_start;
    QPoint drag_window_start;

    // ---- Controls
    QWidget *PanelTop = nullptr;
    QLabel *LabelCaption = nullptr;
    QToolButton *SB_q = nullptr;
    QToolButton *SB_s = nullptr;
    QToolButton *SB_exit = nullptr;
    QWidget *PanelCaptionMenu = nullptr;
    std::array<QToolButton *, ge_page_count> page_buttons{}; // SB_menu_SCAN .. SB_menu_SETUP
    QToolButton *SB_menu_TMP = nullptr;
    QStackedWidget *pages = nullptr;
    SetPanel *PanelListOfScan = nullptr;
    ScanPage *PanelScanImage = nullptr;
    EditPage *PanelEditImage = nullptr;
    SavePage *PanelSave = nullptr;
    PrintPage *PanelPrintPage = nullptr;
    SetupPage *PanelSetup = nullptr;
    GeScanning *scanner = nullptr;

    void build_controls();
    // Once per run, at the first opening: the set's width and the fixed panel heights.
    void ge_first_layout();
    void ge_apply_texts();
    void ge_apply_hint_setting();
    void ge_reset_window(int kind);
    void ge_show_window();
    void enter_print_mode();
    void leave_print_mode();
    void colour_page_buttons();
    bool ask_to_drop_changes();
    void take_new_receiver(GraphicEditorCloseReceiver *on_close);
    void finish_close();

    // ---- What the pages ask of the window (GraphicEditorHost)
    void ge_arrange_left_panel(int page) override;
    void IEMV_scan_listImageSelect(int index) override;
    void ge_select_item(int index) override;
    void refresh_thumbnail(int index) override;
    void show_current_label() override;
    void update_set_buttons() override;
    int ge_load_file_into_set(const QString &path, int list, int row) override;
    void add_cut_out(const QImage &part, int dpi) override;
    bool add_scanned_picture() override;
    void ge_show_archive_panel(bool show) override;
    void ge_update_scan_buttons() override;
    void SB_ARClick() override;
    void add_offered_archive_entry() override;
    void drop_archive_choice() override;
    void SB_SaveClick() override;
    void show_written_file(const QString &path) override;
    void remove_written_item() override;
    void switch_to_page(int page) override;
    void place_current_picture() override;
    void ge_remove_item_pictures(int item) override;
    void ge_update_print_buttons() override;
};
