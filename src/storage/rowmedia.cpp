/*
 * Decides by the list number where it can, and asks for a file's kind only in rows of
 * other_file_list.
 */
#include "storage/rowmedia.h"

#include "model/accessors.h"
#include "model/commonutilities.h"
#include "model/listnumbers.h"
#include "storage/archivepaths.h"
#include "storage/filekinds.h"

namespace {
constexpr int video_kind = 2;
} // namespace

bool is_video_item(int list, int row)
{
    if (list == video_list)
        return true;
    if (list == other_file_list)
        return file_kind_of_path(row_file_path(list, row)) == video_kind;
    return false;
}

bool current_row_has_media()
{
    const int list = list_editor_current_list;
    const int row = list_editor_current_row;
    // Negative rows and lists up to 0 end here, before any reference is counted.
    if (list == photo_list || list <= 0 || row < 0)
        return false;
    if (row_reference_count(list, row, photo_list) > 0 || row_reference_count(list, row, video_list) > 0)
        return true;
    // A count is not enough for this list: the referenced files are asked for their kind until one
    // is a video.
    const int others = row_reference_count(list, row, other_file_list);
    for (int i = 0; i < others; ++i) {
        if (is_video_item(other_file_list, referenced_row(list, row, other_file_list, i)))
            return true;
    }
    return is_video_item(list, row);
}
