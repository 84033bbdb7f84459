#include "imageviews/picturefiles/wholefile.h"

#include <QFile>

bool write_whole_file(const QString &path, const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written)
        file.remove();
    return written;
}
