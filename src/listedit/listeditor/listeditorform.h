#pragma once

#include <QMainWindow>
#include <QString>

#include <array>

#include "editing/editorchanges/editorchanges.h"

class LBIEMV;
class ListEditorListsPage;
class QAction;
class QCheckBox;
class QMenu;
class QTabWidget;

constexpr int list_editor_window_number = 27;

// The list editor: the large window in which the lists and rows of the archive are edited,
// page by page. It hides the main window while it is shown and gives it back when it closes,
// after the changes made meanwhile were applied to the archive. While the archive wants the
// access code and it was not entered, only the lists page is usable. The pages' own work comes
// with their parts; this window is the frame they live in.
class TFormListEditor_v3 final : public QMainWindow
{
    Q_OBJECT

public:
    TFormListEditor_v3();
    ~TFormListEditor_v3() override;

    // Shows the editor at a list and row; list below 1 takes the list edited last, else the
    // first list with rows. Nothing but the refusal while editing is locked.
    void open_list_editor(int list, int row);
    void open_list_editor_current() { open_list_editor(editor_list, editor_row); }
    void close_list_editor();
    // Makes (list, row) the edited row; with open_row_page the row page is shown.
    void go_to_editor_row(int list, int row, bool open_row_page);
    void show_editor_tab(QWidget *sheet, bool visible);
    static void activate_page(QTabWidget *pages, QWidget *sheet);
    // Makes list widget 0..3 (rows, main photos, rows of a list for pages, rows of a page).
    void ensure_editor_view(int kind);
    // Takes the window over with the access-code page when editing is locked; true then.
    bool lock_editor_without_access_code(bool forced);
    // Places the window by a mode when forced, the first time, or when a mode other than 0
    // differs from the last one.
    void place_list_editor(int mode, bool forced);

    // ---- State kept from one opening to the next
    int editor_list = 0;
    int editor_row = -1;
    int editor_row_valid = 0;
    int edits_armed = 1;
    int checks_armed = 1;
    int placement_mode = 0; // the placement the window takes when shown
    int last_placement = -1; // -1: not placed yet
    bool first_show_done = false;
    bool open = false;
    bool being_prepared = false;
    bool chooser_refill_pending = false;
    bool row_page_shown = false;
    EditorChanges changes;
    int busy_before_show = 0; // the heartbeat's busy flag when the window was shown

    ListEditorListsPage *lists_page = nullptr; // the lists page's controls and work

    // ---- Views (made inside their panels the first time they are needed)
    std::array<LBIEMV *, 4> views{};
    LBIEMV *rows_view() const { return views[0]; }

    // ---- Controls
    QTabWidget *PageControlEditList = nullptr;
    QWidget *TabSheetEditList = nullptr;
    QWidget *TabSheetEditString = nullptr;
    QWidget *TabSheetMainPhoto = nullptr;
    QWidget *TS_CreateFolders = nullptr;
    QWidget *TabSheetService = nullptr;
    QWidget *TS_photo = nullptr;
    QWidget *TabSheetSetSecret = nullptr;
    QTabWidget *PageControlService = nullptr;
    QWidget *TS_list_of_service_functions = nullptr;
    QWidget *TS_Create_New_Archive = nullptr;
    QWidget *TS_service_SORT = nullptr;
    QWidget *TS_move_lines = nullptr;
    QWidget *TS_set_auto_references = nullptr;
    QWidget *TS_Add_References = nullptr;
    QWidget *TS_SET_Status_SRC = nullptr;
    QWidget *TS_load = nullptr;
    QWidget *Panel1 = nullptr; // the lists page's left part
    QWidget *Panel2 = nullptr; // the right column
    QWidget *PanelMainLE_List = nullptr;
    QWidget *PanelSelectMainPhoto = nullptr;
    QWidget *PanelListToFolder = nullptr;
    QWidget *PanelFolderList = nullptr;
    QCheckBox *CheckBox14 = nullptr; // "Строка-подсказка ВКЛ."

    QMenu *MenuFile = nullptr;
    QAction *MenuWriteAlbum = nullptr;
    QAction *MenuWriteBackup = nullptr;
    QAction *MenuLeave = nullptr;
    QMenu *MenuList = nullptr;
    QMenu *MenuChooseList = nullptr; // "Выбор списка"
    QAction *MenuGoToFile = nullptr;
    QMenu *MenuService = nullptr;
    QMenu *MenuScreen = nullptr;
    QAction *MenuFitWorkArea = nullptr;
    QAction *MenuFullScreen = nullptr;
    QAction *MenuBaseSize = nullptr;
    QAction *MenuFitProportional = nullptr;
    QMenu *MenuHelp = nullptr;
    QAction *MenuHelpF1 = nullptr;
    QAction *MenuHints = nullptr;

signals:
    // show 0 hides the main window; show 1 gives it back, refreshed from the archive.
    void main_window_shown(int show, int refresh);
    // The user asked for the file of the row in the connection editor.
    void connection_editor_wanted(int list, int row);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void make_pages();
    void make_service_pages();
    void make_menus();
    void FormShow();
    void FormClose();
    void prepare_list_editor();
    void set_editor_captions();
    void set_editor_menus();
    void set_list_menu_items();
    void apply_editor_hints();
    void layout_list_editor();
    void PageControlEditListChange();
    void open_service_page();
    void show_service_sub_page(QWidget *sheet);
    void on_list_menu_item(int tag);
    void write_album(bool backup);
    void CheckBox14Click();
    void go_to_file();
};
