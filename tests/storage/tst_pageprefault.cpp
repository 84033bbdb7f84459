#include <QtTest>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "storage/pageprefault.h"

namespace {
// The threads of this process now.
int process_threads()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// A block of its own pages, as the reader's large blocks are, filled with a pattern.
std::unique_ptr<unsigned char[]> patterned_block(qsizetype bytes, unsigned char seed)
{
    std::unique_ptr<unsigned char[]> block(new unsigned char[size_t(bytes)]);
    for (qsizetype i = 0; i < bytes; ++i)
        block[size_t(i)] = static_cast<unsigned char>(seed + i * 7);
    return block;
}

bool has_pattern(const unsigned char *block, qsizetype bytes, unsigned char seed)
{
    for (qsizetype i = 0; i < bytes; ++i)
        if (block[i] != static_cast<unsigned char>(seed + i * 7))
            return false;
    return true;
}
} // namespace

class TestPagePrefault : public QObject
{
    Q_OBJECT

private slots:
    // Making pages never changes what a block holds, whether the block was written before it was
    // handed over or is written while the second thread works on it.
    void blocksKeepWhatIsWritten_data()
    {
        QTest::addColumn<qsizetype>("bytes");
        QTest::addColumn<qsizetype>("offset");
        QTest::newRow("below the size worth a call") << qsizetype(300 << 10) << qsizetype(0);
        QTest::newRow("several pieces") << qsizetype(3 << 20) << qsizetype(0);
        QTest::newRow("not on a page boundary") << qsizetype(5 << 20) + 123 << qsizetype(77);
    }
    void blocksKeepWhatIsWritten()
    {
        QFETCH(qsizetype, bytes);
        QFETCH(qsizetype, offset);
        auto written = patterned_block(bytes + offset, 3);
        std::unique_ptr<unsigned char[]> writing(new unsigned char[size_t(bytes + offset)]);
        {
            PageReadier readier;
            readier.ready(written.get() + offset, bytes);
            readier.ready(writing.get() + offset, bytes);
            prefault_pages(written.get() + offset, bytes);
            // Written from the far end, so that the writing meets the thread's pieces midway.
            for (qsizetype i = bytes + offset - 1; i >= 0; --i)
                writing[size_t(i)] = static_cast<unsigned char>(9 + i * 7);
        }
        QVERIFY(has_pattern(written.get(), bytes + offset, 3));
        QVERIFY(has_pattern(writing.get(), bytes + offset, 9));
    }

    // The readier's thread has ended once the readier is gone, however much it still had to do,
    // so the blocks it was handed can be freed; one that was never handed a block starts no
    // thread. The blocks, written while the thread may still be at work on them, keep what was
    // written.
    void endsBeforeItsBlocksAreFreed()
    {
        const int threads = process_threads();
        {
            PageReadier unused;
            QCOMPARE(process_threads(), threads);
        }
        std::vector<std::unique_ptr<unsigned char[]>> blocks;
        {
            PageReadier readier;
            for (int i = 0; i < 40; ++i) {
                blocks.emplace_back(new unsigned char[size_t(4) << 20]);
                readier.ready(blocks.back().get(), qsizetype(4) << 20);
                std::memset(blocks.back().get(), i + 1, size_t(4) << 20);
            }
        }
        // A joined thread leaves the process's list a moment after the join returns.
        QTRY_COMPARE(process_threads(), threads);
        for (int i = 0; i < 40; ++i) {
            const unsigned char *block = blocks[size_t(i)].get();
            QVERIFY(std::all_of(block, block + (size_t(4) << 20), [i](unsigned char c) { return c == i + 1; }));
        }
        blocks.clear();
    }

    // Many small records made while the heap grows in large steps: the room handed over is the
    // heap's newest step, and making its pages leaves every record as it was written. The
    // records are made until the heap has grown (what earlier tests freed is used first); the
    // address sanitizer's allocator takes nothing from the heap, so there the room stays empty.
    void heapStepsKeepTheRecords()
    {
        std::vector<std::unique_ptr<unsigned char[]>> records;
        {
            const HeapSteps heap;
            PageReadier readier;
            bool grown = false;
#if defined(__SANITIZE_ADDRESS__)
            const int most = 100000;
#else
            const int most = 4000000;
#endif
            for (int i = 0; i < most && !grown; ++i) {
                records.push_back(patterned_block(72, static_cast<unsigned char>(i)));
                if (i % 20000 == 0) {
                    const auto [room, bytes] = heap.fresh_room();
                    QVERIFY(bytes >= 0);
                    QVERIFY(bytes <= qsizetype(16) << 20);
                    readier.ready(room, bytes);
                    grown = room != nullptr;
                }
            }
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
            QVERIFY(grown);
#endif
        }
        for (size_t i = 0; i < records.size(); ++i)
            QVERIFY(has_pattern(records[i].get(), 72, static_cast<unsigned char>(i)));
    }
};

QTEST_GUILESS_MAIN(TestPagePrefault)
#include "tst_pageprefault.moc"
