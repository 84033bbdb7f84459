/*
 * Decides which secret rows of the current archive may be shown and whether edits may go ahead.
 * The row rules combine a row's secret mark with the run-wide flags and the program settings.
 * update_secret_view_flags and reset_view_permissions set those flags, and the first ends by
 * running update_display_flags. The two block functions turn the flags into a message and a true
 * result.
 */
#include "model/secretview.h"

#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "texts/catalogue_texts.h"

int access_code_entered = 1;
int editing_allowed = 1;

namespace {
bool row_is_secret(int list, int row)
{
    const VIC2_ELEMENT *element = archive_row(list, row);
    return element && element->secret != 0;
}
} // namespace

bool row_unlocked(int list, int row)
{
    return access_code_entered != 0 || !row_is_secret(list, row);
}

bool row_visible_as_file(int list, int row)
{
    return program_settings().show_secret_files != 0 || !row_is_secret(list, row);
}

bool row_visible_as_reference(int list, int row)
{
    return program_settings().show_secret_references != 0 || !row_is_secret(list, row);
}

bool row_viewable(int list, int row)
{
    // A row that is not secret is settled before either setting is read.
    if (!row_is_secret(list, row))
        return true;
    // Lists up to 5 follow the file setting, higher ones the reference setting: a secret row of
    // list 6 is viewable only while show_secret_references is set.
    return list <= 5 ? program_settings().show_secret_files != 0
                     : program_settings().show_secret_references != 0;
}

bool row_is_shown(int list, int row)
{
    const VIC2_ELEMENT *element = archive_row(list, row);
    return element && element->shown != 0;
}

int update_secret_view_flags()
{
    int result;
    if (current_archive().access_check_a == 0) {
        access_code_entered = 1;
        program_settings().show_secret_files = 1;
        program_settings().show_secret_references = 1;
        editing_allowed = 1;
        result = 1;
    } else {
        editing_allowed = access_code_entered;
        result = (access_code_entered != 0 || current_archive().secret_option != 0) ? 1 : 0;
    }
    // Runs after the flags are set, because it puts the show flag of a group without secret rows
    // back to 0.
    update_display_flags();
    return result;
}

void reset_view_permissions()
{
    VIC2_BASE &archive = current_archive();
    program_settings().show_secret_files = 1;
    program_settings().show_secret_references = 1;
    editing_allowed = 1;
    // The filter is the reverse of having secret rows: a count of 3 gives 0, a count of 0 gives 1.
    program_settings().secret_filter_files = archive.secret_file_rows != 0 ? 0 : 1;
    program_settings().secret_filter_subjects = archive.secret_subject_rows != 0 ? 0 : 1;
    archive.recount_view_flags();
}

bool editing_waits_for_access_code()
{
    // Secret rows count only while the code is missing; editing_allowed at 0 blocks even an
    // archive without secret rows.
    return (current_archive().secret_row_groups != 0 && access_code_entered == 0) || editing_allowed == 0;
}

bool block_edit_without_access_code()
{
    if (editing_waits_for_access_code()) {
        show_message(t_pered_redaktirovaniem_neobhodimo_ustanovit_kod_dostupa);
        return true;
    }
    return false;
}

bool block_write_without_access_code()
{
    if (editing_allowed == 0) {
        show_message(t_ne_opredelen_kod_dostupa);
        return true;
    }
    return false;
}

void ask_allow_secret_view(int) { }

void update_display_flags()
{
    const VIC2_BASE &archive = current_archive();
    if (archive.secret_file_rows == 0) {
        program_settings().secret_filter_files = 1;
        program_settings().show_secret_files = 0;
    }
    if (archive.secret_subject_rows == 0) {
        program_settings().secret_filter_subjects = 1;
        program_settings().show_secret_references = 0;
    }
}
