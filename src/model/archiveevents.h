#pragma once

#include <QMetaMethod>
#include <QObject>

struct VIC2_BASE;

// What happens to an archive, and what the layers below the windows ask of the windows, told
// as signals of one object beside the current archive (current_archive(), currentarchive.h).
// Each signal about rows or the archive as a whole names the archive it happened to, so that
// a listener that keeps something of the current archive can tell a scratch archive apart.
// The start connects the listeners once; nothing listens until then, as in tests that connect
// none.
class ArchiveEvents : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether anything listens to the signal (a request no window connected to goes nowhere).
    template<typename Signal> bool listened(Signal signal) const
    {
        return isSignalConnected(QMetaMethod::fromSignal(signal));
    }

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
    // The current archive was saved to its information file.
    void written(const VIC2_BASE *archive);

    // ---- Requests to the windows
    void show_main_home_view(); // the main window returns to its home view
    void apply_album_kind(); // the main window shows current_album_kind
    void stop_all_playback(); // every sound and video stops
    void stop_media(); // the media player stops and closes when busy
    void close_small_view(); // the small photo viewer closes
    void refresh_main_window(); // before a save, while the video window asks for it
    void restore_history_folder(); // the connection editor goes back to its history folder
    void open_connection_editor_at(int list, int row);
};

// The one object, made on first use; it lives as long as the current archive.
ArchiveEvents &archive_events();
