/*
 * Turns a cut picture into a file and a photo row. write_cropped_main_photo checks the row and
 * view, makes the folder, picks the marks and a free path and writes the file;
 * connect_main_photo_file then adds and fills the row. The marks come from cut_source, which
 * serves both the path and the new row, so the file extension and the row agree on whether the
 * photo is coded.
 */
#include "listedit/cropdialog/croppedmainphoto.h"

#include "imageviews/imageview.h"
#include "imageviews/picturewriters/picturefilewriting.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/textutils.h"
#include "services/filenamecheck.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filedeletion.h"
#include "storage/holdablepaths.h"
#include "storage/pathtexts.h"
#include "storage/userfolders.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int file_name_byte_limit = 255;
// Room for the "_N" that makes a taken name free.
constexpr int free_name_suffix_bytes = 8;

// What the cut comes from: the row's main photo, or a picture that has no file.
struct CutSource : MainPhotoSource
{
    int photo = -1; // the main photo cut from; -1 for the clipboard or a row without one
};

// A coded photo counts as secret as well. Without a photo row to cut from, the source keeps its
// defaults: photo -1, neither coded nor secret.
CutSource cut_source(int list, int row, bool from_clipboard)
{
    CutSource source;
    if (from_clipboard)
        return source;
    const int photo = row_main_photo(list, row);
    const VIC2_ELEMENT *element = photo >= 0 ? archive_row(photo_list, photo) : nullptr;
    if (!element)
        return source;
    source.photo = photo;
    source.coded = element->coded != 0;
    source.secret = element->secret != 0 || source.coded;
    return source;
}

} // namespace

int connect_main_photo_file(int list, int row, const QString &path, const ImageView *view,
                            const MainPhotoSource &source)
{
    if (!path_holdable_or_told(path))
        return -1;
    VIC2_BASE &archive = current_archive();
    const int rows_before = row_count(photo_list);
    archive.add_row(photo_list, t_osnovnoe_foto_dlya + row_title(list, row), photo_list, 1);
    const int photo = last_row_index(photo_list);
    // add_row is judged by its effect: the list must have grown by exactly one, otherwise the last
    // row could be an older photo and would be overwritten below.
    if (row_count(photo_list) != rows_before + 1 || photo < 0) {
        show_message(t_ne_mogu_dobavit_foto);
        return -1;
    }
    VIC2_ELEMENT &element = archive.lists[photo_list].rows[photo];
    element.secret = source.secret || source.coded ? 1 : 0;
    element.coded = source.coded ? 1 : 0;
    element.illustration_only = 1;
    element.row_kind = -1;
    // A photo is its own main photo; it does not reference itself.
    element.main_photo = photo;
    set_file_path(archive, photo_list, photo, path);
    index_attached_file(photo_list, photo);
    set_row_main_photo(list, row, photo);
    // The small photo is made from the picture in hand, coded like its row.
    make_small_photo(photo_list, photo, view, true, true);
    mark_archive_changed();
    return photo;
}

QString cropped_main_photo_name(const QString &name_part, bool coded)
{
    const QString extension = QLatin1Char('.') + (coded ? coded_image_extension : QStringLiteral("JPG"));
    // For .JPG this is 255 - 8 - 1 - 4 = 242 bytes, the 1 being the leading underscore. The name
    // is upper-cased before it is cut, so the limit applies to the letters as they are written.
    const int room = file_name_byte_limit - free_name_suffix_bytes - 1 - int(extension.toUtf8().size());
    return QLatin1Char('_') + name_within_bytes(upper_text(name_part), room) + upper_text(extension);
}

QString cropped_main_photo_path(int list, int row, bool from_clipboard)
{
    if (user_photo_folder.isEmpty())
        return QString();
    const CutSource source = cut_source(list, row, from_clipboard);
    QString name_part = source.photo >= 0 ? file_name_of_path(photo_file_path(source.photo)) : QString();
    if (name_part.isEmpty())
        name_part = file_name_safe_text(t_osnovnoe_foto_dlya + row_title(list, row));
    return unique_file_name(as_folder_text(user_photo_folder) + cropped_main_photo_name(name_part, source.coded),
                            true);
}

bool write_cropped_main_photo(int list, int row, const ImageView *view, bool from_clipboard)
{
    if (!row_exists(list, row) || !view || view->is_empty())
        return false;
    // Comes before the path is made because cropped_main_photo_path gives an empty one while the
    // folder is undecided.
    if (!ensure_user_photo_folder()) {
        show_message(t_ne_udaetsya_zapisat_fajl);
        return false;
    }
    const CutSource source = cut_source(list, row, from_clipboard);
    const QString path = cropped_main_photo_path(list, row, from_clipboard);
    // The path is tested before writing, so no file is left behind for a path the archive cannot
    // hold.
    if (path.isEmpty() || !path_holdable_or_told(path) || !write_picture_file(view->image(), path))
        return false;
    if (connect_main_photo_file(list, row, path, view, source) >= 0)
        return true;
    // Without its row, nothing in the archive would refer to the file just written.
    remove_file(path);
    return false;
}
