/*
 * Runs the repair passes over the current archive one after another, then tells the outcome. The
 * full-check flag is shared with the passes and stays raised until the last of them is done.
 */
#include "archive/archivetest.h"

#include "archive/missingsmallphotos.h"
#include "model/archiveoperations.h"
#include "model/listoperations.h"
#include "model/messagebox.h"
#include "storage/derivedrepair.h"
#include "texts/catalogue_texts.h"

bool test_current_archive()
{
    full_check_mode = 1;
    // The references of document copies may change: the editors look at them again.
    document_links_changed = 1;
    check_cross_references();
    // Each answer is kept apart and joined later, so that a repair found here does not skip the
    // small-photo pass.
    const bool derived_in_order = refresh_current_archive();
    check_multipage_photos();
    const bool small_photos_in_order = check_missing_photo_files();
    full_check_mode = 0;
    const bool in_order = derived_in_order && small_photos_in_order;
    show_message(in_order ? t_proverka_zakonchena : t_obnaruzheny_i_ispravleny_oshibki);
    return in_order;
}
