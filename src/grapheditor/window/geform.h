#pragma once

#include <QColor>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

#include "grapheditor/workingset/workingset.h"
#include "imageviews/exif/imageparams.h"
#include "model/inexactdate.h"
#include "shell/heartbeat.h"

class DriveWatch;
class GraphicEditorCloseReceiver;
class ImageView;
class LBIEMV;
class EffectDialog;
class PictureEdit;
class PictureEditStack;
class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QStackedWidget;
class QToolButton;

// The graphic editor's pages, in the order of their buttons.
constexpr int ge_page_scan = 0;
constexpr int ge_page_edit = 1;
constexpr int ge_page_save = 2;
constexpr int ge_page_print = 3;
constexpr int ge_page_setup = 4;
constexpr int ge_page_count = 5;

// Who opened the graphic editor.
constexpr int ge_opened_by_file_service = 0;
constexpr int ge_opened_by_main_window = 1;
constexpr int ge_opened_by_viewer = 2;
constexpr int ge_opened_by_connection_editor = 3;

// How an opening on a row or a set shows the pictures.
constexpr int ge_type_row = 0;
constexpr int ge_type_set = 1;
constexpr int ge_type_print = 2;

// The graphic editor: one tool window, made with the program and never destroyed before it, in
// which the user gathers pictures into a working set from files, the archive and the clipboard,
// walks them, removes them, and (on its later pages) edits, writes and prints them. It is
// opened through its entry functions only; each starts with an empty set. A shown editor holds
// the heartbeat's mosaic and is polled for the mount list by the heartbeat.
class TFormGE : public QWidget, public DrivePollingWindow
{
    Q_OBJECT

public:
    explicit TFormGE(DriveWatch &drives);
    ~TFormGE() override;

    // ---- Entry functions
    void ge_open_set(int open_kind, int list, int row, int type, LBIEMV *source);
    void ge_open_list_copy(int open_kind, LBIEMV &source, GraphicEditorCloseReceiver *on_close, int offset);
    void ge_bring_to_front();
    // The heartbeat's idle poll: the archive list loads its next thumbnails, and the mount list is
    // looked at. Never blocks. Returns 1 while the window is shown.
    int poll_drives() override { return ge_poll_drives(); }
    int ge_poll_drives();
    void ge_reapply_layout();
    void ge_reapply_texts();

    // ---- Pages and closing
    void ge_show_page(int page);
    void ge_select_page(int page, bool run_click);
    void ge_update_page_buttons();
    // Closes the window through the question about unwritten changes; false when the user kept it.
    bool ge_request_close();
    void ge_clear_all();

    // ---- The working set (page 0)
    void IEMV_scan_listImageSelect(int index);
    void ge_select_item(int index);
    void ge_select_last_item();
    int ge_read_file(const QString &path);
    void ge_size_thumbnails();
    void ge_arrange_left_panel(int page);
    void ge_show_archive_panel(bool show);
    void ge_update_scan_buttons();
    void SB_get_fileClick();
    void SB_LoadFileClick();
    void SB_pasteClick();
    void SB_del_from_listClick();
    void SB_Make_a_rectangular_selectionClick();
    void SB_add_to_setClick();
    void SB_DeselectClick();
    // ---- The archive panel
    void SB_ARClick();
    void SB_by_dateClick();
    void SB_all_photosClick();
    void SB_add_from_archiveClick();
    // ---- The mouse on the working set
    // A click on the set: the scan view returns and the archive list's choice is dropped.
    void IEMV_scan_listClick();
    // The pop-up menu of the set's items (the lines for the save page's folder list stay
    // disabled here); with pop_up it is shown at the mouse.
    void show_set_menu(bool pop_up);
    void EXIF1Click();
    // A drag from another list or thumbnail view is taken while page 0 or 2 shows; dropped on
    // page 0 it adds the archive list's current entry as the add button does, and then acts as
    // a click on the set. False when the drop is refused.
    bool set_accepts_drag(const QObject *source) const;
    bool drop_on_set(const QObject *source);

    // ---- The edit page (page 1): edits of the current picture in the scan view
    void ge_show_edit_page();
    // Leaving the edit page: unapplied edits are applied, after the question while it is asked,
    // or undone on "Отмена".
    void ge_leave_edit_page();
    void ge_mark_edited(bool edited);
    void SB_ApplyClick();
    void SB_undoClick();
    void SB_rectClick();
    void SB_deselect_editClick();
    void SB_cropClick();
    void SB_RedYClick();
    void SB_RedY_selectClick();
    void SpeedButton22Click();
    void SB_rotateClick();
    void SB_edit1Click();
    void SB_autoClick();
    void rotate_picture(double degrees);
    void change_resolution(int dpi);
    void change_size(int percent);
    void run_correction(int type);
    void run_effect_dialog(int pages);
    void copy_to_clipboard();
    void N76Click();
    // ---- Writing the current picture (the save page's own controls come later)
    // The path an item is written to: a new name in the write folder for a picture without a
    // file, else its file's name in the write folder (rename) or its own path.
    QString ge_output_file_name(int index, bool rename);
    // Writes the scan view's picture for the item to path (through the save dialog with dialog);
    // path becomes the file written. 1 on success, 0 when cancelled or failed.
    int ge_write_view_to_file(QString &path, int index, bool dialog);
    // Writes the current item; a photo row's small photo follows, and its link when the user
    // agrees to a new name. 1 on success.
    int ge_save_item(bool dialog, bool rename);
    void SB_SaveClick();
    // The views' "Записать файл": edits left on the edit page are settled first.
    void N35Click();
    // The views' context menu; its lines are enabled as their buttons, and with pop_up it shows.
    void show_view_menu(bool pop_up);

    // The folder of a directory path with a trailing separator, normalised.
    static QString folder_of_dir_listbox(const QString &directory);

    // ---- State
    WorkingSet set;
    int open_kind = ge_opened_by_main_window;
    bool print_mode = false;
    GraphicEditorCloseReceiver *close_receiver = nullptr;
    int close_flag = 0;
    int change_count = 0; // writes under other names, relinked rows, made folders: the callers refresh
    int files_written = 0;
    bool shown = false;
    bool closing = false;
    int current_page = ge_page_scan;
    QString write_folder;
    QString last_file_read;
    QString read_folder;
    QString last_file_written;
    int file_name_counter = 0; // new names use it up for the run, never reset
    QString name_prefix = QStringLiteral("scan_");
    QString name_extension = QStringLiteral("jpg");
    VIC2_DATE condition_date;
    bool drives_to_reread = true;
    int saved_busy = 0;
    // The item last copied into the scan view: its path, or its index as text without one.
    QString view_key;
    bool view_shows_key = false;
    bool archive_shown = false; // page 0 shows the archive panel in place of the scan view
    // The current item's file parameters (EXIF and the like), read without its pixels; reset for
    // an item without a file.
    ImageParams scan_params;
    // The edit page's state.
    bool edit_page_flag = false; // page 1 shown: leaving it may apply or undo
    bool oval_flag = false; // the ellipse tool: the next crop fills the outside with the oval colour
    bool zoom_selection = false; // the drag-to-zoom tool is on
    QColor oval_colour = Qt::white; // the windows' background from the first showing on
    QColor own_background; // the scan view's own background, restored after oval crops
    int ask_before_apply = 1; // leaving the page with unapplied edits asks first
    int dpi_before_edits = 0; // the item's resolution when the edits began
    std::unique_ptr<PictureEditStack> edit_stack; // within the undo's budget of pictures
    EffectDialog *effect_dialog = nullptr; // made on first use

    // ---- Controls
    QWidget *PanelTop = nullptr;
    QLabel *LabelCaption = nullptr;
    QToolButton *SB_q = nullptr;
    QToolButton *SB_s = nullptr;
    QToolButton *SB_exit = nullptr;
    QWidget *PanelCaptionMenu = nullptr;
    std::array<QToolButton *, ge_page_count> page_buttons{}; // SB_menu_SCAN .. SB_menu_SETUP
    QToolButton *SB_menu_TMP = nullptr;
    QWidget *PanelListOfScan = nullptr;
    QWidget *PP_add_file = nullptr;
    QToolButton *SB_get_file = nullptr;
    QWidget *PanelAddToPrint = nullptr;
    QToolButton *SB_add_to_print = nullptr;
    QListWidget *IEMV_scan_list = nullptr;
    QLabel *LabelFN_to_save = nullptr;
    QToolButton *SB_del_from_list = nullptr;
    QStackedWidget *pages = nullptr;
    std::array<QWidget *, ge_page_count> page_panels{}; // PanelScanImage, PanelEditImage, Panel_SAVE ...
    QWidget *Panel7 = nullptr; // the selection and zoom buttons of page 0
    QToolButton *SB_Make_a_rectangular_selection = nullptr;
    QToolButton *SB_Deselect = nullptr;
    QToolButton *SB_add_to_set = nullptr;
    QToolButton *SpeedButton29 = nullptr; // zoom 100 %
    QToolButton *SpeedButton30 = nullptr; // fit
    QToolButton *SpeedButton2 = nullptr; // fill the width
    QToolButton *SpeedButton4 = nullptr; // fill the height
    QStackedWidget *scan_stack = nullptr; // the scan view or the archive panel
    QWidget *PanelScanImage = nullptr;
    QWidget *PanelEditImage = nullptr;
    ImageView *IEV_to_crop = nullptr; // the scan view, which the edit page edits
    QWidget *PanelArchive = nullptr;
    QWidget *PanelArchiveFiles = nullptr;
    QToolButton *SB_by_date = nullptr;
    QToolButton *SB_all_photos = nullptr;
    QToolButton *SB_by_find = nullptr;
    QToolButton *SB_add_from_archive = nullptr;
    QWidget *PanelIEMV_Find = nullptr;
    LBIEMV *ge_archive_list = nullptr; // "A", made on first use
    QMenu *PopupMenuSave = nullptr;
    QAction *N25 = nullptr; // "Просмотр"
    QAction *EXIF1 = nullptr;
    QAction *N27 = nullptr; // "Удалить файл"
    QAction *N28 = nullptr; // "Удалить строку"
    QAction *N29 = nullptr; // "Записать файл"
    QAction *N74 = nullptr; // "Обновить картинку"
    QAction *N41 = nullptr; // "Прочитать файл для редактирования"
    std::array<QLabel *, ge_page_count> later_labels{}; // what the pages still to come say
    // Page 1's tools.
    QWidget *Panel_edit_tools = nullptr;
    QToolButton *SB_rect = nullptr;
    QToolButton *SB_deselect_edit = nullptr;
    QToolButton *SB_crop = nullptr;
    QToolButton *SB_undo = nullptr;
    QToolButton *SB_100p = nullptr;
    QToolButton *SB_Feet = nullptr;
    QToolButton *SpeedButton22 = nullptr;
    QToolButton *SB_Vert = nullptr;
    QToolButton *SB_Horisont = nullptr;
    QToolButton *SB_edit1 = nullptr;
    QToolButton *SB_auto = nullptr;
    QToolButton *SB_RedY = nullptr;
    QToolButton *SB_RedY_select = nullptr;
    QToolButton *SB_rotate = nullptr;
    QToolButton *SB_Apply = nullptr;
    QLabel *Label12 = nullptr; // " Обрезать"
    QLabel *Label8 = nullptr; // " Отмена"
    QLabel *Label13 = nullptr; // " Редактировать"
    QLabel *Label11 = nullptr; // " Поворот"
    QLabel *Label7 = nullptr; // " Применить"
    QMenu *PopupMenuRotate = nullptr;
    QAction *N901 = nullptr;
    QAction *N902 = nullptr;
    QAction *N1801 = nullptr;
    QAction *N14 = nullptr;
    QMenu *PopupMenuEdit = nullptr;
    QAction *N16 = nullptr;
    QAction *N17 = nullptr;
    QAction *N19 = nullptr;
    QMenu *DPI1 = nullptr;
    QMenu *N77 = nullptr;
    QAction *N76 = nullptr;
    QMenu *PopupMenu1 = nullptr; // the automatic corrections
    QMenu *PopupMenuEDIT_IEV_crop = nullptr;
    QAction *N37 = nullptr;
    QAction *N30 = nullptr;
    QAction *N31 = nullptr;
    QAction *N32 = nullptr;
    QAction *N33 = nullptr;
    QAction *N35 = nullptr;
    QAction *N39 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DriveWatch &drives;
    bool first_opening = true;
    bool placed = false;
    bool drag_active = false;
    QPoint drag_start;
    QPoint drag_window_start;

    void build_controls();
    void build_set_menu();
    QWidget *build_edit_page();
    void build_edit_menus();
    void apply_edit_texts();
    void reset_edit_tools();
    void leave_zoom_tool();
    void set_edit_tool(int mode);
    void update_edit_selection_buttons();
    // Pushes a finished edit onto the page's stack, or reports why it could not be made.
    bool push_edit(std::unique_ptr<PictureEdit> edit);
    // Once per run, at the first opening: the set's width and the fixed panel heights.
    void ge_first_layout();
    // Clicks, drags and drops on the set's thumbnails; true when the event was taken.
    bool set_list_event(QEvent *event);
    QWidget *build_left_panel();
    QWidget *build_scan_page();
    QWidget *build_archive_panel();
    QWidget *later_page(int page);
    void ge_apply_texts();
    void ge_apply_hint_setting();
    void ge_reset_window(int kind);
    void ge_show_window();
    void enter_print_mode();
    void leave_print_mode();
    void colour_page_buttons();
    void make_archive_list();
    bool ask_to_drop_changes();
    void take_new_receiver(GraphicEditorCloseReceiver *on_close);
    int ge_load_file_into_set(const QString &path, int list, int row);
    bool ask_read_folder = true; // the question which folder to read from is asked
    void finish_close();
    // Thumbnails and labels of the set.
    void add_thumbnail(int index);
    void refresh_thumbnail(int index);
    void show_current_label();
    void ge_show_set_item(int index);
    void remember_current_key();
    QString item_key(int index) const;
    int ge_put_into_set(int kind);
    void show_archive_rows(const std::vector<int> &rows);
};
