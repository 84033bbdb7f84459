#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <array>

#include "model/listbox.h"

class HomeMosaic;
class ImageView;
class LBIEMV;
class ExitSequence;
class MainCommands;
class PictureControl;
class QFrame;
class QLabel;
class QSplitter;
class QToolButton;

// The window the user works in. Its home view shows the archive's title picture with the
// mosaic strip above it; its list view shows a list's rows, the chosen row with its dates and
// main photo, and the rows the chosen row refers to. The window is laid out in code on every
// resize; its parts keep the names the rest of the program knows them by.
//
// The parts are public so that the windows that wire commands, the mosaic and the viewers into
// it reach them by name. Member functions named after a control and an event (SB0Click,
// PP_obj_listClick) are that control's handler; tests call them directly.
class TFormMain_v3 : public QWidget
{
    Q_OBJECT

public:
    explicit TFormMain_v3(QWidget *parent = nullptr);
    ~TFormMain_v3() override;

    // ---- Title bar
    QFrame *PanelBKG_TOP = nullptr;
    PictureControl *II_album_kind = nullptr; // the album-kind picture at the left
    QLabel *LL_title = nullptr;
    QFrame *BevelTOP = nullptr;
    QFrame *PP_top_right = nullptr;
    QToolButton *SB_top_EDIT = nullptr; // "Основной редактор данных"
    QToolButton *SpeedButton2 = nullptr; // "Сайты в Интернет"
    QToolButton *SB_screensize = nullptr;
    QToolButton *SB_Help = nullptr;
    QToolButton *SB_Exit = nullptr;
    QFrame *Bevel1 = nullptr; // spacer between the title-bar buttons

    // ---- Mosaic strip: panels PP_01..PP_14 holding the views II_1..II_14 (object names), in
    // slot order, with the spacer BB_1 between them.
    QFrame *PP_SPH = nullptr;
    std::array<QFrame *, 14> PP_mosaic{};
    std::array<ImageView *, 14> II_mosaic{};
    QFrame *BB_1 = nullptr;

    // ---- Left column: PP_left holds the list buttons; SB0 ("скрыть список") stands below it.
    QFrame *PP_left_column = nullptr;
    QFrame *PP_left = nullptr;
    QToolButton *SB_list_A = nullptr; // list button 0
    QToolButton *SB_person_list = nullptr; // 1
    QToolButton *SB_teachers = nullptr; // 2
    QToolButton *SB_Year = nullptr; // 3
    QToolButton *SB_list_B = nullptr; // 4
    QToolButton *SB_album = nullptr; // 5
    QToolButton *SB_NULL = nullptr; // invisible member of the list-button group: no list down
    QToolButton *SB0 = nullptr;
    QToolButton *SpeedButton1 = nullptr; // "Отменить создание м.фото"
    QFrame *Bevel6 = nullptr;
    QFrame *Bevel7 = nullptr;
    QFrame *Panel12 = nullptr;
    QFrame *Bevel56 = nullptr;

    // ---- Right column
    QFrame *PP_right = nullptr;
    QToolButton *SB_all_lists = nullptr;
    QToolButton *SB_EDIT = nullptr;
    QToolButton *SB_all_photo = nullptr;
    QToolButton *SB_next_functions = nullptr;
    QFrame *Panel13 = nullptr;
    QToolButton *SB_info = nullptr; // "Комментарий"
    QFrame *PanelSRC_regime = nullptr;

    // ---- Centre: the home picture or the list view
    QFrame *Panel11 = nullptr;
    ImageView *IEV_main = nullptr;
    QFrame *PP_current_object = nullptr;

    // List panel
    QFrame *PP_list = nullptr;
    QFrame *Panel20 = nullptr; // the list's title and its sort buttons
    QLabel *LL_name = nullptr;
    PictureControl *II_ref = nullptr;
    QToolButton *SB_SORT_LIST = nullptr;
    QToolButton *SB_SORT_LIST_EDIT = nullptr;
    QFrame *PP_obj_list = nullptr; // the list widget's panel
    QLabel *LL_lst = nullptr; // "СПИСОК\nОТСУТСТВУЕТ"

    // Row side: the row panel above the references, parted by Splitter2
    QSplitter *Splitter2 = nullptr;
    QFrame *PP_selected = nullptr;
    QLabel *LL_name_idx = nullptr;
    QFrame *Panel1 = nullptr; // holds the main photo
    ImageView *IEV_lst = nullptr;
    QFrame *PP_row_buttons = nullptr;
    QLabel *LL_date = nullptr;
    QToolButton *SB_view_idx = nullptr;
    QToolButton *SB_SLIDE_SHOW = nullptr;
    QToolButton *SB_album_tmp = nullptr;
    QToolButton *SB_ref_doc = nullptr;

    // References
    QFrame *PP_summ_ref = nullptr;
    QFrame *PP_ref_butt = nullptr;
    QToolButton *SB_no_ref = nullptr; // "Скрыть ссылки"
    QToolButton *SB_ref = nullptr; // "Ссылки"
    QLabel *Label1 = nullptr; // "редактирование "
    QFrame *PP_ref_ppl = nullptr;
    QFrame *Panel21 = nullptr; // the reference buttons
    std::array<QToolButton *, 5> SBL{}; // SBL_0..SBL_4: the default reference lists 7, 8, 10, 11, 12
    QFrame *Bevel82 = nullptr;
    QFrame *PP_IEMV_REF = nullptr; // the references widget's panel
    QFrame *PP_ref_tools = nullptr;
    QToolButton *SB_view_ref = nullptr;
    QToolButton *SB_goto_line = nullptr;
    QToolButton *SB_SORT_REF = nullptr;
    QToolButton *SB_EDIT_ref = nullptr;
    QToolButton *SB_total_1 = nullptr;

    QLabel *LL_CREATE_LIST = nullptr;
    QLabel *LL_debug = nullptr;

    // ---- Hidden page TS_buffer: shared pictures, views and measures
    QWidget *TS_buffer = nullptr;
    PictureControl *Image10 = nullptr; // its pixel (2, 2) is the common background colour
    PictureControl *II_buf = nullptr; // the thumbnail widgets' placeholder
    QFrame *PanelCountLabelWidth = nullptr;
    QLabel *LabelCountWidth = nullptr;
    std::array<PictureControl *, 8> Image{}; // Image1..Image8
    PictureControl *ImageArrow = nullptr;
    ImageView *IEV_image_buffer = nullptr;
    ImageView *IEV_main_photo = nullptr;

    // ---- The two list widgets: the list panel's ("K") and the references' ("D")
    LBIEMV *list_widget = nullptr;
    LBIEMV *reference_widget = nullptr;

    // ---- Window state
    int first_show = 1;
    // Set while the window is shown before the first read: its first show's work waits for it.
    bool waiting_for_read = false;
    int home_picture_shown = 0;
    int list_button_font_size = 14;
    int list_button_height = 64;
    int title_bar_height = 48;
    int references_area_height = 326;
    int reference_list_in_view = 0;
    int reference_layout_done = 0;
    int file_service_home_request = 0; // the file service asks for the home view at the next show
    int main_window_width = 0; // the size at the last placement of a window
    int main_window_height = 0; // (remember_main_window_size)
    LIST_BOX main_list_set; // the rows in the list panel, in display order
    QString row_title_text; // the row panel's title and dates before fitting, fitted again
    QString row_dates_text; // whenever their labels change size

    // ---- The commands of the buttons and keys, and the home mosaic over PP_SPH
    MainCommands *commands = nullptr;
    QPointer<HomeMosaic> mosaic;
    // The exit button's sequence, which the window manager's close of the window takes too.
    ExitSequence *exit_sequence = nullptr;

    // ---- Layout, captions and refresh (mainwindowlayout.cpp, mainwindowcaptions.cpp)
    void FormShow();
    void FormResize();
    void apply_small_screen_rules();
    void update_title();
    void update_list_button_captions();
    void update_button_states();
    void apply_album_kind();
    void rebuild_home_picture();
    void refresh();
    std::array<QToolButton *, 6> list_buttons() const;
    QToolButton *list_button_of_index(int index) const;

    // ---- Navigation over lists and rows (mainwindownavigation.cpp)
    void ShowList(int index);
    void SB0Click();
    void FillListPanel();
    void FillVirtualListPanel();
    void FillRowPanel(int entry);
    void PP_obj_listClick(QObject *sender);
    void ListButtonClick(int index);
    void RenameCurrentRow();
    void update_sort_buttons();
    void fit_hide_list_button();

    // ---- Row panel buttons (mainwindowrowpanel.cpp)
    void SB_view_idxClick();
    void SB_ref_docClick();
    void SB_SLIDE_SHOWClick();
    void SB_album_tmpClick();
    void Panel1Resize();
    void view_row_files_of_kind(int kind, const QString &caption);

    // ---- References (mainwindowreferences.cpp)
    void SB_refClick();
    void layout_reference_buttons();
    void SBL_Click(int tag);
    void PP_IEMV_REFClick(QObject *sender);
    void keep_list_part_readable(LBIEMV *widget);
    void SB_goto_lineClick();
    void SB_view_refClick();
    void Splitter2Moved();

    // ---- Sorting (mainwindowsort.cpp)
    void SB_SORT_LISTClick();
    void sort_list_panel(int choice);
    void SB_SORT_LIST_EDITClick();
    void SB_SORT_REFClick();

    // ---- Commands of the buttons and keys (mainwindowcommands.cpp)
    void SB_EDITClick();
    void SB_top_EDITClick();
    void SB_all_photoClick();
    void SB_next_functionsClick();
    void SB_all_listsClick();
    void SB_infoClick();
    void SB_HelpClick();
    void SB_ExitClick();
    void SpeedButton2Click();
    void SB_screensizeClick();
    void SB_total_1Click();
    void SB_EDIT_refClick();
    void SpeedButton1Click();
    void IEV_mainDblClick();
    void main_key_press(QKeyEvent *event);

    // ---- What the heartbeat and other windows ask of the window (mainwindow.cpp)
    // The preparation before the first load; once per window.
    void first_tick_preparation();
    // Shown and painted before the first read; the first show's work waits for show_for_heartbeat.
    void show_before_read();
    void show_for_heartbeat(); // show, bring to the front, repaint
    void set_alpha_for_heartbeat(int alpha);
    // One lazy-loading step of both list widgets (the heartbeat's idle step), and the hint
    // setting applied to them (F11).
    void lbiemv_timer_step();
    void apply_hint_setting_to_lbiemv();
    // Shows or hides the window; when shown, refreshes it (refresh 1) or only returns to the home
    // view.
    void show_main_window(int show, int refresh);
    void show_main_home_view();
    // Goes to a row: for 0 < list < 19 the list button that shows that list opens on the row
    // (nothing when no button 0..4 shows it); any other value is a list index of ShowList.
    void go_to_row(int list, int row);
    void send_main_window_back();
    void remember_size();

signals:
    // Parts that other windows build: the comment editor's folder becomes the Album folder, and
    // the archive's custom header picture is loaded after the first show.
    void set_comment_editor_folder(const QString &folder);
    void load_custom_header_picture();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build_title_bar();
    void build_mosaic_strip();
    void build_left_column();
    void build_right_column();
    void build_centre();
    void build_list_panel();
    void build_row_panel();
    void build_references();
    void build_buffer_page();
    void connect_controls();
    void place_regions();
    void first_show_work();
    void create_list_widgets();
    void show_current_row_photo();
    void fit_row_texts();
    void set_list_buttons_up();
    void connect_commands();
    void install_mosaic();
    void run_mosaic_layout();
    void run_mosaic_source_rebuild();
    bool take_file_service_home_request();

    bool prepared_once = false;
};

// The colour behind the main window's pictures and the thumbnail widgets once it exists.
extern const QColor main_window_common_colour; // RGB 214, 214, 214

// Empty steps that other windows call after their changes; the main window has nothing to do.
void main_window_refresh_stub();
void main_window_texts_stub();
void main_window_after_write_stub();
void main_window_display_mode_stub();
void main_window_album_stub();
void main_window_service_mode_stub();
void main_window_questionnaire_stub();
