#pragma once

#include <QElapsedTimer>
#include <QString>

#include "storage/filetransfer.h"

// The wait window's side of a copy: the number of the file being copied and the share of the
// bytes done, and Esc, which breaks the copy off. The window is asked at the start of every file
// copied on its own, after every piece of a file, and at the start of a file of a folder tree
// once a few megabytes and a tenth of a second went by since it was last asked, so that a tree of
// many small files does not spend its time redrawing the window (each redraw waits for the
// screen). The caller shows and closes the window.
class WaitWindowProgress : public TransferProgress
{
public:
    explicit WaitWindowProgress(qint64 total_bytes);

    // A file copied on its own: the text shows its number. False when Esc was pressed.
    bool start_file(const QString &text, qint64 size);
    bool next_file(const QString &path, qint64 size) override;
    bool keep_going(qint64 bytes_done_in_file) override;
    bool broken_off() const { return stopped; }

    // Bytes and time between two questions at the starts of the files of a tree.
    static constexpr qint64 tree_poll_bytes = qint64(4) << 20;
    static constexpr qint64 tree_poll_ms = 100;

private:
    bool ask();
    int percent() const;

    qint64 total = 0;
    qint64 done_before_file = 0; // the bytes of the files before the current one
    qint64 current_size = 0;
    qint64 current_done = 0;
    qint64 asked_at = -1; // bytes done when the window was last asked; -1 never
    QElapsedTimer since_asked; // started when the window last answered
    int file_number = 0;
    QString text;
    bool stopped = false;
};
