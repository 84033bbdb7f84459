#pragma once

#include <QFrame>

#include <array>

class Bevel;
class ImageView;
class PictureControl;
class QLabel;
class QLineEdit;
class QToolButton;

// The lists page (Panel_2_BKG_List): the list buttons, the rows of the chosen list and the
// chosen row, and, for the Album's own row, the start-up picture panel. The window lays out the
// list buttons and the start-up picture; the rows themselves are the lists page's own work.
class FileServiceListsPage : public QFrame
{
    Q_OBJECT
public:
    explicit FileServiceListsPage(QWidget *parent = nullptr);

    QFrame *Panel6; // the list buttons
    QFrame *Panel1;
    QLabel *Label1;
    std::array<QToolButton *, 8> list_buttons{}; // SBL_1..SBL_6, SBL_0, SBL_PORTFOLIO
    QToolButton *SBL_0;
    QToolButton *SBL_PORTFOLIO;
    Bevel *Bevel101;
    Bevel *Bevel30;
    QLabel *LabelListName;
    QFrame *Panel15;
    QFrame *Panel44;
    QToolButton *SB_find_ELT;
    Bevel *Bevel78;

    QFrame *Panel_IEV_List; // the rows' list widget
    QFrame *Panel12; // the chosen row
    QFrame *Panel_LE_data;
    QLineEdit *EditLineName;
    Bevel *BB_EN;
    QFrame *Panel35;
    QFrame *Panel16;
    ImageView *IEV_LE;
    QToolButton *SBL_set_main_photo;
    QToolButton *SBL_cut_main_photo;
    QToolButton *SB_goto_LE;
    QToolButton *SB_goto_photo;
    QToolButton *SB_set_line_ref;
    QToolButton *SB_goto_LEserv;

    // The Album's own settings (list 19): the start-up picture panel over the picture of the
    // main screen, and the main-screen list-button lines.
    QFrame *PP_pic;
    PictureControl *Image2; // the main screen
    ImageView *IEVtmp; // the start-up photo
    ImageView *IEVtmp_HR;
    QLabel *Label31;
    QLabel *Label50;
    std::array<QFrame *, 6> PP_new_list{}; // PP_new_list_0..PP_new_list_5
};
