#include <QElapsedTimer>

#include "editing/filelists/sef.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/waitwindow.h"
#include "storage/attachedfileindex.h"
#include "storage/folderlisting.h"
#include "storage/removablevolumes.h"
#include "texts/catalogue_texts.h"

namespace {

// A listing works this long (or listing_step_entries entries) between two looks at the window's
// events.
constexpr int step_milliseconds = 20;
// More files than this are listed under the wait window.
constexpr int quiet_listing_limit = 300;

// The wait window of a listing in steps: after each step the progress goes to the wait window,
// which lets the window's events through and tells whether Esc was pressed.
class ListingSteps
{
public:
    ListingSteps() { clock.start(); }
    // One more entry done; true when the step's time or its entries are used up.
    bool entry_done() { return ++entries >= listing_step_entries || clock.elapsed() >= step_milliseconds; }
    // Shows the progress; true when the user broke the listing off.
    bool report(const QString &detail, int percent)
    {
        clock.restart();
        entries = 0;
        return update_wait(detail, 0, std::max(1, std::min(100, percent))) == 2;
    }

private:
    QElapsedTimer clock;
    int entries = 0;
};

// The list's entries from `from` on in the strip, in steps under the wait window when the list
// is long; done_before and work place the steps in the percentage. False when Esc broke it off.
bool show_entries(SEF &list, LBIEMV *strip, ListingSteps &steps, bool long_listing, int done_before, int work)
{
    list.owner = strip;
    strip->clear();
    sef_count(list);
    strip->reserve_entries(list.count);
    bool broken = false;
    for (int i = 0; i < list.count && !broken; ++i) {
        strip->add_entry(sef_display_text(list, i, true), list.lists[size_t(i)], list.rows[size_t(i)],
                         list.paths[size_t(i)], 0);
        if (long_listing && steps.entry_done())
            broken = steps.report(QString(), (done_before + i + 1) * 100 / std::max(1, work));
    }
    strip->count();
    return !broken;
}

} // namespace

int sef_show_in_strip(SEF &list, LBIEMV *strip)
{
    list.owner = strip;
    if (!strip)
        return 0;
    const bool long_listing = int(list.kinds.size()) > quiet_listing_limit;
    if (long_listing)
        show_wait(t_formirovanie_spiska);
    ListingSteps steps;
    show_entries(list, strip, steps, long_listing, 0, int(list.kinds.size()));
    if (long_listing)
        close_wait();
    return strip->count();
}

int sef_fill_from_folder(SEF &list, const QString &folder, bool clear_first, bool with_subfolders,
                         LBIEMV *strip)
{
    if (clear_first)
        sef_clear(list);
    if (list.filled)
        return list.count;
    if (strip && !strip->is_created())
        return 0;

    // The folder's files. A listing with its sub-folders always shows what it does; a single
    // folder only when it takes longer than one step.
    FolderListing listing(folder, with_subfolders);
    const QString search_text = t_poisk_fajlov_v_papke + QLatin1Char(' ') + folder;
    bool wait_shown = false;
    if (with_subfolders) {
        show_wait(search_text);
        wait_shown = true;
    }
    ListingSteps steps;
    bool broken = false;
    while (!broken && !listing.step(step_milliseconds, listing_step_entries)) {
        if (!wait_shown) {
            show_wait(search_text);
            wait_shown = true;
        }
        broken = steps.report(QString::number(listing.paths().size()), listing.percent());
    }
    if (wait_shown)
        close_wait();

    const QStringList &paths = listing.paths();
    const int total = int(paths.size());
    const bool long_listing = total > quiet_listing_limit;
    // The index of connected files, when it is to be built, shows and closes a wait window of
    // its own: built first, it leaves the listing's wait window standing.
    if (!broken && total > 0 && !attached_index_valid)
        build_attached_file_index();
    if (long_listing && !broken)
        show_wait(t_formirovanie_spiska);
    // Each file is looked up in the archive, then shown in the strip: the two halves of the
    // percentage.
    const int work = strip ? 2 * total : total;
    // The mount table is read once for the whole listing, not once a file outside the Album.
    SefListingScratch scratch;
    sef_reserve(list, int(list.kinds.size()) + total);
    for (int i = 0; i < total && !broken; ++i) {
        sef_add_path(list, paths[i], scratch);
        if (long_listing && steps.entry_done())
            broken = steps.report(QString(), (i + 1) * 100 / std::max(1, work));
    }
    if (strip && !broken)
        broken = !show_entries(list, strip, steps, long_listing, total, work);
    if (long_listing)
        close_wait();
    if (broken) {
        // Broken off: nothing half-listed is taken for the folder's files.
        sef_clear(list);
        if (strip)
            strip->clear();
        return 0;
    }
    sef_count(list);
    list.filled = 1;
    return list.count;
}
