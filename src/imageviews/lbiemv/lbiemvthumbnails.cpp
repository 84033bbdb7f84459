#include "imageviews/lbiemv/lbiemv.h"

#include <QFileInfo>
#include <QListWidget>

#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "imageviews/thumbnailslots.h"
#include "imageviews/thumbnailview.h"
#include "imageviews/thumbnailwaittexts.h"
#include "model/accessors.h"
#include "model/archiverecords.h"
#include "model/messagebox.h"
#include "model/waitcursor.h"
#include "model/waitwindow.h"
#include "services/heartbeatstate.h"
#include "services/listboxselection.h"
#include "services/timerstatescope.h"
#include "storage/archivepaths.h"
#include "storage/filekinds.h"
#include "storage/pathtexts.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int brief_wait_above = 50;
constexpr int progress_wait_above = 297;
constexpr int progress_step = 100;
constexpr int visible_loads_per_pass = 15;

bool file_exists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

QString blank_picture_path()
{
    return standard_folder() + blank_picture_name;
}

// The stand-in picture of a free file that is not a photo.
QString free_file_picture(const QString &path)
{
    const int kind = file_kind_of_path(path);
    if (kind == 1)
        return path;
    const int slot = kind >= 2 && kind <= 5 ? kind : 4;
    return standard_folder() + file_kind_placeholder_names[slot];
}

} // namespace

void LBIEMV::cut_entries(int keep)
{
    keep = std::clamp(keep, 0, int(lists.size()));
    paths.resize(keep);
    loaded.resize(keep);
    marks.resize(keep);
    lists.resize(keep);
    rows.resize(keep);
    free_count = int(std::count_if(lists.begin(), lists.end(), [](int list) { return list <= 0; }));
    const int focused = list_box->currentRow();
    while (list_box->count() > keep)
        delete list_box->takeItem(list_box->count() - 1);
    set_list_box_item_index(list_box, std::min(focused, keep - 1));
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
    const TimerStateScope quiet(timer_slot_lbiemv_placeholders);
    make_thumbnail_view();
    hide();
    const int n = entry_count;
    if (wait_texts && n > brief_wait_above)
        show_wait(t_formirovanie_spiska_izobrazhenij + QString::number(n) + QStringLiteral("]"));
    thumbnails_built = 1;
    thumbnail_count = n;
    pictures_shown = 1;
    close_wait();
    const bool progress = n > progress_wait_above;
    if (progress)
        show_wait(picture_set_wait_text(n));
    suppress_idle_polling(true);
    int made = n;
    for (int i = 0; i < n; ++i) {
        thumbnail_view->append_image();
        // Every hundredth picture but the last: then there is nothing left to break off.
        if (progress && (i + 1) % progress_step == 0 && i + 1 < n) {
            const int percent = int(double(i) / n * 100 + 0.5);
            if (update_wait(QString::number(i + 1), 0, percent) == 2) {
                made = i + 1;
                break;
            }
        }
    }
    if (made < n) {
        show_message(interrupted_loading_text(made, n));
        cut_entries(made);
    }
    suppress_idle_polling(false);
    load_visible_thumbnails();
    select_entry(current);
    show();
    repaint();
    close_wait();
}

void LBIEMV::append_thumbnail(int load_now)
{
    if (!is_created() || !thumbnails_built)
        return;
    const int index = thumbnail_view->append_image();
    thumbnail_count = thumbnail_view->image_count();
    if (load_now)
        load_thumbnail(index);
}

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
    thumbnail_view->store_type
        = from_full_image ? ThumbnailView::StoreType::thumb : ThumbnailView::StoreType::normal;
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
    } else if (list != 1) {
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

int LBIEMV::load_visible_thumbnails()
{
    if (!thumbnail_view || all_loaded || !thumbnails_built || thumbnail_view->image_count() == 0)
        return 1;
    thumbnail_count = thumbnail_view->image_count();
    const int n = std::min(thumbnail_count, int(lists.size()));
    int k = 0;
    for (int i = 0; i < n; ++i) {
        if (loaded[i] || thumbnail_view->image_visibility(i) == 0)
            continue;
        load_thumbnail(i);
        if (++k >= visible_loads_per_pass)
            break;
    }
    // A few of the others too, so that a long list fills in while nobody scrolls.
    if (k < visible_loads_per_pass - 1) {
        for (int i = 0; i < n; ++i) {
            if (loaded[i])
                continue;
            load_thumbnail(i);
            if (++k > 2)
                break;
        }
    }
    if (k == 0)
        all_loaded = 1;
    return all_loaded;
}

void lbiemv_timer_step()
{
    // By index: a pass may make or destroy widgets.
    for (std::size_t i = 0; i < lbiemv_registry.size(); ++i) {
        LBIEMV *widget = lbiemv_registry[i];
        if (widget->timer_count != 0)
            widget->load_visible_thumbnails();
    }
}
