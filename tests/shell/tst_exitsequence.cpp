/*
 * Runs the whole program inside the test process, changes its archive and then leaves it by the
 * exit sequence, the exit button or a window close. Answers are queued in ui before the step that
 * asks for them, and afterwards the recorded questions, the files on disk and the global state are
 * compared. A second start on the same folder shows what survived. The archive, the heartbeat and
 * program_closing are global, so one started program must be gone before the next is built.
 */
#include <QtTest>

#include <QDialog>
#include <QToolButton>
#include <QWidget>

#include <optional>

#include "app/program.h"
#include "fakeuserinterface.h"
#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "programstate.h"
#include "shell/exitsequence.h"
#include "shell/heartbeat.h"
#include "shell/mainwindow.h"
#include "shell/splashwindow.h"
#include "shell/startarchive.h"
#include "shell/startwindow.h"
#include "startfixture.h"
#include "storage/archivefiles.h"
#include "storage/backups.h"
#include "storage/infofile.h"
#include "texts/catalogue_texts.h"

// Leaving the program through the exit button's sequence and through the window manager's
// close, on an Album that the program's own start read.

namespace {

// The message window: answers taken in turn; a question nobody expected is answered "Нет".
std::optional<FakeUserInterface> ui;

// The texts come in the order they were asked, so comparing the whole list checks both the order
// and that nothing else was asked. ui must hold a value.
QStringList asked_texts()
{
    return ui->message_texts();
}

QString save_question()
{
    return QStringLiteral("Данные были изменены и не записаны!\nЗаписать Альбом ?");
}
QString end_question()
{
    return QStringLiteral("Завершаем работу программы ?");
}

// Creates missing folders and returns the path, or an empty string on failure. The flush brings
// out a write error that buffering would otherwise hide until the file closes.
QString put_file(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("small photo") != 11 || !file.flush())
        return QString();
    return path;
}

// The program's start on an Album folder, driven tick by tick as in the running program.
class StartedProgram
{
public:
    // ui must be filled before this runs, as its address is handed to the program. The answers to
    // questions of the start itself must be queued by then too, because the ticks below ask them.
    explicit StartedProgram(const QString &root)
    {
        reset_program_state();
        program_settings().backups_enabled = 1;
        written_small_photos.clear();
        program = build_program({QStringLiteral("kelvara"), root});
        // The questions go to the test's answers, not to the program's message window.
        install_user_interface(&*ui);
        // The ticks are called directly, so the start is complete when the constructor returns and
        // needs no event loop. TimerMain is started only afterwards, which lets the tests read
        // from isActive() whether the program goes on.
        heartbeat().main_timer_enabled = 1;
        for (int tick = 1; tick <= 23; ++tick)
            heartbeat_tick();
        program->start->TimerMain->start();
    }
    // The windows are destroyed while the global state they work on is still in place; resetting
    // it afterwards gives the next start in this process a fresh state.
    ~StartedProgram()
    {
        program.reset();
        reset_program_state();
    }
    TFormMain_v3 *window() const { return program->main.get(); }
    std::unique_ptr<Program> program;
};

} // namespace

// Qt Test calls init() before each test and again before each row of a _data function, so no row
// sees the files or answers of another. The temporary folder itself is shared and emptied in
// between.
class TestExitSequence : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Ends with a slash, so file names are appended to it directly.
    QString root;

    QString info_file() const { return root + QStringLiteral("Zelvo.klv"); }
    // The number is padded to two digits: backup(0) is Backup__00.klv.
    QString backup(int n) const
    {
        return root + QStringLiteral("___Lib/Backup/Backup__%1.klv").arg(n, 2, 10, QLatin1Char('0'));
    }

private slots:
    void init()
    {
        // A failed QVERIFY returns from init(), so nothing is removed unless the temporary folder
        // was really made.
        QVERIFY(dir.isValid());
        // Resolved while the folder still exists, since canonicalPath() is empty for a missing
        // one.
        root = QDir(dir.path()).canonicalPath() + QLatin1Char('/');
        QDir(root).removeRecursively();
        QDir().mkpath(root);
        QCOMPARE(write_fixture_archive(info_file(), QStringLiteral("Выпуск 2008"), 3), 3);
        ui.reset();
        ui.emplace();
        // Questions beyond the queued answers get a no, so an unexpected one can't pass as consent
        // to write or to end.
        ui->message_answer = false;
    }

    void changedArchiveIsKeptAcrossARestart()
    {
        {
            // The inner block destroys the first program before the second start, so the title
            // checked below can only have come from the file.
            StartedProgram program(root);
            QCOMPARE(row_count(7), 3);
            // The title is assigned straight into the row, so the change is marked by hand on the
            // next line.
            current_archive().lists[7].rows[1].title = QStringLiteral("Ученица Петрова");
            mark_archive_changed();
            // Taken in order: yes to writing, then yes to ending.
            ui->message_answers = {true, true};
            QCOMPARE(program.window()->exit_sequence->run_exit_sequence(), 1);
            QCOMPARE(asked_texts(), (QStringList{save_question(), end_question()}));
            QCOMPARE(ui->messages[0].caption, QStringLiteral("Внимание!"));
            QCOMPARE(ui->messages[1].caption, QStringLiteral("Внимание!"));
            QCOMPARE(ui->messages[0].style, 100);
            QVERIFY(QFileInfo::exists(backup(0))); // the rolling backup comes before the question
            QCOMPARE(program_closing, 1);
            QCOMPARE(heartbeat().main_timer_enabled, 0);
            QCOMPARE(row_count(7), 0); // the archive is cleared on the way out
        }
        ui->messages.clear();
        StartedProgram again(root);
        QCOMPARE(again.program->start->start_archive.archive_loaded, 1);
        QCOMPARE(row_title(7, 1), QStringLiteral("Ученица Петрова"));
        QCOMPARE(archive_change_count(), 0);
        QVERIFY(ui->messages.isEmpty());
    }

    // A start on an empty folder asks the new Album's title and kind; the Album is written then,
    // so an exit without further changes loses nothing and the next start opens it unasked.
    void newAlbumIsKeptAcrossARestart()
    {
        // init() has just written an information file; without it the folder counts as empty.
        QVERIFY(QFile::remove(info_file()));
        {
            ui->menu_answers = {1, 1}; // the title of kind 1, then the school's set for one class
            StartedProgram program(root);
            // Zero although an Album is now open: it was created, not read from a file.
            QCOMPARE(program.program->start->start_archive.archive_loaded, 0);
            QCOMPARE(ui->menus.size(), 2);
            QCOMPARE(ui->menus[1].title, QStringLiteral("Создать стандартный набор строк Альбома"));
            QVERIFY(QFileInfo::exists(info_file()));
            QCOMPARE(row_title(title_list, 0), album_kind_title(1));
            ui->message_answers = {true};
            QCOMPARE(program.window()->exit_sequence->run_exit_sequence(), 1);
            QCOMPARE(asked_texts(), QStringList{end_question()});
        }
        ui->clear();
        ui->message_answer = false;
        StartedProgram again(root);
        QCOMPARE(again.program->start->start_archive.archive_loaded, 1);
        QVERIFY(ui->menus.isEmpty());
        QVERIFY(ui->messages.isEmpty());
        QCOMPARE(row_title(title_list, 0), album_kind_title(1));
        QCOMPARE(current_archive().name, album_kind_title(1));
    }

    // A refused information file: the user learns why, which file, where its copy was kept and
    // where the earlier copies are, before the questions of the new Album; the new Album is
    // then written in its place and the copy stays as it was.
    void refusedFileIsKeptAndNamedAtStart_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // The 20 bytes are to be refused for their size alone, while the 4000 bytes are long
        // enough to be refused for their content. Each row expects its own reason.
        QTest::newRow("too small") << QByteArray(20, 'x')
                                   << t_oshibka_chteniya_dannyh_slishkom_malenkij_razmer_fajla;
        QTest::newRow("damaged") << QByteArray(4000, '\x7f') << QStringLiteral("повреждён");
    }
    void refusedFileIsKeptAndNamedAtStart()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        {
            // The block closes the file, so all bytes are on disk before the program reads them.
            QFile file(info_file());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(bytes), bytes.size());
        }
        ui->menu_answers = {1, 1};
        StartedProgram program(root);
        QCOMPARE(program.program->start->start_archive.archive_loaded, 0);
        const QStringList texts = asked_texts();
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts[0].contains(reason), qPrintable(texts[0]));
        const QString kept = info_file() + QStringLiteral(".damaged");
        // The line break after the first path matters: the path of the copy begins with the same
        // text, so without it the copy's name alone would satisfy the check.
        for (const QString &part :
             {info_file() + QStringLiteral("\n"), kept, root + QStringLiteral("___Lib/Backup"),
              QStringLiteral("«Прочитать файл информации»")})
            QVERIFY2(texts[1].contains(part), qPrintable(texts[1]));
        QCOMPARE(ui->menus.size(), 2); // then the new Album's title and kind
        QFile copy(kept);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), bytes);
        VIC2_BASE written;
        QVERIFY(read_archive_file(written, info_file()));
        // One title row shows that the file at the old path is now the new Album.
        QCOMPARE(written.list_size(title_list), 1);
    }

    void answersDecideWhatIsWrittenAndWhetherTheProgramEnds_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("end");
        QTest::newRow("write and end") << true << true;
        QTest::newRow("write and go on") << true << false;
        QTest::newRow("do not write, end") << false << true;
        QTest::newRow("do not write, go on") << false << false;
    }
    void answersDecideWhatIsWrittenAndWhetherTheProgramEnds()
    {
        QFETCH(bool, save);
        QFETCH(bool, end);
        // Read before the start, so a write made by the start itself would also show up as a
        // difference.
        const QByteArray before = [&] {
            QFile f(info_file());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        StartedProgram program(root);
        // add_row counts as a change by itself: the save question is expected although nothing
        // marks the archive.
        current_archive().add_row(8, QStringLiteral("10 А"), 1, 1);
        ui->message_answers = {save, end};
        QCOMPARE(program.window()->exit_sequence->run_exit_sequence(), end ? 1 : 0);
        QCOMPARE(asked_texts(), (QStringList{save_question(), end_question()}));
        QFile f(info_file());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The bytes differ exactly when the first answer was yes; a refused save must leave the
        // file untouched even if the program ends.
        QCOMPARE(f.readAll() != before, save);
        QCOMPARE(program_closing, end ? 1 : 0);
        // Going on: the heartbeat runs again and the archive stays as it was.
        QCOMPARE(heartbeat().main_timer_enabled, end ? 0 : 1);
        QCOMPARE(program.program->start->TimerMain->isActive(), !end);
        if (!end) {
            QCOMPARE(row_count(7), 3);
            QCOMPARE(row_count(8), 1);
            // Writing brings the count back to zero. After a refused save it stays above zero, so
            // the change is still known as unwritten.
            QCOMPARE(archive_change_count() == 0, save);
        }
    }

    void onlySmallPhotosWrittenSavesWithoutAsking()
    {
        StartedProgram program(root);
        const QString small_photo = put_file(root + QStringLiteral("___Lib/_SPH_/1.SPH"));
        QVERIFY(!small_photo.isEmpty());
        written_small_photos << small_photo;
        current_archive().lists[1].rows[0].small_photo_name = QStringLiteral("1.SPH");
        count_archive_change(1);
        // Only the end question has an answer. If the save question came as well, it would take
        // this yes, the end question would get the default no, and the sequence would return 0.
        ui->message_answers = {true};
        QCOMPARE(program.window()->exit_sequence->run_exit_sequence(), 1);
        QCOMPARE(asked_texts(), QStringList{end_question()});
        QVERIFY(QFileInfo::exists(backup(0)));
        QVERIFY(QFileInfo::exists(small_photo)); // the written file refers to it
        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, info_file()), 1);
        QCOMPARE(read.lists[1].rows[0].small_photo_name, QStringLiteral("1.SPH"));
    }

    void smallPhotosOfAnUnwrittenArchiveAreDeletedAtTheEnd()
    {
        StartedProgram program(root);
        QStringList small_photos;
        for (int i = 1; i <= 4; ++i)
            small_photos << put_file(root + QStringLiteral("___Lib/_SPH_/%1.SPH").arg(i));
        // Set after the start, because the constructor of StartedProgram empties this list.
        written_small_photos = small_photos;
        count_archive_change(1);
        current_archive().add_row(7, QStringLiteral("Новый"), 1, 1); // not only small photos
        // No to writing, yes to ending: the information file never comes to refer to the four
        // photos, so they must go.
        ui->message_answers = {false, true};
        QCOMPARE(program.window()->exit_sequence->run_exit_sequence(), 1);
        for (const QString &path : small_photos)
            QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
    }

    void failedWriteKeepsTheProgramRunning()
    {
        StartedProgram program(root);
        current_archive().add_row(7, QStringLiteral("Новый"), 1, 1);
        // A path below a plain file can never be written.
        QVERIFY(!put_file(root + QStringLiteral("blocker")).isEmpty());
        current_archive().info_file_path = root + QStringLiteral("blocker/Zelvo.klv");
        // More answers than the two usual questions need: even with yes to whatever the failed
        // write brings up, the end question must not be reached.
        ui->message_answers = {true, true, true, true};
        QCOMPARE(program.window()->exit_sequence->run_exit_sequence(), 0);
        QVERIFY(ui->messages.size() >= 3);
        QCOMPARE(ui->messages[0].text, save_question());
        QVERIFY(!asked_texts().contains(end_question()));
        QCOMPARE(ui->messages.last().text, t_albom_ne_zapisan_rabota_prodolzhaetsya);
        QCOMPARE(program_closing, 0);
        QCOMPARE(heartbeat().main_timer_enabled, 1);
        // The three persons of the fixture and the added row are all still in memory, and the
        // change count below stays above zero.
        QCOMPARE(row_count(7), 4);
        QVERIFY(archive_change_count() != 0);
    }

    void closingTheMainWindowRunsTheSameSequence_data()
    {
        QTest::addColumn<bool>("end");
        QTest::newRow("go on") << false;
        QTest::newRow("end") << true;
    }
    void closingTheMainWindowRunsTheSameSequence()
    {
        QFETCH(bool, end);
        StartedProgram program(root);
        program.window()->show();
        current_archive().lists[7].rows[0].title = QStringLiteral("Закрыто окном");
        mark_archive_changed();
        ui->message_answers = {true, end};
        // close() returns whether the window accepted it, so a no to the end question must come
        // back as false and leave the window visible.
        QCOMPARE(program.window()->close(), end);
        QCOMPARE(asked_texts(), (QStringList{save_question(), end_question()}));
        QCOMPARE(program.window()->isVisible(), !end);
        QCOMPARE(heartbeat().main_timer_enabled, end ? 0 : 1);
        VIC2_BASE read;
        // Both rows answer yes to writing, so the new title is in the file whether or not the
        // program ends.
        QCOMPARE(read_archive_file(read, info_file()), 1);
        QCOMPARE(read.lists[7].rows[0].title, QStringLiteral("Закрыто окном"));
        if (end) {
            // Closes that come while the program ends are not asked about again.
            ui->messages.clear();
            // Shown again so that the second close() acts on a visible window; program_closing is
            // already set by then.
            program.window()->show();
            QVERIFY(program.window()->close());
            QVERIFY(ui->messages.isEmpty());
        }
    }

    void closeWhileAModalWindowIsUpIsRefused()
    {
        StartedProgram program(root);
        program.window()->show();
        mark_archive_changed();
        // Declared after program, so it is destroyed before the main window that is its parent and
        // is not deleted a second time.
        QDialog question(program.window());
        question.setWindowModality(Qt::ApplicationModal);
        question.show();
        QVERIFY(QApplication::activeModalWidget());
        // Refused without a question, although the archive is marked as changed, and the heartbeat
        // timer keeps running.
        QVERIFY(!program.window()->close());
        QVERIFY(ui->messages.isEmpty());
        QVERIFY(program.window()->isVisible());
        QCOMPARE(program.program->start->TimerMain->isActive(), true);
        question.hide();
        // With the dialog hidden the same close reaches both questions; the window now stays
        // because the second answer is no.
        ui->message_answers = {false, false};
        QVERIFY(!program.window()->close());
        QCOMPARE(asked_texts(), (QStringList{save_question(), end_question()}));
    }

    void exitButtonOfTheMainWindow_data()
    {
        QTest::addColumn<bool>("end");
        QTest::newRow("go on") << false;
        QTest::newRow("end") << true;
    }
    void exitButtonOfTheMainWindow()
    {
        QFETCH(bool, end);
        StartedProgram program(root);
        program.window()->show();
        program.window()->ListButtonClick(0); // a list on show while the archive goes
        current_archive().lists[7].rows[2].title = QStringLiteral("Кнопкой выхода");
        mark_archive_changed();
        ui->message_answers = {true, end};
        // The click is handled before mouseClick returns, so the questions can be checked at once.
        QTest::mouseClick(program.window()->SB_Exit, Qt::LeftButton);
        QCOMPARE(asked_texts(), (QStringList{save_question(), end_question()}));
        QCOMPARE(program_closing, end ? 1 : 0);
        QCOMPARE(program.program->start->TimerMain->isActive(), !end);
        // The window may still paint over the cleared archive before the loop ends.
        program.window()->repaint();
        // Runs the event loop for a moment, so queued paints and timers also meet the cleared
        // archive.
        QTest::qWait(30);
        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, info_file()), 1);
        QCOMPARE(read.lists[7].rows[2].title, QStringLiteral("Кнопкой выхода"));
    }

    // The counterpart to the changed archive: with nothing to write there is neither a save
    // question nor a rolling backup, and the no to ending leaves the timer running.
    void unchangedArchiveOnlyAsksToEnd()
    {
        StartedProgram program(root);
        ui->message_answers = {false};
        QCOMPARE(program.window()->exit_sequence->run_exit_sequence(), 0);
        QCOMPARE(asked_texts(), QStringList{end_question()});
        QVERIFY(!QFileInfo::exists(backup(0)));
        QCOMPARE(program.program->start->TimerMain->isActive(), true);
    }
};

// Provides the QApplication that the program's windows need. The moc include that follows is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestExitSequence)
#include "tst_exitsequence.moc"
