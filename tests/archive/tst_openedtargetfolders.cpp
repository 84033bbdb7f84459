#include <QtTest>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

#include "archive/filejournal.h"
#include "archive/filestofolder.h"
#include "archive/rowsfollowingmove.h"
#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "model/archiveoperations_rowaccess.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "outsiderows.h"
#include "plainusertree.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/foldertransfer.h"
#include "storage/infofile.h"

using namespace fixture;

namespace {

// Set in a child that is to end the moment a folder has taken this name (as the file system
// spells it): the end of the program just after the rename, before anything else of the work.
QByteArray killed_after_renaming_into;

void end_after_rename(int result, const char *to)
{
    if (result == 0 && !killed_after_renaming_into.isEmpty() && killed_after_renaming_into == to)
        ::kill(::getpid(), SIGKILL);
}

} // namespace

// The program's renames pass here (ahead of the C library's, as the test program's own symbols).
extern "C" int renameat2(int from_folder, const char *from, int to_folder, const char *to,
                         unsigned flags) noexcept
{
    const int result = int(::syscall(SYS_renameat2, from_folder, from, to_folder, to, flags));
    end_after_rename(result, to);
    return result;
}

extern "C" int rename(const char *from, const char *to) noexcept
{
    const int result = int(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
    end_after_rename(result, to);
    return result;
}

namespace {

// Every folder below the Album's folder with its mode, the library aside.
QStringList folder_modes_below(const QString &folder)
{
    QStringList lines;
    QDirIterator it(folder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.contains(QStringLiteral("/___Lib")))
            lines.append(path.mid(folder.size()) + QLatin1Char(' ') + QString::number(mode_of(path), 8));
    }
    lines.sort();
    return lines;
}

} // namespace

// A folder moved or renamed by one rename, the program ended just after the rename while the
// read-only folders of the user's the rename opened are still open: the next read settles the
// journal, and every one of those folders has its mode back (the folder the tree went into, the
// one it left, and the tree's own), in its new place where it moved along. Run as a user who is
// not root, as the user of such folders is.
class TestOpenedTargetFolders : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureAlbum> album;

    QString photos() const { return album->album() + QStringLiteral("photos/"); }

private slots:
    // The next read settles what a killed change left, as the program's start connects it.
    void initTestCase() { install_file_journal_settling(); }

    void init()
    {
        AlbumOptions options;
        options.archive = true;
        album = std::make_unique<FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        drop_attached_file_index();
    }

    void cleanup()
    {
        // What a case left read-only goes with the temporary folder.
        QDirIterator it(album->base(), QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        QStringList folders;
        while (it.hasNext())
            folders.append(it.next());
        for (const QString &folder : folders)
            set_mode(folder, 0755);
        album.reset();
        drop_attached_file_index();
    }

    void everyFolderTheRenameOpenedHasItsModeBack_data()
    {
        QTest::addColumn<QString>("how"); // "move" (the tree into another folder) or "rename"
        QTest::addColumn<QString>("source"); // below photos/, the tree's folder
        QTest::addColumn<QString>("target"); // below photos/, where it goes
        QTest::addColumn<QStringList>("read_only"); // below photos/, the user's 0555 folders
        QTest::newRow("a folder moved into a read-only folder") << "move"
                                                                << "TRIP"
                                                                << "KEEP/TRIP" << QStringList{"KEEP"};
        QTest::newRow("a read-only tree moved into a read-only folder")
            << "move"
            << "TRIP"
            << "KEEP/TRIP" << QStringList{"KEEP", "TRIP", "TRIP/sub"};
        QTest::newRow("a folder moved from a read-only folder into another")
            << "move"
            << "OLD/TRIP"
            << "KEEP/TRIP" << QStringList{"OLD", "KEEP"};
        QTest::newRow("a folder moved out of a read-only folder") << "move"
                                                                  << "OLD/TRIP"
                                                                  << "TRIP" << QStringList{"OLD"};
        QTest::newRow("a read-only tree renamed") << "rename"
                                                  << "TRIP"
                                                  << "TRIP2" << QStringList{"TRIP", "TRIP/sub"};
    }
    void everyFolderTheRenameOpenedHasItsModeBack()
    {
        QFETCH(QString, how);
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(QStringList, read_only);
        const QString tree = photos() + source;
        const QString moved_to = photos() + target;
        const QStringList names{QStringLiteral("/a.jpg"), QStringLiteral("/sub/b.jpg")};
        std::vector<FileToFolder> files;
        for (const QString &name : names)
            files.push_back({tree + name, photo_list, connect_outside_file(tree + name)});
        QVERIFY(QDir().mkpath(QFileInfo(moved_to).absolutePath()));
        current_archive().change_count = 1;
        QCOMPARE(save_current_archive(), 1);
        QVERIFY(set_mode(album->base(), 0755));
        QVERIFY(give_tree_to_plain_user(album->base()));
        for (const QString &folder : read_only)
            QVERIFY(set_mode(photos() + folder, 0555));
        const QStringList modes_before = folder_modes_below(album->album());

        const int ended = run_as_plain_user([&] {
            FakeUserInterface ui;
            drop_attached_file_index();
            killed_after_renaming_into = QFile::encodeName(moved_to);
            if (how == QLatin1String("rename"))
                return rename_folder_taking_rows(tree, moved_to, files) == 0 ? 0 : 1;
            const TreeTransfer done
                = transfer_folder_taking_rows(true, tree, moved_to, files, nullptr, QString());
            return done.result == TransferResult::done ? 0 : 2;
        });
        QCOMPARE(ended, -SIGKILL);
        QVERIFY(!QFileInfo::exists(tree));
        QVERIFY(QFileInfo(moved_to).isDir());
        QVERIFY(QFileInfo::exists(file_journal_path()));

        // The next start reads the Album as the same user.
        const int read = run_as_plain_user([&] {
            FakeUserInterface ui;
            drop_attached_file_index();
            return read_archive_file(current_archive(), album->info_file()) == 1 ? 0 : 1;
        });
        QCOMPARE(read, 0);
        QVERIFY(!QFileInfo::exists(file_journal_path()));
        // Every folder as it was, the tree's in its new place.
        QStringList modes_expected;
        for (const QString &line : modes_before) {
            const QString old_place = QStringLiteral("photos/") + source;
            const QString new_place = QStringLiteral("photos/") + target;
            modes_expected.append(line.startsWith(old_place + QLatin1Char(' '))
                                          || line.startsWith(old_place + QLatin1Char('/'))
                                      ? new_place + line.mid(old_place.size())
                                      : line);
        }
        modes_expected.sort();
        QCOMPARE(folder_modes_below(album->album()), modes_expected);
        // The rows followed their files.
        VIC2_BASE read_back;
        QCOMPARE(read_archive_file(read_back, album->info_file()), 1);
        for (std::size_t i = 0; i < files.size(); ++i) {
            const QString path = full_file_path(read_back, photo_list, files[i].row);
            QCOMPARE(path, moved_to + names[int(i)]);
            QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
        }
    }
};

QTEST_GUILESS_MAIN(TestOpenedTargetFolders)
#include "tst_openedtargetfolders.moc"
