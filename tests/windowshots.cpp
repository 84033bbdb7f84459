#include "windowshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QPixmap>
#include <QWidget>

void save_shot(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("KELVARA_SHOTS");
    if (folder.isEmpty() || !widget)
        return;
    QDir().mkpath(folder);
    // A layout changed just before is applied first, as the screen would show it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}
