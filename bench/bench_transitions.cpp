// Transition frames. First the time one frame of each drawn effect takes at the mosaic's picture
// size (the median of one change). Then the slide show's effects 1 to 226, each played for its
// 1000 ms between two full-screen pictures of 1920 x 1080 at the display's 60 frames a second:
// each effect's slowest frame, its median frame and the frames over the frame time of 16.7 ms.
// A frame is drawn into the one picture the change keeps and painted into a window-sized
// picture, as the slide show's cover paints it.
// The slide show and the mosaic draw their frames on the one user-interface thread.
//
// A frame's time is the processor time the drawing thread spent on it, so that other work on a
// busy machine does not count; the slowest frame by the wall clock is printed beside it.
//
//   bench_transitions [--fps N] [--mosaic-frames N]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "imageviews/imageops/transitions.h"

namespace {

constexpr int duration = 1000; // ms, as the slide show plays every change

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

double thread_milliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct FrameTimes
{
    std::vector<double> processor; // ms of the thread's processor time per frame
    double slowest_wall = 0; // ms by the wall clock
};

// The times of each frame of one change played at frames_per_second.
// As the slide show plays it: each frame drawn into the one frame picture kept for the change,
// then painted into a window-sized picture as the cover paints it into the window's back buffer.
// The frame picture and the window's picture are kept from one change to the next, as the
// slide show keeps them.
struct Screen
{
    QImage frame;
    QImage window;
};

FrameTimes frame_times(Screen &screen, const QImage &from, const QImage &to, TransitionEffect effect,
                       int frames_per_second)
{
    FrameTimes times;
    const int frames = std::max(2, duration * frames_per_second / 1000);
    QImage &frame = screen.frame;
    QImage &window = screen.window;
    if (window.size() != to.size()) {
        window = QImage(to.size(), QImage::Format_RGB32);
        window.fill(Qt::black);
    }
    // Made before the change as the slide show makes it when it takes the old look.
    if (frame.size() != to.size()) {
        frame = QImage(to.size(), QImage::Format_RGB32);
        frame.fill(Qt::black);
    }
    for (int i = 1; i < frames; ++i) {
        QElapsedTimer clock;
        clock.start();
        const double started = thread_milliseconds();
        draw_transition_frame(frame, from, to, effect, i * duration / frames, duration);
        {
            QPainter painter(&window);
            painter.drawImage(window.rect(), frame);
        }
        times.processor.push_back(thread_milliseconds() - started);
        times.slowest_wall = std::max(times.slowest_wall, clock.nsecsElapsed() / 1e6);
        if (frame.isNull())
            return {};
    }
    return times;
}

double median(std::vector<double> times)
{
    if (times.empty())
        return -1;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

int option(const QStringList &args, const char *name, int fallback)
{
    const qsizetype at = args.indexOf(QLatin1String(name));
    if (at >= 0 && at + 1 < args.size())
        return std::max(2, args[at + 1].toInt());
    return fallback;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int frames_per_second = option(args, "--fps", 60);
    const int mosaic_frames = option(args, "--mosaic-frames", 40);
    const double frame_budget = 1000.0 / frames_per_second;

    const QImage small_from = make_picture(QSize(56, 42), 1);
    const QImage small_to = make_picture(QSize(56, 42), 2);
    std::printf("Mosaic pictures, 56x42: median ms per frame\n");
    Screen small_screen;
    double small_worst = 0;
    for (TransitionEffect effect : transition_effects()) {
        const double ms = median(frame_times(small_screen, small_from, small_to, effect, mosaic_frames).processor);
        small_worst = std::max(small_worst, ms);
        std::printf("  effect %3d  %8.3f\n", int(effect), ms);
    }
    std::printf("  worst       %8.3f\n\n", small_worst);

    const QImage from = make_picture(QSize(1920, 1080), 1);
    const QImage to = make_picture(QSize(1920, 1080), 2);
    Screen screen;
    std::printf("Slide show, 1920x1080, %d ms at %d frames a second (%.1f ms a frame)\n", duration,
                frames_per_second, frame_budget);
    std::printf("  number  drawn as  slowest ms  median ms  frames over  slowest wall ms\n");
    double worst = 0;
    int worst_number = 0;
    int effects_within = 0;
    for (int number = first_transition_number; number <= last_transition_number; ++number) {
        const TransitionEffect effect = transition_effect_for_number(number);
        const FrameTimes measured = frame_times(screen, from, to, effect, frames_per_second);
        const std::vector<double> &times = measured.processor;
        const double slowest = times.empty() ? -1 : *std::max_element(times.begin(), times.end());
        const long over
            = std::count_if(times.begin(), times.end(), [&](double t) { return t > frame_budget; });
        if (slowest > worst) {
            worst = slowest;
            worst_number = number;
        }
        if (over == 0)
            ++effects_within;
        std::printf("  %6d  %8d  %10.3f  %9.3f  %11ld  %15.3f\n", number, int(effect), slowest, median(times),
                    over, measured.slowest_wall);
    }
    std::printf(
        "  slowest frame of all: %.3f ms (effect %d); effects with every frame within %.1f ms: %d of %d\n",
        worst, worst_number, frame_budget, effects_within,
        last_transition_number - first_transition_number + 1);
    return 0;
}
