/*
 * Passes encoded picture bytes to the safe write, turning empty ones away.
 */
#include "imageviews/picturefiles/wholefile.h"

FileWriteResult write_whole_file(const QString &path, const QByteArray &bytes, ExistingFile existing)
{
    if (bytes.isEmpty())
        return {};
    return write_file_safely(path, bytes, existing);
}
