#pragma once

#include <QByteArray>
#include <QCollator>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "storage/albumfolders.h"
#include "storage/namesortkeys.h"
#include "storage/pageprefault.h"
#include "storage/stepwiseorder.h"

class DirectoryReader;

// The files of a folder, alone or with every folder below it, listed a little at a time so that
// a folder of tens of thousands of files never holds the window up: each step reads for at most
// the time and about the number of entries it is given. Paths come back in their real case, each
// folder's files by name (case not regarded, numbers by their value), a folder's files before
// those of its sub-folders, the sub-folders by name. Links to folders are not followed (a link
// could lead back into the tree or onto another volume); links to files are listed like files.
// Hidden files are listed. Names are read with their own bytes: a name that is no valid text is
// listed too, a replacement character standing for each byte that is no text. Below the folder
// listed, the Album's library folder is left out with all it holds (AlbumLibraryFolder).
class FolderListing
{
public:
    FolderListing(const QString &folder, bool with_subfolders);
    ~FolderListing();
    FolderListing(const FolderListing &) = delete;
    FolderListing &operator=(const FolderListing &) = delete;

    // Reads on for about budget_ms milliseconds or until max_entries entries are read, whichever
    // comes first (at least one entry; a run of up to 64 may go past max_entries); true once
    // everything is listed.
    bool step(int budget_ms, int max_entries);
    // Each step then ends before it would open a further folder, so that whoever shows the
    // walk's progress sees every folder once it is listed.
    void stop_between_folders(bool stop) { folder_per_step = stop; }
    bool done() const { return finished; }

    const QStringList &paths() const { return found; }
    int folders_read() const { return folders_done; }
    // The folder being read, or read last (ending with '/'); "" before the first.
    const QString &folder_being_read() const { return reading_folder.text; }
    // How far the walk came: folders read of the folders known so far, 0..99 until done.
    int percent() const;

private:
    bool open_next_folder(); // false for a folder that is not to be read
    void add_name(const char *bytes, bool folder);
    void read_entries(int &entries);
    void make_collator_keys();
    void list_ordered_names();

    bool with_subfolders;
    AlbumLibraryFolder library;
    bool folder_per_step = false;
    bool finished = false;
    QStringList found;
    // A folder as the file system spells it (a name that is no text must still open) and as shown.
    struct Folder
    {
        QByteArray native;
        QString text;
    };
    std::vector<Folder> pending; // folders still to read, the next one last
    std::unique_ptr<DirectoryReader> reading; // the folder being read
    Folder reading_folder; // ends with '/'
    // The names of the folder being read, their own bytes one after another in name_bytes: the
    // keys are made as the names come, and the names are put in order a little at a time once the
    // folder is read, so that a folder of 200,000 files never holds the window up at its end.
    struct Name
    {
        std::uint32_t offset; // in name_bytes
        std::uint32_t length;
        bool plain; // ASCII only: its text is its bytes
    };
    std::vector<Name> names;
    std::vector<char> name_bytes;
    QString name_text(std::uint32_t index) const;
    bool name_less(std::uint32_t a, std::uint32_t b) const; // as their texts compare
    // What the ordering moves about: a name's place in names and its key, the key's first bytes
    // kept at hand so that most comparisons read nothing else.
    struct Ranked
    {
        std::uint64_t head; // the key's first eight bytes, the first the highest
        std::uint64_t next_head; // its next eight
        std::uint32_t offset; // the key in key_bytes
        std::uint32_t length;
        std::uint32_t index; // in names
        bool folder;
    };
    // Names in the order a person reads them, a tie broken by the names themselves; the files
    // before the sub-folders. Through the short keys, or the collator's when a name has none.
    struct RankedLess
    {
        const std::uint8_t *keys = nullptr;
        const FolderListing *listing = nullptr;
        const std::vector<QCollatorSortKey> *collator_keys = nullptr;
        bool operator()(const Ranked &x, const Ranked &y) const;
    };
    std::vector<Ranked> ranked;
    std::vector<std::uint8_t> key_bytes; // the keys of the folder's names, one after another
    bool short_keys = true; // every name of the folder so far has a short key
    // The collator's keys of the folder's names, made a little at a time once the folder is read,
    // when a name has no short key.
    std::vector<QCollatorSortKey> collator_keys;
    enum class Phase { reading, keying, ordering, listing };
    Phase phase = Phase::reading;
    StepwiseOrder<Ranked, RankedLess> order;
    std::size_t listed = 0; // the names of the order that are in found
    NameSortKeys sort_keys;
    // While the paths of a folder of many files are made: the heap they come from grows onto
    // large pages.
    std::optional<HeapSteps> heap;
    bool keys_ready = false; // the first key loads the language's rules: a step of its own
    int folders_done = 0;
    int folders_known = 1;
};

// The names of the folders in the folder, hidden ones and links to folders too, in no order: read
// straight from the directory, so that a folder of a million files costs a pass over its names
// and no file-information object for each. A name that is no valid text is listed as the files'
// names are, a replacement character standing for each byte that is no text; the folder is
// reached by its real name (native_path_of, storage/nativepaths.h), as is a folder given so.
QStringList subfolder_names(const QString &folder);

// Every entry of one folder, hidden ones too, by name without regard to case: its name as the
// listings show it (a name that is no valid text too) and whether it is a folder (a link is not,
// whatever it leads to). For the walks that must meet every entry of a tree, as a deletion does.
// Unsorted, in the order the directory gives them, for a caller that only looks names up.
struct FolderEntryName
{
    QString name;
    bool folder = false;
};
std::vector<FolderEntryName> folder_entry_names(const QString &folder, bool sorted = true);
