#include "storage/albumfolders.h"

#include "storage/windowrequests.h"
#include "model/textutils.h"
#include "storage/pathtexts.h"
#include "storage/programfolders.h"
#include "texts/catalogue_texts.h"

QString library_folder_key;
QString standard_folder_key;
QString album_folder_key;
int library_folder_key_length = 0;
int album_folder_key_length = 0;
QString remembered_work_folder;

namespace {
const QChar slash = QLatin1Char('/');

// 1 when key starts with the folder key (which ends with '/'), else 0.
int starts_with_folder(const QString &key, const QString &folder_key)
{
    return !folder_key.isEmpty() && key.startsWith(folder_key) ? 1 : 0;
}
} // namespace

void setup_file_lib_folders()
{
    library_folder_key = normalize_path(album_folder + slash + QStringLiteral("___Lib") + slash);
    standard_folder_key = normalize_path(library_folder_key + slash + QStringLiteral("_STD_") + slash);
    album_folder_key = normalize_path(album_folder + slash);
    library_folder_key_length = int(library_folder_key.size());
    album_folder_key_length = int(album_folder_key.size());
    emit storage_window_requests().restore_history_folder();
}

int path_is_inside_archive_folder(const QString &path)
{
    const QString p = normalize_path(path);
    if (p.size() < album_folder_key_length)
        return 0;
    return starts_with_folder(p, album_folder_key);
}

bool path_is_outside_archive_folder(const QString &path)
{
    return path_is_inside_archive_folder(path) == 0;
}

int path_is_inside_library_folder(const QString &path)
{
    const QString p = normalize_path(path + slash);
    if (p.size() < library_folder_key_length)
        return 0;
    return starts_with_folder(p, library_folder_key);
}

int path_is_inside_standard_folder(const QString &path)
{
    const QString p = normalize_path(path + slash);
    if (p.size() < library_folder_key_length)
        return 0;
    return starts_with_folder(p, standard_folder_key);
}

bool file_is_in_archive_folder(const QString &folder)
{
    return normalize_path(folder + slash) == normalize_path(album_folder + slash);
}

QString default_work_folder()
{
    if (remembered_work_folder.isEmpty())
        remembered_work_folder = library_folder;
    return remembered_work_folder;
}

QString path_display_text(const QString &path)
{
    const QString p = clean_path(path + slash);
    if (!path_is_inside_archive_folder(p))
        return p;
    QString rest = p.mid(album_folder_key_length);
    while (rest.endsWith(slash))
        rest.chop(1);
    if (rest.isEmpty())
        return t_papka_alboma_2;
    return t_papka_alboma_2 + QStringLiteral("  ") + slash + rest;
}
