#include "editing/pickers/rowpickers.h"

#include "model/accessors.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/listbox.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "shell/windowopener.h"
#include "texts/catalogue_texts.h"

namespace {

LIST_BOX referenced_photos(int list, int row, bool without_document_copies)
{
    LIST_BOX photos;
    const int count = row_reference_count(list, row, photo_list);
    for (int i = 0; i < count; ++i) {
        const int photo = referenced_row(list, row, photo_list, i);
        if (!row_exists(photo_list, photo))
            continue;
        if (without_document_copies && current_archive().is_document_copy(photo_list, photo))
            continue;
        photos.add(photo_list, photo);
    }
    return photos;
}

int pick_from(const QString &title, const LIST_BOX &photos, int start)
{
    if (photos.count() == 0) {
        show_message(t_ssylki_na_2 + list_name(photo_list) + t_otsutstvuyut);
        return -1;
    }
    int list = 0;
    int row = -1;
    if (!window_opener().pick_row_from_set_at(title, photos, start, list, row) || list != photo_list)
        return -1;
    return row;
}

} // namespace

int pick_main_photo_of_row(int list, int row, int preselected)
{
    const LIST_BOX photos = referenced_photos(list, row, true);
    return pick_from(t_ustanovit_osnovnoe_foto, photos, qMax(0, photos.find(photo_list, preselected)));
}

int pick_referenced_row(const QString &title, int list, int row, int counter, int preselected)
{
    const LIST_BOX photos = referenced_photos(list, row, false);
    const int first = qMax(0, photos.find(photo_list, preselected));
    const int start = photos.count() > 0 ? (first + qMax(0, counter - 1)) % photos.count() : 0;
    return pick_from(title, photos, start);
}

int collect_reference_rows()
{
    collected_reference_rows.clear();
    collected_reference_rows.add(title_list, 0);
    for (int list = person_list; list <= spare_list_14; ++list)
        for (int row = 0; row < row_count(list); ++row)
            collected_reference_rows.add(list, row);
    return collected_reference_rows.count();
}
