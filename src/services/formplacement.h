#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <vector>

class QEvent;
class QWidget;
class QWindow;

// Placing windows in the work area by the program's placing modes, fitting the large
// windows to the screen, and the view sizes of the windows' screen-size menu.

constexpr double aspect_4_3 = 4.0 / 3.0;
constexpr int program_placing_mode = 0;

int place_form(QWidget *form, int mode); // returns the mode used
void place_form_default(QWidget *form);
void place_form_by_setting(QWidget *form, int mode);
void apply_default_form_size(QWidget *form);
int keep_form_in_work_area(QWidget *form, int mode);
int keep_form_on_screen(QWidget *form); // returns the number of corrections
int fit_form_to_work_area(QWidget *form); // non-zero when the mode is not 0
void apply_view_size_mode(QWidget *form, int mode);

// Decided on the first fit_form_to_work_area: 0 default size, 1 the whole screen, 2 the
// default size divided by the screen rate.
extern int fit_form_mode;
extern bool fit_form_mode_decided;
extern int fitted_form_width;
extern int fitted_form_height;

// A shown window, its frame included, inside the work area: a window larger than the area gets
// smaller (not below its own minimum size), and one that reaches past an edge moves in. A
// minimised, maximised or full-screen window is left to the system. True when the window changed.
bool keep_frame_in_work_area(QWidget *window);

// Keeps every window of the program inside the work area of its screen, however it was placed:
// installed on the application, it looks at each top-level window when it is shown, again once the
// window manager has framed it (its first framed move or resize after the showing: a title bar
// added above a window placed at the area's top would reach under a panel), and whenever its layout
// makes it larger while it is shown (a page whose controls need more room), and keeps it in with
// keep_frame_in_work_area. The placings above keep a shown window in themselves.
// The window manager answers each move and resize the program asked before the frame was known
// (the showing's, a raise, a placing) with the place the window had when it carried the request
// out, and those answers may reach the program only after the keeper has placed the framed window.
// So the keeper watches the answers till one gives the window its placing: once they have stopped
// with the window at a place it had before that placing, it is kept in again (a few times at most),
// and it looks so twice more a while after the placing; at any other place the window stays.
// The frame read while the window manager still builds it may be wrong though not less than nothing:
// a window manager that puts the window into its frame at the frame's corner first and moves it to
// its place inside the frame only afterwards shows the frame's whole room at the right and the
// bottom till then, and a placing by that frame puts the window's own corner, not its title bar's,
// at the area's top. So the answers end only with the window at its placing by the frame the window
// then has; an answer that finds the frame other than the placing counted with is kept in again.
// A size or place the user or the program gives a shown window otherwise stays as given, a drag of
// the user's included; pop-up menus and hints place themselves.
class WorkAreaKeeper final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A shown window, from its showing until the window manager's answers to what the program
    // asked before the frame was known have come.
    struct Watched
    {
        QPointer<QWidget> window;
        QPointer<QWindow> handle; // the system's window, which the window manager's moves reach first
        bool framed = false; // the window manager's frame is known around it
        bool placed = false; // kept in since it was framed: later moves are the window manager's answers
        QRect asked; // the keeper's last placing of the framed window
        QMargins frame; // the frame that placing counted with
        std::vector<QPoint> earlier_places; // where the window was before that placing
        int placings = 0;
        int late_answers = 0;

        bool earlier(const QPoint &place) const; // a place the window had before the keeper's last placing
    };

    bool keep(QWidget *window); // true when the window changed
    void framed(Watched &watched);
    void place_framed(QWidget *window);
    void answered(Watched &watched);
    void place_again(QWidget *window);
    void stop_watching(const QWidget *window);
    Watched *watched_window(const QObject *object);

    bool keeping = false; // the keeper's own resizes are not looked at again
    std::vector<Watched> watched_windows;
};
