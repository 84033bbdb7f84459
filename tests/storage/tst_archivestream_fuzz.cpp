/*
 * Checks the decoder of the archive stream on input that is cut short, random or headed by a huge
 * count. The read functions share two globals, stream_buffer for the bytes and read_position for
 * the place reached, so a test that fills the buffer also sets the position back to 0. Sample
 * bytes come from the matching write functions through output_stream. decode_step performs one
 * read of a chosen kind and checks its bounds, and the tests differ mainly in where their bytes
 * come from.
 */
#include <QtTest>

#include "fakeuserinterface.h"
#include "model/messagebox.h"
#include "storage/archivestream.h"

// Damaged, truncated and random streams must decode without reading outside the buffer (the
// tests run under AddressSanitizer) and without allocating from an absurd count.
namespace {
// One decode step of kind op; checks what every step must keep.
void decode_step(int op)
{
    // Taken before the read, because it bounds the results below: a text or list may not have more
    // elements than there were bytes left.
    const qsizetype left = stream_buffer.size() - read_position;
    QVERIFY(left >= 0);
    switch (op % 6) {
    case 0:
        read_number();
        break;
    case 1: {
        QString t;
        read_text(t);
        QVERIFY(t.size() <= left);
        break;
    }
    // The list starts filled so that the size check also catches entries kept from before: a count
    // of 0 has to leave it empty, not holding 1 and 2.
    case 2: {
        QList<int> v{1, 2};
        const int n = read_int_list(v);
        QCOMPARE(v.size(), qsizetype(n));
        QVERIFY(n <= left);
        break;
    }
    case 3: {
        QStringList v{QStringLiteral("x")};
        const int n = read_text_list(v);
        QCOMPARE(v.size(), qsizetype(n));
        QVERIFY(n <= left);
        break;
    }
    case 4: {
        QString items[4];
        read_text_array(items, 4);
        break;
    }
    // Remainder 5. The count varies with op: 5 asks for 5 characters, 11 for none and 17 for 6.
    default:
        read_chars(op % 11);
        break;
    }
    QVERIFY(read_position <= stream_buffer.size());
}

QByteArray sample_stream()
{
    clear_output_stream();
    write_number(7);
    write_text(QStringLiteral("Альбом выпускника"));
    write_int_list(QList<int>{1, -2, 350, 999999999, 0});
    write_text_list(QStringList{QStringLiteral("Иванов"), QString(), QStringLiteral("Петров\nПётр")});
    const QString array[4] = {QStringLiteral("a"), QStringLiteral("bb"), QString(), QStringLiteral("Ё")};
    write_text_array(array, 4);
    write_number(-12);
    const QByteArray out = output_stream;
    clear_output_stream();
    return out;
}

// Kinds for decode_step in the order sample_stream writes them, so the two have to change
// together.
const int sample_layout[] = {0, 1, 2, 3, 4, 0};
} // namespace

class TestArchiveStreamFuzz : public QObject
{
    Q_OBJECT
    FakeUserInterface ui; // answers no to everything, quietly
private slots:
    void initTestCase() { ui.message_answer = false; }

    void everyTruncationDecodes()
    {
        const QByteArray whole = sample_stream();
        // Runs from the empty stream up to and including the whole one.
        for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
            // A detached copy of exactly cut bytes, so that ASan sees any read past it.
            stream_buffer = QByteArray(whole.constData(), cut);
            read_position = 0;
            for (int op : sample_layout)
                decode_step(op);
            // The layout asks for more than is left: everything further is 0 and empty.
            for (int extra = 0; extra < 12; ++extra)
                decode_step(extra);
            QCOMPARE(read_number(), 0);
            QString t = QStringLiteral("x");
            read_text(t);
            QVERIFY(t.isEmpty());
        }
    }

    void wholeSampleDecodesAsWritten()
    {
        stream_buffer = sample_stream();
        read_position = 0;
        QCOMPARE(read_number(), 7);
        QString t;
        read_text(t);
        QCOMPARE(t, QStringLiteral("Альбом выпускника"));
        QList<int> v;
        read_int_list(v);
        QCOMPARE(v, (QList<int>{1, -2, 350, 999999999, 0}));
    }

    void randomStreamsDecode()
    {
        // Bytes drawn mostly from what a stream holds (digits, minus, letters), some from anywhere.
        static const char alphabet[] = "0123456789999--abcXYZ\xC4\xE0\n\r";
        QRandomGenerator random(20240611);
        for (int round = 0; round < 4000; ++round) {
            const int size = random.bounded(0, 200);
            QByteArray bytes(size, Qt::Uninitialized);
            // Four of the 25 characters are nines, which makes large counts likelier. The - 1
            // leaves out the closing zero byte and the other branch starts at 1, so no zero byte
            // gets in.
            for (int i = 0; i < size; ++i)
                bytes[i] = random.bounded(4) == 0 ? char(random.bounded(1, 256))
                                                  : alphabet[random.bounded(int(sizeof alphabet) - 1)];
            stream_buffer = bytes;
            read_position = 0;
            const int steps = random.bounded(1, 40);
            for (int s = 0; s < steps; ++s)
                decode_step(int(random.bounded(1000)));
            // A failed check in decode_step returns only from decode_step, so the failure has to
            // be asked for here. The bytes go out in hex so that the stream can be rebuilt.
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("stream %1").arg(QString::fromLatin1(bytes.toHex()))));
        }
    }

    void absurdCountsAllocateNothing()
    {
        // Nine nines as a list count, with nothing behind it.
        stream_buffer = QByteArray("9999999999");
        read_position = 0;
        QList<int> v;
        QCOMPARE(read_int_list(v), 0);
        QVERIFY(v.capacity() < 16);
        // Twenty zeros follow the count, each read as an empty text, so the list ends at 20
        // entries in spite of the count.
        stream_buffer = QByteArray("9999999999") + QByteArray(20, '0');
        read_position = 0;
        QStringList texts;
        QCOMPARE(read_text_list(texts), 20);
        QCOMPARE(texts, QStringList(20, QString()));
    }

    void randomFilesLoadAndDecode()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.klv"));
        QRandomGenerator random(77);
        for (int round = 0; round < 300; ++round) {
            const int size = random.bounded(0, 400);
            QByteArray bytes(size, Qt::Uninitialized);
            for (int i = 0; i < size; ++i)
                bytes[i] = char(random.bounded(256));
            {
                // The inner block closes the file, and so flushes it, before load_stream opens the
                // path.
                QFile f(path);
                QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(bytes);
            }
            // A refused file is no failure; a loaded one must come without zero bytes, although
            // the random bytes can include them.
            if (load_stream(path, random.bounded(2) == 1)) {
                QVERIFY(!stream_buffer.contains('\0'));
                read_position = 0;
                for (int s = 0; s < 30; ++s)
                    decode_step(int(random.bounded(1000)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestArchiveStreamFuzz)
#include "tst_archivestream_fuzz.moc"
