#include "storage/folderlisting.h"

#include <QDirIterator>
#include <QElapsedTimer>

#include <algorithm>

#include "model/pathnames.h"

namespace {

// Names in the order a person reads them ("img2" before "img10", case not regarded), a tie
// broken by the names themselves.
template<typename Names> void sort_names(Names &names)
{
    std::sort(names.begin(), names.end(), [](const auto &a, const auto &b) {
        const int c = a.key.compare(b.key);
        return c != 0 ? c < 0 : a.name < b.name;
    });
}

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
    folder_files.clear();
    folder_subfolders.clear();
    QDir::Filters filters = QDir::Files | QDir::Hidden;
    if (with_subfolders)
        filters |= QDir::Dirs | QDir::NoDotAndDotDot;
    reading = std::make_unique<QDirIterator>(reading_folder, filters);
}

void FolderListing::close_folder()
{
    reading.reset();
    sort_names(folder_files);
    for (const Name &file : folder_files)
        found.append(reading_folder + file.name);
    // The sub-folders are read in name order: the first one is taken next.
    sort_names(folder_subfolders);
    for (auto it = folder_subfolders.crbegin(); it != folder_subfolders.crend(); ++it)
        pending.push_back(reading_folder + it->name + QLatin1Char('/'));
    folders_known += int(folder_subfolders.size());
    ++folders_done;
}

bool FolderListing::step(int budget_ms, int max_entries)
{
    QElapsedTimer clock;
    clock.start();
    int entries = 0;
    while (!finished) {
        if (!reading) {
            if (pending.empty()) {
                finished = true;
                break;
            }
            open_next_folder();
        }
        // Entries are read in small runs between looks at the clock.
        for (int n = 0; n < 64 && reading->hasNext(); ++n, ++entries) {
            reading->next();
            const QFileInfo entry = reading->fileInfo();
            if (entry.isDir()) {
                if (!entry.isSymLink())
                    folder_subfolders.push_back({collator.sortKey(entry.fileName()), entry.fileName()});
            } else if (entry.isFile()) {
                folder_files.push_back({collator.sortKey(entry.fileName()), entry.fileName()});
            }
        }
        if (!reading->hasNext())
            close_folder();
        if (clock.elapsed() >= budget_ms || entries >= max_entries)
            break;
    }
    return finished;
}
