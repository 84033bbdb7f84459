#pragma once

struct VIC2_COMMENT;

// Every line that is not the empty text becomes a new row of the list, titled with the line
// (a line of blanks is a title all the same); each row counts a change. When lines were given,
// the user is told "Добавлено:" with the added lines. The number of rows added. The file
// service's lists page and the list editor's list menu add the lines a text file, the
// clipboard or the user gave them.
int add_rows_from_lines(int list, const VIC2_COMMENT &lines);
