#include "shell/maincommands.h"

#include <Qt>

#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/currentarchive.h"
#include "model/listboxfill.h"
#include "model/listnumbers.h"
#include "model/secretview.h"
#include "services/editstringwindow.h"
#include "services/globalkeys.h"
#include "services/popupmenu.h"
#include "shell/commandwindows.h"
#include "storage/infofile.h"
#include "texts/catalogue_texts.h"

MainWindowLinks main_window_links;
int show_full_editors = 0;
int full_editors_key_armed = 0;
int archive_read_with_dialog = 0;

namespace {

constexpr int albums_button = 5;

} // namespace

void install_main_window_links(const MainWindowLinks &links)
{
    main_window_links = links;
}

QString archive_comment_hint()
{
    return t_kommentarij_k + archive_name() + QLatin1Char('"');
}

void edit_archive_title_command()
{
    QString text = row_title(title_list, 0);
    if (edit_string_modal(-1, edit_string_text_mode, text, t_izmenit_nazvanie, t_primenit, t_otmena)) {
        VIC2_BASE &archive = current_archive();
        if (VIC2_ELEMENT *title_row = archive_row(title_list, 0))
            title_row->title = text;
        archive.name = text;
        mark_archive_changed();
        set_application_title();
        if (main_window_links.show_title)
            main_window_links.show_title();
    }
    if (main_window_links.set_comment_hint)
        main_window_links.set_comment_hint(archive_comment_hint());
}

void edit_archive_comment_command()
{
    if (!command_window_hooks.edit_text_lines) {
        report_window_not_built(t_kommentarij_k_albomu);
        return;
    }
    VIC2_BASE &archive = current_archive();
    VIC2_COMMENT lines = archive.comments[0];
    if (command_window_hooks.edit_text_lines(lines, t_kommentarij_k_albomu, 0)
        && lines.lines != archive.comments[0].lines) {
        archive.comments[0] = lines;
        archive.comments[0].line_count();
        mark_archive_changed();
    }
}

void main_editor_command()
{
    if (command_window_hooks.open_file_service_at)
        command_window_hooks.open_file_service_at(title_list, 0, 0);
    else
        report_window_not_built(t_osnovnoj_redaktor);
}

void row_editor_command()
{
    if (command_window_hooks.open_file_service)
        command_window_hooks.open_file_service(main_current_list, main_current_row, 0, 1, 0);
    else
        report_window_not_built(t_osnovnoj_redaktor);
}

void row_references_command()
{
    if (!command_window_hooks.edit_ref_and_date) {
        report_window_not_built(t_dlya_stroki_izmenit_nabor_ssylok_daty);
        return;
    }
    const int list = main_current_list;
    const int row = main_current_row;
    if (command_window_hooks.edit_ref_and_date(list, row, row >= 0 && row < row_count(list))
        && main_window_links.go_to_row)
        main_window_links.go_to_row(list, row);
}

void screen_size_command()
{
    if (main_window_links.window)
        view_size_menu(main_window_links.window);
}

void albums_command()
{
    if (main_window_links.show_list)
        main_window_links.show_list(albums_button);
}

bool main_window_key(int key)
{
    if (key == Qt::Key_F11) {
        full_editors_key_armed = 1;
        return true;
    }
    const bool armed = full_editors_key_armed != 0;
    full_editors_key_armed = 0;
    if (key == Qt::Key_F9 && armed) {
        show_full_editors = show_full_editors ? 0 : 1;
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
    const bool hidden = secret_filter_files == 1 || secret_filter_subjects == 1;
    return has_secret_rows && hidden ? 0 : 1;
}

void reset_main_window_commands_for_tests()
{
    main_window_links = MainWindowLinks{};
    goto_reference = RowReference{};
    work_photo_set.clear();
    work_row_set.clear();
    virtual_list_set.clear();
    show_full_editors = 0;
    full_editors_key_armed = 0;
    archive_read_with_dialog = 0;
    command_window_hooks = CommandWindowHooks{};
}
