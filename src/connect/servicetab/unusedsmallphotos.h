#pragma once

#include <QHash>
#include <QString>

// Small-photo files that no photo row uses. A file's name is matched against the rows'
// small-photo names by a case-folded key, so that neither letter case nor the order in which the
// folder lists its files makes a used file look unused.

// The photo rows' small-photo names, case-folded, each with its row.
QHash<QString, int> small_photo_owners();

// The photo row whose small photo the file name (with extension) is, or -1.
int find_small_photo_owner(const QHash<QString, int> &owners, const QString &name);

struct UnusedSmallPhotos
{
    int deleted = 0;
    int failed = 0;
};

// Deletes (outright: small photos are the program's cache) every small-photo file of the folder
// that no photo row uses. The rows' names are not changed.
UnusedSmallPhotos delete_unused_small_photos(const QString &folder);
