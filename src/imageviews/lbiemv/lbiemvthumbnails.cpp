/*
 * Fills the thumbnail view that goes with the image list, first with placeholders and then with
 * pictures read a few at a time. build_thumbnails makes the placeholders; repeated calls of
 * load_visible_thumbnails then read those in sight before some of the others, until lazy_pass sets
 * all_loaded. load_thumbnail chooses the file that stands for an entry, and reload_thumbnail reads
 * a single entry afresh. One index means the same entry in lists, rows, paths, loaded, marks, the
 * list box and the view, so they have to keep the same order and length.
 */
#include "imageviews/lbiemv/lbiemv.h"

#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "imageviews/lbiemv/lbiemvlinemodel.h"
#include "imageviews/lbiemv/lbiemvpassbatch.h"
#include "imageviews/thumbnailloading.h"
#include "imageviews/thumbnailslots.h"
#include "imageviews/thumbnailview.h"
#include "model/accessors.h"
#include "model/archiverecords.h"
#include "model/listnumbers.h"
#include "model/waitcursor.h"
#include "model/waitwindow.h"
#include "services/heartbeatstate.h"
#include "services/timerstatescope.h"
#include "storage/archivepaths.h"
#include "storage/fileexistence.h"
#include "storage/filekinds.h"
#include "storage/pathtexts.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int brief_wait_above = 50;
constexpr int visible_loads_per_pass = 15;
constexpr int other_loads_per_pass = 3;

QString blank_picture_path()
{
    return standard_folder() + blank_picture_name;
}

// The stand-in picture of a free file that is not a photo.
QString free_file_picture(const QString &path)
{
    // Kind 1 is shown by its own file. Kinds 2 to 5 use the placeholder in the slot of their own
    // number and the rest share slot 4: kind 3 takes slot 3, kind 0 or 9 takes slot 4.
    const int kind = file_kind_of_path(path);
    if (kind == 1)
        return path;
    const int slot = kind >= 2 && kind <= 5 ? kind : 4;
    return standard_folder() + file_kind_placeholder_names[slot];
}

} // namespace

// Shortens the parallel arrays and the list box together to the first keep entries. An
// out-of-range keep is clamped, so the call can shorten the arrays but not lengthen them.
void LBIEMV::cut_entries(int keep)
{
    keep = std::clamp(keep, 0, int(lists.size()));
    paths.resize(keep);
    loaded.resize(keep);
    marks.resize(keep);
    lists.resize(keep);
    rows.resize(keep);
    free_count = int(std::count_if(lists.begin(), lists.end(), [](int list) { return list <= 0; }));
    // Read before the lines are cut, as the cut may move the focus. With keep at 0 both this index
    // and current end at -1.
    const int focused = list_box->currentRow();
    list_box->lines()->keep_first(keep);
    list_box->set_item_index(std::min(focused, keep - 1));
    if (current >= keep)
        current = keep - 1;
    if (selected_index >= keep)
        selected_index = -1;
    count();
    thumbnail_count = keep;
}

void LBIEMV::build_thumbnails()
{
    if (!is_created())
        return;
    const PassBatch one_pass(*this);
    const TimerStateScope quiet(timer_slot_lbiemv_placeholders);
    make_thumbnail_view();
    hide();
    const int n = entry_count;
    if (wait_texts && n > brief_wait_above)
        show_wait(t_formirovanie_spiska_izobrazhenij + QString::number(n) + QStringLiteral("]"));
    // Has to be set before load_visible_thumbnails below, which loads nothing while this is 0.
    thumbnails_built = 1;
    thumbnail_count = n;
    pictures_shown = 1;
    close_wait();
    // The view may make fewer placeholders than asked for. The surplus entries are then dropped:
    // with 5000 entries and 4200 placeholders, indexes 0 to 4199 remain in both.
    const int made = append_placeholders(thumbnail_view, n, PlaceholderCount::made);
    if (made < n)
        cut_entries(made);
    load_visible_thumbnails();
    select_entry(current);
    show();
    update();
    close_wait();
}

// The entry itself must already stand in lists, rows and paths at the index the view hands out,
// because load_thumbnail looks it up there.
void LBIEMV::append_thumbnail(int load_now)
{
    if (!is_created() || !thumbnails_built)
        return;
    const int index = thumbnail_view->append_image();
    thumbnail_count = thumbnail_view->image_count();
    if (load_now)
        load_thumbnail(index);
}

// Prefers the small photo of an archive row, then the full file, then the blank picture. Free
// files, with list 0, go through free_file_picture instead.
void LBIEMV::load_thumbnail(int index)
{
    if (!is_created() || !thumbnails_built || !valid(index))
        return;
    CursorWait wait;
    const int list = lists[index];
    const int row = rows[index];
    QString work;
    bool from_full_image = false;
    bool coded = false;
    if (list != 0) {
        if (paths[index].isEmpty())
            paths[index] = row_file_path_of(list, row);
        if (row_exists(list, row) && archive->small_photo_viewable(list, row)) {
            work = archive->small_photo_path(list, row);
            if (!file_exists(work)) {
                work = paths[index];
                from_full_image = true;
            }
            coded = archive->photo_is_coded(list, row) != 0;
        }
        // A photo the run may not show gets no picture of its own, neither small nor full.
    } else {
        work = free_file_picture(paths[index]);
        from_full_image = true;
    }
    if (!file_exists(work))
        work = blank_picture_path();
    // The view keeps one store type for whatever is read next, so it is set before each reading:
    // thumb for a full image, normal for a small photo.
    thumbnail_view->store_type
        = from_full_image ? ThumbnailView::StoreType::thumb : ThumbnailView::StoreType::normal;
    // Marked before the picture is read, so an entry whose file fails, or that has no thumbnail
    // yet, still counts as loaded for the later passes.
    loaded[index] = 1;
    if (index >= thumbnail_view->image_count())
        return;
    thumbnail_view->set_image_file_name(index, work);
    if (list != 0)
        set_thumbnail_from_file(index, thumbnail_view, work, coded);
    else
        set_thumbnail_by_file_kind(index, thumbnail_view, work);
}

void LBIEMV::load_current_thumbnail()
{
    if (valid(current))
        load_thumbnail(current);
}

void LBIEMV::reload_thumbnail(int index)
{
    if (!is_created() || !thumbnails_built || !valid(index) || index >= thumbnail_view->image_count())
        return;
    const int list = lists[index];
    const int row = rows[index];
    if (list > 0)
        paths[index] = row_file_path_of(list, row);
    thumbnail_view->set_image_file_name(index, paths[index]);
    if (list <= 0) {
        set_thumbnail_by_file_kind(index, thumbnail_view, paths[index]);
    } else if (!row_exists(list, row) || !archive->small_photo_viewable(list, row)) {
        thumbnail_view->store_type = ThumbnailView::StoreType::thumb;
        set_thumbnail_from_file(index, thumbnail_view, blank_picture_path(), false);
    } else if (list != photo_list) {
        // The row stands in by its main photo: the file of a video or sound row is no picture.
        set_thumbnail_from_file(index, thumbnail_view, main_photo_path(*archive, list, row),
                                archive->photo_is_coded(list, row) != 0);
    } else if (archive->photo_is_coded(list, row)) {
        set_thumbnail_from_file(index, thumbnail_view, paths[index], true);
    } else {
        set_thumbnail_of_item(index, thumbnail_view, list, row);
    }
    thumbnail_view->update_view();
}

void LBIEMV::bring_back_pictures_in_sight()
{
    if (!thumbnails_shown())
        return;
    ThumbnailView *view = thumbnail_view;
    // The loop changes the view's store type to suit each picture, so the caller's value is kept
    // here and put back at the end.
    const ThumbnailView::StoreType store = view->store_type;
    for (const int i : view->indexes_in_sight()) {
        if (!view->needs_reading(i))
            continue;
        // Read again as it was read: from the same file, reduced to the same side.
        const ThumbnailSource source = view->image_source(i);
        view->store_type
            = source.side > 0 ? ThumbnailView::StoreType::thumb : ThumbnailView::StoreType::normal;
        set_thumbnail_from_file(i, view, source.path, source.coded);
        if (view->needs_reading(i))
            view->show_placeholder(i); // unreadable now: it stays a placeholder, not read on every tick
    }
    view->store_type = store;
}

// Returns 1 when there is nothing left to load. While pass_hold is above zero it only records the
// wish in pass_wanted.
int LBIEMV::load_visible_thumbnails()
{
    if (!thumbnail_view || !thumbnails_built || thumbnail_view->image_count() == 0)
        return 1;
    if (pass_hold > 0) {
        pass_wanted = true;
        return all_loaded;
    }
    // Done apart from the lazy pass, which leaves at once when all_loaded is set, although
    // pictures in sight may need reading again.
    bring_back_pictures_in_sight();
    return lazy_pass();
}

int LBIEMV::lazy_pass()
{
    if (all_loaded)
        return 1;
    thumbnail_count = thumbnail_view->image_count();
    const int n = std::min(thumbnail_count, int(lists.size()));
    const auto load = [this](int index) { load_thumbnail(index); };
    // Thumbnails are in sight only while the widget shows them.
    const ThumbnailView *in_sight = thumbnails_shown() ? thumbnail_view : nullptr;
    // The count runs on from one call to the next. If nothing in sight was loaded, up to 3 others
    // follow; after 2 or 10 in sight, one more; after 14 or 15, none.
    int k = in_sight ? load_unloaded_thumbnails(loaded, n, 0, visible_loads_per_pass, in_sight, load) : 0;
    // A few of the others too, so that a long list fills in while nobody scrolls: up to three
    // loads in all, and one at least.
    if (k < visible_loads_per_pass - 1)
        k = load_unloaded_thumbnails(loaded, n, k, std::max(k + 1, other_loads_per_pass), nullptr, load);
    // A pass that loaded nothing, in sight or elsewhere, has found no unloaded entry, so later
    // passes can stop early.
    if (k == 0)
        all_loaded = 1;
    return all_loaded;
}

// Loads every unloaded thumbnail in sight in one go, without the limit per pass and without
// heeding pass_hold, and returns how many it loaded.
int LBIEMV::load_thumbnails_in_sight()
{
    if (!thumbnail_view || !thumbnails_built || !thumbnails_shown())
        return 0;
    bring_back_pictures_in_sight();
    const int n = std::min(thumbnail_view->image_count(), int(lists.size()));
    return load_unloaded_thumbnails(loaded, n, 0, n, thumbnail_view, [this](int index) { load_thumbnail(index); });
}
