#include "services/formplacement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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
    // The placings that count from the screen's corner count from the corner of the window's screen.
    const QPoint corner = screen_rect(form).topLeft();
    const QRect area = available_work_area(form);
    const int x0 = area.left();
    const int y0 = area.top();
    const int w_area = area.width();
    const int h_area = area.height();
    if (small_screen && mode == 0)
        mode = 4;
    switch (mode) {
    case 0:
        set_bounds(form, corner.x() + (w_area - default_form_width) / 2,
                   corner.y() + (h_area - default_form_height) / 2, default_form_width, default_form_height);
        break;
    case 1: {
        int w = w_area;
        int h = h_area;
        if (h > 0 && double(w) / double(h) > 1.25)
            w = int(h * 1.25);
        else
            h = int(w * 0.8);
        set_bounds(form, corner.x() + (w_area - w) / 2, y0, w, h);
        break;
    }
    case 2:
        form->move(corner.x() + (w_area - form->width()) / 2, corner.y() + (h_area - form->height()) / 2);
        break;
    case 3:
        set_bounds(form, x0, y0, w_area, h_area);
        break;
    case 4:
        set_bounds(form, corner.x(), corner.y(), w_area, h_area);
        break;
    case 5:
        form->move(x0 + (w_area - form->width()) / 2, y0 + (h_area - form->height()) / 2);
        break;
    case 10:
    case 11: {
        const int w = int(h_area * aspect_4_3);
        set_bounds(form, corner.x() + (w_area - w) / 2, mode == 10 ? y0 : corner.y(), w, h_area);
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
    const QPoint corner = screen_rect(form).topLeft();
    const QRect area = available_work_area(form);
    set_bounds(form, corner.x() + (area.width() - default_form_width) / 2,
               corner.y() + (area.height() - default_form_height) / 2, default_form_width, default_form_height);
    keep_frame_in_work_area(form);
}

int keep_form_in_work_area(QWidget *form, int mode)
{
    if (!form)
        return 0;
    ensure_work_area_measured();
    const QRect area = available_work_area(form);
    const int x0 = area.left();
    const int y0 = area.top();
    const int area_width = area.width();
    const int area_height = area.height();
    if (form->x() >= x0 && form->y() >= y0 && form->width() <= area_width && form->height() <= area_height)
        return 0;
    if (mode == 100) {
        place_form(form, small_screen ? 3 : 10);
        return 1;
    }
    if (!small_screen)
        return 0;
    if (mode == 1) {
        set_bounds(form, x0, y0, area_width, area_height);
        return 1;
    }
    if (mode == 2) {
        const bool taller = form->height() > area_height;
        const bool wider = form->width() > area_width;
        if (!taller && !wider)
            return 0;
        double x = 1.0;
        double y = 1.0;
        if (taller) {
            y = double(area_height) / double(form->height());
            form->move(form->x(), y0);
            form->resize(form->width(), area_height);
        }
        if (wider) {
            x = double(area_width) / double(form->width());
            form->move(x0, form->y());
            form->resize(area_width, form->height());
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
    const QRect area = available_work_area(form);
    const int right = area.left() + area.width();
    const int bottom = area.top() + area.height();
    int corrections = 0;
    if (form->y() + form->height() > bottom) {
        form->move(form->x(), bottom - form->height());
        ++corrections;
    }
    if (form->x() + form->width() > right) {
        form->move(right - form->width(), form->y());
        ++corrections;
    }
    if (form->x() < area.left()) {
        form->move(area.left(), form->y());
        ++corrections;
    }
    if (form->y() < area.top()) {
        form->move(form->x(), area.top());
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
        width = screen_rect(form).width();
        height = screen_rect(form).height();
    } else if (fit_form_mode == 2) {
        width = fitted_form_width;
        height = fitted_form_height;
    }
    // Qt drops the maximised state when a window is moved, so the state comes last.
    form->resize(width, height);
    const QRect area = available_work_area(form);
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
    const QRect screen = screen_rect(form);
    switch (mode) {
    case 1: {
        set_window_state(form, Qt::WindowNoState);
        set_bounds(form, screen.left() + (screen.width() - default_form_width) / 2,
                   screen.top() + (screen.height() - default_form_height) / 2, default_form_width,
                   default_form_height);
        break;
    }
    case 2:
        form->move(screen.topLeft());
        set_window_state(form, Qt::WindowMaximized);
        break;
    case 4:
        minimize_application();
        break;
    case 5: {
        set_window_state(form, Qt::WindowNoState);
        const QRect area = available_work_area(form);
        const int x0 = area.left();
        const int y0 = area.top();
        const int area_width = area.width();
        const int area_height = area.height();
        if (area_width > 0 && double(area_height) / double(area_width) < 0.75) {
            const int width = int(area_height * aspect_4_3);
            set_bounds(form, x0 + (area_width - width) / 2, y0, width, area_height);
        } else {
            const int height = int(area_width * 0.75);
            set_bounds(form, x0, y0 + (area_height - height) / 2, area_width, height);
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
    const QRect area = available_work_area(window);
    if (area.isEmpty())
        return false;
    // The frame (the title bar and the borders) takes its room around the window's own size. The
    // system's window knows it as soon as the window manager has framed the window; the widget
    // learns it only at its next move.
    const QWindow *handle = window->windowHandle();
    const QMargins margins = handle ? handle->frameMargins()
                                    : QMargins(window->geometry().left() - window->frameGeometry().left(),
                                               window->geometry().top() - window->frameGeometry().top(),
                                               window->frameGeometry().right() - window->geometry().right(),
                                               window->frameGeometry().bottom() - window->geometry().bottom());
    const QRect frame = window->geometry().marginsAdded(margins);
    const QSize frame_extra(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QSize room = area.size() - frame_extra;
    const QSize size = window->size().boundedTo(room).expandedTo(window->minimumSize());
    const QSize outer = size + frame_extra;
    const int left = std::max(area.left(), std::min(frame.left(), area.left() + area.width() - outer.width()));
    const int top = std::max(area.top(), std::min(frame.top(), area.top() + area.height() - outer.height()));
    // Placed by the window's own corner, which every system places as asked.
    const QRect placed(QPoint(left + margins.left(), top + margins.top()), size);
    if (placed == window->geometry())
        return false;
    if (placed.topLeft() == window->geometry().topLeft())
        window->resize(size);
    else
        window->setGeometry(placed);
    return true;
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

bool WorkAreaKeeper::keep(QWidget *window)
{
    keeping = true;
    const bool changed = keep_frame_in_work_area(window);
    keeping = false;
    return changed;
}

WorkAreaKeeper::Watched *WorkAreaKeeper::watched_window(const QObject *object)
{
    const auto of_object = [object](const Watched &watched) {
        const bool live = watched.window && watched.handle;
        return live && (watched.window.data() == object || watched.handle.data() == object);
    };
    const auto found = std::find_if(watched_windows.begin(), watched_windows.end(), of_object);
    return found == watched_windows.end() ? nullptr : &*found;
}

void WorkAreaKeeper::stop_watching(const QWidget *window)
{
    std::erase_if(watched_windows, [window](const Watched &watched) {
        return !watched.window || !watched.handle || watched.window == window;
    });
}

// The first move, resize or exposure from the system that finds the window with a frame is the
// window manager's framing; the window is kept in once that event has reached it.
void WorkAreaKeeper::framed(Watched &watched)
{
    QWindow *handle = watched.handle;
    // A frame the window manager still builds (one pixel at first) reads as margins less than nothing.
    const QMargins margins = handle->frameMargins();
    if (margins.isNull() || std::min({margins.left(), margins.top(), margins.right(), margins.bottom()}) < 0)
        return;
    watched.framed = true;
    const QPointer<QWidget> window = watched.window;
    // The widget learns its frame from a move of its system window only: one in place tells it, so
    // that the program's later moves place the frame, title bar included, where they say.
    QMoveEvent in_place(handle->position(), handle->position());
    QCoreApplication::sendEvent(handle, &in_place);
    QTimer::singleShot(0, this, [this, window] {
        if (window && window->isVisible())
            place_framed(window);
    });
}

namespace {

constexpr int most_placings = 3;
// The window manager's answers come close together; a drag of the user's that follows them is
// answered after them.
constexpr int answers_time_ms = 500;

} // namespace

void WorkAreaKeeper::place_framed(QWidget *window)
{
    if (!watched_window(window))
        return;
    keep(window);
    Watched *watched = watched_window(window);
    if (!watched)
        return;
    watched->placed = true;
    watched->asked = window->geometry();
    watched->frame = watched->handle->frameMargins();
    // An answer may take the window back without telling it by a move of its own system window (the
    // window manager's answers to earlier requests that Qt folds together): looked at again later.
    for (const int later_ms : {answers_time_ms, 4 * answers_time_ms})
        QTimer::singleShot(later_ms, this, [this, window = QPointer<QWidget>(window)] {
            const Watched *late = window ? watched_window(window) : nullptr;
            if (late && window->isVisible())
                place_again(window);
        });
}

bool WorkAreaKeeper::Watched::earlier(const QPoint &place) const
{
    return place == asked.topLeft() || std::ranges::find(earlier_places, place) != earlier_places.end();
}

// Once the answers have stopped: a window at a place it had before the keeper's placing is kept in
// again; at any other place it stays as the window manager or the user put it (a window manager may
// give a request another place than asked, and answer the next one with an earlier place still).
void WorkAreaKeeper::place_again(QWidget *window)
{
    const Watched *late = watched_window(window);
    if (!late || !late->earlier(window->geometry().topLeft()))
        return;
    if (late->placings >= most_placings) {
        stop_watching(window);
        return;
    }
    const QPoint superseded = late->asked.topLeft();
    if (!keep(window))
        return;
    if (Watched *again = watched_window(window)) {
        ++again->placings;
        again->earlier_places.push_back(superseded);
        again->asked = window->geometry();
        again->frame = again->handle->frameMargins();
    }
}

// A move or resize from the system after the framed window was placed: the window manager's
// answer to one of the program's requests, or a place the user or the window manager chose. The
// answers are over once the window has the keeper's placing and the frame that placing counted with;
// a frame read before the window manager had finished it is read anew after each of its moves.
void WorkAreaKeeper::answered(Watched &watched)
{
    if (watched.handle->geometry() == watched.asked && watched.handle->frameMargins() == watched.frame) {
        stop_watching(watched.window);
        return;
    }
    // More answers may follow, the answer to the keeper's own placing among them.
    const int round = ++watched.late_answers;
    QTimer::singleShot(answers_time_ms, this, [this, window = watched.window, round] {
        const Watched *late = window ? watched_window(window) : nullptr;
        if (late && late->late_answers == round && window->isVisible())
            place_again(window);
    });
}

bool WorkAreaKeeper::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // A window manager that leaves the window itself where it was (adding the frame around it) moves
    // nothing: its framing shows as the window's first exposure then.
    const bool from_system = type == QEvent::Move || type == QEvent::Resize || type == QEvent::Expose;
    if (from_system && event->spontaneous() && !watched_windows.empty() && watched->isWindowType()) {
        if (Watched *shown = watched_window(watched)) {
            if (!shown->framed)
                framed(*shown);
            else if (!shown->placed)
                shown->earlier_places.push_back(shown->handle->position());
            else if (type != QEvent::Expose)
                answered(*shown);
        }
        return QObject::eventFilter(watched, event);
    }
    if (!watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto *window = static_cast<QWidget *>(watched);
    // The places the program gives the window before it is framed and placed are earlier places too.
    if (type == QEvent::Move && !watched_windows.empty() && window->isWindow()) {
        if (Watched *shown = watched_window(window); shown && !shown->placed)
            shown->earlier_places.push_back(window->geometry().topLeft());
    }
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::Resize)
        return QObject::eventFilter(watched, event);
    if (keeping || !window->isWindow() || !kept_in_work_area(window))
        return QObject::eventFilter(watched, event);
    switch (type) {
    case QEvent::Show: {
        const QPoint asked_place = window->geometry().topLeft();
        keep(window);
        // A window manager frames the window only after it is shown: till then its frame is unknown.
        stop_watching(window);
        if (!window->windowFlags().testFlag(Qt::FramelessWindowHint) && window->windowHandle()) {
            Watched shown;
            shown.window = window;
            shown.handle = window->windowHandle();
            shown.earlier_places = {asked_place, window->geometry().topLeft()};
            watched_windows.push_back(std::move(shown));
        }
        break;
    }
    case QEvent::Hide:
        stop_watching(window);
        break;
    case QEvent::Resize:
        if (grown_by_its_layout(window, *static_cast<QResizeEvent *>(event)))
            keep(window);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
