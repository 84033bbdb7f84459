#include "connect/addeimage/fontsizesteps.h"

#include <QFont>
#include <QWidget>

#include <vector>

#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "services/controlkind.h"
#include "services/fonts.h"
#include "services/formscaling.h"

namespace {

// A font sized in pixels keeps its kind: the pixels of the new point size.
QFont font_stepped(const QFont &font, int step)
{
    QFont stepped = font;
    const int size = font_point_size(font) + step;
    if (font.pixelSize() > 0)
        stepped.setPixelSize(pixel_table[size_t(qBound(0, size, int(pixel_table.size()) - 1))]);
    else
        set_font_point_size(stepped, size);
    return stepped;
}

} // namespace

QList<QWidget *> font_step_controls(QWidget *window)
{
    QList<QWidget *> controls;
    for (QWidget *control : form_controls(window))
        if (takes_component_font(control))
            controls.append(control);
    for (LBIEMV *list : window->findChildren<LBIEMV *>())
        if (list->list_box)
            controls.append(list->list_box);
    return controls;
}

bool fonts_can_step(const QList<QWidget *> &controls, int step)
{
    for (const QWidget *control : controls) {
        const int size = font_point_size(control->font()) + step;
        if ((step > 0 && size > largest_stepped_font) || (step < 0 && size < smallest_stepped_font))
            return false;
    }
    return !controls.isEmpty();
}

bool step_control_fonts(const QList<QWidget *> &controls, int step)
{
    if (!fonts_can_step(controls, step))
        return false;
    // Every new font is taken from the fonts as they are before the step: a panel's new font
    // reaches the controls inside it that follow it, which must not step twice.
    std::vector<QFont> fonts;
    fonts.reserve(size_t(controls.size()));
    for (const QWidget *control : controls)
        fonts.push_back(font_stepped(control->font(), step));
    for (qsizetype i = 0; i < controls.size(); ++i)
        controls[i]->setFont(fonts[size_t(i)]);
    return true;
}
