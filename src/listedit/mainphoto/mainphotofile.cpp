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
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "storage/filedeletion.h"
#include "storage/fileexistence.h"
#include "storage/holdablepaths.h"
#include "storage/userfolders.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int free_number_tries = 1000000;
// A side that kept less than this share of itself makes the cut grow.
constexpr double kept_share_that_grows = 0.8;

} // namespace

QString main_photo_file_path(const QString &folder, int running_number, bool coded)
{
    const QString extension = QLatin1Char('.') + (coded ? coded_image_extension.toUpper() : QStringLiteral("JPG"));
    const QString base = as_folder_text(folder);
    qint64 number = qint64(running_number) + 1;
    QString path = base + QString::number(number) + extension;
    for (int tries = 0; tries < free_number_tries && file_exists(path); ++tries)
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
        // A coded picture is only ever written coded.
        if (source.coded)
            path = path_with_extension(path, coded_image_extension);
    }
    // No file is written for a row that could not name it.
    if (!path_holdable_or_told(path))
        return -1;
    const FileWriteResult written = write_picture_file(view->image(), path);
    if (!written) {
        show_message(picture_write_failure_text(path, written));
        return -1;
    }
    const int photo = connect_main_photo_file(list, row, path, view, source);
    if (photo < 0) {
        remove_file(path);
        return -1;
    }
    user_photo_folder = as_folder_text(QFileInfo(path).absolutePath());
    return photo;
}
