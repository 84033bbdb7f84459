/*
 * Runs the page where the current picture is edited in a borrowed view: it builds the tools,
 * switches the selection tools and decides when edits are kept or dropped. Showing the page
 * empties the undo stack and notes the item's resolution; an edit then goes through push_edit()
 * and ge_mark_edited(true), which offers undo and apply. SB_ApplyClick() writes the view's picture
 * to the working set, SB_undoClick() returns to the picture stored there, and ge_leave_edit_page()
 * picks one of the two when edits are pending.
 */
#include "grapheditor/editpage/editpage.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <utility>

#include "grapheditor/editing/pictureeditstack.h"
#include "grapheditor/editing/pictureedits.h"
#include "grapheditor/pagestate/graphiceditorhost.h"
#include "grapheditor/pagestate/graphiceditorstate.h"
#include "imageviews/imageview.h"
#include "imageviews/viewfit.h"
#include "imageviews/viewsetup.h"
#include "model/messagebox.h"
#include "model/waitcursor.h"
#include "services/controlnames.h"
#include "texts/catalogue_texts.h"

namespace {

QToolButton *tool_button(QWidget *parent, const char *name, const QString &glyph)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setText(glyph);
    return button;
}

QLabel *group_label(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

EditPage::EditPage(GraphicEditorState &state, GraphicEditorHost &host, ImageView &scan_view, QWidget *parent)
    : QWidget(parent)
    , state(state)
    , host(host)
    , view(scan_view)
    , edit_stack(std::make_unique<PictureEditStack>())
{
    setObjectName(QStringLiteral("PanelEditImage"));
    // The buttons must exist before the connects below, which would otherwise get null pointers.
    build_controls();
    connect(SB_rect, &QToolButton::clicked, this, [this] { SB_rectClick(); });
    connect(SB_RedY_select, &QToolButton::clicked, this, [this] { SB_RedY_selectClick(); });
    connect(SB_deselect_edit, &QToolButton::clicked, this, [this] { SB_deselect_editClick(); });
    connect(SB_crop, &QToolButton::clicked, this, [this] { SB_cropClick(); });
    connect(SB_undo, &QToolButton::clicked, this, [this] { SB_undoClick(); });
    connect(SB_edit1, &QToolButton::clicked, this, [this] { SB_edit1Click(); });
    connect(SB_auto, &QToolButton::clicked, this, [this] { SB_autoClick(); });
    connect(SB_RedY, &QToolButton::clicked, this, [this] { SB_RedYClick(); });
    connect(SB_rotate, &QToolButton::clicked, this, [this] { SB_rotateClick(); });
    connect(SB_100p, &QToolButton::clicked, this, [this] { view.set_zoom(100); });
    connect(SB_Feet, &QToolButton::clicked, this, [this] { view.fit(); });
    connect(SpeedButton22, &QToolButton::clicked, this, [this] { SpeedButton22Click(); });
    connect(SB_Vert, &QToolButton::clicked, this, [this] { zoom_view_by_mode(&view, 3); });
    connect(SB_Horisont, &QToolButton::clicked, this, [this] { zoom_view_by_mode(&view, 4); });
    connect(SB_Apply, &QToolButton::clicked, this, [this] { SB_ApplyClick(); });
    build_edit_menus();
}

EditPage::~EditPage() = default;

void EditPage::build_controls()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    Panel_edit_tools = new QWidget(this);
    Panel_edit_tools->setObjectName(QStringLiteral("Panel_edit_tools"));
    auto *row = new QHBoxLayout(Panel_edit_tools);
    row->setContentsMargins(2, 2, 2, 2);
    // The groups of tools, each after its label.
    Label12 = group_label(Panel_edit_tools, "Label12");
    row->addWidget(Label12);
    SB_rect = tool_button(Panel_edit_tools, "SB_rect", QStringLiteral("[ ]"));
    SB_RedY_select = tool_button(Panel_edit_tools, "SB_RedY_select", QStringLiteral("( )"));
    SB_deselect_edit = tool_button(Panel_edit_tools, "SB_deselect_edit", QStringLiteral("[-]"));
    SB_crop = tool_button(Panel_edit_tools, "SB_crop", QStringLiteral("#"));
    for (QToolButton *button : {SB_rect, SB_RedY_select, SB_deselect_edit, SB_crop})
        row->addWidget(button);
    Label8 = group_label(Panel_edit_tools, "Label8");
    row->addWidget(Label8);
    SB_undo = tool_button(Panel_edit_tools, "SB_undo", QStringLiteral("<<"));
    row->addWidget(SB_undo);
    Label13 = group_label(Panel_edit_tools, "Label13");
    row->addWidget(Label13);
    SB_edit1 = tool_button(Panel_edit_tools, "SB_edit1", QStringLiteral("..."));
    SB_auto = tool_button(Panel_edit_tools, "SB_auto", QStringLiteral("A"));
    SB_RedY = tool_button(Panel_edit_tools, "SB_RedY", QStringLiteral("o"));
    for (QToolButton *button : {SB_edit1, SB_auto, SB_RedY})
        row->addWidget(button);
    Label11 = group_label(Panel_edit_tools, "Label11");
    row->addWidget(Label11);
    SB_rotate = tool_button(Panel_edit_tools, "SB_rotate", QStringLiteral("@"));
    row->addWidget(SB_rotate);
    // The stretch takes the spare width, so the zoom tools and the apply button sit at the far end
    // of the row.
    row->addStretch(1);
    SB_100p = tool_button(Panel_edit_tools, "SB_100p", QStringLiteral("1:1"));
    SB_Feet = tool_button(Panel_edit_tools, "SB_Feet", QStringLiteral("[]"));
    SpeedButton22 = tool_button(Panel_edit_tools, "SpeedButton22", QStringLiteral("+"));
    SB_Vert = tool_button(Panel_edit_tools, "SB_Vert", QStringLiteral("|"));
    SB_Horisont = tool_button(Panel_edit_tools, "SB_Horisont", QStringLiteral("-"));
    for (QToolButton *button : {SB_100p, SB_Feet, SpeedButton22, SB_Vert, SB_Horisont})
        row->addWidget(button);
    Label7 = group_label(Panel_edit_tools, "Label7");
    row->addWidget(Label7);
    SB_Apply = tool_button(Panel_edit_tools, "SB_Apply", QStringLiteral("OK"));
    row->addWidget(SB_Apply);
    Panel_edit_tools->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(Panel_edit_tools);
}

// The labels have no text until this runs, and a second call simply replaces the texts. The labels
// after the first start with a space, which parts them from the buttons before them.
void EditPage::apply_texts()
{
    set_control_hint(SB_rect, t_vydelit_pryamougolnuyu_oblast);
    set_control_hint(SB_deselect_edit, t_udalit_vydelenie);
    set_control_hint(SB_crop, t_obrezat_po_vydeleniyu);
    set_control_hint(SB_undo, t_otmena_vseh_preobrazovanij);
    set_control_hint(SB_100p, t_masshtab_100);
    set_control_hint(SB_Feet, t_vpisat_v_ekran);
    set_control_hint(SpeedButton22, t_vydelit_oblast_i_uvelichit);
    set_control_hint(SB_Vert, t_vpisat_po_vysote);
    set_control_hint(SB_Horisont, t_vpisat_po_shirine);
    set_control_hint(SB_edit1, t_redaktirovanie_kopirovanie);
    set_control_hint(SB_auto, t_nabor_standartnyh_rezhimov_redaktirovaniya);
    set_control_hint(SB_RedY, t_unichtozhit_effekt_krasnyh_glaz);
    set_control_hint(SB_RedY_select, t_vydelit_oblast_dlya_unichtozheniya_effekta_krasnyh_glaz);
    set_control_hint(SB_rotate, t_povorot_izobrazheniya);
    set_control_hint(SB_Apply, t_primenit_preobrazovaniya);
    Label12->setText(t_obrezat);
    Label8->setText(QLatin1Char(' ') + t_otmena);
    Label13->setText(QLatin1Char(' ') + t_redaktirovat);
    Label11->setText(QLatin1Char(' ') + t_povorot);
    Label7->setText(QLatin1Char(' ') + t_primenit);
}

void EditPage::take_scan_view()
{
    // The cast holds because build_controls() gave the page a QVBoxLayout. The stretch of 1 hands
    // the view the height the tools row leaves, and adding it makes the page its parent.
    static_cast<QBoxLayout *>(layout())->addWidget(&view, 1);
    view.show();
}

void EditPage::clear_edits()
{
    // With edit_page_flag down, a later ge_leave_edit_page() neither asks nor applies anything.
    edit_stack->clear();
    edit_page_flag = false;
    oval_crop = false;
}

// ---- Showing and leaving the page

void EditPage::ge_show_edit_page()
{
    // The selection comes first because the checks and the fit below work on what the view holds
    // after it.
    host.IEMV_scan_listImageSelect(state.set.current);
    view.set_scroll_bars(ScrollBarSetting::both);
    const bool picture = !view.is_empty();
    if (picture)
        fit_view_capped(&view);
    Panel_edit_tools->setEnabled(picture);
    reset_edit_tools();
    edit_stack->clear();
    SB_undo->setEnabled(false);
    SB_Apply->setEnabled(false);
    // Kept for SB_undoClick(), since change_resolution() writes a new resolution to the item at
    // once, before any apply.
    if (const SCAN_LIST *item = state.set.current_item())
        dpi_before_edits = item->dpi;
    edit_page_flag = true;
}

void EditPage::ge_leave_edit_page()
{
    // An enabled undo button is the sign of pending edits; edit_page_flag alone is also set by
    // merely showing the page.
    if (edit_page_flag && SB_undo->isEnabled()) {
        bool apply = true;
        // With ask_before_apply at 0 the edits are applied without a question. Otherwise the
        // dialog gets a copy of the setting, and what it leaves there is stored back, whichever
        // answer was given.
        if (state.ask_before_apply) {
            int check = state.ask_before_apply;
            apply = ask_custom_with_check_dark(t_primenit, t_otmena, t_primenit_izmeneiya_izobrazheniya,
                                               t_zapros_na_primenenie_izmenenij, &check);
            state.ask_before_apply = check;
        }
        if (apply)
            SB_ApplyClick();
        else
            SB_undoClick();
    }
    // SB_ApplyClick() returns early without a current item, and with no edits neither call is
    // made, so the flag is lowered here in any case.
    edit_page_flag = false;
}

// Settles the page after an edit (true) or after an apply or undo (false): both buttons follow the
// argument together, and a running zoom tool ends.
void EditPage::ge_mark_edited(bool edited)
{
    SB_undo->setEnabled(edited);
    SB_Apply->setEnabled(edited);
    if (zoom_selection) {
        zoom_selection = false;
        set_view_selection_mode(&view, tool_none);
    }
    // Lowered after an apply or undo, so leaving the page then asks nothing until a further edit
    // raises it.
    edit_page_flag = edited;
    if (edited)
        if (SCAN_LIST *item = state.set.current_item())
            item->changed = 1;
}

void EditPage::SB_ApplyClick()
{
    WorkingSet &set = state.set;
    SCAN_LIST *item = set.current_item();
    if (!item)
        return;
    {
        const CursorWait wait;
        const QImage &picture = view.image();
        item->width = picture.width();
        item->height = picture.height();
        set.replace_picture(set.current, picture);
        host.refresh_thumbnail(set.current);
        // The applied resolution becomes the one a later undo returns to.
        dpi_before_edits = item->dpi;
    }
    // The stored picture is the new starting point; edits kept here would hold memory for pictures
    // that undo no longer returns to.
    edit_stack->clear();
    state.remember_current_key();
    ge_mark_edited(false);
}

void EditPage::SB_undoClick()
{
    view.set_background(state.own_background);
    // Every edit undone, and then exactly the stored picture: the view's may carry another
    // resolution mark, and the oldest edits may have gone beyond the undo's budget.
    while (edit_stack->can_undo())
        edit_stack->undo();
    edit_stack->clear();
    if (SCAN_LIST *item = state.set.current_item()) {
        // Takes back what change_resolution() wrote; the stack holds pictures, not the item's
        // fields.
        item->dpi = dpi_before_edits;
        view.set_image_keeping_zoom(item->picture);
    }
    ge_mark_edited(false);
    view.update();
}

// Returns true once the edit is on the stack and its result in the view. On false the edit is
// destroyed here and the view has not been touched; an empty failure text means that no message is
// shown.
bool EditPage::push_edit(std::unique_ptr<PictureEdit> edit)
{
    if (!edit->ok()) {
        if (!edit->failure().isEmpty())
            show_message(edit->failure());
        return false;
    }
    edit_stack->push(std::move(edit));
    return true;
}

// ---- Selection tools

void EditPage::leave_zoom_tool()
{
    // Acts just when the zoom tool is on, so opening a menu leaves a rectangle or ellipse tool
    // running.
    if (!zoom_selection)
        return;
    zoom_selection = false;
    set_view_selection_mode(&view, tool_none);
}

void EditPage::set_edit_tool(int mode)
{
    // Must precede the new mode, as leaving the zoom tool sets tool_none.
    leave_zoom_tool();
    // The old selection is dropped below, so crop and deselect wait until
    // update_edit_selection_buttons() finds a new one.
    SB_crop->setEnabled(false);
    SB_deselect_edit->setEnabled(false);
    view.deselect();
    set_view_selection_mode(&view, mode);
}

void EditPage::reset_edit_tools()
{
    SB_crop->setEnabled(false);
    SB_deselect_edit->setEnabled(false);
    for (QToolButton *button : {SB_rotate, SB_edit1, SB_auto, SB_RedY, SB_RedY_select})
        button->setEnabled(true);
}

void EditPage::update_edit_selection_buttons()
{
    const bool selected = view.has_selection();
    SB_deselect_edit->setEnabled(selected);
    // An area dragged with the zoom tool is not for cropping, so crop stays off while that tool is
    // on.
    SB_crop->setEnabled(selected && !zoom_selection);
}

void EditPage::SB_rectClick()
{
    set_edit_tool(tool_rectangle);
}

void EditPage::SB_RedY_selectClick()
{
    set_edit_tool(tool_ellipse);
    oval_crop = true;
}

void EditPage::SpeedButton22Click()
{
    set_edit_tool(tool_zoom);
    // Set after set_edit_tool(), which lowers this flag through leave_zoom_tool() when it was up.
    zoom_selection = true;
}

void EditPage::SB_deselect_editClick()
{
    // Lowers the zoom flag; the unconditional tool_none that follows covers the rectangle and
    // ellipse tools.
    leave_zoom_tool();
    set_view_selection_mode(&view, tool_none);
    view.deselect();
    SB_crop->setEnabled(false);
    SB_deselect_edit->setEnabled(false);
    oval_crop = false;
}
