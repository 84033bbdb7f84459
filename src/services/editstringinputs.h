#pragma once

#include <QString>

// The usual uses of the one-line input (editstringwindow.h).

// A free line of text (mode 100), centred, or at the given position.
bool input_text_line(QString &text, const QString &title, const QString &ok_caption,
                     const QString &cancel_caption);
bool input_text_line_at(int position, QString &text, const QString &title, const QString &ok_caption,
                        const QString &cancel_caption);

// A file or folder name (mode 103). Kind 0: a new folder (the text is emptied first);
// 1: a folder's new name; 2: a file's new name.
bool input_file_or_folder_name(int kind, QString &text);

// Asks for the name of a new row of the list (fixed when fix_list is non-zero) and adds the
// row to the current archive; true when it was added. The list editor reads
// edit_string_chosen_list afterwards.
bool input_new_list_row(int fix_list, int list);
