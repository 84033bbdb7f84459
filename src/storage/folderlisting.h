#pragma once

#include <QCollator>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "storage/stepwiseorder.h"


// The files of a folder, alone or with every folder below it, listed a little at a time so that
// a folder of tens of thousands of files never holds the window up: each step reads for at most
// the time and about the number of entries it is given. Paths come back in their real case, each
// folder's files by name (case not regarded, numbers by their value), a folder's files before
// those of its sub-folders, the sub-folders by name. Links to folders are not followed (a link
// could lead back into the tree or onto another volume); links to files are listed like files.
// Hidden files are listed. Names are read with their own bytes: a name that is no valid text is
// listed too, a replacement character standing for each byte that is no text.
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
    bool done() const { return finished; }

    const QStringList &paths() const { return found; }
    int folders_read() const { return folders_done; }
    // How far the walk came: folders read of the folders known so far, 0..99 until done.
    int percent() const;

private:
    void open_next_folder();
    void read_entries(int &entries);
    void list_ordered_names();

    bool with_subfolders;
    bool finished = false;
    QStringList found;
    // A folder as the file system spells it (a name that is no text must still open) and as shown.
    struct Folder
    {
        QByteArray native;
        QString text;
    };
    std::vector<Folder> pending; // folders still to read, the next one last
    struct Reader;
    std::unique_ptr<Reader> reading; // the folder being read
    Folder reading_folder; // ends with '/'
    // The names of the folder being read, each with its sort key: the keys are made as the names
    // come, and the names are put in order a little at a time once the folder is read, so that a
    // folder of 200,000 files never holds the window up at its end.
    struct Name
    {
        std::optional<QCollatorSortKey> key; // let go once the name is listed
        QString name;
        QByteArray native; // folders only: the name's own bytes
        bool folder;
    };
    // A deque: a folder of 200,000 names grows without moving what it holds.
    std::deque<Name> names;
    enum class Phase { reading, ordering, listing };
    Phase phase = Phase::reading;
    StepwiseOrder order;
    std::size_t listed = 0; // the names of the order that are in found
    QCollator collator;
    bool collator_ready = false; // its first use loads the language's rules: a step of its own
    int folders_done = 0;
    int folders_known = 1;
};
