#pragma once

#include <QByteArray>
#include <QString>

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

// A journal's folder given back the mode it had before the work opened it: only a folder (not a
// link) of the running user's whose present mode is the one opening made of it (the given mode
// with its owner's rights added). True when it got the mode.
bool put_opened_folder_mode_back(const OpenedFolder &folder);
