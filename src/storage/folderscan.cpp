/*
 * Lists the files of one folder or of a whole tree, skipping chosen extensions where asked and
 * entering no folder twice in one walk. A tree search by mode first walks the sub-folders
 * recursively into the shared folder_list, then lists each of those folders and sorts its files by
 * kind and connection. The other tree listing needs no shared list: it keeps its own stack and set
 * of entered folders. The recursive walk keeps its state in globals, so only one such walk may run
 * at a time.
 */
#include "storage/folderscan.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include "model/archivefolders.h"
#include "model/textutils.h"
#include "model/waitwindow.h"
#include "storage/albumfolders.h"
#include "storage/filekinds.h"
#include "storage/pathtexts.h"
#include "storage/realfolders.h"
#include "texts/catalogue_texts.h"

QStringList scan_skip_extensions;
QStringList folder_list;
int walk_counter = 0;
ConnectedFileLookup connected_file_lookup = nullptr;

namespace {
const QChar slash = QLatin1Char('/');
constexpr QDir::Filters any_entry = QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
constexpr QDir::SortFlags name_order = QDir::Name | QDir::IgnoreCase;

// Folders entered by the walk in progress, by their real location, so that a link back into
// the tree (or a second link to one folder) is not walked again.
QSet<QString> walked_folders;
// Zero between walks; above zero, walk_subfolders knows it was called from within a walk and keeps
// the visited set and library.
int walk_depth = 0;
// The library folder as the walk in progress knows it.
AlbumLibraryFolder walk_library;

// Below a start outside the library, a folder is in the library only as the library itself, or
// through a link that leads into it (to "___Lib/_STD_", say).
bool in_library(const AlbumLibraryFolder &library, const QFileInfo &entry, const QString &path)
{
    return library.is(path) || (entry.isSymLink() && real_place_is_in_library(library, path));
}

void count_walk_step()
{
    ++walk_counter;
    wait_tick_every_50(walk_counter, QStringLiteral("~") + QString::number(walk_counter));
}

// "*." + extension as a whole-name pattern without regard to case; "*" takes every name, with
// or without a dot, as "*.*" does.
QRegularExpression name_pattern(const QString &extension)
{
    // The dot must match line breaks too, since a file name may hold one.
    if (extension == QLatin1String("*"))
        return QRegularExpression(QStringLiteral("^.*$"), QRegularExpression::DotMatchesEverythingOption);
    // The pattern covers the whole name: "jpg" becomes "*.jpg", which takes "A.JPG" but not
    // "A.jpg.txt".
    return QRegularExpression(
        QRegularExpression::wildcardToRegularExpression(QStringLiteral("*.") + extension),
        QRegularExpression::CaseInsensitiveOption);
}
} // namespace

void build_scan_skip_extensions()
{
    // A list that already holds anything is kept as it is, so repeated calls add no duplicates.
    if (!scan_skip_extensions.isEmpty())
        return;
    scan_skip_extensions << QString();
    scan_skip_extensions
        << QStringLiteral(
               "INF INFO SPH FRV KLV BAT EXE COM BAK DLL BIN GID SFX INC BAR LNG MNU DAT INI LOG SYS LNK")
               .split(QLatin1Char(' '));
    scan_skip_extensions << QStringLiteral("   ");
    scan_skip_extensions
        << QStringLiteral("DB CAB ZIP RAR CFG THM OBJ TDS PIF LKS OLD TMP").split(QLatin1Char(' '));
}

bool extension_in_skip_list(const QString &path)
{
    build_scan_skip_extensions();
    // The comparison regards case and the path's extension arrives in capitals, so entries of the
    // list must be in capitals as well.
    return scan_skip_extensions.contains(upper_extension_of_path(path));
}

int scan_folder_files(const QString &folder, QStringList &paths, const QString &extension, bool clear,
                      bool skip)
{
    const QString base = as_folder_text(folder);
    if (clear)
        paths.clear();
    const QDir dir(base);
    const QStringList names = dir.entryList(QDir::Files | QDir::Dirs | any_entry, name_order);
    const QRegularExpression pattern = name_pattern(extension);
    for (const QString &name : names) {
        if (!pattern.match(name).hasMatch())
            continue;
        const QString path = clean_path(base + name);
        // Asked of the path itself, so a link to a folder is dropped like a folder.
        if (QFileInfo(path).isDir())
            continue;
        if (skip && extension_in_skip_list(path))
            continue;
        paths.append(path);
    }
    // Counts what paths held before as well: with clear false, 3 old paths and 2 new ones give 5.
    return int(paths.size());
}

int scan_folder_files_with_skip_list(const QString &folder, QStringList &paths, const QString &extension,
                                     bool clear)
{
    return scan_folder_files(folder, paths, extension, clear, true);
}

int list_folder_files(const QString &folder, QStringList &paths)
{
    paths.clear();
    return scan_folder_files(folder, paths, QStringLiteral("*"), false, true);
}

void walk_subfolders_step(const QFileInfo &entry, const QString &parent_folder)
{
    const QString name = entry.fileName();
    if (!entry.isDir() || name == QLatin1String(".") || name == QLatin1String(".."))
        return;
    const QString path = clean_path(as_folder_text(parent_folder) + name);
    const QString real = entry.canonicalFilePath();
    // An empty real path means the entry leads nowhere, as a broken link does.
    if (real.isEmpty() || walked_folders.contains(real) || in_library(walk_library, entry, path))
        return;
    // Marked before going down, so a link further below that leads back here finds the folder
    // already entered.
    walked_folders.insert(real);
    folder_list.append(path + slash);
    walk_subfolders(path, false);
}

void walk_subfolders(const QString &folder, bool clear)
{
    // Only the outermost call starts afresh. The start's own real place is entered too, or a link
    // back to it would list the tree again.
    if (walk_depth == 0) {
        walked_folders.clear();
        walk_library = AlbumLibraryFolder::of_current_album();
        const QString real = QFileInfo(folder).canonicalFilePath();
        if (!real.isEmpty())
            walked_folders.insert(real);
    }
    ++walk_depth;
    count_walk_step();
    if (clear)
        folder_list.clear();
    const QString base = as_folder_text(folder);
    const QFileInfoList entries = QDir(base).entryInfoList(QDir::Dirs | any_entry, name_order);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        walk_subfolders_step(entries[i], base);
        if (i > 0)
            count_walk_step();
    }
    // Every path through the function must reach this, or the next walk would start with the old
    // visited set.
    --walk_depth;
}

int find_files_in_folders(const QString &folder, QStringList &paths, int mode)
{
    QString start = folder;
    // The root "/" keeps its slash, as nothing would be left of it.
    if (start.endsWith(slash) && start.size() > 1)
        start.chop(1);
    const bool is_album
        = normalize_path(start + slash) == normalize_path(archive_folders().album_folder + slash);
    show_wait(is_album ? t_poisk_fajlov_v_papke_arhiva : t_poisk_fajlov_v_vybrannoj_papke);

    walk_counter = 1;
    walk_subfolders(start, true);
    // The walk lists only what lies below the start, so the start is added here; its own files
    // therefore come last.
    folder_list.append(as_folder_text(start));

    paths.clear();
    QStringList scratch;
    for (qsizetype i = 0; i < folder_list.size(); ++i) {
        // Extensions of the skip list are dropped here already, so even all_files does not return
        // them.
        list_folder_files(folder_list[i], scratch);
        wait_tick_every_50(int(i),
                           QString::number(i + 1) + QStringLiteral("~") + QString::number(paths.size()));
        for (const QString &file : std::as_const(scratch)) {
            if (mode == all_files) {
                paths.append(file);
                continue;
            }
            const int kind = file_kind_of_path(file);
            // Files of no known kind are left out of both the connected and the unconnected
            // result.
            if (kind < 0)
                continue;
            const bool connected = connected_file_lookup && connected_file_lookup(file, kind);
            if ((mode == unconnected_files && !connected) || (mode == connected_files && connected))
                paths.append(file);
        }
    }
    close_wait();
    return int(paths.size());
}

int list_files_recursive(const QString &folder, QStringList &paths)
{
    const qsizetype before = paths.size();
    const AlbumLibraryFolder library = AlbumLibraryFolder::of_current_album();
    QSet<QString> entered;
    // Folders still to list, the next one last; a stack keeps the walk flat however deep the tree.
    QStringList pending{as_folder_text(folder)};
    int listed = 0;
    while (!pending.isEmpty()) {
        // Taking from the end goes depth first: a folder's sub-folders are listed before its next
        // sibling.
        const QString base = pending.takeLast();
        const QString real = QFileInfo(base).canonicalFilePath();
        // Checked when a folder is taken, not when it is added: a folder and a link to it may both
        // be waiting, and the first one taken is listed.
        if (real.isEmpty() || entered.contains(real))
            continue;
        entered.insert(real);
        wait_tick_every_50(listed++, QString::number(paths.size() - before));
        const QFileInfoList entries
            = QDir(base).entryInfoList(QDir::Files | QDir::Dirs | any_entry, name_order);
        QStringList subfolders;
        for (const QFileInfo &entry : entries) {
            if (entry.isDir()) {
                // Only entries below the start are tested, so a start that is the library itself
                // is still listed.
                if (!in_library(library, entry, base + entry.fileName()))
                    subfolders.append(base + entry.fileName() + slash);
            } else if (entry.isFile()) { // a broken link is no file
                paths.append(base + entry.fileName());
            }
        }
        // Added in reverse so that they come off by name: a, b, c go on as c, b, a, and a is taken
        // first.
        for (auto it = subfolders.crbegin(); it != subfolders.crend(); ++it)
            pending.append(*it);
    }
    return int(paths.size() - before);
}
