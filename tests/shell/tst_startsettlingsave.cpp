#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <vector>

#include "archive/filejournal.h"
#include "archive/filestofolder.h"
#include "archive/plainusertree.h"
#include "archive/rowsondisk.h"
#include "childprocess.h"
#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "killedatrename.h"
#include "model/accessors.h"
#include "model/archiveoperations_rowaccess.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "plainuser.h"
#include "programstate.h"
#include "shell/startarchive.h"
#include "storage/archivefiles.h"
#include "storage/archiveopening.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/infofile.h"

using namespace fixture;

namespace {

// Files of the renamed folder, each with its row.
constexpr int trip_files = 12;

} // namespace

// The start, or «Прочитать файл информации», settles a journal that a change ended at its save
// left, and its own save of the settled rows fails (the information file read-only): those rows
// stay counted as not written through everything the reader does after its read, so that the next
// change of the run writes them first, fails and is refused, and the journal stays for a start that
// can write them.
class TestStartSettlingSave : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureAlbum> album;

    // The rows of the information file on disk, read apart from the program's archive.
    QStringList rows_on_disk() { return photo_rows_on_disk(album->info_file()); }

private slots:
    void initTestCase() { install_file_journal_settling(); }
    void init()
    {
        reset_program_state();
        AlbumOptions options;
        options.archive = true;
        album = std::make_unique<FixtureAlbum>(options);
        QVERIFY(album->is_valid());
    }
    void cleanup()
    {
        album.reset();
        drop_attached_file_index();
        reset_program_state();
    }

    void theRowsAStartSettledStayUnsavedUntilWritten_data()
    {
        QTest::addColumn<bool>("start"); // else «Прочитать файл информации» of the same file
        QTest::newRow("the start") << true;
        QTest::newRow("the information file read again") << false;
    }
    void theRowsAStartSettledStayUnsavedUntilWritten()
    {
        QFETCH(bool, start);
        const QString trip = album->album() + QStringLiteral("photos/TRIP");
        const QString renamed = trip + QStringLiteral("2");
        std::vector<FileToFolder> files;
        for (int i = 0; i < trip_files; ++i) {
            const QString relative = QStringLiteral("photos/TRIP/p%1.jpg").arg(i);
            files.push_back(
                {album->album() + relative, photo_list, album->add_file_row(photo_list, QString::number(i), relative)});
        }
        const QString camp = album->album() + QStringLiteral("photos/CAMP");
        QVERIFY(QDir().mkpath(camp));
        drop_attached_file_index();
        QCOMPARE(save_current_archive(), 1);
        QVERIFY(give_reachable_tree_to_plain_user(album->base()));
        const QByteArray info = QFile::encodeName(album->info_file());
        const QString journal = album->library() + QStringLiteral(".Zelvo.klv.filerun");
        const QStringList start_arguments{QStringLiteral("kelvara"), album->album()};

        const int result = run_as_plain_user([&] {
            // The rename ended as its save puts the information file in place: the folder has its
            // new name, the file on disk still names the old one, the journal stands for the rows.
            const int ended = run_in_child(
                [&] {
                    kill_at_next_rename();
                    return rename_folder_taking_rows(trip, renamed, files);
                },
                60);
            if (ended != -SIGKILL)
                return 10;
            if (!QFileInfo(renamed).isDir() || !QFileInfo::exists(journal))
                return 11;
            if (::chmod(info.constData(), 0444) != 0)
                return 12;

            // The read: it settles the rows in memory, its save fails and the user is told.
            FakeUserInterface ui;
            if (start) {
                reset_program_state();
                StartArchive first_start;
                first_start.read_start_path_from(start_arguments);
                if (first_start.load_start_archive() != 1)
                    return 13;
            } else if (load_archive_keeping_folder(album->info_file()) != 1) {
                return 13;
            }
            if (ui.message_texts().isEmpty())
                return 14;
            if (!QFileInfo::exists(journal))
                return 15;
            if (archive_change_count() == 0)
                return 16;
            // Whatever else reads the Album and sets its count afresh, the settled rows stay.
            current_archive().change_count = 0;
            if (archive_change_count() == 0)
                return 17;

            // The next change of the run: it must write those rows first; it cannot, so it is
            // refused, the folder stays, and the journal with it.
            ui.clear();
            if (rename_folder_taking_rows(camp, camp + QStringLiteral("2"), {}) != -1)
                return 18;
            if (!QFileInfo(camp).isDir() || QFileInfo::exists(camp + QStringLiteral("2")))
                return 19;
            if (!QFileInfo::exists(journal) || ui.message_texts().isEmpty())
                return 20;

            // The file writable again, the next start writes the rows and the journal goes.
            if (::chmod(info.constData(), 0644) != 0)
                return 21;
            reset_program_state();
            drop_attached_file_index();
            StartArchive next_start;
            next_start.read_start_path_from(start_arguments);
            if (next_start.load_start_archive() != 1)
                return 22;
            return QFileInfo::exists(journal) ? 23 : 0;
        });
        if (result == still_root)
            QSKIP("root cannot be given up here");
        QCOMPARE(result, 0);
        const QStringList rows = rows_on_disk();
        QCOMPARE(rows.size(), trip_files);
        for (const QString &path : rows)
            QVERIFY2(QFileInfo(path).isFile(), qPrintable(QStringLiteral("a row at a missing ") + path));
        for (const FileToFolder &file : files)
            QVERIFY(rows.contains(renamed + file.path.mid(trip.size())));
    }
};

QTEST_MAIN(TestStartSettlingSave)
#include "tst_startsettlingsave.moc"
