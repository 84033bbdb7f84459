/*
 * Empties an archive's records and derives its paths from the Album's folders. The reset takes the
 * root folder from the path it is given, but the information file from the library folder. It
 * assigns no small-photo folder itself: that takes a call of the second function, which stores the
 * folder in the archive and returns it.
 */
#include "archive/archivefolders.h"

#include <QDir>
#include <QStringList>

#include "model/archivefolders.h"
#include "model/archiveoperations.h"
#include "model/currentarchive.h"
#include "model/pathnames.h"
#include "model/textutils.h"
#include "texts/catalogue_texts.h"

namespace {

// The name of a child folder as it is spelled on disk when one exists in another case, else
// the name as the program spells it.
QString existing_child_folder_name(const QString &parent, const QString &name)
{
    if (parent.isEmpty())
        return name;
    const QString key = upper_text(name);
    const QStringList children = QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    // The exact spelling wins when folders of both spellings exist; otherwise the first match in
    // the listing is taken.
    if (children.contains(name))
        return name;
    for (const QString &child : children) {
        if (upper_text(child) == key)
            return child;
    }
    return name;
}

} // namespace

void reset_to_folder(VIC2_BASE &archive, const QString &path)
{
    archive.clear(0);
    reset_archive_indexes(archive);
    // A path without a closing slash loses its last part: "/a/b" gives "/a/", while "/a/b/" stays
    // whole.
    archive.root_dir = folder_part_of(clean_path(path));
    archive.info_file_path
        = clean_path(archive_folders().library_folder + QLatin1Char('/') + QStringLiteral("Zelvo.klv"));
    archive.root_length = int(archive.root_dir.size());
    reset_date(archive.scratch_date);
    for (int slot = 0; slot < archive.lists.size() && slot < list_slot_count; ++slot) {
        if (slot < archive.placeholder_names.size())
            archive.placeholder_names[slot] = list_placeholder_names[slot];
        archive.lists[slot].name = default_list_names[std::size_t(slot)];
    }
    // Zeroed last, so that nothing the steps above may have counted remains.
    archive.change_count = 0;
    archive.small_photo_change_count = 0;
}

QString small_photo_folder(VIC2_BASE &archive, const QString &path)
{
    Q_UNUSED(path);
    const QString name
        = existing_child_folder_name(archive_folders().library_folder, QStringLiteral("_SPH_"));
    archive.small_photo_dir = as_folder_text(joined_path(archive_folders().library_folder, name));
    return archive.small_photo_dir;
}
