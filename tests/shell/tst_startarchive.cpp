/*
 * Runs the start of the program on temporary folders: the Album folder is found from the arguments
 * or START.pth, the information file is read from there or from ___Lib, and a new archive is set
 * up when there is none or it is refused. The order is fixed: read_start_path_from sets the
 * folders, load_start_archive reads, and write_new_archive may then write a new Album. A
 * StartArchive does the first two once only, so init makes a new one together with a clean program
 * state. Results are read from the global archive, the recorded messages and the files on disk.
 */
#include <QtTest>

#include "archive/archiveerasing.h"
#include "archive/archivefolders.h"
#include "archive/standardrows.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "programstate.h"
#include "shell/startarchive.h"
#include "startfixture.h"
#include "storage/archivefiles.h"
#include "storage/infofile.h"
#include "storage/infofileblocks.h"
#include "texts/catalogue_texts.h"

class TestStartArchive : public QObject
{
    Q_OBJECT

private:
    // Remembers that the folder and the archive were read, as well as the path and any refused
    // copy, so one object stands for one run of the program.
    std::unique_ptr<StartArchive> start_archive; // a new start for every case

    // The file is closed when the function ends, so the bytes are on disk for the code under test.
    // A failed check here leaves only this helper; the case is marked as failed but its caller
    // goes on.
    static void write_text(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void init()
    {
        reset_program_state();
        start_archive = std::make_unique<StartArchive>();
        record_messages();
    }

    void start_folder_data()
    {
        QTest::addColumn<QString>("start_pth"); // "-" no file
        QTest::addColumn<QString>("expected_sub"); // the Album folder below the temporary folder
        QTest::newRow("no START.pth") << "-"
                                      << "";
        // Only the first line counts: although a folder stands on the second, the start folder is
        // used.
        QTest::newRow("empty first line") << "\nother/"
                                          << "";
        QTest::newRow("line with a final separator") << "{root}/target/\n"
                                                     << "target";
        QTest::newRow("line without a final separator") << "{root}/target\n"
                                                        << "target";
        // Repeated separators and the carriage return must all go, leaving root/target/ with a
        // single final separator.
        QTest::newRow("doubled separators and CRLF") << "{root}//target//\r\n"
                                                     << "target";
    }
    void start_folder()
    {
        QFETCH(QString, start_pth);
        QFETCH(QString, expected_sub);
        QTemporaryDir dir;
        // Resolved once, so the string comparisons below do not depend on links in the path of the
        // temporary folder.
        const QString root = QDir(dir.path()).canonicalPath();
        QVERIFY(QDir(root).mkpath(QStringLiteral("start")));
        QVERIFY(QDir(root).mkpath(QStringLiteral("target")));
        // Ends with a separator because it is also the expected Album folder when START.pth is
        // missing or its first line is empty.
        const QString start = root + QStringLiteral("/start/");
        // The real folder is known only at run time, so the rows carry {root} and it is filled in
        // here.
        if (start_pth != QStringLiteral("-"))
            write_text(start + QStringLiteral("START.pth"),
                       start_pth.replace(QStringLiteral("{root}"), root).toUtf8());

        // The list has the form of program arguments: the program's name first, then the start
        // folder.
        QCOMPARE(start_archive->read_start_path_from({QStringLiteral("kelvara"), start}), 1);
        const QString expected
            = expected_sub.isEmpty() ? start : root + QLatin1Char('/') + expected_sub + QLatin1Char('/');
        QCOMPARE(archive_folders().album_folder, expected);
        QCOMPARE(archive_folders().library_folder, expected + QStringLiteral("___Lib/"));
        // Read once per run: a second call keeps the folder.
        QCOMPARE(start_archive->read_start_path_from({QStringLiteral("kelvara"), root}), 1);
        QCOMPARE(archive_folders().album_folder, expected);
    }

    void current_folder_without_arguments()
    {
        QTemporaryDir dir;
        const QString root = QDir(dir.path()).canonicalPath();
        const QString before = QDir::currentPath();
        QDir::setCurrent(root);
        start_archive->read_start_path_from({QStringLiteral("kelvara")});
        // Put back before the comparison, since a failed check leaves the function and later cases
        // would then run in a folder that no longer exists.
        QDir::setCurrent(before);
        QCOMPARE(archive_folders().album_folder, root + QLatin1Char('/'));
    }

    void loads_the_album_file_data()
    {
        QTest::addColumn<bool>("in_library");
        QTest::newRow("in the Album folder") << false;
        QTest::newRow("only in the library folder") << true;
    }
    void loads_the_album_file()
    {
        QFETCH(bool, in_library);
        QTemporaryDir dir;
        const QString root = QDir(dir.path()).canonicalPath() + QLatin1Char('/');
        // Made in both cases, so the rows differ only in where the file lies.
        QVERIFY(QDir(root).mkpath(QStringLiteral("___Lib")));
        const QString file
            = root + (in_library ? QStringLiteral("___Lib/") : QString()) + QStringLiteral("Zelvo.klv");
        QCOMPARE(write_fixture_archive(file, QStringLiteral("Класс 10 «Б»"), 4), 4);
        start_archive->read_start_path_from({QStringLiteral("kelvara"), root});

        QCOMPARE(start_archive->load_start_archive(), 1);
        VIC2_BASE &archive = current_archive();
        QCOMPARE(archive.list_size(7), 4);
        QCOMPARE(archive.list_size(1), 4);
        QCOMPARE(archive.lists[19].rows[0].title, QStringLiteral("Класс 10 «Б»"));
        // Row 2 of list 7 must still refer to row 2 of list 1: references have to survive the
        // file, not only the row counts checked above.
        QCOMPARE(archive.find_reference(7, 2, 1, 2) >= 0, true);
        // Canonical paths compare the file itself, not the way its path was put together.
        QCOMPARE(QFileInfo(start_archive->path_read_at_start).canonicalFilePath(),
                 QFileInfo(file).canonicalFilePath());
        // Reading is not a change, so a start followed by an exit has nothing to write.
        QCOMPARE(archive.change_count, 0);
        QCOMPARE(archive.small_photo_change_count, 0);
        QVERIFY(shown_messages.isEmpty());
        // Only the first call reads.
        archive.add_row(7, QStringLiteral("ещё"), 1, 1);
        // Also returns 1, but without reading: a second read would bring list 7 back from 5 rows
        // to the 4 in the file.
        QCOMPARE(start_archive->load_start_archive(), 1);
        QCOMPARE(archive.list_size(7), 5);
    }

    // An archive erased for a new Album and written («Записать пустой Альбом») is what the next
    // start reads, from wherever the old one was read: the empty archive replaces that file, and
    // no second information file is made.
    void an_erased_archive_written_is_read_at_the_next_start_data()
    {
        QTest::addColumn<bool>("in_library");
        QTest::newRow("in the Album folder") << false;
        QTest::newRow("only in the library folder") << true;
    }
    void an_erased_archive_written_is_read_at_the_next_start()
    {
        QFETCH(bool, in_library);
        QTemporaryDir dir;
        const QString root = QDir(dir.path()).canonicalPath() + QLatin1Char('/');
        QVERIFY(QDir(root).mkpath(QStringLiteral("___Lib")));
        const QString in_album = root + QStringLiteral("Zelvo.klv");
        const QString in_library_folder = root + QStringLiteral("___Lib/Zelvo.klv");
        // The place the first start reads from; the same path must hold the empty archive
        // afterwards, and the other place must stay without a file.
        const QString file = in_library ? in_library_folder : in_album;
        QCOMPARE(write_fixture_archive(file, QStringLiteral("Класс 10 «Б»"), 4), 4);
        start_archive->read_start_path_from({QStringLiteral("kelvara"), root});
        QCOMPARE(start_archive->load_start_archive(), 1);
        QCOMPARE(current_archive().list_size(1), 4);

        clear_archive_for_new_album();
        QVERIFY(archive_is_empty());
        QCOMPARE(save_current_archive(), 1); // «Записать пустой Альбом»
        // Exactly one message from the save, the one about an archive without information; erasing
        // and loading said nothing.
        QCOMPARE(shown_messages,
                 QStringList{t_v_baze_dannyh_otsutstvuet_kakaya_libo_informaciya_zapisyvat});
        QCOMPARE(QFileInfo::exists(in_album), !in_library);
        QCOMPARE(QFileInfo::exists(in_library_folder), in_library);

        // The next start.
        reset_program_state();
        // The same steps as init. Nothing from the first run may be left in memory, so what is
        // found next comes from the disk alone.
        start_archive = std::make_unique<StartArchive>();
        record_messages();
        start_archive->read_start_path_from({QStringLiteral("kelvara"), root});
        QCOMPARE(start_archive->load_start_archive(), 1);
        QCOMPARE(QFileInfo(start_archive->path_read_at_start).canonicalFilePath(),
                 QFileInfo(file).canonicalFilePath());
        // The file read is a new Album, not a foreign file: no title row is made for it as it
        // is read, nothing is said, and the first show sets it up as new.
        QVERIFY(archive_is_empty());
        QCOMPARE(current_archive().name, QString());
        QVERIFY(shown_messages.isEmpty());

        // Set up as new (title and standard rows), it is written over the same file.
        ensure_standard_lists();
        // List 19 holds the title row; its single row is the sign that the set-up took place.
        QCOMPARE(current_archive().list_size(19), 1);
        QCOMPARE(save_current_archive(), 1);
        QCOMPARE(QFileInfo::exists(in_album), !in_library);
        QCOMPARE(QFileInfo::exists(in_library_folder), in_library);
        // Read into a separate archive with the plain reader, so the check is on what reached the
        // disk and not on the archive in memory.
        VIC2_BASE written;
        QVERIFY(read_archive_file(written, file, 0, 0));
        QCOMPARE(written.list_size(19), 1);
    }

    // A file that holds nothing read at start is set up as a new Album (an erase for a new Album
    // in this run or an earlier one holds nothing back) and, as a new Album is, written over that
    // file at once, so that an exit without changes does not lose its title and standard rows.
    void an_empty_album_read_at_start_is_written_once_set_up_data()
    {
        QTest::addColumn<bool>("in_library");
        QTest::newRow("in the Album folder") << false;
        QTest::newRow("only in the library folder") << true;
    }
    void an_empty_album_read_at_start_is_written_once_set_up()
    {
        QFETCH(bool, in_library);
        QTemporaryDir dir;
        const QString root = QDir(dir.path()).canonicalPath() + QLatin1Char('/');
        QVERIFY(QDir(root).mkpath(QStringLiteral("___Lib")));
        const QString file
            = root + (in_library ? QStringLiteral("___Lib/Zelvo.klv") : QStringLiteral("Zelvo.klv"));
        {
            // Lives only in this block: the start below gets the empty archive from the file and
            // from nowhere else.
            VIC2_BASE empty;
            reset_to_folder(empty, root);
            QVERIFY(write_archive_file(empty, file));
        }
        // Set on the archive in memory before the start. Loading and the later writing must not be
        // held back by it.
        current_archive().erased_for_new_album = true; // as an erase for a new Album leaves it
        start_archive->read_start_path_from({QStringLiteral("kelvara"), root});
        QCOMPARE(start_archive->load_start_archive(), 1);
        QVERIFY(archive_is_empty());

        ensure_standard_lists(); // the first show
        QCOMPARE(current_archive().list_size(19), 1);
        // The first call writes the set-up Album and leaves no changes counted, so an exit would
        // have nothing to ask; the second returns 0 because the writing is done once.
        QCOMPARE(start_archive->write_new_archive(), 1);
        QCOMPARE(archive_change_count(), 0);
        QCOMPARE(start_archive->write_new_archive(), 0); // once
        // The Album folder has a file only if the empty one was read there; an Album read from the
        // library folder is written back into it.
        QCOMPARE(QFileInfo::exists(root + QStringLiteral("Zelvo.klv")), !in_library);
        VIC2_BASE written;
        QVERIFY(read_archive_file(written, file, 0, 0));
        QCOMPARE(written.list_size(19), 1);
        QVERIFY(shown_messages.isEmpty());
    }

    // A folder without an information file is a normal first start: the result is 0 but no message
    // appears. The path is still set, to Zelvo.klv in the Album folder, and the lists carry their
    // default names with no rows.
    void folder_without_a_file_gives_a_new_archive()
    {
        QTemporaryDir dir;
        const QString root = QDir(dir.path()).canonicalPath() + QLatin1Char('/');
        start_archive->read_start_path_from({QStringLiteral("kelvara"), root});
        QCOMPARE(start_archive->load_start_archive(), 0);
        VIC2_BASE &archive = current_archive();
        QCOMPARE(start_archive->path_read_at_start, root + QStringLiteral("Zelvo.klv"));
        QCOMPARE(archive.info_file_path, root + QStringLiteral("Zelvo.klv"));
        QCOMPARE(archive.lists[7].name, default_list_names[7]);
        QCOMPARE(archive.list_size(7), 0);
        QVERIFY(shown_messages.isEmpty());
    }

    void damaged_file_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message_part");
        // Files of 0 and 20 bytes are refused for their size. The 4000 bytes of noise get the
        // other message, about damage.
        QTest::newRow("empty") << QByteArray() << t_oshibka_chteniya_dannyh_slishkom_malenkij_razmer_fajla;
        QTest::newRow("20 bytes") << QByteArray(20, 'x')
                                  << t_oshibka_chteniya_dannyh_slishkom_malenkij_razmer_fajla;
        QTest::newRow("noise") << QByteArray(4000, '\x7f') << QStringLiteral("повреждён");
    }
    void damaged_file()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message_part);
        QTemporaryDir dir;
        const QString root = QDir(dir.path()).canonicalPath() + QLatin1Char('/');
        const QString file = root + QStringLiteral("Zelvo.klv");
        write_text(file, bytes);
        start_archive->read_start_path_from({QStringLiteral("kelvara"), root});

        QCOMPARE(start_archive->load_start_archive(), 0);
        // The reader's reason, then what was kept and where the earlier copies are.
        QCOMPARE(shown_messages.size(), 2);
        QVERIFY2(shown_messages[0].contains(message_part), qPrintable(shown_messages[0]));
        const QString &way_on = shown_messages[1];
        // The line break is part of the search. The path alone is also the beginning of the
        // .damaged path, so without it the copy's name would be enough to pass.
        QVERIFY2(way_on.contains(file + QStringLiteral("\n")), qPrintable(way_on));
        QVERIFY2(way_on.contains(file + QStringLiteral(".damaged")), qPrintable(way_on));
        QVERIFY2(way_on.contains(root + QStringLiteral("___Lib/Backup")), qPrintable(way_on));
        QVERIFY2(way_on.contains(QStringLiteral("«Прочитать файл информации»")), qPrintable(way_on));
        QVERIFY2(way_on.contains(QStringLiteral("второе меню редакторов")), qPrintable(way_on));
        // A usable new archive, and the refused file kept aside untouched.
        VIC2_BASE &archive = current_archive();
        // Nothing of the refused file may remain in the archive: no rows, and the default list
        // names.
        QCOMPARE(archive.list_size(1), 0);
        QCOMPARE(archive.lists[1].name, default_list_names[1]);
        QFile copy(file + QStringLiteral(".damaged"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // The copy must match byte for byte; for the empty file that means an empty copy.
        QCOMPARE(copy.readAll(), bytes);
    }

    // The refused file's copy never takes the place of what holds its name, a link to nothing
    // included: it goes under the next number, whole.
    void refused_copy_replaces_nothing_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("an earlier copy") << false;
        QTest::newRow("a link to nothing") << true;
    }
    void refused_copy_replaces_nothing()
    {
        QFETCH(bool, link);
        QTemporaryDir dir;
        const QString root = QDir(dir.path()).canonicalPath() + QLatin1Char('/');
        const QString file = root + QStringLiteral("Zelvo.klv");
        const QByteArray bytes(5000, '\x5a');
        write_text(file, bytes);
        const QString taken = file + QStringLiteral(".damaged");
        // A link to nothing is the harder case: a plain test for existence follows the link and
        // reports no file, though the name is taken.
        if (link)
            QVERIFY(QFile::link(root + QStringLiteral("nowhere"), taken));
        else
            write_text(taken, QByteArray("earlier"));

        // Called directly, without a start, so only the choice of name and the copying are tested.
        // As .damaged is taken, the first free name is .damaged1.
        const QString copy = keep_refused_file(file);
        QCOMPARE(copy, file + QStringLiteral(".damaged1"));
        QFile kept(copy);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), bytes);
        if (link) {
            // The link must still be a link with the same target; a copy written through it would
            // have gone to the target instead.
            QVERIFY(QFileInfo(taken).isSymLink());
            QCOMPARE(QFileInfo(taken).symLinkTarget(), root + QStringLiteral("nowhere"));
        } else {
            QFile earlier(taken);
            QVERIFY(earlier.open(QIODevice::ReadOnly));
            QCOMPARE(earlier.readAll(), QByteArray("earlier"));
        }
    }

    // A refused file whose copy could not be kept is not overwritten by the new Album; the new
    // Album counts as changed instead, so that the exit asks to write it.
    void refused_file_without_a_copy_is_not_overwritten()
    {
        QTemporaryDir dir;
        const QString root = QDir(dir.path()).canonicalPath() + QLatin1Char('/');
        const QString file = root + QStringLiteral("Zelvo.klv");
        const QByteArray bytes(20, 'x');
        write_text(file, bytes);
        start_archive->read_start_path_from({QStringLiteral("kelvara"), root});
        QCOMPARE(start_archive->load_start_archive(), 0);
        // An empty path stands for "no copy was kept", and write_new_archive has to hold back
        // because of it.
        start_archive->refused_copy_path.clear(); // as when the copy failed
        // A title row in list 19, such as the set-up of a new Album adds, so that there is
        // something to write.
        current_archive().add_row(19, QStringLiteral("Альбом"), 19, 1);

        QCOMPARE(start_archive->write_new_archive(), 0);
        // The count is what makes the exit ask, so the new Album is not lost silently although it
        // was not written.
        QVERIFY(archive_change_count() > 0);
        QFile kept(file);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), bytes);
    }

    // Memory that runs out while the file is read: the damaged-file message, and the file may be
    // whole, so it is neither copied aside nor written over by the new Album, and the exit has
    // nothing to ask about.
    void file_refused_for_memory_stays_untouched()
    {
        QTemporaryDir dir;
        const QString root = QDir(dir.path()).canonicalPath() + QLatin1Char('/');
        const QString file = root + QStringLiteral("Zelvo.klv");
        QCOMPARE(write_fixture_archive(file, QStringLiteral("Класс 10 «Б»"), 4), 4);
        QFile original(file);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = original.readAll();
        // Closed so that it can be opened again at the end, which also starts the second reading
        // from the first byte.
        original.close();
        // The folder's entries before the start. Comparing them at the end shows that no .damaged
        // copy or other file was added.
        const QStringList folder = QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        start_archive->read_start_path_from({QStringLiteral("kelvara"), root});

        // Makes the reader fail as if memory had run out after two rows, midway through the
        // fixture's data; -1 switches this off again.
        read_allocation_failure_after_rows = 2;
        QCOMPARE(start_archive->load_start_archive(), 0);
        read_allocation_failure_after_rows = -1;
        // One message, not the two of a damaged file: with no copy kept there is no second one to
        // say where it is.
        QCOMPARE(shown_messages.size(), 1);
        QVERIFY(shown_messages[0].startsWith(QStringLiteral("Информационный файл Альбома повреждён")));
        QVERIFY(shown_messages[0].contains(QStringLiteral("памяти")));
        QCOMPARE(start_archive->refused_for_memory, 1);
        QVERIFY(start_archive->refused_copy_path.isEmpty());

        current_archive().add_row(19, QStringLiteral("Альбом"), 19, 1);
        // Cleared so that the row just added does not count. The zero checked below then shows
        // that write_new_archive marked nothing as changed, unlike in the case of a copy that
        // failed.
        current_archive().change_count = 0;
        QCOMPARE(start_archive->write_new_archive(), 0);
        QCOMPARE(archive_change_count(), 0);
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(original.readAll(), bytes);
        QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), folder);
    }

    void foreign_file_gets_a_title_row()
    {
        QTemporaryDir dir;
        const QString root = QDir(dir.path()).canonicalPath() + QLatin1Char('/');
        VIC2_BASE foreign;
        reset_to_folder(foreign, root);
        // Thirty rows in three lists and none in list 19: without a title row, the file is taken
        // for one that is not an Album's.
        for (int list : {7, 8, 12})
            for (int row = 0; row < 10; ++row)
                foreign.add_row(list, QStringLiteral("Строка %1").arg(row), list == 7 ? 1 : list, 1);
        QVERIFY(write_archive_file(foreign, root + QStringLiteral("Zelvo.klv")));
        start_archive->read_start_path_from({QStringLiteral("kelvara"), root});

        // Still counts as read, with result 1; the message is only a warning.
        QCOMPARE(start_archive->load_start_archive(), 1);
        VIC2_BASE &archive = current_archive();
        QCOMPARE(archive.list_size(19), 1);
        int referencing = 0;
        for (int list : {7, 8, 12, 19})
            for (int row = 0; row < archive.list_size(list); ++row) {
                // Each row must refer to row 0 of list 19, the new title row, and that includes
                // the title row itself.
                QVERIFY(archive.find_reference(list, row, 19, 0) >= 0);
                ++referencing;
            }
        // 3 lists x 10 rows + 1 title row = 31. The count shows that the loops really went over
        // all of them.
        QCOMPARE(referencing, 31);
        // The same links counted from the title's side: ten rows of list 7, and one in list 19,
        // which is its own.
        QCOMPARE(archive.reference_count(19, 0, 7), 10);
        QCOMPARE(archive.reference_count(19, 0, 19), 1);
        QCOMPARE(shown_messages.size(), 1);
        QCOMPARE(shown_messages[0],
                 QStringLiteral("Прочитан файл,\nне являющийся файлом Альбома.\nВозможны ошибки."));
    }
};

QTEST_MAIN(TestStartArchive)
#include "tst_startarchive.moc"
