#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

#include "archive/autocopier.h"
#include "editing/drives/drivelist.h"
#include "editing/drives/driveprobe.h"
#include "editing/drives/drivewatch.h"
#include "editing/drives/mounttable.h"
#include "editing/filelists/sef.h"
#include "fileservice/connect/connectpagehost.h"
#include "fileservice/folderhistory.h"
#include "fileservice/pagestate/fileservicestate.h"
#include "fileservice/servicepages/servicepagesstate.h"
#include "model/listbox.h"
#include "services/windowdrag.h"
#include "shell/heartbeat.h"

class AccessCodePage;
class AlbumSettingsPage;
class BatchConnector;
class Bevel;
class CopyPage;
class DirectoryListBox;
class FileListBox;
class FileSearchAnswer;
class FilePropertiesPage;
class ConnectPage;
class CopyTargetSearchAnswer;
class FileServiceReferencesPage;
class FileServiceSearchPage;
class FileServiceServicePage;
class FileStripPanel;
class ImageView;
class LBIEMV;
class ListsPage;
class MainPhotoPage;
class PictureControl;
class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;
class ReferencePanel;
class ReferenceTab;
class RowsPage;
class SmallPhotosPage;

// The file service's modes.
constexpr int file_service_lists = 0;
constexpr int file_service_search = 1;
constexpr int file_service_connect = 2;
constexpr int file_service_references = 3;
constexpr int file_service_copy = 4;
constexpr int file_service_service = 5;

// The top-bar variant of open_file_service that ends on the copy page.
constexpr int file_service_copy_page_variant = -100;
// The flag of open_file_service that opens the decoding page of secret images.
constexpr int file_service_decoding_flag = 100;

// The SEF lists of the window.
constexpr int sef_connect_list = 0; // files the connect step works on
constexpr int sef_folder_list = 1; // the current folder's files
constexpr int sef_tree_list = 2; // the folder's files with all its sub-folders
constexpr int sef_shown_list = 3; // the current file list before filtering
constexpr int sef_filtered_list = 4; // what the strip shows
constexpr int sef_marked_list = 5; // the strip's marked files
constexpr int sef_copy_target_list = 6; // the copy page's target folder
constexpr int sef_copy_list = 7; // files to copy or move

// Content kinds of the file strip.
constexpr int strip_folder_files = 0;
constexpr int strip_tree_files = 1;
constexpr int strip_search_results = 2;
// The path kind of the current folder while search results are shown.
constexpr int path_kind_search_results = 201;

// What collect_marked_files gathers from the strip.
struct MarkedFiles
{
    int count = 0; // marked entries
    LIST_BOX rows; // the marked entries as (list, row)
    std::vector<QString> paths; // and their files
    int current_list = 0; // the current entry: 0 for a file that is not connected
    int current_row = 0;
    QString current_path;
    bool single = false; // a current entry exists and exactly one entry is marked
    bool single_connected = false;
    int current_index = -1; // in the strip
    int current_kind = 0; // its list when connected, else the file kind of its path
    QString current_name; // the current file's name without extension
    bool all_connected = false; // the marked files are connected, none is not
};

// The file service window: six modes under one top bar (the lists of subject rows, the search of
// files and folders, connecting files, setting references, copying into the Album, service
// tasks). Its pages are panels moved into the one page area Panel_BKG_SE_files; the file strip,
// the folder tree and the file-name panel move with the page that shows them.
//
// Created once by its module (fileservicemodule.h) and hidden; open_file_service shows it. While
// it is open the main window is hidden, the heartbeat runs in timer mode 3 with the mosaic
// paused, and its idle turn polls the drives for this window. Leaving it shows the main window refreshed.
//
// Controls keep the names the rest of the program knows them by; a member function named after
// a control and an event is that control's handler, and tests call them directly.
//
// The pages are self-contained widgets that take the window's state by reference and ask the
// window for the rest through their host interfaces, which two small objects of the window
// answer (fileservicehosts.h). The reference panel of the references page belongs to the list
// editing part of the program: the module hands it over.
class TForm_SE_files : public QWidget, public DrivePollingWindow
{
    Q_OBJECT

public:
    explicit TForm_SE_files(ReferencePanel &reference_panel, QWidget *parent = nullptr);
    ~TForm_SE_files() override;

    // ---- Entries
    void open_file_service(int list, int row, int mode, int page, int flag);
    void open_file_service_at(int list, int row, int mode) { open_file_service(list, row, mode, 0, 0); }
    void set_file_service_mode(int mode);
    void set_top_bar_mode(int variant);
    void leave_file_service(bool check);
    // The heartbeat's idle step of the window's list widgets, and the hint setting applied to
    // them (F11).
    void lbiemv_timer_step();
    void apply_hint_setting_to_lbiemv();
    void set_file_service_captions();
    void prepare_file_service();
    void prepare_copy_page();
    // 1 hides the page area's start-up picture panel (the page is rebuilt), 0 shows the page
    // area and the panel again, laid out.
    void show_picture_panel(int flag);
    // The Album's settings were shown: the title panel's picture, the album kind and the
    // window's caption are applied again.
    void reapply_album_kind();

    // ---- Window state (one set per run): the pages' share, and what the service pages add
    FileServiceState state;
    ServicePagesState service_state{state};
    QString connect_file_text; // the connect page's remembered file text
    bool go_to_copy_page = false;
    bool window_open = false;
    bool first_open = true;
    bool first_preparation = true;
    bool first_service_show = true;
    bool first_small_screen_fit = true;
    bool copy_notice_shown = false;
    // The main window's extra switch (F11 then F9): each show then offers the sixth album kind
    // and the title page whatever the kind.
    bool full_editors_shown = false;
    QString album_folder_key; // normalize_path of the Album folder, ending with '/'
    // AutoCopy's dated folders are numbered across the whole run.
    AutoCopier auto_copier;

    // ---- The file lists (SEF lists 0..7)
    std::array<SEF, 8> file_lists;

    // ---- Drives, folders and histories
    bool drives_need_listing = true;
    DriveButtonPositions drive_positions;
    int used_drive_buttons = 0;
    QString desktop_folder; // ending with '/', empty when there is none
    QString user_folder;
    QString current_folder; // the files tab's folder, its case kept, ending with '/'
    QString current_folder_name; // its last component; empty for a volume's root
    QString current_folder_bracketed; // "[" name "]"
    QStringList subfolder_paths; // the sub-folders the folder tree shows
    FolderHistory view_history; // history 0
    FolderHistory connection_history; // history 1

    // ---- Files of the folder and search results
    int content_kind = strip_folder_files;
    int path_kind = 0;
    LIST_BOX search_result_set; // what the search window found
    // Who takes the search window's answers: the rows found, the copy page's target.
    const std::unique_ptr<FileSearchAnswer> search_answer;
    const std::unique_ptr<CopyTargetSearchAnswer> copy_target_answer;
    MarkedFiles marked;
    bool held_back = false; // a click in the strip is not handled
    bool listing_running = false; // a folder is being listed: the window waits for it

    // ---- What the window reads the machine through (tests put their own in place)
    SystemMountTable system_mounts;
    ThreadDriveProbe thread_probe;
    SteadyClock steady_clock;
    DriveList drives{system_mounts, thread_probe, steady_clock};
    // The mount list the heartbeat's drive polls share; the program gives it.
    DriveWatch *shared_drives = nullptr;
    // The connector the batch connect dialog attaches with, given by the program: the service
    // tasks show its time estimate, as the dialog does.
    BatchConnector *batch_connector = nullptr;

    // ---- Preparation and showing (fileservicepreparation.cpp)
    void FormCreate();
    void FormShow();
    void FormClose();
    void TS_serv_copyShow();
    void prepare_file_service_once();
    // At an opening after the first: where the window's last place lies on another screen than
    // the window it is opened from (or on none), it is placed on that screen as at its first.
    void place_on_opening_screen();
    void apply_small_screen_rules();
    void choose_first_folder();

    // ---- Top bar and keys (fileservicemodes.cpp)
    void SB_ListClick() { set_file_service_mode(file_service_lists); }
    void SB_pathClick() { set_file_service_mode(file_service_search); }
    void SB_addClick();
    void SB_refClick();
    void SE_serviceClick();
    void SB_totalClick();
    void SB_go_to_addClick();
    void IMG_XClick() { leave_file_service(true); }
    void IMG_SClick();
    void PageControlServiceChange();
    void FormKeyDown(int key);

    // ---- Layout (fileservicelayout.cpp)
    void FormResize();
    void layout_search_page();
    void PP_top_PCResize();
    void Panel_History_viewResize();
    void layout_strip_buttons();
    void layout_go_to_and_delete_buttons();
    void layout_page_widths();
    void fit_strip_columns(); // the strip's columns for its width now

    // ---- Drives, folders and histories (fileservicedrives.cpp, fileservicefolders.cpp)
    void list_drives();
    void show_drive_buttons();
    void drive_button_click(int position);
    int go_to_folder(const QString &path);
    QString read_current_folder();
    void remember_folder(const QString &path, int history);
    int poll_file_service_drives();
    int poll_drives() override { return poll_file_service_drives(); }
    void refresh_folder_state(bool after_folder_change);
    void refresh_folder_captions();
    void SB_FOLDER_ArchiveClick();
    void SB_FOLDER_DesctopClick();
    void SB_userClick();
    void SB_FOLDER_My_PhotoClick();
    void SB_file_HISTORY_viewClick();
    void SB_file_HISTORY_last_addedClick();
    void SB_all_diskClick();
    void SB_undo_pathClick();
    void SB_prev_levelClick();
    void SB_PCClick();
    void go_to_special_folder(int entry); // an entry of the special-folder table

    // ---- Files of a folder and search results (fileservicefiles.cpp)
    int change_search_folder(const QString &path, bool folder_part, bool report);
    void DLB_find_pathChange();
    int fill_file_list(int kind);
    void filter_file_list(int code);
    void clear_file_lists();
    void collect_marked_files();
    void show_row_file(int list, int row, int mode);
    void show_file_in_files_tab(const QString &path, int mode);
    void take_search_result(int result_kind, int list, int row, const LIST_BOX &rows);
    void update_strip_caption();
    void update_file_buttons();
    void SB_files_in_pathClick() { fill_file_list(strip_folder_files); }
    void SB_files_in_sub_pathClick() { fill_file_list(strip_tree_files); }
    void SBF_select_allClick();
    void SBF_deselectClick();
    void SBF_selct_in_archClick() { mark_files_of_kind(true); }
    void SBF_select_NOT_in_archClick() { mark_files_of_kind(false); }
    void SB_find_in_archiveClick();
    void Panel_IEMV_SE_mainDblClick();
    void Panel_IEMV_SE_mainResize();
    // The strip's click: every page follows the marked files (the connect page, the file
    // properties, the captions and the copy page).
    void strip_click();
    // The window's own share of a click: the marked files collected and the current file taken.
    void take_strip_selection();
    void refresh_after_strip_click();
    // The file lists and the strip after connecting, disconnecting or deleting files.
    bool show_file_connected(const QString &path, int list, int row);
    void renumber_file_lists_after_delete(int list, int row);
    // The same for many rows, the strip's lines refreshed once.
    void renumber_file_lists_after_deletes(const std::vector<std::pair<int, int>> &deleted);
    void remove_file_from_lists(const QString &path);
    void remove_files_from_lists(const std::vector<QString> &paths); // in one pass over each list
    // Both for rows deleted with their files, the lines that go not refreshed first.
    void forget_deleted_files(const std::vector<std::pair<int, int>> &deleted,
                              const std::vector<QString> &gone);
    void refresh_strip_entry(const QString &path, int list, int row);
    void reselect_in_strip(int mode, int index);
    void refresh_strip_line(int index); // the entry's line from the shown file list
    int folder_path_kind(const QString &folder) const;

    // ---- The pages' share of the window's work (fileservicepagecalls.cpp)
    int file_service_menu(int kind); // the pop-up menus by kind; the chosen line's id
    void update_copy_to_album_button();
    void withdraw_copy_target_offer();
    void set_up_references_page();
    // The service mode's pages when the mode or the shown page changes.
    void refresh_service_pages();
    void show_service_page(ServicePage page);
    void files_tab_folder_changed();
    // The search window's answer for the copy page's target folder.
    void take_copy_target_search_result(int result_kind, int list, int row);

    // ---- Controls
    // Top bar
    QFrame *PP_top;
    QFrame *PP_top_menu_SE;
    QLabel *IMG_S; // the view-size menu
    QLabel *IMG_X; // leaves the window
    Bevel *Bevel191;
    QToolButton *SB_List;
    QToolButton *SB_path;
    QToolButton *SB_add;
    QToolButton *SB_ref;
    QToolButton *SB_copy; // never shown
    QToolButton *SE_service;
    QToolButton *SB_tmp_top; // never shown: pressed for a negative mode
    QToolButton *SB_total;
    QButtonGroup *top_group;
    QLabel *LL_edit_comment;
    QFrame *PP_top_subregime; // stays hidden
    QToolButton *SB_find_files;
    QLabel *Label20;
    QFrame *Panel_list_editgor_comment;
    std::array<QToolButton *, 6> mode_buttons{}; // SB_List, SB_path, SB_add, SB_ref, SB_copy, SE_service
    std::array<QString, 6> long_captions;

    // The page area and the pages
    QFrame *Panel_BKG_SE_files;
    QFrame *Panel_Buf_tmp; // hidden: where pages wait
    QLabel *Label_FirstMess;
    ListsPage *lists_page; // Panel_2_BKG_List
    FileServiceSearchPage *search_page;
    ConnectPage *connect_page;
    FileServiceReferencesPage *references_page;
    ReferenceTab *reference_tab; // the references page's right panel
    FilePropertiesPage *file_properties; // the references page's second sheet
    FileServiceServicePage *service_page;
    // The sheets of the service page
    MainPhotoPage *main_photo_page;
    CopyPage *copy_page;
    SmallPhotosPage *small_photos_page;
    AccessCodePage *code_page;
    RowsPage *rows_page;
    AlbumSettingsPage *settings_page;
    // The title panel of the Album's settings on the lists page (the lists page's own): the
    // header of the album kind, whose click goes to the title page.
    QFrame *Panel61;
    PictureControl *II_title;

    // Shared panels that move with the page
    FileStripPanel *Panel_FILES_IN_PATH;
    QFrame *Panel_List_of_files;
    QFrame *Panel_FILES;
    DirectoryListBox *DLB_find_path;
    FileListBox *FLB_1; // the folder tree's hidden file box (the copy page keeps its own)

    // The list widgets: the file strip ("B"), the lists page's rows ("A"), the copy page's
    // target list ("C") and the main-photo page's list ("D", made when that page is first shown).
    LBIEMV *file_strip;
    std::vector<LBIEMV *> list_widgets() const;

signals:
    // The main window: hidden while this window is open, shown refreshed (1, 1) when it closes;
    // told to come back to its home view on its next show.
    void main_window_shown(int show, int refresh);
    void main_window_home_on_next_show();
    void main_window_repaint();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The file lists and the strips renumber for the deleted rows; then every strip line's text
    // from the shown file list.
    void renumber_lists_and_strips(const std::vector<std::pair<int, int>> &deleted);
    void refresh_strip_lines();
    void build_top_bar();
    void build_shared_panels();
    void connect_controls();
    void build_pages(ReferencePanel &reference_panel);
    void connect_page_controls();
    void show_page(int mode);
    QWidget *page_of_mode(int mode) const;
    void ask_copy_folder_question();
    void reselect_current_file();
    void mark_files_of_kind(bool connected);
    bool inside_library_folder(const QString &path) const;
    QString volume_of(const QString &path) const { return drives.volume_of(path); }

    QWidget *shown_page = nullptr;
    bool copy_page_prepared = false;
    bool copy_page_preparing = false;
    bool closing = false;
    int saved_timer_busy = 0;
    int shown_list_source = -1; // the list the shown list was last copied from (1 or 2)
    WindowDrag drag;
    // The pages' hosts, answered from this window's state and controls (fileservicehosts.h).
    std::unique_ptr<ConnectPageHost> page_host;
    std::unique_ptr<ServicePagesHost> service_host;
    ReferencePanel &panel; // hosted on the reference tab and the connect page
};

// The window's answerers of what its pages ask, made for the window as it is built
// (fileservicehosts.cpp).
std::unique_ptr<ConnectPageHost> make_page_host(TForm_SE_files &window);
std::unique_ptr<ServicePagesHost> make_service_pages_host(TForm_SE_files &window);
