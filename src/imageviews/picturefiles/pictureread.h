#pragma once

#include <QImage>
#include <QString>

// How reading a picture file ended. A wrong access code is an error of its own, so that a coded
// picture read with another code is never taken for a picture.
enum class PictureError {
    none,
    missing, // no such file
    unreadable, // not a picture of a known format, or damaged
    no_code, // a coded picture, and no access code was entered
    wrong_code, // a coded picture that the access code does not open (or that was tampered with)
    secret_hidden, // a coded or secret photo while the run may not show secret files
    other_disk, // the file on a removable disk is not the row's (another disk is inserted)
};

struct PictureRead
{
    QImage image;
    PictureError error = PictureError::none;
    // The picture carried the coded chunk and opened under the key: only such a read proves that
    // a code is the right one (a plain PNG under a coded name opens with any code).
    bool deciphered = false;

    bool ok() const { return error == PictureError::none && !image.isNull(); }
};

// Decoders refuse pictures whose decoded pixels would take more than this: a damaged or hostile
// header must not make the program reserve gigabytes.
constexpr qint64 max_decoded_bytes = qint64(1) << 30;
constexpr int max_decoded_megabytes = 1024;

inline PictureRead picture_failure(PictureError error)
{
    return {QImage(), error};
}

// The Russian text that tells the user why a picture could not be read ("" for none).
QString picture_error_text(PictureError error);
