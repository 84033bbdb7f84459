/*
 * Gives an openjpeg codec message handlers that discard whatever they are passed.
 */
#include "imageviews/picturefiles/openjpegobjects.h"

namespace {
void stay_quiet(const char *, void *) { }
} // namespace

void silence_openjpeg_codec(opj_codec_t *codec)
{
    opj_set_info_handler(codec, stay_quiet, nullptr);
    opj_set_warning_handler(codec, stay_quiet, nullptr);
    opj_set_error_handler(codec, stay_quiet, nullptr);
}
