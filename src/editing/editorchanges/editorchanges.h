#pragma once

// What the large editors (the connection editor, the list editor, the album editor) do with
// the archive when they close: the derived data (references, counts, main photos, names) is
// refreshed once, when anything changed while the window was shown, when the information file
// or a backup was written from the window's menu, or when the caller forces it. The windows
// never write the information file on closing; writing is an explicit command.
struct EditorChanges
{
    int change_snapshot = 0; // the archive's change counter when the window was shown
    int forced_apply = 0; // the information file or a backup was written from the window's menu
};

// Remembers the archive's change counter; the show handlers call it last.
void snapshot_change_counter(EditorChanges &changes);

// Stops the media and the wait window, refreshes the archive's derived data when it must (see
// above) and makes sure the Album has its title row, unless the archive is empty. 1 when it
// refreshed.
int apply_editor_changes(EditorChanges &changes, bool force);
