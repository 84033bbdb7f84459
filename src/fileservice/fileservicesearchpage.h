#pragma once

#include <QFrame>

#include <array>

#include "editing/drives/drivelist.h"

class Bevel;
class PictureControl;
class QButtonGroup;
class QLabel;
class QToolButton;

// The search page (Panel_3_BKG_files): the standard-folder and drive buttons along the top, the
// current folder with its folder tree and the history buttons on the left, and the host of the
// file strip on the right.
class FileServiceSearchPage : public QFrame
{
    Q_OBJECT
public:
    explicit FileServiceSearchPage(QWidget *parent = nullptr);

    // ---- Top: standard folders and drives (PP_top_PC)
    QFrame *PP_top_PC;
    QFrame *Panel49;
    QFrame *Panel17;
    Bevel *Bevel1;
    Bevel *Bevel83; // the gap between folder buttons
    Bevel *Bevel39; // the gap between drive buttons
    Bevel *Bevel85;
    QToolButton *SB_FOLDER_Archive;
    QToolButton *SB_FOLDER_Desctop;
    QToolButton *SB_user;
    QToolButton *SB_FOLDER_My_Photo;
    QToolButton *SB_tmp_folder; // hidden: pressing it releases the folder buttons
    // SBHD1..SBHD3, SBCD1, SBCD2, SBFL1..SBFL4
    std::array<QToolButton *, drive_button_count> drive_buttons{};
    QToolButton *SB_tmp_disk; // hidden: pressing it releases the drive buttons
    QToolButton *SB_all_disk;
    QButtonGroup *folder_group;
    QButtonGroup *drive_group;

    // ---- Left: the current folder (PanelFIND_PATH)
    QFrame *PanelFIND_PATH;
    QLabel *Label_Path;
    QLabel *Label_LastPath;
    QFrame *Panel_tools;
    QToolButton *SB_prev_level;
    QToolButton *SB_PC;
    QToolButton *SB_go_to_add; // to the connect page, with the full top bar
    QToolButton *SB_copy_to_AF; // copies the folder into the Album: the folder-copy page fills it
    QFrame *Panel_DLB_file; // the folder tree's host
    QFrame *Panel_History_view;
    QToolButton *SB_undo_path;
    QToolButton *SB_file_HISTORY_view;
    QToolButton *SB_file_HISTORY_last_added;
    QToolButton *SB_find_in_archive;
    QFrame *Panel23;
    PictureControl *Image1;
    Bevel *Bevel13;

    // ---- Right: the file strip's host
    QFrame *Panel_TS_FILES_IN_PATH;
};
