#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The folders visited in the file manager, for the run: a key per folder (normalize_path of the
// folder with its separator, for comparing only) and the line the history list shows for it.
// Entry 0 is the first folder shown; entries go only with their folders.
struct PathHistory
{
    std::vector<QString> keys;
    QStringList lines;

    // The entry of the folder, added when absent; album_folder names the line of the Album folder.
    int add(const QString &folder, const QString &album_folder);
    int index_of(const QString &folder) const; // -1 when absent
    // The path a line opens: the key's folder in its real case, as it was visited.
    QString folder_at(int index) const;
    // A renamed folder: its entry and those below it take the new folder's place (entries that
    // would then be doubled go). A folder gone: its entry and those below it go; entry 0 stays.
    void rename_folder(const QString &old_folder, const QString &new_folder, const QString &album_folder);
    void remove_folder(const QString &folder);

    std::vector<QString> folders; // per entry: the folder as visited, ending with '/'
};

// How the history shows a folder: the Album folder by name, a long path by its end.
QString history_line_of(const QString &folder, const QString &key, const QString &album_key);

// More characters than this show as "..." and the last ones.
constexpr int history_line_length = 26;
