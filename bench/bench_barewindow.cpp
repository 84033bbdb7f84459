// The reference for the whole-process start figures: a bare Qt window of the screen's size with
// one line of text and nothing of the program, started and watched as the program is
// (bench/wholeprocess.py).
//
//   bench_barewindow

#include <QApplication>
#include <QLabel>
#include <QScreen>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kelvara"));
    QLabel window(QStringLiteral("Kelvara"));
    window.setAlignment(Qt::AlignCenter);
    window.setAutoFillBackground(true);
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window.show();
    return app.exec();
}
