/*
 * Recognises a TARGA file by comparing its last 18 bytes, closing zero included, with the footer's
 * signature.
 */
#include "imageviews/picturefiles/targafooter.h"

#include <QFile>

namespace {

constexpr char signature[] = "TRUEVISION-XFILE.";
constexpr qint64 signature_size = sizeof signature; // with its closing zero
constexpr qint64 footer_size = 8 + signature_size;
constexpr qint64 targa_header_size = 18;

} // namespace

bool has_targa_footer(const QString &path)
{
    QFile file(path);
    // Header and footer need 18 + 26 = 44 bytes, so the seek below cannot go negative.
    if (!file.open(QIODevice::ReadOnly) || file.size() < targa_header_size + footer_size)
        return false;
    if (!file.seek(file.size() - signature_size))
        return false;
    return file.read(signature_size) == QByteArray(signature, signature_size);
}
