#include "grapheditor/rotate/rotateform.h"

#include <QCheckBox>
#include <QLabel>

#include "grapheditor/rotate/jpegquarterturn.h"
#include "imageviews/exif/exifupkeep.h"
#include "imageviews/imageview.h"
#include "imageviews/picturewriters/imagewriter.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "model/waitwindow.h"

bool TFormRotatePic::write_one(const QString &path, int file_row, bool offer_dialog)
{
    const bool coded = path_has_eim_extension(path);
    bool written = false;
    QString target = path;
    if (!offer_dialog && !coded && !free_angle_applied) {
        // Quarter turns only: a JPEG is turned without decoding it again; an unturned picture
        // is left as it is.
        if (quarter_angle % 360 == 0) {
            written = true;
        } else if (turn_jpeg_file_losslessly(path, quarter_angle) == LosslessTurn::written) {
            jpeg_lossless_update_exif(path);
            written = true;
        }
    }
    if (!written) {
        const int list = file_row >= 0 ? photo_list : 0;
        written = write_image_file(target, offer_dialog, true, 0, 0, ImageEn1, list, file_row >= 0 ? file_row : -1,
                                   path);
        if (written && !coded)
            jpeg_lossless_update_exif(target);
    }
    if (!written)
        return false;
    // The row's small photo from the plain turned picture, whoever asked for the turn.
    if (file_row >= 0)
        write_small_photo_from_view(photo_list, file_row, ImageEn1);
    written_path = target;
    return true;
}

bool TFormRotatePic::turn_unseen_jpeg(int degrees)
{
    if (degrees % 360 == 0 || path_has_eim_extension(current_path)
        || (row >= 0 && row_photo_is_secret(photo_list, row) != 0))
        return false;
    if (turn_jpeg_file_losslessly(current_path, degrees) != LosslessTurn::written)
        return false;
    jpeg_lossless_update_exif(current_path);
    // The small photo is read from the turned file at its reduced scale: the whole picture is
    // never decoded.
    if (row >= 0)
        write_small_photo_from_view(photo_list, row, nullptr);
    written_path = current_path;
    return true;
}

void TFormRotatePic::write_pictures()
{
    if (!image_write_allowed())
        return;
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
