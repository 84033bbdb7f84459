/*
 * Edits the pages of the multipage photo selected in the main file list. ShowMultipagePage
 * rebuilds the page from state.current_entry: it sets main_item and fills the page and candidate
 * lists, or shows the panel for a photo that cannot be a main one. A click in either list sets
 * previewed_row and decides which buttons work. Adding and removing change the archive first and
 * the lists only on success, while a move changes the list first and then writes its order to the
 * archive. main_item is -1 while nothing is editable, and the edit handlers then stop.
 */
#include "connect/multipage/multipagepage.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>

#include "connect/multipage/multipageedits.h"
#include "connect/pagestate/connectioneditorhost.h"
#include "connect/pagestate/connectioneditorstate.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/rowpictures.h"
#include "imageviews/smallphotos/smallphotorows.h"
#include "imageviews/viewclear.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"
#include "model/archiveoperations.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/rowrecords.h"
#include "services/toolbuttons.h"
#include "shell/windows/shellwindows.h"
#include "storage/archivepaths.h"
#include "texts/catalogue_texts.h"

namespace {

// The pages list's thumbnails, in pixels.
constexpr int page_thumbnail_height = 60;
// The pages panel's height: the main window's second display mode keeps it low.
constexpr int pages_panel_height = 146;
// The fault the page reports for a main row that is no photo row.
constexpr int main_row_fault = 51;

QFrame *placement_picture(QWidget *parent, const QString &name, Qt::Orientation strip)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::Box);
    frame->setFixedSize(48, 36);
    // A sketch of the viewer: the strip of pages along one side.
    auto *inner = new QFrame(frame);
    inner->setFrameShape(QFrame::StyledPanel);
    // Both strips keep 4 pixels to the frame: across, 4 + 40 + 4 is 48 and 26 + 6 + 4 is 36;
    // upright, 4 + 28 + 4 is 36.
    inner->setGeometry(strip == Qt::Horizontal ? QRect(4, 26, 40, 6) : QRect(4, 4, 8, 28));
    return frame;
}

} // namespace

// The order of the calls matters: make_lists puts its lists into panels that make_controls
// creates, and SetTexts writes to the labels and buttons made there. The sheet must already be a
// tab of pages, or the caption set in SetTexts finds no tab.
MultipagePage::MultipagePage(ConnectionEditorState &state, ConnectionEditorHost &host, QTabWidget &pages,
                             QWidget &sheet)
    : QWidget(&sheet)
    , state(state)
    , host(host)
    , pages(pages)
    , sheet(sheet)
{
    setObjectName(QStringLiteral("PanelMultipageHost"));
    auto *fill = new QVBoxLayout(&sheet);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(this);
    // The connect tab's other pages keep their heights: the page control does not grow to this
    // page's size while another page shows.
    sheet.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    make_controls();
    make_lists();
    SetTexts();
    connect(&pages, &QTabWidget::currentChanged, this, [this] {
        if (sheet_shown())
            ShowMultipagePage();
    });
}

// Builds two panels in one column, PanelMultipage for editing and PanelNotEditable for the reason
// why not. ShowMultipagePage and show_not_editable show one and hide the other.
void MultipagePage::make_controls()
{
    auto *column = new QVBoxLayout(this);
    PanelMultipage = new QWidget(this);
    PanelMultipage->setObjectName(QStringLiteral("PanelMultipage"));
    column->addWidget(PanelMultipage, 1);
    PanelNotEditable = new QWidget(this);
    PanelNotEditable->setObjectName(QStringLiteral("PanelNotEditable"));
    column->addWidget(PanelNotEditable, 1);

    // ---- The editable page
    auto *page = new QVBoxLayout(PanelMultipage);
    auto *top = new QHBoxLayout;
    page->addLayout(top, 2);
    auto *main_column = new QVBoxLayout;
    top->addLayout(main_column, 1);
    Label8 = new QLabel(PanelMultipage);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label9 = new QLabel(PanelMultipage);
    Label9->setObjectName(QStringLiteral("Label9"));
    IEV_main_multi = new ImageView(PanelMultipage);
    IEV_main_multi->setObjectName(QStringLiteral("IEV_main_multi"));
    IEV_main_multi->setMinimumSize(120, 120);
    Label3 = new QLabel(PanelMultipage);
    Label3->setObjectName(QStringLiteral("Label3"));
    main_column->addWidget(Label8);
    main_column->addWidget(Label9);
    main_column->addWidget(IEV_main_multi, 1);
    main_column->addWidget(Label3);
    Bevel6 = new QFrame(PanelMultipage);
    Bevel6->setObjectName(QStringLiteral("Bevel6"));
    Bevel6->setFrameShape(QFrame::HLine);
    Bevel6->setFixedHeight(5);
    main_column->addWidget(Bevel6);

    auto *placement = new QVBoxLayout;
    top->addLayout(placement);
    Label11 = new QLabel(PanelMultipage);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setWordWrap(true);
    placement->addWidget(Label11);
    // Fills the radio and picture members through references. The radios share PanelMultipage as
    // their parent, which is what makes Qt treat them as one exclusive group.
    const auto radio_row = [this, placement](QRadioButton *&radio, const QString &name, QFrame *&picture,
                                             const QString &picture_name, Qt::Orientation strip) {
        auto *row = new QHBoxLayout;
        radio = new QRadioButton(PanelMultipage);
        radio->setObjectName(name);
        picture = placement_picture(PanelMultipage, picture_name, strip);
        // A plain frame has no click signal, so eventFilter turns a mouse release on the picture
        // into a choice of its radio.
        picture->installEventFilter(this);
        row->addWidget(radio);
        row->addWidget(picture);
        row->addStretch(1);
        placement->addLayout(row);
        connect(radio, &QRadioButton::clicked, this, [this] { RB_multi_1Click(); });
    };
    radio_row(RB_multi_0, QStringLiteral("RB_multi_0"), Panel16, QStringLiteral("Panel16"), Qt::Horizontal);
    radio_row(RB_multi_1, QStringLiteral("RB_multi_1"), Panel10, QStringLiteral("Panel10"), Qt::Vertical);
    radio_row(RB_multi_2, QStringLiteral("RB_multi_2"), Panel28, QStringLiteral("Panel28"), Qt::Vertical);
    RB_multi_0->setChecked(true);
    placement->addStretch(1);

    Panel54 = new QWidget(PanelMultipage);
    Panel54->setObjectName(QStringLiteral("Panel54"));
    top->addWidget(Panel54, 1);
    auto *preview = new QVBoxLayout(Panel54);
    IEV_multi_add_del = new ImageView(Panel54);
    IEV_multi_add_del->setObjectName(QStringLiteral("IEV_multi_add_del"));
    IEV_multi_add_del->setMinimumSize(100, 100);
    preview->addWidget(IEV_multi_add_del, 1);
    auto *add_delete = new QHBoxLayout;
    preview->addLayout(add_delete);
    const auto command = [this](QWidget *parent, const QString &name) {
        QToolButton *button = make_tool_button(parent, name, QString(), text_button_look);
        return button;
    };
    auto *add_column = new QVBoxLayout;
    SB_ADD_to_multi = command(Panel54, QStringLiteral("SB_ADD_to_multi"));
    Label51 = new QLabel(Panel54);
    Label51->setObjectName(QStringLiteral("Label51"));
    add_column->addWidget(SB_ADD_to_multi);
    add_column->addWidget(Label51);
    auto *delete_column = new QVBoxLayout;
    SB_DEL_from_multi = command(Panel54, QStringLiteral("SB_DEL_from_multi"));
    Label35 = new QLabel(Panel54);
    Label35->setObjectName(QStringLiteral("Label35"));
    delete_column->addWidget(SB_DEL_from_multi);
    delete_column->addWidget(Label35);
    add_delete->addLayout(add_column, 1);
    add_delete->addLayout(delete_column, 1);

    Label29 = new QLabel(PanelMultipage);
    Label29->setObjectName(QStringLiteral("Label29"));
    page->addWidget(Label29);
    Panel59 = new QWidget(PanelMultipage);
    Panel59->setObjectName(QStringLiteral("Panel59"));
    page->addWidget(Panel59);
    auto *pages_row = new QHBoxLayout(Panel59);
    pages_row->setContentsMargins(0, 0, 0, 0);
    PanelDOC_pages = new QWidget(Panel59);
    PanelDOC_pages->setObjectName(QStringLiteral("PanelDOC_pages"));
    pages_row->addWidget(PanelDOC_pages, 1);
    auto *order = new QVBoxLayout;
    pages_row->addLayout(order);
    SB_multi_first = command(Panel59, QStringLiteral("SB_multi_first"));
    SB_multi_prev = command(Panel59, QStringLiteral("SB_multi_prev"));
    SB_multi_next = command(Panel59, QStringLiteral("SB_multi_next"));
    SB_multi_last = command(Panel59, QStringLiteral("SB_multi_last"));
    int step = 0;
    for (QToolButton *button : {SB_multi_first, SB_multi_prev, SB_multi_next, SB_multi_last}) {
        order->addWidget(button);
        // Each handler keeps its own number, taken before the increment: 0 first, 1 previous, 2
        // next, 3 last. MovePage decodes these numbers, so the order of the buttons in this loop
        // must match it.
        connect(button, &QToolButton::clicked, this, [this, move = step++] { MovePage(move); });
    }
    SB_set_main_multipage = command(Panel59, QStringLiteral("SB_set_main_multipage"));
    order->addWidget(SB_set_main_multipage);
    PanelFilesNotUsed = new QWidget(PanelMultipage);
    PanelFilesNotUsed->setObjectName(QStringLiteral("PanelFilesNotUsed"));
    page->addWidget(PanelFilesNotUsed, 2);

    connect(SB_ADD_to_multi, &QToolButton::clicked, this, [this] { SB_ADD_to_multiClick(); });
    connect(SB_DEL_from_multi, &QToolButton::clicked, this, [this] { SB_DEL_from_multiClick(); });
    connect(SB_set_main_multipage, &QToolButton::clicked, this, [this] { SB_set_main_multipageClick(); });
    connect(IEV_multi_add_del, &ImageView::double_clicked, this, [this] {
        if (previewed_row >= 0)
            shell_windows().show_small_view_row(previewed_list, previewed_row);
    });
    connect(IEV_main_multi, &ImageView::double_clicked, this, [this] {
        if (main_item >= 0)
            shell_windows().show_small_view_row(photo_list, main_item);
    });
    IEV_multi_add_del->installEventFilter(this);
    Panel54->installEventFilter(this);

    // ---- The page of a photo that cannot be a main photo
    auto *reason = new QVBoxLayout(PanelNotEditable);
    Label37 = new QLabel(PanelNotEditable);
    Label37->setObjectName(QStringLiteral("Label37"));
    Label37->setAlignment(Qt::AlignCenter);
    Label37->setWordWrap(true);
    SpeedButtonGoToMainMulti = command(PanelNotEditable, QStringLiteral("SpeedButtonGoToMainMulti"));
    CheckBoxSetUsial = new QCheckBox(PanelNotEditable);
    CheckBoxSetUsial->setObjectName(QStringLiteral("CheckBoxSetUsial"));
    reason->addStretch(1);
    reason->addWidget(Label37);
    reason->addStretch(1);
    reason->addWidget(SpeedButtonGoToMainMulti, 0, Qt::AlignCenter);
    reason->addWidget(CheckBoxSetUsial, 0, Qt::AlignCenter);
    reason->addStretch(1);
    connect(SpeedButtonGoToMainMulti, &QToolButton::clicked, this, [this] { SpeedButtonGoToMainMultiClick(); });
    connect(CheckBoxSetUsial, &QCheckBox::clicked, this, [this] { CheckBoxSetUsialClick(); });
    PanelMultipage->hide();
}

// The upper list holds the pages, the lower one the files that could become pages. The signals are
// connected after the set-up calls, so those reach no click handler.
void MultipagePage::make_lists()
{
    page_entries = new LBIEMV;
    // A double click opens the list's own viewer.
    page_entries->create_simple(PanelDOC_pages, QStringLiteral("U"), 1, 0, 0);
    page_entries->init_thumb_size(page_thumbnail_height);
    page_entries->set_caption(QStringLiteral("K"));
    page_entries->apply_view_command(view_pictures_only);
    candidate_entries = new LBIEMV;
    candidate_entries->create_simple(PanelFilesNotUsed, QStringLiteral("V"), 1, 0, 0);
    candidate_entries->set_caption(QStringLiteral("L"));
    candidate_entries->apply_view_command(view_list_and_pictures);
    connect(page_entries, &LBIEMV::clicked, this, [this] { PanelDOC_pagesClick(); });
    connect(candidate_entries, &LBIEMV::clicked, this, [this] { PanelFilesNotUsedClick(); });
}

// Sets the fixed texts and no others: Label3, Label8, Label9 and Label37 depend on the photo shown
// and are written where it changes. The lists and the selection are left alone, so it may run
// again.
void MultipagePage::SetTexts()
{
    Label29->setText(t_stranicy_dokumenta_krome_osnovnoj);
    Label11->setText(t_raspolozhenie_spiska_stranic_pri_prosmotre);
    SB_ADD_to_multi->setText(t_dobavit_stranicu_2);
    Label51->setText(t_dobavit_v_spisok_stranic_mnogostranichnogo_foto);
    SB_DEL_from_multi->setText(t_udalit_2);
    Label35->setText(t_udalit_iz_spiska_stranic_mnogostranichnogo_foto);
    SB_multi_first->setText(t_v_nachalo_spiska);
    SB_multi_prev->setText(t_k_nachalu);
    SB_multi_next->setText(t_k_koncu);
    SB_multi_last->setText(t_v_konec_spiska);
    SB_set_main_multipage->setText(t_sdelat_osnovnym);
    SpeedButtonGoToMainMulti->setText(t_perejti_k_osnovnomu_foto);
    CheckBoxSetUsial->setText(t_ustanovit_status_obychnoe_foto);
    pages.setTabText(pages.indexOf(&sheet), t_mnogostranichnoe_foto);
}

void MultipagePage::LayOutPanels()
{
    Bevel6->setFixedHeight(5);
    Panel59->setFixedHeight(pages_panel_height);
    // The main view a little narrower than high, fitted without enlarging.
    IEV_main_multi->setMinimumWidth(IEV_main_multi->minimumHeight() - 10);
    fit_view_capped(IEV_main_multi);
}

bool MultipagePage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Panel16 || watched == Panel10 || watched == Panel28) {
            QRadioButton *radio = watched == Panel16 ? RB_multi_0 : watched == Panel10 ? RB_multi_1 : RB_multi_2;
            // setChecked does not emit clicked, so the handler is called by hand to store the
            // choice.
            radio->setChecked(true);
            RB_multi_1Click();
        } else if (watched == IEV_multi_add_del || watched == Panel54) {
            // A click on the preview keeps what it shows and the buttons as they are.
            UpdateMultipageButtons();
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool MultipagePage::sheet_shown() const
{
    // Being the current tab is not enough: the tab may also be hidden from the bar.
    return pages.currentWidget() == &sheet && pages.isTabVisible(pages.indexOf(&sheet));
}

// ---- Showing the page

void MultipagePage::ShowMultipagePage()
{
    // Everything is reset before the first return, so that a handler called on the not-editable
    // panel, or a double click on the preview, finds no row of the photo shown before.
    main_item = -1;
    previewed_list = 0;
    previewed_row = -1;
    Label8->clear();
    Label9->clear();
    Label3->clear();
    clear_image_view(IEV_multi_add_del);
    const ConnectionEntry &entry = state.current_entry;
    // Editing needs exactly one marked entry with a real row. With none or several marked, one_row
    // is false and the not-editable panel comes up without a row.
    const bool one_row = sheet_shown() && state.marked_count == 1 && entry.list > 0 && entry.row >= 0;
    if (one_row && (entry.list != photo_list || !row_exists(photo_list, entry.row))) {
        show_internal_error(main_row_fault);
        show_not_editable(-1);
        return;
    }
    VIC2_ELEMENT *element = one_row ? archive_row(photo_list, entry.row) : nullptr;
    // A photo whose illustration flag is set is not edited as a main photo; its row is passed on
    // so that the panel can offer the way to its main photo.
    if (!element || element->illustration_only != 0) {
        show_not_editable(element ? entry.row : -1);
        return;
    }
    main_item = entry.row;
    PanelNotEditable->hide();
    PanelMultipage->show();
    Label8->setText(t_fajl_3 + name_part_of(photo_file_path(main_item)) + QLatin1Char(']'));
    Label9->setText(row_title(photo_list, main_item));
    clear_image_view(IEV_main_multi);
    if (show_item_image(photo_list, main_item, IEV_main_multi, fit_none))
        fit_view_capped(IEV_main_multi);

    page_entries->clear();
    candidate_entries->clear();
    page_rows.clear();
    // The page count comes from a checked copy of the row; the row itself is given back as it was.
    const VIC2_ELEMENT saved = *element;
    const int count = check_multipage_row(photo_list, main_item);
    // refs is a copy taken after the check, while settings refers to the saved row and so to the
    // values from before it. Both stay valid when the row is put back below.
    const std::vector<int> refs = multipage_pages(main_item);
    const std::vector<int> &settings = saved.pages.get();
    const int placement = count == 0 || settings.size() < 2 ? 0 : settings[1];
    // While armed is false RB_multi_1Click ignores the radios, so showing the stored placement is
    // not taken for a new choice and counted as a change.
    armed = false;
    (placement == 1 ? RB_multi_1 : placement == 2 ? RB_multi_2 : RB_multi_0)->setChecked(true);
    armed = true;
    // Bounded by both numbers: with a count of 5 and 3 references, 3 pages are listed. page_rows
    // mirrors the list, and the candidate loop below searches it.
    for (int i = 0; i < count && i < int(refs.size()); ++i) {
        page_entries->add_item(photo_list, refs[size_t(i)]);
        page_rows.add(photo_list, refs[size_t(i)]);
    }
    LBIEMV &files = host.main_list();
    for (int i = 0; i < files.count(); ++i) {
        int list = 0;
        int row = -1;
        files.entry_item_at(i, list, row);
        const VIC2_ELEMENT *candidate = list == photo_list ? archive_row(photo_list, row) : nullptr;
        // Candidates are the photos of the main file list except the main photo itself, its
        // present pages and photos that are multipage themselves. page_rows must be complete by
        // now, or a page would show up in both lists.
        if (candidate && row != main_item && page_rows.find(photo_list, row) < 0 && !candidate->is_multipage())
            candidate_entries->add_item(photo_list, row);
    }
    *archive_row(photo_list, main_item) = saved;
    page_entries->apply_view_command(view_pictures_only);
    candidate_entries->apply_view_command(view_list_and_pictures);

    page_entries->select_none();
    candidate_entries->select_none();
    // These two are set before the preview call, which ends in UpdateMultipageButtons and copies
    // their state to the labels. The call with row -1 leaves the preview empty.
    SB_ADD_to_multi->setEnabled(false);
    SB_DEL_from_multi->setEnabled(false);
    PreviewMultipageEntry(0, -1);
}

// Takes the row of an illustration photo, or -1 when there is no such photo to name. With -1
// another text shows, and both the button and the check box are hidden.
void MultipagePage::show_not_editable(int row)
{
    PanelMultipage->hide();
    PanelNotEditable->show();
    const VIC2_ELEMENT *element = row >= 0 ? archive_row(photo_list, row) : nullptr;
    Label37->setText(element && element->illustration_only != 0 ? t_fajl_tolko_dlya_illyustracii_ne_mozhet_byt_mnogostranichnym
                                                                 : t_fajl_osnovnogo_izobrazheniya_ne_vybran);
    SpeedButtonGoToMainMulti->setVisible(element != nullptr);
    // The box works as a one-time command, so it comes up unticked each time.
    armed = false;
    CheckBoxSetUsial->setChecked(false);
    armed = true;
    CheckBoxSetUsial->setVisible(state.marked_count == 1 && element && element->illustration_only != 0);
}

int MultipagePage::selected_page() const
{
    return page_entries->current;
}

void MultipagePage::UpdateMultipageButtons()
{
    Label51->setEnabled(SB_ADD_to_multi->isEnabled());
    Label35->setEnabled(SB_DEL_from_multi->isEnabled());
    // With four pages and the last one selected, p is 3 and c is 4: first and previous work, next
    // and last do not. With nothing selected p is below zero and all five buttons are off.
    const int p = selected_page();
    const int c = page_entries->count();
    SB_multi_next->setEnabled(p >= 0 && p < c - 1);
    SB_multi_last->setEnabled(p >= 0 && p < c - 1);
    SB_multi_first->setEnabled(p > 0);
    SB_multi_prev->setEnabled(p > 0);
    SB_set_main_multipage->setEnabled(p >= 0);
    // The list leaves out the main photo, hence the one added: four entries show as 5.
    Label3->setText(t_kolichestvo_stranic + QString::number(c + 1));
}

// The view is cleared first, so a row of another list or a row of -1 leaves it empty. The buttons
// are updated in either case.
void MultipagePage::PreviewMultipageEntry(int list, int row)
{
    clear_image_view(IEV_multi_add_del);
    if (list == photo_list && row >= 0)
        show_photo_row_small_photo(row, IEV_multi_add_del, true);
    UpdateMultipageButtons();
}

// ---- Selecting

void MultipagePage::PanelDOC_pagesClick()
{
    SB_ADD_to_multi->setEnabled(false);
    int list = 0;
    int row = -1;
    const int index = selected_page();
    if (index >= 0)
        page_entries->entry_item_at(index, list, row);
    previewed_list = list;
    previewed_row = list > 0 ? row : -1;
    SB_DEL_from_multi->setEnabled(previewed_row >= 0);
    candidate_entries->select_none();
    PreviewMultipageEntry(previewed_list, previewed_row);
}

void MultipagePage::PanelFilesNotUsedClick()
{
    // A click that selects nothing, or the call after an addition, falls back to the neighbour in
    // the main file list.
    if (candidate_entries->current < 0)
        preselect_candidate();
    int list = 0;
    int row = -1;
    if (candidate_entries->current >= 0)
        candidate_entries->entry_item_at(candidate_entries->current, list, row);
    previewed_list = list;
    previewed_row = list > 0 ? row : -1;
    SB_ADD_to_multi->setEnabled(previewed_row >= 0);
    SB_DEL_from_multi->setEnabled(false);
    // Done before the preview, whose button update reads this list's selection: with none, the
    // order buttons go off.
    page_entries->select_none();
    PreviewMultipageEntry(previewed_list, previewed_row);
}

// The entry after the main file list's current one (before it at the list's end) is offered
// when it is a candidate; otherwise none is.
void MultipagePage::preselect_candidate()
{
    LBIEMV &files = host.main_list();
    const int current = files.current;
    const int count = files.count();
    if (current < 0 || count < 2)
        return;
    // Of five entries, current entry 1 gives 2, and entry 4, the last, gives 3.
    const int neighbour = current + 1 < count ? current + 1 : current - 1;
    int list = 0;
    int row = -1;
    files.entry_item_at(neighbour, list, row);
    if (list != photo_list)
        return;
    const int index = candidate_entries->find_item(photo_list, row, 0);
    if (index >= 0)
        candidate_entries->select_entry(index);
}

// ---- Adding, removing, ordering

void MultipagePage::SB_ADD_to_multiClick()
{
    const int index = candidate_entries->current;
    int list = 0;
    int row = -1;
    if (main_item < 0 || index < 0 || candidate_entries->entry_item_at(index, list, row) == 0 || list != photo_list
        || row < 0)
        return;
    // The archive decides: on a refusal both lists stay as they were. On success the row goes to
    // the end of the page list, as its reference does in the archive.
    if (!add_multipage_page(main_item, row))
        return;
    page_entries->add_item(photo_list, row);
    page_rows.add(photo_list, row);
    candidate_entries->delete_entry(index);
    candidate_entries->select_none();
    // Nothing is selected now, so this may offer another candidate, and it sets the buttons to
    // fit.
    PanelFilesNotUsedClick();
}

void MultipagePage::SB_DEL_from_multiClick()
{
    const int index = selected_page();
    int list = 0;
    int row = -1;
    if (main_item < 0 || index < 0 || page_entries->entry_item_at(index, list, row) == 0 || list != photo_list
        || row < 0)
        return;
    if (!remove_multipage_page(main_item, row))
        return;
    // The row moves back to the candidates without a rebuild of the page; page_rows follows below,
    // so that it keeps mirroring the page list.
    candidate_entries->add_item(photo_list, row);
    page_entries->delete_entry(index);
    const int at = page_rows.find(photo_list, row);
    if (at >= 0)
        page_rows.remove_at(at);
    page_entries->select_none();
    PanelDOC_pagesClick();
}

void MultipagePage::MovePage(int command)
{
    const int p = selected_page();
    const int c = page_entries->count();
    // With four pages and p at 3, command 1 gives 2, while 2 gives 4, beyond the end, and 3 gives
    // p itself; the last two are refused below, as is a move with no page selected.
    const int target = command == 0 ? 0 : command == 1 ? p - 1 : command == 2 ? p + 1 : c - 1;
    if (main_item < 0 || p < 0 || p >= c || target < 0 || target >= c || target == p)
        return;
    page_entries->swap_entries(p, target, 1, 1);
    // The order is read back from the list after the move, so the archive takes what the list
    // shows.
    std::vector<int> order;
    page_rows.clear();
    for (int i = 0; i < c; ++i) {
        int list = 0;
        int row = -1;
        page_entries->entry_item_at(i, list, row);
        order.push_back(row);
        page_rows.add(list, row);
    }
    set_multipage_order(main_item, order);
    UpdateMultipageButtons();
}

// ---- Placement, the main photo, status

void MultipagePage::RB_multi_1Click()
{
    // The three radios and their pictures all come here. For a row without page settings
    // set_multipage_placement stores nothing.
    if (!armed || main_item < 0)
        return;
    set_multipage_placement(main_item, RB_multi_1->isChecked() ? 1 : RB_multi_2->isChecked() ? 2 : 0);
}

void MultipagePage::SB_set_main_multipageClick()
{
    const int index = selected_page();
    int list = 0;
    int row = -1;
    if (main_item < 0 || index < 0 || page_entries->entry_item_at(index, list, row) == 0 || list != photo_list)
        return;
    LBIEMV &files = host.main_list();
    // Looked up before the archive changes: the new main photo is selected in the main file list
    // afterwards, so a page that is not listed there is refused with nothing changed.
    const int entry = files.find_item(photo_list, row, 0);
    if (entry < 0 || !make_page_main(main_item, row))
        return;
    files.unmark_all();
    files.mark_entry(entry, true);
    files.select_entry(entry);
    host.list_click();
}

void MultipagePage::CheckBoxSetUsialClick()
{
    if (!armed || !CheckBoxSetUsial->isChecked())
        return;
    // main_item is -1 on this panel, so the row comes from the current entry.
    const ConnectionEntry &entry = state.current_entry;
    VIC2_ELEMENT *element = entry.list == photo_list ? archive_row(photo_list, entry.row) : nullptr;
    if (!element)
        return;
    // Only the flag is reset; the row's references to its main photos stay.
    element->illustration_only = 0;
    count_archive_change(0);
    host.list_click();
}

void MultipagePage::SpeedButtonGoToMainMultiClick()
{
    const ConnectionEntry &entry = state.current_entry;
    if (entry.list != photo_list || entry.row < 0)
        return;
    const std::vector<int> mains = main_photos_of_page(entry.row);
    if (mains.empty()) {
        show_message(t_takoe_foto_ne_najdeno);
        return;
    }
    // The first answer keeps this one, the other takes the second. With three main photos the
    // message names 3, and the choice is still between the first two.
    int chosen = mains.front();
    if (mains.size() > 1
        && !ask_custom(2, t_k_pervomu_foto, t_ko_vtoromu_foto,
                       t_eto_foto_stranica_neskolkih + QString::number(mains.size()) + t_mnogostranichnyh_foto))
        chosen = mains[1];
    LBIEMV &files = host.main_list();
    const int index = files.find_item(photo_list, chosen, 0);
    // A photo in the list is selected in place; when it is absent the user is asked before the
    // host goes to it.
    if (index >= 0) {
        files.unmark_all();
        files.mark_entry(index, true);
        files.select_entry(index);
        host.list_click();
        return;
    }
    if (ask_yes_no(t_osnovnoe_foto_otsutstvuet_v_etom_spiske_perejti_v))
        host.go_to_row_file(photo_list, chosen);
}
