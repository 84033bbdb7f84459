#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QToolButton>

#include "app/program.h"
#include "archive/rowsofgonefiles.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/filemanager/copypanel.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connect/pagestate/connectionoptions.h"
#include "connectioneditorprogram.h"
#include "editoroveralbum.h"
#include "drivefakes.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/listbox.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "model/rowrecords.h"
#include "services/editstringwindow.h"
#include "services/modaldriver.h"
#include "shell/mainwindow.h"
#include "shell/windows/connectwindows.h"
#include "storage/albumfolders.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/infofile.h"
#include "texts/catalogue_texts.h"

namespace {

// Answers the next one-line input with the text.
void type_into_input(ModalDriver<TFormEditString> &input, const QString &text)
{
    input.when_shown([text](TFormEditString *window) {
        window->EditStringText->setText(text);
        if (window->SB_Ok->isEnabled())
            window->SB_Ok->click();
        else
            window->close();
    });
}

QString trash_files_folder()
{
    return QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/Trash/files/");
}

} // namespace

// The file manager's operations on folders and files in the connection editor, in the program as
// build_program makes it, over a fixture Album and a folder outside it: copying and moving
// folders and marked files, renaming and summarising folders, disconnecting and deleting files.
class TestFolderOperations : public QObject, EditorOverAlbum
{
    Q_OBJECT

    void no_questions()
    {
        options().ask_before_copy = false;
        options().ask_before_move = false;
        options().ask_copy_inside_album = false;
        options().ask_new_file_name = false;
        options().ask_before_detach = false;
    }

private slots:
    void initTestCase() { start_program(); }
    void cleanupTestCase() { end_program(); }

    void init() { QVERIFY(set_up_album(3)); }

    void cleanup() { tear_down_album(); }

    // Copying or moving the left folder: which rows follow their files, and what is refused
    // before anything changes.
    void folderCopy_data()
    {
        QTest::addColumn<QString>("left"); // "outside", "trip" (in the Album)
        QTest::addColumn<QString>("target"); // "album", "copies", "outside", "inner", "library",
                                             // "link to itself", "link to inner"
        QTest::addColumn<bool>("move");
        QTest::addColumn<bool>("rows_follow");
        QTest::addColumn<QString>("message"); // the first message's start; empty: none
        QTest::newRow("an outside folder copied into the Album") << "outside" << "album" << false << true << "";
        QTest::newRow("a copy within the Album") << "trip" << "copies" << false << false << "";
        QTest::newRow("a move within the Album") << "trip" << "copies" << true << true << "";
        QTest::newRow("the target inside the left folder")
            << "trip" << "inner" << false << false << "Не могу копировать папку\nсаму в себя\n\n";
        QTest::newRow("the library folder")
            << "trip" << "library" << false << false << "Операции копирования\nв служебной папке Альбома запрещены\n";
        // A link to the left folder, or to one inside it, is that folder, in the Album or elsewhere.
        for (const bool move : {false, true}) {
            for (const char *link : {"link to itself", "link to inner"})
                QTest::addRow("%s into a %s", move ? "a move" : "a copy", link)
                    << "trip" << link << move << false << "Не могу копировать папку\nсаму в себя\n\n";
            QTest::addRow("%s of an outside folder into a link to itself", move ? "a move" : "a copy")
                << "outside"
                << "link to itself" << move << false << "Не могу копировать папку\nсаму в себя\n\n";
        }
    }
    void folderCopy()
    {
        QFETCH(QString, left);
        QFETCH(QString, target);
        QFETCH(bool, move);
        QFETCH(bool, rows_follow);
        QFETCH(QString, message);
        no_questions();
        const QString source = left == QLatin1String("outside") ? album->outside(QStringLiteral("Card/"))
                                                                 : album->album() + QStringLiteral("Trip/");
        const int top = connected_row(QStringLiteral("top"), source + QStringLiteral("Top.jpg"));
        const int deep = connected_row(QStringLiteral("deep"), source + QStringLiteral("Sub/Deep.jpg"));
        const QString targets[][2]
            = {{QStringLiteral("album"), album->album()},
               {QStringLiteral("copies"), album->album() + QStringLiteral("copies/")},
               {QStringLiteral("outside"), album->outside(QStringLiteral("Out/"))},
               {QStringLiteral("inner"), source + QStringLiteral("Sub/")},
               {QStringLiteral("library"), album->library()},
               {QStringLiteral("link to itself"), source.chopped(1) + QStringLiteral("-link/")},
               {QStringLiteral("link to inner"), album->album() + QStringLiteral("lnsub/")}};
        QString target_folder;
        for (const auto &[name, folder] : targets)
            if (name == target)
                target_folder = folder;
        if (target == QLatin1String("link to itself"))
            QVERIFY(QFile::link(folder_name_of(source), target_folder.chopped(1)));
        if (target == QLatin1String("link to inner"))
            QVERIFY(QFile::link(source + QStringLiteral("Sub"), album->album() + QStringLiteral("lnsub")));
        QVERIFY(QDir().mkpath(target_folder));
        open_at(source);
        set_target(target_folder);

        editor()->file_manager()->CopyFolder(move);

        const QString folder_name = folder_name_of(source);
        const QString arrived = target_folder + folder_name + QLatin1Char('/');
        if (!message.isEmpty()) {
            QCOMPARE(messages->texts().size(), 1);
            QVERIFY2(messages->texts().first().startsWith(message), qPrintable(messages->texts().first()));
            if (target == QLatin1String("inner"))
                QVERIFY(messages->texts().first().endsWith(QStringLiteral("\nв папку\n") + path_display_text(target_folder)));
            if (target == QLatin1String("library"))
                QVERIFY(messages->texts().first().endsWith(archive_folders().library_folder));
            QVERIFY(!QFileInfo::exists(arrived + QStringLiteral("Top.jpg")));
        } else {
            QCOMPARE(messages->texts(), QStringList());
            QVERIFY(QFileInfo::exists(arrived + QStringLiteral("Sub/Deep.jpg")));
        }
        QCOMPARE(row_file_path(photo_list, top), (rows_follow ? arrived : source) + QStringLiteral("Top.jpg"));
        QCOMPARE(row_file_path(photo_list, deep), (rows_follow ? arrived : source) + QStringLiteral("Sub/Deep.jpg"));
    }

    // The question before a folder is copied or moved names the folder once: the place it lies
    // in, then its name in brackets.
    void theFolderQuestionNamesTheFolderOnce_data()
    {
        QTest::addColumn<QString>("left"); // below the Album folder, or "outside/..." below the outside
        QTest::addColumn<QString>("target"); // below the Album folder
        QTest::addColumn<bool>("move");
        QTest::addColumn<QString>("question"); // "<outside>" stands for the outside folder
        QTest::newRow("a folder of the Album copied")
            << "2023/" << "copies/" << false
            << "Копировать папку\n\n[Папка Альбома]  /[ 2023 ]\n\nв папку\n\n[Папка Альбома]  /copies";
        QTest::newRow("a deeper folder moved")
            << "Years/2023/" << "copies/" << true
            << "Переместить папку\n\n[Папка Альбома]  /Years/[ 2023 ]\n\nв папку\n\n[Папка Альбома]  /copies";
        QTest::newRow("a folder from outside copied into the Album")
            << "outside/Card/" << "" << false
            << "Копировать папку\n\n<outside>[ Card ]\n\nв папку\n\n[Папка Альбома]";
    }
    void theFolderQuestionNamesTheFolderOnce()
    {
        QFETCH(QString, left);
        QFETCH(QString, target);
        QFETCH(bool, move);
        QFETCH(QString, question);
        const QString outside_prefix = QStringLiteral("outside/");
        const QString source = left.startsWith(outside_prefix)
            ? album->outside(left.mid(outside_prefix.size()))
            : album->album() + left;
        fixture::FixtureAlbum::make_file(source + QStringLiteral("a.jpg"));
        QVERIFY(QDir().mkpath(album->album() + target));
        options().ask_copy_inside_album = false; // the one question left is the one looked at
        open_at(source);
        set_target(album->album() + target);
        messages->answer(false);

        QVERIFY(!editor()->file_manager()->CopyFolder(move));

        question.replace(QStringLiteral("<outside>"), album->outside());
        QCOMPARE(messages->texts(), QStringList{question});
        QVERIFY(QFileInfo::exists(source + QStringLiteral("a.jpg")));
    }

    // A path far longer than 260 characters is copied like any other, its rows following.
    void aLongPathIsCopied()
    {
        no_questions();
        const QString source = album->outside(QString(120, QLatin1Char('a')) + QLatin1Char('/'));
        const QString below = QString(120, QLatin1Char('b')) + QStringLiteral("/") + QString(60, QLatin1Char('c'))
                              + QStringLiteral(".jpg");
        const int row = connected_row(QStringLiteral("long"), source + below);
        QVERIFY((album->album() + folder_name_of(source) + QLatin1Char('/') + below).size() > 260);
        open_at(source);
        set_target(album->album());

        QVERIFY(editor()->file_manager()->CopyFolder(false));

        QCOMPARE(messages->texts(), QStringList());
        const QString arrived = album->album() + folder_name_of(source) + QLatin1Char('/') + below;
        QVERIFY(QFileInfo::exists(arrived));
        QCOMPARE(row_file_path(photo_list, row), arrived);
    }

    // A copy that fails (its target folder went meanwhile) says "Проблемы копирования", leaves no
    // half folder and changes no row.
    void aFailedCopyChangesNoRow()
    {
        no_questions();
        const QString source = album->outside(QStringLiteral("Card/"));
        const int row = connected_row(QStringLiteral("shot"), source + QStringLiteral("Shot.jpg"));
        const QString gone = album->album() + QStringLiteral("gone/");
        QVERIFY(QDir().mkpath(gone));
        open_at(source);
        set_target(gone);
        QVERIFY(QDir(gone).removeRecursively());

        QVERIFY(!editor()->file_manager()->CopyFolder(false));

        QCOMPARE(messages->texts().size(), 1);
        QVERIFY(messages->texts().first().startsWith(QStringLiteral("Проблемы копирования\n\n")));
        QVERIFY(!QFileInfo::exists(gone));
        QCOMPARE(row_file_path(photo_list, row), source + QStringLiteral("Shot.jpg"));
    }

    // Moving a folder with connected files out of the Album asks under its caption; "Нет"
    // leaves everything in place.
    void movingConnectedFilesOutOfTheAlbumAsks()
    {
        no_questions();
        const QString trip = album->album() + QStringLiteral("Trip/");
        const int row = connected_row(QStringLiteral("shot"), trip + QStringLiteral("Shot.jpg"));
        const QString out = album->outside(QStringLiteral("Out/"));
        QVERIFY(QDir().mkpath(out));
        open_at(trip);
        set_target(out);
        messages->answer(false);

        QVERIFY(!editor()->file_manager()->CopyFolder(true));

        QCOMPARE(messages->messages.size(), 1);
        QCOMPARE(messages->messages.first().caption, QStringLiteral("ПЕРЕМЕЩЕНИЕ  ПАПКИ"));
        QVERIFY(QFileInfo::exists(trip + QStringLiteral("Shot.jpg")));
        QVERIFY(!QFileInfo::exists(out + QStringLiteral("Trip")));
        QCOMPARE(row_file_path(photo_list, row), trip + QStringLiteral("Shot.jpg"));
    }

    // A target already holding a folder of that name, in any letter case, is refused before
    // any question is asked.
    void aFolderNameTakenIsRefusedFirst()
    {
        const QString trip = album->album() + QStringLiteral("Trip/");
        fixture::FixtureAlbum::make_file(trip + QStringLiteral("Shot.jpg"));
        const QString copies = album->album() + QStringLiteral("copies/");
        QVERIFY(QDir().mkpath(copies + QStringLiteral("TRIP")));
        open_at(trip);
        set_target(copies);

        QVERIFY(!editor()->file_manager()->CopyFolder(false));

        QCOMPARE(messages->texts().size(), 1);
        QVERIFY(messages->texts().first().startsWith(QStringLiteral("Папка с таким именем уже существует\n\n")));
        QCOMPARE(messages->captions(), QStringList());
    }

    // A file whose name is taken in the target folder gets "_" and the first free number, after
    // the question while it is on; "Отмена копирования" copies nothing.
    void aNameTakenGetsANumber_data()
    {
        QTest::addColumn<bool>("ask");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("copy"); // the name the copy got; empty: none
        QTest::newRow("the question answered yes") << true << true << "Shot_1.jpg";
        QTest::newRow("the question answered no") << true << false << "";
        QTest::newRow("no question") << false << false << "Shot_1.jpg";
    }
    void aNameTakenGetsANumber()
    {
        QFETCH(bool, ask);
        QFETCH(bool, answer);
        QFETCH(QString, copy);
        no_questions();
        options().ask_new_file_name = ask;
        const QString card = album->outside(QStringLiteral("Card/"));
        fixture::FixtureAlbum::make_file(card + QStringLiteral("Shot.jpg"));
        const QString copies = album->album() + QStringLiteral("copies/");
        fixture::FixtureAlbum::make_file(copies + QStringLiteral("shot.JPG"));
        open_at(card);
        set_target(copies);
        list()->mark_all();
        messages->answer(answer);

        const int done = editor()->file_manager()->CopyMarkedFiles(false);

        QCOMPARE(done, copy.isEmpty() ? 0 : 1);
        if (ask) {
            QCOMPARE(messages->captions(), QStringList{QStringLiteral("Записать с другим именем|Отмена копирования")});
            QCOMPARE(messages->texts().first(),
                     QStringLiteral("Файл\nShot.jpg\nсуществует\n\nКопируемый файл записать с другим именем?"));
        } else {
            QCOMPARE(messages->texts(), QStringList());
        }
        if (!copy.isEmpty())
            QVERIFY(QFileInfo::exists(copies + copy));
        QCOMPARE(QDir(copies).entryList(QDir::Files).size(), copy.isEmpty() ? 1 : 2);
    }

    // Copying found rows skips a file that lies in the target folder already; when it was the
    // only one there is nothing to copy.
    void foundRowsInTheTargetFolderAreSkipped_data()
    {
        QTest::addColumn<bool>("with_other");
        QTest::newRow("the only file") << false;
        QTest::newRow("with a file elsewhere") << true;
    }
    void foundRowsInTheTargetFolderAreSkipped()
    {
        QFETCH(bool, with_other);
        no_questions();
        const QString photos = album->album() + QStringLiteral("photos/");
        const QString card = album->outside(QStringLiteral("Card/"));
        const int other = connected_row(QStringLiteral("other"), card + QStringLiteral("Other.jpg"));
        open_at(photos);
        set_target(photos);
        LIST_BOX rows;
        rows.add(photo_list, 0);
        if (with_other)
            rows.add(photo_list, other);
        editor()->file_list_tab()->on_archive_search_result(0, 0, 0, rows);
        list()->mark_all();
        set_target(photos);

        const int done = editor()->file_manager()->CopyMarkedFiles(false);

        QCOMPARE(done, with_other ? 1 : 0);
        if (with_other) {
            QCOMPARE(messages->texts(), QStringList());
            QVERIFY(QFileInfo::exists(photos + QStringLiteral("Other.jpg")));
        } else {
            QCOMPARE(messages->texts(), QStringList{QStringLiteral("Отсутствуют файлы для копирования")});
        }
        QCOMPARE(QDir(photos).entryList(QDir::Files).size(), with_other ? 4 : 3);
    }

    // The statistics of a folder: its files and, when asked, their total size.
    void folderStatistics()
    {
        const QString stats = album->album() + QStringLiteral("Stats/");
        QVERIFY(QDir().mkpath(stats + QStringLiteral("Sub")));
        const qint64 sizes[] = {524288, 262144, 262144};
        const QString names[] = {QStringLiteral("a.bin"), QStringLiteral("b.bin"), QStringLiteral("Sub/c.bin")};
        for (int i = 0; i < 3; ++i) {
            QFile file(stats + names[i]);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(sizes[i]));
        }
        open_at(stats);
        messages->answer(true);

        editor()->file_manager()->UpdateFolderMenu();
        QVERIFY(control<QAction>("N5")->isEnabled());
        QVERIFY(control<QAction>("N5")->text().startsWith(QStringLiteral("Статистика (файлы в папке")));
        control<QAction>("N5")->trigger();

        QCOMPARE(messages->captions(), QStringList{QStringLiteral("Подсчитать|Отмена")});
        QVERIFY(messages->texts().first().startsWith(QStringLiteral("В папке Stats имеются файлы (3) шт.\n")));
        QVERIFY(messages->texts().last().endsWith(QStringLiteral("Суммарный размер 3 файлов\n\n1.00 Mb")));
    }

    // A folder's summary, before «Удалить папку» and as its statistics, counts its files: a link to
    // a folder goes with the folder but is no file of it, while a link to a file is one.
    void theFolderSummaryCountsFiles_data()
    {
        QTest::addColumn<QStringList>("links"); // "folder", "outside folder", "file"
        QTest::addColumn<int>("files");
        const QStringList no_links;
        for (const char *how : {"delete", "statistics"}) {
            const QString mode = QLatin1String(how);
            QTest::newRow(qPrintable(mode + QStringLiteral(", two photos"))) << no_links << 2;
            QTest::newRow(qPrintable(mode + QStringLiteral(", links to folders")))
                << QStringList{QStringLiteral("folder"), QStringLiteral("outside folder")} << 2;
            QTest::newRow(qPrintable(mode + QStringLiteral(", a link to a file")))
                << QStringList{QStringLiteral("file")} << 3;
            QTest::newRow(qPrintable(mode + QStringLiteral(", links to a folder and a file")))
                << QStringList{QStringLiteral("folder"), QStringLiteral("file")} << 3;
        }
    }
    void theFolderSummaryCountsFiles()
    {
        QFETCH(QStringList, links);
        QFETCH(int, files);
        const bool statistics = QByteArray(QTest::currentDataTag()).startsWith("statistics");
        const QString folder = album->album() + QStringLiteral("Mixed/");
        const QString year = album->album() + QStringLiteral("2021/");
        fixture::FixtureAlbum::make_file(folder + QStringLiteral("a.jpg"));
        fixture::FixtureAlbum::make_file(folder + QStringLiteral("b.jpg"));
        fixture::FixtureAlbum::make_file(year + QStringLiteral("c.jpg"));
        fixture::FixtureAlbum::make_file(album->outside(QStringLiteral("Card/d.jpg")));
        for (int i = 0; i < links.size(); ++i) {
            QString target = year + QStringLiteral("c.jpg");
            if (links[i] == QLatin1String("folder"))
                target = QDir::cleanPath(year);
            else if (links[i] == QLatin1String("outside folder"))
                target = QDir::cleanPath(album->outside(QStringLiteral("Card")));
            QVERIFY(QFile::link(target, folder + QStringLiteral("link%1").arg(i)));
        }
        open_at(folder);
        messages->answer(statistics); // counted, or the deletion stopped

        editor()->file_manager()->UpdateFolderMenu();
        control<QAction>(statistics ? "N5" : "N4")->trigger();

        const QStringList texts = messages->texts();
        QVERIFY(!texts.isEmpty());
        const QString counted = QStringLiteral("В папке Mixed имеются файлы (%1) шт.\n").arg(files);
        QVERIFY2(texts.first().startsWith(counted), qPrintable(texts.first()));
        if (statistics)
            QVERIFY2(texts.last().startsWith(QStringLiteral("Суммарный размер %1 файлов\n\n").arg(files)),
                     qPrintable(texts.last()));
        else
            QCOMPARE(texts.size(), 1);
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("a.jpg")));
        QVERIFY(QFileInfo::exists(year + QStringLiteral("c.jpg")));
    }

    // Renaming a folder: another letter case is no new name; a new name takes the rows of the
    // folder's files along, and the information file says so at once.
    void renamingAFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("the same name in other letters") << "TRIP" << "Название не изменено\nTrip";
        QTest::newRow("a new name") << "Journey" << "";
        QTest::newRow("a name taken") << "copies" << "Такая папка уже существует\n";
    }
    void renamingAFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        const QString trip = album->album() + QStringLiteral("Trip/");
        const int row = connected_row(QStringLiteral("shot"), trip + QStringLiteral("Sub/Shot.jpg"));
        QVERIFY(QDir().mkpath(album->album() + QStringLiteral("Copies")));
        QFile::remove(album->info_file());
        open_at(trip);
        ModalDriver<TFormEditString> input;
        type_into_input(input, name);

        editor()->file_manager()->N2Click();

        QVERIFY(input.did_run());
        if (!message.isEmpty()) {
            QCOMPARE(messages->texts(), QStringList{message});
            QCOMPARE(row_file_path(photo_list, row), trip + QStringLiteral("Sub/Shot.jpg"));
            return;
        }
        QCOMPARE(messages->texts(), QStringList());
        const QString renamed = album->album() + name + QStringLiteral("/Sub/Shot.jpg");
        QVERIFY(QFileInfo::exists(renamed));
        QCOMPARE(row_file_path(photo_list, row), renamed);
        VIC2_BASE written;
        QCOMPARE(read_archive_file(written, album->info_file()), 1);
        QCOMPARE(written.lists[photo_list].rows[row].file_path,
                 current_archive().lists[photo_list].rows[row].file_path);
        QCOMPARE(editor()->state.left_folder, as_folder_text(album->album() + name));
    }

    // A folder reached through a link higher up its path acts as the folder itself: a link
    // elsewhere to the Album, or one inside the Album to its folder. The same questions are asked,
    // the rows go with their files to their places in the Album, stored as for the folder itself,
    // no row is left at a missing file, and the information file says so as it does for the folder.
    void aFolderThroughALinkActsAsItself_data()
    {
        // "delete", "move", "copy" (into the Album's own text), "rename", "move file", "delete file"
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("way"); // "itself", "link elsewhere", "link inside"
        const QString operations[]
            = {QStringLiteral("delete"), QStringLiteral("move"),      QStringLiteral("copy"),
               QStringLiteral("rename"), QStringLiteral("move file"), QStringLiteral("delete file")};
        const QString ways[]
            = {QStringLiteral("itself"), QStringLiteral("link elsewhere"), QStringLiteral("link inside")};
        for (const QString &operation : operations)
            for (const QString &way : ways)
                QTest::newRow(qPrintable(operation + QStringLiteral(", ") + way)) << operation << way;
    }
    void aFolderThroughALinkActsAsItself()
    {
        QFETCH(QString, operation);
        QFETCH(QString, way);
        no_questions();
        const QString photos = album->album() + QStringLiteral("Фото/");
        const QString year = photos + QStringLiteral("2021/");
        const QStringList names{QStringLiteral("a.jpg"), QStringLiteral("b.jpg"),
                                QStringLiteral("Sub/c.jpg")};
        const QStringList titles{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        QList<int> rows;
        for (int i = 0; i < names.size(); ++i)
            rows.append(connected_row(titles[i], year + names[i]));
        fixture::FixtureAlbum::make_file(year + QStringLiteral("free.jpg"));
        QVERIFY(QDir().mkpath(photos + QStringLiteral("moved")));
        QString base = photos; // the way to the folder "Фото"
        if (way == QLatin1String("link elsewhere")) {
            QVERIFY(QDir().mkpath(album->outside()));
            QVERIFY(
                QFile::link(QDir::cleanPath(album->album()), album->outside(QStringLiteral("albumlink"))));
            base = album->outside(QStringLiteral("albumlink/Фото/"));
        } else if (way == QLatin1String("link inside")) {
            QVERIFY(QDir().mkpath(album->album() + QStringLiteral("links")));
            QVERIFY(QFile::link(QDir::cleanPath(photos), album->album() + QStringLiteral("links/foto")));
            base = album->album() + QStringLiteral("links/foto/");
        }
        const int rows_before = row_count(photo_list);
        QFile::remove(album->info_file());
        open_at(base + QStringLiteral("2021/"));

        // Where each of the rows' files is afterwards, as the folder itself has it; empty: gone.
        QStringList expected;
        bool written = true;
        if (operation == QLatin1String("delete")) {
            QVERIFY(delete_folder_from_menu());
            QCOMPARE(messages->texts().size(), 2);
            QVERIFY2(
                messages->texts().first().startsWith(QStringLiteral("В папке 2021 имеются файлы (4) шт.")),
                qPrintable(messages->texts().first()));
            QVERIFY2(messages->texts().first().contains(QStringLiteral("3") + t_podklyuchennyh_k_albomu),
                     qPrintable(messages->texts().first()));
            QCOMPARE(messages->texts().last(),
                     t_udalit_papku + QStringLiteral("\n\n") + path_display_text(year));
            QVERIFY(!QFileInfo::exists(year));
            expected = QStringList{QString(), QString(), QString()};
        } else if (operation == QLatin1String("move")) {
            set_target(base + QStringLiteral("moved/"));
            QVERIFY(editor()->file_manager()->CopyFolder(true));
            QCOMPARE(messages->texts(), QStringList());
            for (const QString &name : names)
                expected.append(photos + QStringLiteral("moved/2021/") + name);
        } else if (operation == QLatin1String("copy")) {
            // A copy within the Album is a free copy: the rows stay with their files.
            set_target(photos + QStringLiteral("moved/"));
            QVERIFY(editor()->file_manager()->CopyFolder(false));
            QCOMPARE(messages->texts(), QStringList());
            for (const QString &name : names) {
                QVERIFY(QFileInfo::exists(photos + QStringLiteral("moved/2021/") + name));
                expected.append(year + name);
            }
            written = false; // no row changed
        } else if (operation == QLatin1String("rename")) {
            ModalDriver<TFormEditString> input;
            type_into_input(input, QStringLiteral("2022"));
            editor()->file_manager()->UpdateFolderMenu();
            QVERIFY(control<QAction>("N2")->isEnabled());
            control<QAction>("N2")->trigger();
            QVERIFY(input.did_run());
            QCOMPARE(messages->texts(), QStringList());
            for (const QString &name : names)
                expected.append(photos + QStringLiteral("2022/") + name);
            QCOMPARE(editor()->state.left_folder, base + QStringLiteral("2022/"));
        } else {
            // One file of the listing: the connected "a.jpg", shown as its row.
            const int entry = list()->find_item(photo_list, rows[0], 0);
            QVERIFY(entry >= 0);
            QCOMPARE(list()->count(), 3);
            list()->mark_entry(entry, true);
            expected = QStringList{QString(), year + names[1], year + names[2]};
            if (operation == QLatin1String("move file")) {
                set_target(base + QStringLiteral("moved/"));
                QCOMPARE(editor()->file_manager()->CopyMarkedFiles(true), 1);
                expected[0] = photos + QStringLiteral("moved/a.jpg");
            } else {
                messages->answer(true);
                editor()->file_list_tab()->ShowFileManagerListMenu(false);
                QVERIFY(control<QAction>("N45")->isEnabled());
                control<QAction>("N45")->trigger();
                QCOMPARE(messages->texts().size(), 1);
                QVERIFY(!QFileInfo::exists(year + names[0]));
                written = false; // the row leaves the archive; the information file is written later
            }
            if (operation == QLatin1String("move file"))
                QCOMPARE(messages->texts(), QStringList());
        }

        const int gone = int(expected.count(QString()));
        QCOMPARE(row_count(photo_list), rows_before - gone);
        for (int i = 0; i < names.size(); ++i) {
            const int row = row_titled(titles[i]);
            if (expected[i].isEmpty()) {
                QCOMPARE(row, -1);
                continue;
            }
            QVERIFY(row >= 0);
            QCOMPARE(row_file_path(photo_list, row), expected[i]);
            QCOMPARE(row_file_location(photo_list, row), path_kind_in_album);
            QCOMPARE(current_archive().lists[photo_list].rows[row].file_path,
                     expected[i].mid(album->album().size()));
        }
        QCOMPARE(row_at_a_missing_file(), QString());
        if (!written)
            return;
        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, album->info_file()), 1);
        QCOMPARE(read.lists[photo_list].rows.size(), current_archive().lists[photo_list].rows.size());
        for (int row = 0; row < row_count(photo_list); ++row)
            QCOMPARE(read.lists[photo_list].rows[row].file_path,
                     current_archive().lists[photo_list].rows[row].file_path);
    }

    // "Создать папку" makes the typed folder in the left folder, its case kept, and goes there.
    void creatingAFolder()
    {
        const QString photos = album->album() + QStringLiteral("photos/");
        open_at(photos);
        ModalDriver<TFormEditString> input;
        type_into_input(input, QStringLiteral("New Year"));

        control<QToolButton>("SB_create_dir")->click();

        QVERIFY(input.did_run());
        QCOMPARE(messages->texts(), QStringList());
        QVERIFY(QFileInfo(photos + QStringLiteral("New Year")).isDir());
        QCOMPARE(editor()->state.left_folder, photos + QStringLiteral("New Year/"));
    }

    // Disconnecting many photos at once drops the index of connected files: above 5 percent.
    void detachingDropsTheIndex_data()
    {
        QTest::addColumn<int>("detached");
        QTest::addColumn<int>("photos");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("6 of 100") << 6 << 100 << true;
        QTest::newRow("5 of 100") << 5 << 100 << false;
        QTest::newRow("no photos") << 1 << 0 << false;
    }
    void detachingDropsTheIndex()
    {
        QFETCH(int, detached);
        QFETCH(int, photos);
        QFETCH(bool, dropped);
        QCOMPARE(detaching_drops_file_index(detached, photos), dropped);
    }

    // "Отключить от Альбома": the marked rows leave the archive, their files stay as free files;
    // the rows found by a search drop the row and lower those above it.
    void disconnectingMarkedRows()
    {
        no_questions();
        const QString photos = album->album() + QStringLiteral("photos/");
        LIST_BOX found;
        for (int row = 0; row < 3; ++row)
            found.add(photo_list, row);
        open_at(photos);
        editor()->file_list_tab()->on_archive_search_result(0, 0, 0, found);
        QCOMPARE(list()->count(), 3);
        const QString first_file = row_file_path(photo_list, 0);
        const QString last_title = row_title(photo_list, 2);
        list()->mark_entry(list()->find_item(photo_list, 0, 0), true);

        editor()->file_list_tab()->ShowFileManagerListMenu(false);
        QVERIFY(control<QAction>("N48")->isEnabled());
        control<QAction>("N48")->trigger();

        QCOMPARE(messages->texts(), QStringList());
        QCOMPARE(row_count(photo_list), 2);
        QVERIFY(QFileInfo::exists(first_file));
        QCOMPARE(row_title(photo_list, 1), last_title);
        LIST_BOX expected;
        expected.add(photo_list, 0);
        expected.add(photo_list, 1);
        QCOMPARE(editor()->state.found_rows.list_numbers, expected.list_numbers);
        QCOMPARE(editor()->state.found_rows.row_indexes, expected.row_indexes);
        QCOMPARE(editor()->state.found_paths.size(), size_t(2));
    }

    // "Удалить файл": both questions come first; the files and their camera companions go to the
    // trash and only then do their rows go; "Отмена" at either question leaves rows and files.
    void deletingMarkedFiles_data()
    {
        QTest::addColumn<bool>("detach_answer");
        QTest::addColumn<bool>("delete_answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("both answered yes") << true << true << true;
        QTest::newRow("the disconnection refused") << false << true << false;
        QTest::newRow("the deletion refused") << true << false << false;
    }
    void deletingMarkedFiles()
    {
        QFETCH(bool, detach_answer);
        QFETCH(bool, delete_answer);
        QFETCH(bool, deleted);
        const QString trip = album->album() + QStringLiteral("Trip/");
        const QString name = QStringLiteral("Gone%1.jpg").arg(QDateTime::currentMSecsSinceEpoch());
        const int row = connected_row(QStringLiteral("gone"), trip + name);
        fixture::FixtureAlbum::make_file(trip + QFileInfo(name).completeBaseName() + QStringLiteral(".THM"));
        const QString loose = trip + QStringLiteral("Loose") + name;
        fixture::FixtureAlbum::make_file(loose);
        const int rows_before = row_count(photo_list);
        QFile::remove(album->info_file());
        open_at(trip);
        QCOMPARE(list()->count(), 2);
        list()->mark_all();
        messages->answer(detach_answer);
        messages->answer(delete_answer);

        editor()->file_list_tab()->ShowFileManagerListMenu(false);
        QVERIFY(control<QAction>("N45")->isEnabled());
        control<QAction>("N45")->trigger();

        QCOMPARE(messages->captions().size(), detach_answer ? 2 : 1);
        QCOMPARE(QFileInfo::exists(trip + name), !deleted);
        QCOMPARE(QFileInfo::exists(loose), !deleted);
        QCOMPARE(row_count(photo_list), rows_before - (deleted ? 1 : 0));
        if (!deleted) {
            QCOMPARE(row_file_path(photo_list, row), trip + name);
            QVERIFY(!QFileInfo::exists(album->info_file()));
            return;
        }
        QVERIFY(QFileInfo::exists(trash_files_folder() + name));
        QVERIFY(QFileInfo::exists(trash_files_folder() + QFileInfo(name).completeBaseName() + QStringLiteral(".THM")));
        QCOMPARE(list()->count(), 0);
        // The information file says so at once, before any end of the program could leave the
        // row at the gone file, and the deletion's journal is gone.
        VIC2_BASE written;
        QCOMPARE(read_archive_file(written, album->info_file()), 1);
        QCOMPARE(int(written.lists[photo_list].rows.size()), rows_before - 1);
        QVERIFY(!QFileInfo::exists(album->library() + QStringLiteral(".Zelvo.klv.filerun")));
    }
};

QTEST_MAIN(TestFolderOperations)
#include "tst_folderoperations.moc"
