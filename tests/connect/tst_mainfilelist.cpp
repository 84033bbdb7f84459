#include <QtTest>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

#include "app/program.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/filemanager/filelistfilters.h"
#include "connectioneditorprogram.h"
#include "drivefakes.h"
#include "editing/filelists/sef.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listbox.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "model/rowrecords.h"
#include "services/editstringwindow.h"
#include "services/modaldriver.h"
#include "shell/mainwindow.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filekinds.h"
#include "storage/infofile.h"
#include "testpictures.h"
#include "windowshots.h"

namespace {

using Editor = TFormADD_EImage;

// Answers the next one-line input with the text; when the window does not take it (its OK
// button stays disabled), the input is cancelled and refused is set.
void answer_input(ModalDriver<TFormEditString> &input, const QString &text, bool *refused = nullptr)
{
    input.when_shown([text, refused](TFormEditString *window) {
        window->EditStringText->setText(text);
        if (refused)
            *refused = !window->SB_Ok->isEnabled();
        if (window->SB_Ok->isEnabled())
            window->SB_Ok->click();
        else
            window->close();
    });
}

} // namespace

// The connection editor's main file list over a fixture Album: what the filters keep, which of
// them can be chosen, the search by a name pattern and renaming a file, in the program as
// build_program makes it.
class TestMainFileList : public QObject
{
    Q_OBJECT

    ConnectionEditorProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;
    FakeMountTable mounts;
    DrawnPictures pictures;

    Editor *editor() const { return program.editor(); }
    LBIEMV *list() const { return editor()->main_list; }
    QString mix() const { return album->album() + QStringLiteral("mix/"); }

    // The file names the list shows, sorted.
    QStringList shown_files() const
    {
        QStringList names;
        for (int i = 0; i < list()->count(); ++i) {
            int row_list = 0;
            int row = 0;
            QString path;
            list()->entry_at(i, row_list, row, path);
            names << name_part_of(row_list > 0 ? row_file_path(row_list, row) : path);
        }
        names.sort();
        return names;
    }

    // The filter and search panels, by their boxes; the window keeps them from one opening to
    // the next.
    void show_panels()
    {
        for (QCheckBox *box : {editor()->CheckBox10, editor()->CheckBox8})
            if (!box->isChecked())
                QTest::mouseClick(box, Qt::LeftButton);
    }

    void open_at(const QString &folder)
    {
        QVERIFY(program.open_from_editors_menu());
        editor()->set_left_tree(folder);
        QCOMPARE(editor()->left_folder, folder);
    }

    // A folder of the Album with free files, connected rows with 0 and 1 references, and files
    // that never enter the list.
    void make_mixed_folder()
    {
        fixture::FixtureAlbum::make_file(mix() + QStringLiteral("free.jpg"));
        fixture::FixtureAlbum::make_file(mix() + QStringLiteral("free.txt"));
        fixture::FixtureAlbum::make_file(mix() + QStringLiteral("README"));
        fixture::FixtureAlbum::make_file(mix() + QStringLiteral("cam.THM"));
        const int unused = album->add_file_row(photo_list, QStringLiteral("ph0"), QStringLiteral("mix/ph0.jpg"));
        const int shown = album->add_file_row(photo_list, QStringLiteral("ph1"), QStringLiteral("mix/ph1.jpg"));
        const int pages = album->add_file_row(photo_list, QStringLiteral("pg"), QStringLiteral("mix/pg.jpg"));
        const int doc = album->add_file_row(text_list, QStringLiteral("doc"), QStringLiteral("mix/doc.txt"));
        const int person = album->add_person(QStringLiteral("Анна"), shown);
        // The pages of a multipage photo are no uses of it.
        archive_row(photo_list, pages)->add_reference(photo_list, unused);
        archive_row(text_list, doc)->add_reference(person_list, person);
        drop_attached_file_index();
    }

private slots:
    void initTestCase() { program.start(mounts); }
    void cleanupTestCase() { program.end(); }

    void init()
    {
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = 3;
        options.pictures = &pictures;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
        mounts.mountinfo.clear();
        mounts.add(QStringLiteral("/"), QStringLiteral("ext4"), QStringLiteral("/dev/sda1"));
        program->main->show();
    }

    void cleanup()
    {
        if (editor()->isVisible())
            editor()->close();
        editor()->current_file_path.clear();
        messages.reset();
        album.reset();
    }

    // What each filter keeps of a folder with free files and connected ones.
    void filters_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("shown");
        const QStringList all{QStringLiteral("doc.txt"), QStringLiteral("free.jpg"), QStringLiteral("free.txt"),
                              QStringLiteral("pg.jpg"), QStringLiteral("ph0.jpg"), QStringLiteral("ph1.jpg")};
        QTest::newRow("all files") << "SB_ff_all" << all;
        QTest::newRow("connected") << "SB_ff_added"
                                   << QStringList{"doc.txt", "pg.jpg", "ph0.jpg", "ph1.jpg"};
        QTest::newRow("not connected") << "SB_ff_not_added" << QStringList{"free.jpg", "free.txt"};
        QTest::newRow("photos") << "RB_only_photo" << QStringList{"free.jpg", "pg.jpg", "ph0.jpg", "ph1.jpg"};
        QTest::newRow("not photos") << "RB_only_no_photo" << QStringList{"doc.txt", "free.txt"};
        QTest::newRow("without references") << "RB_files_no_ref" << QStringList{"pg.jpg", "ph0.jpg"};
        QTest::newRow("with one reference") << "RB_files_1_ref" << QStringList{"doc.txt", "ph1.jpg"};
    }
    void filters()
    {
        QFETCH(QString, control);
        QFETCH(QStringList, shown);
        make_mixed_folder();
        open_at(mix());
        show_panels();
        QVERIFY(editor()->Panel60->isVisible());
        auto *button = editor()->Panel60->findChild<QAbstractButton *>(control);
        QVERIFY(button);
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(button->isChecked());
        QCOMPARE(shown_files(), shown);
        QVERIFY(messages->texts().isEmpty());
        // A new folder starts with every filter off.
        editor()->set_left_tree(album->album());
        editor()->set_left_tree(mix());
        QVERIFY(editor()->SB_ff_all->isChecked());
        QVERIFY(editor()->RB_all->isChecked());
        QVERIFY(editor()->RB_all_files->isChecked());
        QCOMPARE(shown_files().size(), 6);
    }

    // The choices from the counts alone: the connection choices follow the last build, not the
    // entries added or removed since.
    void filterChoicesFromCounts_data()
    {
        QTest::addColumn<int>("photos");
        QTest::addColumn<int>("others");
        QTest::addColumn<int>("connected");
        QTest::addColumn<int>("connected_at_build");
        QTest::addColumn<int>("total_at_build");
        QTest::addColumn<QString>("enabled"); // k kinds, r references, a all, c connected, f free
        QTest::newRow("nothing") << 0 << 0 << 0 << 0 << 0 << "";
        QTest::newRow("photos only, all connected") << 3 << 0 << 3 << 3 << 3 << "ra";
        QTest::newRow("mixed, some connected") << 2 << 1 << 1 << 1 << 3 << "kracf";
        QTest::newRow("a file connected since the build") << 1 << 1 << 1 << 0 << 2 << "kr";
    }
    void filterChoicesFromCounts()
    {
        QFETCH(int, photos);
        QFETCH(int, others);
        QFETCH(int, connected);
        QFETCH(int, connected_at_build);
        QFETCH(int, total_at_build);
        QFETCH(QString, enabled);
        SEF collected;
        collected.count = photos + others;
        collected.photos = photos;
        collected.others = others;
        collected.connected = connected;
        const FilterChoices choices = filter_choices(collected, connected_at_build, total_at_build);
        QString got;
        for (const auto &[on, letter] : {std::pair{choices.kinds, 'k'}, std::pair{choices.references, 'r'},
                                          std::pair{choices.all, 'a'}, std::pair{choices.connected, 'c'},
                                          std::pair{choices.free, 'f'}})
            if (on)
                got += QLatin1Char(letter);
        QCOMPARE(got, enabled);
    }

    // The filter choices that would change nothing cannot be made.
    void filterButtons_data()
    {
        QTest::addColumn<QString>("folder"); // "photos": only connected photos; "free": nothing connected
        QTest::addColumn<bool>("kinds");
        QTest::addColumn<bool>("connection");
        QTest::newRow("only photos") << "photos" << false << true;
        QTest::newRow("nothing connected") << "free" << true << false;
    }
    void filterButtons()
    {
        QFETCH(QString, folder);
        QFETCH(bool, kinds);
        QFETCH(bool, connection);
        QString path = album->album() + QStringLiteral("photos/");
        if (folder == QLatin1String("free")) {
            path = album->outside(QStringLiteral("free/"));
            fixture::FixtureAlbum::make_file(path + QStringLiteral("a.jpg"));
            fixture::FixtureAlbum::make_file(path + QStringLiteral("b.txt"));
        }
        open_at(path);
        QVERIFY(list()->count() >= 2);
        QCOMPARE(editor()->RB_only_photo->isEnabled(), kinds);
        QCOMPARE(editor()->RB_only_no_photo->isEnabled(), kinds);
        QCOMPARE(editor()->RB_files_no_ref->isEnabled(), connection);
        QCOMPARE(editor()->RB_files_1_ref->isEnabled(), connection);
        QCOMPARE(editor()->SB_ff_all->isEnabled(), connection);
        QVERIFY(!editor()->SB_ff_not_added->isEnabled()); // all connected, or none
        QVERIFY(!editor()->SB_ff_added->isEnabled());
        QVERIFY(editor()->RB_all->isEnabled());
        QVERIFY(editor()->RB_all_files->isEnabled());
    }

    // An empty folder: choosing it again says nothing was found; coming to it from the listing
    // with sub-folders does not.
    void anEmptyFolder()
    {
        const QString empty = album->outside(QStringLiteral("empty/"));
        fixture::FixtureAlbum::make_file(empty + QStringLiteral("inner/a.jpg"));
        open_at(empty);
        QCOMPARE(list()->count(), 0);
        QVERIFY(messages->texts().isEmpty());
        QVERIFY(editor()->SB_ff_subfolder->isVisible());
        QTest::mouseClick(editor()->SB_ff_subfolder, Qt::LeftButton);
        QCOMPARE(shown_files(), QStringList{QStringLiteral("a.jpg")});
        QCOMPARE(editor()->list_source, 1);
        QTest::mouseClick(editor()->SB_ff_folder, Qt::LeftButton);
        QCOMPARE(list()->count(), 0);
        QVERIFY(messages->texts().isEmpty());
        QTest::mouseClick(editor()->SB_ff_folder, Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Такие файлы не найдены")});
    }

    // The pattern search finds a connected file by its title; nothing matching changes nothing.
    void patternSearch()
    {
        fixture::FixtureAlbum::make_file(album->album() + QStringLiteral("photos/other.jpg"));
        open_at(album->album() + QStringLiteral("photos/"));
        QCOMPARE(list()->count(), 4);
        show_panels();
        ModalDriver<TFormEditString> input;
        answer_input(input, QStringLiteral("nothing like it"));
        QTest::mouseClick(editor()->SB_auto, Qt::LeftButton);
        QVERIFY(input.did_run());
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Такие файлы не найдены")});
        QCOMPARE(list()->count(), 4);

        ModalDriver<TFormEditString> again;
        answer_input(again, row_title(photo_list, 1));
        QTest::mouseClick(editor()->SB_auto, Qt::LeftButton);
        QVERIFY(again.did_run());
        QCOMPARE(list()->count(), 1);
        QCOMPARE(list()->line_text(0).trimmed(), row_title(photo_list, 1) + QStringLiteral("    Файл ")
                                                     + name_part_of(row_file_path(photo_list, 1)));
        QTest::qWait(50); // the lists lay their lines out when the events go on
        save_shot(editor(), QStringLiteral("main-file-list-pattern-search"));
    }

    // Files outside the Album: none is said so; those there are shown as found rows.
    void rowsOutsideTheAlbum()
    {
        open_at(album->album());
        editor()->N23->trigger();
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Такие файлы не обнаружены")});
        // A folder of its own, not beside the Album.
        QTemporaryDir far;
        const QString outside = fixture::FixtureAlbum::make_file(far.path() + QStringLiteral("/x.jpg"));
        const int row = album->add_file_row(photo_list, QStringLiteral("far"), QStringLiteral("far/x.jpg"));
        set_file_path(current_archive(), photo_list, row, outside);
        QCOMPARE(archive_row(photo_list, row)->path_kind, path_kind_absolute);
        editor()->N23->trigger();
        QCOMPARE(editor()->list_source, 2);
        QCOMPARE(shown_files(), QStringList{QStringLiteral("x.jpg")});
    }

    // Renaming: a name taken changes nothing; a row keeps its title and gets the new path; a
    // free file shows its new name; a name that leads elsewhere is not taken.
    void renaming_data()
    {
        QTest::addColumn<QString>("file"); // in photos/
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message"); // empty: renamed; "refused": the input does not take it
        QTest::newRow("a row") << "p1.jpg" << "renamed" << QString();
        QTest::newRow("a free file") << "loose.jpg" << "renamed" << QString();
        QTest::newRow("a name taken") << "loose.jpg" << "p2" << "Файл с таким именем\n\np2.jpg\n\nуже существует";
        QTest::newRow("another folder") << "loose.jpg" << "../up" << "refused";
        QTest::newRow("the folder above") << "loose.jpg" << ".." << "refused";
        QTest::newRow("no name") << "loose.jpg" << "" << "refused";
    }
    void renaming()
    {
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(QString, message);
        const QString photos = album->album() + QStringLiteral("photos/");
        fixture::FixtureAlbum::make_file(photos + QStringLiteral("loose.jpg"));
        open_at(photos);
        // A filtered list: the file is not where the collection has it.
        show_panels();
        const bool free_file = file == QLatin1String("loose.jpg");
        QTest::mouseClick(free_file ? editor()->SB_ff_not_added : editor()->SB_ff_added, Qt::LeftButton);
        const int index = free_file ? list()->find_path(photos + file, 1) : list()->find_item(photo_list, 1, 1);
        QVERIFY(index >= 0);
        list()->mark_entry(index, true);
        ModalDriver<TFormEditString> input;
        bool refused = false;
        answer_input(input, name, &refused);
        editor()->N46Click();
        QVERIFY(input.did_run());
        QCOMPARE(refused, message == QLatin1String("refused"));
        if (refused) {
            QVERIFY(messages->texts().isEmpty());
            QVERIFY(QFile::exists(photos + file));
            QCOMPARE(QDir(photos).entryList(QDir::Files).size(), 4);
            QCOMPARE(QDir(album->album()).entryList(QDir::Files).size(), 0);
            return;
        }
        if (!message.isEmpty()) {
            QCOMPARE(messages->texts(), QStringList{message});
            QVERIFY(QFile::exists(photos + file));
            return;
        }
        QVERIFY(messages->texts().isEmpty());
        const QString renamed = photos + QStringLiteral("renamed.jpg");
        QVERIFY(QFile::exists(renamed));
        QVERIFY(!QFile::exists(photos + file));
        if (free_file) {
            QCOMPARE(list()->line_text(index).trimmed(), QStringLiteral("renamed.jpg"));
            QCOMPARE(list()->paths[size_t(index)], renamed);
        } else {
            QCOMPARE(row_title(photo_list, 1), QStringLiteral("photo 1"));
            QCOMPARE(row_file_path(photo_list, 1), renamed);
        }
        // The collection knows the file by its new path, and only that file changed.
        QVERIFY(sef_find_path(editor()->collected, renamed) >= 0);
        QCOMPARE(sef_find_path(editor()->collected, photos + file), -1);
        QCOMPARE(editor()->collected.count, 4);
        QVERIFY(sef_find_path(editor()->collected, photos + QStringLiteral("p0.jpg")) >= 0);
        QVERIFY(sef_find_path(editor()->collected, photos + QStringLiteral("p2.jpg")) >= 0);
    }

    // Under Xvfb, the sample Album: the filter panel, the Album with its sub-folders and a
    // pattern search.
    void sampleAlbumShots()
    {
        album.reset();
        fixture::AlbumOptions options;
        options.copy_of = QDir::cleanPath(QStringLiteral(KELVARA_TEST_DATA "/../../examples/class-album"));
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        QCOMPARE(read_archive_file(current_archive(), album->album() + QStringLiteral("Zelvo.klv")), 1);
        current_archive().root_dir = album->album();
        current_archive().root_length = int(album->album().size());
        drop_attached_file_index();
        const QString photos = album->album() + QStringLiteral("Фото/");
        open_at(photos);
        QVERIFY(list()->count() > 0);
        show_panels();
        QVERIFY(editor()->SB_ff_all->isEnabled());
        QTest::qWait(50); // the lists lay their lines out when the events go on
        save_shot(editor(), QStringLiteral("main-file-list-filters"));

        editor()->set_left_tree(album->album());
        QTest::mouseClick(editor()->SB_ff_subfolder, Qt::LeftButton);
        QCOMPARE(editor()->list_source, 1);
        QVERIFY(list()->count() > 0);
        QTest::qWait(50);
        save_shot(editor(), QStringLiteral("main-file-list-subfolders"));

        ModalDriver<TFormEditString> input;
        answer_input(input, QStringLiteral("portrait*"));
        QTest::mouseClick(editor()->SB_auto, Qt::LeftButton);
        QVERIFY(input.did_run());
        QVERIFY(list()->count() > 0);
        QTest::qWait(50);
        save_shot(editor(), QStringLiteral("main-file-list-pattern-search-sample"));
        current_archive().clear(0);
    }

    // "Переписать файл "малого фото"" writes a photo row's small photo anew from its file.
    void rewritingASmallPhoto()
    {
        const QString small_photo = album->small_photo_path(1);
        QVERIFY(QFile::remove(small_photo));
        open_at(album->album() + QStringLiteral("photos/"));
        const int index = list()->find_item(photo_list, 1, 1);
        QVERIFY(index >= 0);
        list()->mark_entry(index, true);
        editor()->ShowFileManagerListMenu(false);
        QVERIFY(editor()->N56->isEnabled());
        editor()->N56->trigger();
        QVERIFY(QFile::exists(small_photo));
        QVERIFY(messages->texts().isEmpty());
    }

    // Deleting a photo that a map row shows asks first; any other row passes at once.
    void aMapsPicture()
    {
        const int map = album->add_file_row(map_list, QStringLiteral("Школа"), QStringLiteral("map.txt"));
        archive_row(map_list, map)->add_reference(photo_list, 1);
        messages->answer(false);
        QVERIFY(!editor()->confirm_delete_map_image(photo_list, 1));
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Файл\n") + name_part_of(row_file_path(photo_list, 1))
                                                + QStringLiteral("\nявляется изображением для карты\n\nШкола"
                                                                 "\n\nвсе равно удалять ?")});
        QVERIFY(editor()->confirm_delete_map_image(photo_list, 0));
        QVERIFY(editor()->confirm_delete_map_image(text_list, 1));
        QCOMPARE(messages->texts().size(), 1);
    }
};

QTEST_MAIN(TestMainFileList)
#include "tst_mainfilelist.moc"
