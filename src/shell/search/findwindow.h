#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include <array>

#include "model/listbox.h"
#include "services/stepbuttons.h"
#include "shell/search/engine/findconditions.h"
#include "shell/search/engine/searchrun.h"
#include "shell/openeranswers.h"

class Bevel;
class LBIEMV;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QScrollArea;
class QSlider;
class QStackedWidget;
class QToolButton;

// The search window. Every window that searches opens it on a request (find_open): a scope of
// rows, a mode that says what may be returned, the opener's owner code and the receiver of the
// result. The user searches by date, by text or by combined conditions; the rows found come back
// graded as absolute, exact or approximate matches, and the user hands one row, or all shown
// rows, to the receiver. The window is not modal: the opener (an owner code above 0) is disabled while it
// is open.
//
// Two faces share the window in a stack: the main face (PanelBKGFind3: the three start
// buttons, the summary of the last search, the grade buttons, the result view and the return
// buttons) and the conditions face (PanelNewFindConditions), which edits every condition; each
// change of a control is read back into the conditions at once. The conditions, the search text,
// the condition date and the reference sets live as long as the window and survive its closing.
//
// The controls are public, named as the rest of the program knows them; member functions named
// after a control and an event are that control's handler, and tests call them directly.
class TFormFind_3 : public QWidget
{
    Q_OBJECT

public:
    explicit TFormFind_3(QWidget *parent = nullptr);
    ~TFormFind_3() override;

    static constexpr int window_number = 26; // of the windows made on first use
    static constexpr int stay_on_top_owner = 11; // an owner code that keeps the window on top

    // ---- The request (find_open) and the state of the window
    SearchConditions search; // what every search reads; kept from opening to opening
    int scope = 0;
    int subject_lists = 0; // the searched lists are subject lists: "Выбрать" on SB_Select
    int mode = 0; // 0 one row, 1 one row or all rows, 500 all rows only
    int owner = 0; // overlay slot of the opener; 0 or below: none
    SearchResultReceiver *receiver = nullptr; // who takes the result of the request
    int text_preset = 0; // a search for a file name (scope 2000) is running
    int open = 0; // between the show and the close
    int first_request = 1; // the window gets its default size on the first request
    int first_show = 1; // texts and layout are made on the first show
    LIST_BOX candidates;
    SearchRun run; // the scores and the three grade lists
    LIST_BOX display_set; // the grade list shown
    LIST_BOX return_set; // absolute and exact rows; before the result is given, the rows shown
    int grade_state = 0; // 0 nothing shown, 1 absolute and exact, 2 absolute, 3 exact, 4 approximate
    int current_list = 0; // the result view's current entry
    int current_row = 0;
    int last_kind = 0; // of the last search: 0 by date, 1 by text, 2 combined
    int update_guard = 0; // set while the controls are written from the conditions
    int results_with_pictures = 1; // the next fill of the result view shows the thumbnails too

    // ---- Entry (findentries.h has the program's wrappers)
    // Opens the window for the request; a request while the window is open replaces the
    // previous one. Nothing is shown when the scope has no row to search. The window is titled
    // by the opener's caption, or by the program's title without one.
    void find_open(int owner_code, int scope_code, int request_mode, int list, const LIST_BOX &set,
                   SearchResultReceiver *result_receiver, const QString &text, const QString &caption = QString());
    void bring_to_front();

    // ---- The main face
    QStackedWidget *faces = nullptr;
    QFrame *PanelBKGFind3 = nullptr;
    QFrame *Panel14 = nullptr; // the title strip
    QLabel *LabelTitle = nullptr;
    QToolButton *SB_exit = nullptr;
    QFrame *PanelFindContitions = nullptr; // the start buttons and the summary
    QFrame *Panel1 = nullptr;
    QLabel *Label1 = nullptr;
    QToolButton *SB_Finf_by_DATE = nullptr;
    QToolButton *SB_Finf_by_TEXT = nullptr;
    QToolButton *SB_Finf_conditions = nullptr;
    QFrame *Panel6 = nullptr;
    QFrame *PanelViewConditions = nullptr;
    QLabel *Label3 = nullptr;
    QPlainTextEdit *MemoFindConditions = nullptr;
    QFrame *PanelListOfResult = nullptr; // the grade buttons
    QLabel *Label4 = nullptr;
    QToolButton *SB_absolute_and_correct = nullptr;
    QToolButton *SB_absolute = nullptr;
    QToolButton *SB_correct = nullptr;
    QToolButton *SB_about = nullptr;
    QButtonGroup *grade_buttons = nullptr;
    QFrame *PanelListResult = nullptr; // holds the result view
    LBIEMV *result_view = nullptr;
    QFrame *Panel8 = nullptr; // the return buttons
    std::array<Bevel *, 4> Bevel1{};
    QToolButton *SB_Select = nullptr;
    QToolButton *SB_SelectList = nullptr;
    QToolButton *SB_Cancel = nullptr;

    // ---- The conditions face
    QFrame *PanelNewFindConditions = nullptr;
    QScrollArea *conditions_scroll = nullptr; // the groups scroll on a screen too small for them
    QFrame *PanelSetDate = nullptr;
    QCheckBox *ChBox_DOP_DATE = nullptr;
    QCheckBox *ChBox_set_concret_date = nullptr;
    QToolButton *SB_DOP_set_date = nullptr;
    QCheckBox *ChBox_DOP_set_time = nullptr;
    QFrame *PanelSetTime = nullptr;
    QSlider *TB_Time = nullptr;
    QLabel *Label11 = nullptr; // "от "
    QLabel *L_H = nullptr; // the first hour
    QLabel *L_M = nullptr; // " час. до  "
    QLabel *L_S = nullptr; // the end hour
    QLabel *Label14 = nullptr; // " час. "
    QFrame *Panel9 = nullptr; // the first-hour stepper
    Bevel *Bevel16 = nullptr;
    Bevel *Bevel15 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QFrame *Panel11 = nullptr; // the end-hour stepper
    Bevel *Bevel17 = nullptr;
    Bevel *Bevel18 = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    QToolButton *SpeedButton4 = nullptr;
    QCheckBox *ChBox_DOP_week = nullptr;
    QListWidget *ListBoxDOP_week = nullptr;
    QLabel *Label_DOP_date_result = nullptr;
    Bevel *Bevel36 = nullptr;
    Bevel *Bevel37 = nullptr;

    QFrame *PanelSetText = nullptr;
    QCheckBox *ChBox_DOP_TEXT = nullptr;
    QLineEdit *Edit_DOP_text = nullptr;
    QCheckBox *ChBox_DOP_register = nullptr;
    QRadioButton *RB_DOP_all = nullptr;
    QRadioButton *RB_DOP_select_txt = nullptr;
    QCheckBox *ChBox_DOP_name = nullptr;
    QCheckBox *ChBox_DOP_comment = nullptr;
    QCheckBox *ChBox_DOP_address = nullptr;
    QCheckBox *ChBox_DOP_fn = nullptr;
    QCheckBox *ChBox_DOP_date_name = nullptr;

    QFrame *PanelSetRef = nullptr;
    QCheckBox *ChBox_DOP_REF = nullptr;
    QToolButton *SB_DOP_set_ref = nullptr;
    QListWidget *ListBoxRefCond = nullptr;
    Bevel *Bevel34 = nullptr;
    QCheckBox *ChBox_DOP_ref_number = nullptr;
    QRadioButton *RB_DOP_concret = nullptr;
    QRadioButton *RB_DOP_no_smaller = nullptr;
    QRadioButton *RB_DOP_no_more = nullptr;
    QLineEdit *EditNumberRef = nullptr;
    QFrame *Panel_spin1 = nullptr; // the reference-count stepper
    Bevel *Bevel13 = nullptr;
    Bevel *Bevel14 = nullptr;
    QToolButton *SB1_spin_1 = nullptr;
    QToolButton *SB2_spin_1 = nullptr;

    QFrame *PanelSetStatus = nullptr;
    QCheckBox *ChBox_DOP_status = nullptr;
    QRadioButton *RB_STD = nullptr;
    QRadioButton *RB_SPEC = nullptr;
    QRadioButton *RB_bad = nullptr;
    QRadioButton *RB_secret = nullptr;
    QCheckBox *ChBox_DOP_TYPE = nullptr;
    QRadioButton *RB_usial_photo = nullptr;
    QRadioButton *RB_doc_copy = nullptr;

    QFrame *PanelConditionsBottom = nullptr;
    QFrame *Panel4 = nullptr; // the run and leave buttons
    QFrame *Panel12 = nullptr;
    QFrame *Panel13 = nullptr;
    QToolButton *SB_DOP_Ok = nullptr;
    QToolButton *SB_DOP_cuncel = nullptr;
    QLabel *Label7 = nullptr; // "  Дополнительно:     "
    QFrame *Panel21 = nullptr; // the [И]/[ИЛИ] choice
    Bevel *BevelOR = nullptr;
    QLabel *Label12 = nullptr;
    QLabel *Label13 = nullptr;
    QRadioButton *RB_DOP_and = nullptr;
    QRadioButton *RB_DOP_or = nullptr;

    // The first hour, the end hour and the reference count.
    STEP_BUTTONS hour_from_steps;
    STEP_BUTTONS hour_to_steps;
    STEP_BUTTONS count_steps;

    // ---- Searching and the results (findwindowresults.cpp)
    void start_search(int kind);
    int run_search(int kind);
    void grade_results();
    void show_grade(int state);
    void return_selection(int kind);
    void hide_result_view();
    void update_select_button();
    void set_select_captions();

    // ---- The conditions face (findwindowconditions.cpp)
    void open_conditions_page();
    void show_conditions_page(int on);
    void apply_conditions_to_controls();
    void read_conditions_from_controls();
    void update_ok_button();
    void update_date_result_label();
    QString time_interval_text();
    void step_reference_count(int delta);
    void check_secret_status_choice();
    void enable_status_and_type_choices(int scope_code);
    bool at_least_one_area();

    // ---- Texts and layout (findwindowlayout.cpp)
    void set_window_texts();
    void set_condition_texts();
    void layout_find_window();
    void set_panel_widths();
    void layout_result_area();
    void setup_steppers();

    // ---- Closing
    void reset_window(); // the opener enabled again, the results emptied

    // ---- Handlers
    void SB_Finf_by_DATEClick();
    void SB_Finf_by_TEXTClick();
    void SB_Finf_conditionsClick();
    void SB_DOP_OkClick();
    void SB_DOP_cuncelClick();
    void SB_CancelClick();
    void SB_SelectClick() { return_selection(0); }
    void SB_SelectListClick() { return_selection(1); }
    void SB_absolute_and_correctClick() { show_grade(1); }
    void SB_absoluteClick() { show_grade(2); }
    void SB_correctClick() { show_grade(3); }
    void SB_aboutClick() { show_grade(4); }
    void PanelListResultClick();
    void PanelListResultDblClick();
    void ChBox_DOP_DATEClick();
    void ChBox_DOP_TEXTClick();
    void ChBox_DOP_REFClick();
    void ChBox_DOP_set_timeClick();
    void ChBox_DOP_nameClick();
    void RB_DOP_andClick();
    void Edit_DOP_textChange();
    void EditNumberRefChange();
    void SB1_spin_1Click() { step_reference_count(1); }
    void SB2_spin_1Click() { step_reference_count(-1); }
    void TB_TimeChange();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SB_DOP_set_dateClick();
    void SB_DOP_set_refClick();
    void FormKeyDown(int key);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build_main_face();
    void build_conditions_face();
    void build_date_group();
    void build_text_group();
    void build_reference_group();
    void build_status_group();
    void build_conditions_bottom();
    void connect_handlers();
    void form_show();
    void change_hour_to(int delta);
    void watch_for_drag(QWidget *widget);

    int request_number = 0; // changes with every request: the receiver may open a new one
    bool dragging = false;
    QPoint drag_from;
};
