#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>
#include <vector>

// Deleting files: to the freedesktop trash, or outright when the user switched the trash off.
// A file the trash refuses is deleted outright only after the user agreed.

// The program settings delete_to_recycle_bin, ask_before_unprotect and file_messages_on
// (model/programsettings.h) decide how.

// True when the file's owner may write it, after asking (ask and the setting
// ask_before_unprotect) and adding the write permission when it lacked one.
bool make_file_writable(bool ask, const QString &path);

// Read-only folders of the user's that a deletion opened, as it clears a file's read-only
// attribute: a file cannot leave a folder its user may not write. Each gets its own mode back
// with put_back (at the latest when this goes) where it still stands, so a deletion that fails
// changes no mode.
class OpenedFolders
{
public:
    OpenedFolders() = default;
    ~OpenedFolders() { put_back(); }
    OpenedFolders(const OpenedFolders &) = delete;
    OpenedFolders &operator=(const OpenedFolders &) = delete;

    // Gives the folder its owner's rights when it is the running user's own and lacks them; a link
    // is never followed. True when it was opened now.
    bool open(const QString &folder);
    void put_back();

private:
    struct Opened
    {
        QByteArray path;
        mode_t mode;
    };
    std::vector<Opened> folders;
};
bool remove_file(const QString &path);
// Deletes an existing file (never one of the standard pictures) and, with companion, the
// camera's thumbnail beside it ("<name>.THM", the extension in any case). A file that does not go
// at once is made writable, its folder too when that is a read-only folder of the user's, and
// tried once more; the folder gets its mode back, and so does the file when it stays.
bool delete_file_to_recycle_bin(const QString &path, bool companion);
bool delete_file_with_companion(const QString &path);
// The existing ".THM" companion of a file, or "".
QString companion_file_of(const QString &path);
