#include "storage/holdablepaths.h"

#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "model/pathlisttext.h"
#include "model/pathnames.h"
#include "model/textutils.h"
#include "storage/attachedfileindex.h"
#include "storage/cp1251.h"
#include "storage/nativepaths.h"
#include "storage/realfolders.h"
#include "storage/removablevolumes.h"
#include "texts/catalogue_texts.h"

namespace {
// More paths than this would not fit the message window with its first line.
constexpr int paths_named = 6;

// A text's characters with a closing separator, a run of separators read as one.
struct SeparatorRunsAsOne
{
    QStringView text;
    qsizetype at = 0;
    bool after_separator = false;

    // The next character; false past the closing separator.
    bool next(QChar &c)
    {
        while (at <= text.size()) {
            c = at < text.size() ? text[at] : QLatin1Char('/');
            ++at;
            const bool separator = c == QLatin1Char('/');
            if (!(separator && after_separator)) {
                after_separator = separator;
                return true;
            }
        }
        return false;
    }
};

// Where the part of a clean path below the folder begins: the size of the folder's text with its
// closing separator (as_folder_text), or -1 when the path is not the folder nor lies under it
// (lies_under_folder). Read in place, as each of a move's rows asks it.
qsizetype below_folder_from(const QString &folder, const QString &clean)
{
    if (!folder.startsWith(QLatin1Char('/')))
        return -1;
    SeparatorRunsAsOne folder_chars{folder};
    SeparatorRunsAsOne path_chars{clean};
    qsizetype size = 0;
    QChar f;
    QChar p;
    while (folder_chars.next(f)) {
        if (!path_chars.next(p) || (f != p && upper_char(f) != upper_char(p)))
            return -1;
        ++size;
    }
    return size;
}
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
        const QString named = names.of(clean);
        if (!named.isSharedWith(clean)) // the path itself, clean already
            clean = clean_path(named);
    }
    const qsizetype below_root = below_folder_from(archive.root_dir, clean);
    if (below_root >= 0) {
        path_kind = path_kind_in_album;
        return clean.mid(below_root);
    }
    const qsizetype below_parent = below_folder_from(archive.root_parent_dir, clean);
    if (below_parent >= 0) {
        path_kind = path_kind_in_album_parent;
        return clean.mid(below_parent);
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
