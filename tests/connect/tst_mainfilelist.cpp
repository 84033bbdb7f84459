#include <QPushButton>
#include <QtTest>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

#include "app/program.h"
#include "connect/attach/fileattacher.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/connecttab/connecttab.h"
#include "connect/filemanager/copypanel.h"
#include "connect/filemanager/filelistfilters.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connect/filemanager/foldertree.h"
#include "connectioneditorprogram.h"
#include "editoroveralbum.h"
#include "drivefakes.h"
#include "editing/filelists/sef.h"
#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listbox.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "model/programsettings.h"
#include "model/rowrecords.h"
#include "services/editstringwindow.h"
#include "services/modaldriver.h"
#include "shell/mainwindow.h"
#include "shell/search/findwindow.h"
#include "shell/shellmodule.h"
#include "storage/albumfolders.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filekinds.h"
#include "storage/infofile.h"
#include "testpictures.h"
#include "texts/catalogue_texts.h"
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
class TestMainFileList : public QObject, EditorOverAlbum
{
    Q_OBJECT

    DrawnPictures pictures;

    template<class W = QWidget> W *editor_control(const char *name) const
    {
        return control_of<W>(editor(), name);
    }
    LBIEMV *list() const { return editor_control<LBIEMV>("M1"); }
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
        for (QCheckBox *box :
             {editor_control<QCheckBox>("CheckBox10"), editor_control<QCheckBox>("CheckBox8")})
            if (!box->isChecked())
                QTest::mouseClick(box, Qt::LeftButton);
    }

    void open_at(const QString &folder)
    {
        QVERIFY(program.open_from_editors_menu());
        editor()->file_manager()->set_left_tree(folder);
        QCOMPARE(editor()->state.left_folder, folder);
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
    void initTestCase() { start_program(); }
    void cleanupTestCase() { end_program(); }

    void init()
    {
        fixture::AlbumOptions options;
        options.photos = 3;
        options.pictures = &pictures;
        QVERIFY(open_album(options));
    }

    void cleanup()
    {
        close_album();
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
        QVERIFY(editor_control("Panel60")->isVisible());
        auto *button = editor_control("Panel60")->findChild<QAbstractButton *>(control);
        QVERIFY(button);
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(button->isChecked());
        QCOMPARE(shown_files(), shown);
        QVERIFY(messages->texts().isEmpty());
        // A new folder starts with every filter off.
        editor()->file_manager()->set_left_tree(album->album());
        editor()->file_manager()->set_left_tree(mix());
        QVERIFY(editor_control<QToolButton>("SB_ff_all")->isChecked());
        QVERIFY(editor_control<QRadioButton>("RB_all")->isChecked());
        QVERIFY(editor_control<QRadioButton>("RB_all_files")->isChecked());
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
        QCOMPARE(editor_control<QRadioButton>("RB_only_photo")->isEnabled(), kinds);
        QCOMPARE(editor_control<QRadioButton>("RB_only_no_photo")->isEnabled(), kinds);
        QCOMPARE(editor_control<QRadioButton>("RB_files_no_ref")->isEnabled(), connection);
        QCOMPARE(editor_control<QRadioButton>("RB_files_1_ref")->isEnabled(), connection);
        QCOMPARE(editor_control<QToolButton>("SB_ff_all")->isEnabled(), connection);
        QVERIFY(!editor_control<QToolButton>("SB_ff_not_added")->isEnabled()); // all connected, or none
        QVERIFY(!editor_control<QToolButton>("SB_ff_added")->isEnabled());
        QVERIFY(editor_control<QRadioButton>("RB_all")->isEnabled());
        QVERIFY(editor_control<QRadioButton>("RB_all_files")->isEnabled());
    }

    // The listing with sub-folders is offered where a folder has one, hidden or reached by a link,
    // and not where it holds files only.
    void subfolderListingOfferedWhereThereAreSome_data()
    {
        QTest::addColumn<QString>("inside"); // what the folder holds besides a.jpg
        QTest::addColumn<bool>("offered");
        QTest::newRow("files only") << QStringLiteral("b.jpg") << false;
        QTest::newRow("a sub-folder") << QStringLiteral("inner/") << true;
        QTest::newRow("a hidden sub-folder") << QStringLiteral(".inner/") << true;
        QTest::newRow("a link to a folder") << QStringLiteral("link->") << true;
        QTest::newRow("a link to a file") << QStringLiteral("link->a.jpg") << false;
    }
    void subfolderListingOfferedWhereThereAreSome()
    {
        QFETCH(QString, inside);
        QFETCH(bool, offered);
        const QString folder = album->outside(QStringLiteral("offer/"));
        fixture::FixtureAlbum::make_file(folder + QStringLiteral("a.jpg"));
        if (inside.startsWith(QLatin1String("link->"))) {
            const QString target = inside.mid(6);
            if (target.isEmpty())
                QVERIFY(QDir().mkpath(album->outside(QStringLiteral("elsewhere/"))));
            QVERIFY(QFile::link(target.isEmpty() ? album->outside(QStringLiteral("elsewhere")) : folder + target,
                                folder + QStringLiteral("link")));
        } else if (inside.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(folder + inside));
        } else {
            fixture::FixtureAlbum::make_file(folder + inside);
        }
        open_at(folder);
        QCOMPARE(editor_control<QToolButton>("SB_ff_subfolder")->isVisible(), offered);
    }

    // The Album folder with its sub-folders: the photos in them are listed, and the library
    // folder, in whatever case its name is spelt, is left out with the program's own pictures.
    void subfolderListingLeavesTheLibraryOut_data()
    {
        QTest::addColumn<QString>("library");
        QTest::newRow("as the program spells it") << QStringLiteral("___Lib");
        QTest::newRow("in capitals") << QStringLiteral("___LIB");
    }
    void subfolderListingLeavesTheLibraryOut()
    {
        QFETCH(QString, library);
        // The standard pictures a new Album gets.
        for (const char *name : {"000_blank.jpg", "000_film.png", "000_sound.jpg", "000_video.png"})
            fixture::FixtureAlbum::make_file(album->standard() + QLatin1String(name));
        if (library != QLatin1String("___Lib"))
            QVERIFY(QDir().rename(album->library(), album->album() + library));
        fixture::FixtureAlbum::make_file(album->album() + QStringLiteral("trip/day 1/new.jpg"));
        open_at(album->album());
        QTest::mouseClick(editor_control<QToolButton>("SB_ff_subfolder"), Qt::LeftButton);
        QCOMPARE(editor()->state.list_source, 1);
        QVERIFY(list()->find_path(album->album() + QStringLiteral("trip/day 1/new.jpg"), 0) >= 0);
        QVERIFY(list()->find_path(album->photo_path(0), 0) >= 0);
        for (std::size_t i = 0; i < list()->paths.size(); ++i) {
            const QString path = list()->paths[i];
            QVERIFY2(!path.mid(album->album().size()).startsWith(library + QLatin1Char('/')), qPrintable(path));
        }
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
        QVERIFY(editor_control<QToolButton>("SB_ff_subfolder")->isVisible());
        QTest::mouseClick(editor_control<QToolButton>("SB_ff_subfolder"), Qt::LeftButton);
        QCOMPARE(shown_files(), QStringList{QStringLiteral("a.jpg")});
        QCOMPARE(editor()->state.list_source, 1);
        QTest::mouseClick(editor_control<QToolButton>("SB_ff_folder"), Qt::LeftButton);
        QCOMPARE(list()->count(), 0);
        QVERIFY(messages->texts().isEmpty());
        QTest::mouseClick(editor_control<QToolButton>("SB_ff_folder"), Qt::LeftButton);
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
        QTest::mouseClick(editor_control<QToolButton>("SB_auto"), Qt::LeftButton);
        QVERIFY(input.did_run());
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Такие файлы не найдены")});
        QCOMPARE(list()->count(), 4);

        ModalDriver<TFormEditString> again;
        answer_input(again, row_title(photo_list, 1));
        QTest::mouseClick(editor_control<QToolButton>("SB_auto"), Qt::LeftButton);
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
        editor_control<QAction>("N23")->trigger();
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Такие файлы не обнаружены")});
        // A folder of its own, not beside the Album.
        QTemporaryDir far;
        const QString outside = fixture::FixtureAlbum::make_file(far.path() + QStringLiteral("/x.jpg"));
        const int row = album->add_file_row(photo_list, QStringLiteral("far"), QStringLiteral("far/x.jpg"));
        set_file_path(current_archive(), photo_list, row, outside);
        QCOMPARE(archive_row(photo_list, row)->path_kind, path_kind_absolute);
        editor_control<QAction>("N23")->trigger();
        QCOMPARE(editor()->state.list_source, 2);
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
        QTest::mouseClick(free_file ? editor_control<QToolButton>("SB_ff_not_added")
                                    : editor_control<QToolButton>("SB_ff_added"),
                          Qt::LeftButton);
        const int index = free_file ? list()->find_path(photos + file, 1) : list()->find_item(photo_list, 1, 1);
        QVERIFY(index >= 0);
        list()->mark_entry(index, true);
        ModalDriver<TFormEditString> input;
        bool refused = false;
        answer_input(input, name, &refused);
        editor()->file_list_tab()->N46Click();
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
        QVERIFY(sef_find_path(editor()->file_list_tab()->collection(), renamed) >= 0);
        QCOMPARE(sef_find_path(editor()->file_list_tab()->collection(), photos + file), -1);
        QCOMPARE(editor()->file_list_tab()->collection().count, 4);
        QVERIFY(sef_find_path(editor()->file_list_tab()->collection(), photos + QStringLiteral("p0.jpg"))
                >= 0);
        QVERIFY(sef_find_path(editor()->file_list_tab()->collection(), photos + QStringLiteral("p2.jpg"))
                >= 0);
    }

    // A renamed connected file stays its row: the index finds it under the new name and no longer
    // under the old one, a fresh listing of its folder shows it connected, connecting it again
    // makes no second row, and the information file on disk names the new file at once.
    void aRenamedRowStaysConnected_data()
    {
        QTest::addColumn<int>("row"); // of the photo list, its file in photos/
        QTest::addColumn<QString>("name");
        QTest::newRow("a name as long") << 1 << "p9";
        QTest::newRow("a longer name") << 1 << "renamed";
        QTest::newRow("a shorter name") << 2 << "r";
    }
    void aRenamedRowStaysConnected()
    {
        QFETCH(int, row);
        QFETCH(QString, name);
        const QString photos = album->album() + QStringLiteral("photos/");
        open_at(photos);
        const QString old_path = row_file_path(photo_list, row);
        int found_list = 0;
        int found_row = -1;
        QCOMPARE(find_attached_file(old_path, photo_list, found_list, found_row, false), 1);
        QVERIFY(attached_index_valid);
        const int index = list()->find_item(photo_list, row, 1);
        QVERIFY(index >= 0);
        list()->unmark_all();
        list()->mark_entry(index, true);
        ModalDriver<TFormEditString> input;
        answer_input(input, name);
        editor()->file_list_tab()->N46Click();
        QVERIFY(input.did_run());
        QVERIFY(messages->texts().isEmpty());
        const QString renamed = photos + name + QStringLiteral(".jpg");
        QCOMPARE(row_file_path(photo_list, row), renamed);

        QCOMPARE(find_attached_file(renamed, photo_list, found_list, found_row, false), 1);
        QCOMPARE(found_list, photo_list);
        QCOMPARE(found_row, row);
        QCOMPARE(find_attached_file(old_path, photo_list, found_list, found_row, false), 0);

        editor()->file_list_tab()->BuildFileList();
        const SEF &listed = editor()->file_list_tab()->collection();
        const int at = sef_find_path(listed, renamed);
        QVERIFY(at >= 0);
        QCOMPARE(listed.lists[size_t(at)], photo_list);
        QCOMPARE(listed.rows[size_t(at)], row);
        QCOMPARE(listed.connected, 3);

        const int rows = row_count(photo_list);
        int again_list = 0;
        int again_row = -1;
        QVERIFY(editor()->attacher().attach_source_file_for(renamed, QString(), again_list, again_row));
        QCOMPARE(row_count(photo_list), rows);
        QCOMPARE(again_list, photo_list);
        QCOMPARE(again_row, row);

        VIC2_BASE written;
        QCOMPARE(read_archive_file(written, album->info_file()), 1);
        QCOMPARE(written.lists[photo_list].rows[row].file_path,
                 current_archive().lists[photo_list].rows[row].file_path);
        QVERIFY(written.lists[photo_list].rows[row].file_path.endsWith(name + QStringLiteral(".jpg")));
    }

    // Entries added to a filtered list join the collection and its counts; the filter choices
    // follow, the connection choices only from the last build.
    void addingEntries_data()
    {
        QTest::addColumn<QString>("file"); // in photos/
        QTest::addColumn<bool>("row"); // connected as a new photo row
        QTest::addColumn<int>("photos");
        QTest::addColumn<int>("connected");
        QTest::newRow("a free text file") << "note.txt" << false << 3 << 3;
        QTest::newRow("a free photo") << "loose.jpg" << false << 4 << 3;
        QTest::newRow("a connected photo") << "new.jpg" << true << 4 << 4;
    }
    void addingEntries()
    {
        QFETCH(QString, file);
        QFETCH(bool, row);
        QFETCH(int, photos);
        QFETCH(int, connected);
        const QString folder = album->album() + QStringLiteral("photos/");
        open_at(folder);
        QCOMPARE(list()->count(), 3);
        QVERIFY(!editor_control<QRadioButton>("RB_only_no_photo")->isEnabled());
        const QString path = fixture::FixtureAlbum::make_file(folder + file);
        const int list_of = row ? photo_list : 0;
        const int row_of = row ? album->add_file_row(photo_list, QStringLiteral("новое"), QStringLiteral("photos/") + file) : 0;
        QCOMPARE(editor()->file_list_tab()->AddListEntry(row ? QStringLiteral("новое") : file, list_of, 0,
                                                         path, row_of),
                 4);
        QCOMPARE(editor()->state.entry_count, 4);
        QCOMPARE(editor()->file_list_tab()->collection().count, 4);
        QCOMPARE(editor()->file_list_tab()->collection().photos, photos);
        QCOMPARE(editor()->file_list_tab()->collection().connected, connected);
        QCOMPARE(sef_find_path(editor()->file_list_tab()->collection(), path), 3);
        // Both kinds are there only with the text file.
        QCOMPARE(editor_control<QRadioButton>("RB_only_no_photo")->isEnabled(), photos == 3);
        // The build had every file connected: there is still no free file to choose.
        QVERIFY(!editor_control<QToolButton>("SB_ff_not_added")->isEnabled());
    }

    // An entry leaves the list and the collection, found by its row (also while the filters
    // hide it), by a free file's path in any case, or by its place in the shown list; a place
    // outside the list removes nothing.
    void removingEntries_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("row_list");
        QTest::addColumn<QString>("path"); // in photos/, upper-cased when given so
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("gone"); // the file name no longer collected; empty: none
        QTest::newRow("by its row") << -1 << photo_list << QString() << 1 << "p1.jpg";
        QTest::newRow("a free file by its path") << -1 << 0 << "LOOSE.JPG" << 0 << "loose.jpg";
        QTest::newRow("by its place") << 0 << 0 << QString() << 0 << "loose.jpg";
        QTest::newRow("a place outside the list") << 7 << 0 << QString() << 0 << QString();
    }
    void removingEntries()
    {
        QFETCH(int, index);
        QFETCH(int, row_list);
        QFETCH(QString, path);
        QFETCH(int, row);
        QFETCH(QString, gone);
        const QString folder = album->album() + QStringLiteral("photos/");
        fixture::FixtureAlbum::make_file(folder + QStringLiteral("loose.jpg"));
        open_at(folder);
        // Only the free file shows; the rows stay collected.
        show_panels();
        QTest::mouseClick(editor_control<QToolButton>("SB_ff_not_added"), Qt::LeftButton);
        QCOMPARE(list()->count(), 1);
        const int shown = list()->count() - (gone == QLatin1String("loose.jpg") ? 1 : 0);
        const QString given = path.isEmpty() ? QString() : album->album() + QStringLiteral("PHOTOS/") + path;
        QCOMPARE(editor()->file_list_tab()->RemoveListEntry(index, row_list, given, row), shown);
        QCOMPARE(list()->count(), shown);
        QCOMPARE(editor()->file_list_tab()->collection().count, gone.isEmpty() ? 4 : 3);
        if (!gone.isEmpty())
            QCOMPARE(sef_find_path(editor()->file_list_tab()->collection(), folder + gone), -1);
        QCOMPARE(editor()->file_list_tab()->collection().connected, gone == QLatin1String("p1.jpg") ? 2 : 3);
        for (const QString &kept : {QStringLiteral("p0.jpg"), QStringLiteral("p2.jpg")})
            QVERIFY(sef_find_path(editor()->file_list_tab()->collection(), folder + kept) >= 0);
    }

    // "Удалить папку": every question first; then the files go to the trash, the rows of those
    // files leave the archive and the folders go. A refusal at any question, or a trash that
    // will not take the files, keeps files and rows.
    void deletingAFolder_data()
    {
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("unlisted"); // files without an extension beside the Album's files
        QTest::addColumn<bool>("trash_refuses");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("deleted") << QList<bool>{true, true} << 0 << false << true;
        QTest::newRow("the summary refused") << QList<bool>{false} << 0 << false << false;
        QTest::newRow("the folder question refused") << QList<bool>{true, false} << 0 << false << false;
        QTest::newRow("unlisted files named") << QList<bool>{true, true, true} << 6 << false << true;
        QTest::newRow("unlisted files refused") << QList<bool>{true, true, false} << 2 << false << false;
        // The trash refuses, the file is not destroyed outright, and the deletion stops.
        QTest::newRow("the trash refuses") << QList<bool>{true, true, false, false} << 0 << true << false;
    }
    void deletingAFolder()
    {
        QFETCH(QList<bool>, answers);
        QFETCH(int, unlisted);
        QFETCH(bool, trash_refuses);
        QFETCH(bool, deleted);
        program_settings().delete_to_recycle_bin = true;
        const QString trash = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/Trash");
        QDir(trash).removeRecursively();
        if (trash_refuses) {
            QVERIFY(QDir().mkpath(trash + QStringLiteral("/files")));
            fixture::FixtureAlbum::make_file(trash + QStringLiteral("/info"));
        }
        const QString folder = album->album() + QStringLiteral("gone/");
        album->add_file_row(photo_list, QStringLiteral("g0"), QStringLiteral("gone/g0.jpg"));
        album->add_file_row(photo_list, QStringLiteral("g1"), QStringLiteral("gone/inner/g1.jpg"));
        album->add_file_row(text_list, QStringLiteral("gt"), QStringLiteral("gone/gt.txt"));
        fixture::FixtureAlbum::make_file(folder + QStringLiteral("free.jpg"));
        for (int i = 0; i < unlisted; ++i)
            fixture::FixtureAlbum::make_file(folder + QStringLiteral("n%1").arg(i));
        drop_attached_file_index();
        const int photos_before = row_count(photo_list);
        const int texts_before = row_count(text_list);
        const QString kept_photo = row_file_path(photo_list, 2);

        open_at(folder);
        for (bool answer : answers)
            messages->answer(answer);
        editor()->file_manager()->UpdateFolderMenu();
        QVERIFY(editor_control<QAction>("N4")->isEnabled());
        QVERIFY(editor_control<QAction>("N4")->text().endsWith(QStringLiteral("[ GONE ]")));
        editor_control<QAction>("N4")->trigger();

        const QStringList texts = messages->texts();
        QVERIFY(texts.size() >= 1);
        QCOMPARE(texts[0], QStringLiteral("В папке gone имеются файлы (%1) шт.\nи вложенные папки (1) шт.\n"
                                          "В том числе - 3 подключенных к Альбому\n2 фото 1 \"прочих\" файлов")
                               .arg(4 + unlisted));
        if (answers.size() > 1)
            QCOMPARE(texts[1], QStringLiteral("Удалить папку\n\n") + path_display_text(folder));
        if (unlisted > 0) {
            QCOMPARE(texts.size(), 3);
            QString warning = QStringLiteral("Помимо файлов, подключаемых к Альбому в папке\n[ ")
                              + album->album() + QStringLiteral("gone ]\nимеются файлы:\n");
            for (int i = 0; i < std::min(unlisted, 5); ++i)
                warning += (i > 0 ? QStringLiteral("\n") : QString()) + QStringLiteral("n%1").arg(i);
            if (unlisted > 5)
                warning += QStringLiteral("\n...  ...  ...");
            QCOMPARE(texts[2], warning);
        }
        if (trash_refuses)
            QVERIFY(texts.last().startsWith(QStringLiteral("Не могу удалить файл\n\n")));

        QCOMPARE(QFileInfo(folder).isDir(), !deleted);
        QCOMPARE(row_count(photo_list), photos_before - (deleted ? 2 : 0));
        QCOMPARE(row_count(text_list), texts_before - (deleted ? 1 : 0));
        QCOMPARE(row_file_path(photo_list, 2), kept_photo);
        const QStringList trashed = QDir(trash + QStringLiteral("/files")).entryList(QDir::Files);
        if (deleted) {
            for (const QString &file : {QStringLiteral("g0.jpg"), QStringLiteral("g1.jpg"), QStringLiteral("gt.txt"),
                                        QStringLiteral("free.jpg")})
                QVERIFY2(trashed.contains(file), qPrintable(file));
            for (int i = 0; i < unlisted; ++i)
                QVERIFY(trashed.contains(QStringLiteral("n%1").arg(i)));
            QVERIFY(editor()->state.left_folder != folder);
        } else {
            QVERIFY(trashed.isEmpty());
            for (const QString &file : {QStringLiteral("g0.jpg"), QStringLiteral("inner/g1.jpg"),
                                        QStringLiteral("gt.txt"), QStringLiteral("free.jpg")})
                QVERIFY(QFile::exists(folder + file));
            QCOMPARE(row_file_path(photo_list, photos_before - 2), folder + QStringLiteral("g0.jpg"));
        }
        QDir(trash).removeRecursively();
    }

    // "Удалить папку" writes the information file as soon as rows left the archive: read from
    // disk, the archive holds no row of the folder; a deletion refused writes nothing.
    void aDeletedFolderLeavesTheInformationFile_data()
    {
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("deleted") << QList<bool>{true, true} << true;
        QTest::newRow("refused") << QList<bool>{true, false} << false;
    }
    void aDeletedFolderLeavesTheInformationFile()
    {
        QFETCH(QList<bool>, answers);
        QFETCH(bool, deleted);
        program_settings().delete_to_recycle_bin = true;
        const QString trash = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/Trash");
        const QString folder = album->album() + QStringLiteral("gone/");
        album->add_file_row(photo_list, QStringLiteral("g0"), QStringLiteral("gone/g0.jpg"));
        album->add_file_row(text_list, QStringLiteral("gt"), QStringLiteral("gone/gt.txt"));
        drop_attached_file_index();
        const QString info_file = album->info_file();
        QFile::remove(info_file);
        const int photos_before = row_count(photo_list);

        open_at(folder);
        for (bool answer : answers)
            messages->answer(answer);
        editor_control<QAction>("N4")->trigger();

        QCOMPARE(QFileInfo(folder).isDir(), !deleted);
        QCOMPARE(QFileInfo::exists(info_file), deleted);
        if (deleted) {
            VIC2_BASE written;
            QCOMPARE(read_archive_file(written, info_file), 1);
            QCOMPARE(int(written.lists[photo_list].rows.size()), photos_before - 1);
            QCOMPARE(int(written.lists[photo_list].rows.size()), row_count(photo_list));
            QCOMPARE(int(written.lists[text_list].rows.size()), row_count(text_list));
            for (const VIC2_ELEMENT &element : written.lists[photo_list].rows)
                QVERIFY(!element.file_path.startsWith(QStringLiteral("gone/")));
        }
        QDir(trash).removeRecursively();
    }

    // A link to a folder inside the folder goes as a link: what it leads to stays.
    void deletingAFolderKeepsWhatALinkLeadsTo()
    {
        const QString folder = album->album() + QStringLiteral("gone/");
        const QString elsewhere = fixture::FixtureAlbum::make_file(album->outside(QStringLiteral("kept/k.jpg")));
        fixture::FixtureAlbum::make_file(folder + QStringLiteral("free.jpg"));
        QVERIFY(QFile::link(album->outside(QStringLiteral("kept")), folder + QStringLiteral("link")));
        open_at(folder);
        for (int i = 0; i < 3; ++i) // the summary, the folder and the link among the unlisted files
            messages->answer(true);
        editor_control<QAction>("N4")->trigger();
        QVERIFY(!QFileInfo(folder).exists());
        QVERIFY(QFile::exists(elsewhere));
    }

    // The Album folder, the folders above it and the library folder are never deleted.
    void protectedFolders()
    {
        for (const QString &folder : {album->album(), QFileInfo(album->album() + QStringLiteral("..")).canonicalFilePath()
                                                          + QStringLiteral("/"),
                                      album->album() + QStringLiteral("___Lib/")})
            QVERIFY2(editor()->file_manager()->folder_is_protected(folder), qPrintable(folder));
        QVERIFY(!editor()->file_manager()->folder_is_protected(album->album() + QStringLiteral("photos/")));
        open_at(album->album());
        editor()->file_manager()->UpdateFolderMenu();
        QVERIFY(!editor_control<QAction>("N4")->isEnabled());
        editor()->file_manager()->N4Click();
        QVERIFY(messages->texts().isEmpty());
        QVERIFY(QFileInfo(album->album()).isDir());
    }

    // What «Удалить папку» protects is judged by the real folder: a link to the library or into
    // it, or one elsewhere to the Album or to a folder above it, is protected as what it leads
    // to, and the command leaves every file alone; a link to an ordinary folder is not, and the
    // command takes the link alone, never what it leads to.
    void deletingAFolderThroughALink_data()
    {
        QTest::addColumn<QString>("target"); // relative to the Album; ".." the folder above it
        QTest::addColumn<bool>("in_album"); // the link lies in the Album, else elsewhere
        QTest::addColumn<bool>("is_protected");
        QTest::newRow("in the Album, to the library") << QStringLiteral("___Lib") << true << true;
        QTest::newRow("in the Album, to the small photos") << QStringLiteral("___Lib/_SPH_") << true << true;
        QTest::newRow("elsewhere, to the standard pictures")
            << QStringLiteral("___Lib/_STD_") << false << true;
        QTest::newRow("elsewhere, to the Album") << QString() << false << true;
        QTest::newRow("elsewhere, to the folder above the Album") << QStringLiteral("..") << false << true;
        QTest::newRow("elsewhere, to a folder of the Album") << QStringLiteral("photos") << false << false;
        QTest::newRow("in the Album, to a folder of the Album") << QStringLiteral("photos") << true << false;
    }
    void deletingAFolderThroughALink()
    {
        QFETCH(QString, target);
        QFETCH(bool, in_album);
        QFETCH(bool, is_protected);
        program_settings().delete_to_recycle_bin = true;
        const QString trash = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/Trash");
        QDir(trash).removeRecursively();
        const QString standard
            = fixture::FixtureAlbum::make_file(album->standard() + QStringLiteral("000_blank.jpg"));
        const QString small_photo = album->small_photo_path(0);
        QVERIFY(QFile::exists(small_photo));
        const QStringList kept{standard, small_photo, album->photo_path(0), album->photo_path(2)};
        const int photos = row_count(photo_list);
        const QString link = in_album ? album->album() + QStringLiteral("shortcut")
                                      : album->outside(QStringLiteral("shortcut"));
        QVERIFY(QDir().mkpath(album->outside()));
        QVERIFY(QFile::link(QDir::cleanPath(album->album() + target), link));

        QCOMPARE(editor()->file_manager()->folder_is_protected(link + QLatin1Char('/')), is_protected);
        open_at(album->album());
        // The library is no place to go to, by any way.
        editor()->file_manager()->set_left_tree(link + QLatin1Char('/'));
        const bool shown = editor()->state.left_folder == link + QLatin1Char('/');
        QCOMPARE(shown, !target.startsWith(QStringLiteral("___Lib")));
        if (shown) {
            messages->answer(true); // «Удалить папку»
            editor()->file_manager()->UpdateFolderMenu();
            QCOMPARE(editor_control<QAction>("N4")->isEnabled(), !is_protected);
            editor()->file_manager()->N4Click();
        }
        QCOMPARE(QFileInfo(link).isSymLink(), is_protected);
        for (const QString &file : kept)
            QVERIFY2(QFile::exists(file), qPrintable(file));
        QCOMPARE(row_count(photo_list), photos);
        for (int row = 0; row < photos; ++row)
            QVERIFY2(QFile::exists(row_file_path(photo_list, row)),
                     qPrintable(row_file_path(photo_list, row)));
        QVERIFY(QDir(trash + QStringLiteral("/files"))
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                    .isEmpty());
    }

    // The library is no folder to list and connect from, whichever way leads there: going to a
    // link to it, or to a folder inside it, is refused as going to the library is, and the list
    // never shows the program's own pictures.
    void theLibraryThroughALinkIsNoPlaceToList_data()
    {
        QTest::addColumn<QString>("link"); // relative to the temporary folder: in the Album or elsewhere
        QTest::addColumn<QString>("target"); // relative to the Album
        QTest::addColumn<QString>("folder"); // gone to, relative to the link
        QTest::newRow("a link to the library, its standard pictures")
            << QStringLiteral("Album/shortcut") << QStringLiteral("___Lib") << QStringLiteral("_STD_/");
        QTest::newRow("a link to the library itself")
            << QStringLiteral("Album/shortcut") << QStringLiteral("___Lib") << QString();
        QTest::newRow("a link to the standard pictures")
            << QStringLiteral("Album/std") << QStringLiteral("___Lib/_STD_") << QString();
        QTest::newRow("the library through a link elsewhere to the Album")
            << QStringLiteral("elsewhere/album") << QString() << QStringLiteral("___Lib/_STD_/");
    }
    void theLibraryThroughALinkIsNoPlaceToList()
    {
        QFETCH(QString, link);
        QFETCH(QString, target);
        QFETCH(QString, folder);
        for (const char *name : {"000_blank.jpg", "000_film.png"})
            fixture::FixtureAlbum::make_file(album->standard() + QLatin1String(name));
        fixture::FixtureAlbum::make_file(album->library() + QStringLiteral("Zelvo.jpg"));
        QVERIFY(QDir().mkpath(album->outside()));
        const QString link_path = album->base() + link;
        QVERIFY(QFile::link(QDir::cleanPath(album->album() + target), link_path));
        const QString place = link_path + QLatin1Char('/') + folder;
        QVERIFY(path_is_inside_library_folder(place));

        open_at(album->album());
        messages->clear();
        editor()->file_manager()->set_left_tree(place);
        QCOMPARE(messages->texts(), QStringList{t_sluzhebnaya_papka_nedostupna_dlya_prosmotra});
        QCOMPARE(editor()->state.left_folder, album->album());
        for (std::size_t i = 0; i < list()->paths.size(); ++i)
            QVERIFY2(!path_is_inside_library_folder(list()->paths[i]), qPrintable(list()->paths[i]));
    }

    // The open dialog starts in the path's folder, else in the given one, and the path takes the
    // chosen file.
    void openFileDialog()
    {
        FakeUserInterface dialogs;
        dialogs.open_answers = {QStringLiteral("/chosen/one.txt"), QString()};
        QString path = QStringLiteral("/from/path/old.txt");
        QVERIFY(editor()->file_list_tab()->open_file_dialog_of_connection_editor(
            QStringLiteral("/given/"), QStringLiteral("Тексты"), QStringLiteral("*.txt"), path));
        QCOMPARE(path, QStringLiteral("/chosen/one.txt"));
        QString none = QStringLiteral("bare.txt");
        QVERIFY(!editor()->file_list_tab()->open_file_dialog_of_connection_editor(
            QStringLiteral("/given/"), QStringLiteral("Все"), QStringLiteral("*.*"), none));
        QCOMPARE(none, QStringLiteral("bare.txt"));
        QCOMPARE(dialogs.open_dialogs.size(), 2);
        QCOMPARE(dialogs.open_dialogs[0].folder, QStringLiteral("/from/path/"));
        QCOMPARE(dialogs.open_dialogs[0].filter, QStringLiteral("Тексты|*.txt"));
        QCOMPARE(dialogs.open_dialogs[1].folder, QStringLiteral("/given/"));
        QCOMPARE(dialogs.open_dialogs[1].name, QStringLiteral("bare.txt"));
    }

    // "Найти файлы с таким именем в Альбоме" searches the file lists for the current file's name.
    void filesOfTheSameName()
    {
        open_at(album->album() + QStringLiteral("photos/"));
        const int index = list()->find_item(photo_list, 1, 1);
        QVERIFY(index >= 0);
        list()->mark_entry(index, true);
        editor()->file_list_tab()->ShowFileManagerListMenu(false);
        QVERIFY(editor_control<QAction>("N47")->isEnabled());
        editor_control<QAction>("N47")->trigger();
        QVERIFY(program->shell->find);
        QVERIFY(program->shell->find->isVisible());
        QCOMPARE(program->shell->find->Edit_DOP_text->text(), QStringLiteral("p1.jpg"));
        program->shell->find->close();
    }

    // The hints show only while the program-wide switch is on; F11 switches them.
    void hints()
    {
        open_at(album->album());
        QCOMPARE(editor_control<FolderTree>("DirectoryListBox1")->toolTip(),
                 QStringLiteral("Поиск файлов и папок"));
        QCOMPARE(editor_control<QToolButton>("SB1_edit_ADD")->toolTip(),
                 QStringLiteral("Переход к графическому редактору"));
        QTest::keyClick(editor(), Qt::Key_F11);
        QVERIFY(editor_control<FolderTree>("DirectoryListBox1")->toolTip().isEmpty());
        QTest::keyClick(editor(), Qt::Key_F11);
        QCOMPARE(editor_control<FolderTree>("DirectoryListBox1")->toolTip(),
                 QStringLiteral("Поиск файлов и папок"));
        // The picture commands say what they do by their hints alone; EXIF has a caption.
        for (const QToolButton *button :
             {editor_control<QToolButton>("SB1_edit_ADD"), editor_control<QToolButton>("SB1_rotate_ADD"),
              editor_control<QToolButton>("SB1_info_ADD")}) {
            QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
            QVERIFY2(button->text().isEmpty(), qPrintable(button->objectName()));
        }
        QCOMPARE(editor_control<QToolButton>("SB_EXIF_1")->text(), QStringLiteral("EXIF"));
    }

    // "Панель копирования" shows the copy panel on the current file's folder with the file chosen.
    void copyPanelOnTheFile()
    {
        const QString folder = album->album() + QStringLiteral("photos/");
        open_at(album->album());
        editor()->file_manager()->set_left_tree(folder);
        const int index = list()->find_item(photo_list, 2, 1);
        QVERIFY(index >= 0);
        editor_control<QAction>("N28")->trigger();
        QCOMPARE(editor_control<QTabWidget>("PageControl2")->currentWidget(), editor_control("TabSheet4"));
        QCOMPARE(editor_control<FolderTree>("DirectoryListBox2")->folder(), folder);
        QTRY_VERIFY(!editor()->copy_panel()->copy_listing_running());
        int list_of = 0;
        int row = 0;
        QString text;
        QVERIFY(editor_control<LBIEMV>("K1")->current_index() >= 0);
        editor_control<LBIEMV>("K1")->entry_at(editor_control<LBIEMV>("K1")->current_index(), list_of, row,
                                               text);
        QCOMPARE(name_part_of(list_of > 0 ? row_file_path(list_of, row) : text), QStringLiteral("p2.jpg"));
        editor_control<QTabWidget>("PageControl2")->setCurrentWidget(editor_control("TabSheet3"));
    }

    // Under Xvfb, the sample Album: the filter panel, the Album with its sub-folders and a
    // pattern search.
    void sampleAlbumShots()
    {
        album.reset();
        album = load_sample_album();
        QVERIFY(album);
        const QString photos = album->album() + QStringLiteral("Фото/");
        open_at(photos);
        QVERIFY(list()->count() > 0);
        show_panels();
        QVERIFY(editor_control<QToolButton>("SB_ff_all")->isEnabled());
        QTest::qWait(50); // the lists lay their lines out when the events go on
        save_shot(editor(), QStringLiteral("main-file-list-filters"));

        editor()->file_manager()->set_left_tree(album->album());
        QTest::mouseClick(editor_control<QToolButton>("SB_ff_subfolder"), Qt::LeftButton);
        QCOMPARE(editor()->state.list_source, 1);
        QVERIFY(list()->count() > 0);
        QTest::qWait(50);
        save_shot(editor(), QStringLiteral("main-file-list-subfolders"));

        ModalDriver<TFormEditString> input;
        answer_input(input, QStringLiteral("portrait*"));
        QTest::mouseClick(editor_control<QToolButton>("SB_auto"), Qt::LeftButton);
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
        editor()->file_list_tab()->ShowFileManagerListMenu(false);
        QVERIFY(editor_control<QAction>("N56")->isEnabled());
        editor_control<QAction>("N56")->trigger();
        QVERIFY(QFile::exists(small_photo));
        QVERIFY(messages->texts().isEmpty());
    }

    // Deleting a photo that a map row shows asks first; any other row passes at once.
    void aMapsPicture()
    {
        const int map = album->add_file_row(map_list, QStringLiteral("Школа"), QStringLiteral("map.txt"));
        archive_row(map_list, map)->add_reference(photo_list, 1);
        messages->answer(false);
        QVERIFY(!editor()->file_list_tab()->confirm_delete_map_image(photo_list, 1));
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Файл\n") + name_part_of(row_file_path(photo_list, 1))
                                                + QStringLiteral("\nявляется изображением для карты\n\nШкола"
                                                                 "\n\nвсе равно удалять ?")});
        QVERIFY(editor()->file_list_tab()->confirm_delete_map_image(photo_list, 0));
        QVERIFY(editor()->file_list_tab()->confirm_delete_map_image(text_list, 1));
        QCOMPARE(messages->texts().size(), 1);
    }
};

QTEST_MAIN(TestMainFileList)
#include "tst_mainfilelist.moc"
