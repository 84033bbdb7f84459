#pragma once

#include <QFrame>

class DirectoryListBox;
class QCheckBox;
class QLabel;
class QTabWidget;
class QToolButton;

// The copy page (the service sub-page TS_serv_copy): the source files on the left (the shared
// file-list panel moves into PP_bkg_to_copy_from) and on the right the target folder in the
// Album with its files. Copying is the copy page's own work; the window keeps its captions.
class FileServiceCopyPage : public QFrame
{
    Q_OBJECT
public:
    explicit FileServiceCopyPage(QWidget *parent = nullptr);

    QFrame *PP_bkg_to_copy_from; // Panel_List_of_files comes here
    QFrame *Panel_Copy_Right;
    QFrame *Panel11;
    QLabel *Label_PathTo;
    QLabel *LL_path_from;
    QLabel *Label_PathFrom; // the source folder, fitted by font size
    QToolButton *SB_FOLDER_Archive_COPY;
    QToolButton *SB_create_folder;
    QToolButton *SB_find_file_folder;
    QTabWidget *PageControl_COPY;
    QWidget *TS_copy_files;
    QWidget *TS_move_files;
    QWidget *TS_files_in_path;
    QWidget *TabSheet5;
    QLabel *Label39; // copy into the folder
    QLabel *Label41; // the whole folder
    QLabel *Label42; // all files
    QLabel *Label43; // the marked files
    QToolButton *SB_copy_folder;
    QToolButton *SB_copy_file;
    QToolButton *SB_copy_ALL;
    QLabel *Label47; // move into the folder
    QLabel *Label44;
    QLabel *Label46;
    QLabel *Label45;
    QToolButton *SB_move_folder;
    QLabel *Label4;
    QCheckBox *CB_move;
    DirectoryListBox *DLB_Archive_path; // the target folder, inside the Album
    QFrame *Panel_LBIEMV_copy_to; // the target folder's files

    // The target folder of the last copy; empty until something was copied.
    QString copy_target_folder;
};
