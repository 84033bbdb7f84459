#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QTimer>
#include <functional>

#include "imageviews/imageops/transitions.h"

class ImageView;
class TransitionCover;

// Plays a transition effect on a picture view: what the view shows when prepare() is called is
// the first frame, what it shows when run() is called (after the new picture went in) is the
// last, and a cover laid over the view shows the frames between. The view itself holds the new
// picture the whole time, so a click or a new load during the change finds it as it will stay.
class ViewTransition : public QObject
{
    Q_OBJECT
public:
    explicit ViewTransition(ImageView *view); // the view owns the player
    ~ViewTransition() override;

    // Keeps the view's present look as the start (a change still under way ends first).
    void prepare();
    // Plays from the prepared look to the view's present look over duration milliseconds. No
    // effect, no prepared look or a view without size shows the end at once.
    void run(TransitionEffect effect, int duration);
    // Jumps to the end.
    void finish();

    bool is_running() const { return timer.isActive(); }
    TransitionEffect effect() const { return running_effect; }
    int frames_shown() const { return frames; } // frames drawn by the last run
    const QImage &shown_frame() const; // the frame on the cover (null when not running)
    // The clock the frames are timed by, in milliseconds (a steady clock unless one is set). A
    // test sets its own to see the frames between the ends however slowly the machine runs.
    void set_clock(std::function<qint64()> milliseconds) { now = std::move(milliseconds); }
    // Milliseconds between frames (25 unless set); follow_display_frames takes the frame time of
    // the screen the view is on, so that a change shows every frame the display can.
    void set_frame_interval(int milliseconds);
    int frame_interval() const { return timer.interval(); }
    void follow_display_frames();
    // The next frame at once, as the timer would draw it (tests).
    void step_now() { step(); }

signals:
    void finished();

private:
    void step();
    QImage look() const;

    ImageView *view;
    TransitionCover *cover;
    QImage start;
    QImage end;
    // The frame picture between changes: the next change draws into the same memory, so that no
    // frame waits for a new picture to be made.
    QImage spare_frame;
    TransitionEffect running_effect = TransitionEffect::none;
    int length = 0;
    int frames = 0;
    QTimer timer;
    QElapsedTimer steady;
    std::function<qint64()> now;
    qint64 started = 0;
};
