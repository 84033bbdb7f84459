#include "storage/folderlisting.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <utility>

#include "model/pathnames.h"
#include "storage/albumfolders.h"
#include "storage/nativepaths.h"
#include "storage/pageprefault.h"

namespace {

// The work of one look at the clock, in comparisons and in names listed.
constexpr int ordering_chunk = 2048;
constexpr int listing_chunk = 512;
constexpr int keying_chunk = 512;
// A folder with this many names makes its paths on large pages.
constexpr std::size_t paths_on_large_pages = 16384;

} // namespace

// An open folder read straight from the directory: Qt's iterators leave out a name that is no
// valid text, and they make a file-information object for each entry.
class DirectoryReader
{
public:
    explicit DirectoryReader(const QByteArray &folder)
        : dir(::opendir(folder.constData()))
    {
    }
    ~DirectoryReader()
    {
        if (dir)
            ::closedir(dir);
    }
    DirectoryReader(const DirectoryReader &) = delete;
    DirectoryReader &operator=(const DirectoryReader &) = delete;

    // Whether the open folder is the library folder.
    bool is_folder(const AlbumLibraryFolder &library) const
    {
        struct stat info;
        return dir && ::fstat(::dirfd(dir), &info) == 0 && library.is_at(info.st_dev, info.st_ino);
    }

    // Links to files count as files; a link to a folder is told apart from the folders in it.
    enum class Kind { file, folder, folder_link, other };
    // The next entry other than "." and ".."; false at the end. The name's bytes stay until the
    // next call.
    bool next(const char *&name, Kind &kind)
    {
        if (!dir)
            return false;
        while (const dirent *entry = ::readdir(dir)) {
            const char *bytes = entry->d_name;
            if (std::strcmp(bytes, ".") == 0 || std::strcmp(bytes, "..") == 0)
                continue;
            kind = kind_of(entry);
            name = bytes;
            return true;
        }
        ::closedir(dir);
        dir = nullptr;
        return false;
    }

private:
    // What a link leads to.
    Kind kind_of_link(const char *name) const
    {
        struct stat info;
        if (::fstatat(::dirfd(dir), name, &info, 0) != 0)
            return Kind::other;
        return S_ISREG(info.st_mode) ? Kind::file : S_ISDIR(info.st_mode) ? Kind::folder_link : Kind::other;
    }

    Kind kind_of(const dirent *entry) const
    {
        if (entry->d_type == DT_REG)
            return Kind::file;
        if (entry->d_type == DT_DIR)
            return Kind::folder;
        if (entry->d_type == DT_LNK)
            return kind_of_link(entry->d_name);
        if (entry->d_type != DT_UNKNOWN)
            return Kind::other;
        // Some file systems do not tell the kind in the directory.
        struct stat info;
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            return Kind::other;
        if (S_ISREG(info.st_mode))
            return Kind::file;
        if (S_ISDIR(info.st_mode))
            return Kind::folder;
        return S_ISLNK(info.st_mode) ? kind_of_link(entry->d_name) : Kind::other;
    }

    DIR *dir = nullptr;
};

FolderListing::FolderListing(const QString &folder, bool with_subfolders)
    : with_subfolders(with_subfolders)
    , library(with_subfolders ? AlbumLibraryFolder::of_current_album() : AlbumLibraryFolder())
{
    if (folder.isEmpty()) {
        finished = true;
        return;
    }
    const QString text = as_folder_text(folder);
    // A folder whose shown name is no valid text is read by its real name.
    pending.push_back({native_path_of(text), text});
}

FolderListing::~FolderListing() = default;

int FolderListing::percent() const
{
    if (finished)
        return 100;
    return std::min(99, folders_done * 100 / std::max(1, folders_known));
}

bool FolderListing::open_next_folder()
{
    reading_folder = pending.back();
    pending.pop_back();
    names.clear();
    name_bytes.clear();
    ranked.clear();
    key_bytes.clear();
    collator_keys.clear();
    short_keys = true;
    listed = 0;
    phase = Phase::reading;
    reading = std::make_unique<DirectoryReader>(reading_folder.native);
    // Nothing below the folder listed is of the library folder: it is not read.
    if (folders_done > 0 && !library.knows_none() && reading->is_folder(library)) {
        reading.reset();
        ++folders_done;
        return false;
    }
    return true;
}

void FolderListing::add_name(const char *bytes, bool folder)
{
    const std::size_t length = std::strlen(bytes);
    const std::size_t offset = name_bytes.size();
    const bool plain = std::all_of(bytes, bytes + length, [](char c) { return (unsigned char)c < 0x80; });
    // A folder of many files grows these onto large pages.
    make_room_on_large_pages(name_bytes, length);
    name_bytes.insert(name_bytes.end(), bytes, bytes + length);
    const auto index = std::uint32_t(names.size());
    make_room_on_large_pages(names, 1);
    names.push_back({std::uint32_t(offset), std::uint32_t(length), plain});
    make_room_on_large_pages(ranked, 1);
    if (short_keys) {
        // A number's key takes two bytes more than its digits.
        make_room_on_large_pages(key_bytes, 3 * length);
        const std::size_t key_offset = key_bytes.size();
        std::uint32_t key_length = 0;
        if (plain && sort_keys.append(QLatin1StringView(bytes, qsizetype(length)), key_bytes, key_length)) {
            // Numbered names share their first eight bytes by the thousand: sixteen decide most.
            std::uint64_t head = 0;
            std::uint64_t next_head = 0;
            for (std::uint32_t n = 0; n < 8; ++n)
                head = (head << 8) | (n < key_length ? key_bytes[key_offset + n] : 0u);
            for (std::uint32_t n = 8; n < 16; ++n)
                next_head = (next_head << 8) | (n < key_length ? key_bytes[key_offset + n] : 0u);
            ranked.push_back({head, next_head, std::uint32_t(key_offset), key_length, index, folder});
            return;
        }
        // The folder is ordered through the collator's keys, made once it is read.
        short_keys = false;
        key_bytes = std::vector<std::uint8_t>();
    }
    ranked.push_back({0, 0, 0, 0, index, folder});
}

QString FolderListing::name_text(std::uint32_t index) const
{
    const Name &name = names[index];
    const char *bytes = name_bytes.data() + name.offset;
    if (name.plain)
        return QString::fromLatin1(bytes, qsizetype(name.length));
    return QFile::decodeName(QByteArray(bytes, qsizetype(name.length)));
}

bool FolderListing::name_less(std::uint32_t a, std::uint32_t b) const
{
    const Name &x = names[a];
    const Name &y = names[b];
    if (!x.plain || !y.plain)
        return name_text(a) < name_text(b);
    // ASCII texts compare as their bytes.
    const int c = std::memcmp(name_bytes.data() + x.offset, name_bytes.data() + y.offset, std::min(x.length, y.length));
    return c != 0 ? c < 0 : x.length < y.length;
}

bool FolderListing::RankedLess::operator()(const Ranked &x, const Ranked &y) const
{
    if (x.folder != y.folder)
        return !x.folder;
    if (collator_keys) {
        const int c = (*collator_keys)[x.index].compare((*collator_keys)[y.index]);
        if (c != 0)
            return c < 0;
        return listing->name_less(x.index, y.index);
    }
    if (x.head != y.head)
        return x.head < y.head;
    if (x.next_head != y.next_head)
        return x.next_head < y.next_head;
    // The keys compare as their bytes, a key that is the start of another first.
    const std::uint32_t common = std::min(x.length, y.length);
    if (common > 16) {
        const int c = std::memcmp(keys + x.offset + 16, keys + y.offset + 16, common - 16);
        if (c != 0)
            return c < 0;
    }
    if (x.length != y.length)
        return x.length < y.length;
    return listing->name_less(x.index, y.index);
}

void FolderListing::make_collator_keys()
{
    const std::size_t end = std::min(names.size(), collator_keys.size() + std::size_t(keying_chunk));
    while (collator_keys.size() < end)
        collator_keys.push_back(sort_keys.collator().sortKey(name_text(std::uint32_t(collator_keys.size()))));
    if (collator_keys.size() < names.size())
        return;
    order.start(std::move(ranked), RankedLess{nullptr, this, &collator_keys});
    ranked = std::vector<Ranked>();
    phase = Phase::ordering;
}

void FolderListing::read_entries(int &entries)
{
    // Entries are read in small runs between looks at the clock.
    const char *name = nullptr;
    DirectoryReader::Kind kind = DirectoryReader::Kind::other;
    bool more = true;
    for (int n = 0; n < 64; ++n, ++entries) {
        more = reading->next(name, kind);
        if (!more)
            break;
        if (kind == DirectoryReader::Kind::file)
            add_name(name, false);
        else if (kind == DirectoryReader::Kind::folder && with_subfolders)
            add_name(name, true);
    }
    if (more)
        return;
    reading.reset();
    if (!short_keys) {
        collator_keys.reserve(names.size());
        phase = Phase::keying;
        return;
    }
    order.start(std::move(ranked), RankedLess{key_bytes.data(), this, nullptr});
    ranked = std::vector<Ranked>();
    phase = Phase::ordering;
}

void FolderListing::list_ordered_names()
{
    const std::vector<Ranked> &ordered = order.order();
    // Room for the folder's files before the first of them, so that the list does not grow (and
    // move) a piece at a time; it grows at least by half, for the folders still to come.
    if (listed == 0) {
        key_bytes = std::vector<std::uint8_t>();
        collator_keys = std::vector<QCollatorSortKey>();
        const qsizetype needed = found.size() + qsizetype(ordered.size());
        if (ordered.size() >= paths_on_large_pages && !heap)
            heap.emplace();
        if (found.capacity() < needed) {
            QStringList grown(storage_on_large_pages<QString>(std::max(needed, found.capacity() + found.capacity() / 2)));
            grown.append(std::move(found));
            found = std::move(grown);
        }
    }
    if (heap)
        heap->ask_for_large_pages_ahead();
    for (int n = 0; n < listing_chunk && listed < ordered.size(); ++n, ++listed) {
        if (ordered[listed].folder)
            break;
        // One allocation for each path: most names are ASCII, their text their bytes.
        const Name &file = names[ordered[listed].index];
        QString path;
        path.reserve(reading_folder.text.size() + qsizetype(file.length));
        path.append(reading_folder.text);
        if (file.plain)
            path.append(QLatin1StringView(name_bytes.data() + file.offset, qsizetype(file.length)));
        else
            path.append(name_text(ordered[listed].index));
        found.append(std::move(path));
    }
    if (listed < ordered.size() && !ordered[listed].folder)
        return;
    // The sub-folders are read in name order: the first one is taken next.
    int subfolders = 0;
    for (auto it = ordered.crbegin(); it != ordered.crend() && it->folder; ++it) {
        const Name &sub = names[it->index];
        pending.push_back({reading_folder.native + QByteArray(name_bytes.data() + sub.offset, qsizetype(sub.length)) + '/',
                           reading_folder.text + name_text(it->index) + QLatin1Char('/')});
        ++subfolders;
    }
    names = std::vector<Name>();
    name_bytes = std::vector<char>();
    order.clear();
    folders_known += subfolders;
    ++folders_done;
    phase = Phase::reading;
}

bool FolderListing::step(int budget_ms, int max_entries)
{
    QElapsedTimer clock;
    clock.start();
    int entries = 0;
    bool opened = false;
    if (!keys_ready && !finished) {
        sort_keys.prepare();
        keys_ready = true;
        if (clock.elapsed() >= budget_ms)
            return finished;
    }
    while (!finished) {
        switch (phase) {
        case Phase::reading:
            if (!reading) {
                if (pending.empty()) {
                    finished = true;
                    heap.reset();
                    break;
                }
                if (folder_per_step && opened)
                    return finished;
                opened = true;
                if (!open_next_folder())
                    break;
            }
            read_entries(entries);
            break;
        case Phase::keying:
            make_collator_keys();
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

QStringList subfolder_names(const QString &folder)
{
    QStringList names;
    DirectoryReader reader(native_path_of(as_folder_text(folder)));
    const char *bytes = nullptr;
    DirectoryReader::Kind kind = DirectoryReader::Kind::other;
    while (reader.next(bytes, kind))
        if (kind == DirectoryReader::Kind::folder || kind == DirectoryReader::Kind::folder_link)
            names.append(QFile::decodeName(bytes));
    return names;
}

std::vector<FolderEntryName> folder_entry_names(const QString &folder, bool sorted)
{
    std::vector<FolderEntryName> entries;
    const QByteArray native = native_path_of(as_folder_text(folder));
    DIR *dir = native.isEmpty() ? nullptr : ::opendir(native.constData());
    if (!dir)
        return entries;
    while (const dirent *entry = ::readdir(dir)) {
        const char *bytes = entry->d_name;
        if (std::strcmp(bytes, ".") == 0 || std::strcmp(bytes, "..") == 0)
            continue;
        // The directory tells the kind, but for some file systems.
        bool folder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info;
            folder = ::fstatat(::dirfd(dir), bytes, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
        }
        entries.push_back({QFile::decodeName(bytes), folder});
    }
    ::closedir(dir);
    if (!sorted)
        return entries;
    std::sort(entries.begin(), entries.end(), [](const FolderEntryName &a, const FolderEntryName &b) {
        const int c = a.name.compare(b.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.name < b.name;
    });
    return entries;
}
