#include <QTabWidget>
#include <QtTest>

#include <QDir>
#include <QLabel>
#include <QToolButton>

#include "copypagefixture.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/transfertofolder.h"
#include "texts/catalogue_texts.h"

// The copy page copies and moves the files of the files tab into a target folder inside the
// Album: names never clash, rows follow their files, the buttons say what can be done.
class TestCopyPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<CopyPageFixture> f;

    // QDir::Name sorts by character code, so upper case comes before lower case and Cyrillic after
    // Latin; the expected lists below are written in that order. Hidden entries and folders are
    // included, so a leftover of either kind would fail the comparison.
    static QStringList names_in(const QString &folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    // The path ends in a slash, so file names are appended to it directly.
    QString copies() const { return f->album.album() + QStringLiteral("Copies/"); }
    // Counts the recorded messages whose cancel_code is 1. Plain notices also land in ui.messages,
    // so the size of that list alone would not give the number of questions.
    int questions() const
    {
        int asked = 0;
        for (const auto &message : f->ui.messages)
            asked += message.cancel_code == 1 ? 1 : 0;
        return asked;
    }

private slots:
    // Qt Test runs this before every test function and again for each data row, so rows never see
    // one another's files or messages. A failed QVERIFY here makes Qt Test skip the test function
    // itself.
    void init()
    {
        f = std::make_unique<CopyPageFixture>();
        QVERIFY(f->album.is_valid());
        QVERIFY(QDir().mkpath(copies()));
    }
    // Without this reset the next init() would build its new fixture while the old one was still
    // alive, because make_unique finishes before the assignment frees the previous object.
    void cleanup() { f.reset(); }

    // A clash is judged without regard to case, and the number goes before the extension while the
    // source keeps its own spelling. With PHOTO.JPG and PHOTO_1.JPG present, photo.jpg finds both
    // the plain name and _1 taken and becomes photo_2.jpg.
    void clashingNamesAreNumberedAfterOneQuestion_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one clash") << QStringList{"PHOTO.JPG"} << QStringList{"photo.jpg"}
                                   << QStringList{"PHOTO.JPG", "photo_1.jpg"};
        QTest::newRow("first number taken")
            << QStringList{"PHOTO.JPG", "PHOTO_1.JPG"} << QStringList{"photo.jpg"}
            << QStringList{"PHOTO.JPG", "PHOTO_1.JPG", "photo_2.jpg"};
        // Both files clash, yet the test function expects exactly one question: the first answer
        // covers the rest of the run.
        QTest::newRow("second clash not asked")
            << QStringList{"PHOTO.JPG", "SHOT.JPG"} << QStringList{"photo.jpg", "shot.jpg"}
            << QStringList{"PHOTO.JPG", "SHOT.JPG", "photo_1.jpg", "shot_1.jpg"};
        // Photo_1.JPG is listed first because a capital P sorts before a small one, not because of
        // its number.
        QTest::newRow("names in lower case clash too") << QStringList{"photo.jpg"} << QStringList{"Photo.JPG"}
                                                       << QStringList{"Photo_1.JPG", "photo.jpg"};
    }
    void clashingNamesAreNumberedAfterOneQuestion()
    {
        QFETCH(QStringList, present);
        QFETCH(QStringList, sources);
        QFETCH(QStringList, expected);
        for (const QString &name : present)
            QVERIFY(!CopyPageFixture::make_file(copies() + name).isEmpty());
        for (const QString &name : sources)
            QVERIFY(!CopyPageFixture::make_file(f->camera() + name).isEmpty());
        f->host.show_folder(f->camera());
        f->page->set_copy_target(copies());
        // mark() starts the selection with the first file and mark_also() adds the others to it.
        f->host.mark(sources.first());
        for (const QString &name : sources.mid(1))
            f->host.mark_also(name);

        // The second argument is false for a copy and true for a move. No answer is queued, so the
        // recording ui's default reply lets the copy go on.
        f->page->copy_files_to_folder(copies(), false, 3);

        QCOMPARE(questions(), 1);
        const auto &question = f->ui.messages.first();
        // The message shows the target path with the source's spelling: for photo.jpg against an
        // existing PHOTO.JPG it names photo.jpg.
        QCOMPARE(question.text,
                 QStringLiteral("Файл с таким названием\n\n") + copies() + sources.first()
                     + QStringLiteral("\n\nуже существует"));
        QCOMPARE(question.ok_text, QStringLiteral("Изменять названия файлов,\nпродолжить копирование"));
        QCOMPARE(question.cancel_text, QStringLiteral("Отмена\nкопирования"));
        QCOMPARE(names_in(copies()), expected);
        for (const QString &name : sources)
            QVERIFY(QFileInfo::exists(f->camera() + name)); // copied, not moved
        QVERIFY(f->page->last_copy_done);
    }

    // The run has to reach a.jpg before photo.jpg: the first is copied without a clash, the second
    // raises the question and is refused. What was finished before the refusal stays, together
    // with its row's new path.
    void cancellingKeepsWhatWasCopiedAndItsRows()
    {
        const int row = f->connect_photo(CopyPageFixture::make_file(f->camera() + QStringLiteral("a.jpg")),
                                         QStringLiteral("a"));
        CopyPageFixture::make_file(f->camera() + QStringLiteral("photo.jpg"));
        CopyPageFixture::make_file(copies() + QStringLiteral("PHOTO.JPG"));
        f->host.show_folder(f->camera());
        f->page->set_copy_target(copies());
        f->host.mark(QStringLiteral("a.jpg"));
        f->host.mark_also(QStringLiteral("photo.jpg"));
        // Queued before the copy starts, so the one question about photo.jpg is answered with a
        // refusal.
        f->ui.message_answers = {false};

        f->page->copy_files_to_folder(copies(), false, 3);

        QCOMPARE(questions(), 1);
        QCOMPARE(names_in(copies()), (QStringList{"PHOTO.JPG", "a.jpg"}));
        QCOMPARE(row_file_path(1, row), copies() + QStringLiteral("a.jpg"));
        // The row moved: the index of connected files knows it at its new place, and the files tab
        // read its folder again.
        int list = 0;
        // find_attached_file() reports its hit through list and found. Starting at -1 means a
        // lookup that wrote nothing could not pass for a valid row.
        int found = -1;
        QVERIFY(find_attached_file(copies() + QStringLiteral("a.jpg"), 1, list, found, false));
        QCOMPARE(found, row);
        QVERIFY(!find_attached_file(f->camera() + QStringLiteral("a.jpg"), 1, list, found, false));
        QVERIFY(f->host.calls.contains(QStringLiteral("folder_changed")));
    }

    void aConnectedOutsideFileCopiedInLeavesItsRowOnTheCopy()
    {
        const QString outside = CopyPageFixture::make_file(f->camera() + QStringLiteral("img_01.jpg"));
        const int row = f->connect_photo(outside, QStringLiteral("first day"));
        // Guards the starting point: if the row already counted as inside the Album, the location
        // check after the copy would prove nothing.
        QVERIFY(row_file_location(1, row) != path_kind_in_album);
        f->host.show_folder(f->camera());
        // The listing must have recognised the file as connected to list 1, or the row could not
        // be expected to follow the copy.
        QCOMPARE(f->host.files.front().list, 1);
        f->page->set_copy_target(copies());
        f->host.mark(QStringLiteral("img_01.jpg"));
        // Connecting the photo may already have counted as a change, so the counter is zeroed to
        // let the later check see the copy alone.
        current_archive().change_count = 0;

        // Calls the handler directly, which works whatever the button's enabled state; tests that
        // care about that state check it separately.
        f->page->SB_copy_fileClick();

        QCOMPARE(row_file_path(1, row), copies() + QStringLiteral("img_01.jpg"));
        QCOMPARE(row_file_location(1, row), path_kind_in_album);
        QVERIFY(current_archive().change_count > 0);
        QVERIFY(QFileInfo::exists(outside));
        int list = 0;
        int found = -1;
        QVERIFY(find_attached_file(copies() + QStringLiteral("img_01.jpg"), 1, list, found, false));
        QCOMPARE(found, row);
    }

    // Same call as for a copy but with the move flag set. The camera folder must end up wholly
    // empty, and the connected row has to point at the file's new place, while b.jpg travels
    // without any row.
    void movedFilesLeaveTheirFolderAndTheFilesTabReadsItAgain()
    {
        const int row = f->connect_photo(CopyPageFixture::make_file(f->camera() + QStringLiteral("a.jpg")),
                                         QStringLiteral("a"));
        CopyPageFixture::make_file(f->camera() + QStringLiteral("b.jpg"));
        f->host.show_folder(f->camera());
        f->page->set_copy_target(copies());
        f->host.mark(QStringLiteral("a.jpg"));
        f->host.mark_also(QStringLiteral("b.jpg"));

        f->page->copy_files_to_folder(copies(), true, 3);

        QCOMPARE(names_in(copies()), (QStringList{"a.jpg", "b.jpg"}));
        QVERIFY(names_in(f->camera()).isEmpty());
        QCOMPARE(row_file_path(1, row), copies() + QStringLiteral("a.jpg"));
        QVERIFY(f->host.calls.contains(QStringLiteral("folder_changed")));
    }

    // Each row names a folder by a key, which the test function turns into a real path, since the
    // fixture's folders do not exist yet when the data is built.
    void aTargetOutsideTheAlbumGivesWayToTheAlbumFolder_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("message");
        QTest::newRow("beside the Album")
            << "camera"
            << "Копирование производится\nтолько в \"Папку Альбома\"\nи вложенные папки";
        QTest::newRow("the library folder")
            << "library"
            << "Служебная папка программы\nне может содержать\nподключаемые файлы";
        QTest::newRow("inside the library folder")
            << "small photos"
            << "Служебная папка программы\nне может содержать\nподключаемые файлы";
    }
    void aTargetOutsideTheAlbumGivesWayToTheAlbumFolder()
    {
        QFETCH(QString, where);
        QFETCH(QString, message);
        // Any key other than camera or library falls through to the small photos folder, so a new
        // data row needs its own branch here.
        const QString folder = where == QLatin1String("camera") ? f->camera()
            : where == QLatin1String("library")                 ? f->album.library()
                                                                : f->album.small_photos();
        f->page->set_copy_target(folder);
        // Comparing the whole list also proves that one message was shown and no second one.
        QCOMPARE(f->ui.message_texts(), QStringList{message});
        // A refused target is replaced, not kept: the page falls back to the Album's top folder,
        // which target_is_album_folder() then confirms.
        QCOMPARE(f->page->target_folder, f->album.album());
        QVERIFY(f->page->target_is_album_folder());
    }

    // The Album's top folder is accepted as a target without a message, unlike a folder outside
    // the Album, but files may not be put straight into it. The page shows that through disabled
    // buttons and a red label.
    void theAlbumFolderAsTargetDisablesTheFileButtonsAndWarns()
    {
        CopyPageFixture::make_file(f->camera() + QStringLiteral("a.jpg"));
        f->host.show_folder(f->camera());
        f->host.mark(QStringLiteral("a.jpg"));
        f->page->set_copy_target(f->album.album());
        QVERIFY(f->ui.messages.isEmpty());
        QVERIFY(!f->page->SB_copy_file->isEnabled());
        QVERIFY(!f->page->SB_move_file->isEnabled());
        QVERIFY(!f->page->CDC_3->isEnabled());
        QVERIFY(!f->page->SB_FOLDER_Archive_COPY->isEnabled());
        QCOMPARE(f->page->LabelMessSetFolder->text(),
                 QStringLiteral("Для копирования файлов выберите/создайте папку в \"Папке Альбома\""));
        // isHidden() reads the label's own flag. isVisible() would also be false whenever the
        // window around the label is not on screen, so it could not tell the two cases apart.
        QVERIFY(!f->page->LabelMessSetFolder->isHidden());
        QCOMPARE(f->page->LabelMessSetFolder->palette().color(QPalette::WindowText), QColor(Qt::red));

        // The marked file stays the same; changing the target alone has to bring the buttons back
        // and hide the warning.
        f->page->set_copy_target(copies());
        QVERIFY(f->page->SB_copy_file->isEnabled());
        QVERIFY(f->page->SB_move_file->isEnabled());
        QVERIFY(f->page->LabelMessSetFolder->isHidden());
        QVERIFY(
            f->page->SB_copy_file->text().startsWith(QStringLiteral("Копировать файл\na.jpg\nв /Copies/")));
    }

    void aFileAlreadyInTheTargetDisablesBothFileButtons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("upper case") << "PHOTO.JPG";
        QTest::newRow("lower case") << "photo.jpg";
    }
    // The shown folder and the target are the same here, so the marked file would be copied onto
    // itself. Both spellings run because the check must not depend on the case of the name.
    void aFileAlreadyInTheTargetDisablesBothFileButtons()
    {
        QFETCH(QString, name);
        CopyPageFixture::make_file(copies() + name);
        f->host.show_folder(copies());
        f->host.mark(name);
        f->page->set_copy_target(copies());
        QVERIFY(!f->page->SB_copy_file->isEnabled());
        QVERIFY(!f->page->SB_move_file->isEnabled());
        QVERIFY(f->page->SB_copy_file->text().isEmpty());
    }

    void theOtherButtonsFollowTheFilesTab()
    {
        for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
            CopyPageFixture::make_file(f->camera() + QLatin1String(name));
        f->host.show_folder(f->camera());
        f->host.mark(QStringLiteral("a.jpg"));
        f->host.mark_also(QStringLiteral("b.jpg"));
        f->page->set_copy_target(copies());
        QVERIFY(f->page->SB_copy_ALL->isEnabled());
        QCOMPARE(f->page->SB_copy_ALL->text(), QStringLiteral("Копировать все\nотмеченные файлы"));
        QVERIFY(f->page->SB_move_ALL->isEnabled());
        QVERIFY(f->page->SB_copy_folder->isEnabled());
        // The single-file button goes off once two files are marked; the buttons for all files
        // take over.
        QVERIFY(!f->page->SB_copy_file->isEnabled());
        QCOMPARE(f->page->Label43->text(), QStringLiteral("Отмеченные файлы\n( 2 )"));
        QCOMPARE(f->page->CDC_1->text(), QStringLiteral("Копировать папку\ncamera"));

        // A folder inside the Album: its files are the Album's already.
        f->host.show_folder(copies());
        f->page->set_copy_target(f->album.album() + QStringLiteral("photos/"));
        QVERIFY(!f->page->SB_copy_ALL->isEnabled());
        QVERIFY(f->page->SB_copy_ALL->text().isEmpty());
        QVERIFY(!f->page->SB_copy_folder->isEnabled());
        // Moving a folder from one place in the Album to another stays possible even though
        // copying it is not.
        QVERIFY(f->page->SB_move_folder->isEnabled());
    }

    void aFileThatCannotBeCopiedIsTold()
    {
        CopyPageFixture::make_file(f->camera() + QStringLiteral("a.jpg"));
        CopyPageFixture::make_file(f->camera() + QStringLiteral("b.jpg"));
        f->host.show_folder(f->camera());
        f->page->set_copy_target(copies());
        f->host.mark(QStringLiteral("a.jpg"));
        f->host.mark_also(QStringLiteral("b.jpg"));
        // Deleted after listing and marking, so the page still holds the name and only finds out
        // when it tries to copy.
        QVERIFY(QFile::remove(f->camera() + QStringLiteral("a.jpg"))); // gone since it was listed

        f->page->copy_files_to_folder(copies(), false, 3);

        QCOMPARE(f->ui.message_texts(),
                 QStringList{QStringLiteral("Не могу скопировать файл\n\n") + f->camera()
                             + QStringLiteral("a.jpg\nв\n") + copies() + QStringLiteral("a.jpg")});
        // b.jpg still exists but is not copied either: the run ends at the first file that fails.
        QVERIFY(names_in(copies()).isEmpty());
        QVERIFY(!f->page->last_copy_done); // nothing to go and see
        // With last_copy_done false the offer stays silent, so the message count remains at the
        // one error.
        f->page->offer_copied_folder();
        QCOMPARE(f->ui.messages.size(), 1);
    }

    void theFolderOfTheLastCopyIsOfferedOnce()
    {
        CopyPageFixture::make_file(f->camera() + QStringLiteral("a.jpg"));
        f->host.show_folder(f->camera());
        f->page->set_copy_target(copies());
        f->host.mark(QStringLiteral("a.jpg"));
        f->page->SB_copy_fileClick();
        // Drops whatever the copy itself reported, so that the next comparison sees the offer
        // alone.
        f->ui.clear();

        f->page->offer_copied_folder();
        QCOMPARE(
            f->ui.message_texts(),
            QStringList{QStringLiteral("Перейти в папку,\n\n[ Copies ]\n\nкуда были скопированы файлы?")});
        // The host records its calls as text, the name followed by the path. The default reply
        // accepts the offer, which is why the jump is expected without a queued answer.
        QVERIFY(f->host.calls.contains(QStringLiteral("go_to_folder ") + copies()));
        f->ui.clear();
        f->page->offer_copied_folder();
        QVERIFY(f->ui.messages.isEmpty());
    }

    // The buttons for all files: with several files marked they read "все отмеченные файлы" and
    // only the marked files go; with one or none marked, every file shown goes. Copies keep their
    // names as written.
    void theButtonsForAllFilesTakeTheMarkedOnes_data()
    {
        QTest::addColumn<bool>("move");
        QTest::addColumn<QStringList>("marked");
        QTest::addColumn<QStringList>("expected");
        // Already in the order names_in() returns, with the Cyrillic name after the Latin ones,
        // because it serves as an expected result.
        const QStringList all{"b.jpg", "c.jpg", "Зелёный.jpg"};
        QTest::newRow("copy two marked")
            << false << QStringList{"Зелёный.jpg", "b.jpg"} << QStringList{"b.jpg", "Зелёный.jpg"};
        QTest::newRow("move two marked")
            << true << QStringList{"c.jpg", "Зелёный.jpg"} << QStringList{"c.jpg", "Зелёный.jpg"};
        QTest::newRow("copy with one marked") << false << QStringList{"b.jpg"} << all;
        QTest::newRow("move with none marked") << true << QStringList{} << all;
    }
    void theButtonsForAllFilesTakeTheMarkedOnes()
    {
        QFETCH(bool, move);
        QFETCH(QStringList, marked);
        QFETCH(QStringList, expected);
        for (const char *name : {"Зелёный.jpg", "b.jpg", "c.jpg"})
            CopyPageFixture::make_file(f->camera() + QString::fromUtf8(name));
        f->host.show_folder(f->camera());
        f->page->set_copy_target(copies());
        // With nothing marked the body never runs, so marked.first() is not called on an empty
        // list.
        for (const QString &name : marked) {
            if (name == marked.first())
                f->host.mark(name);
            else
                f->host.mark_also(name);
        }
        // The marks were set after the target, so the buttons are refreshed here before their
        // state and text are read.
        f->page->update_copy_buttons();
        QToolButton *button = move ? f->page->SB_move_ALL : f->page->SB_copy_ALL;
        QVERIFY(button->isEnabled());
        QCOMPARE(button->text().contains(QStringLiteral("отмеченные")), marked.size() > 1);

        // A real click does nothing on a disabled button, so this also depends on the enabled
        // check above.
        button->click();

        QCOMPARE(names_in(copies()), expected);
        // A source file disappears only when it was moved and was among those expected to go.
        // Moving c.jpg and Зелёный.jpg leaves b.jpg in the camera folder; after a copy all three
        // remain.
        for (const QString &name :
             {QStringLiteral("Зелёный.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")})
            QCOMPARE(QFileInfo::exists(f->camera() + name), !(move && expected.contains(name)));
    }

    // After a folder copy the offer names the new folder the files went into, not the target it
    // was made in; it is made once after the copy, whatever the answer, and never without a copy.
    void theOfferAfterAFolderCopyNamesItsNewFolder_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("taken") << true;
        QTest::newRow("refused") << false;
    }
    void theOfferAfterAFolderCopyNamesItsNewFolder()
    {
        QFETCH(bool, answer);
        const QString trip = f->camera() + QStringLiteral("Trip/");
        CopyPageFixture::make_file(trip + QStringLiteral("a.jpg"));
        f->host.show_folder(trip);
        // Before any copy both ways of learning the folder, the offer and take_copied_folder(),
        // must come up empty.
        f->page->offer_copied_folder();
        QVERIFY(f->ui.messages.isEmpty());
        QVERIFY(f->page->take_copied_folder().isEmpty());

        f->page->no_folder_question = 1;
        QCOMPARE(f->page->copy_folder_to_folder(false, trip, 0, f->album.album()), 1);
        const QString new_folder = f->album.album() + QStringLiteral("Trip/");
        QVERIFY(QFileInfo::exists(new_folder + QStringLiteral("a.jpg")));
        // Messages and host calls of the copy are dropped, so the checks below see what the offer
        // causes and nothing earlier.
        f->ui.clear();
        f->host.calls.clear();
        f->ui.message_answers = {answer};
        f->page->offer_copied_folder();
        QCOMPARE(f->ui.message_texts(),
                 QStringList{QStringLiteral("Перейти в папку,\n\n[ Trip ]\n\nкуда были скопированы файлы?")});
        QCOMPARE(f->host.calls.contains(QStringLiteral("go_to_folder ") + new_folder), answer);
        QVERIFY(!f->host.calls.contains(QStringLiteral("go_to_folder ") + f->album.album()));
        f->ui.clear();
        // The first offer uses up the remembered folder even when it was refused, so neither a
        // second offer nor take_copied_folder() finds it.
        f->page->offer_copied_folder();
        QVERIFY(f->ui.messages.isEmpty());
        QVERIFY(f->page->take_copied_folder().isEmpty());

        // The window's own question after a copy takes the new folder, once.
        CopyPageFixture::make_file(f->camera() + QStringLiteral("More/b.jpg"));
        QCOMPARE(
            f->page->copy_folder_to_folder(false, f->camera() + QStringLiteral("More/"), 0, f->album.album()),
            1);
        // take_copied_folder() hands the folder over and forgets it in the same step, which the
        // second call shows.
        QCOMPARE(f->page->take_copied_folder(), f->album.album() + QStringLiteral("More/"));
        QVERIFY(f->page->take_copied_folder().isEmpty());
    }

    // Esc arrives while c.jpg is being written. a.jpg and b.jpg are complete by then and keep
    // their copies, a.jpg its moved row too; the partial c.jpg must vanish from the target and its
    // row must stay on the source.
    void escInsideAFileKeepsNoHalfFileNorRow()
    {
        // Takes over the user interface for this test: the messages and wait texts are read from
        // esc further down, not from f->ui.
        EscInsideAFile esc;
        const int row_a = f->connect_photo(CopyPageFixture::make_file(f->camera() + QStringLiteral("a.jpg")),
                                           QStringLiteral("a"));
        CopyPageFixture::make_file(f->camera() + QStringLiteral("b.jpg"));
        // Three transfer pieces long, so that the copy takes several steps and can be interrupted
        // between two of them.
        const QString big
            = CopyPageFixture::make_file(f->camera() + QStringLiteral("c.jpg"), 3 * transfer_piece_size);
        const int row_c = f->connect_photo(big, QStringLiteral("c"));
        const QString old_c = row_file_path(1, row_c);
        f->host.show_folder(f->camera());
        f->page->set_copy_target(copies());
        f->host.mark_all_files();

        f->page->copy_files_to_folder(copies(), false, 3);

        // Proves that Esc was really given; otherwise the checks below would describe a run that
        // was never interrupted.
        QVERIFY(esc.answered_at > 0);
        QCOMPARE(names_in(copies()), (QStringList{"a.jpg", "b.jpg"}));
        QCOMPARE(row_file_path(1, row_a), copies() + QStringLiteral("a.jpg"));
        QCOMPARE(row_file_path(1, row_c), old_c);
        QCOMPARE(QFileInfo(big).size(), 3 * transfer_piece_size);
        QCOMPARE(esc.message_texts(),
                 QStringList{QStringLiteral("Копирование прервано ( ESC )\n\nСкопировано файлов: 2")});
        QVERIFY(esc.shown_wait_texts().contains(QStringLiteral("Копирование файлов [3]")));
    }

    void theTargetsSubFoldersAreOfferedInItsMenu()
    {
        // The sub-folder is made before the target is set, because setting the target is what
        // collects target_subfolders.
        QVERIFY(QDir().mkpath(copies() + QStringLiteral("Day 1")));
        f->page->set_copy_target(copies());
        QCOMPARE(f->page->target_subfolders, QStringList{copies() + QStringLiteral("Day 1/")});
        // The caption is written relative to the Album: the full path of Copies shrinks to
        // /Copies/.
        QCOMPARE(f->page->Label_PathTo->text(), QStringLiteral("/Copies/"));
        QCOMPARE(f->page->Label2->text(), QStringLiteral("Уже имеющиеся файлы в папке /Copies/"));
    }

    // Three files are made but two are listed, as skip.thm is left out. IN.JPG carries its list
    // and row number, while loose.jpg has list 0, the mark of a file that is not connected.
    void theTargetsFilesShowWithTheirMarks()
    {
        const int row = f->connect_photo(CopyPageFixture::make_file(copies() + QStringLiteral("IN.JPG")),
                                         QStringLiteral("connected"));
        CopyPageFixture::make_file(copies() + QStringLiteral("loose.jpg"));
        CopyPageFixture::make_file(copies() + QStringLiteral("skip.thm"));
        f->page->set_copy_target(copies());
        // The list is checked once its tab is the current one; target_list_unread being false
        // afterwards shows it has been read.
        f->page->PageControl_COPY->setCurrentWidget(f->page->TS_files_in_path);
        QCOMPARE(int(f->page->target_files.size()), 2);
        QCOMPARE(f->page->target_files[0].list, 1);
        QCOMPARE(f->page->target_files[0].row, row);
        QCOMPARE(f->page->target_files[1].list, 0);
        QVERIFY(!f->page->target_list_unread);
    }

    // The file name is dropped and a short folder is shown whole. The second folder has 32
    // characters, of which the last 20 remain behind the dots, so the cut may fall inside a folder
    // name and leave "ictures".
    void theSourceCaptionKeepsTheEndOfALongFolder()
    {
        f->page->show_copy_source_folder(QStringLiteral("/a/b.jpg"));
        QCOMPARE(f->page->LL_path_from->text(), QStringLiteral("Копирование из папки\n/a/"));
        f->page->show_copy_source_folder(QStringLiteral("/home/anna/Pictures/2024 summer/x.jpg"));
        QCOMPARE(f->page->LL_path_from->text(),
                 QStringLiteral("Копирование из папки\n... ictures/2024 summer/"));
    }
};

QTEST_MAIN(TestCopyPage)
#include "tst_copypage.moc"
