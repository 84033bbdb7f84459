/*
 * Carries out the main window's simpler commands: editing the archive's title and comment, opening
 * editors and reacting to keys. The handlers work on the current archive and the shared list
 * selection, and reach other windows through accessors. Title and comment are edited on copies,
 * stored only on acceptance, and the archive is then marked as changed; what the main window must
 * show anew goes out as signals.
 */
#include "shell/maincommands.h"

#include <Qt>

#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/currentarchive.h"
#include "model/listboxfill.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "services/editstringwindow.h"
#include "services/globalkeys.h"
#include "services/popupmenu.h"
#include "shell/windows/connectwindows.h"
#include "shell/windows/fileservicewindows.h"
#include "shell/windows/listeditwindows.h"
#include "shell/windows/shellwindows.h"
#include "storage/infofile.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int albums_button = 5;

} // namespace

MainCommands::MainCommands(QWidget *window)
    : QObject(window)
    , window(window)
{
}

QString archive_comment_hint()
{
    return t_kommentarij_k + archive_name() + QLatin1Char('"');
}

void MainCommands::edit_archive_title_command()
{
    if (block_edit_without_access_code())
        return;
    QString text = row_title(title_list, 0);
    if (edit_string_modal(-1, edit_string_text_mode, text, t_izmenit_nazvanie, t_primenit, t_otmena)) {
        // The title stands both in row 0 of the title list and in the archive's name; both change
        // together, the row only if it exists.
        VIC2_BASE &archive = current_archive();
        if (VIC2_ELEMENT *title_row = archive_row(title_list, 0))
            title_row->title = text;
        archive.name = text;
        mark_archive_changed();
        set_application_title();
        emit show_title();
    }
    emit set_comment_hint(archive_comment_hint());
}

void MainCommands::edit_archive_comment_command()
{
    VIC2_BASE &archive = current_archive();
    // The window edits this copy, so a refused or unchanged edit neither touches the archive nor
    // marks it changed.
    VIC2_COMMENT lines = archive.comments[0];
    if (connect_windows().edit_text_lines(lines, t_kommentarij_k_albomu, 0)
        && lines.lines != archive.comments[0].lines) {
        archive.comments[0] = lines;
        archive.comments[0].line_count();
        mark_archive_changed();
    }
}

void MainCommands::main_editor_command()
{
    file_service_windows().open_file_service_at(title_list, 0, 0, t_osnovnoj_redaktor);
}

void MainCommands::row_editor_command()
{
    file_service_windows().open_file_service(main_current_list, main_current_row, 0, 1, 0, t_osnovnoj_redaktor);
}

void MainCommands::row_references_command()
{
    // Taken before the window opens, so the return goes to the edited row even if the selection
    // moves meanwhile.
    const int list = main_current_list;
    const int row = main_current_row;
    if (list_edit_windows().edit_ref_and_date(list, row, true, t_dlya_stroki_izmenit_nabor_ssylok_daty))
        shell_windows().go_to_row(list, row);
}

void MainCommands::screen_size_command()
{
    if (window)
        view_size_menu(window);
}

void MainCommands::albums_command()
{
    shell_windows().show_list(albums_button);
}

bool MainCommands::main_window_key(int key)
{
    if (key == Qt::Key_F11) {
        full_editors_key_armed = 1;
        return true;
    }
    // The arming lasts for one key: F11, F9 switches, while F11, F1, F9 does not, because F1 has
    // already cleared it.
    const bool armed = full_editors_key_armed != 0;
    full_editors_key_armed = 0;
    if (key == Qt::Key_F9 && armed) {
        show_full_editors = show_full_editors ? 0 : 1;
        emit full_editors_switched(show_full_editors != 0);
        return true;
    }
    if (key == Qt::Key_F1) {
        handle_global_key(key);
        return true;
    }
    return false;
}

int secret_rows_viewable()
{
    const VIC2_BASE &archive = current_archive();
    const bool has_secret_rows = archive.secret_file_rows != 0 || archive.secret_subject_rows != 0;
    const bool hidden
        = program_settings().secret_filter_files == 1 || program_settings().secret_filter_subjects == 1;
    // Only the filter value 1 counts as hiding; without secret rows the answer is 1 whatever the
    // filters hold.
    return has_secret_rows && hidden ? 0 : 1;
}

void reset_main_window_commands_for_tests()
{
    goto_reference = RowReference{};
    work_photo_set.clear();
    work_row_set.clear();
    virtual_list_set.clear();
}
