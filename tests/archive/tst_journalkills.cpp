#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "archive/archiverows.h"
#include "archive/filejournal.h"
#include "archive/filestofolder.h"
#include "archive/foldertreedeletion.h"
#include "archive/rowsfollowingmove.h"
#include "childprocess.h"
#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "journalalbum.h"
#include "killedatunlink.h"
#include "model/accessors.h"
#include "model/archiveevents.h"
#include "model/archiveoperations_rowaccess.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "model/programsettings.h"
#include "otherfilesystem.h"
#include "outsiderows.h"
#include "plainusertree.h"
#include "rowsondisk.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/drives.h"
#include "storage/infofile.h"
#include "storage/windowrequests.h"
#include "texts/catalogue_texts.h"

// The end of the program just after a folder took a given name: the test program's own renameat2
// stands ahead of the C library's, so every rename of the program passes here, and a child armed
// for it ends (SIGKILL). killedatunlink.h ends one at a given removal of a file.
namespace {

QByteArray killed_after_rename_to; // armed in a child

} // namespace

extern "C" int renameat2(int from_dir, const char *from, int to_dir, const char *to,
                         unsigned int flags) noexcept
{
    const int result = int(::syscall(SYS_renameat2, from_dir, from, to_dir, to, flags));
    if (result == 0 && !killed_after_rename_to.isEmpty() && killed_after_rename_to == to)
        ::kill(::getpid(), SIGKILL);
    return result;
}

using namespace fixture;

namespace {

QString without_slash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder.chopped(1) : folder;
}

[[noreturn]] void end_the_program()
{
    ::kill(::getpid(), SIGKILL);
    ::_exit(99);
}

// Ends the program just before the information file is written.
void end_the_program_before_the_save()
{
    program_settings().video_refresh_pending = 1;
    QObject::connect(&storage_window_requests(), &StorageWindowRequests::refresh_main_window,
                     [] { end_the_program(); });
}

} // namespace

// Changes on disk that rows name, each ended by the end of the program at the step that matters,
// and the Album read again: settling finishes what the journal and the disk say was under way.
class TestJournalKills : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureAlbum> album;

    // The rows of the information file on disk.
    QStringList rows_on_disk() { return photo_rows_on_disk(album->info_file()); }

    // Twelve files in two folders below the tree (ending with '/'), each with its row.
    static std::vector<FileToFolder> files_with_rows_below(const QString &tree)
    {
        std::vector<FileToFolder> files;
        for (int f = 0; f < 2; ++f)
            for (int i = 0; i < 6; ++i) {
                const QString path = tree + QStringLiteral("D%1/P%2.JPG").arg(f).arg(i);
                FixtureAlbum::make_file(path);
                files.push_back({path, photo_list, connect_outside_file(path)});
            }
        return files;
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
        album.reset();
        drop_attached_file_index();
    }

    // A row an earlier build stored through a link in the Album (links/foto/2021/a.jpg, foto a
    // link to ../foto), or through a link the change leaves leading nowhere (links/foto a link to
    // ../2021, and 2021 renamed): a rename, a move or «Удалить папку» of the folder it lies in,
    // ended just after the work on disk or just before the information file is written, and the
    // Album read. The row names the file where it went, or leaves with it.
    void aRowStoredThroughALinkFollowsAKilledChange_data()
    {
        QTest::addColumn<QString>("change"); // "rename", "move", "delete"
        QTest::addColumn<bool>("dangling");
        QTest::addColumn<bool>("before_save"); // else just after the disk work
        for (const char *change : {"rename", "move", "delete"})
            for (const bool before_save : {false, true})
                QTest::newRow(qPrintable(QString::fromLatin1(change)
                                         + (before_save ? ", before the save" : ", after the work")))
                    << QString::fromLatin1(change) << false << before_save;
        QTest::newRow("rename leaving the link dangling, after the work")
            << QStringLiteral("rename") << true << false;
        QTest::newRow("rename leaving the link dangling, before the save")
            << QStringLiteral("rename") << true << true;
    }
    void aRowStoredThroughALinkFollowsAKilledChange()
    {
        QFETCH(QString, change);
        QFETCH(bool, dangling);
        QFETCH(bool, before_save);
        FakeUserInterface ui;
        program_settings().delete_to_recycle_bin = false;
        const auto trash_back = qScopeGuard([] { program_settings().delete_to_recycle_bin = true; });
        const QString root = album->album();
        const QString folder = root + (dangling ? QStringLiteral("2021") : QStringLiteral("foto/2021"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(root + QStringLiteral("links")));
        QVERIFY(QFile::link(dangling ? QStringLiteral("../2021") : QStringLiteral("../foto"),
                            root + QStringLiteral("links/foto")));
        const QString stored
            = dangling ? QStringLiteral("links/foto/a.jpg") : QStringLiteral("links/foto/2021/a.jpg");
        const int row = album->add_file_row(photo_list, QStringLiteral("a"), stored);
        const QString file = folder + QStringLiteral("/a.jpg");
        QVERIFY(QFileInfo(file).isFile());
        // A second file, stored by its own path: a deletion ends as it is about to remove it.
        const QString second = folder + QStringLiteral("/b.jpg");
        const int second_row = connect_outside_file(second);
        drop_attached_file_index();
        QCOMPARE(save_current_archive(), 1);

        const QString new_folder = change == QLatin1String("rename") ? folder + QStringLiteral("x")
                                                                     : root + QStringLiteral("other/2021");
        QVERIFY(QDir().mkpath(root + QStringLiteral("other")));
        const std::vector<FileToFolder> files{{file, photo_list, row}, {second, photo_list, second_row}};
        const int ended = run_in_child(
            [&]() -> int {
                if (before_save)
                    end_the_program_before_the_save();
                else if (change == QLatin1String("delete"))
                    kill_at_unlink_below(folder + QLatin1Char('/'), 2);
                else
                    killed_after_rename_to = QFile::encodeName(new_folder);
                if (change == QLatin1String("rename"))
                    return rename_folder_taking_rows(folder, new_folder, files);
                if (change == QLatin1String("move"))
                    return transfer_folder_taking_rows(true, folder, new_folder, files, nullptr, QString())
                                .result
                            == TransferResult::done
                        ? 0
                        : 1;
                FolderTreeDeletion deletion;
                if (!deletion.FolderSummary(0, folder))
                    return 2;
                return deletion.DeleteFolderTree() ? 0 : 1;
            },
            60);
        QCOMPARE(ended, -SIGKILL);
        read_at_start(album->info_file());
        QVERIFY(!QFileInfo::exists(file_journal_path()));
        const QStringList rows = rows_on_disk();
        const QString moved = new_folder + QStringLiteral("/a.jpg");
        if (change == QLatin1String("delete")) {
            QVERIFY(!QFileInfo::exists(file));
            QVERIFY2(!rows.contains(root + stored) && !rows.contains(file),
                     qPrintable(rows.join(QLatin1Char(' '))));
        }
        const QString wrong = files_out_of_place(
            change == QLatin1String("delete") ? QStringList() : QStringList{moved}, rows);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // A folder moved to another file system, ended once its tree took its new name and before its
    // last old file went (at the rename, or at the removal of one old file or another): the next
    // read ends the move, also where that read is itself ended while it removes old files. Each
    // file lies in its new place only, with its row.
    void aMoveEndedBeforeItsLastOldFileWentIsFinished_data()
    {
        QTest::addColumn<int>("unlink"); // the old file whose removal ends it; 0: the rename
        QTest::addColumn<int>("settling_unlink"); // the old file whose removal ends the next read; 0: none
        QTest::newRow("at the rename") << 0 << 0;
        QTest::newRow("at the first old file") << 1 << 0;
        QTest::newRow("at the seventh old file") << 7 << 0;
        QTest::newRow("at the rename, the read ended at its third old file") << 0 << 3;
        QTest::newRow("at the first old file, the read ended at its first") << 1 << 1;
        QTest::newRow("at the seventh old file, the read ended at its second") << 7 << 2;
    }
    void aMoveEndedBeforeItsLastOldFileWentIsFinished()
    {
        QFETCH(int, unlink);
        QFETCH(int, settling_unlink);
        FakeUserInterface ui;
        QTemporaryDir other(QStringLiteral("/dev/shm/kelvara-journalkills-XXXXXX"));
        if (!other.isValid() || !on_other_file_system(other.path()))
            QSKIP("no second file system here");
        const QString tree = album->album() + QStringLiteral("photos/TRIP/");
        const std::vector<FileToFolder> files = files_with_rows_below(tree);
        drop_attached_file_index();
        QCOMPARE(save_current_archive(), 1);
        const QString moved_to = other.path() + QStringLiteral("/TRIP");
        const int ended = run_in_child(
            [&]() -> int {
                if (unlink == 0) {
                    killed_after_rename_to = QFile::encodeName(moved_to);
                } else {
                    kill_at_unlink_below(tree, unlink);
                }
                return transfer_folder_taking_rows(true, tree, moved_to, files, nullptr, QString()).result
                        == TransferResult::done
                    ? 0
                    : 1;
            },
            60);
        QCOMPARE(ended, -SIGKILL);
        QVERIFY(QFileInfo(moved_to).isDir());
        QVERIFY(QFileInfo(tree).isDir()); // the move is not over
        if (settling_unlink > 0) {
            const int read_ended = run_in_child(
                [&]() -> int {
                    kill_at_unlink_below(tree, settling_unlink);
                    read_at_start(album->info_file());
                    return 0;
                },
                60);
            QCOMPARE(read_ended, -SIGKILL);
            QVERIFY(QFileInfo::exists(file_journal_path()));
        }
        read_at_start(album->info_file());
        QVERIFY(!QFileInfo::exists(file_journal_path()));
        QStringList now_at;
        for (const FileToFolder &file : files)
            now_at.append(moved_to + QLatin1Char('/') + file.path.mid(tree.size()));
        const QString wrong = files_out_of_place(now_at, rows_on_disk(), {tree});
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // A read-only folder of the user's moved within the file system by one rename, which must open
    // it (a folder going to another one changes its ".."), ended just after the rename: the next
    // read gives it its mode back in its new place, from the mode the move's journal noted.
    void aReadOnlyFolderMovedAndEndedGetsItsModeBack()
    {
        const QString tree = album->album() + QStringLiteral("photos/TRIP");
        const QString moved_to = album->album() + QStringLiteral("other/TRIP");
        FixtureAlbum::make_file(tree + QStringLiteral("/a.jpg"));
        QVERIFY(QDir().mkpath(album->album() + QStringLiteral("other")));
        const int row = connect_outside_file(tree + QStringLiteral("/a.jpg"));
        drop_attached_file_index();
        QCOMPARE(save_current_archive(), 1);
        // The plain user's Album, reached through folders the plain user may enter.
        QVERIFY(give_reachable_tree_to_plain_user(album->base()));
        QCOMPARE(::chmod(QFile::encodeName(tree).constData(), 0555), 0);
        const std::vector<FileToFolder> files{{tree + QStringLiteral("/a.jpg"), photo_list, row}};
        const int result = run_as_plain_user([&] {
            const int ended = run_in_child(
                [&]() -> int {
                    killed_after_rename_to = QFile::encodeName(moved_to);
                    return transfer_folder_taking_rows(true, tree, moved_to, files, nullptr, QString()).result
                            == TransferResult::done
                        ? 0
                        : 1;
                },
                60);
            if (ended != -SIGKILL)
                return 10;
            if (mode_of(moved_to) != 0755)
                return 11; // opened for the rename and not given back
            FakeUserInterface ui;
            drop_attached_file_index();
            if (read_archive_file(current_archive(), album->info_file()) != 1)
                return 12;
            return mode_of(moved_to) == 0555 ? 0 : 13;
        });
        ::chmod(QFile::encodeName(moved_to).constData(), 0755);
        ::chmod(QFile::encodeName(tree).constData(), 0755);
        if (result == still_root)
            QSKIP("root cannot be given up here");
        QCOMPARE(result, 0);
        QVERIFY(rows_on_disk().contains(moved_to + QStringLiteral("/a.jpg")));
    }

    // The Album copied (cp -a) while its move of a folder to another file system was ended just
    // after the new tree took its name: reading the copy does not end that move with the copy's
    // own files, which are the same bytes as the new tree. Every file of the copy stays, its rows
    // name them, nothing elsewhere changes, the user is told which folder holds the other half,
    // and the copy's journal is set aside; the original's own read then ends the move.
    void aCopyOfTheAlbumLeavesTheOtherHalfOfAMoveAlone()
    {
        QTemporaryDir other(QStringLiteral("/dev/shm/kelvara-journalkills-XXXXXX"));
        if (!other.isValid() || !on_other_file_system(other.path()))
            QSKIP("no second file system here");
        const QString tree = album->album() + QStringLiteral("photos/2019/");
        std::vector<FileToFolder> files;
        for (int i = 0; i < 6; ++i) {
            const QString path = tree + QStringLiteral("P%1.JPG").arg(i);
            FixtureAlbum::make_file(path);
            files.push_back({path, photo_list, connect_outside_file(path)});
        }
        drop_attached_file_index();
        QCOMPARE(save_current_archive(), 1);
        const QString moved_to = other.path() + QStringLiteral("/2019");
        const int ended = run_in_child(
            [&]() -> int {
                killed_after_rename_to = QFile::encodeName(moved_to);
                transfer_folder_taking_rows(true, tree, moved_to, files, nullptr, QString());
                return 1;
            },
            60);
        QCOMPARE(ended, -SIGKILL);
        const QString copy = album->base() + QStringLiteral("Copy/");
        QCOMPARE(
            QProcess::execute(QStringLiteral("cp"),
                              {QStringLiteral("-a"), without_slash(album->album()), without_slash(copy)}),
            0);
        const QString copy_info = copy + QStringLiteral("___Lib/Zelvo.klv");
        FakeUserInterface ui;
        read_at_start(copy_info);
        for (int i = 0; i < 6; ++i) {
            QVERIFY(QFileInfo(copy + QStringLiteral("photos/2019/P%1.JPG").arg(i)).isFile());
            QVERIFY(QFileInfo(moved_to + QStringLiteral("/P%1.JPG").arg(i)).isFile());
            QVERIFY(QFileInfo(tree + QStringLiteral("P%1.JPG").arg(i)).isFile());
        }
        QVERIFY(!QFileInfo::exists(copy + QStringLiteral("___Lib/.Zelvo.klv.filerun")));
        QVERIFY(QFileInfo::exists(copy + QStringLiteral("___Lib/.Zelvo.klv.filerun.aside")));
        QCOMPARE(ui.message_texts().size(), 1);
        QVERIFY2(ui.message_texts().first().contains(moved_to), qPrintable(ui.message_texts().first()));
        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, copy_info), 1);
        for (const FileToFolder &file : files)
            QCOMPARE(full_file_path(read, photo_list, file.row), copy + file.path.mid(album->album().size()));

        // The original settles its own move.
        read_at_start(album->info_file());
        QVERIFY(!QFileInfo::exists(tree));
        for (const FileToFolder &file : files)
            QVERIFY(rows_on_disk().contains(moved_to + QLatin1Char('/') + name_part_of(file.path)));
    }

    // A rename ended just after the folder took its new name, the Album then copied (cp -a) and
    // the copy read: the journal names the Album's paths below it, so the copy's row follows the
    // copy's folder, and the original keeps its journal and its information file as they were.
    void aCopyOfTheAlbumSettlesItsOwnCutRename()
    {
        const QString tree = album->album() + QStringLiteral("photos/TRIP");
        const QString renamed = album->album() + QStringLiteral("photos/TRIP2");
        const int row = connect_outside_file(tree + QStringLiteral("/a.jpg"));
        drop_attached_file_index();
        QCOMPARE(save_current_archive(), 1);
        const std::vector<FileToFolder> files{{tree + QStringLiteral("/a.jpg"), photo_list, row}};
        const int ended = run_in_child(
            [&]() -> int {
                killed_after_rename_to = QFile::encodeName(renamed);
                return rename_folder_taking_rows(tree, renamed, files);
            },
            60);
        QCOMPARE(ended, -SIGKILL);
        const QString journal = file_journal_path();
        QFile original_journal(journal);
        QVERIFY(original_journal.open(QIODevice::ReadOnly));
        const QByteArray journal_bytes = original_journal.readAll();
        QFile original_info(album->info_file());
        QVERIFY(original_info.open(QIODevice::ReadOnly));
        const QByteArray info_bytes = original_info.readAll();
        const QString copy = album->base() + QStringLiteral("Copy/");
        QCOMPARE(
            QProcess::execute(QStringLiteral("cp"),
                              {QStringLiteral("-a"), without_slash(album->album()), without_slash(copy)}),
            0);
        FakeUserInterface ui;
        const QString copy_info = copy + QStringLiteral("___Lib/Zelvo.klv");
        read_at_start(copy_info);
        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, copy_info), 1);
        QCOMPARE(full_file_path(read, photo_list, row), copy + QStringLiteral("photos/TRIP2/a.jpg"));
        QVERIFY(!QFileInfo::exists(copy + QStringLiteral("___Lib/.Zelvo.klv.filerun")));
        QCOMPARE(ui.message_texts(), QStringList());
        QFile journal_after(journal);
        QVERIFY(journal_after.open(QIODevice::ReadOnly));
        QCOMPARE(journal_after.readAll(), journal_bytes);
        QFile info_after(album->info_file());
        QVERIFY(info_after.open(QIODevice::ReadOnly));
        QCOMPARE(info_after.readAll(), info_bytes);
    }

    // A rename ended just after the folder took its new name, its journal then damaged where
    // the end of the program never leaves it: a byte of the last batch's closing line flipped
    // (its line break too), a line no program writes after the closing line or after the first
    // line. The user is told and the journal set aside; nothing of a damaged batch is done (its
    // rows stay as saved), a whole batch before the damage is settled. The same journal cut at
    // every length is what the end of the program leaves while it writes: nothing of it is done
    // and nothing is told. Whole, it is settled.
    void aDamagedJournalIsToldAndACutOneIsNot_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("mask"); // a flip's bits
        QTest::addColumn<bool>("settled"); // the rename's batch, whole before the damage
        QTest::newRow("each byte of the closing line, its lowest bit flipped")
            << QStringLiteral("flip") << 0x01 << false;
        QTest::newRow("each byte of the closing line, its case bit flipped")
            << QStringLiteral("flip") << 0x20 << false;
        QTest::newRow("each byte of the closing line, its highest bit flipped")
            << QStringLiteral("flip") << 0x80 << false;
        QTest::newRow("a line no program writes at the end") << QStringLiteral("line at the end") << 0 << true;
        QTest::newRow("a line no program writes, cut") << QStringLiteral("cut line at the end") << 0 << true;
        QTest::newRow("a line no program writes after the first line")
            << QStringLiteral("line after the first") << 0 << false;
        QTest::newRow("the closing line followed by more than its line break")
            << QStringLiteral("closing line run on") << 0 << false;
        QTest::newRow("a cut at every length") << QStringLiteral("cut") << 0 << false;
    }
    void aDamagedJournalIsToldAndACutOneIsNot()
    {
        QFETCH(QString, damage);
        QFETCH(int, mask);
        QFETCH(bool, settled);
        // Names the journal percent-encodes, so that a cut falls inside an escape too.
        const QString tree = album->album() + QStringLiteral("photos/Поездка 1");
        const QString renamed = album->album() + QStringLiteral("photos/Поездка 2");
        std::vector<FileToFolder> files;
        for (const char *name : {"a.jpg", "b.jpg"}) {
            const QString path = tree + QLatin1Char('/') + QLatin1String(name);
            files.push_back({path, photo_list, connect_outside_file(path)});
        }
        drop_attached_file_index();
        QCOMPARE(save_current_archive(), 1);
        const int ended = run_in_child(
            [&]() -> int {
                killed_after_rename_to = QFile::encodeName(renamed);
                return rename_folder_taking_rows(tree, renamed, files);
            },
            60);
        QCOMPARE(ended, -SIGKILL);
        QStringList renamed_files;
        for (const FileToFolder &file : files)
            renamed_files.append(renamed + file.path.mid(tree.size()));
        const QString journal = file_journal_path();
        const auto bytes_at = [](const QString &path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray whole = bytes_at(journal);
        const QByteArray information = bytes_at(album->info_file());
        const qsizetype closing = whole.lastIndexOf("\nwhole\t") + 1;
        const qsizetype first_break = whole.indexOf('\n') + 1;
        QVERIFY(closing > first_break);
        QVERIFY(whole.endsWith('\n'));

        std::vector<QByteArray> journals;
        if (damage == QLatin1String("flip")) {
            for (qsizetype at = closing; at < whole.size(); ++at) {
                QByteArray flipped = whole;
                flipped[at] = char(flipped[at] ^ mask);
                journals.push_back(flipped);
            }
        } else if (damage == QLatin1String("line at the end")) {
            journals.push_back(whole + "rm -rf photos\n");
        } else if (damage == QLatin1String("cut line at the end")) {
            journals.push_back(whole + "rm -rf photos");
        } else if (damage == QLatin1String("line after the first")) {
            journals.push_back(whole.left(first_break) + "hello\n" + whole.mid(first_break));
        } else if (damage == QLatin1String("closing line run on")) {
            journals.push_back(whole.chopped(1) + " \n");
            journals.push_back(whole.chopped(1) + "gone\tphotos/a.jpg\n");
            journals.push_back(whole.chopped(1) + "x");
        } else {
            for (qsizetype length = 0; length < whole.size(); ++length)
                journals.push_back(whole.left(length));
        }
        const bool told = damage != QLatin1String("cut");
        const QString aside = journal + QStringLiteral(".aside");
        for (const QByteArray &bytes : journals) {
            const QString seen = QString::fromUtf8(bytes.toPercentEncoding("/\t"));
            QFile file(journal);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
            file.close();
            FakeUserInterface ui;
            read_at_start(album->info_file());
            QVERIFY2(!QFileInfo::exists(journal), qPrintable(seen));
            if (settled) {
                const QString wrong = files_out_of_place(renamed_files, rows_on_disk(), {tree});
                QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
                QFile saved(album->info_file());
                QVERIFY(saved.open(QIODevice::WriteOnly) && saved.write(information) == information.size());
                saved.close();
            } else {
                QVERIFY2(bytes_at(album->info_file()) == information, qPrintable(seen));
            }
            QVERIFY2(QFileInfo(renamed).isDir() && !QFileInfo::exists(tree), qPrintable(seen));
            QVERIFY2(ui.message_texts().size() == (told ? 1 : 0),
                     qPrintable(seen + QLatin1Char(' ') + ui.message_texts().join(QLatin1Char(' '))));
            QVERIFY2(QFileInfo::exists(aside) == told, qPrintable(seen));
            if (told) {
                // What was not done, the folders to check, and where the journal went.
                const QString message = ui.message_texts().first();
                QVERIFY2(message.startsWith(t_zhurnal_raboty_s_fajlami_ne_proshel_proverku), qPrintable(message));
                QVERIFY2(message.contains(t_proverte_papki_raboty), qPrintable(message));
                QVERIFY2(message.contains(renamed + QLatin1Char('\n')), qPrintable(message));
                QVERIFY2(message.endsWith(t_zhurnal_otlozhen + aside), qPrintable(message));
                QVERIFY(QFile::remove(aside));
            }
        }

        // Whole, the same journal has the rows follow the folder.
        QFile file(journal);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(whole) == whole.size());
        file.close();
        FakeUserInterface ui;
        read_at_start(album->info_file());
        QCOMPARE(ui.message_texts(), QStringList());
        const QString wrong = files_out_of_place(renamed_files, rows_on_disk(), {tree});
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // A folder moved to another file system, ended as it removed its old files, and the folder
    // holding the new place renamed before the next read while its file system stays: that is no
    // disk taken out (tst_journalfilesystems takes one out), so nothing of the move is done, the
    // journal is set aside and the user told the folder the files went to; no old file goes and no
    // row leaves, and other work goes on.
    void aMoveWhoseNewFolderIsGoneIsNotTakenAsDone_data()
    {
        QTest::addColumn<bool>("removable"); // the other file system counts as a removable volume
        QTest::newRow("a folder elsewhere") << false;
        QTest::newRow("a removable volume") << true;
    }
    void aMoveWhoseNewFolderIsGoneIsNotTakenAsDone()
    {
        QFETCH(bool, removable);
        QTemporaryDir other(QStringLiteral("/dev/shm/kelvara-journalkills-XXXXXX"));
        if (!other.isValid() || !on_other_file_system(other.path()))
            QSKIP("no second file system here");
        const QList<DriveTableEntry> drives = drive_table;
        const auto drives_back = qScopeGuard([drives] { drive_table = drives; });
        if (removable)
            drive_table.append({QStringLiteral("/dev/shm/"), 2});
        const QString tree = album->album() + QStringLiteral("photos/TRIP/");
        const std::vector<FileToFolder> files = files_with_rows_below(tree);
        const QString camp = album->album() + QStringLiteral("photos/CAMP");
        QVERIFY(QDir().mkpath(camp));
        drop_attached_file_index();
        QCOMPARE(save_current_archive(), 1);
        const QString stick = other.path() + QStringLiteral("/STICK");
        const QString away = other.path() + QStringLiteral("/AWAY");
        QVERIFY(QDir().mkpath(stick));
        const QString moved_to = stick + QStringLiteral("/TRIP");
        const int ended = run_in_child(
            [&]() -> int {
                kill_at_unlink_below(tree, 4);
                transfer_folder_taking_rows(true, tree, moved_to, files, nullptr, QString());
                return 1;
            },
            60);
        QCOMPARE(ended, -SIGKILL);
        int old_files = 0;
        for (const FileToFolder &file : files)
            old_files += QFileInfo(file.path).isFile() ? 1 : 0;
        QCOMPARE(old_files, int(files.size()) - 3);
        QVERIFY(QDir().rename(stick, away));

        FakeUserInterface ui;
        read_at_start(album->info_file());
        QVERIFY(!QFileInfo::exists(file_journal_path()));
        QVERIFY(!QFileInfo::exists(file_journal_path() + QStringLiteral(".waiting1")));
        QVERIFY(QFileInfo::exists(file_journal_path() + QStringLiteral(".aside")));
        QCOMPARE(ui.message_texts().size(), 1);
        QVERIFY2(ui.message_texts().first().contains(moved_to), qPrintable(ui.message_texts().first()));
        int still_there = 0;
        for (const FileToFolder &file : files)
            still_there += QFileInfo(file.path).isFile() ? 1 : 0;
        QCOMPARE(still_there, old_files);
        QCOMPARE(rows_on_disk().size(), int(files.size()));
        QCOMPARE(row_count(photo_list), int(files.size()));
        for (const FileToFolder &file : files)
            QVERIFY(rows_on_disk().contains(file.path));

        // Other work goes on; the folder back, the journal set aside is read no more.
        ui.clear();
        QCOMPARE(rename_folder_taking_rows(camp, camp + QStringLiteral("2"), {}), 0);
        QVERIFY(QFileInfo(camp + QStringLiteral("2")).isDir());
        QVERIFY(QDir().rename(away, stick));
        read_at_start(album->info_file());
        QCOMPARE(ui.message_texts(), QStringList());
        QCOMPARE(rows_on_disk().size(), int(files.size()));
    }

    // A deletion whose information file could not be written (the file read-only) keeps its
    // journal; a second change in the same run must not take that journal for settled because the
    // rows in memory need no change: it writes them, fails again and is refused. Once the file may
    // be written, the read of the Album leaves no row at a deleted file.
    void aJournalKeptByAFailedSaveStaysUntilTheRowsAreWritten()
    {
        const QString file = album->album() + QStringLiteral("photos/gone.jpg");
        const int row = connect_outside_file(file);
        const QString camp = album->album() + QStringLiteral("photos/CAMP");
        QVERIFY(QDir().mkpath(camp));
        drop_attached_file_index();
        QCOMPARE(save_current_archive(), 1);
        QVERIFY(give_reachable_tree_to_plain_user(album->base()));
        const QByteArray info = QFile::encodeName(album->info_file());
        const int result = run_as_plain_user([&] {
            FakeUserInterface ui;
            if (::chmod(info.constData(), 0444) != 0)
                return 10;
            // «Удалить файл»: journalled, the file gone, the row gone in memory, the save refused.
            if (!journal_file_deletions({file}) || !QFile::remove(file))
                return 11;
            delete_rows(current_archive(), photo_list, {row});
            if (save_and_end_file_journal(true) || !QFileInfo::exists(file_journal_path()))
                return 12;
            // A second change of the same run.
            if (rename_folder_taking_rows(camp, camp + QStringLiteral("2"), {}) != -1)
                return 13;
            if (!QFileInfo::exists(file_journal_path()))
                return 14;
            if (::chmod(info.constData(), 0644) != 0)
                return 15;
            drop_attached_file_index();
            if (read_archive_file(current_archive(), album->info_file()) != 1)
                return 16;
            return QFileInfo::exists(file_journal_path()) ? 17 : 0;
        });
        if (result == still_root)
            QSKIP("root cannot be given up here");
        QCOMPARE(result, 0);
        const QString wrong = files_out_of_place({}, rows_on_disk(), {file});
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QVERIFY(!rows_on_disk().contains(file));
    }
};

QTEST_GUILESS_MAIN(TestJournalKills)
#include "tst_journalkills.moc"
