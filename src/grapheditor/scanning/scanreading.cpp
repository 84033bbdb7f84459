/*
 * Moves one page from the scanner into memory on a worker thread while the calling thread polls
 * its progress. read_scanned_page starts transfer_page, which fills a page of its own frame by
 * frame and hands it over under the lock when it ends. The two frame counters are atomic, so
 * progress is read without taking that lock. Esc only asks the device to stop: the loop still runs
 * until the worker reports its end, and the thread is joined before the result is taken.
 */
#include "grapheditor/scanning/scanreading.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "model/waitwindow.h"

namespace {

// What the reading thread and the waiting one share.
struct PageTransfer
{
    std::mutex lock;
    std::condition_variable finished_signal;
    bool finished = false;
    std::atomic<qint64> frame_read{0};
    std::atomic<qint64> frame_expected{0};
    ScannedPage page;
};

void transfer_page(ScannerDevice &device, PageTransfer &transfer)
{
    ScannedPage page;
    constexpr int chunk = 256 * 1024;
    for (;;) {
        ScanFrame frame;
        page.status = device.start_frame(&frame.shape);
        if (page.status != ScanStatus::good)
            break;
        // A frame without a positive line count expects 0 bytes, which the waiting side shows as
        // 0%.
        const qint64 expected = frame.shape.lines > 0 ? qint64(frame.shape.lines) * frame.shape.bytes_per_line : 0;
        transfer.frame_read = 0;
        transfer.frame_expected = expected;
        if (expected > 0)
            frame.data.reserve(expected);
        ScanStatus status = ScanStatus::good;
        while (status == ScanStatus::good) {
            const qsizetype at = frame.data.size();
            frame.data.resize(at + chunk);
            int length = 0;
            status = device.read(frame.data.data() + at, chunk, &length);
            // The buffer grew by a whole chunk for the read and is cut back to what came: 1000
            // bytes read at 262144 leave 263144.
            frame.data.resize(at + (status == ScanStatus::good || status == ScanStatus::end_of_frame ? length : 0));
            transfer.frame_read = frame.data.size();
        }
        // Any end but end_of_frame drops the frame being read, while the frames completed before
        // it stay in the page.
        if (status != ScanStatus::end_of_frame) {
            page.status = status;
            break;
        }
        const bool last = frame.shape.last_frame;
        page.frames.append(std::move(frame));
        if (last) {
            page.status = ScanStatus::good;
            break;
        }
    }
    const std::lock_guard<std::mutex> guard(transfer.lock);
    transfer.page = std::move(page);
    transfer.finished = true;
    transfer.finished_signal.notify_all();
}

} // namespace

ScannedPage read_scanned_page(ScannerDevice &device, const QString &wait_text)
{
    PageTransfer transfer;
    std::thread reader([&device, &transfer] { transfer_page(device, transfer); });
    show_wait(wait_text);
    bool escaped = false;
    bool finished = false;
    do {
        const qint64 expected = transfer.frame_expected;
        // 300000 bytes read of 1200000 show as 25; a frame longer than expected stays at 100.
        const int percent = expected > 0 ? static_cast<int>(qMin<qint64>(100, transfer.frame_read * 100 / expected)) : 0;
        if (update_wait(QStringLiteral("%1%").arg(percent), 0, percent) == 2 && !escaped) {
            escaped = true;
            device.cancel();
        }
        std::unique_lock<std::mutex> guard(transfer.lock);
        finished = transfer.finished_signal.wait_for(guard, std::chrono::milliseconds(40),
                                                     [&transfer] { return transfer.finished; });
    } while (!finished);
    reader.join();
    close_wait();
    ScannedPage page = std::move(transfer.page);
    if (escaped) {
        page.status = ScanStatus::cancelled;
        page.frames.clear();
    }
    return page;
}
