#include "model/albumkind.h"

#include <QCoreApplication>
#include <QVariant>

#include "model/currentarchive.h"
#include "texts/catalogue_texts.h"

int current_album_kind = 0;

std::array<QString, 6> album_kind_titles = {
    QStringLiteral("Зельво"), QStringLiteral("Выпускной Альбом"), QStringLiteral("Выпускной Альбом"),
    QStringLiteral("Альбом"), QStringLiteral("Мой класс"),        QStringLiteral("Альбом"),
};

const QString &album_kind_title(int kind)
{
    if (kind < 0 || kind >= int(album_kind_titles.size()))
        kind = 0;
    return album_kind_titles[size_t(kind)];
}

QString program_title()
{
    current_kind_title = album_kind_title(current_album_kind);
    set_application_title();
    return current_kind_title;
}

void set_application_title()
{
    const QString name = current_archive().name;
    const QString title = name.isEmpty() ? current_kind_title : name;
    // The display name is a property of the GUI application; reaching it through the meta
    // object keeps this layer free of the GUI libraries, and a console run simply has none.
    QCoreApplication *app = QCoreApplication::instance();
    if (app && app->metaObject()->indexOfProperty("applicationDisplayName") >= 0)
        app->setProperty("applicationDisplayName", title);
}
