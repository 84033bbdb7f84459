#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/types.h>
#include <vector>

// Read-only folders of the user's (a copy from a CD) opened for a while: a file cannot leave a
// folder its user may not write, nor a folder move to another one without the right to write
// itself. Each gets its own mode back with put_back (at the latest when this goes) where it still
// stands, so a deletion or move that fails, or leaves the folder, changes no mode of it.

struct OpenedFolder
{
    QByteArray path; // as the file system spells it
    mode_t mode; // the mode it had, to be given back
};

// Whether open would open the folder (a folder, not a link, the running user's, lacking some of
// its owner's rights), and then the mode it has now: what a journal names before the work.
bool folder_needs_opening(const QByteArray &folder, mode_t &mode);

// Gives the folder the mode it had where it still is a folder (a link never followed).
void put_folder_mode_back(const OpenedFolder &folder);

class OpenedFolders
{
public:
    OpenedFolders() = default;
    ~OpenedFolders() { put_back(); }
    OpenedFolders(const OpenedFolders &) = delete;
    OpenedFolders &operator=(const OpenedFolders &) = delete;

    // Gives the folder its owner's rights when folder_needs_opening says so. True when it was
    // opened now.
    bool open(const QString &folder);
    bool open_native(const QByteArray &folder);
    // The folder from (renamed with everything in it) now lies at to: the folders opened in it
    // get their modes back there.
    void moved(const QByteArray &from, const QByteArray &to);
    // In the order they were opened.
    const std::vector<OpenedFolder> &folders() const { return opened; }
    void put_back();

private:
    std::vector<OpenedFolder> opened;
};

// A folder as it is known whatever its path: its inode and, where the file system keeps one, its
// birth time. Never its device number, which changes when a disk is mounted again.
struct FolderIdentity
{
    quint64 inode = 0;
    bool has_birth = false;
    qint64 birth_seconds = 0;
    quint32 birth_nanoseconds = 0;

    bool operator==(const FolderIdentity &) const = default;
};

// The identity of the folder (not through a link); none when it is not a folder.
std::optional<FolderIdentity> folder_identity_of(const QByteArray &folder);

enum class ModeGivenBack {
    given, // the folder got the mode
    left, // nothing to give back: no folder there, or one the work did not open
    refused, // a link, a folder that is not the one named, or a mode taking its owner's rights
};

// A journal's folder given back the mode it had before the work opened it: only a folder (not a
// link) of the running user's whose present mode is the one opening made of it (the given mode
// with its owner's rights added), and that is the folder the journal named: with an identity, the
// folder of that identity gets exactly the mode; without one (an earlier build's journal) only a
// mode that keeps its owner's read and search is given.
ModeGivenBack put_opened_folder_mode_back(const OpenedFolder &folder,
                                          const std::optional<FolderIdentity> &identity = std::nullopt);
