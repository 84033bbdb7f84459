/*
 * Builds small folder trees on disk, runs the scan and walk functions over them and compares the
 * returned paths, order included. A test starts on an empty root, creates files with touch(),
 * scans, and usually cuts the root off the results with names_relative_to(). Globals carry part of
 * the traffic: walk_subfolders leaves its result in folder_list, and connected_file_lookup decides
 * which files count as connected. init() resets the lookup and the Album and library folders
 * before each test and data row, but leaves folder_list as it was.
 */
#include <QtTest>

#include "archivefoldersfixture.h"
#include "fakeuserinterface.h"
#include "model/waitwindow.h"
#include "storage/albumfolders.h"
#include "storage/folderscan.h"

namespace {
// The folder must exist already, as opening a file does not create it. A failing QVERIFY2 returns
// from this helper alone: the test is marked failed but goes on to its next line.
void touch(const QString &path)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write("x");
}

// Cuts root.size() characters off the front without checking that they match, so root has to end
// with '/' and be a prefix of the paths. With the 8 characters of "/t/scan/", "/t/scan/a.jpg"
// becomes "a.jpg".
QStringList names_relative_to(const QString &root, const QStringList &paths)
{
    QStringList out;
    for (const QString &p : paths)
        out << p.mid(root.size());
    return out;
}

QStringList connected_paths;
bool lookup_connected(const QString &path, int)
{
    return connected_paths.contains(path);
}

} // namespace

class TestFolderScan : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp;
    QString root; // ends with '/'

private slots:
    void init()
    {
        QVERIFY(tmp.isValid());
        root = tmp.path() + QStringLiteral("/scan/");
        // tmp lives as long as the test object, so the tree of the previous test is removed here;
        // on the first run there is nothing to remove.
        QDir(root).removeRecursively();
        QVERIFY(QDir().mkpath(root));
        connected_file_lookup = nullptr;
        connected_paths.clear();
        use_album_folder(QString());
        use_library_folder(QString());
    }

    // The expected names stand in the order the scan returns them. Folders d and e.jpg appear in
    // no row, although e.jpg has a matching name. With skipping on, b.ini and the extensionless c
    // drop out.
    void oneFolder_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<bool>("skip");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("any, skipping")
            << QStringLiteral("*") << true << QStringList{QStringLiteral(".h.png"), QStringLiteral("a.jpg")};
        QTest::newRow("any, not skipping") << QStringLiteral("*") << false
                                           << QStringList{QStringLiteral(".h.png"), QStringLiteral("a.jpg"),
                                                          QStringLiteral("b.ini"), QStringLiteral("c")};
        QTest::newRow("jpg") << QStringLiteral("jpg") << false << QStringList{QStringLiteral("a.jpg")};
        QTest::newRow("JPG any case")
            << QStringLiteral("JPG") << true << QStringList{QStringLiteral("a.jpg")};
        QTest::newRow("png finds the hidden file")
            << QStringLiteral("png") << true << QStringList{QStringLiteral(".h.png")};
        // The skip list wins over the requested extension: b.ini matches "ini" and is still left
        // out.
        QTest::newRow("ini skipped") << QStringLiteral("ini") << true << QStringList{};
    }

    void oneFolder()
    {
        QFETCH(QString, extension);
        QFETCH(bool, skip);
        QFETCH(QStringList, names);
        touch(root + QStringLiteral("a.jpg"));
        touch(root + QStringLiteral("b.ini"));
        touch(root + QStringLiteral("c"));
        touch(root + QStringLiteral(".h.png"));
        QVERIFY(QDir().mkpath(root + QStringLiteral("d")));
        QVERIFY(QDir().mkpath(root + QStringLiteral("e.jpg")));
        QStringList paths{QStringLiteral("old")};
        const int n = scan_folder_files(root, paths, extension, true, skip);
        QCOMPARE(n, int(names.size()));
        QCOMPARE(names_relative_to(root, paths), names);

        // Without the trailing '/' the same paths come back; without clearing they are appended.
        QStringList again{QStringLiteral("kept")};
        // The returned number is the length of the whole list, not the number of files added: two
        // files found behind "kept" give 3.
        QCOMPARE(scan_folder_files(root.chopped(1), again, extension, false, skip), int(names.size()) + 1);
        QCOMPARE(again.mid(1), paths);
    }

    // The extension is matched without regard to case, but the returned path must keep "JPG" as it
    // is on disk. A lowered path would not open on a case-sensitive file system, hence the
    // exists() check.
    void pathsKeepTheirCase()
    {
        touch(root + QStringLiteral("Фото.JPG"));
        QStringList paths;
        QCOMPARE(scan_folder_files_with_skip_list(root, paths, QStringLiteral("jpg"), true), 1);
        QCOMPARE(paths.first(), root + QStringLiteral("Фото.JPG"));
        QVERIFY(QFileInfo::exists(paths.first()));
    }

    // A missing folder adds nothing. The scan without clearing returns 1 for the entry already
    // there, while list_folder_files does not count that entry and returns 0.
    void missingFolderYieldsNothing()
    {
        QStringList paths{QStringLiteral("x")};
        QCOMPARE(scan_folder_files(root + QStringLiteral("none"), paths, QStringLiteral("*"), false, true),
                 1);
        QCOMPARE(list_folder_files(root + QStringLiteral("none"), paths), 0);
    }

    void skipListTest_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("skipped");
        QTest::newRow("no extension") << QStringLiteral("/a/c") << true;
        QTest::newRow("ini") << QStringLiteral("/a/b.ini") << true;
        QTest::newRow("Ini") << QStringLiteral("/a/b.Ini") << true;
        QTest::newRow("jpg") << QStringLiteral("/a/b.jpg") << false;
        QTest::newRow("7z") << QStringLiteral("/a/b.7z") << false;
    }

    void skipListTest()
    {
        QFETCH(QString, path);
        QFETCH(bool, skipped);
        QCOMPARE(extension_in_skip_list(path), skipped);
    }

    void walkOrder()
    {
        for (const char *d : {"x/y", "z", ".hidden"})
            QVERIFY(QDir().mkpath(root + QLatin1String(d)));
        folder_list = QStringList{QStringLiteral("stale")};
        // Clearing removes "stale". A folder comes before its subfolders, siblings go by name,
        // hidden folders are included, and the start folder itself is not in the list.
        walk_subfolders(root, true);
        QCOMPARE(names_relative_to(root, folder_list),
                 (QStringList{QStringLiteral(".hidden/"), QStringLiteral("x/"), QStringLiteral("x/y/"),
                              QStringLiteral("z/")}));
        // z has no subfolders and is not added itself, so without clearing the four earlier
        // entries stay and none is added.
        walk_subfolders(root + QStringLiteral("z"), false);
        QCOMPARE(folder_list.size(), 4);
    }

    void walkFollowsLinksButNeverLoops()
    {
        QVERIFY(QDir().mkpath(root + QStringLiteral("real/inner")));
        QVERIFY(QFile::link(root + QStringLiteral("real"), root + QStringLiteral("link")));
        // A link back to the top of the tree and one to its own parent.
        QVERIFY(QFile::link(root, root + QStringLiteral("real/inner/up")));
        QVERIFY(QFile::link(root + QStringLiteral("real"), root + QStringLiteral("real/inner/again")));
        touch(root + QStringLiteral("real/inner/p.jpg"));

        // Entering link/ already visits the folder behind it. Below it, again leads to that same
        // folder and up leads to the root, where the walk began, so both are dropped and two
        // folders remain.
        walk_subfolders(root, true);
        // "link" comes first by name and is walked like a folder; "real" is the same folder and is
        // not entered again.
        QCOMPARE(names_relative_to(root, folder_list),
                 (QStringList{QStringLiteral("link/"), QStringLiteral("link/inner/")}));

        QStringList paths;
        // p.jpg can be reached through both real and link, yet it is found once, under the path by
        // which its folder was first entered.
        QCOMPARE(find_files_in_folders(root, paths, all_files), 1);
        QCOMPARE(paths.first(), root + QStringLiteral("link/inner/p.jpg"));
    }

    // The library goes with its subfolders, so 1.jpg and a.jpg are missing from the result.
    // all_files is still a filter: top.exe and noext are not returned, which leaves three of the
    // seven files.
    void treeScanSkipsTheLibraryAndListsTheStartFolderLast()
    {
        use_album_folder(root);
        use_library_folder(root + QStringLiteral("___Lib/"));
        setup_file_lib_folders();
        QVERIFY(QDir().mkpath(root + QStringLiteral("___Lib/_SPH_")));
        QVERIFY(QDir().mkpath(root + QStringLiteral("Photos/2001")));
        touch(root + QStringLiteral("___Lib/_SPH_/1.jpg"));
        touch(root + QStringLiteral("___Lib/a.jpg"));
        touch(root + QStringLiteral("Photos/2001/b.jpg"));
        touch(root + QStringLiteral("Photos/c.avi"));
        touch(root + QStringLiteral("top.jpg"));
        touch(root + QStringLiteral("top.exe"));
        touch(root + QStringLiteral("noext"));

        QStringList paths;
        FakeUserInterface ui;
        QCOMPARE(find_files_in_folders(root, paths, all_files), 3);
        QCOMPARE(ui.calls.first(), QStringLiteral("show:Поиск файлов в папке архива ..."));
        QCOMPARE(ui.calls.last(), QStringLiteral("close"));
        // Files of a folder come before those of its subfolders, so Photos/c.avi precedes
        // Photos/2001/b.jpg. The start folder is put at the end of folder_list, hence top.jpg
        // last.
        QCOMPARE(names_relative_to(root, paths),
                 (QStringList{QStringLiteral("Photos/c.avi"), QStringLiteral("Photos/2001/b.jpg"),
                              QStringLiteral("top.jpg")}));
        QCOMPARE(folder_list.last(), root);
    }

    // Unlike find_files_in_folders, this listing applies no extension filter, so top.exe and noext
    // count, and it puts the files of the start folder first.
    void recursiveListingTakesEveryFileBelow()
    {
        use_album_folder(root);
        use_library_folder(root + QStringLiteral("___Lib/"));
        for (const char *d : {"___Lib/_SPH_", "b/deep", "a", ".hidden"})
            QVERIFY(QDir().mkpath(root + QLatin1String(d)));
        for (const char *f : {"top.exe", "noext", "a/x.jpg", "b/y.SPH", "b/deep/z.avi", ".hidden/h.jpg",
                              "___Lib/_SPH_/1.SPH"})
            touch(root + QLatin1String(f));
        // A link back to the top ends there, a link to a folder is walked once, a broken link is no
        // file; the library folder stays out, also through a link to it.
        QVERIFY(QFile::link(root, root + QStringLiteral("b/deep/up")));
        QVERIFY(QFile::link(root + QStringLiteral("gone"), root + QStringLiteral("broken.jpg")));
        QVERIFY(QFile::link(root + QStringLiteral("___Lib"), root + QStringLiteral("a/library")));

        QStringList paths{QStringLiteral("kept")};
        // Returns the number of files added, 6, not the list length of 7: "kept" stays in front
        // because the list is not cleared.
        QCOMPARE(list_files_recursive(root.chopped(1), paths), 6);
        QCOMPARE(paths.first(), QStringLiteral("kept"));
        QCOMPARE(names_relative_to(root, paths.mid(1)),
                 (QStringList{QStringLiteral("noext"), QStringLiteral("top.exe"), QStringLiteral(".hidden/h.jpg"),
                              QStringLiteral("a/x.jpg"), QStringLiteral("b/y.SPH"), QStringLiteral("b/deep/z.avi")}));

        // Listed itself, the library folder is listed.
        QStringList library;
        QCOMPARE(list_files_recursive(root + QStringLiteral("___Lib"), library), 1);

        QStringList none;
        QCOMPARE(list_files_recursive(root + QStringLiteral("missing"), none), 0);
        QVERIFY(none.isEmpty());
    }

    // The configured name is ___Lib while the folder on disk is ___LIB. A case-sensitive file
    // system tells the two apart, but the walks must not.
    void libraryFolderInAnotherCaseIsLeftOutToo()
    {
        use_album_folder(root);
        use_library_folder(root + QStringLiteral("___Lib/"));
        QVERIFY(QDir().mkpath(root + QStringLiteral("___LIB")));
        touch(root + QStringLiteral("___LIB/a.jpg"));
        QStringList paths;
        QCOMPARE(find_files_in_folders(root, paths, all_files), 0);
        QCOMPARE(list_files_recursive(root, paths), 0);

        // Nor does a link to it let it in.
        use_library_folder(root + QStringLiteral("___LIB/"));
        QVERIFY(QFile::link(root + QStringLiteral("___LIB"), root + QStringLiteral("shortcut")));
        QCOMPARE(find_files_in_folders(root, paths, all_files), 0);
        QCOMPARE(list_files_recursive(root, paths), 0);
    }

    // A link in the Album to a folder inside the library is no way into it: neither walk lists a
    // file through it. A link to another folder of the Album is walked.
    void linksIntoTheLibraryAreLeftOut_data()
    {
        QTest::addColumn<QString>("target"); // relative to the Album; holds one picture
        QTest::addColumn<bool>("listed");
        QTest::newRow("the standard pictures") << QStringLiteral("___Lib/_STD_") << false;
        QTest::newRow("deep in the small photos") << QStringLiteral("___Lib/_SPH_/old/deep") << false;
        QTest::newRow("the library itself") << QStringLiteral("___Lib") << false;
        // ___Lib2 begins with the library's name, so the comparison has to end at a folder
        // boundary; a bare prefix test would leave this folder out as well.
        QTest::newRow("beside the library") << QStringLiteral("___Lib2/inner") << true;
        QTest::newRow("another folder of the Album") << QStringLiteral("photos/2001") << true;
    }
    void linksIntoTheLibraryAreLeftOut()
    {
        QFETCH(QString, target);
        QFETCH(bool, listed);
        use_album_folder(root);
        use_library_folder(root + QStringLiteral("___Lib/"));
        setup_file_lib_folders();
        QVERIFY(QDir().mkpath(root + target));
        touch(root + target + QStringLiteral("/p.jpg"));
        // The walks meet the link before the folder it leads to.
        QVERIFY(QDir().mkpath(root + QStringLiteral("0 links")));
        QVERIFY(QFile::link(root + target, root + QStringLiteral("0 links/shortcut")));
        const QString through_link = root + QStringLiteral("0 links/shortcut/p.jpg");
        const QString own = root + target + QStringLiteral("/p.jpg");
        // A listed file is expected once, by way of the link. The folder behind it is then already
        // visited, so the file's own path must not appear; for a target in the library neither
        // path may.
        const QStringList expected = listed ? QStringList{through_link} : QStringList{};

        QStringList paths;
        find_files_in_folders(root, paths, all_files);
        QCOMPARE(paths.filter(QStringLiteral("p.jpg")), expected);
        QCOMPARE(folder_list.contains(root + QStringLiteral("0 links/shortcut/")), listed);
        paths.clear();
        list_files_recursive(root, paths);
        QCOMPARE(paths.filter(QStringLiteral("p.jpg")), expected);
        QVERIFY(!paths.contains(own));
    }

    // d.bak is in none of the results, so the two modes split the other three files: one connected
    // plus two unconnected make the 3 of all_files. The first search runs with no lookup
    // installed, and each later search replaces the contents of paths.
    void connectedModes()
    {
        touch(root + QStringLiteral("a.jpg"));
        touch(root + QStringLiteral("b.jpg"));
        touch(root + QStringLiteral("c.7z"));
        touch(root + QStringLiteral("d.bak"));
        QStringList paths;
        FakeUserInterface ui;
        QCOMPARE(find_files_in_folders(root, paths, all_files), 3);
        QCOMPARE(ui.calls.first(), QStringLiteral("show:Поиск файлов в выбранной папке ..."));

        connected_file_lookup = lookup_connected;
        connected_paths = QStringList{root + QStringLiteral("a.jpg")};
        QCOMPARE(find_files_in_folders(root, paths, connected_files), 1);
        QCOMPARE(paths, connected_paths);
        QCOMPARE(find_files_in_folders(root, paths, unconnected_files), 2);
        QCOMPARE(names_relative_to(root, paths),
                 (QStringList{QStringLiteral("b.jpg"), QStringLiteral("c.7z")}));

        connected_paths << root + QStringLiteral("b.jpg") << root + QStringLiteral("c.7z");
        QCOMPARE(find_files_in_folders(root, paths, unconnected_files), 0);
    }
};

QTEST_GUILESS_MAIN(TestFolderScan)
#include "tst_folderscan.moc"
