#include "shell/mainwindow.h"

#include <QKeyEvent>

#include "model/accessors.h"
#include "shell/exitsequence.h"
#include "shell/maincommands.h"
#include "shell/mainwindowhooks.h"

// The command buttons and keys of the window lead to the commands (maincommands.h); the
// mosaic's own buttons go through its hooks.

void TFormMain_v3::SB_EDITClick()
{
    editors_menu_command();
}

void TFormMain_v3::SB_top_EDITClick()
{
    main_editor_command();
}

void TFormMain_v3::SB_all_photoClick()
{
    all_files_command();
}

void TFormMain_v3::SB_next_functionsClick()
{
    search_and_dates_menu_command();
}

void TFormMain_v3::SB_all_listsClick()
{
    all_lists_command();
}

void TFormMain_v3::SB_infoClick()
{
    edit_archive_comment_command();
}

void TFormMain_v3::SB_HelpClick()
{
    show_program_help();
}

void TFormMain_v3::SB_ExitClick()
{
    run_exit_sequence();
}

void TFormMain_v3::SpeedButton2Click()
{
    web_sites_command();
}

void TFormMain_v3::SB_screensizeClick()
{
    screen_size_command();
}

void TFormMain_v3::SB_total_1Click()
{
    row_editor_command();
}

void TFormMain_v3::SB_EDIT_refClick()
{
    row_references_command();
}

void TFormMain_v3::main_key_press(QKeyEvent *event)
{
    if (main_window_key(event->key()))
        event->accept();
    else
        event->ignore();
}

void TFormMain_v3::SpeedButton1Click()
{
    if (main_window_hooks().cancel_background_small_photos)
        main_window_hooks().cancel_background_small_photos();
}

void TFormMain_v3::mosaic_double_click(int slot)
{
    if (main_window_hooks().mosaic_double_click)
        main_window_hooks().mosaic_double_click(slot);
}

// A double click on the home picture shows the title row's main photo in the quick viewer.
void TFormMain_v3::IEV_mainDblClick()
{
    const int photo = row_main_photo(19, 0);
    if (photo >= 0 && main_window_hooks().show_small_view)
        main_window_hooks().show_small_view(photo);
}
