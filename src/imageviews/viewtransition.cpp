#include "imageviews/viewtransition.h"

#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

#include "imageviews/imageview.h"

namespace {

constexpr int default_frame_interval = 25; // ms between frames: 40 a second is smooth enough
constexpr int shortest_frame_interval = 4; // displays faster than 250 Hz get no more frames

} // namespace

// The cover that shows the frames over the view; clicks pass through to the view.
class TransitionCover : public QWidget
{
public:
    explicit TransitionCover(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        hide();
    }

    const QImage &current() const { return frame; }
    // The frame's own picture, drawn into in place: its memory serves every frame of a change.
    QImage &frame_buffer() { return frame; }
    void frame_drawn() { update(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(rect(), frame);
    }

private:
    QImage frame;
};

ViewTransition::ViewTransition(ImageView *view)
    : QObject(view)
    , view(view)
    , cover(new TransitionCover(view))
{
    timer.setInterval(default_frame_interval);
    timer.setTimerType(Qt::PreciseTimer);
    steady.start();
    now = [this] { return steady.elapsed(); };
    connect(&timer, &QTimer::timeout, this, &ViewTransition::step);
}

ViewTransition::~ViewTransition() = default;

void ViewTransition::set_frame_interval(int milliseconds)
{
    timer.setInterval(std::max(shortest_frame_interval, milliseconds));
}

void ViewTransition::follow_display_frames()
{
    const QScreen *screen = view->screen();
    const double rate = screen ? screen->refreshRate() : 0;
    if (rate > 0)
        set_frame_interval(int(std::floor(1000.0 / rate)));
}

QImage ViewTransition::look() const
{
    if (view->width() <= 0 || view->height() <= 0)
        return QImage();
    const bool covered = cover->isVisible();
    cover->hide();
    const QImage picture = view->grab().toImage();
    cover->setVisible(covered);
    return picture;
}

void ViewTransition::prepare()
{
    finish();
    // The frames are drawn from 32-bit pictures; converted once here, not for every frame.
    start = look().convertToFormat(QImage::Format_RGB32);
    // The frame picture is made (and its memory touched) now, before the change, not at its
    // first frame.
    if (!start.isNull() && (spare_frame.size() != start.size() || spare_frame.format() != start.format())) {
        spare_frame = QImage(start.size(), QImage::Format_RGB32);
        spare_frame.fill(Qt::black);
    }
}

void ViewTransition::run(TransitionEffect effect, int duration)
{
    finish();
    end = look().convertToFormat(QImage::Format_RGB32);
    running_effect = effect;
    length = duration;
    frames = 0;
    if (effect == TransitionEffect::none || duration <= 0 || start.isNull() || end.isNull()) {
        start = QImage();
        emit finished();
        return;
    }
    cover->setGeometry(view->rect());
    // The first frame is the old look, drawn into the picture every frame of the change uses.
    cover->frame_buffer() = std::exchange(spare_frame, QImage());
    draw_transition_frame(cover->frame_buffer(), start, end, running_effect, 0, length);
    cover->frame_drawn();
    cover->raise();
    cover->show();
    started = now();
    timer.start();
}

void ViewTransition::step()
{
    const int elapsed = int(std::min<qint64>(now() - started, length));
    draw_transition_frame(cover->frame_buffer(), start, end, running_effect, elapsed, length);
    cover->frame_drawn();
    ++frames;
    if (elapsed >= length)
        finish();
}

void ViewTransition::finish()
{
    if (!timer.isActive())
        return;
    timer.stop();
    cover->hide();
    spare_frame = std::exchange(cover->frame_buffer(), QImage());
    cover->frame_drawn();
    start = QImage();
    end = QImage();
    emit finished();
}

const QImage &ViewTransition::shown_frame() const
{
    return cover->current();
}
