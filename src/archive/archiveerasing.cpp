#include "archive/archiveerasing.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <fcntl.h>
#include <unistd.h>

#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "storage/archivefiles.h"
#include "storage/derivedrepair.h"
#include "storage/filedeletion.h"
#include "storage/folderscan.h"
#include "storage/startupphoto.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int named_leftovers = 4;

QString small_photo_folder()
{
    QString folder = current_archive().small_photo_dir;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// The small-photo folder held open while its files go: each is removed by its name in it, with
// no path to walk again and no QFile, which would cost more than the deletion itself.
class OpenSmallPhotoFolder
{
public:
    explicit OpenSmallPhotoFolder(const QString &folder)
        : descriptor(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~OpenSmallPhotoFolder()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    OpenSmallPhotoFolder(const OpenSmallPhotoFolder &) = delete;
    OpenSmallPhotoFolder &operator=(const OpenSmallPhotoFolder &) = delete;

    bool remove(const QString &name) const
    {
        return descriptor >= 0 && ::unlinkat(descriptor, QFile::encodeName(name).constData(), 0) == 0;
    }

private:
    int descriptor;
};

} // namespace

int delete_photo_list_small_photos()
{
    const QString folder = small_photo_folder();
    if (folder.isEmpty())
        return 0;
    // One listing, by upper-case name, instead of a look at the folder for every row's companion.
    QHash<QString, QString> files;
    QDirIterator listing(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (listing.hasNext()) {
        listing.next();
        const QString name = listing.fileName();
        files.insert(name.toUpper(), name);
    }
    int removed = 0;
    const VIC2_OBJECT *photos = archive_list(photo_list);
    if (!photos)
        return 0;
    const OpenSmallPhotoFolder open_folder(folder);
    for (const VIC2_ELEMENT &row : photos->rows) {
        if (row.small_photo_name.isEmpty())
            continue;
        const QString key = row.small_photo_name.toUpper();
        const auto found = files.constFind(key);
        if (found == files.cend())
            continue;
        if (open_folder.remove(found.value()))
            ++removed;
        files.remove(key);
        const auto companion = files.constFind(file_name_of_path(key) + QStringLiteral(".THM"));
        if (companion != files.cend()) {
            open_folder.remove(companion.value());
            files.remove(companion.key());
        }
    }
    return removed;
}

QStringList leftover_small_photo_files()
{
    QStringList paths;
    const QString folder = small_photo_folder();
    if (!folder.isEmpty())
        scan_folder_files(folder, paths, QStringLiteral("SPH"), true, false);
    return paths;
}

QString leftover_small_photos_question(const QStringList &paths)
{
    QString text = t_v_papke_alboma_obnaruzheny_lishnie_fajly_malyh_foto;
    for (int i = 0; i < paths.size() && i < named_leftovers; ++i)
        text += QLatin1Char('\n') + name_part_of(paths[i]);
    if (paths.size() >= named_leftovers)
        text += t_tri_ryada_tochek_2;
    return text + QLatin1Char('\n') + t_unichtozhit;
}

bool remove_startup_picture()
{
    const QString picture = startup_photo_file();
    const QFileInfo entry(picture);
    if (!entry.exists() && !entry.isSymLink())
        return true;
    return delete_file_to_recycle_bin(picture, false);
}

void clear_archive_for_new_album()
{
    VIC2_BASE &archive = current_archive();
    // The small photos stay in the folder they were in, also when an information file named at
    // start gave the archive one of its own.
    const QString small_photos = archive.small_photo_dir;
    // The empty archive belongs to the information file the old one was read from: written, it
    // replaces that file, the one the next start reads, wherever it lies (the Album folder is
    // read before the library folder).
    const QString info_file = archive.info_file_path;
    clear_current_archive();
    setup_program_paths(archive_folders());
    if (!small_photos.isEmpty())
        archive.small_photo_dir = small_photos;
    archive.info_file_path = info_file;
    refresh_current_archive();
    mark_archive_changed();
    collect_first_rows();
    // The empty archive is the new Album only the next start sets up.
    archive.erased_for_new_album = true;
}
