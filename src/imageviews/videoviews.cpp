/*
 * Shows single video frames in an image view, which owns the open file between calls. A load
 * function opens the file and stores it in the view; later frames, including those picked with a
 * track bar, are read from that stored file until it is replaced or closed.
 */
#include "imageviews/videoviews.h"

#include <QAbstractSlider>
#include <QFile>

#include "imageviews/imageview.h"
#include "imageviews/videoframes.h"
#include "model/waitcursor.h"

int load_video_frame(ImageView *view, const QString &media_path, int frame)
{
    if (!view)
        return 0;
    CursorWait wait;
    // The old file is dropped first, so a failed load leaves no earlier video open for later frame
    // calls.
    view->set_media_file(nullptr);
    if (!QFile::exists(media_path)) {
        view->set_load_error(PictureError::missing);
        return 0;
    }
    std::unique_ptr<VideoFile> file = VideoFile::open(media_path);
    if (!file) {
        view->set_load_error(PictureError::unreadable);
        return 0;
    }
    const int count = file->frame_count();
    // The file must be in the view before the next call, which reads it from there. The count is
    // returned even if that frame cannot be shown.
    view->set_media_file(std::move(file));
    load_video_frame_at(view, frame);
    return count;
}

int load_video_frame_with_trackbar(ImageView *view, const QString &media_path, int frame,
                                   QAbstractSlider *track_bar)
{
    const int count = load_video_frame(view, media_path, frame);
    if (track_bar) {
        track_bar->setMinimum(0);
        if (count > 0) {
            // Positions are frame numbers, so the last position is the last frame.
            track_bar->setMaximum(count - 1);
            // The range is set before the value because a slider clamps its value to the current
            // range.
            track_bar->setValue(frame);
        } else {
            track_bar->setMaximum(1);
        }
        track_bar->setEnabled(count > 0);
    }
    return count;
}

bool load_video_frame_at(ImageView *view, int frame)
{
    if (!view || !view->media_file())
        return false;
    const QImage image = view->media_file()->frame(frame);
    if (image.isNull()) {
        view->set_load_error(PictureError::unreadable);
        return false;
    }
    view->set_image(image);
    view->set_load_error(PictureError::none);
    return true;
}

bool show_video_frame_at_trackbar(ImageView *view, QAbstractSlider *track_bar)
{
    if (!track_bar)
        return false;
    return load_video_frame_at(view, track_bar->value());
}

void close_video_file(ImageView *view)
{
    if (!view)
        return;
    view->set_media_file(nullptr);
    view->clear();
}
