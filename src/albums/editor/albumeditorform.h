#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

#include "albums/editor/pagegridshape.h"
#include "albums/pagelayers/layerentries.h"
#include "editing/editorchanges/editorchanges.h"
#include "model/albumrecords.h"
#include "model/listbox.h"
#include "shell/openeranswers.h"

class AlbumPageView;
class QAction;
class QCheckBox;
class QFrame;
class QMenu;
class ImageView;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QToolButton;
struct ALBUM_3;

// The album editor: the user chooses, creates, names and deletes albums, picks an album's main
// photo and font size, and sees its pages. Four pages switched by the buttons of the top menu:
// album choice, all pages, page editor and photo set. While it is open every change is made
// in the archive's own album; closing rebuilds the albums list and refreshes the program.
class TFormAlbom3Editor : public QWidget, public SearchResultReceiver
{
    Q_OBJECT

public:
    static constexpr int window_number = 5;
    static constexpr int album_viewer_window_number = 15; // made with the editor, which lays out by its bars
    static constexpr int background_count = 7;
    static constexpr int tab_count = 4;
    // Pages a new album gets while the all-pages grid has not been laid out.
    static constexpr int default_new_album_pages = 100;

    explicit TFormAlbom3Editor(QWidget *parent = nullptr);
    ~TFormAlbom3Editor() override;

    // ---- Entry points
    // Opens the editor on an album, in the page editor on a page when page >= 0. 0, or non-zero
    // when the archive's access code keeps editing closed.
    int open_album_editor(int album, int page);
    void open_album_editor_on_album(int album) { open_album_editor(album, -1); }
    void refresh_album_editor_texts();
    void album_editor_to_front();
    // Adds an album of a layout kind with a title and its row of the albums list; the album count.
    int add_album(int kind, const QString &title);

    // ---- Handlers
    void SB_menu_select_albumClick() { show_tab(0); }
    void SB_menu_all_pagesClick() { show_tab(1); }
    void SB_menu_edit_pageClick() { show_tab(2); }
    void SB_menu_set_of_picClick() { show_tab(3); }
    void ListBoxListOfAlbumsClick();
    void EditAlbumNameChange(const QString &text);
    void SB_set_main_photoClick();
    void SB_font_12Click();
    void SB_fon_0Click(int n);
    void SB_shadow_NOClick() { set_shadow(0); }
    void SB_shadow_1Click() { set_shadow(2); }
    void SB_shadow_2Click() { set_shadow(3); }
    void SB_txt_leftClick() { set_alignment(0); }
    void SB_txt_centerClick() { set_alignment(1); }
    void SB_create_new_albumClick();
    void SB_delete_albumClick();

    // ---- Page editor
    // Makes a page current, the album growing by two pages when it is one of the last two (up
    // to 100 pages), and renders it unless told not to.
    void go_to_album_page(int page, bool no_render = false);
    void repaint_album_editor_page() { go_to_album_page(current_page); }
    void update_page_editor_buttons();
    // Appends a picture source with the entry's values to the current page, and its layer.
    void add_source_to_page(const LAYERS_SRC &entry);
    void SB_firstClick() { go_to_album_page(0); }
    void SB_prevClick() { go_to_album_page(current_page - 1); }
    void SB_nextClick() { go_to_album_page(current_page + 1); }
    void SB_lastClick();
    void SB_repaint_current_editClick() { repaint_album_editor_page(); }
    void IEV_album_pageResize();
    void IEV_album_pageLayerNotify(int code);
    void IEV_album_pageMouseDown(Qt::MouseButton button, QPoint global);
    void IEV_album_pageClick();
    void IEV_album_pageKeyDown(int key);
    void LabelPageTitleClick();
    void SB_titleClick();
    void SB_add_photoClick();
    void SB_add_videoClick();
    void SB_add_textClick();
    void SB_add_underClick();
    void SB_change_posClick();
    void SB_delClick();
    void PUM_CUTClick();
    void PUM_COPYClick();
    void PUM_PASTEClick();
    void SB_to_frontClick();
    void SB_to_backClick();
    void SB_pic_sizeClick();
    void SB_minusClick();
    void SB_PlusClick();
    void SB_view_pageClick();

    // ---- All pages
    // Builds the grid for the panel's size from first page first (-1 keeps it) and draws it.
    void lay_out_page_grid(int first);
    void render_page_thumbnails();
    // Makes page first + cell current and marks its cell.
    void select_page_cell(int cell);
    void go_to_grid_page(int target);
    void EditNoChange(const QString &text);
    void SB_go_to_pageClick();
    void SB_gt_firstClick();
    void SB_gt_prevClick();
    void SB_gt_nextClick();
    void SB_gt_lastClick();
    void SB_insertClick();
    void SB_delete_pageClick();
    static constexpr int max_grid_cells = 100;
    PageGridShape grid_shape{1, max_grid_cells / 1, 180, 135, 0};
    int requested_page = 0;
    QWidget *PanelSetOfPages = nullptr;
    QWidget *Panel6 = nullptr;
    QToolButton *SB_insert = nullptr;
    QToolButton *SB_delete_page = nullptr;
    QToolButton *SB_gt_first = nullptr;
    QToolButton *SB_gt_prev = nullptr;
    QLineEdit *EditNo = nullptr;
    QToolButton *SB_go_to_page = nullptr;
    QToolButton *SB_gt_next = nullptr;
    QToolButton *SB_gt_last = nullptr;
    std::array<QFrame *, max_grid_cells> page_cells{}; // PP_page_0 ..
    std::array<QLabel *, max_grid_cells> page_images{}; // II_page_0 ..
    AlbumPageView *IEV_fon_buffer = nullptr; // hidden: thumbnails are drawn in it

    // The album viewer's bars, by which the page editor shows where they will cover a page.
    void set_viewer_bars(int bottom_height, int bottom_width, int top_height, int top_width);
    int viewer_bottom_bar_height = 0;
    int viewer_bottom_bar_width = 0;
    int viewer_top_bar_height = 0;
    int viewer_top_bar_width = 0;

    // ---- Photo set
    // The set of a kind: 0 all photos, 1 all videos, 2 photos of picked rows of list 7, 3 of
    // lists 9 and 10, 4 of lists 11 and 12, 5 a search's result.
    void rebuild_photo_set(int kind);
    void SB_limit_src_0Click(int kind); // the buttons 0, 3, 4 and 5
    void SB_limit_src_2Click();
    void LB_list_objClick();
    void SpeedButton3Click();
    void take_search_result(int all_found, int list, int row, const LIST_BOX &found) override;

    ALBUM_3 *current_album() const; // none while no valid album is chosen
    int current_album_index = 0;
    int current_page = -1;
    int first_shown_page = 0;
    int current_tab = 0;
    bool editor_open = false;
    int text_colour_index = 0;
    int font_size = 12;
    std::array<QString, background_count> backgrounds; // the background files found

    // ---- Controls
    QWidget *PanelTopMenu = nullptr;
    std::array<QToolButton *, tab_count> menu_buttons{}; // SB_menu_select_album .. SB_menu_set_of_pic
    QToolButton *SB_Help = nullptr;
    QToolButton *SpeedButton1 = nullptr; // close
    QToolButton *SpeedButton2 = nullptr; // the window-size menu
    QStackedWidget *PanelTotalBKG = nullptr;
    QWidget *PanelSelectAlbum = nullptr;
    QWidget *PanelAllPages = nullptr;
    QWidget *PanelPageEditor = nullptr;
    QWidget *PanelSetOfPhoto = nullptr;
    QLabel *Label1 = nullptr;
    QListWidget *ListBoxListOfAlbums = nullptr;
    QToolButton *SB_create_new_album = nullptr;
    QToolButton *SB_delete_album = nullptr;
    QWidget *Panel2 = nullptr; // the album's settings
    QLabel *Label3 = nullptr;
    QLineEdit *EditAlbumName = nullptr;
    QLabel *Label16 = nullptr;
    ImageView *IEV_main_photo = nullptr;
    QToolButton *SB_set_main_photo = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label2 = nullptr;
    std::array<QToolButton *, 5> font_buttons{}; // SB_font_12 .. SB_font_20
    std::array<QToolButton *, 10> colour_buttons{}; // SB_color_0 .. SB_color_9, hidden
    QWidget *PanelBkgFon = nullptr; // hidden
    QLabel *Label6 = nullptr;
    std::array<QToolButton *, background_count> background_buttons{}; // SB_fon_0 .. SB_fon_6
    // Shadow and alignment, the page-control position and the photo pockets: kept in the album
    // and shown, on panels that stay hidden.
    QWidget *PanelSetShadow = nullptr;
    std::array<QToolButton *, 3> shadow_buttons{}; // SB_shadow_NO, SB_shadow_1, SB_shadow_2
    std::array<QToolButton *, 2> alignment_buttons{}; // SB_txt_left, SB_txt_center
    QWidget *PanelDrive = nullptr;
    QLabel *Label10 = nullptr;
    std::array<QToolButton *, 3> drive_buttons{}; // SB_drive_0 (bottom), SB_drive_1 (top), SB_drive_2
    QWidget *PanelPorket = nullptr;
    QLabel *Label9 = nullptr;
    std::array<QToolButton *, 3> pocket_buttons{}; // SB_porket_0 .. SB_porket_2
    QWidget *page_editor_body = nullptr; // under the top row: the page's panel and Panel7
    QWidget *PanelPageView = nullptr; // the page view's panel
    AlbumPageView *IEV_album_page = nullptr;
    QLabel *LabelPageTitle = nullptr; // the page title over the page view
    QWidget *Panel7 = nullptr; // the page editor's buttons
    QToolButton *SB_add_photo = nullptr;
    QToolButton *SB_add_video = nullptr;
    QToolButton *SB_add_text = nullptr;
    QToolButton *SB_add_under = nullptr;
    QToolButton *SB_title = nullptr;
    QToolButton *SB_cut = nullptr;
    QToolButton *SB_copy = nullptr;
    QToolButton *SB_paste = nullptr;
    QToolButton *SB_change_pos = nullptr;
    QToolButton *SB_del = nullptr;
    QCheckBox *CheckBoxDel = nullptr;
    QLabel *Label_prev_next = nullptr;
    QToolButton *SB_first = nullptr;
    QToolButton *SB_prev = nullptr;
    QToolButton *SB_repaint_current_edit = nullptr;
    QToolButton *SB_next = nullptr;
    QToolButton *SB_last = nullptr;
    QToolButton *SB_pic_size = nullptr;
    QToolButton *SB_rotate = nullptr;
    QToolButton *SB_minus = nullptr;
    QToolButton *SB_Plus = nullptr;
    QToolButton *SB_to_front = nullptr;
    QToolButton *SB_to_back = nullptr;
    QToolButton *SB_view_page = nullptr;
    QWidget *PanelBottMenuAlbum = nullptr; // where the viewer's bars will cover the page; hidden
    QWidget *PanelTopMenuAlbum = nullptr;
    QMenu *PopupMenuCopy = nullptr;
    QAction *PUM_CUT = nullptr;
    QAction *PUM_COPY = nullptr;
    QAction *PUM_PASTE = nullptr;
    QLabel *Label_clipboard_as = nullptr; // hidden: the copied text's caption

    // The editor's own clipboard: 0 empty, 1 a picture, 2 a text.
    int clipboard_kind = 0;
    LAYERS_SRC clipboard_picture;
    LAYERS_TXT clipboard_text;
    int current_picture = 0; // the page view's current layer, 0 none
    // The photos the pickers offer, kept between openings; the second set serves the videos.
    LIST_BOX photo_set;
    LIST_BOX second_set;
    // Picks since the photo set last changed, and the row picked last (-1 none).
    int picker_counter = 0;
    int last_picked_row = -1;
    QLabel *Label4 = nullptr;
    QToolButton *SB_limit_src_0 = nullptr;
    QListWidget *LB_list_obj = nullptr;
    QToolButton *SB_limit_src_2 = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    QLabel *Label18 = nullptr;
    QLabel *Label19 = nullptr;
    QLabel *Label20 = nullptr;
    QLabel *Label21 = nullptr; // hidden, as the next two
    QLabel *Label22 = nullptr;
    QLabel *Label23 = nullptr;
    QWidget *TS_tmp = nullptr; // never shown: the buttons of kinds 3 to 5
    std::array<QToolButton *, 3> hidden_limit_buttons{}; // SB_limit_src_3 .. SB_limit_src_5
    int photo_set_kind = 0;
    int chosen_list = 7;
    std::vector<int> offered_lists; // the lists LB_list_obj offers
    LIST_BOX picked_rows; // the rows whose photos the set holds

signals:
    // Closing gives the main window back, refreshed.
    void main_window_shown(int show, int refresh);
    // Closing ends with the main window's list panel hidden.
    void main_list_hidden();
    // The editor closed, its changes in the archive's albums.
    void album_editor_closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void build_controls();
    QWidget *build_album_choice_page();
    QWidget *build_hidden_settings(QWidget *parent);
    void set_shadow(int radius);
    void set_alignment(int alignment);
    void prepare_album_editor();
    void load_backgrounds();
    void fill_album_list();
    void choose_album(int index);
    void show_album_settings(const ALBUM_3 &album);
    void show_main_photo(int photo);
    void load_background_picture(int n);
    QWidget *build_page_editor();
    QWidget *build_photo_set_page();
    QWidget *build_all_pages();
    QFrame *make_page_cell(int k);
    bool page_grid_event(QObject *watched, QEvent *event);
    void refresh_all_pages_texts();
    void place_viewer_menu_areas();
    void refresh_photo_set_texts();
    void fill_offered_lists();
    void show_photo_set_page();
    void refresh_photo_set_labels();
    void press_photo_set_button(int kind);
    void refresh_page_editor_texts();
    void attach_text_label_handlers();
    void lay_out_page_editor();
    void render_current_page(); // set up and drawn again, interactive
    void apply_mouse_mode();
    int picture_mouse_mode() const; // the layer interaction SB_pic_size and SB_rotate choose
    void delete_selection(bool ask);
    void edit_selected_text();
    void replace_current_photo();
    bool pick_photo(const QString &title, LIST_BOX &picked);
    void copy_selection();
    void view_current_page();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void show_tab(int tab);
    void colour_menu_buttons();
    void FormClose();

    EditorChanges changes;
    int album_count_at_open = 0;
    QList<ALBUM_3> albums_at_open; // the albums as they were when the window opened
    int change_count_at_close = -1;
    bool selecting = false;
    bool first_preparation = true;
    bool pages_grid_laid_out = false; // the all-pages grid gives a new album's page count
    int pages_grid_cells = 0;
    int busy_before_show = 0;
    int placing_mode = -1; // the placing mode the window was last placed by, -1 not yet
    bool dragging = false;
    QPoint drag_from;
};
