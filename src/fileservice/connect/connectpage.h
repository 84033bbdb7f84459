#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

#include "fileservice/connect/connectpagehost.h"
#include "fileservice/connect/rightpanellayout.h"
#include "imageviews/exif/imageparams.h"
#include "model/inexactdate.h"
#include "model/listbox.h"

class CheckListBox;
class ImageView;
class PictureControl;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;

// The connect page of the file service (mode 2, page Panel_5_BKG_add): the current or marked
// files of the file strip are connected to the archive as rows, with their dates, small photos
// and references both ways to the rows ticked for automatic references; connected files are
// disconnected again, deleted into the trash, renamed and dated, and pictures are turned and
// edited from the page's tool bar.
//
// The window hosts the page: it puts its file strip into Panel_FILES while the page is shown and
// runs the strip's click handling (Panel_IEMV_SE_mainClick), which refreshes this page. The
// page's state (the rows for automatic references, the warnings switched off, the last run)
// lives here for the run.
class ConnectPage : public QWidget
{
    Q_OBJECT
public:
    ConnectPage(FileServiceState &state, ConnectPageHost &host, QWidget *parent = nullptr);
    ~ConnectPage() override;

    // ---- Controls
    QFrame *Panel_FILES; // the window puts the file strip here
    QFrame *Panel_ADD_right;
    QFrame *Panel_File_Parameters; // the file's name and date: shared with the references page
    QLabel *Label11; // the name line
    QFrame *Panel_in_base_NameDate;
    QLineEdit *Edit_SRC_name;
    QToolButton *SB_ADD_set_date;
    QWidget *Bevel53;
    QFrame *Panel_FileDate;
    QLabel *Label_DateFromFile;
    QLabel *Label_file_DATE;
    QFrame *Panel_ADD_IEV;
    ImageView *IEV_ADD;
    PictureControl *II_main_photo;
    QFrame *Panel_PicEdit;
    QWidget *Bevel46;
    QWidget *Bevel22;
    QToolButton *SB_f100;
    QToolButton *SB_ffit;
    QToolButton *SB_frotate;
    QToolButton *SB_fGE;
    QToolButton *SB_fview;
    QToolButton *SB_fEXIF;
    std::array<QWidget *, 6> B_B{}; // the tools' frames
    QFrame *Panel8;
    QToolButton *SB_ADD_all;
    QToolButton *SB_ADD_file;
    QToolButton *SB_ADD_del_from_archive;
    QToolButton *SB_interrupt;
    QWidget *Bevel37;
    QTabWidget *PageControl_ADD;
    QWidget *TS_setup;
    QLabel *Label13;
    QFrame *Panel31;
    QCheckBox *CB_small_photo;
    QWidget *TS_auto_add;
    QLabel *Label8;
    CheckListBox *CLB_set_auto_ref;
    QWidget *Bevel48;
    QToolButton *SB_ADD_add_to_ref;
    QToolButton *SB_ADD_create_line;
    QToolButton *SB_ADD_del_from_ref;
    std::array<QWidget *, 3> reference_button_bevels{};
    // The jump buttons: to the current file's folder (under the strip), to the list editor and
    // to the connection editor.
    QToolButton *SB_go_to_folder;
    QToolButton *SB_goto_LE;
    QToolButton *SB_goto_ADD;

    // ---- The page's state for the run
    LIST_BOX auto_reference_rows; // shown in CLB_set_auto_ref, in the same order
    LIST_BOX auto_reference_set; // the title row, then the ticked rows
    std::vector<FileServiceEntry> connect_list; // the files the last run connected, with their rows
    bool stop_requested = false;
    bool run_active = false; // guards against a second run started from inside a run
    int no_references_warning_off = 0;
    int estimate_warning_off = 0;
    int same_date_warning_off = 0;
    QString shown_picture_path; // the photo IEV_ADD shows; empty when it shows something else
    ImageParams shown_picture_params; // read with that photo
    int marked_photo_count = 0;
    QStringList rotate_set_paths;
    std::vector<int> rotate_set_rows;
    VIC2_DATE marked_date; // the date last given to all marked rows at once
    QStringList marked_paths; // every marked file of the last disconnect or delete request
    int quiet = 0; // while set Edit_SRC_name's changes are the program's own

    // ---- Automatic references (the tab "Автоматическая установка ссылок")
    void update_auto_reference_set();
    void clear_auto_ref_list();
    void add_auto_reference_row(int list, int row);
    void SB_ADD_del_from_refClick();
    void CLB_set_auto_refDblClick(int line);
    // After a row of a list was deleted on the lists page.
    void after_list_row_deleted(int list, int row);
    void highlight_connect_options();

    // ---- Connecting
    bool check_before_connecting(int count, int location);
    void connect_files(bool all);
    void SB_interruptClick() { stop_requested = true; }
    void show_interrupt_button(bool show);

    // ---- The file panel and the picture tools
    void update_connect_panel();
    // The marked entries that are connected, in order; others gets the number of the rest.
    int collect_marked_connected(LIST_BOX &set, int &others);
    void refresh_current_picture();
    void after_rotate(const QString &path);
    void after_graphic_editor(int files_written);
    void hide_file_date(); // Label_file_DATE and Panel_FileDate
    void Edit_SRC_nameChange();
    void SB_ADD_set_dateClick();
    void SB_f100Click();
    void SB_ffitClick();
    void SB_frotateClick();
    void SB_fGEClick();
    void SB_fEXIFClick();
    void SB_go_to_folderClick();
    void SB_goto_LEClick();
    void SB_goto_ADDClick();

    // ---- Disconnecting and deleting
    bool disconnect_marked_files(bool unmark_after, bool for_delete);
    void SB_delete_selcted_filesClick();

    // The file's name and picture panels come back from the references page, which shows them
    // while it is shown.
    void take_back_file_panels();

    // The controls the reference tab's layout of the right-hand panel places.
    RightPanelControls right_panel_controls() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FileServiceState &state;
    ConnectPageHost &host;
    // A title typed into Edit_SRC_name counts one change of the archive for each row it renamed.
    int renamed_row_list = -1;
    int renamed_row = -1;
    // The picture IEV_ADD was fitted to and the zoom the fit gave: while the view still shows
    // them, a change of the view's size fits the picture again (the page lays the view out
    // after the picture is loaded, and a zoom the user chose stays).
    qint64 fitted_picture = 0;
    double fitted_zoom = 0.0;

    void build_controls();
    void connect_controls();
    void set_name_quietly(const QString &text);
    void common_connect_tail(int current_index);
    void show_connect_picture(int kind, bool single, bool connected);
    void fit_picture();
    // disconnect_marked_files on the marked files as already collected from the strip.
    bool disconnect_files(const std::vector<FileServiceEntry> &marked, bool unmark_after, bool for_delete);
};

// Where a folder lies for connecting: 0 inside the Album folder; 3 under the Album folder's
// parent folder; 2 on a removable volume other than the Album's; 1 anywhere else.
int path_location(const QString &path);

// The time the small photos of p photos may take (1.5 seconds a photo): "" when no question is
// asked (p of 379 or fewer), else the duration text of the question.
QString connect_time_estimate(int photos);
