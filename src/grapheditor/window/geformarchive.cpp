/*
 * Fills the archive list and carries its entries into the working set. The two searches, by date
 * and for photos outside the album list, both replace the rows through show_archive_rows, and the
 * add button then loads the selected entry or rereads it if the set already holds it. The add
 * button follows the selection: a click on a row enables it, and a refill or a finished add
 * disables it. make_archive_list has to run first, because the searches use the list at once.
 */
#include "grapheditor/window/geform.h"

#include <QStackedWidget>
#include <QToolButton>

#include "grapheditor/workingset/archivesearch.h"
#include "grapheditor/workingset/setreading.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/waitcursor.h"
#include "shell/windows/listeditwindows.h"
#include "shell/windows/shellwindows.h"
#include "storage/archivepaths.h"
#include "texts/catalogue_texts.h"

void TFormGE::make_archive_list()
{
    ge_archive_list = new LBIEMV;
    LbiemvOptions options;
    options.double_click_opens = 1;
    options.prefix_mode = 1;
    options.list_drag = 1; // its lines are dragged onto the working set
    ge_archive_list->create(PanelIEMV_Find, QStringLiteral("A"), options);
    ge_archive_list->set_viewer_flag(1);
    ge_archive_list->share_form_key_handler(this);
    connect_list_widget_requests(ge_archive_list, shell_windows());
    connect(ge_archive_list, &LBIEMV::clicked, this,
            [this] { SB_add_from_archive->setEnabled(ge_archive_list->current_index() >= 0); });
    SB_add_from_archive->setEnabled(false);
}

void TFormGE::SB_ARClick()
{
    ge_show_archive_panel(true);
    // An item with an empty path has nothing to be looked up by, so the list then keeps its place.
    if (const SCAN_LIST *item = set.current_item(); item && !item->path.isEmpty())
        ge_archive_list->find_path(item->path, 1);
}

void TFormGE::show_archive_rows(const std::vector<int> &rows)
{
    ge_archive_list->clear();
    for (int row : rows)
        // The list's own prefix marks each line "[+]".
        ge_archive_list->add_entry(row_title(photo_list, row), photo_list, row, photo_file_path(row), 0);
    SB_add_from_archive->setEnabled(false);
}

void TFormGE::SB_by_dateClick()
{
    // The dialogue edits a copy, so cancelling leaves the condition, the button's caption and the
    // rows as they were.
    VIC2_DATE date = condition_date;
    if (!list_edit_windows().edit_date(date, true, 0, t_ustanovka_daty_dlya_poiska_fajlov))
        return;
    condition_date = date;
    SB_by_date->setText(date_is_undefined(condition_date) ? t_poisk_po_date
                                                          : t_data_22 + date_display_text(condition_date));
    const std::vector<int> rows = photos_of_date(condition_date);
    show_archive_rows(rows);
    if (rows.empty())
        show_message(t_takie_fajly_ne_najdeny);
}

void TFormGE::SB_all_photosClick()
{
    const CursorWait wait;
    show_archive_rows(photos_outside_album_list());
}

void TFormGE::SB_add_from_archiveClick()
{
    // The value -1 covers both a list not made yet and a list with no selection.
    const int entry = ge_archive_list ? ge_archive_list->current_index() : -1;
    if (entry < 0)
        return;
    int list = 0;
    int row = 0;
    QString path;
    ge_archive_list->entry_at(entry, list, row, path);
    // A photo entry may come without a path; it is built from the row, since the search for
    // duplicates in the set compares paths.
    if (path.isEmpty() && list == photo_list)
        path = photo_file_path(row);
    int affected = set.find_path(path);
    if (affected >= 0) {
        if (!ask_yes_no(t_fajl_uzhe_zagruzhen_prochitat_zanovo))
            return;
        view_shows_key = false;
        if (reload_set_item(set, IEV_to_crop, affected)) {
            // The thumbnail follows the picture read again.
            refresh_thumbnail(affected);
        } else {
            show_message(t_problemy_chteniya_fajla + QLatin1Char('\n') + path);
        }
    } else {
        affected = ge_load_file_into_set(path, list, row);
    }
    // A failed reread still has a valid index, so the old item is selected; only a negative result
    // of loading leaves the selection alone.
    if (affected >= 0)
        ge_select_item(affected);
    ge_arrange_left_panel(ge_page_scan);
    SB_add_from_archive->setEnabled(false);
    ge_archive_list->select_none();
}
