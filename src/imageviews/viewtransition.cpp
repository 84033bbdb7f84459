#include "imageviews/viewtransition.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

#include "imageviews/imageview.h"

namespace {

constexpr int frame_interval = 25; // ms between frames: 40 a second is smooth enough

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

    void set_frame(const QImage &picture)
    {
        frame = picture;
        update();
    }
    const QImage &current() const { return frame; }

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
    timer.setInterval(frame_interval);
    steady.start();
    now = [this] { return steady.elapsed(); };
    connect(&timer, &QTimer::timeout, this, &ViewTransition::step);
}

ViewTransition::~ViewTransition() = default;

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
    start = look();
}

void ViewTransition::run(TransitionEffect effect, int duration)
{
    finish();
    end = look();
    running_effect = effect;
    length = duration;
    frames = 0;
    if (effect == TransitionEffect::none || duration <= 0 || start.isNull() || end.isNull()) {
        start = QImage();
        emit finished();
        return;
    }
    cover->setGeometry(view->rect());
    cover->set_frame(start);
    cover->raise();
    cover->show();
    started = now();
    timer.start();
}

void ViewTransition::step()
{
    const int elapsed = int(std::min<qint64>(now() - started, length));
    cover->set_frame(transition_frame(start, end, running_effect, elapsed, length));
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
    cover->set_frame(QImage());
    start = QImage();
    end = QImage();
    emit finished();
}

const QImage &ViewTransition::shown_frame() const
{
    return cover->current();
}
