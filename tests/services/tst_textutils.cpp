/*
 * Pins down the text helpers of the model with tables of input and expected output: upper case,
 * path keys, number parsing and formatting, word splitting, line breaking and Russian plurals.
 * Most helpers are plain functions from text to text, so each row stands alone. The path tests go
 * further and compare three ways of getting one key: returned, written into an existing string,
 * and checked without building it. Many rows sit on a boundary, and their exact results are the
 * behaviour callers get.
 */
#include <QtTest>
#include <climits>

#include "model/textutils.h"

class TestTextUtils : public QObject
{
    Q_OBJECT
private slots:
    void upperText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The letter ё lies outside the run from а to я in Unicode, so it needs a mapping of its
        // own.
        QTest::newRow("yo") << QStringLiteral("ёлка") << QStringLiteral("ЁЛКА");
        QTest::newRow("latin") << QStringLiteral("abc") << QStringLiteral("ABC");
        QTest::newRow("whole alphabet") << QStringLiteral("абвгдежзийклмнопрстуфхцчшщъыьэюя")
                                        << QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
        QTest::newRow("digits and signs stay") << QStringLiteral("1/2 - №5") << QStringLiteral("1/2 - №5");
        // Only Latin a to z and the Russian letters are raised; accented Latin and other Cyrillic
        // letters come back as they are.
        QTest::newRow("other letters stay") << QStringLiteral("éўі") << QStringLiteral("éўі");
        // These characters lie directly beside the converted ranges: the grave accent before a,
        // the brace after z, U+0450 after я and U+0452 after ё. A range one too long would change
        // one of them.
        QTest::newRow("neighbours of the letters stay")
            << QStringLiteral("`@[{\u040f\u042f\u0450\u0452") << QStringLiteral("`@[{\u040f\u042f\u0450\u0452");
        QTest::newRow("empty") << QString() << QString();
    }
    void upperText()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Run again for every row, so repeated filling must leave the table the same.
        init_upper_table();
        QCOMPARE(upper_text(text), expected);
    }

    void normalizePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // Each run of separators becomes one, however long, and the rest is raised to upper case:
        // "///" and "//" both end as "/".
        QTest::newRow("doubled and tripled") << QStringLiteral("/home//anna///Альбом/фото.jpg")
                                             << QStringLiteral("/HOME/ANNA/АЛЬБОМ/ФОТО.JPG");
        QTest::newRow("one character") << QStringLiteral("a") << QStringLiteral("A");
        QTest::newRow("leading double") << QStringLiteral("//net/share") << QStringLiteral("/NET/SHARE");
        // A trailing run shrinks to one separator but does not vanish, so "/a//" and "/a" give
        // different keys.
        QTest::newRow("trailing double") << QStringLiteral("/a//") << QStringLiteral("/A/");
        QTest::newRow("empty") << QString() << QString();
    }
    void normalizePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(normalize_path(path), expected);
        // Made into a key that held a longer one and is shared, and read from the path in two
        // pieces split anywhere, a run of separators split too.
        QString key = QStringLiteral("/A LONGER KEY FROM BEFORE/X.JPG");
        // Qt strings share their data until one is written to. This copy shows that writing into
        // the key in place leaves other holders of the old text alone, and the key's greater
        // length shows that no old tail remains.
        const QString shared = key;
        normalize_path_into(path, key);
        QCOMPARE(key, expected);
        QCOMPARE(shared, QStringLiteral("/A LONGER KEY FROM BEFORE/X.JPG"));
        // The end is included, so the left and the right piece are each empty once. With "/a//"
        // split at 3 the pieces are "/a/" and "/", whose separators meet at the seam and must
        // still become one.
        for (qsizetype at = 0; at <= path.size(); ++at) {
            const QStringView left = QStringView(path).left(at);
            const QStringView right = QStringView(path).mid(at);
            QVERIFY(normalized_path_is({left, right}, expected));
            normalize_path_into({left, right}, key);
            QCOMPARE(key, expected);
            // One character too many must not match, neither at the end nor, in the next line, at
            // the front.
            QVERIFY(!normalized_path_is({left, right}, expected + QLatin1Char('X')));
            QVERIFY(!normalized_path_is({left, right}, QLatin1Char('/') + expected));
        }
        // An empty key has no last character to replace or drop.
        if (!expected.isEmpty()) {
            QString other = expected;
            // Q is the replacement unless the key already ends in Q, so the changed key differs in
            // its last character every time.
            other.back() = other.back() == QLatin1Char('Q') ? QLatin1Char('R') : QLatin1Char('Q');
            QVERIFY(!normalized_path_is({path}, other));
            // A key that is only the beginning of the path must be refused too.
            QVERIFY(!normalized_path_is({path}, expected.chopped(1)));
        }
    }

    void pathFolders_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("parent");
        // The parent comes back as a key: in upper case, and with its separator at the end.
        QTest::newRow("two levels") << QStringLiteral("/a/b") << QStringLiteral("/A/");
        // A closing separator does not count as a level, so "/a/b/" has the same parent as "/a/b".
        QTest::newRow("with separator") << QStringLiteral("/a/b/") << QStringLiteral("/A/");
        // The root has no parent and gives an empty string, which differs from "/", the parent of
        // a top folder.
        QTest::newRow("root") << QStringLiteral("/") << QString();
        QTest::newRow("top folder") << QStringLiteral("/a") << QStringLiteral("/");
        QTest::newRow("no separator") << QStringLiteral("abc") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void pathFolders()
    {
        QFETCH(QString, path);
        QFETCH(QString, parent);
        QCOMPARE(parent_folder_of(path), parent);
    }

    void folderKeys()
    {
        // The flag says that the path ends in a file name, which is dropped; with false the last
        // part is itself a folder and is kept.
        QCOMPARE(folder_path_normalized(QStringLiteral("/Album/Photos/a.jpg"), true),
                 QStringLiteral("/ALBUM/PHOTOS/"));
        QCOMPARE(folder_path_normalized(QStringLiteral("/Album/Photos"), false),
                 QStringLiteral("/ALBUM/PHOTOS/"));
        QCOMPARE(path_normalized_with_separator(QStringLiteral("/Album//")), QStringLiteral("/ALBUM/"));
        // A bare file name leaves no folder, and the result is the separator alone, whereas
        // parent_folder_of gives an empty string for a path without a separator.
        QCOMPARE(folder_path_normalized(QStringLiteral("name.jpg"), true), QStringLiteral("/"));
        // Only the given character is collapsed, so the doubled a stays.
        QCOMPARE(collapse_doubled_char(QStringLiteral("aa--b-c--"), QLatin1Char('-')),
                 QStringLiteral("aa-b-c-"));
    }

    void textToLong_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("plain") << QStringLiteral("123") << 123;
        // Leading blanks are skipped, one sign is taken, and reading stops at the first character
        // that is not a digit: "  -45abc" gives -45.
        QTest::newRow("leading blanks and sign") << QStringLiteral("  -45abc") << -45;
        QTest::newRow("plus") << QStringLiteral("+7") << 7;
        QTest::newRow("none") << QStringLiteral("abc") << 0;
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("largest") << QStringLiteral("2147483647") << INT_MAX;
        // The smallest value has no positive counterpart in an int, so reading the digits first
        // and negating afterwards would overflow.
        QTest::newRow("smallest") << QStringLiteral("-2147483648") << INT_MIN;
        // Beyond the range the value is clamped, never wrapped or undefined.
        QTest::newRow("too large") << QStringLiteral("99999999999999999999999") << INT_MAX;
        // One below the smallest int, the nearest value that has to be clamped.
        QTest::newRow("too small") << QStringLiteral("-2147483649") << INT_MIN;
    }
    void textToLong()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(text_to_long(text), expected);
    }

    void blanks()
    {
        QVERIFY(is_blank_text(QString()));
        // Line breaks count as blank here, but not for is_all_spaces below, which accepts the
        // space character only.
        QVERIFY(is_blank_text(QStringLiteral(" \n \r\n")));
        QVERIFY(!is_blank_text(QStringLiteral(" x ")));
        QVERIFY(is_all_spaces(QStringLiteral("   ")));
        QVERIFY(!is_all_spaces(QStringLiteral(" \n")));
        QVERIFY(text_has_line_break(QStringLiteral("a\nb")));
        QVERIFY(!text_has_line_break(QStringLiteral("ab")));
        QCOMPARE(trim_left_spaces(QStringLiteral("   ab ")), QStringLiteral("ab "));
        // A text of nothing but blanks and line breaks becomes empty, although a line break before
        // other text stops the trimming, as the next line shows.
        QCOMPARE(trim_left_spaces(QStringLiteral(" \n ")), QString());
        QCOMPARE(trim_left_spaces(QStringLiteral(" \nab")), QStringLiteral("\nab"));
        // Characters are counted, not bytes; the same text takes four bytes in UTF-8.
        QCOMPARE(text_length(QStringLiteral("ёж")), 2);
    }

    void dropAndShorten()
    {
        QCOMPARE(drop_last_chars(QStringLiteral("abcdef"), 2), QStringLiteral("abcd"));
        QCOMPARE(drop_last_chars(QStringLiteral("ab"), 2), QString());
        // Dropping more characters than there are gives an empty string.
        QCOMPARE(drop_last_chars(QStringLiteral("ab"), 5), QString());
        QCOMPARE(drop_last_char(QStringLiteral("ab/")), QStringLiteral("ab"));
        // The limit covers the kept characters only, so a limit of 3 gives six with the full
        // stops. A text of exactly the limit is left alone.
        QCOMPARE(shorten_with_ellipsis(QStringLiteral("abcdef"), 3), QStringLiteral("abc..."));
        QCOMPARE(shorten_with_ellipsis(QStringLiteral("abc"), 3), QStringLiteral("abc"));
        // The limit applies to each line by itself, so only the line that exceeds it gets the full
        // stops.
        QCOMPARE(shortened_two_lines(QStringLiteral("abcd"), QStringLiteral("xy"), 2),
                 QStringLiteral("ab...\nxy"));
        QCOMPARE(shortened_lines(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("cdef"), 3),
                 QStringLiteral("a\nb\ncde..."));
    }

    void vectors()
    {
        // Among equal values the first position is returned; -1 stands for not found.
        QCOMPARE(index_in_int_vector({4, 5, 5}, 5), 1);
        QCOMPARE(index_in_int_vector({4, 5}, 6), -1);
        QCOMPARE(index_in_text_vector({QStringLiteral("a"), QStringLiteral("B")}, QStringLiteral("B")), 1);
        // The comparison is case-sensitive.
        QCOMPARE(index_in_text_vector({QStringLiteral("a"), QStringLiteral("B")}, QStringLiteral("b")), -1);
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        // The functions are called here, while the table is being built, so the test itself only
        // compares two strings.
        QTest::newRow("two digits 7") << two_digit_text(7) << QStringLiteral("07");
        QTest::newRow("two digits 42") << two_digit_text(42) << QStringLiteral("42");
        // The result keeps two characters even for 100 and -1, which do not fit; both come out as
        // "00".
        QTest::newRow("two digits 100") << two_digit_text(100) << QStringLiteral("00");
        QTest::newRow("two digits -1") << two_digit_text(-1) << QStringLiteral("00");
        QTest::newRow("pad 5") << pad_two_digits(5) << QStringLiteral("05");
        QTest::newRow("pad 12") << pad_two_digits(12) << QStringLiteral("12");
        // A zero goes before anything below ten, negative numbers included, so it ends up in front
        // of the minus sign.
        QTest::newRow("pad -3") << pad_two_digits(-3) << QStringLiteral("0-3");
        QTest::newRow("zero padded 7,3") << zero_padded_text(7, 3) << QStringLiteral("007");
        // Widths 2, 3 and 4 are padded, but a width of 5 returns the bare number.
        QTest::newRow("zero padded 7,5") << zero_padded_text(7, 5) << QStringLiteral("7");
        QTest::newRow("zero padded 7,2") << zero_padded_text(7, 2) << QStringLiteral("07");
        QTest::newRow("zero padded 42,4") << zero_padded_text(42, 4) << QStringLiteral("0042");
        QTest::newRow("zero padded 1234,4") << zero_padded_text(1234, 4) << QStringLiteral("1234");
        QTest::newRow("hundredths 2.5") << hundredths_text(2.5) << QStringLiteral("2.50");
        // The whole part is zero and carries no sign, so the minus must be kept separately.
        QTest::newRow("hundredths -0.07") << hundredths_text(-0.07) << QStringLiteral("-0.07");
        QTest::newRow("hundredths 0") << hundredths_text(0) << QStringLiteral("0.00");
        QTest::newRow("hundredths 3.14159") << hundredths_text(3.14159) << QStringLiteral("3.14");
        // The value is held within bounds before conversion: the result stands for 9e18
        // hundredths, just under the 64-bit limit of about 9.22e18.
        QTest::newRow("hundredths huge stays defined")
            << hundredths_text(1e300) << QStringLiteral("90000000000000000.00");
        // The two flags ask for a blank before and after the brackets.
        QTest::newRow("bracket before")
            << bracketed_text(QStringLiteral("x"), true, false) << QStringLiteral(" [x]");
        QTest::newRow("bracket both")
            << bracketed_text(QStringLiteral("x"), true, true) << QStringLiteral(" [x] ");
        QTest::newRow("bracket none") << bracketed_text(QString(), false, false) << QStringLiteral("[]");
        QTest::newRow("bracket number") << bracketed_number(12, false, true) << QStringLiteral("[12] ");
    }
    void numbers()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void charKinds()
    {
        // The kinds are 1 for a space, 2 for the comma, full stop, slash and backslash, and 0 for
        // the rest tried here, the hyphen included.
        QCOMPARE(char_kind(QLatin1Char(' ')), 1);
        for (QChar c : QStringLiteral(",./\\"))
            QCOMPARE(char_kind(c), 2);
        QCOMPARE(char_kind(QLatin1Char('-')), 0);
        QCOMPARE(char_kind(QChar(u'ж')), 0);
    }

    void splitWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        // A separator directly after a word stays with that word and ends it.
        QTest::newRow("comma stays") << QStringLiteral("Hello, big world")
                                     << QStringList{QStringLiteral("Hello,"), QStringLiteral("big"),
                                                    QStringLiteral("world")};
        // After a blank there is no word to attach to, so the separator opens the next one.
        QTest::newRow("slash starts")
            << QStringLiteral("a /b") << QStringList{QStringLiteral("a"), QStringLiteral("/b")};
        QTest::newRow("point ends") << QStringLiteral("x.y")
                                    << QStringList{QStringLiteral("x."), QStringLiteral("y")};
        QTest::newRow("blanks around")
            << QStringLiteral("  one   two  ") << QStringList{QStringLiteral("one"), QStringLiteral("two")};
        // Here the separator would open a word, but no text follows it and it is dropped.
        QTest::newRow("separator at the end lost")
            << QStringLiteral("a ,") << QStringList{QStringLiteral("a")};
        // The first comma closes "a,"; the second finds no open word and begins ",b".
        QTest::newRow("double comma")
            << QStringLiteral("a,,b") << QStringList{QStringLiteral("a,"), QStringLiteral(",b")};
        QTest::newRow("empty") << QString() << QStringList{};
    }
    void splitWords()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        // The vector starts with one entry because the words are added after what it already
        // holds, and the number returned is its new size, not the number of words found.
        std::vector<QString> found{QStringLiteral("kept")};
        QCOMPARE(split_words(text, found), int(words.size()) + 1);
        found.erase(found.begin());
        QCOMPARE(QStringList(found.begin(), found.end()), words);
    }

    void joinWords()
    {
        const std::vector<QString> words{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        // Both ends are included, so 0 to 2 takes three words; a start beyond the end gives an
        // empty string.
        QCOMPARE(join_words_range(words, 0, 2), QStringLiteral("a b c"));
        QCOMPARE(join_words_range(words, 1, 1), QStringLiteral("b"));
        QCOMPARE(join_words_range(words, 2, 1), QString());
    }

    void twoLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a b") << QStringLiteral("a b") << 2 << QStringLiteral("a\nb");
        QTest::newRow("one word") << QStringLiteral("слово") << 1 << QStringLiteral("слово");
        // The upper line may be the longer one: the break leaves 12 characters over 6, although 8
        // over 10 would be more even.
        QTest::newRow("balanced") << QStringLiteral("один два три четыре") << 2
                                  << QStringLiteral("один два три\nчетыре");
        QTest::newRow("long first word")
            << QStringLiteral("длинноеслово а б") << 2 << QStringLiteral("длинноеслово\nа б");
    }
    void twoLines()
    {
        QFETCH(QString, text);
        QFETCH(int, result);
        QFETCH(QString, expected);
        // split_text_in_two_lines changes its argument and returns the number of lines, so it
        // works on a copy and the original remains for wrapped_text.
        QString changed = text;
        QCOMPARE(split_text_in_two_lines(changed), result);
        QCOMPARE(changed, expected);
        QCOMPARE(wrapped_text(text), expected);
    }

    void plurals_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("files");
        QTest::addColumn<QString>("lines");
        const QString one = QStringLiteral("файл"), few = QStringLiteral("файла"),
                      many = QStringLiteral("файлов");
        const QString l1 = QStringLiteral("строка"), l2 = QStringLiteral("строки"),
                      l5 = QStringLiteral("строк");
        QTest::newRow("0") << 0 << many << l5;
        QTest::newRow("1") << 1 << one << l1;
        QTest::newRow("2") << 2 << few << l2;
        QTest::newRow("4") << 4 << few << l2;
        QTest::newRow("5") << 5 << many << l5;
        // Numbers ending in 11 to 14 take the third form whatever their last digit says, so 11
        // differs from 21. The same holds after a hundred: 111 follows 11, while 121 follows 21.
        QTest::newRow("11") << 11 << many << l5;
        QTest::newRow("12") << 12 << many << l5;
        QTest::newRow("14") << 14 << many << l5;
        QTest::newRow("21") << 21 << one << l1;
        QTest::newRow("22") << 22 << few << l2;
        QTest::newRow("25") << 25 << many << l5;
        QTest::newRow("101") << 101 << one << l1;
        QTest::newRow("111") << 111 << many << l5;
        QTest::newRow("112") << 112 << many << l5;
        QTest::newRow("121") << 121 << one << l1;
        QTest::newRow("1000") << 1000 << many << l5;
        // A negative number takes the third form, even -1.
        QTest::newRow("-1") << -1 << many << l5;
    }
    void plurals()
    {
        QFETCH(int, n);
        QFETCH(QString, files);
        QFETCH(QString, lines);
        QCOMPARE(plural_files(n), files);
        QCOMPARE(plural_files_word(n), files);
        QCOMPARE(plural_lines(n), lines);
        QCOMPARE(plural_lines_word(n), lines);
        // The third variant is compared for zero and above only, so nothing is promised here about
        // its answer for -1.
        if (n >= 0)
            QCOMPARE(plural_files_teen_rule(n), files);
    }
};

// No application object is created, so the helpers tested here have to work without one.
QTEST_APPLESS_MAIN(TestTextUtils)
#include "tst_textutils.moc"
