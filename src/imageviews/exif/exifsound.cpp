#include "imageviews/exif/exifsound.h"

#include <QDir>
#include <QFileInfo>

#include "imageviews/exif/imageparams.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filekinds.h"
#include "storage/holdablepaths.h"
#include "storage/pathtexts.h"
#include "texts/catalogue_texts.h"

int ask_before_attaching_sound = 0;

namespace {

CompanionSoundPlayer *player = nullptr;

void stop_player()
{
    if (player)
        player->stop_media();
}

// Plays whatever the playback switch says; the switch is given back afterwards.
void play_whatever_the_switch(const QString &path)
{
    if (!player)
        return;
    int &switch_on = program_settings().sound_and_video_on;
    const int saved = switch_on;
    switch_on = 1;
    player->play_sound_file(path);
    switch_on = saved;
}

// A name the camera may give: a file of the photo's own folder, never a path that leads
// elsewhere.
bool is_plain_file_name(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".") && !name.contains(QLatin1String(".."));
}

// A file the camera's sound may be: a regular file of a sound kind, not a link (it could lead
// anywhere), and neither the photo itself nor the Album's information file.
bool may_be_companion_sound(const QFileInfo &file, const QFileInfo &photo)
{
    return !file.isSymLink() && file.isFile() && is_audio_extension(upper_extension_of_path(file.fileName()))
        && file.absoluteFilePath() != photo.absoluteFilePath()
        && file.fileName().compare(archive_folders().info_file_name, Qt::CaseInsensitive) != 0;
}

} // namespace

void install_companion_sound_player(CompanionSoundPlayer *new_player)
{
    player = new_player;
}

CompanionSoundPlayer *installed_companion_sound_player()
{
    return player;
}

QString exif_sound_file_path(const QString &photo_path, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (!is_plain_file_name(trimmed))
        return QString();
    const QFileInfo photo(photo_path);
    const QDir folder = photo.absoluteDir();
    const QString exact = folder.filePath(trimmed);
    if (may_be_companion_sound(QFileInfo(exact), photo))
        return exact;
    // Cameras write names in upper case; the card copied to disk may spell them otherwise.
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden);
    for (const QString &entry : entries)
        if (entry.compare(trimmed, Qt::CaseInsensitive) == 0
            && may_be_companion_sound(QFileInfo(folder.filePath(entry)), photo))
            return folder.filePath(entry);
    return QString();
}

int attach_exif_sound_file(const QString &photo_path, const ImageParams &params)
{
    const int photo_row = last_row_index(photo_list);
    VIC2_ELEMENT *photo = archive_row(photo_list, photo_row);
    if (!photo || !params.EXIF_HasEXIFData || params.EXIF_RelatedSoundFile.trimmed().isEmpty()) {
        stop_player();
        return -1;
    }
    const QString sound_path = exif_sound_file_path(photo_path, params.EXIF_RelatedSoundFile);
    // A sound whose path the information file cannot hold gets no row.
    if (sound_path.isEmpty() || !path_holdable_or_told(sound_path)) {
        stop_player();
        return -1;
    }

    play_whatever_the_switch(sound_path);
    if (ask_before_attaching_sound
        && !ask_yes_no(t_obnaruzhen_fajl_zvukovogo_soprovozhdeniya + QLatin1Char('\n') + sound_path
                       + QLatin1Char('\n') + t_avtomaticheski_podklyuchit_zvukovoj_kommentarij)) {
        stop_player();
        return 0;
    }

    // A sound connected already, asked after where it lies, gets only the photo's reference.
    int found_list = 0;
    int found_row = 0;
    if (find_attached_file(sound_path, sound_list, found_list, found_row, false) != 0) {
        // The question may have let other work run: the photo row is looked up again.
        photo = archive_row(photo_list, photo_row);
        if (photo && photo->find_reference(found_list, found_row) < 0) {
            photo->add_reference(found_list, found_row);
            mark_archive_changed();
        }
        stop_player();
        return -10;
    }

    VIC2_ELEMENT sound;
    sound.reset_as(t_fajl_zvukovogo_soprovozhdeniya_2 + QFileInfo(sound_path).fileName(), sound_list);
    sound.illustration_only = 1;
    VIC2_BASE &archive = current_archive();
    const int index = archive.append_row(sound_list, sound) - 1;
    if (index < 0) {
        stop_player();
        return -1;
    }
    set_file_path(archive, sound_list, index, sound_path);
    index_attached_file(sound_list, index);
    photo = archive_row(photo_list, photo_row);
    if (photo)
        photo->add_reference(sound_list, index);
    stop_player();
    return index;
}
