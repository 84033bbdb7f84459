#include "storage/backups.h"

#include <QDir>
#include <QStringList>

#include "model/currentarchive.h"
#include "model/programconstants.h"
#include "model/programsettings.h"
#include "model/textutils.h"
#include "storage/archivefiles.h"
#include "storage/infofile.h"
#include "storage/pathtexts.h"
#include "storage/safefilewrite.h"
#include "storage/textfiles.h"

QString backup_folder_name = QStringLiteral("Backup/");
QString backup_folder;

namespace {
constexpr int backup_count = 100;
const QString counter_file_suffix = QStringLiteral("ind.txt");

QString backup_folder_of(const QString &root)
{
    return child_folder(child_folder(root, library_folder_name), backup_folder_name);
}

// The file names of the backups start with the name part of backup_prefix ("Backup_").
QString backup_name_stem()
{
    return name_part_of(backup_prefix);
}

bool write_counter(const QString &path, int n)
{
    return bool(write_file_safely(path, QByteArray::number(n) + '\n'));
}
} // namespace

QString backup_counter_path()
{
    const QString root = current_archive().root_dir;
    if (root.isEmpty())
        return QString();
    return backup_folder_of(root) + backup_name_stem() + counter_file_suffix;
}

void next_backup_path(QString &path)
{
    path.clear();
    const QString root = current_archive().root_dir;
    if (root.isEmpty())
        return;

    // The folder comes first: while it is missing the counter cannot be kept, and every backup
    // would get the number 00 over the one before.
    backup_folder = backup_folder_of(root);
    QDir().mkpath(backup_folder);

    const QString counter = backup_counter_path();
    int n = 0;
    QStringList lines;
    if (read_text_file_lines(counter, lines) >= 1)
        n = text_to_long(lines.first()) + 1;
    if (n < 0 || n >= backup_count)
        n = 0;
    write_counter(counter, n);

    path = clean_path(backup_folder + backup_name_stem() + QStringLiteral("_") + pad_two_digits(n)
                      + QStringLiteral(".") + archive_extension);
}

int write_backup_copy()
{
    if (!program_settings().backups_enabled)
        return 0;
    QString path;
    next_backup_path(path);
    if (path.isEmpty())
        return 0;
    VIC2_BASE &archive = current_archive();
    // A backup is not a save: the archive keeps its own file, and what was changed since its
    // last save still counts, so that leaving the program still asks to write it; the small
    // photos written since then stay those that the exit deletes when the archive is not written.
    const QString own_path = archive.info_file_path;
    const ChangeCount change_count = archive.change_count;
    const int small_photo_change_count = archive.small_photo_change_count;
    const QStringList small_photos = written_small_photos;
    const int written = write_archive_file(archive, path);
    archive.info_file_path = own_path;
    archive.change_count = change_count;
    archive.small_photo_change_count = small_photo_change_count;
    written_small_photos = small_photos;
    return written;
}

int backup_current_archive()
{
    return write_backup_copy();
}
