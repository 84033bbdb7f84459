#pragma once

#include <QWidget>

#include "listedit/listeditor/listeditorstate.h"

class ListEditorAddReferencesPage;
class ListEditorAlbumPage;
class ListEditorFindReferencesPage;
class ListEditorLoadPage;
class ListEditorNewArchivePage;
class QTabWidget;

// The sub-pages of the service page, in their order.
enum class ServiceSubPage {
    album, // "Альбом ": the archive's name, comment and statistics
    new_album, // "Новый Альбом"
    sort, // "Сортировка"
    move_rows, // "Перемещение строк"
    find_references, // "Поиск дополнительных ссылок"
    add_references, // "Добавление ссылок"
    reference_status, // "Статус ссылок": its tab is hidden at every show
    load, // "Загрузка"
};

// The list editor's service page (TabSheetService): its own page control PageControlService
// with one sub-page for each of the archive-wide tasks.
class ListEditorServicePage : public QWidget
{
    Q_OBJECT
public:
    explicit ListEditorServicePage(ListEditorState &state, QWidget *parent = nullptr);

    void set_captions();
    void hide_reference_status_tab();
    void show_album_tab(); // the first sub-page's tab, offered again at every preparation
    // The page is shown: its first sub-page comes first, unless the window is being prepared.
    void open_service_page();
    // The sub-page is made the shown one while the service page is shown.
    void show_sub_page(ServiceSubPage sub_page);
    bool sub_page_shown(ServiceSubPage sub_page) const;
    // The sub-page's sheet shows the content, which the window makes.
    void place_in_sub_page(ServiceSubPage sub_page, QWidget *content);

    // The sub-pages built so far; the others are plain sheets.
    ListEditorAlbumPage *album_page;
    ListEditorNewArchivePage *new_archive_page;
    ListEditorLoadPage *load_page;
    ListEditorFindReferencesPage *find_references_page;
    ListEditorAddReferencesPage *add_references_page;

signals:
    // Another sub-page became the shown one.
    void sub_page_changed();

private:
    ListEditorState &state;

    QTabWidget *PageControlService;
    QWidget *TS_list_of_service_functions;
    QWidget *TS_Create_New_Archive;
    QWidget *TS_service_SORT;
    QWidget *TS_move_lines;
    QWidget *TS_set_auto_references;
    QWidget *TS_Add_References;
    QWidget *TS_SET_Status_SRC;
    QWidget *TS_load;

    QWidget *sheet(ServiceSubPage sub_page) const;
    QWidget *last_sub_page = nullptr; // the sub-page shown before the current one
    void follow_reference_sub_pages();
};
