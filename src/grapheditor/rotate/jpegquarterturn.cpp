#include "grapheditor/rotate/jpegquarterturn.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <turbojpeg.h>

#include "storage/filedeletion.h"

namespace {

// The transform that turns by degrees counter-clockwise; TJXOP_NONE for no quarter turn.
int quarter_transform(int degrees)
{
    switch (((degrees % 360) + 360) % 360) {
    case 90:
        return TJXOP_ROT270;
    case 180:
        return TJXOP_ROT180;
    case 270:
        return TJXOP_ROT90;
    default:
        return TJXOP_NONE;
    }
}

bool looks_like_jpeg(const QByteArray &bytes)
{
    return bytes.size() > 4 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xD8;
}

} // namespace

QByteArray jpeg_turned_losslessly(const QByteArray &jpeg, int degrees)
{
    const int operation = quarter_transform(degrees);
    if (operation == TJXOP_NONE || !looks_like_jpeg(jpeg))
        return {};
    tjhandle handle = tjInitTransform();
    if (!handle)
        return {};
    tjtransform transform {};
    transform.op = operation;
    // Refused rather than trimmed when an edge block would not stay whole; markers are copied.
    transform.options = TJXOPT_PERFECT;
    unsigned char *turned = nullptr;
    unsigned long turned_size = 0;
    QByteArray result;
    if (tjTransform(handle, reinterpret_cast<const unsigned char *>(jpeg.constData()), jpeg.size(), 1, &turned,
                    &turned_size, &transform, 0)
        == 0)
        result = QByteArray(reinterpret_cast<const char *>(turned), qsizetype(turned_size));
    tjFree(turned);
    tjDestroy(handle);
    return result;
}

LosslessTurn turn_jpeg_file_losslessly(const QString &path, int degrees)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return LosslessTurn::failed;
    const QByteArray bytes = source.readAll();
    source.close();
    if (!looks_like_jpeg(bytes))
        return LosslessTurn::impossible;
    if (quarter_transform(degrees) == TJXOP_NONE)
        return degrees % 360 == 0 ? LosslessTurn::written : LosslessTurn::impossible;
    const QByteArray turned = jpeg_turned_losslessly(bytes, degrees);
    if (turned.isEmpty())
        return LosslessTurn::impossible;
    if (!QFileInfo(path).isWritable())
        make_file_writable(false, path);
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly) || target.write(turned) != turned.size() || !target.commit())
        return LosslessTurn::failed;
    return LosslessTurn::written;
}
