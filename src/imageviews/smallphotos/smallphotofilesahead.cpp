#include "imageviews/smallphotos/smallphotofilesahead.h"

#include "imageviews/smallphotos/smallphotoimage.h"
#include "imageviews/smallphotos/smallphotosource.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "storage/attachedfileindex.h"
#include "storage/filecopy.h"
#include "storage/filekinds.h"

namespace {

// A file that may become a plain photo row whose small photo a worker can make.
bool may_be_read_ahead(const QString &path)
{
    if (file_kind_of_path(path) != photo_list || is_eim_file(path))
        return false;
    int list = 0;
    int row = 0;
    return find_attached_file(path, photo_list, list, row, false) == 0;
}

} // namespace

SmallPhotoFilesAhead::SmallPhotoFilesAhead(const QStringList &all_files, int workers)
    : pool(workers)
{
    for (const QString &path : all_files)
        if (may_be_read_ahead(path))
            files.append(path);
    feed();
}

void SmallPhotoFilesAhead::start(qsizetype index)
{
    const ResampleFilter filter = small_photo_filter(small_photo_filter_choice);
    pool.add(SmallPhotoWork{int(index), files[index], filter});
    in_work.push_back(InWork{index, filter});
}

void SmallPhotoFilesAhead::feed()
{
    while (next < files.size() && !pool.full())
        start(next++);
}

void SmallPhotoFilesAhead::skip_to(qsizetype index)
{
    while (!in_work.empty() && in_work.front().index < index) {
        pool.take();
        in_work.pop_front();
    }
    if (in_work.empty() && next <= index) {
        next = index + 1;
        start(index);
    }
}

SmallPhotoMade SmallPhotoFilesAhead::write_for_row(int photo_row, const QString &path)
{
    // The loop goes through the files in order: the file is the oldest in work, or soon after.
    qsizetype index = -1;
    for (qsizetype i = in_work.empty() ? next : in_work.front().index; i < files.size(); ++i) {
        if (files[i] == path) {
            index = i;
            break;
        }
    }
    const QString readable = worker_readable_photo_file(photo_row);
    if (index < 0 || readable.isEmpty() || (readable != path && !same_file(readable, path)))
        return write_small_photo_in_run(photo_row, nullptr);
    skip_to(index);
    const ResampleFilter filter = in_work.front().filter;
    const SmallPhotoWorked worked = pool.take();
    in_work.pop_front();
    feed();
    // A failed read is made again by the maker, which tells the failure as it always did; so is
    // a picture resampled with another smoothing than the one chosen now.
    if (!worked.read() || filter != small_photo_filter(small_photo_filter_choice))
        return write_small_photo_in_run(photo_row, nullptr);
    return write_made_small_photo(photo_row, worked.small, worked.content);
}
