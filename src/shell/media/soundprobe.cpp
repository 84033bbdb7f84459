/*
 * Answers whether a file exists and the media decoder, if there is one, accepts its sound.
 */
#include "shell/media/soundprobe.h"

#include <QFile>

#include "imageviews/mediadecoder.h"

bool sound_file_is_playable(const QString &path)
{
    if (path.isEmpty() || !QFile::exists(path))
        return false;
    MediaDecoder *decoder = media_decoder();
    return decoder && decoder->sound_is_playable(path);
}
