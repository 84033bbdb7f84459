#pragma once

#include <QString>

struct ImageParams;

// A sound commentary that the camera recorded beside a photo and named in the photo's EXIF data
// (EXIF_RelatedSoundFile), connected as a row of the sound list and referenced from the photo.

// What attach_exif_sound_file plays the found sound on: the program's media playback, which the
// composition root installs. Without one nothing is played.
class CompanionSoundPlayer
{
public:
    virtual ~CompanionSoundPlayer() = default;
    // 1 when the sound started; the player's own message tells of a sound that cannot play.
    virtual int play_sound_file(const QString &path) = 0;
    virtual void stop_media() = 0;
};
void install_companion_sound_player(CompanionSoundPlayer *player);
CompanionSoundPlayer *installed_companion_sound_player();

// Set by the file connection editor from its settings just before it connects a photo: while
// set, the user is asked before the sound is connected.
extern int ask_before_attaching_sound;

// For the photo just connected (the last row of the photo list) whose file is at photo_path:
// -1 nothing to do (no photo row, no EXIF data, no sound named, or a name that exif_sound_file_path
// does not accept); 0 the user declined; -10 the sound was connected already (its row found where
// the file lies, find_attached_file) and the photo now references that row; otherwise the index of
// the new sound
// row ("Файл звукового сопровождения " and the file's name, illustration only), which the photo
// references. The sound plays while the question is asked (whatever the playback switch says)
// and stops on every way out. The reference goes one way, from the photo.
int attach_exif_sound_file(const QString &photo_path, const ImageParams &params);

// The companion's path: the photo's folder and the named file (as the folder spells it when
// only the case differs); empty when the name is no plain file name or names no regular file
// (a link is refused) of a sound kind, and for the photo itself and the information file.
QString exif_sound_file_path(const QString &photo_path, const QString &name);
