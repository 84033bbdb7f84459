#pragma once

// The state of the list editor that several of its pages read and change: the edited list and
// row, the guards of the fields that rename, and the window's modes while it is opened. The
// window owns the one instance for the whole run and hands it to its pages; the initial values
// are those of a fresh run.
struct ListEditorState
{
    int editor_list = 0; // the list being edited, remembered between openings
    int editor_row = -1; // its edited row, -1 for none
    int editor_row_valid = 0; // 1 while editor_row is a row of editor_list: the row pages act
    // The name fields change the archive only while it is set; code clears it while it writes
    // into them.
    int edits_armed = 1;
    int checks_armed = 1; // the same guard for the reference check lists
    bool open = false; // set while preparing the shown window, cleared at close
    bool being_prepared = false;
    bool chooser_refill_pending = false; // the lists page refills its chooser at the next fill
    bool row_page_shown = false;
};
