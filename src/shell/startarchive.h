#pragma once

#include <QElapsedTimer>
#include <QMetaObject>
#include <QString>
#include <QStringList>

#include "storage/archivefiles.h"

// What the start asks of the secret-photo part: whether a code typed at start is the Album's
// access code. The right code opens the Album as when it is entered in the coding window; a wrong
// one leaves it locked. The composition root gives the start one.
class StartCodeEntry
{
public:
    virtual ~StartCodeEntry() = default;
    virtual bool enter_access_code(const QString &code) = 0;
};

// The start of a run: the Album folder fixed before any window uses a path, and the first read
// of the information file on the heartbeat's first tick. The start window owns it; each runs
// once for it.
class StartArchive
{
public:
    StartArchive() = default;
    ~StartArchive();
    StartArchive(const StartArchive &) = delete;
    StartArchive &operator=(const StartArchive &) = delete;

    int start_path_read = 0; // 1 once "START.pth" was looked at
    int archive_loaded = -1; // -1 until load_start_archive ran, then its result
    QString path_read_at_start; // the information file the start read (or will create)
    int video_picture_is_png = 0; // 1 when the standard folder holds "000_video.png"
    QString video_placeholder_name;
    int start_tables_built = 0;
    int new_archive_written = 0; // 1 once the archive made at start was written
    // 1 when the file read holds nothing (an Album erased and written): it is set up and written
    // as a new Album is.
    int read_new_album = 0;
    QString refused_copy_path; // where a refused information file was kept ("" when none)
    // 1 when memory ran out while the file was read: the file may be whole, so it is neither
    // copied aside nor written over by the new archive the start makes.
    int refused_for_memory = 0;
    StartFolders start_folders; // what the command line named, for the first read
    bool reading = false; // true while load_start_archive reads the information file
    // Where the program's own standard pictures lie; the read Album gets those it lacks ("": none).
    QString program_pictures_folder;
    // An Album viewed without its access code gets them once its code is entered.
    QMetaObject::Connection pictures_when_unlocked;
    StartCodeEntry *code_entry = nullptr; // none: no code typed at start is right
    // 1 when the start ended without the Album: its start setting asks for the access code first,
    // and the code was not given. Nothing of the Album was shown, nothing was written to it.
    int ended_without_album = 0;
    QElapsedTimer since_turn; // since the window's thread last took a turn during that read

    // The Album folder from the command line or the current folder, redirected by the first line
    // of "START.pth" in it; then the library folder and every derived folder. 0 when no folder
    // could be found (the user was told).
    int read_start_path();
    // The same over an argument list whose first entry is the program (tests give their own).
    int read_start_path_from(const QStringList &arguments);

    // The table set-up that precedes the first load (byte substitution, file kinds, the start
    // path, an empty current archive); the archive once.
    void setup_start_tables();

    // Reads the information file of the Album (or of its library folder) into the current
    // archive, then puts back the standard pictures the Album lacks (an Album viewed without its
    // access code: once the code is entered, put_back_program_pictures). A folder without one keeps a
    // new, empty archive whose first write creates the file in the Album folder. An Album that may
    // not be shown before its access code is entered asks for the code first (unlock_read_album);
    // without it the archive is emptied again and ended_without_album set. Returns 1 when a file
    // was read and may be shown; only the first call does anything.
    int load_start_archive();

    // The Album opened gets the program's standard pictures it lacks, unless it is viewed without
    // its access code; the video placeholder is taken from the standard folder as it then is.
    void put_back_program_pictures();

    // The read Album's start setting: when it forbids loading without the access code and the
    // code was not entered, the one-line input asks for it ("*" for each character) until the
    // right code comes ("Введен ошибочный код" after each wrong one). False when the user
    // cancelled; true when the Album may be shown.
    bool unlock_read_album();

    // A step of the read (storage_window_requests().reading_step()): while the start reads, the
    // main window, shown before the read, answers the window system at the first step and then
    // every few milliseconds. Input that needs the archive waits for the read to end.
    void take_turn_while_reading();

    // A new archive made at start (no file, a refused one, or one that holds nothing) is written
    // as soon as the first show gave it its title row, so that an exit without changes does not
    // lose it. A refused file that could not be copied aside is not overwritten, nor one that
    // memory ran out on. 1 when a file was written.
    int write_new_archive();

    // The information file the start reads: the one the command line named, else the Album's,
    // else the library's, else the Album's again (where a new archive will be written).
    QString start_information_file_path() const;
};

// Copies an information file that the reader refused beside itself ("<name>.damaged", then
// ".damaged1", ...) and returns the copy's path (empty when it could not be copied).
QString keep_refused_file(const QString &path);

// What the user is told after the reader refused the information file at path: the file, where
// its copy was kept (copy, empty when none could be made), and the folder of earlier copies.
QString refused_file_text(const QString &path, const QString &copy, const QString &backups);
