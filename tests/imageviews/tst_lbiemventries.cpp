/*
 * Exercises the entries of an LBIEMV widget: filling, reading, finding, changing, moving, copying
 * and deleting them, with archive rows and free files mixed. An entry is one index shared by
 * several containers (lists, rows, paths, marks, loaded), a line of the list box and, once
 * pictures are built, a picture, and check_invariants() tests that these still agree. init() gives
 * each test a new album, a shown window and an empty widget; cleanup() destroys the window before
 * the album. The tests of bulk deletion do the same work on separate widgets by different calls
 * and require equal results. Others check that lines and paths, which are made late, still tell
 * what the row was when it was added.
 */
#include <QtTest>

#include <QListWidget>

#include <algorithm>
#include <functional>
#include <vector>

#include "archive/archiverows.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "imageviews/lbiemv/stepwiserelease.h"
#include "imageviews/thumbnailview.h"
#include "model/accessors.h"
#include "imageviews/lbiemv/lbiemvlinemodel.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "model/rowrecords.h"
#include "storage/archivepaths.h"
#include "thumbnailalbum.h"

using namespace thumbnail_album;

// Qt Test runs init() and cleanup() around every test function and every data row, so a test may
// change the archive freely. data_home is declared first and is therefore removed last.
class TestLbiemvEntries : public QObject
{
    Q_OBJECT

    QTemporaryDir data_home; // deleted small photos go to the trash in here
    // Owned here and replaced for each test. The window is declared after the album, so it is also
    // destroyed first if the object goes without cleanup().
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<OwnerWindow> window;
    // Not owned: the window destroys it along with the panel. It is valid from the end of init()
    // until cleanup() resets the window.
    LBIEMV *w = nullptr;

    // Widgets made here share one panel and die with the window, so a test can make several and
    // need not delete them. prefix_mode 1 puts "[+]" before a row's line and five blanks before a
    // free file's; 0 puts one blank before either.
    LBIEMV *make_widget(int prefix_mode = 0, int multi = 0)
    {
        auto *widget = new LBIEMV;
        widget->create_simple(window->panel, QStringLiteral("E"), 0, prefix_mode, multi);
        return widget;
    }

    // References to the first n rows of list 1, in order: photos(3) names (1, 0), (1, 1) and (1,
    // 2), so entry i shows photo i until something is moved or deleted.
    static LIST_BOX photos(int n)
    {
        LIST_BOX box;
        for (int i = 0; i < n; ++i)
            box.add(1, i);
        return box;
    }

    // Reads the texts from the list box's own items, not through line_text(), so the two ways of
    // reading a line can be checked against each other.
    static QStringList lines(const LBIEMV *widget)
    {
        QStringList result;
        for (int i = 0; i < widget->list_box->count(); ++i)
            result.append(widget->list_box->item(i)->text());
        return result;
    }

    // The per-entry vectors, the lines and the pictures agree; the free count matches.
    static void check_invariants(LBIEMV *widget)
    {
        // A failing QCOMPARE leaves only this helper; the test is marked as failed, but the
        // calling function goes on with its next line.
        const int n = int(widget->lists.size());
        QCOMPARE(int(widget->paths.size()), n);
        QCOMPARE(int(widget->rows.size()), n);
        QCOMPARE(int(widget->marks.size()), n);
        QCOMPARE(int(widget->loaded.size()), n);
        QCOMPARE(widget->list_box->count(), n);
        QCOMPARE(widget->count(), n);
        // List number 0 marks a free file. The count is kept separately from the vector, so each
        // change of an entry's list has to adjust it: three photos and one free file give 1.
        QCOMPARE(widget->free_count, int(std::count(widget->lists.begin(), widget->lists.end(), 0)));
        if (widget->thumbnails_built)
            QCOMPARE(widget->thumbnail_view->image_count(), n);
    }

private slots:
    // Runs once before the first init(), so the variable is set before a test can send a file to
    // the trash.
    void initTestCase() { qputenv("XDG_DATA_HOME", data_home.path().toUtf8()); }

    // The album has six photo rows, 0 to 5, which makes row 6 the first one past the end. The wait
    // for exposure matters to the tests that look at what has been painted.
    void init()
    {
        album = make_thumbnail_album(6, 4);
        QVERIFY(album->is_valid());
        window = std::make_unique<OwnerWindow>(600, 400);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        w = make_widget();
    }

    // The window goes first, so the widgets are destroyed while the album behind their entries
    // still exists. `w` then points at a deleted widget and is cleared.
    void cleanup()
    {
        window.reset();
        album.reset();
        w = nullptr;
    }

    // A fill with 0 as its last argument makes the entries and lines but no pictures, and makes
    // entry 0 current. A row of list 7 can stand in the same set as rows of list 1.
    void fillFromRows()
    {
        LIST_BOX box = photos(4);
        box.add(7, 1);
        QCOMPARE(w->fill_from_list_box(box, 0), 5);
        check_invariants(w);
        QCOMPARE(lines(w), QStringList({" photo 0", " photo 1", " photo 2", " photo 3", " person 1"}));
        QCOMPARE(w->paths[2], album->photo_path(2));
        QCOMPARE(w->lists[4], 7);
        QCOMPARE(w->rows[4], 1);
        QCOMPARE(w->current, 0);
        QCOMPARE(w->view_mode, 0);
        QCOMPARE(w->timer_count, 5);
        QVERIFY(!w->thumbnails_built);
        QVERIFY(w->isVisible());
    }

    // A long list is emptied at once, its lines freed afterwards a piece at a time; a list
    // filled again meanwhile is whole and right.
    void aLongListIsEmptiedAtOnceAndFreedLater()
    {
        const int many = 30000;
        w->reserve_entries(many);
        for (int i = 0; i < many; ++i)
            w->add_entry(QStringLiteral("file %1").arg(i), 0, 0, QStringLiteral("/photos/%1.jpg").arg(i), 0);
        QCOMPARE(w->count(), many);
        w->clear();
        QCOMPARE(w->count(), 0);
        QCOMPARE(w->list_box->model()->rowCount(), 0);
        // No event loop has run since clear(), so whatever is left to be freed in later turns is
        // still waiting while this entry goes in, and must not appear beside it.
        w->add_entry(QStringLiteral("again"), 0, 0, QStringLiteral("/photos/again.jpg"), 0);
        QCOMPARE(lines(w), QStringList{QStringLiteral(" again")}); // a free file's line prefix
        QCOMPARE(w->paths, std::vector<QString>{QStringLiteral("/photos/again.jpg")});
        check_invariants(w);
    }

    // take() empties the caller's vector at once in both cases. A hundred strings are freed on the
    // spot and leave nothing waiting; fifty thousand are held and freed from the event loop.
    void stepwiseReleaseFreesInTurns()
    {
        StepwiseRelease release;
        std::vector<QString> few(100, QStringLiteral("x"));
        release.take(few);
        QVERIFY(few.empty());
        QCOMPARE(release.waiting(), std::size_t(0));

        std::vector<QString> many(50000, QStringLiteral("y"));
        release.take(many);
        QVERIFY(many.empty());
        QCOMPARE(release.waiting(), std::size_t(50000));
        // One round of events must free some of the strings but need not free them all, so only a
        // decrease is required. QTRY_COMPARE then keeps the event loop running until nothing waits
        // or its timeout passes.
        QCoreApplication::processEvents();
        QVERIFY(release.waiting() < 50000);
        QTRY_COMPARE(release.waiting(), std::size_t(0));
    }

    // The first fill puts something there to lose. Filling from an empty set must leave no entry,
    // no current index and a hidden button panel, not the old three photos.
    void fillFromEmptySet()
    {
        w->fill_from_list_box(photos(3), 1);
        QCOMPARE(w->fill_from_list_box(LIST_BOX(), 1), 0);
        check_invariants(w);
        QCOMPARE(w->current, -1);
        QCOMPARE(w->timer_count, 0);
        QVERIFY(w->button_panel->isHidden());
    }

    // A set kept from before rows were deleted can name rows the archive no longer has: such an
    // entry shows an empty title and the blank picture, and nothing reads beyond the list.
    void staleEntries_data()
    {
        // The rows cover each way a reference can miss: just past the last photo (5), far past it,
        // below 0, and a list number the archive does not have.
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::newRow("photo row past the end") << 1 << 6;
        QTest::newRow("far past the end") << 1 << 100000;
        QTest::newRow("negative row") << 7 << -3;
        QTest::newRow("list the archive lacks") << 40 << 0;
    }

    // The fill still returns 3: a reference that leads nowhere keeps its place as an entry, so
    // entry indexes go on matching positions in the set.
    void staleEntries()
    {
        QFETCH(int, list);
        QFETCH(int, row);
        LIST_BOX box = photos(2);
        box.add(list, row);
        QCOMPARE(w->fill_from_list_box(box, 1), 3);
        check_invariants(w);
        QCOMPARE(lines(w), QStringList({" photo 0", " photo 1", " "}));
        QCOMPARE(w->entry_text(2), QString());
        QCOMPARE(w->entry_name(2), QString());
        w->load_thumbnail(2);
        // The entry counts as loaded although only the blank picture is there. Loading it again
        // must end in the same picture.
        QVERIFY(w->loaded[2]);
        QVERIFY(near_colour(slot_colour(w->thumbnail_view, 2), blank_colour));
        w->reload_thumbnail(2);
        QVERIFY(near_colour(slot_colour(w->thumbnail_view, 2), blank_colour));
        QCOMPARE(w->entry_text(2), QString());
    }

    void linePrefixes_data()
    {
        QTest::addColumn<int>("prefix_mode");
        QTest::addColumn<QString>("row_line");
        QTest::addColumn<QString>("free_line");
        QTest::newRow("plain") << 0 << " photo 1"
                               << " pic";
        QTest::newRow("prefix") << 1 << "[+]photo 1"
                                << "     pic";
    }

    // Entry 0 is a row and entry 1 a free file, so both kinds of prefix are seen in one widget.
    void linePrefixes()
    {
        QFETCH(int, prefix_mode);
        QFETCH(QString, row_line);
        QFETCH(QString, free_line);
        LBIEMV *widget = make_widget(prefix_mode);
        widget->add_item_ex(1, 1, 0);
        widget->add_entry(QStringLiteral("pic"), 0, 0, free_file(*album, "pic.jpg"), 0);
        QCOMPARE(widget->line_text(0), row_line);
        QCOMPARE(widget->line_text(1), free_line);
        QCOMPARE(widget->line_text(-1), QString());
        widget->set_entry_text(1, QStringLiteral("renamed"));
        // Cutting the three letters of "pic" leaves the prefix: in mode 1 the line becomes five
        // blanks and "renamed". set_entry_text() keeps the prefix, while set_line_text() replaces
        // the whole line with exactly the text given.
        QCOMPARE(widget->line_text(1), free_line.left(free_line.size() - 3) + "renamed");
        QVERIFY(widget->set_line_text(0, QStringLiteral("exact")));
        QCOMPARE(widget->line_text(0), QStringLiteral("exact"));
        // There are two entries, so index 2 is the first one out of range, and the call reports
        // false.
        QVERIFY(!widget->set_line_text(2, QStringLiteral("none")));
    }

    // The path is stored letter for letter, but a search also matches it in capitals. A different
    // name, here one letter longer, gives -1.
    void freeFilesKeepTheirCase()
    {
        const QString path = free_file(*album, "Mixed Case.JPG");
        w->add_entry(QStringLiteral("Mixed Case"), 0, 0, path, 0);
        w->add_item(1, 2);
        check_invariants(w);
        QCOMPARE(w->paths[0], path); // opened as it is spelled
        QCOMPARE(w->free_entry_count(), 1);
        QCOMPARE(w->reference_count(), 1);
        QCOMPARE(w->find_path(path.toUpper(), 0), 0); // found by the path key
        QCOMPARE(w->find_path(path + "x", 0), -1);
        // The last argument 1 makes find_path() select what it finds; the searches with 0 above
        // only report the index.
        QCOMPARE(w->find_path(album->photo_path(2), 1), 1);
        QCOMPARE(w->current, 1);
        QCOMPARE(w->entry_name(0), QStringLiteral("Mixed Case"));
        QCOMPARE(w->entry_name(1), QStringLiteral("photo 2"));
        QCOMPARE(w->entry_name(2), QString());
    }

    void loadNowSelects_data()
    {
        QTest::addColumn<bool>("with_thumbnails");
        QTest::addColumn<int>("selected");
        QTest::newRow("list only") << false << 0;
        QTest::newRow("with thumbnails") << true << 3;
    }

    // The same add_item() ends differently in the two modes: without pictures the current entry
    // becomes 0, with pictures it becomes the new entry, 3, and that entry's picture is loaded at
    // once.
    void loadNowSelects()
    {
        QFETCH(bool, with_thumbnails);
        QFETCH(int, selected);
        w->fill_from_list_box(photos(3), with_thumbnails ? 1 : 0);
        w->select_entry(1);
        w->add_item(1, 4);
        check_invariants(w);
        QCOMPARE(w->current, selected);
        if (with_thumbnails) {
            QCOMPARE(w->loaded[3], 1);
            QVERIFY(near_colour(slot_colour(w->thumbnail_view, 3), small_photo_colour(4)));
        }
    }

    // The path argument of set_entry() has three meanings: a single blank keeps the stored path,
    // an empty string takes the path from the row, and anything else is stored as the path.
    void setEntryPaths()
    {
        w->add_item(1, 0);
        w->add_entry(QStringLiteral("free"), 0, 0, free_file(*album, "a.jpg"), 0);
        // Only the row changes, so the entry now shows the title of photo 3 while its path is
        // still that of photo 0.
        w->set_entry(0, 1, 3, QStringLiteral(" ")); // a blank keeps the stored path
        QCOMPARE(w->rows[0], 3);
        QCOMPARE(w->paths[0], album->photo_path(0));
        QCOMPARE(w->line_text(0), QStringLiteral(" photo 3"));
        w->set_entry(0, 7, 2, QString()); // an empty path takes the main photo's
        QCOMPARE(w->paths[0], album->photo_path(2));
        QCOMPARE(w->line_text(0), QStringLiteral(" person 2"));
        QCOMPARE(w->free_count, 1);
        // The free file becomes a row, so the free count falls to 0; the next call turns entry 0
        // into a free file and brings it back to 1. A free file given this way shows its name
        // without the extension.
        w->set_entry(1, 1, 5, QString());
        QCOMPARE(w->free_count, 0);
        w->set_entry(0, 0, 0, free_file(*album, "b.jpg"));
        QCOMPARE(w->free_count, 1);
        QCOMPARE(w->line_text(0), QStringLiteral(" b"));
        check_invariants(w);
        w->set_entry(9, 1, 1, QString()); // no such entry
        check_invariants(w);
    }

    // The pictures are loaded first, so that a change of row has something to replace. Path and
    // picture must change together, or the widget would show one photo and name another.
    void setEntryReplacesThePicture()
    {
        w->fill_from_list_box(photos(2), 1);
        w->load_visible_thumbnails();
        w->set_entry_item(1, 1, 5);
        QCOMPARE(w->paths[1], album->photo_path(5));
        QVERIFY(near_colour(slot_colour(w->thumbnail_view, 1), small_photo_colour(5)));
        w->set_current_item(1, 4); // entry 0 is current
        QCOMPARE(w->rows[0], 4);
        QVERIFY(near_colour(slot_colour(w->thumbnail_view, 0), small_photo_colour(4)));
    }

    // The current index stays where it was when an entry in the middle goes, so it then names the
    // next entry; when the last entry goes while current, nothing is current. An index that does
    // not exist changes nothing and returns the count.
    void deleteEntries()
    {
        w->fill_from_list_box(photos(5), 0);
        w->select_entry(1);
        // Rows 0 1 2 3 4 become 0 2 3 4, and index 1, still current, now holds row 2.
        QCOMPARE(w->delete_entry(1), 4); // the current one, not the last: its successor follows
        check_invariants(w);
        QCOMPARE(w->current, 1);
        QCOMPARE(w->rows[1], 2);
        QCOMPARE(w->list_box->currentRow(), 1);
        w->select_entry(3);
        QCOMPARE(w->delete_entry(3), 3); // the last and current one: nothing current
        QCOMPARE(w->current, -1);
        QCOMPARE(w->delete_entry(7), 3); // no such entry
        w->delete_entry(0);
        w->delete_entry(0);
        // Deleting the only entry left ends as clear() does: bound to the current archive, with
        // the button panel hidden.
        QCOMPARE(w->delete_entry(0), 0); // the only one: the widget is cleared
        QCOMPARE(w->archive, &current_archive());
        QVERIFY(w->button_panel->isHidden());
        check_invariants(w);
    }

    // Many entries deleted together end as deleting each from the highest to the lowest: the
    // entries, the lines, the pictures, the free count and the current entry.
    void deleteManyEntriesAtOnce_data()
    {
        // The widgets hold ten entries: 0 to 5 are photos, 6 to 9 free files. Of {2, 2, 12, -1, 6}
        // only 2 and 6 count, as a repeated index deletes once and one out of range deletes
        // nothing.
        QTest::addColumn<bool>("thumbnails");
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("indexes");
        QTest::newRow("a run in the middle, current before it") << false << 1 << QList<int>{3, 2, 4};
        QTest::newRow("scattered, the current one among them") << false << 4 << QList<int>{0, 4, 6, 8};
        QTest::newRow("the last ones, current the last") << false << 9 << QList<int>{8, 9};
        QTest::newRow("current after them") << false << 7 << QList<int>{1, 2, 5};
        QTest::newRow("nothing current, twice and out of range") << false << -1 << QList<int>{2, 2, 12, -1, 6};
        QTest::newRow("every entry") << false << 3 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("with pictures") << true << 5 << QList<int>{0, 5, 6, 9};
    }
    void deleteManyEntriesAtOnce()
    {
        QFETCH(bool, thumbnails);
        QFETCH(int, current);
        QFETCH(QList<int>, indexes);
        LBIEMV *one_by_one = make_widget(0, 1);
        LBIEMV *together = make_widget(0, 1);
        for (LBIEMV *widget : {one_by_one, together}) {
            widget->fill_from_list_box(photos(6), thumbnails ? 1 : 0);
            for (int i = 0; i < 4; ++i)
                widget->add_entry(QStringLiteral("free %1").arg(i), 0, 0,
                                  free_file(*album, QStringLiteral("free%1.jpg").arg(i)), 0);
            widget->select_entry(current);
        }
        // Going from the highest index down leaves the lower ones valid. The repeats must go as
        // well: deleting index 2 twice in turn would also take the entry that moved into its
        // place.
        std::vector<int> highest_first(indexes.begin(), indexes.end());
        std::sort(highest_first.begin(), highest_first.end(), std::greater<>());
        highest_first.erase(std::unique(highest_first.begin(), highest_first.end()), highest_first.end());
        for (const int index : highest_first)
            one_by_one->delete_entry(index);
        // The list is passed as the data row gives it, unsorted and with repeats; delete_entries()
        // has to put it in order itself.
        QCOMPARE(together->delete_entries(std::vector<int>(indexes.begin(), indexes.end())), one_by_one->count());
        check_invariants(together);
        QCOMPARE(lines(together), lines(one_by_one));
        QCOMPARE(together->lists, one_by_one->lists);
        QCOMPARE(together->rows, one_by_one->rows);
        QCOMPARE(together->paths.made_paths(), one_by_one->paths.made_paths());
        QCOMPARE(together->free_count, one_by_one->free_count);
        QCOMPARE(together->current, one_by_one->current);
        QCOMPARE(together->list_box->currentRow(), one_by_one->list_box->currentRow());
        if (thumbnails)
            QCOMPARE(together->thumbnail_view->selected_item(), one_by_one->thumbnail_view->selected_item());

        // By their files: each path takes out the first entry of its file, in any case.
        const int before = together->count();
        // Every free entry still there is named by its path in capitals. The call returns the
        // number of entries left, and as each path takes one entry, that is the count before less
        // the number of paths.
        std::vector<QString> files;
        for (int i = 0; i < before; ++i)
            if (together->lists[i] == 0)
                files.push_back(together->paths[i].toUpper());
        QCOMPARE(together->remove_file_entries(files), before - int(files.size()));
        QCOMPARE(together->free_count, 0);
        check_invariants(together);
    }

    // Rows deleted from the archive (each list's highest first) told in one pass leave the
    // entries as telling each in turn does: the deleted rows' entries free, the rows above moved
    // down.
    void rowsDeletedFromTheArchiveTogether()
    {
        // The widgets are only told of the deletions; the archive itself is not changed here.
        // Entries 0 to 5 are the photos, entry 6 is row 1 of list 7, and entry 7 is photo 3 again.
        LBIEMV *one_by_one = make_widget(1);
        LBIEMV *together = make_widget(1);
        for (LBIEMV *widget : {one_by_one, together}) {
            LIST_BOX box = photos(6);
            box.add(7, 1);
            box.add(1, 3);
            widget->fill_from_list_box(box, 0);
        }
        // Within list 1 the rows come highest first, so none of these deletions shifts the number
        // of one still to come. Rows 0, 3, 5 and person 1 make five entries free, and rows 1, 2
        // and 4 become 0, 1 and 2.
        const std::vector<std::pair<int, int>> deleted{{1, 5}, {1, 3}, {7, 1}, {1, 0}};
        for (const auto &[list, row] : deleted)
            one_by_one->on_item_deleted(list, row, 0);
        together->on_items_deleted(deleted);
        QCOMPARE(together->lists, one_by_one->lists);
        QCOMPARE(together->rows, one_by_one->rows);
        QCOMPARE(lines(together), lines(one_by_one));
        QCOMPARE(together->free_count, one_by_one->free_count);
        check_invariants(together);
    }

    // Files taken out by their paths in another spelling (doubled separators, capitals): each path
    // takes the first entry of its file still there, a row's or a free one.
    void removeFileEntriesByKey_data()
    {
        // Before removal the rows read 0 1 2 3 1 and then 0 for the free file. Naming photo 1 once
        // takes the first 1 away, naming it twice takes both, and naming the free file takes the
        // last 0.
        QTest::addColumn<int>("times"); // how often the row's file is named
        QTest::addColumn<bool>("free_too");
        QTest::addColumn<QList<int>>("rows_left");
        QTest::newRow("the row's file once") << 1 << false << QList<int>{0, 2, 3, 1, 0};
        QTest::newRow("the row's file twice") << 2 << false << QList<int>{0, 2, 3, 0};
        QTest::newRow("the row's file and the free file") << 1 << true << QList<int>{0, 2, 3, 1};
    }
    void removeFileEntriesByKey()
    {
        QFETCH(int, times);
        QFETCH(bool, free_too);
        QFETCH(QList<int>, rows_left);
        LIST_BOX box = photos(4);
        box.add(1, 1); // photo 1 again
        w->fill_from_list_box(box, 0);
        const QString free = free_file(*album, QStringLiteral("loose.jpg"));
        w->add_entry(QStringLiteral("loose"), 0, 0, free, 0);
        // Doubles every separator and turns the path to capitals, so "/a/b.jpg" becomes
        // "//A//B.JPG". It differs from the stored path in both ways and can only match by its
        // key.
        const auto spelled
            = [](QString path) { return path.replace(QLatin1Char('/'), QStringLiteral("//")).toUpper(); };
        std::vector<QString> files(std::size_t(times), spelled(album->photo_path(1)));
        if (free_too)
            files.push_back(spelled(free));
        QCOMPARE(w->remove_file_entries(files), int(rows_left.size()));
        check_invariants(w);
        QCOMPARE(w->rows, std::vector<int>(rows_left.begin(), rows_left.end()));
        QCOMPARE(w->free_count, free_too ? 0 : 1);
    }

    // A folder can hold names that differ only in case: a path finds, and selects, the entry
    // spelled as it is, and the first entry of its key only where no entry is spelled so. Entries
    // "#i" are photo row i, others free files of the photos' folder; a "/name" has a doubled
    // separator.
    void findPathBySpellingFirst_data()
    {
        // In the rows with "P1.JPG", "#1" stands for the photo file p1.jpg, so the two differ only
        // in case. "A.jpg" is spelled like neither entry of its row, so the first entry of its
        // key, 0, is found.
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("found");
        QTest::newRow("the other case listed first") << QStringList{"A.JPG", "a.jpg"} << "a.jpg" << 1;
        QTest::newRow("capitals, the other case listed first") << QStringList{"a.jpg", "A.JPG"} << "A.JPG" << 1;
        QTest::newRow("the first of its spelling") << QStringList{"a.jpg", "A.JPG", "A.JPG"} << "A.JPG" << 1;
        QTest::newRow("a row's file, a free file of another case first")
            << QStringList{"P1.JPG", "#1"} << "p1.jpg" << 1;
        QTest::newRow("a free file, a row's file of another case first")
            << QStringList{"#1", "P1.JPG"} << "P1.JPG" << 1;
        QTest::newRow("a doubled separator in the path") << QStringList{"A.JPG", "a.jpg"} << "/a.jpg" << 1;
        QTest::newRow("a doubled separator in the entry") << QStringList{"A.JPG", "/a.jpg"} << "a.jpg" << 1;
        QTest::newRow("no entry so spelled: the first of its key")
            << QStringList{"A.JPG", "a.jpg"} << "A.jpg" << 0;
        QTest::newRow("none of its key") << QStringList{"A.JPG", "a.jpg"} << "b.jpg" << -1;
    }
    void findPathBySpellingFirst()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, path);
        QFETCH(int, found);
        // The folder part ends with a separator, so the names can be joined to it directly, and a
        // name that begins with "/" gives a doubled one.
        const QString folder = folder_part_of(album->photo_path(0));
        LBIEMV *widget = make_widget();
        for (const QString &entry : entries)
            if (entry.startsWith(QLatin1Char('#')))
                widget->add_item_ex(photo_list, entry.mid(1).toInt(), 0);
            else
                widget->add_entry(entry, 0, 0, folder + entry, 0);
        // Nothing is selected before the searches, so a current entry afterwards can only come
        // from the find_path() call with 1. The first call, with 0, must return the same index.
        widget->select_entry(-1);
        QCOMPARE(widget->find_path(folder + path, 0), found);
        QCOMPARE(widget->find_path(folder + path, 1), found);
        if (found >= 0)
            QCOMPARE(widget->current, found);
    }

    // A folder can hold names that differ only in case: a path takes out the entries spelled as it
    // is, and the first entries of its key only where no entry is spelled so. Entries "#i" are
    // photo row i, others free files of the photos' folder; a removed "/name" has a doubled
    // separator.
    void removeFileEntriesBySpellingFirst_data()
    {
        // `left` lists the entries that stay, in order. A "#i" there stands for the path of photo
        // i, whatever row number the entry has after a deletion.
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<int>("deleted_row"); // the photo row deleted with the files; -1 none
        QTest::addColumn<QStringList>("left");
        QTest::newRow("the other case listed first")
            << QStringList{"A.JPG", "a.jpg"} << QStringList{"a.jpg"} << -1 << QStringList{"A.JPG"};
        QTest::newRow("capitals, the other case listed first")
            << QStringList{"a.jpg", "A.JPG"} << QStringList{"A.JPG"} << -1 << QStringList{"a.jpg"};
        QTest::newRow("a row's file, a free file of another case first")
            << QStringList{"P1.JPG", "#1", "#2"} << QStringList{"p1.jpg"} << -1
            << QStringList{"P1.JPG", "#2"};
        QTest::newRow("a free file, a row's file of another case first")
            << QStringList{"#1", "P1.JPG"} << QStringList{"P1.JPG"} << -1 << QStringList{"#1"};
        QTest::newRow("a deleted row's file, a free file of another case first")
            << QStringList{"P1.JPG", "#1", "#2"} << QStringList{"p1.jpg"} << 1 << QStringList{"P1.JPG", "#2"};
        QTest::newRow("doubled separators")
            << QStringList{"A.JPG", "a.jpg"} << QStringList{"/a.jpg"} << -1 << QStringList{"A.JPG"};
        QTest::newRow("no entry so spelled: the first of its key")
            << QStringList{"A.JPG", "a.jpg"} << QStringList{"A.jpg"} << -1 << QStringList{"a.jpg"};
        QTest::newRow("named once: one entry of its spelling")
            << QStringList{"A.JPG", "a.jpg", "a.jpg"} << QStringList{"a.jpg"} << -1
            << QStringList{"A.JPG", "a.jpg"};
        QTest::newRow("named twice: both entries of its spelling")
            << QStringList{"a.jpg", "A.JPG", "a.jpg"} << QStringList{"a.jpg", "a.jpg"} << -1
            << QStringList{"A.JPG"};
        // A path that has an entry of its own spelling does not fall back to its key once that
        // entry is used up, so the second "a.jpg" takes nothing.
        QTest::newRow("named twice, one entry of its spelling: the other case stays")
            << QStringList{"A.JPG", "a.jpg"} << QStringList{"a.jpg", "a.jpg"} << -1 << QStringList{"A.JPG"};
        QTest::newRow("both cases") << QStringList{"A.JPG", "a.jpg"} << QStringList{"a.jpg", "A.JPG"} << -1
                                    << QStringList{};
        QTest::newRow("one by its spelling, one by its key")
            << QStringList{"B.JPG", "A.JPG", "a.jpg"} << QStringList{"a.jpg", "b.jpg"} << -1
            << QStringList{"A.JPG"};
        // "A.jpg" comes first in the list, yet "a.jpg" must get entry 0, which is spelled like it.
        // "A.jpg" then finds the other entry, "A.JPG", by its key. Serving the paths strictly in
        // turn would let the first take the entry the second has a claim to.
        QTest::newRow("by its key, past the entry another path took by its spelling")
            << QStringList{"a.jpg", "A.JPG"} << QStringList{"A.jpg", "a.jpg"} << -1 << QStringList{};
    }
    // The same removal goes by up to three routes: a list of paths, a single path, and the paths
    // handed to on_items_deleted(). Each must leave the same entries in the same order.
    void removeFileEntriesBySpellingFirst()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, removed);
        QFETCH(int, deleted_row);
        QFETCH(QStringList, left);
        const QString folder = folder_part_of(album->photo_path(0));
        const auto path_of = [&](const QString &entry) {
            return entry.startsWith(QLatin1Char('#')) ? album->photo_path(entry.mid(1).toInt())
                                                      : folder + entry;
        };
        // Makes a newly filled widget for each route, since each of them uses up the entries it is
        // checked on.
        const auto filled = [&] {
            LBIEMV *widget = make_widget();
            for (const QString &entry : entries)
                if (entry.startsWith(QLatin1Char('#')))
                    widget->add_item_ex(photo_list, entry.mid(1).toInt(), 0);
                else
                    widget->add_entry(entry, 0, 0, folder + entry, 0);
            return widget;
        };
        std::vector<QString> paths;
        for (const QString &name : removed)
            paths.push_back(folder + name);
        std::vector<QString> expected;
        for (const QString &entry : left)
            expected.push_back(path_of(entry));

        std::vector<std::pair<int, int>> deleted;
        // When a row is deleted along with the files, only the combined call is tested. Otherwise
        // `deleted` stays empty, and on_items_deleted() has to act as a plain removal of files.
        if (deleted_row >= 0) {
            deleted.emplace_back(photo_list, deleted_row);
        } else {
            LBIEMV *by_paths = filled();
            QCOMPARE(by_paths->remove_file_entries(paths), int(expected.size()));
            check_invariants(by_paths);
            QCOMPARE(by_paths->paths.made_paths(), expected);
            if (paths.size() == 1) {
                LBIEMV *by_path = filled();
                QCOMPARE(by_path->remove_file_entry(paths.front()), int(expected.size()));
                QCOMPARE(by_path->paths.made_paths(), expected);
            }
        }
        LBIEMV *with_rows = filled();
        // PathKeyCounts is built from the same list of paths, so a path named twice may take two
        // entries here as well.
        QCOMPARE(with_rows->on_items_deleted(deleted, PathKeyCounts(paths)), int(expected.size()));
        check_invariants(with_rows);
        QCOMPARE(with_rows->paths.made_paths(), expected);
    }

    // Rows deleted and files taken out in one pass leave the entries as telling the rows and then
    // removing the files does: an entry of a deleted row that stays is a free file, each path
    // takes out the first entry of its key (a row's entry or a free one, in any case), and the
    // lines, pictures, current entry and caption end alike.
    void rowsDeletedAndFilesRemovedTogether_data()
    {
        // Entries 0 to 5 are photos 0 to 5, 6 is person 1, 7 is photo 3 again, and 8 and 9 are
        // free files. Entries 3 and 7 share one file, so {3, 3} names it twice and takes both out.
        QTest::addColumn<bool>("thumbnails");
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("files"); // the entries whose paths leave; -1 a file not listed
        QTest::addColumn<bool>("upper");
        QTest::newRow("each deleted row's file, the row listed twice")
            << false << 2 << QList<int>{5, 3, 6, 0} << false;
        QTest::newRow("the last deleted row's entry stays") << false << 7 << QList<int>{0, 5} << false;
        QTest::newRow("the last deleted row's entry leaves") << false << 4 << QList<int>{3, 3} << false;
        QTest::newRow("a row that stays and a free file, in capitals")
            << false << 8 << QList<int>{1, 8, -1} << true;
        QTest::newRow("no listed file") << false << 0 << QList<int>{-1} << false;
        QTest::newRow("every entry") << false << 9 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << false;
        QTest::newRow("with pictures") << true << 5 << QList<int>{5, 0, 1, 9} << false;
    }
    // One widget is told of the rows and then given the paths, the other gets both in a single
    // call. The order in the first matters: the deleted rows' entries are already free files when
    // the paths are looked up.
    void rowsDeletedAndFilesRemovedTogether()
    {
        QFETCH(bool, thumbnails);
        QFETCH(int, current);
        QFETCH(QList<int>, files);
        QFETCH(bool, upper);
        LBIEMV *in_turn = make_widget(1, 1);
        LBIEMV *together = make_widget(1, 1);
        for (LBIEMV *widget : {in_turn, together}) {
            LIST_BOX box = photos(6);
            box.add(7, 1);
            box.add(1, 3);
            widget->fill_from_list_box(box, thumbnails ? 1 : 0);
            for (int i = 0; i < 2; ++i)
                widget->add_entry(QStringLiteral("free %1").arg(i), 0, 0,
                                  free_file(*album, QStringLiteral("free%1.jpg").arg(i)), 0);
            widget->hint_mode = 1;
            widget->select_entry(current);
            if (thumbnails)
                widget->load_visible_thumbnails();
        }
        std::vector<QString> paths;
        for (const int entry : files) {
            // The paths are read before anything is deleted, because afterwards the indexes would
            // name other entries. An index of -1 gives a path no entry has, which must take
            // nothing out.
            const QString path
                = entry >= 0 ? in_turn->paths[std::size_t(entry)] : QStringLiteral("/nowhere/x.jpg");
            paths.push_back(upper ? path.toUpper() : path);
        }
        const std::vector<std::pair<int, int>> deleted{{1, 5}, {1, 3}, {7, 1}, {1, 0}};
        in_turn->on_items_deleted(deleted);
        const int left = in_turn->remove_file_entries(paths);

        // The single pass returns the number of entries left, the same as the second of the two
        // separate calls.
        QCOMPARE(together->on_items_deleted(deleted, PathKeyCounts(paths)), left);
        check_invariants(together);
        QCOMPARE(lines(together), lines(in_turn));
        QCOMPARE(together->lists, in_turn->lists);
        QCOMPARE(together->rows, in_turn->rows);
        QCOMPARE(together->paths.made_paths(), in_turn->paths.made_paths());
        QCOMPARE(together->free_count, in_turn->free_count);
        QCOMPARE(together->current, in_turn->current);
        QCOMPARE(together->list_box->currentRow(), in_turn->list_box->currentRow());
        QCOMPARE(together->caption_text, in_turn->caption_text);
        // Which pictures are loaded must agree too: an entry that moved up has to bring its flag
        // along with its picture.
        QCOMPARE(together->loaded, in_turn->loaded);
        if (thumbnails) {
            QCOMPARE(together->thumbnail_view->selected_item(), in_turn->thumbnail_view->selected_item());
            for (int i = 0; i < together->count(); ++i)
                QCOMPARE(together->thumbnail_view->image_file_name(i),
                         in_turn->thumbnail_view->image_file_name(i));
        }
    }

    // The deleted entry is the current one and has a picture. Its successor moves to index 0, and
    // the selection in the picture view has to stay with the list's.
    void deleteWithThumbnails()
    {
        w->fill_from_list_box(photos(4), 1);
        w->select_entry(0);
        w->delete_entry(0);
        check_invariants(w);
        QCOMPARE(w->thumbnail_count, 3);
        QCOMPARE(w->thumbnail_view->selected_item(), 0);
    }

    // These calls take entries out of the widget only, so the other row numbers stay as they are:
    // after row 1's entry is gone, photo 2 is still row 2. Compare on_item_deleted(), which moves
    // the higher rows down.
    void removeByRowAndPath()
    {
        w->fill_from_list_box(photos(3), 0);
        const QString free = free_file(*album, "c.jpg");
        w->add_entry(QStringLiteral("c"), 0, 0, free, 0);
        QCOMPARE(w->remove_item_entry(1, 1), 3);
        // Row 1 has no entry left, so the second call takes nothing out and returns the unchanged
        // count.
        QCOMPARE(w->remove_item_entry(1, 1), 3);
        QCOMPARE(w->remove_file_entry(free.toUpper()), 2);
        w->select_entry(0);
        QCOMPARE(w->remove_current_entry(), 1);
        QCOMPARE(w->rows[0], 2);
        check_invariants(w);
    }

    // The entries are rows 0 1 2 3 2, and row 2 is deleted. With flag 0 its two entries stay as
    // free files and five are left; with flag 1 both go and three are left.
    void rowDeletedFromTheArchive_data()
    {
        QTest::addColumn<int>("delete_flag");
        QTest::addColumn<int>("left");
        QTest::newRow("kept as files") << 0 << 5;
        QTest::newRow("deleted") << 1 << 3;
    }

    void rowDeletedFromTheArchive()
    {
        QFETCH(int, delete_flag);
        QFETCH(int, left);
        LIST_BOX box = photos(4); // 0 1 2 3
        box.add(1, 2); // 2 again
        w->fill_from_list_box(box, 0);
        const QString path_of_2 = w->paths[2];
        // The row leaves the archive first and the widget is told afterwards. Until then, the
        // entries behind it still hold the old numbers.
        QVERIFY(delete_row(current_archive(), 1, 2));
        // The result is the index of the row's first entry, 2 here, though entry 4 held the same
        // row. A row with no entry gives -1, as the last check shows.
        QCOMPARE(w->on_item_deleted(1, 2, delete_flag), 2);
        check_invariants(w);
        QCOMPARE(w->count(), left);
        // Rows behind the deleted one still name the same photos.
        const int entry_of_3 = delete_flag ? 2 : 3;
        // Photo 3 is row 2 of the archive now, so its entry must have gone down by one. The entry
        // is at index 2 if the two before and behind it were removed, or still at 3 if they were
        // kept.
        QCOMPARE(w->rows[entry_of_3], 2);
        QCOMPARE(row_title(1, w->rows[entry_of_3]), QStringLiteral("photo 3"));
        if (!delete_flag) {
            // Both entries of the deleted row became files; neither points at photo 3 now.
            QCOMPARE(w->lists[2], 0);
            QCOMPARE(w->lists[4], 0);
            // A kept entry holds on to the path it had, and its line changes from the title "photo
            // 2" to the file's name, "p2".
            QCOMPARE(w->paths[2], path_of_2);
            QCOMPARE(w->line_text(2), QStringLiteral(" p2"));
        }
        QCOMPARE(w->on_item_deleted(1, 9, 0), -1);
    }

    // The rows are 0 1 2 3 1 with entry 1 current. The current entry is removed, rows 2 and 3 go
    // down to 1 and 2, and the last entry becomes a free file.
    void currentRowDeleted()
    {
        LIST_BOX box = photos(4);
        box.add(1, 1);
        w->fill_from_list_box(box, 0);
        w->select_entry(1);
        QVERIFY(delete_row(current_archive(), 1, 1));
        QCOMPARE(w->remove_current_deleted_item(), 4);
        check_invariants(w);
        // The final 1 belongs to that free file. Its row number was not moved, and with list 0 it
        // no longer refers to a photo.
        QCOMPARE(w->rows, std::vector<int>({0, 1, 2, 1}));
        QCOMPARE(w->lists, std::vector<int>({1, 1, 1, 0})); // the other entry of the row: a file
        QCOMPARE(row_title(1, w->rows[1]), QStringLiteral("photo 2"));
    }

    // The mode decides what happens to the selection: 0 leaves it alone, 1 selects an entry that
    // was found, and 2 also drops the selection when nothing was found. After the fill, entry 0 is
    // current.
    void findItem_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("found");
        QTest::addColumn<int>("current");
        QTest::newRow("find only") << 2 << 0 << 2 << 0;
        QTest::newRow("select found") << 2 << 1 << 2 << 2;
        QTest::newRow("absent, mode 1") << 9 << 1 << -1 << 0;
        QTest::newRow("absent, mode 2") << 9 << 2 << -1 << -1;
    }

    void findItem()
    {
        QFETCH(int, row);
        QFETCH(int, mode);
        QFETCH(int, found);
        QFETCH(int, current);
        w->fill_from_list_box(photos(4), 0);
        QCOMPARE(w->find_item(1, row, mode), found);
        QCOMPARE(w->current_index(), current);
        // The selection in the list box has to follow the current index, down to no selected line
        // when it is -1.
        QCOMPARE(w->list_box->selectedItems().size(), current >= 0 ? 1 : 0);
    }

    // entry_at() tells the kinds of entry apart by its result: 1 for a row, 2 for a free file, 0
    // for an index out of range. A free file may carry a number in place of a row, 7 here, and it
    // is handed back unchanged.
    void readingEntries()
    {
        w->fill_from_list_box(photos(2), 0);
        const QString free = free_file(*album, "d.avi");
        w->add_entry(QStringLiteral("d"), 0, 7, free, 0);
        int list = -1, row = -1;
        QString path;
        QCOMPARE(w->entry_at(0, list, row, path), 1);
        QCOMPARE(path, album->photo_path(0));
        QCOMPARE(w->entry_at(2, list, row, path), 2);
        QCOMPARE(list, 0);
        QCOMPARE(row, 7);
        QCOMPARE(path, free);
        QCOMPARE(w->entry_at(3, list, row, path), 0);
        QCOMPARE(w->entry_item_at(1, list, row), 1);
        QCOMPARE(row, 1);
        // An emptied path is filled in again from the entry's row at the next reading, and the new
        // value is stored as well as returned.
        w->paths[1].clear();
        QCOMPARE(w->entry_text(1), album->photo_path(1)); // made again from the row
        QCOMPARE(w->paths[1], album->photo_path(1));
        w->select_entry(2);
        QCOMPARE(w->current_entry_text(), free);
        LIST_BOX out;
        QCOMPARE(w->to_list_box(out), 3);
        QCOMPARE(out.list_numbers, std::vector<int>({1, 1, 0}));
        // With 1 the free file is left out, so two of the three entries are copied. item_indexes()
        // below does include it, by its stored number 7.
        QCOMPARE(w->to_list_box_ex(out, 1), 2);
        std::vector<int> indexes;
        QCOMPARE(w->item_indexes(indexes), 3);
        QCOMPARE(indexes, std::vector<int>({0, 1, 7}));
    }

    // Expanding replaces photo 0 by itself and its pages 1 and 2. The text file "notes" is left
    // out of the expanded copy but kept in the plain one.
    void copyEntries_data()
    {
        QTest::addColumn<int>("expand");
        QTest::addColumn<QStringList>("target_lines");
        QTest::addColumn<std::vector<int>>("target_lists");
        QTest::addColumn<std::vector<int>>("target_rows");
        QTest::addColumn<int>("selected");
        QTest::newRow("as they are") << 0
                                     << QStringList({"[+]photo 0", "[+]photo 3", "[+]person 1", "     e",
                                                     "     notes"})
                                     << std::vector<int>({1, 1, 7, 0, 0}) << std::vector<int>({0, 3, 1, 0, 0})
                                     << 2;
        // Six lines result, and person 1 moves from index 2 in the source to 4 in the target,
        // since two pages were put in ahead of it. The selection has to follow the entry and not
        // its old index.
        QTest::newRow("expanded") << 1
                                  << QStringList({"[+]photo 0", "[+]photo 1", "[+]photo 2", "[+]photo 3",
                                                  "[+]person 1", "     e"})
                                  << std::vector<int>({1, 1, 1, 1, 1, 0})
                                  << std::vector<int>({0, 1, 2, 3, 1, 0}) << 4;
    }

    void copyEntries()
    {
        QFETCH(int, expand);
        QFETCH(QStringList, target_lines);
        QFETCH(std::vector<int>, target_lists);
        QFETCH(std::vector<int>, target_rows);
        QFETCH(int, selected);
        // Photo 0 has pages 1 and 2.
        VIC2_ELEMENT &multi = current_archive().lists[1].rows[0];
        multi.add_reference(1, 1);
        multi.add_reference(1, 2);
        multi.pages = {2, 0};
        LBIEMV *source = make_widget(1);
        LBIEMV *target = make_widget(1);
        source->add_item_ex(1, 0, 0);
        source->add_item_ex(1, 3, 0);
        source->add_item_ex(7, 1, 0);
        source->add_entry(QStringLiteral("e"), 0, 0, free_file(*album, "e.jpg"), 0);
        source->add_entry(QStringLiteral("notes"), 0, 0, free_file(*album, "notes.txt"), 0);
        source->select_entry(2);
        source->copy_entries_to(*target, expand);
        QCOMPARE(lines(target), target_lines);
        QCOMPARE(target->lists, target_lists);
        QCOMPARE(target->rows, target_rows);
        QCOMPARE(target->current, selected);
        check_invariants(target);
        // Copying into a widget that was never created must return without touching it.
        LBIEMV not_created;
        source->copy_entries_to(not_created, 0);
    }

    // Both ends of the swap have to change in every container: row, path, line, picture and flags.
    // The current entry goes along with its contents, from 0 to 3.
    void swapEntries()
    {
        w->fill_from_list_box(photos(3), 1);
        w->add_entry(QStringLiteral("f"), 0, 0, free_file(*album, "f.jpg"), 0);
        // These flags are set by hand on entry 0 alone, so that loaded[3] shows below that the
        // flag travelled with its entry.
        w->marks[0] = 1;
        w->loaded[0] = 1;
        w->swap_entries(0, 3, 1, 1);
        check_invariants(w);
        QCOMPARE(w->lists, std::vector<int>({0, 1, 1, 1}));
        QCOMPARE(w->rows[3], 0);
        QCOMPARE(w->line_text(0), QStringLiteral(" f"));
        QCOMPARE(w->loaded[3], 1);
        QCOMPARE(w->current, 3);
        // Swapping an entry with itself, or with an index that does not exist, changes nothing.
        w->swap_entries(1, 1, 1, 0);
        w->swap_entries(1, 9, 1, 0);
        QCOMPARE(w->rows[1], 1);
    }

    void swapBeyondThePictures()
    {
        FakeUserInterface messages;
        w->fill_from_list_box(photos(3), 1);
        // Takes one picture away and lowers the count to match, leaving three entries with two
        // pictures. Entry 2 then has no picture to swap, so the call must refuse with a message
        // and leave the order as it was.
        w->thumbnail_view->remove_image(2);
        w->thumbnail_count = 2;
        w->swap_entries(0, 2, 0, 0);
        QCOMPARE(messages.message_texts(), QStringList({"Перемещение изображений - в полном списке ссылок"}));
        QCOMPARE(w->rows, std::vector<int>({0, 1, 2}));
    }

    // A target of -2 means the end and -1 the start, with the entries between closing up. A target
    // from 0 up is a swap: moving 0 to 3 gives 3 1 2 0, and the two between stay in place.
    void moveEntries_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("target");
        QTest::addColumn<std::vector<int>>("order");
        QTest::addColumn<int>("current");
        QTest::newRow("to the end") << 1 << -2 << std::vector<int>({0, 2, 3, 1}) << 3;
        QTest::newRow("to the start") << 2 << -1 << std::vector<int>({2, 0, 1, 3}) << 0;
        QTest::newRow("with another") << 0 << 3 << std::vector<int>({3, 1, 2, 0}) << 3;
    }

    void moveEntries()
    {
        QFETCH(int, index);
        QFETCH(int, target);
        QFETCH(std::vector<int>, order);
        QFETCH(int, current);
        w->fill_from_list_box(photos(4), 0);
        w->move_entry(index, target);
        QCOMPARE(w->rows, order);
        // The fill left entry 0 current, but afterwards the moved entry is current at its new
        // place, for example index 3 after a move to the end.
        QCOMPARE(w->current, current);
        QCOMPARE(w->line_text(current), QStringLiteral(" photo %1").arg(order[current]));
    }

    // A photo with pages gives its pages, and itself ahead of them only when with_row is 1. A
    // photo without pages gives itself, and a row of another list its main photo, so every entry
    // added is of list 1.
    void photosOfARow_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("with_row");
        QTest::addColumn<std::vector<int>>("added");
        QTest::newRow("pages") << 1 << 0 << 0 << std::vector<int>({1, 2});
        QTest::newRow("pages with the row") << 1 << 0 << 1 << std::vector<int>({0, 1, 2});
        QTest::newRow("one photo") << 1 << 4 << 0 << std::vector<int>({4});
        QTest::newRow("main photo") << 7 << 3 << 0 << std::vector<int>({3});
        QTest::newRow("video's main photo") << 2 << 0 << 0 << std::vector<int>({0});
    }

    // Photo 0 gets its pages before each data row, also where another row is asked for; those rows
    // then show that its pages do not slip in.
    void photosOfARow()
    {
        QFETCH(int, list);
        QFETCH(int, row);
        QFETCH(int, with_row);
        QFETCH(std::vector<int>, added);
        VIC2_ELEMENT &multi = current_archive().lists[1].rows[0];
        multi.add_reference(1, 1);
        multi.add_reference(1, 2);
        multi.pages = {2, 0};
        QCOMPARE(add_item_photos_to_lbiemv(list, row, with_row, *w), int(added.size()));
        QCOMPARE(w->rows, added);
        QCOMPARE(w->lists, std::vector<int>(added.size(), 1));
    }

    // The row has neither a main photo nor references left, so there is nothing to add and the
    // count returned is 0.
    void rowWithoutMainPhotoAddsNothing()
    {
        current_archive().lists[7].rows[1].main_photo = -7;
        current_archive().lists[7].rows[1].clear_references();
        QCOMPARE(add_item_photos_to_lbiemv(7, 1, 0, *w), 0);
    }

    // A long fill makes neither the lines nor the paths of its entries: a line is made when it
    // is first painted (or measured), a path when it is first read.
    void linesAndPathsAreMadeWhenFirstNeeded()
    {
        // The long title makes the lines of photo 0 wider than that of photo 1, which stands last
        // but one in the set, at index 3000.
        current_archive().lists[photo_list].rows[0].title = QStringLiteral("photo 0 of the longer lines");
        const int many = 3000;
        LIST_BOX box;
        for (int i = 0; i < many; ++i)
            box.add(photo_list, 0);
        // Near the end a line narrower than the others, never among the measured; the view asks
        // for the very last line itself.
        box.add(photo_list, 1);
        box.add(photo_list, 0);
        QCOMPARE(w->fill_from_list_box(box, 0), many + 2);
        const LbiemvLineModel *lines = w->list_box->lines();
        const int last = many;
        // A kept prefix other than none means that the line's text has not been made yet. It turns
        // to none when the text is made, which is how the test sees the moment it happens.
        QVERIFY(lines->kept_prefix(last) != LbiemvLinePrefix::none);
        QVERIFY(!w->paths.is_made(std::size_t(last)));
        QVERIFY(!w->paths.is_made(0));

        // Runs the event loop so that the list can paint. The visible lines are made by this, but
        // the one at index 3000 lies outside the viewport and must still be unmade.
        QTest::qWait(50); // the first paint
        QVERIFY(w->list_box->viewport()->rect().contains(w->list_box->visualRect(w->list_box->model()->index(0, 0))));
        QCOMPARE(lines->kept_prefix(0), LbiemvLinePrefix::none); // painted
        QVERIFY(!w->list_box->viewport()->rect().intersects(
            w->list_box->visualRect(w->list_box->model()->index(last, 0))));
        QVERIFY(lines->kept_prefix(last) != LbiemvLinePrefix::none);
        QVERIFY(!w->paths.is_made(std::size_t(last)));

        const QModelIndex last_index = w->list_box->model()->index(last, 0);
        // Scrolling brings the line into view, and painting it is what makes its text.
        w->list_box->scrollTo(last_index);
        QTest::qWait(50);
        QVERIFY(w->list_box->viewport()->rect().intersects(w->list_box->visualRect(last_index)));
        QCOMPARE(lines->kept_prefix(last), LbiemvLinePrefix::none);
        QCOMPARE(w->line_text(last), QStringLiteral(" photo 1"));
        int list = -1, row = -1;
        QString path;
        // entry_at() hands out the path, so it has to be made here. The checks before only read
        // whether it had been made, which does not make it.
        QCOMPARE(w->entry_at(last, list, row, path), 1);
        QCOMPARE(path, album->photo_path(1));
        QVERIFY(w->paths.is_made(std::size_t(last)));
        check_invariants(w);
    }

    // What changes in a row between its entry's adding and the entry's first show: the entry
    // still shows and names what the row was when it was added, unless the owner gives it a new
    // text; a deleted row's entry keeps the path it was added with.
    void editedBeforeTheFirstShow_data()
    {
        // Each edit is tried with both ways of adding entries, as either could put off making the
        // line or path. Where the row is deleted, the entry becomes a free file of list 0 and
        // shows the file name "p2" instead of the title.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("through_items"); // added one by one (add_item) instead of a fill
        QTest::addColumn<int>("list"); // of entry 2 afterwards
        QTest::addColumn<QString>("line"); // of entry 2
        for (const bool items : {false, true}) {
            const char *way = items ? ", added one by one" : ", filled";
            QTest::newRow(qPrintable(QStringLiteral("title changed") + way))
                << "title" << items << photo_list << " photo 2";
            QTest::newRow(qPrintable(QStringLiteral("file moved") + way))
                << "file" << items << photo_list << " photo 2";
            QTest::newRow(qPrintable(QStringLiteral("text given by the owner") + way))
                << "text" << items << photo_list << " given";
            QTest::newRow(qPrintable(QStringLiteral("row deleted") + way)) << "delete" << items << 0 << " p2";
            QTest::newRow(qPrintable(QStringLiteral("file moved, then the row deleted") + way))
                << "file, delete" << items << 0 << " p2";
        }
    }

    void editedBeforeTheFirstShow()
    {
        QFETCH(QString, edit);
        QFETCH(bool, through_items);
        QFETCH(int, list);
        QFETCH(QString, line);
        // Painting would make the lines early, and then the edits would come too late to show
        // anything. The check of is_made() below makes sure that the path, too, is still unmade at
        // this point.
        window->hide(); // nothing is painted until the edit is made
        const QString added_path = album->photo_path(2);
        if (through_items) {
            for (int i = 0; i < 4; ++i)
                w->add_item_ex(photo_list, i, 0);
        } else {
            w->fill_from_list_box(photos(4), 0);
        }
        QVERIFY(!w->paths.is_made(2));
        VIC2_BASE &archive = current_archive();
        // The edit's name decides which steps run: "file, delete" matches both the start and the
        // end tests, so the file is moved before its row is deleted.
        if (edit == QLatin1String("title"))
            archive.lists[photo_list].rows[2].title = QStringLiteral("renamed");
        // The row names another file from here on, but the entry has to go on giving the path it
        // was added with, even when that path is made only after the move.
        if (edit.startsWith(QLatin1String("file")))
            set_file_path(archive, photo_list, 2, album->album() + QStringLiteral("moved/elsewhere.jpg"));
        if (edit == QLatin1String("text"))
            w->set_entry_text(2, QStringLiteral("given"));
        if (edit.endsWith(QLatin1String("delete"))) {
            // The archive row goes first and the widget is told next. By then the row's title and
            // path can no longer be read from the archive, so the entry has to have kept what it
            // needs.
            QVERIFY(delete_row(archive, photo_list, 2));
            QCOMPARE(w->on_item_deleted(photo_list, 2, 0), 2);
        }

        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Gives the list time to paint, which is when lines not made so far get their text.
        QTest::qWait(20);
        QCOMPARE(w->lists[2], list);
        QCOMPARE(w->line_text(2), line);
        QCOMPARE(lines(w).at(2), line);
        QCOMPARE(w->paths[2], added_path);
        int entry_list = -1, row = -1;
        QString path;
        w->entry_at(2, entry_list, row, path);
        QCOMPARE(path, added_path);
        // The entries after it still show their own rows.
        QCOMPARE(w->line_text(3), QStringLiteral(" photo 3"));
        // After a deletion photo 3 is row 2 of the archive, yet its entry must still show its own
        // title and path, also when both are made only now.
        QCOMPARE(w->paths[3], album->photo_path(3));
        check_invariants(w);
    }

    // An entry's path kept as its row stores it is, once made, the path the row gives.
    void storedPathsAsTheRowsGiveThem_data()
    {
        // The rows pair each kind of stored path with spellings that need cleaning, such as a
        // doubled separator, and with lists that hold a file themselves or reach it through a main
        // photo.
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("path_kind");
        QTest::addColumn<QString>("stored"); // the row's stored path; "!" keeps the Album's own
        QTest::newRow("in the Album") << photo_list << 1 << path_kind_in_album << "!";
        QTest::newRow("in the Album, a doubled separator") << photo_list << 1 << path_kind_in_album
                                                           << "photos//p1.jpg";
        QTest::newRow("beside the Album") << photo_list << 1 << path_kind_in_album_parent << "Other/p.jpg";
        QTest::newRow("anywhere") << photo_list << 1 << path_kind_absolute << "/somewhere/else.jpg";
        QTest::newRow("anywhere, a doubled separator")
            << photo_list << 1 << path_kind_absolute << "/somewhere//else.jpg";
        QTest::newRow("removable, whole") << photo_list << 1 << path_kind_other_removable << "/media/card/a.jpg";
        QTest::newRow("removable, on its volume") << photo_list << 1 << path_kind_other_removable << "DCIM/a.jpg";
        QTest::newRow("a video row") << video_list << 0 << path_kind_in_album << "!";
        QTest::newRow("a person: the main photo") << person_list << 1 << path_kind_in_album << "!";
        QTest::newRow("a person: the main photo elsewhere") << person_list << 1 << path_kind_absolute << "/x//y.jpg";
    }

    void storedPathsAsTheRowsGiveThem()
    {
        QFETCH(int, list);
        QFETCH(int, row);
        QFETCH(int, path_kind);
        QFETCH(QString, stored);
        VIC2_BASE &archive = current_archive();
        const int file_list = list == person_list ? photo_list : list;
        // A person has no file of its own in this test: its path comes from its main photo, so the
        // stored path to change is the one in that photo's row.
        const int file_row = list == person_list ? archive.main_photo(list, row) : row;
        VIC2_ELEMENT &element = archive.lists[file_list].rows[file_row];
        if (stored != QLatin1String("!")) {
            element.path_kind = path_kind;
            element.file_path = stored;
        }
        // The expected path is computed straight from the archive and then cleaned. The widget's
        // path, made later from the stored form, has to be the same string.
        const QString expected = clean_path(full_file_path(archive, list, row));
        // Only a file on another removable volume may give an empty path here; for the other kinds
        // an empty one would make the comparison below worthless.
        QVERIFY(!expected.isEmpty() || path_kind == path_kind_other_removable);
        LIST_BOX box;
        box.add(list, row);
        w->fill_from_list_box(box, 0);
        QCOMPARE(w->paths[0], expected);
        // The same row is added again singly, since a fill and add_item_ex() must both end in the
        // same path.
        w->clear();
        w->add_item_ex(list, row, 0);
        QCOMPARE(w->paths[0], expected);
    }
};

QTEST_MAIN(TestLbiemvEntries)
#include "tst_lbiemventries.moc"
