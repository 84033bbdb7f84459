#pragma once

#include <QString>

#include <vector>

// A history of folders in the order they were first reached, newest last: the folders the file
// service showed, or the folders files were connected or copied from. A folder already in it
// keeps its place; the oldest one goes when a new one would pass the limit. Folders keep their
// real case and end with '/'; they are compared by their case-folded keys.
class FolderHistory
{
public:
    static constexpr int limit = 33;

    // The folder part of the path (up to its last '/'); nothing for an empty path.
    void remember(const QString &path);
    int find(const QString &folder) const; // -1 when it is not there
    int size() const { return int(folders.size()); }
    bool empty() const { return folders.empty(); }
    const QString &at(int i) const { return folders[size_t(i)]; }
    const std::vector<QString> &entries() const { return folders; }
    void clear() { folders.clear(); }

private:
    std::vector<QString> folders;
};
