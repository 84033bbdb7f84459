/*
 * Lets the user pick a source list, one of its rows and a target list, then moves or copies the
 * row. A choice runs downwards: ListBox2Click fills the rows, ListBox3Click shows the chosen row
 * and refills the targets, and ListBox4Click ends in update_transfer_buttons. Each line of the
 * source and target boxes stands for the list number at the same index of source_lists or
 * target_lists, so a box and its vector must be filled and emptied together. After a transfer the
 * same handlers run again to bring the views up to date.
 */
#include "listedit/movepage/movepage.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QToolButton>

#include <cstddef>
#include <initializer_list>
#include <utility>

#include "editing/rowmoves/rowtransfer.h"
#include "imageviews/imageview.h"
#include "imageviews/smallphotos/smallphotorows.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "services/controlnames.h"
#include "services/namedwidgets.h"
#include "services/toolbuttons.h"
#include "texts/catalogue_texts.h"

namespace {

// Rows move between the subject lists; the albums' list 6 and the map list 17 keep theirs.
constexpr int first_movable_list = person_list;
constexpr int last_movable_list = page_templates_list;

QListWidget *move_page_list(QWidget *parent, const char *name)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    return list;
}

// Gives 0 when no line is current (Qt reports -1) or the line is outside the vector; callers take
// 0 as no list and test for a number above it.
int move_page_list_at(const std::vector<int> &lists, int line)
{
    return line >= 0 && line < int(lists.size()) ? lists[std::size_t(line)] : 0;
}

} // namespace

ListEditorMovePage::ListEditorMovePage(ListEditorState &state, ListEditorHost &host, QWidget *parent)
    : QWidget(parent)
    , state(state)
    , host(host)
{
    setObjectName(QStringLiteral("MovePage"));
    auto *page = new QGridLayout(this);
    Label31 = make_label(this, QStringLiteral("Label31"));
    Label29 = make_label(this, QStringLiteral("Label29"));
    ListBox2 = move_page_list(this, "ListBox2");
    Label30 = make_label(this, QStringLiteral("Label30"));
    ListBox3 = move_page_list(this, "ListBox3");
    Label32 = make_label(this, QStringLiteral("Label32"));
    ListBox4 = move_page_list(this, "ListBox4");
    ImageEnView2 = new ImageView(this);
    ImageEnView2->setObjectName(QStringLiteral("ImageEnView2"));
    ImageEnView2->setMinimumSize(120, 120);
    SpeedButton42 = make_tool_button(this, QStringLiteral("SpeedButton42"), QString(), text_button_look);
    SpeedButton43 = make_tool_button(this, QStringLiteral("SpeedButton43"), QString(), text_button_look);
    Label66 = make_label(this, QStringLiteral("Label66"));
    Label71 = make_label(this, QStringLiteral("Label71"));
    Label72 = make_label(this, QStringLiteral("Label72"));
    Label75 = make_label(this, QStringLiteral("Label75"));
    Label73 = make_label(this, QStringLiteral("Label73"));
    Label74 = make_label(this, QStringLiteral("Label74"));
    for (QLabel *label : {Label31, Label71, Label75, Label74})
        label->setWordWrap(true);
    // The bold font starts from the label's own font, so family and size stay as they are.
    QFont strong = Label71->font();
    strong.setBold(true);
    for (QLabel *name : {Label71, Label75, Label74})
        name->setFont(strong);

    auto *summary = new QVBoxLayout;
    summary->addWidget(ImageEnView2, 1);
    for (QLabel *label : {Label66, Label71, Label72, Label75, Label73, Label74})
        summary->addWidget(label);
    summary->addWidget(SpeedButton42);
    summary->addWidget(SpeedButton43);
    summary->addStretch(1);
    page->addWidget(Label31, 0, 0, 1, 4);
    page->addWidget(Label29, 1, 0);
    page->addWidget(ListBox2, 2, 0);
    page->addWidget(Label30, 1, 1);
    page->addWidget(ListBox3, 2, 1);
    page->addWidget(Label32, 1, 2);
    page->addWidget(ListBox4, 2, 2);
    // The summary column spans the caption row and the list row, so it stands as high as both
    // together.
    page->addLayout(summary, 1, 3, 2, 1);
    page->setRowStretch(2, 1);

    // itemClicked comes from a click and not from setCurrentRow, so code that changes a line
    // itself has to call the matching handler afterwards.
    connect(ListBox2, &QListWidget::itemClicked, this, [this] { ListBox2Click(); });
    connect(ListBox3, &QListWidget::itemClicked, this, [this] { ListBox3Click(); });
    connect(ListBox4, &QListWidget::itemClicked, this, [this] { ListBox4Click(); });
    connect(SpeedButton42, &QToolButton::clicked, this, [this] { transfer_chosen_row(0); });
    connect(SpeedButton43, &QToolButton::clicked, this, [this] { transfer_chosen_row(1); });
    // Needs every control made above, since it sets their texts and hints without testing the
    // pointers.
    set_captions();
    update_transfer_buttons();
}

void ListEditorMovePage::set_captions()
{
    Label31->setText(t_peremeschenie_stroki_iz_odnogo_spiska_v_drugoj_spisok);
    Label29->setText(t_otkuda_kopirovat_stroku);
    Label30->setText(t_stroka_dlya_kopirovaniya);
    Label32->setText(t_kuda_peremeschat_kopirovat_stroku);
    SpeedButton42->setText(t_peremestit_stroku);
    SpeedButton43->setText(t_kopirovat_stroku);
    Label66->setText(t_peremestit_stroku);
    Label72->setText(t_iz_spiska);
    Label73->setText(t_v_spisok);
    // These are the same five controls that hinted_controls returns; a control added to one
    // belongs in the other too.
    const std::pair<QWidget *, QString> hints[] = {
        {ListBox2, t_spiski_alboma_imeyuschie_stroki_dostupnye_dlya_kopirovaniya},
        {ListBox3, t_vybor_stroki_dlya_kopirovaniya_peremescheniya},
        {ListBox4, t_spisok_v_kotoryj_budet_skopirovana_peremeschena_vybrannaya_stroka},
        {SpeedButton42, t_kopirovat_stroku_a_zatem_unichtozhit_v_ishodnom_spiske},
        {SpeedButton43, t_kopirovat_stroku}};
    for (const auto &[control, hint] : hints)
        set_control_hint(control, hint);
}

QList<QWidget *> ListEditorMovePage::hinted_controls() const
{
    return {ListBox2, ListBox3, ListBox4, SpeedButton42, SpeedButton43};
}

// The boxes, their vectors and the remembered lines go together, so no line number outlives the
// list it pointed into. The buttons are updated last, when both list numbers already read 0, which
// disables them.
void ListEditorMovePage::clear_views()
{
    for (QListWidget *lines : {ListBox2, ListBox3, ListBox4}) {
        const QSignalBlocker quiet(lines);
        lines->clear();
    }
    source_lists.clear();
    target_lists.clear();
    forget_chosen_lines();
    ImageEnView2->clear();
    update_transfer_buttons();
}

// Clears only what is remembered, not the selection in the boxes. With the source line at -1, the
// next ListBox2Click on a real line no longer keeps the chosen row; with the target line at -1, a
// refill selects no target.
void ListEditorMovePage::forget_chosen_lines()
{
    chosen_source_line = -1;
    chosen_target_line = -1;
}

int ListEditorMovePage::source_list() const
{
    return move_page_list_at(source_lists, ListBox2->currentRow());
}

int ListEditorMovePage::target_list() const
{
    return move_page_list_at(target_lists, ListBox4->currentRow());
}

void ListEditorMovePage::fill_move_source_lists()
{
    ListBox2->clear();
    source_lists.clear();
    chosen_source_line = -1;
    for (int list = first_movable_list; list <= last_movable_list; ++list) {
        // Lists that are switched off or have no rows are left out, so a line number says nothing
        // about the list number without source_lists.
        if (list == album_list || list_enabled[std::size_t(list)] == 0 || row_count(list) <= 0)
            continue;
        source_lists.push_back(list);
        ListBox2->addItem(list_name(list));
    }
    fill_move_target_lists();
    // The refilled box has no current line, so this empties the row box and the summary of the
    // earlier choice.
    ListBox2Click();
}

void ListEditorMovePage::fill_move_target_lists()
{
    ListBox4->clear();
    target_lists.clear();
    for (int list = first_movable_list; list <= last_movable_list; ++list) {
        target_lists.push_back(list);
        ListBox4->addItem(list_name(list));
    }
    // clear() dropped the selection, so the remembered target line is put back. The lines do not
    // depend on row counts, so the same line still means the same list after a transfer.
    ListBox4->setCurrentRow(chosen_target_line >= 0 && chosen_target_line < ListBox4->count() ? chosen_target_line
                                                                                              : -1);
    ListBox4Click();
}

void ListEditorMovePage::ListBox2Click()
{
    const int line = ListBox2->currentRow();
    // Read before ListBox3 is cleared. The row is kept only when the same source line is shown
    // again, as after a transfer; another line starts with no row chosen.
    const int kept_row = line == chosen_source_line ? ListBox3->currentRow() : -1;
    ListBox3->clear();
    Label71->clear();
    Label75->clear();
    Label74->clear();
    ImageEnView2->hide();
    chosen_source_line = line;
    const int list = source_list();
    if (list > 0) {
        const int rows = row_count(list);
        for (int row = 0; row < rows; ++row)
            ListBox3->addItem(row_title(list, row));
        // A kept row past the new end falls back to the last one: row 4 of 0 to 4, with four rows
        // left, becomes row 3.
        if (kept_row >= 0 && rows > 0)
            ListBox3->setCurrentRow(kept_row < rows ? kept_row : rows - 1);
        else
            ListBox3->setCurrentRow(-1);
        if (ListBox3->currentRow() >= 0) {
            // ListBox3Click refills the targets itself, so the call below is needed only when no
            // row is chosen.
            ListBox3Click();
            return;
        }
    }
    fill_move_target_lists();
}

void ListEditorMovePage::ListBox3Click()
{
    ImageEnView2->hide();
    const int list = source_list();
    const int row = ListBox3->currentRow();
    if (list > 0 && row_exists(list, row)) {
        Label71->setText(row_title(list, row));
        Label75->setText(list_name(list));
        show_item_small_photo(list, row, ImageEnView2);
        // Ends in ListBox4Click, which updates the transfer buttons; the path without a row has to
        // do that itself.
        fill_move_target_lists();
        return;
    }
    Label71->clear();
    Label75->clear();
    update_transfer_buttons();
}

void ListEditorMovePage::ListBox4Click()
{
    // A refill without a selection arrives here with -1 and must not wipe the remembered line.
    if (ListBox4->currentRow() >= 0)
        chosen_target_line = ListBox4->currentRow();
    const int target = target_list();
    Label74->setText(target > 0 ? list_name(target) : QString());
    update_transfer_buttons();
}

void ListEditorMovePage::update_transfer_buttons()
{
    const int source = source_list();
    const int target = target_list();
    // transfer_chosen_row tests the same conditions again before it acts, so keep the two in step.
    const bool ready = source > 0 && row_exists(source, ListBox3->currentRow()) && target > 0 && target != source;
    SpeedButton42->setEnabled(ready);
    SpeedButton43->setEnabled(ready);
}

void ListEditorMovePage::transfer_chosen_row(int copy)
{
    const int source = source_list();
    const int row = ListBox3->currentRow();
    const int target = target_list();
    if (source <= 0 || target <= 0 || target == source || !row_exists(source, row))
        return;
    const RowTransfer done = transfer_row(copy != 0, source, row, target);
    // A transfer that gave no new row leaves the views, the flag and the editor state untouched.
    if (done.new_row < 0)
        return;
    if (source == state.editor_list || target == state.editor_list) {
        editor_list_outdated = true;
        // The edited row can be gone after a move: if rows 0 to 3 are left, an edited row 4 no
        // longer exists and is marked invalid.
        if (!row_exists(state.editor_list, state.editor_row))
            state.editor_row_valid = 0;
    }
    if (done.source_emptied || done.target_first_row) {
        // A list joins the sources or leaves them; the chosen list keeps its line when it stays.
        const int chosen_row = ListBox3->currentRow();
        fill_move_source_lists();
        int line = -1;
        for (std::size_t i = 0; i < source_lists.size(); ++i)
            if (source_lists[i] == source)
                line = int(i);
        ListBox2->setCurrentRow(line);
        ListBox2Click();
        if (line >= 0 && ListBox3->count() > 0) {
            ListBox3->setCurrentRow(chosen_row < ListBox3->count() ? chosen_row : ListBox3->count() - 1);
            ListBox3Click();
        }
    } else {
        // The source line is unchanged, so ListBox2Click keeps the row selection and several rows
        // can be sent one after another.
        ListBox2Click();
    }
    if (copy == 0)
        host.clear_auto_ref_list();
}

// Reading clears the flag, so one transfer causes one refresh; a second call returns false until
// another transfer touches the edited list.
bool ListEditorMovePage::take_editor_list_outdated()
{
    const bool outdated = editor_list_outdated;
    editor_list_outdated = false;
    return outdated;
}
