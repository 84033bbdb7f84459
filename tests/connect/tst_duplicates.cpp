/*
 * Checks which photos the search by name, size, references, date and time puts together, and what
 * deleting one of them does to the rows, the groups and the file on disk. Before each test a fresh
 * Album with two persons is opened and the connection editor over it; make_rows then supplies the
 * photos. The grouping rules are tested on the finder directly, the rest through the page's lists,
 * labels and buttons. A member has to be selected and shown before the delete button is pressed,
 * and the answers to its questions are queued before the click. The deletion is also run in child
 * processes that are killed, after which the information file is read again. The last test
 * exchanges the fixture Album for the sample one and goes from copying a folder to deleting the
 * copy.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <csignal>
#include <memory>
#include <vector>

#include "albumlinkways.h"
#include "app/program.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/filemanager/copypanel.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connect/duplicates/comparepage.h"
#include "connect/duplicates/duplicatefinder.h"
#include "connect/pagestate/connectionoptions.h"
#include "childprocess.h"
#include "connectioneditorprogram.h"
#include "editoroveralbum.h"
#include "drivefakes.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "model/archiveoperations_rowaccess.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/infofile.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/inexactdate.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "model/programsettings.h"
#include "model/rowrecords.h"
#include "services/editstringwindow.h"
#include "services/modaldriver.h"
#include "shell/mainwindow.h"
#include "shell/windows/connectwindows.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/windowrequests.h"
#include "windowshots.h"

namespace {

using Editor = TFormADD_EImage;
using Groups = std::vector<std::vector<int>>;
using RowNumbers = std::vector<int>;

// One photo row of a table: its file (below the Album), its first date and what it references.
// Dates: "" none, "d" the 5th of June 2001, "d2" the 6th, "m" June 2001, "dt" the 5th at 10:00.
struct DuplicateRow
{
    // Declaring the other constructor suppresses the implicit default one, which the meta type
    // system needs to make an empty value.
    DuplicateRow() = default;
    DuplicateRow(const char *file, const char *date = "", int person = -1)
        : file(QString::fromUtf8(file))
        , date(QString::fromUtf8(date))
        , person(person)
    {
    }

    QString file;
    QString date;
    // A row number in the person list; -1 means no reference, and make_rows skips it.
    int person = -1;
};

// Starts from a full date and alters one part of it, so "m" and "dt" differ from "d" in a single
// property. An empty kind returns the date as constructed.
VIC2_DATE date_of(const QString &kind)
{
    VIC2_DATE date;
    if (kind.isEmpty())
        return date;
    set_exact_date(date, kind == QLatin1String("d2") ? 6 : 5, 6, 2001);
    // The day set above stays in the value; the precision alone marks it as a month.
    if (kind == QLatin1String("m"))
        date.from.precision = date_precision_month;
    // Seconds since midnight, 36000 for ten o'clock. The day equals that of "d", so these two
    // kinds differ in the time alone.
    if (kind == QLatin1String("dt"))
        date.time_seconds = 10 * 3600;
    return date;
}

} // namespace

// QTest carries column values in QVariant, so each type used in addColumn and QFETCH has to be a
// declared meta type. The macro specialises a Qt template and therefore stands outside the unnamed
// namespace.
Q_DECLARE_METATYPE(DuplicateRow)
Q_DECLARE_METATYPE(DuplicateCriteria)
Q_DECLARE_METATYPE(Groups)
Q_DECLARE_METATYPE(RowNumbers)

// The duplicate finder and its compare page on the connection editor's service tab, in the
// program as build_program makes it, over a fixture Album whose photo rows the test makes.
class TestDuplicates : public QObject, EditorOverAlbum
{
    Q_OBJECT

    ComparePage *page() const { return editor()->compare_page(); }

    // Expects an empty photo list: the expected row numbers in the tests, and the second loop
    // here, take the position in rows as the row number in the Album.
    void make_rows(const QList<DuplicateRow> &rows)
    {
        for (const DuplicateRow &wanted : rows) {
            const int row = album->add_file_row(photo_list, wanted.file, wanted.file);
            archive_row(photo_list, row)->first_date = date_of(wanted.date);
        }
        // Here the position in rows serves as the row number, unlike above, where add_file_row
        // returns it.
        for (int row = 0; row < rows.size(); ++row)
            if (rows[row].person >= 0)
                archive_row(photo_list, row)->add_reference(person_list, rows[row].person);
        // The dates and references were written straight into the rows, so the index is dropped
        // rather than left standing from before the change.
        drop_attached_file_index();
    }

    void choose(const DuplicateCriteria &criteria)
    {
        // Pairs each box with its criterion; a criterion added to DuplicateCriteria needs its box
        // here, or it keeps the state the previous test left.
        const std::pair<const char *, bool> boxes[] = {{"CB_name", criteria.name},
                                                       {"CB_size", criteria.size},
                                                       {"CB_ref", criteria.references},
                                                       {"CB_date", criteria.date},
                                                       {"CB_time", criteria.time}};
        for (const auto &[name, on] : boxes)
            control<QCheckBox>(name)->setChecked(on);
        // setChecked emits no clicked signal, so the button's state is brought up to date
        // explicitly.
        page()->UpdateFindButton();
    }

    // The rows of each entry of a list widget.
    static std::vector<int> rows_of(LBIEMV *list)
    {
        std::vector<int> rows;
        // Entries are read in the order shown, and count() bounds the index into rows, so the
        // result can be compared with an expected order.
        for (int i = 0; i < list->count(); ++i)
            rows.push_back(list->rows[size_t(i)]);
        return rows;
    }

private slots:
    void initTestCase() { start_program(); }
    void cleanupTestCase() { end_program(); }

    void init()
    {
        fixture::AlbumOptions options;
        // Two persons make the numbers 0 and 1 valid in DuplicateRow::person.
        options.persons = 2;
        QVERIFY(open_album(options));
        connect_windows().open_connection_editor_at(0, 0, QString());
        // The options are put back to their defaults, so a test does not depend on those an
        // earlier one left.
        editor()->state.options = ConnectionOptions();
        // The page keeps its boxes from one opening to the next: each test starts from the first ones.
        choose(DuplicateCriteria());
        page()->ResetComparePanel();
    }

    void cleanup()
    {
        close_album();
    }

    // The groups the finder makes: rows are compared with a group's first row, in row order.
    void groups_data()
    {
        QTest::addColumn<QList<DuplicateRow>>("rows");
        QTest::addColumn<DuplicateCriteria>("criteria");
        QTest::addColumn<Groups>("groups"); // the groups of more than one row
        QTest::addColumn<int>("found");
        // A default DuplicateCriteria has the name criterion on. This one is used as it is, while
        // date and references below switch the name off first.
        DuplicateCriteria name;
        DuplicateCriteria date;
        date.name = false;
        date.date = true;
        DuplicateCriteria name_and_time = name;
        name_and_time.time = true;
        DuplicateCriteria references;
        references.name = false;
        references.references = true;
        QTest::newRow("one name in two letter cases")
            << QList<DuplicateRow>{{"one/a.jpg"}, {"two/A.JPG"}, {"two/b.jpg"}} << name << Groups{{0, 1}} << 1;
        // The count is of matches beyond the first row of a group: three equal rows give 2, not 3.
        QTest::newRow("three equal names")
            << QList<DuplicateRow>{{"one/a.jpg"}, {"two/a.jpg"}, {"three/a.jpg"}} << name << Groups{{0, 1, 2}} << 2;
        // Rows 0 and 1 hold the same month and still form no group. Rows 2 and 3 share the 5th,
        // and row 4 on the 6th stays alone, which leaves {2, 3} and one match.
        QTest::newRow("a month starts no group")
            << QList<DuplicateRow>{{"a.jpg", "m"}, {"b.jpg", "m"}, {"c.jpg", "d"}, {"d.jpg", "d"}, {"e.jpg", "d2"}}
            << date << Groups{{2, 3}} << 1;
        // All three share name and day. Rows 0 and 2 also share ten o'clock, while row 1 has no
        // time and falls out.
        QTest::newRow("the time of day") << QList<DuplicateRow>{{"x/a.jpg", "dt"}, {"y/a.jpg", "d"}, {"z/a.jpg", "dt"}}
                                         << name_and_time << Groups{{0, 2}} << 1;
        // Rows 0 and 2 refer to person 0 and row 1 to person 1, so the names, all different, play
        // no part.
        QTest::newRow("references") << QList<DuplicateRow>{{"a.jpg", "", 0}, {"b.jpg", "", 1}, {"c.jpg", "", 0}}
                                    << references << Groups{{0, 2}} << 1;
        QTest::newRow("nothing alike") << QList<DuplicateRow>{{"a.jpg"}, {"b.jpg"}} << name << Groups{} << 0;
    }
    void groups()
    {
        QFETCH(QList<DuplicateRow>, rows);
        QFETCH(DuplicateCriteria, criteria);
        QFETCH(Groups, groups);
        QFETCH(int, found);
        make_rows(rows);
        const DuplicateSearch search = find_duplicate_photos(criteria);
        Groups made;
        // group_starts() yields indexes into search.groups, not row numbers, hence the second
        // lookup.
        for (const int start : search.group_starts())
            made.push_back(search.groups[size_t(start)]);
        QCOMPARE(made, groups);
        QCOMPARE(search.found, found);
    }

    // What the page shows after a search.
    void searching_data()
    {
        QTest::addColumn<QList<DuplicateRow>>("rows");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("three equal names") << QList<DuplicateRow>{{"one/a.jpg"}, {"two/a.jpg"}, {"three/a.jpg"}}
                                           << "Найденные совпадения   (2)" << QStringList();
        QTest::newRow("nothing found") << QList<DuplicateRow>{{"a.jpg"}, {"b.jpg"}} << ""
                                       << QStringList{QStringLiteral("Совпадения не обнаружены")};
    }
    void searching()
    {
        QFETCH(QList<DuplicateRow>, rows);
        QFETCH(QString, result);
        QFETCH(QStringList, messages);
        make_rows(rows);
        // A precondition from init: the search below relies on the name box being on.
        QVERIFY(control<QCheckBox>("CB_name")->isChecked());
        control<QToolButton>("SB_Find_compare")->click();
        // The fetched local variable hides the member of the same name, so the recorder is reached
        // through this.
        QCOMPARE(this->messages->texts(), messages);
        QCOMPARE(control<QLabel>("Label45")->text(), result);
        // The list has one entry for a group, not for a match: three equal names give the count 2
        // in the label but a single entry.
        QCOMPARE(page()->groups_list()->count(), result.isEmpty() ? 0 : 1);
    }

    // Files whose size cannot be read match nothing and are named once, together.
    void unreadableSizesAreNamedOnce()
    {
        make_rows({{"one/a.jpg"}, {"two/a.jpg"}, {"three/a.jpg"}});
        // Rows 0 and 1 lose their files and would match each other if two unreadable sizes counted
        // as equal. Row 2 stays readable but has no partner left.
        QVERIFY(QFile::remove(row_file_path(photo_list, 0)));
        QVERIFY(QFile::remove(row_file_path(photo_list, 1)));
        DuplicateCriteria criteria;
        criteria.size = true;
        choose(criteria);
        control<QToolButton>("SB_Find_compare")->click();
        // The first message holds both paths under one heading, in row order; the second reports
        // the empty result.
        QCOMPARE(messages->texts(),
                 (QStringList{QStringLiteral("Ошибка определения размера файла\n") + row_file_path(photo_list, 0)
                                  + QLatin1Char('\n') + row_file_path(photo_list, 1),
                              QStringLiteral("Совпадения не обнаружены")}));
    }

    // The start button wants one criterion at least.
    void theStartButtonWantsACriterion()
    {
        choose(DuplicateCriteria{false, false, false, false, false});
        QVERIFY(!control<QToolButton>("SB_Find_compare")->isEnabled());
        // click() acts as the user does, and UpdateFindButton is not called here: the box itself
        // has to bring the button back.
        control<QCheckBox>("CB_time")->click();
        QVERIFY(control<QToolButton>("SB_Find_compare")->isEnabled());
    }

    // A member whose references differ from the group's first row says so.
    void referencesOfAMember_data()
    {
        QTest::addColumn<int>("second_person");
        QTest::addColumn<QString>("text");
        QTest::newRow("the same references") << 0 << "Ссылки совпадают";
        QTest::newRow("other references") << 1 << "Ссылки НЕ СОВПАДАЮТ";
        QTest::newRow("no references") << -1 << "Ссылки НЕ СОВПАДАЮТ";
    }
    void referencesOfAMember()
    {
        QFETCH(int, second_person);
        QFETCH(QString, text);
        // Both photos share a name, so they form a group whatever they refer to; the second one's
        // person is the only thing that varies.
        make_rows({{"one/a.jpg", "", 0}, {"two/a.jpg", "", second_person}});
        // One call fills the groups list and also the members of the first group, which is why the
        // members can be checked straight away.
        page()->FindDuplicates();
        QCOMPARE(page()->members_list()->count(), 2);
        // Entry 0 is the group's first row, the one compared against; entry 1 is the first that
        // can differ from it.
        page()->members_list()->select_entry(1);
        page()->ShowCompareMember();
        QCOMPARE(control<QLabel>("LabelCompareREF")->text(), text);
        // The number belongs to the selected member: 1 for person 0 or 1, and 0 for -1.
        QCOMPARE(control<QLabel>("Label_CMP_4")->text(),
                 QStringLiteral("Число ссылок = ") + QString::number(second_person >= 0 ? 1 : 0));
        QVERIFY(control<QToolButton>("SpeedButton29")->isEnabled());
    }

    // Deleting a member: the row leaves the archive and the groups after it move down; its file
    // goes only when the user says so and no other row keeps it.
    void deletingAMember_data()
    {
        QTest::addColumn<int>("member"); // of the first group
        QTest::addColumn<bool>("delete_file");
        QTest::addColumn<Groups>("groups"); // the groups of more than one row afterwards
        QTest::addColumn<RowNumbers>("entries"); // the groups list's rows afterwards
        // The groups are {0, 2} and {1, 3}. Without row 0 the first shrinks to one row and loses
        // its entry, and the second moves down to {0, 2}, listed by its first row 0.
        QTest::newRow("the first row, its file kept") << 0 << false << Groups{{0, 2}} << RowNumbers{0};
        // Without row 2 the first group keeps row 0 alone, and its entry stays in the list. The
        // second, {1, 3}, becomes {1, 2}, so the entries remain 0 and 1.
        QTest::newRow("the second row, its file deleted") << 1 << true << Groups{{1, 2}} << RowNumbers{0, 1};
    }
    void deletingAMember()
    {
        QFETCH(int, member);
        QFETCH(bool, delete_file);
        QFETCH(Groups, groups);
        QFETCH(RowNumbers, entries);
        make_rows({{"one/x.jpg"}, {"one/y.jpg"}, {"two/x.jpg"}, {"two/y.jpg"}});
        const int rows_before = row_count(photo_list);
        page()->FindDuplicates();
        QCOMPARE(rows_of(page()->groups_list()), (RowNumbers{0, 1}));
        page()->members_list()->select_entry(member);
        page()->ShowCompareMember();
        // Row and path are taken before the click, because afterwards the same number belongs to
        // another photo or to none.
        const int row = page()->members_list()->rows[size_t(member)];
        const QString file = row_file_path(photo_list, row);
        messages->answer(true); // disconnect
        // The answers are used in the order queued: first the disconnection, then the file.
        messages->answer(delete_file);

        control<QToolButton>("SpeedButton29")->click();

        // Both questions are asked in either case; the second answer decides about the file alone.
        QCOMPARE(messages->captions(), (QStringList{QStringLiteral("Отключить от Альбома|Отмена"),
                                                    QStringLiteral("Уничтожить файл|Отмена")}));
        QCOMPARE(row_count(photo_list), rows_before - 1);
        QCOMPARE(QFile::exists(file), !delete_file);
        Groups left;
        // A group reduced to one row stays in groups(), so such groups are filtered out before
        // comparing.
        for (size_t i = 0; i < page()->groups().size(); ++i)
            if (page()->groups()[i].size() > 1)
                left.push_back(page()->groups()[i]);
        QCOMPARE(left, groups);
        QCOMPARE(rows_of(page()->groups_list()), entries);
    }

    // Deleting a member with its file, to the trash or outright, the program ended (SIGKILL) right
    // after the click, just before the information file is written, or at a seeded moment during
    // it: the Album read again as the next start reads it has no row at a file that is gone, and
    // each file is in one of its places.
    void aKilledDeletionLeavesNoRowAtATrashedFile_data()
    {
        QTest::addColumn<bool>("to_trash");
        QTest::newRow("to the trash") << true;
        QTest::newRow("outright") << false;
    }
    void aKilledDeletionLeavesNoRowAtATrashedFile()
    {
        QFETCH(bool, to_trash);
        const int trash_setting = program_settings().delete_to_recycle_bin;
        program_settings().delete_to_recycle_bin = to_trash;
        // A failing QCOMPARE or QVERIFY returns from the function at once; the guard restores the
        // setting on that way out too.
        const auto setting_back
            = qScopeGuard([trash_setting] { program_settings().delete_to_recycle_bin = trash_setting; });
        make_rows({{"one/x.jpg"}, {"one/y.jpg"}, {"two/x.jpg"}, {"two/y.jpg"}});
        QCOMPARE(save_current_archive(), 1);
        // A copy of the whole archive in memory, from which each round below starts again.
        const VIC2_BASE four_rows = current_archive();
        const QString info_file = current_archive().info_file_path;
        const QString trash
            = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/Trash/files/");
        // Runs inside a child process, so the rows it removes are gone in the child's memory only.
        // The files on disk are shared with the parent. SIGKILL cannot be caught, so no destructor
        // or pending write gets a chance to finish the work.
        const auto delete_member = [this](bool kill_after) {
            page()->FindDuplicates();
            page()->members_list()->select_entry(1);
            page()->ShowCompareMember();
            messages->answer(true); // disconnect
            messages->answer(true); // and delete the file
            control<QToolButton>("SpeedButton29")->click();
            if (kill_after)
                ::kill(::getpid(), SIGKILL);
            return 0;
        };
        // Just before the information file is written: the file went already.
        const auto killed_at_the_save = [&] {
            // The pending refresh makes the save emit refresh_main_window, and the connected
            // handler kills the process there. Both are set up within the child and do not reach
            // the parent.
            program_settings().video_refresh_pending = 1;
            QObject::connect(&storage_window_requests(), &StorageWindowRequests::refresh_main_window,
                             [] { ::kill(::getpid(), SIGKILL); });
            return delete_member(false);
        };
        QElapsedTimer clock;
        clock.start();
        // An undisturbed deletion is timed first, in microseconds; the random moments below are
        // drawn from that span.
        QCOMPARE(run_in_child([&] { return delete_member(false); }, 60), 0);
        const qint64 uncut = clock.nsecsElapsed() / 1000;
        // With a fixed seed the draws repeat from run to run and vary only with the measured time.
        QRandomGenerator random(20261215);
        for (int point = 0; point < 7; ++point) {
            // Each round begins alike: an empty trash, all four files present, four rows in memory
            // and in the information file. The timed run has already removed a file, so even the
            // first round needs this.
            QDir(trash).removeRecursively();
            for (const char *file : {"one/x.jpg", "one/y.jpg", "two/x.jpg", "two/y.jpg"})
                if (!QFileInfo::exists(album->album() + QLatin1String(file)))
                    fixture::FixtureAlbum::make_file(album->album() + QLatin1String(file));
            // The previous round read the child's result into the current archive, which may have
            // left three rows in it.
            current_archive() = four_rows;
            drop_attached_file_index();
            QCOMPARE(save_current_archive(), 1);
            // Points 0 and 1 give the markers -1 (killed after the click) and -2 (killed at the
            // save). Points 2 to 6 give a delay from 0 up to, but not including, the measured
            // time.
            const qint64 after = point <= 1 ? -point - 1 : qint64(random.bounded(quint32(uncut)));
            const auto uncut_member = [&] { return delete_member(false); };
            const int ended = after == -1 ? run_in_child([&] { return delete_member(true); }, 60)
                : after == -2             ? run_in_child(killed_at_the_save, 60)
                                          : run_in_child_killed_after(uncut_member, after);
            const QString where = QStringLiteral("killed at %1").arg(after);
            // An exit with 0 is accepted because a random moment can fall after the child has
            // finished.
            QVERIFY2(ended == -SIGKILL || ended == 0, qPrintable(where));
            // At the save the kill is certain if the handler runs; an exit with 0 would mean that
            // this moment was not reached.
            if (after == -2)
                QCOMPARE(ended, -SIGKILL);
            // Read as the next start reads it: what the killed deletion left is settled.
            drop_attached_file_index();
            QCOMPARE(read_archive_file(current_archive(), info_file), 1);
            drop_attached_file_index();
            // The second read goes into an archive of its own, and the checks below use this one
            // rather than the program's current archive.
            VIC2_BASE read;
            QCOMPARE(read_archive_file(read, info_file), 1);
            const int rows = archive_access::list_at(read, photo_list)->row_count();
            for (int row = 0; row < rows; ++row) {
                const QString path = full_file_path(read, photo_list, row);
                QVERIFY2(QFileInfo(path).isFile(),
                         qPrintable(where + QStringLiteral(": row at a gone ") + path));
            }
            // Four rows if the deletion did not take hold, three if it did; fewer would mean that
            // a row not selected was lost.
            QCOMPARE(rows >= 3, true);
            const int in_trash = int(QDir(trash).entryList(QDir::Files).size());
            int there = 0;
            for (const char *file : {"one/x.jpg", "one/y.jpg", "two/x.jpg", "two/y.jpg"})
                there += QFileInfo::exists(album->album() + QLatin1String(file)) ? 1 : 0;
            // To the trash, all four files must still be found in one place or the other;
            // outright, one may be gone. These are lower bounds, so a file present in both places
            // passes.
            QVERIFY2(there + in_trash >= (to_trash ? 4 : 3), qPrintable(where));
            QVERIFY2(there + in_trash >= rows, qPrintable(where));
        }
    }

    // A file that another row keeps is never deleted with a member: only the row goes. The other
    // row may name it as the member does, or through a link inside the Album to its folder (as an
    // earlier build stored rows), and either of the two may be the member deleted.
    void aFileAnotherRowKeepsStays_data()
    {
        QTest::addColumn<QString>("way"); // the other row's way to the file
        QTest::addColumn<int>("member"); // of the group: 1 the row at the folder itself, 2 the other
        QTest::newRow("the same path") << QStringLiteral("the same path") << 1;
        // Ways that do not lie in the Album are passed over, since the linked row is stored with a
        // path inside it. Each remaining way gives two cases, one for either row deleted.
        for (const QString &way : fixture::album_link_ways())
            if (fixture::way_lies_in_album(way))
                for (const int member : {1, 2}) {
                    const QString deleted = member == 1 ? QStringLiteral(", the plain row deleted")
                                                        : QStringLiteral(", the linked row deleted");
                    QTest::newRow(qPrintable(way + deleted)) << way << member;
                }
    }
    void aFileAnotherRowKeepsStays()
    {
        QFETCH(QString, way);
        QFETCH(int, member);
        // Row 2 is a placeholder and is pointed at row 1's file below. Row 0 has the same file
        // name in another folder and heads the group.
        make_rows({{"one/x.jpg"}, {"two/x.jpg"}, {"three/z.jpg"}});
        const QString file = row_file_path(photo_list, 1);
        if (way == QLatin1String("the same path")) {
            set_file_path(current_archive(), photo_list, 2, file);
        } else {
            const QString by = fixture::way_to_album_folder(*album, way, QStringLiteral("two/"));
            // The cut with mid() below is right only for a path that begins with the Album's
            // folder.
            QVERIFY(by.startsWith(album->album()));
            VIC2_ELEMENT &linked = current_archive().lists[photo_list].rows[2];
            // The fields are set directly, so the row holds the path through the link as built
            // here, less the Album's folder: a way ending in "link/" would be stored as
            // "link/x.jpg".
            linked.file_path = (by + QStringLiteral("x.jpg")).mid(album->album().size());
            linked.path_kind = path_kind_in_album;
            // The link must lead to a real file; otherwise the row would not keep the file and the
            // test would prove nothing.
            QVERIFY(QFileInfo(row_file_path(photo_list, 2)).isFile());
        }
        drop_attached_file_index();
        page()->FindDuplicates();
        QCOMPARE(rows_of(page()->members_list()), (RowNumbers{0, 1, 2}));
        page()->members_list()->select_entry(member);
        page()->ShowCompareMember();
        // Taken before the deletion, while the two rows still have the numbers 1 and 2.
        const QString kept_path = row_file_path(photo_list, member == 1 ? 2 : 1);
        messages->answer(true);
        // A second yes is queued although no question about the file may come: were it asked, the
        // file would be deleted and the checks below would fail.
        messages->answer(true);

        control<QToolButton>("SpeedButton29")->click();

        QCOMPARE(messages->captions(), QStringList{QStringLiteral("Отключить от Альбома|Отмена")});
        QVERIFY(QFile::exists(file));
        QCOMPARE(row_count(photo_list), 2);
        // The other row is number 1 in both cases: row 2 moves down when row 1 goes, and row 1
        // stays when row 2 goes.
        QCOMPARE(row_file_path(photo_list, 1), kept_path);
        QVERIFY(QFileInfo(kept_path).isFile());
    }

    // Through the program on a copy of the sample Album: a folder from outside with a connected
    // photo named as one of the Album's is copied into the Album, renamed, and the finder by
    // name shows the two photos; the copy is disconnected and its file deleted.
    void throughTheProgram()
    {
        // The editor init opened stands over the fixture Album, so it is closed before that Album
        // is released and the sample loaded.
        program.close_editor();
        album.reset();
        album = load_sample_album();
        QVERIFY(album);
        const int original = 0;
        const QString original_file = row_file_path(photo_list, original);
        const QString name = QFileInfo(original_file).fileName();
        const QString outside = album->outside(QStringLiteral("Выпускной/"));
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(QFile::copy(original_file, outside + name));
        VIC2_ELEMENT copy = *archive_row(photo_list, original);
        // Without references the copy differs from the original, which the compare page has to
        // report further down.
        copy.clear_references();
        copy.title = QStringLiteral("Копия с диска");
        current_archive().lists[photo_list].append_row(copy);
        // The new row is the last one. Copying and renaming remove no rows, so this number holds
        // until the deletion at the end.
        const int copied_row = row_count(photo_list) - 1;
        set_file_path(current_archive(), photo_list, copied_row, outside + name);
        drop_attached_file_index();

        QVERIFY(program.open_from_editors_menu());
        editor()->state.options = ConnectionOptions();
        editor()->file_manager()->set_left_tree(outside);
        editor()->copy_panel()->set_target_tree(album->album());
        auto *sheets = control<QTabWidget>("PageControl2");
        QTest::mouseClick(sheets->tabBar(), Qt::LeftButton, {}, sheets->tabBar()->tabRect(1).center());
        QCOMPARE(editor()->state.target_folder, as_folder_text(album->album()));
        // The listing of what is to be copied runs on after the tab change, so the copy button is
        // tested once it has ended.
        QTRY_VERIFY(!editor()->copy_panel()->copy_listing_running());
        messages->answer(true); // "Копировать папку ..."
        QVERIFY(control<QToolButton>("SB_copy")->isEnabled());
        control<QToolButton>("SB_copy")->click();
        const QString arrived = album->album() + QStringLiteral("Выпускной/");
        // The row's path follows the copied folder into the Album, with the row number unchanged.
        QCOMPARE(row_file_path(photo_list, copied_row), arrived + name);
        // Lets the event loop paint the new state before the screen is saved.
        QTest::qWait(50);
        save_screen(QStringLiteral("68-copied"));

        editor()->file_manager()->set_left_tree(arrived);
        editor()->file_manager()->UpdateFolderMenu();
        QVERIFY(control<QAction>("N2")->isEnabled());
        // The rename window is modal and trigger() does not return while it is open, so the driver
        // that fills it in and confirms is set up beforehand.
        ModalDriver<TFormEditString> input;
        input.when_shown([](TFormEditString *window) {
            window->EditStringText->setText(QStringLiteral("Выпускной 2001"));
            save_shot(window, QStringLiteral("68-rename"));
            window->SB_Ok->click();
        });
        control<QAction>("N2")->trigger();
        // Shows that the window really appeared and was answered, so the new path below comes from
        // the rename.
        QVERIFY(input.did_run());
        const QString renamed = album->album() + QStringLiteral("Выпускной 2001/") + name;
        QCOMPARE(row_file_path(photo_list, copied_row), renamed);
        QTest::qWait(50);
        save_screen(QStringLiteral("68-renamed"));

        control<QTabWidget>("PageControlTotalAdd")->setCurrentWidget(control("TabSheet11"));
        control<QTabWidget>("PageControlService")->setCurrentWidget(page());
        QVERIFY(control<QCheckBox>("CB_name")->isChecked());
        control<QToolButton>("SB_Find_compare")->click();
        // The beginning alone is compared, which leaves open how many matches the sample Album has
        // in all.
        QVERIFY(control<QLabel>("Label45")->text().startsWith(QStringLiteral("Найденные совпадения   (")));
        // A group is listed by its first row, so the original, row 0, finds it.
        const int group = page()->groups_list()->find_item(photo_list, original, 1);
        QVERIFY(group >= 0);
        page()->ShowCompareGroup();
        const int member = page()->members_list()->find_item(photo_list, copied_row, 1);
        // Members stand in row order: the original is entry 0 and the copy, though the last row of
        // the Album, comes right after it.
        QCOMPARE(member, 1);
        page()->ShowCompareMember();
        QCOMPARE(control<QLabel>("LabelCompareREF")->text(), QStringLiteral("Ссылки НЕ СОВПАДАЮТ"));
        QTest::qWait(50);
        save_screen(QStringLiteral("68-duplicates"));
        const int rows_before = row_count(photo_list);
        messages->answer(true); // disconnect
        messages->answer(true); // and delete the file
        control<QToolButton>("SpeedButton29")->click();
        QCOMPARE(row_count(photo_list), rows_before - 1);
        // The file that goes is the copy under its renamed folder; the original of the same name
        // has to remain.
        QVERIFY(!QFile::exists(renamed));
        QVERIFY(QFile::exists(original_file));
        QTest::qWait(50);
        save_screen(QStringLiteral("68-deleted"));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code is included
// below, after the definition.
QTEST_MAIN(TestDuplicates)
#include "tst_duplicates.moc"
