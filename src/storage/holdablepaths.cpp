#include "storage/holdablepaths.h"

#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "model/pathlisttext.h"
#include "model/pathnames.h"
#include "storage/attachedfileindex.h"
#include "storage/cp1251.h"
#include "storage/nativepaths.h"
#include "storage/realfolders.h"
#include "storage/removablevolumes.h"
#include "texts/catalogue_texts.h"

namespace {
// More paths than this would not fit the message window with its first line.
constexpr int paths_named = 6;
} // namespace

QString stored_path_text(const VIC2_BASE &archive, const QString &path, int &path_kind)
{
    AlbumNamedPaths names;
    return stored_path_text(archive, path, path_kind, names);
}

QString stored_path_text(const VIC2_BASE &archive, const QString &path, int &path_kind,
                         AlbumNamedPaths &names)
{
    QString clean = clean_path(path);
    // A file of the Album reached through a link to a folder is stored where it really lies, as
    // the Album names it, not by a way to it that may go. The Album's own place is the index's.
    if (&archive == &current_archive()) {
        names.set_album(indexed_album_place());
        clean = clean_path(names.of(clean));
    }
    if (lies_under_folder(archive.root_dir, clean)) {
        path_kind = path_kind_in_album;
        return path_below_folder(archive.root_dir, clean);
    }
    if (archive.is_in_parent_folder(clean)) {
        path_kind = path_kind_in_album_parent;
        return archive.relative_to_parent_folder(clean);
    }
    const QString volume = other_removable_volume_of(clean, archive.root_dir);
    if (!volume.isEmpty()) {
        path_kind = path_kind_other_removable;
        return clean.mid(volume.size());
    }
    path_kind = path_kind_absolute;
    return clean;
}

bool archive_can_hold_path(const VIC2_BASE &archive, const QString &path)
{
    AlbumNamedPaths names;
    return archive_can_hold_path(archive, path, names);
}

bool archive_can_hold_path(const VIC2_BASE &archive, const QString &path, AlbumNamedPaths &names)
{
    int path_kind = path_kind_in_album;
    return !path_shows_undecodable_name(path)
        && is_cp1251_text(stored_path_text(archive, path, path_kind, names));
}

bool path_holdable_or_told(const QString &path)
{
    if (archive_can_hold_path(current_archive(), path))
        return true;
    show_message_plain(unholdable_files_text({path}));
    return false;
}

QString unholdable_files_text(const QStringList &paths)
{
    return t_nedopustimye_simvoly_takih_bukv_net_v_kodirovke_windows_1251 + QStringLiteral("\n\n")
        + path_list_text(paths, paths_named);
}

void tell_unholdable_files(const QStringList &paths)
{
    if (!paths.isEmpty())
        show_message_plain(unholdable_files_text(paths));
}
