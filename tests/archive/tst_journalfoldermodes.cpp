#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <sys/stat.h>

#include "archive/filejournal.h"
#include "archive/filejournalformat.h"
#include "model/accessors.h"
#include "model/currentarchive.h"

// A change that moves a folder tree journals the read-only folders of the user's it may open:
// the tree's own folder and every folder below it, at any depth, beside files and other folders,
// and none that has its owner's rights.

class TestJournalFolderModes : public QObject
{
    Q_OBJECT

private slots:
    void init() { clear_current_archive(); }

    void everyReadOnlyFolderOfTheTreeIsJournalled_data()
    {
        QTest::addColumn<QStringList>("folders"); // below the tree, parents first
        QTest::addColumn<QStringList>("closed"); // of them, the read-only ones (0555)
        QTest::newRow("two levels down beside another folder")
            << QStringList{"A", "A/B", "A/C", "D"} << QStringList{"A/B"};
        QTest::newRow("three levels down, each level holding files")
            << QStringList{"A", "A/B", "A/B/C"} << QStringList{"A/B/C"};
        QTest::newRow("a read-only folder holding another")
            << QStringList{"A", "A/B", "A/B/C", "E"} << QStringList{"A/B", "A/B/C"};
        QTest::newRow("the leaves only") << QStringList{"A", "B", "C"} << QStringList{"A", "C"};
        QTest::newRow("none") << QStringList{"A", "A/B"} << QStringList{};
    }
    void everyReadOnlyFolderOfTheTreeIsJournalled()
    {
        QFETCH(QStringList, folders);
        QFETCH(QStringList, closed);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString tree = dir.path() + QStringLiteral("/tree/");
        QVERIFY(QDir().mkpath(tree));
        for (const QString &folder : folders) {
            QVERIFY(QDir().mkpath(tree + folder));
            QFile file(tree + folder + QStringLiteral("/1.jpg"));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("photo") == 5);
        }
        // Children first, so that a closed parent does not keep its sub-folders open.
        for (auto folder = closed.crbegin(); folder != closed.crend(); ++folder)
            QCOMPARE(::chmod(QFile::encodeName(tree + *folder).constData(), 0555), 0);
        const auto open_again = qScopeGuard([&] {
            for (const QString &folder : std::as_const(closed))
                ::chmod(QFile::encodeName(tree + folder).constData(), 0755);
        });

        FileJournalBatch batch;
        batch.folder_modes(tree, true);
        // Each mode line names its folder, its mode, and the folder's inode and birth time; a folder
        // outside the Album is followed by the line naming its file system.
        QStringList journalled;
        for (const QByteArray &line : batch.entries())
            if (line.startsWith("mode\t"))
                journalled.append(QString::fromUtf8(line.split('\t').mid(0, 3).join('\t')));
        QStringList expected;
        for (const QString &folder : std::as_const(closed))
            expected.append(QStringLiteral("mode\t")
                            + QString::fromUtf8(journal_path_field(QFile::encodeName(tree + folder)))
                            + QStringLiteral("\t555"));
        std::sort(journalled.begin(), journalled.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(journalled, expected);
    }
};

QTEST_GUILESS_MAIN(TestJournalFolderModes)
#include "tst_journalfoldermodes.moc"
