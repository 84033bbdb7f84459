#include <QtTest>

#include <QDir>
#include <QFile>

#include "fakeuserinterface.h"
#include "editing/filelists/sef.h"
#include "fileservicefakes.h"
#include "fixturealbum.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/listbox.h"
#include "model/textutils.h"
#include "storage/attachedfileindex.h"
#include "storage/filekinds.h"
#include "texts/catalogue_texts.h"

// The file service's file lists over a fixture Album: what each file is and whether it is
// connected, finding, removing and renumbering entries, and filling a list from a folder, in
// steps, with Esc.
class TestSef : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<QWidget> panel;
    LBIEMV *strip = nullptr;

    static fixture::AlbumOptions options()
    {
        fixture::AlbumOptions o;
        o.archive = true;
        o.photos = 3;
        return o;
    }

private slots:
    void initTestCase() { build_extension_tables(); }

    void init()
    {
        album = std::make_unique<fixture::FixtureAlbum>(options());
        QVERIFY(album->is_valid());
        drop_attached_file_index();
        panel = std::make_unique<QWidget>();
        panel->resize(600, 400);
        strip = new LBIEMV;
        strip->create_simple(panel.get(), QStringLiteral("B"), 0, 0, 1);
    }

    void cleanup()
    {
        panel.reset(); // the strip with it
        drop_attached_file_index();
        album.reset();
    }

    // What an added file becomes, by how it is given.
    void addFile_data()
    {
        QTest::addColumn<QString>("file"); // relative to the Album; "row:<list>:<row>" for a row
        QTest::addColumn<int>("added");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("last_kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("a photo not connected") << "new/a.JPG" << 1 << 1 << 0 << 1 << "a.JPG";
        QTest::newRow("a connected photo") << "photos/p1.jpg" << 1 << 1 << 1 << 1 << "photo 1";
        // Connected files are known by their case-folded keys.
        QTest::newRow("a connected photo, another case") << "PHOTOS/P1.JPG" << 1 << 1 << 1 << 1 << "photo 1";
        QTest::newRow("an excluded file") << "new/camera.THM" << 0 << 0 << 0 << -1 << "";
        QTest::newRow("a text connected among other files") << "docs/list.txt" << 1 << 4 << 4 << 4 << "LIST";
        QTest::newRow("a row") << "row:1:2" << 1 << 1 << 1 << 0 << "photo 2";
    }
    void addFile()
    {
        QFETCH(QString, file);
        QFETCH(int, added);
        QFETCH(int, kind);
        QFETCH(int, list);
        QFETCH(int, last_kind);
        QFETCH(QString, name);
        album->add_file_row(4, QStringLiteral("LIST"), QStringLiteral("docs/list.txt"));
        SEF files;
        if (file.startsWith(QLatin1String("row:"))) {
            const QStringList parts = file.split(QLatin1Char(':'));
            sef_add_file(files, parts[1].toInt(), parts[2].toInt(), 0, QString());
        } else {
            sef_add_path(files, album->album() + file);
        }
        QCOMPARE(files.count, added);
        QCOMPARE(files.last_kind, last_kind);
        if (!added)
            return;
        QCOMPARE(files.kinds[0], kind);
        QCOMPARE(files.lists[0], list);
        QCOMPARE(files.names[0], name);
        QCOMPARE(files.last_found, list != 0 && !file.startsWith(QLatin1String("row:")) ? 1 : 0);
        // The counters wait for the recount.
        QCOMPARE(files.photos + files.others, 0);
        sef_count(files);
        QCOMPARE(files.connected, list != 0 ? 1 : 0);
        QCOMPARE(files.photos, kind == 1 ? 1 : 0);
    }

    void displayText_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("with_mark");
        QTest::addColumn<QString>("text");
        QTest::newRow("connected, marked") << true << true << "[+]photo 0";
        QTest::newRow("connected, plain") << true << false << "photo 0";
        QTest::newRow("free, marked") << false << true << "     x.jpg";
        QTest::newRow("free, plain") << false << false << "x.jpg";
    }
    void displayText()
    {
        QFETCH(bool, connected);
        QFETCH(bool, with_mark);
        QFETCH(QString, text);
        SEF files;
        sef_add_path(files, connected ? album->photo_path(0) : album->album() + QStringLiteral("x.jpg"));
        QCOMPARE(sef_display_text(files, 0, with_mark), text);
    }

    // Paths keep their case and are found by their case-folded keys.
    void findPathByKey()
    {
        SEF files;
        const QString path = album->album() + QStringLiteral("Новые/Фото A.JPG");
        sef_add_file(files, 0, 0, 1, path);
        sef_add_file(files, 1, 0, 0, QString()); // by its row: its stored path
        QCOMPARE(files.paths[0], path);
        QCOMPARE(sef_find_path(files, upper_text(path)), 0);
        QCOMPARE(sef_find_path(files, album->album() + QStringLiteral("новые/фото a.jpg")), 0);
        QCOMPARE(sef_find_path(files, album->photo_path(0).toUpper()), 1);
        QCOMPARE(sef_find_path(files, album->album() + QStringLiteral("другое.jpg")), -1);
    }

    // A folder can hold names that differ only in case: a path finds, and connects, the entry
    // spelled as it is, and the first entry of its key only where no entry is spelled so. A "/name"
    // has a doubled separator.
    void findPathBySpellingFirst_data()
    {
        QTest::addColumn<QStringList>("entries"); // names below the Album
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("found");
        QTest::newRow("the other case listed first") << QStringList{"A.JPG", "a.jpg"} << "a.jpg" << 1;
        QTest::newRow("capitals, the other case listed first") << QStringList{"a.jpg", "A.JPG"} << "A.JPG" << 1;
        QTest::newRow("the first of its spelling") << QStringList{"a.jpg", "A.JPG", "A.JPG"} << "A.JPG" << 1;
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
        SEF files;
        for (const QString &name : entries)
            sef_add_file(files, 0, 0, 1, album->album() + name);
        QCOMPARE(sef_find_path(files, album->album() + path), found);
        QCOMPARE(sef_mark_connected(files, album->album() + path, 1, 1), found >= 0);
        for (int i = 0; i < int(entries.size()); ++i) {
            QCOMPARE(files.lists[std::size_t(i)], i == found ? 1 : 0);
            QCOMPARE(files.paths[std::size_t(i)], album->album() + entries[i]);
        }
    }

    // An index outside the list removes nothing; the counters always equal a recount.
    void removeAt_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("before the first") << -1 << 0 << QStringList{"photo 0", "a.jpg", "photo 2"};
        QTest::newRow("the count") << 3 << 0 << QStringList{"photo 0", "a.jpg", "photo 2"};
        QTest::newRow("past the count") << 7 << 0 << QStringList{"photo 0", "a.jpg", "photo 2"};
        QTest::newRow("the first") << 0 << 1 << QStringList{"a.jpg", "photo 2"};
        QTest::newRow("the middle") << 1 << 1 << QStringList{"photo 0", "photo 2"};
        QTest::newRow("the last") << 2 << 1 << QStringList{"photo 0", "a.jpg"};
    }
    void removeAt()
    {
        QFETCH(int, index);
        QFETCH(int, result);
        QFETCH(QStringList, names);
        SEF files;
        sef_add_path(files, album->photo_path(0));
        sef_add_path(files, album->album() + QStringLiteral("a.jpg"));
        sef_add_path(files, album->photo_path(2));
        sef_show_in_strip(files, strip);
        QCOMPARE(sef_remove_at(files, index, true), result);
        QCOMPARE(QStringList(files.names.begin(), files.names.end()), names);
        QCOMPARE(strip->count(), int(names.size()));
        SEF recount = files;
        sef_count(recount);
        QCOMPARE(files.count, recount.count);
        QCOMPARE(files.connected, recount.connected);
        QCOMPARE(files.not_connected, recount.not_connected);
        QCOMPARE(files.photos, recount.photos);
        QCOMPARE(sef_remove_path(files, QString(), true), 0);
    }

    // A folder can hold names that differ only in case: a path takes out the entries spelled as it
    // is, and the first entries of its key only where no entry is spelled so; a removed "/name"
    // has a doubled separator.
    void removePathsBySpellingFirst_data()
    {
        QTest::addColumn<QStringList>("entries"); // names below the Album
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("the other case listed first")
            << QStringList{"A.JPG", "a.jpg"} << QStringList{"a.jpg"} << QStringList{"A.JPG"};
        QTest::newRow("capitals, the other case listed first")
            << QStringList{"a.jpg", "A.JPG"} << QStringList{"A.JPG"} << QStringList{"a.jpg"};
        QTest::newRow("doubled separators")
            << QStringList{"A.JPG", "a.jpg"} << QStringList{"/a.jpg"} << QStringList{"A.JPG"};
        QTest::newRow("no entry so spelled: the first of its key")
            << QStringList{"A.JPG", "a.jpg"} << QStringList{"A.jpg"} << QStringList{"a.jpg"};
        QTest::newRow("named twice: both entries of its spelling")
            << QStringList{"a.jpg", "A.JPG", "a.jpg"} << QStringList{"a.jpg", "a.jpg"}
            << QStringList{"A.JPG"};
        QTest::newRow("named twice, one entry of its spelling: the other case stays")
            << QStringList{"A.JPG", "a.jpg"} << QStringList{"a.jpg", "a.jpg"} << QStringList{"A.JPG"};
        QTest::newRow("one by its spelling, one by its key")
            << QStringList{"B.JPG", "A.JPG", "a.jpg"} << QStringList{"a.jpg", "b.jpg"}
            << QStringList{"A.JPG"};
    }
    void removePathsBySpellingFirst()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, removed);
        QFETCH(QStringList, left);
        SEF together;
        for (const QString &name : entries)
            sef_add_file(together, 0, 0, 1, album->album() + name);
        SEF one = together;
        std::vector<QString> paths;
        for (const QString &name : removed)
            paths.push_back(album->album() + name);
        std::vector<QString> expected;
        for (const QString &name : left)
            expected.push_back(album->album() + name);
        QCOMPARE(sef_remove_paths(together, paths), int(entries.size() - left.size()));
        QCOMPARE(together.paths, expected);
        QCOMPARE(together.count, int(expected.size()));
        if (paths.size() == 1) {
            QCOMPARE(sef_remove_path(one, paths.front(), false), 1);
            QCOMPARE(one.paths, expected);
        }
    }

    // Many paths removed in one pass leave the list as sef_remove_path of each in turn: each path
    // takes out the first entry of its key (in any case) still there; an empty path or one the
    // list lacks removes nothing.
    void removePaths_data()
    {
        QTest::addColumn<QStringList>("removed"); // names below the Album; "" an empty path
        QTest::newRow("none") << QStringList{};
        QTest::newRow("one in the middle") << QStringList{"b.jpg"};
        QTest::newRow("several in another case") << QStringList{"D.JPG", "a.jpg", "f.jpg"};
        QTest::newRow("a name twice takes both of its entries") << QStringList{"c.jpg", "C.jpg"};
        QTest::newRow("a name thrice takes the two there are") << QStringList{"c.jpg", "c.jpg", "c.jpg"};
        QTest::newRow("empty and missing ones") << QStringList{"", "x.jpg", "e.jpg"};
        QTest::newRow("every one") << QStringList{"a.jpg", "b.jpg", "c.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg"};
    }
    void removePaths()
    {
        QFETCH(QStringList, removed);
        SEF one_by_one;
        for (const char *name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "c.jpg", "e.jpg", "f.jpg"})
            sef_add_path(one_by_one, album->album() + QLatin1String(name));
        sef_mark_connected(one_by_one, album->album() + QStringLiteral("d.jpg"), 1, 0);
        sef_count(one_by_one);
        SEF together = one_by_one;
        std::vector<QString> paths;
        for (const QString &name : removed)
            paths.push_back(name.isEmpty() ? QString() : album->album() + name);
        int taken = 0;
        for (const QString &path : paths)
            taken += sef_remove_path(one_by_one, path, false);
        QCOMPARE(sef_remove_paths(together, paths), taken);
        QCOMPARE(together.paths, one_by_one.paths);
        QCOMPARE(together.names, one_by_one.names);
        QCOMPARE(together.lists, one_by_one.lists);
        QCOMPARE(together.rows, one_by_one.rows);
        QCOMPARE(together.kinds, one_by_one.kinds);
        QCOMPARE(together.count, one_by_one.count);
        QCOMPARE(together.connected, one_by_one.connected);
        QCOMPARE(together.not_connected, one_by_one.not_connected);
        QCOMPARE(together.photos, one_by_one.photos);
    }

    // Many rows deleted (each list's highest first) renumber the list in one pass as each row's
    // renumbering in turn does.
    void renumberAfterRowsDelete()
    {
        SEF one_by_one;
        for (int i = 0; i < 8; ++i)
            sef_add_file(one_by_one, i % 3 == 2 ? 2 : 1, i, 0,
                         album->album() + QStringLiteral("x%1.jpg").arg(i));
        QCOMPARE(one_by_one.count, 8);
        sef_add_path(one_by_one, album->album() + QStringLiteral("free.jpg"));
        SEF together = one_by_one;
        const std::vector<std::pair<int, int>> deleted{{1, 7}, {1, 4}, {2, 5}, {1, 0}, {2, 2}};
        for (const auto &[list, row] : deleted)
            sef_renumber_after_row_delete(one_by_one, list, row);
        sef_renumber_after_rows_delete(together, deleted);
        QCOMPARE(together.lists, one_by_one.lists);
        QCOMPARE(together.rows, one_by_one.rows);
        QCOMPARE(together.names, one_by_one.names);
        QCOMPARE(together.connected, one_by_one.connected);
        QCOMPARE(together.not_connected, one_by_one.not_connected);
    }

    // A connected file's row leaves the archive: its entry becomes a free file that keeps its
    // name, and the later rows of that list move down.
    void renumberAfterRowDelete()
    {
        SEF files;
        for (int row = 0; row < 3; ++row)
            sef_add_path(files, album->photo_path(row));
        sef_add_file(files, 0, 0, 1, album->album() + QStringLiteral("free.jpg"));
        sef_renumber_after_row_delete(files, 1, 1);
        QCOMPARE(std::vector<int>(files.lists), (std::vector<int>{1, 0, 1, 0}));
        QCOMPARE(std::vector<int>(files.rows), (std::vector<int>{0, 0, 1, 0}));
        QCOMPARE(files.connected, 2);
        sef_show_in_strip(files, strip);
        QCOMPARE(strip->line_text(1), QStringLiteral("      photo 1"));
        QCOMPARE(strip->line_text(2), QStringLiteral(" [+]photo 2"));
    }

    void markConnected()
    {
        SEF files;
        const QString path = album->album() + QStringLiteral("new.jpg");
        sef_add_path(files, path);
        QVERIFY(sef_mark_connected(files, path.toUpper(), 1, 1));
        QCOMPARE(files.lists[0], 1);
        QCOMPARE(files.names[0], row_title(1, 1));
        QVERIFY(sef_mark_connected(files, path, 0, 0));
        QCOMPARE(files.names[0], QStringLiteral("new.jpg"));
        QVERIFY(!sef_mark_connected(files, album->album() + QStringLiteral("other.jpg"), 1, 0));
    }

    // A copy takes everything, its widget too, and shows itself.
    void assignAndShow()
    {
        SEF source;
        sef_add_path(source, album->photo_path(0));
        sef_add_path(source, album->album() + QStringLiteral("b.jpg"));
        source.filled = 1;
        SEF target;
        QCOMPARE(sef_assign_and_show(target, source, strip), 2);
        QCOMPARE(target.filled, 1);
        QCOMPARE(target.owner.data(), strip);
        QCOMPARE(strip->line_text(0), QStringLiteral(" [+]photo 0"));
        QCOMPARE(strip->line_text(1), QStringLiteral("      b.jpg"));
    }

    // The connected files of a found set; rows the archive has not are left out.
    void fillFromRows()
    {
        LIST_BOX rows;
        rows.add(1, 2);
        rows.add(1, 0);
        rows.add(1, 99);
        SEF files;
        QCOMPARE(sef_fill_from_rows(files, rows), 2);
        QCOMPARE(files.names[0], QStringLiteral("photo 2"));
        QCOMPARE(files.filled, 0);
        QCOMPARE(files.connected, 2);
    }

    // Up to 300 files are listed quietly; more show the wait window.
    void longListingShowsTheWaitWindow_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("wait");
        QTest::newRow("300") << 300 << false;
        QTest::newRow("301") << 301 << true;
    }
    void longListingShowsTheWaitWindow()
    {
        QFETCH(int, files);
        QFETCH(bool, wait);
        const QString folder = album->album() + QStringLiteral("many/");
        QVERIFY(make_files(folder, QStringLiteral("p"), QStringLiteral("jpg"), files));
        FakeUserInterface ui;
        SEF list;
        QCOMPARE(sef_fill_from_folder(list, folder, false, false, strip), files);
        QCOMPARE(list.filled, 1);
        QCOMPARE(strip->count(), files);
        QCOMPARE(ui.shown_wait_texts().contains(t_formirovanie_spiska), wait);
        QCOMPARE(ui.open_waits(), 0);
    }

    // A filled list is not read again, even for another folder, unless it is cleared first.
    void filledListIsNotReadAgain()
    {
        const QString a = album->album() + QStringLiteral("a/");
        const QString b = album->album() + QStringLiteral("b/");
        QVERIFY(make_files(a, QStringLiteral("a"), QStringLiteral("jpg"), 2));
        QVERIFY(make_files(b, QStringLiteral("b"), QStringLiteral("jpg"), 5));
        SEF list;
        QCOMPARE(sef_fill_from_folder(list, a, false, false, nullptr), 2);
        QCOMPARE(sef_fill_from_folder(list, b, false, false, nullptr), 2);
        QCOMPARE(sef_fill_from_folder(list, b, true, false, nullptr), 5);
        // A strip whose controls are not made yet gets nothing.
        LBIEMV unmade;
        SEF other;
        QCOMPARE(sef_fill_from_folder(other, a, false, false, &unmade), 0);
    }

    // Esc breaks the listing off: nothing half-listed stays, and the list is not filled.
    void escBreaksTheListingOff_data()
    {
        QTest::addColumn<bool>("with_subfolders");
        QTest::newRow("one folder") << false;
        QTest::newRow("with sub-folders") << true;
    }
    void escBreaksTheListingOff()
    {
        QFETCH(bool, with_subfolders);
        const QString folder = album->album() + QStringLiteral("big/");
        for (int part = 0; part < 4; ++part)
            QVERIFY(make_files(folder + (with_subfolders ? QStringLiteral("part%1/").arg(part) : QString()),
                               QStringLiteral("p%1_").arg(part), QStringLiteral("jpg"), 800));
        // More files than one step takes, however fast the disk answers: the listing looks at
        // the window's events before it ends.
        static_assert(4 * 800 > 2 * listing_step_entries);
        FakeUserInterface ui;
        ui.update_answers = {2}; // Esc at the first look at the window's events
        SEF list;
        QCOMPARE(sef_fill_from_folder(list, folder, false, with_subfolders, strip), 0);
        QVERIFY(!ui.update_percents.isEmpty());
        QCOMPARE(list.filled, 0);
        QCOMPARE(list.count, 0);
        QVERIFY(list.paths.empty());
        QCOMPARE(strip->count(), 0);
        QCOMPARE(ui.open_waits(), 0);
        // The next fill lists the folder whole, under one wait window whose percentage rises to
        // the end (the index of connected files is built before it, under its own).
        ui.update_answers.clear();
        ui.calls.clear();
        ui.update_percents.clear();
        QCOMPARE(sef_fill_from_folder(list, folder, false, with_subfolders, strip), 3200);
        QCOMPARE(list.filled, 1);
        const qsizetype shown = ui.calls.indexOf(QStringLiteral("show:") + t_formirovanie_spiska);
        QVERIFY(shown >= 0);
        const QStringList listing = ui.calls.mid(shown + 1);
        QVERIFY(listing.size() >= 2);
        QCOMPARE(listing.last(), QStringLiteral("close"));
        for (qsizetype i = 0; i + 1 < listing.size(); ++i)
            QVERIFY2(listing[i].startsWith(QLatin1String("update:")), qPrintable(listing[i]));
        const QList<int> percents = ui.update_percents.mid(ui.update_percents.size() - (listing.size() - 1));
        QVERIFY(std::is_sorted(percents.begin(), percents.end()));
        QVERIFY(percents.first() >= 1 && percents.last() <= 100);
    }
};

QTEST_MAIN(TestSef)
#include "tst_sef.moc"
