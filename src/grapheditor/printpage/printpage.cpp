/*
 * Builds the print page's controls and keeps its scaled preview in step with the window, the
 * placed pictures and the user's input. The constructor makes the two bars, the white page between
 * them and the menus, and each button or menu entry leads to a method acting on the framed or
 * current picture. Resizing the room around the page runs through the event filter to the layout
 * step, which moves the placed views in proportion and recomputes their sizes. The framed view
 * decides what the tool bar and the size label show, so a change of selection is followed by a
 * refresh of the buttons.
 */
#include "grapheditor/printpage/printpage.h"

#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "grapheditor/pagestate/graphiceditorhost.h"
#include "grapheditor/pagestate/graphiceditorstate.h"
#include "grapheditor/printpage/printgeometry.h"
#include "grapheditor/printpage/printpictureview.h"
#include "imageviews/imageview.h"
#include "services/controlnames.h"
#include "services/namedwidgets.h"
#include "services/popupatcursor.h"
#include "services/toolbuttons.h"
#include "texts/catalogue_texts.h"

namespace {

// Fixed width in pixels of the margin slider, so that it does not stretch with the tool bar.
constexpr int margin_bar_width = 75;
// The two margin bounds are the slider's range, so the starting margin of 10 mm has to lie between
// them: a slider clamps a value outside its range.
constexpr int smallest_margin_mm = 2;
constexpr int largest_margin_mm = 30;
constexpr std::array<int, 5> step_choices{1, 2, 10, 20, 50};

// A drag that comes from the working set's thumbnails (or a part of them).
bool is_set_thumbnail_drag(const QObject *source)
{
    // The objectName may sit on the source itself or on any ancestor, so the walk goes up the
    // parent chain. A drag from another application has a null source, skips the loop and is
    // refused.
    for (const QObject *object = source; object; object = object->parent())
        if (object->objectName() == QLatin1String("IEMV_scan_list"))
            return true;
    return false;
}

// The name becomes the button's object name through make_tool_button. Adding to the row here makes
// the order of the calls the order of the buttons on screen.
QToolButton *print_tool_button(QWidget *parent, QHBoxLayout *row, const char *name, const QString &caption)
{
    QToolButton *button = make_tool_button(parent, QLatin1String(name), caption, flat_text_button_look);
    row->addWidget(button);
    return button;
}

} // namespace

PrintPage::PrintPage(GraphicEditorState &state, GraphicEditorHost &host, ImageView &scan_view,
                     SetItemWriter &writer, QWidget *parent)
    : QWidget(parent)
    , state(state)
    , host(host)
    , view(scan_view)
    , writer(writer)
{
    setObjectName(QStringLiteral("Panel_PRINT"));
    // The order matters: the tool bar is laid out on Panel40, which build_controls makes, and
    // ge_update_print_buttons touches widgets of both bars as well as the menu action
    // N_page_to_file, so it has to come after all three build steps.
    build_controls();
    build_tool_bar();
    build_menus();
    // Belongs to no layout and stays hidden; it carries the rendered page to the print preview.
    page_view = new ImageView(this);
    page_view->setObjectName(QStringLiteral("IEV_print_page"));
    page_view->hide();
    fill_dpi_box();
    caption_steps();
    ge_update_print_buttons();
}

// The picture views are created as children of PanelPrint, so Qt deletes them together with the
// page.
PrintPage::~PrintPage() = default;

void PrintPage::build_controls()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    Panel44 = make_holder(this, "Panel44");
    auto *top = new QHBoxLayout(Panel44);
    top->setContentsMargins(4, 2, 4, 2);
    ComboBoxDPI = new QComboBox(Panel44);
    ComboBoxDPI->setObjectName(QStringLiteral("ComboBoxDPI"));
    top->addWidget(ComboBoxDPI);
    Label19 = make_label(Panel44, QStringLiteral("Label19"));
    top->addWidget(Label19);
    SB_Print = print_tool_button(Panel44, top, "SB_Print", {});
    SB_save_print_pic = print_tool_button(Panel44, top, "SB_save_print_pic", {});
    top->addStretch(1);
    column->addWidget(Panel44);

    // The preview keeps the page's shape inside the room between the two bars.
    page_area = make_holder(this, "PanelPrintArea");
    // PanelPrint is in no layout. Its geometry is set by hand whenever page_area changes size, and
    // this filter is how the page learns of that.
    page_area->installEventFilter(this);
    column->addWidget(page_area, 1);
    PanelPrint = make_holder(page_area, "PanelPrint");
    // Without the automatic fill a plain child widget would not paint its palette's window colour,
    // and the white set below would not show.
    PanelPrint->setAutoFillBackground(true);
    QPalette paper = PanelPrint->palette();
    paper.setColor(QPalette::Window, Qt::white);
    PanelPrint->setPalette(paper);
    // Drags, drops and clicks on the bare page arrive at eventFilter through this second filter.
    PanelPrint->installEventFilter(this);
    // A thumbnail of the working set dragged onto the page is placed as the add button places it.
    PanelPrint->setAcceptDrops(true);

    Panel40 = make_holder(this, "Panel40");
    column->addWidget(Panel40);

    // QComboBox emits activated for a user's choice and not for a change made by code, so
    // refilling the box or selecting an entry does not run ComboBoxDPIClick.
    connect(ComboBoxDPI, &QComboBox::activated, this, [this](int index) { ComboBoxDPIClick(index); });
    connect(SB_Print, &QToolButton::clicked, this, [this] { SB_PrintClick(); });
    connect(SB_save_print_pic, &QToolButton::clicked, this, [this] { SB_save_print_picClick(); });
}

void PrintPage::build_tool_bar()
{
    auto *row = new QHBoxLayout(Panel40);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    SpeedButton6 = print_tool_button(Panel40, row, "SpeedButton6", {});
    Label21 = make_label(Panel40, QStringLiteral("Label21"));
    row->addWidget(Label21);
    SpeedButton9 = print_tool_button(Panel40, row, "SpeedButton9", QStringLiteral("100%"));
    SpeedButton13 = print_tool_button(Panel40, row, "SpeedButton13", QStringLiteral("+"));
    SpeedButton15 = print_tool_button(Panel40, row, "SpeedButton15", QStringLiteral("-"));
    SpeedButton32 = print_tool_button(Panel40, row, "SpeedButton32", {});
    Label17 = make_label(Panel40, QStringLiteral("Label17"));
    row->addWidget(Label17);
    SpeedButton21 = print_tool_button(Panel40, row, "SpeedButton21", QStringLiteral("\u21ba"));
    SpeedButton25 = print_tool_button(Panel40, row, "SpeedButton25", QStringLiteral("\u21bb"));
    SpeedButton24 = print_tool_button(Panel40, row, "SpeedButton24", QStringLiteral("180"));
    Label20 = make_label(Panel40, QStringLiteral("Label20"));
    row->addWidget(Label20);
    SpeedButton26 = print_tool_button(Panel40, row, "SpeedButton26", QStringLiteral("\u2190"));
    SpeedButton14 = print_tool_button(Panel40, row, "SpeedButton14", QStringLiteral("\u2191"));
    SpeedButton28 = print_tool_button(Panel40, row, "SpeedButton28", QStringLiteral("\u2192"));
    SpeedButton27 = print_tool_button(Panel40, row, "SpeedButton27", QStringLiteral("\u2193"));
    SpeedButton23 = print_tool_button(Panel40, row, "SpeedButton23", {});
    Label23 = make_label(Panel40, QStringLiteral("Label23"));
    row->addWidget(Label23);
    SpeedButton8 = print_tool_button(Panel40, row, "SpeedButton8", QStringLiteral("\u2912"));
    SpeedButton17 = print_tool_button(Panel40, row, "SpeedButton17", QStringLiteral("\u2913"));
    SpeedButton18 = print_tool_button(Panel40, row, "SpeedButton18", QStringLiteral("\u21e4"));
    SpeedButton20 = print_tool_button(Panel40, row, "SpeedButton20", QStringLiteral("\u21e5"));
    SpeedButton16 = print_tool_button(Panel40, row, "SpeedButton16", QStringLiteral("\u25a3"));
    TrackBar2 = new QSlider(Qt::Horizontal, Panel40);
    TrackBar2->setObjectName(QStringLiteral("TrackBar2"));
    TrackBar2->setRange(smallest_margin_mm, largest_margin_mm);
    // Set before valueChanged is connected below, so the starting value does not run the handler.
    TrackBar2->setValue(margin_mm);
    TrackBar2->setFixedWidth(margin_bar_width);
    row->addWidget(TrackBar2);
    row->addStretch(1);

    // The buttons ask for the framed picture at the moment of the click. With none framed the
    // index is -1, which ge_remove_print_picture ignores.
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { ge_remove_print_picture(framed_picture()); });
    connect(SpeedButton9, &QToolButton::clicked, this, [this] { ge_resize_print_picture(0); });
    // size_step is read when the button is clicked, not when it is connected, so a step chosen
    // later in the menu takes effect at once.
    connect(SpeedButton13, &QToolButton::clicked, this, [this] { ge_resize_print_picture(size_step); });
    connect(SpeedButton15, &QToolButton::clicked, this, [this] { ge_resize_print_picture(-size_step); });
    connect(SpeedButton32, &QToolButton::clicked, this, [this] { show_step_menu(true); });
    // Positive degrees turn counter-clockwise, so the left-turning arrow passes 90 and the
    // right-turning one -90.
    connect(SpeedButton21, &QToolButton::clicked, this, [this] { ge_turn_print_picture(90); });
    connect(SpeedButton25, &QToolButton::clicked, this, [this] { ge_turn_print_picture(-90); });
    connect(SpeedButton24, &QToolButton::clicked, this, [this] { ge_turn_print_picture(180); });
    // The move step counts preview pixels with y growing downwards, so up and left are negative.
    connect(SpeedButton26, &QToolButton::clicked, this, [this] { move_print_picture(-move_step, 0); });
    connect(SpeedButton14, &QToolButton::clicked, this, [this] { move_print_picture(0, -move_step); });
    connect(SpeedButton28, &QToolButton::clicked, this, [this] { move_print_picture(move_step, 0); });
    connect(SpeedButton27, &QToolButton::clicked, this, [this] { move_print_picture(0, move_step); });
    connect(SpeedButton23, &QToolButton::clicked, this, [this] { show_step_menu(false); });
    // The numbers are the codes of align_print_picture: 0 top, 1 bottom, 2 left, 3 right, 4
    // centre. The menu entries N61 to N66 pass the same ones.
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { align_print_picture(0); });
    connect(SpeedButton17, &QToolButton::clicked, this, [this] { align_print_picture(1); });
    connect(SpeedButton18, &QToolButton::clicked, this, [this] { align_print_picture(2); });
    connect(SpeedButton20, &QToolButton::clicked, this, [this] { align_print_picture(3); });
    connect(SpeedButton16, &QToolButton::clicked, this, [this] { align_print_picture(4); });
    // Moving the slider stores the margin and shifts nothing on the page; the new distance counts
    // from the next alignment on.
    connect(TrackBar2, &QSlider::valueChanged, this, [this](int value) { margin_mm = value; });
}

void PrintPage::build_menus()
{
    PopupMenuIEV = new QMenu(this);
    PopupMenuIEV->setObjectName(QStringLiteral("PopupMenuIEV"));
    // Gives every entry an object name along with its caption, and returns the action for
    // connecting or for enabling later.
    const auto add = [](QMenu *menu, const char *name, const QString &caption) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    N42 = add(PopupMenuIEV, "N42", t_udalit_so_stranicy_pechati);
    N43 = add(PopupMenuIEV, "N43", t_peremestit_na_perednij_plan);
    N45 = add(PopupMenuIEV, "N45", t_ubrat_na_zadnij_plan);
    QMenu *turns = PopupMenuIEV->addMenu(t_povernut);
    // The submenu's own action is kept so that show_page_menu can grey out the whole submenu at
    // once instead of each entry in it.
    N46 = turns->menuAction();
    N46->setObjectName(QStringLiteral("N46"));
    QAction *N903 = add(turns, "N903", t_povorot_90_grad_protiv_chastovoj_strelki);
    QAction *N904 = add(turns, "N904", t_povorot_90_grad_po_chastovoj_strelke);
    QAction *N55 = add(turns, "N55", t_perevernut_izobrazhenie);
    QMenu *moves = PopupMenuIEV->addMenu(t_peremestit);
    N60 = moves->menuAction();
    N60->setObjectName(QStringLiteral("N60"));
    QAction *N61 = add(moves, "N61", t_k_verhnemu_krayu);
    QAction *N62 = add(moves, "N62", t_k_nizhnemu_krayu);
    QAction *N63 = add(moves, "N63", t_k_levomu_krayu);
    QAction *N64 = add(moves, "N64", t_k_pravomu_krayu);
    QAction *N66 = add(moves, "N66", t_pomestit_v_centre);
    QMenu *sizes = PopupMenuIEV->addMenu(t_razmer_2);
    N67 = sizes->menuAction();
    N67->setObjectName(QStringLiteral("N67"));
    QAction *N1001 = add(sizes, "N1001", QStringLiteral("100%"));
    QAction *N68 = add(sizes, "N68", t_uvelichit);
    QAction *N69 = add(sizes, "N69", t_umenshit);
    PopupMenuIEV->addSeparator();
    N72 = add(PopupMenuIEV, "N72", t_napechatat_odno_foto);
    N73 = add(PopupMenuIEV, "N73", t_napechatat_stranicu_s_naborom_foto);
    N_page_to_file = add(PopupMenuIEV, "N_page_to_file", t_zapis_v_fajl_stranicy_pechati);

    connect(N42, &QAction::triggered, this, [this] { ge_remove_print_picture(framed_picture()); });
    // Raising and lowering change the stacking among the views on PanelPrint. The order of the
    // records stays as it is, so indexes into pictures remain valid.
    connect(N43, &QAction::triggered, this, [this] {
        if (const int index = framed_picture(); index >= 0)
            pictures[index].view->raise();
    });
    connect(N45, &QAction::triggered, this, [this] {
        if (const int index = framed_picture(); index >= 0)
            pictures[index].view->lower();
    });
    connect(N903, &QAction::triggered, this, [this] { ge_turn_print_picture(90); });
    connect(N904, &QAction::triggered, this, [this] { ge_turn_print_picture(-90); });
    connect(N55, &QAction::triggered, this, [this] { ge_turn_print_picture(180); });
    connect(N61, &QAction::triggered, this, [this] { align_print_picture(0); });
    connect(N62, &QAction::triggered, this, [this] { align_print_picture(1); });
    connect(N63, &QAction::triggered, this, [this] { align_print_picture(2); });
    connect(N64, &QAction::triggered, this, [this] { align_print_picture(3); });
    connect(N66, &QAction::triggered, this, [this] { align_print_picture(4); });
    connect(N1001, &QAction::triggered, this, [this] { ge_resize_print_picture(0); });
    connect(N68, &QAction::triggered, this, [this] { ge_resize_print_picture(size_step); });
    connect(N69, &QAction::triggered, this, [this] { ge_resize_print_picture(-size_step); });
    connect(N72, &QAction::triggered, this, [this] { N72Click(); });
    connect(N73, &QAction::triggered, this, [this] { SB_PrintClick(); });
    connect(N_page_to_file, &QAction::triggered, this, [this] { SB_save_print_picClick(); });

    PopupMenuSTEP = new QMenu(this);
    PopupMenuSTEP->setObjectName(QStringLiteral("PopupMenuSTEP"));
    // One menu serves both step buttons. Its entries do not know which step they set;
    // step_menu_for_size, stored just before the menu opens, tells them.
    for (int step : step_choices) {
        QAction *choice = PopupMenuSTEP->addAction(QString::number(step));
        // The step is captured by value because the loop variable is gone when the entry is
        // chosen. Choosing 20 after SpeedButton32 sets size_step to 20 and its caption to "20%";
        // after SpeedButton23 it sets move_step and the caption "20".
        connect(choice, &QAction::triggered, this, [this, step] {
            (step_menu_for_size ? size_step : move_step) = step;
            caption_steps();
        });
    }
}

void PrintPage::apply_texts()
{
    Label19->setText(t_dpi + QLatin1Char(' '));
    SB_Print->setText(t_napechatat_stranicu);
    set_control_hint(SB_save_print_pic, t_zapis_v_fajl_stranicy_pechati);
    SB_save_print_pic->setText(t_zapis_v_fajl_stranicy_pechati);
    SpeedButton6->setText(t_udalit);
    set_control_hint(SpeedButton6, t_udalit_izobrazhenie_so_stranicy);
    set_control_hint(SpeedButton9, t_masshtab_100);
    set_control_hint(SpeedButton13, t_uvelichit);
    set_control_hint(SpeedButton15, t_umenshit);
    set_control_hint(SpeedButton32, t_shag_izmeneniya_razmera);
    set_control_hint(SpeedButton21, t_povorot_90_grad_protiv_chastovoj_strelki);
    set_control_hint(SpeedButton25, t_povorot_90_grad_po_chastovoj_strelke);
    set_control_hint(SpeedButton24, t_perevernut_izobrazhenie);
    set_control_hint(SpeedButton23, t_shag_smescheniya);
    set_control_hint(SpeedButton8, t_k_verhnemu_krayu);
    set_control_hint(SpeedButton17, t_k_nizhnemu_krayu);
    set_control_hint(SpeedButton18, t_k_levomu_krayu);
    set_control_hint(SpeedButton20, t_k_pravomu_krayu);
    set_control_hint(SpeedButton16, t_pomestit_v_centre);
    set_control_hint(TrackBar2, t_rasstoyanie_do_kraya_pri_vyravnivanii);
    // Screens of more than 96 dots per inch leave the group labels out for room.
    const bool labels = logicalDpiX() <= 96;
    Label17->setText(QLatin1Char(' ') + t_povorot);
    Label20->setText(QLatin1Char(' ') + t_smeschenie);
    Label23->setText(QLatin1Char(' ') + t_polozhenie);
    for (QLabel *label : {Label17, Label20, Label23})
        label->setVisible(labels);
    // The size label contains a translated word next to the percentage, so it is composed again
    // with the new texts.
    show_size_label();
}

void PrintPage::caption_steps()
{
    SpeedButton23->setText(QString::number(move_step));
    SpeedButton32->setText(QString::number(size_step) + QLatin1Char('%'));
}

void PrintPage::show_step_menu(bool for_size)
{
    // Has to be stored before the menu opens, since the chosen entry reads it to decide between
    // size_step and move_step.
    step_menu_for_size = for_size;
    popup_menu_near_cursor(PopupMenuSTEP);
}

void PrintPage::fill_dpi_box()
{
    // Clearing and filling change the current index several times; the blocker keeps those interim
    // changes from being signalled.
    const QSignalBlocker blocker(ComboBoxDPI);
    ComboBoxDPI->clear();
    // The number is stored as item data besides the caption, so select_dpi_entry can search for it
    // and ComboBoxDPIClick can read it without parsing text.
    for (int value : page_dpi_table)
        ComboBoxDPI->addItem(QString::number(value), value);
    // A resolution from the page's first picture that the table lacks stays offered.
    if (extra_dpi > 0 && !pictures.empty())
        ComboBoxDPI->addItem(QString::number(extra_dpi), extra_dpi);
    select_dpi_entry();
}

void PrintPage::select_dpi_entry()
{
    const QSignalBlocker blocker(ComboBoxDPI);
    // findData gives -1 for a resolution that is not offered, and setting index -1 leaves the box
    // without a selected entry rather than showing a wrong one.
    const int entry = ComboBoxDPI->findData(dpi);
    ComboBoxDPI->setCurrentIndex(entry);
}

void PrintPage::ge_show_print_page()
{
    fill_dpi_box();
    ge_update_print_buttons();
    // Applies pending layout changes now, so that page_area has its final size before the preview
    // is measured against it.
    if (layout())
        layout()->activate();
    ge_layout_print_panel();
}

QSize PrintPage::preview_size() const
{
    return PanelPrint->size();
}

double PrintPage::preview_pixels_per_inch() const
{
    // Turns preview pixels into page inches. It follows the present width of the preview, so it
    // must be asked anew after a layout; it is 0 while the preview has no width, which render_page
    // checks before dividing.
    return PanelPrint->width() / a4_width_inches;
}

double PrintPage::preview_pixels_per_mm() const
{
    // The A4 page lies on its long side of 297 mm, so a preview 594 pixels wide gives about 2
    // pixels per millimetre.
    return PanelPrint->width() / a4_width_millimetres;
}

void PrintPage::ge_layout_print_panel()
{
    // Fits the page into the room between the bars. When there is no room yet the result is empty,
    // and the old geometry and the remembered size are kept for the next call.
    const QRect place = print_preview_rect(page_area->width(), 0, page_area->height());
    if (place.isEmpty())
        return;
    PanelPrint->setGeometry(place);
    // The pictures keep their places on the page when the preview changes its size.
    const QSize now = place.size();
    // The first layout has no remembered size, so nothing is moved then. Later each position is
    // scaled by new over old size: when the preview grows from 600 to 900 pixels in width, the
    // factor is 1.5 and a view at x = 101 goes to 151, the fraction being cut off.
    if (remembered_preview.isValid() && !remembered_preview.isEmpty() && remembered_preview != now) {
        const double across = double(now.width()) / remembered_preview.width();
        const double down = double(now.height()) / remembered_preview.height();
        for (PRINT_LIST &record : pictures)
            record.view->move(int(record.view->x() * across), int(record.view->y() * down));
    }
    remembered_preview = now;
    // ge_resize_print_picture works on the current picture, so the loop borrows current for each
    // record and puts the real one back afterwards. The value -100000 leaves the scales alone and
    // derives the view sizes from the new preview width.
    const int kept = current;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        current = int(i);
        ge_resize_print_picture(-100000);
    }
    current = kept;
    show_size_label();
}

void PrintPage::ge_update_print_buttons()
{
    // Two conditions are at work: printing, saving and the resolution need a picture on the page,
    // while removing and the lower tool bar need a framed one.
    const bool any = !pictures.empty();
    SB_Print->setEnabled(any);
    SB_save_print_pic->setEnabled(any);
    ComboBoxDPI->setEnabled(any);
    N_page_to_file->setEnabled(any);
    const bool picture = framed_picture() >= 0;
    SpeedButton6->setEnabled(picture);
    // Hiding or showing the bar changes the height left for page_area, whose resize event then
    // leads back to ge_layout_print_panel.
    Panel40->setVisible(picture);
    show_size_label();
}

void PrintPage::show_size_label()
{
    // Goes by the frame and not by current, so the label stays right while a loop borrows current.
    // Without a framed picture it is empty.
    const int index = framed_picture();
    Label21->setText(index >= 0 ? QLatin1Char(' ') + t_razmer + QStringLiteral("\n ")
                                      + QString::number(pictures[index].scale) + QLatin1Char('%')
                                : QString());
}

void PrintPage::show_page_menu()
{
    const bool picture = framed_picture() >= 0;
    for (QAction *action : {N42, N43, N45, N46, N60, N67})
        action->setEnabled(picture);
    // This entry prints from the scan view, so it depends on the working set's current item and
    // not on the pictures placed on the page.
    N72->setEnabled(state.set.valid(state.set.current));
    // Copies the state of the print button, so ge_update_print_buttons has to run before the menu
    // opens; both callers do that.
    N73->setEnabled(SB_Print->isEnabled());
    popup_menu_near_cursor(PopupMenuIEV);
}

bool PrintPage::eventFilter(QObject *watched, QEvent *event)
{
    // This branch does not return, so the resize still reaches the base class and page_area
    // handles it as usual.
    if (watched == page_area && event->type() == QEvent::Resize) {
        ge_layout_print_panel();
    } else if (watched == PanelPrint && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
        // The drag enter and drag move events both derive from QDropEvent in Qt, so one cast
        // serves them. Returning true ends the handling here, whether the drag was accepted or
        // refused.
        auto *drag = static_cast<QDropEvent *>(event);
        if (is_set_thumbnail_drag(drag->source()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    } else if (watched == PanelPrint && event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        if (!is_set_thumbnail_drag(drop->source())) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // Neither the dropped data nor the drop position is read: the picture placed is the
        // working set's current item, at the place ge_place_picture works out.
        SB_add_to_printClick();
        return true;
    } else if (watched == PanelPrint && event->type() == QEvent::MouseButtonPress) {
        // A click on the bare page leaves no picture current.
        ge_select_print_picture(-1);
        // Has to follow the deselection, because it reads the frame: with none left the lower bar
        // disappears and the picture entries of a menu opened next are disabled.
        ge_update_print_buttons();
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
            show_page_menu();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
