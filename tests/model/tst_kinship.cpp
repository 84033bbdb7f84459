/*
 * Tests the kinship codes, the square matrix that stores them and the checks made before a code is
 * stored. Cell (i, j) tells what person j is to person i, and set_relation_pair fills the opposite
 * cell with the inverse of the code, which depends on the sex of person i. The codec is tested
 * first, then the matrix, then check_relation and check_relation_dates on small archives whose
 * matrix grows together with list 7. Those last checks report through the shared ui object, whose
 * recorded messages and preset answer the tests read and set.
 */
#include <QtTest>

#include <optional>

#include "fakeuserinterface.h"
#include "model/archiverecords.h"
#include "model/inexactdate.h"
#include "model/kinship.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "model/relationcheck.h"

namespace {

// The message window stands in: it answers every message with the default answer, false unless
// a test says otherwise.
std::optional<FakeUserInterface> ui;

constexpr int man = 1;
constexpr int woman = 2;

TOTAL_RELATIONS matrix_of(int n)
{
    TOTAL_RELATIONS matrix;
    resize_relation_matrix(matrix, n);
    return matrix;
}

// Persons of list 7 with a sex and a birth year each (0: birth date not given).
VIC2_BASE archive_of_persons(const QList<QPair<QString, int>> &persons)
{
    VIC2_BASE archive;
    for (const auto &person : persons) {
        VIC2_ELEMENT row;
        row.reset_as(person.first, man);
        // All dates share one day and month, so the year alone decides which is earlier, and equal
        // years give equal dates. With year 0 the date stays as reset_as left it, which birthDates
        // counts on as undefined.
        if (person.second > 0)
            set_exact_date(row.first_date, 1, 6, person.second);
        archive.lists[7].append_row(row);
        // The same index addresses a person in list 7 and in the matrix, so every appended row
        // needs its own matrix row and column.
        relation_add_person(archive.relations);
    }
    return archive;
}

} // namespace

class TestKinship : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around each data row, not just around each slot, so a recorded
    // message or an answer of true cannot reach the next row.
    void init()
    {
        ui.emplace();
        ui->message_answer = false;
        program_settings().internal_error_hidden = 0;
    }
    void cleanup() { ui.reset(); }

    void kindNames()
    {
        // A kind code is the index into this table, 0 to 62, so a name inserted in the middle
        // would change the meaning of every code after it. The pinned positions catch such a
        // shift.
        QCOMPARE(int(kinship_kind_names.size()), 63);
        QCOMPARE(kinship_kind_names[0], QStringLiteral("Не установлено"));
        QCOMPARE(kinship_kind_names[16], QStringLiteral("теща"));
        QCOMPARE(kinship_kind_names[19], QStringLiteral("зять"));
        QCOMPARE(kinship_kind_names[39], QStringLiteral("брат    (1/2) - по матери"));
        QCOMPARE(kinship_kind_names[40], QStringLiteral("сестра  (1/2) - по матери"));
        QCOMPARE(kinship_kind_names[62], QStringLiteral("Бывшая свекровь"));
    }

    // A code is read in decimal places from the right: two for the kind, two for the second kind,
    // three single digits, then the flags as a sum of powers of two. So 9871205 splits into 05, 12
    // and 987 with no flags. The result is 0 for no relation, 1 for a kind alone, 2 with a second
    // kind and 3 with a flag, even if a second kind is there too.
    void decode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("secondKind");
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("flagBits");
        QTest::newRow("zero") << 0 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("negative") << -5 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("plain kind") << 57 << 1 << 57 << 0 << 0 << 0;
        QTest::newRow("two kinds") << 1203 << 2 << 3 << 12 << 0 << 0;
        QTest::newRow("flag 1") << 10000001 << 3 << 1 << 0 << 0 << 1;
        QTest::newRow("digits") << 9871205 << 2 << 5 << 12 << 987 << 0;
        // Every place is at its maximum: 127 * 10000000 + 9999999 = 1279999999, which still fits a
        // 32-bit int.
        QTest::newRow("all flags") << 1279999999 << 3 << 99 << 99 << 999 << 127;
    }
    void decode()
    {
        QFETCH(int, code);
        QFETCH(int, result);
        QFETCH(int, kind);
        QFETCH(int, secondKind);
        QFETCH(int, digits);
        QFETCH(int, flagBits);
        // Starting from -1 shows that the kind is written even when the code is zero or negative.
        int k = -1;
        RELATION_FIELDS fields;
        QCOMPARE(relation_decode(code, k, fields), result);
        QCOMPARE(k, kind);
        QCOMPARE(fields.second_kind, secondKind);
        QCOMPARE(fields.digit_c * 100 + fields.digit_b * 10 + fields.digit_a, digits);
        int bits = 0;
        for (int bit = 0; bit < 7; ++bit) {
            // A set flag holds its own weight rather than 1, so flags[2] is either 0 or 4 and the
            // weights can be combined directly.
            QVERIFY(fields.flags[bit] == 0 || fields.flags[bit] == 1 << bit);
            bits |= fields.flags[bit];
        }
        QCOMPARE(bits, flagBits);
        // A negative code decodes to all zeros and cannot be rebuilt, so the round trip is tried
        // for positive codes alone.
        if (code > 0)
            QCOMPARE(relation_encode(k, fields), code);

        // The shorter overload must agree with the full one on the result and on both kinds.
        int shortKind = -1;
        int shortSecond = -1;
        QCOMPARE(relation_decode(code, shortKind, shortSecond), result);
        QCOMPARE(shortKind, kind);
        QCOMPARE(shortSecond, secondKind);
    }

    void encodeKeepsFieldsApart()
    {
        QCOMPARE(relation_encode(3, 12), 1203);
        RELATION_FIELDS fields;
        fields.second_kind = 250; // beyond its two digits: held at 99, never spilling over
        fields.digit_a = -3;
        fields.flags[2] = 1; // any nonzero value counts as set
        // Kind 1 stays, the second kind held at 99 gives 9900, the negative digit counts as 0, and
        // flags[2] adds its weight 4 times 10000000.
        QCOMPARE(relation_encode(1, fields), 1 + 9900 + 40000000);
    }

    // The sex is that of the person who has the relative, because the inverse names that person:
    // whoever has a son (1) is his father (3) if a man, his mother (4) if a woman. The inverse is
    // 0 when the pair of sex and kind has none, as with the husband of a man, when the sex is not
    // given, or when the kind is beyond the table.
    void inverseKind_data()
    {
        QTest::addColumn<int>("sex");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("inverse");
        QTest::newRow("son of a man") << man << 1 << 3;
        QTest::newRow("son of a woman") << woman << 1 << 4;
        QTest::newRow("husband of a woman") << woman << 11 << 12;
        QTest::newRow("husband of a man") << man << 11 << 0;
        QTest::newRow("mother-in-law of a man") << man << 16 << 19;
        QTest::newRow("husband's sister of a woman") << woman << 26 << 50;
        QTest::newRow("cousin's wife of a woman") << woman << 52 << 31;
        QTest::newRow("special") << woman << 58 << 58;
        QTest::newRow("former father-in-law") << man << 59 << 0;
        QTest::newRow("sex not given") << 0 << 1 << 0;
        QTest::newRow("kind 0") << man << 0 << 0;
        QTest::newRow("beyond the table") << man << 99 << 0;
    }
    void inverseKind()
    {
        QFETCH(int, sex);
        QFETCH(int, kind);
        QFETCH(int, inverse);
        QCOMPARE(relation_inverse_kind(sex, kind), inverse);
    }

    // Each of the two kinds is inverted by itself and put back in its place. For a man 1203 gives
    // 3 -> 1 and 12 -> 11, hence 1101; for a woman 3 -> 2, while 12 has no inverse and becomes 0,
    // hence 2. Flags and digits are not carried into the inverse.
    void inverseCode_data()
    {
        QTest::addColumn<int>("sex");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("inverse");
        QTest::newRow("father and wife, man") << man << 1203 << 1101;
        QTest::newRow("father and wife, woman") << woman << 1203 << 2;
        QTest::newRow("flag dropped, man") << man << 10001203 << 1101;
        QTest::newRow("flag dropped, woman") << woman << 10001203 << 2;
        QTest::newRow("digits dropped") << man << 9870001 << 3;
        QTest::newRow("plain kind") << woman << 5 << 6;
        QTest::newRow("no relation") << man << 0 << 0;
    }
    void inverseCode()
    {
        QFETCH(int, sex);
        QFETCH(int, code);
        QFETCH(int, inverse);
        QCOMPARE(relation_inverse_code(sex, code), inverse);
    }

    void setPair_data()
    {
        QTest::addColumn<int>("sex");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("reverse");
        QTest::newRow("теща from a man gives зять") << man << 16 << 19;
        QTest::newRow("сестра мужа from a woman gives жена брата") << woman << 26 << 50;
        QTest::newRow("муж from a woman gives жена") << woman << 11 << 12;
        QTest::newRow("муж from a man clears the reverse") << man << 11 << 0;
    }
    void setPair()
    {
        QFETCH(int, sex);
        QFETCH(int, code);
        QFETCH(int, reverse);
        TOTAL_RELATIONS matrix = matrix_of(3);
        // Without this value, a reverse cell cleared to 0 would look the same as one that was
        // never written.
        set_relation_cell(matrix, 2, 0, 77); // the reverse cell starts filled
        set_relation_pair(matrix, 0, 2, sex, code);
        QCOMPARE(relation_cell(matrix, 0, 2), code);
        QCOMPARE(relation_cell(matrix, 2, 0), reverse);
        QCOMPARE(relation_cell(matrix, 1, 1), 0);
        int kind = -1;
        int second = -1;
        // This call returns the code of the cell itself, unlike relation_decode, which returns a
        // result from 0 to 3.
        QCOMPARE(decode_relation_cell(matrix, 0, 2, kind, second), code);
        QCOMPARE(second, 0);
    }

    void setCellRefusals()
    {
        TOTAL_RELATIONS matrix = matrix_of(2);
        set_relation_cell(matrix, 0, 1, -4);
        QCOMPARE(relation_cell(matrix, 0, 1), 0);
        // A valid code goes in first, so the 0 read afterwards proves that a negative code
        // overwrites the cell instead of being ignored.
        set_relation_cell(matrix, 0, 1, 5);
        set_relation_cell(matrix, 0, 1, -4); // a negative code stores 0
        QCOMPARE(relation_cell(matrix, 0, 1), 0);

        const TOTAL_RELATIONS before = matrix;
        // Writes outside the matrix change nothing and reads outside it give 0, so the value alone
        // does not tell a bad index from an unset relation.
        set_relation_cell(matrix, 2, 0, 5);
        set_relation_cell(matrix, 0, -1, 5);
        QCOMPARE(matrix, before);
        QCOMPARE(relation_cell(matrix, 5, 5), 0);
        QCOMPARE(relation_cell(matrix, -1, 0), 0);

        matrix.count = 3; // count differs from the size: nothing is set
        set_relation_cell(matrix, 0, 1, 5);
        QCOMPARE(relation_cell(matrix, 0, 1), 0);
        // The refresh takes the count from the real number of rows and returns it.
        QCOMPARE(relation_count_refresh(matrix), 2);
        QCOMPARE(matrix.count, 2);
    }

    void growAndShrink()
    {
        TOTAL_RELATIONS matrix = matrix_of(3);
        QCOMPARE(matrix.count, 3);
        // Each cell gets a value that names its place, such as 22 for (2, 1), so a cell that ends
        // up in the wrong place shows at once.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                set_relation_cell(matrix, i, j, 10 * i + j + 1);

        TOTAL_RELATIONS copy = matrix;
        relation_add_person(copy);
        QCOMPARE(copy.count, 4);
        QCOMPARE(copy.rows.size(), 4);
        for (const VIC2_RELATION &row : copy.rows)
            QCOMPARE(int(row.cells.size()), 4);
        // Growth adds the new row and column at the end, filled with 0, and the old cells keep
        // their places.
        QCOMPARE(relation_cell(copy, 3, 3), 0);
        QCOMPARE(relation_cell(copy, 2, 1), 22);
        QCOMPARE(matrix.rows.size(), 3); // the copy is its own

        // Deleting a person takes out both the row and the column, so with person 0 gone each
        // remaining cell moves up and left by one: 22 goes from (2, 1) to (1, 0).
        relation_delete_row(matrix, 0);
        QCOMPARE(matrix.count, 2);
        QCOMPARE(relation_cell(matrix, 0, 0), 12); // old (1, 1)
        QCOMPARE(relation_cell(matrix, 0, 1), 13); // old (1, 2)
        QCOMPARE(relation_cell(matrix, 1, 0), 22); // old (2, 1)
        QCOMPARE(relation_cell(matrix, 1, 1), 23);
        for (const VIC2_RELATION &row : matrix.rows)
            QCOMPARE(int(row.cells.size()), 2);

        // Index 2 now equals the count, so both calls are outside the matrix and leave it alone.
        relation_delete_row(matrix, 2);
        relation_delete_row(matrix, -1);
        QCOMPARE(matrix.count, 2);

        // Size 0 is a valid state, and a matrix emptied this way can grow again.
        QCOMPARE(resize_relation_matrix(matrix, 0), 0);
        QVERIFY(matrix.rows.isEmpty());
        relation_add_person(matrix);
        QCOMPARE(matrix.count, 1);
        QCOMPARE(relation_cell(matrix, 0, 0), 0);
    }

    void uniqueKindRefused_data()
    {
        QTest::addColumn<int>("firstFather");
        QTest::addColumn<int>("secondFather");
        QTest::newRow("another person") << 1 << 2;
        QTest::newRow("the same person") << 1 << 1;
    }
    void uniqueKindRefused()
    {
        QFETCH(int, firstFather);
        QFETCH(int, secondFather);
        VIC2_BASE archive = archive_of_persons({{"Иван", 0}, {"Пётр", 0}, {"Павел", 0}});
        // check_relation judges but does not store. The father becomes known to the next check
        // through the set_relation_pair call below.
        QCOMPARE(check_relation(archive, 0, firstFather, 3, true), 1);
        set_relation_pair(archive.relations, 0, firstFather, man, 3);
        QVERIFY(ui->messages.isEmpty());

        QCOMPARE(check_relation(archive, 0, secondFather, 3, true), 0);
        QCOMPARE(ui->messages.size(), 1);
        QCOMPARE(ui->messages[0].caption, QStringLiteral("Ошибка установки типа родственной связи"));
        // The message names the father already set, not the one being refused.
        const QString father = firstFather == 1 ? QStringLiteral("Пётр") : QStringLiteral("Павел");
        QCOMPARE(ui->messages[0].text,
                 QStringLiteral("Данный тип связи может быть только единственным,\n"
                                "но у Вас он уже установлен:\nдля Иван\n")
                     + father
                     + QStringLiteral("\nявляется отец.\nСначала измените уже установленную связь\n"));

        // With false as the last argument the refusal is silent, so the message count stays at 1.
        QCOMPARE(check_relation(archive, 0, secondFather, 3, false), 0);
        QCOMPARE(ui->messages.size(), 1);
        QCOMPARE(check_relation(archive, 0, secondFather, 5, false), 1); // brothers are not unique
    }

    // A descendant has to be born strictly after person i and a father strictly before; equal
    // dates are doubtful as well. An undefined date raises no doubt, and neither does a kind such
    // as brother, which sets no order of birth.
    void birthDates_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("yearOfI");
        QTest::addColumn<int>("yearOfJ");
        QTest::addColumn<bool>("asked");
        QTest::newRow("son born after") << 1 << 1950 << 1975 << false;
        QTest::newRow("son born before") << 1 << 1950 << 1940 << true;
        QTest::newRow("son born the same day") << 1 << 1950 << 1950 << true;
        QTest::newRow("son's birth undefined") << 1 << 1950 << 0 << false;
        QTest::newRow("father born before") << 3 << 1975 << 1950 << false;
        QTest::newRow("father born after") << 3 << 1950 << 1975 << true;
        QTest::newRow("great-grandson born before") << 45 << 1950 << 1900 << true;
        QTest::newRow("brother: never doubtful") << 5 << 1950 << 1940 << false;
    }
    void birthDates()
    {
        QFETCH(int, code);
        QFETCH(int, yearOfI);
        QFETCH(int, yearOfJ);
        QFETCH(bool, asked);
        VIC2_BASE archive = archive_of_persons({{"Иван", yearOfI}, {"Пётр", yearOfJ}});

        // With messages turned off nobody can confirm a doubtful date, so check_relation refuses
        // it outright.
        QCOMPARE(check_relation(archive, 0, 1, code, false), asked ? 0 : 1);
        QVERIFY(ui->messages.isEmpty());

        ui->message_answer = true;
        // check_relation_dates leaves the decision to the user: a doubtful pair passes or fails by
        // the answer, while a plausible one passes without a question, whatever answer is preset.
        // Two calls therefore give two messages or none.
        QCOMPARE(check_relation_dates(archive, 0, 1, code), 1);
        ui->message_answer = false;
        QCOMPARE(check_relation_dates(archive, 0, 1, code), asked ? 0 : 1);
        QCOMPARE(ui->messages.size(), asked ? 2 : 0);
        if (asked) {
            QCOMPARE(ui->messages[0].style, 2);
            QCOMPARE(ui->messages[0].ok_text, QStringLiteral("Установить\nродственную связь"));
            QCOMPARE(ui->messages[0].cancel_text, QStringLiteral("Отмена"));
            const QList<VIC2_ELEMENT> &rows = archive.lists[7].rows;
            // Person i comes first, and the kind name goes with person j. The code can index the
            // names directly because the rows of this test use plain kinds without a second kind,
            // digits or flags.
            QCOMPARE(ui->messages[0].text,
                     QStringLiteral("Дата рождения Иван\n") + date_display_text(rows[0].first_date)
                         + QStringLiteral("\nДата рождения (") + kinship_kind_names[code]
                         + QStringLiteral(") Пётр\n") + date_display_text(rows[1].first_date)
                         + QStringLiteral("\n\n"));
        }
    }

    void personsOutsideTheListAreRefused()
    {
        VIC2_BASE archive = archive_of_persons({{"Иван", 0}});
        // The archive has one person, so 1 and -1 are both outside it. The refusal is silent even
        // though messages are allowed here.
        QCOMPARE(check_relation(archive, 0, 1, 5, true), 0);
        QCOMPARE(check_relation(archive, -1, 0, 5, true), 0);
        QVERIFY(ui->messages.isEmpty());
    }
};

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc include
// below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestKinship)
#include "tst_kinship.moc"
