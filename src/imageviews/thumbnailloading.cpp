/*
 * Fills a thumbnail view in two stages: placeholders are appended in bulk, then a callback loads
 * entries whose flag is still 0, up to a limit. The loading function only reads the flags; the
 * callback has to set them, or the next pass would load the same entries again.
 */
#include "imageviews/thumbnailloading.h"

#include <QString>

#include <algorithm>

#include "imageviews/thumbnailview.h"
#include "imageviews/thumbnailwaittexts.h"
#include "model/messagebox.h"
#include "model/waitwindow.h"
#include "services/heartbeatstate.h"

namespace {

constexpr int progress_wait_above = 297;
constexpr int progress_step = 100;

} // namespace

int append_placeholders(ThumbnailView *view, int count, PlaceholderCount counting)
{
    const bool progress = count > progress_wait_above;
    if (progress)
        show_wait(picture_set_wait_text(count));
    suppress_idle_polling(true);
    view->reserve_images(view->image_count() + count);
    int made = count;
    if (!progress) {
        view->append_images(count);
    } else {
        // A hundred at a time: the view lays itself out once per batch, not once per picture.
        for (int done = 0; done < count;) {
            const int batch = std::min(progress_step, count - done);
            view->append_images(batch);
            done += batch;
            // A short batch is the last one and ends the run without an update: 350 pictures give
            // updates at 100, 200 and 300, then 50 more are appended.
            if (batch < progress_step)
                break;
            const int i = done - 1; // the index of the last one made
            if (counting == PlaceholderCount::made && done == count)
                continue;
            const int shown = counting == PlaceholderCount::made ? done : i;
            // With 400 pictures, after the second batch i is 199, and 49.75 + 0.5 is cut to 50
            // percent.
            const int percent = int(double(i) / count * 100 + 0.5);
            if (update_wait(QString::number(shown), 0, percent) == 2) {
                // The batches already appended stay in the view, so the caller must cut its own
                // lists to this number.
                made = done;
                show_message(interrupted_loading_text(made, count));
                break;
            }
        }
    }
    // The breaks above leave only the loop, so polling resumes after Esc too.
    suppress_idle_polling(false);
    return made;
}

int load_unloaded_thumbnails(const std::vector<int> &loaded, int n, int loads, int until,
                             const ThumbnailView *in_sight_of, const std::function<void(int)> &load)
{
    n = std::min(n, int(loaded.size()));
    if (in_sight_of) {
        // Only the cells in sight are looked at: a long list costs nothing for its unseen part.
        for (const int i : in_sight_of->indexes_in_sight()) {
            // The first index at or past n ends the whole walk, not just that entry.
            if (loads >= until || i >= n)
                break;
            if (loaded[i])
                continue;
            load(i);
            ++loads;
        }
        return loads;
    }
    for (int i = 0; i < n && loads < until; ++i) {
        if (loaded[i])
            continue;
        load(i);
        ++loads;
    }
    return loads;
}
