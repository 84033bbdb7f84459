#include "storage/albumfolders.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <sys/stat.h>

#include "model/archivefolders.h"
#include "model/textutils.h"
#include "storage/nativepaths.h"
#include "storage/pathtexts.h"
#include "storage/realfolders.h"
#include "storage/windowrequests.h"
#include "texts/catalogue_texts.h"

QString remembered_work_folder;

namespace {
const QChar folder_slash = QLatin1Char('/');

// The library's standard folder as it is spelt on disk; empty when there is none.
QString existing_standard_folder()
{
    const QString &library = archive_folders().library_folder;
    if (library.isEmpty())
        return QString();
    const QStringList names = QDir(library).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : names)
        if (name.compare(QLatin1String("_STD_"), Qt::CaseInsensitive) == 0)
            return library + (library.endsWith(folder_slash) ? QString() : QString(folder_slash)) + name;
    return QString();
}

// 1 when key starts with the folder key (which ends with '/'), else 0.
int starts_with_folder(const QString &key, const QString &folder_key)
{
    return !folder_key.isEmpty() && key.startsWith(folder_key) ? 1 : 0;
}
} // namespace

void setup_file_lib_folders()
{
    const QString &album_folder = archive_folders().album_folder;
    ArchiveFolderKeys keys = archive_folder_keys();
    keys.library = normalize_path(album_folder + folder_slash + QStringLiteral("___Lib") + folder_slash);
    keys.standard = normalize_path(keys.library + folder_slash + QStringLiteral("_STD_") + folder_slash);
    keys.album = normalize_path(album_folder + folder_slash);
    set_archive_folder_keys(keys);
    emit storage_window_requests().restore_history_folder();
}

int path_is_inside_archive_folder(const QString &path)
{
    return key_is_inside_archive_folder(normalize_path(path));
}

int key_is_inside_archive_folder(const QString &key)
{
    return starts_with_folder(key, archive_folder_keys().album);
}

bool path_is_outside_archive_folder(const QString &path)
{
    return path_is_inside_archive_folder(path) == 0;
}

int path_is_inside_library_folder(const QString &path)
{
    if (starts_with_folder(normalize_path(path + folder_slash), archive_folder_keys().library))
        return 1;
    // Also where a link leads there: to the library, or to a folder inside it.
    return real_place_is_in_library(AlbumLibraryFolder::of_current_album(), path) ? 1 : 0;
}

int path_is_inside_standard_folder(const QString &path)
{
    if (starts_with_folder(normalize_path(path + folder_slash), archive_folder_keys().standard))
        return 1;
    // Also a file reached through a link to the standard pictures or to a folder above them.
    const QString standard = existing_standard_folder();
    return !standard.isEmpty() && real_folder_of_file_lies_in(path, standard) ? 1 : 0;
}

bool StandardFolderCheck::holds(const QString &path)
{
    const QString &standard_key = archive_folder_keys().standard;
    const qsizetype name_start = path.lastIndexOf(folder_slash) + 1;
    const qsizetype name_size = path.size() - name_start;
    if (name_size == 0) {
        if (starts_with_folder(normalize_path(path + folder_slash), standard_key))
            return true;
    } else {
        const QStringView folder_text = QStringView(path).left(name_start);
        if (!has_last_folder || folder_text != last_folder) {
            last_folder = folder_text.toString();
            last_folder_key = normalize_path(last_folder);
            last_folder_lies_in.reset();
            has_last_folder = true;
        }
        // The key of the path with '/' after it is the folder's key, the name and '/': it starts
        // with the standard folder's key (which ends with '/') where the folder's key does, or
        // where it is that key.
        if (starts_with_folder(last_folder_key, standard_key)
            || (last_folder_key.size() + name_size + 1 == standard_key.size()
                && starts_with_folder(normalize_path(path + folder_slash), standard_key)))
            return true;
    }
    if (!standard)
        standard = existing_standard_folder();
    if (standard->isEmpty())
        return false;
    // Where a file really lies is where its folder does.
    if (name_size != 0 && last_folder_lies_in)
        return *last_folder_lies_in;
    const QString folder = name_size == 0 ? folder_part_of(path) : last_folder;
    auto found = folders.constFind(folder);
    if (found == folders.cend())
        found = folders.insert(folder, real_folder_of_file_lies_in(path, *standard));
    if (name_size != 0)
        last_folder_lies_in = *found;
    return *found;
}

bool file_is_in_archive_folder(const QString &folder)
{
    return normalize_path(folder + folder_slash) == normalize_path(archive_folders().album_folder + folder_slash);
}

QString default_work_folder()
{
    if (remembered_work_folder.isEmpty())
        remembered_work_folder = archive_folders().library_folder;
    return remembered_work_folder;
}

QString path_display_text(const QString &path)
{
    const QString p = clean_path(path + folder_slash);
    if (!path_is_inside_archive_folder(p))
        return p;
    QString rest = p.mid(archive_folder_keys().album.size());
    while (rest.endsWith(folder_slash))
        rest.chop(1);
    if (rest.isEmpty())
        return t_papka_alboma_2;
    return t_papka_alboma_2 + QStringLiteral("  ") + folder_slash + rest;
}

AlbumLibraryFolder AlbumLibraryFolder::of_current_album()
{
    AlbumLibraryFolder library;
    const QString &album_folder = archive_folders().album_folder;
    if (!album_folder.isEmpty()) {
        // "___" has no case: these eight are every spelling of the name.
        for (int spelling = 0; spelling < 8; ++spelling) {
            QString name = QStringLiteral("___");
            name += QLatin1Char(spelling & 1 ? 'L' : 'l');
            name += QLatin1Char(spelling & 2 ? 'I' : 'i');
            name += QLatin1Char(spelling & 4 ? 'B' : 'b');
            library.add(as_folder_text(album_folder) + name);
        }
    }
    // The start folder's library, where the command line put the Album elsewhere.
    library.add(archive_folders().library_folder);
    return library;
}

void AlbumLibraryFolder::add(const QString &folder)
{
    struct stat info;
    if (folder.isEmpty() || ::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return;
    if (!is_at(info.st_dev, info.st_ino))
        places.push_back({std::uint64_t(info.st_dev), std::uint64_t(info.st_ino)});
}

bool AlbumLibraryFolder::is(const QString &folder) const
{
    struct stat info;
    return !places.empty() && !folder.isEmpty() && ::stat(native_path_of(folder).constData(), &info) == 0
        && is_at(info.st_dev, info.st_ino);
}

bool AlbumLibraryFolder::is_at(std::uint64_t device, std::uint64_t inode) const
{
    return std::any_of(places.cbegin(), places.cend(),
                       [&](const Place &place) { return place.device == device && place.inode == inode; });
}
