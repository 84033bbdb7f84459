#pragma once

#include <QString>
#include <QStringList>

#include "storage/albumlock.h"

// The Albums the program writes, held (storage/albumlock.h) so that a second copy of the program
// started on one of them (a second click on the menu entry) goes without reading or writing any of
// it. The Album the start opens is held from before the start reads anything until the program
// ends: its library and «Записать файл Альбома» write there whatever is read later. An information
// file of another Album read at run time has that Album held too, for as long as its file is the
// one the program saves and its journal lies beside; a save back into the first Album lets it go.
// A write into an Album another program holds is refused.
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
    bool may_write(const QString &information_file) override;
    void saved_to(const QString &information_file) override;

    // The folder of the Album the program started on (ending with '/'), empty when none is held.
    QString held_folder() const { return held.folder(); }
    // The folder of another Album whose information file the program saves now, empty when none.
    QString other_folder() const { return other.folder(); }
    // The Album the refused start or opening named.
    QString refused_folder() const { return refused; }

private:
    AlbumLock held;
    AlbumLock other;
    AlbumLock pending; // the Album of a file being read, held until the read ends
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

// «Файл не записан…» with the file and the folder of the Album another Kelvara has open.
QString album_write_refused_text(const QString &information_file, const QString &folder);
