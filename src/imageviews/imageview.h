#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

#include "imageviews/picturefiles/pictureread.h"

class VideoFile;

// A view that shows one picture at a zoom, centred, over the background. The loaders put
// pictures into it, hide and show it and note how the last load ended; the picture is a value
// that callers copy out and put back.
//
// A view without a parent widget is a scratch view (the hidden buffers of windows): showing it
// only marks it shown and never opens a window of its own.
class ImageView : public QWidget
{
    Q_OBJECT
public:
    explicit ImageView(QWidget *parent = nullptr);
    ~ImageView() override;

    const QImage &image() const { return picture; }
    void set_image(const QImage &image); // also zoom 100
    void clear();                        // an empty picture, zoom 100; the view stays shown or hidden
    bool is_empty() const { return picture.isNull(); }

    double zoom() const { return zoom_percent; }
    void set_zoom(double percent);
    void fit(); // the zoom at which the whole picture fills the view (small pictures grow too)
    // The picture's top-left corner in the view at the current zoom.
    QPoint picture_offset() const;

    void set_shown(bool shown);
    bool is_shown() const; // for a child: it would show when its window shows

    // How the last load into the view ended; aborted is the image components' word for a load
    // that did not produce a picture.
    PictureError load_error() const { return last_error; }
    bool load_aborted() const { return last_error != PictureError::none; }
    void set_load_error(PictureError error) { last_error = error; }

    // The media file opened by the video-frame operations, or none.
    VideoFile *media_file() const { return media.get(); }
    void set_media_file(std::unique_ptr<VideoFile> file);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage picture;
    double zoom_percent = 100.0;
    bool shown = true; // the scratch view's own mark
    PictureError last_error = PictureError::none;
    std::unique_ptr<VideoFile> media;
};
