#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "imageviews/coded/accesskey.h"
#include "imageviews/picturefiles/pictureread.h"

// Coded pictures: a PNG of the picture's own size whose RGB bytes (the picture at 24 bits,
// flipped left to right) are enciphered with XChaCha20-Poly1305 under a fresh random nonce per
// write. The nonce, the tag and the format version ride in a PNG text chunk; the picture's width,
// height and pixel format are authenticated with the pixels. Readers that only look at the
// signature still see an ordinary PNG.

constexpr int coded_picture_version = 1;
extern const char coded_picture_text_key[]; // the PNG text chunk's keyword

// PNG bytes of the coded picture, made from a copy (the caller's picture stays as it was);
// compression 0 (none) to 9 (smallest). Empty when the picture is null or the key not set.
QByteArray encode_coded_picture(const QImage &picture, const AccessKey &key, int compression);
// The coded picture written as the whole file (wholefile.h): a failed write leaves the old file.
bool write_coded_picture_file(const QImage &picture, const QString &path, const AccessKey &key,
                              int compression);

// The picture back from a coded PNG: wrong_code when the key does not open it (or the file was
// altered), no_code when no key is set. A PNG without the coded chunk is an ordinary picture
// (nothing was enciphered) and is returned as it stands, not deciphered: it proves no code.
PictureRead decode_coded_picture(const QByteArray &png, const AccessKey &key);
PictureRead read_coded_picture_file(const QString &path, const AccessKey &key);

bool is_png_data(const QByteArray &head);
// True when the PNG carries the coded chunk.
bool is_coded_png(const QByteArray &png);
bool is_coded_picture_file(const QString &path);
