#include <QtTest>

#include <random>

#include "archive/archiverows.h"
#include "model/archiveevents.h"
#include "model/archiveoperations.h"
#include "model/kinship.h"
#include "model/listnumbers.h"
#include "model/rowsremoval.h"
#include "storage/infofile.h"
#include "storage/infofilefixture.h"

// Rows deleted together leave the archive, its information file and what its listeners keep as
// deleting them one by one in the same order does, and rows of several lists as deleting each
// list's rows so in turn.

namespace {

using Rows = QList<int>;
using ListRows = QList<QPair<int, Rows>>; // (list, its rows), in their order

// One archive with what a deleted row must take along or renumber, varied by the seed: photos
// referenced both ways and one way only, twice, by other photos (pages) and from beyond the
// list's end; main photos chosen, stale, placeholders and copies of documents; albums with
// photos and videos on their pages; map points; group references; folders of a list; comments;
// the kinship of persons.
void build_mixed_archive(VIC2_BASE &a, unsigned seed, const QString &root)
{
    std::mt19937 random(seed);
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    a.clear(0);
    a.root_dir = root;
    a.name = QStringLiteral("Класс %1").arg(seed);
    constexpr int photos = 14;
    const std::pair<int, int> lists[]
        = {{photo_list, photos}, {video_list, 5},    {sound_list, 3}, {person_list, 7}, {group_list, 3},
           {event_list, 5},      {document_list, 4}, {map_list, 2},   {hobby_list, 2}};
    for (const auto &[list, count] : lists)
        for (int r = 0; r < count; ++r) {
            a.add_row(list, QStringLiteral("Строка %1.%2").arg(list).arg(r),
                      list == person_list ? r % 3 : list, 1);
            VIC2_ELEMENT &row = a.lists[list].rows.last();
            if (list <= text_list)
                row.file_path = QStringLiteral("Фото/%1/файл %2.jpg").arg(list).arg(r);
            if (pick(3) == 0)
                row.comment.add_line(QStringLiteral("комментарий %1").arg(r));
        }
    for (int r = 0; r < photos; ++r)
        if (pick(4) == 0)
            a.lists[photo_list].rows[r].document_copy = 1;

    // References both ways, then some one way, some twice, some to rows beyond the list.
    for (const auto &[list, count] : lists) {
        if (list == photo_list)
            continue;
        for (int r = 0; r < count; ++r)
            for (int n = pick(4); n > 0; --n)
                a.set_mutual_reference(list, r, photo_list, pick(photos), true);
    }
    for (int n = 0; n < 6; ++n)
        a.set_mutual_reference(person_list, pick(7), video_list, pick(5), true);
    for (int n = 0; n < 4; ++n)
        a.set_mutual_reference(photo_list, pick(photos), photo_list, pick(photos), true);
    for (int n = 0; n < 5; ++n)
        a.lists[event_list].rows[pick(5)].references[photo_list].ids.push_back(pick(photos));
    a.lists[person_list].rows[pick(7)].references[photo_list].ids.push_back(photos + 3);
    a.lists[group_list].rows[pick(3)].references[video_list].ids.push_back(pick(5));

    // Main photos as the program chooses them, with a few left stale or put on a placeholder.
    for (const auto &[list, count] : lists)
        for (int r = 0; r < count; ++r)
            a.choose_main_photo(list, r);
    a.lists[event_list].rows[pick(5)].main_photo = pick(photos);
    a.lists[document_list].rows[pick(4)].main_photo = -document_list;
    a.lists[hobby_list].rows[pick(2)].main_photo = photos + 5;

    // Albums: photos and videos on their pages, one photo twice.
    for (int b = 0; b < 2; ++b) {
        ALBUM_3 album;
        album.title = QStringLiteral("Альбом %1").arg(b);
        for (int p = 0; p < 3; ++p) {
            album.append_page();
            for (int s = pick(4); s > 0; --s) {
                ALBUM_PAGE_SRC_3 source;
                source.list = pick(3) == 0 ? video_list : photo_list;
                source.row = pick(source.list == photo_list ? photos : 5);
                album.pages[p].sources.append(source);
            }
        }
        album.main_photo = b == 0 ? -1 : pick(photos);
        a.albums.append(album);
    }
    a.rebuild_album_rows();
    for (int b = 0; b < 2; ++b) {
        a.set_mutual_reference(album_list, b, photo_list, pick(photos), true);
        a.choose_main_photo(album_list, b);
    }

    // Map points, group references, folders, kinship.
    for (int m = 0; m < 2; ++m)
        for (int n = 0; n < 4; ++n) {
            MAP_POINT point;
            point.list = n % 2 == 0 ? photo_list : person_list;
            point.row = pick(point.list == photo_list ? photos : 7);
            a.lists[map_list].rows[m].map_points.append(point);
        }
    GROUP_REF group;
    group.name = QStringLiteral("выпуск");
    for (int n = 0; n < 5; ++n)
        group.members.add(n % 2 == 0 ? photo_list : person_list, pick(n % 2 == 0 ? photos : 7));
    a.lists[group_list].rows[0].group_refs.append(group);
    a.folders[photo_list].folders.append(FOLDER_V3{QStringLiteral("лето"), {0, 3, 5, 13}, 0});
    a.folders[photo_list].folders.append(FOLDER_V3{QStringLiteral("зима"), {7, 2, 7}, 0});
    a.folders[photo_list].count = 2;
    a.folders[person_list].folders.append(FOLDER_V3{QStringLiteral("девочки"), {1, 4, 6}, 0});
    a.folders[person_list].count = 1;
    for (int n = 0; n < 6; ++n)
        set_relation_pair(a.relations, pick(7), pick(7), 1 + pick(2), 1 + pick(5));
    a.lists[photo_list].current_row = photos - 2;
    a.lists[person_list].current_row = 3;
}

// Rows deleted one by one in the given order, each at its place then, as the callers do.
void delete_one_by_one(VIC2_BASE &a, int list, Rows rows)
{
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const int row = rows[k];
        if (row < 0)
            continue;
        delete_row(a, list, row);
        for (qsizetype later = k + 1; later < rows.size(); ++later) {
            if (rows[later] == row)
                rows[later] = -1; // named twice: gone already
            else if (rows[later] > row)
                --rows[later];
        }
    }
}

// The rows' deletion events, each as (list, row), the archive told apart from others.
struct EventLog : QObject
{
    const VIC2_BASE *watched = nullptr;
    QList<std::tuple<int, int, int>> events;
    explicit EventLog(const VIC2_BASE *watched)
        : watched(watched)
    {
        connect(&archive_events(), &ArchiveEvents::invalidate_attached_file_index, this,
                [this](const VIC2_BASE *a, int list, int row) {
                    events.append({a == this->watched, list, row});
                });
        connect(&archive_events(), &ArchiveEvents::row_deleted, this,
                [this](const VIC2_BASE *a, int list, int row) {
                    events.append({2 + (a == this->watched), list, row});
                });
    }
};

QByteArray written_bytes(VIC2_BASE &a, const QString &path)
{
    if (write_archive_file(a, path) != 1)
        return QByteArray();
    return infofile_fixture::file_bytes(path);
}

} // namespace

class TestRowsBatchDeletion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { infofile_fixture::record_messages(); }

    void batchEndsAsOneByOne_data()
    {
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<ListRows>("rows");
        const Rows all_photos{3, 0, 13, 7, 1, 12, 2, 4, 11, 5, 6, 10, 8, 9};
        const Rows all_videos{4, 3, 2, 1, 0};
        for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
            const auto name = [seed](const char *what) {
                return QStringLiteral("%1, seed %2").arg(QLatin1String(what)).arg(seed).toUtf8();
            };
            QTest::newRow(name("first photo")) << seed << ListRows{{photo_list, {0}}};
            QTest::newRow(name("last photo")) << seed << ListRows{{photo_list, {13}}};
            QTest::newRow(name("photos upward")) << seed << ListRows{{photo_list, {2, 3, 4, 8, 9}}};
            QTest::newRow(name("photos downward")) << seed << ListRows{{photo_list, {9, 8, 4, 3, 2}}};
            QTest::newRow(name("photos scattered")) << seed << ListRows{{photo_list, {7, 1, 12, 5, 0, 10}}};
            QTest::newRow(name("every photo")) << seed << ListRows{{photo_list, all_photos}};
            QTest::newRow(name("twice and outside"))
                << seed << ListRows{{photo_list, {5, 6, 5, -1, 40, 6, 0}}};
            QTest::newRow(name("videos")) << seed << ListRows{{video_list, {4, 0, 2}}};
            QTest::newRow(name("persons")) << seed << ListRows{{person_list, {1, 6, 3}}};
            QTest::newRow(name("events")) << seed << ListRows{{event_list, {0, 4}}};
            // Several lists at once.
            QTest::newRow(name("photos and videos"))
                << seed << ListRows{{photo_list, {12, 10, 7, 5, 1, 0}}, {video_list, {4, 2, 0}}};
            QTest::newRow(name("videos, then photos upward"))
                << seed << ListRows{{video_list, {1, 3}}, {photo_list, {2, 6, 9, 13}}};
            QTest::newRow(name("every photo and video"))
                << seed << ListRows{{photo_list, all_photos}, {video_list, all_videos}};
            QTest::newRow(name("four lists")) << seed
                                              << ListRows{{photo_list, {8, 3}},
                                                          {video_list, {2}},
                                                          {person_list, {6, 3, 1}},
                                                          {event_list, {4, 0}}};
            QTest::newRow(name("an album between"))
                << seed << ListRows{{photo_list, {5, 2}}, {album_list, {1}}, {person_list, {4, 0}}};
            QTest::newRow(name("persons named again"))
                << seed << ListRows{{person_list, {6, 1}}, {video_list, {3, 0}}, {person_list, {5, 2}}};
        }
    }

    // The records, the information file written byte for byte, and the events the listeners
    // hear: the batch ends where deleting one by one in the same order, list after list, ends.
    void batchEndsAsOneByOne()
    {
        QFETCH(unsigned, seed);
        QFETCH(ListRows, rows);
        QTemporaryDir dir;
        VIC2_BASE one_by_one;
        build_mixed_archive(one_by_one, seed, dir.path());
        VIC2_BASE batch = one_by_one;
        int rows_before = 0;
        for (const VIC2_OBJECT &list : std::as_const(batch.lists))
            rows_before += int(list.rows.size());

        QList<std::tuple<int, int, int>> heard_one_by_one;
        {
            EventLog log(&one_by_one);
            for (const auto &[list, list_rows] : rows)
                delete_one_by_one(one_by_one, list, list_rows);
            heard_one_by_one = log.events;
        }
        std::vector<std::pair<int, QList<int>>> lists;
        for (const auto &[list, list_rows] : rows)
            lists.emplace_back(list, list_rows);
        if (rows.size() > 1) {
            // The records alone end the same, a list named again included.
            VIC2_BASE records = batch;
            remove_rows_of_lists(records, lists);
            QCOMPARE(infofile_fixture::archive_differences(records, one_by_one), QStringList());
        }
        EventLog heard_batch(&batch);
        const int deleted = rows.size() == 1 ? delete_rows(batch, rows.front().first, rows.front().second)
                                             : delete_rows_of_lists(batch, lists);

        int rows_after = 0;
        for (const VIC2_OBJECT &list : std::as_const(one_by_one.lists))
            rows_after += int(list.rows.size());
        QCOMPARE(deleted, rows_before - rows_after);
        QCOMPARE(infofile_fixture::archive_differences(batch, one_by_one), QStringList());
        QVERIFY(batch == one_by_one);
        QCOMPARE(heard_batch.events, heard_one_by_one);
        // One path for both: the file names itself.
        const QString path = dir.filePath(QStringLiteral("Zelvo.klv"));
        const QByteArray expected = written_bytes(one_by_one, path);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(written_bytes(batch, path), expected);
    }
};

QTEST_GUILESS_MAIN(TestRowsBatchDeletion)
#include "tst_rowsbatchdeletion.moc"
