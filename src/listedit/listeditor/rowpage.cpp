#include "listedit/listeditor/rowpage.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

#include <utility>

#include "listedit/listeditor/activatepage.h"
#include "model/accessors.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/inexactdate.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/rowdates.h"
#include "services/checkrows.h"
#include "services/controlnames.h"
#include "services/editstringinputs.h"
#include "services/editstringwindow.h"
#include "services/namedwidgets.h"
#include "services/toolbuttons.h"
#include "shell/windows/connectwindows.h"
#include "shell/windows/listeditwindows.h"
#include "texts/catalogue_texts.h"

namespace {

// Rows are created from here in the subject lists, the persons first.
constexpr int first_created_row_list = person_list;

QToolButton *row_page_button(QWidget *parent, const char *name)
{
    return make_tool_button(parent, QLatin1String(name), QString(), text_button_look);
}

} // namespace

ListEditorRowPage::ListEditorRowPage(ListEditorState &state, ListEditorHost &host, QWidget *parent)
    : QWidget(parent)
    , state(state)
    , host(host)
{
    setObjectName(QStringLiteral("TabSheetEditString"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);

    // The references above, the dates and the comment below.
    PageControlLE_top = new QTabWidget(this);
    PageControlLE_top->setObjectName(QStringLiteral("PageControlLE_top"));
    TabSheet2 = make_holder(nullptr, QStringLiteral("TabSheet2"));
    PageControlLE_top->addTab(TabSheet2, QString());
    auto *references = new QVBoxLayout(TabSheet2);
    CheckListBoxPossibleRef = new QListWidget(TabSheet2);
    CheckListBoxPossibleRef->setObjectName(QStringLiteral("CheckListBoxPossibleRef"));
    references->addWidget(CheckListBoxPossibleRef, 1);
    auto *buttons = new QHBoxLayout;
    references->addLayout(buttons);
    SpeedButton7 = row_page_button(TabSheet2, "SpeedButton7");
    SpeedButton1 = row_page_button(TabSheet2, "SpeedButton1");
    SpeedButton16 = row_page_button(TabSheet2, "SpeedButton16");
    SpeedButton3 = row_page_button(TabSheet2, "SpeedButton3");
    SpeedButton18 = row_page_button(TabSheet2, "SpeedButton18");
    for (QToolButton *button : {SpeedButton7, SpeedButton1, SpeedButton16, SpeedButton3, SpeedButton18})
        buttons->addWidget(button);
    SpeedButton3->setEnabled(false);
    page->addWidget(PageControlLE_top, 1);

    PageControlLE_bottom = new QTabWidget(this);
    PageControlLE_bottom->setObjectName(QStringLiteral("PageControlLE_bottom"));
    TS_elt_dates = make_holder(nullptr, QStringLiteral("TS_elt_dates"));
    TabSheet5 = make_holder(nullptr, QStringLiteral("TabSheet5"));
    PageControlLE_bottom->addTab(TS_elt_dates, QString());
    PageControlLE_bottom->addTab(TabSheet5, QString());
    auto *dates = new QVBoxLayout(TS_elt_dates);
    Label97 = make_label(TS_elt_dates, QStringLiteral("Label97"));
    SB_set_first_date = row_page_button(TS_elt_dates, "SB_set_first_date");
    SB_set_last_date = row_page_button(TS_elt_dates, "SB_set_last_date");
    dates->addWidget(Label97);
    dates->addWidget(SB_set_first_date);
    dates->addWidget(SB_set_last_date);
    dates->addStretch(1);
    auto *comment = new QVBoxLayout(TabSheet5);
    MemoSelListComment = new QPlainTextEdit(TabSheet5);
    MemoSelListComment->setObjectName(QStringLiteral("MemoSelListComment"));
    MemoSelListComment->setReadOnly(true);
    SB_edit_comment = row_page_button(TabSheet5, "SB_edit_comment");
    comment->addWidget(MemoSelListComment, 1);
    comment->addWidget(SB_edit_comment);
    page->addWidget(PageControlLE_bottom);

    connect(CheckListBoxPossibleRef, &QListWidget::itemClicked, this, [this] { reference_line_clicked(); });
    connect(CheckListBoxPossibleRef, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *line) { toggle_row_reference(line); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton16, &QToolButton::clicked, this, [this] { SpeedButton16Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton18, &QToolButton::clicked, this, [this] { SpeedButton18Click(); });
    connect(SB_set_first_date, &QToolButton::clicked, this, [this] { edit_row_date(1); });
    connect(SB_set_last_date, &QToolButton::clicked, this, [this] { edit_row_date(2); });
    connect(SB_edit_comment, &QToolButton::clicked, this, [this] { SB_edit_commentClick(); });
}

void ListEditorRowPage::set_captions()
{
    PageControlLE_top->setTabText(PageControlLE_top->indexOf(TabSheet2), t_spisok_dostupnyh_ssylok);
    SpeedButton7->setText(t_sozdat_spisok);
    SpeedButton1->setText(t_sozdat_stroku);
    SpeedButton16->setText(t_dobavit_otmechennye);
    SpeedButton3->setText(t_udalit_stroku);
    SpeedButton18->setText(t_steret_spisok);
    PageControlLE_bottom->setTabText(PageControlLE_bottom->indexOf(TS_elt_dates), t_daty);
    PageControlLE_bottom->setTabText(PageControlLE_bottom->indexOf(TabSheet5), t_kommentarij_adres);
    Label97->setText(t_osnovnye_daty);
    SB_edit_comment->setText(t_redaktirovat_kommentarij);
    const std::pair<QWidget *, QString> hints[] = {
        {SpeedButton7, t_sozdat_spisok_dostupnyh_ssylok},
        {SpeedButton1, t_sozdat_stroku_i_dobavit_v_spisok_dostupnyh_ssylok},
        {SpeedButton16, t_dobavit_vse_otmechennye_stroki_v_spisok_dostupnyh_ssylok},
        {SpeedButton3, t_udalit_stroku_iz_spiska_dostupnyh_ssylok},
        {SpeedButton18, t_steret_spisok_dostupnyh_ssylok},
        {SB_set_first_date, t_ustanovka_daty},
        {SB_set_last_date, t_ustanovka_daty},
        {SB_edit_comment, t_redaktirovat_kommentarij_k_vybrannoj_stroke_spiska}};
    for (const auto &[control, hint] : hints)
        set_control_hint(control, hint);
}

QList<QWidget *> ListEditorRowPage::hinted_controls() const
{
    return {SpeedButton7,  SpeedButton1,      SpeedButton16,    SpeedButton3,
            SpeedButton18, SB_set_first_date, SB_set_last_date, SB_edit_comment};
}

// ---- Filling

void ListEditorRowPage::fill_reference_lists()
{
    state.row_page_shown = true;
    const int armed = state.checks_armed;
    state.checks_armed = 0;
    CheckListBoxPossibleRef->clear();
    row_reference_lines.clear();
    if (state.editor_row_valid) {
        int done = 0;
        build_check_rows_for(state.editor_list, state.editor_row, CheckListBoxPossibleRef, done,
                             &row_reference_lines);
    }
    state.checks_armed = armed;
    SpeedButton3->setEnabled(false);
    show_row_details();
}

void ListEditorRowPage::show_row_details()
{
    MemoSelListComment->clear();
    if (const VIC2_ELEMENT *element = archive_row(state.editor_list, state.editor_row))
        MemoSelListComment->setPlainText(element->comment.lines.join(QLatin1Char('\n')));
    show_row_dates();
}

void ListEditorRowPage::show_row_dates()
{
    // The second date belongs to the subject lists only.
    SB_set_last_date->setVisible(state.editor_list > album_list);
    const VIC2_ELEMENT *element = archive_row(state.editor_list, state.editor_row);
    if (!element) {
        SB_set_first_date->setText(QString());
        SB_set_last_date->setText(QString());
        return;
    }
    SB_set_first_date->setText(row_date_name(state.editor_list, state.editor_row, 0) + QStringLiteral(": ")
                               + date_display_text(element->first_date));
    SB_set_last_date->setText(row_date_name(state.editor_list, state.editor_row, 1) + QStringLiteral(": ")
                              + date_display_text(element->second_date));
}

// ---- The reference lines

bool ListEditorRowPage::remove_line_offered() const
{
    return SpeedButton3->isEnabled();
}

void ListEditorRowPage::reference_line_clicked()
{
    const QListWidgetItem *line = CheckListBoxPossibleRef->currentItem();
    SpeedButton3->setEnabled(line && line->checkState() != Qt::Checked);
}

void ListEditorRowPage::toggle_row_reference(QListWidgetItem *line)
{
    if (!state.checks_armed || !line || !state.editor_row_valid)
        return;
    const int index = CheckListBoxPossibleRef->row(line);
    if (index < 0 || index >= row_reference_lines.count())
        return;
    const int list = row_reference_lines.list_at(index);
    const int row = row_reference_lines.item_at(index);
    bool ticked = line->checkState() == Qt::Checked;
    SpeedButton3->setEnabled(!ticked && CheckListBoxPossibleRef->currentItem() == line);
    if (list == state.editor_list && row == state.editor_row) {
        // A row refers to itself only as a photo.
        ticked = list == photo_list;
        const int armed = state.checks_armed;
        state.checks_armed = 0;
        line->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        state.checks_armed = armed;
        return;
    }
    current_archive().set_mutual_reference(state.editor_list, state.editor_row, list, row, ticked);
    mark_archive_changed();
}

// ---- The possible-references set

void ListEditorRowPage::SpeedButton7Click()
{
    // Nothing builds the set on its own yet: the step declines and the lines stay.
    if (action_enabled_stub(2))
        fill_reference_lists();
}

void ListEditorRowPage::SpeedButton1Click()
{
    const int list = new_row_list < first_created_row_list ? first_created_row_list : new_row_list;
    if (!input_new_list_row(0, list))
        return;
    const int created_in = edit_string_chosen_list;
    new_row_list = created_in;
    offer_new_reference_row(created_in, last_row_index(created_in));
}

void ListEditorRowPage::offer_new_reference_row(int list, int row)
{
    possible_references.add_unique(list, row);
    fill_reference_lists();
    // The new row's line is selected; it is referenced once the user ticks it.
    const int line = row_reference_lines.find(list, row);
    if (line >= 0) {
        CheckListBoxPossibleRef->setCurrentRow(line);
        reference_line_clicked();
    }
}

void ListEditorRowPage::SpeedButton16Click()
{
    if (!state.editor_row_valid)
        return;
    LIST_BOX joined;
    int done = 0;
    QListWidget lines;
    build_check_rows_for(state.editor_list, state.editor_row, &lines, done, &joined);
    possible_references = joined;
    fill_reference_lists();
}

void ListEditorRowPage::SpeedButton3Click()
{
    const int line = CheckListBoxPossibleRef->currentRow();
    if (line < 0) {
        show_message(t_snachala_vyberite_stroku_dlya_udaleniya);
        return;
    }
    // A line below the set's own entries is one of the row's further references: it stays.
    if (line < possible_references.count())
        remove_selected_check_row(CheckListBoxPossibleRef);
    fill_reference_lists();
}

void ListEditorRowPage::SpeedButton18Click()
{
    clear_check_rows(CheckListBoxPossibleRef);
    fill_reference_lists();
}

// ---- Dates and comment

void ListEditorRowPage::edit_row_date(int which)
{
    VIC2_ELEMENT *element = archive_row(state.editor_list, state.editor_row);
    if (!state.editor_row_valid || !element)
        return;
    activate_page(PageControlLE_bottom, TS_elt_dates);
    // Opening the editor counts as a change, also when the user cancels.
    mark_archive_changed();
    VIC2_DATE &date = which == 2 ? element->second_date : element->first_date;
    list_edit_windows().edit_date(date, true, 0, t_ustanovka_daty);
    show_row_details();
}

void ListEditorRowPage::SB_edit_commentClick()
{
    if (!state.editor_row_valid)
        return;
    activate_page(PageControlLE_bottom, TabSheet5);
    mark_archive_changed();
    connect_windows().edit_row_comment(state.editor_list, state.editor_row, t_redaktirovat_kommentarij);
    show_row_details();
}
