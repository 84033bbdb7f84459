/*
 * Gathers rows, as pairs of list and row number in a LIST_BOX, and has the picker of
 * list_edit_windows() offer them. The bool functions are forms of its pick_rows that fix some of
 * the arguments and give the picked rows back in picked. The int pickers go through pick_one_of,
 * which narrows the answer to one row of the target list, or -1. Two further functions only
 * collect rows, for photos or for references, and open no picker.
 */
#include "editing/pickers/rowpickers.h"

#include "model/accessors.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/listbox.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/secretview.h"
#include "shell/windows/listeditwindows.h"
#include "texts/catalogue_texts.h"

namespace {

// What a gathering of referenced rows leaves out.
struct Leaving
{
    bool hidden = false; // rows that are not shown
    bool document_copies = false;
};

// The rows of the target list that the row refers to, in reference order.
LIST_BOX referenced_rows(int list, int row, int target_list, Leaving leaving)
{
    LIST_BOX rows;
    const int count = row_reference_count(list, row, target_list);
    for (int i = 0; i < count; ++i) {
        const int target = referenced_row(list, row, target_list, i);
        // Existence is tested first and whatever the flags say, so the other two tests are asked
        // only about rows that are there.
        if (!row_exists(target_list, target) || (leaving.hidden && !row_is_shown(target_list, target))
            || (leaving.document_copies && current_archive().is_document_copy(target_list, target)))
            continue;
        rows.add(target_list, target);
    }
    return rows;
}

// Every photo that is not a document copy.
LIST_BOX photos_without_document_copies()
{
    LIST_BOX photos;
    // Hidden photos stay in: row_is_shown is not asked here.
    for (int row = 0; row < row_count(photo_list); ++row)
        if (!current_archive().is_document_copy(photo_list, row))
            photos.add(photo_list, row);
    return photos;
}

// One row of a set gathered for it, the set's entry of preselected selected first, in the list
// beside the thumbnails: the picked row of the target list, or -1. An empty set is told.
int pick_one_of(const QString &title, const LIST_BOX &rows, int target_list, bool keep_shown, int preselected)
{
    // The picker is not opened for an empty set, even with keep_shown.
    if (rows.count() == 0) {
        show_message(t_ssylki_na_2 + list_name(target_list) + t_otsutstvuyut);
        return -1;
    }
    LIST_BOX picked;
    int list = 0;
    int row = -1;
    // The picker may offer the entries of its last opening: a row of another list is no answer.
    if (!list_edit_windows().pick_rows(title, rows, false, picker_list_and_thumbnails, keep_shown,
                                   rows.find(target_list, preselected), picked)
        || first_picked_row(picked, list, row) == 0 || list != target_list)
        return -1;
    return row;
}

} // namespace

int first_picked_row(const LIST_BOX &picked, int &list, int &row)
{
    // With nothing picked, list and row keep what the caller had in them. The count returned is
    // that of all picked rows, so a caller can tell one from several.
    if (picked.count() > 0) {
        list = picked.list_at(0);
        row = picked.item_at(0);
    }
    return picked.count();
}

int collect_photos_of_picked_rows(const LIST_BOX &picked, LIST_BOX &photos)
{
    // Emptied before picked is read, so the two must not be the same box.
    photos.clear();
    for (int i = 0; i < picked.count(); ++i) {
        const int list = picked.list_at(i);
        const int row = picked.item_at(i);
        if (list == photo_list) {
            // A hidden photo is left out even when it was picked itself, as it is when reached by
            // a reference below.
            if (row_is_shown(list, row))
                photos.add_unique(list, row);
            continue;
        }
        const LIST_BOX referenced = referenced_rows(list, row, photo_list, {.hidden = true});
        // A photo reached in several ways is taken once: photo 5 picked together with a row that
        // refers to photos 5 and 8 gives 5, 8.
        for (int k = 0; k < referenced.count(); ++k)
            photos.add_unique(photo_list, referenced.item_at(k));
    }
    if (photos.count() == 0)
        show_message(t_fotografii_ne_najdeny);
    return photos.count();
}

void clear_picker_view()
{
    list_edit_windows().clear_picker_view();
}

bool pick_row_captionless(const QString &title, const LIST_BOX &rows, bool keep_shown, int start,
                          LIST_BOX &picked)
{
    // The two view constants are added up, so they must not share a bit.
    return list_edit_windows().pick_rows(title, rows, false, picker_title_over_list + picker_list_and_thumbnails,
                                     keep_shown, start, picked);
}

bool pick_row_from_set(const QString &title, const LIST_BOX &rows, LIST_BOX &picked)
{
    // Start 0 selects the first entry of the set, where pick_one_row passes -1.
    return pick_row_captionless(title, rows, false, 0, picked);
}

bool pick_one_row(const QString &title, const LIST_BOX &rows, bool several, int view_kind, bool keep_shown,
                  LIST_BOX &picked)
{
    // With several set more than one row may come back, whatever the name says.
    return list_edit_windows().pick_rows(title, rows, several, view_kind, keep_shown, -1, picked);
}

bool pick_main_photo_row(const QString &title, const LIST_BOX &rows, bool several, int view_kind,
                         LIST_BOX &picked)
{
    // Nothing here holds the set to photos: what is offered is up to the caller.
    return pick_one_row(title, rows, several, view_kind, false, picked);
}

bool pick_one_row_kept(const QString &title, const LIST_BOX &rows, bool keep_shown, LIST_BOX &picked)
{
    return pick_one_row(title, rows, false, picker_list_and_thumbnails, keep_shown, picked);
}

bool pick_row_of_list(const QString &title, int list, bool several, int second_list, bool only_with_photos,
                      int view_kind, bool keep_shown, int start, LIST_BOX &picked)
{
    LIST_BOX rows;
    // With keep_shown nothing is gathered and the picker gets an empty set, so neither the lists
    // nor only_with_photos have a say, and the message about missing rows cannot come.
    if (!keep_shown) {
        for (const int from : {list, second_list}) {
            // 0 stands for no list, so a caller with a single list passes 0 as second_list. Rows
            // of the first list come before those of the second.
            if (from == 0)
                continue;
            for (int row = 0; row < row_count(from); ++row)
                if (row_is_shown(from, row) && (!only_with_photos || row_reference_count(from, row, photo_list) > 0))
                    rows.add(from, row);
        }
        if (rows.count() == 0) {
            // The picker, which otherwise fills picked, is not reached here; a pick from an
            // earlier call must not be left in it.
            picked.clear();
            show_message(only_with_photos ? t_v_spiske_otsutstvuyut_stroki + t_imeyuschie_ssylki_na_istochniki
                                          : t_v_spiske_otsutstvuyut_stroki);
            return false;
        }
    }
    return list_edit_windows().pick_rows(title, rows, several, view_kind, keep_shown, start, picked);
}

bool pick_row_of_list_default(const QString &title, int list, bool several, int second_list,
                              bool only_with_photos, int view_kind, bool keep_shown, LIST_BOX &picked)
{
    return pick_row_of_list(title, list, several, second_list, only_with_photos, view_kind, keep_shown, -1,
                            picked);
}

int pick_referenced_row(const QString &title, int list, int row, int target_list, bool only_shown,
                        bool keep_shown, int preselected)
{
    // -1 comes back alike when there is nothing to refer to, when the picker is left without a
    // pick and when the pick is from another list.
    return pick_one_of(title, referenced_rows(list, row, target_list, {.hidden = only_shown}), target_list,
                       keep_shown, preselected);
}

int pick_main_photo_of_row(int list, int row, int preselected)
{
    // Only a title row without any photo reference is offered the whole photo list. One whose
    // references are all document copies gets an empty set, and so the message, not the whole
    // list. Hidden photos are offered in both cases.
    const LIST_BOX photos = list == title_list && row_reference_count(list, row, photo_list) == 0
        ? photos_without_document_copies()
        : referenced_rows(list, row, photo_list, {.document_copies = true});
    return pick_one_of(t_ustanovit_osnovnoe_foto, photos, photo_list, false, preselected);
}

int collect_reference_rows()
{
    // The result lies in a box shared with other code and is rebuilt from nothing on each call, so
    // positions in it do not outlast the next one.
    collected_reference_rows.clear();
    // Row 0 of the title list goes first, without a look at the list's length, so the result is
    // never empty.
    collected_reference_rows.add(title_list, 0);
    // Runs over the list numbers themselves, so a list takes part when its number lies between
    // these two. With 3 rows in one of them, 2 in another and the rest empty, the count is 1 + 3 +
    // 2 = 6.
    for (int list = person_list; list <= spare_list_14; ++list)
        for (int row = 0; row < row_count(list); ++row)
            collected_reference_rows.add(list, row);
    return collected_reference_rows.count();
}
