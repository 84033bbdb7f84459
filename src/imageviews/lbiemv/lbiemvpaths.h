#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class StepwiseRelease;
struct VIC2_BASE;

// How an entry's path waits until it is first read.
enum class LbiemvPathWay : std::uint8_t {
    made, // the path as it stands
    tidied, // the path, a doubled separator still to be taken out
    joined, // a folder and the path stored below it, still to be joined (and tidied)
    on_volume, // a path kept relative to a removable volume, still to be looked for on the volumes
};

// An entry's path as its row stores it: the row's own strings (shared, so keeping them costs no
// copy) and how they make the path.
struct LbiemvStoredPath
{
    QString text; // the path, or the folder it is joined to
    QString rest; // the stored path below text (joined) or on its volume (on_volume)
    LbiemvPathWay way = LbiemvPathWay::made;
};

// The path of a row of the archive as full_file_path gives it, tidied, kept as the row stores it
// now: made later, it is the path the row had when it was stored, whatever the row becomes.
LbiemvStoredPath stored_row_path(VIC2_BASE &archive, int list, int row);

// A path without a doubled separator, copied only when it has one.
QString tidied_entry_path(const QString &path);

// The file paths of a list widget's entries, read as a vector of paths. An entry's path is kept
// as it was stored and made the first time it is read, then kept made: a long fill makes none,
// a painted line or a chosen entry makes its own. paths[i] is the made path, which the widget
// may change in place.
class LbiemvPaths
{
public:
    std::size_t size() const { return texts.size(); }
    bool empty() const { return texts.empty(); }
    QString &operator[](std::size_t index) const
    {
        if (kept[index].way != LbiemvPathWay::made)
            make(index);
        return texts[index];
    }
    bool is_made(std::size_t index) const { return kept[index].way == LbiemvPathWay::made; }
    // The key of the entry's path (normalize_path_into), read from the stored pieces without
    // making the path where that needs no more than joining them.
    void key_into(std::size_t index, QString &key) const;
    // Whether the entry's path, each run of '/' made one, is spelling (its case kept), read as
    // key_into reads it.
    bool is_spelled(std::size_t index, const QString &spelling) const;

    void push_back(const QString &path);
    void push_back(LbiemvStoredPath stored);
    void reserve(std::size_t n);
    void resize(std::size_t n);
    void erase(std::size_t index);
    // The entries at the indexes (ascending, each once) in one pass.
    void erase_sorted(const std::vector<int> &indexes);
    void swap_entries(std::size_t a, std::size_t b);
    // Every path made, in entry order.
    std::vector<QString> made_paths() const;
    // The strings go to release (freed a piece at a time); no paths are left.
    void release_to(StepwiseRelease &release);

    friend bool operator==(const LbiemvPaths &paths, const std::vector<QString> &made)
    {
        return paths.made_paths() == made;
    }

private:
    struct Kept
    {
        LbiemvPathWay way = LbiemvPathWay::made;
        std::uint8_t folder = 0; // joined: the folder's place in folders
    };

    void make(std::size_t index) const;
    int folder_place(const QString &folder);

    // Per entry: the made path, or until it is made the path or the rest as its row stores it;
    // how it is made. The folders joined to (an archive's one or two) are kept once.
    mutable std::vector<QString> texts;
    mutable std::vector<Kept> kept;
    std::vector<QString> folders;
};
