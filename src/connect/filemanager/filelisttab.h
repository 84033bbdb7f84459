#pragma once

#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

#include "connect/filemanager/filelistfilters.h"
#include "editing/filelists/sef.h"
#include "shell/openeranswers.h"

class ConnectionEditorHost;
class LBIEMV;
class QAction;
class QCheckBox;
class QHBoxLayout;
class QResizeEvent;
class QMenu;
class QRadioButton;
class QToolButton;
class QVBoxLayout;
struct ConnectionEditorState;

// The file list of the file manager (TabSheet3, "Файлы"): the search buttons, the filter and
// search panels, the panel the main file list shows in on page 0, and the list's menu there. It
// collects the left folder's files (alone or with its sub-folders), or the rows the archive
// search found, and keeps them beside the list; the filters choose what the list shows of them.
// Single entries are added, updated and removed in step with the collection. It answers the
// search window for the archive searches it starts.
class FileListTab final : public QWidget, public SearchResultReceiver
{
    Q_OBJECT

public:
    FileListTab(ConnectionEditorState &state, ConnectionEditorHost &host, QWidget *parent = nullptr);

    void SetFileListTexts();
    void LayOutPanels(); // the fixed sizes, at the first show
    // Off 96 pixels per inch a page too low for both filter panels keeps the filter panel hidden
    // and its box cleared and disabled; the box comes back when the page grows again.
    void fit_filter_panels();

    // ---- The main file list's place on this page
    void create_main_list(LBIEMV &list);
    void take_main_list(LBIEMV &list);

    // ---- The collection and its filters
    // Collects the left folder's files (mode 0) or those of the folder and all its sub-folders
    // (mode 1) when the mode changes (a negative mode always does) or force is set, then
    // filters; the number of entries shown.
    int BuildFileList(int mode = -1, bool force = true);
    int RefilterFileList();
    int ApplyListFilters();
    void UpdateFilterButtons();
    FileListFilters list_filters() const;
    // The listing with sub-folders is offered only where there are some.
    void offer_subfolder_listing(bool offered);
    const SEF &collection() const { return collected; }

    // ---- Single entries
    int AddListEntry(const QString &text, int list, int flag, const QString &path, int row);
    // Entry index takes the row, or a free file's path; a path of one blank keeps the path.
    void UpdateListEntry(int index, int list, const QString &path, int row);
    void UpdateListEntryRow(int index, int list, int row);
    // The collected rows' titles read again from the archive (after titles changed in bulk).
    void RefreshRowTitles();
    // With a negative index the entry is found by its row, or a free file by its path.
    int RemoveListEntry(int index, int list, const QString &path, int row);
    // The entries of the files at the paths, in one pass over the collection and one over the
    // list: each path takes out of both the first entry spelled as it is, or where none is, the
    // first of its key (sef_remove_paths, LBIEMV::remove_file_entries).
    int RemoveListEntries(const std::vector<QString> &paths);

    // ---- Searches
    // The rows of the file lists whose paths are of the kind, shown as found rows.
    int ListRowsByPathKind(int path_kind, LIST_BOX &set, bool report);
    void SB_autoClick(); // search the list by a name pattern
    void SpeedButton10Click(); // search the file lists
    void SpeedButton2Click(); // search within the list
    void on_archive_search_result(int mode, int list, int row, const LIST_BOX &set);
    void take_search_result(int all_found, int list, int row, const LIST_BOX &found) override;
    void update_search_buttons();
    void show_search_panel(); // "Панель поиска" ticked

    // ---- Going to a file
    void GoToRowFile(int list, int row);
    void GoToFile(const QString &path);

    // ---- The list menu and the commands on single files
    void ShowFileManagerListMenu(bool pop_up = true);
    void offer_copy_items(int marked, bool copy_files, bool copy_folder);
    void mark_by(int what); // the "Отметить ..." items
    void N43Click(); // go to the current file
    void N46Click(); // rename the current file
    void N47Click(); // the current file's name searched among the file lists' files
    void N56Click(); // write the current photo row's small photo anew from its file
    void N71Click(); // the file's properties
    void N28Click(); // the copy panel on the current file
    void UpdateCopyPanelVisibility(); // "Копировать ..." opens the copy panel
    // Before a file is deleted: true at once unless the row is a photo that a map row shows;
    // then the user is asked.
    bool confirm_delete_map_image(int list, int row);
    // confirm_delete_map_image of each row in turn, till one is refused: false then.
    bool confirm_delete_map_images(const LIST_BOX &rows);
    // "Отключить от Альбома" and "Удалить файл": the marked rows leave the archive, and with
    // delete_files the marked files go to the trash first. The number of rows or files done.
    int DetachMarkedFiles(bool delete_files);
    // The open dialog in the path's folder (else the given one); path takes the chosen file.
    bool open_file_dialog_of_connection_editor(const QString &folder, const QString &filter_name,
                                               const QString &filter_mask, QString &path);
    // A file of a kind (1 photo .. 5 text) chosen in the picture dialog (photos and videos) or
    // the editor's open dialog with the kind's filter, starting in the folder (the last chosen
    // file's, at first the left tree's, when folder is empty); with go_to the file manager goes
    // to it. The chosen path, or empty.
    QString ChooseFileOfKind(const QString &folder, int kind, bool go_to);
    // The row's file replaced by a chosen one of the row's kind, keeping the row's title, dates,
    // references, comment and flags (the coded mark follows the new file); a photo row's small
    // photo is written from the new file. True when the row now points at another file.
    bool replace_row_file(int list, int row, bool go_to);
    void N22Click(); // "Заменить файл": the old file stays in the list as a free file
    void N20Click(); // to the file of the current row's main photo

signals:
    // The list menu's "Копировать ..." items: the marked files, or the left folder, copied into
    // the copy panel's folder.
    void copy_files_asked(bool move);
    void copy_folder_asked(bool move);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void make_controls();
    bool too_low_for_filter_panels() const;
    void make_filter_panel(QVBoxLayout *column);
    void make_list_menu();
    void SetFilterTexts();
    int collected_index_of(int list, int row, const QString &path) const;
    // Rows that left the archive, highest first: the list, the collection and the found rows
    // follow; with leaving, the files that went then leave them as RemoveListEntries takes them.
    void forget_deleted_rows(const std::vector<std::pair<int, int>> &deleted,
                             const std::vector<QString> &leaving);
    // After entries left the list: the counts and the buttons that follow them. The entry count.
    int list_entries_removed();
    bool any_entry(bool photos, bool wanted); // some entry is (or is not) a photo, else a row

    ConnectionEditorState &state;
    ConnectionEditorHost &host;
    SEF collected; // the files the list was built from; the list shows those the filters pass
    int list_mode = 0; // 0 the left folder, 1 with all its sub-folders
    int connected_at_build = 0;
    int total_at_build = 0;
    bool filters_held = false; // the filter controls are being reset
    QString last_pattern; // of the name-pattern search, for the run
    QString chooser_folder; // where the file chooser starts, for the run

    QVBoxLayout *list_column = nullptr;
    QHBoxLayout *search_row = nullptr; // the search buttons
    QHBoxLayout *modes = nullptr; // the list modes and the panels' boxes
    QToolButton *SpeedButton2 = nullptr; // search within the list
    QToolButton *SpeedButton10 = nullptr; // search the file lists
    QToolButton *SpeedButton19 = nullptr; // "Поиск фото/видео"
    QToolButton *SpeedButton1 = nullptr; // "Поиск файла"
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
    QWidget *PanelMainList_1 = nullptr;

    // The list menu on this page
    QMenu *PopupMenuFile = nullptr;
    QAction *NS1 = nullptr, *NS2 = nullptr, *NS3 = nullptr, *N43 = nullptr, *N47 = nullptr, *N20 = nullptr,
            *N22 = nullptr, *N45 = nullptr, *N56 = nullptr, *N46 = nullptr, *N71 = nullptr, *N70 = nullptr,
            *N25 = nullptr, *N58 = nullptr, *N28 = nullptr, *N48 = nullptr;
    QMenu *N29 = nullptr; // "Отметить ..."
    QAction *NO1 = nullptr, *NO2 = nullptr, *NO3 = nullptr, *NO4 = nullptr, *NO5 = nullptr, *NO6 = nullptr;
};
