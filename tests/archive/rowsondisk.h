#pragma once

#include <QString>
#include <QStringList>

// What a killed change left, read from the information file on disk rather than from memory.

// The whole paths the photo rows of the information file name, read afresh; one line saying so
// when the file cannot be read.
QStringList photo_rows_on_disk(const QString &info_file);

// Each file in one place with its row: each of the files is there and exactly one of the rows
// names it, none of the old places is there, and no row names a file that is not there. Empty
// when all holds, else what does not, for the test's message.
QString files_out_of_place(const QStringList &files, const QStringList &rows,
                           const QStringList &old_places = {});
