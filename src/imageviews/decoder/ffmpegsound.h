#pragma once

#include <QString>

// Whether a file holds sound that can be decoded: FFmpeg finds an audio stream with a decoder
// and decodes its first samples.
bool ffmpeg_sound_is_playable(const QString &path);
