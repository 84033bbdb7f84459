/*
 * Runs the search engine's scoring functions one at a time, then whole runs, against a small album
 * built afresh in the tests that need rows. Scores share one scale: 0 is no match, 1 absolute, 2
 * exact, and larger numbers are approximate or a distance. Scores of single conditions are folded
 * into a verdict for the row, and a run sorts its candidates into grades by that verdict.
 * Row-based tests go the same way: build the album, fill its rows, call the engine, compare. Slots
 * ending in _data supply the rows for the slot of the same name, which Qt Test calls once per row.
 */
#include <QtTest>

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "model/rowrecords.h"
#include "model/textutils.h"
#include "searchalbum.h"
#include "shell/search/engine/findconditions.h"
#include "shell/search/engine/matchtext.h"
#include "shell/search/engine/rowscores.h"
#include "shell/search/engine/rowtexts.h"
#include "shell/search/engine/searchrun.h"
#include "shell/search/engine/searchscope.h"
#include "shell/search/engine/verdict.h"

using Scores = QList<int>;

// The text rule as written: every alignment counted in full, the best count kept.
static int match_text_in_full(const QString &p, const QString &t)
{
    // Without this an empty pattern would count as fully found, because 0 agreeing letters equal
    // its size of 0: the result would be 1 in an empty text and 2 in "ИВАН".
    if (p.isEmpty())
        return 0;
    // Stays 0 when the pattern is longer than the text, since the loop below then never runs and
    // the answer falls through to 0.
    int best = 0;
    for (int i = 0; i + p.size() <= t.size(); ++i) {
        int j = 0;
        // The star is looked for in the pattern only. A star in the text is an ordinary letter and
        // agrees with nothing but a star.
        for (int k = 0; k < p.size(); ++k)
            if (t[i + k] == p[k] || p[k] == QLatin1Char('*'))
                ++j;
        best = std::max(best, j);
        // A full match bounded on both sides by a separator or an end of the text is absolute, and
        // nothing can beat it. A full match inside a word must not return here: "АН" in "ИВАН АН"
        // fits at offset 2 inside the word, then at offset 5 as a word of its own. The tests for
        // the ends come first and keep the index inside the text.
        if (j == p.size() && (i == 0 || is_word_separator(t[i - 1]))
            && (i + p.size() == t.size() || is_word_separator(t[i + p.size()])))
            return 1;
    }
    // Must come before the test for fewer than two letters: a one-letter pattern found inside a
    // word has a best count of 1 and is still an exact match.
    if (best == p.size())
        return 2;
    if (best < 2)
        return 0;
    // A two-letter pattern with both letters agreeing has already returned, so this accepts 2 of 3
    // and refuses 2 of 4 or fewer.
    if (best == 2)
        return p.size() <= 3 ? 50 : 0;
    // The bound itself is excluded: 3 of 5 is 60.0 and gives 0, 4 of 5 is 80.0 and gives 50.
    return float(best) * 100.0f / float(p.size()) > 60.0f ? 50 : 0;
}

// The eight condition scores of a candidate, in the order of FIND_POS.
static FIND_POS candidate_with(int list, int row, const Scores &scores)
{
    // A list shorter than eight is allowed, because value() yields 0, no match, for an index past
    // the end. The verdict field is not set here; row_verdict writes it.
    FIND_POS position;
    position.list = list;
    position.row = row;
    position.time = scores.value(0);
    position.weekday = scores.value(1);
    position.reference_count = scores.value(2);
    position.status = scores.value(3);
    position.references = scores.value(4);
    position.date = scores.value(5);
    position.text = scores.value(6);
    position.type = scores.value(7);
    return position;
}

// The matching engine over the current archive: texts, dates, references, status and type of
// a row scored one by one, folded into a verdict, and whole runs sorted into grades.
class TestSearchEngine : public QObject
{
    Q_OBJECT

private slots:
    // Expected values are 1 for a whole word, 2 for a match inside a word, 50 for an approximate
    // one and 0 for none. The pattern comes first and the text second; the two are not
    // interchangeable, as the star rows show.
    void matchText_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        // "АН" ends at the space but has the letter "В" before it, so only one side is bounded and
        // the match is exact, not absolute.
        QTest::newRow("inside the first word") << "АН"
                                               << "ИВАН ПЕТРОВ" << 2;
        QTest::newRow("a comma ends the word") << "ИВАН"
                                               << "ИВАН, ПЕТР" << 1;
        QTest::newRow("the last word") << "ПЕТРОВ"
                                       << "ИВАН ПЕТРОВ" << 1;
        QTest::newRow("the whole text") << "ИВАН"
                                        << "ИВАН" << 1;
        QTest::newRow("quotes end a word") << "ИВАН"
                                           << "\"ИВАН\"" << 1;
        QTest::newRow("colon and semicolon") << "ИВАН"
                                             << "имя:ИВАН;" << 1;
        QTest::newRow("a star stands for one letter") << "ИВ*Н"
                                                      << "ИВАН" << 1;
        // The star in the text fails to agree with "А", which leaves 3 of 4 letters, 75 %, an
        // approximate match.
        QTest::newRow("a star in the text is a letter") << "ИВАН"
                                                        << "ИВ*Н" << 50;
        QTest::newRow("the scan goes on past an inner match") << "АН"
                                                              << "ИВАН АН" << 1;
        QTest::newRow("one letter differs, 5 of 6") << "МОСКВА"
                                                    << "МАСКВА" << 50;
        // Exactly 60 % is still too little; the share must be above it.
        QTest::newRow("5 letters, 3 agreeing (60 %)") << "АБВГД"
                                                      << "АБВЖЗ" << 0;
        QTest::newRow("5 letters, 4 agreeing (80 %)") << "АБВГД"
                                                      << "АБВГЗ" << 50;
        QTest::newRow("3 letters, 2 agreeing") << "КОТ"
                                               << "КИТ" << 50;
        // "К" and "Т" agree, and two letters are enough only for a pattern of up to three.
        QTest::newRow("4 letters, 2 agreeing") << "КОТЫ"
                                               << "КИТЕ" << 0;
        // Both have four letters, so there is a single alignment, and in it no position agrees
        // although the letters are the same.
        QTest::newRow("letters must be at one offset") << "АБВГ"
                                                       << "ГВБА" << 0;
        QTest::newRow("an empty pattern") << ""
                                          << "ИВАН" << 0;
        // Two empty strings give 0 here, while match_text_or_equal calls the same pair absolute
        // because it tests for equality first.
        QTest::newRow("an empty pattern and text") << ""
                                                   << "" << 0;
        QTest::newRow("a pattern longer than the text") << "ИВАНОВ"
                                                        << "ИВАН" << 0;
        // No folding takes place in match_text: the lower-case letters differ from the upper-case
        // ones at every position.
        QTest::newRow("case is compared as it stands") << "иван"
                                                       << "ИВАН" << 0;
    }
    // Each row is checked twice: once as it stands, and once to show that match_text_upper folds
    // the text itself but expects a pattern already in upper case.
    void matchText()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(match_text(pattern, text), expected);
        // Upper-casing the text as it is compared is upper-casing it first.
        QCOMPARE(match_text_upper(upper_text(pattern), text),
                 match_text(upper_text(pattern), upper_text(text)));
    }

    // The search stops counting an alignment early; its answers are those of counting every
    // alignment in full, as the rule is written, over many patterns and texts of few letters.
    void matchTextAgreesWithTheFullCount()
    {
        // Few symbols make chance matches frequent. The space and the comma end words, the star is
        // the wildcard, and the lower-case "б" gives the upper-casing variant something to change.
        const QString letters = QStringLiteral("АБВб ,*");
        // The fixed seed repeats the same sequence in every run, so a failing pair turns up again.
        QRandomGenerator random(1251);
        const auto random_text = [&](int longest) {
            QString text;
            // bounded() excludes its upper limit, so the added 1 lets the longest length occur;
            // length 0 occurs too and covers empty patterns and texts.
            const int length = random.bounded(longest + 1);
            for (int i = 0; i < length; ++i)
                text += letters[random.bounded(int(letters.size()))];
            return text;
        };
        for (int round = 0; round < 5000; ++round) {
            // Seven against twelve letters leaves room for many alignments, and still produces
            // patterns longer than their text.
            const QString pattern = random_text(7);
            const QString text = random_text(12);
            const int expected = match_text_in_full(pattern, text);
            // Compared by hand rather than with QCOMPARE so that the failure message can show the
            // pattern and the text, brackets making spaces at the ends visible.
            if (match_text(pattern, text) != expected)
                QFAIL(qPrintable(QStringLiteral("[%1] in [%2]").arg(pattern, text)));
            // The pattern is folded beforehand and the text handed over raw, as match_text_upper
            // requires; the full count gets both already folded.
            const QString upper = upper_text(pattern);
            if (match_text_upper(upper, text) != match_text_in_full(upper, upper_text(text)))
                QFAIL(qPrintable(QStringLiteral("upper [%1] in [%2]").arg(pattern, text)));
        }
    }

    // Equal texts are absolute at once; with upper-casing the text is changed in place by the
    // Windows-1251 rule (ё becomes Ё).
    void matchTextOrEqual_data()
    {
        // The last column is the text after the call, since the function may rewrite its argument.
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("text_after");
        QTest::newRow("ё upper-cased") << "ЁЛКА"
                                       << "ёлка" << true << 1 << "ЁЛКА";
        // Without upper-casing, no letter of "ёлка" agrees with "ЁЛКА", so the score is 0 and the
        // text must come back untouched.
        QTest::newRow("left as it is") << "ЁЛКА"
                                       << "ёлка" << false << 0 << "ёлка";
        QTest::newRow("equal, an empty pattern") << ""
                                                 << "" << false << 1 << "";
        // The text is rewritten even when it is not equal to the pattern: "ЛК" is then found
        // inside "ЁЛКА", which is exact.
        QTest::newRow("contained") << "ЛК"
                                   << "ёлка" << true << 2 << "ЁЛКА";
    }
    void matchTextOrEqual()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(bool, upper);
        QFETCH(int, expected);
        QFETCH(QString, text_after);
        // The call changes the local text, so the comparison with text_after has to follow it.
        QCOMPARE(match_text_or_equal(pattern, text, upper), expected);
        QCOMPARE(text, text_after);
    }

    // score_texts gives one score for all texts of a row: the best grade among them, whatever
    // their order.
    void scoreTexts_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<int>("expected");
        // Pattern and second text differ in case on both sides, so the flag has to fold the
        // pattern as well as the texts. "ИВАН" is then the first word of "ИВАН ПЕТРОВ", an
        // absolute match.
        QTest::newRow("an absolute match wins")
            << QStringList{"москва", "Иван Петров", "ИВАН"} << "иван" << true << 1;
        QTest::newRow("exact over approximate") << QStringList{"ИВАНОВЫ", "ИВАП"} << "ИВАН" << true << 2;
        // The exact match "ИВАНОВЫ" stands between two approximate ones of 3 letters in 4; neither
        // the earlier nor the later 50 may displace the 2.
        QTest::newRow("exact stays before approximate")
            << QStringList{"ИВАП", "ИВАНОВЫ", "ИВАЖ"} << "ИВАН" << true << 2;
        QTest::newRow("approximate") << QStringList{"ИВАП"} << "ИВАН" << true << 50;
        QTest::newRow("case kept") << QStringList{"иван"} << "ИВАН" << false << 0;
        QTest::newRow("no texts") << QStringList{} << "ИВАН" << true << 0;
    }
    void scoreTexts()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, pattern);
        QFETCH(bool, upper);
        QFETCH(int, expected);
        std::vector<QString> vector(texts.begin(), texts.end());
        QCOMPARE(score_texts(vector, pattern, upper), expected);
    }

    // The column "before" is the result so far, "after" the result once the new score is folded
    // in, and "stop" the returned value, true as soon as the result is 1 and no later score could
    // improve it.
    void combineScores_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("stop");
        QTest::newRow("1 wins and stops") << 1 << 2 << 1 << true;
        QTest::newRow("a 1 kept stops") << 50 << 1 << 1 << true;
        QTest::newRow("2 over nothing") << 2 << 0 << 2 << false;
        QTest::newRow("2 over approximate") << 2 << 50 << 2 << false;
        // Grades are not ordered by size: 2 beats 50 although it is smaller. Only among
        // approximate scores does the larger number win.
        QTest::newRow("approximate never replaces 2") << 50 << 2 << 2 << false;
        QTest::newRow("the larger approximate") << 50 << 71 << 71 << false;
        QTest::newRow("a distance is kept as the larger") << 300 << 50 << 300 << false;
        // The distance 5 is neither absolute nor exact and lies below the smallest approximate
        // score, 20, so the result stays 0.
        QTest::newRow("below 20 is nothing") << 5 << 0 << 0 << false;
        QTest::newRow("0 keeps the result") << 0 << 50 << 50 << false;
    }
    void combineScores()
    {
        QFETCH(int, score);
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(bool, stop);
        // The result is passed in and out: it starts as the value so far and is read again after
        // the call.
        int result = before;
        QCOMPARE(combine_scores(score, result), stop);
        QCOMPARE(result, after);
    }

    // Mode 0, [И], needs every condition to match; mode 1, [ИЛИ], needs one. The eight numbers
    // follow candidate_with: time, weekday, reference count, status, references, date, text, type.
    void rowVerdict_data()
    {
        QTest::addColumn<int>("or_mode");
        QTest::addColumn<Scores>("scores");
        QTest::addColumn<int>("expected");
        QTest::newRow("[И] all absolute") << 0 << Scores{1, 1, 1, 1, 1, 1, 1, 1} << 1;
        QTest::newRow("[И] absolute and exact") << 0 << Scores{1, 1, 2, 1, 1, 1, 2, 1} << 2;
        // With [И] the weakest condition decides, so 50 and 71 give 50; with [ИЛИ] the same two
        // give 71 further down.
        QTest::newRow("[И] the smallest approximate wins") << 0 << Scores{1, 50, 1, 1, 71, 1, 2, 1} << 50;
        QTest::newRow("[И] one miss fails") << 0 << Scores{1, 1, 1, 1, 1, 1, 0, 1} << 0;
        // The third number is the reference count, whose score may be a distance. From 100 on, it
        // counts as a miss.
        QTest::newRow("[И] a distance of 100 fails") << 0 << Scores{1, 1, 100, 1, 1, 1, 1, 1} << 0;
        // The distance 5 is passed over and the text's 50 becomes the verdict. In the next row all
        // the others are 1, yet the 5 still keeps the row from being absolute, and the verdict is
        // 0.
        QTest::newRow("[И] a small distance does not stop the others")
            << 0 << Scores{1, 1, 5, 1, 1, 1, 50, 1} << 50;
        QTest::newRow("[И] a small distance is no match") << 0 << Scores{1, 1, 5, 1, 1, 1, 1, 1} << 0;
        QTest::newRow("[ИЛИ] 50 and 71 give 71") << 1 << Scores{0, 50, 0, 0, 71, 0, 0, 0} << 71;
        // The larger of the two, 300, is the one that counts, and it is too far to be a match, so
        // the 50 is lost with it.
        QTest::newRow("[ИЛИ] 50 and 300 give 0") << 1 << Scores{300, 50, 0, 0, 0, 0, 0, 0} << 0;
        QTest::newRow("[ИЛИ] one absolute") << 1 << Scores{0, 0, 0, 0, 1, 0, 50, 0} << 1;
        QTest::newRow("[ИЛИ] one exact") << 1 << Scores{0, 0, 0, 0, 2, 0, 50, 0} << 2;
        QTest::newRow("[ИЛИ] nothing") << 1 << Scores{0, 0, 0, 0, 0, 0, 0, 0} << 0;
        QTest::newRow("[ИЛИ] a small distance alone") << 1 << Scores{0, 0, 5, 0, 0, 0, 0, 0} << 0;
    }
    void rowVerdict()
    {
        QFETCH(int, or_mode);
        QFETCH(Scores, scores);
        QFETCH(int, expected);
        SearchAlbum album;
        // The row has to exist in the archive, because row_verdict gives 0 for a row that does
        // not, whatever its scores.
        const int row = album.add(person_list, QStringLiteral("ИВАН"));
        FIND_POS candidate = candidate_with(person_list, row, scores);
        QCOMPARE(row_verdict(candidate, or_mode), expected);
        // The verdict is both returned and stored in the candidate, and the two must agree.
        QCOMPARE(candidate.overall, expected);
    }

    void rowVerdictOfARowTheArchiveDoesNotHave()
    {
        SearchAlbum album;
        FIND_POS candidate = candidate_with(person_list, 3, {1, 1, 1, 1, 1, 1, 1, 1});
        // A value no verdict here uses shows that the call overwrites the field with 0 instead of
        // leaving it alone.
        candidate.overall = 7;
        QCOMPARE(row_verdict(candidate, 0), 0);
        QCOMPARE(candidate.overall, 0);
    }

    // A distance in the number of references grows with the miss and is never read as
    // absolute, exact or no match: at least 3 whenever the counts differ.
    void scoreReferenceCount_data()
    {
        // Mode 0 asks for exactly the wanted number, 1 for not less, 2 for not more. Only mode 0
        // yields distances; the other two answer 1 or 0.
        QTest::addColumn<int>("present");
        QTest::addColumn<int>("wanted");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("expected");
        QTest::newRow("exactly, equal") << 2 << 2 << 0 << 1;
        QTest::newRow("exactly, none wanted, none present") << 0 << 0 << 0 << 1;
        // The distances fit the difference times 100 divided by the sum of both counts, rounded
        // down: 1 * 100 / 5 is 20, 8 * 100 / 12 is 66, 10 * 100 / 14 is 71.
        QTest::newRow("wanted 2, 3 present") << 3 << 2 << 0 << 20;
        QTest::newRow("wanted 2, 10 present") << 10 << 2 << 0 << 66;
        QTest::newRow("wanted 2, 12 present") << 12 << 2 << 0 << 71;
        QTest::newRow("wanted 2, none present") << 0 << 2 << 0 << 100;
        QTest::newRow("wanted 10, 9 present") << 9 << 10 << 0 << 5;
        // By the same reckoning 100 / 59 comes to 1, which would read as absolute, and in the next
        // row 100 / 119 comes to 0, which would read as no match. Both are raised to 3.
        QTest::newRow("wanted 30, 29 present is no absolute match") << 29 << 30 << 0 << 3;
        QTest::newRow("wanted 60, 59 present is a distance") << 59 << 60 << 0 << 3;
        QTest::newRow("not less, more") << 3 << 2 << 1 << 1;
        QTest::newRow("not less, fewer") << 1 << 2 << 1 << 0;
        QTest::newRow("not more, fewer") << 1 << 2 << 2 << 1;
        QTest::newRow("not more, more") << 3 << 2 << 2 << 0;
        // The counts are equal, so the 0 comes from the unknown mode alone.
        QTest::newRow("another mode") << 2 << 2 << 3 << 0;
    }
    void scoreReferenceCount()
    {
        QFETCH(int, present);
        QFETCH(int, wanted);
        QFETCH(int, mode);
        QFETCH(int, expected);
        SearchAlbum album;
        const int photo = album.add(photo_list, QStringLiteral("photo"));
        // As many persons are added as the photo is to reference, so that every link below points
        // at an existing row and no person is linked twice.
        album.add_rows(person_list, QStringLiteral("person"), present);
        for (int i = 0; i < present; ++i)
            album.link(photo_list, photo, person_list, i);
        QCOMPARE(score_reference_count(photo_list, photo, wanted, mode), expected);
    }

    // The score is 1 when the whole set is referenced and nothing else, 2 when other references
    // exist beside it, and otherwise the share of the set that was found.
    void scoreReferences_data()
    {
        QTest::addColumn<QList<int>>("referenced"); // persons the photo references
        QTest::addColumn<QList<int>>("wanted"); // persons of the set
        QTest::addColumn<bool>("stop_at_first");
        QTest::addColumn<int>("expected");
        QTest::newRow("exactly the set") << QList<int>{0, 1} << QList<int>{0, 1} << false << 1;
        QTest::newRow("the set and others") << QList<int>{0, 1, 2} << QList<int>{0, 1} << false << 2;
        // One of three is 100 / 3, rounded down to 33. One of six would be 16, under the least
        // approximate score of 20, and becomes 0.
        QTest::newRow("one of three") << QList<int>{0} << QList<int>{0, 1, 2} << false << 33;
        QTest::newRow("one of six is too few") << QList<int>{0} << QList<int>{0, 1, 2, 3, 4, 5} << false << 0;
        QTest::newRow("none") << QList<int>{3} << QList<int>{0, 1} << false << 0;
        // Person 1 is the second of the set; finding it ends the search with 1, and the two that
        // are missing do not count.
        QTest::newRow("[ИЛИ]: the first found") << QList<int>{1} << QList<int>{0, 1, 2} << true << 1;
        // An empty set is always wholly present, so only the row's other references decide: none
        // gives 1, any gives 2.
        QTest::newRow("an empty set, no references") << QList<int>{} << QList<int>{} << false << 1;
        QTest::newRow("an empty set, references") << QList<int>{0} << QList<int>{} << false << 2;
    }
    void scoreReferences()
    {
        QFETCH(QList<int>, referenced);
        QFETCH(QList<int>, wanted);
        QFETCH(bool, stop_at_first);
        QFETCH(int, expected);
        SearchAlbum album;
        const int photo = album.add(photo_list, QStringLiteral("photo"));
        // Six persons cover the largest index used in the data, 5.
        album.add_rows(person_list, QStringLiteral("person"), 6);
        for (int person : referenced)
            album.link(photo_list, photo, person_list, person);
        LIST_BOX set;
        for (int person : wanted)
            set.add(person_list, person);
        QCOMPARE(score_references(photo_list, photo, set, stop_at_first), expected);
    }

    // A row of the album list counts no subject references: with every entry present its score
    // is 1.
    void albumRowHasNoSubjectTotal()
    {
        // The row references two persons and the set names one. A photo in that position scores 2,
        // as "the set and others" shows; an album row gets 1 because its further references are
        // not counted.
        SearchAlbum album;
        const int row = album.add(album_list, QStringLiteral("album"));
        album.add_rows(person_list, QStringLiteral("person"), 2);
        album.row(album_list, row).add_reference(person_list, 0);
        album.row(album_list, row).add_reference(person_list, 1);
        LIST_BOX set;
        set.add(person_list, 0);
        QCOMPARE(score_references(album_list, row, set, false), 1);
    }

    // The quick text search looks at titles and comments and ignores case; the combined search
    // at the chosen areas, with the case it is told.
    void scoreText_data()
    {
        // Rows with with_conditions false pass no conditions at all, so their areas and case
        // columns have no effect.
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("with_conditions");
        QTest::addColumn<int>("areas"); // bits: 1 names, 2 comments, 4 addresses, 8 file names, 16 date names
        QTest::addColumn<bool>("everywhere");
        QTest::addColumn<bool>("case_sensitive");
        QTest::addColumn<int>("expected");
        QTest::newRow("quick: the comment in another case")
            << "летний лагерь" << false << 0 << false << false << 1;
        QTest::newRow("quick: the title") << "поход" << false << 0 << false << false << 1;
        QTest::newRow("quick: not the address") << "МИНСК" << false << 0 << false << false << 0;
        QTest::newRow("names only") << "ЛАГЕРЬ" << true << 1 << false << false << 0;
        QTest::newRow("comments") << "ЛАГЕРЬ" << true << 2 << false << false << 1;
        QTest::newRow("addresses") << "МИНСК" << true << 4 << false << false << 1;
        QTest::newRow("file names") << "IMG_0042.JPG" << true << 8 << false << false << 1;
        QTest::newRow("date names") << "ВЫПУСКНОЙ" << true << 16 << false << false << 1;
        // The areas column allows names only, and "Минск" stands in the address alone, so the hit
        // proves that "everywhere" overrides the choice.
        QTest::newRow("everywhere whatever the areas") << "МИНСК" << true << 1 << true << false << 1;
        // Only the first letter differs in case: 4 of 5 is 80 %, above the 60 % bound, so the
        // result is approximate rather than nothing.
        QTest::newRow("case respected: 4 of 5 letters") << "поход" << true << 1 << false << true << 50;
        QTest::newRow("case respected, same case") << "Поход" << true << 1 << false << true << 1;
        // 31 sets all five area bits, so the 0 is due to the empty pattern and not to an area left
        // out.
        QTest::newRow("an empty text finds nothing") << "" << true << 31 << false << false << 0;
    }
    void scoreText()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, with_conditions);
        QFETCH(int, areas);
        QFETCH(bool, everywhere);
        QFETCH(bool, case_sensitive);
        QFETCH(int, expected);
        SearchAlbum album;
        // Each searched text sits in one area of this row and nowhere else, so a score shows which
        // area was read.
        const int row = album.add(photo_list, QStringLiteral("Поход"));
        VIC2_ELEMENT &photo = album.row(photo_list, row);
        photo.file_path = QStringLiteral("photos/2001/IMG_0042.JPG");
        photo.comment.add_line(QStringLiteral("Летний лагерь"));
        photo.address.lines = {QStringLiteral("Минск"), QString()};
        set_exact_date(photo.first_date, 1, 6, 2001);
        photo.first_date.name = QStringLiteral("Выпускной");
        FIND_CONDITIONS conditions;
        // Each flag takes one bit of the column: 16 shifted right by 4 leaves 1 and turns on the
        // date names alone.
        conditions.in_names = areas & 1;
        conditions.in_comments = (areas >> 1) & 1;
        conditions.in_addresses = (areas >> 2) & 1;
        conditions.in_file_names = (areas >> 3) & 1;
        conditions.in_date_names = (areas >> 4) & 1;
        conditions.everywhere = everywhere;
        conditions.case_sensitive = case_sensitive;
        // A null pointer selects the quick search; a pointer to conditions selects the combined
        // one.
        QCOMPARE(score_text(photo_list, row, pattern, with_conditions ? &conditions : nullptr), expected);
    }

    void rowWithoutTextsScoresNothing()
    {
        SearchAlbum album;
        // An empty title is left out when texts are collected, so there is nothing to compare the
        // letter with.
        const int row = album.add(photo_list, QString());
        QCOMPARE(score_text(photo_list, row, QStringLiteral("А"), nullptr), 0);
    }

    // A subject row is sought by the name of its main photo's file, never by the placeholder
    // picture that stands for a row without a photo.
    void fileNameOfASubjectRow()
    {
        SearchAlbum album;
        const int photo = album.add(photo_list, QStringLiteral("photo"));
        album.row(photo_list, photo).file_path = QStringLiteral("photos/class.jpg");
        album.row(photo_list, photo).main_photo = photo;
        const int with_photo = album.add(person_list, QStringLiteral("with"));
        album.link(person_list, with_photo, photo_list, photo);
        album.row(person_list, with_photo).main_photo = photo;
        const int without = album.add(person_list, QStringLiteral("without"));
        // Names and comments are on in a default TextAreas and have to be switched off; otherwise
        // the title "with" would be collected as well.
        TextAreas areas;
        areas.names = false;
        areas.comments = false;
        areas.file_names = true;
        std::vector<QString> texts;
        QCOMPARE(collect_row_texts(person_list, with_photo, texts, areas), 1);
        QCOMPARE(texts.front(), QStringLiteral("class.jpg"));
        // The vector still holds the first person's file name at this point, so the 0 also shows
        // that the count covers this call only.
        QCOMPARE(collect_row_texts(person_list, without, texts, areas), 0);
    }

    // Texts come in the order of the areas; empty ones are left out.
    void rowTextsInOrder()
    {
        SearchAlbum album;
        const int row = album.add(text_list, QStringLiteral("title"));
        VIC2_ELEMENT &element = album.row(text_list, row);
        element.comment.add_line(QStringLiteral("c1"));
        // The empty line between two filled ones must vanish without ending the comment: "c2" is
        // still expected.
        element.comment.add_line(QString());
        element.comment.add_line(QStringLiteral("c2"));
        element.address.lines = {QStringLiteral("a1")};
        // The path uses backslashes here and forward slashes in the other tests; in both cases
        // only the part after the last one is taken.
        element.file_path = QStringLiteral("texts\\old\\note.txt");
        set_exact_date(element.second_date, 2, 2, 2002);
        element.second_date.name = QStringLiteral("end");
        TextAreas all;
        // Names and comments are already on by default, so these three complete the set of areas.
        all.addresses = all.file_names = all.date_names = true;
        std::vector<QString> texts;
        // One title, two comment lines, one address line, one file name and one date name make
        // six. The name comes from the second date, the first having none.
        QCOMPARE(collect_row_texts(text_list, row, texts, all), 6);
        QCOMPARE(QStringList(texts.begin(), texts.end()),
                 (QStringList{"title", "c1", "c2", "a1", "note.txt", "end"}));
    }

    // The first date always, the end date and further dates when defined.
    void gatherRowDates()
    {
        SearchAlbum album;
        const int row = album.add(photo_list, QStringLiteral("photo"));
        std::vector<VIC2_DATE> dates;
        // The row's first date was never set, and it is counted all the same.
        QCOMPARE(gather_row_dates(photo_list, row, dates), 1);
        VIC2_DATE extra;
        // A reset date is undefined. It is stored among the further dates but must not be
        // gathered, which is why the count below is 2 and not 3.
        reset_date(extra);
        album.row(photo_list, row).dates.edit().push_back(extra);
        set_exact_date(extra, 3, 3, 2003);
        album.row(photo_list, row).dates.edit().push_back(extra);
        QCOMPARE(gather_row_dates(photo_list, row, dates), 2);
        // Index 1 holds the 2003 date only if the second call replaced what the first had put in
        // the vector.
        QCOMPARE(dates[1].from.year, 2003);
    }

    void scoreDates_data()
    {
        // The condition is a keyword that scoreDates turns into a date, to be compared with a
        // photo of 12 May 1990.
        QTest::addColumn<QString>("condition");
        QTest::addColumn<int>("expected");
        QTest::newRow("the same day") << "day" << 1;
        QTest::newRow("inside the year") << "year" << 2;
        QTest::newRow("another year") << "other" << 0;
    }
    void scoreDates()
    {
        QFETCH(QString, condition);
        QFETCH(int, expected);
        SearchAlbum album;
        const int row = album.add(photo_list, QStringLiteral("photo"));
        album.set_first_date(photo_list, row, 12, 5, 1990);
        VIC2_DATE date;
        reset_date(date);
        if (condition == QLatin1String("day")) {
            set_exact_date(date, 12, 5, 1990);
        } else {
            // Only the precision makes this a whole year: the month is January, the photo is from
            // May, and the year 1990 still contains it.
            date.from.year = condition == QLatin1String("year") ? 1990 : 1995;
            date.from.month = 1;
            date.from.precision = date_precision_year;
        }
        QCOMPARE(score_date(photo_list, row, date), expected);
    }

    // Hours: 1 inside the interval, 0 without a time, otherwise a distance. Weekdays: 1 on the
    // day, 50 on a neighbouring one.
    void scoreTimeAndWeekday_data()
    {
        // The time of day is in seconds, the interval in whole hours, and -1 seconds stands for a
        // date without a time.
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("time");
        QTest::newRow("inside") << 10 * 3600 << 9 << 12 << 1;
        // The end hour belongs to the interval: 12:00 sharp is inside 9 to 12.
        QTest::newRow("at the end") << 12 * 3600 << 9 << 12 << 1;
        QTest::newRow("no time of day") << -1 << 9 << 12 << 0;
        QTest::newRow("near") << 13 * 3600 << 9 << 12 << 50;
        // 333 is a distance, not a match; rowVerdict shows that scores of 100 and 300 count as a
        // miss.
        QTest::newRow("far") << 22 * 3600 << 9 << 12 << 333;
    }
    void scoreTimeAndWeekday()
    {
        QFETCH(int, seconds);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, time);
        SearchAlbum album;
        const int row = album.add(photo_list, QStringLiteral("photo"));
        album.set_first_date(photo_list, row, 1, 9, 2003, seconds); // a Monday
        QCOMPARE(score_time(photo_list, row, from, to), time);
        // Weekday 1 is Monday, the day of the photo. Tuesday is its neighbour and gives 50;
        // Thursday, three days off, gives 0.
        QCOMPARE(score_weekday(photo_list, row, 1), 1);
        QCOMPARE(score_weekday(photo_list, row, 2), 50);
        QCOMPARE(score_weekday(photo_list, row, 4), 0);
    }

    void scoreStatus_data()
    {
        // The value is the choice made in the search: 0, 2 and 5 are compared with the row's
        // status, 100 asks for the secret mark instead.
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("secret");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("ordinary") << 0 << 0 << 0 << 1;
        QTest::newRow("special asked, ordinary") << 0 << 0 << 2 << 0;
        QTest::newRow("special") << 2 << 0 << 2 << 1;
        QTest::newRow("optional") << 5 << 0 << 5 << 1;
        QTest::newRow("secret") << 0 << 1 << 100 << 1;
        QTest::newRow("not secret") << 0 << 0 << 100 << 0;
        // A value outside the known choices restricts nothing: the row scores 1 although its
        // status is 2, not 7.
        QTest::newRow("another value") << 2 << 0 << 7 << 1;
    }
    void scoreStatus()
    {
        QFETCH(int, status);
        QFETCH(int, secret);
        QFETCH(int, value);
        QFETCH(int, expected);
        SearchAlbum album;
        const int row = album.add(person_list, QStringLiteral("person"));
        album.row(person_list, row).status = status;
        album.row(person_list, row).secret = secret;
        QCOMPARE(score_status(person_list, row, value), expected);
    }

    // The two type choices are the two sides of the document-copy mark, for photos and other
    // files only.
    void scoreType_data()
    {
        // The mark has to equal the side that is wanted, so a plain photo is a hit when photos are
        // asked for and a miss when copies are.
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("document_copy");
        QTest::addColumn<int>("doc_copy_wanted");
        QTest::addColumn<int>("expected");
        QTest::newRow("a copy, copies wanted") << int(photo_list) << 1 << 1 << 1;
        QTest::newRow("a photo, copies wanted") << int(photo_list) << 0 << 1 << 0;
        QTest::newRow("a photo, photos wanted") << int(photo_list) << 0 << 0 << 1;
        QTest::newRow("a copy, photos wanted") << int(other_file_list) << 1 << 0 << 0;
        // Mark and wish agree, and the score is still 0, because videos are not among the lists
        // that have this choice.
        QTest::newRow("another list") << int(video_list) << 1 << 1 << 0;
    }
    void scoreType()
    {
        QFETCH(int, list);
        QFETCH(int, document_copy);
        QFETCH(int, doc_copy_wanted);
        QFETCH(int, expected);
        SearchAlbum album;
        const int row = album.add(list, QStringLiteral("file"));
        album.row(list, row).document_copy = document_copy;
        QCOMPARE(score_type(list, row, doc_copy_wanted), expected);
    }

    // Scopes over an archive of 21 lists, each holding one row; list 6 is never searched.
    void candidatesOfTheScopes_data()
    {
        // With scope 0 the list column picks a single list; the numbered scopes here are run with
        // list 0. The last column is the value build_candidates returns: 1 when subject lists, 7
        // and up, are searched, otherwise 0.
        QTest::addColumn<int>("scope");
        QTest::addColumn<int>("list");
        QTest::addColumn<QList<int>>("lists");
        QTest::addColumn<int>("subject_flag");
        QTest::newRow("200 file lists") << 200 << 0 << QList<int>{1, 2, 3, 4, 5} << 0;
        QTest::newRow("2000 file lists") << 2000 << 0 << QList<int>{1, 2, 3, 4, 5} << 0;
        QTest::newRow("300 subject lists")
            << 300 << 0 << QList<int>{7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20} << 1;
        QTest::newRow("400 lists 3 to 5") << 400 << 0 << QList<int>{3, 4, 5} << 0;
        QTest::newRow("500 all lists")
            << 500 << 0 << QList<int>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}
            << 1;
        QTest::newRow("one file list") << 0 << 2 << QList<int>{2} << 0;
        QTest::newRow("one subject list") << 0 << 12 << QList<int>{12} << 1;
        // List 6 does hold a row, so the empty result comes from the list being refused and not
        // from its being empty.
        QTest::newRow("the album list is never searched") << 0 << 6 << QList<int>{} << 0;
    }
    void candidatesOfTheScopes()
    {
        QFETCH(int, scope);
        QFETCH(int, list);
        QFETCH(QList<int>, lists);
        QFETCH(int, subject_flag);
        SearchAlbum album;
        // The expected lists are written out as numbers up to 20. Should the number of lists
        // change, this fails first and points at the table.
        QCOMPARE(list_count, 21);
        QCOMPARE(current_archive().lists.size(), 21);
        // List 0 gets no row and appears in none of the expected results.
        for (int l = 1; l < list_count; ++l)
            album.add(l, QStringLiteral("row of %1").arg(l));
        LIST_BOX candidates;
        QCOMPARE(build_candidates(scope, list, LIST_BOX(), candidates), subject_flag);
        QList<int> found;
        for (int i = 0; i < candidates.count(); ++i) {
            // Each list was given one row, so its only candidate is row 0, and the list numbers
            // alone describe the result.
            QCOMPARE(candidates.item_at(i), 0);
            found << candidates.list_at(i);
        }
        QCOMPARE(found, lists);
    }

    // Rows come in list and row order; a secret row the view hides is never a candidate, nor
    // in a given set.
    void hiddenSecretRowsAreNoCandidates()
    {
        SearchAlbum album;
        album.add_rows(photo_list, QStringLiteral("photo"), 3);
        album.add_rows(video_list, QStringLiteral("video"), 1);
        album.row(photo_list, 1).secret = 1;
        // The filter hides secret rows among the file lists. recount() follows each change of the
        // setting, before candidates are built.
        program_settings().secret_filter_files = 1;
        album.recount();
        LIST_BOX candidates;
        build_candidates(scope_file_lists, 0, LIST_BOX(), candidates);
        // Entries are written as list:row. Photo 1 is secret and drops out; the rows after it keep
        // their own numbers.
        QCOMPARE(entries_of(candidates), (QStringList{"1:0", "1:2", "2:0"}));

        LIST_BOX set;
        // The set mixes usable entries with three that must be dropped: the hidden photo 1, an
        // album row, and photo 9, which does not exist. The two that remain keep the order of the
        // set, not the order of the lists.
        set.add(video_list, 0);
        set.add(photo_list, 1);
        set.add(album_list, 0);
        set.add(photo_list, 0);
        set.add(photo_list, 9);
        QCOMPARE(build_candidates(scope_row_set, 0, set, candidates), 0);
        QCOMPARE(entries_of(candidates), (QStringList{"2:0", "1:0"}));
        // For a given set the returned flag follows the list argument, not the contents: the same
        // set gives 0 with list 0 and 1 with the person list.
        QCOMPARE(build_candidates(scope_row_set, person_list, set, candidates), 1);

        program_settings().secret_filter_files = 0;
        album.recount();
        build_candidates(scope_file_lists, 0, LIST_BOX(), candidates);
        // With the filter off, the secret photo is back: three photos and one video.
        QCOMPARE(candidates.count(), 4);
    }

    // A run sorts the candidates into grades; the grade shown first and the combined set.
    void runSortsIntoGrades_data()
    {
        // Entries are list:row, 7 being the person list and the row the position in titles.
        // first_grade is 1 for absolute and exact together, 2 for absolute, 3 for exact, 4 for
        // approximate and 0 for nothing found.
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("absolute");
        QTest::addColumn<QStringList>("exact");
        QTest::addColumn<QStringList>("approximate");
        QTest::addColumn<int>("first_grade");
        QTest::addColumn<QStringList>("combined");
        // "ИВАН" and "Иван Петров" contain the whole word in some case and are absolute; the three
        // longer surnames merely begin with it and are exact; "ПЁТР" is in no grade. The combined
        // set lists the absolute rows first, then the exact ones.
        QTest::newRow("2 absolute, 3 exact")
            << QStringList{"ИВАНОВ", "ИВАН", "ИВАНОВА", "Иван Петров", "ИВАНОВЫ", "ПЁТР"} << "иван"
            << QStringList{"7:1", "7:3"} << QStringList{"7:0", "7:2", "7:4"} << QStringList{} << 1
            << QStringList{"7:1", "7:3", "7:0", "7:2", "7:4"};
        QTest::newRow("only exact") << QStringList{"ИВАНОВ", "ИВАНОВА"} << "ИВАН" << QStringList{}
                                    << QStringList{"7:0", "7:1"} << QStringList{} << 3 << QStringList{};
        QTest::newRow("only absolute") << QStringList{"ИВАН"} << "ИВАН" << QStringList{"7:0"} << QStringList{}
                                       << QStringList{} << 2 << QStringList{};
        QTest::newRow("approximate") << QStringList{"ИВАП", "ПЁТР"} << "ИВАН" << QStringList{}
                                     << QStringList{} << QStringList{"7:0"} << 4 << QStringList{};
        QTest::newRow("nothing") << QStringList{"ПЁТР"} << "ИВАН" << QStringList{} << QStringList{}
                                 << QStringList{} << 0 << QStringList{};
    }
    void runSortsIntoGrades()
    {
        QFETCH(QStringList, titles);
        QFETCH(QString, text);
        QFETCH(QStringList, absolute);
        QFETCH(QStringList, exact);
        QFETCH(QStringList, approximate);
        QFETCH(int, first_grade);
        QFETCH(QStringList, combined);
        SearchAlbum album;
        for (const QString &title : titles)
            album.add(person_list, title);
        SearchConditions search;
        search.text = text;
        LIST_BOX candidates;
        build_candidates(scope_subject_lists, 0, LIST_BOX(), candidates);
        SearchRun run;
        // The run returns the number of rows found, the sum of the three grades; rows that did not
        // match are not in it.
        QCOMPARE(run.run(search_by_text, candidates, search),
                 absolute.size() + exact.size() + approximate.size());
        // Every candidate keeps a position with its scores, also those that matched nothing.
        QCOMPARE(int(run.positions.size()), titles.size());
        QCOMPARE(entries_of(run.absolute), absolute);
        QCOMPARE(entries_of(run.exact), exact);
        QCOMPARE(entries_of(run.approximate), approximate);
        LIST_BOX together;
        // A leftover entry shows that grade() empties the set: it must be gone even in the rows
        // where no combined set is expected.
        together.add(1, 1);
        QCOMPARE(run.grade(together), first_grade);
        QCOMPARE(entries_of(together), combined);
        // The run is shown under the wait window.
        QCOMPARE(album.messages.shown_wait_texts(), QStringList{QStringLiteral("Осуществляется поиск ...")});
        // The wait window that was opened for the run has to be closed again when it ends.
        QCOMPARE(album.messages.open_waits(), 0);
    }

    // A combined [И] run: only the conditions that take part are scored; the others keep 1.
    void combinedRunScoresWhatTakesPart()
    {
        SearchAlbum album;
        album.add_rows(person_list, QStringLiteral("person"), 2);
        // Three photos share title and hour. This one meets all conditions, the second falls on
        // the wrong weekday, and the third has no references.
        const int hit = album.add(photo_list, QStringLiteral("ВЕЧЕР"));
        album.set_first_date(photo_list, hit, 1, 9, 2003, 20 * 3600); // a Monday
        album.link(photo_list, hit, person_list, 0);
        album.link(photo_list, hit, person_list, 1);
        const int wrong_day = album.add(photo_list, QStringLiteral("ВЕЧЕР"));
        album.set_first_date(photo_list, wrong_day, 4, 9, 2003, 20 * 3600); // a Thursday
        album.link(photo_list, wrong_day, person_list, 0);
        album.link(photo_list, wrong_day, person_list, 1);
        const int no_references = album.add(photo_list, QStringLiteral("ВЕЧЕР"));
        album.set_first_date(photo_list, no_references, 1, 9, 2003, 20 * 3600);

        SearchConditions search;
        // A reference into the search, so later changes through c, such as the switch to [ИЛИ],
        // reach the second run without copying anything back.
        FIND_CONDITIONS &c = search.record;
        c.text_on = 1;
        search.text = QStringLiteral("вечер");
        c.date_on = c.time_on = c.weekday_on = 1;
        c.hour_from = 18;
        c.hour_to = 22;
        c.weekday = 1;
        c.refs_on = c.ref_count_on = 1;
        c.ref_count = 2;
        // The set names person 0 only, while the photo references two persons. The reference score
        // is therefore 2, and it lowers the whole verdict from absolute to exact.
        search.references.add(person_list, 0);
        LIST_BOX candidates;
        build_candidates(scope_file_lists, 0, LIST_BOX(), candidates);
        SearchRun run;
        run.run(search_combined, candidates, search);
        QCOMPARE(entries_of(run.exact), QStringList{QStringLiteral("1:0")}); // references others too
        QCOMPARE(entries_of(run.absolute), QStringList{});
        // Positions stand in candidate order, so 0, 1 and 2 are the three photos as they were
        // added.
        const FIND_POS &first = run.positions[0];
        QCOMPARE(first.text, 1);
        QCOMPARE(first.time, 1);
        QCOMPARE(first.weekday, 1);
        QCOMPARE(first.reference_count, 1);
        QCOMPARE(first.references, 2);
        QCOMPARE(first.date, 1); // not taking part
        QCOMPARE(first.status, 1);
        QCOMPARE(first.type, 1);
        // Thursday is three days from the wanted Monday, beyond the neighbouring day that would
        // still give 50.
        QCOMPARE(run.positions[1].weekday, 0);
        QCOMPARE(run.positions[2].references, 0);

        // [ИЛИ]: what does not take part is absent, one condition suffices.
        c.or_mode = 1;
        // The same run object is used again. With one condition enough, the title alone makes each
        // of the three photos absolute, including the two that failed before.
        run.run(search_combined, candidates, search);
        // The neutral value depends on the mode: 1 lets an [И] pass, but in an [ИЛИ] it would make
        // every row absolute, so here it must be 0.
        QCOMPARE(run.positions[0].date, 0);
        QCOMPARE(entries_of(run.absolute), (QStringList{"1:0", "1:1", "1:2"}));
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The moc file is included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSearchEngine)

#include "tst_searchengine.moc"
