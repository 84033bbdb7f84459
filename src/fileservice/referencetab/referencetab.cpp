/*
 * Builds the controls of the tab, hands most of them to the reference panel and turns clicks into
 * calls on that panel. The constructor creates the controls and then connects them;
 * bind_reference_panel passes their pointers on, and prepare_reference_buttons sets captions and
 * places that the construction leaves open. List buttons end in ref_panel_fill_rows with a list
 * number, while resizes arrive through eventFilter and lead to new layouts and fonts. The state
 * and the panel are held by reference, so both must outlive the tab.
 */
#include "fileservice/referencetab/referencetab.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

#include "editing/referencepanel/checklistbox.h"
#include "fileservice/layoutrules.h"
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
// Each step is the button's width and a gap of one pixel: 1 + 22 + 1 = 24, then 24 + 22 + 1 = 47.
constexpr std::array<int, 3> small_button_lefts = {1, 24, 47};
constexpr int initial_columns = 2;
// The lists of the window's list menu, in its order.
constexpr std::array<int, 5> menu_lists
    = {person_list, group_list, school_list, school_years_list, event_list};
constexpr int references_mode = 3;

// Returns the widget under its own type, so that making, naming and storing it fit in one
// expression without a cast.
template<class W> W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

QToolButton *button(QWidget *parent, const char *name)
{
    auto *b = named(new QToolButton(parent), QLatin1String(name));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return b;
}

} // namespace

ReferenceTab::ReferenceTab(FileServiceState &state, ReferencePanel &panel, QWidget *parent)
    : QWidget(parent)
    , state(state)
    , panel(panel)
{
    // The control pointers have no value until build_controls has run, and connect_controls reads
    // them, so the order is fixed.
    build_controls();
    connect_controls();
}

void ReferenceTab::build_controls()
{
    setObjectName(QStringLiteral("Panel_Right_BKG_REF"));
    // The tab filters its own events too, so its resize is handled in eventFilter beside those of
    // the two inner panels.
    installEventFilter(this);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    PanelSetRef = named(new QFrame(this), QStringLiteral("PanelSetRef"));
    root->addWidget(PanelSetRef);
    auto *column = new QVBoxLayout(PanelSetRef);
    column->setContentsMargins(0, 0, 0, 0);

    PanelTopButtons = named(new QFrame(PanelSetRef), QStringLiteral("PanelTopButtons"));
    // 22 + 2 * 1 = 24 pixels, one above and one below the buttons. They are in no layout;
    // prepare_reference_buttons places them by coordinates.
    PanelTopButtons->setFixedHeight(small_button_size + 2 * small_button_top);
    SB_colmn_number = named(new QToolButton(PanelTopButtons), QStringLiteral("SB_colmn_number"));
    SB_colmn_number->setText(QStringLiteral("||"));
    SB_info_visible = named(new QToolButton(PanelTopButtons), QStringLiteral("SB_info_visible"));
    SB_info_visible->setCheckable(true);
    SB_info_visible->setToolTip(t_otobrazhat_foto_vybrannoj_stroki_spiska);
    SB_info_visible_NO = named(new QToolButton(PanelTopButtons), QStringLiteral("SB_info_visible_NO"));
    SB_info_visible_NO->setCheckable(true);
    // The pair starts with the photo off. The tab puts the two in no exclusive group;
    // bind_reference_panel hands both to the panel.
    SB_info_visible_NO->setChecked(true);
    SB_info_visible_NO->setToolTip(t_ne_otobrazhat_foto_vybrannoj_stroki_spiska);
    column->addWidget(PanelTopButtons);

    PanelSelectList = named(new QFrame(PanelSetRef), QStringLiteral("PanelSelectList"));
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
    // Five buttons to a row: index 4 goes to row 0, column 4, index 5 (SB_evt_ref) starts row 1,
    // and SBL_2 with index 8 lands in row 1, column 3.
    for (int i = 0; i < int(list_buttons.size()); ++i)
        lists->addWidget(list_buttons[std::size_t(i)], i / 5, i % 5);
    column->addWidget(PanelSelectList);
    PanelSelectList->installEventFilter(this);

    CLB_ref = named(new CheckListBox(PanelSetRef), QStringLiteral("CLB_ref"));
    CLB_ref->set_columns(initial_columns);
    // The only stretch in the column, so the check list takes the height the button panels leave.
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
    // The bevels are in no layout and start hidden; the panel receives them in
    // bind_reference_panel.
    for (int i = 0; i < int(BB_PR.size()); ++i) {
        BB_PR[std::size_t(i)] = named(new Bevel(PanelSetRef_BOTT), QStringLiteral("BB_PR_%1").arg(i));
        BB_PR[std::size_t(i)]->hide();
    }
    BevelDX = named(new Bevel(PanelSetRef), QStringLiteral("BevelDX"));
    BevelDX->hide();

    PopupMenuColomns = named(new QMenu(this), QStringLiteral("PopupMenuColomns"));
    // Counted from 1 because NCLM_1Click reads the number of columns from the object name; NCLM_3
    // sits in slot 2. The texts stay empty until SB_colmn_numberClick sets them.
    for (int n = 1; n <= int(NCLM.size()); ++n) {
        NCLM[std::size_t(n - 1)] = PopupMenuColomns->addAction(QString());
        NCLM[std::size_t(n - 1)]->setObjectName(QStringLiteral("NCLM_%1").arg(n));
    }
}

void ReferenceTab::connect_controls()
{
    // Only handlers without arguments fit this table. An entry with a null handler is skipped by
    // the loop, which leaves that button unconnected here.
    const std::array<std::pair<QToolButton *, void (ReferenceTab::*)()>, 17> handlers = {{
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
        {SBL_2, nullptr}, // the panel handles its sixth list button itself
    }};
    for (const auto &[control, handler] : handlers)
        if (handler)
            connect(control, &QToolButton::clicked, this, handler);
    // A click on a row and a click on its check mark are separate signals: the first only
    // refreshes the buttons, the second also toggles the reference.
    connect(CLB_ref, &QListWidget::itemClicked, this, [this] { CLB_refClick(); });
    connect(CLB_ref, &CheckListBox::check_clicked, this, [this](int line) { CLB_refClickCheck(line); });
    // All items share one handler, so each connection captures its own action to tell which was
    // chosen.
    for (QAction *item : NCLM)
        connect(item, &QAction::triggered, this, [this, item] { NCLM_1Click(item); });
}

// SB_group_ref, SB_obj2_ref and SB_evt2_ref are not handed over; the tab captions them itself and
// serves them with its own handlers.
void ReferenceTab::bind_reference_panel()
{
    ReferencePanelControls controls;
    controls.top_panel = nullptr;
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
    // button_frames needs a slot for each of the six bevels.
    for (std::size_t i = 0; i < BB_PR.size(); ++i)
        controls.button_frames[i] = BB_PR[i];
    controls.frame_bevel = BevelDX;
    panel.bind(controls);
    panel.ref_panel_set_split_switch(true);
}

void ReferenceTab::prepare_reference_buttons()
{
    SB_poss_ref->setText(t_vse_spiski_3);
    // The panel is not given these three buttons, so their captions are set here.
    SB_group_ref->setText(list_name(group_list));
    SB_obj2_ref->setText(list_name(school_list));
    SB_evt2_ref->setText(list_name(event_list));
    const std::array<QToolButton *, 3> small = {SB_colmn_number, SB_info_visible, SB_info_visible_NO};
    for (std::size_t i = 0; i < small.size(); ++i)
        small[i]->setGeometry(small_button_lefts[i], small_button_top, small_button_size, small_button_size);
    // Called directly, since a switch of mode need not bring a resize that would set the fonts.
    PanelSelectListResize();
}

void ReferenceTab::PanelSelectListResize()
{
    // The width is the tab's own, not that of PanelSelectList, though it is the latter's resize
    // that leads here. A tab 450 pixels wide gets 9 points.
    const int size = reference_button_font_size(width());
    // Covers the bottom panel's five buttons as well, so that both panels keep one font size;
    // SBL_2 is not among them.
    for (QToolButton *b : {SB_poss_ref, SB_ppl_ref, SB_obj_ref, SB_other_ref, SB_group_ref, SB_obj2_ref,
                           SB_evt_ref, SB_evt2_ref, SB_create_pos_ref, SB_add_to_pos_ref, SB_clear_poss_ref,
                           SB_add_line_to_poss_ref, SB_create_line})
        set_control_font_size(b, size);
}

void ReferenceTab::Panel_ADD_rightResize()
{
    lay_out_right_panel(connect_page, window_prepared);
    panel.ref_panel_set_captions();
}

// Resizes are only observed: the event always goes on to the base class, so the watched widgets
// still handle it themselves.
bool ReferenceTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == this)
            Panel_ADD_rightResize();
        else if (watched == PanelSelectList)
            PanelSelectListResize();
        else if (watched == PanelSetRef_BOTT)
            panel.ref_panel_layout();
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- handlers

void ReferenceTab::SB_poss_refClick()
{
    // The other list buttons pass the number of a list; this one passes 0.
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

void ReferenceTab::SB_obj_refClick()
{
    // The plain and the "2" button of a pair show different lists: this one spare_list_9,
    // SB_obj2_ref school_list.
    panel.ref_panel_fill_rows(spare_list_9);
}

void ReferenceTab::SB_obj2_refClick()
{
    panel.ref_panel_fill_rows(school_list);
}

void ReferenceTab::SB_evt_refClick()
{
    // Likewise school_years_list here, while event_list belongs to SB_evt2_ref.
    panel.ref_panel_fill_rows(school_years_list);
}

void ReferenceTab::SB_evt2_refClick()
{
    panel.ref_panel_fill_rows(event_list);
}

void ReferenceTab::SB_other_refClick()
{
    MENU_POP_UP_2 menu;
    // The list number serves as the item's id, so the menu's result can be used as a list
    // directly.
    for (const int list : menu_lists)
        menu.add_item(list, list_name(list));
    const int chosen = menu.show(0);
    // Checked against the array that filled the menu; any other result changes nothing.
    if (std::find(menu_lists.begin(), menu_lists.end(), chosen) != menu_lists.end())
        show_chosen_list(chosen);
}

void ReferenceTab::show_chosen_list(int list)
{
    if (state.file_service_mode == references_mode)
        panel.ref_panel_fill_rows(list);
}

void ReferenceTab::CLB_refClick()
{
    panel.ref_panel_update_buttons();
}

void ReferenceTab::CLB_refClickCheck(int line)
{
    // The toggle comes first so that the buttons are updated from the new state of the reference.
    panel.ref_panel_toggle_reference(line);
    panel.ref_panel_update_buttons();
}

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

void ReferenceTab::SB_colmn_numberClick()
{
    // The order must match NCLM: the first caption goes to NCLM_1, the fifth to NCLM_5.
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
    // In "NCLM_3" the character at index 5 is the 3. A name too short gives 1, and a character
    // that is no digit gives -1; both end as the plain list. Just one digit is read, so ten or
    // more columns would need another way.
    const int n = name.size() > 5 ? name.at(5).digitValue() : 1;
    // 1 becomes 0, while 2 to 5 are passed unchanged.
    CLB_ref->set_columns(n <= 1 ? 0 : n);
}
