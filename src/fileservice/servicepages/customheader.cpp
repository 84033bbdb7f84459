#include "fileservice/servicepages/customheader.h"

#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"

const QString custom_header_file_name = QStringLiteral("000_u.sph");
const QString custom_header_key_text = QStringLiteral("Kelvara-Head");
const QString custom_header_marker_folder = QStringLiteral("B\u0430ckup");

namespace {

// The key's salt is as fixed as the key: every copy of the program reads every custom header.
const QByteArray header_salt = QByteArrayLiteral("Kelvara header 5");

AccessKey header_key()
{
    return AccessKey::derive(custom_header_key_text, header_salt);
}

} // namespace

PictureRead read_custom_header_file(const QString &path)
{
    return read_coded_picture_file(path, header_key());
}

bool write_custom_header_file(const QImage &picture, const QString &path)
{
    return write_coded_picture_file(picture, path, header_key(), 9);
}
