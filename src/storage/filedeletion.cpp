#include "storage/filedeletion.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/messagebox.h"
#include "model/programsettings.h"
#include "storage/albumfolders.h"
#include "storage/filetrash.h"
#include "storage/folderlisting.h"
#include "storage/nativepaths.h"
#include "storage/pathtexts.h"
#include "texts/catalogue_texts.h"

namespace {
// The trash can refuse a file (no trash folder on its volume, no room, no permission); the user
// then decides whether it goes for good.
const QString trash_refused_text = QStringLiteral("Не удалось переместить файл в корзину\n\n");
const QString delete_for_good_text = QStringLiteral("\n\nУничтожить файл без возможности восстановления?");

// By the real bytes of a name that is no valid text, as the listing showed it.
bool exists_as_entry(const QString &path)
{
    struct stat info;
    return ::lstat(native_path_of(path).constData(), &info) == 0;
}

bool remove_for_good(const QString &path)
{
    return ::unlink(native_path_of(path).constData()) == 0;
}

// Whether the folder the file lies in lets its names go.
bool folder_lets_names_go(const QString &path)
{
    QByteArray folder = native_path_of(folder_part_of(path));
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    return ::access(folder.isEmpty() ? "." : folder.constData(), W_OK | X_OK) == 0;
}

// declined: set when the user refused to delete a file the trash would not take. native: the
// path's bytes on disk (native_path_of) where the caller has them already.
bool remove_file_asking(const QString &path, const QByteArray *native, bool *declined, TrashPlaces &trash)
{
    QString p = path;
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    if (!program_settings().delete_to_recycle_bin)
        return native ? ::unlink(native->constData()) == 0 : remove_for_good(p);
    if (native ? move_to_trash(p, *native, trash) : move_to_trash(p, trash))
        return true;
    // Where the folder keeps its names, deleting for good could not do better than the trash.
    if (!exists_as_entry(p) || !folder_lets_names_go(p))
        return false;
    if (!ask_custom(3, t_unichtozhit_fajl, t_otmena, trash_refused_text + p + delete_for_good_text)) {
        if (declined)
            *declined = true;
        return false;
    }
    return remove_for_good(p);
}
} // namespace

bool make_file_writable(bool ask, const QString &path)
{
    if (QFile::permissions(path) & QFileDevice::WriteOwner)
        return true;
    if (ask && program_settings().ask_before_unprotect
        && !ask_yes_no(t_fajl_tolko_dlya_chteniya_izmenit_na_vozmozhnost_zapisi))
        return false;
    if (!QFile::setPermissions(path,
                               QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::WriteUser)) {
        if (program_settings().file_messages_on)
            show_message(t_ne_udalos_izmenit_prava_na_zapis_fajla);
        return false;
    }
    if (ask && program_settings().ask_before_unprotect
        && !ask_yes_no(t_vydavat_preduprezhdenie_o_podtverzhdenii_udaleniya_fajla_tolko_dlya))
        program_settings().ask_before_unprotect = false;
    return true;
}

bool remove_file(const QString &path)
{
    TrashPlaces trash;
    return remove_file_asking(path, nullptr, nullptr, trash);
}

namespace {
const QLatin1String companion_extension(".THM");

// The names of the folder's files a companion is looked for among, by name.
QStringList companion_candidates(const QString &folder)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    return dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A name a companion may have: any name and the extension in any case.
bool companion_name(const QString &name)
{
    return name.endsWith(companion_extension, Qt::CaseInsensitive);
}

// Whether some name in the folder is a companion's, told by the names' bytes: a name that is no
// valid text shows its ASCII bytes as themselves, and no other character is ".THM" in any case.
bool holds_companion_names(const QString &folder)
{
    const QByteArray native = native_path_of(as_folder_text(folder));
    DIR *dir = native.isEmpty() ? nullptr : ::opendir(native.constData());
    if (!dir)
        return false;
    bool found = false;
    while (const dirent *entry = ::readdir(dir)) {
        const std::size_t size = std::strlen(entry->d_name);
        const char *end = entry->d_name + size;
        if (size >= 4 && end[-4] == '.' && (end[-3] | 0x20) == 't' && (end[-2] | 0x20) == 'h'
            && (end[-1] | 0x20) == 'm') {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}
} // namespace

// The ".THM" companion by its exact name, else the first of the folder's names in another case.
QString companion_file_of(const QString &path)
{
    const QString folder = folder_part_of(path);
    const QString stem = file_name_of_path(path);
    const QString exact = folder + stem + companion_extension;
    if (exists_as_entry(exact) && exact != path)
        return exact;
    for (const QString &name : companion_candidates(folder))
        if (name.size() == stem.size() + companion_extension.size() && name.startsWith(stem)
            && companion_name(name) && folder + name != path && exists_as_entry(folder + name))
            return folder + name;
    return QString();
}

FileDeletionRun::Folder &FileDeletionRun::folder_of(const QString &path)
{
    const QStringView text = QStringView(path).first(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (!any_folder || text != last.text) {
        last = Folder();
        last.text = text.toString();
        const auto names = folders.find(last.text);
        if (names != folders.end())
            last.names = &names->second;
        any_folder = true;
    }
    return last;
}

FileDeletionRun::FolderNames &FileDeletionRun::names_of(const QString &folder)
{
    auto names = folders.find(folder);
    if (names == folders.end()) {
        FolderNames read;
        const QString listed = folder.isEmpty() ? QStringLiteral("./") : folder;
        // A folder without companions is asked nothing by name: its names are not made texts.
        read.companion_names = holds_companion_names(listed);
        if (read.companion_names) {
            const std::vector<FolderEntryName> entries = folder_entry_names(listed, false);
            read.all.reserve(qsizetype(entries.size()));
            for (const FolderEntryName &entry : entries)
                read.all.insert(entry.name);
        }
        names = folders.emplace(folder, std::move(read)).first;
    }
    if (any_folder && last.text == folder)
        last.names = &names->second;
    return names->second;
}

QByteArray FileDeletionRun::native_in(const QString &path, Folder &folder)
{
    if (!folder.native_known) {
        folder.plain = !path_shows_undecodable_name(folder.text);
        if (folder.plain)
            folder.native = QFile::encodeName(folder.text);
        folder.native_known = true;
    }
    const QStringView name = QStringView(path).sliced(folder.text.size());
    if (!folder.plain || name.contains(QChar::ReplacementCharacter))
        return native_path_of(path);
    // The text encodes part by part; a name of ASCII characters (as cameras name files) is its bytes.
    if (!QtPrivate::isAscii(name))
        return folder.native + QFile::encodeName(name.toString());
    QByteArray native(folder.native.size() + name.size(), Qt::Uninitialized);
    char *to = std::copy(folder.native.cbegin(), folder.native.cend(), native.data());
    for (const QChar c : name)
        *to++ = char(c.unicode());
    return native;
}

QString FileDeletionRun::companion_of(const QString &path)
{
    return companion_in(path, folder_of(path));
}

QString FileDeletionRun::companion_in(const QString &path, Folder &place)
{
    if (!place.names)
        names_of(place.text);
    FolderNames &names = *place.names;
    if (!names.companion_names)
        return QString();
    const QString &folder = place.text;
    const QString stem = file_name_of_path(path);
    const QString wanted = stem + companion_extension;
    if (names.all.contains(wanted)) {
        const QString exact = folder + wanted;
        if (exact != path && exists_as_entry(exact))
            return exact;
    }
    if (!names.listed) {
        for (const QString &name : companion_candidates(folder))
            if (companion_name(name))
                names.companions[name.chopped(companion_extension.size())].append(name);
        names.listed = true;
    }
    const auto companions = names.companions.constFind(stem);
    if (companions != names.companions.cend())
        for (const QString &name : *companions)
            if (folder + name != path && exists_as_entry(folder + name))
                return folder + name;
    return QString();
}

void FileDeletionRun::gone(const QString &path, Folder &place)
{
    if (!place.names || !place.names->companion_names)
        return;
    FolderNames &names = *place.names;
    const QString name = path.mid(place.text.size());
    names.all.remove(name);
    if (names.listed && companion_name(name)) {
        const auto companions = names.companions.find(name.chopped(companion_extension.size()));
        if (companions != names.companions.end())
            companions->removeOne(name);
    }
}

bool delete_file_to_recycle_bin(const QString &path, bool companion)
{
    FileDeletionRun run;
    return run.delete_file(path, companion);
}

bool FileDeletionRun::delete_file(const QString &path, bool companion)
{
    if (standard.holds(path))
        return false;
    bool declined = false;
    // Found once for the files of a folder: its names and its bytes on disk.
    Folder &place = folder_of(path);
    const bool by_bytes = !path.endsWith(QLatin1Char('/'));
    const QByteArray native = by_bytes ? native_in(path, place) : QByteArray();
    bool removed = remove_file_asking(path, by_bytes ? &native : nullptr, &declined, trash);
    // A file that is not there is removed by nothing and asked about by nothing: its companion
    // stays then. Asked only now, as most files go at the first try.
    if (!removed && !exists_as_entry(path))
        return false;
    if (!removed && !declined) {
        // A read-only file, or one in a read-only folder of the user's, as a copy from a CD is:
        // opened as the read-only attribute is cleared. What stays gets its mode back.
        const QByteArray native = native_path_of(path);
        struct stat before;
        const bool known = ::stat(native.constData(), &before) == 0;
        OpenedFolders folder;
        folder.open(folder_part_of(path));
        make_file_writable(false, path);
        removed = remove_file_asking(path, nullptr, &declined, trash);
        struct stat after;
        if (!removed && known && ::stat(native.constData(), &after) == 0 && after.st_ino == before.st_ino
            && (after.st_mode & 07777) != (before.st_mode & 07777))
            ::chmod(native.constData(), before.st_mode & 07777);
    }
    if (removed)
        gone(path, place);
    if (companion) {
        const QString thm = companion_in(path, place);
        if (!thm.isEmpty())
            delete_file(thm, false);
    }
    return removed;
}

bool delete_file_with_companion(const QString &path)
{
    return delete_file_to_recycle_bin(path, true);
}
