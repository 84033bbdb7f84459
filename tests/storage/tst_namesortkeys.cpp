/*
 * Writes one key for each name into a shared byte buffer through NameSortKeys::append and checks
 * that comparing two keys as plain bytes gives the same sign as QCollator::compare. The data slots
 * supply the names, and the first test keeps the start and length of each key so that it can
 * compare each pair afterwards. Names given as UTF-16 and as Latin-1 bytes must yield equal keys.
 * The second test covers refusal: append returns false and leaves the buffer as it was.
 */
#include <QtTest>

#include <QCollator>
#include <QLocale>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "storage/namesortkeys.h"

// The short sort keys of file names put every pair of names in the order of the collator the
// file lists use (Russian rules, numbers by value, case not regarded); names the keys do not
// cover get none.
class TestNameSortKeys : public QObject
{
    Q_OBJECT

    static int sign(int value) { return (value > 0) - (value < 0); }

    // The reference order. The locale and both flags must agree with the rules the keys encode,
    // otherwise pairs would differ here although the keys are consistent among themselves.
    static QCollator lists_collator()
    {
        QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
        collator.setNumericMode(true);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        return collator;
    }

    // Names of letters, digits and punctuation, many numbers with leading zeros among them.
    static QStringList random_names(int count)
    {
        // Pieces are joined without a separator, so neighbouring digits merge into longer numbers:
        // "0", "01" and "10" become 00110.
        static const QString pieces[] = {"img", "IMG", "Img", "_", "-", " ", ".", "0", "00", "1", "01",
                                         "9", "10", "2", "123", "0123", "jpg", "JPG", "(", ")", "~",
                                         "!", "a", "B", "z", "'", "+", ",", ";", "=", "@", "[", "#",
                                         "$", "%", "&", "^", "`", "{", "}"};
        // The fixed seed gives the same names on each run, so a failing pair can be reproduced.
        QRandomGenerator random(71);
        QStringList names;
        for (int i = 0; i < count; ++i) {
            QString name;
            const int parts = 1 + int(random.bounded(6));
            for (int p = 0; p < parts; ++p)
                name += pieces[random.bounded(int(std::size(pieces)))];
            names << name;
        }
        return names;
    }

private slots:
    void keysOrderAsTheCollator_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::newRow("case and numbers")
            << QStringList{"img2.jpg", "IMG10.jpg", "Img1.JPG",  "img01.jpg", "img001.jpg",
                           "img2",     "IMG2.jpg",  "img_2.jpg", "img 2.jpg"};
        QTest::newRow("punctuation") << QStringList{"-a.jpg",  "_a.jpg", ".a.jpg", "a-b.jpg", "a.b.jpg", "(1).jpg",
                                                    "[1].jpg", "a!.jpg", "a~.jpg", "a'b",     "a\"b",    "a`b",
                                                    "a^b",     "a|b",    "a\\b",   "a{b",     "a}b",     "a<b"};
        QTest::newRow("long names") << QStringList{QString(40, u'a') + "1", QString(40, u'a') + "01",
                                                   QString(40, u'A') + "2", QString(40, u'a'),
                                                   QString(39, u'a') + "b"};
        // The numbers of 21 and 22 digits do not fit into 64 bits, so ordering them by value needs
        // more than a conversion to an integer. The 150 nines must still get a key.
        QTest::newRow("numbers") << QStringList{
            "0",   "00",  "1",  "9", "10", "099", "100", "1000000000000000000001", "999999999999999999999",
            "1.5", "1,5", "1 5", "0a", "000a", "a0", "a000", QString(150, u'9'), QString(150, u'0') + "1"};
        QTest::newRow("empty and blanks") << QStringList{QString(), " ", "  ", " a", "a "};
        QTest::newRow("many random names") << random_names(600);
    }

    void keysOrderAsTheCollator()
    {
        QFETCH(QStringList, names);
        const QCollator collator = lists_collator();
        NameSortKeys keys;
        std::vector<std::uint8_t> bytes;
        std::vector<std::size_t> starts;
        std::vector<std::size_t> lengths;
        for (const QString &name : names) {
            // An offset is kept and not a pointer, because later appends may move the vector's
            // storage.
            starts.push_back(bytes.size());
            std::uint32_t length = 0;
            QVERIFY2(keys.append(name, bytes, length), qPrintable(name));
            lengths.push_back(length);
            QCOMPARE(bytes.size(), starts.back() + lengths.back());
            // A name read as its ASCII bytes has the same key.
            const QByteArray latin1 = name.toLatin1();
            std::vector<std::uint8_t> from_bytes;
            std::uint32_t bytes_length = 0;
            QVERIFY(keys.append(QLatin1StringView(latin1), from_bytes, bytes_length));
            // The slice may run to the end of the buffer because this name's key is the last one
            // written so far.
            QCOMPARE(from_bytes, std::vector<std::uint8_t>(bytes.begin() + std::ptrdiff_t(starts.back()), bytes.end()));
        }
        // Both orders of a pair and each name against itself are compared, so 600 names give
        // 360,000 comparisons.
        for (qsizetype a = 0; a < names.size(); ++a) {
            for (qsizetype b = 0; b < names.size(); ++b) {
                const std::size_t common = std::min(lengths[std::size_t(a)], lengths[std::size_t(b)]);
                int c = common == 0 ? 0
                                    : std::memcmp(bytes.data() + starts[std::size_t(a)],
                                                  bytes.data() + starts[std::size_t(b)], common);
                // When one key is the beginning of the other, the shorter sorts first: bytes 5 9
                // come before 5 9 3.
                if (c == 0)
                    c = lengths[std::size_t(a)] < lengths[std::size_t(b)]   ? -1
                        : lengths[std::size_t(a)] > lengths[std::size_t(b)] ? 1
                                                                            : 0;
                // Both sides are reduced to a sign, since memcmp and the collator promise no
                // particular magnitude.
                QVERIFY2(sign(c) == sign(collator.compare(names[a], names[b])),
                         qPrintable(names[a] + QStringLiteral(" / ") + names[b]));
            }
        }
    }

    // Names with other characters are left to the collator: no key, nothing written.
    void otherNamesHaveNoKey_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("cyrillic") << QStringLiteral("Фото1.jpg");
        QTest::newRow("accent") << QStringLiteral("é.jpg");
        QTest::newRow("replacement character") << QStringLiteral("a\uFFFD.jpg");
        QTest::newRow("outside the basic plane") << QStringLiteral("\U0001F600.jpg");
        QTest::newRow("control character") << QStringLiteral("a\u0001b");
        QTest::newRow("tab") << QStringLiteral("a\tb");
        // Digits are covered characters, so here the length alone is the reason for refusal; 150
        // digits pass in the other test.
        QTest::newRow("a very long number") << QString(220, u'7');
    }

    void otherNamesHaveNoKey()
    {
        QFETCH(QString, name);
        NameSortKeys keys;
        std::vector<std::uint8_t> bytes{1, 2, 3};
        std::uint32_t length = 99;
        QVERIFY(!keys.append(name, bytes, length));
        QCOMPARE(bytes, (std::vector<std::uint8_t>{1, 2, 3}));
        // Only the long number goes this way: its digits survive toLatin1, while a Cyrillic name
        // would turn into a different one.
        if (name.size() > 200) {
            const QByteArray latin1 = name.toLatin1();
            QVERIFY(!keys.append(QLatin1StringView(latin1), bytes, length));
            QCOMPARE(bytes, (std::vector<std::uint8_t>{1, 2, 3}));
        }
    }
};

QTEST_GUILESS_MAIN(TestNameSortKeys)
#include "tst_namesortkeys.moc"
