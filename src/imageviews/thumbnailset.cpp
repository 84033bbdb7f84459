/*
 * Shows a list of archive rows as thumbnails, first as placeholders with titles and dates, then
 * with pictures loaded in small passes as continue_thumbnail_loading is called. The rows, texts,
 * loaded flags and view pictures share one index, so fill keeps them at the same length when it is
 * broken off. An entry's flag is set at its first attempt. Once done is set, the lazy passes stop
 * and only pictures the view has let go are read again.
 */
#include "imageviews/thumbnailset.h"

#include <algorithm>

#include "imageviews/thumbnailloading.h"
#include "imageviews/thumbnailslots.h"
#include "imageviews/thumbnailview.h"
#include "imageviews/thumbnailviewtools.h"
#include "model/accessors.h"
#include "model/waitcursor.h"
#include "model/waitwindow.h"
#include "services/fonts.h"
#include "services/heartbeatstate.h"
#include "storage/archivepaths.h"
#include "storage/fileexistence.h"

int viewer_thumbnail_size = 140;
IEMV_STD standard_thumbnail_set;

namespace {

constexpr int standard_size = 140;
constexpr int load_all_below = 50;
constexpr int visible_loads_per_pass = 15;
constexpr int loading_interval = 120;
constexpr int caption_gap = 17;

void set_text_fonts(ThumbnailView *view, int size)
{
    QFont font(program_font_family);
    set_font_height(font, font_height_for_size(size));
    view->look.top_text_font = font;
    view->look.info_text_font = font;
}

} // namespace

IEMV_STD::IEMV_STD()
{
    reset();
}

IEMV_STD::~IEMV_STD()
{
    reset();
}

void IEMV_STD::reset()
{
    // Assigning a fresh base object resets every data field, including one added later, and
    // forgets the view without clearing it.
    static_cast<ThumbnailSetData &>(*this) = ThumbnailSetData();
}

int IEMV_STD::fill(ThumbnailView *target, const LIST_BOX &set, int standard)
{
    // The titles and date texts are only appended to below, so they have to start empty.
    reset();
    view = target;
    if (!view)
        return 0;
    view->clear();
    rows = set;
    count = set.count();
    done = 0;
    set_text_fonts(view, 9);
    view->store_type = ThumbnailView::StoreType::thumb;
    const int side = standard ? standard_size : viewer_thumbnail_size;
    view->look.thumb_width = side;
    view->look.thumb_height = side;
    const int kept = append_placeholders(view.data(), count, PlaceholderCount::last_index);
    // After Esc the view holds fewer pictures than the list has rows. With 500 rows stopped at
    // 200, entries 200 to 499 are cut, and a current index among them becomes -1.
    if (kept < count) {
        count = kept;
        rows.list_numbers.resize(kept);
        rows.row_indexes.resize(kept);
        if (rows.current_index >= kept)
            rows.current_index = -1;
    }
    loaded.assign(kept, 0);
    for (int i = 0; i < kept; ++i) {
        rows.get_at(i, current_list, current_row);
        titles.push_back(row_title(current_list, current_row));
        date_texts.push_back(row_date_text(current_list, current_row, false));
        cursor = i;
    }
    // The size is already set; this call is for the rest of its work, choosing the fonts and
    // putting the captions on the view. It has to follow the loop that collects the texts.
    set_thumb_size(view->look.thumb_width);
    // append_placeholders may have opened the wait window and does not close it itself.
    close_wait();
    return count;
}

int IEMV_STD::load_thumbnail(int index)
{
    if (index < 0 || index >= count || index >= int(loaded.size()))
        return 1;
    if (loaded[index])
        return 1;
    // Marked before the attempt, so that an entry without a row or a file counts as settled and is
    // not tried again on each pass.
    loaded[index] = 1;
    rows.get_at(index, current_list, current_row);
    if (current_list <= 0 || current_row < 0)
        return 1;
    work_path = row_small_photo_path(current_list, current_row);
    if (!file_exists(work_path))
        work_path = row_main_photo_path(current_list, current_row);
    if (!file_exists(work_path)) {
        work_path.clear();
        return 0;
    }
    set_thumbnail_from_file(index, view.data(), work_path,
                            row_photo_is_secret(current_list, current_row) != 0);
    return 1;
}

void IEMV_STD::bring_back_pictures_in_sight()
{
    if (!view || !view->bounded_hold())
        return;
    const ThumbnailView::StoreType store = view->store_type;
    for (const int i : view->indexes_in_sight()) {
        if (!view->needs_reading(i))
            continue;
        const ThumbnailSource source = view->image_source(i);
        // A source with a positive side is stored as a thumbnail again, any other as a normal
        // picture. The view's own store type is put back after the loop, so later loads are not
        // affected.
        view->store_type = source.side > 0 ? ThumbnailView::StoreType::thumb : ThumbnailView::StoreType::normal;
        set_thumbnail_from_file(i, view.data(), source.path, source.coded);
        if (view->needs_reading(i))
            view->show_placeholder(i); // unreadable now: not read again on every tick
    }
    view->store_type = store;
}

int IEMV_STD::load_visible_thumbnails()
{
    if (view && count > 0)
        bring_back_pictures_in_sight();
    if (!view || done || count == 0)
        return 1;
    int made = 0;
    {
        CursorWait wait;
        // Counting starts at 0, so made is this pass's number alone: 40 unloaded cells in sight
        // take passes of 15, 15 and 10.
        made = load_unloaded_thumbnails(loaded, count, 0, visible_loads_per_pass, view.data(),
                                        [this](int index) { load_thumbnail(index); });
    }
    // A pass that loads nothing may only mean that the cells in sight are ready. Entries out of
    // sight can still be waiting, so every flag is checked before done is set.
    if (made == 0 && std::all_of(loaded.begin(), loaded.end(), [](int l) { return l != 0; }))
        done = 1;
    if (made > 0)
        refresh_thumbnail_view(view.data());
    if (!done)
        set_timer_mode(loading_interval);
    return done;
}

int IEMV_STD::load_pending_thumbnails()
{
    if (!view || done || count == 0)
        return 1;
    // Thumbnails of a view nobody sees wait until it shows again; meanwhile the heartbeat is free.
    if (!view->isVisible())
        return 1;
    set_timer_mode(loading_interval);
    // Sets of fewer than 50 are loaded whole in one call, cells out of sight included; from 50 on,
    // a call loads at most 15 of those in sight.
    if (count >= load_all_below) {
        load_visible_thumbnails();
    } else {
        for (int i = 0; i < count; ++i)
            load_thumbnail(i);
        done = 1;
        refresh_thumbnail_view(view.data());
    }
    return done;
}

bool continue_thumbnail_loading()
{
    IEMV_STD &set = standard_thumbnail_set;
    if (!set.view || set.count == 0 || !set.view->isVisible())
        return false;
    if (set.done) {
        // Every thumbnail was loaded once; those let go are read again when they come in sight.
        set.bring_back_pictures_in_sight();
        return false;
    }
    // The step returns done, so 0 means that thumbnails are still waiting.
    return set.load_pending_thumbnails() == 0;
}

void IEMV_STD::select_item(int index)
{
    if (!view)
        return;
    // An index past the end selects the first entry, while a negative one is passed on as it is.
    // The selection is then read back from the view, which has the last word.
    view->select_item(index < count ? index : 0);
    selected = view->selected_item();
}

void IEMV_STD::set_thumb_size(int size)
{
    if (size < 0)
        size = standard_size;
    // Only a negative size means the standard 140; 0 becomes 20 and 500 becomes 400.
    size = std::clamp(size, 20, 400);
    if (!view)
        return;
    view->look.thumb_width = size;
    view->look.thumb_height = size;
    // Text shrinks with the cell and then goes: size 90 has captions at 9, size 80 at 7, and size
    // 60 has none.
    set_text_fonts(view.data(), size >= 90 ? 9 : 7);
    show_captions(size >= 70);
    view->update_view();
}

int IEMV_STD::show_captions(bool on)
{
    if (!view)
        return count;
    view->look.upper_gap = on ? caption_gap : 0;
    // The smaller of the two counts keeps the index valid for both the set and the view.
    const int n = std::min(count, view->image_count());
    for (int i = 0; i < n; ++i) {
        // Switching captions off writes empty texts into the view; the set keeps its own copies,
        // so they can be put back without asking the archive again.
        view->set_top_text(i, on && i < int(titles.size()) ? titles[i] : QString());
        view->set_info_text(i, on && i < int(date_texts.size()) ? date_texts[i] : QString());
    }
    view->update_view();
    return count;
}
