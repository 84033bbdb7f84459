#include "storage/filecopyworkers.h"

#include <QThread>

#include <algorithm>
#include <system_error>
#include <utility>

namespace {

// Past four threads the copies wait for memory and the disk rather than for a core.
constexpr int most_copy_threads = 4;
// Files handed over and not done, per thread: enough that no thread waits for the walk.
constexpr int files_held_per_thread = 4;

} // namespace

FileCopyWorkers::FileCopyWorkers(int thread_count)
    : thread_count(std::max(1, thread_count))
    , max_files(this->thread_count * files_held_per_thread)
    // The share of the bytes the wait window shows runs ahead of the copies by at most this.
    , max_bytes(qint64(this->thread_count) * transfer_piece_size)
{
}

FileCopyWorkers::~FileCopyWorkers()
{
    {
        const std::lock_guard<std::mutex> held(lock);
        drop_waiting_jobs();
    }
    room_free.notify_all();
    finish();
}

int FileCopyWorkers::threads_for_tree_copy()
{
    const int cores = QThread::idealThreadCount(); // the cores this process may run on
    return cores < 2 ? 0 : std::min(cores, most_copy_threads);
}

bool FileCopyWorkers::start_threads()
{
    for (int i = 0; i < thread_count; ++i) {
        try {
            threads.emplace_back([this] { work(); });
        } catch (const std::system_error &) {
            break; // as many as there are
        }
    }
    return !threads.empty();
}

bool FileCopyWorkers::add(qint64 position, const QByteArray &source, qint64 size, const QByteArray &target)
{
    if (threads.empty() && !start_threads())
        return false;
    std::unique_lock<std::mutex> held(lock);
    room_free.wait(held, [&] {
        return any_failed || files_held == 0
            || (files_held < max_files && bytes_held + size <= max_bytes);
    });
    if (any_failed)
        return true; // the walk stops at its next file; this one would be removed with the rest
    jobs.push_back({position, source, target, size});
    ++files_held;
    bytes_held += size;
    held.unlock();
    job_ready.notify_one();
    return true;
}

bool FileCopyWorkers::failed()
{
    const std::lock_guard<std::mutex> held(lock);
    return any_failed;
}

void FileCopyWorkers::drop_waiting_jobs()
{
    for (const Job &job : jobs) {
        --files_held;
        bytes_held -= job.size;
    }
    jobs.clear();
}

void FileCopyWorkers::finish()
{
    {
        const std::lock_guard<std::mutex> held(lock);
        ending = true;
    }
    job_ready.notify_all();
    for (std::thread &thread : threads)
        thread.join();
    threads.clear();
}

void FileCopyWorkers::work()
{
    std::unique_lock<std::mutex> held(lock);
    for (;;) {
        job_ready.wait(held, [this] { return ending || !jobs.empty(); });
        if (jobs.empty())
            return; // ending, and nothing left to copy
        const Job job = std::move(jobs.front());
        jobs.pop_front();
        held.unlock();
        // A file of one piece: its copy never asks the progress.
        const TransferResult result = copy_native_file_into_made_folder(job.source, job.target, nullptr);
        held.lock();
        --files_held;
        bytes_held -= job.size;
        if (result == TransferResult::done) {
            ++files_done;
        } else {
            any_failed = true;
            if (failure.position < 0 || job.position < failure.position)
                failure = {job.position, result, job.source, job.target};
            drop_waiting_jobs(); // all later in the walk than this one
        }
        room_free.notify_all();
    }
}
