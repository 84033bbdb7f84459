/*
 * Runs one crop session on a working picture held in IEV_Auto. An opening stores the caller's view
 * and target row, loads the picture through the same routine as the reload button, and blocks in
 * exec. Crops replace the working picture in place, so they add up until a reload brings the
 * source back. Two enabled states carry the progress: SB_crop is on while there is a selection to
 * cut, SB_Ok once a cut has been made. SB_OkClick hands the working picture to
 * write_cropped_main_photo, and a failed write leaves the dialog open.
 */
#include "listedit/cropdialog/cropmainphotoform.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <utility>

#include "imageviews/imageops/crops.h"
#include "imageviews/imageops/resample.h"
#include "imageviews/imageview.h"
#include "imageviews/viewclear.h"
#include "imageviews/viewcopies.h"
#include "imageviews/viewsetup.h"
#include "listedit/cropdialog/cropenlargement.h"
#include "listedit/cropdialog/croppedmainphoto.h"
#include "listedit/cropdialog/croptoolpictures.h"
#include "model/albumkind.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "model/waitwindow.h"
#include "services/bevel.h"
#include "services/bevelframes.h"
#include "services/fonts.h"
#include "services/formplacement.h"
#include "services/formscaling.h"
#include "services/globalkeys.h"
#include "services/programstyle.h"
#include "services/toolbuttons.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int crop_margin = 7;
constexpr int tool_panel_height = 50;
constexpr int tool_size = 36;
constexpr int tool_step = 70; // SB_reload at 7, the next at 77, ...
constexpr int crop_button_height = 40;
constexpr int ok_width = 260;
constexpr int cancel_width = 120;
constexpr int crop_button_gap = 12;

// What lies outside an ellipse cut: white, the colour a photo print has around an oval.
const QColor ellipse_outside_colour = Qt::white;

QFont crop_button_font()
{
    QFont font(program_font_family);
    font.setPixelSize(15);
    font.setBold(true);
    return font;
}

} // namespace

TFormCropMainPhoto::TFormCropMainPhoto(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormCropMainPhoto"));
    setModal(true);
    setAttribute(Qt::WA_QuitOnClose, false);
    fill_background(this, common_background_color);
    make_controls();
    resize(designed_width, designed_height);
    lay_out();
}

// Makes the children without placing or captioning them; lay_out and set_captions do that.
// Panel1's mouse events are routed to eventFilter, which turns them into window dragging.
void TFormCropMainPhoto::make_controls()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->installEventFilter(this);
    const ToolButtonLook tool_look{.focus = Qt::NoFocus};
    // This order is shared by index: the SB_ pointers below, the positions in lay_out and the
    // hints in set_captions follow it, so a tool moved or inserted here must be moved there too.
    const std::array<std::pair<const char *, CropTool>, 7> made{{
        {"SB_reload", CropTool::reload},
        {"SB_rect", CropTool::rectangle},
        {"SB_ellips", CropTool::ellipse},
        {"SB_deselect", CropTool::deselect},
        {"SB_crop", CropTool::crop},
        {"SB_f100", CropTool::zoom_100},
        {"SB_ffit", CropTool::fit},
    }};
    for (std::size_t i = 0; i < made.size(); ++i) {
        tool_bevels[i] = new Bevel(Panel1);
        tools[i] = make_tool_button(Panel1, QString::fromLatin1(made[i].first), QString(), tool_look);
        tools[i]->setIcon(crop_tool_picture(made[i].second));
        tools[i]->setIconSize(QSize(28, 28));
        tools[i]->setCursor(Qt::PointingHandCursor);
    }
    SB_reload = tools[0];
    SB_rect = tools[1];
    SB_ellips = tools[2];
    SB_deselect = tools[3];
    SB_crop = tools[4];
    SB_f100 = tools[5];
    SB_ffit = tools[6];
    // The two selection tools show which one the mouse draws with.
    SB_rect->setCheckable(true);
    SB_ellips->setCheckable(true);
    SB_exit = make_tool_button(Panel1, QStringLiteral("SB_exit"), QString(), tool_look);
    SB_exit->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    SB_exit->setAutoRaise(true);

    PanelView = new QFrame(this);
    PanelView->setObjectName(QStringLiteral("PanelView"));
    PanelView->setFrameShape(QFrame::StyledPanel);
    IEV_Auto = new ImageView(PanelView);
    IEV_Auto->setObjectName(QStringLiteral("IEV_Auto"));

    const ToolButtonLook command_look{.text_only = true, .focus = Qt::NoFocus};
    SB_Ok = make_tool_button(this, QStringLiteral("SB_Ok"), QString(), command_look);
    SB_cancel = make_tool_button(this, QStringLiteral("SB_cancel"), QString(), command_look);
    for (QToolButton *button : {SB_Ok, SB_cancel}) {
        button->setFont(crop_button_font());
        button->setCursor(Qt::PointingHandCursor);
    }

    connect(SB_reload, &QToolButton::clicked, this, &TFormCropMainPhoto::SB_reloadClick);
    connect(SB_rect, &QToolButton::clicked, this, &TFormCropMainPhoto::SB_rectClick);
    connect(SB_ellips, &QToolButton::clicked, this, &TFormCropMainPhoto::SB_ellipsClick);
    connect(SB_deselect, &QToolButton::clicked, this, &TFormCropMainPhoto::SB_deselectClick);
    connect(SB_crop, &QToolButton::clicked, this, &TFormCropMainPhoto::SB_cropClick);
    connect(SB_f100, &QToolButton::clicked, this, &TFormCropMainPhoto::SB_f100Click);
    connect(SB_ffit, &QToolButton::clicked, this, &TFormCropMainPhoto::SB_ffitClick);
    connect(SB_exit, &QToolButton::clicked, this, &QDialog::reject);
    connect(SB_cancel, &QToolButton::clicked, this, &QDialog::reject);
    connect(SB_Ok, &QToolButton::clicked, this, &TFormCropMainPhoto::SB_OkClick);
    connect(IEV_Auto, &ImageView::mouse_released, this, [this](Qt::MouseButton) { IEV_AutoMouseUp(); });
}

// Places everything from the present width and height, so it has to run again after a resize. At
// the designed 792 by 573 the bottom buttons start at 573 - 7 - 40 = 526, SB_cancel at x 665 and
// SB_Ok at x 393, which leaves PanelView 778 by 469.
void TFormCropMainPhoto::lay_out()
{
    const int w = width();
    const int h = height();
    Panel1->setGeometry(0, 0, w, tool_panel_height);
    for (std::size_t i = 0; i < tools.size(); ++i) {
        tools[i]->setGeometry(crop_margin + int(i) * tool_step, crop_margin, tool_step - 2 * crop_margin,
                              tool_size);
        frame_button_with_margins(tools[i], tool_bevels[i], 2, 2);
    }
    SB_exit->setGeometry(w - crop_margin - tool_size, crop_margin, tool_size, tool_size);
    const int buttons_top = h - crop_margin - crop_button_height;
    PanelView->setGeometry(crop_margin, tool_panel_height, std::max(0, w - 2 * crop_margin),
                           std::max(0, buttons_top - crop_margin - tool_panel_height));
    SB_cancel->setGeometry(w - crop_margin - cancel_width, buttons_top, cancel_width, crop_button_height);
    SB_Ok->setGeometry(w - crop_margin - cancel_width - crop_button_gap - ok_width, buttons_top, ok_width,
                       crop_button_height);
}

// Runs at each opening, so a changed hint setting takes effect the next time the dialog is shown.
// With hints off, the tool tips of an earlier opening are emptied.
void TFormCropMainPhoto::set_captions()
{
    setWindowTitle(program_title());
    SB_Ok->setText(t_sozdat_osnovnoe_foto);
    SB_cancel->setText(t_otmena);
    const bool hints = program_settings().show_hints != 0;
    const std::array<const QString *, 7> tool_hints{&t_perezagruzit_foto, &t_vybrat_pryamougolnuyu_oblast,
                                                    &t_vybrat_ellips,     &t_snyat_vydelenie,
                                                    &t_obrezat,           &t_masshtab_100,
                                                    &t_vpisat_v_ekran};
    for (std::size_t i = 0; i < tools.size(); ++i)
        tools[i]->setToolTip(hints ? *tool_hints[i] : QString());
}

// Goes back to the designed size as the base for scaling, lays out again for the size that
// results, and places the window last, when its size is final.
void TFormCropMainPhoto::first_show()
{
    resize(designed_width, designed_height);
    scale_form(this, 0, 0, true);
    lay_out();
    keep_form_in_work_area(this, 2);
}

// Blocks until the dialog closes. The view is borrowed for that time because a reload copies from
// it again; with the clipboard as source it is not read at all. The result tells whether
// SB_OkClick got as far as accept.
bool TFormCropMainPhoto::crop_main_photo_from(int list, int row, ImageView *view, bool clipboard)
{
    source_view = view;
    target_list = list;
    target_row = row;
    from_clipboard = clipboard;
    if (!shown_before) {
        shown_before = true;
        first_show();
    }
    set_captions();
    setup_image_view(IEV_Auto);
    SB_reloadClick();
    const bool created = exec() == QDialog::Accepted;
    source_view = nullptr;
    return created;
}

// Drops the selection and the selection tool. The buttons come last because show_tool_state reads
// the mouse mode that the calls before it have set.
void TFormCropMainPhoto::reset_view()
{
    IEV_Auto->deselect();
    set_view_selection_mode(IEV_Auto, 0);
    setup_image_view_interaction(IEV_Auto);
    show_tool_state();
}

// Takes the state from the view, not from the buttons: a checkable button toggles itself on a
// click, so a second click on the active tool would otherwise leave it looking released.
void TFormCropMainPhoto::show_tool_state()
{
    SB_rect->setChecked(IEV_Auto->mouse_interact() == MouseInteract::select_rectangle);
    SB_ellips->setChecked(IEV_Auto->mouse_interact() == MouseInteract::select_ellipse);
}

// Goes back to the source, dropping the cuts made so far. The clipboard is read anew each time, so
// a reload shows what it holds at that moment.
void TFormCropMainPhoto::SB_reloadClick()
{
    if (from_clipboard) {
        IEV_Auto->set_image(QGuiApplication::clipboard()->image());
    } else {
        clear_image_view(IEV_Auto);
        copy_view_image(source_view, IEV_Auto);
    }
    reset_view();
    apply_zoom_filter_setting(IEV_Auto);
    IEV_Auto->fit();
    SB_crop->setEnabled(false);
    SB_Ok->setEnabled(false);
}

void TFormCropMainPhoto::choose_selection_tool(int mode)
{
    set_view_selection_mode(IEV_Auto, mode);
    SB_crop->setEnabled(false);
    show_tool_state();
}

void TFormCropMainPhoto::SB_rectClick()
{
    choose_selection_tool(selection_mode_rectangle);
}

void TFormCropMainPhoto::SB_ellipsClick()
{
    choose_selection_tool(selection_mode_ellipse);
}

// SB_Ok keeps its state, so a cut made earlier can still be saved.
void TFormCropMainPhoto::SB_deselectClick()
{
    reset_view();
    SB_crop->setEnabled(false);
}

void TFormCropMainPhoto::IEV_AutoMouseUp()
{
    SB_crop->setEnabled(IEV_Auto->has_selection());
}

// The order matters: crop_selection fits the cut into the view, enlarge_small_cut reads the zoom
// of that fit, and reset_view then clears the selection mode for the new picture.
void TFormCropMainPhoto::SB_cropClick()
{
    if (IEV_Auto->is_empty() || !IEV_Auto->has_selection())
        return;
    crop_selection();
    enlarge_small_cut();
    reset_view();
    SB_crop->setEnabled(false);
    SB_Ok->setEnabled(true);
}

void TFormCropMainPhoto::crop_selection()
{
    const QImage &picture = IEV_Auto->image();
    const QRect rect = IEV_Auto->selection_rect();
    const QImage cut = IEV_Auto->selection_shape() == SelectionShape::ellipse
        ? cropped_to_ellipse(picture, rect, ellipse_outside_colour)
        : cropped_to_rectangle(picture, rect);
    IEV_Auto->set_image(cut);
    apply_zoom_filter_setting(IEV_Auto);
    IEV_Auto->fit();
}

void TFormCropMainPhoto::enlarge_small_cut()
{
    const QSize cut = IEV_Auto->image().size();
    // The zoom loses its fraction here, so 120.9 counts as 120 and the cut stays as it is. At 250
    // a cut of 300 by 200 becomes 900 by 600, since 300 × 250 × 12 / 1000 = 900.
    const QSize enlarged = enlarged_cut_size(cut, int(IEV_Auto->zoom()));
    if (enlarged == cut || enlarged.isEmpty())
        return;
    show_wait(t_masshtabiruetsya_izobrazhenie);
    const QImage grown
        = resample_image(IEV_Auto->image(), enlarged.width(), enlarged.height(), ResampleFilter::bicubic);
    // Closed before the result is tested, so the wait window goes away after a failed resampling
    // too; the cut then keeps its own size.
    close_wait();
    if (grown.isNull())
        return;
    IEV_Auto->set_image(grown);
    apply_zoom_filter_setting(IEV_Auto);
    IEV_Auto->fit();
}

void TFormCropMainPhoto::SB_f100Click()
{
    IEV_Auto->set_zoom(100);
}

void TFormCropMainPhoto::SB_ffitClick()
{
    IEV_Auto->fit();
}

void TFormCropMainPhoto::SB_OkClick()
{
    // A selection made after the last crop is what the user means to keep.
    if (IEV_Auto->has_selection() && SB_crop->isEnabled())
        SB_cropClick();
    // After a failed write the cut is still in the view, so the user can try again or cancel.
    if (!write_cropped_main_photo(target_list, target_row, IEV_Auto, from_clipboard)) {
        show_message(t_problemy_s_zapisyu_osnovnogo_foto);
        return;
    }
    reset_view();
    accept();
}

// QDialog's own handling is bypassed, so Enter does not press a default button; keys other than
// Escape go to the program-wide handler.
void TFormCropMainPhoto::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    handle_global_key(event->key());
}

bool TFormCropMainPhoto::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Panel1 && drag.handle_mouse(this, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Accept, reject and closing the window all end here, so a drag still going is stopped however the
// dialog closes.
void TFormCropMainPhoto::done(int result)
{
    drag.stop();
    QDialog::done(result);
}
