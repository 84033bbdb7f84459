#include "storage/folderlisting.h"

#include <QDirIterator>
#include <QElapsedTimer>

#include <algorithm>

#include "model/pathnames.h"

namespace {

// The work of one look at the clock, in comparisons and in names listed.
constexpr int ordering_chunk = 2048;
constexpr int listing_chunk = 512;

// A collator of the C locale compares plain character codes and knows no numbers.
QCollator name_collator()
{
    QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

FolderListing::FolderListing(const QString &folder, bool with_subfolders)
    : with_subfolders(with_subfolders)
    , collator(name_collator())
{
    if (folder.isEmpty()) {
        finished = true;
        return;
    }
    pending.push_back(as_folder_text(folder));
}

FolderListing::~FolderListing() = default;

int FolderListing::percent() const
{
    if (finished)
        return 100;
    return std::min(99, folders_done * 100 / std::max(1, folders_known));
}

void FolderListing::open_next_folder()
{
    reading_folder = pending.back();
    pending.pop_back();
    names.clear();
    listed = 0;
    phase = Phase::reading;
    QDir::Filters filters = QDir::Files | QDir::Hidden;
    if (with_subfolders)
        filters |= QDir::Dirs | QDir::NoDotAndDotDot;
    reading = std::make_unique<QDirIterator>(reading_folder, filters);
}

void FolderListing::read_entries(int &entries)
{
    // Entries are read in small runs between looks at the clock.
    for (int n = 0; n < 64 && reading->hasNext(); ++n, ++entries) {
        reading->next();
        const QFileInfo entry = reading->fileInfo();
        if (entry.isDir()) {
            if (!entry.isSymLink())
                names.push_back({collator.sortKey(entry.fileName()), entry.fileName(), true});
        } else if (entry.isFile()) {
            names.push_back({collator.sortKey(entry.fileName()), entry.fileName(), false});
        }
    }
    if (reading->hasNext())
        return;
    reading.reset();
    // Names in the order a person reads them ("img2" before "img10", case not regarded), a tie
    // broken by the names themselves; the files before the sub-folders.
    order.start(int(names.size()), [this](int a, int b) {
        const Name &x = names[std::size_t(a)];
        const Name &y = names[std::size_t(b)];
        if (x.folder != y.folder)
            return !x.folder;
        const int c = x.key.compare(y.key);
        return c != 0 ? c < 0 : x.name < y.name;
    });
    phase = Phase::ordering;
}

void FolderListing::list_ordered_names()
{
    const std::vector<int> &ordered = order.order();
    for (int n = 0; n < listing_chunk && listed < ordered.size(); ++n, ++listed) {
        const Name &file = names[std::size_t(ordered[listed])];
        if (file.folder)
            break;
        found.append(reading_folder + file.name);
    }
    if (listed < ordered.size() && !names[std::size_t(ordered[listed])].folder)
        return;
    // The sub-folders are read in name order: the first one is taken next.
    int subfolders = 0;
    for (auto it = ordered.crbegin(); it != ordered.crend() && names[std::size_t(*it)].folder; ++it) {
        pending.push_back(reading_folder + names[std::size_t(*it)].name + QLatin1Char('/'));
        ++subfolders;
    }
    names.clear();
    folders_known += subfolders;
    ++folders_done;
    phase = Phase::reading;
}

bool FolderListing::step(int budget_ms, int max_entries)
{
    QElapsedTimer clock;
    clock.start();
    int entries = 0;
    while (!finished) {
        switch (phase) {
        case Phase::reading:
            if (!reading) {
                if (pending.empty()) {
                    finished = true;
                    break;
                }
                open_next_folder();
            }
            read_entries(entries);
            break;
        case Phase::ordering:
            if (order.advance(ordering_chunk))
                phase = Phase::listing;
            break;
        case Phase::listing:
            list_ordered_names();
            break;
        }
        if (clock.elapsed() >= budget_ms || entries >= max_entries)
            break;
    }
    return finished;
}
