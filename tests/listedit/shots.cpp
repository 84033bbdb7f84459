/*
 * Renders a widget to a PNG file, replacing an earlier one of the same name.
 */
#include "shots.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

void save_shot(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("KELVARA_SHOTS");
    // An unset variable reads as empty too.
    if (folder.isEmpty() || !widget)
        return;
    QDir().mkpath(folder);
    widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}
