/*
 * Changes the fonts, and in some cases the bounds, of a window's controls. scale_form is the
 * one-time path: it marks the window, detaches the controls' fonts, then adjusts them and, only
 * while is_96_dpi is 0, the geometry too. apply_form_fonts is the font-only path and keeps no
 * mark, so while is_96_dpi is 0 each call steps the fonts again. The functions that take a left
 * and top work from the numbers passed in, not from the present size, so repeated calls do not add
 * up.
 */
#include "services/formscaling.h"

#include <QFontDatabase>
#include <QVariant>
#include <QWidget>

#include "services/controlkind.h"
#include "services/fonts.h"
#include "services/screenarea.h"

int is_96_dpi = 1;

int init_screen_scale(int bits_per_pixel)
{
    Q_UNUSED(bits_per_pixel);
    is_96_dpi = 1;
    return 1;
}

namespace {

const char scaled_property[] = "kelvara_scaled";
bool narrow_face_checked = false;

// The classes whose fonts the font operations touch.
bool has_font_of_its_own(ControlKind kind)
{
    switch (kind) {
    case ControlKind::panel:
    case ControlKind::list_box:
    case ControlKind::memo:
    case ControlKind::button:
    case ControlKind::combo_box:
    case ControlKind::check_box:
    case ControlKind::edit:
    case ControlKind::radio_button:
    case ControlKind::group_box:
    case ControlKind::check_list_box:
    case ControlKind::speed_button:
    case ControlKind::drive_combo_box:
    case ControlKind::directory_list_box:
    case ControlKind::file_list_box:
    case ControlKind::bitmap_button:
        return true;
    default:
        return false;
    }
}

// A control stops following its parent's font: it keeps the one it shows now.
void detach_font(QWidget *control)
{
    QFont font = control->font();
    // Setting an attribute, even to the value it has, marks it in the QFont as explicitly set, and
    // Qt fills only unmarked attributes from the parent. An attribute left out here would go on
    // following the parent.
    font.setFamily(font.family());
    // pixelSize() is -1 for a font sized in points, so the size is set again in the unit it
    // already uses.
    if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize());
    else
        font.setPointSizeF(font.pointSizeF());
    font.setWeight(font.weight());
    font.setItalic(font.italic());
    font.setUnderline(font.underline());
    font.setStrikeOut(font.strikeOut());
    control->setFont(font);
}

// Runs its lookup once per program run; when a narrow face is installed, the step that scale_form
// hands to adjust_form_font becomes 0.
void check_narrow_face()
{
    if (narrow_face_checked)
        return;
    narrow_face_checked = true;
    const QStringList families = QFontDatabase::families();
    if (families.contains(program_narrow_font_family) || families.contains(QStringLiteral("Arial Narrow")))
        narrow_font_step = 0;
}

// An aligned control scales only in its free direction, as the layout sets the other, and a client
// one not at all. The casts drop the fraction: at 0.5 both ways an unaligned control at 10, 20
// sized 101 by 33 becomes 5, 10 sized 50 by 16.
void scale_sized(QWidget *control, double x, double y)
{
    const ControlAlign align = control_align(control);
    const QRect r = control->geometry();
    switch (align) {
    case ControlAlign::none:
        control->setGeometry(int(r.x() * x), int(r.y() * y), int(r.width() * x), int(r.height() * y));
        break;
    case ControlAlign::top:
    case ControlAlign::bottom:
        control->resize(r.width(), int(r.height() * y));
        break;
    case ControlAlign::left:
    case ControlAlign::right:
        control->resize(int(r.width() * x), r.height());
        break;
    case ControlAlign::client:
        break;
    }
}

void scale_bevel_or_image(QWidget *control, double x, double y)
{
    scale_sized(control, x, y);
    const ControlAlign align = control_align(control);
    // Keeps a thin aligned line visible: 3 pixels high at 0.5 would be cut to 1 and is put back to
    // 2.
    if ((align == ControlAlign::top || align == ControlAlign::bottom) && control->height() < 2)
        control->resize(control->width(), 2);
    if ((align == ControlAlign::left || align == ControlAlign::right) && control->width() < 2)
        control->resize(2, control->height());
}

} // namespace

// A window without the property yields an invalid QVariant, which reads as false, so an unmarked
// window counts as not scaled.
bool form_is_scaled(const QWidget *form)
{
    return form && form->property(scaled_property).toBool();
}

void set_form_scaled(QWidget *form, bool scaled)
{
    if (form)
        form->setProperty(scaled_property, scaled);
}

void scale_form(QWidget *form, double x, double y, bool scale_geometry)
{
    const double rate = screen_rate();
    if (scale_geometry) {
        // A factor below 0.1, such as 0, asks for the screen rate.
        if (x < 0.1)
            x = rate;
        if (y < 0.1)
            y = rate;
    }
    check_narrow_face();
    // Later calls stop here even with other factors; scaling a window again needs the mark cleared
    // through set_form_scaled first.
    if (!form || form_is_scaled(form))
        return;
    set_form_scaled(form, true);

    const QList<QWidget *> controls = form_controls(form);
    // All fonts are detached before the first one is changed. In a single loop a panel's adjusted
    // font would reach children still following it, and they would then be adjusted a second time.
    for (QWidget *control : controls) {
        const ControlKind kind = control_kind(control);
        if (kind == ControlKind::label || kind == ControlKind::tab_sheet || kind == ControlKind::page_control
            || has_font_of_its_own(kind))
            detach_font(control);
    }
    for (QWidget *control : controls) {
        const ControlKind kind = control_kind(control);
        if (kind == ControlKind::other)
            continue;
        if (kind != ControlKind::bevel && kind != ControlKind::image) {
            QFont font = control->font();
            adjust_form_font(font, narrow_font_step, !is_96_dpi);
            control->setFont(font);
        }
        if (is_96_dpi || !scale_geometry)
            continue;
        switch (kind) {
        case ControlKind::label:
        case ControlKind::check_box:
        case ControlKind::radio_button:
            // These keep their size and only move; an aligned one stays where its layout puts it.
            if (control_align(control) == ControlAlign::none)
                control->move(int(control->x() * x), int(control->y() * y));
            break;
        case ControlKind::tab_sheet:
            break;
        case ControlKind::bevel:
        case ControlKind::image:
            scale_bevel_or_image(control, x, y);
            break;
        default:
            scale_sized(control, x, y);
            break;
        }
    }
}

void apply_form_fonts(QWidget *form)
{
    // Must come before the step: a control still following its parent would take the parent's
    // smaller font and then be stepped down itself.
    set_parent_fonts_off(form);
    if (!is_96_dpi)
        set_component_fonts(form, -1);
}

void set_parent_fonts_off(QWidget *owner)
{
    const QList<QWidget *> controls = form_controls(owner);
    for (QWidget *control : controls)
        if (has_font_of_its_own(control_kind(control)))
            detach_font(control);
}

void set_component_fonts(QWidget *owner, int step)
{
    const QList<QWidget *> controls = form_controls(owner);
    for (QWidget *control : controls) {
        if (!has_font_of_its_own(control_kind(control)))
            continue;
        QFont font = control->font();
        // A point is 4/3 pixel at 96 dpi. The integer division cuts towards zero, so step -1 gives
        // -4 / 3 = -1 and 12 pixels become 11, while step 2 adds 2. The floor of 1 is there
        // because Qt refuses a pixel size of 0.
        if (font.pixelSize() > 0)
            font.setPixelSize(qMax(1, font.pixelSize() + (step * 4) / 3));
        else
            set_font_point_size(font, font_point_size(font) + step);
        control->setFont(font);
    }
}

bool takes_component_font(const QWidget *control)
{
    return has_font_of_its_own(control_kind(control));
}

void scale_panel_bounds(QWidget *panel, int left, int top, int width, int height, double x, double y)
{
    if (!panel)
        return;
    const ControlAlign align = control_align(panel);
    if (align == ControlAlign::client)
        return;
    // A left-aligned panel keeps its present x and a top-aligned one its present y; the other
    // coordinate and the size still come from the numbers passed in.
    const int new_left = align == ControlAlign::left ? panel->x() : int(left * x);
    const int new_top = align == ControlAlign::top ? panel->y() : int(top * y);
    panel->setGeometry(new_left, new_top, int(width * x), int(height * y));
}

void scale_label_position(QWidget *label, int left, int top, double x, double y)
{
    if (label && control_align(label) == ControlAlign::none)
        label->move(int(left * x), int(top * y));
}

void scale_check_box_position(QWidget *check_box, int left, int top, double x, double y)
{
    scale_label_position(check_box, left, top, x, y);
}

// Unlike the label and panel versions, this one ignores the alignment and sets all four bounds.
// scale_image_bounds shares it, so there an image gets no 2-pixel minimum.
void scale_speed_button_bounds(QWidget *button, int left, int top, int width, int height, double x, double y)
{
    if (button)
        button->setGeometry(int(left * x), int(top * y), int(width * x), int(height * y));
}

void scale_image_bounds(QWidget *control, int left, int top, int width, int height, double x, double y)
{
    scale_speed_button_bounds(control, left, top, width, height, x, y);
}
