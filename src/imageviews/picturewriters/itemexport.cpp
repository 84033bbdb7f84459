/*
 * Exports a row's file by one of two routes. A secret photo with a view goes through
 * write_image_file, which encodes the view's picture again; the rest is copied as a file to a
 * place chosen in the installed user interface. Both routes keep the chosen folder in the shared
 * image_writer_state, and the copy route starts from it next time.
 */
#include "imageviews/picturewriters/itemexport.h"

#include <QFileInfo>

#include "imageviews/picturewriters/imagewriter.h"
#include "imageviews/picturewriters/photofilereplacement.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/secretview.h"
#include "model/userinterface.h"
#include "storage/archivepaths.h"
#include "storage/filecopy.h"
#include "texts/catalogue_texts.h"

bool export_item_image_file(int list, int row, ImageView *view)
{
    if (block_write_without_access_code())
        return false;
    // The row is swapped for its main photo before the check for a negative row, so that check
    // covers the result of this lookup too.
    if (!is_file_list(list)) {
        row = row_main_photo(list, row);
        list = photo_list;
    }
    if (row < 0)
        return false;
    const QString source = row_file_path(list, row);
    ImageWriterState &state = image_writer_state();

    QString filter_name;
    if (list == photo_list && photo_is_secret(row)) {
        if (!ask_yes_no(t_zapisat_sekretnyj_fajl_v_obychnom_nezakodirovannom_formate))
            return false;
        if (view) {
            // Only the last extension is replaced: "scan.old.eim" is proposed as "scan.old.jpg" in
            // the same folder.
            QString target = source.isEmpty() ? QString()
                                              : QFileInfo(source).path() + QLatin1Char('/')
                    + QFileInfo(source).completeBaseName() + QStringLiteral(".jpg");
            if (target.isEmpty() || !write_image_file(target, true, true, 0, 0, view, list, row))
                return false;
            state.last_export_folder = as_folder_text(QFileInfo(target).absolutePath());
            return true;
        }
        // Without a view there is no decoded picture to write, so the user is asked again before
        // the coded file itself is copied.
        if (!ask_yes_no(t_izobrazhenie_dlya_raskodirovaniya_otsutstvuet_kopirovat_fajl))
            return false;
        filter_name = t_fajl; // the coded file is copied as it is
    } else if (list == photo_list) {
        filter_name = t_izobrazhenie;
    } else if (list == other_file_list) {
        filter_name = t_fajl;
    } else {
        filter_name = t_fajl_3 + list_name(list) + QLatin1Char(']');
    }
    if (source.isEmpty())
        return false;

    const QString mask = QStringLiteral("*") + dotted_extension_of(source);
    if (state.last_export_folder.isEmpty())
        state.last_export_folder = as_folder_text(QFileInfo(source).absolutePath());
    // The name is appended directly, which relies on the folder text ending with '/'.
    QString chosen = state.last_export_folder + name_part_of(source);
    UserInterface *ui = installed_user_interface();
    if (!ui || !ui->choose_save_file(state.last_export_folder, filter_name, mask, chosen))
        return false;
    // Kept before the copy is tried, so the folder is offered again even after a failed copy.
    state.last_export_folder = as_folder_text(QFileInfo(chosen).absolutePath());
    // The file chosen as its own copy stays as it is.
    if (same_file(source, chosen))
        return true;
    // The place chosen may be another photo row's file, whose picture the copy then is.
    if (!copy_over_photo_file(source, chosen, photo_row_of_file(chosen))) {
        show_message(t_problemy_s_zapisyu_fajla_2);
        return false;
    }
    return true;
}
