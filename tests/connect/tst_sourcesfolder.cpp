/*
 * Opens the coding window through the editors menu on a temporary album and checks on disk what
 * listing, destroying and moving the sources folder leave behind. Each test builds its album with
 * make_album(), and the files and links go in before the window opens, because the listing and the
 * page are read straight afterwards. Answers are queued in `messages` before the action that asks
 * for them, and the recorded texts are checked after it. The program and its mount table last for
 * the whole run, while the album and the recorder last for one data row. Several tests skip the
 * buttons and call the window's methods or the listing and deletion functions directly, to read
 * their results.
 */
#include <QtTest>

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <csignal>
#include <memory>

#include "app/program.h"
#include "archive/killedatunlink.h"
#include "archive/otherfilesystem.h"
#include "childprocess.h"
#include "connect/coding/accesscodechecks.h"
#include "connect/coding/codedfilenames.h"
#include "connect/coding/codingwindow.h"
#include "connect/coding/sourcesfolder.h"
#include "connect/connectmodule.h"
#include "connectioneditorprogram.h"
#include "drivefakes.h"
#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "forgottenaccesscode.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "model/archiveevents.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/secretview.h"
#include "services/modaldriver.h"
#include "shell/quickviewer.h"
#include "storage/archivefiles.h"
#include "storage/attachedfileindex.h"
#include "storage/infofile.h"
#include "testpictures.h"

// The coding window's page of the sources folder, as the program opens the window from the
// editors menu: which folder it shows, destroying the folder and moving it, and the proposal to
// keep copies of the sources.
class TestSourcesFolder : public QObject
{
    Q_OBJECT

    ConnectionEditorProgram program;
    // Handed to the program once, before the first test, so all the tests run on this same table.
    FakeMountTable mounts;
    // The album options hold its address, so it must outlive the album. Members are destroyed in
    // reverse order, so `album` has to stay declared below it.
    DrawnPictures pictures;
    // Null until make_album() has run in a test and again after cleanup(), so sources() may be
    // called only in between.
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;

    // Asked of the module at each call and not kept, so a test that closes and reopens the window
    // reads the current form. It can be null before a window has been opened: cleanup() checks for
    // that, page_shown() does not.
    TFormCPic *window() const { return program->connect_part->coding_window.form(); }
    // Ends in a slash, so file names are appended directly. Where the folder's own directory entry
    // is meant, as for a link in its place, the slash has to be stripped first.
    QString sources() const
    {
        return album->album() + QString::fromLatin1(secret_sources_folder_name) + QLatin1Char('/');
    }

    void make_album()
    {
        fixture::AlbumOptions options;
        options.archive = true;
        options.pictures = &pictures;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        album->add_photo(QStringLiteral("img_1.jpg"), pattern_picture(40, 30));
        QVERIFY(set_new_access_code_text(QStringLiteral("abc")));
        // The setup above should not count as unsaved changes of the archive.
        current_archive().change_count = 0;
        // The index is shared state that outlives an album, so it is dropped for the next query to
        // start from this one.
        drop_attached_file_index();
    }

    // Creates the missing parent folders, so "sub/b.jpg" needs no preparation. Every file gets the
    // same ten bytes, so tests tell these files apart by path and not by content.
    static bool write_file(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("plain copy") > 0;
    }

    // The trash folder of the desktop standard, with the trashed files in its "files" sub-folder.
    // Tests delete this path recursively, so XDG_DATA_HOME must point to a throwaway place; unset,
    // the path would be "/Trash".
    static QString trash()
    {
        return QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/Trash");
    }

    // Every file under the folder (links to folders not followed) with its bytes.
    static QMap<QString, QByteArray> files_under(const QString &folder)
    {
        QMap<QString, QByteArray> files;
        // Hidden and System bring in dot files and broken links, so leftovers of those kinds show
        // up in a comparison too.
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            // A file that cannot be opened is entered with empty bytes and not left out, so
            // comparing two maps shows added, missing and changed files alike.
            files.insert(path, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        return files;
    }

    // Asks whether the tab is visible, not whether it is the current one. A page that is not in
    // the tab widget has index -1 and counts as hidden.
    bool page_shown() const
    {
        return window()->PageControl3->isTabVisible(window()->PageControl3->indexOf(window()->TS_To_DELETE));
    }

private slots:
    void initTestCase() { program.start_on_root(mounts); }
    void cleanupTestCase() { program.end(); }

    // Runs before each data row, so an answer left unused in one row cannot reach the next.
    void init() { messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no); }

    // Runs after failed rows too, so the window may never have been opened. The window closes
    // first, while the recorder and the album it was opened on still exist.
    void cleanup()
    {
        if (window() && window()->isVisible())
            window()->close();
        messages.reset();
        album.reset();
        forget_access_code();
        // QFile::remove() takes away a plain file but not a folder, so a real trash keeps its
        // contents from test to test. Tests that check the trash empty it at their start.
        QFile::remove(trash()); // a trash made to refuse
    }

    // The page shows only while the folder holds files, and only to whoever entered the code.
    void whenThePageShows_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("entered");
        QTest::addColumn<bool>("shown");
        QTest::newRow("no folder") << false << QStringList() << true << false;
        QTest::newRow("an empty folder") << true << QStringList() << true << false;
        QTest::newRow("files") << true << QStringList{QStringLiteral("a.jpg"), QStringLiteral("sub/b.jpg")}
                               << true << true;
        QTest::newRow("files, code not entered")
            << true << QStringList{QStringLiteral("a.jpg")} << false << false;
    }
    void whenThePageShows()
    {
        QFETCH(bool, folder);
        QFETCH(QStringList, files);
        QFETCH(bool, entered);
        QFETCH(bool, shown);
        make_album();
        // Matters for the row with an empty folder; in the rows with files write_file() would
        // create the folder anyway.
        if (folder)
            QVERIFY(QDir().mkpath(sources()));
        for (const QString &name : files)
            QVERIFY(write_file(sources() + name));
        // Takes back the code that make_album() set. The view flags are refreshed last, after both
        // changes they have to reflect.
        if (!entered) {
            remove_access_code();
            access_code_entered = 0;
            update_secret_view_flags();
        }
        TFormCPic *w = program.open_coding_window_from_editors_menu();
        QVERIFY(w);
        QCOMPARE(page_shown(), shown);
        // The listing does not depend on the code: in the last row found_sources holds 1 file
        // while the page is hidden and the button disabled.
        QCOMPARE(w->found_sources.size(), files.size());
        QCOMPARE(w->SB_delete_file->isEnabled(), shown);
    }

    // Destroying sends the listed files to the trash, as every deletion of the program does, never
    // enters a link to a folder, and removes the folder; the next opening hides the page.
    void destroyingTheFolder()
    {
        // The exact contents of the trash are compared below, so whatever earlier tests threw away
        // has to go first.
        QDir(trash()).removeRecursively();
        make_album();
        QVERIFY(write_file(sources() + QStringLiteral("IMG_1.jpg")));
        QVERIFY(write_file(sources() + QStringLiteral("sub/IMG_2.jpg")));
        const QString outside = album->outside(QStringLiteral("kept/keep.jpg"));
        QVERIFY(write_file(outside));
        // The link leads to the folder holding keep.jpg. The count of 2 below, and not 3, shows
        // that the listing did not go through it.
        QVERIFY(QFile::link(album->outside(QStringLiteral("kept")), sources() + QStringLiteral("link")));
        TFormCPic *w = program.open_coding_window_from_editors_menu();
        QVERIFY(w);
        QCOMPARE(w->found_sources.size(), 2);
        // Queued before the click, because the click returns only after the question has been
        // dealt with.
        messages->answer(true);
        QTest::mouseClick(w->SB_delete_file, Qt::LeftButton);
        QVERIFY(messages->texts().contains(QStringLiteral("Уничтожить папку с исходными файлами ?")));
        QVERIFY(!QFileInfo::exists(sources()));
        QVERIFY(QFileInfo::exists(outside));
        // Files go to the trash one by one, so IMG_2.jpg from "sub" lies directly beside IMG_1.jpg
        // under its bare name.
        QStringList trashed = QDir(trash() + QStringLiteral("/files")).entryList(QDir::Files);
        trashed.sort();
        QCOMPARE(trashed, (QStringList{QStringLiteral("IMG_1.jpg"), QStringLiteral("IMG_2.jpg")}));
        // Read in the same window, without opening it again.
        QVERIFY(!page_shown());
    }

    // A trash that cannot take the files asks before each goes for good; refused, the files and
    // the folder stay and the page says so.
    void aRefusingTrashAsks_data()
    {
        QTest::addColumn<bool>("for_good");
        QTest::newRow("deleted for good") << true;
        QTest::newRow("kept") << false;
    }
    void aRefusingTrashAsks()
    {
        QFETCH(bool, for_good);
        // A folder of this name would keep write_file() from creating the plain file below.
        QDir(trash()).removeRecursively();
        // A plain file where the trash folder should be: the trash takes nothing.
        QVERIFY(write_file(trash()));
        make_album();
        QVERIFY(write_file(sources() + QStringLiteral("IMG_1.jpg")));
        QVERIFY(write_file(sources() + QStringLiteral("IMG_2.jpg")));
        TFormCPic *w = program.open_coding_window_from_editors_menu();
        QVERIFY(w);
        messages->answer(true); // destroy the folder
        // One answer for each of the two files, after the one for the folder. Answers are used up
        // in the order they are queued.
        messages->answer(for_good);
        messages->answer(for_good);
        const bool gone = w->destroy_sources_folder();
        QFile::remove(trash());
        const QStringList texts = messages->texts();
        // Two questions are expected in both rows, so refusing the first file must not stop the
        // second from being asked about.
        QCOMPARE(std::count_if(texts.cbegin(), texts.cend(),
                               [](const QString &text) {
                                   return text.startsWith(QStringLiteral("Не удалось переместить файл в корзину"));
                               }),
                 2);
        // The result tells whether the folder is really gone, not whether the user agreed to
        // destroy it: in the "kept" row the first answer is yes and the result is still false.
        QCOMPARE(gone, for_good);
        QCOMPARE(QFileInfo::exists(sources() + QStringLiteral("IMG_1.jpg")), !for_good);
        QCOMPARE(QFileInfo::exists(sources() + QStringLiteral("IMG_2.jpg")), !for_good);
        QCOMPARE(std::any_of(texts.cbegin(), texts.cend(),
                             [](const QString &text) {
                                 return text.startsWith(QStringLiteral("Были проблемы с уничтожением файлов"));
                             }),
                 !for_good);
    }

    // A link in the place of the sources folder is a link: it lists nothing, and the deletion,
    // whatever it is given, removes the link and never what it leads to, so the standard
    // pictures, the small photos and the information file all stay.
    void aLinkInThePlaceOfTheFolder_data()
    {
        // Joined to album->base(). The rows under "elsewhere/" rely on album->outside() being that
        // folder, where the test makes "albumlink" and "plain".
        QTest::addColumn<QString>("leads_to"); // below the temporary folder
        QTest::newRow("the standard pictures") << QStringLiteral("Album/___Lib/_STD_");
        QTest::newRow("the library") << QStringLiteral("Album/___Lib");
        // This path reaches the library without beginning with the Album's own path, so comparing
        // path texts alone would not recognise it.
        QTest::newRow("the standard pictures through a link to the Album")
            << QStringLiteral("elsewhere/albumlink/___Lib/_STD_");
        QTest::newRow("a folder elsewhere") << QStringLiteral("elsewhere/plain");
    }
    void aLinkInThePlaceOfTheFolder()
    {
        QFETCH(QString, leads_to);
        QDir(trash()).removeRecursively();
        make_album();
        QVERIFY(write_file(album->small_photos() + QStringLiteral("1.SPH")));
        QVERIFY(write_file(album->standard() + QStringLiteral("A.frv")));
        QCOMPARE(write_archive_file(current_archive(), album->info_file()), 1);
        QVERIFY(write_file(album->outside(QStringLiteral("plain/IMG_1.jpg"))));
        QVERIFY(write_file(album->outside(QStringLiteral("plain/sub/IMG_2.jpg"))));
        QVERIFY(QFile::link(QDir::cleanPath(album->album()), album->outside(QStringLiteral("albumlink"))));
        // Both snapshots are taken before the link is put in the place of the folder, and are
        // compared once the deletion has run.
        const QMap<QString, QByteArray> library_before = files_under(album->library());
        const QMap<QString, QByteArray> outside_before = files_under(album->outside());
        // Two empty maps would be equal, so the comparison at the end means something only if the
        // library holds files, the information file among them.
        QVERIFY(!library_before.isEmpty());
        QVERIFY(library_before.keys().contains(album->info_file()));
        // cleanPath() drops the trailing slash. With the slash, the path would stand for the
        // folder the link leads to and not for the link.
        const QString link = QDir::cleanPath(sources());
        QVERIFY(QFile::link(album->base() + leads_to, link));

        TFormCPic *w = program.open_coding_window_from_editors_menu();
        QVERIFY(w);
        QVERIFY(w->found_sources.isEmpty());
        QVERIFY(!page_shown());
        QVERIFY(!w->destroy_sources_folder());
        // Whatever a stale listing names through the link, the deletion keeps to the link.
        QStringList through_link;
        // An iterator started on a link does open the folder behind it. For "elsewhere/plain" this
        // yields IMG_1.jpg and sub/IMG_2.jpg under the link's path, which is what the deletion
        // must leave alone.
        QDirIterator it(link, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            through_link.append(it.next());
        QCOMPARE(delete_sources_files(sources(), through_link), 0);
        // Called with the trailing slash still on; it must remove the link itself and report
        // success although the folder behind it is not empty.
        QVERIFY(remove_emptied_folder(sources()));

        // Asks about the link itself, because exists() follows a link and would also be false for
        // a broken one still lying there.
        QVERIFY(!QFileInfo(link).isSymLink());
        QVERIFY(QFileInfo(album->base() + leads_to).isDir());
        QCOMPARE(files_under(album->library()), library_before);
        QCOMPARE(files_under(album->outside()), outside_before);
        // The trash was removed at the start, so its "files" folder may not exist at all if
        // nothing was thrown away.
        QVERIFY(!QDir(trash() + QStringLiteral("/files")).exists()
                || QDir(trash() + QStringLiteral("/files")).isEmpty());
    }

    // In a real sources folder, a file reached through a link into the library is neither listed
    // nor deleted; the link goes with the folder, what it leads to stays.
    void filesOfTheLibraryStay_data()
    {
        QTest::addColumn<QString>("leads_to"); // below the Album
        QTest::addColumn<QString>("file"); // below the link
        QTest::newRow("a standard picture") << QStringLiteral("___Lib/_STD_") << QString();
        QTest::newRow("the information file") << QStringLiteral("___Lib") << QStringLiteral("Zelvo.klv");
        QTest::newRow("a small photo") << QStringLiteral("___Lib/_SPH_") << QStringLiteral("1.SPH");
    }
    void filesOfTheLibraryStay()
    {
        QFETCH(QString, leads_to);
        QFETCH(QString, file);
        QDir(trash()).removeRecursively();
        make_album();
        QVERIFY(write_file(album->small_photos() + QStringLiteral("1.SPH")));
        QVERIFY(write_file(album->standard() + QStringLiteral("A.frv")));
        QCOMPARE(write_archive_file(current_archive(), album->info_file()), 1);
        // The first row gives no name, so a file is picked from the standard folder, which holds
        // at least the A.frv written above.
        if (file.isEmpty()) {
            const QStringList standard = QDir(album->standard()).entryList(QDir::Files);
            QVERIFY(!standard.isEmpty());
            file = standard.first();
        }
        const QMap<QString, QByteArray> library_before = files_under(album->library());
        QVERIFY(write_file(sources() + QStringLiteral("IMG_1.jpg")));
        QVERIFY(QFile::link(album->album() + leads_to, sources() + QStringLiteral("lib")));
        const QString reached = sources() + QStringLiteral("lib/") + file;
        // Proves that the path does lead to a file, so its absence from the list comes from the
        // link and not from a mistaken path.
        QVERIFY(QFileInfo(reached).isFile());
        QVERIFY(!list_sources_folder(sources()).contains(reached));
        // The result is 0 although IMG_1.jpg goes to the trash, so it is not a count of deleted
        // files, and the file passed over behind the link does not add to it.
        QCOMPARE(delete_sources_files(sources(), {sources() + QStringLiteral("IMG_1.jpg"), reached}), 0);
        // The link "lib" is still inside at this point; it must not keep the folder from being
        // removed.
        QVERIFY(remove_emptied_folder(sources()));
        QVERIFY(!QFileInfo::exists(sources()));
        QCOMPARE(files_under(album->library()), library_before);
        QCOMPARE(QDir(trash() + QStringLiteral("/files")).entryList(QDir::Files),
                 QStringList{QStringLiteral("IMG_1.jpg")});
    }

    // A double click on a found photo shows it in the small viewer.
    void doubleClickShowsTheFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a photo") << QStringLiteral("IMG_1.jpg");
        QTest::newRow("a photo in a sub-folder") << QStringLiteral("sub/IMG_2.jpg");
    }
    void doubleClickShowsTheFile()
    {
        QFETCH(QString, name);
        make_album();
        // A second entry in the list, so that showing the right file depends on the line clicked.
        QVERIFY(write_file(sources() + QStringLiteral("0_first.txt")));
        const QString file = sources() + name;
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        // The viewer needs a picture it can decode, which the bytes of write_file() are not.
        // save() creates no folders, hence the mkpath() before it.
        QVERIFY(pattern_picture(40, 30).save(file, "JPG"));
        TFormCPic *w = program.open_coding_window_from_editors_menu();
        QVERIFY(w);
        QVERIFY(page_shown());
        w->PageControl3->setCurrentWidget(w->TS_To_DELETE);
        // The index in found_sources is used as the line of the list box, so the two must keep the
        // same order.
        const int line = int(w->found_sources.indexOf(file));
        QVERIFY(line >= 0);
        auto *lines = w->source_list->list_box;
        QString shown;
        ModalDriver<TFormSmallView> viewer;
        // Set up before the double click, because the viewer is modal and the click does not
        // return until it closes. The handler notes the file and closes the viewer with Escape;
        // without that the test would hang.
        viewer.when_shown([&shown](TFormSmallView *view) {
            shown = view->shown_file;
            QTest::keyClick(view, Qt::Key_Escape);
        });
        // Item views receive mouse events on their viewport, and visualItemRect() gives
        // coordinates in that same viewport.
        QTest::mouseDClick(lines->viewport(), Qt::LeftButton, {}, lines->visualItemRect(lines->item(line)).center());
        QCOMPARE(shown, file);
    }

    // A folder holding a file connected to the Album is neither destroyed nor moved.
    void aConnectedFileKeepsTheFolder_data()
    {
        QTest::addColumn<bool>("move");
        QTest::newRow("destroy") << false;
        QTest::newRow("move") << true;
    }
    void aConnectedFileKeepsTheFolder()
    {
        QFETCH(bool, move);
        make_album();
        QVERIFY(write_file(sources() + QStringLiteral("IMG_1.jpg")));
        // The row names notes.txt, by a path relative to the Album, though no such file is on
        // disk. The entry in the archive alone must hold the folder back, and with it IMG_1.jpg,
        // which is not connected.
        album->add_file_row(other_file_list, QStringLiteral("connected"),
                            QString::fromLatin1(secret_sources_folder_name) + QStringLiteral("/notes.txt"));
        // The row was added after make_album() dropped the index, so it is dropped again for the
        // next lookup to see it.
        drop_attached_file_index();
        TFormCPic *w = program.open_coding_window_from_editors_menu();
        QVERIFY(w);
        // A yes is ready, so a folder that stays does so because of the connected file and not
        // because of a refusal.
        messages->answer(true);
        QVERIFY(!(move ? w->move_sources_folder() : w->destroy_sources_folder()));
        QVERIFY(messages->texts().contains(
            QStringLiteral("В папке имеются файлы, подключенные к Альбому\nДля перемещения/уничтожения "
                           "используйте Редактор Подключения")));
        QVERIFY(QFileInfo::exists(sources() + QStringLiteral("IMG_1.jpg")));
    }

    // The target of a move: a name with a point or a comma is refused, one inside the Album asks
    // first, and after a move the next opening lists nothing.
    void movingTheFolder_data()
    {
        QTest::addColumn<bool>("inside_album");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("moved");
        // The beginning of the message expected; an empty text means that none is checked.
        QTest::addColumn<QString>("told");
        const QString bad = QStringLiteral(
            "В названии папки нежелательно присутствие спецсимволов, точек(.) и запятых (,)");
        // The answer here is yes and the folder still must not move: a bad name is refused
        // outright, whatever is answered.
        QTest::newRow("a point") << false << QStringLiteral("my.sources") << true << false << bad;
        QTest::newRow("a comma") << false << QStringLiteral("my,sources") << true << false << bad;
        QTest::newRow("inside the Album, refused")
            << true << QStringLiteral("kept") << false << false
            << QStringLiteral("Вы перемещаете папку с подлинниками секретных файлов в папку Альбома?\n");
        QTest::newRow("inside the Album, agreed")
            << true << QStringLiteral("kept") << true << true
            << QStringLiteral("Вы перемещаете папку с подлинниками секретных файлов в папку Альбома?\n");
        QTest::newRow("elsewhere") << false << QStringLiteral("kept") << true << true << QString();
    }
    void movingTheFolder()
    {
        QFETCH(bool, inside_album);
        QFETCH(QString, name);
        QFETCH(bool, answer);
        QFETCH(bool, moved);
        QFETCH(QString, told);
        make_album();
        QVERIFY(write_file(sources() + QStringLiteral("IMG_1.jpg")));
        const QString parent = inside_album ? album->album() + QStringLiteral("safe/") : album->outside();
        // Only the parent is created. The target itself is left for the move to make.
        QVERIFY(QDir().mkpath(parent));
        const QString target = parent + name;
        TFormCPic *w = program.open_coding_window_from_editors_menu();
        QVERIFY(w);
        ModalDriver<QFileDialog> dialog;
        // The dialog is modal too, so its handler is installed before the move starts. accept() is
        // protected in QFileDialog but public in QDialog, hence the cast; being virtual, the call
        // still runs the file dialog's own version.
        dialog.when_shown([target](QFileDialog *d) {
            d->selectFile(target);
            static_cast<QDialog *>(d)->accept();
        });
        messages->answer(answer);
        QCOMPARE(w->move_sources_folder(), moved);
        const QStringList texts = messages->texts();
        if (!told.isEmpty())
            QVERIFY(std::any_of(texts.cbegin(), texts.cend(),
                                [&told](const QString &text) { return text.startsWith(told); }));
        // Together with the next check: the file is in exactly one of the two places, whichever
        // way the row ends.
        QCOMPARE(QFileInfo::exists(target + QStringLiteral("/IMG_1.jpg")), moved);
        QCOMPARE(QFileInfo::exists(sources() + QStringLiteral("IMG_1.jpg")), !moved);
        w->close();
        w = program.open_coding_window_from_editors_menu();
        QVERIFY(w);
        QCOMPARE(page_shown(), !moved);
    }

    // The folder moved to another file system, the program ended (SIGKILL) once the copy took its
    // name, as the old files are being removed: the next read (the code entered) finishes the move,
    // so the plain originals lie in one place only, whole, and nothing of the copy is left beside.
    void aMoveCutByTheEndOfTheProgramIsFinished_data()
    {
        QTest::addColumn<int>("removal"); // of the old files, at which the program ends
        QTest::newRow("at the first old file") << 1;
        // With four files, ending at the third leaves the old folder partly emptied, while the
        // first row stops at the very start of the removal.
        QTest::newRow("at the third old file") << 3;
    }
    void aMoveCutByTheEndOfTheProgramIsFinished()
    {
        QFETCH(int, removal);
        // A rename cannot cross file systems, so a move to this folder in memory has to copy the
        // files and then remove the old ones. That gap is what the test cuts into.
        QTemporaryDir other(QStringLiteral("/dev/shm/kelvara-sources-XXXXXX"));
        if (!other.isValid() || !on_other_file_system(other.path()))
            QSKIP("no second file system here");
        make_album();
        QMap<QString, QByteArray> originals;
        for (const QString &name : {QStringLiteral("IMG_1.jpg"), QStringLiteral("IMG_2.jpg"),
                                    QStringLiteral("IMG_3.jpg"), QStringLiteral("2019/IMG_4.jpg")}) {
            QVERIFY(write_file(sources() + name));
            // Keyed by the name below the folder, such as "2019/IMG_4.jpg", so that the map can be
            // compared with files found under another root.
            originals.insert(name, files_under(sources()).value(sources() + name));
        }
        // The information file has to be on disk, since it is read back after the child has ended.
        QCOMPARE(save_current_archive(), 1);
        const QString target = other.path() + QStringLiteral("/kept");
        TFormCPic *w = program.open_coding_window_from_editors_menu();
        QVERIFY(w);

        // The move runs in a child process, so the kill ends the child while this process goes on
        // to check the disk. SIGKILL runs no destructors, so the child does not take the temporary
        // folder with it.
        const int ended = run_in_child(
            [&] {
                FakeUserInterface screen;
                screen.save_answers = {target};
                // Armed just before the move, and limited to files below the sources folder, so
                // that other removals do not count.
                kill_at_unlink_below(sources(), removal);
                return w->move_sources_folder() ? 0 : 1;
            },
            120);
        // A death by signal comes back as a negative number. A 0 or 1 would mean that the move
        // returned and the kill never struck.
        QCOMPARE(ended, -SIGKILL);
        // The copy already bears its final name when the old files start to go, so the target must
        // be there before any repair.
        QVERIFY(QFileInfo(target).isDir());
        w->close();

        // The next read, and the code entered, settle what the move left.
        drop_attached_file_index();
        QCOMPARE(read_archive_file(current_archive(), album->info_file()), 1);
        // Emitted by hand in place of entering the code, for whatever waits for the archive to be
        // unlocked.
        emit archive_events().unlocked(&current_archive());
        drop_attached_file_index();

        QMap<QString, QByteArray> moved;
        const QMap<QString, QByteArray> arrived = files_under(target);
        // Cuts off the target path and the slash after it, which gives names of the same form as
        // the keys of `originals`.
        for (auto file = arrived.cbegin(); file != arrived.cend(); ++file)
            moved.insert(file.key().mid(target.size() + 1), file.value());
        QCOMPARE(moved, originals);
        QCOMPARE(files_under(sources()), (QMap<QString, QByteArray>()));
        // Hidden entries are included, so a temporary folder or a note of the move left beside
        // "kept" would fail the test.
        QCOMPARE(QDir(other.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("kept")});
    }

    // The proposal to keep copies of the sources is made once a run; "Копировать" ticks the copy
    // boxes of the encoding, change and removal pages.
    void theCopyProposal()
    {
        make_album();
        TFormCPic *w = program.open_coding_window_from_editors_menu();
        QVERIFY(w);
        // The program runs on through all the tests, so an earlier one may already have used up
        // the proposal. The copy setting and the boxes are cleared as well, so that ticks found
        // later come from the answer.
        w->copy_proposal_shown = 0;
        w->copy_sources = 0;
        for (QCheckBox *box : {w->CheckBox6, w->CheckBox5, w->CheckBox4})
            box->setChecked(false);
        messages->answer(true);
        QTest::mouseClick(w->SpeedButton22, Qt::LeftButton);
        const QString proposal = QStringLiteral(
            "При кодировании/раскодировании рекомендуется\nсохранять копии исходных файлов, установив\n[v] "
            "копировать "
            "исходные файлы.\n\nКопировать исходные файлы в папку\n\n.../Папка Альбома/_____Secret SRC ?");
        QCOMPARE(messages->texts().count(proposal), 1);
        QVERIFY(messages->captions().contains(QStringLiteral("Копировать|Удалять")));
        for (QCheckBox *box : {w->CheckBox6, w->CheckBox5, w->CheckBox4})
            QVERIFY(box->isChecked());
        w->close();
        w = program.open_coding_window_from_editors_menu();
        QTest::mouseClick(w->SpeedButton22, Qt::LeftButton);
        // The recorder keeps the texts of the whole test, so a count still at 1 means that the
        // second click, in a newly opened window, asked nothing more.
        QCOMPARE(messages->texts().count(proposal), 1);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output is included here,
// after the class.
QTEST_MAIN(TestSourcesFolder)
#include "tst_sourcesfolder.moc"
