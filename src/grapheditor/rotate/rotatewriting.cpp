#include "grapheditor/rotate/rotateform.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>

#include "grapheditor/rotate/jpegquarterturn.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/imageview.h"
#include "imageviews/pictureloading.h"
#include "imageviews/picturewriters/imagewriter.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "model/secretview.h"
#include "model/waitwindow.h"

namespace {

// The row's small photo goes before its file is replaced: the program ended between the two
// leaves it missing, to be made again from the file, never showing the picture as it was.
void forget_small_photo(int file_row)
{
    if (file_row >= 0)
        QFile::remove(row_small_photo_path(photo_list, file_row));
}

} // namespace

bool TFormRotatePic::write_one(const QString &path, int file_row, bool offer_dialog)
{
    const bool coded = path_has_eim_extension(path);
    if (!offer_dialog && (quarter_angle % 360 != 0 || free_angle_applied))
        forget_small_photo(file_row);
    bool written = false;
    QString target = path;
    // A JPEG turned without loss gives its small photo's source from the turned file's bytes.
    QImage small_source;
    if (!offer_dialog && !coded && !free_angle_applied) {
        // Quarter turns only: a JPEG is turned without decoding it again, its EXIF block fitted
        // in the same write; an unturned picture is left as it is.
        if (quarter_angle % 360 == 0)
            written = true;
        else
            written = turn_jpeg_file_losslessly(path, quarter_angle, file_row >= 0 ? &small_source : nullptr)
                == LosslessTurn::written;
    }
    // The photo row whose file the writer wrote over: it made that row's small photo already.
    int renewed_row = -1;
    if (!written && ensure_full_picture()) {
        // The writer carries the source's EXIF data, fitted to the picture, into a JPEG.
        const int list = file_row >= 0 ? photo_list : 0;
        written = write_image_file(target, offer_dialog, true, 0, 0, ImageEn1, list,
                                   file_row >= 0 ? file_row : -1, path, &renewed_row);
    }
    if (!written)
        return false;
    // The row's small photo from the plain turned picture, whoever asked for the turn.
    if (file_row >= 0 && file_row != renewed_row)
        renew_small_photo(target, file_row, small_source);
    written_path = target;
    return true;
}

void TFormRotatePic::renew_small_photo(const QString &path, int file_row, const QImage &turned_source)
{
    if (!turned_source.isNull()) {
        make_small_photo_from_picture(photo_list, file_row, &turned_source, true, false);
        return;
    }
    if (!picture_reduced) {
        write_small_photo_from_view(photo_list, file_row, ImageEn1);
        return;
    }
    // The view shows a reduced copy, and the file already holds the picture as it was written.
    const PictureRead read = read_image_file(path, false, access_code_key());
    if (read.ok())
        make_small_photo_from_picture(photo_list, file_row, &read.image, true, false);
}

bool TFormRotatePic::turn_unseen_jpeg(int degrees)
{
    if (degrees % 360 == 0 || path_has_eim_extension(current_path)
        || (row >= 0 && row_photo_is_secret(photo_list, row) != 0))
        return false;
    // The small photo comes from the turned picture at the reduced scale the turn decoded for
    // the EXIF thumbnail: the whole picture is never decoded, nor the file read again.
    QImage small_source;
    forget_small_photo(row);
    if (turn_jpeg_file_losslessly(current_path, degrees, row >= 0 ? &small_source : nullptr)
        != LosslessTurn::written)
        return false;
    if (row >= 0) {
        if (small_source.isNull())
            write_small_photo_from_view(photo_list, row, nullptr);
        else
            make_small_photo_from_picture(photo_list, row, &small_source, true, false);
    }
    written_path = current_path;
    return true;
}

void TFormRotatePic::write_pictures()
{
    // An Album viewed without its access code: told, and the window closes with nothing written.
    if (block_write_without_access_code()) {
        reject();
        return;
    }
    if (set_size == 0) {
        const bool offer = CheckBox1->isChecked() && !path_has_eim_extension(current_path);
        if (write_one(current_path, row, offer))
            accept();
        else
            reject();
        return;
    }
    if (set_size > 1)
        show_please_wait();
    const int angle = set_angle;
    bool every_one = true;
    for (int i = 0; i < set_paths.size(); ++i) {
        current_path = set_paths[i];
        row = set_rows[std::size_t(i)];
        Label10->setText(current_path);
        if (i > 0) {
            if (turn_unseen_jpeg(angle))
                continue;
            if (!open_rotate_picture()) {
                every_one = false;
                continue;
            }
            turn_to_quarter_angle(angle);
        }
        if (!write_one(current_path, row, false))
            every_one = false;
    }
    if (set_size > 1)
        close_wait();
    all_written = every_one;
    accept();
}
