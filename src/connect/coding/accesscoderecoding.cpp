/*
 * Moves coded photo files, and the small photos that go with them, from one AccessKey to another
 * while the old files stay in place until the last step. The caller stages files with
 * stage_recoded_files or stage_recoded_row, saves the new check values with
 * commit_access_check_values, then calls swap_staged_files; drop_staged_files backs out before the
 * commit. The staged list ties the steps together: it holds the paths to be replaced, and
 * staged_coded_path derives the staged names from them again whenever they are needed.
 */
#include "connect/coding/accesscoderecoding.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <utility>

#include "editing/coded/recodejournal.h"
#include "editing/coded/stagedcodedfiles.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/imageops/basicops.h"
#include "imageviews/picturefiles/wholefile.h"
#include "imageviews/smallphotos/smallphotoimage.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/smallphototargets.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/backups.h"
#include "storage/filecopy.h"

namespace {

// The bytes written as the staged file of path and read back under the key to the same pixels.
bool write_staged_file(const QString &path, const QByteArray &bytes, const AccessKey &key, const QImage &rgb)
{
    const QString staged = staged_coded_path(path);
    if (bytes.isEmpty() || !write_whole_file(staged, bytes, ExistingFile::replaced))
        return false;
    const PictureRead back = read_coded_picture_file(staged, key);
    // Both sides must be Format_RGB888, because QImage does not count images of different formats
    // as equal. That is why the callers convert their picture before they pass it in.
    if (back.ok() && back.deciphered && back.image.convertToFormat(QImage::Format_RGB888) == rgb)
        return true;
    QFile::remove(staged);
    return false;
}

} // namespace

RecodeStage stage_recoded_files(const QString &path, const QString &small_path, const AccessKey &old_key,
                                const AccessKey &new_key, int compression, QStringList &staged,
                                QImage *picture)
{
    QImage rgb;
    {
        const PictureRead read = read_coded_picture_file(path, old_key);
        if (path.isEmpty() || !read.ok() || !read.deciphered)
            return RecodeStage::unreadable;
        rgb = to_24bit(read.image).convertToFormat(QImage::Format_RGB888);
    }
    // The photo's EXIF data goes along, under the new key.
    const QByteArray exif = coded_picture_file_exif(path, old_key);
    if (!write_staged_file(path, encode_coded_picture(rgb, new_key, compression, new_key.salt(), exif), new_key,
                           rgb))
        return RecodeStage::unwritable;
    // The path joins the list once its staged file has passed the read-back. If the small photo
    // fails below, the path stays listed, so the caller can still undo this file with
    // drop_staged_files.
    staged.append(path);

    if (!small_path.isEmpty()) {
        const PictureRead small_read = read_coded_picture_file(small_path, old_key);
        // A small photo that does not open is no reason to stop, since it can be made again from
        // the photo itself.
        const QImage small = small_read.ok() && small_read.deciphered
            ? to_24bit(small_read.image)
            : small_photo_image(rgb, small_photo_filter(small_photo_filter_choice));
        const QImage small_rgb = small.convertToFormat(QImage::Format_RGB888);
        if (!write_staged_file(small_path, small_photo_file_content(small_rgb, true, new_key), new_key,
                               small_rgb))
            return RecodeStage::unwritable;
        staged.append(small_path);
    }
    if (picture)
        *picture = std::move(rgb);
    return RecodeStage::staged;
}

RecodeStage stage_recoded_row(int row, const AccessKey &old_key, const AccessKey &new_key, int compression,
                              QStringList &staged, QImage *picture)
{
    return stage_recoded_files(photo_file_path(row), small_photo_target(row), old_key, new_key, compression,
                               staged, picture);
}

void drop_staged_files(QStringList &staged)
{
    for (const QString &path : std::as_const(staged))
        QFile::remove(staged_coded_path(path));
    staged.clear();
}

bool commit_access_check_values(int a, int b)
{
    VIC2_BASE &archive = current_archive();
    const int old_a = archive.access_check_a;
    const int old_b = archive.access_check_b;
    // The values go into the current archive first because save_current_archive takes no arguments
    // and writes what the archive holds.
    archive.access_check_a = a;
    archive.access_check_b = b;
    count_archive_change(0);
    backup_current_archive();
    if (save_current_archive() == 1)
        return true;
    archive.access_check_a = old_a;
    archive.access_check_b = old_b;
    return false;
}

int swap_staged_files(const QStringList &staged, const QStringList &photos, const QString &sources_folder,
                      QStringList &copied)
{
    int renamed = 0;
    for (const QString &path : staged) {
        QString copy;
        // Small photos are in staged but not in photos, so the contains test keeps them out of the
        // sources folder. A failed rename does not stop the loop; it shows as a result smaller
        // than staged.size().
        if (swap_staged_keeping(path, !sources_folder.isEmpty() && photos.contains(path), sources_folder, &copy))
            ++renamed;
        if (!copy.isEmpty())
            copied.append(copy);
    }
    // The run is whole: nothing is left for a later entry of the code to finish.
    end_recode_journal();
    return renamed;
}
