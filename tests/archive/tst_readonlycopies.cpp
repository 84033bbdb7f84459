#include <QtTest>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "archive/filestofolder.h"
#include "archive/foldertreedeletion.h"
#include "archive/rowsfollowingmove.h"
#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "model/archiveoperations_rowaccess.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "outsiderows.h"
#include "plainusertree.h"
#include "rowsondisk.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/foldertransfer.h"
#include "storage/infofile.h"

using namespace fixture;

// A folder copied from a read-only disc (folders 0555, files 0444) into the Album by a user who is
// not root is the user's own: «Удалить папку» takes it whole with the rows of its files, and a
// move takes it whole with its rows, without a question, also where the user's folders are
// read-only. A deletion that cannot take everything changes no mode of what it leaves.
class TestReadOnlyCopies : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureAlbum> album;
    QString cd; // the read-only tree, root's when the tests run as root
    QString copy; // where it is copied in the Album
    QString data_home; // the plain user's trash lives here

    // The read-only tree beside the Album: CD_0001.jpg, and sub/CD_0002.jpg.
    bool make_cd()
    {
        cd = album->outside(QStringLiteral("CD"));
        const QStringList files{cd + QStringLiteral("/CD_0001.jpg"), cd + QStringLiteral("/sub/CD_0002.jpg")};
        for (const QString &file : files)
            FixtureAlbum::make_file(file);
        for (const QString &file : files)
            if (!set_mode(file, 0444))
                return false;
        return set_mode(cd + QStringLiteral("/sub"), 0555) && set_mode(cd, 0555);
    }

private slots:
    void init()
    {
        AlbumOptions options;
        options.archive = true;
        album = std::make_unique<FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        connect_outside_file(album->album() + QStringLiteral("photos/keep.jpg")); // an Album of one photo
        current_archive().change_count = 1;
        QCOMPARE(save_current_archive(), 1);
        data_home = album->base() + QStringLiteral("data");
        QVERIFY(QDir().mkpath(data_home));
        copy = album->album() + QStringLiteral("photos/CD");
        // The Album and the trash are the plain user's; the disc stays root's.
        QVERIFY(set_mode(album->base(), 0755));
        QVERIFY(give_tree_to_plain_user(album->base()));
        QVERIFY(make_cd());
    }

    void cleanup()
    {
        // What a test left read-only goes with the temporary folder.
        for (const QString &folder : {cd + QStringLiteral("/sub"), cd, copy + QStringLiteral("/sub"),
                                      copy + QStringLiteral("/locked"), copy})
            set_mode(folder, 0755);
        album.reset();
        drop_attached_file_index();
    }

    void aReadOnlyCopyIsDeletedAndMovedWhole_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("left_read_only"); // the copy's folders made 0555 by the user after
        for (const bool left_read_only : {false, true}) {
            const char *as = left_read_only ? ", its folders left read-only" : "";
            QTest::addRow("«Удалить папку», to the trash%s", as) << "delete to the trash" << left_read_only;
            QTest::addRow("«Удалить папку», outright%s", as) << "delete outright" << left_read_only;
            QTest::addRow("a move within the Album%s", as) << "move within the Album" << left_read_only;
            QTest::addRow("a move to another file system%s", as) << "move to another file system" << left_read_only;
        }
    }
    void aReadOnlyCopyIsDeletedAndMovedWhole()
    {
        QFETCH(QString, how);
        QFETCH(bool, left_read_only);
        const bool deleted = how.startsWith(QLatin1String("delete"));
        QTemporaryDir other(QStringLiteral("/dev/shm/kelvara-XXXXXX"));
        QString moved_to = album->album() + QStringLiteral("moved/CD");
        if (how == QLatin1String("move to another file system")) {
            struct stat here;
            struct stat there;
            if (!other.isValid() || ::stat(QFile::encodeName(album->base()).constData(), &here) != 0
                || ::stat(QFile::encodeName(other.path()).constData(), &there) != 0 || here.st_dev == there.st_dev)
                QSKIP("no second file system at /dev/shm");
            QVERIFY(set_mode(other.path(), 0755));
            QVERIFY(give_to_plain_user(QFile::encodeName(other.path())));
            moved_to = other.path() + QStringLiteral("/CD");
        } else {
            QVERIFY(QDir().mkpath(album->album() + QStringLiteral("moved")));
            QVERIFY(give_to_plain_user(QFile::encodeName(album->album() + QStringLiteral("moved"))));
        }
        const int rows_before = int(photo_rows_on_disk(album->info_file()).size());
        const QStringList names{QStringLiteral("/CD_0001.jpg"), QStringLiteral("/sub/CD_0002.jpg")};

        // Every step the plain user's; the child tells the first that did not do what it should.
        const int result = run_as_plain_user([&] {
            qputenv("XDG_DATA_HOME", data_home.toUtf8());
            program_settings().delete_to_recycle_bin = how != QLatin1String("delete outright");
            FakeUserInterface ui;
            if (transfer_folder_tree(false, cd, copy, nullptr).result != TransferResult::done)
                return 10;
            // As a copy of an earlier version, or the user's own choice, left it.
            if (left_read_only && (!set_mode(copy + QStringLiteral("/sub"), 0555) || !set_mode(copy, 0555)))
                return 17;
            std::vector<FileToFolder> files;
            for (const QString &name : names)
                files.push_back({copy + name, photo_list, connect_outside_file(copy + name)});
            current_archive().change_count = 1;
            drop_attached_file_index();
            if (save_current_archive() != 1)
                return 11;
            if (deleted) {
                FolderTreeDeletion deletion;
                if (!deletion.FolderSummary(0, copy))
                    return 12;
                if (!deletion.DeleteFolderTree())
                    return 13;
                if (deletion.rows_deleted != int(files.size()))
                    return 14;
            } else if (transfer_folder_taking_rows(true, copy, moved_to, files, nullptr, QString()).result
                       != TransferResult::done) {
                return 15;
            }
            return ui.messages.isEmpty() ? 0 : 16;
        });
        QCOMPARE(result, 0);
        QVERIFY(!QFileInfo::exists(copy));
        QVERIFY(QDir(album->album() + QStringLiteral("photos")).entryList({QStringLiteral(".~kelvara-*")},
                                                                          QDir::AllEntries | QDir::Hidden)
                    .isEmpty());
        const QStringList rows = photo_rows_on_disk(album->info_file());
        if (deleted) {
            QCOMPARE(int(rows.size()), rows_before);
        } else {
            QCOMPARE(int(rows.size()), rows_before + int(names.size()));
            for (const QString &name : names) {
                QVERIFY2(rows.contains(moved_to + name), qPrintable(moved_to + name));
                // The files keep their modes.
                QCOMPARE(mode_of(moved_to + name), mode_t(0444));
            }
        }
        for (const QString &row_file : rows)
            QVERIFY2(QFileInfo::exists(row_file), qPrintable(row_file));
        // The disc is as it was.
        QCOMPARE(mode_of(cd), mode_t(0555));
        QCOMPARE(mode_of(cd + QStringLiteral("/CD_0001.jpg")), mode_t(0444));
    }

    // A deletion that meets a folder the user may not open (another's, read-only) leaves that
    // folder's file and its row, and every mode as it was: the user's read-only folder it opened
    // gets its mode back, and the user's file it tried to make writable keeps its read-only mode.
    void aDeletionThatFailsChangesNoMode_data()
    {
        QTest::addColumn<bool>("go_on"); // the answer to «Не могу удалить файл …»
        QTest::newRow("stopped") << false;
        QTest::newRow("gone on") << true;
    }
    void aDeletionThatFailsChangesNoMode()
    {
        QFETCH(bool, go_on);
        if (::geteuid() != 0)
            QSKIP("a folder of another user is made by root");
        const QString first = copy + QStringLiteral("/CD_0001.jpg");
        const QString locked = copy + QStringLiteral("/locked");
        const QString second = locked + QStringLiteral("/CD_0002.jpg");
        FixtureAlbum::make_file(first);
        FixtureAlbum::make_file(second);
        QVERIFY(give_to_plain_user(QFile::encodeName(copy)));
        QVERIFY(give_to_plain_user(QFile::encodeName(first)));
        QVERIFY(give_to_plain_user(QFile::encodeName(second)));
        for (const QString &file : {first, second})
            QVERIFY(set_mode(file, 0444));
        QVERIFY(set_mode(locked, 0555)); // root's
        QVERIFY(set_mode(copy, 0555));
        connect_outside_file(first);
        connect_outside_file(second);
        current_archive().change_count = 1;
        drop_attached_file_index();
        QCOMPARE(save_current_archive(), 1);
        QVERIFY(give_tree_to_plain_user(album->library())); // written by root just now
        const int rows_before = int(photo_rows_on_disk(album->info_file()).size());

        // Whether the run said all went, and twice the questions and messages shown.
        const int result = run_as_plain_user([&] {
            qputenv("XDG_DATA_HOME", data_home.toUtf8());
            program_settings().delete_to_recycle_bin = true;
            FakeUserInterface ui;
            ui.message_answer = go_on;
            FolderTreeDeletion deletion;
            if (!deletion.FolderSummary(0, copy))
                return 100;
            const bool all_gone = deletion.delete_files();
            if (all_gone)
                deletion.remove_folders();
            return (all_gone ? 1 : 0) + 2 * int(ui.messages.size());
        });
        // Asked about the file that would not go; gone on, also told the folder stays.
        QCOMPARE(result, go_on ? 1 + 2 * 2 : 2);
        QVERIFY(!QFileInfo::exists(first));
        QVERIFY(QFileInfo::exists(second));
        QCOMPARE(mode_of(second), mode_t(0444));
        QCOMPARE(mode_of(locked), mode_t(0555));
        QCOMPARE(mode_of(copy), mode_t(0555));
        const QStringList rows = photo_rows_on_disk(album->info_file());
        QCOMPARE(int(rows.size()), rows_before - 1);
        QVERIFY(rows.contains(second));
        QVERIFY(!rows.contains(first));
    }

    // A move of the user's read-only copy that holds a folder the user may not open (another's,
    // read-only) gives every folder it opened its mode back: renamed within the Album, the copy
    // keeps its mode in its new place; to another file system, the file in the other's folder
    // cannot leave, so the copy stays where it was, read-only as before, and every row names a
    // file that is there.
    void aMoveChangesNoModeOfTheUsersFolders_data()
    {
        QTest::addColumn<bool>("other_file_system");
        QTest::newRow("within the Album") << false;
        QTest::newRow("to another file system") << true;
    }
    void aMoveChangesNoModeOfTheUsersFolders()
    {
        QFETCH(bool, other_file_system);
        if (::geteuid() != 0)
            QSKIP("a folder of another user is made by root");
        QTemporaryDir other(QStringLiteral("/dev/shm/kelvara-XXXXXX"));
        QString moved_to = album->album() + QStringLiteral("moved/CD");
        if (other_file_system) {
            struct stat here;
            struct stat there;
            if (!other.isValid() || ::stat(QFile::encodeName(album->base()).constData(), &here) != 0
                || ::stat(QFile::encodeName(other.path()).constData(), &there) != 0
                || here.st_dev == there.st_dev)
                QSKIP("no second file system at /dev/shm");
            QVERIFY(set_mode(other.path(), 0755));
            QVERIFY(give_to_plain_user(QFile::encodeName(other.path())));
            moved_to = other.path() + QStringLiteral("/CD");
        } else {
            QVERIFY(QDir().mkpath(album->album() + QStringLiteral("moved")));
            QVERIFY(give_to_plain_user(QFile::encodeName(album->album() + QStringLiteral("moved"))));
        }
        const QString first = copy + QStringLiteral("/CD_0001.jpg");
        const QString locked = copy + QStringLiteral("/locked");
        const QString second = locked + QStringLiteral("/CD_0002.jpg");
        FixtureAlbum::make_file(first);
        FixtureAlbum::make_file(second);
        for (const QString &mine : {copy, first, second})
            QVERIFY(give_to_plain_user(QFile::encodeName(mine)));
        for (const QString &file : {first, second})
            QVERIFY(set_mode(file, 0444));
        QVERIFY(set_mode(locked, 0555)); // root's
        QVERIFY(set_mode(copy, 0555));
        const std::vector<FileToFolder> files{{first, photo_list, connect_outside_file(first)},
                                              {second, photo_list, connect_outside_file(second)}};
        current_archive().change_count = 1;
        drop_attached_file_index();
        QCOMPARE(save_current_archive(), 1);
        QVERIFY(give_tree_to_plain_user(album->library())); // written by root just now
        const auto writable_again = qScopeGuard([moved_to] {
            for (const QString &folder : {moved_to + QStringLiteral("/locked"), moved_to})
                set_mode(folder, 0755);
        });

        const int result = run_as_plain_user([&] {
            FakeUserInterface ui;
            return int(transfer_folder_taking_rows(true, copy, moved_to, files, nullptr, QString()).result);
        });

        const QString stays = other_file_system ? copy : moved_to;
        QCOMPARE(result, int(other_file_system ? TransferResult::failed : TransferResult::done));
        QCOMPARE(QFileInfo::exists(copy), other_file_system);
        QCOMPARE(mode_of(stays), mode_t(0555));
        QCOMPARE(mode_of(stays + QStringLiteral("/locked")), mode_t(0555));
        QCOMPARE(mode_of(moved_to + QStringLiteral("/CD_0001.jpg")), mode_t(0444));
        const QStringList rows = photo_rows_on_disk(album->info_file());
        QVERIFY(rows.contains(moved_to + QStringLiteral("/CD_0001.jpg")));
        for (const QString &row_file : rows)
            QVERIFY2(QFileInfo::exists(row_file), qPrintable(row_file));
    }
};

QTEST_GUILESS_MAIN(TestReadOnlyCopies)
#include "tst_readonlycopies.moc"
