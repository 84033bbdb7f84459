/*
 * Loads the pictures of files, photo rows and list items into picture controls and places those
 * controls in frames. A request narrows step by step: an item becomes its main photo, a photo
 * becomes a plain file or goes to the guarded loader, and the result lands in the shared work
 * view, from which it is copied to the control on success. Background files are read apart from
 * this, by their content. The fitting functions need the control's picture, so they come after
 * loading. Playing media and noting recent rows is left to an installed ItemMedia object.
 */
#include "imageviews/controlpictures.h"

#include <QFile>
#include <QWidget>

#include "imageviews/coded/codedpicture.h"
#include "imageviews/imageview.h"
#include "imageviews/picturecontrol.h"
#include "imageviews/picturefiles/jpegreader.h"
#include "imageviews/picturefiles/picturereader.h"
#include "imageviews/pictureloading.h"
#include "imageviews/rowpictures.h"
#include "imageviews/viewfit.h"
#include "imageviews/workview.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "storage/archivepaths.h"
#include "storage/pathtexts.h"
#include "texts/catalogue_texts.h"

namespace {

// Not owned: nothing here deletes it, so whoever installs it must keep it alive until another
// pointer or null is installed.
ItemMedia *item_media = nullptr;

void hide(PictureControl *control)
{
    if (control)
        control->hide();
}

// The work view's picture into the control, when both are there.
bool fill_from_work_view(bool loaded, PictureControl *control)
{
    // A null control does not count as failure: the picture is then in the work view and the
    // result is still true.
    if (loaded && control)
        copy_work_view_to_picture(control);
    return loaded;
}

QByteArray file_head(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(16);
}

// The picture of an album background file, by its content: JPEG or PNG only.
PictureRead read_frame_file(const QString &path)
{
    const QByteArray head = file_head(path);
    if (is_jpeg_data(head))
        return read_jpeg_file(path, 0);
    if (is_png_data(head))
        return read_picture_file(path);
    return picture_failure(PictureError::unreadable);
}

} // namespace

void install_item_media(ItemMedia *media)
{
    item_media = media;
}

ItemMedia *installed_item_media()
{
    return item_media;
}

void copy_work_view_to_picture(PictureControl *control)
{
    if (!control)
        return;
    control->set_picture(work_view()->image());
    // Shown before the repaint, because Qt does not paint a hidden widget; repaint() then draws at
    // once without waiting for the event loop.
    control->show();
    control->repaint();
}

bool load_file_into_picture(const QString &path, PictureControl *control)
{
    // Hidden before the load, so that a failure leaves no earlier picture on view.
    hide(control);
    return fill_from_work_view(load_image_by_kind(path, work_view(), fit_none), control);
}

bool load_photo_row_into_picture(int photo_row, PictureControl *control)
{
    hide(control);
    // A guarded row goes through the guarded loader, which decides.
    if (!photo_row_is_guarded(photo_row))
        return load_file_into_picture(row_file_path(photo_list, photo_row), control);
    // Leaving before the loader is called keeps the work view as it was.
    if (!program_settings().show_secret_files)
        return false;
    return fill_from_work_view(show_photo_row_image(photo_row, work_view(), fit_none), control);
}

bool load_item_into_picture(int list, int row, PictureControl *control)
{
    hide(control);
    const int main = row_main_photo(list, row);
    // Once a main photo exists its result is final: if it fails to load, the row's own picture is
    // not tried.
    if (main >= 0)
        return load_photo_row_into_picture(main, control);
    return fill_from_work_view(show_item_image(list, row, work_view(), fit_none), control);
}

bool load_item_into_picture_in_frame(QWidget *frame, PictureControl *control, int list, int row)
{
    const bool loaded = load_item_into_picture(list, row, control);
    if (loaded)
        fit_picture_in_bevel(control, frame);
    return loaded;
}

void fit_picture_in_bevel(PictureControl *control, QWidget *frame)
{
    if (!control || !frame)
        return;
    QRect bounds = frame->geometry();
    QWidget *frame_parent = frame->parentWidget();
    QWidget *control_parent = control->parentWidget();
    // geometry() is relative to the parent, so a frame with another parent is mapped through
    // screen coordinates. With the frame's parent at 100,50 and the control's at 20,10, a frame at
    // 5,5 becomes 85,45.
    if (frame_parent && control_parent && frame_parent != control_parent)
        bounds.moveTopLeft(control_parent->mapFromGlobal(frame_parent->mapToGlobal(bounds.topLeft())));
    // isHidden() tells whether the control itself was hidden; isVisible() would also be false
    // while its window is not yet shown, and the control would then stay hidden.
    const bool was_visible = !control->isHidden();
    control->hide();
    // Right and bottom are made from the size because QRect::right() is one less than x plus
    // width.
    fit_picture_in_rect(control, bounds.x(), bounds.y(), bounds.x() + bounds.width(),
                        bounds.y() + bounds.height());
    control->setVisible(was_visible);
    control->repaint();
}

void fit_picture_in_rect(PictureControl *control, int left, int top, int right, int bottom)
{
    if (!control)
        return;
    const int w = control->picture().width();
    const int h = control->picture().height();
    const int W = right - left;
    const int H = bottom - top;
    // Nothing to place, or nowhere to place it: the proportions below would divide by zero.
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0)
        return;
    control->set_stretch(false);
    if (w > W || h > H) {
        const double aspect = double(w) / h;
        // Above 1 the picture is wider in shape than the rectangle and the width limits it: 4000
        // by 3000 in 400 by 400 becomes 400 by 300, set 50 down. Below 1 the height limits it:
        // 3000 by 4000 becomes 300 by 400, set 50 to the right.
        const double ratio = aspect / (double(W) / H);
        int new_width = ratio < 1 ? int(std::lround(aspect * H)) : W;
        int new_height = H;
        if (ratio > 1) {
            new_height = int(std::lround(W / aspect));
            new_width = W;
        }
        control->set_stretch(true);
        control->setGeometry(left + (W - new_width) / 2, top + (H - new_height) / 2, new_width, new_height);
        return;
    }
    // A picture of 100 by 80 in a rectangle of 400 by 400 moves the control by 150 and 160 while
    // its size stays 400 by 400, so it reaches past the rectangle.
    control->setGeometry(left + (W - w) / 2, top + (H - h) / 2, W, H);
}

bool load_picture_into_timage(const QString &path, PictureControl *control)
{
    if (!QFile::exists(path)) {
        show_message(t_ne_najden_fajl + path);
        return false;
    }
    if (upper_extension_of_path(path) != QLatin1String("FRV"))
        return load_file_into_picture(path, control);
    ImageView *view = work_view();
    const PictureRead read = read_frame_file(path);
    if (!read.ok()) {
        // A read can fail without naming an error; it is recorded as unreadable, so that the view
        // does not report success.
        view->set_load_error(read.error == PictureError::none ? PictureError::unreadable : read.error);
        view->clear();
        return false;
    }
    view->set_image(read.image);
    view->set_load_error(PictureError::none);
    // Unlike the branch for other files, this one neither hides nor shows the control; its
    // visibility stays with the caller.
    if (control)
        control->set_picture(read.image);
    return true;
}

bool show_item_media_in_frame(QWidget *frame, PictureControl *control, int list, int row)
{
    hide(control);
    if (item_media)
        item_media->add_recent_reference(list, row);
    bool shown = false;
    if (control)
        shown = load_item_into_picture_in_frame(frame, control, list, row);
    // Playing does not depend on the picture: a sound or video starts even when nothing could be
    // shown.
    if ((list == video_list || list == sound_list) && item_media)
        item_media->play_row_media_in_bevel(list == sound_list ? 1 : 0, frame, control, list, row);
    if (control)
        control->setVisible(shown);
    return shown;
}
