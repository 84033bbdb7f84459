/*
 * Adds up the bytes of a copy and shows them as a percentage. Each new file first adds the size of
 * the one before to done_before_file, keep_going sets the bytes within the current file, and ask
 * updates the window. Once Esc was answered, stopped is never reset.
 */
#include "storage/waitwindowprogress.h"

#include "model/waitwindow.h"

namespace {
constexpr int esc_answer = 2;
} // namespace

WaitWindowProgress::WaitWindowProgress(qint64 total_bytes)
    : total(total_bytes)
{
}

int WaitWindowProgress::percent() const
{
    if (total <= 0)
        return 0;
    // Capped at the total, so files larger than announced do not go past 100. With total 1000, 600
    // before and 150 now, the result is 75.
    const qint64 done = qMin(total, done_before_file + current_done);
    return int(done * 100 / total);
}

bool WaitWindowProgress::ask()
{
    asked_at = done_before_file + current_done;
    if (update_wait(text, 0, percent()) == esc_answer)
        stopped = true;
    since_asked.start(); // from the answer: a slow screen does not make every file ask
    return !stopped;
}

bool WaitWindowProgress::start_file(const QString &shown, qint64 size)
{
    done_before_file += current_size;
    current_size = size;
    current_done = 0;
    ++file_number;
    text = shown;
    return ask();
}

bool WaitWindowProgress::next_file(const QString &, qint64 size)
{
    done_before_file += current_size;
    current_size = size;
    current_done = 0;
    ++file_number;
    text = QString::number(file_number);
    // Both limits must be passed before asking again; a skipped question still reports an earlier
    // Esc.
    if (asked_at >= 0
        && (done_before_file - asked_at < tree_poll_bytes || !since_asked.hasExpired(tree_poll_ms)))
        return !stopped;
    return ask();
}

bool WaitWindowProgress::keep_going(qint64 bytes_done_in_file)
{
    current_done = bytes_done_in_file;
    return ask();
}
