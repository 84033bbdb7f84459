#pragma once

#include <QWidget>

#include <vector>

#include "listedit/listeditor/listeditorhost.h"
#include "listedit/listeditor/listeditorstate.h"

class ImageView;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QTabWidget;
class QToolButton;

// The service sub-page "Сортировка" of the list editor: a new stored order for the rows of a
// list, or for the references of one row into one list, made alphabetically, by first date or by
// moving single lines. The result is only shown until "Установить новый список" writes it.
class ListEditorSortPage : public QWidget
{
    Q_OBJECT
public:
    ListEditorSortPage(ListEditorState &state, ListEditorHost &host, QWidget *parent = nullptr);

    void set_captions();
    // The controls whose hints follow the program-wide hint setting.
    QList<QWidget *> hinted_controls() const;
    // The working views are emptied (the window is prepared or closes); the page fills them
    // again when it is shown.
    void clear_views();
    // The sub-page is shown: it starts again from the stored orders.
    void TS_service_SORTShow();

    // ---- The list-sort side
    void ListBoxObjToSortClick(); // chooses the list
    void ListBoxListToSortClick();
    void ListBoxSortResultClick();
    void SB_sort_by_TEXTClick();
    void SB_sort_by_DATEClick();
    // where -1 to the first place, 1 to the last; otherwise step -1 or 1. 1 when a line moved,
    // 0 on the reference-sort side, -1 without a selected line.
    int move_in_sort_order(int where, int step);
    void update_manual_sort_buttons();
    void apply_new_order(QToolButton *button);

    // ---- The reference-sort side
    void fill_reference_sort_page();
    void ListBoxRefToClick();
    void ListBoxrefeRencesClick();
    void move_in_reference_order(int where, int step);
    void write_reference_order();

    int sort_list = 0; // 0 none
    std::vector<int> sort_order; // position k holds the old row index shown at line k
    int sort_row_list = -1; // the row last picked on the list side, (-1, -1) until shown
    int sort_row = -1;
    bool row_picked = false; // the reference side takes sort_row instead of the edited row
    std::vector<int> sort_lists; // the list of each line of ListBoxObjToSort
    std::vector<int> reference_lists; // the list of each line of ListBoxRefTo
    int reference_sort_list = -1;
    std::vector<int> reference_order;
    int sorting_references = 0; // 1 while the reference side is shown
    int manual_moves = 0;

    // ---- Controls
    QTabWidget *PageControlSortList;
    QWidget *TS_sort_current_list;
    QLabel *LabelObjToSort;
    QListWidget *ListBoxObjToSort;
    QLabel *LabelSortList;
    QListWidget *ListBoxListToSort;
    QLabel *LabelSortResult;
    QListWidget *ListBoxSortResult;
    QWidget *TabSheet7;
    QLabel *Label89;
    QListWidget *ListBoxRefTo;
    ImageView *ImageEnView3;
    QLabel *LabelRowCaption;
    QLabel *LabelRowTitle;
    QLabel *LabelListCaption;
    QLabel *LabelRowList;
    QLabel *LabelReferences;
    QListWidget *ListBoxrefeRences;

    QTabWidget *PageControlSortType;
    QWidget *TS_sort_by_date;
    QLabel *LabelDateAdvice;
    QLabel *LabelDateTitle;
    QToolButton *SB_sort_by_DATE;
    QLabel *LabelFirstDate;
    QLabel *Label50;
    QGroupBox *GroupDateOrder;
    QRadioButton *RB_dates_up;
    QRadioButton *RB_dates_down;
    QGroupBox *GroupUndated;
    QRadioButton *RB_undated_keep;
    QRadioButton *RB_undated_alphabet;
    QGroupBox *GroupUndatedPlace;
    QRadioButton *RB_undated_first;
    QRadioButton *RB_undated_last;
    QToolButton *SB_set_new_list_DATE;
    QWidget *TS_sort_by_text;
    QLabel *LabelTextAdvice;
    QLabel *LabelTextTitle;
    QLabel *LabelChosenList;
    QLabel *Label43;
    QToolButton *SB_sort_by_TEXT;
    QGroupBox *GroupLatin;
    QRadioButton *RB_latin_first;
    QRadioButton *RB_latin_last;
    QGroupBox *GroupEqual;
    QRadioButton *RB_equal_keep;
    QRadioButton *RB_equal_by_date;
    QToolButton *SB_set_new_list_TEXT;
    QWidget *TS_manual_sort;
    QLabel *LabelManualAdvice;
    QToolButton *SB_sort_to_first;
    QToolButton *SB_sort_to_PREV;
    QToolButton *SB_sort_to_NEXT;
    QToolButton *SB_sort_to_LAST;
    QLabel *LabelChosenRow;
    QLabel *Label54;
    ImageView *ImageEnView1;
    QToolButton *SB_set_new_list_MANUAL;

signals:
    // The edited list took a new order: the lists page shows it again.
    void editor_list_reordered();

private:
    ListEditorState &state;
    ListEditorHost &host;
    bool pages_laid_out = false;
    int picked_reference_list = -1; // the reference picked on the manual page, for its picture
    int picked_reference_row = -1;

    void build_list_side();
    void build_type_pages();
    void connect_controls();
    void clear_list_side();
    void show_row_first_date(int list, int row);
    void refill_result(int line);
    void refill_references(int line);
    void manual_move(int where, int step);
    void on_type_page_shown();
    void on_date_direction();
    bool eventFilter(QObject *watched, QEvent *event) override;
};
