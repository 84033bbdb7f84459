#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class ConnectionEditorHost;
class CopyPanelListing;
class DriveButtonRow;
class DriveWatch;
class FolderTree;
class LBIEMV;
class ListDropTarget;
class QEvent;
class QLabel;
class QToolButton;
class ShellWindows;
struct ConnectionEditorState;

// The copy panel of the file manager (TabSheet4, "Копирование..."): the target folder's tree
// with its drive buttons and Album-folder button, the list of what that folder already holds,
// and the buttons that copy or move the marked files or the left folder into it. The target
// folder is listed only while the panel is shown; the tree stays out of the library folder.
class CopyPanel final : public QWidget
{
    Q_OBJECT

public:
    CopyPanel(ConnectionEditorState &state, ConnectionEditorHost &host, DriveWatch &drives,
              QWidget *parent = nullptr);
    ~CopyPanel() override;

    void SetCopyPanelTexts();
    void ApplyHintSetting(bool on);
    void LayOutPanels(); // the fixed sizes, at the first show
    // The top row and the copy buttons follow the panel's size.
    void TabSheet4Resize();

    // ---- Drives and the Album folder
    void show_drives(); // the drive buttons list the volumes of state.drive_box
    void colour_drive_buttons();
    void SB_KLV_folder_COPYClick();
    void ApplyTargetFolderChoice();

    // ---- The target folder
    void set_target_tree(const QString &folder); // the tree goes there (its change handler runs)
    QString target_tree_folder() const;
    void DirectoryListBox2Change();
    void select_nearest_target_folder();
    // "Создать папку": a new folder in the target folder, which the tree goes into.
    void SpeedButton16Click();
    // 2: the tree climbs to a folder that exists and is listed again; 0: the tree leaves a
    // folder that is gone.
    void RefreshFolderView(int which);
    bool copy_listing_running() const;
    void stop_copy_listing();
    // The panel on the file's folder, the file chosen once the listing ends.
    void show_file(const QString &path);

    // ---- What the panel allows and shows
    // The marked entries of the main file list are collected into the state; the buttons and
    // their captions follow them and the two folders.
    void UpdateCopyPanel();
    // The Album-folder buttons and the button that makes a folder follow the two folders.
    void update_folder_buttons();

    // ---- The list of what the target folder holds
    // The entry of a file the panel lists by its path becomes the row.
    void show_new_row(const QString &path, int list, int row);
    // A renamed file: its entry, found by its row or a free file's old path, takes the new path.
    void show_renamed_file(int list, int row, const QString &old_path, const QString &new_path);
    // Lines of the panel's list may be dragged onto the target.
    void offer_list_drags(ListDropTarget &target) const;
    // The list's requests go to the shell's windows.
    void connect_list_requests(ShellWindows &windows);

signals:
    // The buttons that copy (or move) the marked files, and the left folder, into the target.
    void copy_files_asked(bool move);
    void copy_folder_asked(bool move);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void make_controls();
    void lay_out_copy_buttons();
    void target_drive_click(int index);
    void follow_target_drive();
    QString left_fs_type() const;

    ConnectionEditorState &state;
    ConnectionEditorHost &host;
    DriveWatch &drives;
    QString copy_panel_file; // chosen in the list once its listing ends

    QWidget *Panel12 = nullptr; // above the tree: Panel86 over Panel14
    QWidget *Panel86 = nullptr; // the Album-folder button and SpeedButton16
    DriveButtonRow *Panel14 = nullptr; // the target tree's drives
    QToolButton *SB_KLV_folder_COPY = nullptr;
    QToolButton *SpeedButton18 = nullptr; // hidden partner of SB_KLV_folder_COPY
    FolderTree *DirectoryListBox2 = nullptr;
    QToolButton *SpeedButton16 = nullptr; // a sub-folder of the target folder
    QLabel *Label7 = nullptr;
    QWidget *PanelLB_IEMV_existn_fls = nullptr;
    LBIEMV *copy_list = nullptr;
    std::unique_ptr<CopyPanelListing> copy_listing;
    QWidget *PanelCopySB = nullptr; // the copy buttons and their labels
    QLabel *LabelFileCopy = nullptr;
    QToolButton *SB_copy_file = nullptr;
    QToolButton *SB_move_file = nullptr;
    QLabel *Label12 = nullptr;
    QToolButton *SB_copy = nullptr; // the whole left folder
    QToolButton *SB_move = nullptr;
};
