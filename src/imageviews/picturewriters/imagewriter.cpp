#include "imageviews/picturewriters/imagewriter.h"

#include <QFileInfo>

#include "imageviews/imageview.h"
#include "imageviews/picturewriters/imagefiletypes.h"
#include "imageviews/picturewriters/imagesavedialog.h"
#include "imageviews/picturewriters/picturefilewriting.h"
#include "imageviews/picturewriters/picturewritefailure.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/secretview.h"
#include "storage/archivepaths.h"
#include "storage/filecopy.h"
#include "storage/filedates.h"
#include "storage/filedeletion.h"
#include "texts/catalogue_texts.h"

namespace {

// An extension outside the table: the user is told, and the picture goes to a JPEG of the
// same name.
QString jpeg_in_place_of_unsupported(const QString &path)
{
    show_message(t_format_2 + upper_extension_of(path)
                 + t_ne_podderzhivaetsya_dlya_zapisi_pozhalujsta_zapishite_v_drugom);
    return path_with_extension(path, QStringLiteral("jpg"));
}

} // namespace

ImageWriterState &image_writer_state()
{
    static ImageWriterState state;
    return state;
}

bool image_write_allowed()
{
    return editing_allowed != 0;
}

bool write_image_file(QString &path, bool show_dialog, bool overwrite_prompt, int, int, ImageView *view,
                      int list, int row, const QString &picture_source, int *renewed_row)
{
    if (renewed_row)
        *renewed_row = -1;
    if (!image_write_allowed()) {
        show_message(t_ne_opredelen_kod_dostupa);
        return false;
    }
    ImageWriterState &state = image_writer_state();
    QString target = path;
    int dialog_type = image_file_type_of_path(target);
    if (dialog_type == image_type_unsupported) {
        target = jpeg_in_place_of_unsupported(target);
        dialog_type = state.last_chosen_type > 0 ? state.last_chosen_type : image_type_jpeg;
    }
    if (show_dialog) {
        ImageSaveChoice choice;
        if (!run_image_save_dialog(t_zapis_fajla_izobrazheniya_na_disk, target, dialog_type, overwrite_prompt,
                                   choice))
            return false;
        state.last_chosen_type = choice.file_type;
        target = choice.path;
        // A name typed in the dialog may again have an extension without a format.
        if (image_file_type_of_path(target) == image_type_unsupported)
            target = jpeg_in_place_of_unsupported(target);
    }

    if (QFileInfo::exists(target))
        make_file_writable(false, target);
    // A JPEG keeps the EXIF data of the file the picture came from: the row's own file when the
    // caller names none.
    const QString exif_source
        = !picture_source.isEmpty() || list <= 0 || row < 0 ? picture_source : row_file_path(list, row);
    int replaced_row = -1;
    const FileWriteResult written = view && !view->is_empty()
        ? write_picture_file(view->image(), target, exif_source, &replaced_row)
        : FileWriteResult();
    if (!written) {
        show_message(picture_write_failure_text(target, written));
        return false;
    }
    if (renewed_row)
        *renewed_row = replaced_row;
    // A file on another removable drive is recognised by its date: the row keeps the new one
    // when the file written is the row's own (an export writes another). A photo row whose file
    // was written over took it with its new small photo already.
    const bool taken = list == photo_list && row == replaced_row;
    if (!taken && list > 0 && row >= 0 && row_file_on_other_drive(list, row)
        && same_file(target, row_file_path(list, row))) {
        if (VIC2_ELEMENT *element = archive_row(list, row)) {
            element->second_date = file_date(target);
            mark_archive_changed();
        }
    }
    path = target;
    state.last_written_file = target;
    return true;
}
