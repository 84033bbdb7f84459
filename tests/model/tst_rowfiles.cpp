/*
 * Checks how the files referenced by one row are gathered into a LIST_BOX. Each test opens a
 * fixture album, lets build_rows add files and references to the current archive, then compares
 * the returned count and the collected pairs, in order, with the expected ones. The album has to
 * be opened before build_rows, which changes photos it expects to find there. The pairs read as
 * list number, then row index.
 */
#include <QtTest>

#include "fixturearchive.h"
#include "model/currentarchive.h"
#include "model/rowfiles.h"

using fixture::FixtureAlbum;
using fixture::model_album;

using Pairs = QList<QPair<int, int>>;
Q_DECLARE_METATYPE(Pairs)

namespace {

VIC2_BASE &archive()
{
    return current_archive();
}

// Copies the box into plain pairs in box order, so a comparison checks the order of collection as
// well as the content.
Pairs pairs_of(const LIST_BOX &box)
{
    Pairs pairs;
    for (int i = 0; i < box.count(); ++i)
        pairs.append({box.list_at(i), box.item_at(i)});
    return pairs;
}

// A list number, not a row: the references hang on row 0 of this list.
constexpr int person = 7;

// Person 0 refers to photos 0 (plain), 1 (a document copy) and 2 (hidden), a video, a sound,
// a document of list 4 and a text of list 5; photo 3 and 4 stay apart.
void build_rows()
{
    for (int list = 2; list <= 5; ++list)
        archive().add_row(list, QStringLiteral("ФАЙЛ %1").arg(list), list, 1);
    // Photos 1 and 2 must already exist in the album, as only lists 2 to 5 get new rows here.
    archive().lists[1].rows[1].document_copy = 1;
    archive().lists[1].rows[2].shown = 0;
    for (int photo : {0, 1, 2})
        archive().set_mutual_reference(person, 0, 1, photo, true);
    for (int list = 2; list <= 5; ++list)
        archive().set_mutual_reference(person, 0, list, 0, true);
}

} // namespace

// The files of a row that the viewers, the slide show and the main window's buttons gather.
class TestRowFiles : public QObject
{
    Q_OBJECT

private slots:
    void files_of_a_row_data()
    {
        QTest::addColumn<int>("only_list");
        QTest::addColumn<int>("list");
        QTest::addColumn<bool>("shown_only");
        QTest::addColumn<int>("result");
        QTest::addColumn<Pairs>("rows");
        // The hidden photo {1, 2} is gathered here and missing from the next case, so 7 files
        // become 6; the document copy {1, 1} stays in both.
        QTest::newRow("every file") << 0 << person << false << 7
                                    << Pairs{{1, 0}, {1, 1}, {1, 2}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
        QTest::newRow("shown files") << 0 << person << true << 6
                                     << Pairs{{1, 0}, {1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
        QTest::newRow("one list") << 2 << person << false << 1 << Pairs{{2, 0}};
        // A row of a file list stands for its whole list, and the count says 0.
        QTest::newRow("a photo row: the photo list")
            << 0 << 1 << false << 0 << Pairs{{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}};
        QTest::newRow("a photo row, shown only")
            << 0 << 1 << true << 0 << Pairs{{1, 0}, {1, 1}, {1, 3}, {1, 4}};
    }
    void files_of_a_row()
    {
        QFETCH(int, only_list);
        QFETCH(int, list);
        QFETCH(bool, shown_only);
        QFETCH(int, result);
        QFETCH(Pairs, rows);
        FixtureAlbum album(model_album());
        QVERIFY(album.is_valid());
        build_rows();
        LIST_BOX set;
        set.add(9, 9); // cleared first
        QCOMPARE(collect_files_of_row(only_list, list, 0, set, shown_only), result);
        QCOMPARE(pairs_of(set), rows);
        // The visible-files function must give the same box as the general one called with
        // shown_only set.
        if (shown_only) {
            LIST_BOX visible;
            collect_visible_files_of_row(only_list, list, 0, visible);
            QCOMPARE(visible, set);
        }
    }

    void viewable_files_by_kind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("selector");
        QTest::addColumn<Pairs>("rows");
        QTest::newRow("pictures") << row_files_pictures << 0 << Pairs{{1, 0}, {2, 0}, {3, 0}};
        QTest::newRow("documents") << row_files_documents << 0 << Pairs{{1, 1}, {4, 0}, {5, 0}};
        QTest::newRow("all") << row_files_all << 0 << Pairs{{1, 0}, {1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
        // The selector changes both the choice and the order: list 5 comes before list 4, and the
        // video and sound drop out.
        QTest::newRow("lists 1, 5, 4")
            << row_files_all << row_files_document_lists << Pairs{{1, 0}, {1, 1}, {5, 0}, {4, 0}};
        QTest::newRow("videos only") << row_files_pictures << 2 << Pairs{{2, 0}};
        // A selector of 2 limits the search to videos, none of which is a document, so the box
        // stays empty.
        QTest::newRow("documents among videos") << row_files_documents << 2 << Pairs{};
    }
    void viewable_files_by_kind()
    {
        QFETCH(int, kind);
        QFETCH(int, selector);
        QFETCH(Pairs, rows);
        FixtureAlbum album(model_album());
        QVERIFY(album.is_valid());
        build_rows();
        LIST_BOX set;
        QCOMPARE(collect_viewable_files_of_row(person, 0, kind, selector, set), int(rows.size()));
        QCOMPARE(pairs_of(set), rows);
    }

    void document_files_and_missing_rows()
    {
        FixtureAlbum album(model_album());
        QVERIFY(album.is_valid());
        // The document in list 4 is referenced too but is not counted, hence 2 and not 3.
        build_rows();
        // The document copy among the photos and the text of list 5.
        QCOMPARE(count_document_files_of_row(person, 0), 2);
        QCOMPARE(count_document_files_of_row(person, 1), 0);
        LIST_BOX set;
        // A leftover entry shows that a missing row still empties the box instead of leaving the
        // old content.
        set.add(1, 0);
        QCOMPARE(collect_files_of_row(0, person, 99, set, false), 0);
        QCOMPARE(set.count(), 0);
        QCOMPARE(collect_viewable_files_of_row(person, 99, row_files_all, 0, set), 0);
        QCOMPARE(count_document_files_of_row(-1, 0), 0);
    }
};

QTEST_MAIN(TestRowFiles)
#include "tst_rowfiles.moc"
