#pragma once

#include <QString>
#include <QWidget>

#include "imageviews/multipageview.h"
#include "model/listbox.h"
#include "shell/windowopener.h"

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

// The heartbeat's state is kept in this slot while the viewer is open.
constexpr int viewer_timer_slot = 31;

// The view modes of the photo and video viewer.
constexpr int viewer_mode_picture = 0; // the picture alone
constexpr int viewer_mode_list = 1; // the text list beside it
constexpr int viewer_mode_thumbnails = 2; // the thumbnails beside it; every opening starts here
constexpr int viewer_mode_references = 3; // the references, comment and date beside it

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
                         GoToReferenceCallback go_to);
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
    // The whole picture in the main view: photos fitted, other rows with the capped fit, never
    // above 300 %.
    void fit_main_view();
    // The key handler of the window: Esc closes it.
    void FormKeyDown(QKeyEvent *event);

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
    GoToReferenceCallback go_to_callback = nullptr; // of view_set_at_row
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
    void layout_picture_area();

    bool quiet = false; // the text list's selection is set by the window itself
};
