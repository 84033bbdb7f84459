#pragma once

#include <QList>
#include <QMainWindow>
#include <QString>

#include <array>
#include <memory>
#include <vector>

#include "connect/addeimage/connectionoptions.h"
#include "connect/attach/attachstate.h"
#include "connect/filemanager/filelistfilters.h"
#include "connect/filemanager/pathhistory.h"
#include "editing/filelists/sef.h"
#include "editing/editorchanges/editorchanges.h"
#include "model/listbox.h"
#include "shell/heartbeat.h"
#include "shell/openeranswers.h"
#include "storage/drives.h"

class ConnectionSettingsPage;
class FileAttacher;
class ListDropTarget;
class QCheckBox;
class QRadioButton;
class QVBoxLayout;
class CopyPanelListing;
class DriveWatch;
class FolderTree;
class ImageView;
class LBIEMV;
class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class ReferencePanel;
class ReferenceTab;

// The status marks of a row: "[секретн.]", "[иллюстр.]", "[необязат.]", "[особ.]" as they apply.
QString row_status_text(int list, int row);

// The timer-state slot the connection editor holds while it is shown (the busy flag only).
constexpr int connection_editor_timer_slot = 7;
// Drive buttons of each tree; the last stays hidden, so five volumes get a button.
constexpr int connection_drive_buttons = 6;

// The file connection editor: a large window with the file manager, the connect page and the
// service page. It hides the main window while it is shown and gives it back when it closes,
// after the changes made meanwhile were applied to the archive. The heartbeat polls it for
// changes of the mounted volumes, which it lists as drive buttons and as items of the drive
// menu. The pages' own work comes with their parts; this window is the frame they live in.
class TFormADD_EImage final : public QMainWindow,
                              public DrivePollingWindow,
                              public SearchResultReceiver,
                              public GraphicEditorCloseReceiver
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

    // ---- Settings page: the options for the run, copied from and into its controls
    void StoreSettings();
    void LoadSettings();
    void N58Click(); // "Настройки подключения" of the list menus: the settings page, loaded

    // ---- The reference panel on the connect tab's first page
    void BindReferencePanel();
    // The marked rows become the panel's targets; the panel shows only while there are some.
    void UpdateReferencePanel();

    // ---- File manager: the left tree with its drives and history, the copy panel's tree
    bool SelectLeftDrive(const QString &root);
    void SelectLeftDriveOfPath(const QString &path);
    void SB_KLV_folderClick();
    void SB_KLV_folder_COPYClick();
    void ApplyLeftFolderChoice();
    void ApplyTargetFolderChoice();
    void set_left_tree(const QString &folder); // the tree goes there (its change handler runs)
    void set_target_tree(const QString &folder);
    void DirectoryListBox1Change();
    // The graphic editor on the main file list; its writes show in the left folder afterwards.
    void SB1_edit_ADDClick();
    void graphic_editor_closed(int changes) override;
    void DirectoryListBox2Change();
    int AddPathToHistory(const QString &folder, bool select);
    void ListBox_history_of_pathsClick();
    void restore_history_folder();
    QString select_nearest_existing_folder(FolderTree *tree);
    void LeaveFolder(const QString &folder);
    void CheckTreesAfterFolderChange();
    void RefreshFolderView(int which);
    int CollectFolderFiles(int mode, std::vector<QString> &paths);
    void UpdateFileManagerButtons();
    void UpdateCopyPanel();
    bool copy_listing_running() const;
    void stop_copy_listing();

    // ---- The main file list's collection and filters
    // Collects the left folder's files (mode 0) or those of the folder and all its sub-folders
    // (mode 1) when the mode changes (a negative mode always does) or force is set, then
    // filters; the number of entries shown.
    int BuildFileList(int mode = -1, bool force = true);
    int RefilterFileList();
    int ApplyListFilters();
    void UpdateFilterButtons();
    int AddListEntry(const QString &text, int list, int flag, const QString &path, int row);
    // Entry index takes the row, or a free file's path; a path of one blank keeps the path.
    void UpdateListEntry(int index, int list, const QString &path, int row);
    void UpdateListEntryRow(int index, int list, int row);
    // With a negative index the entry is found by its row, or a free file by its path.
    int RemoveListEntry(int index, int list, const QString &path, int row);
    // The rows of the file lists whose paths are of the kind, shown as found rows.
    int ListRowsByPathKind(int path_kind, LIST_BOX &set, bool report);
    FileListFilters list_filters() const;
    void SB_autoClick(); // search the list by a name pattern
    void N46Click(); // rename the current file
    void N56Click(); // write the current photo row's small photo anew from its file
    // Before a file is deleted: true at once unless the row is a photo that a map row shows;
    // then the user is asked.
    bool confirm_delete_map_image(int list, int row);

    // ---- Commands beside the main file list: deleting the left folder, searches, the file
    // dialog, hints and the fixed layout
    // The folder menu's "Удалить папку": the folder, its files (to the trash) and the rows of
    // those files, after the user's answers.
    void N4Click();
    // The folders renaming and deleting leave alone: the Album folder, the folders above it,
    // none at all and the library folder with what it holds.
    bool folder_is_protected(const QString &folder) const;
    void UpdateFolderMenu(); // the folder menu's items for the left folder, before it pops up
    void N47Click(); // the current file's name searched among the file lists' files
    // The open dialog in the path's folder (else the given one); path takes the chosen file.
    bool open_file_dialog_of_connection_editor(const QString &folder, const QString &filter_name,
                                               const QString &filter_mask, QString &path);
    void ChooseFileOfKind(const QString &folder, int kind, bool go_to); // not yet offered
    void ShowStatistics(); // not yet offered
    void ApplyHintSetting(); // the hints show only while the program-wide switch is on
    void LayOutPanels(); // the fixed sizes, at the first show
    void UpdateCopyPanelVisibility(); // "Копировать ..." and the copy-buttons panel
    void N28Click(); // the copy panel on the current file
    QAction *N4 = nullptr;
    QAction *N63 = nullptr, *N64 = nullptr; // "Поиск файла", "Поиск фото/видео"
    QToolButton *SpeedButton1 = nullptr, *SpeedButton19 = nullptr;
    QString copy_panel_file; // chosen in the copy panel once its listing ends

    // ---- The main file list and the current entry
    void PlaceFileList();
    void PanelMainList_1Click();
    void PanelMainList_1DblClick(QObject *sender);
    void RefreshCurrentEntry();
    void ShowEntryDetails(int list, int row, bool reload, const QString &path);
    void ClearCurrentEntryView();
    void ShowRowStatus();
    void ShowFileManagerListMenu(bool pop_up = true);
    void ShowConnectListMenu(bool pop_up = true);
    void N71Click();
    void N43Click();
    void GoToRowFile(int list, int row);
    void GoToFile(const QString &path);
    void SpeedButton10Click();
    void SpeedButton2Click();
    void on_archive_search_result(int mode, int list, int row, const LIST_BOX &set);
    void take_search_result(int all_found, int list, int row, const LIST_BOX &found) override;

    // ---- Menu commands
    void N11Click(); // write the information file
    void N12Click(); // write a backup
    void N14Click(); // leave
    void place_by_menu(int mode);

    // ---- State of the window, kept from one opening to the next unless closing clears it
    struct Entry
    {
        int list = 0; // 0: a free file
        int row = -1;
        QString path;
    };
    int editor_shown = 0;
    int editor_refresh_requested = 0;
    EditorChanges changes;
    int reindex_on_next_open = 0;
    int editor_page = 0;
    Entry current_entry;
    QString current_file_path;
    QString left_folder;
    QString target_folder;
    int left_drive_choice = -1; // -1 the Album folder, 0..5 a drive button
    int target_drive_choice = -1;
    int window_placing = 0;
    int folder_list_armed = 0;
    int copy_panel_shown = 0;
    bool first_open_pending = true;
    bool first_show_pending = true;
    QList<MountedVolume> drive_box; // the volumes the drive buttons and the drive menu list
    ConnectionOptions options; // from their defaults at every program start
    LIST_BOX marked_entries; // the main file list's marked entries (list 0: a free file)
    std::vector<QString> marked_paths; // their paths
    PathHistory path_history;
    int list_source = 0; // 0 the left folder's files, 2 rows found by the archive search
    int allow_library_folder = 0;
    int marked_count = 0;
    int entry_count = 0;
    Entry shown_entry; // whose details the connect tab shows
    QString loaded_picture_path; // whose picture IEV_ADD holds
    LIST_BOX found_rows;
    std::vector<QString> found_paths;
    std::vector<int> found_lists;
    std::array<int, 3> found_counts{}; // rows, photos, other rows
    int multipage_visible = 0;
    int search_in_list_hint_off = 0;
    SEF collected; // the files the list was built from; the list shows those the filters pass
    int list_mode = 0; // 0 the left folder, 1 with all its sub-folders
    int connected_at_build = 0;
    int total_at_build = 0;
    bool filters_held = false; // the filter controls are being reset
    QString last_pattern; // of the name-pattern search, for the run

    // ---- Controls
    QMenu *MenuFile = nullptr;
    QAction *N11 = nullptr;
    QAction *N12 = nullptr;
    QAction *N14 = nullptr;
    QMenu *MenuScreen = nullptr;
    QAction *N39 = nullptr;
    QAction *N38 = nullptr;
    QAction *N40 = nullptr;
    QTabWidget *PageControlTotalAdd = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QWidget *TabSheet11 = nullptr;
    QWidget *PanelDrive = nullptr; // the left tree's drives
    QWidget *Panel14 = nullptr; // the copy panel's drives
    std::array<QToolButton *, connection_drive_buttons> left_buttons{}; // SBC .. SBH
    std::array<QToolButton *, connection_drive_buttons> target_buttons{}; // SDC .. SDH
    QMenu *PopupMenuDIR = nullptr;
    QMenu *N8 = nullptr; // "Выбрать диск для просмотра"
    QAction *N23 = nullptr; // rows whose files lie outside the Album
    QAction *N24 = nullptr; // rows whose files lie beside the Album
    QTabWidget *PageControl3 = nullptr; // the connect tab's pages
    QWidget *TS_name_ref = nullptr;
    ReferenceTab *reference_host = nullptr; // PanelSetRef and its buttons, on TS_name_ref
    QTabWidget *PageControlService = nullptr;
    ConnectionSettingsPage *TS_setup = nullptr;
    QWidget *TS_next_code = nullptr; // "Другой код доступа"
    QLabel *Label_FN_new_code = nullptr;
    QWidget *TS_dop = nullptr;
    QWidget *TS_multipage = nullptr;

    // File manager (page 0)
    FolderTree *DirectoryListBox1 = nullptr;
    FolderTree *DirectoryListBox2 = nullptr;
    QToolButton *SB_KLV_folder = nullptr;
    QToolButton *SpeedButton11 = nullptr; // hidden partner of SB_KLV_folder
    QToolButton *SB_KLV_folder_COPY = nullptr;
    QToolButton *SpeedButton18 = nullptr;
    QLabel *history_label = nullptr;
    QListWidget *ListBox_history_of_paths = nullptr;
    QTabWidget *PageControl2 = nullptr;
    QWidget *TabSheet3 = nullptr; // the file list
    QWidget *TabSheet4 = nullptr; // the copy panel
    QWidget *PanelMainList_1 = nullptr;
    QWidget *PanelLB_IEMV_existn_fls = nullptr;
    QLabel *Label7 = nullptr;
    QToolButton *SpeedButton16 = nullptr; // a sub-folder of the target folder
    QToolButton *SB_create_dir = nullptr;
    QToolButton *SB_copy_file = nullptr;
    QToolButton *SB_move_file = nullptr;
    QToolButton *SB_copy = nullptr; // the whole left folder
    QToolButton *SB_move = nullptr;
    QLabel *LabelFileCopy = nullptr;
    QLabel *Label12 = nullptr;
    QToolButton *SpeedButton2 = nullptr; // search within the list
    QToolButton *SpeedButton10 = nullptr; // search the file lists
    QToolButton *SB_ff_folder = nullptr; // the list modes
    QToolButton *SB_ff_subfolder = nullptr;
    QToolButton *SB_ff_folder_tmp = nullptr; // hidden: pressed for found rows
    QCheckBox *CheckBox10 = nullptr; // shows the filter panel
    QCheckBox *CheckBox8 = nullptr; // shows the search panel
    QWidget *Panel60 = nullptr; // the filters
    QToolButton *SB_ff_all = nullptr, *SB_ff_added = nullptr, *SB_ff_not_added = nullptr;
    QRadioButton *RB_all = nullptr, *RB_only_photo = nullptr, *RB_only_no_photo = nullptr;
    QRadioButton *RB_all_files = nullptr, *RB_files_no_ref = nullptr, *RB_files_1_ref = nullptr;
    QWidget *Panel3 = nullptr; // the search panel
    QToolButton *SB_auto = nullptr;
    LBIEMV *main_list = nullptr; // PanelMainList_1 on page 0, PanelBKG_menu_ADD2 on page 1
    LBIEMV *copy_list = nullptr;
    std::unique_ptr<CopyPanelListing> copy_listing;

    // The connect tab's view of the current entry (page 1)
    QWidget *PanelBKG_menu_ADD2 = nullptr;
    QWidget *PanelMainADD = nullptr;
    QWidget *Panel26 = nullptr;
    QWidget *Panel45 = nullptr;
    QWidget *Panel46 = nullptr;
    ImageView *IEV_ADD = nullptr;
    QLineEdit *EditName = nullptr;
    QToolButton *SB_DATE = nullptr;
    QLabel *LabelStatus = nullptr;
    QLabel *LabelFN = nullptr;
    QLabel *LabelMessOutOfHP = nullptr;
    QLabel *Label_N_selected = nullptr;
    QLabel *file_name_label = nullptr;
    QPlainTextEdit *MemoAddPhoto = nullptr;
    QToolButton *SB1_edit_ADD = nullptr;
    QToolButton *SB1_rotate_ADD = nullptr;
    QToolButton *SB1_info_ADD = nullptr;
    QToolButton *SB_EXIF_1 = nullptr;

    // The list menus
    QMenu *PopupMenuFile = nullptr;
    QAction *NS1 = nullptr, *NS2 = nullptr, *NS3 = nullptr, *N43 = nullptr, *N47 = nullptr, *N20 = nullptr,
            *N22 = nullptr, *N45 = nullptr, *N56 = nullptr, *N46 = nullptr, *N71 = nullptr, *N70 = nullptr,
            *N25 = nullptr, *N58 = nullptr, *N28 = nullptr, *N48 = nullptr;
    QMenu *N29 = nullptr; // "Отметить ..."
    QAction *NO1 = nullptr, *NO2 = nullptr, *NO3 = nullptr, *NO4 = nullptr, *NO5 = nullptr, *NO6 = nullptr;
    QMenu *PopupMenuADD = nullptr;
    QAction *N54 = nullptr, *N76 = nullptr, *N78 = nullptr, *N79 = nullptr, *N81 = nullptr, *N82 = nullptr,
            *N83 = nullptr, *N86 = nullptr, *N49 = nullptr, *N18 = nullptr, *N_propertys = nullptr, *N90 = nullptr;
    QMenu *N30 = nullptr; // "Отметить ..."
    QAction *N97_ = nullptr, *N98_ = nullptr, *N95_ = nullptr, *N96_ = nullptr, *N99_ = nullptr, *N106_ = nullptr;

    // ---- Connecting files as rows (connect/attach): the state for the run, the attacher that
    // does the work and answers the batch connect dialog, the two attach buttons.
    AttachState attach;
    std::unique_ptr<FileAttacher> attacher;
    QToolButton *SB_ADD_FILE = nullptr;
    QToolButton *SB_ADD_ALL = nullptr;
    ListDropTarget *list_drop = nullptr; // lines of the file lists dropped on the connect tab
    void make_attach_controls();
    // After every change of the main file list, its marks or its selection.
    void UpdateAttachButtons();
    void SB_ADD_FILEClick();
    void SB_ADD_ALLClick();
    // Lines dropped on the connect tab: the one file's button when it shows, else the set's.
    void DropOnConnectTab();
    void ShowMarkedCount() { } // the marked-count label comes with the group operations
    void ClearSmallPhotoView() { } // the small-photo view comes with the service tab's tests

signals:
    // show 0 hides the main window; show 1 gives it back, refreshed from the archive.
    void main_window_shown(int show, int refresh);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void make_controls();
    void make_menus();
    void make_reference_and_settings_pages(ReferencePanel &references);
    void SetPageTexts();
    QWidget *make_drive_panel(const QString &name, std::array<QToolButton *, connection_drive_buttons> &buttons,
                              const QString &prefix);
    void SetTexts();
    void PrepareForOpen();
    void FormShow();
    void FormClose();
    void PageControlTotalAddChange();
    void colour_drive_buttons();
    void left_drive_click(int index);
    void target_drive_click(int index);
    void OnDriveMenuItem(const QString &root);
    QString album_folder() const;
    void make_file_manager_page();
    void make_file_list_menus();
    void make_filter_panel(QVBoxLayout *column);
    void SetFilterTexts();
    int collected_index_of(int list, int row, const QString &path) const;
    void make_entry_view(QWidget *page);
    void SetFileManagerTexts();
    void SetFileListTexts();
    bool volume_mounted(const QString &root) const;
    QString left_fs_type() const;
    int drive_button_of(const QString &folder) const; // -1 none
    void follow_left_drive();
    bool go_to_folder_of(const QString &path);
    void follow_target_drive();
    void mark_by(int what); // the "Отметить ..." items
    bool any_entry(bool photos, bool wanted); // some entry is (or is not) a photo, else a row

    DriveWatch &drives;
    bool show_handled = false; // the show handler ran and the close handler has not yet
};
