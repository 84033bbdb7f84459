#include "listedit/listeditor/editorfonts.h"

#include <QFont>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>

#include <cmath>
#include <utility>

#include "services/formscaling.h"

namespace {

// The fewest pixels that still make a point at the 96 dpi the program counts with.
const int least_font_pixels = int(std::ceil(96.0 / 72.0));

} // namespace

void step_editor_fonts(QWidget *window, int step)
{
    if (!window)
        return;
    // Each control keeps the font it shows now: a panel's new font must not reach its controls
    // on top of their own step.
    set_parent_fonts_off(window);
    // Fonts kept in pixels are stepped by pixels and stop at one: below a point. Those already
    // at the least size keep it.
    QList<QPair<QPointer<QWidget>, QFont>> smallest;
    if (step < 0) {
        const QList<QWidget *> controls = window->findChildren<QWidget *>();
        for (QWidget *control : controls) {
            const QFont font = control->font();
            if (font.pixelSize() > 0 && font.pixelSize() + (step * 4) / 3 < least_font_pixels)
                smallest.append({control, font});
        }
    }
    set_component_fonts(window, step);
    for (const auto &[control, font] : std::as_const(smallest))
        if (control && control->font().pixelSize() < font.pixelSize())
            control->setFont(font);
    window->update();
}
