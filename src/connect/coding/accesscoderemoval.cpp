/*
 * Turns coded photos back into plain files and takes the access code out of the archive.
 * stage_plain_row writes the plain files and collects a PlainStaged record for the row,
 * commit_plain_rows points the rows at them and saves the archive, and swap_plain_files then
 * clears away the coded files. The records carry the old path and secret flag, so a failed save
 * can be undone in memory. drop_plain_files deletes the plain files, so it belongs before a
 * successful commit.
 */
#include "connect/coding/accesscoderemoval.h"

#include <QFile>

#include <cstdio>
#include <utility>

#include "connect/coding/photodecoding.h"
#include "editing/coded/recodejournal.h"
#include "editing/coded/stagedcodedfiles.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/imageops/basicops.h"
#include "imageviews/imageview.h"
#include "imageviews/picturefiles/wholefile.h"
#include "imageviews/smallphotos/smallphotoimage.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/smallphototargets.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/backups.h"
#include "storage/filecopy.h"
#include "storage/filedeletion.h"

PlainStage stage_plain_row(int row, const AccessKey &key, bool png, int level, ImageView *view,
                           QList<PlainStaged> &staged)
{
    const VIC2_ELEMENT *element = archive_row(photo_list, row);
    PlainStaged entry;
    entry.row = row;
    entry.coded = photo_file_path(row);
    entry.secret = element ? element->secret : 0;
    QImage rgb;
    {
        const PictureRead read = read_coded_picture_file(entry.coded, key);
        if (!element || entry.coded.isEmpty() || !read.ok() || !read.deciphered)
            return PlainStage::unreadable;
        rgb = to_24bit(read.image);
    }
    // The journal names the files before they are written: a run ended in between leaves
    // nothing that the next start does not know of.
    entry.plain = decoded_copy_path(row, png);
    const QString small_path = small_photo_target(row);
    note_plain_staged(entry.coded, entry.plain, small_path);
    // The picture reaches write_decoded_copy_to through the view, so it has to be set before that
    // call.
    view->set_image(rgb);
    if (!write_decoded_copy_to(row, entry.plain, png, view, level))
        return PlainStage::unwritable;
    if (!small_path.isEmpty()) {
        const QImage small = small_photo_image(rgb, small_photo_filter(small_photo_filter_choice));
        if (!write_whole_file(staged_coded_path(small_path),
                              small_photo_file_content(small, false, AccessKey()), ExistingFile::replaced)) {
            // The entry is not in staged yet, so drop_plain_files would not know of this plain
            // file; it has to be removed here.
            QFile::remove(entry.plain);
            return PlainStage::unwritable;
        }
        // Set after the staged small photo is written; an empty value makes drop_plain_files and
        // swap_plain_files pass over the small photo.
        entry.small_photo = small_path;
    }
    staged.append(entry);
    return PlainStage::staged;
}

void drop_plain_files(QList<PlainStaged> &staged)
{
    for (const PlainStaged &entry : std::as_const(staged)) {
        QFile::remove(entry.plain);
        if (!entry.small_photo.isEmpty())
            QFile::remove(staged_coded_path(entry.small_photo));
    }
    staged.clear();
}

bool commit_plain_rows(const QList<PlainStaged> &staged, bool clear_secret)
{
    VIC2_BASE &archive = current_archive();
    const int old_a = archive.access_check_a;
    const int old_b = archive.access_check_b;
    const int old_option = archive.secret_option;
    for (const PlainStaged &entry : staged) {
        // The pointer is used without a test: stage_plain_row has refused rows without an element,
        // and the rows must keep their numbers between staging and commit.
        VIC2_ELEMENT *element = archive_row(photo_list, entry.row);
        set_file_path(archive, photo_list, entry.row, entry.plain);
        element->coded = 0;
        if (clear_secret)
            element->secret = 0;
    }
    archive.access_check_a = 0;
    archive.access_check_b = 0;
    archive.secret_option = 1;
    count_archive_change(0);
    backup_current_archive();
    if (save_current_archive() == 1)
        return true;
    for (const PlainStaged &entry : staged) {
        VIC2_ELEMENT *element = archive_row(photo_list, entry.row);
        set_file_path(archive, photo_list, entry.row, entry.coded);
        // The flag goes back to 1 without having been saved, because the staged rows were coded
        // ones. The secret flag can have been either value, so it comes from the record.
        element->coded = 1;
        element->secret = entry.secret;
    }
    archive.access_check_a = old_a;
    archive.access_check_b = old_b;
    archive.secret_option = old_option;
    return false;
}

void swap_plain_files(const QList<PlainStaged> &staged, const QString &sources_folder, QStringList &copied)
{
    for (const PlainStaged &entry : staged) {
        if (!entry.small_photo.isEmpty())
            std::rename(QFile::encodeName(staged_coded_path(entry.small_photo)).constData(),
                        QFile::encodeName(entry.small_photo).constData());
        // The copy has to come before the coded file is deleted below.
        if (!sources_folder.isEmpty()) {
            QString copy;
            if (copy_file_to_new_folder(entry.coded, sources_folder, true, copy))
                copied.append(copy);
        }
        delete_file_with_companion(entry.coded);
    }
}
