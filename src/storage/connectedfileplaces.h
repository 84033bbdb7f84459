#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

// Which row outside the Album a file is connected to, found by where the file lies on disk: the
// folder it really lies in, whichever links led there, and its name. The index of connected
// files knows a file of the Album by where it lies, and keeps a row outside the Album by its path
// as stored; this finds such a row by a file reached another way (a link above the one or the
// other). The name itself is not followed, so a link finds the link's row and not the row of what
// it leads to, and another hard link to the same file, elsewhere or under another name, is another
// file. A row is the file of its exact name; the case-folded name serves only where no file has
// the row's exact name. Rows of the Album, and rows kept on another removable volume, are left to
// the index. The rows' folders are read on the first question; meant for one operation, the rows
// not renamed or reordered meanwhile.
class ConnectedFilePlaces
{
public:
    // True when a row of lists 1..5 outside the Album names the file, with list and row naming it
    // (the first such row).
    bool find(const QString &path, int &list, int &row);

private:
    struct Place
    {
        std::uint64_t device = 0;
        std::uint64_t inode = 0; // of the folder
        QString name; // the exact name, or the name as the index of connected files compares names
        bool operator==(const Place &other) const
        {
            return device == other.device && inode == other.inode && name == other.name;
        }
        friend std::size_t qHash(const Place &place, std::size_t seed) noexcept
        {
            return qHashMulti(seed, place.device, place.inode, place.name);
        }
    };
    struct FolderId
    {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
    };
    struct PlacedRow
    {
        int list = 0;
        int row = 0;
        QString path; // the row's file
    };

    bool place_of(const QString &path, Place &place);
    void read_rows();

    bool rows_read = false;
    QHash<QString, std::optional<FolderId>> folders; // a folder's text -> its folder on disk, if there
    QHash<Place, PlacedRow> rows_by_exact_place;
    QHash<Place, PlacedRow> rows_by_place; // by the name's key
};
