/*
 * Registers files as archive rows and fills in what can be learned from the file itself: its date,
 * related sound, camera preview and small photo. connect_file is the checked entrance, which sends
 * photos to connect_photo_file and other kinds to add_file_row followed by the preview step.
 * connect_photo_file and the add functions do not test the path, so their callers must have done
 * so. The last functions only read, giving date texts and previews for display.
 */
#include "editing/connecting/fileregistration.h"

#include <QFileInfo>

#include "imageviews/exif/exifdate.h"
#include "imageviews/exif/exifread.h"
#include "imageviews/exif/exifsound.h"
#include "imageviews/exif/imageparams.h"
#include "imageviews/imageview.h"
#include "imageviews/pictureloading.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listbox.h"
#include "model/listnumbers.h"
#include "model/listoperations.h"
#include "model/pathnames.h"
#include "model/programsettings.h"
#include "model/textutils.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filecopy.h"
#include "storage/filedates.h"
#include "storage/filedeletion.h"
#include "storage/holdablepaths.h"
#include "storage/userfolders.h"
#include "texts/catalogue_texts.h"

namespace {

// The software name the program's own scanner writes into its scans.
const QString own_scan_software = QStringLiteral("Kelvara");

bool is_source_list(int list)
{
    // Relies on the source lists being numbered without a gap from photo_list to text_list.
    return list >= photo_list && list <= text_list;
}

// The camera's preview beside a video or other file becomes a photo of the user photo folder,
// only an illustration, and the row's main photo. Nothing is reported when it cannot be made,
// but for a photo path the information file cannot hold.
void connect_camera_preview(const QString &path, int list, int row)
{
    const QString thm = companion_file_of(path);
    if (thm.isEmpty() || !ensure_user_photo_folder())
        return;
    const QString jpeg_name = folder_part_of(thm) + file_name_of_path(thm) + QStringLiteral(".JPG");
    const QString target = compose_target_path(user_photo_folder, jpeg_name, true);
    // Both conditions come before a row is added, so a failed copy leaves no photo row without its
    // file.
    if (!path_holdable_or_told(target) || !copy_file_keeping_time(thm, target))
        return;
    // The direct call skips connect_file's path check, already done above; a photo gets no preview
    // step, so this cannot recurse.
    const int photo = connect_photo_file(target, small_photo_now);
    // The photo is named after the preview, also when its file had to take another name.
    current_archive().lists[photo_list].rows[photo].title = upper_text(file_name_of_path(thm));
    // The references go both ways before the photo is marked as an illustration: the model
    // withholds the back reference from an illustration, and the video must point at its photo.
    current_archive().set_mutual_reference(photo_list, photo, list, row, true);
    current_archive().lists[photo_list].rows[photo].illustration_only = 1;
    set_row_main_photo(photo_list, photo, photo);
}

} // namespace

int add_file_row(int list, const QString &title, const QString &path)
{
    VIC2_BASE &archive = current_archive();
    archive.add_row(list, title, list, 1);
    // The new row is found as the last of its list, so nothing may add to that list between
    // add_row and this line.
    const int row = last_row_index(list);
    set_file_path(archive, list, row, path);
    index_attached_file(list, row);
    return row;
}

int connect_file(const QString &path, int list, int small_photo_mode, const LIST_BOX &references,
                 const ViewedPicture *view)
{
    // A refusal returns -1 before anything was added, so the archive is unchanged.
    if (!is_source_list(list) || !path_holdable_or_told(path))
        return -1;
    int row = -1;
    if (list == photo_list) {
        row = connect_photo_file(path, small_photo_mode, view);
    } else {
        row = add_file_row(list, upper_text(file_name_of_path(path)), path);
        connect_camera_preview(path, list, row);
    }
    if (references.count() > 0)
        add_references_both_ways(list, row, references);
    return row;
}

int connect_photo_file(const QString &path, int small_photo_mode, const ViewedPicture *view)
{
    const int row = add_photo_row(path);
    // The mode also decides whether the view may be used below. small_photo_now makes the small
    // photo at once, from the view when there is one; small_photo_from_view_later makes none here
    // but keeps the view for its parameters; with other modes the view is dropped and the
    // parameters come from the file.
    if (small_photo_mode == small_photo_now)
        rewrite_small_photo_from_view(photo_list, row, 1, view ? view->view : nullptr);
    else if (small_photo_mode != small_photo_from_view_later)
        view = nullptr;

    // Only the parameters and EXIF data are read when no view holds them: no pixels decoded.
    ImageParams read;
    // A view may come without parameters, and then the file is read as well. The local object
    // stands outside the block because params points to it until the end of the function.
    const ImageParams *params = view ? view->params : nullptr;
    if (!params) {
        read_image_params_from_file(read, path);
        params = &read;
    }

    const QString sound = related_sound_path(path, *params);
    // A sound whose path cannot be held is left out, while the photo keeps its row.
    if (!sound.isEmpty() && path_holdable_or_told(sound)) {
        int found_list = 0;
        int found_row = 0;
        // A result of 0 means that no row has this sound yet. Otherwise the found row is reused,
        // so two photos naming one sound file share a row.
        if (find_attached_file(sound, sound_list, found_list, found_row, false) == 0) {
            found_row = add_file_row(sound_list, upper_text(name_part_of(sound)), sound);
            found_list = sound_list;
        }
        // This applies to a reused row too: a sound connected earlier on its own becomes an
        // illustration once a photo names it.
        current_archive().lists[found_list].rows[found_row].illustration_only = 1;
        current_archive().set_mutual_reference(photo_list, row, found_list, found_row, true);
    }

    VIC2_DATE date;
    set_from_exif(date, *params);
    current_archive().lists[photo_list].rows[row].first_date = date;
    return row;
}

int add_photo_row(const QString &path)
{
    VIC2_BASE &archive = current_archive();
    archive.add_row(photo_list, upper_text(file_name_of_path(path)), photo_list, 1);
    const int row = last_row_index(photo_list);
    set_row_main_photo(photo_list, row, row);
    set_file_path(archive, photo_list, row, path);
    // Attaching such a file reaches beyond its own row: the setting that shows secret files is
    // switched on for the whole program.
    if (is_eim_file(path)) {
        VIC2_ELEMENT &element = archive.lists[photo_list].rows[row];
        element.coded = 1;
        element.secret = 1;
        program_settings().show_secret_files = 1;
    }
    new_small_photo_path(photo_list, row);
    index_attached_file(photo_list, row);
    return row;
}

QString related_sound_path(const QString &path, const ImageParams &params)
{
    // The name is trimmed before the test, so an EXIF field holding only spaces counts as no
    // sound.
    if (!params.EXIF_HasEXIFData || params.EXIF_RelatedSoundFile.trimmed().isEmpty())
        return QString();
    return exif_sound_file_path(path, params.EXIF_RelatedSoundFile.trimmed());
}

QString describe_file_date(const QString &path, const ImageParams *params, bool line_break)
{
    QString label;
    QString text;
    if (params) {
        VIC2_DATE date;
        set_from_exif(date, *params);
        if (!date_is_undefined(date)) {
            label = t_data_semki;
            text = date_short_text(date);
        }
        // Tested after the shooting date so that it replaces it: for the program's own scans the
        // text becomes two lines, the EXIF time and then the file's date.
        if (params->EXIF_HasEXIFData && params->EXIF_Software == own_scan_software) {
            label = t_data_skanirovaniya_zapisi;
            text = params->EXIF_DateTimeOriginal + QLatin1Char('\n') + date_short_text(file_date(path));
        }
    }
    // Reached with an empty text when there are no parameters, or when they hold no usable date
    // and the picture is not such a scan.
    if (text.isEmpty()) {
        label = t_data_zapisi_fajla;
        text = date_short_text(file_date(path));
    }
    return label + (line_break ? QStringLiteral("\n") : QString()) + text;
}

bool load_camera_preview(const QString &path, QString &thm_path, ImageView *view)
{
    thm_path = companion_file_of(path);
    if (thm_path.isEmpty()) {
        // The caller gets a path even when there is no preview: the name one would have beside the
        // file.
        thm_path = folder_part_of(path) + file_name_of_path(path) + QStringLiteral(".THM");
        return false;
    }
    // False here does not mean that the preview is missing: thm_path already names the one found,
    // only nothing was loaded.
    if (!view)
        return false;
    return load_image_into_view(thm_path, view) && !view->load_aborted();
}
