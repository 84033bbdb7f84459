#include <QtTest>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <csignal>
#include <memory>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/albumhold.h"
#include "app/program.h"
#include "childprocess.h"
#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "model/currentarchive.h"
#include "storage/albumlock.h"
#include "storage/archivefiles.h"
#include "storage/archiveopening.h"

using namespace fixture;

namespace {

// What a file is on the disk: its bytes, and when they were last written.
struct FileState
{
    QByteArray bytes;
    qint64 written_ns = 0;
    bool operator==(const FileState &other) const
    {
        return bytes == other.bytes && written_ns == other.written_ns;
    }
};

// Every file and folder below the folder, hidden ones too, links not followed.
QMap<QString, FileState> disk_below(const QString &folder)
{
    QMap<QString, FileState> states;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat info;
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            continue;
        FileState state;
        state.written_ns = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        if (S_ISREG(info.st_mode)) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                state.bytes = file.readAll();
        }
        states.insert(path, state);
    }
    return states;
}

// A first copy of the program on the Album, in a child process: it holds the Album as the start
// does (and then, given another information file, reads that one as «Прочитать файл информации»
// does), tells the test one byte (the read's result, or 'h' when it only holds), and then does
// what the test asks (ask), answering each with one byte, until the test ends it (closing its
// pipe) or kills it.
class FirstProgram
{
public:
    // What the test may ask of it.
    static constexpr char save = 's'; // the Album's save, to the information file it has now
    static constexpr char write_own_file = 'a'; // «Записать файл Альбома»: the start's own file
    static constexpr char write_copy = 'c'; // a copy of the Album's file written as copy_to names it

    QString own_file; // the information file the start read
    QString copy_to;

    bool start(const QStringList &arguments, const QString &read_after = QString())
    {
        int ready[2];
        int stay[2];
        if (::pipe(ready) != 0 || ::pipe(stay) != 0)
            return false;
        pid = child_process::start([&] {
            ::close(ready[0]);
            ::close(stay[1]);
            FakeUserInterface ui;
            AlbumHold album;
            if (!album.hold_for_start(arguments))
                return 3;
            install_album_opening_guard(&album);
            char told = 'h';
            if (!read_after.isEmpty())
                told = load_archive_keeping_folder(read_after) != 0 ? 'r' : 'n';
            if (::write(ready[1], &told, 1) != 1)
                return 4;
            char asked = 0;
            while (::read(stay[0], &asked, 1) > 0) {
                ui.clear();
                const char answer = carry_out(asked, ui);
                if (::write(ready[1], &answer, 1) != 1)
                    return 4;
            }
            install_album_opening_guard(nullptr);
            return 0;
        });
        ::close(ready[1]);
        ::close(stay[0]);
        to_child = stay[1];
        from_child = ready[0];
        if (pid < 0)
            return false;
        return answered(answer);
    }

    // 'y' done without a word; 'n' refused, the user told that another program has the Album the
    // file was to go to; 'x' anything else; 0 no answer.
    char ask(char what)
    {
        char answer_now = 0;
        if (::write(to_child, &what, 1) != 1 || !answered(answer_now))
            return 0;
        return answer_now;
    }

    // How the child ended: its exit code, or minus the signal that ended it.
    int end(bool killed)
    {
        if (pid <= 0)
            return child_not_started;
        if (killed)
            ::kill(pid, SIGKILL);
        ::close(to_child);
        to_child = -1;
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        ::close(from_child);
        from_child = -1;
        return child_process::exit_code(status);
    }

    ~FirstProgram()
    {
        if (pid > 0)
            end(true);
        if (from_child >= 0)
            ::close(from_child);
    }

    char answer = 0;

private:
    bool answered(char &byte) const
    {
        pollfd waiting{from_child, POLLIN, 0};
        return ::poll(&waiting, 1, 30000) == 1 && ::read(from_child, &byte, 1) == 1;
    }

    // In the child.
    char carry_out(char what, FakeUserInterface &ui) const
    {
        QString file = current_archive().info_file_path;
        int written = 0;
        if (what == save) {
            written = save_current_archive();
        } else if (what == write_own_file) {
            file = own_file;
            current_archive().info_file_path = own_file;
            written = save_current_archive();
        } else if (what == write_copy) {
            file = copy_to;
            ui.save_answers = {copy_to};
            save_dated_copy();
            written = QFileInfo::exists(copy_to) ? 1 : 0;
        }
        if (written && ui.message_texts().isEmpty())
            return 'y';
        const QString refused = album_write_refused_text(file, album_lock_folder(archive_root_of(file)));
        if (!written && ui.message_texts() == QStringList{refused})
            return 'n';
        return 'x';
    }

    pid_t pid = -1;
    int to_child = -1;
    int from_child = -1;
};

// A start in a child process that only asks whether the Album is free: 0 when it holds it now,
// 1 when another program has it, 2 when it went without a lock.
int start_holding(const QStringList &arguments)
{
    return run_in_child(
        [&] {
            AlbumHold album;
            if (!album.hold_for_start(arguments))
                return 1;
            return album.held_folder().isEmpty() ? 2 : 0;
        },
        60);
}

} // namespace

// One program on one Album: a second copy of the program started on an Album the first has open
// tells the user so and ends without reading or writing anything of the Album; once the first
// ends, killed or not, the Album opens again. A program holds every Album it writes: the one it
// started on, and another whose information file it read, for as long as it saves that file; it
// writes nothing into an Album another program holds.
class TestOneAlbumOneProgram : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureAlbum> album;

    QStringList arguments_for(const QString &folder) const { return {QStringLiteral("kelvara"), folder}; }

private slots:
    void init()
    {
        AlbumOptions options;
        options.archive = true;
        options.photos = 1; // an Album that is not empty is written without a question
        album = std::make_unique<FixtureAlbum>(options);
        QVERIFY(album->is_valid());
    }

    void cleanup()
    {
        ::chmod(QFile::encodeName(album->album()).constData(), 0755);
        album.reset();
    }

    void aSecondStartChangesNothing_data()
    {
        QTest::addColumn<bool>("read_only"); // the Album's folder read-only
        QTest::addColumn<bool>("killed"); // the first program killed, else ended
        for (const bool read_only : {false, true}) {
            const char *folder = read_only ? "a read-only Album" : "an Album";
            QTest::addRow("%s, the first program ended", folder) << read_only << false;
            QTest::addRow("%s, the first program killed", folder) << read_only << true;
        }
    }
    void aSecondStartChangesNothing()
    {
        QFETCH(bool, read_only);
        QFETCH(bool, killed);
        // What a start reads and may write: the information file, a journal an earlier run
        // left beside it, and the standard pictures it would give the Album.
        QFile journal(album->library() + QStringLiteral(".Zelvo.klv.filerun"));
        QVERIFY(journal.open(QIODevice::WriteOnly));
        QVERIFY(journal.write("gone\tphotos/a.jpg\n") > 0);
        journal.close();
        if (read_only)
            QCOMPARE(::chmod(QFile::encodeName(album->album()).constData(), 0555), 0);
        const QStringList arguments = arguments_for(album->album());
        FirstProgram first;
        QVERIFY(first.start(arguments));
        QCOMPARE(first.answer, 'h');
        const QMap<QString, FileState> before = disk_below(album->base());
        QVERIFY(!before.isEmpty());

        // The second start as main() runs it: it tells the user and ends, the event loop never
        // entered (else the child would not end, and be killed at the deadline).
        const QString told = album_held_elsewhere_text(album_lock_folder(album->album()));
        QVERIFY(told.endsWith(QDir::toNativeSeparators(album_lock_folder(album->album()).chopped(1))));
        const int second = run_in_child(
            [&] {
                FakeUserInterface ui;
                const int code = run_program_on(*qApp, arguments);
                return code == 0 && ui.message_texts() == QStringList{told} ? 0 : 1;
            },
            60);
        QCOMPARE(second, 0);
        const QMap<QString, FileState> after = disk_below(album->base());
        QCOMPARE(after.keys(), before.keys());
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
        // The same Album reached through a link is the same Album.
        const QString link = album->base() + QStringLiteral("shortcut");
        QVERIFY(QFile::link(album->album(), link));
        QCOMPARE(start_holding(arguments_for(link)), 1);

        QCOMPARE(first.end(killed), killed ? -SIGKILL : 0);
        QCOMPARE(start_holding(arguments), 0);
    }

    // The first program reads the information file of another Album: once read, its saves go to
    // that Album's file and its journal lies there, so that Album is held too; the first stays held,
    // its library and «Записать файл Альбома» writing there. «Записать файл Альбома» lets the
    // other Album go. Another program holding the other Album: nothing is read, the user is told,
    // and the first Album stays held.
    void readingAnotherAlbumHoldsBoth_data()
    {
        QTest::addColumn<bool>("other_held");
        QTest::newRow("the other Album free") << false;
        QTest::newRow("the other Album held by another program") << true;
    }
    void readingAnotherAlbumHoldsBoth()
    {
        QFETCH(bool, other_held);
        const QString other = album->base() + QStringLiteral("other/");
        const QString other_file = other + QStringLiteral("___Lib/Zelvo.klv");
        current_archive().change_count = 1;
        QCOMPARE(save_current_archive(), 1);
        QVERIFY(QDir().mkpath(other + QStringLiteral("___Lib")));
        QVERIFY(QFile::copy(album->info_file(), other_file));
        FirstProgram holding_other;
        if (other_held) {
            QVERIFY(holding_other.start(arguments_for(other)));
            QCOMPARE(holding_other.answer, 'h');
        }
        FirstProgram first;
        first.own_file = album->info_file();
        QVERIFY(first.start(arguments_for(album->album()), other_file));
        QCOMPARE(first.answer, other_held ? 'n' : 'r');
        QCOMPARE(start_holding(arguments_for(album->album())), 1);
        QCOMPARE(start_holding(arguments_for(other)), 1);
        if (!other_held) {
            // Saves write the other Album's file: both stay held.
            QCOMPARE(first.ask(FirstProgram::save), 'y');
            QCOMPARE(start_holding(arguments_for(album->album())), 1);
            QCOMPARE(start_holding(arguments_for(other)), 1);
            // «Записать файл Альбома»: saves go back to the first; the other Album is free.
            const QByteArray other_bytes = disk_below(other).value(other_file).bytes;
            QCOMPARE(first.ask(FirstProgram::write_own_file), 'y');
            QCOMPARE(start_holding(arguments_for(other)), 0);
            QCOMPARE(start_holding(arguments_for(album->album())), 1);
            QCOMPARE(disk_below(other).value(other_file).bytes, other_bytes);
        }
        QCOMPARE(first.end(false), 0);
        if (other_held)
            QCOMPARE(holding_other.end(false), 0);
        QCOMPARE(start_holding(arguments_for(other)), 0);
        QCOMPARE(start_holding(arguments_for(album->album())), 0);
    }

    // A write of an information file into an Album the program does not hold: refused, the user
    // told the folder and that another Kelvara has it open, while another program holds it;
    // written, the Album left free, while none does.
    void aWriteIntoAnAlbumAnotherProgramHoldsIsRefused_data()
    {
        QTest::addColumn<bool>("other_held");
        QTest::newRow("the other Album free") << false;
        QTest::newRow("the other Album held by another program") << true;
    }
    void aWriteIntoAnAlbumAnotherProgramHoldsIsRefused()
    {
        QFETCH(bool, other_held);
        const QString other = album->base() + QStringLiteral("other/");
        current_archive().change_count = 1;
        QCOMPARE(save_current_archive(), 1);
        QVERIFY(QDir().mkpath(other + QStringLiteral("___Lib")));
        QVERIFY(QFile::copy(album->info_file(), other + QStringLiteral("___Lib/Zelvo.klv")));
        FirstProgram holding_other;
        if (other_held) {
            QVERIFY(holding_other.start(arguments_for(other)));
            QCOMPARE(holding_other.answer, 'h');
        }
        const QMap<QString, FileState> before = disk_below(other);
        FirstProgram first;
        first.own_file = album->info_file();
        first.copy_to = other + QStringLiteral("___Lib/copy.klv");
        QVERIFY(first.start(arguments_for(album->album())));
        QCOMPARE(first.answer, 'h');
        QCOMPARE(first.ask(FirstProgram::write_copy), other_held ? 'n' : 'y');
        if (other_held) {
            const QMap<QString, FileState> after = disk_below(other);
            QCOMPARE(after.keys(), before.keys());
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
        } else {
            QVERIFY(QFileInfo(first.copy_to).isFile());
            QCOMPARE(start_holding(arguments_for(other)), 0);
        }
        // The program's own Album stays held and written.
        QCOMPARE(start_holding(arguments_for(album->album())), 1);
        QCOMPARE(first.ask(FirstProgram::write_own_file), 'y');
        // The first ends before the program holding the other Album: it shares that one's pipe.
        QCOMPARE(first.end(false), 0);
        if (other_held)
            QCOMPARE(holding_other.end(false), 0);
    }

    // Two locks on one folder in one program: the second finds it held; a folder that is not
    // there is held by nothing, and the start goes on as before.
    void theLockItself()
    {
        AlbumLock first;
        QCOMPARE(first.hold(album->album()), AlbumLockResult::held);
        QCOMPARE(first.folder(), album_lock_folder(album->album()));
        QCOMPARE(first.hold(album->album()), AlbumLockResult::held); // already its own
        AlbumLock second;
        QCOMPARE(second.hold(album->album()), AlbumLockResult::held_elsewhere);
        QVERIFY(!second.holds());
        QCOMPARE(second.hold(album->base() + QStringLiteral("nowhere/")), AlbumLockResult::not_held);
        first.release();
        QCOMPARE(second.hold(album->album()), AlbumLockResult::held);
    }
};

QTEST_MAIN(TestOneAlbumOneProgram)
#include "tst_onealbumoneprogram.moc"
