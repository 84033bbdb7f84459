// The coding window's page of coded photos: the coded rows of the Album and those coded in this
// opening, viewed decoded and written back as plain files.

#include <QCheckBox>

#include <algorithm>
#include <initializer_list>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "connect/coding/codingwindow.h"
#include "connect/coding/photodecoding.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/rowpictures.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "model/waitwindow.h"
#include "shell/windows/shellwindows.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filedeletion.h"
#include "storage/holdablepaths.h"
#include "texts/catalogue_texts.h"

// Keeps two lists of coded photos, the rows found in the archive and the rows coded since the
// window opened, and acts on one selected row shared by both. count_coded_rows and
// refresh_coded_page_visibility fill the lists, and select_coded_entry turns a list's current item
// into selected_coded_row and a decoded preview. The writing and viewing methods work from that
// row and preview, so a selection has to come first. Once a photo is written back plain into its
// row, remove_coded_entry takes it out of the lists and moves the selection on.
bool TFormCPic::coded_photos_exist() const
{
    return !coded_rows.isEmpty() || !record.coded_rows.isEmpty();
}

void TFormCPic::count_coded_rows()
{
    // A refusal for a missing code or forbidden editing leaves coded_rows_counted at 0, so a later
    // call can still scan. After a completed scan the flag stops repeats until show_coding_window
    // resets it.
    if (coded_rows_counted != 0 || current_archive().access_check_a == 0 || editing_allowed == 0)
        return;
    coded_rows.clear();
    old_coded_list->clear();
    show_wait(t_podschet_kodirovannyh_fajlov);
    LIST_BOX box;
    const int count = row_count(photo_list);
    for (int row = 0; row < count; ++row) {
        const VIC2_ELEMENT *element = archive_row(photo_list, row);
        if (element && element->coded != 0) {
            coded_rows.append(row);
            box.add(photo_list, row);
        }
    }
    old_coded_list->fill_from_list_box(box, 1);
    old_coded_list->select_first();
    close_wait();
    coded_rows_counted = 1;
}

void TFormCPic::refresh_coded_page_visibility()
{
    // The list of this opening follows the photos coded since it opened.
    if (new_coded_list->count() != int(record.coded_rows.size())) {
        // The refill is triggered by a difference in length, for example 2 entries shown against 3
        // recorded rows. With equal lengths the list stays as it is and just the tab's visibility
        // is decided again.
        LIST_BOX box;
        for (int row : record.coded_rows)
            box.add(photo_list, row);
        new_coded_list->clear();
        new_coded_list->fill_from_list_box(box, 1);
    }
    const bool entered = access_code_entered != 0 && access_code_is_set() && code_exists();
    PageControl3->setTabVisible(PageControl3->indexOf(TabSheet3), entered && coded_photos_exist());
}

void TFormCPic::select_coded_entry(LBIEMV *list)
{
    // Deselecting the other list keeps a single selection across the two, which
    // write_album_file_plain relies on to find the list holding the row.
    LBIEMV *other = list == old_coded_list ? new_coded_list : old_coded_list;
    other->select_none();
    ImageEnView2->clear();
    int entry_list = 0;
    // Starting at -1 keeps the controls disabled unless current_item supplies a row.
    int row = -1;
    list->current_item(entry_list, row);
    const bool usable = access_code_entered != 0 && entry_list == photo_list && row >= 0;
    for (QWidget *control : std::initializer_list<QWidget *>{Panel2, SpeedButton18, SpeedButton19, CheckBox3,
                                                              SpeedButton20})
        control->setEnabled(usable);
    // The row is remembered even when the code was not entered; in that case the path label is
    // filled while the controls stay disabled.
    selected_coded_row = entry_list == photo_list ? row : -1;
    LabelFNCode->setText(selected_coded_row >= 0 ? photo_file_path(selected_coded_row) : QString());
    if (selected_coded_row >= 0 && show_photo_row_image(selected_coded_row, ImageEnView2, fit_whole))
        ImageEnView2->show();
}

bool TFormCPic::write_decoded_copy_of_selected()
{
    if (decoding_refused_while_hidden())
        return false;
    QString path;
    // The two formats use different scales, so the level must match the button: PNG takes a
    // compression level, 5 by default, and JPG a quality, 80 by default.
    return write_decoded_copy(selected_coded_row, path, true, RadioButton5->isChecked(), ImageEnView2,
                              RadioButton5->isChecked() ? decode_level_png : decode_level_jpg);
}

// The order matters: write the plain file, check that its path can be stored, put it in the row,
// and then offer to delete the coded file. A failure in the first two steps returns before the row
// or the lists are touched.
bool TFormCPic::write_album_file_plain()
{
    const int row = selected_coded_row;
    if (decoding_refused_while_hidden())
        return false;
    QString path;
    if (!write_decoded_copy(row, path, true, RadioButton5->isChecked(), ImageEnView2,
                            RadioButton5->isChecked() ? decode_level_png : decode_level_jpg))
        return false;
    // A plain file whose path the information file cannot hold stays a free file; the row stays coded.
    if (!path_holdable_or_told(path))
        return false;
    // Read before the row is changed, because afterwards the row is meant to name the decoded file
    // and the coded one could no longer be found through it.
    const QString coded_path = photo_file_path(row);
    // The information file names the decoded file before the coded one may go.
    const bool written = put_decoded_file_in_row(row, path, CheckBox3->isChecked(), ImageEnView2);
    ImageEnView2->hide();
    if (written
        && ask_yes_no(t_zagruzhen_raskodirovannyj_fajl + t_unichtozhit_zakodirovannyj_variant_fajla + coded_path))
        delete_file_with_companion(coded_path);
    int list = 0;
    int selected = -1;
    // At most one list has a current entry, so if the archive's list has none, the row is taken to
    // be in the list of this opening. The two output variables serve the call alone.
    LBIEMV *holder = old_coded_list->current_item(list, selected) != 0 ? old_coded_list : new_coded_list;
    remove_coded_entry(holder, row);
    refresh_coded_page_visibility();
    drop_attached_file_index();
    return true;
}

// The row is removed from both row collections, where removing an absent value does nothing, but
// from the given list alone. The index is looked up beforehand, while the entry still exists.
void TFormCPic::remove_coded_entry(LBIEMV *list, int row)
{
    const int index = list->find_item(photo_list, row, 0);
    coded_rows.removeAll(row);
    record.coded_rows.removeAll(row);
    if (index >= 0)
        list->delete_entry(index);
    selected_coded_row = -1;
    LabelFNCode->clear();
    ImageEnView2->clear();
    if (list->count() > 0) {
        // The old index now points at the entry that followed. Removing index 1 of 5 selects index
        // 1 again, while removing index 4 leaves 4 entries and is clamped to 3. An entry that was
        // not found gives 0. The count check above matters because clamp needs an upper bound not
        // below 0.
        list->select_entry(std::clamp(index, 0, list->count() - 1));
        select_coded_entry(list);
    }
}

void TFormCPic::go_to_connection_editor()
{
    // Copied before close(), so the request does not depend on what closing does to the selection.
    // The signal follows the closing, so the editor is asked for after this window has finished.
    const int row = selected_coded_row;
    if (row < 0)
        return;
    close();
    emit connection_editor_requested(photo_list, row);
}

bool TFormCPic::select_first_coded_entry_when_none()
{
    if (selected_coded_row >= 0)
        return true;
    for (LBIEMV *list : {old_coded_list, new_coded_list})
        if (list->count() > 0) {
            list->select_entry(0);
            select_coded_entry(list);
            // The first list with entries decides the result; if its first entry yields no photo
            // row, the other list is not tried.
            return selected_coded_row >= 0;
        }
    return false;
}

void TFormCPic::view_selected_coded_photo()
{
    if (!select_first_coded_entry_when_none())
        return;
    // The picture the preview holds is already decoded: the viewer shows it as it stands.
    if (!ImageEnView2->is_empty())
        shell_windows().show_small_view_bitmap(ImageEnView2);
    else
        shell_windows().show_small_view_row(photo_list, selected_coded_row);
}

void TFormCPic::show_selected_coded_info()
{
    if (select_first_coded_entry_when_none())
        shell_windows().show_small_info(photo_list, selected_coded_row);
}

// Refusal needs all three: a row is selected, its preview is empty and the setting hides secret
// files. A picture already in the preview can still be written, and with no selection the method
// returns false, leaving that case to the caller.
bool TFormCPic::decoding_refused_while_hidden()
{
    if (selected_coded_row < 0 || !ImageEnView2->is_empty() || program_settings().show_secret_files != 0)
        return false;
    show_message(t_raskodirovat_nelzya_sekretnye_fajly_skryty);
    return true;
}
