#pragma once

#include <QApplication>
#include <QTemporaryFile>
#include <QtTest>

// Runs a window test on the offscreen platform's two screens side by side: a laptop's of 1366 by
// 768 pixels at the left and a larger one of 1920 by 1080 at its right, its top second_top pixels
// lower than the first's.
template<class Test>
int exec_on_two_screens(int argc, char *argv[], int second_top = 0)
{
    QTemporaryFile config;
    if (!config.open())
        return 1;
    config.write(QStringLiteral(R"({"screens": [
        {"name": "first", "x": 0, "y": 0, "width": 1366, "height": 768,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "second", "x": 1366, "y": %1, "width": 1920, "height": 1080,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                     .arg(second_top)
                     .toUtf8());
    config.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
