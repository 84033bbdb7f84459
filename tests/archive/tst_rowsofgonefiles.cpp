#include <QtTest>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>
#include <unistd.h>

#include "archive/archiverows.h"
#include "archive/rowsofgonefiles.h"
#include "fixturealbum.h"
#include "model/archiveevents.h"
#include "model/currentarchive.h"
#include "model/listbox.h"
#include "model/listnumbers.h"
#include "storage/archivepaths.h"
#include "storage/infofilefixture.h"

// The rows of connected files that a deletion or a disconnection takes: the rows of all the lists
// leave in one pass over the archive, and the records (main photos, references, album pages, events the
// listeners hear) end as deleting them one by one, the highest row first, leaves them.

namespace {

using Pairs = std::vector<std::pair<int, int>>;
using Marked = QList<QPair<int, int>>; // (list, row) as the user marked them, in that order

// A row deleted, as a listener hears it: (list, row, the rows its list has left then).
using Heard = std::tuple<int, int, int>;

struct DeletionLog : QObject
{
    const VIC2_BASE *watched = nullptr;
    QList<Heard> heard;
    explicit DeletionLog(const VIC2_BASE *watched)
        : watched(watched)
    {
        connect(&archive_events(), &ArchiveEvents::row_deleted, this,
                [this](const VIC2_BASE *archive, int list, int row) {
                    if (archive == this->watched)
                        heard.append({list, row, int(archive->lists[list].rows.size())});
                });
    }
    // What each list heard, in order, without the rows left.
    QMap<int, QList<int>> rows_by_list() const
    {
        QMap<int, QList<int>> rows;
        for (const auto &[list, row, left] : heard)
            rows[list].append(row);
        return rows;
    }
};

// Photos, videos, sounds and texts with files, referenced from persons, events and each other,
// with main photos chosen, and an album whose pages hold photos and videos.
void build_rows(fixture::FixtureAlbum &album)
{
    VIC2_BASE &a = current_archive();
    for (int r = 0; r < 10; ++r)
        album.add_file_row(photo_list, QStringLiteral("p%1").arg(r), QStringLiteral("photos/p%1.jpg").arg(r));
    for (int r = 0; r < 4; ++r)
        album.add_file_row(video_list, QStringLiteral("v%1").arg(r), QStringLiteral("video/v%1.avi").arg(r));
    for (int r = 0; r < 3; ++r)
        album.add_file_row(sound_list, QStringLiteral("s%1").arg(r), QStringLiteral("sound/s%1.wav").arg(r));
    for (int r = 0; r < 3; ++r)
        album.add_file_row(text_list, QStringLiteral("t%1").arg(r), QStringLiteral("texts/t%1.txt").arg(r));
    for (int r = 0; r < 5; ++r)
        album.add_person(QStringLiteral("person %1").arg(r), r * 2);
    for (int r = 0; r < 3; ++r)
        a.add_row(event_list, QStringLiteral("event %1").arg(r), event_list, 1);
    const std::pair<int, int> photos_of_events[] = {{0, 1}, {0, 3}, {0, 8}, {1, 3}, {1, 4}, {2, 9}};
    for (const auto &[event, photo] : photos_of_events)
        a.set_mutual_reference(event_list, event, photo_list, photo, true);
    a.set_mutual_reference(event_list, 1, video_list, 2, true);
    a.set_mutual_reference(photo_list, 3, sound_list, 1, true);
    a.set_mutual_reference(photo_list, 5, photo_list, 6, true);
    a.set_mutual_reference(video_list, 1, photo_list, 7, true);
    a.set_mutual_reference(person_list, 2, text_list, 2, true);
    a.lists[event_list].rows[2].references[photo_list].ids.push_back(4); // one way only
    for (int r = 0; r < 3; ++r)
        a.choose_main_photo(event_list, r);
    a.choose_main_photo(video_list, 1);
    ALBUM_3 book;
    book.title = QStringLiteral("Выпуск");
    for (int p = 0; p < 2; ++p) {
        book.append_page();
        for (const auto &[list, row] : {std::pair{photo_list, 3 + p}, std::pair{video_list, 2 - p}}) {
            ALBUM_PAGE_SRC_3 source;
            source.list = list;
            source.row = row;
            book.pages[p].sources.append(source);
        }
    }
    a.albums.append(book);
    a.rebuild_album_rows();
    a.change_count = 0;
}

// The rows deleted one by one, the highest row first (over all lists), as the connection editor
// took them before.
Pairs delete_one_by_one(VIC2_BASE &a, const Marked &marked)
{
    std::vector<std::pair<int, int>> order; // (row, list)
    for (const auto &[list, row] : marked)
        order.emplace_back(row, list);
    std::sort(order.begin(), order.end(), std::greater<>());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    Pairs deleted;
    for (const auto &[row, list] : order)
        if (delete_row(a, list, row) > 0)
            deleted.emplace_back(list, row);
    return deleted;
}

} // namespace

class TestRowsOfGoneFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { infofile_fixture::record_messages(); }

    // Marked rows over several lists, some twice, a few whose files stay (for a deletion: the
    // file the trash refused, a link that is there though it leads nowhere). A deletion that names
    // the files it took away leaves the same rows as one that has each looked for.
    void theRowsGoTogetherAsOneByOne_data()
    {
        QTest::addColumn<bool>("files_deleted"); // a deletion of the files, else a disconnection
        QTest::addColumn<Marked>("marked");
        QTest::addColumn<Marked>("kept_files"); // of the marked, those whose files stay
        QTest::addColumn<bool>("removed_named"); // the deletion names the files it took away
        // and names for the files that stay a file of the same name in another folder
        QTest::addColumn<bool>("kept_named_elsewhere");
        const Marked scattered{{photo_list, 3}, {video_list, 2}, {photo_list, 8}, {photo_list, 0},
                               {text_list, 2},  {sound_list, 1}, {photo_list, 4}, {video_list, 1},
                               {photo_list, 9}, {photo_list, 3}};
        const Marked every_photo{{photo_list, 0}, {photo_list, 1}, {photo_list, 2}, {photo_list, 3},
                                 {photo_list, 4}, {photo_list, 5}, {photo_list, 6}, {photo_list, 7},
                                 {photo_list, 8}, {photo_list, 9}};
        for (const bool files : {true, false}) {
            const QString what = files ? QStringLiteral("deleted, ") : QStringLiteral("disconnected, ");
            QTest::newRow(qPrintable(what + QStringLiteral("scattered over the lists")))
                << files << scattered << Marked() << false << false;
            QTest::newRow(qPrintable(what + QStringLiteral("every photo")))
                << files << every_photo << Marked() << false << false;
            QTest::newRow(qPrintable(what + QStringLiteral("one row")))
                << files << Marked{{video_list, 3}} << Marked() << false << false;
        }
        const Marked some_kept{{photo_list, 8}, {sound_list, 1}, {video_list, 1}};
        QTest::newRow("deleted, some files kept") << true << scattered << some_kept << false << false;
        QTest::newRow("deleted and named, every photo") << true << every_photo << Marked() << true << false;
        QTest::newRow("deleted and named, some files kept")
            << true << scattered << some_kept << true << false;
        QTest::newRow("deleted and named, those kept named elsewhere")
            << true << scattered << some_kept << true << true;
    }
    void theRowsGoTogetherAsOneByOne()
    {
        QFETCH(bool, files_deleted);
        QFETCH(Marked, marked);
        QFETCH(Marked, kept_files);
        QFETCH(bool, removed_named);
        QFETCH(bool, kept_named_elsewhere);
        fixture::AlbumOptions options;
        options.archive = true;
        fixture::FixtureAlbum album(options);
        QVERIFY(album.is_valid());
        build_rows(album);
        QVERIFY(album.is_valid());

        LIST_BOX rows;
        Marked going;
        std::vector<QString> taken; // of each marked row, the file the deletion took away, where it names it
        for (const auto &[list, row] : marked) {
            rows.add(list, row);
            taken.emplace_back();
            const QString path = row_file_path(list, row);
            const bool kept = kept_files.contains({list, row});
            if (!kept)
                going.append({list, row});
            if (!files_deleted || !QFile::exists(path))
                continue;
            QVERIFY(QFile::remove(path));
            if (removed_named && !kept)
                taken.back() = path;
            if (kept_named_elsewhere && kept) {
                // As long as the row's path, its folder's last letter another.
                const qsizetype below = current_archive().lists[list].rows[row].file_path.size();
                taken.back() = path;
                taken.back()[path.size() - below - 2] = QLatin1Char('~');
            }
            // A file the trash refused stays; a link where it was counts as there.
            if (kept && list == video_list)
                QCOMPARE(::symlink("nowhere", QFile::encodeName(path).constData()), 0);
            else if (kept)
                fixture::FixtureAlbum::make_file(path);
        }

        VIC2_BASE one_by_one = current_archive();
        Pairs expected;
        QMap<int, QList<int>> expected_heard;
        {
            DeletionLog log(&one_by_one);
            expected = delete_one_by_one(one_by_one, files_deleted ? going : marked);
            expected_heard = log.rows_by_list();
        }

        DeletionLog log(&current_archive());
        const Pairs deleted
            = files_deleted ? delete_rows_of_gone_files(rows, taken) : delete_rows_together(rows);

        QCOMPARE(infofile_fixture::archive_differences(current_archive(), one_by_one), QStringList());
        QVERIFY(current_archive() == one_by_one);
        // The same rows, each list's highest first, and each list's listeners told in that order.
        Pairs sorted_expected = expected;
        std::sort(sorted_expected.begin(), sorted_expected.end(), [](const auto &a, const auto &b) {
            return a.first != b.first ? a.first < b.first : a.second > b.second;
        });
        QCOMPARE(deleted, sorted_expected);
        QCOMPARE(log.rows_by_list(), expected_heard);
        // One pass: every row of a list was gone before its listeners heard of the first.
        for (const auto &[list, row, left] : log.heard)
            QCOMPARE(left, int(current_archive().lists[list].rows.size()));
    }
};

QTEST_GUILESS_MAIN(TestRowsOfGoneFiles)
#include "tst_rowsofgonefiles.moc"
