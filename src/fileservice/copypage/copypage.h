#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

#include "archive/filestofolder.h"
#include "fileservice/pagestate/fileservicestate.h"

// The warning line over the copy page, open and closed.
inline constexpr int warning_height = 18;
inline constexpr int closed_warning_height = 2;

struct AttachedFileLookup;
class DirectoryListBox;
class FileListBox;
class LBIEMV;
class QCheckBox;
class QFrame;
class QGridLayout;
class QLabel;
class QTabWidget;
class QToolButton;

// The copy page of the file service (the service sub-page "Копирование файлов"): files and whole
// folders of the files tab's current folder are copied or moved into a target folder inside the
// Album, chosen in the folder list DLB_Archive_path. Connected files keep their rows: a row's
// stored path follows its file to the new place.
//
// The window hosts the page: it puts the file strip's panel into PP_bkg_to_copy_from while the
// page is shown, keeps state.copy_page_shown, and calls the page's operations named below when
// the files tab changes. The page's own state (the target, the copy source, the last copy) lives
// here for the run.
class CopyPage : public QWidget
{
    Q_OBJECT
public:
    CopyPage(FileServiceState &state, FileServiceHost &host, QWidget *parent = nullptr);
    ~CopyPage() override;

    // ---- Controls
    QFrame *PP_bkg_to_copy_from; // the window puts the file strip here
    QLabel *LL_path_from;
    QLabel *Label_PathFrom;
    QFrame *Panel_Copy_Right;
    QFrame *Panel11;
    QLabel *Label10;
    QLabel *Label6;
    QLabel *Label_PathTo;
    QFrame *Panel27;
    DirectoryListBox *DLB_Archive_path;
    FileListBox *FLB_2; // hidden; follows DLB_Archive_path
    QFrame *Panel55;
    QToolButton *SB_FOLDER_Archive_COPY;
    QToolButton *SB_create_folder;
    QToolButton *SB_find_file_folder;
    QWidget *Bevel94;
    QFrame *PP_mess_set_folder;
    QLabel *LabelMessSetFolder;
    QFrame *PP_mess_set_folder2;
    QLabel *LabelMessSetFolder2;
    QLabel *Label_about;
    QTabWidget *PageControl_COPY;
    QWidget *TS_copy_files;
    QWidget *TS_move_files;
    QWidget *TS_files_in_path;
    QWidget *TabSheet5;
    // The six state buttons: their enabled states and captions stand for the six actions.
    QToolButton *SB_copy_folder;
    QToolButton *SB_copy_ALL;
    QToolButton *SB_copy_file;
    QToolButton *SB_move_folder;
    QToolButton *SB_move_ALL;
    QToolButton *SB_move_file;
    QLabel *Label2;
    QFrame *Panel_LBIEMV_copy_to;
    LBIEMV *target_strip; // key letter "C"
    QCheckBox *CB_move; // "Запрос": checked while folder copies ask first
    QFrame *PPC_0;
    std::array<QFrame *, 7> PPC{}; // PPC_1 .. PPC_6 at 1 .. 6
    QWidget *Bevel276;
    QLabel *Label39;
    QLabel *Label47;
    QFrame *Panel46;
    QLabel *LLto_name_1;
    QFrame *Panel69;
    QLabel *LLto_name_2;
    QLabel *Label41;
    QLabel *Label42;
    QLabel *Label43;
    QLabel *Label44;
    QLabel *Label45;
    QLabel *Label46;
    QToolButton *CDC_1;
    QToolButton *CDC_2;
    QToolButton *CDC_3;
    QToolButton *SBMOVE_1;
    QToolButton *SBMOVE_2;
    QToolButton *SBMOVE_3;
    QWidget *header_panel; // the two columns' headers: "Копировать в папку" and the target's name

    // ---- The page's state for the run
    QString target_folder; // in its real case, ending with '/'
    QString target_key; // normalize_path of target_folder as the Album names it
    QString target_name; // its last component
    QString target_caption; // "/" + name + "/" for captions
    QStringList target_subfolders; // the folders DLB_Archive_path lists below the target
    bool target_list_unread = true;
    std::vector<FileServiceEntry> target_files; // the target's files, shown in target_strip
    std::vector<FileServiceEntry> copy_source; // the files to copy or move
    int copy_source_connected = 0; // connected files in the last copy source
    bool last_copy_done = false; // files were copied; offer_copied_folder may offer the target
    QString last_copy_target;
    int no_folder_question = 0; // set: whole folders are copied without a question

    // ---- Target folder
    void DLB_Archive_pathChange();
    void set_copy_target(const QString &folder);
    bool target_is_album_folder() const;
    void read_target_files(); // the target's files into target_strip

    // ---- Buttons and captions
    void update_copy_buttons();
    void update_copy_page(); // only while state.copy_page_shown
    // The caption of the source: "Копирование из папки\n" and the folder, the last 20 characters
    // of a long one after "... ".
    void show_copy_source_folder(const QString &path);

    // ---- Copying files. Kinds: 0 the current folder with all its sub-folders, 1 all files shown
    // in the files tab, 2 the current file, 3 the marked files.
    int build_copy_source(int kind); // the connected files in it
    void copy_files_to_folder(const QString &target, bool move, int kind);
    void offer_copied_folder();
    void withdraw_copied_folder_offer() { last_copy_done = false; }
    // The folder the last copy went into, once after each copy ("" otherwise): whoever offers to
    // go there takes the offer with it.
    QString take_copied_folder();
    void reset_copy_state(); // when the window closes

    // ---- Copying whole folders
    int copy_folder_to_folder(bool move, const QString &source, int subfolder_count, const QString &target);
    // tree_bytes: the size of the tree's files when the caller has just listed it; -1 lists it.
    bool confirm_and_copy_folder(const QString &source, const QString &target, bool move, int subfolder_count,
                                 int &folder_question_switch, qint64 tree_bytes = -1);
    void repoint_copied_rows(const QString &source, const QString &new_folder, bool moved);
    void copy_current_folder_to_album(); // SB_copy_to_AFClick of the files tab

    // What the search window answered for SB_find_file_folder: kind 1 with one row.
    void take_target_search_result(int kind, int list, int row);

    // The first preparation of the page (the copy page's share of the window's preparation).
    void prepare_page_first_time();
    void Panel_Copy_RightResize();

    // ---- Handlers
    void SB_copy_folderClick();
    void SB_move_folderClick();
    void SB_copy_ALLClick();
    void CDC_2Click();
    void SB_move_ALLClick();
    void SBMOVE_2Click();
    void SB_copy_fileClick();
    void SB_move_fileClick();
    void CDC_3Click();
    void SBMOVE_3Click();
    void SB_FOLDER_Archive_COPYClick();
    void SB_create_folderClick();
    void SB_find_file_folderClick();
    void Label_PathToClick();
    void CB_moveClick();
    void PageControl_COPYChange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FileServiceState &state;
    FileServiceHost &host;
    bool first_preparation_done = false;
    int rows_repointed = 0; // rows whose path followed a file in the last run
    int refusing_target = 0; // set while a refused target is being replaced by the Album folder

    void build_controls();
    // The page's layout keeps the height every caption of the hand-placed panels needs.
    void keep_room_for_captions();
    void connect_controls();
    // A file shown through a link higher up its path is taken as the file itself (names: the
    // run's folders as the Album names them).
    void add_source_entry(const FileServiceEntry &entry, AttachedFileLookup &lookup);
    // The copy source of a whole folder tree, its connected files found from the rows' side; the
    // size of all the tree's files.
    qint64 collect_tree_source(const QString &folder);
    void refresh_target_after_copy();
    int all_files_kind(); // the copy kind of the buttons for all files
    std::vector<FileToFolder> copy_source_files() const; // the copy source for the archive's transfers
};

// Whether a folder may be copied into a target: they differ, the folder is no drive root and the
// target does not lie inside the folder. A name the target has already is told when the copy is
// asked for.
bool folder_copy_allowed(const QString &folder, const QString &target);

// The files tab's button that copies its current folder into the Album folder: caption and state.
void update_copy_to_album_button(QToolButton *button, const QString &current_folder,
                                 bool search_results_shown, bool user_folder_button_pressed);
