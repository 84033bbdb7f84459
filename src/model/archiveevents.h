#pragma once

#include "model/listenedsignals.h"

struct VIC2_BASE;

// What happens to an archive, told as signals of one object beside the current archive
// (current_archive(), currentarchive.h). What the lower layers ask of the windows goes through
// objects of their own (model/mainviewrequests.h, storage/windowrequests.h).
// Each signal about rows or the archive as a whole names the archive it happened to, so that
// a listener that keeps something of the current archive can tell a scratch archive apart.
// The start connects the listeners once; nothing listens until then, as in tests that connect
// none.
class ArchiveEvents : public ListenedSignals
{
    Q_OBJECT
public:
    using ListenedSignals::ListenedSignals;

signals:
    // ---- Rows
    // A row was appended to the list: the index of connected files enters it.
    void index_attached_file(const VIC2_BASE *archive, int list, int row);
    // A row was deleted and the later rows moved down: the index of connected files is stale.
    void invalidate_attached_file_index(const VIC2_BASE *archive, int list, int row);
    // A row was deleted (after the above): selections that keep row addresses drop it and
    // follow the shift.
    void row_deleted(const VIC2_BASE *archive, int list, int row);

    // ---- The archive as a whole
    // The archive is being emptied (VIC2_BASE::clear, first of its steps).
    void cleared(const VIC2_BASE *archive);
    // Row indexes shifted or paths changed in bulk: whatever is kept by row index is stale.
    void changed(const VIC2_BASE *archive);
    // An information file was read whole into the archive.
    void read(const VIC2_BASE *archive);
    // The archive's Album may be changed on disk from now on: the information file read has no
    // access code, or its code was entered. What a run ended half way left in the Album's
    // folders is settled then, never before.
    void unlocked(const VIC2_BASE *archive);
    // The current archive was saved to its information file.
    void written(const VIC2_BASE *archive);
};

// The one object, made on first use; it lives as long as the current archive.
ArchiveEvents &archive_events();
