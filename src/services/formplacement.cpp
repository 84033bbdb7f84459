#include "services/formplacement.h"

#include <QEvent>
#include <QResizeEvent>
#include <QWidget>

#include <algorithm>

#include "services/formscaling.h"
#include "services/screenarea.h"

int fit_form_mode = 0;
bool fit_form_mode_decided = false;
int fitted_form_width = default_form_width;
int fitted_form_height = default_form_height;

namespace {

void set_bounds(QWidget *form, int left, int top, int width, int height)
{
    form->move(left, top);
    form->resize(width, height);
}

void set_window_state(QWidget *form, Qt::WindowState state)
{
    form->setWindowState(
        (form->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) | state);
}

} // namespace

int place_form(QWidget *form, int mode)
{
    if (!form)
        return mode;
    ensure_work_area_measured();
    const int x0 = work_area.left();
    const int y0 = work_area.top();
    const int w_area = work_width;
    const int h_area = work_height;
    if (small_screen && mode == 0)
        mode = 4;
    switch (mode) {
    case 0:
        set_bounds(form, (w_area - default_form_width) / 2, (h_area - default_form_height) / 2,
                   default_form_width, default_form_height);
        break;
    case 1: {
        int w = w_area;
        int h = h_area;
        if (h > 0 && double(w) / double(h) > 1.25)
            w = int(h * 1.25);
        else
            h = int(w * 0.8);
        set_bounds(form, (w_area - w) / 2, y0, w, h);
        break;
    }
    case 2:
        form->move((w_area - form->width()) / 2, (h_area - form->height()) / 2);
        break;
    case 3:
        set_bounds(form, x0, y0, w_area, h_area);
        break;
    case 4:
        set_bounds(form, 0, 0, w_area, h_area);
        break;
    case 5:
        form->move(x0 + (w_area - form->width()) / 2, y0 + (h_area - form->height()) / 2);
        break;
    case 10:
    case 11: {
        const int w = int(h_area * aspect_4_3);
        set_bounds(form, (w_area - w) / 2, mode == 10 ? y0 : 0, w, h_area);
        break;
    }
    default:
        minimize_application();
        break;
    }
    // The sizes are the window's with its frame, as on the screen: a shown window stays inside.
    keep_frame_in_work_area(form);
    remember_main_window_size();
    return mode;
}

void place_form_default(QWidget *form)
{
    place_form(form, program_placing_mode);
}

void place_form_by_setting(QWidget *form, int mode)
{
    if (mode == program_placing_mode)
        return;
    place_form(form, mode);
}

void apply_default_form_size(QWidget *form)
{
    if (!form)
        return;
    ensure_work_area_measured();
    set_bounds(form, (work_width - default_form_width) / 2, (work_height - default_form_height) / 2,
               default_form_width, default_form_height);
    keep_frame_in_work_area(form);
}

int keep_form_in_work_area(QWidget *form, int mode)
{
    if (!form)
        return 0;
    ensure_work_area_measured();
    const int x0 = work_area.left();
    const int y0 = work_area.top();
    if (form->x() >= x0 && form->y() >= y0 && form->width() <= work_width && form->height() <= work_height)
        return 0;
    if (mode == 100) {
        place_form(form, small_screen ? 3 : 10);
        return 1;
    }
    if (!small_screen)
        return 0;
    if (mode == 1) {
        set_bounds(form, x0, y0, work_width, work_height);
        return 1;
    }
    if (mode == 2) {
        const bool taller = form->height() > work_height;
        const bool wider = form->width() > work_width;
        if (!taller && !wider)
            return 0;
        double x = 1.0;
        double y = 1.0;
        if (taller) {
            y = double(work_height) / double(form->height());
            form->move(form->x(), y0);
            form->resize(form->width(), work_height);
        }
        if (wider) {
            x = double(work_width) / double(form->width());
            form->move(x0, form->y());
            form->resize(work_width, form->height());
        }
        scale_form(form, x, y, true);
        return 1;
    }
    return 0;
}

int keep_form_on_screen(QWidget *form)
{
    if (!form)
        return 0;
    ensure_work_area_measured();
    const int right = work_area.left() + work_width;
    const int bottom = work_area.top() + work_height;
    int corrections = 0;
    if (form->y() + form->height() > bottom) {
        form->move(form->x(), bottom - form->height());
        ++corrections;
    }
    if (form->x() + form->width() > right) {
        form->move(right - form->width(), form->y());
        ++corrections;
    }
    if (form->x() < work_area.left()) {
        form->move(work_area.left(), form->y());
        ++corrections;
    }
    if (form->y() < work_area.top()) {
        form->move(form->x(), work_area.top());
        ++corrections;
    }
    return corrections;
}

int fit_form_to_work_area(QWidget *form)
{
    if (!fit_form_mode_decided) {
        const double rate = screen_rate();
        fitted_form_width = int(default_form_width / rate + 0.5);
        fitted_form_height = int(default_form_height / rate + 0.5);
        ensure_work_area_measured();
        const QRect screen = screen_rect();
        if (screen.width() < default_form_width || screen.height() < default_form_height)
            fit_form_mode = 1;
        else if (!is_96_dpi || small_screen)
            fit_form_mode = 2;
        else
            fit_form_mode = 0;
        fit_form_mode_decided = true;
    }
    if (!form)
        return fit_form_mode != 0;
    int width = default_form_width;
    int height = default_form_height;
    if (fit_form_mode == 1) {
        width = screen_rect().width();
        height = screen_rect().height();
    } else if (fit_form_mode == 2) {
        width = fitted_form_width;
        height = fitted_form_height;
    }
    // Qt drops the maximised state when a window is moved, so the state comes last.
    form->resize(width, height);
    const QRect area = available_work_area();
    form->move(area.left() + (area.width() - width) / 2, area.top() + (area.height() - height) / 2);
    if (fit_form_mode == 1)
        set_window_state(form, Qt::WindowMaximized);
    keep_frame_in_work_area(form);
    return fit_form_mode != 0;
}

void apply_view_size_mode(QWidget *form, int mode)
{
    if (!form)
        return;
    ensure_work_area_measured();
    switch (mode) {
    case 1: {
        set_window_state(form, Qt::WindowNoState);
        const QRect screen = screen_rect();
        set_bounds(form, (screen.width() - default_form_width) / 2,
                   (screen.height() - default_form_height) / 2, default_form_width, default_form_height);
        break;
    }
    case 2:
        form->move(0, 0);
        set_window_state(form, Qt::WindowMaximized);
        break;
    case 4:
        minimize_application();
        break;
    case 5: {
        set_window_state(form, Qt::WindowNoState);
        const int x0 = work_area.left();
        const int y0 = work_area.top();
        if (work_width > 0 && double(work_height) / double(work_width) < 0.75) {
            const int width = int(work_height * aspect_4_3);
            set_bounds(form, x0 + (work_width - width) / 2, y0, width, work_height);
        } else {
            const int height = int(work_width * 0.75);
            set_bounds(form, x0, y0 + (work_height - height) / 2, work_width, height);
        }
        break;
    }
    default:
        break;
    }
}

bool keep_frame_in_work_area(QWidget *window)
{
    if (!window || !window->isWindow() || !window->isVisible())
        return false;
    if (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return false;
    const QRect area = available_work_area();
    if (area.isEmpty())
        return false;
    // The frame (the title bar and the borders) takes its room around the window's own size.
    const QRect frame = window->frameGeometry();
    const QSize frame_extra = frame.size() - window->size();
    const QSize room = area.size() - frame_extra;
    const QSize size = window->size().boundedTo(room).expandedTo(window->minimumSize());
    bool changed = false;
    if (size != window->size()) {
        window->resize(size);
        changed = true;
    }
    const QSize outer = size + frame_extra;
    const int left = std::max(area.left(), std::min(frame.left(), area.left() + area.width() - outer.width()));
    const int top = std::max(area.top(), std::min(frame.top(), area.top() + area.height() - outer.height()));
    if (QPoint(left, top) != window->frameGeometry().topLeft()) {
        window->move(left, top);
        changed = true;
    }
    return changed;
}

namespace {

// The kinds of windows the keeper looks after: pop-ups and hints place themselves.
bool kept_in_work_area(const QWidget *window)
{
    switch (window->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
    case Qt::SplashScreen:
        return true;
    default:
        return false;
    }
}

// A window whose controls need more room than it has is made larger by its layout, just to its
// new minimum size; a size the program or the user gives is left as given.
bool grown_by_its_layout(const QWidget *window, const QResizeEvent &resize)
{
    if (resize.spontaneous())
        return false;
    const QSize size = resize.size();
    const QSize old = resize.oldSize();
    return (size.width() > old.width() && size.width() == window->minimumWidth())
        || (size.height() > old.height() && size.height() == window->minimumHeight());
}

} // namespace

bool WorkAreaKeeper::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Resize) && !keeping && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        if (window->isWindow() && kept_in_work_area(window)
            && (type == QEvent::Show || grown_by_its_layout(window, *static_cast<QResizeEvent *>(event)))) {
            keeping = true;
            keep_frame_in_work_area(window);
            keeping = false;
        }
    }
    return QObject::eventFilter(watched, event);
}
