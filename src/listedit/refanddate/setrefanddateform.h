#pragma once

#include <QDialog>

#include <array>

#include "model/listbox.h"
#include "model/rowrecords.h"
#include "services/popupmenulines.h"

class CheckListBox;
class ImageView;
class ListEditModule;
class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

// The quick editing window of one row: the rows of the subject lists it refers to, its first
// and further dates, its main photo and, for photos and sound recordings, two marks. It works on
// a copy of the row and of its reference set and hands them back only when confirmed; only the
// main-photo actions of its photo page change the archive at once.
//
// Mode 1 edits a row; mode 2 puts together a set of rows (the search's reference condition) and
// leaves the row alone.
class TFormSetRefAndDate : public QDialog
{
    Q_OBJECT

public:
    explicit TFormSetRefAndDate(ListEditModule &module, QWidget *parent = nullptr);

    static constexpr int timer_slot = 40;
    static constexpr int mode_edit_row = 1;
    static constexpr int mode_reference_set = 2;
    // The tabs of the lists page: the limited list (possible_references), then lists 7 to 18.
    static constexpr int first_tab_list = 7;
    static constexpr int last_tab_list = 18;

    // The row (list, row) of the archive: its references into lists 7 to 17 make the set, and
    // when the window is confirmed the row and the set are applied both ways. A row or a list
    // the archive does not have is refused with "Отсутствует строка для редактирования". With
    // main_editor_buttons the window offers to go on to the main editor. True when applied.
    bool edit_ref_and_date(int list, int row, bool main_editor_buttons);

    // The window itself on copies of element and set (the edited row's list and row, 0 for
    // none): both are copied back only when it is confirmed. An empty title shows the row's own.
    bool show_ref_and_date_editor(VIC2_ELEMENT &element, LIST_BOX &set, const QString &title, int list, int row,
                                  bool main_editor_buttons, int mode);

    // ---- What the window works on while it is open
    VIC2_ELEMENT working; // the edited row
    LIST_BOX working_set; // the rows it is to refer to
    int edited_list = 0;
    int edited_row = 0;
    int mode = mode_edit_row;
    int tab_list = 0; // the list of the tab shown; 0 the limited list
    LIST_BOX shown_rows; // the rows of the lines of CLB_REF
    LIST_BOX outside_set; // the rows of working_set not in the limited list: CLB_REF_no_limit
    int change_count = 0; // dates, further dates and main photos changed
    QString title_text; // the title as given; LL_oNeN shows it fitted to its width

    // ---- Controls
    QLabel *Label5 = nullptr; // "Для"
    QLabel *LL_oNeN = nullptr; // the row's title
    ImageView *IEV_ref = nullptr; // the row's main photo
    QLabel *set_icon = nullptr; // stands for the picture while a set is put together
    QLabel *Label3 = nullptr; // over the reference summary
    QListWidget *LB_ref = nullptr; // the titles of the working set
    QTabWidget *PageControl = nullptr; // the photo page and the lists page
    QWidget *TS_photo = nullptr;
    QWidget *TS_lists = nullptr;
    QFrame *PP_status = nullptr;
    QLabel *Label2 = nullptr; // "ФОТО" or "Звукозапись"
    QCheckBox *CB_DOC = nullptr;
    QCheckBox *CheckBoxIllustr = nullptr;
    QLabel *Label4 = nullptr;
    ImageView *IEV_set_main = nullptr;
    QToolButton *SBL_set_main_photo = nullptr;
    QToolButton *SBL_cut_main_photo = nullptr;
    QToolButton *SBL_set_date = nullptr;
    QToolButton *SBL_set_ALL_dates = nullptr;
    QTabWidget *TabLists = nullptr; // the limited list's tab, then TS_7 .. TS_18
    QWidget *TS_limit = nullptr;
    std::array<QWidget *, last_tab_list - first_tab_list + 1> list_tabs{}; // TS_7 .. TS_18
    QWidget *list_panel = nullptr; // moves to the tab shown
    CheckListBox *CLB_REF = nullptr;
    QLabel *Label_no_limit = nullptr;
    CheckListBox *CLB_REF_no_limit = nullptr;
    QToolButton *SB_del_from_limit = nullptr;
    QToolButton *SB_add_to_limit = nullptr;
    QToolButton *SB_clear_limit = nullptr; // the limited list's menu
    QToolButton *SpeedButton1 = nullptr; // a list tab's menu
    QToolButton *SB_ClearRef = nullptr;
    QToolButton *SB_SET_REF = nullptr;
    QToolButton *SB_CANCEL = nullptr;
    QToolButton *SB_Exit = nullptr;
    QToolButton *SB_SE = nullptr;
    QToolButton *SB_top_EDIT = nullptr;
    QToolButton *SB_screensize = nullptr;
    QToolButton *SB_Help = nullptr;

    // ---- The two menus: their lines as they stand now, and what a chosen line does
    enum MenuChoice {
        menu_remove_selected = 1,
        menu_add_all_outside,
        menu_clear_limited,
        menu_show_outside_row,
        menu_set_reference,
        menu_remove_reference,
        menu_add_selected,
        menu_add_all_ticked,
        menu_show_selected_row,
    };
    MENU_POP_UP_2 limited_list_menu() const;
    MENU_POP_UP_2 list_tab_menu() const;
    void menu_chosen(int id); // the tab is filled again afterwards

    // ---- What the controls do
    void show_tab_of_list(int list); // 0 the limited list
    void CLB_REFClickCheck(int line);
    void CLB_REF_no_limitClickCheck(int line);
    void LB_refClick(int line);
    void SB_del_from_limitClick();
    void SB_add_to_limitClick();
    void SB_ClearRefClick();
    void SBL_set_main_photoClick();
    void SBL_cut_main_photoClick();
    void SBL_set_dateClick();
    void SBL_set_ALL_datesClick();
    void SB_SET_REFClick();
    void go_to_main_editor(); // SB_SE and SB_top_EDIT

    // True when the row or the set differ from what the window opened with.
    bool has_changes() const;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void make_controls();
    void make_photo_page();
    void make_lists_page();
    void connect_controls();
    void first_show();
    void set_up_mode(const QString &title, bool main_editor_buttons);
    void prepare_show();
    void show_main_photos();
    void update_photo_buttons();
    void show_date_caption();
    void refresh_summary();
    void fill_tab();
    void update_tab_buttons();
    void toggle_reference(int list, int row, bool on);
    bool selected_row(int &list, int &row) const;
    bool selected_outside_row(int &list, int &row) const;
    void finish_go_to_main_editor();

    ListEditModule &module;
    VIC2_ELEMENT opened; // the row as the window opened with it
    LIST_BOX opened_set;
    bool going_to_main_editor = false;
    bool applied_when_leaving = false; // the changes were applied on the way to the main editor
    bool shown_before = false;
    bool filling = false;
};
