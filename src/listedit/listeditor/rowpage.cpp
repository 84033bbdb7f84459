/*
 * Builds and drives the editor page for one archive row: its picture, name, dates, comment and
 * references to other rows. fill_reference_lists fills six check lists with rows that could be
 * referenced, and show_row_page then shows the edited row and ticks those it refers to. A click on
 * a check mark goes through toggle_row_reference, which changes the archive and repeats the new
 * state in the other lists that show the same row. The line number in a box is the key to its row,
 * either directly or through row_reference_lines and others_entries, so a box and its companion
 * list must change together. The shared state's checks_armed and edits_armed are set to zero while
 * code fills controls, so that this is not taken for the user's input.
 */
#include "listedit/listeditor/rowpage.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "editing/referencepanel/checklistbox.h"
#include "imageviews/imageview.h"
#include "imageviews/rowpictures.h"
#include "imageviews/viewfit.h"
#include "listedit/listeditor/activatepage.h"
#include "listedit/listeditor/kinshipkind.h"
#include "model/accessors.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/inexactdate.h"
#include "model/listnumbers.h"
#include "model/listoperations.h"
#include "model/messagebox.h"
#include "model/rowdates.h"
#include "model/textlinescontrol.h"
#include "model/waitwindow.h"
#include "services/checkrows.h"
#include "services/controlnames.h"
#include "services/cp1251fields.h"
#include "services/editstringinputs.h"
#include "services/editstringwindow.h"
#include "services/namedwidgets.h"
#include "services/toolbuttons.h"
#include "shell/media/soundplayback.h"
#include "shell/windows/connectwindows.h"
#include "shell/windows/listeditwindows.h"
#include "storage/rowmedia.h"
#include "texts/catalogue_texts.h"

namespace {

// Rows are created from here in the subject lists, the persons first.
constexpr int first_created_row_list = person_list;
// The fills call close_wait only above this count: 101 rows close the wait window, 100 rows do
// not. It has to agree with the count at which show_list_building_wait opens it.
constexpr int long_list_rows = 100;

// The button gets an empty caption here; the texts come later from set_captions.
QToolButton *row_page_button(QWidget *parent, const char *name)
{
    return make_tool_button(parent, QLatin1String(name), QString(), text_button_look);
}

CheckListBox *reference_list(QWidget *parent, const char *name)
{
    auto *box = new CheckListBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// One further date as the dates tab lists it: indented, its name in brackets when it has one.
QString extra_date_line(const VIC2_DATE &date)
{
    // A date named "x" becomes three spaces, "[x] " and the date's text; without a name the date's
    // text follows the three spaces directly.
    QString line(3, QLatin1Char(' '));
    const QString name = date.name;
    if (!name.isEmpty())
        line += QLatin1Char('[') + name + QStringLiteral("] ");
    return line + date_display_text(date);
}

// The references of a row into a list, as line numbers of a list of all its rows.
const std::vector<int> &row_references_into(const VIC2_ELEMENT &element, int list)
{
    // The result refers to the row's own vector and is no copy, so it must not be held across a
    // change of the row's references. The list number is used directly as an index, so callers
    // must rule out -1 first.
    return element.references[list].ids;
}

} // namespace

// The page keeps references to the state and the host, so both must outlive it. The two build
// methods make the tabs without captions, and set_captions has to run before the page is shown
// with texts.
ListEditorRowPage::ListEditorRowPage(ListEditorState &state, ListEditorHost &host, QWidget *parent)
    : QWidget(parent)
    , state(state)
    , host(host)
{
    setObjectName(QStringLiteral("TabSheetEditString"));
    auto *page = new QHBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);

    // The picture and the name on the left, the references and the lower tabs beside them.
    auto *left = new QVBoxLayout;
    ImageEnViewSelectedString = new ImageView(this);
    ImageEnViewSelectedString->setObjectName(QStringLiteral("ImageEnViewSelectedString"));
    ImageEnViewSelectedString->setMinimumSize(120, 120);
    EditNameSelectedString = new QLineEdit(this);
    EditNameSelectedString->setObjectName(QStringLiteral("EditNameSelectedString"));
    refuse_letters_outside_cp1251(EditNameSelectedString);
    left->addWidget(ImageEnViewSelectedString, 1);
    left->addWidget(EditNameSelectedString);
    page->addLayout(left, 2);

    auto *right = new QVBoxLayout;
    PageControlLE_top = new QTabWidget(this);
    PageControlLE_top->setObjectName(QStringLiteral("PageControlLE_top"));
    build_reference_tabs();
    right->addWidget(PageControlLE_top, 3);
    PageControlLE_bottom = new QTabWidget(this);
    PageControlLE_bottom->setObjectName(QStringLiteral("PageControlLE_bottom"));
    build_bottom_tabs();
    right->addWidget(PageControlLE_bottom, 2);
    page->addLayout(right, 3);

    // textChanged also fires when code sets the text, which is why show_row_details sets
    // edits_armed to zero around its setText.
    connect(EditNameSelectedString, &QLineEdit::textChanged, this, [this] { EditNameSelectedStringChange(); });
}

// Makes the upper tabs and the six reference boxes, then connects them. Four of the five tabs get
// their captions in set_captions; the persons tab, TabSheet3, gets its caption in
// fill_persons_lines because it carries the list's name.
void ListEditorRowPage::build_reference_tabs()
{
    TabSheet2 = make_holder(nullptr, QStringLiteral("TabSheet2"));
    TabSheet3 = make_holder(nullptr, QStringLiteral("TabSheet3"));
    TS_ref_toSRC = make_holder(nullptr, QStringLiteral("TS_ref_toSRC"));
    TS_ref_to_VIDEO = make_holder(nullptr, QStringLiteral("TS_ref_to_VIDEO"));
    TS_other_ref = make_holder(nullptr, QStringLiteral("TS_other_ref"));
    for (QWidget *tab : {TabSheet2, TabSheet3, TS_ref_toSRC, TS_ref_to_VIDEO, TS_other_ref})
        PageControlLE_top->addTab(tab, QString());

    auto *possible = new QVBoxLayout(TabSheet2);
    CheckListBoxPossibleRef = reference_list(TabSheet2, "CheckListBoxPossibleRef");
    possible->addWidget(CheckListBoxPossibleRef, 1);
    // Three buttons a row, so that the page fits a small screen.
    auto *buttons = new QGridLayout;
    possible->addLayout(buttons);
    SpeedButton7 = row_page_button(TabSheet2, "SpeedButton7");
    SpeedButton1 = row_page_button(TabSheet2, "SpeedButton1");
    SpeedButton16 = row_page_button(TabSheet2, "SpeedButton16");
    SpeedButton3 = row_page_button(TabSheet2, "SpeedButton3");
    SpeedButton18 = row_page_button(TabSheet2, "SpeedButton18");
    int place = 0;
    for (QToolButton *button : {SpeedButton7, SpeedButton1, SpeedButton16, SpeedButton3, SpeedButton18}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Place 0 to 2 fill the first grid row; place 3 gives row 1, column 0 and place 4 gives
        // row 1, column 1.
        buttons->addWidget(button, place / 3, place % 3);
        ++place;
    }
    // Nothing is chosen yet. The button becomes enabled once an unticked line of the
    // possible-references box is chosen.
    SpeedButton3->setEnabled(false);

    auto *persons = new QVBoxLayout(TabSheet3);
    Label96 = make_label(TabSheet3, QStringLiteral("Label96"));
    CheckListBox_PPL = reference_list(TabSheet3, "CheckListBox_PPL");
    SB_find_ppl = row_page_button(TabSheet3, "SB_find_ppl");
    persons->addWidget(Label96);
    persons->addWidget(CheckListBox_PPL, 1);
    persons->addWidget(SB_find_ppl);

    auto *photos = new QVBoxLayout(TS_ref_toSRC);
    Label12 = make_label(TS_ref_toSRC, QStringLiteral("Label12"));
    CheckListBoxPhoto = reference_list(TS_ref_toSRC, "CheckListBoxPhoto");
    SB_find_in_photo_EDIT = row_page_button(TS_ref_toSRC, "SB_find_in_photo_EDIT");
    photos->addWidget(Label12);
    photos->addWidget(CheckListBoxPhoto, 1);
    photos->addWidget(SB_find_in_photo_EDIT);

    auto *sources = new QVBoxLayout(TS_ref_to_VIDEO);
    LabelVideo = make_label(TS_ref_to_VIDEO, QStringLiteral("LabelVideo"));
    CheckListBoxVideo = reference_list(TS_ref_to_VIDEO, "CheckListBoxVideo");
    SB_find_video = row_page_button(TS_ref_to_VIDEO, "SB_find_video");
    LabelOthers = make_label(TS_ref_to_VIDEO, QStringLiteral("LabelOthers"));
    CheckListBoxOthers = reference_list(TS_ref_to_VIDEO, "CheckListBoxOthers");
    SB_find_others = row_page_button(TS_ref_to_VIDEO, "SB_find_others");
    // The two check lists get stretch 1 and share the free height, while labels and buttons get 0
    // and keep their own.
    for (QWidget *w : std::initializer_list<QWidget *>{LabelVideo, CheckListBoxVideo, SB_find_video, LabelOthers,
                                                        CheckListBoxOthers, SB_find_others})
        sources->addWidget(w, qobject_cast<CheckListBox *>(w) ? 1 : 0);

    auto *other = new QVBoxLayout(TS_other_ref);
    ComboBoxRefToObj = new QComboBox(TS_other_ref);
    ComboBoxRefToObj->setObjectName(QStringLiteral("ComboBoxRefToObj"));
    CheckListBoxRefToList = reference_list(TS_other_ref, "CheckListBoxRefToList");
    SB_find_edit = row_page_button(TS_other_ref, "SB_find_edit");
    SB_find_edit->setEnabled(false);
    other->addWidget(ComboBoxRefToObj);
    other->addWidget(CheckListBoxRefToList, 1);
    other->addWidget(SB_find_edit);

    // The place of a box in this array is the box number passed to the handlers and the index into
    // ticked_lines. The order must therefore stay that of possible_box, photo_box, video_box,
    // others_box, other_list_box and persons_box.
    reference_boxes = {CheckListBoxPossibleRef, CheckListBoxPhoto,     CheckListBoxVideo,
                       CheckListBoxOthers,      CheckListBoxRefToList, CheckListBox_PPL};
    for (int box = 0; box < reference_box_count; ++box) {
        CheckListBox *list = reference_boxes[std::size_t(box)];
        // A click on a line only chooses it, while a click on its check mark changes the
        // reference. Both handlers get the box number, captured by value for each box.
        connect(list, &QListWidget::itemClicked, this, [this, box] { update_reference_tabs(box); });
        connect(list, &CheckListBox::check_clicked, this, [this, box](int line) { toggle_row_reference(box, line); });
    }
    // activated comes from the user's choice and not from setCurrentIndex, so code that sets the
    // index calls ComboBoxRefToObjClick itself.
    connect(ComboBoxRefToObj, &QComboBox::activated, this, [this] { ComboBoxRefToObjClick(); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton16, &QToolButton::clicked, this, [this] { SpeedButton16Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton18, &QToolButton::clicked, this, [this] { SpeedButton18Click(); });
    // The numbers 3 to 7 name the box a search starts from. select_found_line switches on the same
    // numbers, so a new search button needs a case there too.
    connect(SB_find_in_photo_EDIT, &QToolButton::clicked, this, [this] { host.start_editor_search(3); });
    connect(SB_find_video, &QToolButton::clicked, this, [this] { host.start_editor_search(5); });
    connect(SB_find_others, &QToolButton::clicked, this, [this] { host.start_editor_search(6); });
    connect(SB_find_ppl, &QToolButton::clicked, this, [this] { host.start_editor_search(7); });
    // Without a chosen list other_refs_list is -1, and there is nothing to search.
    connect(SB_find_edit, &QToolButton::clicked, this, [this] {
        if (other_refs_list > 0)
            host.start_editor_search(4);
    });
}

// Makes the lower tabs for dates, comment with address, and settings, and connects their buttons.
// The tabs are added without captions, which set_captions supplies.
void ListEditorRowPage::build_bottom_tabs()
{
    TS_elt_dates = make_holder(nullptr, QStringLiteral("TS_elt_dates"));
    TabSheet5 = make_holder(nullptr, QStringLiteral("TabSheet5"));
    TabSheet1 = make_holder(nullptr, QStringLiteral("TabSheet1"));
    PageControlLE_bottom->addTab(TS_elt_dates, QString());
    PageControlLE_bottom->addTab(TabSheet5, QString());
    PageControlLE_bottom->addTab(TabSheet1, QString());

    auto *dates = new QVBoxLayout(TS_elt_dates);
    Label97 = make_label(TS_elt_dates, QStringLiteral("Label97"));
    SB_set_first_date = row_page_button(TS_elt_dates, "SB_set_first_date");
    SpeedButton24 = row_page_button(TS_elt_dates, "SpeedButton24");
    SB_set_last_date = row_page_button(TS_elt_dates, "SB_set_last_date");
    SpeedButton26 = row_page_button(TS_elt_dates, "SpeedButton26");
    for (QToolButton *button : {SB_set_first_date, SpeedButton24, SB_set_last_date, SpeedButton26})
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *first = new QHBoxLayout;
    first->addWidget(SB_set_first_date);
    first->addWidget(SpeedButton24, 1);
    auto *second = new QHBoxLayout;
    second->addWidget(SB_set_last_date);
    second->addWidget(SpeedButton26, 1);
    Label65 = make_label(TS_elt_dates, QStringLiteral("Label65"));
    ListBoxListOfDates = new QListWidget(TS_elt_dates);
    ListBoxListOfDates->setObjectName(QStringLiteral("ListBoxListOfDates"));
    // Mouse events of a scrolling widget arrive at its viewport, so the filter is installed there
    // and eventFilter compares with the viewport. On the widget itself the double click would not
    // be seen.
    ListBoxListOfDates->viewport()->installEventFilter(this);
    SpeedButton27 = row_page_button(TS_elt_dates, "SpeedButton27");
    SB_change_date = row_page_button(TS_elt_dates, "SB_change_date");
    SpeedButton36 = row_page_button(TS_elt_dates, "SpeedButton36");
    auto *extra_buttons = new QHBoxLayout;
    for (QToolButton *button : {SpeedButton27, SB_change_date, SpeedButton36})
        extra_buttons->addWidget(button);
    dates->addWidget(Label97);
    dates->addLayout(first);
    dates->addLayout(second);
    dates->addWidget(Label65);
    dates->addWidget(ListBoxListOfDates, 1);
    dates->addLayout(extra_buttons);

    auto *comment = new QVBoxLayout(TabSheet5);
    MemoSelListComment = new QPlainTextEdit(TabSheet5);
    MemoSelListComment->setObjectName(QStringLiteral("MemoSelListComment"));
    // The text is changed in the comment window that SB_edit_commentClick opens, which a double
    // click in this field also does.
    MemoSelListComment->setReadOnly(true);
    MemoSelListComment->viewport()->installEventFilter(this);
    SB_edit_comment = row_page_button(TabSheet5, "SB_edit_comment");
    MemoSelListAddress = new QPlainTextEdit(TabSheet5);
    MemoSelListAddress->setObjectName(QStringLiteral("MemoSelListAddress"));
    // The address is only shown here: typing into it would be thrown away.
    MemoSelListAddress->setReadOnly(true);
    MemoSelListAddress->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    comment->addWidget(SB_edit_comment);
    comment->addWidget(MemoSelListComment, 1);
    comment->addWidget(MemoSelListAddress, 1);

    auto *settings = new QVBoxLayout(TabSheet1);
    CheckBox6 = new QCheckBox(TabSheet1);
    CheckBox6->setObjectName(QStringLiteral("CheckBox6"));
    settings->addWidget(CheckBox6);
    settings->addStretch(1);

    // Each date has two buttons, one showing its name and one its value, and both open the same
    // editor: 1 stands for the row's first date, 2 for its second.
    for (auto [button, which] : {std::pair{SB_set_first_date, 1}, std::pair{SpeedButton24, 1},
                                 std::pair{SB_set_last_date, 2}, std::pair{SpeedButton26, 2}})
        connect(button, &QToolButton::clicked, this, [this, which] { edit_row_date(which); });
    connect(SpeedButton27, &QToolButton::clicked, this, [this] { SpeedButton27Click(); });
    connect(SB_change_date, &QToolButton::clicked, this, [this] { SB_change_dateClick(); });
    connect(SpeedButton36, &QToolButton::clicked, this, [this] { SpeedButton36Click(); });
    connect(ListBoxListOfDates, &QListWidget::itemSelectionChanged, this, [this] { update_date_buttons(); });
    connect(SB_edit_comment, &QToolButton::clicked, this, [this] { SB_edit_commentClick(); });
}

// Sets the texts that do not depend on the archive. The persons tab, its label and the photo label
// carry a list name or a row count, so the fills set them; the first and last date buttons get
// their names from show_row_dates.
void ListEditorRowPage::set_captions()
{
    PageControlLE_top->setTabText(PageControlLE_top->indexOf(TabSheet2), t_spisok_dostupnyh_ssylok);
    PageControlLE_top->setTabText(PageControlLE_top->indexOf(TS_ref_toSRC), t_foto);
    PageControlLE_top->setTabText(PageControlLE_top->indexOf(TS_ref_to_VIDEO), t_video);
    PageControlLE_top->setTabText(PageControlLE_top->indexOf(TS_other_ref), t_vse_spiski);
    LabelVideo->setText(t_video);
    LabelOthers->setText(t_istochniki);
    SpeedButton7->setText(t_sozdat_spisok);
    SpeedButton1->setText(t_sozdat_stroku);
    SpeedButton16->setText(t_dobavit_otmechennye);
    SpeedButton3->setText(t_udalit_stroku);
    SpeedButton18->setText(t_steret_spisok);
    for (QToolButton *search : {SB_find_in_photo_EDIT, SB_find_video, SB_find_others, SB_find_ppl, SB_find_edit})
        search->setText(t_poisk_v_ustanovlennom_spiske);
    PageControlLE_bottom->setTabText(PageControlLE_bottom->indexOf(TS_elt_dates), t_daty);
    PageControlLE_bottom->setTabText(PageControlLE_bottom->indexOf(TabSheet5), t_kommentarij_adres);
    PageControlLE_bottom->setTabText(PageControlLE_bottom->indexOf(TabSheet1), t_nastrojki);
    Label97->setText(t_osnovnye_daty);
    Label65->setText(t_dopolnitelnye_daty);
    SpeedButton27->setText(t_dobavit);
    SB_change_date->setText(t_izmenit);
    SpeedButton36->setText(t_udalit_datu);
    SB_edit_comment->setText(t_redaktirovat_kommentarij);
    CheckBox6->setText(t_ustanavlivat_tip_rodstvennoj_svyazi_dlya_lichnostej);
    // The same controls are returned by hinted_controls, so a control added to one of the two
    // lists belongs in the other as well.
    const std::pair<QWidget *, QString> hints[] = {
        {SpeedButton7, t_sozdat_spisok_dostupnyh_ssylok},
        {SpeedButton1, t_sozdat_stroku_i_dobavit_v_spisok_dostupnyh_ssylok},
        {SpeedButton16, t_dobavit_vse_otmechennye_stroki_v_spisok_dostupnyh_ssylok},
        {SpeedButton3, t_udalit_stroku_iz_spiska_dostupnyh_ssylok},
        {SpeedButton18, t_steret_spisok_dostupnyh_ssylok},
        {SB_set_first_date, t_ustanovka_daty},
        {SB_set_last_date, t_ustanovka_daty},
        {SpeedButton27, t_dobavit_dopolnitelnuyu_datu},
        {SB_change_date, t_izmenit_dopolnitelnuyu_datu},
        {SpeedButton36, t_udalit_dopolnitelnuyu_datu},
        {EditNameSelectedString, t_nazvanie_imya_stroki_spiska},
        {MemoSelListAddress, t_redaktirovat_adres_dlya_vybrannoj_stroki_spiska},
        {SB_edit_comment, t_redaktirovat_kommentarij_k_vybrannoj_stroke_spiska}};
    for (const auto &[control, hint] : hints)
        set_control_hint(control, hint);
}

QList<QWidget *> ListEditorRowPage::hinted_controls() const
{
    return {SpeedButton7,  SpeedButton1,     SpeedButton16,          SpeedButton3,
            SpeedButton18, SB_set_first_date, SB_set_last_date,      SpeedButton27,
            SB_change_date, SpeedButton36,    EditNameSelectedString, MemoSelListAddress,
            SB_edit_comment};
}

// Turns a double click on the comment or on a further date into the matching edit command and
// consumes it by returning true. Without a current date line the event goes on to the base class;
// the "no dates" line is refused later, in SB_change_dateClick.
bool ListEditorRowPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == MemoSelListComment->viewport()) {
            SB_edit_commentClick();
            return true;
        }
        if (watched == ListBoxListOfDates->viewport() && ListBoxListOfDates->currentRow() >= 0) {
            SB_change_dateClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Filling

void ListEditorRowPage::forget_photo_lines()
{
    // With the flag down the next fill_photo_lines rebuilds the box even when the number of photos
    // is the same, for example after a photo's title changed. The ticked line numbers go with the
    // lines they pointed at.
    photo_lines_filled = false;
    CheckListBoxPhoto->clear();
    ticked_lines[photo_box].clear();
}

// Empties the boxes together with what is kept about their lines. ticked_lines,
// row_reference_lines and others_entries hold or explain line numbers, so leaving one of them
// filled would point at lines that no longer exist.
void ListEditorRowPage::clear_views()
{
    // While checks_armed is zero toggle_row_reference returns at once. The old value is saved and
    // put back instead of a fixed one, so that these sections may be nested.
    const int armed = state.checks_armed;
    state.checks_armed = 0;
    for (CheckListBox *box : reference_boxes) {
        const QSignalBlocker quiet(box);
        box->clear();
    }
    for (auto &lines : ticked_lines)
        lines.clear();
    // Otherwise an archive without photos would match the emptied box's count of 0, and
    // fill_photo_lines would leave its label and buttons as they were.
    photo_lines_filled = false;
    row_reference_lines.clear();
    others_entries.clear();
    state.checks_armed = armed;
    ListBoxListOfDates->clear();
    MemoSelListComment->clear();
    MemoSelListAddress->clear();
    ImageEnViewSelectedString->clear();
}

// Fills the persons box so that line n is row n of the person list, which line_of_target and
// reference_line_target rely on. The lines start unticked; show_reference_checks ticks them for
// the edited row.
void ListEditorRowPage::fill_persons_lines()
{
    PageControlLE_top->setTabText(PageControlLE_top->indexOf(TabSheet3), list_name(person_list));
    Label96->setText(t_spisok + QStringLiteral(" [") + list_name(person_list) + QLatin1Char(']'));
    const int rows = row_count(person_list);
    show_list_building_wait(rows);
    CheckListBox_PPL->clear();
    ticked_lines[persons_box].clear();
    for (int row = 0; row < rows; ++row)
        CheckListBox_PPL->add_check_line(row_title(person_list, row), false);
    if (rows > long_list_rows)
        close_wait();
    CheckListBox_PPL->setCurrentRow(-1);
}

void ListEditorRowPage::fill_photo_lines()
{
    const int rows = row_count(photo_list);
    // The photo lines do not depend on the edited row, so they are kept from row to row and
    // rebuilt only when the count differs or the flag was lowered. Marks left by the previous row
    // are taken off by show_reference_checks.
    if (photo_lines_filled && CheckListBoxPhoto->count() == rows)
        return;
    photo_lines_filled = true;
    show_list_building_wait(rows);
    CheckListBoxPhoto->clear();
    ticked_lines[photo_box].clear();
    // Repainting is held back while the lines are added, since there may be thousands of them.
    CheckListBoxPhoto->setUpdatesEnabled(false);
    for (int row = 0; row < rows; ++row)
        CheckListBoxPhoto->add_check_line(photo_title(row), false);
    CheckListBoxPhoto->setUpdatesEnabled(true);
    if (rows > long_list_rows)
        close_wait();
    Label12->setText(t_foto + QStringLiteral(" [") + QString::number(rows) + QLatin1Char(']'));
    // A single photo can be ticked but needs no search: with 1 row the box is enabled and the
    // search button is not.
    CheckListBoxPhoto->setEnabled(rows > 0);
    SB_find_in_photo_EDIT->setEnabled(rows > 1);
}

void ListEditorRowPage::fill_possible_lines()
{
    // The set's own rows, unticked; show_reference_checks joins the row's further references.
    CheckListBoxPossibleRef->clear();
    ticked_lines[possible_box].clear();
    // Line n of the box must be entry n of row_reference_lines, so both start from the set in the
    // same order. Further references are added behind these entries.
    row_reference_lines = possible_references;
    for (int i = 0; i < possible_references.count(); ++i) {
        const int list = possible_references.list_at(i);
        // A row from a list below album_list shows its list's name in brackets directly before the
        // title, because lines of several lists stand mixed in this box.
        const QString title = row_title(list, possible_references.item_at(i));
        CheckListBoxPossibleRef->add_check_line(
            list < album_list ? QLatin1Char('[') + list_name(list) + QLatin1Char(']') + title : title, false);
    }
}

// Refills the boxes for the edited row and then shows it. The order matters: lines must exist
// before they can be ticked, so the fills come first, and fill_other_lists_combo and
// show_row_page, which both end up in show_reference_checks, come last.
void ListEditorRowPage::fill_reference_lists()
{
    state.row_page_shown = true;
    const int armed = state.checks_armed;
    state.checks_armed = 0;
    fill_persons_lines();
    // Without a row the boxes are emptied, the persons box just filled among them, and the host
    // goes to the lists tab. photo_lines_filled has to fall too, or the emptied photo box could
    // pass for a filled one.
    if (!state.editor_row_valid || state.editor_list <= 0) {
        for (CheckListBox *box : reference_boxes)
            box->clear();
        for (auto &lines : ticked_lines)
            lines.clear();
        photo_lines_filled = false;
        row_reference_lines.clear();
        others_entries.clear();
        CheckListBoxPhoto->setEnabled(false);
        SB_find_in_photo_EDIT->setEnabled(false);
        state.checks_armed = armed;
        host.activate_editor_tab(ListEditorTab::lists);
        return;
    }
    CheckListBoxVideo->clear();
    CheckListBoxOthers->clear();
    ticked_lines[video_box].clear();
    ticked_lines[others_box].clear();
    others_entries.clear();
    fill_possible_lines();
    // The dates tab is brought to the front at the first fill only; later fills leave the tab the
    // user has chosen.
    if (!first_fill_done) {
        first_fill_done = true;
        activate_page(PageControlLE_bottom, TS_elt_dates);
    }
    fill_photo_lines();

    const int videos = row_count(video_list);
    for (int row = 0; row < videos; ++row)
        CheckListBoxVideo->add_check_line(row_title(video_list, row), false);
    CheckListBoxVideo->setEnabled(videos > 0);
    SB_find_video->setEnabled(videos > 1);
    for (int list = first_file_list + 2; list <= last_file_list; ++list) {
        const int rows = row_count(list);
        for (int row = 0; row < rows; ++row) {
            CheckListBoxOthers->add_check_line(
                QLatin1Char('[') + list_name(list) + QStringLiteral("] ") + row_title(list, row), false);
            others_entries.add(list, row);
        }
    }
    CheckListBoxOthers->setEnabled(others_entries.count() > 0);
    SB_find_others->setEnabled(others_entries.count() > 1);
    // The tabs of lists without rows are not offered.
    PageControlLE_top->setTabVisible(PageControlLE_top->indexOf(TabSheet3), row_count(person_list) > 0);
    PageControlLE_top->setTabVisible(PageControlLE_top->indexOf(TS_ref_toSRC), row_count(photo_list) > 0);
    // The tab holds two boxes and stays visible while either has lines: no videos and one row in
    // the others box still show it.
    PageControlLE_top->setTabVisible(PageControlLE_top->indexOf(TS_ref_to_VIDEO),
                                     videos + others_entries.count() > 0);
    state.checks_armed = armed;
    fill_other_lists_combo();
    show_row_page();
}

// Offers the used subject lists, with line n of the combo box standing for combo_lists[n]. The
// list chosen last comes up again if it is still offered, otherwise the first one numbered above
// person_list, otherwise the first of all.
void ListEditorRowPage::fill_other_lists_combo()
{
    collect_used_lists();
    combo_lists.clear();
    ComboBoxRefToObj->clear();
    for (const int list : used_subject_lists) {
        combo_lists.push_back(list);
        ComboBoxRefToObj->addItem(list_name(list));
    }
    if (combo_lists.empty()) {
        ComboBoxRefToObj->addItem(t_gotovye_spiski_otsutstvuyut);
        ComboBoxRefToObj->setCurrentIndex(0);
        ComboBoxRefToObj->setEnabled(false);
        combo_lists.clear();
    } else {
        ComboBoxRefToObj->setEnabled(true);
        auto chosen = std::find(combo_lists.begin(), combo_lists.end(), last_other_list);
        if (chosen == combo_lists.end())
            chosen = std::find_if(combo_lists.begin(), combo_lists.end(), [](int list) { return list > person_list; });
        if (chosen == combo_lists.end())
            chosen = combo_lists.begin();
        ComboBoxRefToObj->setCurrentIndex(int(chosen - combo_lists.begin()));
    }
    // setCurrentIndex does not emit activated, so the box below is filled by this direct call,
    // also when only the notice is shown.
    ComboBoxRefToObjClick();
}

// Fills the box of the "all lists" tab with the chosen list, line n being its row n, and ticks the
// edited row's references. other_refs_list starts at -1, so that without a valid choice the other
// methods treat the box as having no list.
void ListEditorRowPage::ComboBoxRefToObjClick()
{
    other_refs_list = -1;
    clear_reference_selection(-1);
    const int armed = state.checks_armed;
    state.checks_armed = 0;
    CheckListBoxRefToList->clear();
    ticked_lines[other_list_box].clear();
    CheckListBoxRefToList->setEnabled(false);
    SB_find_edit->setEnabled(false);
    const int line = ComboBoxRefToObj->currentIndex();
    if (line >= 0 && line < int(combo_lists.size())) {
        other_refs_list = combo_lists[std::size_t(line)];
        // Remembered so that the next refill of the combo box can choose the same list again.
        last_other_list = other_refs_list;
        const int rows = row_count(other_refs_list);
        CheckListBoxRefToList->setEnabled(rows > 0);
        // Its search is offered while the tab shows a list.
        SB_find_edit->setEnabled(rows > 0);
        for (int row = 0; row < rows; ++row)
            CheckListBoxRefToList->add_check_line(row_title(other_refs_list, row), false);
    }
    state.checks_armed = armed;
    // The new lines are unticked. This call comes after checks_armed is restored, since it saves
    // and clears the value itself.
    show_reference_checks();
}

// ---- The row page

void ListEditorRowPage::show_row_page()
{
    SpeedButton36->setText(t_udalit_datu);
    stop_all_playback();
    ImageEnViewSelectedString->hide();
    // Kinship concerns two persons. The disabled box keeps its mark, so toggle_row_reference also
    // tests the lists themselves.
    CheckBox6->setEnabled(state.editor_list == person_list);
    if (!state.editor_row_valid) {
        host.show_editor_tab(ListEditorTab::main_photo, false);
        return;
    }
    // A request is used up by one showing. Because the test stands after the return above, a
    // request made while no row is valid waits for the next valid one.
    if (dates_tab_requested) {
        dates_tab_requested = false;
        activate_page(PageControlLE_bottom, TS_elt_dates);
    }
    // Rows of lists up to album_list are edited with one main date, so the second pair of buttons
    // is hidden for them.
    const bool second_date = state.editor_list > album_list;
    SB_set_last_date->setVisible(second_date);
    SpeedButton26->setVisible(second_date);
    host.show_editor_tab(ListEditorTab::main_photo, current_row_has_media());
    ImageEnViewSelectedString->show();
    ImageEnViewSelectedString->setToolTip(QString());
    // The picture is fitted to the view but not enlarged beyond its own size: a fitted zoom of 250
    // goes back to 100, while 40 stays. The title becomes the tool tip only when a picture was
    // shown.
    if (show_item_image(state.editor_list, state.editor_row, ImageEnViewSelectedString, fit_none)) {
        ImageEnViewSelectedString->fit();
        if (ImageEnViewSelectedString->zoom() > 100)
            ImageEnViewSelectedString->set_zoom(100);
        ImageEnViewSelectedString->setToolTip(row_title(state.editor_list, state.editor_row));
    }
    show_row_details();
    // A photo does not refer to photos here.
    const bool photo_row = state.editor_list == photo_list;
    // Set at each showing, because fill_photo_lines may return early and leave the state of the
    // row before. After a photo row the box would otherwise stay disabled for a person.
    CheckListBoxPhoto->setEnabled(!photo_row && CheckListBoxPhoto->count() > 0);
    SB_find_in_photo_EDIT->setEnabled(!photo_row && CheckListBoxPhoto->count() > 1);
}

// Shows the name, comment, address, references and dates of the edited row. When the row cannot be
// found the text fields become empty instead of keeping the previous row's texts.
void ListEditorRowPage::show_row_details()
{
    const VIC2_ELEMENT *element = archive_row(state.editor_list, state.editor_row);
    {
        // setText fires textChanged, and with edits_armed set EditNameSelectedStringChange would
        // write the title back and count an archive change although nobody typed.
        const int armed = state.edits_armed;
        state.edits_armed = 0;
        EditNameSelectedString->setText(element ? element->title : QString());
        state.edits_armed = armed;
    }
    possible_index = possible_references.find(state.editor_list, state.editor_row);
    MemoSelListComment->clear();
    MemoSelListAddress->clear();
    if (element) {
        MemoSelListComment->setPlainText(element->comment.lines.join(QLatin1Char('\n')));
        TextLines address;
        show_address_in_memo(element->address.get().lines, address, true, true);
        MemoSelListAddress->setPlainText(address.lines.join(QLatin1Char('\n')));
    }
    MemoSelListComment->document()->setModified(false);
    // No line is chosen any more: "Удалить строку" waits for a click on one.
    clear_reference_selection(-1);
    SpeedButton3->setEnabled(false);
    show_reference_checks();
    show_row_dates();
}

// Fills the main date buttons and the list of further dates. Line n of that list is entry n of the
// row's dates, which the change and delete handlers use as an index.
void ListEditorRowPage::show_row_dates()
{
    const int list = state.editor_list;
    const int row = state.editor_row;
    const VIC2_ELEMENT *element = archive_row(list, row);
    SB_set_first_date->setText(element ? row_date_name(list, row, 0) : QString());
    SB_set_last_date->setText(element ? row_date_name(list, row, 1) : QString());
    SpeedButton24->setText(element ? date_display_text(element->first_date) : QString());
    SpeedButton26->setText(element ? date_display_text(element->second_date) : QString());
    ListBoxListOfDates->clear();
    const bool any = element && !element->dates.get().isEmpty();
    if (any) {
        for (const VIC2_DATE &date : element->dates.get())
            ListBoxListOfDates->addItem(extra_date_line(date));
    } else {
        ListBoxListOfDates->addItem(t_dopolnitelnye_daty_otsutstvuyut);
    }
    ListBoxListOfDates->setEnabled(any);
    ListBoxListOfDates->setCurrentRow(-1);
    ListBoxListOfDates->clearSelection();
    // Called directly, because itemSelectionChanged need not fire when nothing was selected before
    // the refill.
    update_date_buttons();
}

void ListEditorRowPage::update_date_buttons()
{
    // A current line alone is not enough: it can remain current after its selection was removed,
    // and the notice line is excluded through isEnabled.
    const bool selected = ListBoxListOfDates->isEnabled() && ListBoxListOfDates->currentRow() >= 0
                          && !ListBoxListOfDates->selectedItems().isEmpty();
    SB_change_date->setEnabled(selected);
    SpeedButton36->setEnabled(selected);
    // The delete button names the further date it would delete.
    QString caption = t_udalit_datu;
    const VIC2_ELEMENT *element = archive_row(state.editor_list, state.editor_row);
    const int line = ListBoxListOfDates->currentRow();
    // A chosen date named "x" makes the caption end in " [x]"; an unnamed one leaves the plain
    // caption.
    if (selected && element && line < element->dates.size() && !element->dates.at(line).name.isEmpty())
        caption += QStringLiteral(" [") + element->dates.at(line).name + QLatin1Char(']');
    SpeedButton36->setText(caption);
}

// ---- Check marks

void ListEditorRowPage::tick_line(int box, int line, bool ticked)
{
    // Sets one mark and keeps ticked_lines in step with it, without duplicates. A line outside the
    // box is ignored, so callers can pass the -1 of a failed search without testing it.
    CheckListBox *list = reference_box(box);
    if (line < 0 || line >= list->count())
        return;
    list->set_line_checked(line, ticked);
    std::vector<int> &lines = ticked_lines[std::size_t(box)];
    const auto at = std::find(lines.begin(), lines.end(), line);
    if (ticked && at == lines.end())
        lines.push_back(line);
    else if (!ticked && at != lines.end())
        lines.erase(at);
}

void ListEditorRowPage::untick_all(int box)
{
    // Only the lines ticked before: the photo list may hold thousands of lines.
    CheckListBox *list = reference_box(box);
    // tick_line would erase entries from the vector this loop is walking, so the marks are taken
    // off directly and the vector is emptied afterwards.
    for (const int line : ticked_lines[std::size_t(box)])
        list->set_line_checked(line, false);
    ticked_lines[std::size_t(box)].clear();
}

// Makes the marks in the boxes match the edited row's references as stored in the archive. The
// archive is only read here; without a row the marks stay as they are.
void ListEditorRowPage::show_reference_checks()
{
    const int armed = state.checks_armed;
    state.checks_armed = 0;
    const QFont font = CheckListBoxPossibleRef->font();
    for (CheckListBox *box : reference_boxes)
        box->setFont(font);
    const VIC2_ELEMENT *element = archive_row(state.editor_list, state.editor_row);
    if (state.editor_list > 0 && element) {
        // In these boxes the line number equals the row number, so a referenced row is ticked
        // without any search.
        const std::pair<int, int> simple[] = {
            {persons_box, person_list}, {photo_box, photo_list}, {other_list_box, other_refs_list}, {video_box, video_list}};
        for (const auto &[box, list] : simple) {
            untick_all(box);
            // other_refs_list is -1 while no list is chosen and must not reach the index in
            // row_references_into. The old marks are already off at this point.
            if (list <= 0)
                continue;
            for (const int row : row_references_into(*element, list))
                tick_line(box, row, true);
        }
        untick_all(others_box);
        for (int list = first_file_list + 2; list <= last_file_list; ++list)
            for (const int row : row_references_into(*element, list))
                tick_line(others_box, others_entries.find(list, row), true);
        // The lines of this box are joined and ticked outside tick_line, so ticked_lines is read
        // back from the box afterwards. row_reference_lines is passed along to receive the joined
        // entries in the order of the lines.
        int done = 0;
        ticked_lines[possible_box].clear();
        build_check_rows_for(state.editor_list, state.editor_row, CheckListBoxPossibleRef, done, &row_reference_lines);
        for (int line = 0; line < CheckListBoxPossibleRef->count(); ++line)
            if (CheckListBoxPossibleRef->item(line)->checkState() == Qt::Checked)
                ticked_lines[possible_box].push_back(line);
    }
    state.checks_armed = armed;
}

// ---- Lines and their targets

int ListEditorRowPage::line_of_target(int box, int list, int row) const
{
    switch (box) {
    case possible_box:
        return row_reference_lines.find(list, row);
    case photo_box:
        return list == photo_list ? row : -1;
    case video_box:
        return list == video_list ? row : -1;
    case others_box:
        return others_entries.find(list, row);
    case other_list_box:
        return list == other_refs_list ? row : -1;
    case persons_box:
        return list == person_list ? row : -1;
    default:
        return -1;
    }
}

// Describes the current line of a box: its list, its row and whether it is ticked. It also takes
// the selection off the other boxes, even when it returns false, so that one box at a time has a
// chosen line.
bool ListEditorRowPage::reference_line_target(int box, ReferenceLineTarget &target)
{
    CheckListBox *list = reference_box(box);
    target = {};
    target.line_count = list->count();
    target.line = list->currentRow();
    clear_reference_selection(box);
    if (target.line < 0 || target.line >= target.line_count)
        return false;
    switch (box) {
    case possible_box:
        target.list = row_reference_lines.list_at(target.line);
        target.row = row_reference_lines.item_at(target.line);
        break;
    case others_box:
        target.list = others_entries.list_at(target.line);
        target.row = others_entries.item_at(target.line);
        break;
    case photo_box:
        target.list = photo_list;
        target.row = target.line;
        break;
    case video_box:
        target.list = video_list;
        target.row = target.line;
        break;
    case other_list_box:
        target.list = other_refs_list;
        target.row = target.line;
        break;
    default:
        target.list = person_list;
        target.row = target.line;
        break;
    }
    target.ticked = list->item(target.line)->checkState() == Qt::Checked;
    // In the combo box's tab the list can be -1, and a line without a matching entry has no usable
    // row; neither is a target.
    return target.list > 0 && target.row >= 0;
}

// Pass -1 to clear the selection in each box, since no box has that number. Signals are blocked so
// that the clearing is not noticed as a new choice.
void ListEditorRowPage::clear_reference_selection(int except)
{
    for (int box = 0; box < reference_box_count; ++box) {
        if (box == except)
            continue;
        CheckListBox *list = reference_box(box);
        const QSignalBlocker quiet(list);
        list->setCurrentRow(-1);
        list->clearSelection();
    }
}

void ListEditorRowPage::update_reference_tabs(int box)
{
    ReferenceLineTarget target;
    const bool found = reference_line_target(box, target);
    // Only an unticked line of the possible-references box can be removed. A ticked one is a
    // reference of the edited row and has to be unticked first.
    SpeedButton3->setEnabled(found && box == possible_box && !target.ticked);
    host.refresh_editor_menus();
}

// Carries a clicked check mark into the archive. It reads the wanted state from the line, changes
// the reference, gives a main photo where one is lacking, and then brings the same row's marks in
// the other boxes into line.
void ListEditorRowPage::toggle_row_reference(int box, int line)
{
    if (!state.checks_armed || !state.editor_row_valid)
        return;
    SpeedButton3->setEnabled(false);
    CheckListBox *list = reference_box(box);
    if (line < 0 || line >= list->count())
        return;
    {
        // reference_line_target works on the current line, and a click on the mark need not have
        // made its line current.
        const QSignalBlocker quiet(list);
        list->setCurrentRow(line);
    }
    ReferenceLineTarget target;
    if (!reference_line_target(box, target))
        return;
    const int edited_list = state.editor_list;
    const int edited_row = state.editor_row;
    // Kept for the end, to tell whether the edited row's picture has to be loaded anew.
    const int main_photo_before = row_main_photo(edited_list, edited_row);
    bool ticked = target.ticked;
    SpeedButton3->setEnabled(box == possible_box && !ticked);
    // The archive is left alone here, and the loop at the end puts the mark right: a person ticked
    // for itself is unticked again, and a photo unticked for itself is ticked again.
    if (target.list == edited_list && target.row == edited_row) {
        // A row refers to itself only as a photo.
        ticked = edited_list == photo_list;
    } else {
        // Persons ticked for a person ask their kinship while the row page's setting says so.
        if (CheckBox6->isChecked() && edited_list == person_list && target.list == person_list) {
            // The returned state replaces the wanted one, so the marks follow what the kinship
            // step decided and not the click.
            ticked = set_reference_with_kinship(edited_row, target.row, ticked, this);
            SpeedButton3->setEnabled(box == possible_box && !ticked);
        } else {
            current_archive().set_mutual_reference(edited_list, edited_row, target.list, target.row, ticked);
        }
        mark_archive_changed();
        // A row without a main photo takes its first photo.
        for (const auto &[list_k, row_k] : {std::pair{edited_list, edited_row}, std::pair{target.list, target.row}}) {
            // Both ends of the reference are checked, since either may just have gained a photo. A
            // negative main_photo means none: with photo references 7 and 12 the row gets photo 7.
            // Photos themselves are passed over, and an existing main photo is kept.
            const VIC2_ELEMENT *element = archive_row(list_k, row_k);
            if (element && list_k != photo_list && element->main_photo < 0
                && !row_references_into(*element, photo_list).empty())
                set_row_main_photo(list_k, row_k, row_references_into(*element, photo_list).front());
        }
        // A row ticked in another box gets a line among the possible references at once. It goes
        // into row_reference_lines and the box together, to keep line n and entry n the same row,
        // but not into possible_references.
        if (ticked && target.list > album_list && row_reference_lines.find(target.list, target.row) < 0) {
            const int armed = state.checks_armed;
            state.checks_armed = 0;
            row_reference_lines.add(target.list, target.row);
            CheckListBoxPossibleRef->add_check_line(row_title(target.list, target.row), true);
            ticked_lines[possible_box].push_back(CheckListBoxPossibleRef->count() - 1);
            state.checks_armed = armed;
        }
    }
    // Every list that shows the target follows.
    const int armed = state.checks_armed;
    state.checks_armed = 0;
    // The clicked box is included, because the final state may differ from the click. Boxes that
    // do not show the target give line -1, which tick_line ignores.
    for (int other = 0; other < reference_box_count; ++other)
        tick_line(other, line_of_target(other, target.list, target.row), ticked);
    state.checks_armed = armed;
    // Showing the whole page stops playback and loads the picture again, so it is done only when
    // the edited row's main photo changed.
    if (row_main_photo(edited_list, edited_row) != main_photo_before)
        show_row_page();
    else
        show_row_dates();
}

// Brings a search result to the user as if its line had been clicked. origin is the number given
// to start_editor_search; an unknown one, or a row that the box does not show, changes no
// selection.
void ListEditorRowPage::select_found_line(int origin, int list, int row)
{
    int box = -1;
    int line = -1;
    switch (origin) {
    case 3:
        box = photo_box;
        line = list == photo_list ? row : -1;
        break;
    case 5:
        box = video_box;
        line = list == video_list ? row : -1;
        break;
    case 7:
        box = persons_box;
        line = list == person_list ? row : -1;
        break;
    case 4: {
        // The box shows one list at a time, so the combo box is switched to the found list first.
        // ComboBoxRefToObjClick fills the box and sets other_refs_list, which the test below
        // compares with.
        const auto at = std::find(combo_lists.begin(), combo_lists.end(), list);
        if (at != combo_lists.end()) {
            ComboBoxRefToObj->setCurrentIndex(int(at - combo_lists.begin()));
            ComboBoxRefToObjClick();
        }
        box = other_list_box;
        line = list == other_refs_list ? row : -1;
        break;
    }
    case 6:
        box = others_box;
        line = others_entries.find(list, row);
        break;
    default:
        return;
    }
    CheckListBox *target = reference_box(box);
    if (line < 0 || line >= target->count())
        return;
    target->setCurrentRow(line);
    target->scrollToItem(target->item(line));
    update_reference_tabs(box);
}

// ---- The possible-references set

bool ListEditorRowPage::remove_line_offered() const
{
    // The button's state is the single record of whether a line may be removed, so a menu that
    // asks here agrees with the button.
    return SpeedButton3->isEnabled();
}

void ListEditorRowPage::SpeedButton7Click()
{
    // Nothing builds the set on its own yet: the step declines and the lines stay.
    if (action_enabled_stub(2))
        fill_reference_lists();
}

void ListEditorRowPage::SpeedButton1Click()
{
    // The list of the previous new row is offered again, but never one below the person list.
    const int list = new_row_list < first_created_row_list ? first_created_row_list : new_row_list;
    if (!input_new_list_row(0, list))
        return;
    // The list in which the row was really made is taken, as it can differ from the one offered.
    // The new row is taken to be that list's last.
    const int created_in = edit_string_chosen_list;
    new_row_list = created_in;
    offer_new_reference_row(created_in, last_row_index(created_in));
}

void ListEditorRowPage::offer_new_reference_row(int list, int row)
{
    // The set must have the row before the refill, because fill_possible_lines rebuilds
    // row_reference_lines from the set. add_unique keeps a row that is already there from getting
    // a second line.
    possible_references.add_unique(list, row);
    row_reference_lines.add_unique(list, row);
    fill_reference_lists();
    // The new row's line is selected; it is referenced once the user ticks it.
    const int line = row_reference_lines.find(list, row);
    // The row has no line when the refill found no valid edited row and emptied the boxes.
    if (line >= 0) {
        CheckListBoxPossibleRef->setCurrentRow(line);
        update_reference_tabs(possible_box);
    }
}

// Makes the edited row's references part of the set, so that they stay on offer for other rows.
void ListEditorRowPage::SpeedButton16Click()
{
    if (!state.editor_row_valid)
        return;
    // The joined rows are gathered in a list and a widget of their own, which is not shown. The
    // page's box and row_reference_lines stay untouched until the refill builds them from the new
    // set.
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
    SpeedButton3->setEnabled(false);
    fill_reference_lists();
}

// The refill brings back lines for the edited row's own references, because show_reference_checks
// joins them to whatever the set holds.
void ListEditorRowPage::SpeedButton18Click()
{
    clear_check_rows(CheckListBoxPossibleRef);
    fill_reference_lists();
}

// ---- Name, dates and comment

void ListEditorRowPage::EditNameSelectedStringChange()
{
    // As the lists page's name field: only the user's typing renames.
    if (!state.edits_armed || !state.editor_row_valid)
        return;
    VIC2_ELEMENT *element = archive_row(state.editor_list, state.editor_row);
    if (!element)
        return;
    // The title in the archive follows each keystroke, an emptied field included; there is no
    // later step that confirms or discards it.
    element->title = EditNameSelectedString->text();
    mark_archive_changed();
}

void ListEditorRowPage::edit_row_date(int which)
{
    VIC2_ELEMENT *element = archive_row(state.editor_list, state.editor_row);
    if (!state.editor_row_valid || !element)
        return;
    activate_page(PageControlLE_bottom, TS_elt_dates);
    // Opening the editor counts as a change, also when the user cancels.
    mark_archive_changed();
    // The editor works on the row's own date through this reference, so an accepted date needs no
    // writing back. Any number other than 2 means the first date.
    VIC2_DATE &date = which == 2 ? element->second_date : element->first_date;
    list_edit_windows().edit_date(date, true, 0, t_ustanovka_daty);
    refresh_row_details();
}

void ListEditorRowPage::SpeedButton27Click()
{
    if (!state.editor_row_valid)
        return;
    activate_page(PageControlLE_bottom, TS_elt_dates);
    // new_extra_date is kept between calls, so it is reset to keep the date entered last time from
    // appearing again.
    reset_date(new_extra_date);
    // Counted before the editor opens, so a cancelled entry marks the archive as changed too.
    mark_archive_changed();
    if (list_edit_windows().edit_date(new_extra_date, true, 0, t_dobavit_dopolnitelnuyu_datu)) {
        // The row is looked up again: the date editor is modal, but the lists may have moved.
        if (VIC2_ELEMENT *element = archive_row(state.editor_list, state.editor_row))
            element->dates.append(new_extra_date);
    }
    show_row_dates();
}

// Changes the chosen further date. The tests stand here as well as in update_date_buttons, because
// a double click on the list arrives without passing the button.
void ListEditorRowPage::SB_change_dateClick()
{
    VIC2_ELEMENT *element = archive_row(state.editor_list, state.editor_row);
    const int line = ListBoxListOfDates->currentRow();
    if (!element || !ListBoxListOfDates->isEnabled() || line < 0 || line >= element->dates.size())
        return;
    mark_archive_changed();
    // A copy is edited, so cancelling leaves the row's date as it was.
    VIC2_DATE date = element->dates.at(line);
    if (list_edit_windows().edit_date(date, true, 0, t_izmenit_dopolnitelnuyu_datu)) {
        // The row and the length of its dates are tested again after the editor closes, since the
        // index was checked against the state before it opened.
        if (VIC2_ELEMENT *again = archive_row(state.editor_list, state.editor_row); again && line < again->dates.size())
            again->dates[line] = date;
    }
    refresh_row_details();
}

// Deletes the chosen further date without asking. A line that is current but not selected counts
// as no choice and brings the message, as does the notice line.
void ListEditorRowPage::SpeedButton36Click()
{
    VIC2_ELEMENT *element = archive_row(state.editor_list, state.editor_row);
    const int line = ListBoxListOfDates->currentRow();
    if (!element || !ListBoxListOfDates->isEnabled() || line < 0 || line >= element->dates.size()
        || ListBoxListOfDates->selectedItems().isEmpty()) {
        show_message(t_snachala_vyberite_datu_dlya_udaleniya);
        return;
    }
    // Reached only with a valid date, so a refused deletion does not count as a change.
    mark_archive_changed();
    element->dates.removeAt(line);
    // The lines behind the deleted one have moved up, so the list is rebuilt and nothing stays
    // chosen; a second click cannot delete the next date unseen.
    show_row_dates();
}

void ListEditorRowPage::SB_edit_commentClick()
{
    if (!state.editor_row_valid)
        return;
    activate_page(PageControlLE_bottom, TabSheet5);
    // Counted before the window opens, whatever the user does in it. The window gets the list and
    // row numbers, not a pointer to the row, and the page is refreshed when the call returns.
    mark_archive_changed();
    connect_windows().edit_row_comment(state.editor_list, state.editor_row, t_redaktirovat_kommentarij);
    refresh_row_details();
}
