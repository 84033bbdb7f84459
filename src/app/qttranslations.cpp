/*
 * Loads a Qt translation into a translator that is kept only if loading and installing both
 * succeed.
 */
#include "app/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

bool install_qt_translations(QCoreApplication &app)
{
    auto *translator = new QTranslator(&app);
    // The file search falls back from qtbase_ru_RU to qtbase_ru.
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        // Otherwise its parent app would keep the unused translator.
        delete translator;
        return false;
    }
    return true;
}
