/*
 * Runs whole-folder copies and moves on temporary folders, mostly through the page's
 * copy_folder_to_folder, and checks the messages shown, the files on disk and the paths kept in
 * the rows. Qt Test calls init() and cleanup() around every test function and data row, so each
 * starts with a new fixture holding a small SUMMER folder in the camera folder. A test connects
 * files to rows first, then shows the folder or sets the target, queues answers where the default
 * will not do, and starts the copy. The tests expect 1 from a copy that was carried out, and 0
 * from one that was refused, declined or stopped. The path rule and the button's text and state
 * are also checked by direct calls.
 */
#include <QtTest>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolButton>

#include "copypagefixture.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/rowrecords.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filetransfer.h"
#include "storage/infofile.h"
#include "texts/catalogue_texts.h"

// Whole folders copied and moved into the Album: refused where they cannot go, asked about unless
// the user said not to, and their connected files' rows following them.
class TestFolderCopy : public QObject
{
    Q_OBJECT

    std::unique_ptr<CopyPageFixture> f;

    // The closing slash is part of the value: file names are appended straight to it, and it is
    // passed on as the folder argument in the same form.
    QString photos_folder() const { return f->camera() + QStringLiteral("SUMMER/"); }
    static QStringList names_in(const QString &folder)
    {
        // Hidden entries are listed too, so a leftover under a hidden name makes a comparison
        // fail. Sorting by name lets the result be compared with a fixed list.
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

private slots:
    void init()
    {
        f = std::make_unique<CopyPageFixture>();
        // A failure here makes Qt Test skip the test function, so no test body runs on a fixture
        // without its folders.
        QVERIFY(f->album.is_valid());
        // One file lies directly in the folder and one a level deeper, so a copy that does not
        // descend into sub-folders is noticed.
        CopyPageFixture::make_file(photos_folder() + QStringLiteral("a.jpg"));
        CopyPageFixture::make_file(photos_folder() + QStringLiteral("trip/b.jpg"));
    }
    // Dropping the fixture here ends it before the next one is built. The assignment in init()
    // alone would construct the new fixture while the old one still existed.
    void cleanup() { f.reset(); }

    // Links beside the camera's folders: to SUMMER (also by way of another link), to its trip, to
    // SUMMER2, and one in the Album to the camera folder.
    void make_links()
    {
        const QString camera = f->camera();
        // A relative link text is resolved from the folder that holds the link, so this one leads
        // to SUMMER beside it. The chain link below needs two such steps to reach the same folder.
        QVERIFY(QFile::link(QStringLiteral("SUMMER"), camera + QStringLiteral("lnsummer")));
        QVERIFY(QFile::link(QStringLiteral("lnsummer"), camera + QStringLiteral("chain")));
        QVERIFY(QFile::link(photos_folder() + QStringLiteral("trip"), camera + QStringLiteral("lntrip")));
        // The link can be made whether or not SUMMER2 exists, but it only leads somewhere once
        // that folder is there, so callers create SUMMER2 before calling this.
        QVERIFY(QFile::link(QStringLiteral("SUMMER2"), camera + QStringLiteral("ln2")));
        // cleanPath drops the closing slash, so the link text is the plain folder path.
        QVERIFY(QFile::link(QDir::cleanPath(camera), f->album.album() + QStringLiteral("lncamera")));
    }

    // Paths are written relative to the fixture's base folder, except "/", which stands for the
    // root itself. The last column is the answer expected from folder_copy_allowed.
    void whenAFolderMayBeCopied_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("into the Album") << "camera/SUMMER/"
                                        << "Album/" << true;
        QTest::newRow("onto itself") << "camera/SUMMER/"
                                     << "camera/SUMMER/" << false;
        QTest::newRow("into its own sub-folder") << "camera/SUMMER/"
                                                 << "camera/SUMMER/trip/" << false;
        // A name the target has is told when the copy is asked for, not by a silent button.
        QTest::newRow("a sub-folder of that name") << "camera/SUMMER/"
                                                   << "Album/taken/" << true;
        QTest::newRow("the root folder") << "/"
                                         << "Album/" << false;
        // Both paths begin with the same letters, but "camera/SUMMER2/" does not begin with
        // "camera/SUMMER/". The slash after the name is what tells a sub-folder from a neighbour.
        QTest::newRow("a folder that only begins alike") << "camera/SUMMER/"
                                                         << "camera/SUMMER2/" << true;
        // Where the target really lies: a link to the folder, or to one inside it, is that folder.
        QTest::newRow("a link to itself") << "camera/SUMMER/"
                                          << "camera/lnsummer/" << false;
        QTest::newRow("a chain of links to itself") << "camera/SUMMER/"
                                                    << "camera/chain/" << false;
        QTest::newRow("a link to its sub-folder") << "camera/SUMMER/"
                                                  << "camera/lntrip/" << false;
        // The link is in the middle of the path, not at its end: Album/lncamera leads to the
        // camera folder, so the whole path is camera/SUMMER/trip. Resolving only the last part
        // would miss it.
        QTest::newRow("through a link above it") << "camera/SUMMER/"
                                                 << "Album/lncamera/SUMMER/trip/" << false;
        QTest::newRow("a link to another folder") << "camera/SUMMER/"
                                                  << "camera/ln2/" << true;
    }
    void whenAFolderMayBeCopied()
    {
        QFETCH(QString, folder);
        QFETCH(QString, target);
        QFETCH(bool, allowed);
        // Gives the target of the "a sub-folder of that name" row a SUMMER of its own. The
        // expected answer is still true, since this check looks at where the paths lie and not at
        // taken names.
        QVERIFY(QDir().mkpath(f->album.album() + QStringLiteral("taken/SUMMER")));
        QVERIFY(QDir().mkpath(f->album.album() + QStringLiteral("lower/summer")));
        QVERIFY(QDir().mkpath(f->camera() + QStringLiteral("SUMMER2")));
        make_links();
        // Puts the base folder before a relative path, so "Album/taken/" becomes a full path
        // inside the temporary tree, while "/" passes through unchanged.
        const auto absolute = [this](const QString &path) {
            return path.startsWith(QLatin1Char('/')) ? path : f->album.base() + path;
        };
        QCOMPARE(folder_copy_allowed(absolute(folder), absolute(target)), allowed);
    }

    // Names clash in any case: "Trip" cannot go beside "TRIP". The refusal comes before any
    // question and says which folder is in the way.
    void aFolderWhoseNameIsTakenIsRefusedWithAMessage_data()
    {
        // The folder being copied is "Trip" in every row; this column is the spelling that already
        // exists in the Album.
        QTest::addColumn<QString>("there");
        QTest::addColumn<bool>("move");
        QTest::newRow("same name, copy") << "Trip" << false;
        QTest::newRow("same name, move") << "Trip" << true;
        QTest::newRow("other case, copy") << "TRIP" << false;
        QTest::newRow("other case, move") << "TRIP" << true;
    }
    void aFolderWhoseNameIsTakenIsRefusedWithAMessage()
    {
        QFETCH(QString, there);
        QFETCH(bool, move);
        const QString folder = f->camera() + QStringLiteral("Trip/");
        CopyPageFixture::make_file(folder + QStringLiteral("c.jpg"));
        QVERIFY(QDir().mkpath(f->album.album() + there));
        f->host.show_folder(folder);
        // The path rule lets this copy through, so the refusal that follows comes from the copy
        // itself.
        QVERIFY(folder_copy_allowed(folder, f->album.album()));
        QCOMPARE(f->page->copy_folder_to_folder(move, folder, 0, f->album.album()), 0);
        // Comparing the whole list shows that no question was asked besides the refusal. The path
        // carries the spelling found on disk: with "TRIP" there, the message ends in TRIP, not
        // Trip.
        QCOMPARE(f->ui.message_texts(),
                 QStringList{QStringLiteral("Папка с таким именем уже существует\n\n") + f->album.album() + there});
        // Name filters of entryList ignore case unless told otherwise, so "trip" matches both Trip
        // and TRIP. One result with the old spelling means that no second folder appeared and the
        // first was not renamed.
        QCOMPARE(QDir(f->album.album()).entryList({QStringLiteral("trip")}, QDir::Dirs), QStringList{there});
        QVERIFY(QDir(f->album.album() + there).isEmpty());
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("c.jpg")));
    }

    // A folder copied or moved into a link to itself, or to a folder inside it, is refused with
    // the same message as one into its own sub-folder, before anything is asked or made.
    void aFolderIsNotCopiedIntoALinkToItself_data()
    {
        QTest::addColumn<bool>("move");
        QTest::addColumn<QString>("target"); // below the camera folder
        // Two actions times three links give six rows, named like "move into chain/". The ln2 link
        // is left out because it leads to another folder, where a copy is allowed.
        for (const bool move : {false, true})
            for (const char *target : {"lnsummer/", "chain/", "lntrip/"})
                QTest::addRow("%s into %s", move ? "move" : "copy", target)
                    << move << QString::fromLatin1(target);
    }
    void aFolderIsNotCopiedIntoALinkToItself()
    {
        QFETCH(bool, move);
        QFETCH(QString, target);
        QVERIFY(QDir().mkpath(f->camera() + QStringLiteral("SUMMER2")));
        make_links();
        f->host.show_folder(photos_folder());

        QCOMPARE(f->page->copy_folder_to_folder(move, photos_folder(), 1, f->camera() + target), 0);

        // The single message is the refusal, so no question came before it.
        QCOMPARE(f->ui.messages.size(), 1);
        const QString told = f->ui.messages.first().text;
        QVERIFY2(told.startsWith(QStringLiteral("Не могу копировать папку\n\"саму в себя\"\n")),
                 qPrintable(told));
        // The links lead into SUMMER or its trip, so anything made by mistake would turn up in one
        // of these two listings.
        QCOMPARE(names_in(photos_folder()), (QStringList{QStringLiteral("a.jpg"), QStringLiteral("trip")}));
        QCOMPARE(names_in(photos_folder() + QStringLiteral("trip")), QStringList{QStringLiteral("b.jpg")});
    }

    void copyingToTheAlbumLeavesTheRowsInItsNewSubFolder()
    {
        const int row_a = f->connect_photo(photos_folder() + QStringLiteral("a.jpg"), QStringLiteral("a"));
        const int row_b
            = f->connect_photo(photos_folder() + QStringLiteral("trip/b.jpg"), QStringLiteral("b"));
        f->host.show_folder(photos_folder());
        // The chosen target is Album/photos/, yet the checks below expect the copy at
        // Album/SUMMER/: copying to the Album goes to its top folder, whatever target is set.
        f->page->set_copy_target(f->album.album() + QStringLiteral("photos/"));

        f->page->copy_current_folder_to_album();

        QCOMPARE(f->ui.messages.size(), 1); // the question
        const auto &question = f->ui.messages.first();
        QCOMPARE(question.ok_text, QStringLiteral("Копировать папку"));
        QCOMPARE(question.check_text,
                 QStringLiteral("не задавать в дальнейшем вопрос о копировании/перемещении папок"));
        QCOMPARE(
            question.text,
            QStringLiteral("Копировать папку\n[ SUMMER ]\n из [") + f->camera()
                + QStringLiteral("]\nсо всеми файлами и вложенными папками внутрь папки Альбома в папку\n[")
                + f->album.album() + QStringLiteral("]"));
        const QString new_folder = f->album.album() + QStringLiteral("SUMMER/");
        // The row numbers from before the copy are still used: the same rows now point at the
        // copies, although the originals stay in place.
        QCOMPARE(row_file_path(1, row_a), new_folder + QStringLiteral("a.jpg"));
        QCOMPARE(row_file_path(1, row_b), new_folder + QStringLiteral("trip/b.jpg"));
        QCOMPARE(row_file_location(1, row_a), path_kind_in_album);
        QVERIFY(QFileInfo::exists(photos_folder() + QStringLiteral("a.jpg"))); // copied, not moved
        QVERIFY(f->host.calls.contains(QStringLiteral("remember_folder ") + new_folder));
        QVERIFY(f->page->last_copy_done);
        // After the copy the last target is the newly made folder, not the Album folder it was put
        // into.
        QCOMPARE(f->page->last_copy_target, new_folder);
        QVERIFY(f->ui.shown_wait_texts().contains(QStringLiteral("Копирование папки [ SUMMER ]...")));
    }

    void notAskingAgainIsKeptAndShownUnchecked()
    {
        // Queues a ticked check box as the answer to the first question. The page then turns its
        // own CB_move box off, since that box means the opposite: ask each time.
        f->ui.check_answers = {1};
        const QString target = f->album.album() + QStringLiteral("photos/");
        f->host.show_folder(photos_folder());
        f->page->set_copy_target(target);
        QVERIFY(f->page->CB_move->isChecked());
        QCOMPARE(f->page->copy_folder_to_folder(false, photos_folder(), 1, target), 1);
        QCOMPARE(f->ui.messages.size(), 1);
        QVERIFY(!f->page->CB_move->isChecked());

        // A second folder is needed because SUMMER is now in the target, and copying it again
        // would be refused for its name before the question could matter.
        CopyPageFixture::make_file(f->camera() + QStringLiteral("MORE/c.jpg"));
        QCOMPARE(f->page->copy_folder_to_folder(false, f->camera() + QStringLiteral("MORE/"), 0, target), 1);
        QCOMPARE(f->ui.messages.size(), 1); // nothing asked
        QVERIFY(QFileInfo::exists(target + QStringLiteral("MORE/c.jpg")));

        // Ticking "Запрос" asks again.
        f->page->CB_move->click();
        QCOMPARE(f->page->no_folder_question, 0);
    }

    void aRefusedQuestionCopiesNothing()
    {
        // Answers the question with a refusal. The copy must then return 0 without creating the
        // folder in the Album or marking a copy as done.
        f->ui.message_answers = {false};
        QCOMPARE(f->page->copy_folder_to_folder(false, photos_folder(), 1, f->album.album()), 0);
        QVERIFY(!QFileInfo::exists(f->album.album() + QStringLiteral("SUMMER")));
        QVERIFY(!f->page->last_copy_done);
    }

    void movingAFolderTakesItsRowsAndShowsItsNewParent()
    {
        const int row_a = f->connect_photo(photos_folder() + QStringLiteral("a.jpg"), QStringLiteral("a"));
        f->host.show_folder(photos_folder());
        const QString target = f->album.album() + QStringLiteral("photos/");
        f->page->set_copy_target(target);
        QCOMPARE(f->page->copy_folder_to_folder(true, photos_folder(), 1, target), 1);
        QCOMPARE(f->ui.messages.first().ok_text, QStringLiteral("Переместить папку"));
        QCOMPARE(f->ui.messages.first().style, 1);
        QVERIFY(!QFileInfo::exists(photos_folder()));
        QCOMPARE(row_file_path(1, row_a), target + QStringLiteral("SUMMER/a.jpg"));
        // The folder being shown no longer exists after the move, so the host is sent to the
        // folder that now holds it.
        QVERIFY(f->host.calls.contains(QStringLiteral("go_to_folder ") + target));
    }

    // A folder, or one file of it, moved through a link higher up its path (a link elsewhere to the
    // Album, or one inside the Album to its folder) moves as itself: the question names the
    // folder's place in the Album, the rows follow their files and are stored in the Album as for
    // the folder itself, no row is left at a missing file, and the information file says so.
    void aMoveThroughALinkActsAsItself_data()
    {
        QTest::addColumn<bool>("whole_folder");
        QTest::addColumn<QString>("way"); // "itself", "link elsewhere", "link inside"
        for (const bool whole : {true, false})
            for (const char *way : {"itself", "link elsewhere", "link inside"})
                QTest::newRow(qPrintable(QString::fromLatin1(whole ? "the folder, " : "one file, ")
                                         + QString::fromLatin1(way)))
                    << whole << QString::fromLatin1(way);
    }
    void aMoveThroughALinkActsAsItself()
    {
        QFETCH(bool, whole_folder);
        QFETCH(QString, way);
        const QString photos = f->album.album() + QStringLiteral("Фото/");
        const QString year = photos + QStringLiteral("2021/");
        const int row_a = f->connect_photo(CopyPageFixture::make_file(year + QStringLiteral("a.jpg")), "a");
        const int row_b
            = f->connect_photo(CopyPageFixture::make_file(year + QStringLiteral("Sub/b.jpg")), "b");
        // A file without a row, lying among the connected ones.
        CopyPageFixture::make_file(year + QStringLiteral("free.jpg"));
        QVERIFY(QDir().mkpath(photos + QStringLiteral("moved")));
        QString base = photos;
        if (way == QLatin1String("link elsewhere")) {
            QVERIFY(QFile::link(QDir::cleanPath(f->album.album()),
                                f->album.base() + QStringLiteral("albumlink")));
            // The same folder as photos, written by another path. Files are created through the
            // real path and moved through this one, so the checks below can tell whether the link
            // was resolved.
            base = f->album.base() + QStringLiteral("albumlink/Фото/");
        } else if (way == QLatin1String("link inside")) {
            QVERIFY(QDir().mkpath(f->album.album() + QStringLiteral("links")));
            QVERIFY(QFile::link(QDir::cleanPath(photos), f->album.album() + QStringLiteral("links/foto")));
            base = f->album.album() + QStringLiteral("links/foto/");
        }
        // With the old information file gone, the one read at the end can only have been written
        // after this point.
        QFile::remove(f->album.info_file());
        f->host.show_folder(base + QStringLiteral("2021/"));
        if (!whole_folder)
            QVERIFY(f->host.mark(QStringLiteral("a.jpg")));
        const QString target = base + QStringLiteral("moved/");
        f->page->set_copy_target(target);
        // In the "link elsewhere" case the path does not begin with the Album's path, yet it is
        // accepted without a message. The page keeps the target as it was given, link and all.
        QCOMPARE(f->ui.message_texts(), QStringList()); // a target in the Album
        QCOMPARE(f->page->target_folder, target);

        // Expected places when one file moves: a.jpg goes to moved/, while b.jpg stays in Sub
        // because only a.jpg was marked. The whole-folder case replaces both below.
        QString a_after = photos + QStringLiteral("moved/a.jpg");
        QString b_after = year + QStringLiteral("Sub/b.jpg");
        if (whole_folder) {
            QCOMPARE(f->page->copy_folder_to_folder(true, base + QStringLiteral("2021/"), 1, target), 1);
            QCOMPARE(f->ui.messages.size(), 1);
            const QString question = f->ui.messages.first().text;
            // The question must name the real path even when the move was started through a link,
            // hence photos here and not base.
            QVERIFY2(question.contains(QStringLiteral(" из [") + photos + QStringLiteral("]")),
                     qPrintable(question));
            QVERIFY2(question.contains(QStringLiteral("внутрь папки Альбома в папку\n[") + photos
                                       + QStringLiteral("moved/]")),
                     qPrintable(question));
            a_after = photos + QStringLiteral("moved/2021/a.jpg");
            b_after = photos + QStringLiteral("moved/2021/Sub/b.jpg");
        } else {
            QVERIFY(f->page->SB_move_file->isEnabled());
            f->page->SB_move_file->click();
            QVERIFY(f->ui.messages.isEmpty());
        }

        QVERIFY(QFileInfo::exists(a_after));
        QCOMPARE(row_file_path(1, row_a), a_after);
        QCOMPARE(row_file_path(1, row_b), b_after);
        QCOMPARE(row_file_location(1, row_a), path_kind_in_album);
        // The stored path is relative to the Album: with the Album's own path cut off, a
        // whole-folder move leaves "Фото/moved/2021/a.jpg". A path kept through a link would
        // differ here.
        QCOMPARE(current_archive().lists[1].rows[row_a].file_path, a_after.mid(f->album.album().size()));
        QCOMPARE(current_archive().lists[1].rows[row_b].file_path, b_after.mid(f->album.album().size()));
        // Goes through the whole list, not just the two known rows, so an extra row pointing at a
        // missing file is caught as well.
        for (int row = 0; row < row_count(1); ++row)
            QVERIFY2(QFileInfo::exists(row_file_path(1, row)), qPrintable(row_file_path(1, row)));
        VIC2_BASE read;
        // Reads the file back into a separate archive, so the comparison tests what was saved and
        // not what is in memory.
        QCOMPARE(read_archive_file(read, f->album.info_file()), 1);
        QCOMPARE(read.lists[1].rows.size(), current_archive().lists[1].rows.size());
        for (int row = 0; row < row_count(1); ++row)
            QCOMPARE(read.lists[1].rows[row].file_path, current_archive().lists[1].rows[row].file_path);
    }

    void escInsideAFileOfAFolderLeavesNoCopyAndNoRow()
    {
        // Has to exist before the copy starts, as it supplies the Esc during a file. The messages
        // of this test are read from it and not from the fixture's ui.
        EscInsideAFile esc;
        // Three transfer pieces long, so the copy can be interrupted with part of the file already
        // written.
        const QString big = CopyPageFixture::make_file(photos_folder() + QStringLiteral("trip/big.mov"),
                                                       3 * transfer_piece_size);
        const int row = f->connect_photo(big, QStringLiteral("big"));
        const int row_a = f->connect_photo(photos_folder() + QStringLiteral("a.jpg"), QStringLiteral("a"));
        f->host.show_folder(photos_folder());

        QCOMPARE(f->page->copy_folder_to_folder(false, photos_folder(), 1, f->album.album()), 0);

        // Without this check the test could pass on a copy that failed for another reason before
        // Esc was ever given.
        QVERIFY(esc.answered_at > 0);
        // The whole new folder must be gone, not just the half-written file, and both rows must
        // still name the originals.
        QVERIFY(!QFileInfo::exists(f->album.album() + QStringLiteral("SUMMER")));
        QCOMPARE(row_file_path(1, row), big);
        QCOMPARE(row_file_path(1, row_a), photos_folder() + QStringLiteral("a.jpg"));
        QCOMPARE(esc.message_texts().last(), QStringLiteral("Копирование папки прервано ( ESC )"));
        QVERIFY(!f->page->last_copy_done);
    }

    // A move to another file system is built whole under a hidden name before any file leaves its
    // place: stopped half way, every file and every row stays where it was, and nothing is left in
    // the Album.
    void aMoveBetweenFileSystemsStoppedHalfWayLeavesEveryFileAndRowWhereTheyWere()
    {
        // On Linux /dev/shm is normally a file system held in memory, apart from the one with the
        // temporary folders, so the move cannot be a simple rename. Where it cannot be used, the
        // test is skipped and not failed.
        QTemporaryDir other(QStringLiteral("/dev/shm/kelvara-XXXXXX"));
        if (!other.isValid())
            QSKIP("no second file system at /dev/shm");
        const QString folder = other.path() + QStringLiteral("/TRIP/");
        const QString small = CopyPageFixture::make_file(folder + QStringLiteral("a.jpg"));
        const int row_a = f->connect_photo(small, "a");
        const QString big
            = CopyPageFixture::make_file(folder + QStringLiteral("b.mov"), 3 * transfer_piece_size);
        const int row_b = f->connect_photo(big, QStringLiteral("b"));
        f->host.show_folder(folder);
        // Taken before the move with hidden entries included, so the same listing afterwards also
        // reveals a leftover of the hidden folder the move is built in.
        const QStringList album_entries
            = QDir(f->album.album()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        EscInsideAFile esc;

        QCOMPARE(f->page->copy_folder_to_folder(true, folder, 0, f->album.album()), 0);

        QVERIFY(QFileInfo::exists(small));
        QCOMPARE(row_file_path(1, row_a), small);
        QCOMPARE(row_file_path(1, row_b), big);
        // The size is checked as well as the row, since a file cut short would still exist under
        // its name.
        QCOMPARE(QFileInfo(big).size(), 3 * transfer_piece_size);
        QCOMPARE(QDir(f->album.album()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 album_entries);
        QCOMPARE(esc.message_texts().last(), QStringLiteral("Перемещение папки прервано ( ESC )"));
    }

    void theCopyToAlbumButtonSaysWhatItDoes()
    {
        QToolButton button;
        update_copy_to_album_button(&button, photos_folder(), false, false);
        QCOMPARE(button.text(), QStringLiteral("Копировать папку\n[SUMMER]\nв папку Альбома\n[ Album ]"));
        QVERIFY(button.isEnabled());

        // The base folder contains the Album, so this would copy a folder into its own sub-folder;
        // the button is disabled for it.
        update_copy_to_album_button(&button, f->album.base(), false, false); // holds the Album
        QVERIFY(!button.isEnabled());
        update_copy_to_album_button(&button, photos_folder(), false, true);
        QVERIFY(!button.isEnabled());
        // Differs from SUMMER only in case, which counts as a taken name when the copy is started
        // but does not disable the button.
        QVERIFY(QDir().mkpath(f->album.album() + QStringLiteral("Summer")));
        update_copy_to_album_button(&button, photos_folder(), false, false);
        QVERIFY(button.isEnabled()); // the Album has a "Summer" already: the click says so
        update_copy_to_album_button(&button, photos_folder(), true, false);
        QVERIFY(button.isHidden());
    }
};

// With Qt Widgets in use this macro creates a QApplication, which the check boxes and tool buttons
// need before they can be constructed.
QTEST_MAIN(TestFolderCopy)
#include "tst_foldercopy.moc"
