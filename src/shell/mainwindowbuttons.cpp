#include "shell/mainwindow.h"

#include <QKeyEvent>

#include "model/accessors.h"
#include "model/listnumbers.h"
#include "shell/exitsequence.h"
#include "shell/homemosaic.h"
#include "shell/maincommands.h"
#include "shell/windows/shellwindows.h"

// The command buttons and keys of the window lead to the commands (maincommands.h); the
// mosaic's own button goes to the mosaic.

void TFormMain_v3::SB_EDITClick()
{
    commands->editors_menu_command();
}

void TFormMain_v3::SB_top_EDITClick()
{
    commands->main_editor_command();
}

void TFormMain_v3::SB_all_photoClick()
{
    commands->all_files_command();
}

void TFormMain_v3::SB_next_functionsClick()
{
    commands->search_and_dates_menu_command();
}

void TFormMain_v3::SB_all_listsClick()
{
    commands->all_lists_command();
}

void TFormMain_v3::SB_infoClick()
{
    commands->edit_archive_comment_command();
}

void TFormMain_v3::SB_HelpClick()
{
    commands->show_program_help();
}

void TFormMain_v3::SB_ExitClick()
{
    exit_sequence->run_exit_sequence();
}

void TFormMain_v3::SpeedButton2Click()
{
    commands->web_sites_command();
}

void TFormMain_v3::SB_screensizeClick()
{
    commands->screen_size_command();
}

void TFormMain_v3::SB_total_1Click()
{
    commands->row_editor_command();
}

void TFormMain_v3::SB_EDIT_refClick()
{
    commands->row_references_command();
}

void TFormMain_v3::main_key_press(QKeyEvent *event)
{
    if (commands->main_window_key(event->key()))
        event->accept();
    else
        event->ignore();
}

void TFormMain_v3::SpeedButton1Click()
{
    if (mosaic)
        mosaic->ask_cancel_background_creation();
}

// A double click on the home picture shows the title row's main photo in the quick viewer.
void TFormMain_v3::IEV_mainDblClick()
{
    const int photo = row_main_photo(title_list, 0);
    if (photo >= 0)
        shell_windows().show_small_view(photo);
}
