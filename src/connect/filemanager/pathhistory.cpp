/*
 * Keeps the visited folders as three parallel lists: entry i of keys, folders and lines describes
 * one folder, so every change touches all three. Folders are compared by key and opened by their
 * stored path. A key ends with the separator, so a prefix match finds a folder and those below it,
 * but not /a/bc/ for /a/b/.
 */
#include "connect/filemanager/pathhistory.h"

#include "model/pathnames.h"
#include "model/textutils.h"
#include "texts/catalogue_texts.h"

QString history_line_of(const QString &folder, const QString &key, const QString &album_key)
{
    if (key == album_key)
        return t_papka_alboma_3;
    // The folder as the tree names it: without its closing separator, except for the root.
    QString shown = clean_path(folder);
    if (shown.size() > 1 && shown.endsWith(QLatin1Char('/')))
        shown.chop(1);
    // A path of 26 characters shows whole; one of 30 becomes the dots and its last 26, 29
    // characters in all.
    if (shown.size() > history_line_length)
        return QStringLiteral("...") + shown.right(history_line_length);
    return shown;
}

int PathHistory::index_of(const QString &folder) const
{
    const QString key = folder_key(folder);
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key)
            return int(i);
    return -1;
}

int PathHistory::add(const QString &folder, const QString &album_folder)
{
    if (const int found = index_of(folder); found >= 0)
        return found;
    const QString key = folder_key(folder);
    keys.push_back(key);
    folders.push_back(as_folder_text(folder));
    lines << history_line_of(folder, key, folder_key(album_folder));
    return int(keys.size()) - 1;
}

QString PathHistory::folder_at(int index) const
{
    if (index < 0 || index >= int(folders.size()))
        return QString();
    return folders[std::size_t(index)];
}

void PathHistory::rename_folder(const QString &old_folder, const QString &new_folder, const QString &album_folder)
{
    const QString old_key = folder_key(old_folder);
    const QString new_text = as_folder_text(new_folder);
    const QString album_key = folder_key(album_folder);
    std::vector<QString> renamed;
    renamed.reserve(folders.size());
    // Renaming /a/b/ to /a/c/ turns /a/b/Pics/ into /a/c/Pics/; for the renamed folder itself
    // nothing is left to append.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!keys[i].startsWith(old_key)) {
            renamed.push_back(folders[i]);
            continue;
        }
        // The part below the renamed folder keeps its own letters.
        renamed.push_back(new_text + folders[i].mid(as_folder_text(old_folder).size()));
    }
    // index_of searches the keys filled so far, so the lists start empty and the first of two
    // equal folders stays.
    keys.clear();
    lines.clear();
    folders.clear();
    for (const QString &folder : renamed) {
        if (index_of(folder) >= 0)
            continue;
        const QString key = folder_key(folder);
        keys.push_back(key);
        folders.push_back(folder);
        lines << history_line_of(folder, key, album_key);
    }
}

void PathHistory::remove_folder(const QString &folder)
{
    const QString key = folder_key(folder);
    // From the end, so an erase moves no entry still to be checked; index 1 is the last one
    // visited.
    for (std::size_t i = keys.size(); i-- > 1;) {
        if (!keys[i].startsWith(key))
            continue;
        keys.erase(keys.begin() + std::ptrdiff_t(i));
        folders.erase(folders.begin() + std::ptrdiff_t(i));
        lines.removeAt(qsizetype(i));
    }
}
