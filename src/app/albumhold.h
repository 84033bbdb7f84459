#pragma once

#include <QString>
#include <QStringList>

#include "storage/albumlock.h"

// The Album the program has open, held (storage/albumlock.h) from before the start reads
// anything until the program ends, so that a second copy of the program started on it (a second
// click on the menu entry) goes without reading or writing any of it. Reading an information file
// of another Album at run time moves the hold to that Album once it is read.
class AlbumHold final : public AlbumOpeningGuard
{
public:
    // Holds the Album a start over these arguments opens (the first is the program). False when
    // another program has it: nothing of it was read then, and the start must end after telling
    // the user (tell_album_held_elsewhere). An Album on a file system without locks starts as
    // before.
    bool hold_for_start(const QStringList &arguments);

    bool may_open(const QString &information_file) override;
    void opening_ended(const QString &information_file, bool read) override;

    // The folder the program holds (ending with '/'), empty when none.
    QString held_folder() const { return held.folder(); }
    // The Album the refused start or opening named.
    QString refused_folder() const { return refused; }

private:
    AlbumLock held;
    AlbumLock pending; // the Album of a file being read, held until the read ends
    bool another_album = false; // the file being read is another Album's
    QString refused;
};

// The Album folder a start over these arguments reads, as the start window fixes it: the folder
// named (or the current one) redirected by its "START.pth", or the Album holding an information
// file named beside it. Empty when there is none.
QString start_album_folder(const QStringList &arguments);

// «Этот Альбом уже открыт другой копией программы» with the folder.
QString album_held_elsewhere_text(const QString &folder);

// Tells the user through the installed interface, or, before the program has one, through a
// message window of its own.
void tell_album_held_elsewhere(const QString &folder);
