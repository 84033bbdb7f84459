#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include <array>

#include "editing/editorchanges/editorchanges.h"

class AlbumPageView;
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
class TFormAlbom3Editor : public QWidget
{
    Q_OBJECT

public:
    static constexpr int window_number = 5;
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
    void SB_create_new_albumClick();
    void SB_delete_albumClick();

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
    AlbumPageView *IEV_album_page = nullptr;
    QLabel *LabelPageEditorNotReady = nullptr;
    QLabel *LabelAllPagesNotReady = nullptr;
    QLabel *LabelSetOfPhotoNotReady = nullptr;

signals:
    // Closing gives the main window back, refreshed.
    void main_window_shown(int show, int refresh);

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
    void prepare_album_editor();
    void load_backgrounds();
    void fill_album_list();
    void choose_album(int index);
    void show_album_settings(const ALBUM_3 &album);
    void show_main_photo(int photo);
    void load_background_picture(int n);
    void render_current_page();
    void show_tab(int tab);
    void colour_menu_buttons();
    void FormClose();

    EditorChanges changes;
    int album_count_at_open = 0;
    int change_count_at_close = -1;
    bool selecting = false;
    bool first_preparation = true;
    bool pages_grid_laid_out = false; // the all-pages grid (not built yet) gives the page count
    int pages_grid_cells = 0;
    int busy_before_show = 0;
    bool dragging = false;
    QPoint drag_from;
};
