#pragma once

#include <QString>

class PictureControl;
class QWidget;

// Pictures in picture controls. Every picture is read into the shared work view first
// (workview.h), so that coded pictures and every format are read in one place, and its bitmap
// then handed to the control. A preview of a row in a frame also plays the row's video or sound.

// The control's picture = the work view's; the control is shown and repainted.
void copy_work_view_to_picture(PictureControl *control);

// A file read by its load kind into the work view (not fitted). The control is hidden, and on
// success filled and shown. True when read.
bool load_file_into_picture(const QString &path, PictureControl *control);
// A photo row (an index in list 1). A coded or secret row is read by the guarded loader, and
// only while secret files may be shown; a plain row from its file. The control is visible
// exactly on success.
bool load_photo_row_into_picture(int photo_row, PictureControl *control);
// Any row: its main photo when it has one, else its own picture or its list's placeholder.
bool load_item_into_picture(int list, int row, PictureControl *control);
// The same, then fitted into the frame.
bool load_item_into_picture_in_frame(QWidget *frame, PictureControl *control, int list, int row);

// The control placed in the frame's bounds by fit_picture_in_rect, hidden while it moves.
void fit_picture_in_bevel(PictureControl *control, QWidget *frame);
// A picture larger than the rectangle is stretched to fit it with its aspect kept and centred;
// a smaller one is not stretched, and the control (of the rectangle's size) is moved so that
// the picture stands in the middle. Coordinates are in the control's parent.
void fit_picture_in_rect(PictureControl *control, int left, int top, int right, int bottom);

// A picture file into the work view and, when a control is given, into the control. Album
// background files (extension "FRV") hold JPEG or PNG, told by their content; any other content
// is refused. A missing file is reported to the user. The picture stays in the work view, where
// the album windows take it from. True when read.
bool load_picture_into_timage(const QString &path, PictureControl *control);

// A row previewed in a frame: noted as recently used, its picture shown in the control (when
// given), and a video (list 2) or sound (list 3) played. The control is visible exactly when a
// picture was shown; the result says whether one was.
bool show_item_media_in_frame(QWidget *frame, PictureControl *control, int list, int row);

// What the preview asks of the parts above the image views: to note the row as recently used and
// to play its media. The composition root installs the program's; without one neither is done.
class ItemMedia
{
public:
    virtual ~ItemMedia() = default;
    virtual void add_recent_reference(int list, int row) = 0;
    // sound: 0 a video, 1 a sound recording.
    virtual void play_row_media_in_bevel(int sound, QWidget *frame, QWidget *control, int list, int row) = 0;
};
void install_item_media(ItemMedia *media);
ItemMedia *installed_item_media();
