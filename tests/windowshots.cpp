/*
 * Saves pictures of a window or of the whole X screen during tests, and does nothing unless
 * environment variables name a folder for them.
 */
#include "windowshots.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QPixmap>
#include <QProcess>
#include <QTest>
#include <QWidget>

void save_shot(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("KELVARA_SHOTS");
    if (folder.isEmpty() || !widget)
        return;
    QDir().mkpath(folder);
    // A layout changed just before is applied first, as the screen would show it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // grab() renders the widget itself, so other windows in front of it do not show.
    widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void save_screen(const QString &name)
{
    const QString folder = qEnvironmentVariable("KELVARA_ROOT_SHOTS");
    const QString display = qEnvironmentVariable("DISPLAY");
    if (folder.isEmpty() || display.isEmpty())
        return;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->repaint();
    // Keeps events running for a second, giving the repainted windows time to reach the X server.
    QTest::qWait(1000);
    // The pipe needs a shell; execute() returns when the commands have ended.
    QProcess::execute(QStringLiteral("sh"),
                      {QStringLiteral("-c"), QStringLiteral("xwd -root -display %1 | xwdtopnm | pnmtopng > %2/%3.png")
                                                 .arg(display, folder, name)});
}
