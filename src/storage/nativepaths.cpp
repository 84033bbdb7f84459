/*
 * Turns paths held as text into the bytes the file system knows, answers questions about what is
 * on disk, and percent-encodes path bytes for URLs. The disk checks all go through native_path_of,
 * which encodes an ordinary path directly and searches folders only for parts holding U+FFFD. An
 * empty result means such a part fits several names; stat and lstat fail on it, so the checks
 * answer false.
 */
#include "storage/nativepaths.h"

#include <QFile>
#include <QStringList>

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

namespace {

constexpr char16_t replacement_character = 0xFFFD;

struct DirCloser
{
    // unique_ptr skips its deleter for a null pointer, so a failed opendir never reaches closedir.
    void operator()(DIR *dir) const { ::closedir(dir); }
};

// The one real name in the folder that reads as the shown name; "" for several, and the shown
// name's own bytes for none.
QByteArray real_name_in(const QByteArray &folder, const QString &shown)
{
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.constData()));
    if (!dir)
        return QFile::encodeName(shown);
    QByteArray found;
    int matches = 0;
    while (const dirent *entry = ::readdir(dir.get())) {
        const QByteArray name(entry->d_name);
        // Decoding can turn different bytes into the same U+FFFD, so two entries may both match;
        // the scan therefore runs to the end and counts them.
        if (QFile::decodeName(name) != shown)
            continue;
        found = name;
        ++matches;
    }
    if (matches == 0)
        return QFile::encodeName(shown);
    return matches == 1 ? found : QByteArray();
}

// Whether a byte stays itself in a URL's path.
constexpr bool stays_in_url(uchar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~' || c == '/';
}

} // namespace

// Must agree with write_percent_encoded byte for byte, since the buffer is sized from it: "a b"
// gives 3 + 2 = 5, for "a%20b".
qsizetype percent_encoded_size(QByteArrayView path)
{
    qsizetype size = path.size();
    for (const char c : path)
        if (!stays_in_url(uchar(c)))
            size += 2;
    return size;
}

char *write_percent_encoded(QByteArrayView path, char *to)
{
    static constexpr char hex_digits[] = "0123456789ABCDEF";
    for (const char c : path) {
        // Plain char may be signed; unsigned, byte 0xD0 gives the indexes 13 and 0, hence "%D0".
        const uchar u = uchar(c);
        if (stays_in_url(u)) {
            *to++ = c;
        } else {
            *to++ = '%';
            *to++ = hex_digits[u >> 4];
            *to++ = hex_digits[u & 0xF];
        }
    }
    return to;
}

QByteArray percent_encoded_path(QByteArrayView path)
{
    QByteArray encoded(percent_encoded_size(path), Qt::Uninitialized);
    write_percent_encoded(path, encoded.data());
    return encoded;
}

QByteArray without_closing_slashes(QByteArray path)
{
    // The size test keeps the root: "/a//" becomes "/a", while "//" stops at "/".
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

bool is_file_on_disk(const QString &path)
{
    struct stat info;
    return ::stat(native_path_of(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool is_folder_on_disk(const QString &path)
{
    struct stat info;
    return !path.isEmpty() && ::stat(native_path_of(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool entry_exists_on_disk(const QString &path)
{
    struct stat info;
    // lstat does not follow links, so a link whose target is gone still counts as an entry.
    return !path.isEmpty() && ::lstat(native_path_of(path).constData(), &info) == 0;
}

bool same_folder_on_disk(const QString &a, const QString &b)
{
    struct stat first;
    struct stat second;
    // Device and inode together identify one folder however it is spelled or linked; testing the
    // first for S_ISDIR covers both once they match.
    return !a.isEmpty() && !b.isEmpty() && ::stat(native_path_of(a).constData(), &first) == 0
        && ::stat(native_path_of(b).constData(), &second) == 0 && S_ISDIR(first.st_mode)
        && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool path_shows_undecodable_name(const QString &path)
{
    return path.contains(QChar(replacement_character));
}

QByteArray native_path_of(const QString &path)
{
    if (!path_shows_undecodable_name(path))
        return QFile::encodeName(path);
    // Part by part from the root, so that a folder that is no valid text is found as well.
    const QStringList parts = path.split(QLatin1Char('/'));
    QByteArray native;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        QByteArray bytes;
        if (!part.contains(QChar(replacement_character))) {
            bytes = QFile::encodeName(part);
        } else {
            // The first part of a relative path is in the working folder, of "/x" in the root.
            bytes = real_name_in(i == 0 ? QByteArray(".") : native.isEmpty() ? QByteArray("/") : native, part);
            if (bytes.isEmpty())
                return QByteArray();
        }
        // "/x" splits into "" and "x", so the empty first part adds nothing and this slash
        // restores the root.
        if (i > 0)
            native += '/';
        native += bytes;
    }
    return native;
}
