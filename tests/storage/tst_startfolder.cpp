/*
 * Checks how a command line and a START.pth file become the program's folders.
 * start_folders_from_arguments works out a StartFolders value, album_folder_from_start_path picks
 * the Album folder from it, and setup_program_paths puts the result into the shared folders and
 * the current archive. Most tests are tables: a slot ending in _data fills the rows and the slot
 * of the same name runs once for each. The later tests cover finding the Album from an information
 * file's path, matching folder names in another case, and writing and reading lines of text.
 */
#include <QtTest>

#include "infofilefixture.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/programconstants.h"
#include "storage/archivefiles.h"

using namespace infofile_fixture;

// The Album folder at start: the command line, "START.pth", the folders derived from them, and
// the Album folder of an information file.

namespace {
// Copies the shared folders and the standard folder's text when it is made and puts them back when
// it goes out of scope. A failed QCOMPARE returns from the test at once, so a restore written at
// the end of the test body would be skipped; the destructor still runs. Declare it before anything
// that changes these values.
struct SavedStartState
{
    ArchiveFolders folders = archive_folders();
    QString standard = standard_folder_text;

    ~SavedStartState()
    {
        set_archive_folders(folders);
        standard_folder_text = standard;
    }
};
} // namespace

class TestStartFolder : public QObject
{
    Q_OBJECT
private slots:
    // Qt runs this before each test function and each row of a table. textFileLines counts the
    // recorded messages at its end.
    void init() { record_messages(); }

    // The rows leave out the program's own name, which the test puts in front.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("start"); // "" for the current folder
        QTest::addColumn<QString>("named_file"); // "" when none
        QTest::newRow("one folder") << QStringList{QStringLiteral("/x/A")} << QStringLiteral("/x/A/")
                                    << QString();
        QTest::newRow("one folder with separator")
            << QStringList{QStringLiteral("/x/A/")} << QStringLiteral("/x/A/") << QString();
        QTest::newRow("doubled separators")
            << QStringList{QStringLiteral("/x//A")} << QStringLiteral("/x/A/") << QString();
        // The start folder comes from the first argument and the file from the second, so the two
        // may lie in different folders.
        QTest::newRow("folder and file") << QStringList{QStringLiteral("/x/A"), QStringLiteral("/x/B/MY.klv")}
                                         << QStringLiteral("/x/A/") << QStringLiteral("/x/B/MY.klv");
        // With three arguments none is used, not even the first: the current folder is expected
        // and no file counts as named.
        QTest::newRow("three arguments")
            << QStringList{QStringLiteral("/x/A"), QStringLiteral("/x/B/MY.klv"), QStringLiteral("/x/C")}
            << QString() << QString();
        QTest::newRow("none") << QStringList{} << QString() << QString();
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, start);
        QFETCH(QString, named_file);
        const SavedStartState saved;
        // The first element stands for the program's name, as in QCoreApplication::arguments(), so
        // a row's own arguments begin at index 1.
        const StartFolders folders = start_folders_from_arguments(
            QStringList{QStringLiteral("kelvara")} + arguments, QDir::currentPath());
        // QDir::currentPath() has no closing separator except at the root, while the folders
        // compared here end with one.
        const QString expected = start.isEmpty() ? QDir::currentPath() + QStringLiteral("/") : start;
        QCOMPARE(folders.start_folder, expected);
        QCOMPARE(folders.library_folder, expected + QStringLiteral("___Lib/"));
        QCOMPARE(folders.info_file_named, named_file.isEmpty() ? 0 : 1);
        // The values below are fixed texts for /x/B/MY.klv, the one file the table names. A row
        // with a file in another folder needs them changed.
        if (!named_file.isEmpty()) {
            QCOMPARE(folders.named_info_file, named_file);
            QCOMPARE(folders.named_info_folder, QStringLiteral("/x/B/"));
            // Derived from the named file's folder and not from the start folder: for "folder and
            // file" the library is /x/A/___Lib/ while the small photos are below /x/B/___Lib/.
            QCOMPARE(folders.named_small_photo_dir, QStringLiteral("/x/B/___Lib/_SPH_/"));
            QCOMPARE(folders.info_file_name, QStringLiteral("MY.klv"));
        } else {
            QCOMPARE(folders.info_file_name, QString());
        }
        // The rule changes none of the program's folders.
        QCOMPARE(archive_folders().library_folder, saved.folders.library_folder);
        QCOMPARE(archive_folders().info_file_name, saved.folders.info_file_name);
    }

    // The current folder is a parameter of the function, so these rows use a made-up /w and the
    // process never has to change its own folder.
    void relativeArgumentsFollowTheCurrentFolder_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("named_file"); // "" when none
        QTest::newRow("a relative folder")
            << QStringList{QStringLiteral("A")} << QStringLiteral("/w/A/") << QString();
        QTest::newRow("a relative folder and file")
            << QStringList{QStringLiteral("A"), QStringLiteral("B/MY.klv")} << QStringLiteral("/w/A/")
            << QStringLiteral("/w/B/MY.klv");
        QTest::newRow("none: the current folder") << QStringList{} << QStringLiteral("/w/") << QString();
    }
    void relativeArgumentsFollowTheCurrentFolder()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, start);
        QFETCH(QString, named_file);
        const StartFolders folders = start_folders_from_arguments(
            QStringList{QStringLiteral("kelvara")} + arguments, QStringLiteral("/w"));
        QCOMPARE(folders.start_folder, start);
        QCOMPARE(folders.library_folder, start + QStringLiteral("___Lib/"));
        // A row without a file expects QString(), which QCOMPARE treats as equal to any empty
        // text.
        QCOMPARE(folders.named_info_file, named_file);
    }

    // An empty argument is not the same as a missing one: without arguments the current folder is
    // taken, but with an empty first argument both folders stay empty.
    void emptyFirstArgumentGivesNoFolder()
    {
        const SavedStartState saved;
        const StartFolders folders = start_folders_from_arguments(
            QStringList{QStringLiteral("kelvara"), QString()}, QDir::currentPath());
        QCOMPARE(folders.start_folder, QString());
        // The library folder must not become a bare "___Lib/", which would be relative to wherever
        // the program runs.
        QCOMPARE(folders.library_folder, QString());
    }

    // Goes through the whole start with a folder A and a file in B. The Album, its parent and its
    // small photos then follow B, while the library and the standard pictures stay with A.
    void namedInformationFileMakesItsFolderTheAlbum()
    {
        const SavedStartState saved;
        FixtureAlbum album;
        const QString a = album.base() + QStringLiteral("A");
        const QString b = album.base() + QStringLiteral("B/MY.klv");
        const StartFolders folders
            = start_folders_from_arguments(QStringList{QStringLiteral("kelvara"), a, b}, QDir::currentPath());
        QVERIFY(!folders.start_folder.isEmpty());
        ArchiveFolders given;
        given.library_folder = folders.library_folder;
        given.info_file_name = folders.info_file_name;
        // This is still the Album by the start folder, A; the named file moves it to B only in
        // setup_program_paths.
        given.album_folder = album_folder_from_start_path(folders.start_folder);
        setup_program_paths(given, folders);
        QCOMPARE(archive_folders().album_folder, album.base() + QStringLiteral("B/"));
        QCOMPARE(archive_folders().library_folder, album.base() + QStringLiteral("A/___Lib/"));
        QCOMPARE(archive_folders().info_file_name, QStringLiteral("MY.klv"));
        const VIC2_BASE &archive = current_archive();
        QCOMPARE(archive.root_dir, album.base() + QStringLiteral("B/"));
        QCOMPARE(archive.small_photo_dir, album.base() + QStringLiteral("B/___Lib/_SPH_/"));
        QCOMPARE(archive.standard_dir, album.base() + QStringLiteral("A/___Lib/_STD_/"));
        QCOMPARE(archive.root_parent_dir, album.base());
        // The Album's own library is below B, unlike library_folder above, which stays below A.
        // Code that needs one must not take the other.
        QCOMPARE(archive_folder_keys().album_library_folder, album.base() + QStringLiteral("B/___Lib/"));
        // SavedStartState keeps the folders and the standard text but not the current archive, so
        // that is cleared separately.
        clear_current_archive();
    }

    // The folders are a value: asking twice gives the same folders and changes nothing.
    void theCommandLineGivesOneValue()
    {
        const SavedStartState saved;
        const StartFolders first = start_folders_from_command_line();
        // Without this check two equal but empty values would pass the comparison below.
        QVERIFY(!first.start_folder.isEmpty());
        QCOMPARE(start_folders_from_command_line(), first);
        QCOMPARE(archive_folders().library_folder, saved.folders.library_folder);
    }

    // In the contents "@" stands for the temporary folder, whose path is known only when the test
    // runs. "@/Other/" thus becomes an absolute path to Other in that folder.
    void startPathFile_data()
    {
        QTest::addColumn<QByteArray>("content"); // null: no file
        QTest::addColumn<QString>("folder"); // below the temporary folder; "" the start folder
        QTest::newRow("LF") << QByteArray("@/Other/\n") << QStringLiteral("Other/");
        // Just the first line counts, and the CR before its LF is not part of the name.
        QTest::newRow("CRLF") << QByteArray("@/Other/\r\nsecond line\r\n") << QStringLiteral("Other/");
        QTest::newRow("no final separator") << QByteArray("@/Other\r\n") << QStringLiteral("Other/");
        QTest::newRow("no line end") << QByteArray("@/Other") << QStringLiteral("Other/");
        QTest::newRow("doubled separators")
            << QByteArray("@//Other//Deeper\n") << QStringLiteral("Other/Deeper/");
        // A path that is not absolute starts from the folder START.pth lies in, not from the
        // process's current folder.
        QTest::newRow("relative to the start folder") << QByteArray("Sub\n") << QStringLiteral("Start/Sub/");
        QTest::newRow("cp1251 name") << QByteArray("@/\xC0\xEB\xFC\xE1\xEE\xEC\n")
                                     << QStringLiteral("Альбом/");
        // An empty first line means the start folder; the path on the second line is not tried.
        QTest::newRow("empty first line") << QByteArray("\r\n@/Other\r\n") << QString();
        // QByteArray("") is empty but not null, so a file of no bytes is written. The null
        // QByteArray() in the next row writes no file. Both end at the start folder.
        QTest::newRow("empty file") << QByteArray("") << QString();
        QTest::newRow("no file") << QByteArray() << QString();
    }

    void startPathFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, folder);
        FixtureAlbum album;
        const QString start = album.base() + QStringLiteral("Start/");
        QVERIFY(QDir().mkpath(start));
        if (!content.isNull()) {
            QByteArray bytes = content;
            QByteArray base = album.base().toUtf8();
            // Drops the closing separator, since the rows write their own after "@". Otherwise
            // "@/Other" would hold a doubled one, which has a row of its own.
            base.chop(1);
            bytes.replace('@', base);
            QVERIFY(put_file(start + QStringLiteral("START.pth"), bytes));
        }
        const QString expected = folder.isEmpty() ? start : album.base() + folder;
        QCOMPARE(album_folder_from_start_path(start), expected);
    }

    // The level is 0 for a file outside the library and higher inside it, but it is not a plain
    // count of folders: a file in Backup has 1, like one directly in the library, while a dated
    // copy has 2.
    void albumFolderOfAnInformationFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("root");
        QTest::addColumn<int>("level");
        QTest::newRow("in the Album")
            << QStringLiteral("/x/ALBUM/ZELVO.KLV") << QStringLiteral("/x/ALBUM/") << 0;
        QTest::newRow("in the library")
            << QStringLiteral("/x/ALBUM/___Lib/Zelvo.klv") << QStringLiteral("/x/ALBUM/") << 1;
        QTest::newRow("library in upper case")
            << QStringLiteral("/x/ALBUM/___LIB/ZELVO.KLV") << QStringLiteral("/x/ALBUM/") << 1;
        QTest::newRow("dated copy") << QStringLiteral("/x/ALBUM/___Lib/_архив_KLV_/2024_01_01.klv")
                                    << QStringLiteral("/x/ALBUM/") << 2;
        QTest::newRow("backup") << QStringLiteral("/x/ALBUM/___Lib/Backup/Backup__07.klv")
                                << QStringLiteral("/x/ALBUM/") << 1;
        // The whole folder name has to match, so my___Lib is an ordinary Album folder.
        QTest::newRow("a name that only contains the library's")
            << QStringLiteral("/x/my___Lib/Zelvo.klv") << QStringLiteral("/x/my___Lib/") << 0;
    }

    // Both functions are asked about the same path because their answers belong together: at level
    // 0 the root is the file's own folder, at a higher level it is the folder that holds the
    // library.
    void albumFolderOfAnInformationFile()
    {
        QFETCH(QString, path);
        QFETCH(QString, root);
        QFETCH(int, level);
        QCOMPARE(archive_root_of(path), root);
        QCOMPARE(lib_folder_level(path), level);
    }

    void foldersOfAnotherCaseAreUsed()
    {
        FixtureAlbum album;
        const QString other = album.base() + QStringLiteral("Other/");
        QVERIFY(QDir().mkpath(other + QStringLiteral("___LIB/_sph_")));
        // The answer has the spelling found on disk, not the one asked for, and ends with a
        // separator.
        QCOMPARE(child_folder(other, QStringLiteral("___Lib/")), other + QStringLiteral("___LIB/"));
        // The parent may be given without its closing separator.
        QCOMPARE(child_folder(other + QStringLiteral("___LIB"), QStringLiteral("_SPH_")),
                 other + QStringLiteral("___LIB/_sph_/"));
        // When no folder matches in any case, the name comes back as it was asked for.
        QCOMPARE(child_folder(other, QStringLiteral("New")), other + QStringLiteral("New/"));
        // The exact spelling wins when both exist.
        QCOMPARE(child_folder(album.album(), QStringLiteral("___Lib")), album.library());
        QCOMPARE(parent_of_folder(QStringLiteral("/x/B/")), QStringLiteral("/x/"));
        // The root has no parent, and the answer is empty rather than "/" again.
        QCOMPARE(parent_of_folder(QStringLiteral("/")), QString());
    }

    // write_lines_to_file returns the number of lines written, 0 when it fails.
    void textFileLines()
    {
        FixtureAlbum album;
        const QString path = album.base() + QStringLiteral("lines.txt");
        QCOMPARE(write_lines_to_file(
                     path, QStringList{QStringLiteral("Первая"), QString(), QStringLiteral("третья")}),
                 3);
        // Each line, the last one too, ends with a bare LF, and an empty line is just that LF. A
        // Cyrillic letter takes one byte.
        QCOMPARE(file_bytes(path), QByteArray("\xCF\xE5\xF0\xE2\xE0\xFF\n\n\xF2\xF0\xE5\xF2\xFC\xFF\n"));
        QCOMPARE(first_line_of_file(path), QStringLiteral("Первая"));
        QCOMPARE(first_line_of_file(album.base() + QStringLiteral("missing.txt")), QString());
        // A missing folder is not made for the file; the write fails.
        QCOMPARE(write_lines_to_file(album.base() + QStringLiteral("no/such/folder.txt"),
                                     QStringList{QStringLiteral("x")}),
                 0);
        // A letter the file cannot hold: nothing is written, the old file stays.
        QCOMPARE(write_lines_to_file(path, QStringList{QStringLiteral("李")}), 0);
        QCOMPARE(first_line_of_file(path), QStringLiteral("Первая"));
        // Two writes failed above, yet one message is expected for the whole test.
        QCOMPARE(message_texts().size(), 1);
    }
};

// Runs the tests under a QCoreApplication, with no window system. The .moc file is included below
// because a Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestStartFolder)
#include "tst_startfolder.moc"
