#pragma once

#include <QWidget>

#include <vector>

#include "listedit/listeditor/listeditorhost.h"
#include "listedit/listeditor/listeditorstate.h"
#include "shell/openeranswers.h"

class ImageView;
class LBIEMV;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

// Search buttons of the list editor: which one opened the search window decides what its row
// does (the row page's buttons use 3 and up).
constexpr int search_in_all_lists = 0;
constexpr int search_in_editor_list = 1;
constexpr int search_row_page = 2;
constexpr int search_other_refs = 4;
// The photo page's searches: one photo to reference, and photos gathered for adding.
constexpr int search_photo_reference = 8;
constexpr int search_photo_set = 9;

// The list editor's lists page (TabSheetEditList): the list chooser, the rows of the chosen
// list as text and thumbnails, the list's and the row's names, adding and deleting rows, the
// search buttons of the whole window and the hint switch. The row it selects is the edited row
// every other page works on (ListEditorState).
class ListEditorListsPage : public QWidget, public SearchResultReceiver
{
    Q_OBJECT
public:
    ListEditorListsPage(ListEditorState &state, ListEditorHost &host, QWidget *parent = nullptr);

    // ---- The page's state for the run
    std::vector<int> chooser_lists; // the list of each line of ListBoxMainLists
    int search_origin = search_in_all_lists;

    // ---- The window's share
    void set_captions();
    // The right column takes its share of the window's width.
    void fit_to_window_width(int frame_width);
    // The hint switch shows the program-wide setting without passing it on; the menu's switch
    // clicks it as the user does.
    void show_hint_setting(bool on);
    // The controls whose hints follow the program-wide hint setting.
    QList<QWidget *> hinted_controls() const;
    // The add button is offered for the chosen list (the menu's item follows it).
    bool add_row_offered() const;
    void click_hint_switch();
    // Makes the rows widget (rows_view) inside its panel unless it exists.
    void ensure_rows_view();
    // The rows, the lists of the chooser and the edited row's picture are emptied; the chooser is
    // filled again at the next fill.
    void clear_views();

    // ---- Operations
    // Refills the chooser and chooses the start list, when the window asked for a refill.
    void fill_list_chooser();
    void ListBoxMainListsClick();
    void show_chosen_list();
    void select_current_row();
    void update_list_edit_states();
    void update_go_to_buttons(int list, int row);
    void go_to_editor_row(int list, int row, bool open_row_page);
    void open_row_page();
    void select_added_row(int list, int row);
    void on_row_deleted();
    // The search window's one result for every search button: kind 1 is one row.
    void on_editor_search_result(int kind, int list, int row);
    // The search of a button (origin); "Все списки" (search_other_refs) searches the list it shows.
    void start_editor_search(int origin, int other_refs_list = -1);
    void take_search_result(int all_found, int list, int row, const LIST_BOX &found) override;

    // ---- Handlers
    void EditListNameChange();
    void EditStringNameChange();
    void SB_add_string_to_listClick();
    void SB_delete_string_from_listClick();
    void PanelMainLE_ListClick();
    // The rows' first, previous, next and last buttons (commands 0 to 3 of LBIEMV::navigate).
    void navigate_rows(int command);
    void go_to_connection_editor(bool main_photo);
    void CheckBox14Click();
    // The lists page's first date of the edited row: its name and text on the two buttons
    // (offered for a row of any list but the map), the date editor on it, and the row page's
    // other dates.
    void show_row_dates();
    void date_buttons_off();
    void edit_first_date();
    void SB_go_to_edit_datesClick();

    // The archive's title on this page (the window keeps it with the service page's title field).
    QLineEdit *EditArchiveName;

signals:
    // "Чтение/запись списка": the menu of the list's text files is wanted.
    void list_text_files_wanted();
    // The search window answered one of the photo page's searches (origin): all_found set when
    // every row shown was taken (found), else the chosen row.
    void photo_search_result(int origin, int all_found, int list, int row, const LIST_BOX &found);

private:
    ListEditorState &state;
    ListEditorHost &host;
    bool reselecting = false; // the list click runs again to select the last row
    LBIEMV *rows = nullptr; // made on first use

    // ---- Controls
    QWidget *Panel1; // the left part: the chooser and the rows, the hint switch under them
    QWidget *Panel2; // the right column: the edited row
    QWidget *PanelMainLE_List; // rows_view lies here
    QToolButton *SpeedButton5; // the first row
    QToolButton *SpeedButton19; // the previous row
    QToolButton *SpeedButton22; // the next row
    QToolButton *SpeedButton31; // the last row
    QCheckBox *CheckBox14; // "Строка-подсказка ВКЛ."
    QLabel *LabelMainLists;
    QListWidget *ListBoxMainLists;
    QLineEdit *EditListName;
    QFrame *PanelAddDelete;
    QToolButton *SB_add_string_to_list;
    QToolButton *SB_delete_string_from_list;
    QToolButton *SpeedButton14; // "Чтение/запись списка": the list's text files
    QToolButton *SB_find_in_base;
    QToolButton *SB_find_in_list_LE_edit_list;
    QLabel *Label3;
    QLabel *LabelSelectedLine;
    ImageView *ImageEnViewSelectList;
    QLabel *LabelNewName;
    QLineEdit *EditStringName;
    QFrame *Panel46;
    QToolButton *SpeedButton6; // "Перейти к файлу"
    QToolButton *SB_GO_TO_main_photo;

public:
    QFrame *PanelDates;
    QToolButton *SB_date_first; // the first date's name
    QToolButton *SpeedButton10; // the first date's text
    QToolButton *SB_go_to_edit_dates; // "Другие даты, комментарий, адрес..."

private:

    LBIEMV *rows_view();
    void build_chooser_column(QWidget *column);
    void build_row_column(QWidget *column);
    void set_field_quietly(QLineEdit *field, const QString &text);
    void show_tab(ListEditorTab tab, bool visible);
    void remember_edited_row();
};
