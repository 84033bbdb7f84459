#include <QtTest>

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "archivefoldersfixture.h"
#include "storage/folderlisting.h"

namespace {
// The order a listing gives: the Russian collator with numbers by value and case not regarded,
// ties broken by the names.
void sort_as_the_collator(QStringList &names)
{
    QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), [&](const QString &a, const QString &b) {
        const int c = collator.compare(a, b);
        return c != 0 ? c < 0 : a < b;
    });
}
} // namespace

// Listing a folder, alone or with its tree, a step at a time: the order of the paths, the links
// it does not follow, and steps that end after their entries however fast the disk answers.
class TestFolderListing : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString base; // a fresh folder for each test, ending with '/'

    static bool make_files(const QString &folder, const QString &name, int count)
    {
        if (!QDir().mkpath(folder))
            return false;
        for (int i = 1; i <= count; ++i) {
            QFile file(folder + name + QString::number(i) + QStringLiteral(".jpg"));
            if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1)
                return false;
        }
        return true;
    }

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        base = dir.path() + QStringLiteral("/case%1/").arg(QRandomGenerator::global()->generate());
        QVERIFY(QDir().mkpath(base));
    }

    // The tree is listed folder by folder, each folder's files by name, numbers by value, then
    // its sub-folders; links to folders are not followed, links to files are listed.
    void treeListingFollowsNoFolderLinks()
    {
        const QString root = base + QStringLiteral("tree/");
        QVERIFY(make_files(root, QStringLiteral("f"), 2));
        QVERIFY(make_files(root + QStringLiteral("b/"), QStringLiteral("x"), 1));
        QVERIFY(make_files(root + QStringLiteral("a/"), QStringLiteral("y"), 10));
        QVERIFY(make_files(base + QStringLiteral("outside/"), QStringLiteral("o"), 1));
        QVERIFY(QFile::link(root, root + QStringLiteral("a/back")));
        QVERIFY(QFile::link(base + QStringLiteral("outside"), root + QStringLiteral("elsewhere")));
        QVERIFY(QFile::link(root + QStringLiteral("f1.jpg"), root + QStringLiteral("link.jpg")));
        FolderListing listing(root, true);
        while (!listing.step(5, 1000)) { }
        QStringList relative;
        for (const QString &path : listing.paths())
            relative << path.mid(root.size());
        QCOMPARE(relative,
                 (QStringList{"f1.jpg", "f2.jpg", "link.jpg", "a/y1.jpg", "a/y2.jpg", "a/y3.jpg", "a/y4.jpg",
                              "a/y5.jpg", "a/y6.jpg", "a/y7.jpg", "a/y8.jpg", "a/y9.jpg", "a/y10.jpg",
                              "b/x1.jpg"}));
        QCOMPARE(listing.percent(), 100);

        FolderListing flat(root, false);
        while (!flat.step(5, 1000)) { }
        QCOMPARE(flat.paths().size(), 3);
    }

    // A name that is no valid text (an old camera's, another system's) is listed with a
    // replacement character, in a folder of its own too; hidden files are listed; a pipe and a
    // link that leads nowhere are not files.
    void namesThatAreNoTextAreListed()
    {
        const QByteArray root = QFile::encodeName(base + QStringLiteral("bytes/"));
        QVERIFY(QDir().mkpath(QFile::decodeName(root)));
        QCOMPARE(::mkdir((root + "odd\xe9").constData(), 0700), 0);
        for (const char *name : {"caf\xe9.jpg", ".hidden.jpg", "odd\xe9/in.jpg"}) {
            const QByteArray path = root + name;
            FILE *file = std::fopen(path.constData(), "w");
            QVERIFY2(file, path.constData());
            std::fclose(file);
        }
        // The temporary folder's own removal cannot see names that are no text.
        const auto remove_odd = qScopeGuard([root] {
            ::unlink((root + "caf\xe9.jpg").constData());
            ::unlink((root + "odd\xe9/in.jpg").constData());
            ::rmdir((root + "odd\xe9").constData());
        });
        QCOMPARE(::mkfifo((root + "pipe").constData(), 0600), 0);
        QCOMPARE(::symlink("nowhere.jpg", (root + "dangling.jpg").constData()), 0);

        FolderListing listing(QFile::decodeName(root), true);
        while (!listing.step(5, 1000)) { }
        const QString replacement(QChar(0xfffd));
        const QString folder = QFile::decodeName(root);
        QCOMPARE(listing.paths(), (QStringList{folder + QStringLiteral(".hidden.jpg"),
                                               folder + QStringLiteral("caf") + replacement + QStringLiteral(".jpg"),
                                               folder + QStringLiteral("odd") + replacement + QStringLiteral("/in.jpg")}));
    }

    // A folder whose name is no valid text is named among the sub-folders with a replacement
    // character, and its shown path opens it: its files and sub-folders are listed. When two
    // names read the same, the shown path opens neither.
    void foldersWhoseNamesAreNoTextAreListedAndOpened()
    {
        const QByteArray root = QFile::encodeName(base + QStringLiteral("folders/"));
        QVERIFY(QDir().mkpath(QFile::decodeName(root)));
        QCOMPARE(::mkdir((root + "odd\xe9").constData(), 0700), 0);
        QCOMPARE(::mkdir((root + "odd\xe9/inner").constData(), 0700), 0);
        FILE *file = std::fopen((root + "odd\xe9/in.jpg").constData(), "w");
        QVERIFY(file);
        std::fclose(file);
        const auto remove_odd = qScopeGuard([root] {
            ::unlink((root + "odd\xe9/in.jpg").constData());
            ::rmdir((root + "odd\xe9/inner").constData());
            ::rmdir((root + "odd\xe9").constData());
            ::rmdir((root + "odd\xe8").constData());
        });
        const QString folder = QFile::decodeName(root);
        const QString shown = folder + QStringLiteral("odd") + QChar(0xfffd) + QLatin1Char('/');
        QCOMPARE(subfolder_names(folder), QStringList{QStringLiteral("odd") + QChar(0xfffd)});
        QCOMPARE(subfolder_names(shown), QStringList{QStringLiteral("inner")});
        FolderListing listing(shown, false);
        while (!listing.step(5, 1000)) { }
        QCOMPARE(listing.paths(), QStringList{shown + QStringLiteral("in.jpg")});

        QCOMPARE(::mkdir((root + "odd\xe8").constData(), 0700), 0);
        QCOMPARE(subfolder_names(folder).size(), 2);
        QCOMPARE(subfolder_names(shown), QStringList());
        FolderListing neither(shown, true);
        while (!neither.step(5, 1000)) { }
        QCOMPARE(neither.paths(), QStringList());
    }

    // Below the folder listed, the Album's library folder is left out with all it holds, in
    // whatever case its name is spelt; a folder of that name elsewhere is listed, and so is the
    // library folder when it is the folder listed.
    void theLibraryFolderIsLeftOutBelow_data()
    {
        QTest::addColumn<QString>("library");
        QTest::newRow("as the program spells it") << QStringLiteral("___Lib");
        QTest::newRow("in capitals") << QStringLiteral("___LIB");
        QTest::newRow("in small letters") << QStringLiteral("___lib");
    }
    void theLibraryFolderIsLeftOutBelow()
    {
        QFETCH(QString, library);
        const QString album = base + QStringLiteral("Album/");
        QVERIFY(make_files(album + QStringLiteral("photos/2001/"), QStringLiteral("p"), 2));
        QVERIFY(make_files(album + QStringLiteral("photos/___Lib/"), QStringLiteral("q"), 1));
        QVERIFY(make_files(album + library + QStringLiteral("/_STD_/"), QStringLiteral("000_"), 2));
        QVERIFY(make_files(album + library + QStringLiteral("/"), QStringLiteral("z"), 1));
        const ArchiveFolders kept = archive_folders();
        const auto restore = qScopeGuard([kept] { set_archive_folders(kept); });
        use_album_folder(album);
        use_library_folder(album + QStringLiteral("___Lib/"));

        FolderListing listing(album, true);
        while (!listing.step(5, 1000)) { }
        QStringList relative;
        for (const QString &path : listing.paths())
            relative << path.mid(album.size());
        QCOMPARE(relative, (QStringList{"photos/___Lib/q1.jpg", "photos/2001/p1.jpg", "photos/2001/p2.jpg"}));

        FolderListing inside(album + library, true);
        while (!inside.step(5, 1000)) { }
        QCOMPARE(inside.paths().size(), 3);
    }

    // A step ends once it has read its entries, with all the time in the world left: a caller
    // looks at its window's events (and Esc) that often even on a disk that answers at once.
    void aStepEndsAfterItsEntries_data()
    {
        QTest::addColumn<bool>("with_subfolders");
        QTest::addColumn<int>("steps");
        // 200 files read in runs of 64: three steps of 64 and a fourth of the rest. Four
        // folders of 50: a run ends with its folder, so a step goes on into the next folder until
        // 64 entries are read (the root's four and two folders, then two folders), and a third
        // step finds nothing left.
        QTest::newRow("one folder") << false << 4;
        QTest::newRow("with sub-folders") << true << 3;
    }
    void aStepEndsAfterItsEntries()
    {
        QFETCH(bool, with_subfolders);
        QFETCH(int, steps);
        const QString root = base + QStringLiteral("many/");
        if (with_subfolders) {
            for (int part = 0; part < 4; ++part)
                QVERIFY(make_files(root + QStringLiteral("part%1/").arg(part), QStringLiteral("p"), 50));
        } else {
            QVERIFY(make_files(root, QStringLiteral("p"), 200));
        }
        FolderListing listing(root, with_subfolders);
        int taken = 1;
        while (!listing.step(3'600'000, 64))
            ++taken;
        QCOMPARE(taken, steps);
        QCOMPARE(listing.paths().size(), 200);
    }

    // A large folder is put in order and handed out a little at a time, never all at once at
    // its end: a step that may do one piece of work adds at most a few hundred paths, and the
    // paths come in the order a person reads names (numbers by value, case not regarded, a tie
    // broken by the names themselves), the files before the sub-folders' files.
    void aLargeFolderIsOrderedALittleAtATime()
    {
        const QString root = base + QStringLiteral("large/");
        QVERIFY(QDir().mkpath(root + QStringLiteral("sub")));
        QVERIFY(make_files(root + QStringLiteral("sub/"), QStringLiteral("s"), 3));
        const QStringList prefixes{"img_", "IMG_", "Img_"};
        QStringList names;
        QRandomGenerator random(43);
        for (int i = 0; i < 3000; ++i) {
            const QString name = prefixes[i % 3] + QString::number(random.bounded(1000)) + QStringLiteral("_")
                + QString::number(i) + QStringLiteral(".jpg");
            QFile file(root + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            names << name;
        }
        sort_as_the_collator(names);
        QStringList expected;
        for (const QString &name : names)
            expected << root + name;
        for (int i = 1; i <= 3; ++i)
            expected << root + QStringLiteral("sub/s%1.jpg").arg(i);

        FolderListing listing(root, true);
        qsizetype before = 0;
        qsizetype most_in_a_step = 0;
        while (!listing.step(0, 1000)) {
            most_in_a_step = std::max(most_in_a_step, listing.paths().size() - before);
            before = listing.paths().size();
        }
        most_in_a_step = std::max(most_in_a_step, listing.paths().size() - before);
        QVERIFY2(most_in_a_step <= 512, qPrintable(QString::number(most_in_a_step)));
        QCOMPARE(listing.paths(), expected);
    }

    // A folder whose names are not all plain letters, digits and punctuation is ordered through
    // the collator's own keys, in the same order, ties broken by the names.
    void namesOfOtherLettersAreOrderedAsTheCollator_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::newRow("cyrillic among latin")
            << QStringList{"IMG_10.jpg", "img_2.jpg", QStringLiteral("Фото1.jpg"), QStringLiteral("фото10.jpg"),
                           QStringLiteral("ёлка.jpg"), QStringLiteral("Ель.jpg"), "A.jpg", "a.JPG", "img_02.jpg"};
        QTest::newRow("accents") << QStringList{QStringLiteral("é.jpg"), "e.jpg", "E1.jpg", QStringLiteral("ê.jpg"),
                                                "f.jpg"};
        QTest::newRow("plain only") << QStringList{"b10", "B9", "a", "A", "_a", "a.b"};
    }

    void namesOfOtherLettersAreOrderedAsTheCollator()
    {
        QFETCH(QStringList, names);
        const QString folder = base + QStringLiteral("letters/");
        QVERIFY(QDir().mkpath(folder));
        for (const QString &name : names) {
            QFile file(folder + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        sort_as_the_collator(names);
        QStringList expected;
        for (const QString &name : names)
            expected << folder + name;
        FolderListing listing(folder, false);
        while (!listing.step(0, 3)) {
        }
        QCOMPARE(listing.paths(), expected);
    }
};

QTEST_GUILESS_MAIN(TestFolderListing)
#include "tst_folderlisting.moc"
