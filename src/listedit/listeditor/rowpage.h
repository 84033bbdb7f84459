#pragma once

#include <QWidget>

#include <array>
#include <vector>

#include "listedit/listeditor/listeditorhost.h"
#include "listedit/listeditor/listeditorstate.h"
#include "model/listbox.h"
#include "model/rowrecords.h"

class CheckListBox;
class ImageView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

// The six reference check lists of the row page, by their number in reference_boxes.
enum ReferenceBox : int {
    possible_box = 0, // CheckListBoxPossibleRef: row_reference_lines
    photo_box = 1, // CheckListBoxPhoto: the rows of list 1
    video_box = 2, // CheckListBoxVideo: the rows of list 2
    others_box = 3, // CheckListBoxOthers: others_entries (lists 3 to 5)
    other_list_box = 4, // CheckListBoxRefToList: the rows of other_refs_list
    persons_box = 5, // CheckListBox_PPL: the rows of list 7
};
constexpr int reference_box_count = 6;

// Where a line of a reference check list leads.
struct ReferenceLineTarget
{
    int line = -1;
    int list = 0;
    int row = -1;
    bool ticked = false;
    int line_count = 0;
};

// The list editor's row page (TabSheetEditString) for the edited row: its picture and name, its
// references as six check lists (ticking a line sets the reference both ways), its first, second
// and further dates, its comment and its address. The menu "Строка списка" runs the same handlers.
class ListEditorRowPage : public QWidget
{
    Q_OBJECT
public:
    ListEditorRowPage(ListEditorState &state, ListEditorHost &host, QWidget *parent = nullptr);

    // The lines of CheckListBoxPossibleRef: the possible-references set, then the further rows
    // the edited row refers to in lists 7 to 17.
    LIST_BOX row_reference_lines;
    LIST_BOX others_entries; // the (list, row) of each line of CheckListBoxOthers
    int other_refs_list = -1; // the list of "Все списки", -1 none
    int last_other_list = -1; // the list last chosen there, kept when the combo is refilled
    std::vector<int> combo_lists; // the list of each line of ComboBoxRefToObj
    int new_row_list = 0; // the list a row was last created in from here; 0 none yet
    int possible_index = -1; // the edited row's entry in possible_references, -1 none
    bool dates_tab_requested = false; // the list click asks the next row page to open on its dates
    bool photo_lines_filled = false; // the photo list is filled once, then only re-checked
    VIC2_DATE new_extra_date; // the further date being added

    void set_captions();
    // Everything the row page shows for the edited row; the photo list only when not yet filled.
    void fill_reference_lists();
    // The working state of the window is cleared: the photo list is filled again next time.
    void forget_photo_lines();
    // The reference lists, the further dates and the memos are emptied (the window is prepared
    // or closes); showing the page fills them again.
    void clear_views();
    // Picture, name, details and dates of the edited row.
    void show_row_page();
    void show_row_details();
    void show_row_dates();
    void refresh_row_details() { show_row_details(); }
    // Sets every check mark from the edited row's references.
    void show_reference_checks();
    void fill_other_lists_combo();
    // "Удалить строку" is offered for an unticked line the user clicked.
    bool remove_line_offered() const;
    // The controls whose hints follow the program-wide hint setting.
    QList<QWidget *> hinted_controls() const;
    // The search window found (list, row) for one of the page's search buttons: its line is
    // selected and clicked, ticking it is left to the user.
    void select_found_line(int origin, int list, int row);

    bool reference_line_target(int box, ReferenceLineTarget &target);
    void update_reference_tabs(int box);
    void toggle_row_reference(int box, int line);
    void offer_new_reference_row(int list, int row);
    CheckListBox *reference_box(int box) const { return reference_boxes[std::size_t(box)]; }

    // ---- Handlers of the buttons and of the menu "Строка списка"
    void SpeedButton7Click(); // "Создать список": its step declines, as the reference panel's does
    void SpeedButton1Click(); // a new row, offered in the possible-references set
    void SpeedButton16Click(); // the set takes every row the edited row refers to
    void SpeedButton3Click(); // the selected line leaves the set
    void SpeedButton18Click(); // the set is emptied
    // The date editor on the edited row's first (1) or second (2) date.
    void edit_row_date(int which);
    void SpeedButton27Click(); // a further date
    void SB_change_dateClick();
    void SpeedButton36Click(); // the selected further date goes
    void SB_edit_commentClick();
    void ComboBoxRefToObjClick();
    void EditNameSelectedStringChange();

    // ---- Controls
    ImageView *ImageEnViewSelectedString;
    QLineEdit *EditNameSelectedString;
    QTabWidget *PageControlLE_top;
    QWidget *TabSheet2; // "Список доступных ссылок"
    QWidget *TabSheet3; // the persons, captioned with the name of list 7
    QWidget *TS_ref_toSRC; // "Фото"
    QWidget *TS_ref_to_VIDEO; // "Видео" and "Источники"
    QWidget *TS_other_ref; // "Все списки"
    std::array<CheckListBox *, reference_box_count> reference_boxes{};
    CheckListBox *CheckListBoxPossibleRef;
    CheckListBox *CheckListBoxPhoto;
    CheckListBox *CheckListBoxVideo;
    CheckListBox *CheckListBoxOthers;
    CheckListBox *CheckListBoxRefToList;
    CheckListBox *CheckListBox_PPL;
    QLabel *Label96;
    QLabel *Label12;
    QLabel *LabelVideo;
    QLabel *LabelOthers;
    QToolButton *SB_find_in_photo_EDIT;
    QToolButton *SB_find_video;
    QToolButton *SB_find_others;
    QToolButton *SB_find_ppl;
    QComboBox *ComboBoxRefToObj;
    QToolButton *SB_find_edit; // the search in the list of "Все списки"
    QToolButton *SpeedButton7;
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton16;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButton18;
    QTabWidget *PageControlLE_bottom;
    QWidget *TS_elt_dates; // "Даты"
    QLabel *Label97;
    QToolButton *SB_set_first_date;
    QToolButton *SpeedButton24;
    QToolButton *SB_set_last_date;
    QToolButton *SpeedButton26;
    QLabel *Label65;
    QListWidget *ListBoxListOfDates;
    QToolButton *SpeedButton27;
    QToolButton *SB_change_date;
    QToolButton *SpeedButton36;
    QWidget *TabSheet5; // "Комментарий, адрес"
    QToolButton *SB_edit_comment;
    QPlainTextEdit *MemoSelListComment;
    QPlainTextEdit *MemoSelListAddress;
    QWidget *TabSheet1; // "Настройки"
    QCheckBox *CheckBox6;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ListEditorState &state;
    ListEditorHost &host;
    bool first_fill_done = false;
    // The lines each list holds ticked, so that a new row unticks only those.
    std::array<std::vector<int>, reference_box_count> ticked_lines;

    void build_reference_tabs();
    void build_bottom_tabs();
    void fill_persons_lines();
    void fill_photo_lines();
    void fill_possible_lines();
    void tick_line(int box, int line, bool ticked);
    void untick_all(int box);
    void clear_reference_selection(int except);
    int line_of_target(int box, int list, int row) const;
    void update_date_buttons();
};
