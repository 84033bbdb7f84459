#pragma once

#include <QMainWindow>
#include <QString>

#include <memory>
#include <vector>

#include "connect/attach/fileattacherhost.h"
#include "connect/pagestate/connectioneditorhost.h"
#include "connect/pagestate/connectioneditorstate.h"
#include "shell/heartbeat.h"
#include "shell/openeranswers.h"

class ComparePage;
class ConnectTab;
class ConnectionSettingsPage;
class CodingPage;
class CopyPanel;
class DriveWatch;
class FileAttacher;
class FileListTab;
class FileManagerPage;
class LBIEMV;
class ListDropTarget;
class MultipagePage;
class OtherCodePage;
class QAction;
class QLabel;
class QToolButton;
class QMenu;
class QTabWidget;
class ReferencePanel;
class ServiceTab;
class ShellWindows;

// The timer-state slot the connection editor holds while it is shown (the busy flag only).
constexpr int connection_editor_timer_slot = 7;

// The file connection editor: a large window with the file manager, the connect tab and the
// service tab. It hides the main window while it is shown and gives it back when it closes,
// after the changes made meanwhile were applied to the archive. The heartbeat polls it for
// changes of the mounted volumes, which its pages list as drive buttons and as items of the
// drive menu.
//
// The window is the frame its pages live in: it owns the state they share, the main file list
// that the file manager and the connect tab show in turn, and the attacher that connects files;
// it opens, shows and closes, switches the pages and answers what the pages ask of it
// (ConnectionEditorHost) and what connecting files asks (FileAttacherHost). Other objects reach a
// page through its functions, never its controls.
class TFormADD_EImage final : public QMainWindow,
                              public DrivePollingWindow,
                              public GraphicEditorCloseReceiver,
                              private ConnectionEditorHost,
                              private FileAttacherHost
{
    Q_OBJECT

public:
    TFormADD_EImage(DriveWatch &drives, ReferencePanel &references);
    ~TFormADD_EImage() override;

    // A row's file: list <= 0 or row < 0 opens at the file last current. A subject row (list 7
    // and up) opens at its main photo's file, or at no file when it has none.
    void open_connection_editor_at(int list, int row);
    // The heartbeat's poll: rebuilds the drive boxes when asked to or when the mount list
    // changed; 1 while the window is shown.
    int refresh_connection_editor();
    int poll_drives() override { return refresh_connection_editor(); }

    // True, after telling the user, while the batch connect dialog attaches files: the commands
    // that change files or the archive then do nothing.
    bool AttachInProgress();
    void ShowPage(int page);
    void UpdateConnectTabVisibility(bool list_empty);
    void RebuildDriveBoxes();
    void N58Click(); // "Настройки подключения" of the list menus: the settings page, loaded
    void ApplyHintSetting(); // the hints show only while the program-wide switch is on
    // "Справка о работе программы": the program's help as the main window's help button gives it.
    void N16Click();
    // "Строка-подсказка ВКЛ/ВЫКЛ": the program-wide hint switch, as F11 flips it.
    void N17Click();
    // The font-size buttons: every control's font one point larger (SB_up) or smaller (SB_down),
    // within the sizes of the program's font table; a button is disabled at its bound.
    void SB_upClick();
    void SB_downClick();
    void restore_history_folder();
    // The graphic editor wrote path, the file of (list, row) or a new file (row -1): the entry of
    // the row shows it again, or the file joins the list when it lies in the folder shown.
    void on_file_written_by_editor(int list, int row, const QString &path);
    // The graphic editor closed after writing path: the editor offers to go to its folder.
    void ask_go_to_written_file(const QString &path);

    // ---- The main file list, shared by the file manager and the connect tab
    void PlaceFileList();
    void PanelMainList_1Click();
    void PanelMainList_1DblClick(QObject *sender);
    // The graphic editor on the main file list has closed; its writes show in the left folder.
    void graphic_editor_closed(int changes) override;
    // The requests of the window's list widgets go to the shell's windows.
    void connect_list_requests(ShellWindows &windows);

    // ---- The pages and the attacher
    FileManagerPage *file_manager() const { return manager_page; }
    FileListTab *file_list_tab() const { return list_tab; }
    CopyPanel *copy_panel() const { return copy_page; }
    ConnectTab *connect_tab() const { return connect_page; }
    ServiceTab *service_tab() const { return service_page; }
    ConnectionSettingsPage *settings_page() const { return settings; }
    MultipagePage *multipage_page() const { return multipage_editor; }
    CodingPage *coding_page() const { return coding; }
    OtherCodePage *other_code() const { return other_code_page; }
    ComparePage *compare_page() const { return duplicates_page; }
    // Connects files from the main file list and answers the batch connect dialog.
    FileAttacher &attacher() const { return *file_attacher; }

    // The window's state for the run, kept from one opening to the next unless closing clears it.
    ConnectionEditorState state;

signals:
    // show 0 hides the main window; show 1 gives it back, refreshed from the archive.
    void main_window_shown(int show, int refresh);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void make_menus();
    void make_pages(ReferencePanel &references);
    void make_main_list();
    void make_attacher();
    void make_font_buttons();
    void step_fonts(int step);
    void update_font_buttons();
    void SetTexts();
    void LayOutPanels(); // the fixed sizes, at the first show
    void PrepareForOpen();
    void FormShow();
    void FormClose();
    void PageControlTotalAddChange();
    void colour_drive_buttons();
    void UpdateAttachButtons();
    void N11Click(); // write the information file
    void N12Click(); // write a backup
    void N14Click(); // leave
    void place_by_menu(int mode);

    // ---- What the pages ask (addeimagehost.cpp)
    LBIEMV &main_list() override;
    void show_page(int page) override;
    void update_connect_tab_visibility(bool list_empty) override;
    bool attach_in_progress() override;
    void show_settings_page() override;
    void list_click() override;
    void open_current_entry() override;
    void mark_entries(int what) override;
    void rename_current_file() override;
    void show_file_properties() override;
    void list_rows_by_path_kind(int path_kind) override;
    void choose_file_of_kind(int kind) override;
    void edit_list_in_graphic_editor() override;
    QString left_tree_folder() const override;
    bool go_to_folder_of(const QString &path) override;
    int collect_folder_files(int mode, std::vector<QString> &paths) override;
    void update_file_manager_buttons() override;
    void update_page_buttons() override;
    void show_file_list_sheet() override;
    bool file_list_sheet_shown() const override;
    void show_copy_sheet() override;
    void offer_copy_sheet(bool offered) override;
    bool copy_sheet_offered() const override;
    int build_file_list() override;
    void offer_subfolder_listing(bool offered) override;
    void list_folder_with_subfolders() override;
    void show_search_panel() override;
    void search_file_lists() override;
    void search_list_by_pattern() override;
    void offer_copy_items(int marked, bool copy_files, bool copy_folder) override;
    QString target_tree_folder() const override;
    void select_nearest_target_folder() override;
    void refresh_target_folder(int which) override;
    void list_target_folder() override;
    void stop_copy_listing() override;
    void update_copy_panel() override;
    void show_file_in_copy_panel(const QString &path) override;
    void show_renamed_file(int list, int row, const QString &old_path, const QString &new_path) override;
    void check_trees_after_folder_change() override;
    QString choose_file(const QString &folder, int kind, bool go_to) override;
    void go_to_row_file(int list, int row) override;
    void replace_current_file() override;
    void detach_marked_files(bool delete_files) override;
    void refresh_row_titles() override;
    void clear_current_entry_view() override;
    void show_entry_page(int page) override;
    void navigate_list(int command) override;
    void update_attach_buttons() override;
    void attach_files(int mode) override;
    void hide_other_code() override;

    // ---- What connecting files asks (addeimageattach.cpp)
    LBIEMV &file_list() override;
    bool connect_tab_shown() const override;
    QString batch_title() const override;
    void show_attach_buttons(const AttachButtons &buttons) override;
    void clear_attach_views() override;
    void take_exif_comment(const ImageParams &params, int kind, VIC2_COMMENT &comment) override;
    void show_row_in_copy_panel(const QString &path, int list, int row) override;
    void update_list_entry(int index, int list, const QString &path, int row) override;
    void refresh_current_entry(bool reload_picture) override;
    void clear_current_entry() override;
    void update_reference_panel() override;
    void show_marked_count() override;
    void show_folder(const QString &folder) override;
    void bring_to_front() override;

    DriveWatch &drives;
    bool show_handled = false; // the show handler ran and the close handler has not yet

    QMenu *MenuFile = nullptr;
    QAction *N11 = nullptr;
    QAction *N12 = nullptr;
    QAction *N14 = nullptr;
    QMenu *MenuScreen = nullptr;
    QAction *N39 = nullptr;
    QAction *N38 = nullptr;
    QAction *N40 = nullptr;
    QMenu *MenuHelp = nullptr;
    QAction *N16 = nullptr;
    QAction *N17 = nullptr;
    QWidget *PanelFont = nullptr; // beside the menus: Label5 and the two buttons
    QLabel *Label5 = nullptr;
    QToolButton *SB_up = nullptr;
    QToolButton *SB_down = nullptr;
    QTabWidget *PageControlTotalAdd = nullptr;

    FileManagerPage *manager_page = nullptr; // TabSheet1
    FileListTab *list_tab = nullptr; // TabSheet3, on the file manager
    CopyPanel *copy_page = nullptr; // TabSheet4, on the file manager
    ConnectTab *connect_page = nullptr; // TabSheet2
    ServiceTab *service_page = nullptr; // TabSheet11
    ConnectionSettingsPage *settings = nullptr; // TS_setup, on the service tab
    OtherCodePage *other_code_page = nullptr; // TS_next_code, on the service tab
    MultipagePage *multipage_editor = nullptr; // TS_multipage, on the connect tab
    CodingPage *coding = nullptr; // TabSheet21, on the connect tab
    ComparePage *duplicates_page = nullptr; // TabSheet23, on the service tab
    LBIEMV *file_list_widget = nullptr; // the main file list
    std::unique_ptr<FileAttacher> file_attacher;
    ListDropTarget *list_drop = nullptr; // lines of the file lists dropped on the connect tab
};
