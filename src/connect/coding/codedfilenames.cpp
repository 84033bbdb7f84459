/*
 * Works out names and folders for coded photos, their decoded copies and the kept sources; nothing
 * here creates or reserves a file. Names are compared in upper case, so two names that differ just
 * in the case of their letters count as the same even on a file system that tells them apart.
 */
#include "connect/coding/codedfilenames.h"

#include <QDir>
#include <QSet>

#include "model/archivefolders.h"
#include "model/pathnames.h"

const char secret_sources_folder_name[] = "_____Secret SRC";

namespace {

QStringList entries_of(const QString &folder)
{
    // Folders, hidden and system entries count too, since they can also hold a name that a new
    // file would need.
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QString entry_in_any_case(const QString &folder, const QString &name)
{
    const QString wanted = name.toUpper();
    for (const QString &entry : entries_of(folder))
        if (entry.toUpper() == wanted)
            return entry;
    return {};
}

QSet<QString> upper_entries_of(const QString &folder)
{
    QSet<QString> taken;
    for (const QString &entry : entries_of(folder))
        taken.insert(entry.toUpper());
    return taken;
}

} // namespace

bool name_taken_in_any_case(const QString &folder, const QString &name)
{
    return !entry_in_any_case(folder, name).isEmpty();
}

QString secret_sources_folder()
{
    const QString album = archive_folders().album_folder;
    if (album.isEmpty())
        return {};
    const QString name = QString::fromLatin1(secret_sources_folder_name);
    const QString found = entry_in_any_case(album, name);
    return as_folder_text(as_folder_text(album) + (found.isEmpty() ? name : found));
}

QString coded_name_beside(const QString &source)
{
    const QString folder = as_folder_text(folder_part_of(clean_path(source)));
    const QString base = file_name_of_path(source).toUpper();
    const QSet<QString> taken = upper_entries_of(folder);
    QString name = base + QStringLiteral(".EIM");
    // The name is upper case throughout, so it can be looked up in taken as it is. With PIC.EIM
    // and pic_1.eim in the folder, pic.jpg gets PIC_2.EIM.
    for (int n = 1; taken.contains(name); ++n)
        name = base + QLatin1Char('_') + QString::number(n) + QStringLiteral(".EIM");
    return folder + name;
}

QString numbered_coded_name_in(const QString &folder)
{
    const QSet<QString> taken = upper_entries_of(folder);
    QString name;
    for (int n = 1;; ++n) {
        name = QStringLiteral("%1.EIM").arg(n);
        // The lowest free number wins, so gaps are filled: with 1.EIM and 3.eim present the result
        // is 2.EIM.
        if (!taken.contains(name))
            break;
    }
    return as_folder_text(folder) + name;
}

QString decoded_name_beside(const QString &coded, bool png)
{
    const QString folder = as_folder_text(folder_part_of(clean_path(coded)));
    // The folder is not looked at here, so the result may be the name of an existing file.
    return folder + file_name_of_path(coded).toUpper() + (png ? QStringLiteral(".png") : QStringLiteral(".jpg"));
}
