#include "listedit/mainphoto/mainphotofile.h"

#include <QFileInfo>

#include <cmath>

#include "imageviews/imageview.h"
#include "imageviews/picturewriters/imagefiletypes.h"
#include "imageviews/picturewriters/imagesavedialog.h"
#include "imageviews/picturewriters/picturefilewriting.h"
#include "imageviews/picturewriters/picturewritefailure.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "storage/attachedfileindex.h"
#include "storage/filedeletion.h"
#include "storage/fileexistence.h"
#include "storage/holdablepaths.h"
#include "storage/userfolders.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int free_number_tries = 1000000;
// A side that kept less than this share of itself makes the cut grow.
constexpr double kept_share_that_grows = 0.8;

// Whether a row of the Album names the file, also one gone from the disk.
bool named_by_a_row(const QString &path)
{
    int list = 0;
    int row = 0;
    return find_attached_file(path, any_file_kind, list, row, false) != 0;
}

// The photo row whose file the picture was written over is the row's main photo from then on. It
// keeps its title and marks, only made secret when the picture came from a secret one; the write
// made its small photo anew.
int take_written_photo_row(int list, int row, int photo, const MainPhotoSource &source)
{
    VIC2_ELEMENT *element = archive_row(photo_list, photo);
    if (!element)
        return -1;
    if ((source.secret || source.coded) && element->secret == 0)
        element->secret = 1;
    // A photo row written over its own file stays its own main photo.
    if (list != photo_list || row != photo)
        set_row_main_photo(list, row, photo);
    mark_archive_changed();
    return photo;
}

} // namespace

QString main_photo_file_path(const QString &folder, int running_number, bool coded)
{
    const QString extension = QLatin1Char('.') + (coded ? coded_image_extension.toUpper() : QStringLiteral("JPG"));
    const QString base = as_folder_text(folder);
    qint64 number = qint64(running_number) + 1;
    QString path = base + QString::number(number) + extension;
    for (int tries = 0; tries < free_number_tries && (file_exists(path) || named_by_a_row(path)); ++tries)
        path = base + QString::number(++number) + extension;
    return path;
}

QSize main_photo_cut_size(const QSize &before, const QSize &cut)
{
    if (before.isEmpty() || cut.isEmpty())
        return cut;
    const double width_kept = double(cut.width()) / before.width();
    const double height_kept = double(cut.height()) / before.height();
    if (width_kept >= kept_share_that_grows && height_kept >= kept_share_that_grows)
        return cut;
    if (width_kept < height_kept)
        return {int(std::lround(double(cut.width()) * before.height() / cut.height())), before.height()};
    return {before.width(), int(std::lround(double(cut.height()) * before.width() / cut.width()))};
}

int write_main_photo_file(int list, int row, const ImageView *view, const MainPhotoSource &source, bool ask_name)
{
    if (!row_exists(list, row) || !view || view->is_empty())
        return -1;
    if (!ensure_user_photo_folder()) {
        show_message(t_ne_udaetsya_zapisat_fajl);
        return -1;
    }
    QString path = main_photo_file_path(user_photo_folder, current_archive().last_small_photo_number, source.coded);
    if (ask_name) {
        ImageSaveChoice choice;
        if (!run_image_save_dialog(t_zapis_fajla_izobrazheniya_na_disk, path, image_type_jpeg, true, choice))
            return -1;
        path = choice.path;
        // A coded picture is only ever written coded: the dialog asked about the name chosen, not
        // about the coded file written in its place.
        if (source.coded) {
            const QString coded_path = path_with_extension(path, coded_image_extension);
            if (coded_path != path && file_exists(coded_path)
                && !ask_yes_no(t_zamenit_suschestvuyuschij_fajl + QLatin1Char('\n') + coded_path))
                return -1;
            path = coded_path;
        }
    }
    // What could keep the file from becoming the row's main photo is settled before it is
    // written. No file is written for a row that could not name it.
    if (!path_holdable_or_told(path))
        return -1;
    // A file a row names already gets no second row: a photo row's file is written over as that
    // row's picture, which becomes the main photo; another list's file is not written over.
    int named_list = 0;
    int named_row = 0;
    if (find_attached_file(path, any_file_kind, named_list, named_row, false) != 0
        && named_list != photo_list) {
        show_message(t_fajl_uzhe_podklyuchen + row_title(named_list, named_row));
        return -1;
    }
    const int named_photo = named_list == photo_list ? named_row : -1;
    if (named_photo < 0 && !archive_list(photo_list)) {
        show_message(t_ne_mogu_dobavit_foto);
        return -1;
    }
    const bool existed = file_exists(path);
    const FileWriteResult written = write_picture_file(view->image(), path);
    if (!written) {
        show_message(picture_write_failure_text(path, written));
        return -1;
    }
    const int photo = named_photo >= 0 ? take_written_photo_row(list, row, named_photo, source)
                                       : connect_main_photo_file(list, row, path, view, source);
    if (photo < 0) {
        // Only a file this write made goes: one the user chose to write over stays.
        if (!existed)
            remove_file(path);
        return -1;
    }
    user_photo_folder = as_folder_text(QFileInfo(path).absolutePath());
    return photo;
}
