/*
 * Chooses two folders and remembers them in strings that last for the run, where an empty string
 * means not decided yet. The photo folder is checked again on each call and may change; the
 * standard folder stays as first computed, without a look at the disk.
 */
#include "storage/userfolders.h"

#include <QDir>

#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/programconstants.h"
#include "storage/archivefiles.h"
#include "storage/pathtexts.h"

QString user_photo_folder;
const QString user_photo_folder_name = QStringLiteral("___");
const QString fallback_photo_folder_name = QStringLiteral("My_photo");

namespace {

QString kept_std_folder;

bool folder_exists(const QString &folder)
{
    return !folder.isEmpty() && QDir(folder).exists();
}

// mkdir makes the last level only, so this fails when the parent is not there and never builds a
// missing Album.
bool make_folder(const QString &folder)
{
    return !folder.isEmpty() && (QDir(folder).exists() || QDir().mkdir(folder));
}

// An unset Album stays empty text, which callers test before they build a child path from it.
QString album_folder_text()
{
    const QString &album_folder = archive_folders().album_folder;
    return album_folder.isEmpty() ? QString() : as_folder_text(album_folder);
}

} // namespace

bool ensure_user_photo_folder()
{
    const QString album = album_folder_text();
    // The first choice is made when missing; the library folder's fallback is taken only if it
    // exists, and the Album itself comes last.
    if (user_photo_folder.isEmpty()) {
        QString candidate = album.isEmpty() ? QString() : child_folder(album, user_photo_folder_name);
        if (!make_folder(candidate)) {
            const QString &library_folder = archive_folders().library_folder;
            candidate = library_folder.isEmpty() ? QString()
                                                 : child_folder(library_folder, fallback_photo_folder_name);
            if (!folder_exists(candidate))
                candidate = album;
        }
        user_photo_folder = candidate;
    }
    // Also brings back a folder deleted since the last call. If that fails, the fallback is now
    // looked for in the Album, not the library, and replaces the remembered choice. With no folder
    // found and no Album the text stays empty, so the next call decides afresh.
    if (!make_folder(user_photo_folder)) {
        const QString fallback
            = album.isEmpty() ? QString() : child_folder(album, fallback_photo_folder_name);
        user_photo_folder = folder_exists(fallback) ? fallback : album;
    }
    return folder_exists(user_photo_folder);
}

QString std_folder_path()
{
    if (kept_std_folder.isEmpty()) {
        QString standard = standard_folder_text;
        if (standard.isEmpty())
            standard = current_archive().standard_dir;
        // Nothing is remembered while both sources are empty, so a later call can still succeed.
        if (standard.isEmpty())
            return QString();
        const QString parent = parent_of_folder(as_folder_text(standard));
        kept_std_folder = child_folder(parent, standard_folder_name);
    }
    return kept_std_folder;
}
