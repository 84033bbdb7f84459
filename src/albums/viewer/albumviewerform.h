#pragma once

#include <QPointF>
#include <QString>
#include <QWidget>

#include <memory>

#include "albums/viewer/albumvideoplayback.h"
#include "model/albumrecords.h"
#include "model/listbox.h"
#include "services/popupmenulines.h"
#include "shell/openeranswers.h"

class AlbumPageView;
class AlbumViewerHost;
class QFrame;
class QLabel;
class QToolButton;

// The album viewer: an album shown page by page over its background, with its pictures, texts
// and titles. It shows a copy of an album of the archive, or the automatic album it composes from
// a row's photos and videos (two pictures a page with captions), so viewing never changes the
// archive. The user turns pages with buttons and keys, picks a page from a list, views a picture
// in the quick viewer, plays a video, reads a picture's comment and references and goes to one
// of them, and from an archive album opens the album editor.
class TFormHistory3 : public QWidget, public GoToReferenceReceiver
{
    Q_OBJECT

public:
    static constexpr int window_number = 15;
    static constexpr int timer_slot = 50;
    // Menu lines.
    static constexpr int menu_page_list = 3;
    static constexpr int menu_right_click = 71;
    static constexpr int menu_repaint = 6;
    static constexpr int menu_album_editor = 21;
    static constexpr int menu_exit = 31;
    // Right-click actions.
    static constexpr int right_click_next = 1;
    static constexpr int right_click_menu = 2;

    explicit TFormHistory3(AlbumViewerHost &host, QWidget *parent = nullptr);
    ~TFormHistory3() override;

    // ---- Entry points
    // List 6: album row from its first to its last page; any other list: the automatic album
    // of the row's photos and videos. go_to goes to the row chosen in the comment window.
    void show_album_of_row(int list, int row, GoToReferenceReceiver *go_to);
    // A copy of an album of the archive from page first to page last, both kept within the
    // album; a negative one shows every page. An index outside the archive does nothing.
    void show_album(int album, int first, int last);
    void close_album_viewer();
    void set_album_viewer_visible(bool visible);
    void album_viewer_to_front();
    void hide_album_viewer();
    void show_album_viewer_again();
    void album_viewer_reapply_layout();
    // The album editor closed: the viewed copy follows the archive's album, or the viewer closes.
    void return_to_album_viewer();
    bool is_open() const { return viewer_open; }

    // ---- Pages
    // n = -100 draws the current page again; any other n is kept within the first and last page.
    void show_album_page(int n);
    // The answer for right clicks: the remembered choice, asked the first time.
    int view_album_picture();

    // ---- Handlers
    void SB_first_pageClick() { show_album_page(first_page); }
    void SB_prev_pageClick() { show_album_page(current_page - 1); }
    void SB_next_pageClick() { show_album_page(current_page + 1); }
    void SB_last_pageClick() { show_album_page(last_page); }
    void SB_pagesClick();
    void SB_album_menuClick();
    void SB_screen_sizeClick();
    void SB_exitClick() { close_album_viewer(); }
    void SB_view_photo_videoClick();
    void SB_video_RUNClick();
    void SB_video_pouseClick();
    void SB_info_leftClick() { open_comment_of(0); }
    void SB_info_rightClick() { open_comment_of(1); }
    void IEV_albumClick();
    void IEV_albumMouseDown(Qt::MouseButton button);
    // A mouse move over the page puts the cursors back to the arrow, then does what a move over
    // the video does.
    void IEV_albumMouseMove();
    void PanelViewVideoMouseMove();
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

    // The player of videos; tests put one of their own.
    void set_video_playback(std::unique_ptr<AlbumVideoPlayback> playback);
    AlbumVideoPlayback &video_playback() const { return *player; }
    bool video_playing() const;

    // ---- State
    ALBUM_3 viewed; // the copy shown
    int viewed_album = -1; // the archive album it was copied from, -1 an automatic album
    int first_page = -1;
    int last_page = -1;
    int current_page = -1;
    bool row_album = false;
    int selected_list = 0; // the picture clicked last, (0, 0) none
    int selected_row = 0;
    int info_list[2] = {0, 0}; // the first and second picture of a row album's page
    int info_row[2] = {0, 0};
    int right_click_action = 0;
    bool viewer_open = false;
    int bottom_bar_offset = 35;
    // The bars as measured at the last layout: the album editor draws its menu areas by them.
    int bottom_bar_height = 0;
    int bottom_bar_width = 0;
    int top_bar_height = 0;
    int top_bar_width = 0;
    MENU_POP_UP_2 menu;
    QString media_path;

    // ---- Controls
    AlbumPageView *IEV_album = nullptr;
    QLabel *LabelTitle = nullptr;
    QToolButton *SB_first_page = nullptr;
    QToolButton *SB_prev_page = nullptr;
    QToolButton *SB_pages = nullptr;
    QToolButton *SB_next_page = nullptr;
    QToolButton *SB_last_page = nullptr;
    QToolButton *SB_screen_size = nullptr;
    QToolButton *SB_view_photo_video = nullptr;
    QToolButton *SB_info = nullptr;
    QToolButton *SB_album_menu = nullptr;
    QToolButton *SB_exit = nullptr;
    QToolButton *SB_video_RUN = nullptr;
    QToolButton *SB_video_SCREEN = nullptr;
    QToolButton *SB_video_pouse = nullptr;
    QToolButton *SB_info_left = nullptr;
    QToolButton *SB_info_right = nullptr;
    QFrame *BevelTop = nullptr;
    QFrame *BevelBott = nullptr;
    QFrame *BevelVideo = nullptr;
    QWidget *PanelViewVideo = nullptr;

signals:
    // The bars were laid out anew (their sizes in the fields above).
    void bars_measured();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build_controls();
    void open_viewer();
    bool prepare_viewer();
    bool load_background();
    void lay_out_bars();
    void lay_out_video_buttons();
    void update_page_buttons();
    void place_info_buttons();
    void attach_label_handlers();
    void open_comment_of(int which);
    void go_to_reference(int list, int row) override;
    void close_media();
    void FormClose();

    std::unique_ptr<AlbumVideoPlayback> player;
    AlbumViewerHost &host;
    GoToReferenceReceiver *go_to_receiver = nullptr;
    int chosen_list = 0; // the row chosen in the comment window
    int chosen_row = 0;
    bool first_show = true;
    bool sized = false;
    int video_layer = 0; // the picture layer of the current video or sound, 0 none
    QPointF pressed_at; // where the page was pressed last, in background pixels
    bool timer_held = false; // the heartbeat's state is in the viewer's slot
    int placing_mode = -1;
};
