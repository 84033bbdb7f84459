#pragma once

#include <QString>

class ImageView;
class QAbstractSlider;

// Frames of video files in image views. The view keeps the file open between calls.

// Under the wait cursor: opens the file in the view and shows frame `frame` (0-based); the file's
// frame count, 0 when it is missing or not a video.
int load_video_frame(ImageView *view, const QString &media_path, int frame);
// The same, and the track bar set to the frames: minimum 0, maximum the last frame's number
// (1 without frames), position the frame, enabled exactly when there are frames.
int load_video_frame_with_trackbar(ImageView *view, const QString &media_path, int frame,
                                   QAbstractSlider *track_bar);
// Frame `frame` of the file open in the view; false without one or when the frame is not there.
bool load_video_frame_at(ImageView *view, int frame);
bool show_video_frame_at_trackbar(ImageView *view, QAbstractSlider *track_bar);
// Closes the view's file and empties the view.
void close_video_file(ImageView *view);
