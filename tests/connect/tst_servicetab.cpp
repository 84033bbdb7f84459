/*
 * Runs the service tab of the connection editor through its own buttons and compares the result
 * lists, the recorded messages, the archive's rows and the files on disk with what each case
 * expects. The program is started once and shared by the tests, while the fixture Album and the
 * message recorder are made anew for each. A test first makes its Album and alters rows or files,
 * then opens a page, which also clears the recorded messages, then queues its answers and clicks.
 * Answers have to be queued before the click, because the handler asks its questions before the
 * click returns. Settings that outlive a test, such as the access code and the chosen radio
 * buttons, are put back for the next one.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include "app/program.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connect/servicetab/servicetab.h"
#include "connect/servicetab/unusedsmallphotos.h"
#include "connectioneditorprogram.h"
#include "drivefakes.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "model/accessors.h"
#include "model/archiverecords.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "model/rowrecords.h"
#include "model/secretview.h"
#include "services/modaldriver.h"
#include "shell/mainwindow.h"
#include "shell/quickviewer.h"
#include "storage/archivepaths.h"
#include "testpictures.h"
#include "windowshots.h"

namespace {

using Editor = TFormADD_EImage;

// The titles of a result list's entries, in order.
QStringList entry_titles(LBIEMV *list)
{
    // Each title is looked up in the archive by the entry's list and row, not read from the line's
    // text, so an entry whose row number was not moved after a deletion shows up here as a wrong
    // title.
    QStringList titles;
    for (int i = 0; i < list->count(); ++i) {
        int entry_list = 0;
        int row = -1;
        QString path;
        list->entry_at(i, entry_list, row, path);
        titles << row_title(entry_list, row);
    }
    return titles;
}

// The row is dereferenced without a check, so it must exist. Tests write through the reference to
// change the loaded archive directly, without going through the editor.
VIC2_ELEMENT &photo(int row)
{
    return *archive_row(photo_list, row);
}

// The row's file on a removable volume other than the Album's.
void put_on_other_volume(int row, const QString &path)
{
    // The kind and the path are set together, and only in the record: the file the row had before
    // stays on disk, and nothing is created at the new path.
    photo(row).path_kind = path_kind_other_removable;
    photo(row).file_path = path;
}

} // namespace

// The connection editor's service tab as the program opens it over fixture Albums: the
// statistics, the checks of missing and outside files, the small-photo test and its rewrites,
// the lists of rows of a kind and the clean-up of small photos that no row uses.
class TestServiceTab : public QObject
{
    Q_OBJECT

    ConnectionEditorProgram program;
    // Handed to every fixture Album by address, so it is declared before the Album and is
    // destroyed after it.
    DrawnPictures pictures;
    // Empty between tests: each test that needs an Album makes or loads one itself, and cleanup()
    // releases it.
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;
    FakeMountTable mounts;

    // Asked of the program at every call and not kept, since cleanup() closes the editor after
    // each test.
    Editor *editor() const { return program.editor(); }
    ServiceTab *service() const { return editor()->service_tab(); }
    // The class defaults to the push button, so a plain control("...") is a button to click; for
    // other widgets the caller must name the class.
    template<class W = QPushButton> W *control(const char *name) const
    {
        return control_of<W>(editor(), name);
    }
    // The two result lists change their meaning with the check that was run. After the
    // missing-file check the upper list holds lost files and the lower one files on other volumes;
    // after the small-photo test the upper list holds rows that have their small photo and the
    // lower one rows without it.
    LBIEMV *upper() const { return control<LBIEMV>("SVT1"); }
    LBIEMV *lower() const { return control<LBIEMV>("SVB1"); }

    // New rows are titled "photo 0", "photo 1" and so on by row number, and the expected lists
    // below rely on that. A failed check in this helper returns only from the helper, so the
    // calling test runs on.
    void make_album(int photos)
    {
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = photos;
        options.pictures = &pictures;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        program->main->show();
    }

    // The editor on its service tab, at the page that holds the named control.
    void open_service_page(QWidget *page)
    {
        // An editor that is already open is kept, so a test can go from one service page to
        // another within the same session, as the sample Album test does.
        if (!editor()->isVisible())
            QVERIFY(program.open_from_editors_menu());
        // The service tab is page 2 of the editor; the loop below then picks the pages inside it.
        editor()->ShowPage(2);
        // A page of a QTabWidget is a child of the stacked widget inside it, so the tab widget is
        // two parents above the page. Going up from the given widget and testing every ancestor
        // this way brings each nested tab to the front, whether the start is a page itself or a
        // control deep within one. At the top window there is no parent, and the loop ends.
        for (QWidget *parent = page; parent; parent = parent->parentWidget()) {
            auto *stack = parent->parentWidget();
            if (auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr)
                tabs->setCurrentWidget(parent);
        }
        // Whatever was said while the editor opened is dropped, so tests can compare the whole
        // list of messages with what their own clicks caused. Answers are queued after this call.
        messages->clear();
    }
    void open_page(const char *name) { open_service_page(control<QWidget>(name)); }

private slots:
    void initTestCase()
    {
        // The mounts are described before the program starts, because it is started with this
        // table. The second entry is the removable volume under which the tests' paths for
        // put_on_other_volume() lie.
        mount_root_only(mounts);
        mounts.add(QStringLiteral("/media/anna/USB"), QStringLiteral("vfat"), QStringLiteral("/dev/sdb1"));
        program.start(mounts);
    }

    void cleanupTestCase() { program.end(); }

    // A new recorder for each test, so neither a text nor an unused answer of the test before
    // carries over.
    void init() { messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no); }

    void cleanup()
    {
        // The editor goes first, while the Album it shows and the recorder that takes its messages
        // still exist; the Album is released last.
        program.close_editor(false);
        // Undoes what accessCodeGuardsSmallPhotos() sets. It is done here and not in that test
        // because cleanup also runs after a failed check, and the code left unentered would make
        // later small-photo tests be refused.
        current_archive().access_check_a = 0;
        access_code_entered = 1;
        messages.reset();
        album.reset();
    }

    // ---- Missing files

    void missingFilesApartFromAbsentVolumes()
    {
        // Row 0 has its file, rows 1 to 3 have lost theirs, and rows 4 and 5 are moved to the
        // other volume; add_photos() returns the first row it added, here 4.
        make_album(1);
        album->add_photos(fixture::Photo::file_gone, 3);
        const int cd = album->add_photos(fixture::Photo::file_gone, 2);
        put_on_other_volume(cd, QStringLiteral("/media/anna/USB/DCIM/a.jpg"));
        put_on_other_volume(cd + 1, QStringLiteral("/media/anna/USB/DCIM/b.jpg"));
        photo(cd).title = QStringLiteral("cd a");
        photo(cd + 1).title = QStringLiteral("cd b");
        open_page("TabSheet17");

        control("SB_TEST_file_exist")->click();

        QCOMPARE(upper()->count(), 3);
        QCOMPARE(lower()->count(), 2);
        // Only the three lost files are counted in the message; the two on the other volume are
        // listed below but not reported as lost.
        QCOMPARE(messages->texts(), QStringList{"Обнаружены пропавшие файлы\n\n(3 файлов)"});
        QCOMPARE(control<QLabel>("Label15")->text(), QStringLiteral("Пропавшие файлы Альбома"));
        QVERIFY(control("SB_del_ALL_files_from_arch")->isEnabled());

        // Removing all asks first, with the count, and goes from the highest row down: the rows
        // left and the lower list's entries still address the right rows.
        messages->clear();
        messages->answer(true);
        control("SB_del_ALL_files_from_arch")->click();
        QVERIFY(messages->texts().value(0).startsWith(
            "Обнаружены пропавшие файлы\n\n(3 файлов)\n\nУдалить ссылки на пропавшие файлы ?\n"));
        // With rows 1 to 3 gone, rows 4 and 5 have become 1 and 2. The lower list was filled
        // before the removal, so its entries must have been moved by three as well: with the old
        // numbers they would point past the end of a list of three rows.
        QCOMPARE(fixture::row_titles(photo_list), (QStringList{"photo 0", "cd a", "cd b"}));
        QCOMPARE(entry_titles(lower()), (QStringList{"cd a", "cd b"}));
        QCOMPARE(upper()->count(), 0);
        QVERIFY(!control("SB_del_ALL_files_from_arch")->isEnabled());
    }

    // A refusal must leave both the archive and the list as they were: one good row and two lost
    // ones make three, and the two lost ones are still listed.
    void removingAllCanBeRefused()
    {
        make_album(1);
        album->add_photos(fixture::Photo::file_gone, 2);
        open_page("TabSheet17");
        control("SB_TEST_file_exist")->click();
        messages->clear();
        messages->answer(false);
        control("SB_del_ALL_files_from_arch")->click();
        QCOMPARE(row_count(photo_list), 3);
        QCOMPARE(upper()->count(), 2);
    }

    void onlyAbsentVolumesMissing()
    {
        // Rows 0 and 1 have their files and rows 2 and 3 lie on the other volume, so no row counts
        // as lost: the message says that nothing was found although the lower list is filled.
        make_album(2);
        const int cd = album->add_photos(fixture::Photo::file_gone, 2);
        put_on_other_volume(cd, QStringLiteral("/media/anna/USB/DCIM/a.jpg"));
        put_on_other_volume(cd + 1, QStringLiteral("/media/anna/USB/DCIM/b.jpg"));
        open_page("TabSheet17");

        control("SB_TEST_file_exist")->click();

        QCOMPARE(upper()->count(), 0);
        QCOMPARE(lower()->count(), 2);
        QCOMPARE(messages->texts(), QStringList{"Пропавшие файлы\nне обнаружены"});
        QVERIFY(!control("SB_del_ALL_files_from_arch")->isEnabled());
        // A file on an absent volume cannot be removed from the lower list.
        lower()->select_entry(0);
        // The panel's click handler is called directly, standing in for a click on the entry
        // selected just before.
        service()->PanelLBIEMV_SERVICE_bottomClick();
        QVERIFY(!control("SB_del_file_from_arch")->isEnabled());
    }

    void removingOneMissingRow()
    {
        make_album(1);
        album->add_photos(fixture::Photo::file_gone, 2);
        open_page("TabSheet17");
        control("SB_TEST_file_exist")->click();
        upper()->select_entry(0);
        service()->PanelLBIEMV_SERVICE_topClick();
        QVERIFY(control("SB_del_file_from_arch")->isEnabled());
        // No answer is queued here: unlike removing all, removing the one selected row goes
        // through without a confirmation.
        control("SB_del_file_from_arch")->click();
        QCOMPARE(row_count(photo_list), 2);
        QCOMPARE(entry_titles(upper()), QStringList{"photo 2"}); // its row moved down with the archive's
    }

    // ---- Statistics and files by location

    void statisticsCountPathKinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("named") << QStringLiteral("Класс") << QStringLiteral("Класс");
        // An Album whose name is empty is shown under a substitute text, not as a blank label.
        QTest::newRow("without a name") << QString() << QStringLiteral("Без названия");
    }
    void statisticsCountPathKinds()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        make_album(4);
        current_archive().name = name;
        // One row of each location: row 0 stays in the Album's folder, row 1 goes to the other
        // volume, row 2 beside the Album and row 3 to an absolute path.
        put_on_other_volume(1, QStringLiteral("/media/anna/USB/DCIM/a.jpg"));
        photo(2).path_kind = path_kind_in_album_parent;
        photo(3).path_kind = path_kind_absolute;
        open_page("TabSheet12");
        // Called after the records were changed, so that the labels are computed from the new path
        // kinds.
        service()->ShowStatistics();

        QCOMPARE(control<QLabel>("LabelSTAT_02")->text(), shown);
        QCOMPARE(control<QLabel>("LabelSTAT_04")->text(), QStringLiteral("4"));
        QCOMPARE(control<QLabel>("LabelSTAT_10")->text(), QStringLiteral("   Файлы в папке Альбома:   1"));
        QCOMPARE(control<QLabel>("LabelSTAT_11")->text(),
                 QStringLiteral("   Файлы в папках, \"параллельных\" папке Альбома:   1"));
        // Rows 1 and 3 both count as outside, and row 1 is counted once more in the removable line
        // below it. The three main lines give 1 + 1 + 2, the four photos of the Album; the
        // removable line is a part of the third and not to be added.
        QCOMPARE(control<QLabel>("LabelSTAT_12")->text(),
                 QStringLiteral("   Файлы за пределами папки Альбома:   2"));
        QCOMPARE(control<QLabel>("LabelSTAT_13")->text(),
                 QStringLiteral("   в том числе - на сменных носителях (CD...):   1"));
    }

    void locationTestsLeaveOutOtherVolumes_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("beside the Album") << QByteArray("SB_parallel") << QStringList{"photo 2"};
        // Row 1 is missing here on purpose: the statistics count a file on another volume as
        // outside the Album, while this check lists only row 3.
        QTest::newRow("outside the Album") << QByteArray("SB_out_of") << QStringList{"photo 3"};
    }
    void locationTestsLeaveOutOtherVolumes()
    {
        QFETCH(QByteArray, button);
        QFETCH(QStringList, found);
        make_album(4);
        put_on_other_volume(1, QStringLiteral("/media/anna/USB/DCIM/a.jpg"));
        photo(2).path_kind = path_kind_in_album_parent;
        photo(3).path_kind = path_kind_absolute;
        open_page("TabSheet17");
        control(button.constData())->click();
        QCOMPARE(entry_titles(upper()), found);
        QVERIFY(control("SB_TEST_go_to_file")->isVisible());
    }

    // ---- Small photos

    void accessCodeGuardsSmallPhotos_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("refusal");
        const QString test = QStringLiteral("Перед запуском теста\nнеобходимо установить код доступа\n"
                                            "(в меню основного экрана:\nРедактор - Код доступа)");
        QTest::newRow("Album test") << QByteArray("SB_test_small_photo") << test;
        QTest::newRow("list test") << QByteArray("SB_test_small_photo_list") << test;
        QTest::newRow("unused small photos") << QByteArray("SB_delete_not_used") << test;
        QTest::newRow("rewrite") << QByteArray("SB_create_ALL_of_small_photo")
                                 << QStringLiteral("Перезапись файлов осуществляется только\n"
                                                   "при введении правильного кода доступа");
    }
    void accessCodeGuardsSmallPhotos()
    {
        QFETCH(QByteArray, button);
        QFETCH(QString, refusal);
        make_album(2);
        // With one small photo missing, a test or rewrite that was let through would leave a
        // trace, either as a list entry or as the file written again.
        QFile::remove(album->small_photo_path(0));
        open_page("TabSheet18");
        // The pair decides the refusal: the archive has a check value and the run has no code
        // entered. The button pressed next must then do nothing but tell.
        current_archive().access_check_a = 1; // a code the run has not entered
        access_code_entered = 0;
        const QString name = photo(0).small_photo_name;
        // The rewrite asks its own question before it looks at the code, so it needs an answer of
        // yes to get as far as the refusal.
        if (button == "SB_create_ALL_of_small_photo") {
            messages->answer(true); // "Список отсутствует ... Переписать ВСЕ?"
            service()->SB_create_ALL_of_small_photoClick();
        } else {
            control(button.constData())->click();
        }
        // Only the presence of the refusal is checked, since the rewrite case has also recorded
        // its question by now.
        QVERIFY(messages->texts().contains(refusal));
        QCOMPARE(upper()->count() + lower()->count(), 0);
        QCOMPARE(photo(0).small_photo_name, name);
        QVERIFY(!QFile::exists(album->small_photo_path(0)));
    }

    void largeRewritesAsk_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("asked");
        // The limit lies between these two: 500 files are rewritten without a question, 501 are
        // the first to be asked about, with the number in the text.
        QTest::newRow("500") << 500 << QStringList{};
        QTest::newRow("501") << 501
                             << QStringList{
                                    "Создание малых фото может занять\nмного времени, т.к. потребуется "
                                    "загрузка\n501 файлов (фотографий)"};
    }
    void largeRewritesAsk()
    {
        QFETCH(int, count);
        QFETCH(QStringList, asked);
        make_album(1);
        open_page("TabSheet18");
        messages->answer(true);
        // The count is passed straight in, so the limit is tested on an Album of one photo. In the
        // case of 500 the queued answer stays unused.
        QVERIFY(service()->ConfirmSmallPhotoRewrite(count));
        QCOMPARE(messages->texts(), asked);
        if (!asked.isEmpty())
            QCOMPARE(messages->messages.first().caption, QStringLiteral("Внимание!"));
    }

    void albumTestThenFullRewriteDrawsNewNames()
    {
        make_album(4);
        QFile::remove(album->small_photo_path(1));
        // Row 3 lies on a volume that is away: its small photo cannot be made again and is kept.
        put_on_other_volume(3, QStringLiteral("/media/anna/USB/DCIM/a.jpg"));
        const QString kept = photo(3).small_photo_name;
        const QString kept_file = album->small_photo_path(3);
        QVERIFY(QFile::exists(kept_file));
        open_page("TabSheet18");

        control("SB_test_small_photo")->click();
        // The test looks for the small photo and not for the photo itself: row 3 is in the upper
        // list because its small photo exists, although its file is away.
        QCOMPARE(entry_titles(upper()), (QStringList{"photo 0", "photo 2", "photo 3"}));
        QCOMPARE(entry_titles(lower()), QStringList{"photo 1"});
        QVERIFY(control("SB_create_small_photo_absent")->isEnabled());
        // The test that ran last decides what the rewrite covers, and the button's text tells
        // which: here the whole Album, after the list test only the listed rows.
        QCOMPARE(control("SB_create_ALL_of_small_photo")->text(),
                 QStringLiteral("Переписать ВСЕ \"малые фото\" Альбома"));

        const QStringList before{photo(0).small_photo_name, photo(2).small_photo_name};
        messages->clear();
        // Declining to save leaves the rewritten names in the loaded archive, where the checks
        // below read them.
        messages->answer(false); // "Записать Альбом ?"
        control("SB_create_ALL_of_small_photo")->click();
        QCOMPARE(messages->texts(), QStringList{"Записать Альбом ?"});
        QCOMPARE(photo(3).small_photo_name, kept);
        QVERIFY(QFile::exists(kept_file));
        QStringList names;
        // Row 1 is included although it had no small photo: the full rewrite makes the missing
        // ones too. The paths are built from the rows again, as the names may have changed.
        for (int row = 0; row < 3; ++row) {
            names << photo(row).small_photo_name;
            QVERIFY(QFile::exists(row_small_photo_path(photo_list, row)));
            // The new names must not clash with the one that row 3 keeps, not even by letter case,
            // because its small photo would otherwise be overwritten and could not be made again.
            QVERIFY(photo(row).small_photo_name.compare(kept, Qt::CaseInsensitive) != 0);
        }
        names.removeDuplicates();
        QCOMPARE(names.size(), 3);
        // Fails only if both old names are among the three new ones. A single old name may come up
        // again by chance in the draw, so asking for none of them would make the test fail now and
        // then.
        QVERIFY(!names.contains(before[0]) || !names.contains(before[1])); // names were drawn anew
        QVERIFY(!service()->small_photos_running());
        QVERIFY(!control("SB_interrupt_SPH")->isVisible());
    }

    void listTestRewritesListedRowsUnderTheirNames()
    {
        make_album(3);
        QFile::remove(album->small_photo_path(2));
        open_page("TabSheet18");
        LBIEMV &main = *control<LBIEMV>("M1");
        // The list test takes its rows from the editor's main list, so that list is filled by hand
        // with rows 0 and 2; row 1 is left out to show that it is not touched.
        main.clear();
        main.add_item(photo_list, 0);
        main.add_item(photo_list, 2);

        control("SB_test_small_photo_list")->click();
        QCOMPARE(entry_titles(upper()), QStringList{"photo 0"});
        QCOMPARE(entry_titles(lower()), QStringList{"photo 2"});
        QCOMPARE(control("SB_create_ALL_of_small_photo")->text(),
                 QStringLiteral("Переписать все \"малые фото\" из списков"));
        const QString first = photo(0).small_photo_name;
        const QString untouched = photo(1).small_photo_name;
        // The time of the file is kept along with the name, since a rewrite under the same name
        // would not show in the name alone.
        const QDateTime written = QFileInfo(album->small_photo_path(1)).lastModified();

        messages->clear();
        messages->answer(false);
        control("SB_create_ALL_of_small_photo")->click();
        // Unlike the rewrite of the whole Album, the rewrite of listed rows keeps the name a row
        // already has.
        QCOMPARE(photo(0).small_photo_name, first);
        QCOMPARE(photo(1).small_photo_name, untouched);
        QCOMPARE(QFileInfo(album->small_photo_path(1)).lastModified(), written);
        // The row without a name drew one that no other row has.
        QVERIFY(!photo(2).small_photo_name.isEmpty());
        QVERIFY(photo(2).small_photo_name != first && photo(2).small_photo_name != untouched);
        QVERIFY(QFile::exists(row_small_photo_path(photo_list, 2)));
    }

    void missingSmallPhotosWritten()
    {
        make_album(3);
        QFile::remove(album->small_photo_path(0));
        QFile::remove(album->small_photo_path(2));
        open_page("TabSheet18");
        control("SB_test_small_photo")->click();
        QCOMPARE(lower()->count(), 2);
        // Writes just the rows of the lower list, here 0 and 2. Row 1 is checked with them below,
        // so its small photo must have survived.
        control("SB_create_small_photo_absent")->click();
        for (int row = 0; row < 3; ++row)
            QVERIFY(QFile::exists(row_small_photo_path(photo_list, row)));
        QVERIFY(!messages->texts().contains("Были ошибки\nпри записи \"малых фото\""));
    }

    void cancelledRewriteReturnsToTheAlbumFolder()
    {
        make_album(1);
        // Row 1 has a file that cannot be read as a picture, so the run stops there with a
        // question.
        album->add_photos(fixture::Photo::unreadable, 1);
        open_page("TabSheet18");
        control("SB_test_small_photo")->click();
        messages->clear();
        messages->answer(true); // "Отмена записи" at the unreadable photo
        control("SB_create_ALL_of_small_photo")->click();
        // The texts are joined because the message may hold more than the part looked for;
        // contains() on the list itself would need the whole text.
        QVERIFY(messages->texts().join('|').contains("Проблема создания \"малого фото\" для\n\n[ photo 1 ]"));
        // A cancelled run ends without offering to save the Album.
        QVERIFY(!messages->texts().contains("Записать Альбом ?"));
        // The run must leave the editor's folder and its folder permission as they are outside a
        // run even when it is cut short, and the buttons must be usable again. The folders are
        // compared by key and not by their raw text.
        QCOMPARE(folder_key(editor()->state.left_folder), folder_key(album->album()));
        QCOMPARE(editor()->state.allow_library_folder, 0);
        QVERIFY(!control("SB_interrupt_SPH")->isVisible());
        QVERIFY(control("SB_test_small_photo")->isEnabled());
    }

    void eachFilterKeepsTheAspect_data()
    {
        QTest::addColumn<QByteArray>("filter");
        QTest::newRow("Lanczos3") << QByteArray("RB_Lanczos3");
        QTest::newRow("Hermite") << QByteArray("RB_Hermit");
        QTest::newRow("bicubic") << QByteArray("RB_Bicubic");
        QTest::newRow("B-spline") << QByteArray("RB_BSpline");
    }
    void eachFilterKeepsTheAspect()
    {
        QFETCH(QByteArray, filter);
        // An Album without photos, so that the wide picture added below is its only row and
        // therefore entry 0 of the lower list.
        make_album(0);
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const int row = album->add_photo(QStringLiteral("wide.jpg"), picture);
        open_page("TabSheet18");
        control("SB_test_small_photo")->click();
        control<QRadioButton>(filter.constData())->setChecked(true);
        lower()->select_entry(0);
        service()->PanelLBIEMV_SERVICE_bottomClick();
        QVERIFY(control("SB_create_small_photo")->isEnabled());
        control("SB_create_small_photo")->click();
        const QImage small(row_small_photo_path(photo_list, row));
        // The width is brought to 140 and the height follows the picture: 140 * 200 / 300 = 93.3,
        // cut to 93. The size must be the same for each filter.
        QCOMPARE(small.size(), QSize(140, 93));
        QVERIFY(control<QWidget>("IEV_TO_SMALL")->isVisible()); // the previews stay shown
        // The chosen filter would otherwise stay for the tests that follow.
        control<QRadioButton>("RB_Lanczos3")->setChecked(true);
    }

    void stopButtonEndsTheRun()
    {
        make_album(3);
        open_page("TabSheet18");
        // The test runs while the small photos still exist, so the three rows are in the upper
        // list; the files are removed afterwards, and one that exists after the run was written by
        // it.
        control("SB_test_small_photo")->click();
        for (int row = 0; row < 3; ++row)
            QFile::remove(row_small_photo_path(photo_list, row));
        // The stop is pressed while the run goes on; the user confirms stopping.
        QTimer::singleShot(0, control("SB_interrupt_SPH"), [this] {
            // The timer of zero length fires when events are next handled, which happens inside
            // the run started by the click further down. The stop button being visible at this
            // point shows that the run is going on.
            QVERIFY(control("SB_interrupt_SPH")->isVisible());
            control("SB_interrupt_SPH")->click();
        });
        messages->clear();
        messages->answer(true); // "Прекратить"
        control("SB_create_ALL_of_small_photo")->click();
        // The question about stopping comes first; the stopped run is then reported as one with
        // errors.
        QCOMPARE(messages->texts().value(0),
                 QStringLiteral("Прекратить создание малых фото?\n!!! (возможна потеря данных) !!!"));
        QVERIFY(messages->texts().contains("Были ошибки\nпри записи \"малых фото\""));
        // Row 2 comes last, so its missing file shows that the run ended before it had gone
        // through the rows.
        QVERIFY(!QFile::exists(row_small_photo_path(photo_list, 2)));
        QVERIFY(!control("SB_interrupt_SPH")->isVisible());
    }

    // ---- The quick viewer

    // After the small-photo test (row 0 without its small photo: rows 1 and 2 in the upper list,
    // row 0 in the lower), a double click opens the row it lands on; the picture shows the row
    // last selected in either list.
    void doubleClickOpensTheRow_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("shown");
        QTest::newRow("upper list, second line") << "upper" << 2;
        QTest::newRow("lower list") << "lower" << 0;
        // Nothing is clicked before the picture here, so the test itself must have selected the
        // first entry of the upper list, row 1.
        QTest::newRow("picture, first found selected") << "picture" << 1;
        QTest::newRow("picture, lower line clicked") << "lower line, picture" << 0;
    }
    void doubleClickOpensTheRow()
    {
        QFETCH(QString, where);
        QFETCH(int, shown);
        make_album(3);
        QFile::remove(album->small_photo_path(0));
        open_page("TabSheet18");
        control("SB_test_small_photo")->click();
        QCOMPARE(upper()->count(), 2);
        QCOMPARE(lower()->count(), 1);
        // visualItemRect() gives coordinates of the list's viewport, which is why the mouse events
        // below are sent to the viewport and not to the list box.
        const auto line_point = [](LBIEMV *list, int line) {
            return list->list_box->visualItemRect(list->list_box->item(line)).center();
        };
        if (where.startsWith("lower line"))
            QTest::mouseClick(lower()->list_box->viewport(), Qt::LeftButton, {}, line_point(lower(), 0));
        // Stays -1 if the viewer never appears or appears without a picture, so the comparison at
        // the end fails in both cases.
        int row = -1;
        ModalDriver<TFormSmallView> driver;
        // Set up before the double click, because the viewer is modal: the double click does not
        // return until the viewer is closed, which the Escape key does.
        driver.when_shown([&](TFormSmallView *w) {
            if (!w->ImageEnViewSmallView->is_empty())
                row = w->shown_row;
            QTest::keyClick(w, Qt::Key_Escape);
        });
        if (where == "upper")
            QTest::mouseDClick(upper()->list_box->viewport(), Qt::LeftButton, {}, line_point(upper(), 1));
        else if (where == "lower")
            QTest::mouseDClick(lower()->list_box->viewport(), Qt::LeftButton, {}, line_point(lower(), 0));
        else
            QTest::mouseDClick(control<QWidget>("IEV_TO_SMALL"), Qt::LeftButton);
        QCOMPARE(row, shown);
    }

    // ---- Lists and checks

    // The list of rows of a kind opens the connect tab on the page for that kind: flags and
    // status on "Дополнительно", "Свойства файла", multipage photos on their own page.
    void setListOpensItsPage_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("first");
        QTest::newRow("for illustration only") << "RB_L_1" << "TS_dop" << "photo 0";
        QTest::newRow("multipage photos") << "RB_L_2" << "TS_multipage" << "photo 1";
        QTest::newRow("multipage photos with their pages") << "RB_L_3" << "TS_multipage" << "photo 1";
        QTest::newRow("optional") << "RB_L_4" << "TS_dop" << "photo 3";
        QTest::newRow("special") << "RB_L_5" << "TS_dop" << "photo 2";
        QTest::newRow("without references") << "RB_L_6" << "TS_name_ref" << "photo 0";
    }
    void setListOpensItsPage()
    {
        QFETCH(QString, choice);
        QFETCH(QString, page);
        QFETCH(QString, first);
        make_album(5);
        // Each kind gets its own row, so the first line tells which choice was applied: row 0 is
        // for illustration, row 1 has pages 4 and 2, row 2 is special and row 3 optional. Row 0
        // also comes first among the rows without references.
        for (int pages : {4, 2})
            photo(1).add_reference(photo_list, pages);
        photo(1).normalize_pages();
        photo(0).illustration_only = 1;
        photo(3).status = row_status_optional;
        photo(2).status = row_status_special;
        open_page("TS_dop_list");
        // The choice stays for the run: the next test finds the default again.
        struct DefaultChoice
        {
            QRadioButton *button;
            // Done in a destructor so that the default returns even when a failed comparison
            // leaves the test early.
            ~DefaultChoice() { button->setChecked(true); }
        } restore{control<QRadioButton>("RB_L_3")};
        control<QRadioButton>(choice.toLatin1().constData())->setChecked(true);

        control("SB_set_list")->click();

        QCOMPARE(messages->texts(), QStringList());
        QCOMPARE(editor()->state.list_source, 2);
        LBIEMV *files = control<LBIEMV>("M1");
        QCOMPARE(files->current_index(), 0);
        QCOMPARE(files->line_text(0).trimmed(), first);
        auto *pages = control<QTabWidget>("PageControl3");
        QCOMPARE(pages->currentWidget()->objectName(), page);
        // The status page sits in a second tab widget inside this page, so both levels have to be
        // checked.
        if (page == QLatin1String("TS_dop"))
            QCOMPARE(control<QTabWidget>("PageControl1")->currentWidget()->objectName(), QStringLiteral("TS_status"));
    }

    void multipagePhotoWithItsPages()
    {
        make_album(5);
        for (int page : {4, 2})
            photo(1).add_reference(photo_list, page);
        photo(1).normalize_pages();
        open_page("TS_dop_list");
        QVERIFY(control<QRadioButton>("RB_L_3")->isChecked());
        control("SB_set_list")->click();
        // The photo comes first and its pages follow in the order they were added, 4 before 2, not
        // in row order. Rows 0 and 3 belong to no multipage photo and are left out.
        QCOMPARE(entry_titles(control<LBIEMV>("M1")), (QStringList{"photo 1", "photo 4", "photo 2"}));
    }

    void emptyChoiceTold()
    {
        // Two plain photos without pages, so the choice of multipage photos finds nothing and is
        // answered with a message.
        make_album(2);
        open_page("TS_dop_list");
        control<QRadioButton>("RB_L_2")->setChecked(true);
        control("SB_set_list")->click();
        QCOMPARE(messages->texts(), QStringList{"Такие файлы не обнаружены"});
        control<QRadioButton>("RB_L_3")->setChecked(true);
    }

    void illustrationRowsByUse()
    {
        make_album(3);
        // Rows 1 and 2 are both marked for illustration but only one of them becomes the main
        // photo of the video, so they end up in different lists. Row 0 is not marked and appears
        // in neither.
        photo(1).illustration_only = 1;
        photo(2).illustration_only = 1;
        const int video = album->add_file_row(2, QStringLiteral("clip"), QStringLiteral("clip.avi"));
        set_row_main_photo(2, video, 1);
        open_page("TabSheet20");
        control("SpeedButton6")->click();
        QCOMPARE(entry_titles(upper()), QStringList{"photo 1"});
        QCOMPARE(entry_titles(lower()), QStringList{"photo 2"});
        QVERIFY(control("SpeedButton5")->isEnabled());
    }

    void unusedSmallPhotos_data()
    {
        QTest::addColumn<QStringList>("orphans");
        QTest::addColumn<QString>("told");
        // The two names differ in the case of their extension, and both must be found and counted.
        QTest::newRow("two orphans") << QStringList{"900.SPH", "901.sph"}
                                     << QStringLiteral("Удалено 2 \"малых фото\"");
        QTest::newRow("none") << QStringList{} << QStringLiteral("Лишние \"малые фото\" не обнаружены");
    }
    void unusedSmallPhotos()
    {
        QFETCH(QStringList, orphans);
        QFETCH(QString, told);
        make_album(3);
        // Letter case never makes a used file look unused.
        const QString lower_case = album->small_photos() + photo(1).small_photo_name.toLower();
        // The file on disk now differs from the name in row 1 by letter case only. A comparison
        // that minds the case would take it for unused and delete it, and the count in the message
        // would be one too high.
        QVERIFY(QFile::rename(album->small_photo_path(1), lower_case));
        for (const QString &orphan : orphans)
            fixture::FixtureAlbum::make_file(album->small_photos() + orphan);
        const QString stored = photo(0).small_photo_name;
        open_page("TabSheet18");
        control("SB_delete_not_used")->click();
        QCOMPARE(messages->texts(), QStringList{told});
        QVERIFY(QFile::exists(album->small_photo_path(0)));
        QVERIFY(QFile::exists(lower_case));
        for (const QString &orphan : orphans)
            QVERIFY(!QFile::exists(album->small_photos() + orphan));
        QCOMPARE(photo(0).small_photo_name, stored); // names are stored as they were
    }

    // ---- The sample Album

    // The sample Album less two photo files and one small photo: both tests, the small photo
    // written again, the multipage photos listed. With KELVARA_SHOTS set, each step is saved.
    void sampleAlbumChecks()
    {
        album = load_sample_album();
        QVERIFY(album);
        program->main->show();
        QVERIFY(QDir().mkpath(as_folder_text(current_archive().small_photo_dir)));
        // The small photos are made from the photo files, so this has to come before two of those
        // files are removed.
        for (int row = 0; row < row_count(photo_list); ++row)
            QVERIFY(write_small_photo_from_file(row));
        QVERIFY(QFile::remove(row_file_path(photo_list, 3)));
        QVERIFY(QFile::remove(row_file_path(photo_list, 7)));
        // Row 5 loses only its small photo; its photo file stays, so that the small photo can be
        // made again further down.
        const QString gone_small_photo = row_small_photo_path(photo_list, 5);
        QVERIFY(QFile::remove(gone_small_photo));
        editor()->resize(1500, 950);
        open_page("TabSheet17");

        control("SB_TEST_file_exist")->click();
        QCOMPARE(upper()->count(), 2);
        QCOMPARE(messages->texts(), QStringList{"Обнаружены пропавшие файлы\n\n(2 файлов)"});
        upper()->select_entry(0);
        service()->PanelLBIEMV_SERVICE_topClick();
        save_shot(editor(), QStringLiteral("69-missing-files"));

        open_page("TabSheet18");
        control("SB_test_small_photo")->click();
        QCOMPARE(entry_titles(lower()), QStringList{row_title(photo_list, 5)});
        // Rows 3 and 7 are still counted here: their photo files are gone, but their small photos
        // exist. Only row 5 is missing.
        QCOMPARE(upper()->count(), row_count(photo_list) - 1);
        lower()->select_entry(0);
        service()->PanelLBIEMV_SERVICE_bottomClick();
        save_shot(editor(), QStringLiteral("69-small-photo-test"));
        control("SB_create_small_photo")->click();
        // The path is built again from the row and not taken from the one saved above, since
        // writing may give the small photo another name.
        QVERIFY(QFile::exists(row_small_photo_path(photo_list, 5)));
        save_shot(editor(), QStringLiteral("69-small-photo-rewritten"));

        // Without a multipage photo the list asked for below would be empty and its check would
        // fail.
        if (rows_of_kind_count() == 0) { // the sample has none: photo 0 gets two pages
            for (int page : {1, 2})
                photo(0).add_reference(photo_list, page);
            photo(0).normalize_pages();
        }
        open_page("TS_dop_list");
        control<QRadioButton>("RB_L_2")->setChecked(true);
        control("SB_set_list")->click();
        QVERIFY(control<LBIEMV>("M1")->count() > 0);
        save_shot(editor(), QStringLiteral("69-multipage-list"));
        control<QRadioButton>("RB_L_3")->setChecked(true);
    }

private:
    // Counts the multipage photos only, and from the archive itself, so it does not depend on the
    // editor's choice of kind.
    static int rows_of_kind_count()
    {
        int multipage = 0;
        for (int row = 0; row < row_count(photo_list); ++row)
            multipage += archive_row(photo_list, row)->is_multipage() ? 1 : 0;
        return multipage;
    }
};

QTEST_MAIN(TestServiceTab)
#include "tst_servicetab.moc"
