// Whether a path lies under the Album's parent folder, and the small photo of a row with its
// running number. Paths keep their real case; upper-cased keys only decide whether one path lies
// under another. Where a row's file lies on disk is storage's (storage/archivepaths.h).

#include "model/archiveoperations.h"
#include "model/archiveoperations_rowaccess.h"

#include <algorithm>
#include <limits>

#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/smallphototargets.h"
#include "model/textutils.h"
#include "texts/catalogue_texts.h"

using namespace archive_access;

namespace {

// A small photo's path; none before the small-photo folder is known, so that no name can land
// in the file system's root.
QString in_small_photo_folder(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return QString();
    return clean_path(folder + QLatin1Char('/') + name);
}

} // namespace

// ---- Paths of connected files

bool VIC2_BASE::is_in_parent_folder(const QString &path) const
{
    return lies_under_folder(root_parent_dir, clean_path(path));
}

QString VIC2_BASE::relative_to_parent_folder(const QString &path) const
{
    return path_below_folder(root_parent_dir, clean_path(path));
}

// ---- Small photos

QString VIC2_BASE::small_photo_path(int list, int row)
{
    const int m = main_photo(list, row);
    if (m < 0) {
        // The placeholder's small photo, spelled as the standard pictures are: "000_PIC.sph".
        const QString placeholder = placeholder_path(list, row);
        return folder_part_of(placeholder) + file_name_of_path(placeholder) + QStringLiteral(".sph");
    }
    if (!small_photo_viewable(list, row))
        return QString();
    if (list == photo_list)
        return photo_small_photo_file(*this, row);
    const VIC2_ELEMENT *photo = row_at(*this, photo_list, m);
    return in_small_photo_folder(small_photo_dir, photo ? photo->small_photo_name : QString());
}

QString photo_small_photo_file(VIC2_BASE &archive, int photo_row)
{
    VIC2_ELEMENT *element = row_at(archive, photo_list, photo_row);
    if (!element)
        return QString();
    if (element->small_photo_name.isEmpty()) {
        if (archive.last_small_photo_number < std::numeric_limits<int>::max())
            ++archive.last_small_photo_number;
        if (archive.last_small_photo_number > small_photo_number_warning_limit)
            show_message(t_pozhalujsta_perezapishite_vse_malye_foto + QLatin1Char('\n')
                         + t_v_redaktore_podklyucheniya_foto_video);
        element->small_photo_name = QString::number(archive.last_small_photo_number) + QStringLiteral(".SPH");
    }
    return in_small_photo_folder(archive.small_photo_dir, element->small_photo_name);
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
