#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

// Which row a file is connected to, found by where the file lies on disk: the folder it really
// lies in, whichever links led there, and its name. A file reached by another way than its row's
// path (a link above the one or the other) finds the row; the name itself is not followed, so a
// link finds the link's row and not the row of what it leads to, and another hard link to the
// same file, elsewhere or under another name, is another file. Rows kept on another removable
// volume are left to the index of connected files. The rows' folders are read on the first
// question; meant for one operation, the rows not renamed or reordered meanwhile.
class ConnectedFilePlaces
{
public:
    // True when a row of lists 1..5 names the file, with list and row naming it (the first such row).
    bool find(const QString &path, int &list, int &row);

private:
    struct Place
    {
        std::uint64_t device = 0;
        std::uint64_t inode = 0; // of the folder
        QString name_key; // the name as the index of connected files compares names
        bool operator==(const Place &other) const
        {
            return device == other.device && inode == other.inode && name_key == other.name_key;
        }
        friend std::size_t qHash(const Place &place, std::size_t seed) noexcept
        {
            return qHashMulti(seed, place.device, place.inode, place.name_key);
        }
    };
    struct FolderId
    {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
    };

    bool place_of(const QString &path, Place &place);
    void read_rows();

    bool rows_read = false;
    QHash<QString, std::optional<FolderId>> folders; // a folder's text -> its folder on disk, if there
    QHash<Place, std::pair<int, int>> rows_by_place;
};
