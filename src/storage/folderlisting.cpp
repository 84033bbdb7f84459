#include "storage/folderlisting.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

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

// An open folder read straight from the directory: Qt's iterators leave out a name that is no
// valid text, and they make a file-information object for each entry.
struct FolderListing::Reader
{
    explicit Reader(const QByteArray &folder)
        : dir(::opendir(folder.constData()))
    {
    }
    ~Reader()
    {
        if (dir)
            ::closedir(dir);
    }
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    enum class Kind { file, folder, other };
    // The next entry other than "." and ".."; false at the end. Links to files count as files,
    // links to folders as neither.
    bool next(QByteArray &name, Kind &kind)
    {
        if (!dir)
            return false;
        while (const dirent *entry = ::readdir(dir)) {
            const char *bytes = entry->d_name;
            if (std::strcmp(bytes, ".") == 0 || std::strcmp(bytes, "..") == 0)
                continue;
            kind = kind_of(entry);
            name = QByteArray(bytes);
            return true;
        }
        ::closedir(dir);
        dir = nullptr;
        return false;
    }

private:
    Kind kind_of(const dirent *entry) const
    {
        if (entry->d_type == DT_REG)
            return Kind::file;
        if (entry->d_type == DT_DIR)
            return Kind::folder;
        struct stat info;
        if (entry->d_type == DT_LNK) {
            // A link is listed when it leads to a file; a link to a folder is not entered.
            if (::fstatat(::dirfd(dir), entry->d_name, &info, 0) != 0)
                return Kind::other;
            return S_ISREG(info.st_mode) ? Kind::file : Kind::other;
        }
        if (entry->d_type != DT_UNKNOWN)
            return Kind::other;
        // Some file systems do not tell the kind in the directory.
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            return Kind::other;
        if (S_ISREG(info.st_mode))
            return Kind::file;
        if (S_ISDIR(info.st_mode))
            return Kind::folder;
        if (S_ISLNK(info.st_mode) && ::fstatat(::dirfd(dir), entry->d_name, &info, 0) == 0
            && S_ISREG(info.st_mode))
            return Kind::file;
        return Kind::other;
    }

    DIR *dir = nullptr;
};

FolderListing::FolderListing(const QString &folder, bool with_subfolders)
    : with_subfolders(with_subfolders)
    , collator(name_collator())
{
    if (folder.isEmpty()) {
        finished = true;
        return;
    }
    const QString text = as_folder_text(folder);
    pending.push_back({QFile::encodeName(text), text});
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
    reading = std::make_unique<Reader>(reading_folder.native);
}

void FolderListing::read_entries(int &entries)
{
    // Entries are read in small runs between looks at the clock.
    QByteArray name;
    Reader::Kind kind = Reader::Kind::other;
    bool more = true;
    for (int n = 0; n < 64; ++n, ++entries) {
        more = reading->next(name, kind);
        if (!more)
            break;
        if (kind == Reader::Kind::file) {
            const QString text = QFile::decodeName(name);
            names.push_back({collator.sortKey(text), text, QByteArray(), false});
        } else if (kind == Reader::Kind::folder && with_subfolders) {
            const QString text = QFile::decodeName(name);
            names.push_back({collator.sortKey(text), text, name, true});
        }
    }
    if (more)
        return;
    reading.reset();
    // Names in the order a person reads them ("img2" before "img10", case not regarded), a tie
    // broken by the names themselves; the files before the sub-folders.
    order.start(int(names.size()), [this](int a, int b) {
        const Name &x = names[std::size_t(a)];
        const Name &y = names[std::size_t(b)];
        if (x.folder != y.folder)
            return !x.folder;
        const int c = x.key->compare(*y.key);
        return c != 0 ? c < 0 : x.name < y.name;
    });
    phase = Phase::ordering;
}

void FolderListing::list_ordered_names()
{
    const std::vector<int> &ordered = order.order();
    // Room for the folder's files before the first of them, so that the list does not grow (and
    // move) a piece at a time; it grows at least by half, for the folders still to come.
    if (listed == 0) {
        const qsizetype needed = found.size() + qsizetype(ordered.size());
        if (found.capacity() < needed)
            found.reserve(std::max(needed, found.capacity() + found.capacity() / 2));
    }
    for (int n = 0; n < listing_chunk && listed < ordered.size(); ++n, ++listed) {
        Name &file = names[std::size_t(ordered[listed])];
        if (file.folder)
            break;
        found.append(reading_folder.text + file.name);
        // Let go a little at a time: 200,000 names freed at once would hold the window up.
        file.key.reset();
        file.name = QString();
    }
    if (listed < ordered.size() && !names[std::size_t(ordered[listed])].folder)
        return;
    // The sub-folders are read in name order: the first one is taken next.
    int subfolders = 0;
    for (auto it = ordered.crbegin(); it != ordered.crend() && names[std::size_t(*it)].folder; ++it) {
        const Name &sub = names[std::size_t(*it)];
        pending.push_back({reading_folder.native + sub.native + '/', reading_folder.text + sub.name + QLatin1Char('/')});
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
    if (!collator_ready && !finished) {
        collator.sortKey(QStringLiteral("0"));
        collator_ready = true;
        if (clock.elapsed() >= budget_ms)
            return finished;
    }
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
