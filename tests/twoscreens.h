#pragma once

#include <QApplication>
#include <QRect>
#include <QTemporaryFile>
#include <QtTest>

// The offscreen platform's two screens side by side, as exec_on_two_screens makes them: a laptop's
// of 1366 by 768 pixels at the left and a larger one of 1920 by 1080 at its right, its top
// second_top pixels lower than the first's.
namespace two_screens {

constexpr QRect first_screen(0, 0, 1366, 768);

constexpr QRect second_screen_at(int second_top)
{
    return QRect(first_screen.right() + 1, second_top, 1920, 1080);
}

// The second screen with its top level with the first's.
constexpr QRect second_screen = second_screen_at(0);

// Lets the shown windows take their places and sizes: their events and the layouts' requests run.
inline void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

} // namespace two_screens

// Runs a window test on the two screens above, the second's top second_top pixels lower.
template<class Test>
int exec_on_two_screens(int argc, char *argv[], int second_top = 0)
{
    QTemporaryFile config;
    if (!config.open())
        return 1;
    const QRect first = two_screens::first_screen;
    const QRect second = two_screens::second_screen_at(second_top);
    config.write(QStringLiteral(R"({"screens": [
        {"name": "first", "x": %1, "y": %2, "width": %3, "height": %4,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "second", "x": %5, "y": %6, "width": %7, "height": %8,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                     .arg(first.x())
                     .arg(first.y())
                     .arg(first.width())
                     .arg(first.height())
                     .arg(second.x())
                     .arg(second.y())
                     .arg(second.width())
                     .arg(second.height())
                     .toUtf8());
    config.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
