/*
 * Exercises the file layer on a real disk: text files, dates, folder creation, copies and moves,
 * and deletion to the trash or outright. One temporary home holds both the work folder and the
 * trash, and init() empties them and resets the settings before each test. FakeUserInterface
 * collects the messages and gives the prepared answers, so a test can check what was asked as well
 * as what happened to the files. The deletion tests go from single calls to FileDeletionRun, which
 * remembers folder names and the trash between files and so is tested with several files in a row.
 * Cases that could hang or that need an ordinary user's rights run through helpers.
 */
#include <QtTest>

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "archivefoldersfixture.h"
#include "childprocess.h"
#include "plainuser.h"
#include <QUrl>
#include "fakeuserinterface.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "storage/albumfolders.h"
#include "storage/filecopy.h"
#include "storage/filedates.h"
#include "storage/filedeletion.h"
#include "storage/filetransfer.h"
#include "storage/filetrash.h"
#include "storage/foldercreation.h"
#include "storage/systemerrors.h"
#include "storage/textfiles.h"

namespace {
// Replaces whatever the file held, since opening with WriteOnly truncates it. A failed QVERIFY2
// marks the test as failed but returns only from this helper, so the calling test goes on.
void write_file(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    // The flush belongs to the check: QFile buffers the write, and an error such as a full disk
    // may come only when the buffer goes out.
    QVERIFY2(f.write(bytes) == bytes.size() && f.flush(),
             qPrintable(path + QStringLiteral(": ") + f.errorString()));
}

// Gives an empty array for an empty file and for one that cannot be opened, so a comparison says
// something about the file only when the expected bytes are not empty.
QByteArray file_bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void set_mtime(const QString &path, const QDateTime &when)
{
    QFile f(path);
    // setFileTime needs an open file. ReadWrite keeps the contents, where WriteOnly alone would
    // truncate them.
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// Builds a new QFileInfo for each call, so no cached time from before a copy or move is returned.
QDateTime mtime(const QString &path)
{
    return QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
}

// Tells which file system a path is on, for the move test that needs two of them. A path that
// cannot be examined gives 0, so two such paths look as if they shared one.
dev_t device_of(const QString &path)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_dev : dev_t(0);
}

// Lists the names in the trash sorted by name, which is why the expected lists below are in name
// order and not in order of deletion. A trash that does not exist gives an empty list.
QStringList trashed_names(const QString &data_home)
{
    return QDir(data_home + QStringLiteral("/Trash/files")).entryList(QDir::Files | QDir::Hidden);
}
} // namespace

class TestFileOperations : public QObject
{
    Q_OBJECT
    QTemporaryDir home; // HOME and XDG_DATA_HOME: the trash lives here, on the tests' own volume
    QString dir; // a fresh folder for each test, ending with '/'
    QString data_home;
    FakeUserInterface ui; // the message window, for the whole run

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        data_home = home.filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(data_home));
        // Set before any test deletes a file: the trash is looked for under XDG_DATA_HOME, and
        // without this the tests would fill the real trash of whoever runs them.
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", data_home.toUtf8());
        ui.one_button_confirms = true;
    }

    void init()
    {
        ui.clear();
        // The answer is "no" unless a test says otherwise, so an unexpected question about
        // deleting for good is not agreed to by accident.
        ui.message_answer = false;
        program_settings().delete_to_recycle_bin = true;
        program_settings().ask_before_unprotect = true;
        program_settings().file_messages_on = true;
        dir = home.filePath(QStringLiteral("work/"));
        QDir(dir).removeRecursively();
        QDir(data_home + QStringLiteral("/Trash")).removeRecursively();
        // One test puts a plain file where the trash folder belongs. removeRecursively leaves a
        // plain file alone, so it is removed separately; on a real folder this call does nothing.
        QFile::remove(data_home + QStringLiteral("/Trash"));
        QVERIFY(QDir().mkpath(dir));
        // Points the global album folder at the new work folder before the library folders are set
        // up from it. The tests of standard pictures put their file into ___Lib/_STD_ below this
        // folder.
        use_album_folder(dir);
        setup_file_lib_folders();
    }

    // ------------------------------------------------------------ text files

    void textLines_data()
    {
        // A final line feed ends the last line and does not start another: "one\ntwo\n" and
        // "one\ntwo" both give two lines. Empty lines in between count, so "\n\nx\n" gives three.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("LF") << QByteArray("one\ntwo\n")
                            << QStringList{QStringLiteral("one"), QStringLiteral("two")};
        QTest::newRow("CRLF") << QByteArray("one\r\ntwo\r\n")
                              << QStringList{QStringLiteral("one"), QStringLiteral("two")};
        QTest::newRow("no final LF") << QByteArray("one\ntwo")
                                     << QStringList{QStringLiteral("one"), QStringLiteral("two")};
        QTest::newRow("empty lines") << QByteArray("\n\nx\n")
                                     << QStringList{QString(), QString(), QStringLiteral("x")};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        // These four bytes are no valid UTF-8; read as Windows-1251, C4 E0 F2 E0 are the letters
        // of the expected word.
        QTest::newRow("cp1251") << QByteArray("\xC4\xE0\xF2\xE0\r\n") << QStringList{QStringLiteral("Дата")};
    }

    void textLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        const QString path = dir + QStringLiteral("t.txt");
        write_file(path, bytes);
        // Both lists start with old content, so the comparison fails if a reader appends instead
        // of replacing. The returned number is the count of lines.
        QStringList got{QStringLiteral("stale")};
        QCOMPARE(read_text_file_lines(path, got), int(lines.size()));
        QCOMPARE(got, lines);
        QStringList control{QStringLiteral("old")};
        QCOMPARE(load_text_file_into_lines(path, control), int(lines.size()));
        QCOMPARE(control, lines);
        QCOMPARE(text_file_line_buffer, lines);
    }

    void missingTextFile()
    {
        QStringList got{QStringLiteral("stale")};
        // A missing file gives 0 lines, just as an empty one does, so the return value alone
        // cannot tell the two apart. The old content of the list is dropped all the same.
        QCOMPARE(read_text_file_lines(dir + QStringLiteral("none.txt"), got), 0);
        QVERIFY(got.isEmpty());
    }

    void fileOpens()
    {
        const QString path = dir + QStringLiteral("o.txt");
        // The second argument decides what the check does to the disk. With 0 a missing file fails
        // and an existing one keeps its 3 bytes; with 1 a missing file is created; with 2 the file
        // is emptied. Only 0 can be used merely to ask whether a file opens.
        QVERIFY(!file_opens(QString(), 0));
        QVERIFY(!file_opens(path, 0));
        QVERIFY(file_opens(path, 1));
        QVERIFY(QFileInfo::exists(path));
        write_file(path, "abc");
        QVERIFY(file_opens(path, 0));
        QCOMPARE(QFileInfo(path).size(), 3);
        QVERIFY(file_opens(path, 2));
        QCOMPARE(QFileInfo(path).size(), 0);
    }

    // ------------------------------------------------------------ dates

    void fileDate()
    {
        const QString path = dir + QStringLiteral("d.jpg");
        write_file(path, "x");
        // An odd second is chosen to show the rounding: 10:00:59 is 36059 seconds after midnight,
        // and the result expected below is 36058.
        set_mtime(path, QDateTime(QDate(2003, 9, 1), QTime(10, 0, 59)));
        const VIC2_DATE d = file_date(path);
        QCOMPARE(d.from.day, 1);
        QCOMPARE(d.from.month, 9);
        QCOMPARE(d.from.year, 2003);
        QCOMPARE(d.from.precision, 0);
        QCOMPARE(d.is_range, 0);
        // Seconds in two-second steps, as Albums made on other file systems store them.
        QCOMPARE(d.time_seconds, 36058);

        // A missing file gives a default-constructed date and not an error, so callers have to
        // compare with VIC2_DATE() to notice it.
        const VIC2_DATE none = file_date(dir + QStringLiteral("missing.jpg"));
        QCOMPARE(none, VIC2_DATE());
    }

    // Times are cut down to an even second and never rounded up. So 59.999 seconds give 58, and
    // the last second of the day, 86399, gives 86398 and cannot reach 86400, which would belong to
    // the next day.
    void fileTimeOfDay_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("seconds");
        QTest::newRow("midnight") << QTime(0, 0, 0) << 0;
        QTest::newRow("one second rounds down") << QTime(0, 0, 1) << 0;
        QTest::newRow("even second kept") << QTime(0, 0, 2) << 2;
        QTest::newRow("10:00:58") << QTime(10, 0, 58) << 36058;
        QTest::newRow("10:00:59") << QTime(10, 0, 59) << 36058;
        QTest::newRow("milliseconds ignored") << QTime(10, 0, 59, 999) << 36058;
        QTest::newRow("last of the day") << QTime(23, 59, 59) << 86398;
    }

    void fileTimeOfDay()
    {
        QFETCH(QTime, time);
        QFETCH(int, seconds);
        QCOMPARE(file_time_of_day(time), seconds);
    }

    // ------------------------------------------------------------ folders

    void folderCreation()
    {
        QVERIFY(create_small_photo_folder(dir + QStringLiteral("_SPH_")));
        QVERIFY(QFileInfo(dir + QStringLiteral("_SPH_")).isDir());
        // Asking again for a folder that is already there counts as success and shows no message,
        // so callers need not check first.
        QVERIFY(create_small_photo_folder(dir + QStringLiteral("_SPH_")));
        QVERIFY(ui.messages.isEmpty());

        // One level only.
        const QString why = QStringLiteral("\n\nПричина: ") + qt_error_string(ENOENT);
        QVERIFY(!create_small_photo_folder(dir + QStringLiteral("a/b")));
        // takeLast removes the message it reads, so the later checks of an empty list or of a
        // count see only the messages of their own calls.
        QCOMPARE(ui.messages.takeLast().text, QStringLiteral("Не могу создать папку _SPH_") + why);
        QVERIFY(!create_folder_for_writing(dir + QStringLiteral("a/b")));
        QCOMPARE(ui.messages.takeLast().text,
                 QStringLiteral("Не могу создать папку для записи файлов\n") + dir + QStringLiteral("a/b")
                     + why);
        // With false as its second argument the function reports the failure through its return
        // value alone; the message list has to stay empty.
        QVERIFY(!ensure_folder_exists(dir + QStringLiteral("a/b"), false));
        QVERIFY(ui.messages.isEmpty());
        // This call brings two messages. The last one starts with the third argument and names the
        // folder and the reason; the text given as the second argument does not appear in it.
        QVERIFY(!create_folder_with_message(dir + QStringLiteral("a/b"), QStringLiteral("ignored"),
                                            QStringLiteral("Копия: ")));
        QCOMPARE(ui.messages.size(), 2);
        QCOMPARE(ui.messages.last().text, QStringLiteral("Копия: ") + dir + QStringLiteral("a/b") + why);
    }

    // The three places fail for different reasons: the parent is missing, the parent is a plain
    // file, or the parent may not be written to. The first two expect the system's own text, the
    // third the program's wording.
    void folderCreationSaysWhy_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("needs_permissions");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing parent") << QStringLiteral("gone/") << false << qt_error_string(ENOENT);
        QTest::newRow("under a plain file") << QStringLiteral("plain/") << false << qt_error_string(ENOTDIR);
        QTest::newRow("read-only folder")
            << QStringLiteral("locked/") << true << QStringLiteral("нет прав на запись");
    }

    void folderCreationSaysWhy()
    {
        QFETCH(QString, place);
        QFETCH(bool, needs_permissions);
        QFETCH(QString, reason);
        if (needs_permissions && ::geteuid() == 0)
            QSKIP("running as root, which writes into read-only folders");
        // All three obstacles' surroundings are prepared for each row, and the row's "place" picks
        // one. "gone" is deliberately not created.
        write_file(dir + QStringLiteral("plain"), "x");
        const QString locked = dir + QStringLiteral("locked");
        QVERIFY(QDir().mkdir(locked));
        QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const QString folder = dir + place + QStringLiteral("_SPH_");
        const bool made = create_small_photo_folder(folder);
        // The write permission comes back before the first check that can leave the function, so a
        // failed case does not leave a locked folder in the work folder for the next init() to
        // remove.
        QFile::setPermissions(locked,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!made);
        QCOMPARE(ui.messages.takeLast().text,
                 QStringLiteral("Не могу создать папку _SPH_\n\nПричина: ") + reason);
    }

    // EACCES and EPERM share one wording because the user can do the same about either. Errors
    // without a wording of their own fall back to Qt's text for the number, as ENOTDIR does here.
    void systemErrorReason_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("access denied") << int(EACCES) << QStringLiteral("нет прав на запись");
        QTest::newRow("not permitted") << int(EPERM) << QStringLiteral("нет прав на запись");
        QTest::newRow("disk full") << int(ENOSPC) << QStringLiteral("диск заполнен");
        QTest::newRow("read-only file system")
            << int(EROFS) << QStringLiteral("файловая система только для чтения");
        QTest::newRow("other: the system's text") << int(ENOTDIR) << qt_error_string(ENOTDIR);
    }

    void systemErrorReason()
    {
        QFETCH(int, error);
        QFETCH(QString, reason);
        QCOMPARE(system_error_reason(error), reason);
        // The paragraph form is made to be appended to a message: it brings its own blank line and
        // heading, and is empty for error 0, so a message without a known reason gets no dangling
        // heading.
        QCOMPARE(system_error_reason_paragraph(error),
                 reason.isEmpty() ? QString() : QStringLiteral("\n\nПричина: ") + reason);
    }

    // Only the root itself counts, also when spelt with two slashes. The top folder of another
    // volume does not, and neither does an empty path.
    void rootFolderWarning_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("root");
        QTest::newRow("root") << QStringLiteral("/") << true;
        QTest::newRow("doubled root") << QStringLiteral("//") << true;
        QTest::newRow("below the root") << QStringLiteral("/home") << false;
        QTest::newRow("another volume") << QStringLiteral("/media/usb/") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void rootFolderWarning()
    {
        QFETCH(QString, folder);
        QFETCH(bool, root);
        // The second argument only switches the message on; the answer has to be the same either
        // way. The silent call comes first so that the empty message list can be checked.
        QCOMPARE(warn_if_root_folder(folder, false), root);
        QVERIFY(ui.messages.isEmpty());
        QCOMPARE(warn_if_root_folder(folder, true), root);
        // Exactly one message for a root folder. Its text ends with a single slash for "//" as
        // well, so the path is shown in its simplified form.
        QCOMPARE(ui.messages.size(), root ? 1 : 0);
        if (root)
            QCOMPARE(ui.messages.first().text,
                     QStringLiteral("Возможны проблемы при записи\nв корневой каталог\n/"));
    }

    // ------------------------------------------------------------ copies and moves

    void composedTargets_data()
    {
        // The name keeps its spelling and only the extension becomes upper case; slashes at the
        // end of the folder shrink to one. A name without an extension, or with nothing after its
        // dot, stays as it is.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::newRow("upper extension") << QStringLiteral("/a/Photos") << QStringLiteral("/cam/img_01.jpg")
                                         << QStringLiteral("/a/Photos/img_01.JPG");
        QTest::newRow("folder with slash")
            << QStringLiteral("/a/Photos//") << QStringLiteral("/cam/Фото.jpeg")
            << QStringLiteral("/a/Photos/Фото.JPEG");
        QTest::newRow("no extension")
            << QStringLiteral("/a") << QStringLiteral("/cam/README") << QStringLiteral("/a/README");
        QTest::newRow("trailing dot")
            << QStringLiteral("/a") << QStringLiteral("/cam/x.") << QStringLiteral("/a/x.");
    }

    void composedTargets()
    {
        QFETCH(QString, folder);
        QFETCH(QString, source);
        QFETCH(QString, target);
        QCOMPARE(compose_target_path(folder, source, false), target);
    }

    void copyKeepsTheTimeAndOverwrites()
    {
        const QString source = dir + QStringLiteral("src/img_01.jpg");
        QVERIFY(QDir().mkpath(dir + QStringLiteral("src")));
        write_file(source, "new picture");
        const QDateTime when(QDate(2001, 5, 25), QTime(12, 30, 15));
        set_mtime(source, when);

        QString target;
        // The folder "dest" does not exist yet, so this also shows that copy_file_to_folder
        // creates it. The full target path comes back in the last argument.
        QVERIFY(copy_file_to_folder(false, source, dir + QStringLiteral("dest"), target));
        QCOMPARE(target, dir + QStringLiteral("dest/img_01.JPG"));
        QCOMPARE(file_bytes(target), QByteArray("new picture"));
        QCOMPARE(mtime(target), mtime(source));
        // Compared with the date that was set as well: had set_mtime failed, source and copy could
        // still agree on the wrong time.
        QCOMPARE(mtime(target).toSecsSinceEpoch(), when.toSecsSinceEpoch());
        QVERIFY(QFileInfo::exists(source));

        // Unique names when asked; overwriting when not.
        QVERIFY(copy_file_to_folder(false, source, dir + QStringLiteral("dest"), target));
        // The first copy already took img_01.JPG, so the second one gets "_1" before the extension
        // and neither is lost.
        QCOMPARE(target, dir + QStringLiteral("dest/img_01_1.JPG"));
        // The short text makes the overwriting visible; without it the file would already hold the
        // bytes expected below.
        write_file(dir + QStringLiteral("dest/img_01.JPG"), "old");
        QVERIFY(copy_file_to_new_folder(source, dir + QStringLiteral("dest"), false, target));
        QCOMPARE(target, dir + QStringLiteral("dest/img_01.JPG"));
        QCOMPARE(file_bytes(target), QByteArray("new picture"));

        // The folder must exist for copy_file_to_new_folder.
        QVERIFY(!copy_file_to_new_folder(source, dir + QStringLiteral("none"), false, target));
        QVERIFY(!QFileInfo::exists(dir + QStringLiteral("none")));
        // The counterpart of the call above: here the missing folder is created first, and the
        // copy then succeeds.
        QVERIFY(copy_file_creating_folder(source, dir + QStringLiteral("made"), false, true, QString(),
                                          QString(), target));
        QCOMPARE(target, dir + QStringLiteral("made/img_01.JPG"));
    }

    void emptyFolderIsRefused()
    {
        const QString source = dir + QStringLiteral("a.jpg");
        write_file(source, "a");
        QString target = QStringLiteral("untouched");
        QVERIFY(!copy_or_move_file_to_folder(false, source, QString(), true, true, target));
        // The whole list is compared, so exactly one message was shown. The call after it is
        // checked for its return value only.
        QCOMPARE(ui.message_texts(), QStringList{QStringLiteral("Не задана папка для копирования")});
        QVERIFY(!copy_file_creating_folder(source, QString(), false, true, QString(), QString(), target));
    }

    void copyOfMissingFileFails()
    {
        QString target;
        QVERIFY(!copy_or_move_file_to_folder(false, dir + QStringLiteral("missing.jpg"), dir, false, false,
                                             target));
        // The call may already have composed a target path before it failed, so what is checked is
        // that no file stands there.
        QVERIFY(!QFileInfo::exists(target));
    }

    void moveNeverReplacesATarget()
    {
        const QString source = dir + QStringLiteral("a.jpg");
        write_file(source, "moving");
        QVERIFY(QDir().mkpath(dir + QStringLiteral("dest")));
        // The existing file has the upper-case extension because that is the name the move will
        // compose from a.jpg; a file named a.jpg there would not be in the way on a file system
        // that tells case apart.
        write_file(dir + QStringLiteral("dest/a.JPG"), "precious");

        QString target;
        // Without a unique name the move is refused, where a copy in the same situation
        // overwrites. Both files have to survive, for the source would be gone after a move and
        // the old target with it.
        QVERIFY(
            !copy_or_move_file_to_folder(true, source, dir + QStringLiteral("dest"), false, false, target));
        QCOMPARE(file_bytes(dir + QStringLiteral("dest/a.JPG")), QByteArray("precious"));
        QCOMPARE(file_bytes(source), QByteArray("moving"));

        // With a unique name it goes beside it.
        QVERIFY(copy_or_move_file_to_folder(true, source, dir + QStringLiteral("dest"), true, false, target));
        QCOMPARE(target, dir + QStringLiteral("dest/a_1.JPG"));
        QCOMPARE(file_bytes(target), QByteArray("moving"));
        QVERIFY(!QFileInfo::exists(source));
    }

    void moveWithinOneFileSystemKeepsTheTime()
    {
        const QString source = dir + QStringLiteral("m.avi");
        write_file(source, "video");
        set_mtime(source, QDateTime(QDate(1999, 1, 2), QTime(3, 4, 5)));
        // The expected time is read back from the disk and not taken from the constant, so a file
        // system that stores times more coarsely does not fail the test.
        const QDateTime before = mtime(source);
        QString target;
        QVERIFY(copy_file_to_folder(true, source, dir + QStringLiteral("v"), target));
        QCOMPARE(target, dir + QStringLiteral("v/m.AVI"));
        QCOMPARE(mtime(target), before);
        QVERIFY(!QFileInfo::exists(source));
    }

    void moveAcrossFileSystems()
    {
        const QString shm = QStringLiteral("/dev/shm");
        // A rename cannot cross file systems, so this test needs two. Comparing the device numbers
        // skips it where /dev/shm is missing or lies on the same file system as the work folder.
        if (!QFileInfo(shm).isDir() || device_of(shm) == device_of(dir))
            QSKIP("no second file system to move across");
        QTemporaryDir other(shm + QStringLiteral("/kelvara-move-XXXXXX"));
        QVERIFY(other.isValid());
        const QString source = other.filePath(QStringLiteral("far.jpg"));
        // Large enough that a copy cut short would show when the bytes are compared. The source
        // may go only once the target is complete.
        write_file(source, QByteArray(300000, 'p'));
        set_mtime(source, QDateTime(QDate(2005, 6, 7), QTime(8, 9, 10)));
        const QDateTime before = mtime(source);

        QString target;
        QVERIFY(copy_file_to_folder(true, source, dir + QStringLiteral("here"), target));
        QCOMPARE(target, dir + QStringLiteral("here/far.JPG"));
        QCOMPARE(file_bytes(target), QByteArray(300000, 'p'));
        QCOMPARE(mtime(target), before);
        QVERIFY(!QFileInfo::exists(source));

        // Across file systems too, an existing target is never replaced.
        write_file(source, "again");
        // The lower-level call tells this refusal apart from other failures by returning
        // TransferResult::exists. The text "again" differs from the target's bytes, so a
        // replacement would be noticed.
        QCOMPARE(move_file_into_place(source, target, nullptr), TransferResult::exists);
        QCOMPARE(file_bytes(target), QByteArray(300000, 'p'));
        QVERIFY(QFileInfo::exists(source));
    }

    // ------------------------------------------------------------ deletion

    void trashTakesTheFileAndItsCompanion()
    {
        const QString photo = dir + QStringLiteral("IMG_0001.JPG");
        write_file(photo, "photo");
        // The companion has the same base name and the extension THM in any case. IMG_0002.THM
        // belongs to another picture and has to stay.
        write_file(dir + QStringLiteral("IMG_0001.thm"), "thumb");
        write_file(dir + QStringLiteral("IMG_0002.THM"), "other thumb");
        QVERIFY(delete_file_with_companion(photo));
        QVERIFY(!QFileInfo::exists(photo));
        QVERIFY(!QFileInfo::exists(dir + QStringLiteral("IMG_0001.thm")));
        QVERIFY(QFileInfo::exists(dir + QStringLiteral("IMG_0002.THM")));
        QCOMPARE(trashed_names(data_home),
                 (QStringList{QStringLiteral("IMG_0001.JPG"), QStringLiteral("IMG_0001.thm")}));
        QVERIFY(ui.messages.isEmpty());
    }

    // A run of many deletions reads each folder's names once for the companions: what it deleted
    // is offered no more, the exact name still comes first, each folder keeps its own names, and
    // a name differing only in case is another file's. Paths below the test folder; "deleted"
    // go in that order, then the run is asked the companion of "asked".
    void aDeletionRunFindsTheCompanionsAsEachFileAlone_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("deleted");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("companion");
        QTest::addColumn<QStringList>("left");
        // Deleting IMG_1.JPG takes IMG_1.thm along. The CR2 of the same name must then be told
        // that it has no companion, although the folder's names were read while the file was still
        // there.
        QTest::newRow("taken by an earlier picture of the run")
            << QStringList{"a/IMG_1.JPG", "a/IMG_1.CR2", "a/IMG_1.thm"} << QStringList{"a/IMG_1.JPG"}
            << "a/IMG_1.CR2" << "" << QStringList{"a/IMG_1.CR2"};
        // Deleting x.jpg makes the run read the folder first. IMG_2.JPG then takes the exact
        // IMG_2.THM and not IMG_2.thm, which is left for IMG_2.CR2 to find.
        QTest::newRow("the exact name went, another case is left")
            << QStringList{"a/x.jpg", "a/IMG_2.JPG", "a/IMG_2.CR2", "a/IMG_2.THM", "a/IMG_2.thm"}
            << QStringList{"a/x.jpg", "a/IMG_2.JPG"} << "a/IMG_2.CR2" << "a/IMG_2.thm"
            << QStringList{"a/IMG_2.CR2", "a/IMG_2.thm"};
        QTest::newRow("each folder its own names")
            << QStringList{"a/IMG_3.JPG", "a/IMG_3.Thm", "b/IMG_3.JPG", "b/IMG_3.tHm"} << QStringList{"a/IMG_3.JPG"}
            << "b/IMG_3.JPG" << "b/IMG_3.tHm" << QStringList{"b/IMG_3.JPG", "b/IMG_3.tHm"};
        // Case is ignored in the extension only: IMG_4.tHM fits IMG_4.JPG, while img_4.thm has a
        // different base name and is not offered.
        QTest::newRow("a name in another case is another picture's")
            << QStringList{"a/x.jpg", "a/IMG_4.JPG", "a/img_4.thm", "a/IMG_4.tHM"} << QStringList{"a/x.jpg"}
            << "a/IMG_4.JPG" << "a/IMG_4.tHM" << QStringList{"a/IMG_4.JPG", "a/IMG_4.tHM", "a/img_4.thm"};
    }
    void aDeletionRunFindsTheCompanionsAsEachFileAlone()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, deleted);
        QFETCH(QString, asked);
        QFETCH(QString, companion);
        QFETCH(QStringList, left);
        for (const QString &folder : {QStringLiteral("a"), QStringLiteral("b")})
            QVERIFY(QDir().mkpath(dir + folder));
        for (const QString &file : files)
            write_file(dir + file, file.toUtf8());
        FileDeletionRun run;
        for (const QString &file : deleted)
            QVERIFY(run.delete_file(dir + file, true));
        QCOMPARE(run.companion_of(dir + asked), companion.isEmpty() ? QString() : dir + companion);
        // companion_file_of looks for a single file without the run's memory, so the two agree
        // only if the names kept by the run still match the disk.
        QCOMPARE(run.companion_of(dir + asked), companion_file_of(dir + asked));
        QStringList on_disk;
        // Folder a comes before b, and QDir::Name sorts by case, upper case first. The "left"
        // lists have to be written in this order, for example IMG_4.tHM before img_4.thm.
        for (const QString &folder : {QStringLiteral("a/"), QStringLiteral("b/")})
            for (const QString &name : QDir(dir + folder).entryList(QDir::Files, QDir::Name))
                on_disk.append(folder + name);
        QCOMPARE(on_disk, left);
        QVERIFY(ui.messages.isEmpty());
    }

    // A run deleting outright names each file to the disk by its real bytes, whatever its name and
    // its folder's, as the listings show them (a replacement character for each byte that is no
    // text), and the run's folders may come and go back. Two names that read alike stay: the one
    // meant cannot be told. Paths are the names' bytes below the test folder; "deleted" are asked
    // in that order, "refused" among them not deleted, and "left" what stays on disk.
    void aDeletionRunDeletesOutrightByTheRealBytes_data()
    {
        QTest::addColumn<QByteArrayList>("files");
        QTest::addColumn<QByteArrayList>("deleted");
        QTest::addColumn<QByteArrayList>("refused");
        QTest::addColumn<QByteArrayList>("left");
        QTest::newRow("names of any characters in a folder of Cyrillic letters")
            << QByteArrayList{"\xd0\x92\xd1\x8b/IMG_1.JPG", "\xd0\x92\xd1\x8b/\xd0\xa4\xd0\xbe 1.jpg",
                              "\xd0\x92\xd1\x8b/a%b\tc#.jpg", "\xd0\x92\xd1\x8b/keep.jpg"}
            << QByteArrayList{"\xd0\x92\xd1\x8b/IMG_1.JPG", "\xd0\x92\xd1\x8b/\xd0\xa4\xd0\xbe 1.jpg",
                              "\xd0\x92\xd1\x8b/a%b\tc#.jpg"}
            << QByteArrayList{} << QByteArrayList{"\xd0\x92\xd1\x8b/keep.jpg"};
        QTest::newRow("a name that is no valid text")
            << QByteArrayList{"a/\xff\xfe.jpg", "a/ok.jpg", "a/x\xe2.jpg"}
            << QByteArrayList{"a/ok.jpg", "a/\xff\xfe.jpg", "a/x\xe2.jpg"} << QByteArrayList{}
            << QByteArrayList{};
        QTest::newRow("a folder that is no valid text")
            << QByteArrayList{"\xff/1.jpg", "\xff/\xd0\xa4.jpg", "\xff/3.jpg"}
            << QByteArrayList{"\xff/1.jpg", "\xff/\xd0\xa4.jpg"} << QByteArrayList{}
            << QByteArrayList{"\xff/3.jpg"};
        // The bytes FF and FE both turn into the replacement character, so the two names become
        // one text. The run refuses that name and both files stay, while a/1.jpg beside them is
        // deleted as usual.
        QTest::newRow("two names that read alike")
            << QByteArrayList{"a/1.jpg", "a/\xff.jpg", "a/\xfe.jpg"}
            << QByteArrayList{"a/1.jpg", "a/\xff.jpg"} << QByteArrayList{"a/\xff.jpg"}
            << QByteArrayList{"a/\xfe.jpg", "a/\xff.jpg"};
        QTest::newRow("folders one after another and back")
            << QByteArrayList{"a/1.jpg", "b/1.jpg", "a/2.jpg", "b/2.jpg"}
            << QByteArrayList{"a/1.jpg", "b/1.jpg", "a/2.jpg"} << QByteArrayList{}
            << QByteArrayList{"b/2.jpg"};
        // The pairing works on undecodable names too: FF.THM goes with FF.JPG, x.thm with x.jpg,
        // and y.jpg was not asked for.
        QTest::newRow("companions beside a name that is no valid text")
            << QByteArrayList{"c/\xff.JPG", "c/\xff.THM", "c/x.jpg", "c/x.thm", "c/y.jpg"}
            << QByteArrayList{"c/\xff.JPG", "c/x.jpg"} << QByteArrayList{} << QByteArrayList{"c/y.jpg"};
    }
    void aDeletionRunDeletesOutrightByTheRealBytes()
    {
        QFETCH(QByteArrayList, files);
        QFETCH(QByteArrayList, deleted);
        QFETCH(QByteArrayList, refused);
        QFETCH(QByteArrayList, left);
        program_settings().delete_to_recycle_bin = false;
        // The files are made, checked and removed through system calls on bytes, because a QString
        // cannot carry a name that is no valid text there and back.
        const QByteArray base = QFile::encodeName(dir);
        // Names that are no text are taken away by their bytes: the next case finds an empty folder.
        const auto take_away = qScopeGuard([&] {
            // rmdir fails without harm while the folder still holds other files of the row; it
            // succeeds after the last of them is gone. Being a scope guard, this runs after a
            // failed check as well.
            for (const QByteArray &file : files) {
                ::unlink((base + file).constData());
                ::rmdir((base + file.left(file.lastIndexOf('/'))).constData());
            }
        });
        for (const QByteArray &file : files) {
            const QByteArray folder = base + file.left(file.lastIndexOf('/'));
            // Several files of a row share a folder, so a folder that already exists is no
            // failure.
            QVERIFY(::mkdir(folder.constData(), 0755) == 0 || errno == EEXIST);
            // O_EXCL makes the creation fail if the name is already there, so a file left by an
            // earlier row is noticed instead of being reused.
            const int fd = ::open((base + file).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            QVERIFY2(fd >= 0, file.constData());
            ::close(fd);
        }
        FileDeletionRun run;
        // The run gets the decoded name, as a listing would give it, and has to find the real
        // bytes by itself. Its answer must be false exactly for the names in "refused".
        for (const QByteArray &file : deleted)
            QCOMPARE(run.delete_file(dir + QFile::decodeName(file), true), !refused.contains(file));
        QByteArrayList on_disk;
        for (const QByteArray &file : files) {
            struct stat info;
            if (::lstat((base + file).constData(), &info) == 0)
                on_disk.append(file);
        }
        // Sorted by bytes, which is the order the "left" rows must follow: FE comes before FF.
        std::sort(on_disk.begin(), on_disk.end());
        QCOMPARE(on_disk, left);
        QVERIFY(trashed_names(data_home).isEmpty());
        QVERIFY(ui.messages.isEmpty());
    }

    // A run puts each file into the trash under its own name where it is free and fits, numbered
    // or shortened where not, and its information entry names the file's whole path by its real
    // bytes, URL-encoded, whichever way the path was spelt. "files" are made by their bytes below
    // the test folder, "asked" given to the run in that order (as the listings show them), and the
    // trash then holds "trashed" (by their bytes, sorted), whose Path lines are "paths" after the
    // test folder's.
    void aDeletionRunPutsTheFilesIntoTheTrashAsBefore_data()
    {
        QTest::addColumn<QByteArrayList>("files");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QByteArrayList>("trashed");
        QTest::addColumn<QByteArrayList>("paths");
        // 123 letters of 2 bytes and ".jpg" make 250 bytes. With the 10 bytes of ".trashinfo" that
        // would be 260, more than the usual limit of 255 for one name.
        const QByteArray long_name = QByteArray("\xd1\x84").repeated(123) + ".jpg"; // 250 bytes
        QTest::newRow("a folder of Cyrillic letters")
            << QByteArrayList{"\xd0\x92\xd1\x8b/IMG_1.JPG", "\xd0\x92\xd1\x8b/\xd0\xa4 1.jpg"}
            << QStringList{QStringLiteral("Вы/IMG_1.JPG"), QStringLiteral("Вы/Ф 1.jpg")}
            << QByteArrayList{"IMG_1.JPG", "\xd0\xa4 1.jpg"}
            << QByteArrayList{"%D0%92%D1%8B/IMG_1.JPG", "%D0%92%D1%8B/%D0%A4%201.jpg"};
        QTest::newRow("bytes a URL escapes, a name that is no valid text")
            << QByteArrayList{"a/a%b c#+.jpg", "a/\xff\xfe.jpg"}
            << QStringList{QStringLiteral("a/a%b c#+.jpg"), QFile::decodeName("a/\xff\xfe.jpg")}
            << QByteArrayList{"a%b c#+.jpg", "\xff\xfe.jpg"}
            << QByteArrayList{"a/a%25b%20c%23%2B.jpg", "a/%FF%FE.jpg"};
        // The second x.jpg becomes x.2.jpg, which sorts before x.jpg. "paths" follows the order of
        // "trashed", so b/x.jpg comes first although it was deleted last.
        QTest::newRow("one name from two folders")
            << QByteArrayList{"a/x.jpg", "b/x.jpg"}
            << QStringList{QStringLiteral("a/x.jpg"), QStringLiteral("b/x.jpg")}
            << QByteArrayList{"x.2.jpg", "x.jpg"} << QByteArrayList{"b/x.jpg", "a/x.jpg"};
        // 120 letters are the most that fit: 240 + 4 + 10 = 254 bytes, while 121 would need 256.
        // The name is cut between letters, and the Path line still carries all 123 of them.
        QTest::newRow("a name too long for its information file")
            << QByteArrayList{"a/" + long_name}
            << QStringList{QStringLiteral("a/") + QFile::decodeName(long_name)}
            << QByteArrayList{QByteArray("\xd1\x84").repeated(120) + ".jpg"}
            << QByteArrayList{"a/" + QByteArray("%D1%84").repeated(123) + ".jpg"};
        // Double slashes, "." and ".." must be resolved before the path is recorded, so
        // a/../b/3.jpg is entered as b/3.jpg.
        QTest::newRow("paths spelt with empty and dot parts")
            << QByteArrayList{"a/1.jpg", "a/2.jpg", "b/3.jpg"}
            << QStringList{QStringLiteral("a//1.jpg"), QStringLiteral("a/./2.jpg"),
                           QStringLiteral("a/../b/3.jpg")}
            << QByteArrayList{"1.jpg", "2.jpg", "3.jpg"} << QByteArrayList{"a/1.jpg", "a/2.jpg", "b/3.jpg"};
    }
    void aDeletionRunPutsTheFilesIntoTheTrashAsBefore()
    {
        QFETCH(QByteArrayList, files);
        QFETCH(QStringList, asked);
        QFETCH(QByteArrayList, trashed);
        QFETCH(QByteArrayList, paths);
        const QByteArray base = QFile::encodeName(dir);
        const QByteArray trash = QFile::encodeName(data_home) + "/Trash/";
        // Takes the trashed files, their information files and the source folders away by their
        // bytes, so that undecodable names do not stay behind for the next row.
        const auto take_away = qScopeGuard([&] {
            for (const QByteArray &name : trashed) {
                ::unlink((trash + "files/" + name).constData());
                ::unlink((trash + "info/" + name + ".trashinfo").constData());
            }
            for (const QByteArray &file : files)
                ::rmdir((base + file.left(file.lastIndexOf('/'))).constData());
        });
        for (const QByteArray &file : files) {
            const QByteArray folder = base + file.left(file.lastIndexOf('/'));
            QVERIFY(::mkdir(folder.constData(), 0755) == 0 || errno == EEXIST);
            const int fd = ::open((base + file).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            QVERIFY2(fd >= 0, file.constData());
            ::close(fd);
        }
        FileDeletionRun run;
        for (const QString &path : asked)
            QVERIFY2(run.delete_file(dir + path, true), qPrintable(path));
        // Read by the bytes of the names, which the listings do not show where they are no text.
        QByteArrayList in_trash;
        if (DIR *listing = ::opendir((trash + "files").constData())) {
            while (const dirent *entry = ::readdir(listing))
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    in_trash.append(QByteArray(entry->d_name));
            ::closedir(listing);
        }
        std::sort(in_trash.begin(), in_trash.end());
        QCOMPARE(in_trash, trashed);
        const QRegularExpression date(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"));
        // trashed[i] and paths[i] describe the same file, so both lists of a row must have the
        // same order and length.
        for (qsizetype i = 0; i < trashed.size(); ++i) {
            QByteArray info;
            const int fd = ::open((trash + "info/" + trashed[i] + ".trashinfo").constData(), O_RDONLY);
            if (fd >= 0) {
                info.resize(4096);
                // Cuts the buffer to the bytes read. A failed read returns -1, which qMax turns
                // into 0, so the check below fails on an empty text and not on a negative length.
                info.truncate(qMax<qsizetype>(::read(fd, info.data(), size_t(info.size())), 0));
                ::close(fd);
            }
            // Slashes are left out of the encoding, so the path stays readable as a path while its
            // other special bytes are escaped.
            const QByteArray start
                = "[Trash Info]\nPath=" + base.toPercentEncoding("/") + paths[i] + "\nDeletionDate=";
            QVERIFY2(info.startsWith(start) && info.endsWith('\n'), info.constData());
            // What follows the expected start is the date and one line feed, which chopped(1)
            // removes. The check before it has made sure that the line feed is there.
            QVERIFY2(date.match(QString::fromLatin1(info.mid(start.size()).chopped(1))).hasMatch(),
                     info.constData());
        }
        for (const QByteArray &file : files) {
            struct stat gone;
            QVERIFY2(::lstat((base + file).constData(), &gone) != 0, file.constData());
        }
        QVERIFY(ui.messages.isEmpty());
    }

    // A run finds each folder's trash once; where the trash went meanwhile (emptied by the user
    // with its folders), it is made again and the next file still goes there.
    void aDeletionRunMakesAGoneTrashAgain()
    {
        for (const QString &folder : {QStringLiteral("a"), QStringLiteral("b")})
            QVERIFY(QDir().mkpath(dir + folder));
        for (const char *file : {"a/1.jpg", "a/1.thm", "a/2.jpg", "b/3.jpg"})
            write_file(dir + QLatin1String(file), "photo");
        FileDeletionRun run;
        // This first deletion makes the run find the trash and remember it, which is what the
        // removal below then puts to the test.
        QVERIFY(run.delete_file(dir + QStringLiteral("a/1.jpg"), true));
        QCOMPARE(trashed_names(data_home), (QStringList{QStringLiteral("1.jpg"), QStringLiteral("1.thm")}));
        QVERIFY(QDir(data_home + QStringLiteral("/Trash")).removeRecursively());
        QVERIFY(run.delete_file(dir + QStringLiteral("a/2.jpg"), true));
        QVERIFY(run.delete_file(dir + QStringLiteral("b/3.jpg"), true));
        QCOMPARE(trashed_names(data_home), (QStringList{QStringLiteral("2.jpg"), QStringLiteral("3.jpg")}));
        // Each trashed file has its information file in the new trash as well. The entries of
        // 1.jpg and 1.thm went with the old one and must not come back.
        QCOMPARE(QDir(data_home + QStringLiteral("/Trash/info")).entryList(QDir::Files),
                 (QStringList{QStringLiteral("2.jpg.trashinfo"), QStringLiteral("3.jpg.trashinfo")}));
        QVERIFY(QDir(dir + QStringLiteral("a")).isEmpty() && QDir(dir + QStringLiteral("b")).isEmpty());
        QVERIFY(ui.messages.isEmpty());
    }

    // A run looks for the standard pictures once: they stay, by their own folder and through a
    // link to it, and so does their folder itself after a file beside it, while the run's other
    // files go.
    void aDeletionRunLeavesTheStandardPictures()
    {
        QVERIFY(QDir().mkpath(dir + QStringLiteral("___Lib/_STD_")));
        use_library_folder(dir + QStringLiteral("___Lib/"));
        // The library folder is a global setting that outlives the test, so the guard clears it
        // even when a check below fails.
        const auto no_library = qScopeGuard([] { use_library_folder(QString()); });
        QVERIFY(QDir().mkpath(dir + QStringLiteral("a")));
        // A second way to the same folder: comparing the paths as text would not recognise
        // std/000_blank.jpg as a standard picture.
        QVERIFY(QFile::link(dir + QStringLiteral("___Lib/_STD_"), dir + QStringLiteral("std")));
        for (const char *file : {"a/1.jpg", "___Lib/_STD_/000_blank.jpg", "a/2.jpg", "___Lib/3.jpg"})
            write_file(dir + QLatin1String(file), "picture");
        // The refused files stand between ordinary ones, so the run must neither stop at a refusal
        // nor forget which folder is protected. ___Lib/3.jpg shows that the library folder around
        // it has no such protection.
        FileDeletionRun run;
        QVERIFY(run.delete_file(dir + QStringLiteral("a/1.jpg"), true));
        QVERIFY(!run.delete_file(dir + QStringLiteral("___Lib/_STD_/000_blank.jpg"), true));
        QVERIFY(!run.delete_file(dir + QStringLiteral("std/000_blank.jpg"), true));
        QVERIFY(run.delete_file(dir + QStringLiteral("a/2.jpg"), true));
        QVERIFY(run.delete_file(dir + QStringLiteral("___Lib/3.jpg"), true));
        QVERIFY(!run.delete_file(dir + QStringLiteral("___Lib/_STD_"), false));
        QVERIFY(QFileInfo::exists(dir + QStringLiteral("___Lib/_STD_/000_blank.jpg")));
        QCOMPARE(trashed_names(data_home),
                 (QStringList{QStringLiteral("1.jpg"), QStringLiteral("2.jpg"), QStringLiteral("3.jpg")}));
    }

    // A trash that cannot take the file refuses at once and keeps it; a name too long to carry the
    // ".trashinfo" beside it still goes, under a shortened name. Run in a child that is killed at
    // the deadline, so that a trash going round without end fails the case instead of the run.
    void theTrashNeverHangs_data()
    {
        // An empty state means a usable trash. The other three spoil a different part of it:
        // "info" is a plain file, "info" cannot be written to, or "files" cannot be written to.
        QTest::addColumn<QString>("trash_state");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("trashed");
        const QString long_name = QString(123, QChar(0x0444)) + QStringLiteral(".jpg"); // 250 bytes
        QTest::newRow("plain") << "" << "photo.jpg" << true;
        QTest::newRow("name too long for its information file") << "" << long_name << true;
        QTest::newRow("info is no folder") << "info is a file" << "photo.jpg" << false;
        QTest::newRow("info not writable") << "info read-only" << "photo.jpg" << false;
        QTest::newRow("files not writable") << "files read-only" << "photo.jpg" << false;
    }
    void theTrashNeverHangs()
    {
        QFETCH(QString, trash_state);
        QFETCH(QString, name);
        QFETCH(bool, trashed);
        const QString trash = data_home + QStringLiteral("/Trash");
        if (trash_state.endsWith(QStringLiteral("read-only")) && ::geteuid() == 0)
            QSKIP("a read-only folder does not stop the superuser");
        // The trash is built here, before the call, so that its parts can be spoilt one by one;
        // otherwise it would be created in good order on first use.
        QVERIFY(QDir().mkpath(trash + QStringLiteral("/files")));
        if (trash_state == QStringLiteral("info is a file"))
            write_file(trash + QStringLiteral("/info"), "not a folder");
        else
            QVERIFY(QDir().mkpath(trash + QStringLiteral("/info")));
        if (trash_state == QStringLiteral("info read-only"))
            QVERIFY(::chmod(QFile::encodeName(trash + QStringLiteral("/info")).constData(), 0500) == 0);
        if (trash_state == QStringLiteral("files read-only"))
            QVERIFY(::chmod(QFile::encodeName(trash + QStringLiteral("/files")).constData(), 0500) == 0);
        const QString photo = dir + name;
        write_file(photo, "user's photo");

        // The child reports 1 or 0 for the answer of move_to_trash. The modes are restored right
        // after it and before any check, so a failed case leaves no locked folder in the trash.
        const int result = run_in_child([&photo] { return move_to_trash(photo) ? 1 : 0; }, 30);
        ::chmod(QFile::encodeName(trash + QStringLiteral("/info")).constData(), 0700);
        ::chmod(QFile::encodeName(trash + QStringLiteral("/files")).constData(), 0700);
        // Checked first, so that a child that had to be killed is reported as a hang and not as a
        // wrong answer.
        QVERIFY2(result != child_timed_out, "the trash went on without end");
        QCOMPARE(result, trashed ? 1 : 0);
        QCOMPARE(QFileInfo::exists(photo), !trashed);
        if (trashed) {
            const QStringList files = trashed_names(data_home);
            QCOMPARE(files.size(), 1);
            QVERIFY(files.first().endsWith(QStringLiteral(".jpg")));
            // The 10 is the length of ".trashinfo": the name in the trash has to leave room for it
            // within 255 bytes.
            QVERIFY(QFile::encodeName(files.first()).size() + 10 <= 255);
            QCOMPARE(file_bytes(trash + QStringLiteral("/files/") + files.first()), QByteArray("user's photo"));
            const QByteArray info = file_bytes(trash + QStringLiteral("/info/") + files.first()
                                               + QStringLiteral(".trashinfo"));
            QVERIFY(info.startsWith("[Trash Info]\nPath="));
            QVERIFY(info.contains("\nDeletionDate="));
            QCOMPARE(QUrl::fromPercentEncoding(info.split('\n').at(1).mid(5)), photo);
        } else {
            QCOMPARE(file_bytes(photo), QByteArray("user's photo"));
            QVERIFY(trashed_names(data_home).isEmpty());
            // A refused file must leave no information entry behind, or the trash would list a
            // file it does not hold. With "info" as a plain file there is no folder to look into.
            if (QFileInfo(trash + QStringLiteral("/info")).isDir())
                QVERIFY(QDir(trash + QStringLiteral("/info")).isEmpty());
        }
    }

    void trashedNamesNeverReplaceEachOther()
    {
        for (int i = 0; i < 3; ++i) {
            // The contents tell the three files apart: same.jpg holds "0", same.2.jpg holds "1"
            // and same.3.jpg holds "2". The numbering starts at 2 because the first file keeps its
            // plain name.
            write_file(dir + QStringLiteral("same.jpg"), QByteArray::number(i));
            QVERIFY(move_to_trash(dir + QStringLiteral("same.jpg")));
        }
        QCOMPARE(trashed_names(data_home),
                 (QStringList{QStringLiteral("same.2.jpg"), QStringLiteral("same.3.jpg"), QStringLiteral("same.jpg")}));
        QCOMPARE(file_bytes(data_home + QStringLiteral("/Trash/files/same.3.jpg")), QByteArray("2"));
    }

    // The connect page's deletion: to the trash and nowhere else, whatever the trash setting, and
    // never a standard picture; the companion goes only after its file.
    void trashingWithTheCompanionGoesOnlyToTheTrash()
    {
        // The setting that makes other deletions final is switched on purpose to show that this
        // function does not follow it.
        program_settings().delete_to_recycle_bin = false;
        const QString clip = dir + QStringLiteral("MVI_0002.AVI");
        write_file(clip, "clip");
        write_file(dir + QStringLiteral("MVI_0002.Thm"), "thumb");
        QVERIFY(trash_file_with_companion(clip));
        QVERIFY(!QFileInfo::exists(clip));
        QCOMPARE(trashed_names(data_home),
                 (QStringList{QStringLiteral("MVI_0002.AVI"), QStringLiteral("MVI_0002.Thm")}));

        // Only the companion exists here. Moving it although its picture could not be trashed
        // would separate a file from a picture that was never deleted, so it has to stay.
        write_file(dir + QStringLiteral("gone.thm"), "thumb");
        QVERIFY(!trash_file_with_companion(dir + QStringLiteral("gone.jpg")));
        QVERIFY(QFileInfo::exists(dir + QStringLiteral("gone.thm")));

        QVERIFY(QDir().mkpath(dir + QStringLiteral("___Lib/_STD_")));
        const QString blank = dir + QStringLiteral("___Lib/_STD_/000_blank.jpg");
        write_file(blank, "blank");
        QVERIFY(!trash_file_with_companion(blank));
        QVERIFY(QFileInfo::exists(blank));
        QVERIFY(ui.messages.isEmpty());
    }

    void missingFileLeavesTheCompanionAlone()
    {
        // The same rule for the ordinary deletion: when the file itself is not deleted, the
        // companion is not touched.
        write_file(dir + QStringLiteral("gone.thm"), "thumb");
        QVERIFY(!delete_file_with_companion(dir + QStringLiteral("gone.jpg")));
        QVERIFY(QFileInfo::exists(dir + QStringLiteral("gone.thm")));
    }

    void withoutCompanionSwitchTheCompanionStays()
    {
        write_file(dir + QStringLiteral("a.jpg"), "a");
        write_file(dir + QStringLiteral("a.THM"), "t");
        // The second argument decides about the companion. With false the file goes alone,
        // although a.THM would fit it.
        QVERIFY(delete_file_to_recycle_bin(dir + QStringLiteral("a.jpg"), false));
        QVERIFY(QFileInfo::exists(dir + QStringLiteral("a.THM")));
    }

    void standardPicturesAreNeverDeleted()
    {
        QVERIFY(QDir().mkpath(dir + QStringLiteral("___Lib/_STD_")));
        // A call for a single file protects the folder _STD_ just as a run does, and the refusal
        // comes back as false.
        const QString blank = dir + QStringLiteral("___Lib/_STD_/000_blank.jpg");
        write_file(blank, "blank");
        QVERIFY(!delete_file_with_companion(blank));
        QVERIFY(QFileInfo::exists(blank));
    }

    void refusedTrashAsksBeforeDeletingForGood()
    {
        // A plain file where the trash folder should be: the trash cannot take anything.
        write_file(data_home + QStringLiteral("/Trash"), "not a folder");
        const QString photo = dir + QStringLiteral("keep.jpg");
        write_file(photo, "user's photo");

        ui.message_answer = false;
        // With "no" as the answer the file has to survive a trash that failed. Deleting for good
        // needs an explicit "yes".
        QVERIFY(!delete_file_with_companion(photo));
        QVERIFY(QFileInfo::exists(photo));
        QCOMPARE(ui.messages.size(), 1); // asked once, not again on the retry
        QVERIFY(ui.messages.first().text.contains(photo));
        QVERIFY(ui.messages.first().text.contains(QStringLiteral("корзину")));
        // Nothing was left beside the file or in the current folder.
        QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("keep.jpg")});
        // Had the trash folder come out as an empty path, "files/" would be taken relative to the
        // current folder and the photo would land there.
        QVERIFY(!QFileInfo::exists(QDir::current().filePath(QStringLiteral("files/keep.jpg"))));

        ui.messages.clear();
        ui.message_answer = true;
        // The same photo with "yes": it is deleted for good after a single question, although the
        // trash still cannot take it.
        QVERIFY(remove_file(photo));
        QVERIFY(!QFileInfo::exists(photo));
        QCOMPARE(ui.messages.size(), 1);
    }

    void trashSwitchedOffDeletesOutright()
    {
        program_settings().delete_to_recycle_bin = false;
        const QString photo = dir + QStringLiteral("x.jpg");
        write_file(photo, "x");
        QVERIFY(remove_file(photo));
        QVERIFY(!QFileInfo::exists(photo));
        QVERIFY(trashed_names(data_home).isEmpty());
        // The file is already gone, so a second deletion reports failure; a missing file does not
        // count as deleted.
        QVERIFY(!remove_file(photo));
    }

    void makingAFileWritable()
    {
        const QString path = dir + QStringLiteral("ro.jpg");
        write_file(path, "ro");
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser));

        // Refused at the first question: nothing changes.
        ui.message_answer = false;
        // The first argument allows the question. The answer is "no", so the function fails, the
        // file keeps its mode, and the second question is not put.
        QVERIFY(!make_file_writable(true, path));
        QVERIFY(!(QFile::permissions(path) & QFileDevice::WriteOwner));
        QCOMPARE(ui.messages.size(), 1);

        // Agreed, then "no" to further warnings: they stop for the run.
        ui.messages.clear();
        ui.message_answer = true;
        // One prepared answer serves both questions: yes, change the file, and yes, keep warning.
        // That makes two messages and leaves ask_before_unprotect on.
        QVERIFY(make_file_writable(true, path));
        QVERIFY(QFile::permissions(path) & QFileDevice::WriteOwner);
        QCOMPARE(ui.messages.size(), 2);
        QCOMPARE(ui.messages.first().text,
                 QStringLiteral("Файл только для чтения\nИзменить на возможность записи/удаления?"));
        QVERIFY(program_settings().ask_before_unprotect); // the second answer was yes

        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        ui.messages.clear();
        // With false the file is made writable without a question, so the read-only mode was set
        // again just before to give the call something to do.
        QVERIFY(make_file_writable(false, path));
        QVERIFY(ui.messages.isEmpty());
        QVERIFY(make_file_writable(true, path)); // writable already: no question
        QVERIFY(ui.messages.isEmpty());
    }

    void stopAskingAboutReadOnlyFiles()
    {
        const QString path = dir + QStringLiteral("ro2.jpg");
        write_file(path, "ro");
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        // First question yes, second (keep warning?) no.
        ui.message_answers = {true, false};
        QVERIFY(make_file_writable(true, path));
        QVERIFY(!program_settings().ask_before_unprotect);
    }

    // A read-only file in a read-only folder of the user's (a copy from a CD) is deleted, to the
    // trash or outright, as a read-only file is: the folder is opened for it and gets its mode back.
    // In a read-only folder that is not the user's the file stays, with its own mode and its
    // folder's as they were, and nobody is asked to delete for good what the trash did not take.
    void aFileInAReadOnlyFolderOfTheUsersIsDeleted_data()
    {
        QTest::addColumn<bool>("to_trash");
        QTest::addColumn<bool>("users_folder");
        QTest::newRow("to the trash, the user's folder") << true << true;
        QTest::newRow("to the trash, another's folder") << true << false;
        QTest::newRow("outright, the user's folder") << false << true;
        QTest::newRow("outright, another's folder") << false << false;
    }
    void aFileInAReadOnlyFolderOfTheUsersIsDeleted()
    {
        QFETCH(bool, to_trash);
        QFETCH(bool, users_folder);
        // Giving the folder to someone else takes root's rights, so these rows run only there.
        if (!users_folder && ::geteuid() != 0)
            QSKIP("a folder of another user is made by root");
        QTemporaryDir open_dir;
        QVERIFY(open_dir.isValid());
        const QByteArray base = QFile::encodeName(open_dir.path());
        // A QTemporaryDir is created for its owner alone. The plain user must be able to pass
        // through it to reach the folder and the trash, hence a separate directory opened with
        // 0755.
        QCOMPARE(::chmod(base.constData(), 0755), 0);
        const QString folder = open_dir.path() + QStringLiteral("/CD");
        const QString photo = folder + QStringLiteral("/CD_0001.jpg");
        const QString trash_home = open_dir.path() + QStringLiteral("/data");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(trash_home));
        write_file(photo, "photo");
        QVERIFY(give_to_plain_user(QFile::encodeName(trash_home)));
        // The photo belongs to the plain user in all rows; only the owner of the folder changes.
        // What decides here is whether that user may change the folder's mode, since removing a
        // name needs write permission on the folder.
        QVERIFY(give_to_plain_user(QFile::encodeName(photo)));
        if (users_folder)
            QVERIFY(give_to_plain_user(QFile::encodeName(folder)));
        // The modes are taken away last, after the files are written and handed over, because a
        // locked folder would stand in the way of that preparation.
        QCOMPARE(::chmod(QFile::encodeName(photo).constData(), 0444), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
        // Declared after open_dir and therefore run before its destructor, which could otherwise
        // fail to remove the photo from a locked folder.
        const auto writable_again = qScopeGuard([folder] { ::chmod(QFile::encodeName(folder).constData(), 0755); });

        // Whether the file went, and twice the messages shown.
        const int result = run_as_plain_user([&] {
            qputenv("XDG_DATA_HOME", trash_home.toUtf8());
            program_settings().delete_to_recycle_bin = to_trash;
            ui.clear();
            // "Yes" is prepared on purpose: if a question were put in another user's folder, it
            // would be agreed to, and the message would show in the result.
            ui.message_answer = true;
            const bool deleted = delete_file_with_companion(photo);
            // One number carries both facts: 1 is deleted without a message, 0 is kept without a
            // message, and 3 would be deleted after one question.
            return (deleted ? 1 : 0) + 2 * int(ui.messages.size());
        });
        QCOMPARE(result, users_folder ? 1 : 0);
        QCOMPARE(QFileInfo::exists(photo), !users_folder);
        QCOMPARE(trashed_names(trash_home), to_trash && users_folder ? QStringList{QStringLiteral("CD_0001.jpg")}
                                                                     : QStringList());
        struct stat info;
        // The mode has to be 0555 again in all rows: opened for the deletion and closed
        // afterwards, or left untouched in a folder the user does not own.
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0555));
        if (!users_folder) {
            // A deletion that fails must also undo what it did to the file, so the photo is
            // read-only as before.
            QCOMPARE(::stat(QFile::encodeName(photo).constData(), &info), 0);
            QCOMPARE(info.st_mode & 0777, mode_t(0444));
        }
    }

    void unwritableMissingFileIsReported()
    {
        QVERIFY(!make_file_writable(false, dir + QStringLiteral("missing.jpg")));
        QCOMPARE(ui.message_texts(),
                 QStringList{QStringLiteral("Не удалось изменить права на запись файла")});
        ui.messages.clear();
        // The setting silences the message only. The call still returns false, so callers have to
        // look at the result and cannot rely on the user having been told.
        program_settings().file_messages_on = false;
        QVERIFY(!make_file_writable(false, dir + QStringLiteral("missing.jpg")));
        QVERIFY(ui.messages.isEmpty());
    }
};

// Runs without a GUI application, which is enough because the message window is replaced by
// FakeUserInterface.
QTEST_GUILESS_MAIN(TestFileOperations)
#include "tst_fileoperations.moc"
