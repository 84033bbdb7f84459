#pragma once

#include <QWidget>

#include <vector>

#include "listedit/referencetools/referenceproposals.h"

class CheckListBox;
class ImageView;
class QCheckBox;
class QLabel;
class QListWidget;
class QToolButton;

// The list editor's service sub-page "Поиск дополнительных ссылок" (TS_set_auto_references):
// references a row may lack are proposed from the rows that appear with it on its files, the
// one-way references are listed, and ticking a line sets its reference both ways.
class ListEditorFindReferencesPage : public QWidget
{
    Q_OBJECT
public:
    explicit ListEditorFindReferencesPage(QWidget *parent = nullptr);

    // The sub-page is shown: proposals and choices are cleared, the subject lists with rows are
    // offered.
    void fill_find_references_page();
    void set_captions();
    // The proposals and the chosen row are forgotten (the editor is prepared or closes).
    void clear_views() { forget_chosen_row(); }

    // Handlers
    void ListBox9Click();
    void ListBox10Click();
    void SpeedButton2Click(); // "Тест для выбранной строки списка"
    void SpeedButton20Click(); // "Тест для всех списков (кроме фото/видео)"
    void SB_test_cross_refClick(); // "Тест взаимных ссылок"
    void select_proposal(int line);
    void tick_proposal(int line);

    // ---- State
    std::vector<int> offered_lists; // the list of each line of ListBox9
    int chosen_list = -1;
    int chosen_row = -1;
    ReferenceProposals proposals;

    // ---- Controls
    QLabel *LabelChooseHeading;
    QListWidget *ListBox9;
    QListWidget *ListBox10;
    QToolButton *SpeedButton2;
    QToolButton *SpeedButton20;
    QToolButton *SB_test_cross_ref;
    QLabel *LabelProposals;
    CheckListBox *CheckListBoxDopRef;
    QLabel *LabelFrom; // "Для"
    QLabel *Label114;
    QLabel *LabelObjSev_from;
    ImageView *ImageEnView6;
    QLabel *LabelTo; // "Ссылка на"
    QLabel *Label115;
    QLabel *LabelObjSev_to;
    ImageView *ImageEnView7;
    QToolButton *SB_goto_first;
    QToolButton *SB_goto_second;
    QCheckBox *CheckBox5; // the kinship kind is set for persons (one setting with the row page's)
    QCheckBox *CheckBox7; // the check list's hints

signals:
    // A go-to button: the row becomes the editor's row and the row page opens.
    void go_to_row_wanted(int list, int row);

private:
    QLabel *lists_label;
    QLabel *rows_label;

    void clear_proposals();
    void clear_shown_pair();
    // A search over every row: no proposals, no shown pair and no chosen row.
    void forget_chosen_row();
    // The lines of the proposals just added; none_found is told when the search added none.
    void show_proposals_added(int added, const QString &none_found);
    void show_pair_row(int list, int row, QLabel *title, QLabel *list_label, ImageView *picture);
    void row_of_picture(bool from, int &list, int &row) const;
};
