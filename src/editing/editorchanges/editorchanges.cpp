#include "editing/editorchanges/editorchanges.h"

#include "archive/standardrows.h"
#include "model/currentarchive.h"
#include "model/titlerow.h"
#include "storage/archiveopening.h"
#include "storage/derivedrepair.h"

void snapshot_change_counter(EditorChanges &changes)
{
    changes.change_snapshot = current_archive().change_count;
}

int apply_editor_changes(EditorChanges &changes, bool force)
{
    const bool refresh
        = force || changes.forced_apply != 0 || changes.change_snapshot != current_archive().change_count;
    stop_media_and_close_wait();
    if (refresh) {
        refresh_derived_data(current_archive());
        changes.change_snapshot = 0;
    }
    changes.forced_apply = 0;
    // An archive erased for a new Album is not given a title row by a window's close: it stays
    // the new Album, to be set up by the next start.
    if (!archive_waits_for_new_album_set_up())
        ensure_title_row();
    return refresh ? 1 : 0;
}
