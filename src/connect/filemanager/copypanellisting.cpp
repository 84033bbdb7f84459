#include "connect/filemanager/copypanellisting.h"

#include <QElapsedTimer>

#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvpassbatch.h"
#include "model/accessors.h"
#include "model/pathnames.h"
#include "storage/attachedfileindex.h"
#include "storage/filekinds.h"
#include "storage/folderlisting.h"
#include "storage/folderscan.h"

CopyPanelListing::CopyPanelListing(LBIEMV &list)
    : list(list)
{
    ticks.setInterval(0);
    connect(&ticks, &QTimer::timeout, this, [this] {
        if (step())
            emit finished();
    });
}

CopyPanelListing::~CopyPanelListing() = default;

void CopyPanelListing::start(const QString &folder)
{
    stop();
    listing = std::make_unique<FolderListing>(folder, false);
    lookup = std::make_unique<AttachedFileLookup>();
    added = 0;
    if (!attached_index_valid)
        build_attached_file_index();
    // A shown list lays all its lines out again after every step; it shows once it is filled,
    // as a list filled in one go does.
    list.hide();
    ticks.start();
}

void CopyPanelListing::stop()
{
    ticks.stop();
    listing.reset();
    lookup.reset();
    list.show();
}

bool CopyPanelListing::step()
{
    if (!listing)
        return true;
    // One step reads or adds, the two together within the step's time: a step that read many
    // names leaves their adding to the next steps.
    QElapsedTimer clock;
    clock.start();
    if (added >= int(listing->paths().size()) && !listing->done())
        listing->step(step_milliseconds, step_entries);
    add_files(clock);
    const bool done = listing->done() && added >= int(listing->paths().size());
    if (done)
        stop();
    return done;
}

void CopyPanelListing::add_files(const QElapsedTimer &clock)
{
    const QStringList &paths = listing->paths();
    const int upto = int(paths.size());
    if (added >= upto)
        return;
    LBIEMV::PassBatch batch(list);
    // The clock is read once every few files: reading it costs more than some files do.
    while (added < upto && (added % 64 != 0 || clock.elapsed() < step_milliseconds)) {
        const QString &path = paths[added++];
        const int kind = file_kind_of_path(path);
        if (extension_in_skip_list(path) || kind < 0)
            continue;
        int row_list = 0;
        int row = 0;
        if (find_attached_file(path, kind, row_list, row, false, *lookup))
            list.add_entry(row_title(row_list, row), row_list, row, path, 0);
        else
            list.add_entry(name_part_of(path), 0, 0, path, 0);
    }
}
