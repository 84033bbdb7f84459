#pragma once

#include <QWidget>

#include <vector>

class PictureControl;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
struct ServicePagesState;

// The rows sub-page of the service mode ("   Строки   "): sorting the rows of a subject list and
// the references of one row, and moving a row from one subject list to another. Rebuilt from the
// archive each time it is shown and after every sort or move.
class RowsPage : public QWidget
{
    Q_OBJECT

public:
    explicit RowsPage(ServicePagesState &state, QWidget *parent = nullptr);

    QTabWidget *PageControl2 = nullptr;
    QWidget *TS_sort = nullptr;
    QWidget *TabSheet8 = nullptr;
    // Sorting
    QListWidget *LB_to_SORT = nullptr;
    QListWidget *LB_sorting_lines = nullptr;
    QLabel *Label55 = nullptr;
    QPushButton *SB_sort = nullptr;
    QPushButton *SB_SORT_REF = nullptr;
    QPushButton *SB_SET_REF_IN_SORT = nullptr;
    // Moving
    QComboBox *ComboBoxToMove = nullptr;
    QListWidget *ListBoxToMove = nullptr;
    QListWidget *ListBoxToMoveDest = nullptr;
    QPushButton *SpeedButton13 = nullptr;
    PictureControl *II_move_line = nullptr;

    // The list numbers beside the list boxes.
    std::vector<int> sort_lists;
    std::vector<int> move_lists;
    std::vector<int> destination_lists;
    int source_list = 0; // 0 none
    int source_row = -1; // -1 none

    void TS_sortShow();
    void LB_to_SORTClick();
    bool SB_sortClick();
    void LB_sorting_linesClick();
    bool SB_SORT_REFClick();
    bool SB_SET_REF_IN_SORTClick();
    void ComboBoxToMoveChange();
    void ListBoxToMoveClick();
    void ListBoxToMoveDestClick();
    bool SpeedButton13Click(); // true when the row was moved
    // The selected list of the sort page, 0 none.
    int sort_list() const;
    void clear_lists(); // when the window closes

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update_move_button();

    ServicePagesState &state;
};
