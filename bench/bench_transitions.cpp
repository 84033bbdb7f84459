// Transition frames: the time one frame of each effect takes at the mosaic's picture size and at
// a full-screen slide size. A player draws a frame every 25 ms, so a frame must take well under
// that on the one user-interface thread.
//
//   bench_transitions [--frames N]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "imageviews/imageops/transitions.h"

namespace {

QImage make_picture(QSize size, int seed)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor::fromHsv((seed * 70) % 360, 180, 230));
    gradient.setColorAt(1, QColor::fromHsv((seed * 70 + 120) % 360, 200, 90));
    painter.fillRect(picture.rect(), gradient);
    painter.setBrush(Qt::white);
    painter.drawEllipse(
        picture.rect().adjusted(size.width() / 4, size.height() / 4, -size.width() / 4, -size.height() / 4));
    return picture;
}

// Milliseconds per frame: the median over the frames of one whole change.
double frame_milliseconds(const QImage &from, const QImage &to, TransitionEffect effect, int frames)
{
    constexpr int duration = 1000;
    std::vector<double> times;
    for (int i = 1; i < frames; ++i) {
        QElapsedTimer clock;
        clock.start();
        const QImage frame = transition_frame(from, to, effect, i * duration / frames, duration);
        times.push_back(clock.nsecsElapsed() / 1e6);
        if (frame.isNull())
            return -1;
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int frames = 40;
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--frames"));
    if (at >= 0 && at + 1 < args.size())
        frames = std::max(2, args[at + 1].toInt());

    const QList<QSize> sizes = {QSize(56, 42), QSize(1920, 1080)};
    std::printf("%-6s %16s %16s\n", "effect", "56x42 ms/frame", "1920x1080 ms/frame");
    std::vector<double> worst(sizes.size(), 0.0);
    for (TransitionEffect effect : transition_effects()) {
        std::printf("%-6d", int(effect));
        for (qsizetype s = 0; s < sizes.size(); ++s) {
            const double ms
                = frame_milliseconds(make_picture(sizes[s], 1), make_picture(sizes[s], 2), effect, frames);
            worst[s] = std::max(worst[s], ms);
            std::printf(" %16.3f", ms);
        }
        std::printf("\n");
    }
    std::printf("%-6s %16.3f %16.3f\n", "worst", worst[0], worst[1]);
    return 0;
}
