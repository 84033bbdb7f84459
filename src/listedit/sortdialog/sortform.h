#pragma once

#include <QDialog>

#include <vector>

#include "model/listbox.h"
#include "model/archiverecords.h"

class ImageView;
class LBIEMV;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QToolButton;

// The sort dialog: puts the rows of one list, or the references of one row into one list, into a
// new order: alphabetically, by first date, or by moving single entries. It works on a copy of the
// list and on its two list widgets; only "Применить" writes the new order into the archive.
class TForm_SORT final : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_SORT(QWidget *parent = nullptr);
    ~TForm_SORT() override;

    // The rows of list (row -1) or the references of (list, row): true when applied. A list of
    // fewer than two rows shows a message and nothing else.
    bool show_sort_dialog(int list, int row);

    // Marks the entries whose row has no first date at all: their lines become the prefix and
    // their text (upper-cased by the cp1251 table when upper is 1). Before the first such entry of
    // the run a notice says so. The number of entries marked.
    int mark_undated_rows(LBIEMV &widget, const QString &prefix, int upper);

    // ---- State while the dialog is open
    bool references_mode = false;
    int sort_list = 0;
    int sort_row = -1;
    VIC2_OBJECT working; // the list as it was at the opening; in references mode its row is edited
    LIST_BOX start_set; // (list, i) for the rows in stored order
    LIST_BOX start_order; // the same order, for the lines of ListBox_start_list
    std::vector<int> offered_lists; // the list of each line of LB_line_ref
    int chosen_list = -1;
    LIST_BOX shown_references;
    bool undated_notice_due = true; // for the run

    // ---- Controls
    QWidget *PP_sort_list_BKG = nullptr;
    QWidget *PP_sort_ref_BKG = nullptr;
    QLabel *Label_start_list = nullptr;
    QListWidget *ListBox_start_list = nullptr;
    QWidget *PP_sort_list = nullptr;
    QLabel *LL_name = nullptr;
    QLabel *LL_date = nullptr;
    QLabel *LL_date2 = nullptr;
    QToolButton *SBSORT_1 = nullptr;
    QToolButton *SBSORT_2 = nullptr;
    QToolButton *SBSORT_3 = nullptr;
    QToolButton *SBSORT_4 = nullptr;
    QToolButton *SB_SORT = nullptr;
    QToolButton *SB_SORT_UP = nullptr;
    QToolButton *SB_SORT_DATE_to_upper = nullptr;
    QToolButton *SB_SORT_DATE_to_lower = nullptr;
    QGroupBox *GB_undated = nullptr;
    QRadioButton *RB_to_end = nullptr;
    QRadioButton *RB_to_begin = nullptr;

    QLabel *Label5 = nullptr;
    QLabel *LL_oNeN = nullptr;
    ImageView *IEV_ref = nullptr;
    QListWidget *LB_line_ref = nullptr;
    QWidget *PP_sort_ref = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QToolButton *SBSORT_REF_1 = nullptr;
    QToolButton *SBSORT_REF_2 = nullptr;
    QToolButton *SBSORT_REF_3 = nullptr;
    QToolButton *SBSORT_REF_4 = nullptr;
    QToolButton *SB_SORT_REF = nullptr;
    QToolButton *SB_SORT_REF_UP = nullptr;
    QToolButton *SB_REF_SORT_DATE_to_upper = nullptr;
    QToolButton *SB_REF_SORT_DATE_to_lower = nullptr;
    QGroupBox *GB_ref_undated = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;

    QToolButton *SB_SET = nullptr;
    QToolButton *SB_CANCEL = nullptr;

    LBIEMV *rows_widget = nullptr; // made on the first opening
    LBIEMV *references_widget = nullptr;

    // ---- Handlers
    void sort_by_name(bool descending);
    void sort_by_date(bool descending);
    void move_current(int where);
    void SB_SETClick();
    void LB_line_refClick();
    void ListBox_start_listClick();
    void refresh_list_page();
    void refresh_references_page();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool first_opening = true;
    bool timer_held = false;

    void make_controls();
    QWidget *make_list_page();
    QWidget *make_references_page();
    void first_opening_setup();
    void fill_list_page();
    void fill_references_page();
    LBIEMV *mode_widget() const;
    void enable_moves(LBIEMV &widget, QToolButton *first, QToolButton *up, QToolButton *down, QToolButton *last);
    void sorted();
};
