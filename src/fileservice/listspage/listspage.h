#pragma once

#include <QWidget>

#include <array>

#include "fileservice/pagestate/fileservicestate.h"
#include "model/listbox.h"

class ImageView;
class LBIEMV;
class MainScreenListButtons;
class PictureControl;
class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

// The lists page of the file service (mode 0): the subject lists 7 to 12 and the Album's own
// settings. A list's rows show in the page's list widget; the current row's name, first date,
// main photo and number of photo references show beside it; rows are added, renamed and
// deleted, and a row gets its main photo. The button of list 19 shows the Album's settings
// instead: its title, the lists of the main window's buttons and the start-up photo.
//
// The window hosts the page (the page panel Panel_2_BKG_List is the page itself) and keeps its
// list and row in state.lists_page_list and state.lists_page_row. The buttons of other pages'
// work (dates, cutting the main photo, references, sorting) are here for the window to connect.
class ListsPage : public QWidget
{
    Q_OBJECT
public:
    ListsPage(FileServiceState &state, FileServiceHost &host, QWidget *parent = nullptr);
    ~ListsPage() override;

    // ---- The list buttons
    QFrame *Panel6;
    std::array<QToolButton *, 7> SBL{}; // SBL_1 .. SBL_6 at 1 .. 6: lists 7 to 12
    QToolButton *SBL_0; // the list menu (hidden on this page)
    QToolButton *SBL_PORTFOLIO; // the Album's settings (list 19)
    QToolButton *SB_tmp_list; // hidden; pressed when no other applies
    QButtonGroup *list_buttons;
    QLabel *LabelListName;

    // ---- The list part
    QFrame *Panel1;
    QFrame *Panel_BKG_List;
    QFrame *Panel13;
    QLineEdit *EditListName;
    QLabel *Label9;
    QFrame *Panel_IEV_List;
    LBIEMV *list_widget; // key letter "A"

    // ---- The Album's settings (list 19)
    QFrame *Panel14;
    QFrame *Panel_FIO;
    QLabel *Label32;
    QLineEdit *EditClassName; // the Album's title
    // The title panel: the header picture of the album kind, which the window gives it (its
    // click goes to the title page of the service mode).
    QFrame *Panel61;
    PictureControl *II_title;
    MainScreenListButtons *main_screen_buttons; // PP_bkg_new_list
    QFrame *PP_pic;
    QLabel *Label31;
    ImageView *IEVtmp; // the start-up photo
    QLabel *Label50;
    QToolButton *SpeedButton1;
    QFrame *PP_BKG_ankena; // the questionnaire: kept hidden, as on the window's hidden page
    QLineEdit *ELN_1; // surname
    QLineEdit *ELN_2; // first name
    QLineEdit *ELN_3; // patronymic

    // ---- The row
    QFrame *Panel12;
    QFrame *Panel_LE_data;
    QLineEdit *EditLineName;
    QFrame *Panel16;
    ImageView *IEV_LE;
    QToolButton *SBL_set_date;
    QToolButton *SBL_set_ALL_dates;
    QToolButton *SBL_set_main_photo;
    QToolButton *SBL_cut_main_photo;
    QToolButton *SB_goto_photo;
    QToolButton *SB_add_to_list;
    QToolButton *SpeedButton14; // rows added from lines of text (the rows' work)
    QToolButton *SB_del_from_list;
    QToolButton *SB_set_line_ref;
    QToolButton *SB_sort_lst;

    // ---- State of the page for the run
    LIST_BOX list_rows; // the rows of the shown list
    int photo_reference_count = 0;
    bool quiet = false; // while set the edit boxes' change handlers do nothing

    // ---- Operations
    void show_list_on_lists_page(int list, int row);
    void show_current_row();
    void show_startup_photo_view();
    // The start-up photo's hint, by whether a main photo can be chosen.
    void update_startup_photo_hint();
    // The list buttons' and the row buttons' layout over the page's width.
    void layout_list_buttons();
    // The list part of the rows' widget stays wide enough to read its lines beside the pictures.
    void keep_list_readable();

    // ---- Handlers
    void SBL_1Click(int list_button); // 1..6: lists 7 to 12
    void SBL_PORTFOLIOClick();
    void SBL_0Click(); // the menu of the subject lists
    void Panel_IEV_ListClick();
    void Panel_IEV_ListDblClick();
    void Panel_IEV_ListMouseDown(Qt::MouseButton button, bool selection_moved);
    void EditLineNameChange();
    void EditLineNameDblClick();
    void EditListNameChange();
    void EditClassNameChange();
    void SB_add_to_listClick();
    void SB_del_from_listClick();
    void SBL_set_main_photoClick();
    void SB_goto_photoClick();
    void ELN_1Change();
    void ELN_2Change();
    void ELN_3Change();
    void SpeedButton1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    FileServiceState &state;
    FileServiceHost &host;

    void build_controls();
    void connect_controls();
    void set_edit_text_quietly(QLineEdit *edit, const QString &text);
    void caption_list_buttons(int list);
    void press_list_button(int list);
    void update_row_buttons();
    void enable_row_name();
    void caption_date_buttons();
    void show_list_part_or_album_settings();
    void renew_portfolio_picture();
    void questionnaire_changed(QString &field, const QLineEdit *edit);
    void set_archive_title(const QString &title);
};
