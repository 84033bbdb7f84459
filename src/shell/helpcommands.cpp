/*
 * Opens the program's help, its two help videos, its web addresses and the about text. The help
 * command first locates the help file, then looks for the videos beside it and shows a menu only
 * if at least one is there. Files, videos and addresses are opened by other services; the code
 * here decides what is offered and acts on the choice.
 */
#include "shell/maincommands.h"

#include "model/messagebox.h"
#include "model/programconstants.h"
#include "services/helpfile.h"
#include "services/popupmenu.h"
#include "services/shellopen.h"
#include "shell/windows/shellwindows.h"
#include "storage/albumfolders.h"
#include "storage/archivefiles.h"
#include "texts/catalogue_texts.h"

namespace {

enum HelpMenuId { id_help_file = 1, id_video_viewing = 2, id_video_making = 3 };
// The numbers repeat those of HelpMenuId without a clash, since each command clears the menu first
// and reads the choice in its own switch.
enum WebMenuId { id_developer_site = 1, id_shop = 2 };

const QString viewing_video_name = QStringLiteral("help_A.mpg");
const QString making_video_name = QStringLiteral("help_B.mpg");

void play_video(const QString &path)
{
    shell_windows().play_media_file(path);
}

void open_address(const QString &address)
{
    shell_windows().open_web_address(address);
}

} // namespace

void MainCommands::open_help_file_command()
{
    // The search comes before the opening, as in show_program_help, because open_help_file takes
    // no path of its own.
    find_help_file(compose_help_file_name(help_file_name));
    open_help_file();
}

void MainCommands::show_program_help()
{
    // The search also fixes the help folder ("СПРАВКА" or "HELP") in which the videos lie.
    find_help_file(compose_help_file_name(help_file_name));
    // help_folder_name is read only after the search above has set it; taken earlier, it could
    // name the wrong language's folder.
    const QString folder = child_folder(default_work_folder(), help_folder_name);
    // The name is appended without a separator, so folder has to end in one. An empty result
    // counts as a missing video.
    const QString viewing_video = existing_file_in_any_case(folder + viewing_video_name);
    const QString making_video = existing_file_in_any_case(folder + making_video_name);
    if (viewing_video.isEmpty() && making_video.isEmpty()) {
        open_help_file();
        return;
    }

    clear_menu2();
    add_menu2_item(t_spravka_o_rabote_programmy, id_help_file);
    add_menu2_separator();
    // With only one video present both items still appear, and the missing one is disabled, so
    // play_video is not reached with an empty path.
    add_menu2_item_enabled(t_video_prosmotr_alboma, !viewing_video.isEmpty(), id_video_viewing);
    add_menu2_item_enabled(t_video_sozdanie_alboma, !making_video.isEmpty(), id_video_making);
    switch (show_menu2(0)) {
    case id_help_file:
        open_help_file();
        break;
    case id_video_viewing:
        play_video(viewing_video);
        break;
    case id_video_making:
        play_video(making_video);
        break;
    default:
        break;
    }
}

void MainCommands::web_sites_command()
{
    clear_menu2();
    // An empty address disables its item but keeps it in the menu.
    add_menu2_item_enabled(t_sajt_razrabotchika_programmy, !developer_site_address.isEmpty(),
                           id_developer_site);
    add_menu2_separator();
    add_menu2_item_enabled(t_internet_magazin, !shop_site_address.isEmpty(), id_shop);
    switch (show_menu2(0)) {
    case id_developer_site:
        open_address(developer_site_address);
        break;
    case id_shop:
        open_address(shop_site_address);
        break;
    default:
        break;
    }
}

void MainCommands::show_about_text()
{
    show_message(t_o_programme);
}
