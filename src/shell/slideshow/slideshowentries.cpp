/*
 * Turns a set of rows into slides in the same order, taking the picture from the row's photo but
 * the title, date and address from the row itself.
 */
#include "shell/slideshow/slideshowentries.h"

#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/waitcursor.h"
#include "storage/archivepaths.h"

std::vector<SSHOW_v2> build_slide_show_entries(const LIST_BOX &source, QStringList &paths)
{
    CursorWait wait;
    std::vector<SSHOW_v2> slides;
    for (int i = 0; i < source.count(); ++i) {
        const int list = source.list_at(i);
        const int row = source.item_at(i);
        const int photo = list == photo_list ? row : stored_main_photo(list, row);
        // A skipped entry adds to neither list, so the slides match the paths appended here one to
        // one.
        if (photo < 0 || !row_exists(photo_list, photo))
            continue;
        SSHOW_v2 slide;
        slide.path = row_file_path(photo_list, photo);
        slide.title = row_title(list, row);
        slide.date_text = row_date_text(list, row, false);
        slide.list = list;
        slide.row = row;
        paths.append(slide.path);
        slides.push_back(slide);
    }
    return slides;
}
