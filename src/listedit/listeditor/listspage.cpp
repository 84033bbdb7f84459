/*
 * Builds the page on which a list and one of its rows are chosen, renamed, searched, added to or
 * deleted from, and on which a row's first date is set. Choosing a list runs
 * ListBoxMainListsClick, which fills the rows view and then has select_current_row read the view's
 * selection into ListEditorState and fit the tabs, buttons, picture and fields to it. Row clicks,
 * jumps, additions and deletions lead back to select_current_row. The chooser's lines and
 * chooser_lists run in parallel and are filled and cleared together. Tabs, menus and the
 * connection editor are reached through ListEditorHost.
 */
#include "listedit/listeditor/listspage.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <utility>

#include "archive/rowdeletion.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/rowpictures.h"
#include "imageviews/viewfit.h"
#include "listedit/listeditor/editorwidgets.h"
#include "model/accessors.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/inexactdate.h"
#include "model/listnumbers.h"
#include "model/rowdates.h"
#include "model/waitwindow.h"
#include "services/controlnames.h"
#include "services/cp1251fields.h"
#include "services/editstringinputs.h"
#include "services/globalkeys.h"
#include "shell/search/engine/findconditions.h"
#include "shell/search/findentries.h"
#include "shell/windows/listeditwindows.h"
#include "shell/windows/shellwindows.h"
#include "storage/rowmedia.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int last_list_of_chooser = map_list;
// The search window's owner code for the list editor.
constexpr int list_editor_search_owner = 4;
// Its scope for the lists 3 to 5.
constexpr int other_file_lists_scope = 400;
// These four share one numbering with the other search_* origins: they stand in the same switches,
// and on_editor_search_result hands them on unchanged to show_found_reference.
constexpr int search_photos = 3;
constexpr int search_videos = 5;
constexpr int search_other_files = 6;
constexpr int search_persons = 7;
// The lists page's share of Panel1: the chooser column and the rows column.
constexpr int chooser_share = 279;
constexpr int rows_share = 330;
constexpr int button_height = 32;
// The right column's share of the window's width.
constexpr int right_column_parts = 385;
constexpr int width_parts = 1024;

// Returns the widget with its own type, so that the naming can wrap the construction inside an
// assignment or an addWidget call.
template<class W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QToolButton *text_button(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = named(new QToolButton(parent), name);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setMinimumHeight(button_height);
    return button;
}

// Decides where rows may be added: album_list and the lists below it are refused, and so is
// map_list, wherever it lies in the order.
bool editable_list(int list)
{
    return list > album_list && list != map_list;
}

} // namespace

ListEditorListsPage::ListEditorListsPage(ListEditorState &state, ListEditorHost &host, QWidget *parent)
    : QWidget(parent)
    , state(state)
    , host(host)
{
    setObjectName(QStringLiteral("TabSheetEditList"));
    // The rows on the left, the right column beside them.
    auto *page = new QHBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    Panel1 = named(new QWidget(this), "Panel1");
    Panel2 = named(new QWidget(this), "Panel2");
    page->addWidget(Panel1, 1);
    // Panel2 gets no stretch because fit_to_window_width fixes its width; Panel1 takes what
    // remains.
    page->addWidget(Panel2);
    // Panel1 holds the chooser column beside the rows column, the hint switch under both.
    auto *left = new QVBoxLayout(Panel1);
    auto *columns = new QHBoxLayout;
    left->addLayout(columns, 1);
    CheckBox14 = named(new QCheckBox(Panel1), "CheckBox14");
    left->addWidget(CheckBox14);
    auto *chooser = new QWidget(Panel1);
    auto *rows_column_widget = new QWidget(Panel1);
    // The shares serve as stretch factors: of 609 free pixels the chooser would get 279 and the
    // rows 330, and other widths divide in the same proportion.
    columns->addWidget(chooser, chooser_share);
    columns->addWidget(rows_column_widget, rows_share);
    build_chooser_column(chooser);
    auto *rows_column = new QVBoxLayout(rows_column_widget);
    rows_column->setContentsMargins(0, 0, 0, 0);
    Label3 = named(new QLabel(rows_column_widget), "Label3");
    rows_column->addWidget(Label3);
    PanelMainLE_List = named(new QWidget(rows_column_widget), "PanelMainLE_List");
    rows_column->addWidget(PanelMainLE_List, 1);
    auto *steps = new QHBoxLayout;
    SpeedButton5 = named(new QToolButton(rows_column_widget), "SpeedButton5");
    SpeedButton19 = named(new QToolButton(rows_column_widget), "SpeedButton19");
    SpeedButton22 = named(new QToolButton(rows_column_widget), "SpeedButton22");
    SpeedButton31 = named(new QToolButton(rows_column_widget), "SpeedButton31");
    const std::pair<QToolButton *, Qt::ArrowType> step_buttons[]
        = {{SpeedButton5, Qt::UpArrow}, {SpeedButton19, Qt::LeftArrow}, {SpeedButton22, Qt::RightArrow},
           {SpeedButton31, Qt::DownArrow}};
    // The index is also the command navigate_rows hands to the view: 0 up, 1 left, 2 right, 3
    // down. The table's order therefore carries meaning. The lambda copies the number, since the
    // loop variable is gone by the time of the click.
    for (int command = 0; command < 4; ++command) {
        QToolButton *button = step_buttons[command].first;
        button->setArrowType(step_buttons[command].second);
        steps->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, command] { navigate_rows(command); });
    }
    steps->addStretch(1);
    rows_column->addLayout(steps);
    build_row_column(Panel2);
    connect(CheckBox14, &QCheckBox::clicked, this, [this] { CheckBox14Click(); });
}

void ListEditorListsPage::build_chooser_column(QWidget *column_widget)
{
    auto *column = new QVBoxLayout(column_widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(named(new QLabel(t_nazvanie_alboma_2, column_widget), "LabelArchiveName"));
    EditArchiveName = named(new QLineEdit(column_widget), "EditArchiveName");
    refuse_letters_outside_cp1251(EditArchiveName);
    column->addWidget(EditArchiveName);
    LabelMainLists = named(new QLabel(t_vybor_spiska, column_widget), "LabelMainLists");
    ListBoxMainLists = named(new QListWidget(column_widget), "ListBoxMainLists");
    EditListName = named(new QLineEdit(column_widget), "EditListName");
    refuse_letters_outside_cp1251(EditListName);
    column->addWidget(LabelMainLists);
    column->addWidget(ListBoxMainLists, 1);
    column->addWidget(EditListName);

    PanelAddDelete = named(new QFrame(column_widget), "PanelAddDelete");
    auto *buttons = new QVBoxLayout(PanelAddDelete);
    buttons->setContentsMargins(0, 0, 0, 0);
    SB_add_string_to_list = text_button(PanelAddDelete, "SB_add_string_to_list", t_dobavit_stroku_v_spisok_2);
    SB_delete_string_from_list
        = text_button(PanelAddDelete, "SB_delete_string_from_list", t_udalit_stroku_spiska);
    SpeedButton14 = text_button(PanelAddDelete, "SpeedButton14", t_chtenie_zapis_spiska);
    SB_find_in_base = text_button(PanelAddDelete, "SB_find_in_base", t_poisk_stroki_v_albome);
    SB_find_in_list_LE_edit_list
        = text_button(PanelAddDelete, "SB_find_in_list_LE_edit_list", t_poisk_stroki_v_vybrannom_spiske);
    for (QToolButton *b : {SB_add_string_to_list, SB_delete_string_from_list, SpeedButton14, SB_find_in_base,
                           SB_find_in_list_LE_edit_list})
        buttons->addWidget(b);
    column->addWidget(PanelAddDelete);

    // itemClicked comes from a click on a line and not from setCurrentRow, so code that moves the
    // chooser has to run the handling itself.
    connect(ListBoxMainLists, &QListWidget::itemClicked, this, [this] { ListBoxMainListsClick(); });
    // textChanged fires for setText as well as for typing; in the handler edits_armed tells the
    // two apart.
    connect(EditListName, &QLineEdit::textChanged, this, [this] { EditListNameChange(); });
    connect(SB_add_string_to_list, &QToolButton::clicked, this, [this] { SB_add_string_to_listClick(); });
    connect(SB_delete_string_from_list, &QToolButton::clicked, this, [this] { SB_delete_string_from_listClick(); });
    connect(SpeedButton14, &QToolButton::clicked, this, [this] { emit list_text_files_wanted(); });
    connect(SB_find_in_base, &QToolButton::clicked, this, [this] { start_editor_search(search_in_all_lists); });
    connect(SB_find_in_list_LE_edit_list, &QToolButton::clicked, this,
            [this] { start_editor_search(search_in_editor_list); });
}

void ListEditorListsPage::build_row_column(QWidget *panel)
{
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    LabelSelectedLine = named(new QLabel(panel), "LabelSelectedLine");
    ImageEnViewSelectList = named(new ImageView(panel), "ImageEnViewSelectList");
    ImageEnViewSelectList->setMinimumHeight(140);
    LabelNewName = named(new QLabel(t_novoe_nazvanie_imya, panel), "LabelNewName");
    EditStringName = named(new QLineEdit(panel), "EditStringName");
    refuse_letters_outside_cp1251(EditStringName);
    Panel46 = named(new QFrame(panel), "Panel46");
    auto *go_to = new QVBoxLayout(Panel46);
    go_to->setContentsMargins(0, 0, 0, 0);
    SpeedButton6 = text_button(Panel46, "SpeedButton6", t_perejti_k_fajlu_2);
    SB_GO_TO_main_photo = text_button(Panel46, "SB_GO_TO_main_photo", t_perejti_k_fajlu_osnovnogo_foto);
    go_to->addWidget(SpeedButton6);
    go_to->addWidget(SB_GO_TO_main_photo);
    // The edited row's first date: its name, its text, and the way to the row's other dates.
    PanelDates = named(new QFrame(panel), "PanelDates");
    auto *dates = new QVBoxLayout(PanelDates);
    dates->setContentsMargins(0, 0, 0, 0);
    SB_date_first = text_button(PanelDates, "SB_date_first", QString());
    SpeedButton10 = text_button(PanelDates, "SpeedButton10", QString());
    SB_go_to_edit_dates = text_button(PanelDates, "SB_go_to_edit_dates", t_drugie_daty_kommentarij_adres);
    for (QToolButton *button : {SB_date_first, SpeedButton10, SB_go_to_edit_dates}) {
        // They stay disabled until show_row_dates finds a valid row outside the map list.
        button->setEnabled(false);
        dates->addWidget(button);
    }
    // Without a row the date buttons are hidden; the way to the other dates keeps its place.
    for (QToolButton *button : {SB_date_first, SpeedButton10}) {
        QSizePolicy policy = button->sizePolicy();
        // The layout keeps the space of a hidden button, so the controls around it do not jump
        // when the selection moves between having a row and having none.
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
        button->hide();
    }
    column->addWidget(LabelSelectedLine);
    column->addWidget(ImageEnViewSelectList, 1);
    column->addWidget(LabelNewName);
    column->addWidget(EditStringName);
    column->addWidget(Panel46);
    column->addWidget(PanelDates);
    column->addStretch(0);

    connect(EditStringName, &QLineEdit::textChanged, this, [this] { EditStringNameChange(); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { go_to_connection_editor(false); });
    connect(SB_GO_TO_main_photo, &QToolButton::clicked, this, [this] { go_to_connection_editor(true); });
    connect(SB_date_first, &QToolButton::clicked, this, [this] { edit_first_date(); });
    connect(SpeedButton10, &QToolButton::clicked, this, [this] { edit_first_date(); });
    connect(SB_go_to_edit_dates, &QToolButton::clicked, this, [this] { SB_go_to_edit_datesClick(); });
    // A right click on the picture shows the edited row's information window.
    // A double click shows the edited row in the quick viewer.
    connect(ImageEnViewSelectList, &ImageView::double_clicked, this, [this] {
        if (state.editor_row_valid)
            shell_windows().show_small_view_row(state.editor_list, state.editor_row);
    });
    connect(ImageEnViewSelectList, &ImageView::mouse_pressed, this, [this](Qt::MouseButton button) {
        if (button == Qt::RightButton && state.editor_row_valid)
            shell_windows().show_small_info(state.editor_list, state.editor_row);
    });
}

void ListEditorListsPage::ensure_rows_view()
{
    // The view is made at its first use and then kept. Without this return a second call would
    // build another view in the same panel.
    if (rows)
        return;
    rows = make_editor_view(PanelMainLE_List, 0);
    // The page shows its own busy text for long lists.
    rows->wait_texts = 0;
    // Its clicks select the row.
    connect(rows, &LBIEMV::clicked, this, [this](QObject *, bool) { PanelMainLE_ListClick(); });
}

void ListEditorListsPage::clear_views()
{
    if (rows)
        rows->clear();
    {
        const QSignalBlocker quiet(ListBoxMainLists);
        ListBoxMainLists->clear();
    }
    // Emptied together with the list box: a line number is looked up in this vector, and a
    // leftover entry would stand for a list that has no line.
    chooser_lists.clear();
    // Without this the next fill_list_chooser would return at once and leave the chooser empty.
    state.chooser_refill_pending = true;
    ImageEnViewSelectList->clear();
    LabelSelectedLine->clear();
}

LBIEMV *ListEditorListsPage::rows_view()
{
    ensure_rows_view();
    return rows;
}

void ListEditorListsPage::set_field_quietly(QLineEdit *field, const QString &text)
{
    // Code writes the field with the change handlers disarmed: only the user's typing renames.
    const int armed = state.edits_armed;
    state.edits_armed = 0;
    field->setText(text);
    // The former value is put back rather than 1, so a call made while the guard is already down
    // leaves it down for the caller.
    state.edits_armed = armed;
}

void ListEditorListsPage::show_tab(ListEditorTab tab, bool visible)
{
    host.show_editor_tab(tab, visible);
}

// Copies the edited pair out of the shared state into list_editor_current_list and
// list_editor_current_row. It has to run after both values are settled; show_chosen_list and
// select_current_row call it at that point.
void ListEditorListsPage::remember_edited_row()
{
    list_editor_current_list = state.editor_list;
    list_editor_current_row = state.editor_row;
}

// ---- The window's share

void ListEditorListsPage::set_captions()
{
    CheckBox14->setText(t_stroka_podskazka_vkl);
    const std::pair<QWidget *, QString> hints[]
        = {{ListBoxMainLists, t_spiski_dostupnye_dlya_redaktirovaniya},
           {EditListName, t_nazvanie_spiska},
           {SB_add_string_to_list, t_dobavit_novuyu_stroku_v_vybrannyj_spisok},
           {SB_delete_string_from_list, t_udalit_iz_alboma_stroku_i_vse_ssylki_na},
           {SB_find_in_base, t_poisk_stroki_vo_vseh_spiskah_alboma},
           {SB_find_in_list_LE_edit_list, t_poisk_stroki_tolko_v_tekuschem_spiske},
           {EditStringName, t_nazvanie_imya_vybrannoj_stroki_spiska},
           {SpeedButton6, t_perehod_k_redaktoru_podklyucheniya_foto_video}};
    for (const auto &[control, hint] : hints)
        set_control_hint(control, hint);
}

// These are the same eight controls that set_captions gives a hint to; the two lists have to be
// kept in step.
QList<QWidget *> ListEditorListsPage::hinted_controls() const
{
    return {ListBoxMainLists,      EditListName,
            SB_add_string_to_list, SB_delete_string_from_list,
            SB_find_in_base,       SB_find_in_list_LE_edit_list,
            EditStringName,        SpeedButton6};
}

bool ListEditorListsPage::add_row_offered() const
{
    // The button's state is the one record of the rule, so the answer is as fresh as the last
    // select_current_row or update_list_edit_states. Qt also reports false while a parent of the
    // button is disabled.
    return SB_add_string_to_list->isEnabled();
}

void ListEditorListsPage::fit_to_window_width(int frame_width)
{
    // Multiplying before dividing keeps the precision; the integer division then drops the
    // fraction. A frame of 1024 gives 385 pixels, one of 1280 gives 481.
    Panel2->setFixedWidth(frame_width * right_column_parts / width_parts);
}

void ListEditorListsPage::show_hint_setting(bool on)
{
    const QSignalBlocker quiet(CheckBox14);
    CheckBox14->setChecked(on);
}

void ListEditorListsPage::click_hint_switch()
{
    // click() emits clicked and so runs CheckBox14Click as a user's click would; setChecked()
    // would only change the mark.
    CheckBox14->click();
}

void ListEditorListsPage::CheckBox14Click()
{
    // The program-wide hints flip as with F11; while F11 makes the windows apply them, a click
    // made by code is not passed on again.
    if (hint_toggle_guard == 1)
        handle_global_key(Qt::Key_F11);
    // Runs whether or not the key was passed on, so the hints also follow when the click came from
    // code.
    host.apply_editor_hints();
}

// ---- The chooser and the chosen list

void ListEditorListsPage::fill_list_chooser()
{
    // The chooser is rebuilt only after clear_views or another setter of the flag asked for it;
    // otherwise the chosen list and row stay as they are.
    if (!state.chooser_refill_pending)
        return;
    state.chooser_refill_pending = false;
    enable_all_lists();
    int start = current_archive().current_list;
    // The archive's current list is the starting point, unless it is out of range, is album_list
    // or has no rows; then person_list is taken, even if that one is empty.
    if (start < photo_list || start > last_list || start == album_list || row_count(start) == 0)
        start = person_list;
    state.editor_list = start;
    {
        const QSignalBlocker quiet(ListBoxMainLists);
        ListBoxMainLists->clear();
        chooser_lists.clear();
        for (int list = photo_list; list <= last_list_of_chooser; ++list) {
            if (list_enabled[std::size_t(list)] == 0 && list != map_list)
                continue;
            chooser_lists.push_back(list);
            ListBoxMainLists->addItem(list_name(list));
        }
        const auto at = std::find(chooser_lists.begin(), chooser_lists.end(), state.editor_list);
        // If the starting list has no line, nothing is selected (-1), and show_chosen_list then
        // returns without touching the view.
        ListBoxMainLists->setCurrentRow(at == chooser_lists.end() ? -1 : int(at - chooser_lists.begin()));
    }
    ListBoxMainListsClick();
}

// The order matters. show_chosen_list fills the view and selects the list's remembered row, and
// select_current_row then reads that selection back and sets up the page for it.
// update_list_edit_states comes last because it overrides the button states set before it, making
// an exception for the map list.
void ListEditorListsPage::ListBoxMainListsClick()
{
    date_buttons_off();
    // Hidden first and shown again by select_current_row if the new list and row call for it; with
    // an empty list it stays hidden.
    show_tab(ListEditorTab::photo, false);
    LabelSelectedLine->clear();
    show_chosen_list();
    host.open_row_dates_next();
    select_current_row();
    host.activate_editor_tab(ListEditorTab::lists);
    update_list_edit_states();
}

// Fills the rows view with the list of the chooser's line and selects its remembered row. It does
// not touch editor_row_valid, which still speaks of the previous row afterwards, so both callers
// go on to select_current_row.
void ListEditorListsPage::show_chosen_list()
{
    const int line = ListBoxMainLists->currentRow();
    if (line < 0 || line >= int(chooser_lists.size()))
        return;
    LBIEMV *view = rows_view();
    view->clear();
    // No row is edited while the view is being refilled; for a list without rows the -1 remains.
    state.editor_row = -1;
    state.editor_list = chooser_lists[std::size_t(line)];
    const int list = state.editor_list;
    SpeedButton6->setEnabled(false);
    SB_GO_TO_main_photo->setEnabled(false);
    // Written through the guard, since the change handler would otherwise take the new list's name
    // for a renaming and mark the archive as changed.
    set_field_quietly(EditListName, list_name(list));
    SB_delete_string_from_list->setEnabled(false);
    SB_find_in_list_LE_edit_list->setEnabled(false);
    const int rows = row_count(list);
    Label3->setText(t_v_vybrannom_spiske + QString::number(rows) + t_strok);
    if (rows > 0) {
        // A search within the list is offered from two rows up; with a single row there is nothing
        // to choose between.
        SB_find_in_list_LE_edit_list->setEnabled(rows > 1);
        show_list_building_wait(rows);
        // The rows are added from 0 upwards without gaps, so an entry's index in the view equals
        // its row number. select_entry below and the count - 1 in select_current_row rely on this.
        LIST_BOX set;
        for (int row = 0; row < rows; ++row)
            set.add(list, row);
        view->fill_from_list_box(set, 0);
        view->apply_thumb_size();
        if (rows > 100)
            close_wait();
        state.editor_row = list_current_row(list);
        view->select_entry(state.editor_row);
    }
    remember_edited_row();
    LabelSelectedLine->clear();
    show_tab(ListEditorTab::main_photo, current_row_has_media());
    update_go_to_buttons(list, state.editor_row);
}

// Brings the whole page in line with the view's current entry. It first resets to the state
// without a row, then either adopts the entry, selects a substitute, or stops early because the
// list is empty. It ends by refreshing the menus, directly or through the repeated choice of the
// list.
void ListEditorListsPage::select_current_row()
{
    LBIEMV *view = rows_view();
    int list = 0;
    int row = -1;
    // current_item fills list and row and returns 0 when no entry is current; the index is then
    // -1, whatever the view holds.
    const int index = view->current_item(list, row) != 0 ? view->current_index() : -1;
    const int count = view->count();
    // Lowered before anything else changes and raised again only once a row is confirmed, so that
    // handlers running in between do not act on the old row.
    state.editor_row_valid = 0;
    SpeedButton6->setEnabled(false);
    SB_GO_TO_main_photo->setEnabled(false);

    show_tab(ListEditorTab::main_photo, false);
    show_tab(ListEditorTab::pages_of_rows, false);
    ImageEnViewSelectList->hide();
    EditStringName->hide();
    LabelNewName->hide();
    const bool editable = state.editor_list > album_list;
    SB_add_string_to_list->setEnabled(editable);
    SB_delete_string_from_list->setEnabled(editable);
    SpeedButton14->setEnabled(editable);

    if (index >= 0 && list > 0) {
        // The entry's own list and row are taken, not the chooser's line, so the edited pair
        // matches what is marked in the view.
        state.editor_list = list;
        state.editor_row = row;
    } else if (count > 0 && !reselecting) {
        // No entry is current: the list's last row is selected instead.
        if (VIC2_OBJECT *object = archive_list(state.editor_list))
            object->current_row = count - 1;
        // The list is chosen anew, which calls this method a second time. The flag keeps that
        // inner call from doing the same again if there is still no current entry; it then falls
        // through to the branch without a row. The inner call has set up everything, so the outer
        // one just returns.
        reselecting = true;
        ListBoxMainListsClick();
        reselecting = false;
        return;
    } else {
        state.editor_row = -1;
    }
    remember_edited_row();
    show_tab(ListEditorTab::service, state.editor_list != map_list);
    // Without a row the name field and picture stay hidden and the row tabs close, but the add
    // button keeps the state set above, so that an empty list can get its first row.
    if (state.editor_row < 0) {
        show_tab(ListEditorTab::row, false);
        show_tab(ListEditorTab::main_photo, false);
        show_row_dates();
        host.refresh_editor_menus();
        return;
    }

    // The list remembers the row, so choosing the list again later returns to it.
    if (VIC2_OBJECT *object = archive_list(state.editor_list))
        object->current_row = state.editor_row;
    // The index counts from 0 and the label from 1: index 4 in a view of 12 entries is shown as 5
    // of 12.
    LabelSelectedLine->setText(t_vybrana_stroka + QStringLiteral(" [") + QString::number(index + 1) + t_iz
                               + QString::number(count) + QStringLiteral("]"));
    state.editor_row_valid = 1;
    show_tab(ListEditorTab::row, true);
    show_tab(ListEditorTab::main_photo, current_row_has_media());
    // The row's picture, fitted into the view but never enlarged.
    ImageEnViewSelectList->show();
    if (show_item_image(state.editor_list, state.editor_row, ImageEnViewSelectList, fit_none)) {
        ImageEnViewSelectList->fit();
        // A picture of 100 pixels in a view of 300 would fit at a zoom of 300 and is set back to
        // 100; one larger than the view fits below 100 and is left alone.
        if (ImageEnViewSelectList->zoom() > 100)
            ImageEnViewSelectList->set_zoom(100);
    }
    // The entry's text is taken from the archive again, so a title changed since the view was
    // filled shows here too.
    view->set_current_entry_text(row_title(state.editor_list, state.editor_row));
    update_go_to_buttons(state.editor_list, state.editor_row);
    LabelNewName->show();
    EditStringName->show();
    set_field_quietly(EditStringName, row_title(state.editor_list, state.editor_row));
    // Replaces the visibility update_go_to_buttons has just set: outside the map list the panel
    // stays in place, even when both of its buttons are disabled.
    Panel46->setVisible(state.editor_list != map_list);
    SB_delete_string_from_list->setEnabled(true);

    const int shown = state.editor_list;
    // The final choice of tabs depends on the list. The map's rows have none of the four row tabs,
    // the photo tab is offered from person_list upwards, and the distribution tab for lists beyond
    // text_list.
    show_tab(ListEditorTab::row, shown != map_list);
    show_tab(ListEditorTab::photo, shown >= person_list && shown != map_list);
    if (shown == map_list)
        show_tab(ListEditorTab::main_photo, false);
    show_tab(ListEditorTab::pages_of_rows, shown > text_list && shown != map_list);
    show_row_dates();
    host.refresh_editor_menus();
}

void ListEditorListsPage::update_list_edit_states()
{
    const bool special = is_special_list(state.editor_list);
    // Special lists keep these tabs where they are visible but cannot enter them; visibility
    // itself is decided in select_current_row.
    for (const ListEditorTab tab : {ListEditorTab::row, ListEditorTab::main_photo, ListEditorTab::photo})
        host.set_editor_tab_enabled(tab, !special);
    const bool editable = editable_list(state.editor_list);
    SB_add_string_to_list->setEnabled(editable);
    SB_delete_string_from_list->setEnabled(editable);
    SpeedButton14->setEnabled(editable);
    host.refresh_editor_menus();
}

void ListEditorListsPage::update_go_to_buttons(int list, int row)
{
    const bool file = list >= first_file_list && list <= last_file_list;
    // The cheap tests come first, so row_main_photo is asked only for a list above 0 that is not
    // the photo list. A negative result means that the row has no main photo.
    const bool main_photo = list > 0 && list != photo_list && row_main_photo(list, row) >= 0;
    SpeedButton6->setEnabled(file);
    SB_GO_TO_main_photo->setEnabled(main_photo);
    Panel46->setVisible(file || main_photo);
}

// ---- Jumps

void ListEditorListsPage::go_to_editor_row(int list, int row, bool open_row_page)
{
    state.editor_list = list;
    // The map's rows have no row page, so the jump ends on the lists page even if the row page was
    // asked for.
    if (list == map_list) {
        host.activate_editor_tab(ListEditorTab::lists);
        open_row_page = false;
    }
    const auto at = std::find(chooser_lists.begin(), chooser_lists.end(), list);
    if (at == chooser_lists.end())
        return;
    {
        // The chooser's mark is moved without its signals; the list is then shown by the direct
        // call below.
        const QSignalBlocker quiet(ListBoxMainLists);
        ListBoxMainLists->setCurrentRow(int(at - chooser_lists.begin()));
    }
    // A row the list does not have stands for the list's remembered row: no entry that is not
    // there is ever selected.
    if (row < 0 || row >= row_count(list))
        row = list_current_row(list);
    // This selects the list's remembered row first, and the wanted row replaces it afterwards. In
    // a list of 12 rows a request for row 20 has already become the remembered row, while row 7 is
    // selected as asked. For an empty list the range check skips the selection.
    show_chosen_list();
    if (row >= 0 && row < rows_view()->count())
        rows_view()->select_entry(row);
    select_current_row();
    // The validity is read after select_current_row, which has just determined it for the new row.
    if (open_row_page && state.editor_row_valid)
        this->open_row_page();
}

void ListEditorListsPage::open_row_page()
{
    // The tab is made visible before it is activated at the end.
    if (state.editor_row_valid)
        show_tab(ListEditorTab::row, true);
    show_tab(ListEditorTab::main_photo, state.editor_row_valid && current_row_has_media());
    host.activate_editor_tab(ListEditorTab::row);
}

void ListEditorListsPage::go_to_connection_editor(bool main_photo)
{
    if (!state.editor_row_valid)
        return;
    const int list = main_photo ? photo_list : state.editor_list;
    // The main photo is itself a row of photo_list, so that button jumps to another list and row
    // than the edited one. A row without a main photo yields a negative number and the jump is
    // dropped.
    const int row = main_photo ? row_main_photo(state.editor_list, state.editor_row) : state.editor_row;
    if (row < 0)
        return;
    host.show_in_connection_editor(list, row);
}

// ---- Names

void ListEditorListsPage::EditListNameChange()
{
    // Stops the call that set_field_quietly causes, so that showing a name does not count as a
    // change.
    if (!state.edits_armed)
        return;
    const int line = ListBoxMainLists->currentRow();
    if (line < 0 || line >= int(chooser_lists.size()))
        return;
    mark_archive_changed();
    state.editor_list = chooser_lists[std::size_t(line)];
    if (VIC2_OBJECT *object = archive_list(state.editor_list))
        object->name = EditListName->text();
    // The chooser's line is renamed along with the list, letter by letter, because the chooser is
    // not refilled for it.
    ListBoxMainLists->item(line)->setText(EditListName->text());
}

void ListEditorListsPage::EditStringNameChange()
{
    // Besides the guard a valid row is needed: editor_row alone may be -1 or belong to the list
    // shown before.
    if (!state.edits_armed || !state.editor_row_valid)
        return;
    VIC2_ELEMENT *element = archive_row(state.editor_list, state.editor_row);
    if (!element)
        return;
    element->title = EditStringName->text();
    mark_archive_changed();
    rows_view()->set_current_entry_text(element->title);
}

// ---- Adding and deleting rows

void ListEditorListsPage::SB_add_string_to_listClick()
{
    const int line = ListBoxMainLists->currentRow();
    // The chooser's marked line decides which list gets the row; without a marked line the edited
    // list stands.
    if (line >= 0 && line < int(chooser_lists.size()))
        state.editor_list = chooser_lists[std::size_t(line)];
    const int list = state.editor_list;
    // The list is tested first, so the user is not asked for a new row that the list could not
    // take. A refused or cancelled input leaves everything unchanged.
    if (!editable_list(list) || !input_new_list_row(1, list))
        return;
    // The new row is taken to be the last one of the list.
    select_added_row(list, last_row_index(list));
}

void ListEditorListsPage::select_added_row(int list, int row)
{
    // Has to be set before the list is chosen again below, since that selects whatever row the
    // list remembers.
    if (VIC2_OBJECT *object = archive_list(list))
        object->current_row = row;
    if (list > album_list)
        possible_references.add_unique(list, row);
    ListBoxMainListsClick();
}

void ListEditorListsPage::SB_delete_string_from_listClick()
{
    // The question is asked only for a valid row, and the page is rebuilt only when the deletion
    // reports success.
    if (state.editor_row_valid && delete_row_with_question(true, state.editor_list, state.editor_row))
        on_row_deleted();
    host.clear_auto_ref_list();
}

void ListEditorListsPage::on_row_deleted()
{
    // The last row gone, the new last row is the one to select.
    VIC2_OBJECT *object = archive_list(state.editor_list);
    // Deleting row 4, the last of five, leaves four rows, and the remembered row becomes 3.
    // Deleting an earlier row keeps the number, which now means the row that followed. In an
    // emptied list the value is 0 and not -1, and nothing is selected there.
    if (object && object->current_row >= row_count(state.editor_list))
        object->current_row = std::max(0, row_count(state.editor_list) - 1);
    ListBoxMainListsClick();
    mark_archive_changed();
}

// ---- Search

void ListEditorListsPage::start_editor_search(int origin, int other_refs_list)
{
    // The search window answers later through take_search_result, which is not told who asked; the
    // origin kept here is what directs the answer.
    search_origin = origin;
    LIST_BOX none;
    switch (origin) {
    case search_other_refs:
        // Without a list of other references no search is started.
        if (other_refs_list > 0)
            find_in_list(list_editor_search_owner, other_refs_list, 0, this);
        break;
    case search_in_all_lists:
        find_in_all_lists(list_editor_search_owner, 0, this);
        break;
    case search_in_editor_list:
        find_in_list(list_editor_search_owner, state.editor_list, 0, this);
        break;
    case search_photos:
        find_in_list(list_editor_search_owner, photo_list, 0, this);
        break;
    case search_videos:
        find_in_list(list_editor_search_owner, video_list, 0, this);
        break;
    case search_other_files:
        find_open_scope(list_editor_search_owner, other_file_lists_scope, 0, 0, none, this);
        break;
    case search_persons:
        find_in_list(list_editor_search_owner, person_list, 0, this);
        break;
    case search_photo_reference:
        // The two photo searches have their own window titles and differ in the third argument: 0
        // for a single photo, 1 for a set.
        shell_windows().find_open(list_editor_search_owner, scope_one_list, 0, photo_list, none, this, QString(),
                                  t_ustanovka_ssylki_na_foto);
        break;
    case search_photo_set:
        shell_windows().find_open(list_editor_search_owner, scope_one_list, 1, photo_list, none, this, QString(),
                                  t_poisk_nabora_foto_dlya_ustanovki_ssylok);
        break;
    default:
        break;
    }
}

void ListEditorListsPage::take_search_result(int all_found, int list, int row, const LIST_BOX &found)
{
    // Both photo searches are answered by a signal with the complete result, including the set of
    // rows found; the edited row does not move.
    if (search_origin == search_photo_reference || search_origin == search_photo_set) {
        emit photo_search_result(search_origin, all_found, list, row, found);
        return;
    }
    // The flag is turned round: a single found row becomes kind 1, which is acted on, and a result
    // of all rows becomes kind 0, which is ignored.
    on_editor_search_result(all_found ? 0 : 1, list, row);
}

void ListEditorListsPage::on_editor_search_result(int kind, int list, int row)
{
    if (kind != 1)
        return;
    int origin = search_origin;
    // A row from a list below album_list is not sought among the other references; it is opened on
    // the row page instead.
    if (origin == search_other_refs && list < album_list)
        origin = search_row_page;
    switch (origin) {
    case search_row_page:
        go_to_editor_row(list, row, true);
        break;
    case search_photos:
    case search_other_refs:
    case search_videos:
    case search_other_files:
    case search_persons:
        // The found row's line is selected in its reference list; ticking it is left to the user.
        host.show_found_reference(origin, list, row);
        break;
    default:
        go_to_editor_row(list, row, false);
        select_current_row();
        break;
    }
    // After a jump or a marked reference the page is set up once more from the view's current
    // entry.
    PanelMainLE_ListClick();
}

void ListEditorListsPage::PanelMainLE_ListClick()
{
    // The date buttons go off first; select_current_row switches them on again through
    // show_row_dates if the row has dates to offer.
    date_buttons_off();
    select_current_row();
}

// ---- The first date

void ListEditorListsPage::date_buttons_off()
{
    for (QToolButton *button : {SB_date_first, SpeedButton10, SB_go_to_edit_dates})
        button->setEnabled(false);
}

void ListEditorListsPage::show_row_dates()
{
    // Without a valid row the pointer is null, which makes offered false; the texts below read the
    // element only when offered is true.
    const VIC2_ELEMENT *element = state.editor_row_valid ? archive_row(state.editor_list, state.editor_row) : nullptr;
    // The map's rows keep no dates here.
    const bool offered = element && state.editor_list != map_list;
    for (QToolButton *button : {SB_date_first, SpeedButton10, SB_go_to_edit_dates})
        button->setEnabled(offered);
    SB_date_first->setText(offered ? row_date_name(state.editor_list, state.editor_row, 0) : QString());
    SpeedButton10->setText(offered ? date_display_text(element->first_date) : QString());
    // With no date to name they would be empty boxes.
    SB_date_first->setVisible(offered);
    SpeedButton10->setVisible(offered);
}

void ListEditorListsPage::edit_first_date()
{
    VIC2_ELEMENT *element = state.editor_row_valid ? archive_row(state.editor_list, state.editor_row) : nullptr;
    if (!element || state.editor_list == map_list)
        return;
    // The row page opens on the dates next; opening the editor counts as a change, also when
    // the user cancels.
    host.open_row_dates_next();
    // Marked before the window opens, so the mark does not depend on how the window is left.
    mark_archive_changed();
    list_edit_windows().edit_date(element->first_date, true, 0, t_ustanovka_daty);
    // The button's text is made from the stored date, so it has to be rebuilt after the editing.
    show_row_dates();
}

void ListEditorListsPage::SB_go_to_edit_datesClick()
{
    if (!state.editor_row_valid)
        return;
    // The request comes before the activation, so that it is already in place when the row page is
    // shown.
    host.open_row_dates_next();
    host.activate_editor_tab(ListEditorTab::row);
}

void ListEditorListsPage::navigate_rows(int command)
{
    LBIEMV *view = rows_view();
    const int before = view->current_index();
    view->navigate(SpeedButton5, SpeedButton19, SpeedButton22, SpeedButton31, command);
    // At the edge of the view a step may move nothing; comparing the index then spares loading the
    // same row and its picture again.
    if (view->current_index() != before)
        PanelMainLE_ListClick();
}
