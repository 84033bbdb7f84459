/*
 * Keeps one table of function pointers for the whole program and calls four of its entries through
 * wrappers that do nothing while the entry is null. The other functions are short helpers over
 * global state: a request flag that is cleared as it is read, the splash window, the archive's
 * title and change counts, and the help file's path.
 */
#include "shell/mainwindowhooks.h"

#include <QFileInfo>

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/programconstants.h"
#include "services/helpfile.h"
#include "shell/splashwindow.h"
#include "storage/programfolders.h"

int file_service_home_request = 0;

MainWindowHooks &main_window_hooks()
{
    // Built on the first call, with null entries.
    static MainWindowHooks hooks;
    return hooks;
}

void run_mosaic_layout()
{
    if (main_window_hooks().mosaic_layout)
        main_window_hooks().mosaic_layout();
}

void run_mosaic_source_rebuild()
{
    if (main_window_hooks().mosaic_source_rebuild)
        main_window_hooks().mosaic_source_rebuild();
}

bool take_file_service_home_request()
{
    const bool asked = file_service_home_request != 0;
    file_service_home_request = 0;
    return asked;
}

bool splash_window_shown()
{
    return FormLoadProcess && FormLoadProcess->shown;
}

QString current_archive_title()
{
    return row_title(19, 0);
}

void clear_archive_change_counts()
{
    VIC2_BASE &archive = current_archive();
    archive.change_count = 0;
    archive.small_photo_change_count = 0;
}

void find_main_window_help_file()
{
    find_help_file(compose_help_file_name(help_file_name));
}

bool help_file_exists()
{
    // An empty path and a path that names a folder both give false.
    return !help_file_path.isEmpty() && QFileInfo(help_file_path).isFile();
}

void set_comment_editor_folder_to_album()
{
    if (main_window_hooks().set_comment_editor_folder)
        main_window_hooks().set_comment_editor_folder(album_folder);
}

void load_custom_header_picture()
{
    if (main_window_hooks().load_custom_header_picture)
        main_window_hooks().load_custom_header_picture();
}
