/*
 * Shows the scan view and the archive panel in one place and cuts the selected rectangle out as a
 * new picture. Both are pages of one stack; ge_show_archive_panel switches between them and
 * remembers the choice in archive_in_place, which take_back_scan_view uses to restore the page
 * after the view was away. The selection buttons change the view's mode and then call
 * ge_update_scan_buttons, which derives the button states from the view and the working set.
 * SB_add_to_setClick turns the selection into a polygon, cuts it out and passes the part to the
 * host.
 */
#include "grapheditor/scanpage/scanpage.h"

#include <QHBoxLayout>
#include <QPolygon>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "grapheditor/pagestate/graphiceditorhost.h"
#include "grapheditor/pagestate/graphiceditorstate.h"
#include "grapheditor/scanpage/archivepanel.h"
#include "grapheditor/workingset/setreading.h"
#include "imageviews/imageops/crops.h"
#include "imageviews/imageview.h"
#include "imageviews/viewsetup.h"
#include "model/messagebox.h"
#include "services/controlnames.h"
#include "services/namedwidgets.h"
#include "services/toolbuttons.h"
#include "texts/catalogue_texts.h"

namespace {

// The scan view's selection as the polygon a cut-out takes: the four corners of the dragged
// rectangle. None without a selection, or for a rectangle too thin to hold a part.
QPolygon selection_polygon(const ImageView &view)
{
    // The corners are pixels inside the area: a selection 10 wide and 5 high at (0, 0) gives (0,
    // 0), (9, 0), (9, 4) and (0, 4).
    const QRect area = view.selection_rect();
    // A side of 1 pixel would make two corners coincide, so both sides need at least 2.
    if (view.selection_shape() != SelectionShape::rectangle || area.width() < 2 || area.height() < 2)
        return {};
    // The corner pixels themselves (QPolygon(QRect) would reach one pixel beyond).
    return QPolygon({area.topLeft(), area.topRight(), area.bottomRight(), area.bottomLeft()});
}

} // namespace

ScanPage::ScanPage(GraphicEditorState &state, GraphicEditorHost &host, ImageView &scan_view, QWidget *parent)
    : QWidget(parent)
    , state(state)
    , host(host)
    , view(scan_view)
{
    setObjectName(QStringLiteral("PanelScanImage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    Panel7 = make_holder(this, "Panel7");
    auto *buttons = new QHBoxLayout(Panel7);
    buttons->setContentsMargins(0, 0, 0, 0);
    SB_Make_a_rectangular_selection
        = make_tool_button(Panel7, "SB_Make_a_rectangular_selection", {}, flat_text_button_look);
    SB_Make_a_rectangular_selection->setText(QStringLiteral("[+]"));
    SB_Deselect = make_tool_button(Panel7, "SB_Deselect", {}, flat_text_button_look);
    SB_Deselect->setText(QStringLiteral("[-]"));
    SB_add_to_set = make_tool_button(Panel7, "SB_add_to_set", {}, flat_text_button_look);
    SpeedButton29 = make_tool_button(Panel7, "SpeedButton29", {}, flat_text_button_look);
    SpeedButton29->setText(QStringLiteral("1:1"));
    SpeedButton30 = make_tool_button(Panel7, "SpeedButton30", {}, flat_text_button_look);
    SpeedButton30->setText(QStringLiteral("[=]"));
    SpeedButton2 = make_tool_button(Panel7, "SpeedButton2", {}, flat_text_button_look);
    SpeedButton2->setText(QStringLiteral("<->"));
    SpeedButton4 = make_tool_button(Panel7, "SpeedButton4", {}, flat_text_button_look);
    SpeedButton4->setText(QStringLiteral("^v"));
    for (QToolButton *button : {SB_Make_a_rectangular_selection, SB_Deselect, SB_add_to_set})
        buttons->addWidget(button);
    buttons->addStretch(1);
    for (QToolButton *button : {SpeedButton29, SpeedButton30, SpeedButton2, SpeedButton4})
        buttons->addWidget(button);
    column->addWidget(Panel7);

    scan_stack = new QStackedWidget(this);
    scan_stack->setObjectName(QStringLiteral("scan_stack"));
    // Adding the view makes the stack its parent, and take_back_scan_view tells by this parent
    // whether the view is at home.
    scan_stack->addWidget(&view);
    PanelArchive = new ArchivePanel(state, host, view, this);
    scan_stack->addWidget(PanelArchive);
    column->addWidget(scan_stack, 1);

    connect(SB_Make_a_rectangular_selection, &QToolButton::clicked, this,
            [this] { SB_Make_a_rectangular_selectionClick(); });
    connect(SB_add_to_set, &QToolButton::clicked, this, [this] { SB_add_to_setClick(); });
    connect(SB_Deselect, &QToolButton::clicked, this, [this] { SB_DeselectClick(); });
    connect(SpeedButton29, &QToolButton::clicked, this, [this] { view.set_zoom(100); });
    connect(SpeedButton30, &QToolButton::clicked, this, [this] { view.fit(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { zoom_view_by_mode(&view, 4); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { zoom_view_by_mode(&view, 3); });
}

void ScanPage::apply_texts()
{
    SB_add_to_set->setText(t_dobavit_vydelennoe_izobrazhenie_v_nabor);
    set_control_hint(SB_add_to_set, t_dobavit_vydelennuyu_oblast_v_spisok_v_kachestve_novogo);
    set_control_hint(SB_Make_a_rectangular_selection, t_vydelit_pryamougolnuyu_oblast_dlya_sozdaniya_novogo_izobrazheniya_v);
    set_control_hint(SB_Deselect, t_udalit_pryamougolnoe_vydelenie);
    set_control_hint(SpeedButton29, t_masshtab_100);
    set_control_hint(SpeedButton30, t_vpisat_v_ekran);
    set_control_hint(SpeedButton2, t_vpisat_po_shirine);
    set_control_hint(SpeedButton4, t_vpisat_po_vysote);
    PanelArchive->apply_texts();
}

void ScanPage::set_button_rows_height(int height)
{
    // Only one of the two rows shows at a time, and both get the same height.
    Panel7->setFixedHeight(height);
    PanelArchive->set_buttons_height(height);
}

void ScanPage::ge_show_archive_panel(bool show)
{
    // The list has to exist before the panel is used, since its search and find methods do not
    // check for it.
    if (show)
        PanelArchive->make_archive_list();
    archive_in_place = show;
    scan_stack->setCurrentWidget(show ? static_cast<QWidget *>(PanelArchive) : static_cast<QWidget *>(&view));
    // The selection and zoom buttons act on the scan view, so they go away with it.
    Panel7->setVisible(!show);
}

void ScanPage::take_back_scan_view()
{
    // Nothing to do while the view is still in the stack, so a repeated call is harmless.
    if (view.parentWidget() == scan_stack)
        return;
    // Inserting at 0 restores the order of the constructor, view first and archive panel second,
    // and makes the stack the parent again.
    scan_stack->insertWidget(0, &view);
    // Taking the view out and putting it in can change the stack's current page, so the remembered
    // choice is applied again.
    ge_show_archive_panel(archive_in_place);
}

void ScanPage::ge_update_scan_buttons()
{
    // selection_polygon gives four points or none, so more than three means that there is a part
    // to cut out.
    SB_add_to_set->setEnabled(selection_polygon(view).size() > 3);
    // Deselecting is offered for a selection of any shape or size, even one that cannot be added
    // to the set.
    SB_Deselect->setVisible(view.has_selection());
    // Without a valid current item the view has no picture of the set to select in or zoom, so
    // these buttons are disabled together.
    const bool current = state.set.valid(state.set.current);
    for (QToolButton *button :
         {SB_Make_a_rectangular_selection, SpeedButton29, SpeedButton30, SpeedButton2, SpeedButton4})
        button->setEnabled(current);
    host.update_set_buttons();
}

void ScanPage::SB_ARClick()
{
    // Showing the panel makes its list, so this must come before find_path.
    ge_show_archive_panel(true);
    // An item without a file, such as one with an empty path, has nothing to be found by, and the
    // list keeps its current entry.
    if (const SCAN_LIST *item = state.set.current_item(); item && !item->path.isEmpty())
        PanelArchive->find_path(item->path);
}

void ScanPage::SB_Make_a_rectangular_selectionClick()
{
    // Mode 2 lets a rectangle be dragged; SB_DeselectClick returns to mode 0.
    set_view_selection_mode(&view, 2);
    ge_update_scan_buttons();
}

void ScanPage::SB_DeselectClick()
{
    set_view_selection_mode(&view, 0);
    // Leaving the mode and dropping the selection are separate steps, and the buttons are updated
    // after both because they read the view's selection.
    view.deselect();
    ge_update_scan_buttons();
}

void ScanPage::SB_add_to_setClick()
{
    // Taken from the view again, not from the button's state, so a call without a usable selection
    // ends here.
    const QPolygon polygon = selection_polygon(view);
    if (polygon.size() <= 3)
        return;
    // A selection without area cuts out nothing; one too large to make says so.
    const ImageOpResult part = cut_out_polygon(view.image(), polygon, state.own_background);
    if (!part.ok()) {
        if (!part.failure.isEmpty())
            show_message(part.failure);
        return;
    }
    // The part is passed on with the resolution of the picture it came from, so its size on paper
    // can keep to the source.
    host.add_cut_out(part.picture, picture_dpi(view.image()));
}
