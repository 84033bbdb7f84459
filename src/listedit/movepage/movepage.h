#pragma once

#include <QWidget>

#include <vector>

#include "listedit/listeditor/listeditorhost.h"
#include "listedit/listeditor/listeditorstate.h"

class ImageView;
class QLabel;
class QListWidget;
class QToolButton;

// The service sub-page "Перемещение строк" of the list editor: a row of one subject list is moved
// or copied into another. The chosen source and target lines are kept from one move to the next,
// so that several rows can go the same way one after another.
class ListEditorMovePage : public QWidget
{
    Q_OBJECT
public:
    ListEditorMovePage(ListEditorState &state, ListEditorHost &host, QWidget *parent = nullptr);

    void set_captions();
    // The controls whose hints follow the program-wide hint setting.
    QList<QWidget *> hinted_controls() const;
    // The working views are emptied (the window is prepared or closes); the page fills them
    // again when it is shown.
    void clear_views();
    // Another service sub-page was chosen: the chosen lines are forgotten.
    void forget_chosen_lines();
    void fill_move_source_lists();
    void fill_move_target_lists();
    void ListBox2Click(); // the source list
    void ListBox3Click(); // the row
    void ListBox4Click(); // the target list
    // copy 1 copies the chosen row, 0 moves it.
    void transfer_chosen_row(int copy);
    // True once when a move or copy touched the edited list since the last call: the lists page
    // shows it again when it is next shown.
    bool take_editor_list_outdated();

    std::vector<int> source_lists; // the list of each line of ListBox2
    std::vector<int> target_lists; // the list of each line of ListBox4
    int chosen_source_line = -1;
    int chosen_target_line = -1;

    // ---- Controls
    QLabel *Label31;
    QLabel *Label29;
    QListWidget *ListBox2;
    QLabel *Label30;
    QListWidget *ListBox3;
    QLabel *Label32;
    QListWidget *ListBox4;
    ImageView *ImageEnView2;
    QToolButton *SpeedButton42; // "Переместить строку"
    QToolButton *SpeedButton43; // "Копировать строку"
    QLabel *Label66;
    QLabel *Label71;
    QLabel *Label72;
    QLabel *Label75;
    QLabel *Label73;
    QLabel *Label74;

private:
    ListEditorState &state;
    ListEditorHost &host;
    bool editor_list_outdated = false;

    int source_list() const;
    int target_list() const;
    void update_transfer_buttons();
};
