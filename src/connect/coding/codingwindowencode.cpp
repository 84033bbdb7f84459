// The coding window's encoding page: gathering the photos to encode and encoding them one by one
// or all at once.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

#include "connect/coding/codingwindow.h"
#include "connect/coding/photoencoding.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/rowpictures.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/listboxfill.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/rowdates.h"
#include "model/secretview.h"
#include "model/waitwindow.h"
#include "shell/search/findentries.h"
#include "storage/archivepaths.h"
#include "texts/catalogue_texts.h"

namespace {

// Half the width of the range offered in a large archive: a main photo at row 500 gives rows 400
// to 600, that is 201 rows.
constexpr int rows_around_main_photo = 100;
constexpr int search_owner_coding = 12;
// From this number up, except list_not_gathered, fill_encode_list_around_main_row() reads the
// photos that the main row refers to.
constexpr int first_reference_list = 7;
constexpr int list_not_gathered = 17;

// A row without an element also gives false, so false does not prove that the row exists.
bool row_is_coded(int row)
{
    const VIC2_ELEMENT *element = archive_row(photo_list, row);
    return element && element->coded != 0;
}

} // namespace

// Only the row numbers are returned, in list order. The list number is dropped because
// fill_encode_list() puts nothing but photo_list rows in.
QList<int> TFormCPic::encode_rows() const
{
    LIST_BOX box;
    encode_list->to_list_box(box);
    QList<int> rows;
    for (int i = 0; i < box.count(); ++i)
        rows.append(box.item_at(i));
    return rows;
}

// Replaces the whole list. Coded photos are left out here, so callers may pass unfiltered rows,
// and the list can end up empty although rows was not. Callers that want the preview to match
// select an entry and call show_encode_entry() afterwards.
void TFormCPic::fill_encode_list(const QList<int> &rows)
{
    encode_list->clear();
    LIST_BOX box;
    for (int row : rows)
        if (!row_is_coded(row))
            box.add(photo_list, row);
    encode_list->fill_from_list_box(box, 1);
}

// Offers the photos the main row refers to or, if it has none, a range of rows around the main
// photo.
void TFormCPic::fill_encode_list_around_main_row()
{
    const int last = row_count(photo_list) - 1;
    if (last < 0)
        return;
    int main_photo = -1;
    if (main_current_list > 0 && main_current_row >= 0)
        main_photo = row_main_photo(main_current_list, main_current_row);
    // Without a main photo, -1 gives -101 to 99, which the checks below turn into rows 0 to 200,
    // or into the whole of a smaller list.
    int from = main_photo - rows_around_main_photo;
    int to = main_photo + rows_around_main_photo;
    // Up to 300 photos (last = 299) are offered whole.
    if (last < 3 * rows_around_main_photo) {
        from = 0;
        to = last;
    } else if (from < 0) {
        // Near the start the range is moved, not cut: photo 40 gives rows 0 to 200, not 0 to 140.
        from = 0;
        to = 2 * rows_around_main_photo;
    }
    // Near the end it is cut: with last = 1000, photo 980 gives rows 880 to 1000.
    to = std::min(to, last);

    QList<int> rows;
    if (main_current_list >= first_reference_list && main_current_list != list_not_gathered) {
        if (VIC2_ELEMENT *element = archive_row(main_current_list, main_current_row))
            for (int photo : element->references[photo_list].ids)
                if (photo >= 0 && photo <= last && !rows.contains(photo))
                    rows.append(photo);
    }
    // The range is used only when the main row gave no valid photo. If all its photos are already
    // coded, rows is not empty and the list stays empty after the filter.
    if (rows.isEmpty())
        for (int row = from; row <= to; ++row)
            rows.append(row);
    fill_encode_list(rows);
    if (main_photo >= 0)
        encode_list->find_item(photo_list, main_photo, 1);
}

// Stops after opening the window unless a code exists, has been entered and the window is really
// visible. Rows of other lists are ignored, and a photo given twice is taken once.
void TFormCPic::show_coding_window_for_rows(const LIST_BOX &rows)
{
    show_coding_window(1);
    if (!code_exists() || access_code_entered == 0 || !isVisible())
        return;
    PageControl3->setCurrentWidget(TabSheet4);
    QList<int> photos;
    for (int i = 0; i < rows.count(); ++i)
        if (rows.list_at(i) == photo_list && !photos.contains(rows.item_at(i)))
            photos.append(rows.item_at(i));
    fill_encode_list(photos);
    encode_list->select_first();
    show_encode_entry();
}

// Redraws the labels, buttons and preview from the list's current entry. It has to follow a change
// of the list or of the selection, because both encoding methods judge by ImageEnView3 whether the
// photo could be read.
void TFormCPic::show_encode_entry()
{
    // Emptied before loading, so that a photo that fails to load leaves an empty view and not the
    // previous picture.
    ImageEnView3->clear();
    ImageEnView3->hide();
    LabelTitle->clear();
    LabelFile->clear();
    LabelDate->clear();
    int list = 0;
    int row = -1;
    const bool has_entry = encode_list->current_item(list, row) != 0 && list == photo_list && row >= 0;
    for (QPushButton *button : {SB_delete_string_from_list, SpeedButton14})
        button->setEnabled(has_entry);
    enable_encode_view_buttons(has_entry);
    // Needed before the early return too: with the view empty, both zoom buttons come up.
    mark_encode_view_fit();
    // Encoding everything needs entries but no current one, so this button follows the count
    // alone.
    SpeedButton15->setEnabled(encode_list->count() > 0);
    if (!has_entry)
        return;
    LabelTitle->setText(row_title(photo_list, row));
    LabelFile->setText(name_part_of(photo_file_path(row)));
    LabelDate->setText(row_first_date_line(photo_list, row));
    if (show_photo_row_image(row, ImageEnView3, fit_whole))
        ImageEnView3->show();
    mark_encode_view_fit();
}

// False means that nothing was encoded: no current photo, an empty preview, a refused confirmation
// or a failure in encode_source_row(). The entry leaves the list only on success, so a failed
// photo can be tried again.
bool TFormCPic::encode_current_entry()
{
    report_flag = 1;
    int list = 0;
    int row = -1;
    if (encode_list->current_item(list, row) == 0 || list != photo_list || ImageEnView3->is_empty())
        return false;
    if (!confirm_replacing_sources(CheckBox6->isChecked(), CheckBoxChangeName->isChecked(),
                                   replacing_sources_confirmed))
        return false;
    const bool encoded = encode_source_row(row, CheckBoxChangeName->isChecked(), CheckBox6->isChecked(),
                                           report_flag, record);
    if (encoded) {
        encode_list->remove_current_entry();
        show_encode_entry();
    }
    refresh_coded_page_visibility();
    refresh_sources_page();
    return encoded;
}

bool TFormCPic::encode_stop_requested()
{
    // The encoding loop holds up the event loop. Waiting clicks are delivered here, and
    // stop_requested may be set while they run.
    QCoreApplication::processEvents();
    if (stop_requested == 0)
        return false;
    if (ask_custom(2, t_prekratit, t_prodolzhit, t_prekratit_kodirovanie_izobrazhenij))
        return true;
    // Without this reset the question would come back before each remaining photo.
    stop_requested = 0;
    return false;
}

// Returns the number of photos encoded, which is 0 as well for an empty list or a refused
// question. Photos that were not encoded stay in the list.
int TFormCPic::encode_all_entries()
{
    const int count = encode_list->count();
    if (count == 0)
        return 0;
    if (!ask_yes_no(t_zakodirovat_vse_fajly + QStringLiteral("\n  [") + QString::number(count)
                    + QStringLiteral("]  ") + t_fajlov_2))
        return 0;
    if (count > many_files
        && !ask_yes_no(t_vy_dejstvitelno_zhelaete_zakodirovat_takoe_bolshoe_kolichestvo_fajlov
                       + QString::number(count) + QLatin1Char('\n')))
        return 0;
    if (!confirm_replacing_sources(CheckBox6->isChecked(), CheckBoxChangeName->isChecked(),
                                   replacing_sources_confirmed))
        return 0;
    report_flag = 1;
    // A stop request left from before must not end this run at its first photo.
    stop_requested = 0;
    SB_interrupt_Encode->show();
    show_wait(t_kodirovanie_izobrazhenij);
    int encoded = 0;
    int running = 0;
    // Runs from the end so that deleting an entry does not shift those still to come: after entry
    // 4 of 5 goes, entries 0 to 3 keep their indexes.
    for (int index = count - 1; index >= 0; --index) {
        if (encode_stop_requested())
            break;
        encode_list->select_entry(index);
        show_encode_entry();
        // An unreadable photo is not counted in running and keeps its place in the list if the
        // user goes on.
        if (ImageEnView3->is_empty()) {
            if (!ask_yes_no(t_problemy_s_chteniem_fajla_vse_ravno_prodolzhim))
                break;
            continue;
        }
        ++running;
        // The number in brackets counts the photos tried, while the percentage follows the
        // position: with count = 4, index 3 gives 25 and index 0 gives 100.
        update_wait(t_kodirovanie_izobrazhenij + QStringLiteral("  [") + QString::number(running)
                        + QLatin1Char(']'),
                    0, 100 * (count - index) / count);
        int list = 0;
        int row = -1;
        encode_list->current_item(list, row);
        if (encode_source_row(row, CheckBoxChangeName->isChecked(), CheckBox6->isChecked(), report_flag,
                              record)) {
            // Each file encoded was written to the information file before its source went: the
            // wait window that the writing closed comes back.
            show_wait(t_kodirovanie_izobrazhenij);
            encode_list->delete_entry(index);
            ++encoded;
            // The signal carries the running total, not the row.
            emit entry_encoded(encoded);
        } else if (!ask_yes_no(t_prodolzhit_kodirovanie)) {
            break;
        }
    }
    // Reached after a break as well as after the last photo, so the button and the wait window go
    // in both cases.
    SB_interrupt_Encode->hide();
    stop_requested = 0;
    // With nothing selected, show_encode_entry() empties the preview even if photos are left in
    // the list.
    encode_list->select_none();
    show_encode_entry();
    refresh_coded_page_visibility();
    refresh_sources_page();
    close_wait();
    return encoded;
}

// Collects the secret photos not yet coded. secret_exist tells the two empty results apart: all of
// them coded already, or none there at all.
void TFormCPic::gather_all_secret_photos()
{
    encode_list->clear();
    QList<int> rows;
    bool secret_exist = false;
    const int count = row_count(photo_list);
    for (int row = 0; row < count; ++row) {
        const VIC2_ELEMENT *element = archive_row(photo_list, row);
        if (!element || element->secret == 0)
            continue;
        secret_exist = true;
        if (element->coded == 0)
            rows.append(row);
    }
    if (rows.isEmpty()) {
        show_message(secret_exist ? t_vse_sekretnye_foto_uzhe_zakodirovany : t_sekretnye_foto_otsutstvuyut);
        show_encode_entry();
        return;
    }
    fill_encode_list(rows);
    encode_list->select_first();
    show_encode_entry();
}

// Coded photos need no check here, as fill_encode_list() leaves them out.
void TFormCPic::gather_all_photos()
{
    QList<int> rows;
    const int count = row_count(photo_list);
    for (int row = 0; row < count; ++row)
        rows.append(row);
    fill_encode_list(rows);
    encode_list->select_first();
    show_encode_entry();
}

void TFormCPic::clear_encode_list()
{
    encode_list->clear();
    show_encode_entry();
}

void TFormCPic::remove_encode_entry()
{
    encode_list->remove_current_entry();
    show_encode_entry();
}

void TFormCPic::find_photos()
{
    // The window takes no input until take_search_result() enables it again.
    setEnabled(false);
    find_in_list(search_owner_coding, photo_list, 1, this);
}

// With all_found at 0 the result is the single photo in list and row, otherwise it is the rows in
// found. Photos taken over replace the list's former contents.
void TFormCPic::take_search_result(int all_found, int list, int row, const LIST_BOX &found)
{
    setEnabled(true);
    if (all_found == 0) {
        if (list != photo_list || row < 0)
            return;
        if (row_is_coded(row)) {
            show_message(t_fajl_uzhe_zakodirovan);
        } else if (row_file_on_other_drive(photo_list, row)) {
            show_message(t_fajly_na_vneshnih_nositelyah_ne_kodiruyutsya);
        } else if (encode_list->find_item(photo_list, row, 1) >= 0) {
            // already in the list: now selected
        } else if (!is_plain_file_row(photo_list, row)) {
            show_message(t_fajl_uzhe_zakodirovan);
        } else {
            fill_encode_list({row});
            encode_list->select_first();
        }
        show_encode_entry();
        return;
    }
    // Only uncoded plain photo files are kept. If none is left, the message is shown and the
    // present list stays as it was.
    QList<int> rows;
    for (int i = 0; i < found.count(); ++i)
        if (found.list_at(i) == photo_list && is_plain_file_row(photo_list, found.item_at(i))
            && !row_is_coded(found.item_at(i)))
            rows.append(found.item_at(i));
    if (rows.isEmpty()) {
        show_message(t_vse_vybrannye_fajly_uzhe_zakodirovany);
        return;
    }
    fill_encode_list(rows);
    encode_list->select_first();
    show_encode_entry();
}
