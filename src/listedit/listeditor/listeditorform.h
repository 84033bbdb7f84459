#pragma once

#include <QMainWindow>
#include <QString>

#include <memory>

#include "editing/editorchanges/editorchanges.h"
#include "listedit/listeditor/listeditorhost.h"
#include "listedit/listeditor/listeditorstate.h"

class ArchiveTitleFields;
class ListEditorListFiles;
class ListEditorListsPage;
class ListEditorMainPhotoPage;
class ListEditorMovePage;
class ListEditorPagesOfRowsPage;
class ListEditorPhotoPage;
class ListEditorRowPage;
class ListEditorServicePage;
class ListEditorSortPage;
class QAction;
class QMenu;
class QTabWidget;
class RowStatusTabs;
enum class ServiceSubPage;

constexpr int list_editor_window_number = 27;

// The list editor: the large window in which the lists and rows of the archive are edited,
// page by page. It hides the main window while it is shown and gives it back when it closes,
// after the changes made meanwhile were applied to the archive. While the archive wants the
// access code and it was not entered, only the lists page is usable.
//
// The window is the frame its pages live in: the page control with its tabs, the menus, the
// keys, placement and the opening and closing. Each page is a class of its own that owns its
// controls and works on the window's ListEditorState; what a page asks of the window goes
// through ListEditorHost, which the window implements.
class TFormListEditor_v3 final : public QMainWindow, private ListEditorHost
{
    Q_OBJECT

public:
    TFormListEditor_v3();
    ~TFormListEditor_v3() override;

    // Shows the editor at a list and row; list below 1 takes the list edited last, else the
    // first list with rows. Nothing but the refusal while editing is locked.
    void open_list_editor(int list, int row);
    void open_list_editor_current() { open_list_editor(state.editor_list, state.editor_row); }
    void close_list_editor() override;
    // Makes (list, row) the edited row; with open_row_page the row page is shown.
    void go_to_editor_row(int list, int row, bool open_row_page);
    void show_editor_tab(ListEditorTab tab, bool visible) override;
    // Makes list widget 0..3 (rows, main photos, rows of a list for pages, rows of a page).
    void ensure_editor_view(int kind);
    // Takes the window over with the access-code page when editing is locked; true then.
    bool lock_editor_without_access_code(bool forced);
    // Places the window by a mode when forced, the first time, or when a mode other than 0
    // differs from the last one.
    void place_list_editor(int mode, bool forced);
    // The controls' hints and the hint switch follow the program-wide hint setting (also after
    // F11 in any window).
    void apply_editor_hints() override;
    // 1 enters the new-archive mode (its service sub-page was shown): the menus "Список" and
    // "Строка списка" and writing the Album are not offered; 0 (at every show), 2 (after an
    // erase) and 3 (the service page hidden) leave it.
    void set_new_archive_mode(int mode);
    // The window's working views are emptied: when it is prepared and when it closes, so that
    // nothing of the last visit shows and no stale row is held.
    void clear_editor_views();

    // ---- State kept from one opening to the next
    ListEditorState state; // what the pages share
    int placement_mode = 0; // the placement the window takes when shown
    int last_placement = -1; // -1: not placed yet
    bool first_show_done = false;
    EditorChanges changes;
    int busy_before_show = 0; // the heartbeat's busy flag when the window was shown
    bool new_archive_mode = false;

    // ---- The pages
    ListEditorListsPage *lists_page = nullptr;
    ListEditorRowPage *row_page = nullptr;
    ListEditorMainPhotoPage *main_photo_page = nullptr;
    ListEditorPagesOfRowsPage *pages_of_rows_page = nullptr;
    ListEditorServicePage *service_page = nullptr;
    ListEditorSortPage *sort_page = nullptr; // in the service sub-page "Сортировка"
    ListEditorMovePage *move_page = nullptr; // in the service sub-page "Перемещение строк"
    std::unique_ptr<RowStatusTabs> row_status_tabs; // the row page's status and player tabs
    ListEditorPhotoPage *photo_page = nullptr;
    ArchiveTitleFields *title_fields = nullptr; // the title on the lists page and the service page
    ListEditorListFiles *list_files = nullptr; // the lists page's menu of the list's text files

    // ---- Controls
    QTabWidget *PageControlEditList = nullptr;
    // The tabs' sheets: the pages above, and plain sheets for the pages still to come.
    QWidget *TabSheetEditList = nullptr;
    QWidget *TabSheetEditString = nullptr;
    QWidget *TabSheetMainPhoto = nullptr;
    QWidget *TS_CreateFolders = nullptr;
    QWidget *TabSheetService = nullptr;
    QWidget *TS_photo = nullptr;
    QWidget *TabSheetSetSecret = nullptr;

    QMenu *MenuFile = nullptr;
    QAction *MenuWriteAlbum = nullptr;
    QAction *MenuWriteBackup = nullptr;
    QAction *MenuLeave = nullptr;
    QMenu *MenuList = nullptr;
    QMenu *MenuChooseList = nullptr; // "Выбор списка"
    QAction *MenuAddRow = nullptr;
    QAction *MenuDeleteRow = nullptr;
    QAction *MenuFindInAlbum = nullptr;
    QAction *MenuFindInList = nullptr;
    QAction *MenuGoToFile = nullptr;
    QMenu *MenuRow = nullptr; // "Строка списка"
    QAction *MenuRowFindInList = nullptr;
    QMenu *MenuPossible = nullptr; // "Список \"Доступных Ссылок\""
    QAction *MenuCreatePossible = nullptr;
    QAction *MenuCreateRow = nullptr;
    QAction *MenuAddChecked = nullptr;
    QAction *MenuRemovePossible = nullptr;
    QAction *MenuClearPossible = nullptr;
    QAction *MenuFirstDate = nullptr;
    QAction *MenuSecondDate = nullptr;
    QAction *MenuEditComment = nullptr;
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
    // The list of rows that get references on connecting no longer fits the lists.
    void auto_reference_rows_outdated();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // ---- What the pages ask of the window (ListEditorHost)
    void set_editor_tab_enabled(ListEditorTab tab, bool enabled) override;
    void activate_editor_tab(ListEditorTab tab) override;
    void refresh_editor_menus() override;
    void show_in_connection_editor(int list, int row) override;
    void clear_auto_ref_list() override;
    void start_editor_search(int origin) override;
    void show_found_reference(int origin, int list, int row) override;
    void open_row_dates_next() override;

    QWidget *sheet(ListEditorTab tab) const;
    void make_pages();
    void connect_reference_pages();
    void make_menus();
    void FormShow();
    void FormClose();
    void prepare_list_editor();
    void set_editor_captions();
    void set_editor_menus();
    void set_list_menu_items();
    void set_row_menu_items();
    void open_row_menu();
    void layout_list_editor();
    void PageControlEditListChange();
    void show_service_sub_page(ServiceSubPage sub_page);
    void make_row_service_pages();
    void on_service_sub_page_changed();
    void on_list_menu_item(int tag);
    void write_album(bool backup);
    void on_archive_erased();
    void go_to_file();
};
