#pragma once

#include <QWidget>

#include "listedit/listeditor/listeditorhost.h"
#include "listedit/listeditor/listeditorstate.h"
#include "model/listbox.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

// The list editor's row page (TabSheetEditString) for the edited row: its references to the rows
// of the possible-references set and to the rows it already refers to in the subject lists, one
// checkable line each, with the buttons that keep that set; its first and second date; its
// comment. The menu "Строка списка" runs the same handlers.
class ListEditorRowPage : public QWidget
{
    Q_OBJECT
public:
    ListEditorRowPage(ListEditorState &state, ListEditorHost &host, QWidget *parent = nullptr);

    // The lines of CheckListBoxPossibleRef: the possible-references set, then the further rows
    // the edited row refers to in lists 7 to 17.
    LIST_BOX row_reference_lines;
    int new_row_list = 0; // the list a row was last created in from here; 0 none yet

    void set_captions();
    // The edited row's references, dates and comment, when a row is edited.
    void fill_reference_lists();
    // "Удалить строку" is offered for an unticked line the user clicked.
    bool remove_line_offered() const;
    // The controls whose hints follow the program-wide hint setting.
    QList<QWidget *> hinted_controls() const;

    // ---- Handlers of the buttons and of the menu "Строка списка"
    void SpeedButton7Click(); // "Создать список": its step declines, as the reference panel's does
    void SpeedButton1Click(); // a new row, offered in the possible-references set
    void SpeedButton16Click(); // the set takes every row the edited row refers to
    void SpeedButton3Click(); // the selected line leaves the set
    void SpeedButton18Click(); // the set is emptied
    // The date editor on the edited row's first (1) or second (2) date.
    void edit_row_date(int which);
    void SB_edit_commentClick();

private:
    ListEditorState &state;
    ListEditorHost &host;

    QTabWidget *PageControlLE_top;
    QWidget *TabSheet2; // "Список доступных ссылок"
    QListWidget *CheckListBoxPossibleRef;
    QToolButton *SpeedButton7;
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton16;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButton18;
    QTabWidget *PageControlLE_bottom;
    QWidget *TS_elt_dates; // "Даты"
    QLabel *Label97;
    QToolButton *SB_set_first_date;
    QToolButton *SB_set_last_date;
    QWidget *TabSheet5; // "Комментарий, адрес"
    QToolButton *SB_edit_comment;
    QPlainTextEdit *MemoSelListComment;

    void show_row_details();
    void show_row_dates();
    void reference_line_clicked();
    void toggle_row_reference(QListWidgetItem *line);
    void offer_new_reference_row(int list, int row);
};
