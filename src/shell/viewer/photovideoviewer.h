#pragma once

#include <QString>
#include <QWidget>

#include "imageviews/multipageview.h"
#include "model/listbox.h"
#include "services/popupmenulines.h"
#include "shell/openeranswers.h"

class ImageView;
class LBIEMV;
class MediaWindow;
class PictureControl;
class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QSplitter;
class QToolButton;
class StartArchive;
class ThumbnailView;
class QTimer;

// The heartbeat's state is kept in this slot while the viewer is open.
constexpr int viewer_timer_slot = 31;

// The view modes of the photo and video viewer.
constexpr int viewer_mode_picture = 0; // the picture alone
constexpr int viewer_mode_list = 1; // the text list beside it
constexpr int viewer_mode_thumbnails = 2; // the thumbnails beside it; every opening starts here
constexpr int viewer_mode_references = 3; // the references, comment and date beside it

// The zoom commands of the main view.
constexpr int viewer_zoom_fit = 0; // the whole picture, never above 300 %
constexpr int viewer_zoom_100 = 1;
constexpr int viewer_zoom_rectangle = 2; // fitted, and a dragged rectangle zooms
constexpr int viewer_zoom_in = 3; // × 1.1
constexpr int viewer_zoom_out = 4; // × 0.9

// The walking directions besides -1 and 1: the first entry, and (any other value) the last.
constexpr int viewer_walk_first = 0;
constexpr int viewer_walk_last = 1000;

// The lines of the editors menu.
constexpr int viewer_menu_rotate = 1;
constexpr int viewer_menu_graphic_editor = 2;
constexpr int viewer_menu_rename = 3;
constexpr int viewer_menu_date = 4;
constexpr int viewer_menu_references = 77;
constexpr int viewer_menu_write_file = 5;
constexpr int viewer_menu_copy = 6;
constexpr int viewer_menu_print = 7;
constexpr int viewer_menu_print_set = 8;

// The photo and video viewer: a set of archive rows shown one at a time, photos in a large
// zoomable view (with the page strip of a multi-page photo), videos, sound recordings, files and
// texts as their main photo or their list's placeholder, their files handed to the associated
// program. Beside the picture the set shows as a text list or as thumbnails, or the current
// row's references, comment and date show. A sizeable tool window that is not modal: the
// opener's call returns once it stands. While it is open the main window is hidden and the home
// mosaic held.
//
// The state of the window and its controls are public members, so that the window's commands
// (walking, keys, zoom, pages, references and editors) build on them.
class TFormVP_24 : public QWidget
{
    Q_OBJECT

public:
    explicit TFormVP_24(QWidget *parent = nullptr);
    ~TFormVP_24() override;

    // ---- Opening. The sets are copies; the viewer keeps its own.
    // The visible files of the row (lists 1 to 5), from the first.
    void view_row_files(int list, int row);
    // A set from its first entry, with an empty title.
    void view_all_files(const LIST_BOX &set);
    // A set from an entry of it, with an empty title; the two integers change nothing.
    void view_file_set(const LIST_BOX &set, int start, int unused_first = 0, int unused_second = 0);
    // A set from the entry (list, row), the first when the pair is not in it; go_to is kept for
    // going to a reference.
    void view_set_at_row(const LIST_BOX &set, int list, int row, const QString &title,
                         GoToReferenceReceiver *go_to);
    // The common opening: the set filtered to the viewable rows, shown from the entry start of
    // the passed set (its place in the filtered set, the first when it was filtered out).
    void open_viewer(const LIST_BOX &set, int start, const QString &title);
    // The one-time layout of the first opening; 1.
    int prepare_viewer_layout();
    // The hints of the reference and comment controls by the program's hint setting.
    void apply_viewer_hint_mode();
    // Closes the window when it is shown.
    void close_viewer();

    // ---- Showing
    void set_view_mode(int mode);
    void select_view_mode(int mode); // the mode, then the current item shown again
    void show_current_item();
    void show_item_texts();
    void fill_viewer_references();
    void fill_thumbnails();
    void clear_item_panel();
    void empty_window();
    // The text list's click: its line becomes the current item, which is shown.
    void ListBoxSourceListClick();
    // A thumbnail chosen: the same line of the text list is clicked.
    void IEMView_VPClick();
    // The references widget's chosen entry: it becomes goto_reference, and its small photo,
    // title and dates show.
    void PanelLBIEMV_refClick();
    // The main photo of a row that is not a photo, as it is first shown: photos fitted, other
    // rows with the capped fit, never above 300 % (a video's never above 100 %).
    void fit_main_view();
    // The key handler of the window, of its thumbnails, main view and comment: Esc closes the
    // window, "+" and "=" (also on the numeric pad) zoom in, "-" zooms out, F10 fits, F12 shows
    // 100 %, F1, F5 and F11 go to the program's keys, the walking keys walk (not while the
    // text list has the focus: it walks by itself). The event is accepted when the key was used.
    void FormKeyDown(QKeyEvent *event);

    // ---- Commands
    // Walks the set: -1 back, 1 on, 0 to the first entry, any other value to the last; never
    // past either end. Nothing for an empty set.
    void go_to_item(int direction);
    // A right click on the picture, the lists or the placeholder: the next item while
    // "Следующее" is enabled.
    void right_click_walk();
    // Zoom commands 0 to 4 (viewer_zoom_...) on the main view.
    void zoom_main_view(int command);
    // The main view's cursor: the zoom cursor while a rectangle zooms; else the move cursor
    // when the zoomed picture is larger than the view, the hand when it fits.
    void update_main_view_cursor();
    // Dragging the main view scrolls its picture again.
    void restore_scroll_interaction();
    // The thumbnail size buttons: 1.2 times larger, the standard 140, 0.8 times smaller.
    void SB_1Click();
    void SB_3Click();
    void SB_5Click();
    // "Запуск": videos and sounds are shown (and started) again, other rows go to the full view.
    void SB_playClick();
    // The full view: videos and sounds shown again, other rows in the quick viewer on the whole
    // set from the current item (and its page), without its buttons.
    void full_view();
    // A page of a multi-page photo chosen in the strip: it is shown with its texts and
    // references.
    void IEMV_multipageClick();
    void show_next_page();
    void show_previous_page();
    // The references widget: a double click goes to the reference, a right click shows its
    // small information window.
    void PanelLBIEMV_refDblClick();
    void PanelLBIEMV_refRightClick();
    // The main window goes to goto_reference and the viewer closes.
    void go_to_reference();
    // The editors menu: photo-only lines enabled for photos, the chosen line carried out.
    void SpeedButton4Click();
    void run_editor_command(int id);
    // Renaming, the date and the comment of the shown row; nothing without an item or without
    // the permission to write pictures.
    void rename_item();
    void change_item_date();
    void edit_item_comment();
    // The rotate window wrote the item's picture: the item and its thumbnail shown again.
    void item_rotated(const QString &path);

    // The item's kinds.
    bool current_is_photo() const { return current_list == 1; }
    bool has_items() const { return item_count > 0; }

    // ---- Controls, as the window's layout names them
    QFrame *PP_top_menu;
    QToolButton *SB_exit; // "Выход"
    QLabel *LabelName1; // the title
    QToolButton *SpeedButton2; // "Экран"
    QFrame *Panel4; // view modes, "Список | Экран"
    QLabel *Panel4Caption;
    QToolButton *SpeedButton7; // "Список": mode 1
    QToolButton *SpeedButton6; // "Только изображение": mode 0
    QToolButton *SpeedButton5; // "Список = картинки": mode 2
    QToolButton *SB_ref; // "Ссылки, комментарий...": mode 3
    QFrame *PP_SIZE; // "Размер картинки"
    QToolButton *SB_100;
    QToolButton *SpeedButton1; // "Вписать"
    QToolButton *SpeedButton12; // "Увеличить"
    QToolButton *SpeedButton8; // "Уменьшить"
    QFrame *Panel6; // "Выбор изображения"
    QToolButton *SBNP_0; // "К началу"
    QToolButton *SBNP_1; // "Предыдущее"
    QToolButton *SBNP_2; // "Следующее"
    QToolButton *SBNP_3; // "К последнему"
    QFrame *Panel7;
    QToolButton *SpeedButton4; // "Редакторы"
    QToolButton *SpeedButton9; // "Во весь экран"
    QToolButton *SB_play; // "Запуск"
    QFrame *PanelVP_man; // everything below the top strip
    QSplitter *Splitter1; // the left panel | the picture area
    QFrame *PanelLeftMain;
    QListWidget *ListBoxSourceList;
    QFrame *PanelThumbnails; // the thumbnails with their size buttons
    ThumbnailView *IEMView_VP;
    QFrame *PanelThumbSize;
    QToolButton *SB_1; // larger thumbnails
    QToolButton *SB_3; // the standard size
    QToolButton *SB_5; // smaller thumbnails
    QLabel *Label2; // "Размер картинки:"
    QCheckBox *CheckBoxScroll; // "Прокрутка"
    QFrame *PanelRefComment;
    QFrame *PanelLBIEMV_ref; // the references widget's panel
    ImageView *ImageEnViewSmallPhoto;
    QLabel *LabelNameRef;
    QLabel *LabelDateRef_1;
    QLabel *LabelDateRef_2;
    QToolButton *SB_go_to_line; // "Перейти к строке"
    QFrame *PanelComment; // the comment-and-date panel
    QLabel *LabelDateName; // "  Дата "
    QLabel *LabelDateSrc;
    QToolButton *SpeedButton3; // "Изменить дату"
    QToolButton *SB_EDIT_DATES; // "Добавить/изменить комментарий"
    QPlainTextEdit *MemoVPComment;
    QFrame *PanelVP_main; // the picture area
    QSplitter *SP_multipage; // the large view | the page strip
    QWidget *PanelVP_view; // the large view's panel
    ImageView *ImageEnViewVP_main;
    QWidget *Panel_IEMV_multi; // the page strip's panel
    ThumbnailView *IEMV_multipage;
    QWidget *Panel2; // the page buttons
    QToolButton *SB_next;
    QToolButton *SB_prev;
    PictureControl *ImageVideo; // the placeholder picture
    QFrame *BevelOutVideo;

    // ---- Window state
    LIST_BOX viewer_set; // the viewable entries of the opener's set
    int item_count = 0; // n
    int current_index = 0; // i, 0..n-1
    int current_list = -1; // the current item
    int current_row = -1;
    int shown_row = -1; // the item's row, or the page row shown
    int view_mode = viewer_mode_thumbnails;
    int list_panel_width = 172; // remembered left-panel width of modes 1 and 2
    int references_panel_width = 352; // and of mode 3
    int placing_mode = 0;
    int same_item = 0; // the item was shown in full; showing it again only fits it
    int scroll_interaction = 1; // dragging the main view scrolls its picture
    int thumbnails_filled = 0;
    int read_error_suppressed = 0; // for the rest of the run
    int layout_prepared = 0;
    int shown_once = 0; // the one-time set-up of the first show ran
    int first_opening = 1;
    int first_thumbnail_fill = 1;
    int first_display = 0; // the first item after opening starts no video or sound
    int mosaic_was_enabled = 0; // the home mosaic's switch before the window held it
    LIST_BOX references; // the rows the shown row references (lists 7 and above)
    LBIEMV *reference_widget = nullptr; // made on first use in PanelLBIEMV_ref
    MULTI_PAGE_VIEW page_view;
    GoToReferenceReceiver *go_to_receiver = nullptr; // of view_set_at_row
    MENU_POP_UP_2 editors_menu; // built on the first show
    int editors_menu_built = 0;
    QTimer *thumbnail_hint_timer = nullptr; // the pause before a thumbnail's hint
    QPoint thumbnail_hint_position; // where the mouse rests over the thumbnails
    QString std_folder; // the standard-picture folder, computed once

    // Set by the program when it makes the window.
    MediaWindow *media_window = nullptr; // where videos and sounds play
    const StartArchive *start_archive = nullptr; // tells whether the video placeholder is a PNG

signals:
    // The main window hidden (0) while the viewer shows, shown and refreshed (1) when it closes.
    void main_window_wanted(int show);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void build_top_strip();
    void build_left_panel();
    void build_picture_area();
    void connect_controls();
    void set_texts();
    void FormShow();
    void FormClose();
    void FormResize();
    void show_empty_set();
    void show_non_photo_item();
    void show_photo_item();
    void place_placeholder();
    void left_panel_resized();
    void remember_left_width();
    void set_left_width(int width);
    int left_width_of_mode(int mode) const;
    void set_item_buttons();
    void press_mode_button();
    void fit_thumbnails_to_panel();
    // The scroll box beside the size buttons, or on a row of its own when the panel is too narrow
    // for its whole caption there.
    void place_scroll_box();
    void layout_picture_area();
    void connect_commands();
    void connect_reference_widget();
    bool command_event_filter(QObject *watched, QEvent *event);
    void main_view_mouse_up();
    void build_editors_menu();
    void set_thumbnail_size(int size);
    void choose_page(int page);
    void show_thumbnail_hint();
    void refill_item_comment();
    bool item_is_current() const;

    bool quiet = false; // the text list's selection is set by the window itself
};
