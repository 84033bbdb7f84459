#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "archive/filejournal.h"
#include "archive/filejournalformat.h"
#include "archive/filestofolder.h"
#include "archive/rowsfollowingmove.h"
#include "fakeuserinterface.h"
#include "filebytes.h"
#include "fixturealbum.h"
#include "journalalbum.h"
#include "killedatunlink.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "otherfilesystem.h"
#include "outsiderows.h"
#include "plainusertree.h"
#include "storage/archivefiles.h"
#include "storage/attachedfileindex.h"
#include "storage/infofile.h"
#include "storage/openedfolders.h"

using namespace fixture;

// A journal's `mode` line gives a folder back the mode the program's work took from it, and
// nothing else: the folder as the work left it, every read-only folder of a moved tree among them.
class TestJournalModeLines : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureAlbum> album;

private slots:
    void initTestCase() { install_file_journal_settling(); }
    void init()
    {
        album = album_with_archive();
        QVERIFY(album->is_valid());
    }
    void cleanup()
    {
        album.reset();
        drop_attached_file_index();
    }

    // A deletion journalled by the program in a read-only folder and ended before it opened the
    // folder; the user then changed the folder's mode. The next read leaves that mode: only a
    // folder whose mode is the one opening made of it gets the journalled mode back.
    void aFolderWhoseModeTheUserChangedKeepsIt_data()
    {
        QTest::addColumn<uint>("changed_to");
        QTest::addColumn<uint>("after_read");
        QTest::newRow("the user's 0700 stays") << 0700u << 0700u;
        QTest::newRow("the user's 0711 stays") << 0711u << 0711u;
        QTest::newRow("opened by the work (0755): given back") << 0755u << 0555u;
    }
    void aFolderWhoseModeTheUserChangedKeepsIt()
    {
        QFETCH(uint, changed_to);
        QFETCH(uint, after_read);
        FakeUserInterface ui;
        const QString folder = album->album() + QStringLiteral("photos/2019");
        const QString file = folder + QStringLiteral("/x.jpg");
        FixtureAlbum::make_file(file);
        album->add_file_row(photo_list, QStringLiteral("x"), QStringLiteral("photos/2019/x.jpg"));
        drop_attached_file_index();
        QCOMPARE(save_current_archive(), 1);
        QVERIFY(set_mode(folder, 0555));
        const auto open_again = qScopeGuard([&] { set_mode(folder, 0755); });
        QVERIFY(journal_file_deletions({file}));
        QVERIFY(QFile::exists(file_journal_path()));
        QVERIFY(set_mode(folder, mode_t(changed_to)));
        read_at_start(album->info_file());
        QCOMPARE(uint(mode_of(folder)), after_read);
        QVERIFY(!QFile::exists(file_journal_path()));
        QCOMPARE(ui.message_texts(), QStringList());
        QCOMPARE(row_count(photo_list), 1);
    }

    // A tree moved to another file system, holding a read-only folder, ended as the move removed
    // the old files in that folder; one of the copies then holds other bytes, so the settling
    // leaves that old file and its folder. The folder the move opened gets its mode back.
    void aReadOnlyFolderOfAMovedTreeThatStaysGetsItsModeBack()
    {
        if (::geteuid() != 0)
            QSKIP("the files must be given to a plain user: run as root");
        QTemporaryDir other(QStringLiteral("/dev/shm/kelvara-modelines-XXXXXX"));
        if (!other.isValid() || !on_other_file_system(other.path(), album->base()))
            QSKIP("no second file system here");
        const QString tree = album->album() + QStringLiteral("photos/TRIP/");
        const QString closed = tree + QStringLiteral("D0");
        std::vector<FileToFolder> files;
        for (int i = 0; i < 4; ++i) {
            const QString path = closed + QStringLiteral("/P%1.JPG").arg(i);
            FixtureAlbum::make_file(path);
            QVERIFY(write_file_bytes(path, "photo " + QByteArray::number(i)));
            files.push_back({path, photo_list, connect_outside_file(path)});
        }
        drop_attached_file_index();
        QCOMPARE(save_current_archive(), 1);
        const QString moved_to = other.path() + QStringLiteral("/TRIP");
        QVERIFY(set_mode(other.path(), 0777));
        QVERIFY(give_tree_to_plain_user(album->base()));
        QVERIFY(set_mode(closed, 0555));
        const auto open_again = qScopeGuard([&] {
            set_mode(closed, 0755);
            set_mode(moved_to + QStringLiteral("/D0"), 0755);
        });
        const int ended = run_as_plain_user([&] {
            // The first removal is refused, the folder opened, and the second one ends the child.
            kill_at_unlink_below(closed + QLatin1Char('/'), 2);
            transfer_folder_taking_rows(true, tree, moved_to, files, nullptr, QString());
            return 1;
        });
        QCOMPARE(ended, -SIGKILL);
        QCOMPARE(mode_of(closed), mode_t(0755));
        QVERIFY(write_file_bytes(moved_to + QStringLiteral("/D0/P0.JPG"), "other  0"));
        const int read = run_as_plain_user([&] {
            FakeUserInterface ui;
            drop_attached_file_index();
            return read_archive_file(current_archive(), album->info_file()) == 1 ? 0 : 10;
        });
        QCOMPARE(read, 0);
        QVERIFY(QFileInfo::exists(closed + QStringLiteral("/P0.JPG")));
        QCOMPARE(mode_of(closed), mode_t(0555));
    }

    // A journal written by hand (or copied with the Album) whose mode line names the Album's
    // folder photos/2019, opened as the work opens one (0755), or the user's folder elsewhere
    // (0700). A line that names the folder by its inode and birth time gives back exactly its
    // mode; one that names another folder, or a line without them (an earlier build's) whose mode
    // takes the owner's read or search away, is not done, and the user is told.
    void aModeLineGivesBackOnlyTheModeOfItsOwnFolder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<uint>("mode"); // the line's
        QTest::addColumn<uint>("after_read"); // the folder's
        QTest::addColumn<bool>("told");
        QTest::newRow("its own folder, 0055") << QStringLiteral("own") << 0055u << 0055u << false;
        QTest::newRow("its own folder, 0355") << QStringLiteral("own") << 0355u << 0355u << false;
        QTest::newRow("its own folder, 0555") << QStringLiteral("own") << 0555u << 0555u << false;
        QTest::newRow("another folder's inode") << QStringLiteral("other inode") << 0055u << 0755u << true;
        QTest::newRow("another birth time") << QStringLiteral("other birth") << 0055u << 0755u << true;
        QTest::newRow("no folder named, 0055") << QStringLiteral("unnamed") << 0055u << 0755u << true;
        QTest::newRow("no folder named, 0555") << QStringLiteral("unnamed") << 0555u << 0555u << false;
        QTest::newRow("an earlier build's journal, 0055") << QStringLiteral("earlier") << 0055u << 0755u << true;
        QTest::newRow("an earlier build's journal, 0555") << QStringLiteral("earlier") << 0555u << 0555u << false;
        QTest::newRow("the user's folder elsewhere, no folder named, 0")
            << QStringLiteral("elsewhere") << 0u << 0700u << true;
        QTest::newRow("the user's folder elsewhere, named, 0")
            << QStringLiteral("elsewhere named") << 0u << 0u << false;
        QTest::newRow("its own line in a copy of the Album") << QStringLiteral("copy") << 0055u << 0755u << true;
    }
    void aModeLineGivesBackOnlyTheModeOfItsOwnFolder()
    {
        QFETCH(QString, kind);
        QFETCH(uint, mode);
        QFETCH(uint, after_read);
        QFETCH(bool, told);
        FixtureAlbum::make_file(album->album() + QStringLiteral("photos/2018/x.jpg"));
        album->add_file_row(photo_list, QStringLiteral("x"), QStringLiteral("photos/2018/x.jpg"));
        drop_attached_file_index();
        QCOMPARE(save_current_archive(), 1);
        const bool elsewhere = kind.startsWith(QLatin1String("elsewhere"));
        const QString folder
            = elsewhere ? album->outside(QStringLiteral("priv")) : album->album() + QStringLiteral("photos/2019");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(album->album() + QStringLiteral("photos/2018")));
        QVERIFY(set_mode(folder, elsewhere ? 0700 : 0755));
        const auto open_again = qScopeGuard([&] { set_mode(folder, 0755); });
        const QByteArray folder_path = QFile::encodeName(folder);
        const QByteArray named = elsewhere ? folder_path : QByteArray("photos/2019");
        std::optional<FolderIdentity> identity = folder_identity_of(folder_path);
        QVERIFY(identity);
        if (kind == QLatin1String("other inode"))
            identity = folder_identity_of(QFile::encodeName(album->album() + QStringLiteral("photos/2018")));
        if (kind == QLatin1String("other birth")) {
            identity->has_birth = true;
            identity->birth_seconds += 1;
        }
        if (kind == QLatin1String("unnamed") || kind == QLatin1String("earlier") || kind == QLatin1String("elsewhere"))
            identity.reset();
        QList<QByteArray> lines{journal_gone_line(named + "/none.jpg"), journal_mode_line(named, mode_t(mode), identity)};
        if (elsewhere) {
            const FileSystemPlace place = file_system_place_of(folder_path, mounts_of_file_systems_now());
            lines.append(journal_system_line(folder_path + "/none.jpg", place));
            lines.append(journal_system_line(folder_path, place));
        }
        const QByteArray album_real = QFile::encodeName(QFileInfo(album->album()).canonicalFilePath());
        const QByteArray journal = kind == QLatin1String("earlier")
            ? lines[0] + '\n' + lines[1] + '\n'
            : journal_head_line(album_real) + journal_batch_text(lines);
        QFile file(file_journal_path());
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(journal) == journal.size());
        file.close();
        QString info_file = album->info_file();
        QString changed = folder;
        if (kind == QLatin1String("copy")) {
            const QString copy = album->base() + QStringLiteral("Copy");
            QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), album->album(), copy}), 0);
            info_file = copy + QStringLiteral("/___Lib/Zelvo.klv");
            changed = copy + QStringLiteral("/photos/2019");
        }
        FakeUserInterface ui;
        read_at_start(info_file);
        QCOMPARE(uint(mode_of(changed)), after_read);
        QCOMPARE(ui.message_texts().size(), told ? 1 : 0);
        QVERIFY(!QFile::exists(file_journal_path()));
        set_mode(changed, 0755);
    }
};

QTEST_GUILESS_MAIN(TestJournalModeLines)
#include "tst_journalmodelines.moc"
