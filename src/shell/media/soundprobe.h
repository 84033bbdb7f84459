#pragma once

#include <QString>

// Whether a file holds sound that can be decoded: FFmpeg finds an audio stream with a decoder
// and decodes its first samples. Answers at once, so that a file that cannot be played is told
// before the player is touched, whatever the player's own loading does.
bool sound_file_is_playable(const QString &path);
