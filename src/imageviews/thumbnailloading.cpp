#include "imageviews/thumbnailloading.h"

#include <QString>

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
    int made = count;
    for (int i = 0; i < count; ++i) {
        view->append_image();
        if (!progress || (i + 1) % progress_step != 0)
            continue;
        if (counting == PlaceholderCount::made && i + 1 == count)
            continue;
        const int shown = counting == PlaceholderCount::made ? i + 1 : i;
        const int percent = int(double(i) / count * 100 + 0.5);
        if (update_wait(QString::number(shown), 0, percent) == 2) {
            made = i + 1;
            show_message(interrupted_loading_text(made, count));
            break;
        }
    }
    suppress_idle_polling(false);
    return made;
}

int load_unloaded_thumbnails(const std::vector<int> &loaded, int n, int loads, int until,
                             const ThumbnailView *in_sight_of, const std::function<void(int)> &load)
{
    for (int i = 0; i < n && loads < until; ++i) {
        if (loaded[i] || (in_sight_of && in_sight_of->image_visibility(i) == 0))
            continue;
        load(i);
        ++loads;
    }
    return loads;
}
