#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <cstdint>

// Files the program deletes go to the freedesktop trash, moved there by the program itself after
// the trash specification: the home trash for the volume of the user's data folder, the volume's
// own ".Trash/<uid>" or ".Trash-<uid>" elsewhere. Every step is tried a bounded number of times,
// so a trash that cannot take the file refuses at once; a file the trash refuses stays where it
// is, and the caller tells the user.

// The trash each folder's files go to, for a run that puts many files there (a folder tree): found,
// and its folders made, at the folder's first file instead of at every file.
class TrashPlaces
{
public:
    // A trash folder: its "files" and "info" folders, and the folder its Path lines are relative
    // to (empty for the home trash, whose lines are absolute). Not usable where the volume has no
    // trash the program may use.
    struct Place
    {
        QByteArray files;
        QByteArray info;
        QByteArray top;
        bool usable = false;
    };
    // The trash for the file, which lies in the folder on the device: the one its folder's
    // files of that device found before. A file that is the top of its volume itself (a mount
    // point) is looked up alone.
    Place of_file(const QByteArray &file, QByteArrayView folder, std::uint64_t device);
    // Found again at the folder's next file: its trash folders went during the run.
    void forget(const QByteArray &folder, std::uint64_t device);

private:
    static QByteArray key_of(QByteArrayView folder, std::uint64_t device)
    {
        QByteArray key = QByteArray::number(quint64(device));
        key += ':';
        key += folder;
        return key;
    }
    void remember_last(QByteArrayView folder, std::uint64_t device, const Place &place);
    QHash<QByteArray, Place> known;
    // The folder of the file asked about last and its trash.
    QByteArray last_folder;
    std::uint64_t last_device = 0;
    Place last_place;
    bool has_last = false;
};

// Moves the file (or folder) into the trash, without asking; true when it is there.
bool move_to_trash(const QString &path);
// The same within a run of many files.
bool move_to_trash(const QString &path, TrashPlaces &places);
// The same for a path whose bytes on disk (native_path_of) the caller has found already.
bool move_to_trash(const QString &path, const QByteArray &native, TrashPlaces &places);

// The file and, once it reached the trash, its camera preview beside it (same name, ".THM" in
// any case). False when the file itself did not go (nothing moved then); the standard pictures
// of the library never go.
bool trash_file_with_companion(const QString &path);

// A deletion that must be on record before the file leaves its place (the row of a connected
// file) stages it: the file gets a second name in the trash and keeps its own until
// finish_trashing. A volume without such names takes the file into the trash at once (moved).
struct StagedTrash
{
    QString file;
    bool moved = false;
};
// False when the trash refused the file (it is where it was); the standard pictures never go.
bool stage_in_trash(const QString &path, StagedTrash &staged);
// Takes the staged file's own name away and sends its camera preview to the trash.
void finish_trashing(const StagedTrash &staged);
