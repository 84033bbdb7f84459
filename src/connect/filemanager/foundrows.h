#pragma once

struct ConnectionEditorState;

// After row `row` of `list` was deleted: the rows the archive search found drop its entry (with
// its path and list) and those above it in that list move down by one.
void forget_deleted_row(ConnectionEditorState &state, int list, int row);
