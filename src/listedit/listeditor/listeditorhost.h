#pragma once

// The tabs of the list editor's top page control, in their order.
enum class ListEditorTab {
    lists, // "Редактирование списков"
    row, // "Редактирование строки списка"
    main_photo, // "Основное фото"
    pages_of_rows, // "Распределение строк"
    service, // "Сервис"
    photo, // "Фото"
    access_code, // "Код доступа": shown only by the access-code lock
};

// What the list editor's pages ask of the window that hosts them: its tabs, closing it, and
// what the window passes on to the rest of the program. The window implements it.
class ListEditorHost
{
public:
    virtual ~ListEditorHost() = default;

    // ---- The tabs
    // Changes a tab's visibility only when it differs; then the edit states are refreshed.
    virtual void show_editor_tab(ListEditorTab tab, bool visible) = 0;
    virtual void set_editor_tab_enabled(ListEditorTab tab, bool enabled) = 0;
    // Makes the tab's page the shown page when it is not already.
    virtual void activate_editor_tab(ListEditorTab tab) = 0;

    // ---- The window
    virtual void close_list_editor() = 0;
    // The controls' hints and the hint switch follow the program-wide hint setting.
    virtual void apply_editor_hints() = 0;
    // The menus' items follow the edited list and row.
    virtual void refresh_editor_menus() = 0;
    // The search window for one of the window's search buttons (listspage.h numbers them).
    virtual void start_editor_search(int origin) = 0;
    // The search window found (list, row) for one of the row page's reference lists.
    virtual void show_found_reference(int origin, int list, int row) = 0;
    // Another list was chosen: the row page opens on its dates tab next time.
    virtual void open_row_dates_next() = 0;

    // ---- What the window passes on
    // Closes the editor and opens the connection editor at the row's file.
    virtual void show_in_connection_editor(int list, int row) = 0;
    // The lists changed so that the file service's rows that get references on connecting no
    // longer fit: that list is emptied.
    virtual void clear_auto_ref_list() = 0;
};
