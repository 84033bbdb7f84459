#pragma once

#include <memory>

#include <openjpeg.h>

// The JPEG 2000 reader and writer hold openjpeg's codec, stream and image in these, so that each
// is destroyed on every way out of a failed step.

struct OpenJpegCodecDeleter
{
    void operator()(opj_codec_t *codec) const { opj_destroy_codec(codec); }
};
struct OpenJpegStreamDeleter
{
    void operator()(opj_stream_t *stream) const { opj_stream_destroy(stream); }
};
struct OpenJpegImageDeleter
{
    void operator()(opj_image_t *image) const { opj_image_destroy(image); }
};

using OpenJpegCodec = std::unique_ptr<opj_codec_t, OpenJpegCodecDeleter>;
using OpenJpegStream = std::unique_ptr<opj_stream_t, OpenJpegStreamDeleter>;
using OpenJpegImage = std::unique_ptr<opj_image_t, OpenJpegImageDeleter>;

// The codec's information, warnings and errors go nowhere: a failed step is told by its result.
void silence_openjpeg_codec(opj_codec_t *codec);
