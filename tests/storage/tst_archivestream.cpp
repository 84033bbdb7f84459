/*
 * Pins the byte format of the archive stream and the way it is stored in files. Writers append to
 * the global output_stream and readers take from stream_buffer at read_position; encoded and
 * start_reading wrap these two sides, so that a test can feed what was written straight back to
 * the readers. The first tests stay in memory and include damaged and truncated input, the later
 * ones pass through the byte substitution to disk, with writes that are cut short. Because the
 * state is global, init clears the output and the error, and the in-memory reading tests set their
 * own buffer and position.
 */
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

#include "fakeuserinterface.h"
#include "filesizelimit.h"
#include "model/messagebox.h"
#include "model/splashprogress.h"
#include "storage/archivestream.h"
#include "storage/cp1251.h"
#include "storage/systemerrors.h"

namespace {
// Returns just the bytes that write produced: the stream is cleared before, so nothing older is
// included, and after, so nothing leaks into the next use. The copy has to be taken before the
// second clear.
QByteArray encoded(const std::function<void()> &write)
{
    clear_output_stream();
    write();
    const QByteArray out = output_stream;
    clear_output_stream();
    return out;
}

// Both are set together, since a position left by an earlier read would start the next one
// part-way into the new bytes.
void start_reading(const QByteArray &bytes)
{
    stream_buffer = bytes;
    read_position = 0;
}

// Works on its own copy and leaves the caller's bytes as they are. The range 0 to 0 stands for the
// whole buffer. As the table is its own inverse, the same call turns plain bytes into file bytes
// and back.
QByteArray substituted(QByteArray bytes)
{
    substitute_bytes(bytes, 0, 0, 0);
    return bytes;
}

// The file is closed when f goes out of scope, so its bytes can be read by others once this
// returns. A failed open is recorded as a test failure but leaves only this helper, not the
// calling test.
void write_file(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened gives empty bytes, so a comparison with expected content fails
// instead of passing unnoticed.
QByteArray file_bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestArchiveStream : public QObject
{
    Q_OBJECT
    FakeUserInterface ui; // the message window, for the whole run
private slots:
    // The message window is shared by all the tests here, and some compare its whole list of
    // messages, so those of an earlier test have to go first.
    void init()
    {
        ui.clear();
        clear_output_stream();
        stream_error = 0;
    }

    // A number is written as one digit giving the length of the rest, then the number itself, its
    // minus sign included: 350 becomes 3 and 350, -12 becomes 3 and -12. Zero is the single
    // character 0. One length digit allows nine characters at most, so larger values are held at
    // 999999999, and the smallest value, whose minus takes one of the nine, is -99999999.
    void numberEncoding_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("zero") << 0 << QByteArray("0");
        QTest::newRow("seven") << 7 << QByteArray("17");
        QTest::newRow("five") << 5 << QByteArray("15");
        QTest::newRow("minus three") << -3 << QByteArray("2-3");
        QTest::newRow("minus five") << -5 << QByteArray("2-5");
        QTest::newRow("350") << 350 << QByteArray("3350");
        QTest::newRow("minus twelve") << -12 << QByteArray("3-12");
        QTest::newRow("largest") << 999999999 << QByteArray("9999999999");
        QTest::newRow("a thousand million") << 1000000000 << QByteArray("9999999999");
        QTest::newRow("int max") << INT_MAX << QByteArray("9999999999");
        QTest::newRow("smallest") << -99999999 << QByteArray("9-99999999");
        // Not encodable as designed (10 characters); held at the smallest value instead of
        // writing a length digit that no reader could follow.
        QTest::newRow("below smallest") << -100000000 << QByteArray("9-99999999");
        QTest::newRow("int min") << INT_MIN << QByteArray("9-99999999");
    }

    void numberEncoding()
    {
        QFETCH(int, value);
        QFETCH(QByteArray, bytes);
        QCOMPARE(encoded([&] { write_number(value); }), bytes);
    }

    void numberRoundTrip_data()
    {
        QTest::addColumn<int>("value");
        // Values on both sides of a change in length, such as 9 and 10, and the two ends of the
        // range. Values beyond the ends are not listed because they would come back as the end
        // value.
        for (int v : {0, 1, -1, 9, 10, -10, 350, -12, 123456789, -99999999, 999999999})
            QTest::newRow(qPrintable(QString::number(v))) << v;
    }

    void numberRoundTrip()
    {
        QFETCH(int, value);
        start_reading(encoded([&] { write_number(value); }));
        QCOMPARE(read_number(), value);
        // The reader has to stop right behind the number, or the next item in the stream would be
        // read from the wrong place.
        QCOMPARE(read_position, stream_buffer.size());
    }

    // Damaged numbers give a value, not an error. A first character other than 1 to 9 gives 0 and
    // uses up one byte. Otherwise the length digit decides how far to move, as long as the data
    // lasts, even when the value ends earlier: in 412x4 the four characters 12x4 give 12, and the
    // position moves to 5, past the x and the 4.
    void numberReading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("consumed");
        QTest::newRow("zero character") << QByteArray("0x") << 0 << 1;
        QTest::newRow("letter") << QByteArray("a17") << 0 << 1;
        QTest::newRow("minus as length") << QByteArray("-17") << 0 << 1;
        QTest::newRow("digits stop at a non-digit") << QByteArray("412x4") << 12 << 5;
        QTest::newRow("truncated digits") << QByteArray("512") << 12 << 3;
        QTest::newRow("length digit at the end") << QByteArray("7") << 0 << 1;
        QTest::newRow("empty stream") << QByteArray() << 0 << 0;
        QTest::newRow("lone minus") << QByteArray("1-") << 0 << 2;
        // With eight more bytes after the length digit, numbers of up to seven digits are read
        // in one word: the same values and lengths as byte by byte.
        const QByteArray more("00000000");
        QTest::newRow("one digit before more") << QByteArray("17") + more << 7 << 2;
        QTest::newRow("seven digits before more") << QByteArray("79876543") + more << 9876543 << 8;
        // Eight digits are one more than the word reading takes, so this row checks the change
        // back to reading byte by byte while enough data follows for a word.
        QTest::newRow("eight digits before more") << QByteArray("812345678") + more << 12345678 << 9;
        QTest::newRow("leading zeros before more") << QByteArray("3005") + more << 5 << 4;
        QTest::newRow("non-digit among digits before more") << QByteArray("512x45") + more << 12 << 6;
        QTest::newRow("negative before more") << QByteArray("3-12") + more << -12 << 4;
        // The colon follows 9 in ASCII and the slash of the next row comes just before 0, so a
        // digit test that is off by one at either end would change the value. The position still
        // moves over all three characters.
        QTest::newRow("byte after '9' before more") << QByteArray("3:12") + more << 0 << 4;
        QTest::newRow("byte before '0' before more") << QByteArray("31/2") + more << 1 << 4;
        // 0xB9 is the character 9 with its top bit set, so a test that ignores that bit would take
        // it for a digit. The literal is split because a hexadecimal escape runs on over following
        // hex digits and would swallow the 12.
        QTest::newRow("high byte before more") << QByteArray("3\xB9"
                                                             "12")
                + more << 0 << 4;
    }

    void numberReading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, value);
        QFETCH(int, consumed);
        start_reading(bytes);
        QCOMPARE(read_number(), value);
        QCOMPARE(read_position, qsizetype(consumed));
    }

    // Runs of empty items are passed over eight bytes at a time where there are eight: the
    // same count and place as one by one, up to the most asked for and the data's end.
    void emptyItemRuns_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("most");
        QTest::addColumn<int>("skipped");
        QTest::newRow("none") << QByteArray("12000000000") << 21 << 0;
        QTest::newRow("three before a list") << QByteArray("00012") + QByteArray(10, '0') << 21 << 3;
        // Nineteen zeros are two whole words and three more bytes, so the run ends inside the
        // third word, at the 1.
        QTest::newRow("whole words") << QByteArray(19, '0') + "15" + QByteArray(8, '0') << 21 << 19;
        QTest::newRow("stops at the most asked for") << QByteArray(30, '0') << 21 << 21;
        // Enough zeros for a whole word, but only three are wanted; skipping the full word would
        // pass over items that the caller still has to read.
        QTest::newRow("most inside a word") << QByteArray(12, '0') << 3 << 3;
        QTest::newRow("short data") << QByteArray("000") << 21 << 3;
        QTest::newRow("data ends inside the run") << QByteArray(11, '0') << 21 << 11;
        QTest::newRow("nothing asked") << QByteArray(10, '0') << 0 << 0;
        // 0xB0 is the character 0 with its top bit set; it has to end the run after two items.
        QTest::newRow("high byte") << QByteArray("00\xB0") + QByteArray(8, '0') << 21 << 2;
    }

    void emptyItemRuns()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, most);
        QFETCH(int, skipped);
        start_reading(bytes);
        // Made after start_reading so that it begins at the new data's start. An empty item is one
        // byte, so the place reached equals the count skipped.
        STREAM_CURSOR in;
        QCOMPARE(in.skip_zeros(most), skipped);
        QCOMPARE(in.place(), qsizetype(skipped));
    }

    // A text is its length, written as a number, followed by one code page byte for each
    // character. Ten letters therefore begin with 210: the digit 2 for the length of 10, then 10.
    // An empty text is just the number 0.
    void textEncoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QString() << QByteArray("0");
        QTest::newRow("abc") << QStringLiteral("abc") << QByteArray("13abc");
        QTest::newRow("cyrillic") << QStringLiteral("Дата") << QByteArray("14\xC4\xE0\xF2\xE0");
        QTest::newRow("ten letters") << QStringLiteral("0123456789") << QByteArray("2100123456789");
        // The explicit size keeps the zero character inside the QString. Writing stops there, so
        // two letters are stored and the count says 2, not 5.
        QTest::newRow("cut at zero") << QString::fromUtf16(u"ab\0cd", 5) << QByteArray("12ab");
        // These characters lie outside the unbroken run of the other Russian letters in the code
        // page, so shifting by a fixed distance would not encode them.
        QTest::newRow("yo") << QStringLiteral("ёЁ№") << QByteArray("13\xB8\xA8\xB9");
    }

    void textEncoding()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(encoded([&] { write_text(text); }), bytes);
        QVERIFY(!output_stream_has_unencodable_text());
        start_reading(bytes);
        // Old content, so that the empty row shows the text being replaced and not left as it was.
        QString back = QStringLiteral("old");
        read_text(back);
        // What comes back is the part before the first zero character, or the whole text where
        // there is none.
        QCOMPARE(back, text.left(text.indexOf(QChar(0)) < 0 ? text.size() : text.indexOf(QChar(0))));
        QCOMPARE(read_position, stream_buffer.size());
    }

    // Every byte a stored text can hold reads and writes back as it was, 0x98 (which the code
    // page leaves unassigned) included, alone and among 40 letters (read many at a time).
    void everyTextByteComesBack()
    {
        // Zero is left out because a text ends at it when written.
        for (int b = 1; b < 256; ++b) {
            for (const int length : {1, 40}) {
                // The count is built by hand, without write_number: length 1 gives 11 and length
                // 40 gives 240.
                QByteArray bytes
                    = QByteArray::number(QByteArray::number(length).size()) + QByteArray::number(length);
                // The tested byte goes in the middle, at index 20 of 40, with ASCII and high bytes
                // alternating around it. With length 1 the middle is index 0, so the byte stands
                // alone.
                for (int i = 0; i < length; ++i)
                    bytes.append(i == length / 2 ? char(b) : i % 2 ? 'a' : char(0xC0));
                start_reading(bytes);
                QString text;
                read_text(text);
                QCOMPARE(text.size(), length);
                QCOMPARE(encoded([&] { write_text(text); }), bytes);
                QVERIFY2(!output_stream_has_unencodable_text(), qPrintable(QString::number(b)));
            }
        }
    }

    // A count larger than the data is cut to what is left: 15ab asks for five characters and gets
    // ab. A negative count gives an empty text.
    void textReadingOfDamagedCounts_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("count beyond the data") << QByteArray("15ab") << QStringLiteral("ab");
        QTest::newRow("negative count") << QByteArray("2-5abcde") << QString();
        QTest::newRow("huge count") << QByteArray("9999999999xy") << QStringLiteral("xy");
        QTest::newRow("nothing left") << QByteArray() << QString();
    }

    void textReadingOfDamagedCounts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        start_reading(bytes);
        QString got = QStringLiteral("old");
        read_text(got);
        QCOMPARE(got, text);
        // A position past the end would break the readers that follow, which work out what is left
        // from it.
        QVERIFY(read_position <= stream_buffer.size());
    }

    // A text with a character outside the code page is refused whole. An empty text, the single 0,
    // takes its place so that the items after it stay in step, and the stream is marked. The flush
    // then fails because of the mark, before the old file is touched.
    void unencodableTextIsRefused()
    {
        clear_output_stream();
        write_text(QStringLiteral("photo"));
        const QByteArray before = output_stream;
        write_text(QStringLiteral("ab漢字"));
        QVERIFY(output_stream_has_unencodable_text());
        // A question mark would mean that a character was replaced instead of refused.
        QVERIFY(!output_stream.contains('?'));
        QCOMPARE(output_stream, before + '0'); // nothing of the refused text, not even its first letters

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.klv"));
        write_file(path, QByteArray(40, 'k'));
        QCOMPARE(flush_output_stream(path), 0);
        QCOMPARE(stream_error, int(stream_error_unencodable_text));
        QCOMPARE(file_bytes(path), QByteArray(40, 'k'));
        // The stream is emptied after a failed flush as well, so the refused content cannot end up
        // in the next file.
        QVERIFY(output_stream.isEmpty());

        // The mark lasts only until the next stream is started.
        write_text(QStringLiteral("ok"));
        QVERIFY(!output_stream_has_unencodable_text());
    }

    // The items have to be read in the order they were written, with matching types, since each
    // reader just goes on from where the last one stopped. For the array the caller gives the
    // length, 3, on both sides.
    void listsRoundTripAndReplace()
    {
        const QList<int> ints{3, 0, -7, 1000};
        const QStringList texts{QStringLiteral("Иванов"), QString(), QStringLiteral("abc")};
        const QString array[3] = {QStringLiteral("x"), QString(), QStringLiteral("Ёлка")};
        start_reading(encoded([&] {
            write_int_list(ints);
            QCOMPARE(write_text_list(texts), 3);
            write_text_array(array, 3);
            write_int_list(std::vector<int>{5});
            write_text_list(std::vector<QString>{QStringLiteral("z")});
        }));
        // The list targets begin with stale items, some with more than will be read, to show that
        // reading replaces the content and does not append or leave a tail.
        QList<int> got_ints{99, 98};
        QCOMPARE(read_int_list(got_ints), 4);
        QCOMPARE(got_ints, ints);
        QStringList got_texts{QStringLiteral("stale")};
        QCOMPARE(read_text_list(got_texts), 3);
        QCOMPARE(got_texts, texts);
        QString got_array[3];
        read_text_array(got_array, 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(got_array[i], array[i]);
        std::vector<int> v{1, 2, 3};
        QCOMPARE(read_int_list(v), 1);
        QCOMPARE(v, std::vector<int>{5});
        std::vector<QString> vt{QStringLiteral("a"), QStringLiteral("b")};
        QCOMPARE(read_text_list(vt), 1);
        QCOMPARE(vt, std::vector<QString>{QStringLiteral("z")});
        QCOMPARE(read_position, stream_buffer.size());
    }

    // A count is cut to the number of bytes left, because an item takes at least one byte; a
    // damaged count thus cannot ask for a huge list. In 1912 the count is 9 but two bytes remain,
    // so two items result: the first number takes both bytes and gives 2, and the second finds
    // nothing and is 0.
    void listCountsAreBoundedByTheData_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("ints");
        QTest::newRow("absurd count") << QByteArray("9999999999") << 0;
        QTest::newRow("count 9, two bytes left") << QByteArray("1912") << 2;
        QTest::newRow("negative count") << QByteArray("2-31112") << 0;
    }

    void listCountsAreBoundedByTheData()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, ints);
        start_reading(bytes);
        QList<int> values{42};
        QCOMPARE(read_int_list(values), ints);
        QCOMPARE(values.size(), qsizetype(ints));
        // The integer read moved the position, so the same bytes are set up again for the text
        // list.
        start_reading(bytes);
        QStringList texts{QStringLiteral("old")};
        QCOMPARE(read_text_list(texts), ints);
        QCOMPARE(texts.size(), qsizetype(ints));
    }

    // Reading on after the end is not an error: numbers are 0, texts and lists are empty, and the
    // position stays at the end however often it is tried.
    void readingPastTheEndGivesZeroAndEmpty()
    {
        start_reading(QByteArray("13abc"));
        QString t;
        read_text(t);
        QCOMPARE(t, QStringLiteral("abc"));
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(read_number(), 0);
            read_text(t);
            QVERIFY(t.isEmpty());
            QStringList l{QStringLiteral("x")};
            QCOMPARE(read_text_list(l), 0);
            QVERIFY(l.isEmpty());
        }
        QCOMPARE(read_position, stream_buffer.size());
    }

    void substitutionTableIsPinned()
    {
        // The table is ours; pinned so that files written by one build read in every other.
        const QByteArray expected
            = QByteArray::fromHex("003ff9eb2a7cd611caf493e5b667a2304f07b3643a1615c5ce473dc628353e33"
                                  "d8b22b63743b95c01c6804229a729edf0ff2f71fb81dd940bda01425e21a1e01"
                                  "37cc5d9289d0941952ddc4feb0cf5410ec9c486d4eefff97cbe47a819942878c"
                                  "babcb92313f1e70d29f673a67d536f6ef8e02d6a24828483b4cd5a7e056c7bac"
                                  "e15b7577768fdc5e8b44e9885ffde885c2de430a4626ed57fb5c2cb151d72ed1"
                                  "39ea0ea3abf06bc3d3d4b5a47fc9c7db4c9b211278aa0cc1346260ee6138d5e6"
                                  "27b790a74a171baedaad08584179184d459ffaa8a9be069d2036c8af8649912f"
                                  "71803cf3590bbf668e8aa1035096bb55a56531e309fc69327002d298f58d4b56");
        const auto &table = substitution_table();
        // The length is given explicitly because the table begins with a zero byte, at which a
        // plain C string would end.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(table.data()), 256), expected);
        QCOMPARE(substituted(QByteArray("0123456789-")), QByteArray::fromHex("0ff2f71fb81dd940bda072"));
    }

    // Being its own inverse lets one table serve for both writing and reading. Zero maps to itself
    // and no other byte maps to zero, so a zero byte marks the end of the data in plain and
    // substituted bytes alike.
    void substitutionTableIsItsOwnInverse()
    {
        const auto &table = substitution_table();
        QCOMPARE(table[0], 0);
        for (int b = 0; b < 256; ++b) {
            QCOMPARE(int(table[table[b]]), b);
            if (b != 0)
                QVERIFY(table[b] != 0);
        }
    }

    // The end is exclusive, and an end of 0 means up to the end of the data. That is the first
    // zero byte where there is one: the last row holds five bytes, but only two count, so an end
    // of 4 is refused. A refused range leaves the buffer unchanged.
    void substitutionBounds_data()
    {
        QTest::addColumn<QByteArray>("buffer");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("error");
        QTest::newRow("whole") << QByteArray("abc") << 0 << 0 << 0;
        QTest::newRow("part") << QByteArray("abc") << 1 << 2 << 0;
        QTest::newRow("no buffer") << QByteArray() << 0 << 0 << 1;
        QTest::newRow("empty range") << QByteArray("abc") << 2 << 2 << 1;
        QTest::newRow("to beyond") << QByteArray("abc") << 0 << 4 << 1;
        QTest::newRow("from beyond") << QByteArray("abc") << 4 << 0 << 1;
        QTest::newRow("beyond the first zero") << QByteArray("ab\0cd", 5) << 0 << 4 << 1;
    }

    void substitutionBounds()
    {
        QFETCH(QByteArray, buffer);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, error);
        stream_error = 0;
        QByteArray copy = buffer;
        substitute_bytes(copy, from, to, 1);
        QCOMPARE(stream_error, error);
        if (error)
            QCOMPARE(copy, buffer);
        else
            QVERIFY(copy != buffer);
    }

    void loadRefusesSmallFiles_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("result");
        // These two rows fix the limit: 20 bytes are still too few and 21 are enough.
        QTest::newRow("20 bytes") << 20 << 0;
        QTest::newRow("21 bytes") << 21 << 1;
        QTest::newRow("1 byte") << 1 << 0;
    }

    void loadRefusesSmallFiles()
    {
        QFETCH(int, size);
        QFETCH(int, result);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.klv"));
        // Loading undoes the substitution, so the file has to hold substituted bytes for the
        // sevens to come back.
        write_file(path, substituted(QByteArray(size, '7')));
        QCOMPARE(load_stream(path, false), result);
        if (result) {
            QCOMPARE(stream_buffer, QByteArray(size, '7'));
            QVERIFY(ui.messages.isEmpty());
        } else {
            QCOMPARE(ui.message_texts(),
                     QStringList{QStringLiteral("Ошибка чтения данных. Слишком маленький размер файла")});
        }
    }

    void loadErrors()
    {
        QTemporaryDir dir;
        QCOMPARE(load_stream(dir.filePath(QStringLiteral("missing.klv")), false), 0);
        QCOMPARE(stream_error, int(stream_error_open_read));
        QCOMPARE(load_stream(dir.path(), false), 0);
        // A folder cannot be read as a file, but whether that shows as an error code or as a
        // message is left open here.
        QVERIFY(stream_error != 0 || ui.messages.size() == 1);

        // A zero byte at the start leaves nothing to decode.
        const QString zeros = dir.filePath(QStringLiteral("z.klv"));
        // Thirty bytes are above the size limit, so it is not the size that makes this load fail.
        write_file(zeros, QByteArray(30, '\0'));
        QCOMPARE(load_stream(zeros, false), 0);
        QCOMPARE(stream_error, int(stream_error_substitution));
    }

    void loadStopsAtAZeroByte()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("z.klv"));
        // The 25 bytes before the zero are enough for the size limit by themselves, so the load
        // succeeds, and the ten bytes after the zero do not reach the buffer.
        write_file(path, substituted(QByteArray(25, '1')) + QByteArray(1, '\0') + QByteArray(10, 'q'));
        QCOMPARE(load_stream(path, false), 1);
        QCOMPARE(stream_buffer, QByteArray(25, '1'));
    }

    void headerOnlyLoad()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("big.klv"));
        QByteArray plain;
        // The letters repeat every 26 bytes, and 1000 is not a multiple of 26, so a read starting
        // 1000 bytes too far on would not match.
        for (int i = 0; i < 5000; ++i)
            plain.append(char('a' + i % 26));
        write_file(path, substituted(plain));
        QCOMPARE(load_stream(path, true), 1);
        QCOMPARE(stream_buffer.size(), 1000);
        QCOMPARE(stream_buffer, plain.left(1000));
        // A full load after the short one replaces the 1000 bytes; nothing of the header load is
        // kept or added to.
        QCOMPARE(load_stream(path, false), 1);
        QCOMPARE(stream_buffer, plain);
    }

    void storeAndLoadRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Zelvo.klv"));
        clear_output_stream();
        write_number(350);
        write_text(QStringLiteral("Дата"));
        write_int_list(QList<int>{1, -2, 3});
        write_text_list(QStringList{QStringLiteral("a\nb"), QStringLiteral("c\r\nd")});
        // Copied before the flush, which empties the stream.
        const QByteArray content = output_stream;
        QCOMPARE(flush_output_stream(path), 1);
        QCOMPARE(stream_error, 0);
        QVERIFY(output_stream.isEmpty());

        const QByteArray raw = file_bytes(path);
        // The nine extra bytes are the trailer No_210000.
        QCOMPARE(raw.size(), content.size() + 9);
        // The trailer goes through the substitution like the rest; line ends stay as written.
        QCOMPARE(raw, substituted(content + "No_210000"));

        QCOMPARE(load_stream(path, false), 1);
        // Loading keeps the trailer in the buffer. The readers do not run into it because counts
        // tell them where each item ends.
        QCOMPARE(stream_buffer, content + "No_210000");
        read_position = 0;
        QCOMPARE(read_number(), 350);
        QString t;
        read_text(t);
        QCOMPARE(t, QStringLiteral("Дата"));
        QList<int> ints;
        QCOMPARE(read_int_list(ints), 3);
        QStringList texts;
        QCOMPARE(read_text_list(texts), 2);
        QCOMPARE(texts, (QStringList{QStringLiteral("a\nb"), QStringLiteral("c\r\nd")}));
    }

    void storeErrors()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("no/such/folder/x.klv"));
        QCOMPARE(store_stream(missing, QByteArray("12345")), 0);
        QCOMPARE(stream_error, int(stream_error_open_write));
        QVERIFY(!QFileInfo::exists(missing));
        // A missing folder is an error and is not created, not even its first level.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("no"))));

        // Content is taken up to its first zero byte.
        const QString path = dir.filePath(QStringLiteral("c.klv"));
        // The size is given so that the bytes after the zero really are in the array; two letters
        // and the trailer reach the file.
        QCOMPARE(store_stream(path, QByteArray("ab\0cd", 5)), 1);
        QCOMPARE(file_bytes(path), substituted(QByteArray("abNo_210000")));
    }

    void failedWriteKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Zelvo.klv"));
        const QByteArray old(100, 'o');
        write_file(path, old);

        // A file-size limit makes the write fail part-way, as a full disk would.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
        rlimit small = saved;
        // Just the soft limit is lowered, so the process may raise it again afterwards. 4096 is
        // well below the 20000 bytes to be written.
        small.rlim_cur = 4096;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        const int result = store_stream(path, QByteArray(20000, '5'));
        // Kept aside before the limit is lifted and before any comparison: a failed comparison
        // leaves the test at once and would keep the small limit for the tests that follow.
        const int error = stream_error;
        setrlimit(RLIMIT_FSIZE, &saved);

        QCOMPARE(result, 0);
        QCOMPARE(error, int(stream_error_short_write));
        QCOMPARE(file_bytes(path), old);
        // The old file is alone in the folder, so the failed store also removed whatever it had
        // begun to write beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Zelvo.klv")});
    }

    // A file within Qt's write buffer reaches the disk only when it is closed: that write failing
    // (a full disk) or the program killed in it leaves the old file whole, and the store fails
    // with the system's reason, whether the stream is stored whole or written as it is made.
    void cutShortStoreKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("as_made");
        QTest::addColumn<int>("size");
        QTest::addColumn<CutShort>("how");
        // The size of 7475 fits in the write buffer and fails on closing, while 3000000 does not
        // fit and fails in the middle of writing. Both ways of storing are tried with both sizes
        // and both endings.
        for (const bool as_made : {false, true}) {
            const QByteArray way = as_made ? "written as made" : "stored whole";
            QTest::newRow(way + ", small, disk full") << as_made << 7475 << CutShort::failed;
            QTest::newRow(way + ", small, killed") << as_made << 7475 << CutShort::killed;
            QTest::newRow(way + ", large, disk full") << as_made << 3000000 << CutShort::failed;
            QTest::newRow(way + ", large, killed") << as_made << 3000000 << CutShort::killed;
        }
    }

    void cutShortStoreKeepsTheOldFile()
    {
        QFETCH(bool, as_made);
        QFETCH(int, size);
        QFETCH(CutShort, how);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Zelvo.klv"));
        const QByteArray old(7475, 'o');
        write_file(path, old);
        // Half the size, so that the limit is certainly met: 3737 bytes for the small file and
        // 1500000 for the large one.
        const rlim_t limit = rlim_t(size / 2);

        // The child says how the store ended: 1 stored, 2 failed with the disk's reason, 3 failed
        // otherwise.
        const int ended = run_with_file_size_limit(how, limit, [&] {
            int system_error = 0;
            int stored = 0;
            if (as_made) {
                if (!start_stream_file(path, &system_error))
                    return 3;
                // Written in pieces of 1000 until the size is reached, so 7475 takes eight pieces,
                // 8000 bytes in all. Each piece is passed on to the file before the next is made.
                for (int written = 0; written < size; written += 1000) {
                    append_bytes(QByteArray(1000, '5').constData(), 1000);
                    pass_output_to_stream_file();
                }
                stored = finish_stream_file(&system_error);
            } else {
                stored = store_stream(path, QByteArray(size, '5'), &system_error);
            }
            if (stored)
                return 1;
            // Both parts are required: the stream's own error code and the system's error turned
            // into the text for a full disk.
            const bool told = stream_error == stream_error_short_write
                && system_error_reason(system_error) == QStringLiteral("диск заполнен");
            return told ? 2 : 3;
        });

        // A child ended by a signal is reported as the negative signal number.
        QCOMPARE(ended, how == CutShort::killed ? -SIGXFSZ : 2);
        QCOMPARE(file_bytes(path), old);
        // Checked only after a failure, since a killed process has no chance to remove its
        // unfinished file.
        if (how == CutShort::failed)
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Zelvo.klv")});
    }

    // Progress goes to the wait window, or to the splash window's data bar while it shows;
    // with no screen installed the same calls show nothing and do not fail.
    void progressGoesToTheWaitWindowOrTheSplash()
    {
        report_archive_progress(progress_total, 13, 10, 5);
        show_archive_wait(QStringLiteral("x"));

        // Hides the member of the same name, so the calls compared below are the ones made in this
        // test.
        FakeUserInterface ui;
        show_archive_wait(QStringLiteral("Чтение"));
        // The wait window shows two shares. Here 13 gives 50% overall and 5 of 10 gives 50% for
        // the part; in the next call 26 gives 100% and 1 of 4 gives 25%.
        report_archive_progress(progress_total, 13, 10, 5);
        report_archive_progress(progress_total, 26, 4, 1);
        QCOMPARE(ui.calls, (QStringList{QStringLiteral("show:Чтение"), QStringLiteral("update:50%]  ...  [50%"),
                                        QStringLiteral("update:100%]  ...  [25%")}));
        QVERIFY(ui.splash_calls.isEmpty());

        ui.calls.clear();
        // From here the same calls must reach the splash window alone. It gets one value per call:
        // 8 of 10 gives 80, while the call with 26 gives 100 although its part is only 1 of 4.
        splash_showing = 1;
        show_archive_wait(QStringLiteral("Чтение"));
        report_archive_progress(progress_total, 13, 10, 8);
        report_archive_progress(progress_total, 26, 4, 1);
        // Put back before the comparisons, because a failing one leaves the test at once and the
        // flag would stay set.
        splash_showing = 0;
        QVERIFY(ui.calls.isEmpty());
        QCOMPARE(ui.splash_calls, (QStringList{QStringLiteral("bars -1 80"), QStringLiteral("bars -1 100")}));
    }
};

QTEST_GUILESS_MAIN(TestArchiveStream)
#include "tst_archivestream.moc"
