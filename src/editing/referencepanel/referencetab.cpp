/*
 * Builds a page of list buttons, a check list of rows and action buttons, and turns clicks on them
 * into calls on a ReferencePanel that does the work. The tab kind picks one of two button layouts,
 * and the rest of the page is the same for both. The constructor creates and wires the widgets;
 * bind_reference_panel then hands them to the panel, which acts on the controls bound last, so a
 * tab has to be bound before its clicks mean its own list. Resizes reach the captions, fonts and
 * bottom bar through one event filter.
 */
#include "editing/referencepanel/referencetab.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <QToolButton>

#include <algorithm>

#include "editing/referencepanel/checklistbox.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "services/bevel.h"
#include "services/popupatcursor.h"
#include "services/popupmenulines.h"
#include "services/textfit.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int small_button_size = 22;
constexpr int small_button_top = 1;
// Each left edge is the one before plus the button size and a gap of 1: 1 + 22 + 1 = 24, then 24 +
// 22 + 1 = 47. A change of small_button_size needs new values here.
constexpr std::array<int, 3> small_button_lefts = {1, 24, 47};
constexpr int initial_columns = 2;
// The lists of the window's list menu, in its order.
constexpr std::array<int, 5> menu_lists
    = {person_list, group_list, school_list, school_years_list, event_list};
// The lists the connection editor's menu of further lists offers, in its order.
constexpr std::array<int, 4> further_lists = {13, 14, 15, 16};
// The connection editor's bar of list buttons.
constexpr int connection_top_height = 46;

// The info buttons' pictures: a small photo (a frame over hills under a sun), struck through
// in red on the button that does not show it.
QIcon row_photo_picture(bool shown)
{
    constexpr int side = 16;
    QPixmap picture(side, side);
    // A new pixmap holds undefined pixels, so it is cleared before anything is drawn; what the
    // picture leaves free stays transparent.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.setBrush(QColor(200, 225, 245));
    // The half coordinates centre the 1 wide pen on whole pixels: the left edge at 1.5 covers 1 to
    // 2, so the frame stays sharp under antialiasing.
    painter.drawRect(QRectF(1.5, 3.5, 13, 10));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(70, 150, 70));
    painter.drawPolygon(
        QPolygonF({QPointF(2, 13), QPointF(6, 8), QPointF(9, 11), QPointF(11, 9), QPointF(14, 13)}));
    painter.setBrush(QColor(240, 190, 40));
    painter.drawEllipse(QPointF(11, 6.5), 1.5, 1.5);
    // The stroke is drawn last so that it lies over the hills and the sun.
    if (!shown) {
        painter.setPen(QPen(QColor(200, 30, 30), 2));
        painter.drawLine(QPointF(1.5, 14.5), QPointF(14.5, 1.5));
    }
    return QIcon(picture);
}

// Hands back the same pointer with its own type, so a widget can be created, named and stored in
// one expression.
template<class W> W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// The parent owns the button. The expanding width lets the buttons of a row share the room; the
// connection editor's bar replaces this policy with its own.
QToolButton *button(QWidget *parent, const char *name)
{
    auto *b = named(new QToolButton(parent), QLatin1String(name));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return b;
}

} // namespace

ReferenceTab::ReferenceTab(ReferencePanel &panel, ReferenceTabKind kind, QWidget *parent)
    : QWidget(parent)
    , panel(panel)
    , tab_kind(kind)
{
    // The order matters: connect_controls reads the button members, so they have to exist by then.
    // Nothing here calls the panel to take the controls; that waits for bind_reference_panel.
    build_controls();
    connect_controls();
}

void ReferenceTab::build_controls()
{
    setObjectName(tab_kind == ReferenceTabKind::file_service ? QStringLiteral("Panel_Right_BKG_REF")
                                                             : QStringLiteral("PanelSetRef_host"));
    // The tab filters its own events too, so its resize is handled in eventFilter together with
    // those of its child panels.
    installEventFilter(this);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    PanelSetRef = named(new QFrame(this), QStringLiteral("PanelSetRef"));
    root->addWidget(PanelSetRef);
    // This layout has to be in place before the button builders run: they fetch it with
    // owner->layout() and cast it to QVBoxLayout. They also add their bars to it first, which puts
    // the buttons above the check list.
    auto *column = new QVBoxLayout(PanelSetRef);
    column->setContentsMargins(0, 0, 0, 0);

    if (tab_kind == ReferenceTabKind::file_service)
        build_file_service_buttons(PanelSetRef);
    else
        build_connection_editor_buttons(PanelSetRef);
    // Both builders create PanelSelectList, so the filter can be installed here once for either
    // kind, but not before they have run.
    PanelSelectList->installEventFilter(this);

    CLB_ref = named(new CheckListBox(PanelSetRef), QStringLiteral("CLB_ref"));
    CLB_ref->set_columns(initial_columns);
    // The stretch of 1 gives the list the height left over by the bars above and below it.
    column->addWidget(CLB_ref, 1);

    PanelSetRef_BOTT = named(new QFrame(PanelSetRef), QStringLiteral("PanelSetRef_BOTT"));
    auto *bottom = new QHBoxLayout(PanelSetRef_BOTT);
    bottom->setContentsMargins(0, 0, 0, 0);
    SB_create_pos_ref = button(PanelSetRef_BOTT, "SB_create_pos_ref");
    SB_add_to_pos_ref = button(PanelSetRef_BOTT, "SB_add_to_pos_ref");
    SB_clear_poss_ref = button(PanelSetRef_BOTT, "SB_clear_poss_ref");
    SB_add_line_to_poss_ref = button(PanelSetRef_BOTT, "SB_add_line_to_poss_ref");
    SB_create_line = button(PanelSetRef_BOTT, "SB_create_line");
    for (QToolButton *b :
         {SB_create_pos_ref, SB_add_to_pos_ref, SB_clear_poss_ref, SB_add_line_to_poss_ref, SB_create_line})
        bottom->addWidget(b);
    column->addWidget(PanelSetRef_BOTT);
    PanelSetRef_BOTT->installEventFilter(this);
    // The bevels join no layout and start hidden. They only get their names and parent here; the
    // panel receives them as button frames when the tab is bound.
    for (int i = 0; i < int(BB_PR.size()); ++i) {
        BB_PR[std::size_t(i)] = named(new Bevel(PanelSetRef_BOTT), QStringLiteral("BB_PR_%1").arg(i));
        BB_PR[std::size_t(i)]->hide();
    }
    BevelDX = named(new Bevel(PanelSetRef), QStringLiteral("BevelDX"));
    BevelDX->hide();

    PopupMenuColomns = named(new QMenu(this), QStringLiteral("PopupMenuColomns"));
    // Names count from 1 while the array counts from 0, so NCLM[2] is "NCLM_3". NCLM_1Click reads
    // the number of columns out of that name, so the names must keep this form. The texts stay
    // empty until the menu is opened.
    for (int n = 1; n <= int(NCLM.size()); ++n) {
        NCLM[std::size_t(n - 1)] = PopupMenuColomns->addAction(QString());
        NCLM[std::size_t(n - 1)]->setObjectName(QStringLiteral("NCLM_%1").arg(n));
    }
}

// Creates the pair without placing it: the file service sets its geometry by hand, the connection
// editor puts it in a layout. SB_info_visible_NO starts pressed, so showing no photo is the
// initial choice.
void ReferenceTab::make_info_buttons(QWidget *owner)
{
    SB_info_visible = named(new QToolButton(owner), QStringLiteral("SB_info_visible"));
    SB_info_visible->setCheckable(true);
    SB_info_visible->setToolTip(t_otobrazhat_foto_vybrannoj_stroki_spiska);
    SB_info_visible->setIcon(row_photo_picture(true));
    SB_info_visible_NO = named(new QToolButton(owner), QStringLiteral("SB_info_visible_NO"));
    SB_info_visible_NO->setIcon(row_photo_picture(false));
    SB_info_visible_NO->setCheckable(true);
    SB_info_visible_NO->setChecked(true);
    SB_info_visible_NO->setToolTip(t_ne_otobrazhat_foto_vybrannoj_stroki_spiska);
}

// The three small buttons over a grid of nine list buttons, of which SBL_2 is a spare.
void ReferenceTab::build_file_service_buttons(QFrame *owner)
{
    auto *column = static_cast<QVBoxLayout *>(owner->layout());
    PanelTopButtons = named(new QFrame(owner), QStringLiteral("PanelTopButtons"));
    // The height is 22 + 2 * 1 = 24. This panel has no layout, so its three buttons stay unplaced
    // until prepare_reference_buttons sets their geometry.
    PanelTopButtons->setFixedHeight(small_button_size + 2 * small_button_top);
    SB_colmn_number = named(new QToolButton(PanelTopButtons), QStringLiteral("SB_colmn_number"));
    SB_colmn_number->setText(QStringLiteral("||"));
    make_info_buttons(PanelTopButtons);
    column->addWidget(PanelTopButtons);

    PanelSelectList = named(new QFrame(owner), QStringLiteral("PanelSelectList"));
    auto *lists = new QGridLayout(PanelSelectList);
    lists->setContentsMargins(0, 0, 0, 0);
    SB_poss_ref = button(PanelSelectList, "SB_poss_ref");
    SB_ppl_ref = button(PanelSelectList, "SB_ppl_ref");
    SB_group_ref = button(PanelSelectList, "SB_group_ref");
    SB_obj_ref = button(PanelSelectList, "SB_obj_ref");
    SB_obj2_ref = button(PanelSelectList, "SB_obj2_ref");
    SB_evt_ref = button(PanelSelectList, "SB_evt_ref");
    SB_evt2_ref = button(PanelSelectList, "SB_evt2_ref");
    SB_other_ref = button(PanelSelectList, "SB_other_ref");
    SBL_2 = button(PanelSelectList, "SBL_2");
    const std::array<QToolButton *, 9> list_buttons
        = {SB_poss_ref, SB_ppl_ref,  SB_group_ref, SB_obj_ref, SB_obj2_ref,
           SB_evt_ref,  SB_evt2_ref, SB_other_ref, SBL_2};
    // Five buttons to a row: SB_evt_ref, at index 5, opens the second row, and SB_other_ref, at
    // index 7, lands in row 1, column 2. The order of the array is therefore the order on screen.
    for (int i = 0; i < int(list_buttons.size()); ++i)
        lists->addWidget(list_buttons[std::size_t(i)], i / 5, i % 5);
    // The spare list button takes the panel's hint for the columns and shows no list.
    SBL_2->hide();
    column->addWidget(PanelSelectList);
}

// One bar: the five list buttons, then the columns button and the two info buttons.
void ReferenceTab::build_connection_editor_buttons(QFrame *owner)
{
    auto *column = static_cast<QVBoxLayout *>(owner->layout());
    PanelSetRef_TOP = named(new QFrame(owner), QStringLiteral("PanelSetRef_TOP"));
    PanelSetRef_TOP->setFixedHeight(connection_top_height);
    PanelSetRef_TOP->installEventFilter(this);
    auto *top = new QHBoxLayout(PanelSetRef_TOP);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(2);
    PanelSelectList = named(new QFrame(PanelSetRef_TOP), QStringLiteral("PanelSelectList"));
    auto *lists = new QHBoxLayout(PanelSelectList);
    lists->setContentsMargins(0, 0, 0, 0);
    lists->setSpacing(1);
    SB_poss_ref = button(PanelSelectList, "SB_poss_ref");
    SB_ppl_ref = button(PanelSelectList, "SB_ppl_ref");
    SB_obj_ref = button(PanelSelectList, "SB_obj_ref");
    SB_evt_ref = button(PanelSelectList, "SB_evt_ref");
    SB_other_ref = button(PanelSelectList, "SB_other_ref");
    for (QToolButton *b : {SB_poss_ref, SB_ppl_ref, SB_obj_ref, SB_evt_ref, SB_other_ref}) {
        // Turns round the policy set by button(): here the width follows the caption and the
        // height fills the bar.
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        lists->addWidget(b);
    }
    // The first button takes the room the fitted captions leave.
    SB_poss_ref->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The list buttons get all spare width; the columns and info buttons beside them keep the
    // width they need.
    top->addWidget(PanelSelectList, 1);

    PanelViewListRegime = named(new QFrame(PanelSetRef_TOP), QStringLiteral("PanelViewListRegime"));
    auto *regime = new QVBoxLayout(PanelViewListRegime);
    regime->setContentsMargins(0, 0, 0, 0);
    regime->setSpacing(1);
    SBL_2 = named(new QToolButton(PanelViewListRegime), QStringLiteral("SBL_2"));
    SBL_2->setText(QStringLiteral("||||"));
    auto *info = new QHBoxLayout;
    info->setSpacing(1);
    make_info_buttons(PanelViewListRegime);
    info->addWidget(SB_info_visible);
    info->addWidget(SB_info_visible_NO);
    regime->addWidget(SBL_2);
    regime->addLayout(info);
    top->addWidget(PanelViewListRegime);
    column->addWidget(PanelSetRef_TOP);

    PopupMenuSelectList = named(new QMenu(this), QStringLiteral("PopupMenuSelectList"));
    const std::array<const char *, 4> names = {"SL_doc", "SL_nature", "SL_dop", "SL_dop2"};
    // SL, names and further_lists run in parallel: the entry at index i stands for
    // further_lists[i], both for its text and for the list it opens. The order of one cannot
    // change without the others.
    for (std::size_t i = 0; i < SL.size(); ++i) {
        SL[i] = PopupMenuSelectList->addAction(QString());
        SL[i]->setObjectName(QLatin1String(names[i]));
    }
}

void ReferenceTab::connect_controls()
{
    // One table serves both kinds of tab. A button that is null is skipped, and so is a null
    // handler, which leaves that button without a reaction of its own.
    const std::array<std::pair<QToolButton *, void (ReferenceTab::*)()>, 18> handlers = {{
        {SB_poss_ref, &ReferenceTab::SB_poss_refClick},
        {SB_ppl_ref, &ReferenceTab::SB_ppl_refClick},
        {SB_group_ref, &ReferenceTab::SB_group_refClick},
        {SB_obj_ref, &ReferenceTab::SB_obj_refClick},
        {SB_obj2_ref, &ReferenceTab::SB_obj2_refClick},
        {SB_evt_ref, &ReferenceTab::SB_evt_refClick},
        {SB_evt2_ref, &ReferenceTab::SB_evt2_refClick},
        {SB_other_ref, &ReferenceTab::SB_other_refClick},
        {SB_add_line_to_poss_ref, &ReferenceTab::SB_add_line_to_poss_refClick},
        {SB_create_pos_ref, &ReferenceTab::SB_create_pos_refClick},
        {SB_add_to_pos_ref, &ReferenceTab::SB_add_to_pos_refClick},
        {SB_clear_poss_ref, &ReferenceTab::SB_clear_poss_refClick},
        {SB_create_line, &ReferenceTab::SB_create_lineClick},
        {SB_info_visible, &ReferenceTab::SB_info_visibleClick},
        {SB_info_visible_NO, &ReferenceTab::SB_info_visible_NOClick},
        {SB_colmn_number, &ReferenceTab::SB_colmn_numberClick},
        // The file service's SBL_2 is a spare list button; the connection editor's opens the
        // columns menu.
        {SBL_2, tab_kind == ReferenceTabKind::connection_editor ? &ReferenceTab::SB_colmn_numberClick : nullptr},
        {nullptr, nullptr},
    }};
    for (const auto &[control, handler] : handlers)
        if (control && handler)
            connect(control, &QToolButton::clicked, this, handler);
    // A mouse click on a check box arrives through both signals, while a tick made with the space
    // bar gives only check_clicked. That is why each of the two handlers updates the buttons
    // itself.
    connect(CLB_ref, &QListWidget::itemClicked, this, [this] { CLB_refClick(); });
    connect(CLB_ref, &CheckListBox::check_clicked, this, [this](int line) { CLB_refClickCheck(line); });
    for (QAction *item : NCLM)
        connect(item, &QAction::triggered, this, [this, item] { NCLM_1Click(item); });
    for (std::size_t i = 0; i < SL.size(); ++i)
        if (QAction *item = SL[i]) {
            // The list number is captured rather than the index, so SL[1] calls SL_docClick with
            // 14.
            const int list = further_lists[i];
            connect(item, &QAction::triggered, this, [this, list] { SL_docClick(list); });
        }
}

// Hands over plain pointers: the widgets stay owned by this tab through their Qt parents, so the
// panel may use them only while the tab lives. Calling it again makes this tab the one the panel
// drives, for instance after another host has bound its controls.
void ReferenceTab::bind_reference_panel()
{
    const bool file_service = tab_kind == ReferenceTabKind::file_service;
    ReferencePanelControls controls;
    // The panel is given the bar of list buttons only in the connection editor; the file service
    // arranges and fits its own.
    controls.top_panel = file_service ? nullptr : PanelSelectList;
    controls.bottom_panel = PanelSetRef_BOTT;
    controls.possible_list_button = SB_poss_ref;
    controls.persons_button = SB_ppl_ref;
    controls.objects_button = SB_obj_ref;
    controls.events_button = SB_evt_ref;
    controls.other_lists_button = SB_other_ref;
    controls.sixth_list_button = SBL_2;
    controls.show_photo_button = SB_info_visible;
    controls.show_photo_partner = SB_info_visible_NO;
    controls.create_possible_button = SB_create_pos_ref;
    controls.add_checked_to_possible_button = SB_add_to_pos_ref;
    controls.clear_possible_button = SB_clear_poss_ref;
    controls.create_row_button = SB_create_line;
    controls.add_row_to_possible_button = SB_add_line_to_poss_ref;
    controls.row_list = CLB_ref;
    for (std::size_t i = 0; i < BB_PR.size(); ++i)
        controls.button_frames[i] = BB_PR[i];
    controls.frame_bevel = BevelDX;
    panel.bind(controls);
    // Set at every binding, on or off, because one panel can serve tabs of both kinds and would
    // otherwise keep the setting of the previous host.
    panel.ref_panel_set_split_switch(file_service);
}

// Takes the list names as they are at the time of the call, so a name changed later shows only
// after another call. The connection editor returns at once, since the panel writes its captions.
void ReferenceTab::prepare_reference_buttons()
{
    if (tab_kind != ReferenceTabKind::file_service)
        return;
    // Every list button reads its own list's name: the panel leaves the captions to this tab
    // while each of the lists 8, 10 and 12 has a button here.
    SB_poss_ref->setText(t_vse_spiski_3);
    SB_ppl_ref->setText(list_name(person_list));
    SB_obj_ref->setText(list_name(spare_list_9));
    SB_evt_ref->setText(list_name(school_years_list));
    SB_group_ref->setText(list_name(group_list));
    SB_obj2_ref->setText(list_name(school_list));
    SB_evt2_ref->setText(list_name(event_list));
    const std::array<QToolButton *, 3> small = {SB_colmn_number, SB_info_visible, SB_info_visible_NO};
    for (std::size_t i = 0; i < small.size(); ++i)
        small[i]->setGeometry(small_button_lefts[i], small_button_top, small_button_size, small_button_size);
    // Called directly so that the fonts fit the present width even when no resize follows.
    PanelSelectListResize();
}

void ReferenceTab::PanelSelectListResize()
{
    // The connection editor's captions are fitted by the panel itself, to the width the list
    // buttons have: a resize of the tab while the page is hidden leaves this panel at its old
    // width until the page is shown.
    if (tab_kind != ReferenceTabKind::file_service) {
        panel.ref_panel_set_captions();
        return;
    }
    // Measured on the whole tab, not on PanelSelectList, so the action buttons at the bottom get
    // the same size as the list buttons: a tab 450 wide gives 9 to all of them.
    const int size = reference_button_font_size(width());
    for (QToolButton *b : {SB_poss_ref, SB_ppl_ref, SB_obj_ref, SB_other_ref, SB_group_ref, SB_obj2_ref,
                           SB_evt_ref, SB_evt2_ref, SB_create_pos_ref, SB_add_to_pos_ref, SB_clear_poss_ref,
                           SB_add_line_to_poss_ref, SB_create_line})
        set_control_font_size(b, size);
}

// Watches resizes only and never swallows an event: the base filter answers false, so the widgets
// still handle what passes through here.
bool ReferenceTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == this) {
            emit resized();
            panel.ref_panel_set_captions();
        } else if (watched == PanelSelectList) {
            PanelSelectListResize();
        } else if (watched == PanelSetRef_BOTT) {
            // The bottom bar's frames lie outside its layout, so the panel has to arrange them
            // anew when the bar changes size.
            panel.ref_panel_layout();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- handlers

void ReferenceTab::SB_poss_refClick()
{
    panel.ref_panel_fill_rows(0);
}

void ReferenceTab::SB_ppl_refClick()
{
    panel.ref_panel_fill_rows(person_list);
}

void ReferenceTab::SB_group_refClick()
{
    panel.ref_panel_fill_rows(group_list);
}

// In the file service the list asked for here has to stay the one whose name
// prepare_reference_buttons writes on the button. With the split switch off, as in the connection
// editor, the same number is not limited to list 9 alone.
void ReferenceTab::SB_obj_refClick()
{
    panel.ref_panel_fill_rows(spare_list_9);
}

void ReferenceTab::SB_obj2_refClick()
{
    panel.ref_panel_fill_rows(school_list);
}

void ReferenceTab::SB_evt_refClick()
{
    panel.ref_panel_fill_rows(school_years_list);
}

void ReferenceTab::SB_evt2_refClick()
{
    panel.ref_panel_fill_rows(event_list);
}

// The file service builds a menu for the call and waits for its answer; the connection editor
// reuses PopupMenuSelectList, whose entries report through SL_docClick.
void ReferenceTab::SB_other_refClick()
{
    if (tab_kind == ReferenceTabKind::file_service) {
        MENU_POP_UP_2 menu;
        // List numbers serve as the item numbers, so the answer of the menu can be used as a list
        // without a lookup.
        for (const int list : menu_lists)
            menu.add_item(list, list_name(list));
        const int chosen = menu.show(0);
        // An answer that is not one of the offered lists, as when nothing was chosen, leaves the
        // rows as they are.
        if (std::find(menu_lists.begin(), menu_lists.end(), chosen) != menu_lists.end())
            show_chosen_list(chosen);
        return;
    }
    // The actions were created without text; the names are read at each opening, so a renamed list
    // shows its present name.
    for (std::size_t i = 0; i < SL.size(); ++i)
        SL[i]->setText(list_name(further_lists[i]));
    // Raised before the menu opens because SL_docClick lowers it on a choice. The test after the
    // call can then tell a dismissal from a choice already carried out, and does not press the old
    // button over the new list.
    other_lists_menu_open = 1;
    // The menu reports a dismissal at once: the button of the list shown is pressed again then,
    // not only when the mouse next crosses the list buttons.
    if (!popup_menu_above_cursor(PopupMenuSelectList) && other_lists_menu_open) {
        // A negative number only presses the button of the list shown; the rows are not filled
        // again.
        panel.ref_panel_select_list(-1);
        other_lists_menu_open = 0;
    }
}

// Shared by the four entries of the connection editor's menu. The flag goes down before the rows
// are filled, marking the menu as answered.
void ReferenceTab::SL_docClick(int list)
{
    other_lists_menu_open = 0;
    panel.ref_panel_fill_rows(list);
}

void ReferenceTab::show_chosen_list(int list)
{
    panel.ref_panel_fill_rows(list);
}

// A click on a line changes no reference; it only lets the panel bring the buttons in line with
// the row now current.
void ReferenceTab::CLB_refClick()
{
    panel.ref_panel_update_buttons();
}

void ReferenceTab::CLB_refClickCheck(int line)
{
    // The reference is changed first, so that the buttons are updated from the result and not from
    // the state before the tick.
    panel.ref_panel_toggle_reference(line);
    panel.ref_panel_update_buttons();
}

// Like the other action handlers it passes no row or list. The panel works on the controls it was
// last given, so this tab must be the one bound.
void ReferenceTab::SB_add_line_to_poss_refClick()
{
    panel.ref_panel_add_row_to_possible();
}

void ReferenceTab::SB_create_pos_refClick()
{
    panel.ref_panel_create_possible();
}

void ReferenceTab::SB_add_to_pos_refClick()
{
    panel.ref_panel_add_checked_to_possible();
}

void ReferenceTab::SB_clear_poss_refClick()
{
    panel.ref_panel_clear_possible();
}

void ReferenceTab::SB_create_lineClick()
{
    panel.ref_panel_create_row();
}

void ReferenceTab::SB_info_visibleClick()
{
    panel.ref_panel_show_row_info();
}

void ReferenceTab::SB_info_visible_NOClick() { }

// Opens the columns menu for SB_colmn_number and, in the connection editor, for SBL_2. The
// captions are written before each opening because the actions carry no text until then.
void ReferenceTab::SB_colmn_numberClick()
{
    const std::array<QString, 5> captions = {t_1_kolonka_v_spiske, t_2_kolonki_v_spiske, t_3_kolonki_v_spiske,
                                             t_4_kolonki_v_spiske, t_5_kolonok_v_spiske};
    for (std::size_t i = 0; i < NCLM.size(); ++i)
        NCLM[i]->setText(captions[i]);
    popup_menu_above_cursor(PopupMenuColomns);
}

void ReferenceTab::NCLM_1Click(QAction *item)
{
    // The digit in the item's name ("NCLM_3") is its number of columns; one column is the plain
    // list without the column layout.
    const QString name = item->objectName();
    // "NCLM_" takes positions 0 to 4, so the digit stands at 5: "NCLM_3" gives 3. Only one digit
    // is read, so the scheme holds up to nine columns. A shorter name counts as one column, and a
    // character that is no digit gives -1, which also ends in the plain list.
    const int n = name.size() > 5 ? name.at(5).digitValue() : 1;
    CLB_ref->set_columns(n <= 1 ? 0 : n);
}

// Tested from the widest down, each limit belonging to the larger size: 500 gives 10, 499 gives 9,
// 400 still gives 9 and 399 gives 8. Every narrower width, 0 included, stays at 8.
int reference_button_font_size(int panel_width)
{
    if (panel_width >= 500)
        return 10;
    if (panel_width >= 400)
        return 9;
    return 8;
}
