/*
 * Asks the user where and as which type a picture is to be saved, with one name filter in the
 * dialog for each file type. The filters stand in type order from 1, so a type's filter is at its
 * number less one. Both the preselection and the reading of the user's answer rest on that. The
 * path goes into choice only after the last question has been passed.
 */
#include "imageviews/picturewriters/imagesavedialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "imageviews/picturewriters/imagefiletypes.h"
#include "model/messagebox.h"
#include "services/abovetopwindows.h"
#include "services/filedialogcolumns.h"
#include "texts/catalogue_texts.h"

namespace {

QString type_caption(int type)
{
    switch (type) {
    case image_type_tiff:
        return t_tipy_tiff;
    case image_type_gif:
        return t_tipy_gif;
    case image_type_jpeg:
        return t_tipy_jpeg;
    case image_type_pcx:
        return t_tipy_pcx;
    case image_type_bmp:
        return t_tipy_bmp;
    case image_type_ico:
        return t_tipy_ico;
    case image_type_png:
        return t_tipy_png;
    case image_type_tga:
        return t_tipy_tga;
    case image_type_pxm:
        return t_tipy_pxm;
    case image_type_jp2:
        return t_tipy_jp2;
    default:
        return t_tipy_j2k;
    }
}

} // namespace

QStringList image_save_filters()
{
    QStringList filters;
    for (int type = 1; type <= image_type_count; ++type) {
        QStringList patterns;
        for (const QString &extension : image_type_extensions(type)) {
            // The coded pictures are the program's own: they are not offered for saving.
            if (!is_coded_extension(extension))
                patterns.append(QStringLiteral("*.") + extension);
        }
        // Each type adds its filter even if no pattern were left for it, because a skipped one
        // would shift the positions of those after it.
        filters.append(type_caption(type) + QStringLiteral(" (") + patterns.join(QLatin1Char(' '))
                       + QLatin1Char(')'));
    }
    return filters;
}

bool run_image_save_dialog(const QString &title, const QString &proposed_path, int file_type,
                           bool overwrite_prompt, ImageSaveChoice &choice)
{
    const QStringList filters = image_save_filters();
    const QFileInfo proposed(proposed_path);
    QFileDialog dialog(nullptr, title, proposed.absolutePath());
    // The program's own question replaces the dialog's system one.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    keep_above_on_top_windows(&dialog);
    size_file_dialog_columns_to_contents(dialog);
    dialog.setNameFilters(filters);
    // A number outside the table becomes JPEG, which also keeps the index below within the list:
    // type 1 selects filters[0].
    const int type = file_type >= 1 && file_type <= image_type_count ? file_type : image_type_jpeg;
    dialog.selectNameFilter(filters[type - 1]);
    if (!proposed.fileName().isEmpty())
        dialog.selectFile(proposed.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;

    // A filter text that is not found gives -1, so 0 here, and the next step then falls back to
    // the preselected type.
    const int chosen_type = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    QString path = dialog.selectedFiles().constFirst();
    choice.file_type = chosen_type >= 1 ? chosen_type : type;
    // The extension is added before the check for an existing file, so that the question names the
    // file that will be written: "photo" under the TIFF filter is looked up as "photo.tif". A
    // typed extension stays, even if it differs from the filter.
    if (upper_extension_of(path).isEmpty())
        path = path_with_extension(path, image_type_extensions(choice.file_type).constFirst());
    if (overwrite_prompt && QFileInfo::exists(path)
        && !ask_yes_no(t_zamenit_suschestvuyuschij_fajl + QLatin1Char('\n') + path))
        return false;
    choice.path = path;
    return true;
}
