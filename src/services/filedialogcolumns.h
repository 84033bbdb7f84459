#pragma once

class QFileDialog;

// The file dialogs the program draws itself (not the desktop's) size the columns of their list of
// details for English texts ("128.88 GB", "mp3Folder"), and a remembered layout keeps widths from
// earlier runs: sizes, types and dates of another language are cut ("52,…KiB"). After this the
// size, type and date columns are as wide as the texts in sight, and the name column takes the
// room that is left.
void size_file_dialog_columns_to_contents(QFileDialog &dialog);
