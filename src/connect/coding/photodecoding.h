#pragma once

#include <QString>

class ImageView;

// Coded photos written back as plain files. The decoded picture is the one the view holds.

// The plain file of a coded photo row (an index in list 1), named after its coded file with
// "png" or "jpg" beside it. With the dialog the user may change name and format (the writer's
// save dialog) and the row's dates follow the written file; without it a name that exists gets
// "_1", "_2", ... and level is the PNG compression (0..9) or the JPEG quality (50..100). path
// receives the file written. False for a row below 0, an empty view, a cancelled dialog or a
// failed write.
bool write_decoded_copy(int row, QString &path, bool with_dialog, bool png, ImageView *view, int level);
// The name the plain file of a row gets without the dialog, and the write under that name.
QString decoded_copy_path(int row, bool png);
bool write_decoded_copy_to(int row, const QString &path, bool png, ImageView *view, int level);

// The photo row points at its decoded file: its path, coded flag 0, its small photo written
// plain from the view's picture; with clear_secret its secret flag 0 as well. Counts a change.
void set_decoded_file_of_row(int row, const QString &path, bool clear_secret, ImageView *view);

// The photo row takes its decoded file (set_decoded_file_of_row) and the information file names
// it at once, before the coded file may go: an end of the program at any moment leaves the row
// at a file that exists. True when the information file was written; otherwise the coded file
// must stay.
bool put_decoded_file_in_row(int row, const QString &path, bool clear_secret, ImageView *view);
