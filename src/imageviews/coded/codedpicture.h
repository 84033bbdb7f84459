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
//
// Version 2 also names the salt of its key in the chunk (and authenticates it), so that the file
// opens with its code even when the Album's information file, which keeps the salt, was never
// written after the file was. Version 1 files take the Album's salt; both are read.

constexpr int coded_picture_version = 2;
extern const char coded_picture_text_key[]; // the PNG text chunk's keyword
extern const char coded_exif_text_key[]; // the keyword of the enciphered EXIF chunk

// PNG bytes of the coded picture, made from a copy (the caller's picture stays as it was);
// compression 0 (none) to 9 (smallest). Empty when the picture is null or the key not set.
// With a salt of AccessKey::salt_bytes (the key's own) the file is of version 2 and names it;
// without one, of version 1.
// exif: the EXIF block of the picture's source, enciphered under the same key into a text chunk
// of its own that names the pixels' nonce; files written without one simply lack it.
QByteArray encode_coded_picture(const QImage &picture, const AccessKey &key, int compression,
                                const QByteArray &salt = QByteArray(), const QByteArray &exif = QByteArray());
// True when a coded picture of this size opens again: its reader decodes it at 32 bits a pixel,
// within the decoders' limit (pictureread.h).
bool coded_picture_size_opens(int width, int height);
// The coded picture written as the whole file (wholefile.h): a failed write leaves the old file.
bool write_coded_picture_file(const QImage &picture, const QString &path, const AccessKey &key,
                              int compression);

// The picture back from a coded PNG: wrong_code when the key does not open it (or the file was
// altered), no_code when no key is set. A PNG without the coded chunk is an ordinary picture
// (nothing was enciphered) and is returned as it stands, not deciphered: it proves no code.
PictureRead decode_coded_picture(const QByteArray &png, const AccessKey &key);
PictureRead read_coded_picture_file(const QString &path, const AccessKey &key);

// The EXIF block a coded picture carries, deciphered with the key; empty when it carries none,
// the key does not open it, or it belongs to other pixels than the file's.
QByteArray coded_picture_exif(const QByteArray &png, const AccessKey &key);
QByteArray coded_picture_file_exif(const QString &path, const AccessKey &key);

// The salt a coded picture of version 2 names; empty for version 1, a plain PNG or no PNG.
QByteArray coded_picture_salt(const QByteArray &png);
QByteArray coded_picture_file_salt(const QString &path);

bool is_png_data(const QByteArray &head);
// True when the PNG carries the coded chunk.
bool is_coded_png(const QByteArray &png);
bool is_coded_picture_file(const QString &path);
