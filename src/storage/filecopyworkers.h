#pragma once

#include <QByteArray>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "storage/filetransfer.h"

// A few threads that copy the files of a folder tree into the hidden folder the tree's copy
// builds (copy_native_file_into_made_folder), so that the copy of a folder of photos runs on
// several cores while the caller walks on, makes the folders and answers the wait window. Only
// files of at most one piece (transfer_piece_size) are handed over: their copy never asks the
// progress, so the wait window is asked from the caller's thread alone, as with one thread.
// Each file is handed with its place in the walk, and the failure told is the earliest in that
// order, the one a copy on one thread would have stopped at.
class FileCopyWorkers
{
public:
    struct Failure
    {
        qint64 position = -1; // -1: no copy failed
        TransferResult result = TransferResult::done;
        QByteArray source;
        QByteArray target;
    };

    explicit FileCopyWorkers(int thread_count);
    // Drops the copies not started yet and waits for those under way: a walk that ends without
    // finish leaves no thread writing into a folder about to be removed.
    ~FileCopyWorkers();
    FileCopyWorkers(const FileCopyWorkers &) = delete;
    FileCopyWorkers &operator=(const FileCopyWorkers &) = delete;

    // The threads to start for a tree copy on this machine; 0 when the caller had better copy on
    // its own thread.
    static int threads_for_tree_copy();

    // Hands a file over (size at most transfer_piece_size), waiting while the copies handed over
    // and not done hold too many files or bytes. False when no thread could be started: the
    // caller copies the file itself.
    bool add(qint64 position, const QByteArray &source, qint64 size, const QByteArray &target);
    // True once a copy failed; the files handed after it are dropped.
    bool failed();
    // Waits for every copy handed over and ends the threads.
    void finish();

    // After finish: the earliest failure in the walk's order, and the files copied.
    const Failure &first_failure() const { return failure; }
    int files_copied() const { return files_done; }

private:
    struct Job
    {
        qint64 position;
        QByteArray source;
        QByteArray target;
        qint64 size;
    };

    void work();
    void drop_waiting_jobs();
    bool start_threads();

    int thread_count;
    int max_files;
    qint64 max_bytes;
    std::mutex lock;
    std::condition_variable job_ready;
    std::condition_variable room_free;
    std::deque<Job> jobs;
    int files_held = 0; // waiting or being copied
    qint64 bytes_held = 0;
    bool ending = false;
    bool any_failed = false;
    Failure failure;
    int files_done = 0;
    std::vector<std::thread> threads;
};
