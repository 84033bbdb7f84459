#pragma once

#include <QString>

#include "model/listbox.h"

// What a window opened through the windows of a part gives back to the object that asked for it.
// The asking object outlives the window's answer: the program's windows and their commands
// live as long as the program.

// The search window's result: all_found set when every row shown was taken (found), otherwise
// the chosen (list, row) with the rows shown in found.
class SearchResultReceiver
{
public:
    virtual ~SearchResultReceiver() = default;
    virtual void take_search_result(int all_found, int list, int row, const LIST_BOX &found) = 0;
};

// A viewer's "go to this row" (the row is also left in goto_reference): the viewer has closed,
// and the object that opened it goes to the row.
class GoToReferenceReceiver
{
public:
    virtual ~GoToReferenceReceiver() = default;
    virtual void go_to_reference(int list, int row) = 0;
};

// The graphic editor opened on a copy of a caller's list tells the caller, as it closes, how many
// of its changes ask for the caller's folder views to be refreshed (0: none).
class GraphicEditorCloseReceiver
{
public:
    virtual ~GraphicEditorCloseReceiver() = default;
    virtual void graphic_editor_closed(int changes) = 0;
};

// The batch connect dialog tells its caller once when a run ends (before the dialog closes): the
// number of files, whether the copy folder was made, how many files were copied and the first
// copy's path.
class AddAllReceiver
{
public:
    virtual ~AddAllReceiver() = default;
    virtual void add_all_finished(int file_count, int folder_created, int copied_count,
                                  const QString &first_copied_path)
        = 0;
};
