/*
 * Puts program-wide variables back between test cases. The full reset runs the heartbeat reset and
 * the smaller reset of choices first, then drops both folders and the archive.
 */
#include "programstate.h"

#include "archivefoldersfixture.h"
#include "imageviews/coded/accesskey.h"
#include "model/accessors.h"
#include "model/listboxfill.h"
#include "model/listbuttons.h"
#include "model/mainselection.h"
#include "model/secretview.h"
#include "services/heartbeatstate.h"
#include "shell/heartbeat.h"
#include "storage/archivefiles.h"

void reset_program_choices()
{
    access_code_entered = 1;
    editing_allowed = 1;
    remove_access_code();
    timer_busy = 0;
    program_closing = 0;
    application_ending = 0;
    main_current_list = -1;
    main_current_row = -1;
    // A default-made reference replaces whatever row an earlier case left to go to.
    goto_reference = RowReference();
    work_photo_set.clear();
    work_row_set.clear();
    virtual_list_set.clear();
    reset_list_button_table();
}

void reset_program_state()
{
    reset_heartbeat_for_tests();
    reset_program_choices();
    use_album_folder(QString());
    use_library_folder(QString());
    clear_current_archive();
}
