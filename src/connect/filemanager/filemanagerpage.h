#pragma once

#include <QString>
#include <QWidget>

#include <vector>

#include "connect/filemanager/pathhistory.h"

class ConnectionEditorHost;
class DriveButtonRow;
class DriveWatch;
class FolderTree;
class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QTabWidget;
class QToolButton;
struct ConnectionEditorState;

// The file manager page of the connection editor (TabSheet1): the left folder tree with its
// drive buttons, Album-folder button, folder menu and history, whose folder the main file list
// shows. Its second half is a tab control with the file list (TabSheet3) and the copy panel
// (TabSheet4), pages of their own that the window hands over. The left tree stays out of the
// library folder.
class FileManagerPage final : public QWidget
{
    Q_OBJECT

public:
    FileManagerPage(ConnectionEditorState &state, ConnectionEditorHost &host, DriveWatch &drives,
                    QWidget *file_list_sheet, QWidget *copy_sheet, QWidget *parent = nullptr);

    void SetFileManagerTexts();
    void ApplyHintSetting(bool on);
    void LayOutPanels(); // the fixed sizes, at the first show

    // ---- Drives and the Album folder
    // The drive buttons and the drive menu list the volumes of state.drive_box.
    void show_drives();
    void colour_drive_buttons();
    bool SelectLeftDrive(const QString &root);
    void SelectLeftDriveOfPath(const QString &path);
    void SB_KLV_folderClick();
    void ApplyLeftFolderChoice();

    // ---- The left folder
    void set_left_tree(const QString &folder); // the tree goes there (its change handler runs)
    QString left_tree_folder() const;
    void DirectoryListBox1Change();
    // The left tree goes to the folder of the file; false, after telling the user, when the
    // folder is gone.
    bool go_to_folder_of(const QString &path);
    int AddPathToHistory(const QString &folder, bool select);
    void ListBox_history_of_pathsClick();
    void restore_history_folder();
    // The history follows a renamed folder (and the folders below it), and forgets a folder
    // that is gone with those below it.
    void rename_in_history(const QString &old_folder, const QString &new_folder);
    void forget_in_history(const QString &folder);
    const PathHistory &path_history() const { return history; }
    void LeaveFolder(const QString &folder);
    void CheckTreesAfterFolderChange();
    // 1 the left tree, 2 the target tree climb to a folder that exists and are listed again;
    // 0 the target tree leaves a folder that is gone.
    void RefreshFolderView(int which);
    // The left folder's files (mode 0), those of the folder and all its sub-folders (mode 1),
    // or the target folder's files (mode 2); their number.
    int CollectFolderFiles(int mode, std::vector<QString> &paths);
    void UpdateFileManagerButtons();

    // ---- The folder menu: deleting the left folder
    // The folders renaming and deleting leave alone: the Album folder, the folders above it,
    // none at all and the library folder with what it holds.
    bool folder_is_protected(const QString &folder) const;
    void UpdateFolderMenu(); // the menu's items for the left folder, before it pops up
    // "Удалить папку": the folder, its files (to the trash) and the rows of those files, after
    // the user's answers.
    void N4Click();
    // "Переименовать папку": the left folder gets the typed name (its case kept); the rows of its
    // connected files follow, and the information file is written at once.
    void N2Click();
    void N5Click(); // "Статистика (файлы в папке ...)": the folder's files, and their total size
    void SB_create_dirClick(); // "Создать папку" in the left folder; the tree goes into it

    // ---- Copying into the target folder (the copy panel's buttons and the list menu's items)
    // The marked files of the main file list: the number that reached the target folder.
    int CopyMarkedFiles(bool move);
    // The left folder with everything in it, as a new folder of the target folder.
    bool CopyFolder(bool move);

    // ---- The file list and the copy panel beside the tree
    void show_file_list_sheet();
    void show_copy_sheet();
    bool file_list_sheet_shown() const;
    void offer_copy_sheet(bool offered);
    bool copy_sheet_offered() const;

private:
    void make_controls(QWidget *file_list_sheet, QWidget *copy_sheet);
    void make_folder_menu();
    void make_folder_commands();
    void make_search_items();
    void show_history_lines();
    void update_folder_commands(const QString &folder, const QString &label);
    void left_drive_click(int index);
    void OnDriveMenuItem(const QString &root);
    void follow_left_drive();

    ConnectionEditorState &state;
    ConnectionEditorHost &host;
    DriveWatch &drives;
    PathHistory history;

    QWidget *Panel23 = nullptr; // above the tree: Panel80 over PanelDrive
    QWidget *Panel80 = nullptr; // the Album-folder button
    DriveButtonRow *PanelDrive = nullptr; // the left tree's drives
    QToolButton *SB_KLV_folder = nullptr;
    QToolButton *SpeedButton11 = nullptr; // hidden partner of SB_KLV_folder
    FolderTree *DirectoryListBox1 = nullptr;
    QToolButton *SB_create_dir = nullptr;
    QLabel *history_label = nullptr;
    QListWidget *ListBox_history_of_paths = nullptr;
    QTabWidget *PageControl2 = nullptr;
    QWidget *TabSheet3 = nullptr; // the file list
    QWidget *TabSheet4 = nullptr; // the copy panel
    // The left tree's menu; its drive submenu lists every volume, also those without a button.
    QMenu *PopupMenuDIR = nullptr;
    QMenu *N8 = nullptr; // "Выбрать диск для просмотра"
    QAction *N23 = nullptr; // rows whose files lie outside the Album
    QAction *N24 = nullptr; // rows whose files lie beside the Album
    QAction *N4 = nullptr; // "Удалить папку"
    QAction *N2 = nullptr; // "Переименовать папку"
    QAction *N5 = nullptr; // "Статистика (файлы в папке ...)"
    QAction *N89 = nullptr; // "Создать папку"
    QAction *N64 = nullptr; // "Поиск фото/видео"
    QAction *N63 = nullptr; // "Поиск файла"
    QAction *N60 = nullptr; // the left folder listed with all its sub-folders
    QAction *N61 = nullptr; // "Поиск файлов": the search panel
    QAction *N62 = nullptr; // "Поиск файла в Альбоме"
    QAction *N69 = nullptr; // "Поиск файла по шаблону"
    // The folder LeaveFolder left to be deleted: once it is gone, its history lines go too.
    QString left_for_deletion;
};
