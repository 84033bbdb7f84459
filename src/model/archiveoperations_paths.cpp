// Where the connected file of a row lies (kept relative to the Album, to its parent folder or
// to a removable volume where it can), and the small photo of a row with its running number.
// Paths keep their real case; upper-cased keys only decide whether one path lies under another.

#include "model/archiveoperations.h"
#include "model/archiveoperations_rowaccess.h"

#include <QDir>

#include <algorithm>
#include <limits>

#include "model/messagebox.h"
#include "model/textutils.h"
#include "texts/catalogue_texts.h"
#include "storage/albumfolders.h"
#include "storage/pathtexts.h"
#include "storage/programfolders.h"
#include "storage/removablevolumes.h"

using namespace archive_access;

namespace {

const QChar slash = QLatin1Char('/');

// A folder and a path below it: exactly one separator between them.
QString joined(const QString &folder, const QString &rest)
{
    if (folder.isEmpty())
        return rest;
    return folder.endsWith(slash) ? folder + rest : folder + slash + rest;
}

// An absolute folder under which path lies, whole components compared.
bool lies_under(const QString &folder, const QString &path)
{
    return folder.startsWith(slash) && path_is_under_folder(folder, path) != 0;
}

// The part of a cleaned path below a folder it lies under.
QString below_folder(const QString &folder, const QString &clean)
{
    return clean.mid(as_folder_text(folder).size());
}

constexpr int source_list_first = 1;
constexpr int source_list_last = 5;

// The name of a child folder as it is spelled on disk when one exists in another case, else
// the name as the program spells it.
QString existing_child_folder_name(const QString &parent, const QString &name)
{
    if (parent.isEmpty())
        return name;
    const QString key = upper_text(name);
    const QStringList children = QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    if (children.contains(name))
        return name;
    for (const QString &child : children) {
        if (upper_text(child) == key)
            return child;
    }
    return name;
}

// A small photo's path; none before the small-photo folder is known, so that no name can land
// in the file system's root.
QString in_small_photo_folder(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return QString();
    return clean_path(folder + slash + name);
}

} // namespace

// ---- Paths of connected files

QString VIC2_BASE::set_file_path(int list, int row, const QString &path)
{
    VIC2_ELEMENT *element = row_at(*this, list, row);
    if (!element)
        return QString();
    const QString clean = clean_path(path);
    if (lies_under(root_dir, clean)) {
        element->path_kind = path_kind_in_album;
        element->file_path = below_folder(root_dir, clean);
    } else if (is_in_parent_folder(clean)) {
        element->path_kind = path_kind_in_album_parent;
        element->file_path = relative_to_parent_folder(clean);
    } else {
        element->path_kind = path_kind_absolute;
        element->file_path = clean;
        const QString volume = other_removable_volume_of(clean, root_dir);
        if (!volume.isEmpty()) {
            element->path_kind = path_kind_other_removable;
            element->file_path = clean.mid(volume.size());
        }
    }
    ++change_count;
    return element->file_path;
}

QString VIC2_BASE::full_file_path(int list, int row)
{
    if (list < source_list_first || list > source_list_last || row < 0)
        return main_photo_path(list, row);
    const VIC2_ELEMENT *element = row_at(*this, list, row);
    if (!element)
        return QString();
    switch (element->path_kind) {
    case path_kind_in_album:
        return joined(root_dir, element->file_path);
    case path_kind_in_album_parent:
        return joined(root_parent_dir, element->file_path);
    case path_kind_other_removable:
        // Kept relative to its volume; a path stored whole is taken as it stands.
        if (element->file_path.startsWith(slash))
            return element->file_path;
        return find_on_removable_volumes(element->file_path);
    default:
        return element->file_path;
    }
}

bool VIC2_BASE::is_in_parent_folder(const QString &path) const
{
    return lies_under(root_parent_dir, clean_path(path));
}

QString VIC2_BASE::relative_to_parent_folder(const QString &path) const
{
    return below_folder(root_parent_dir, clean_path(path));
}

// ---- Small photos

QString VIC2_BASE::small_photo_path(int list, int row)
{
    const int m = main_photo(list, row);
    if (m < 0) {
        // The placeholder's small photo, spelled as the standard pictures are: "000_PIC.sph".
        const QString placeholder = main_photo_path(list, row);
        return folder_part_of(placeholder) + file_name_of_path(placeholder) + QStringLiteral(".sph");
    }
    if (!small_photo_viewable(list, row))
        return QString();
    if (list == photo_list) {
        VIC2_ELEMENT *element = row_at(*this, list, row);
        if (!element)
            return QString();
        if (element->small_photo_name.isEmpty()) {
            if (last_small_photo_number < std::numeric_limits<int>::max())
                ++last_small_photo_number;
            if (last_small_photo_number > small_photo_number_warning_limit)
                show_message(t_pozhalujsta_perezapishite_vse_malye_foto + QLatin1Char('\n')
                             + t_v_redaktore_podklyucheniya_foto_video);
            element->small_photo_name = QString::number(last_small_photo_number) + QStringLiteral(".SPH");
        }
        return in_small_photo_folder(small_photo_dir, element->small_photo_name);
    }
    const VIC2_ELEMENT *photo = row_at(*this, photo_list, m);
    return in_small_photo_folder(small_photo_dir, photo ? photo->small_photo_name : QString());
}

QString VIC2_BASE::small_photo_folder(const QString &path)
{
    Q_UNUSED(path);
    const QString name = existing_child_folder_name(library_folder, QStringLiteral("_SPH_"));
    small_photo_dir = as_folder_text(joined(library_folder, name));
    return small_photo_dir;
}

int small_photo_number_of(const QString &path)
{
    return std::max(text_to_long(file_name_of_path(path)), 0);
}

int highest_small_photo_number(const VIC2_BASE &archive)
{
    int highest = 0;
    if (const VIC2_OBJECT *photos = list_at(archive, photo_list)) {
        for (const VIC2_ELEMENT &photo : photos->rows) {
            if (!photo.small_photo_name.isEmpty())
                highest = std::max(highest, small_photo_number_of(photo.small_photo_name));
        }
    }
    return highest;
}
