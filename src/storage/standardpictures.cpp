/*
 * Compares two folders by file name and fills the gaps in the second: the missing names are
 * gathered first, then the folder is made, then each file is read whole and written.
 */
#include "storage/standardpictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include "storage/safefilewrite.h"

int put_back_standard_pictures(const QString &pictures_folder, const QString &standard_folder)
{
    if (pictures_folder.isEmpty() || standard_folder.isEmpty())
        return -1;
    const QDir source(pictures_folder);
    const QStringList names = source.entryList(QDir::Files | QDir::Readable, QDir::Name);
    const QDir target(standard_folder);
    QStringList missing;
    for (const QString &name : names)
        if (!QFileInfo::exists(target.filePath(name)))
            missing.append(name);
    // Ends before mkpath, so a read-only folder that already has every picture gives 0 and not -1.
    if (missing.isEmpty())
        return 0;
    if (!QDir().mkpath(target.path()))
        return -1;
    int copied = 0;
    bool failed = false;
    for (const QString &name : missing) {
        QFile file(source.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            failed = true;
            continue;
        }
        // Kept: a picture of that name put there meanwhile is the Album's own.
        const FileWriteResult written = write_file_safely(target.filePath(name), file.readAll(), ExistingFile::kept);
        // A failure does not stop the loop: with three names missing and one unreadable, two can
        // still be copied, yet the result is -1.
        if (written)
            ++copied;
        else if (written.system_error != EEXIST)
            failed = true;
    }
    return failed ? -1 : copied;
}
