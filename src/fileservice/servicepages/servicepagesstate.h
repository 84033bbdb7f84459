#pragma once

#include <QString>

#include "fileservice/pagestate/fileservicestate.h"

class ImageView;
class LBIEMV;
struct VIC2_DATE;

// What the service pages share with the file service window that hosts them. The window owns
// one of each and hands them to every page it makes.

// The window's state the pages read and change.
struct ServicePagesState
{
    explicit ServicePagesState(FileServiceState &window)
        : window(window)
    {
    }

    // The window's own state, read here: the lists page's list and row (rows are added to, dated
    // and sorted in that list) and the row of the current file (list 0: not connected).
    FileServiceState &window;
    // The secret-view permission the window saved when it was shown and gives back when it
    // closes; the code page makes a confirmed code outlive the window through it.
    int saved_show_secret_files = 1;
    // The title row's main photo changed: the start-up photo file is written again.
    bool startup_photo_changed = false;
    // The start-up photo file and its width limit, as the splash window uses them; an empty path
    // stands for the library folder's "Zelvo.jpg".
    QString startup_photo_path;
    int startup_photo_width_limit = 600;
};

// The service pages of the service mode, by the pages the window switches to.
enum class ServicePage { main_photos, copy, files, rows, more };

// What the pages ask of the window that hosts them, and of the dialogs of other parts that the
// window reaches for them.
class ServicePagesHost
{
public:
    virtual ~ServicePagesHost() = default;

    // ---- The window
    virtual void set_file_service_mode(int mode) = 0;
    virtual void show_service_page(ServicePage page) = 0;
    // The lists page on a list and row, and its row panel refreshed.
    virtual void show_list_and_row(int list, int row) = 0;
    virtual void show_current_row() = 0;
    // 1 hides the start-up picture panel, 0 shows it again laid out.
    virtual void show_picture_panel(int flag) = 0;
    virtual void show_startup_photo_view() = 0;
    // The lists page's picture view (the crop dialogs take their picture from it).
    virtual ImageView *lists_page_view() = 0;
    // The lists page's "set main photo" for the title row (which writes the start-up photo).
    virtual void set_title_main_photo() = 0;
    // The search page shows a connected file at its place.
    virtual void show_row_file(int list, int row) = 0;
    // The checks of missing small photos and of missing files.
    virtual void find_missing_small_photos() = 0;
    virtual void find_missing_files() = 0;

    // ---- Dialogs of other parts
    // The date editor on a date, with or without time, the date's name fixed (0) or editable (1).
    virtual bool edit_date(VIC2_DATE &date, bool with_time, int name_mode) = 0;
    virtual bool edit_all_dates(int list, int row) = 0;
    // The main-photo crop dialog on the view's picture (or, from_clipboard, on the clipboard's);
    // true when it made a new main photo for the row.
    virtual bool crop_main_photo(int list, int row, ImageView *view, bool from_clipboard) = 0;
    // The graphic editor on a copy of the widget's entries; when it closes the window calls
    // MainPhotoPage::show_main_photo_page.
    virtual void edit_list_items(LBIEMV &widget) = 0;
};
