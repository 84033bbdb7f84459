#pragma once

#include <QDialog>
#include <QString>

#include "imageviews/multipageview.h"
#include "model/listbox.h"
#include "services/popupmenulines.h"

class ImageView;
class MediaWindow;
class QFrame;
class QLabel;
class QSplitter;
class QToolButton;
class ThumbnailView;

// The quick picture viewer: a borderless, maximised window on top that shows one picture at a
// time, modally, over the whole screen. Windows open it on a double click: a photo row with its
// pages, any row through its main photo, a file on disk, or the picture of another view. It can
// also walk a set of rows (the photo viewer's full-screen view), playing the videos and sound
// recordings of the set, and then offers a small menu on the right mouse button.
//
// A show while the window is still up (from a handler that runs inside its modal loop) closes
// what it showed and shows the new item in the same loop.
class TFormSmallView : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSmallView(QWidget *parent = nullptr);
    ~TFormSmallView() override;

    // A photo row (list 1) with its pages; page <= 0 opens it from its main page.
    void show_photo_row(int row, int page);
    // One item of any list: list 1 the photo row with that page, lists 2 to 5 the row's file
    // (played or opened), other lists the row's main photo.
    void show_item(int list, int row, int page);
    // A file: a picture is shown; a video or sound (kinds 2, 3) is played; anything else is
    // opened with its associated program. Kind below 1: taken from the file.
    void show_file(const QString &path, int kind);
    // A copy of the view's picture, without caption, file name or pages.
    void show_bitmap(const ImageView *view);
    // Walks the set from start with the button panel hidden; an empty set is no set.
    void show_set(const LIST_BOX &rows, int start, int page);
    // Closes the window when it is shown.
    void close_view();
    // The entries of the shell's windows: a row of any list, or a file, as the only item (a bare
    // request that nothing used is forgotten).
    void show_small_view_row(int list, int row);
    void show_small_view_file(const QString &path, int kind);

    // Set walking (next, previous, first, last). Without a set the window closes; a set of one
    // entry stays where it is.
    void show_next();
    void show_previous();
    void show_first();
    void show_last();

    // The zoom buttons' steps: up 20 %, or down 20 % but never to 0 or below (5 % then).
    void zoom_up();
    void zoom_down();
    void zoom_100();
    void zoom_fit();
    // The right-click menu's lines for this show; the chosen id (0 none) is carried out.
    void build_popup_menu();
    void run_menu_command(int id);

    // Controls, as the window's layout names them.
    QFrame *PanelButtons;
    QToolButton *SB_100p;
    QToolButton *SB_Feet;
    QToolButton *SB_Img_PLUS;
    QToolButton *SB_Img_MINUS;
    QToolButton *SpeedButton2; // smoothing
    QToolButton *SpeedButton1; // no smoothing
    QLabel *LabelFileName;
    QToolButton *SB_Exit;
    QSplitter *SP_multipage;
    QWidget *PanelBKG_SV;
    ImageView *ImageEnViewSmallView;
    QFrame *Bevel1; // the video area
    QWidget *IEMV_multipage_PANEL;
    ThumbnailView *IEMV_multipage;
    QWidget *Panel1; // the page buttons
    QToolButton *SB_prev;
    QToolButton *SB_next;

    // Viewer state.
    int bare = 0; // the next show hides the button panel (and only then offers the menu)
    int shown = 0; // the window is on the screen
    LIST_BOX set; // the rows to walk, copied from the caller
    int set_count = 0;
    int current = 0;
    int media_playing = 0;
    int shown_list = 0; // the item shown (for printing)
    int shown_row = -1;
    QString shown_file; // the file shown without a row (for printing)
    int menu_offered = 0;
    int first_show = 1;
    MULTI_PAGE_VIEW page_view;
    MENU_POP_UP_2 popup_menu;
    MediaWindow *media_window = nullptr; // where videos and sounds of the shown items play

    // True while the window runs its modal loop.
    bool in_modal_loop() const { return modal_depth > 0; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void done(int result) override;

private:
    void show_modal();
    void form_show_steps();
    void form_close_steps();
    void close_if_shown();
    void lay_out_buttons();
    void press_smoothing_button();
    void apply_smoothing_buttons();
    void set_file_label(const QString &path);
    void print_file(const QString &path); // the graphic editor's print page on a file without a row
    // Entry target of the set (out of range: the first), shown unless the set has one entry.
    void walk_set(int target);
    void show_set_entry();
    void right_button();
    void strip_selection_changed();
    void picture_mouse_pressed(Qt::MouseButton button);
    void press_zoom_button_for(int fit_result);

    int modal_depth = 0;
};

// The entry operations, on the quick viewer of the installed shell windows (shellwindows.h).
void show_small_view(int photo_row);
void show_small_view_row(int list, int row);
void show_small_view_row_bare(int list, int row);
void show_small_view_set(const LIST_BOX &rows, int start, int page);
void show_small_view_file(const QString &path, int kind);
void show_small_view_bitmap(const ImageView *view);
void show_small_view_bitmap_bare(const ImageView *view);
void close_small_view();
// The next show hides the button panel.
void hide_small_view_buttons();
