#include <QtTest>

#include <QDir>

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "archive/filejournal.h"
#include "archive/filestofolder.h"
#include "childprocess.h"
#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "journalalbum.h"
#include "otherfilesystem.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "outsiderows.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/foldertransfer.h"
#include "storage/holdablepaths.h"
#include "storage/infofile.h"
#include "storage/nativepaths.h"
#include "storage/attachedfileindex.h"
#include "texts/catalogue_texts.h"

using namespace fixture;

namespace {

// The end of the program (SIGKILL, before anything else) once the given file of a run is done.
class KillAfterFile : public FilesToFolderSteps
{
public:
    explicit KillAfterFile(int index)
        : last(index)
    {
    }
    void file_done(int index, const QString &) override
    {
        if (index == last)
            ::kill(::getpid(), SIGKILL);
    }

private:
    int last;
};

} // namespace

// A run of files copied or moved into one folder: never over a file that is there, a clashing
// name asked about once, Esc in the wait window breaking the run off, and the rows of connected
// files following them.
class TestFilesToFolder : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureAlbum> album;

    QString camera() const { return album->base() + QStringLiteral("camera/"); }
    QString target() const { return album->album() + QStringLiteral("photos/"); }

    std::vector<FileToFolder> camera_files(int count, int connected_row) const
    {
        std::vector<FileToFolder> files;
        for (int i = 0; i < count; ++i)
            files.push_back({FixtureAlbum::make_file(camera() + QStringLiteral("img_%1.jpg").arg(i)), 0, 0});
        if (connected_row >= 0)
            files.push_back({row_file_path(photo_list, connected_row), photo_list, connected_row});
        return files;
    }

    // A folder in the Album the information file cannot name in its code page: "Café", or a name
    // that is no valid text. Its path as the program lists it.
    QByteArray odd_folder; // removed by its bytes: the temporary folder's removal cannot
    QString unholdable_folder(bool not_text)
    {
        if (!not_text) {
            const QString folder = album->album() + QStringLiteral("Café/");
            return QDir().mkpath(folder) ? folder : QString();
        }
        odd_folder = QFile::encodeName(album->album()) + QByteArray("odd\xff");
        if (::mkdir(odd_folder.constData(), 0755) != 0)
            return QString();
        return QFile::decodeName(odd_folder) + QLatin1Char('/');
    }

private slots:
    void init()
    {
        album = album_with_archive();
        QVERIFY(album->is_valid());
        QVERIFY(QDir().mkpath(target()));
        drop_attached_file_index();
    }
    void cleanup()
    {
        drop_attached_file_index();
        if (!odd_folder.isEmpty()) {
            std::error_code ignored;
            std::filesystem::remove_all(std::filesystem::path(odd_folder.toStdString()), ignored);
            odd_folder.clear();
        }
        album.reset();
    }

    void copiesAndMovesTakeTheirRowsAlong_data()
    {
        QTest::addColumn<bool>("move");
        QTest::newRow("copy") << false;
        QTest::newRow("move") << true;
    }
    void copiesAndMovesTakeTheirRowsAlong()
    {
        QFETCH(bool, move);
        FakeUserInterface ui;
        const int row = connect_outside_file(camera() + QStringLiteral("trip/clip.avi"));
        const std::vector<FileToFolder> files = camera_files(2, row);
        const FilesToFolderRun run = transfer_files_to_folder(move, files, target());
        QCOMPARE(run.copied, 3);
        QCOMPARE(run.rows_repointed, 1);
        QCOMPARE(row_file_path(photo_list, row), target() + QStringLiteral("clip.avi"));
        QCOMPARE(row_file_location(photo_list, row), path_kind_in_album);
        QVERIFY(QFileInfo::exists(target() + QStringLiteral("img_0.jpg")));
        QVERIFY(QFileInfo::exists(target() + QStringLiteral("img_1.jpg")));
        QCOMPARE(QFileInfo::exists(files[0].path), !move);
        // A move writes the information file after it, with the save's own wait texts.
        QCOMPARE(ui.shown_wait_texts().first(), t_kopirovanie_fajlov_2 + QStringLiteral("3]"));
        QCOMPARE(ui.shown_wait_texts().size() > 1, move);
        QCOMPARE(ui.shown_wait_texts().contains(t_zapis_informacionnogo_fajla_arhiva), move);
        QCOMPARE(ui.open_waits(), 0);
        QVERIFY(ui.messages.isEmpty());
    }

    // A name the folder has is asked about once; refused, nothing goes, and nothing is replaced.
    void aClashingNameIsAskedAboutOnce_data()
    {
        QTest::addColumn<bool>("go_on");
        QTest::addColumn<int>("copied");
        QTest::newRow("numbered names") << true << 2;
        QTest::newRow("refused") << false << 0;
    }
    void aClashingNameIsAskedAboutOnce()
    {
        QFETCH(bool, go_on);
        QFETCH(int, copied);
        FakeUserInterface ui;
        FixtureAlbum::make_file(target() + QStringLiteral("img_0.JPG"));
        FixtureAlbum::make_file(target() + QStringLiteral("IMG_1.jpg"));
        const QByteArray there = [this] {
            QFile file(target() + QStringLiteral("img_0.JPG"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        ui.message_answers = {go_on};
        QCOMPARE(transfer_files_to_folder(false, camera_files(2, -1), target()).copied, copied);
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].ok_text, t_izmenyat_nazvaniya_fajlov_prodolzhit_kopirovanie);
        QCOMPARE(QDir(target()).entryList(QDir::Files | QDir::Hidden).size(), 2 + copied);
        if (go_on) {
            QVERIFY(QFileInfo::exists(target() + QStringLiteral("img_0_1.jpg")));
            QVERIFY(QFileInfo::exists(target() + QStringLiteral("img_1_1.jpg")));
        }
        QFile kept(target() + QStringLiteral("img_0.JPG"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), there);
    }

    void escBreaksTheRunOff()
    {
        FakeUserInterface ui;
        ui.update_answers = {0, 2}; // Esc at the second file
        const FilesToFolderRun run = transfer_files_to_folder(true, camera_files(3, -1), target());
        QCOMPARE(run.copied, 1);
        QCOMPARE(ui.message_texts(), QStringList{t_peremeschenie_prervano_esc + QStringLiteral("1")});
        QCOMPARE(ui.open_waits(), 0);
        QVERIFY(QFileInfo::exists(camera() + QStringLiteral("img_1.jpg")));
    }

    void aFileThatCannotGoEndsTheRun()
    {
        FakeUserInterface ui;
        std::vector<FileToFolder> files = camera_files(3, -1);
        QVERIFY(QFile::remove(files[1].path));
        QCOMPARE(transfer_files_to_folder(false, files, target()).copied, 1);
        QCOMPARE(ui.message_texts(),
                 QStringList{t_ne_mogu_skopirovat_fajl + files[1].path + t_v_2 + target()
                             + QStringLiteral("img_1.jpg")});
        QVERIFY(!QFileInfo::exists(target() + QStringLiteral("img_2.jpg")));
        QCOMPARE(ui.open_waits(), 0);
    }

    // The rows of a tree's files follow them into the new folder where the files arrived.
    void rowsFollowATreeWhereItsFilesArrived()
    {
        FakeUserInterface ui;
        const QString source = camera() + QStringLiteral("SUMMER/");
        const int arrived = connect_outside_file(source + QStringLiteral("trip/a.jpg"));
        const int stayed = connect_outside_file(source + QStringLiteral("b.jpg"));
        const int outside = connect_outside_file(camera() + QStringLiteral("c.jpg"));
        const QString new_folder = album->album() + QStringLiteral("SUMMER/");
        FixtureAlbum::make_file(new_folder + QStringLiteral("trip/a.jpg"));
        FixtureAlbum::make_file(new_folder + QStringLiteral("c.jpg"));
        const std::vector<FileToFolder> files{{row_file_path(photo_list, arrived), photo_list, arrived},
                                              {row_file_path(photo_list, stayed), photo_list, stayed},
                                              {row_file_path(photo_list, outside), photo_list, outside}};
        repoint_rows_to_folder(files, source, new_folder, false);
        QCOMPARE(row_file_path(photo_list, arrived), new_folder + QStringLiteral("trip/a.jpg"));
        QCOMPARE(row_file_path(photo_list, stayed), source + QStringLiteral("b.jpg"));
        QCOMPARE(row_file_path(photo_list, outside), camera() + QStringLiteral("c.jpg"));
        QVERIFY(current_archive().change_count != 0);
        QCOMPARE(ui.shown_wait_texts(), QStringList{t_pereschet_podklyuchennyh_fajlov});
        QCOMPARE(ui.open_waits(), 0);
    }

    // A move of files, or of a whole folder, that changed rows is in the information file before
    // the move returns: the program ended right after it (killed before any save of its own) leaves
    // every row at its file when the file is read again.
    void aMoveIsWrittenBeforeTheProgramCanEnd_data()
    {
        QTest::addColumn<bool>("whole_folder");
        QTest::newRow("files") << false;
        QTest::newRow("folder") << true;
    }
    void aMoveIsWrittenBeforeTheProgramCanEnd()
    {
        QFETCH(bool, whole_folder);
        FakeUserInterface ui;
        const QString trip = camera() + QStringLiteral("TRIP/");
        const int a = connect_outside_file(trip + QStringLiteral("A.JPG"));
        const int b = connect_outside_file(trip + QStringLiteral("deep/B.JPG"));
        QCOMPARE(save_current_archive(), 1); // the rows at their old paths on disk
        const QString info_file = current_archive().info_file_path;
        const std::vector<FileToFolder> files{{row_file_path(photo_list, a), photo_list, a},
                                              {row_file_path(photo_list, b), photo_list, b}};
        const QString new_folder = target() + QStringLiteral("TRIP/");

        const int ended = run_in_child(
            [&] {
                if (whole_folder) {
                    if (transfer_folder_tree(true, trip, new_folder, nullptr).result != TransferResult::done)
                        return 1;
                    repoint_rows_to_folder(files, trip, new_folder, true);
                } else if (transfer_files_to_folder(true, files, target()).rows_repointed != 2) {
                    return 1;
                }
                ::kill(::getpid(), SIGKILL); // the end of the program before anything else
                return 0;
            },
            60);
        QCOMPARE(ended, -SIGKILL);

        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, info_file), 1);
        for (const int row : {a, b}) {
            const QString path = full_file_path(read, photo_list, row);
            QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
            QVERIFY2(path.startsWith(target()), qPrintable(path));
        }
    }

    // A move of several files cut short by the end of the program: once the Album is read again
    // (which settles the move's journal), the information file has the row of every file moved so
    // far at its new path and every other row at its old one, within one file system and across
    // two.
    void aMoveCutShortLeavesEveryRowAtItsFile_data()
    {
        QTest::addColumn<bool>("across");
        QTest::newRow("one file system") << false;
        QTest::newRow("across file systems") << true;
    }
    void aMoveCutShortLeavesEveryRowAtItsFile()
    {
        QFETCH(bool, across);
        FakeUserInterface ui;
        QTemporaryDir other(QStringLiteral("/dev/shm/kelvara-move-XXXXXX"));
        QString from = camera() + QStringLiteral("CUT/");
        if (across) {
            if (!other.isValid() || !on_other_file_system(other.path()))
                QSKIP("no second file system here");
            from = other.path() + QStringLiteral("/");
        }
        constexpr int file_count = 5;
        constexpr int killed_after = 2; // the third file
        std::vector<FileToFolder> files;
        for (int i = 0; i < file_count; ++i) {
            const int row = connect_outside_file(from + QStringLiteral("P%1.JPG").arg(i));
            files.push_back({row_file_path(photo_list, row), photo_list, row});
        }
        QCOMPARE(save_current_archive(), 1);
        const QString info_file = current_archive().info_file_path;

        const int ended = run_in_child(
            [&] {
                KillAfterFile kill_after(killed_after);
                transfer_files_to_folder(true, files, target(), &kill_after);
                return 0;
            },
            60);
        QCOMPARE(ended, -SIGKILL);

        install_file_journal_settling();
        read_at_start(info_file);
        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, info_file), 1);
        for (int i = 0; i < file_count; ++i) {
            const FileToFolder &file = files[std::size_t(i)];
            const QString path = full_file_path(read, photo_list, file.row);
            const QString expected = i <= killed_after ? target() + QStringLiteral("P%1.JPG").arg(i) : file.path;
            QCOMPARE(path, expected);
            QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
        }
    }

    // A run of files into a folder first clears what a copy into it ended with the program left
    // there (a hidden part of ours no copy holds), and nothing else.
    void aRunClearsWhatAKilledCopyLeftInTheFolder()
    {
        FakeUserInterface ui;
        const QString left = FixtureAlbum::make_file(target() + QStringLiteral(".~kelvara-00000000000000ab.part"));
        const QString mine = FixtureAlbum::make_file(target() + QStringLiteral(".~kelvara-notes.part"));
        QCOMPARE(transfer_files_to_folder(false, camera_files(1, -1), target()).copied, 1);
        QVERIFY(QFileInfo::exists(target() + QStringLiteral("img_0.jpg")));
        QVERIFY(!QFileInfo::exists(left));
        QVERIFY(QFileInfo::exists(mine));
    }

    // A connected file whose row could not follow it into the folder stays where it is with its
    // row; the other files go; the refusal is told once; and the Album can still be written.
    void connectedFilesGoOnlyWhereTheirRowsCanFollow_data()
    {
        QTest::addColumn<bool>("move");
        QTest::addColumn<bool>("not_text");
        for (const bool move : {false, true}) {
            QTest::addRow("%s, Café", move ? "move" : "copy") << move << false;
            QTest::addRow("%s, folder that is no text", move ? "move" : "copy") << move << true;
        }
    }
    void connectedFilesGoOnlyWhereTheirRowsCanFollow()
    {
        QFETCH(bool, move);
        QFETCH(bool, not_text);
        FakeUserInterface ui;
        const QString folder = unholdable_folder(not_text);
        QVERIFY(!folder.isEmpty());
        const int row = connect_outside_file(camera() + QStringLiteral("trip/clip.jpg"));
        const QString row_path = row_file_path(photo_list, row);
        const std::vector<FileToFolder> files = camera_files(2, row);
        const FilesToFolderRun run = transfer_files_to_folder(move, files, folder);
        QCOMPARE(run.copied, 2);
        QCOMPARE(run.rows_repointed, 0);
        QCOMPARE(row_file_path(photo_list, row), row_path);
        QVERIFY(QFileInfo(row_path).isFile());
        QVERIFY(!is_file_on_disk(folder + QStringLiteral("clip.jpg")));
        QVERIFY(is_file_on_disk(folder + QStringLiteral("img_0.jpg")));
        QVERIFY(is_file_on_disk(folder + QStringLiteral("img_1.jpg")));
        QCOMPARE(QFileInfo::exists(files[0].path), !move);
        // The message names the path the information file could not hold, not where the file is.
        QCOMPARE(ui.message_texts(),
                 QStringList{unholdable_files_text({folder + QStringLiteral("clip.jpg")})});
        QCOMPARE(save_current_archive(), 1);
    }

    // A tree moved into such a folder is refused before anything moves, its files told; a tree
    // whose files' rows can follow goes.
    void aFolderMoveIsRefusedWhenARowCouldNotFollow_data()
    {
        QTest::addColumn<bool>("not_text");
        QTest::newRow("Café") << false;
        QTest::newRow("folder that is no text") << true;
    }
    void aFolderMoveIsRefusedWhenARowCouldNotFollow()
    {
        QFETCH(bool, not_text);
        FakeUserInterface ui;
        const QString folder = unholdable_folder(not_text);
        QVERIFY(!folder.isEmpty());
        const QString source = camera() + QStringLiteral("SUMMER/");
        const int a = connect_outside_file(source + QStringLiteral("trip/a.jpg"));
        const std::vector<FileToFolder> files{{row_file_path(photo_list, a), photo_list, a},
                                              {FixtureAlbum::make_file(source + QStringLiteral("free.jpg")), 0, 0}};
        QVERIFY(!rows_can_follow_or_told(files, source, folder + QStringLiteral("SUMMER/")));
        QCOMPARE(ui.message_texts(),
                 QStringList{unholdable_files_text({folder + QStringLiteral("SUMMER/trip/a.jpg")})});
        QVERIFY(rows_can_follow_or_told(files, source, target() + QStringLiteral("SUMMER/")));
        QVERIFY(rows_can_follow_or_told({files[1]}, source, folder + QStringLiteral("SUMMER/")));
        QCOMPARE(ui.message_texts().size(), 1);
    }

    // A tree copied into such a folder: the copies stay free files, the rows keep their own.
    void rowsDoNotFollowACopyTheyCouldNotName()
    {
        FakeUserInterface ui;
        const QString folder = unholdable_folder(false);
        const QString source = camera() + QStringLiteral("SUMMER/");
        const int a = connect_outside_file(source + QStringLiteral("a.jpg"));
        const QString old_path = row_file_path(photo_list, a);
        FixtureAlbum::make_file(folder + QStringLiteral("SUMMER/a.jpg"));
        repoint_rows_to_folder({{old_path, photo_list, a}}, source, folder + QStringLiteral("SUMMER/"), false);
        QCOMPARE(row_file_path(photo_list, a), old_path);
        QCOMPARE(ui.message_texts(), QStringList{unholdable_files_text({folder + QStringLiteral("SUMMER/a.jpg")})});
        QCOMPARE(save_current_archive(), 1);
    }

    // A copy leaves the old files where they were: it writes nothing by itself.
    void aCopyLeavesTheInformationFileToTheUsualSave()
    {
        FakeUserInterface ui;
        const int row = connect_outside_file(camera() + QStringLiteral("c.jpg"));
        QCOMPARE(save_current_archive(), 1);
        const QString info_file = current_archive().info_file_path;
        QVERIFY(QFile::remove(info_file));
        QCOMPARE(transfer_files_to_folder(false, {{row_file_path(photo_list, row), photo_list, row}}, target())
                     .rows_repointed,
                 1);
        QVERIFY(!QFileInfo::exists(info_file));
    }
};

QTEST_GUILESS_MAIN(TestFilesToFolder)
#include "tst_filestofolder.moc"
