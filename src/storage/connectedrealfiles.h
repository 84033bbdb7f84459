#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <utility>

#include "model/listnumbers.h"
#include "storage/attachedfileindex.h"

// Whether a file is connected, by its name and by the file it is on disk: a link to a connected
// photo, or the photo a connected link leads to, finds the row already there, so that a run that
// connects files never gives one file two rows. Each row's file is read from the disk once, on the
// first question the names cannot answer; rows appended later (this run's own) are read as they
// come. Meant for one run of connecting: the rows must not be renamed or reordered meanwhile.
class ConnectedRealFiles
{
public:
    // 1 when the file is connected, with list and row naming the row; else 0. kind as for
    // find_attached_file (storage/attachedfileindex.h).
    int find(const QString &path, int kind, int &list, int &row);

private:
    void read_new_rows();

    struct FileId
    {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        bool operator==(const FileId &other) const { return device == other.device && inode == other.inode; }
        friend std::size_t qHash(const FileId &id, std::size_t seed) noexcept
        {
            return qHashMulti(seed, id.device, id.inode);
        }
    };

    AttachedFileLookup lookup; // each folder's place and the mount table, read once for the run
    QHash<FileId, std::pair<int, int>> rows_by_file;
    std::array<int, last_file_list + 1> rows_read{}; // of each file list, the rows read so far
};
