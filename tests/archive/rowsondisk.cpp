/*
 * Compares files on disk with the photo rows of an information file. The paths that
 * photo_rows_on_disk() returns can be passed as the rows of files_out_of_place(), which gathers
 * every mismatch into one text instead of stopping at the first.
 */
#include "rowsondisk.h"

#include <QFileInfo>

#include "model/accessors.h"
#include "model/archiveoperations_rowaccess.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "storage/archivepaths.h"
#include "storage/infofile.h"

QStringList photo_rows_on_disk(const QString &info_file)
{
    VIC2_BASE read;
    // The message takes the place of a path, so files_out_of_place() reports it as a row at a
    // missing file.
    if (read_archive_file(read, info_file) != 1)
        return {QStringLiteral("the information file cannot be read")};
    QStringList paths;
    const int rows = archive_access::list_at(read, photo_list)->row_count();
    for (int row = 0; row < rows; ++row)
        paths.append(full_file_path(read, photo_list, row));
    return paths;
}

QString files_out_of_place(const QStringList &files, const QStringList &rows, const QStringList &old_places)
{
    QStringList wrong;
    for (const QString &file : files) {
        if (!QFileInfo(file).isFile())
            wrong.append(QStringLiteral("not there: ") + file);
        // Zero means that no row names the file, 2 that two rows share it.
        if (rows.count(file) != 1)
            wrong.append(QStringLiteral("%1 rows at ").arg(rows.count(file)) + file);
    }
    for (const QString &old_place : old_places)
        if (QFileInfo::exists(old_place))
            wrong.append(QStringLiteral("still at the old place: ") + old_place);
    for (const QString &row : rows)
        if (!QFileInfo(row).isFile())
            wrong.append(QStringLiteral("a row at a missing ") + row);
    return wrong.join(QLatin1Char('\n'));
}
