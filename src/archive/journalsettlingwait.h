#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

// The wait window of a settling (filejournal.h) that finishes moves of many files: each old file
// is read and compared with its copy before it goes, which takes a while for thousands of files
// or for a few large ones on a slow disk. The window shows at once when the files counted before
// are many, else once the work has gone on longer than a moment; at the start too, where the main
// window waits for the Album meanwhile. Its percentage follows the files that went through their
// check, renewed at most every tenth of a second (each renewal waits for the screen). Esc does not
// break the settling off: what it leaves half done would have to wait for the next read. The
// window closes with close() or when the wait goes.
class JournalSettlingWait
{
public:
    // files: how many the settling will go through.
    explicit JournalSettlingWait(qint64 files);
    ~JournalSettlingWait();
    JournalSettlingWait(const JournalSettlingWait &) = delete;
    JournalSettlingWait &operator=(const JournalSettlingWait &) = delete;

    // One more of the files went through its check.
    void file_done();
    // The work the window told of is over.
    void close();

    bool shown() const { return showing; }

    // The count of files that shows the window at once, and the time after which it shows for
    // fewer (large files, a slow disk).
    static constexpr qint64 files_shown_at_once = 1000;
    static constexpr qint64 moment_ms = 250;
    static constexpr qint64 renewal_ms = 100;

private:
    void show();
    void renew();

    qint64 total;
    qint64 done = 0;
    int percent_shown = -1;
    bool showing = false;
    QElapsedTimer since_start;
    QElapsedTimer since_renewed;
};
