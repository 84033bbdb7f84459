/*
 * Builds a window of buttons, frames and a check list and connects it to a ReferencePanel that it
 * refers to but does not own. The constructor creates the controls, lays them out and routes their
 * clicks; bind() then hands the same pointers over in one struct. A click here becomes a call on
 * the panel, with a list number or a line number where one is needed. The panel must outlive the
 * host, since the click handlers reach it through the stored reference.
 */
#include "referencepanelhost.h"

#include <QBoxLayout>
#include <QFrame>
#include <QToolButton>

#include "editing/referencepanel/checklistbox.h"
#include "model/listnumbers.h"
#include "services/bevel.h"

namespace {

// The object name passed in matches the member's name, so a control can also be looked up by it.
// The expanding width lets the buttons of one row share its space.
QToolButton *button(QWidget *parent, const char *name)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return b;
}

} // namespace

ReferencePanelHost::ReferencePanelHost(ReferencePanel &panel, QWidget *parent)
    : QWidget(parent)
    , panel(panel)
{
    auto *column = new QVBoxLayout(this);
    auto *small = new QHBoxLayout;
    SBL_2 = button(this, "SBL_2");
    SBL_2->setText(QStringLiteral("||"));
    SB_info_visible = button(this, "SB_info_visible");
    SB_info_visible->setCheckable(true);
    SB_info_visible_NO = button(this, "SB_info_visible_NO");
    SB_info_visible_NO->setCheckable(true);
    // These three replace the expanding policy that button() gave them, and the stretch added
    // after them takes the rest of the row, so they keep their own size.
    for (QToolButton *b : {SBL_2, SB_info_visible, SB_info_visible_NO}) {
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        small->addWidget(b);
    }
    small->addStretch();
    column->addLayout(small);

    PanelSelectList = new QFrame(this);
    auto *lists = new QHBoxLayout(PanelSelectList);
    lists->setContentsMargins(2, 2, 2, 2);
    SB_poss_ref = button(PanelSelectList, "SB_poss_ref");
    SB_ppl_ref = button(PanelSelectList, "SB_ppl_ref");
    SB_obj_ref = button(PanelSelectList, "SB_obj_ref");
    SB_evt_ref = button(PanelSelectList, "SB_evt_ref");
    SB_other_ref = button(PanelSelectList, "SB_other_ref");
    for (QToolButton *b : {SB_poss_ref, SB_ppl_ref, SB_obj_ref, SB_evt_ref, SB_other_ref})
        lists->addWidget(b);
    column->addWidget(PanelSelectList);

    CLB_ref = new CheckListBox(this);
    CLB_ref->setObjectName(QStringLiteral("CLB_ref"));
    // The stretch factor of 1, against 0 for the other rows, gives the list the spare height.
    column->addWidget(CLB_ref, 1);

    PanelSetRef_BOTT = new QFrame(this);
    auto *bottom = new QHBoxLayout(PanelSetRef_BOTT);
    bottom->setContentsMargins(4, 4, 4, 4);
    SB_create_pos_ref = button(PanelSetRef_BOTT, "SB_create_pos_ref");
    SB_add_to_pos_ref = button(PanelSetRef_BOTT, "SB_add_to_pos_ref");
    SB_clear_poss_ref = button(PanelSetRef_BOTT, "SB_clear_poss_ref");
    SB_add_line_to_poss_ref = button(PanelSetRef_BOTT, "SB_add_line_to_poss_ref");
    SB_create_line = button(PanelSetRef_BOTT, "SB_create_line");
    for (QToolButton *b :
         {SB_create_pos_ref, SB_add_to_pos_ref, SB_clear_poss_ref, SB_add_line_to_poss_ref, SB_create_line})
        bottom->addWidget(b);
    // The loop variable is a reference to the pointer, so each new Bevel lands in the array and
    // not in a copy. The bevels are children of the bottom frame but are not added to its layout,
    // which therefore does not place them.
    for (Bevel *&bevel : bevels)
        bevel = new Bevel(PanelSetRef_BOTT);
    column->addWidget(PanelSetRef_BOTT);

    // In the handlers this->panel is the member; plain panel would name the constructor's
    // parameter, which is not captured.
    connect(SB_poss_ref, &QToolButton::clicked, this, [this] { this->panel.ref_panel_fill_rows(0); });
    connect(SB_ppl_ref, &QToolButton::clicked, this, [this] { this->panel.ref_panel_fill_rows(person_list); });
    connect(SB_obj_ref, &QToolButton::clicked, this, [this] { this->panel.ref_panel_fill_rows(spare_list_9); });
    connect(SB_evt_ref, &QToolButton::clicked, this,
            [this] { this->panel.ref_panel_fill_rows(school_years_list); });
    // other_list is read at the click, not at construction, so a value set in between counts;
    // untouched, it gives ref_panel_fill_rows(20).
    connect(SB_other_ref, &QToolButton::clicked, this, [this] { this->panel.ref_panel_fill_rows(other_list); });
    connect(CLB_ref, &QListWidget::itemClicked, this, [this] { this->panel.ref_panel_update_buttons(); });
    connect(CLB_ref, &CheckListBox::check_clicked, this, [this](int line) {
        // The reference is toggled first, so that the button update runs after the change.
        this->panel.ref_panel_toggle_reference(line);
        this->panel.ref_panel_update_buttons();
    });
    connect(SB_create_pos_ref, &QToolButton::clicked, this, [this] { this->panel.ref_panel_create_possible(); });
    connect(SB_add_to_pos_ref, &QToolButton::clicked, this,
            [this] { this->panel.ref_panel_add_checked_to_possible(); });
    connect(SB_clear_poss_ref, &QToolButton::clicked, this, [this] { this->panel.ref_panel_clear_possible(); });
    connect(SB_add_line_to_poss_ref, &QToolButton::clicked, this,
            [this] { this->panel.ref_panel_add_row_to_possible(); });
    connect(SB_create_line, &QToolButton::clicked, this, [this] { this->panel.ref_panel_create_row(); });
    connect(SB_info_visible, &QToolButton::clicked, this, [this] { this->panel.ref_panel_show_row_info(); });
}

// Needs the constructor's work done, as it copies pointers that must already be set.
void ReferencePanelHost::bind()
{
    ReferencePanelControls controls;
    controls.top_panel = PanelSelectList;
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
    controls.add_row_to_possible_button = SB_add_line_to_poss_ref;
    controls.create_row_button = SB_create_line;
    controls.row_list = CLB_ref;
    // Frames keep their index, bevels[0] to button_frames[0] and so on up to 4, so button_frames
    // needs room for five.
    for (std::size_t i = 0; i < bevels.size(); ++i)
        controls.button_frames[i] = bevels[i];
    panel.bind(controls);
}
