/*
 * Answers where windows may go, from the geometry of the real screens or from an override that
 * replaces it. The forms without an argument use the primary screen, those taking a window go
 * through screen_of(), and the active ones pick between the two by where the active window is.
 * detect_small_screen() copies the work area into globals, which the other functions leave alone
 * once measured, while the rectangle functions read the screens afresh on each call.
 */
#include "services/screenarea.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QWidget>
#include <optional>

QRect work_area;
int work_width = 0;
int work_height = 0;
int small_screen = 0;
double small_screen_vertical_factor = 1.0;

namespace {

struct ScreenGeometry
{
    QRect screen;
    QRect work_area;
};

// Replaces the rectangles only: screen_of() still looks at the real screens.
std::optional<ScreenGeometry> screen_override;

QScreen *program_screen()
{
    return QGuiApplication::primaryScreen();
}

// The screen that holds a place: its centre, or else the most of it; the first when none does.
QScreen *screen_holding(const QRect &place)
{
    if (QScreen *screen = QGuiApplication::screenAt(place.center()))
        return screen;
    QScreen *best = nullptr;
    qint64 best_overlap = 0;
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect overlap = screen->geometry().intersected(place);
        // Widened to 64 bits before multiplying, so a large overlap cannot overflow int. On equal
        // overlaps the screen listed first wins, because the comparison is strict.
        const qint64 size = qint64(overlap.width()) * overlap.height();
        if (!overlap.isEmpty() && size > best_overlap) {
            best = screen;
            best_overlap = size;
        }
    }
    return best ? best : program_screen();
}

} // namespace

QRect screen_rect()
{
    if (screen_override)
        return screen_override->screen;
    QScreen *screen = program_screen();
    // With no screen the answer is still a usable 1024 by 768 rectangle.
    return screen ? screen->geometry() : QRect(0, 0, default_form_width, default_form_height);
}

QRect available_work_area()
{
    if (screen_override)
        return screen_override->work_area;
    QScreen *screen = program_screen();
    return screen ? screen->availableGeometry() : QRect(0, 0, default_form_width, default_form_height);
}

QScreen *screen_of(const QWidget *window)
{
    if (!window)
        return program_screen();
    // A window not yet shown takes the screen of the nearest shown window it is opened from; the
    // walk goes only upward, so it ends whatever is active or hidden meanwhile.
    for (const QWidget *up = window->window(); up;
         up = up->parentWidget() ? up->parentWidget()->window() : nullptr) {
        if (up->isVisible())
            return screen_holding(up->frameGeometry());
    }
    if (const QWidget *active = QApplication::activeWindow(); active && active->isVisible())
        return screen_holding(active->frameGeometry());
    return program_screen();
}

QRect screen_rect(const QWidget *window)
{
    if (screen_override)
        return screen_override->screen;
    const QScreen *screen = screen_of(window);
    return screen ? screen->geometry() : QRect(0, 0, default_form_width, default_form_height);
}

QRect available_work_area(const QWidget *window)
{
    if (screen_override)
        return screen_override->work_area;
    const QScreen *screen = screen_of(window);
    return screen ? screen->availableGeometry() : QRect(0, 0, default_form_width, default_form_height);
}

namespace {

// The active window when it is on another screen than the program's own; else null.
const QWidget *active_window_elsewhere()
{
    const QWidget *active = QApplication::activeWindow();
    // Under an override null comes back, so active_work_area() falls through to the overridden
    // rectangle.
    if (screen_override || !active || !active->isVisible() || screen_of(active) == program_screen())
        return nullptr;
    return active;
}

} // namespace

QRect active_work_area()
{
    ensure_work_area_measured();
    if (const QWidget *active = active_window_elsewhere())
        return available_work_area(active);
    return available_work_area();
}

QPoint active_screen_corner()
{
    if (const QWidget *active = active_window_elsewhere())
        return screen_rect(active).topLeft();
    return QPoint(0, 0);
}

void override_screen_geometry(const QRect &screen, const QRect &work_area_rect)
{
    // Does not remeasure: the globals keep their old values until detect_small_screen() is called.
    screen_override = ScreenGeometry{screen, work_area_rect};
}

void clear_screen_geometry_override()
{
    screen_override.reset();
}

int detect_small_screen()
{
    work_area = available_work_area();
    work_width = work_area.width();
    work_height = work_area.height();
    // A work area of 1366 by 728 counts as small because 728 < 768, and the factor becomes 728 /
    // 768, about 0.95.
    small_screen = (work_width < 1024 || work_height < 768) ? 1 : 0;
    if (small_screen)
        small_screen_vertical_factor = double(work_height) / 768.0;
    return small_screen;
}

void ensure_work_area_measured()
{
    // Zero width or height stands for not measured yet; once both are positive the call changes
    // nothing.
    if (work_width <= 0 || work_height <= 0)
        detect_small_screen();
}

ScreenPlacement &screen_placement()
{
    // One object made on first use, so the sender and the receivers that connect share it.
    static ScreenPlacement placement;
    return placement;
}

void remember_main_window_size()
{
    emit screen_placement().main_window_placed();
}

double screen_rate()
{
    return 1.0;
}

void minimize_application()
{
    // Hidden windows are skipped below because showMinimized() would also make them shown.
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (window->isVisible())
            window->showMinimized();
}

void mouse_to_work_area_centre(bool move)
{
    (void)QCursor::pos();
    ensure_work_area_measured();
    if (move) {
        const QRect area = active_work_area();
        // On a 1920 by 1040 work area the pointer goes 960 right and 520 down from the screen's
        // corner.
        QCursor::setPos(active_screen_corner() + QPoint(area.width() / 2, area.height() / 2));
    }
}
