#pragma once

#include <QByteArray>
#include <QString>

#include "storage/nativepaths.h"

// Where the journal's paths (filejournal.h) lie: the current Album's folder, as the file system
// spells it and where it really is, and a field's place.

struct JournalAlbum
{
    QByteArray folder; // as the archive names it, ending with '/'; empty: no Album
    QByteArray real; // its real path, no closing '/'; the folder's text when it cannot be read

    static JournalAlbum of_current_archive();
    // A path's field text before encoding: below the Album relative to it, elsewhere whole.
    QByteArray relative_or_whole(const QByteArray &native) const;
    // The place a journal path names: a relative one below the Album, a whole one as it is.
    QByteArray place_of(const QByteArray &path) const;
    // Whether the place lies in the Album where it really is: the folder holding it is the Album
    // folder or one inside it, seen through links (a relative path through a link that leads out
    // of the Album names a place outside).
    bool holds(const QByteArray &place) const;
};

// Whether the two places are one, or one lies in the other.
bool places_meet(const QByteArray &a, const QByteArray &b);
// Whether an entry of any kind (a link too) has the path.
bool journal_entry_there(const QByteArray &path);
