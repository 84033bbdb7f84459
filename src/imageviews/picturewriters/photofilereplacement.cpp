#include "imageviews/picturewriters/photofilereplacement.h"

#include <QFile>

#include <cerrno>
#include <unistd.h>

#include "imageviews/smallphotos/smallphotomaker.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/smallphototargets.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filecopy.h"
#include "storage/filedates.h"

namespace {

// The row's small photo where the maker writes it, also while this run does not show the row (a
// coded photo); nothing for a row that has none yet, so that no name is drawn for it here.
void remove_small_photo_of(int photo_row)
{
    const VIC2_ELEMENT *element = photo_row >= 0 ? archive_row(photo_list, photo_row) : nullptr;
    if (!element || element->small_photo_name.isEmpty())
        return;
    QFile::remove(small_photo_target(photo_row));
}

} // namespace

void keep_written_file_date(int photo_row, const QString &path)
{
    if (photo_row < 0 || !row_file_on_other_drive(photo_list, photo_row)
        || !same_file(path, row_file_path(photo_list, photo_row)))
        return;
    if (VIC2_ELEMENT *element = archive_row(photo_list, photo_row)) {
        element->second_date = file_date(path);
        mark_archive_changed();
    }
}

int photo_row_of_file(const QString &path)
{
    if (path.isEmpty())
        return -1;
    int list = 0;
    int row = 0;
    if (find_attached_file(path, photo_list, list, row, false) && list == photo_list)
        return row;
    return -1;
}

FileWriteResult write_photo_file_over(const QString &path, const QByteArray &bytes, int photo_row)
{
    if (bytes.isEmpty())
        return {};
    SafeFile file(path);
    FileWriteResult result = file.open();
    if (result)
        result = file.write(bytes.constData(), bytes.size());
    if (!result)
        return result;
    // The bytes on the disk before the small photo goes: a disk that refuses them only now keeps
    // the old picture and its small photo.
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        const int error = errno;
        file.cancel();
        return {false, error};
    }
    remove_small_photo_of(photo_row);
    return file.commit();
}

void renew_written_photo_row(int photo_row, const QString &path, const QImage &picture)
{
    if (photo_row < 0 || !archive_row(photo_list, photo_row))
        return;
    keep_written_file_date(photo_row, path);
    // A null picture is read back from the file.
    make_small_photo_from_picture(photo_list, photo_row, &picture, true, false);
}

bool copy_over_photo_file(const QString &source, const QString &path, int photo_row)
{
    if (photo_row < 0)
        return copy_file_keeping_time(source, path);
    remove_small_photo_of(photo_row);
    const bool copied = copy_file_keeping_time(source, path);
    if (copied)
        keep_written_file_date(photo_row, path);
    // From the file as it is now: the copy, or the old picture where the copy failed.
    make_small_photo_from_picture(photo_list, photo_row, nullptr, true, false);
    return copied;
}
