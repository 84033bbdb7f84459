#include "shell/search/engine/statuschoices.h"

#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "shell/search/engine/findconditions.h"

namespace {

// One side of the archive (the file lists or the subject lists): the statuses its rows hold and
// the statuses its view filters let be chosen. A secret filter of 0 shows every row and 2 only
// the secret ones; a status filter of 0 lets optional and special rows be chosen, 3 only
// optional and 2 only special ones.
struct Side
{
    bool secret_rows = false;
    bool optional_rows = false;
    bool special_rows = false;
    bool secret_allowed = false;
    bool optional_allowed = false;
    bool special_allowed = false;
};

Side side(int secret_rows, int optional_rows, int special_rows, int secret_filter, int status_filter)
{
    Side s;
    s.secret_rows = secret_rows != 0;
    s.optional_rows = optional_rows != 0;
    s.special_rows = special_rows != 0;
    s.secret_allowed = secret_filter == 0 || secret_filter == 2;
    s.optional_allowed = status_filter == 0 || status_filter == 3;
    s.special_allowed = status_filter == 0 || status_filter == 2;
    return s;
}

bool has_document_copy(int list)
{
    if (const VIC2_OBJECT *object = archive_list(list))
        for (const VIC2_ELEMENT &row : object->rows)
            if (row.document_copy != 0)
                return true;
    return false;
}

} // namespace

int document_copy_indicator()
{
    return has_document_copy(photo_list) || has_document_copy(other_file_list) ? 1 : 0;
}

StatusChoices status_choices_for_scope(int scope)
{
    const VIC2_BASE &archive = current_archive();
    const ProgramSettings &settings = program_settings();
    const Side files = side(archive.secret_file_rows, archive.optional_file_rows, archive.special_file_rows,
                            settings.secret_filter_files, settings.status_filter_files);
    const Side subjects
        = side(archive.secret_subject_rows, archive.optional_subject_rows, archive.special_subject_rows,
               settings.secret_filter_subjects, settings.status_filter_subjects);

    StatusChoices choices;
    choices.type = document_copy_indicator() != 0;
    switch (scope) {
    case scope_file_lists:
    case scope_media_lists:
    case scope_file_name:
        choices.secret = files.secret_rows && files.secret_allowed;
        choices.optional = files.optional_rows && files.optional_allowed;
        choices.special = files.special_rows && files.special_allowed;
        break;
    case scope_subject_lists:
        choices.secret = subjects.secret_rows && subjects.secret_allowed;
        choices.optional = subjects.optional_rows && subjects.optional_allowed;
        choices.special = subjects.special_rows && subjects.special_allowed;
        break;
    default:
        // Over both sides a choice is offered when either side holds such rows and either side
        // lets them be chosen.
        choices.secret = (files.secret_rows || subjects.secret_rows)
            && (files.secret_allowed || subjects.secret_allowed);
        choices.optional = (files.optional_rows || subjects.optional_rows)
            && (files.optional_allowed || subjects.optional_allowed);
        choices.special = (files.special_rows || subjects.special_rows)
            && (files.special_allowed || subjects.special_allowed);
        break;
    }
    return choices;
}
