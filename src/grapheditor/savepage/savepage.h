#pragma once

#include <QString>
#include <QWidget>

class DriveWatch;
class FolderTreeModel;
class GraphicEditorHost;
class ImageView;
class LBIEMV;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QToolButton;
class QTreeView;
class SetItemWriter;
struct GraphicEditorState;

// What the lines of the set's pop-up menu ask of the save page's folder list.
enum class FolderFileCommand { view, exif, remove, refresh_thumbnail, read };

// The graphic editor's save page (Panel_SAVE): the current picture in the save view with the two
// write buttons, the folder browser of the write folder (drives, the folder tree, the folders
// visited in the run) and the picture files of that folder, which can be viewed, deleted, renewed
// and read back into the working set.
class SavePage : public QWidget
{
    Q_OBJECT

public:
    SavePage(GraphicEditorState &state, GraphicEditorHost &host, ImageView &scan_view, SetItemWriter &writer,
             DriveWatch &drives, QWidget *parent);
    ~SavePage() override;

    void apply_texts();
    // The page's show steps: the current picture, the item's folder, the write folder re-listed.
    void ge_show_save_page();
    // The save view shows the current item (cleared without one) and the write buttons follow.
    void show_current_in_save_view();
    // With a current item in another folder, the browser goes there; its file is selected.
    void follow_item_folder();

    // ---- The folder browser
    // The folder shown (cleaned, without a trailing '/' except the root); empty before any.
    QString current_folder() const { return folder; }
    // Goes to a folder as a click in the tree does.
    void go_to_folder(const QString &path);
    void DirectoryListBox1Change(const QString &path);
    // Mode -1 the Album folder, 0 the last file read's folder (both only while the page shows
    // and the folder differs), 1 the browser's folder always.
    void ge_refresh_folder_list(int mode);
    void ListBoxPathsClick(int index);
    // The drive box from the mounted volumes; goes to the chosen drive's last visited folder.
    void create_drive_folder_boxes();
    void go_to_selected_drive(int index);
    int create_subfolder();
    void SB_create_dirClick();
    // A file was written: the browser goes to its folder, where it is listed and selected.
    void show_written_file(const QString &path);

    // ---- The folder's files
    LBIEMV &folder_files() const { return *ge_folder_files; }
    QString current_folder_file() const;
    void SpeedButton35Click();
    void SpeedButton36Click();
    void run_folder_command(FolderFileCommand command);
    void delete_folder_file();
    bool folder_file_chosen() const;
    // The shortened text of a visited folder: whole below 19 characters, else "..." and its end.
    static QString visited_folder_text(const QString &folder);

    // The write buttons' hints follow the check box.
    void apply_write_hints();

signals:
    // The folder list asks for the set's menu with its folder lines.
    void folder_menu_requested();

private:
    GraphicEditorState &state;
    GraphicEditorHost &host;
    ImageView &view;
    SetItemWriter &writer;
    DriveWatch &drives;
    QString folder;
    bool changing_folder = false;

    QWidget *PanelSaveImage = nullptr;
    ImageView *IEV_to_save = nullptr;
    QToolButton *SB_Save = nullptr;
    QToolButton *SpeedButton11 = nullptr;
    QCheckBox *CheckBox_del_from_list = nullptr;
    QToolButton *SpeedButton12 = nullptr;
    QToolButton *SB_create_dir = nullptr;
    QComboBox *DriveComboBox1 = nullptr;
    FolderTreeModel *folder_model = nullptr;
    QTreeView *DirectoryListBox1 = nullptr;
    QLabel *Label3 = nullptr;
    QListWidget *ListBoxPaths = nullptr;
    QLabel *Label2 = nullptr;
    QWidget *Panel54 = nullptr;
    LBIEMV *ge_folder_files = nullptr;
    QToolButton *SpeedButton35 = nullptr;
    QToolButton *SpeedButton36 = nullptr;

    void build_controls();
    void enable_file_buttons();
    // The entry of the folder's file at exactly this path; -1 when it is not listed.
    int folder_entry_of(const QString &path) const;
    // The entry takes the file anew: its picture, and its name as the file has it on disk.
    void renew_folder_entry(int index, const QString &path);
    void SpeedButton12Click();
};
