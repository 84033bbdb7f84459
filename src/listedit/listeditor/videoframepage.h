#pragma once

#include <QWidget>

#include "model/listbox.h"

class ImageView;
class QLabel;
class QListWidget;
class QSlider;
class QToolButton;

// The sub-page "Основное фото - из видео" of the list editor's main-photo page
// (TS_main_photo_from_video): the videos of the edited row, a frame view stepping through the
// chosen video's frames, and the buttons that take the frame into the crop view or write it to a
// picture file. The frame view holds at most one open video.
class ListEditorVideoFramePage : public QWidget
{
    Q_OBJECT
public:
    explicit ListEditorVideoFramePage(QWidget *parent = nullptr);

    void set_captions(bool hints);

    // The video rows listed, one line per entry in the same order.
    void clear_sources();
    void add_source(int list, int row);
    // Lays the lines out (3 columns above 10 sources, else 2), none selected.
    void finish_sources();
    int source_count() const { return video_sources.count(); }

    // Closes the frame view's video and empties the controls that show it.
    void close_video();
    // Opens the file of (list, row) and shows frame min(frame, count - 1); the frame count, 0
    // when the file gave no frames.
    int load_row_frame(int list, int row, int frame);
    // The frame shown, or an empty view.
    ImageView *frame_view() const { return IEV_photo_from_video; }
    // The row whose video is shown; (0, -1) for none.
    int shown_list = 0;
    int shown_row = -1;

    // ---- What the controls do
    void ListBoxVideoRefClick();
    void TrackBarVideoFramesChange();
    void SB_save_print_picClick();

    LIST_BOX video_sources;

    // ---- Controls
    QLabel *Label129 = nullptr;
    QListWidget *ListBoxVideoRef = nullptr;
    ImageView *IEV_photo_from_video = nullptr;
    QSlider *TrackBarVideoFrames = nullptr;
    QLabel *LabelFrameNo = nullptr;
    QToolButton *SB_TB_minus = nullptr;
    QToolButton *SB_TB_plus = nullptr;
    QToolButton *SB_copy_frame = nullptr;
    QToolButton *SB_save_print_pic = nullptr;

signals:
    // "Перейти к редактированию Основного фото": the frame goes into the crop view.
    void frame_copy_wanted();
    // The user left the video mode after a video that gave no frames.
    void candidates_wanted();

private:
    void set_frame_buttons(bool frames);
};
