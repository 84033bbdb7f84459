#pragma once

#include <QObject>
#include <QRect>

class QScreen;
class QWidget;

// The screen the program runs on: its work area (the screen without panels and docks) and
// the small-screen rule. Qt already scales for the screen's dpi, so the program's own scale
// factor is 1.0. Tests put a screen of their choosing in place of the real one.

extern QRect work_area; // as last measured by detect_small_screen
extern int work_width; // W
extern int work_height; // H
extern int small_screen; // 1 when W < 1024 or H < 768
extern double small_screen_vertical_factor; // H / 768 on a small screen; 1.0 otherwise at start

constexpr int default_form_width = 1024;
constexpr int default_form_height = 768;

// The real screen (QScreen::geometry and availableGeometry of the primary screen) or the
// one a test put in its place.
QRect screen_rect();
QRect available_work_area();

// The screen a window is on: the one that holds its frame's centre (or else the most of its
// frame) when it is shown; a window not yet shown opens on its parent's screen, or on the screen
// of the window it is opened from (the active one); a place on no screen (a screen unplugged since)
// gives way to the first. Null only when the system has no screen.
QScreen *screen_of(const QWidget *window);
// The same as above for the screen a window is on, or the one a test put in place of all.
QRect screen_rect(const QWidget *window);
QRect available_work_area(const QWidget *window);
// The work area of the screen the user works on, for a window that opens over whichever window
// asks (a message, a small information window): the active window's screen, or the program's own
// when that is where the active window is, or none is.
QRect active_work_area();
// The top left corner of the screen active_work_area() is on.
QPoint active_screen_corner();
void override_screen_geometry(const QRect &screen, const QRect &work_area_rect);
void clear_screen_geometry_override();

// Measures the work area, sets the globals above and returns the small-screen flag.
int detect_small_screen();
// Measures once when nothing has measured yet (windows placed before the start-up ran).
void ensure_work_area_measured();

// The main window keeps its size on every placement: a placement tells it through
// main_window_placed, which the program connects to the main window.
class ScreenPlacement : public QObject
{
    Q_OBJECT
signals:
    void main_window_placed();
};
ScreenPlacement &screen_placement();
void remember_main_window_size();

// Screen rate of the start window's design panel: 1.0, since Qt scales for the dpi.
double screen_rate();

// Minimises every shown window of the program.
void minimize_application();

// Reads the mouse position; with the flag set moves the pointer to (W / 2, H / 2).
void mouse_to_work_area_centre(bool move);
