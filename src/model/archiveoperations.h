#pragma once

#include <QString>

#include "model/archiverecords.h"

// Program-wide state and entry points of the archive operations (the VIC2_BASE members that
// keep the records consistent are declared with the archive in archiverecords.h).

// Set when a reference to a document-copy row changed; 1 at start. The list editor clears it
// when it closes and then calls on_document_links_changed.
extern int document_links_changed;
// Set by removing a photo row: the next save recounts last_small_photo_number.
extern int small_photo_recount_pending;
// Set by the check-and-repair command around its refresh: references to rows that no longer
// exist are then dropped as well.
extern int full_check_mode;

// The small-photo number above which the user is asked to write all small photos anew.
constexpr int small_photo_number_warning_limit = 2000000000;

// The check values of an access code come from the key the secret-photo part derives from the
// code; that part implements the deriver and the start installs it.
class AccessCodeDeriver
{
public:
    virtual ~AccessCodeDeriver() = default;
    // 1 with the two values set (the first never 0, which means "no code"), or 0 when it gives
    // none. archive is the archive whose code is checked, null for the current one.
    virtual int derive_check_values(const VIC2_BASE *archive, int version, const QString &code, int &a,
                                    int &b)
        = 0;
};
// Null (the default) removes it.
void install_access_code_deriver(AccessCodeDeriver *deriver);

// The two check values of a code for an archive version: 1 with a and b set, 0 for an empty
// code or when no deriver is installed (then no code matches any archive).
int access_code_check_values(int version, const QString &code, int &a, int &b);

// Tells that whatever is kept by row index of the archive is stale (archive_events().changed:
// the index of connected files drops) and empties the recently used references.
void reset_archive_indexes(const VIC2_BASE &archive);
// The information-file reader calls it; there is nothing to verify beyond what it reads.
int verify_archive_references();
// Removes the row's picture sources from every album of the archive.
int remove_row_from_albums(VIC2_BASE &archive, int list, int row);
// Called when the list editor closes after document links changed; there is nothing to do.
void on_document_links_changed();

// The highest running number among the stored small-photo names of the photo list, secret
// photos included; 0 when there is none. Reads only: no name is made.
int highest_small_photo_number(const VIC2_BASE &archive);
// The leading decimal number of a small-photo file's name (folder and extension left out);
// 0 without digits.
int small_photo_number_of(const QString &path);

// Multi-page photos. The row's reference to itself among its photo references goes and its
// pages are normalised; returns its page count.
int check_multipage_row(VIC2_BASE &archive, int list, int row);
int check_multipage_row(int list, int row); // on the current archive
void check_multipage_photos(VIC2_BASE &archive);
void check_multipage_photos(); // on the current archive
