#include "app/programpictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Below share/ as installed and as the build makes it.
const QString pictures_below_share = QStringLiteral("share/kelvara/standard");

} // namespace

QString program_pictures_folder_from(const QString &program_folder)
{
    if (program_folder.isEmpty())
        return {};
    // Installed: <prefix>/bin/kelvara. Built: <build>/src/app/kelvara, and the tests one folder
    // deeper than the build's own folders: <build>/tests/<part>/tst_*.
    QDir up(program_folder);
    for (int level = 0; level < 2; ++level) {
        if (!up.cdUp())
            break;
        const QString candidate = up.filePath(pictures_below_share);
        if (QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
    }
    return {};
}

QString program_pictures_folder()
{
    return program_pictures_folder_from(QCoreApplication::applicationDirPath());
}
