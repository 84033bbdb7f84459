#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <memory>
#include <vector>

#include "archive/filejournal.h"
#include "archive/filestofolder.h"
#include "archive/rowsfollowingmove.h"
#include "childprocess.h"
#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "journalalbum.h"
#include "killedatunlink.h"
#include "model/listnumbers.h"
#include "otherfilesystem.h"
#include "outsiderows.h"
#include "rowsondisk.h"
#include "storage/archivefiles.h"
#include "storage/attachedfileindex.h"
#include "storage/systemerrors.h"

using namespace fixture;

namespace {

QString without_slash(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path.chopped(1) : path;
}

// Whether the path is one whose removal is refused: the refused place itself, or a file below it
// when it names a folder's files (ending with '/').
bool is_refused(const QString &path, const QString &refused)
{
    return refused.endsWith(QLatin1Char('/')) ? path.startsWith(refused) : path == refused;
}

} // namespace

// A move to another file system whose old files (or emptied old folders) cannot be removed once
// their copies are whole, for a reason other than the folder's rights: a busy file, the old disk
// mounted read-only since, a file the system protects, a failing disk. The test program's own
// removals (killedatunlink.h) refuse them, whoever runs the test. Each such file stays beside its
// copy, the rows name the copies, and the user is told which stay and why: a move just made ends
// failed with the journal gone; a killed move finished at the next read sets its journal aside.
class TestMovedFilesKept : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureAlbum> album;

    QStringList rows_on_disk() { return photo_rows_on_disk(album->info_file()); }

    // Files with rows in two folders D0 and D1 below the tree (ending with '/'), per_folder each.
    static std::vector<FileToFolder> files_with_rows_below(const QString &tree, int per_folder)
    {
        std::vector<FileToFolder> files;
        for (int f = 0; f < 2; ++f)
            for (int i = 0; i < per_folder; ++i) {
                const QString path = tree + QStringLiteral("D%1/P%2.JPG").arg(f).arg(i);
                FixtureAlbum::make_file(path);
                files.push_back({path, photo_list, connect_outside_file(path)});
            }
        return files;
    }

    // Each old file is there exactly where its removal was refused, and each copy is there with
    // the one row that names it. Empty when all holds, else what does not.
    QString kept_and_moved(const QStringList &old_paths, const QStringList &new_paths, const QString &refused)
    {
        for (const QString &path : old_paths)
            if (QFileInfo::exists(path) != is_refused(path, refused))
                return path
                    + (QFileInfo::exists(path) ? QStringLiteral(" is still there")
                                               : QStringLiteral(" went, though refused"));
        return files_out_of_place(new_paths, rows_on_disk());
    }

private slots:
    void initTestCase() { install_file_journal_settling(); }
    void init()
    {
        album = album_with_archive();
        QVERIFY(album->is_valid());
    }
    void cleanup()
    {
        refuse_removals_of(QString(), 0);
        album.reset();
        drop_attached_file_index();
    }

    // A move ended by the end of the program before its old files went, and the Album read again
    // while the removal of some of them is refused: one file moved into a folder, or a tree of
    // files (many enough to go on the removals' own thread); a file, a folder's files, or an
    // emptied old folder. The user is told each place that stays and why, and the journal is set
    // aside: read again, it would only fail on them again.
    void aKilledMoveWhoseOldFilesCannotGoTellsThem_data()
    {
        QTest::addColumn<int>("per_folder"); // files in each of the tree's two folders; 0: one file
        QTest::addColumn<QString>("refused"); // below the old place; empty: the one file
        QTest::addColumn<int>("error");
        QTest::newRow("one file, busy") << 0 << QString() << EBUSY;
        QTest::newRow("one file, protected") << 0 << QString() << EPERM;
        QTest::newRow("a folder's files, read-only disk") << 6 << QStringLiteral("D1/") << EROFS;
        QTest::newRow("a file, a failing disk") << 6 << QStringLiteral("D0/P3.JPG") << EIO;
        QTest::newRow("an emptied old folder, busy") << 6 << QStringLiteral("D1") << EBUSY;
        QTest::newRow("a file among many, busy") << 40 << QStringLiteral("D1/P39.JPG") << EBUSY;
        QTest::newRow("a folder's files among many, protected") << 40 << QStringLiteral("D1/") << EPERM;
    }
    void aKilledMoveWhoseOldFilesCannotGoTellsThem()
    {
        QFETCH(int, per_folder);
        QFETCH(QString, refused);
        QFETCH(int, error);
        QTemporaryDir other(QStringLiteral("/dev/shm/kelvara-movedfileskept-XXXXXX"));
        if (!other.isValid() || !on_other_file_system(other.path()))
            QSKIP("no second file system here");
        // Settling names the old places where they really lie.
        const QString real_album = QFileInfo(album->album()).canonicalFilePath() + QLatin1Char('/');
        QVERIFY(real_album.size() > 1);
        QStringList old_paths;
        QStringList new_paths;
        QString refused_place;
        if (per_folder == 0) {
            const QString file = real_album + QStringLiteral("photos/A.JPG");
            const QString folder = other.path() + QStringLiteral("/IN/");
            QVERIFY(QDir().mkpath(folder));
            const std::vector<FileToFolder> files{{file, photo_list, connect_outside_file(file)}};
            drop_attached_file_index();
            QCOMPARE(save_current_archive(), 1);
            QCOMPARE(run_in_child(
                         [&]() -> int {
                             kill_at_unlink_below(file, 1);
                             transfer_files_to_folder(true, files, folder);
                             return 1;
                         },
                         60),
                     -SIGKILL);
            old_paths = {file};
            new_paths = {folder + QStringLiteral("A.JPG")};
            refused_place = file;
        } else {
            const QString tree = real_album + QStringLiteral("photos/TRIP/");
            const QString moved_to = other.path() + QStringLiteral("/TRIP");
            const std::vector<FileToFolder> files = files_with_rows_below(tree, per_folder);
            drop_attached_file_index();
            QCOMPARE(save_current_archive(), 1);
            QCOMPARE(run_in_child(
                         [&]() -> int {
                             kill_at_unlink_below(tree, 1);
                             transfer_folder_taking_rows(true, tree, moved_to, files, nullptr, QString());
                             return 1;
                         },
                         60),
                     -SIGKILL);
            for (const FileToFolder &file : files) {
                old_paths.append(file.path);
                new_paths.append(moved_to + QLatin1Char('/') + file.path.mid(tree.size()));
            }
            refused_place = tree + refused;
        }
        for (const QString &path : std::as_const(new_paths))
            QVERIFY2(QFileInfo(path).isFile(), qPrintable(path)); // the copies are whole
        for (const QString &path : std::as_const(old_paths))
            QVERIFY2(QFileInfo(path).isFile(), qPrintable(path)); // no old file went yet

        FakeUserInterface ui;
        refuse_removals_of(refused_place, error);
        read_at_start(album->info_file());
        refuse_removals_of(QString(), 0);

        const QString kept = kept_and_moved(old_paths, new_paths, refused_place);
        QVERIFY2(kept.isEmpty(), qPrintable(kept));
        const bool folder_refused = !refused.isEmpty() && !refused.contains(QLatin1Char('.'));
        if (folder_refused)
            QVERIFY(QFileInfo(without_slash(refused_place)).isDir());
        QVERIFY(!QFileInfo::exists(file_journal_path()));
        QVERIFY(QFileInfo::exists(file_journal_path() + QStringLiteral(".aside")));
        QCOMPARE(ui.message_texts().size(), 1);
        const QString told = ui.message_texts().first();
        QVERIFY2(told.contains(without_slash(refused_place)), qPrintable(told));
        QVERIFY2(told.contains(removal_error_reason(error)), qPrintable(told));

        // Read again, nothing more is told or done: the journal set aside is read no more.
        ui.clear();
        read_at_start(album->info_file());
        QCOMPARE(ui.message_texts(), QStringList());
        const QString again = kept_and_moved(old_paths, new_paths, refused_place);
        QVERIFY2(again.isEmpty(), qPrintable(again));
    }

    // A move of a tree to another file system whose old file, old folder's files or emptied old
    // folder cannot go: the move ends failed, not done; the user is told once which stay and why,
    // everything else of the move is done, the rows name the copies, and no journal stays.
    void aMoveWhoseOldFilesCannotGoSaysSo_data()
    {
        QTest::addColumn<QString>("refused"); // below the old tree
        QTest::addColumn<int>("error");
        QTest::newRow("a file, busy") << QStringLiteral("D1/P2.JPG") << EBUSY;
        QTest::newRow("a folder's files, read-only disk") << QStringLiteral("D0/") << EROFS;
        QTest::newRow("an emptied old folder, protected") << QStringLiteral("D1") << EPERM;
    }
    void aMoveWhoseOldFilesCannotGoSaysSo()
    {
        QFETCH(QString, refused);
        QFETCH(int, error);
        QTemporaryDir other(QStringLiteral("/dev/shm/kelvara-movedfileskept-XXXXXX"));
        if (!other.isValid() || !on_other_file_system(other.path()))
            QSKIP("no second file system here");
        const QString tree = album->album() + QStringLiteral("photos/TRIP/");
        const QString moved_to = other.path() + QStringLiteral("/TRIP");
        const std::vector<FileToFolder> files = files_with_rows_below(tree, 6);
        drop_attached_file_index();
        QCOMPARE(save_current_archive(), 1);
        QStringList old_paths;
        QStringList new_paths;
        for (const FileToFolder &file : files) {
            old_paths.append(file.path);
            new_paths.append(moved_to + QLatin1Char('/') + file.path.mid(tree.size()));
        }
        const QString refused_place = tree + refused;

        FakeUserInterface ui;
        refuse_removals_of(refused_place, error);
        const TreeTransfer done
            = transfer_folder_taking_rows(true, tree, moved_to, files, nullptr, QString());
        refuse_removals_of(QString(), 0);

        QCOMPARE(done.result, TransferResult::failed);
        const QString kept = kept_and_moved(old_paths, new_paths, refused_place);
        QVERIFY2(kept.isEmpty(), qPrintable(kept));
        if (!refused.contains(QLatin1Char('.')))
            QVERIFY(QFileInfo(without_slash(refused_place)).isDir());
        QVERIFY(!QFileInfo::exists(file_journal_path()));
        QVERIFY(!QFileInfo::exists(file_journal_path() + QStringLiteral(".aside")));
        QCOMPARE(ui.message_texts().size(), 1);
        const QString told = ui.message_texts().first();
        QVERIFY2(told.contains(without_slash(refused_place)), qPrintable(told));
        QVERIFY2(told.contains(removal_error_reason(error)), qPrintable(told));
    }
};

QTEST_GUILESS_MAIN(TestMovedFilesKept)
#include "tst_movedfileskept.moc"
