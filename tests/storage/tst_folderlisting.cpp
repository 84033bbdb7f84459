#include <QtTest>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "storage/folderlisting.h"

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
};

QTEST_GUILESS_MAIN(TestFolderListing)
#include "tst_folderlisting.moc"
