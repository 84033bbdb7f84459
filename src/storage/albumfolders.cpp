#include "storage/albumfolders.h"

#include "model/archivefolders.h"
#include "model/textutils.h"
#include "storage/pathtexts.h"
#include "storage/windowrequests.h"
#include "texts/catalogue_texts.h"

QString remembered_work_folder;

namespace {
const QChar folder_slash = QLatin1Char('/');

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
    return starts_with_folder(normalize_path(path + folder_slash), archive_folder_keys().library);
}

int path_is_inside_standard_folder(const QString &path)
{
    return starts_with_folder(normalize_path(path + folder_slash), archive_folder_keys().standard);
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
