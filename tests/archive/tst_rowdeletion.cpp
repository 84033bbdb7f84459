/*
 * Checks how removing one archive row affects the row, its file on disk and the messages shown.
 * Before each case, init rebuilds an empty Album under one temporary home and clears the shared
 * window and the told list. A case then adds a row, queues the user's answers in the order the
 * questions come, and deletes through one of two wrappers. The wrappers note each finished
 * deletion in told, so a case can compare that record with the files, the row counts and the
 * message texts.
 */
#include <QtTest>

#include "archive/archivefolders.h"
#include "archive/rowdeletion.h"
#include "archivefoldersfixture.h"
#include "fakeuserinterface.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "storage/albumfolders.h"
#include "storage/archivepaths.h"
#include "storage/filedeletion.h"
#include "storage/filekinds.h"

namespace {
// In the cases below, result is 1 when the file was kept, was missing or the row had none, and 2
// once the user agreed to destroy the file, even if it could not be removed.
struct Told
{
    int list, row, result;
    QString path;
};
QList<Told> told; // what each deletion did

// Records only a deletion that reports success, so an empty told after a refusal or a bad address
// shows that nothing was deleted.
bool delete_with_question(bool ask, int list, int row)
{
    RowDeletion done;
    const bool deleted = delete_row_with_question(ask, list, row, &done);
    if (deleted)
        told.append({list, row, done.result, done.path});
    return deleted;
}

// Goes past the question about the row, so the first queued answer is for the file. It records the
// outcome unconditionally.
void delete_with_file(int list, int row)
{
    const RowDeletion done = delete_row_and_file(list, row);
    told.append({list, row, done.result, done.path});
}

// Creates no folders, so the parent must already exist. A failed QVERIFY2 marks the test failed
// but returns only from this helper; the calling case runs on.
void write_file(const QString &path)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write("x");
}
} // namespace

class TestRowDeletion : public QObject
{
    Q_OBJECT
    QTemporaryDir home;
    QString dir;
    FakeUserInterface ui; // the message window, for the whole run

    // The path can be set only once the row exists, and the new row is taken to be the last of its
    // list. The returned index is good until a row of that list is deleted.
    int add_file_row(int list, const QString &title, const QString &path)
    {
        VIC2_BASE &a = current_archive();
        a.add_row(list, title, list, 0);
        const int row = last_row_index(list);
        set_file_path(a, list, row, path);
        return row;
    }

private slots:
    void initTestCase()
    {
        // Set before any case runs, so that a trash found through these variables lies in the
        // temporary home and not in the real user's.
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        ui.one_button_confirms = true;
        ui.message_answer = false; // once the queued answers run out
    }

    void init()
    {
        ui.clear();
        told.clear();
        program_settings().internal_error_hidden = 0;
        program_settings().delete_to_recycle_bin = true;
        dir = home.filePath(QStringLiteral("Album/"));
        // Files left by the previous case would spoil the existence checks. The data folder lies
        // beside Album/, so it survives this.
        QDir(dir).removeRecursively();
        QVERIFY(QDir().mkpath(dir + QStringLiteral("___Lib/_SPH_")));
        use_album_folder(dir);
        use_library_folder(dir + QStringLiteral("___Lib/"));
        setup_file_lib_folders();
        clear_current_archive();
        current_archive().root_dir = dir;
        small_photo_folder(current_archive(), QString());
    }

    void badAddressesAreInternalErrors_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::newRow("list 0") << 0 << 0;
        QTest::newRow("negative row") << 2 << -1;
        QTest::newRow("row past the end") << 2 << 5;
    }

    // The question is asked for (ask is true), yet the error is the only message: the address is
    // checked before the user is asked anything.
    void badAddressesAreInternalErrors()
    {
        QFETCH(int, list);
        QFETCH(int, row);
        QVERIFY(!delete_with_question(true, list, row));
        QCOMPARE(ui.message_texts(), QStringList{QStringLiteral("Внутренняя ошибка программы No 9")});
        QVERIFY(told.isEmpty());
    }

    void refusedQuestionKeepsEverything()
    {
        const QString video = dir + QStringLiteral("film.avi");
        write_file(video);
        const int row = add_file_row(2, QStringLiteral("Выпускной"), video);
        const int rows = row_count(2);
        // One refusal is enough: it answers the question about the row, and the one about the file
        // is never reached.
        ui.message_answers = {false};
        QVERIFY(!delete_with_question(true, 2, row));
        QCOMPARE(ui.message_texts(),
                 QStringList{QStringLiteral("Отключить источник от Альбома?\n\nВыпускной\n\n") + video});
        QCOMPARE(row_count(2), rows);
        QVERIFY(QFileInfo::exists(video));
        QVERIFY(told.isEmpty());
    }

    void fileRowAndItsFileGo()
    {
        const QString video = dir + QStringLiteral("film.avi");
        write_file(video);
        write_file(dir + QStringLiteral("film.THM"));
        const int row = add_file_row(2, QStringLiteral("Выпускной"), video);
        const int rows = row_count(2);
        // The first yes disconnects the row, the second destroys the file. film.THM goes along
        // without a third question, hence exactly two messages.
        ui.message_answers = {true, true};
        QVERIFY(delete_with_question(true, 2, row));
        QCOMPARE(row_count(2), rows - 1);
        QCOMPARE(ui.messages.size(), 2);
        QCOMPARE(ui.messages[1].text, QStringLiteral("Уничтожить файл ?!\n\n") + video);
        QVERIFY(!QFileInfo::exists(video));
        QVERIFY(!QFileInfo::exists(dir + QStringLiteral("film.THM")));
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0].result, 2);
        QCOMPARE(told[0].path, video);
    }

    void fileKeptWhenTheUserCancels()
    {
        const QString doc = dir + QStringLiteral("report.txt");
        write_file(doc);
        const int row = add_file_row(5, QStringLiteral("Отчёт"), doc);
        ui.message_answers = {false};
        delete_with_file(5, row);
        QVERIFY(QFileInfo::exists(doc));
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0].result, 1);
    }

    // With ask false and no file on disk there is nothing to confirm, so the row goes silently
    // with result 1.
    void missingFileAsksNothingMore()
    {
        const int row = add_file_row(3, QStringLiteral("Песня"), dir + QStringLiteral("gone.mp3"));
        const int rows = row_count(3);
        delete_with_question(false, 3, row);
        QVERIFY(ui.messages.isEmpty());
        QCOMPARE(row_count(3), rows - 1);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0].result, 1);
    }

    // Even after a yes, a picture in the library's _STD_ folder stays on disk. The result is still
    // 2, so 2 alone does not prove that the file is gone.
    void standardPictureIsNotDeletedAndTheUserIsTold()
    {
        QVERIFY(QDir().mkpath(dir + QStringLiteral("___Lib/_STD_")));
        const QString blank = dir + QStringLiteral("___Lib/_STD_/blank.jpg");
        write_file(blank);
        const int row = add_file_row(4, QStringLiteral("Пусто"), blank);
        ui.message_answers = {true};
        delete_with_file(4, row);
        QVERIFY(QFileInfo::exists(blank));
        QCOMPARE(ui.messages.last().text,
                 QStringLiteral("Не могу уничтожить файл. Снимите защиту от записи\n\n") + blank);
        QCOMPARE(told[0].result, 2);
    }

    void subjectRowIsDestroyedAfterTheQuestion()
    {
        VIC2_BASE &a = current_archive();
        a.add_row(7, QStringLiteral("Иванов Иван"), 7, 0);
        const int row = last_row_index(7);
        const int rows = row_count(7);
        // init does not reset this shared list, so it is emptied here to hold just the doomed row;
        // the deletion must drop that entry too.
        possible_references.clear();
        possible_references.add(7, row);
        ui.message_answers = {true};
        QVERIFY(delete_with_question(true, 7, row));
        QCOMPARE(ui.message_texts(), QStringList{QStringLiteral("Уничтожить строку?\n\nИванов Иван\n")});
        QCOMPARE(row_count(7), rows - 1);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0].result, 1);
        QVERIFY(told[0].path.isEmpty());
        QCOMPARE(possible_references.find(7, row), -1);
    }

    void photoRowTakesItsSmallPhoto()
    {
        const QString photo = dir + QStringLiteral("p.jpg");
        write_file(photo);
        const int row = add_file_row(1, QStringLiteral("Фото"), photo);
        // Asked for before the deletion, while the row still exists to give the path.
        const QString small = row_small_photo_path(1, row);
        QVERIFY(!small.isEmpty());
        write_file(small);
        ui.message_answers = {false}; // keep the photo itself
        delete_with_file(1, row);
        QVERIFY(!QFileInfo::exists(small));
        QVERIFY(QFileInfo::exists(photo));
        QCOMPARE(told[0].result, 1);
    }

    // Both the list and the extension count: a.wmv in list 2 gives 1, b.avi in list 2 gives 0, and
    // c.wmv in list 1 gives 0. None of these files is written, so the answer cannot depend on
    // their being on disk.
    void playableVideoRows()
    {
        const int wmv = add_file_row(2, QStringLiteral("a"), dir + QStringLiteral("a.wmv"));
        const int avi = add_file_row(2, QStringLiteral("b"), dir + QStringLiteral("b.avi"));
        const int photo = add_file_row(1, QStringLiteral("c"), dir + QStringLiteral("c.wmv"));
        QCOMPARE(is_playable_video_row(2, wmv), 1);
        QCOMPARE(is_playable_video_row(2, avi), 0);
        QCOMPARE(is_playable_video_row(1, photo), 0);
    }
};

QTEST_GUILESS_MAIN(TestRowDeletion)
#include "tst_rowdeletion.moc"
