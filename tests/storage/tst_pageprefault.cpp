#include <QtTest>

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cstdint>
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

// An item of a list on large pages: larger than a byte and not a divisor of the large page.
struct Item
{
    qsizetype a = 0;
    qsizetype b = 0;
    char rest[24] = {};
};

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
            HeapSteps heap;
            PageReadier readier;
            bool grown = false;
#if defined(__SANITIZE_ADDRESS__)
            const int most = 100000;
#else
            const int most = 4000000;
#endif
            for (int i = 0; i < most && !grown; ++i) {
                records.push_back(patterned_block(72, static_cast<unsigned char>(i)));
                if (i % 500 == 0)
                    heap.ask_for_large_pages_ahead();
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

    // Storage on large pages is ordinary storage to the list that holds it: items appended up to
    // the count asked for and beyond it, put in front, copied and changed in the copy, all stay
    // as written. A large block's first item starts within one item of a large page.
    void listsOnLargePagesHoldTheirItems_data()
    {
        QTest::addColumn<qsizetype>("count");
        QTest::newRow("none") << qsizetype(0);
        QTest::newRow("a few, ordinary storage") << qsizetype(10);
        QTest::newRow("several large pages") << qsizetype(5 << 20) / qsizetype(sizeof(Item)) + 3;
    }
    void listsOnLargePagesHoldTheirItems()
    {
        QFETCH(qsizetype, count);
        QList<Item> items(storage_on_large_pages<Item>(count));
        QVERIFY(items.isEmpty());
        QVERIFY(items.capacity() >= count);
        const qsizetype page = large_page_bytes();
        if (page > 0 && count * qsizetype(sizeof(Item)) >= 4 * page)
            QVERIFY(reinterpret_cast<std::uintptr_t>(items.constData()) % std::uintptr_t(page)
                    < sizeof(Item));
        for (qsizetype i = 0; i < count + 100; ++i)
            items.append(Item{i, i * 3});
        items.prepend(Item{-1, -3});
        QCOMPARE(items.size(), count + 101);
        QList<Item> copy = items;
        copy[1].a = 77;
        copy.append(Item{1, 2});
        QCOMPARE(items.size(), count + 101);
        QCOMPARE(items.front().a, -1);
        for (qsizetype i = 0; i < count + 100; ++i) {
            QCOMPARE(items[i + 1].a, i);
            QCOMPARE(items[i + 1].b, i * 3);
        }
        QCOMPARE(copy[1].a, qsizetype(77));
        QCOMPARE(copy.back().a, qsizetype(1));
    }

    // A stream's bytes on large pages, the last one whole: the bytes end with the zero byte every
    // QByteArray keeps after its data, through resizing, cutting short and appending.
    void bytesOnLargePagesEndWithAZero_data()
    {
        QTest::addColumn<qsizetype>("count");
        QTest::newRow("a few, ordinary storage") << qsizetype(300);
        QTest::newRow("several large pages") << (qsizetype(9) << 20) + 5;
    }
    void bytesOnLargePagesEndWithAZero()
    {
        QFETCH(qsizetype, count);
        QByteArray bytes(storage_on_large_pages<char>(count + 1, true));
        bytes.resize(count);
        QCOMPARE(bytes.size(), count);
        QCOMPARE(bytes.constData()[count], '\0');
        std::memset(bytes.data(), 'x', size_t(count));
        QCOMPARE(bytes.count('x'), count);
        bytes.truncate(count - 7);
        QCOMPARE(bytes.constData()[count - 7], '\0');
        bytes.append("end");
        QVERIFY(bytes.endsWith("xend"));
        QCOMPARE(bytes.size(), count - 4);
        QCOMPARE(bytes.constData()[count - 4], '\0');
    }
};

QTEST_GUILESS_MAIN(TestPagePrefault)
#include "tst_pageprefault.moc"
