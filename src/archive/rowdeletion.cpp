/*
 * Removes a row from the current archive and, for a file row, its files from the disk.
 * delete_row_with_question() checks the row and asks, then hands file rows to
 * delete_row_and_file(), which takes the small photo, the row and, after a second question, the
 * file itself. Refusing the first question changes nothing; refusing the second only keeps the
 * file.
 */
#include "archive/rowdeletion.h"

#include <QFileInfo>

#include "archive/archiverows.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "storage/archivepaths.h"
#include "storage/filedeletion.h"
#include "storage/fileexistence.h"
#include "texts/catalogue_texts.h"

void delete_small_photo_file(int list, int row)
{
    if (list != 1)
        return;
    const QString path = row_small_photo_path(list, row);
    if (file_exists(path))
        delete_file_with_companion(path);
}

bool delete_row_with_question(bool ask, int list, int row, RowDeletion *done)
{
    if (list <= 0 || row < 0 || !row_exists(list, row)) {
        show_internal_error(9);
        return false;
    }
    const bool file_row = is_file_list(list);
    const QString text = file_row
        ? t_otklyuchit_istochnik_ot_alboma + QStringLiteral("\n\n") + row_title(list, row)
            + QStringLiteral("\n\n") + row_file_path(list, row)
        : t_unichtozhit_stroku + QStringLiteral("\n\n") + row_title(list, row) + QStringLiteral("\n");
    if (ask && !ask_yes_no(text))
        return false;
    // Done while list and row still name the item about to go.
    possible_references.drop_deleted_item(list, row);
    RowDeletion deletion;
    if (file_row) {
        deletion = delete_row_and_file(list, row);
    } else {
        delete_row(current_archive(), list, row);
        deletion.result = 1;
    }
    if (done)
        *done = deletion;
    return true;
}

RowDeletion delete_row_and_file(int list, int row)
{
    // Read before the row goes: both this path and the small photo's are looked up by row number.
    const QString path = row_file_path(list, row);
    if (list == 1)
        delete_small_photo_file(list, row);
    delete_archive_row(list, row);
    if (!file_exists(path))
        return {1, path};
    if (!ask_custom(3, t_unichtozhit_fajl, t_otmena,
                    t_unichtozhit_fajl + QStringLiteral(" ?!") + QStringLiteral("\n\n") + path))
        return {1, path};
    // A failure still gives result 2, since the row has already gone; the message depends on
    // whether the file is still there.
    if (!delete_file_with_companion(path)) {
        const QString why = QFileInfo::exists(path) ? t_ne_mogu_unichtozhit_fajl_snimite_zaschitu_ot_zapisi
                                                    : t_fajl_2 + t_ne_najden;
        show_message(why + QStringLiteral("\n\n") + path);
    }
    return {2, path};
}
