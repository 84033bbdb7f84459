#pragma once

#include <QString>

class ImageView;
class LIST_BOX;
struct ImageParams;

// Registering one file in the archive: a new row of the source list of its kind (1 photos,
// 2 videos, 3 sounds, 4 other files, 5 texts) titled with the file's name in upper case, its
// path stored in its real case, a photo's EXIF date, the sound its camera named, a video's
// camera preview (".THM") as its main photo, and references both ways to the chosen rows.
// Every row made here enters the index of connected files at once, so that no file is
// connected twice.

// A picture already shown in a view, with the parameters and EXIF data read with it.
struct ViewedPicture
{
    const ImageView *view = nullptr;
    const ImageParams *params = nullptr;
};

// Small-photo modes of connect_file: 0 none; 1 written now (from the view, else from the file);
// 2 the view holds the file's picture and the caller writes the small photo afterwards. Any
// other value counts as 0 and makes the given view ignored.
constexpr int small_photo_none = 0;
constexpr int small_photo_now = 1;
constexpr int small_photo_from_view_later = 2;

// The new row's index in `list`, or -1 when list is no source list or the information file
// cannot hold the file's path (the user is told; no row is made). The rows of `references` (the
// title row and the ticked rows) and the new row reference each other.
int connect_file(const QString &path, int list, int small_photo_mode, const LIST_BOX &references,
                 const ViewedPicture *view = nullptr);
// A photo: its row, small photo, sound and EXIF date. The new row of list 1.
int connect_photo_file(const QString &path, int small_photo_mode, const ViewedPicture *view = nullptr);
// A new row of a source list titled as given, with the file's path, entered into the index.
int add_file_row(int list, const QString &title, const QString &path);
// The photo row itself: its own main photo, coded and secret for an "EIM" file, a small-photo
// name that no file has yet (nothing written).
int add_photo_row(const QString &path);
// The sound file the picture's EXIF data name: a plain file name in the photo's folder (found in
// any case) that exists; "" otherwise.
QString related_sound_path(const QString &path, const ImageParams &params);
// Which date the file carries: "Дата съемки  " and the EXIF date, "Дата сканирования/записи" with
// the stored EXIF date and the file's date for the program's own scans, else "Дата записи файла"
// and the file's last write date; a line break between label and text when asked.
QString describe_file_date(const QString &path, const ImageParams *params, bool line_break);
// The camera's preview beside the file (same name, ".THM" in any case) into the view; thm_path
// gets its path. False when there is none or it does not load.
bool load_camera_preview(const QString &path, QString &thm_path, ImageView *view);
