#include "imageviews/picturewriters/rowimagesaving.h"

#include "imageviews/imageview.h"
#include "imageviews/picturewriters/imagefiletypes.h"
#include "imageviews/picturewriters/imagesavedialog.h"
#include "imageviews/picturewriters/picturefilewriting.h"
#include "imageviews/picturewriters/picturewritefailure.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filedeletion.h"
#include "storage/fileexistence.h"
#include "storage/holdablepaths.h"
#include "texts/catalogue_texts.h"

bool save_image_to_row(const QString &path, int photo_row, ImageView *view)
{
    VIC2_ELEMENT *element = archive_row(photo_list, photo_row);
    const bool coded = photo_is_secret(photo_row);
    const QString target = coded ? path_with_extension(path, coded_image_extension) : path;
    // The coded file becomes the row's: nothing is written under a path the information file
    // cannot hold.
    if (coded && element && !path_holdable_or_told(target))
        return false;
    // A JPEG keeps the EXIF data of the row's file, the picture's source.
    int renewed_row = -1;
    const FileWriteResult written = element && view && !view->is_empty()
        ? write_picture_file(view->image(), target, photo_file_path(photo_row), &renewed_row)
        : FileWriteResult();
    if (!written) {
        show_message(picture_write_failure_text(target, written));
        return false;
    }
    if (coded) {
        repoint_attached_file(photo_list, photo_row, target);
        element->secret = 1;
        mark_archive_changed();
    }
    // Written over the row's own file, the row has its new small photo already.
    if (renewed_row == photo_row)
        return true;
    // The small photo of the old picture goes, with the camera's companion beside it.
    const QString small_photo = row_small_photo_path(photo_list, photo_row);
    if (file_exists(small_photo))
        delete_file_with_companion(small_photo);
    write_small_photo_from_view(photo_list, photo_row, view);
    return true;
}

bool save_image_to_row_with_dialog(QString &path, int photo_row, ImageView *view)
{
    ImageSaveChoice choice;
    if (!run_image_save_dialog(t_zapis_fajla_izobrazheniya_na_disk, path, image_type_jpeg, true, choice))
        return false;
    path = choice.path;
    return save_image_to_row(path, photo_row, view);
}
