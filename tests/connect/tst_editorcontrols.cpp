#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolButton>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <memory>

#include "app/program.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/addeimage/fontsizesteps.h"
#include "connect/filemanager/copypanel.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connectioneditorprogram.h"
#include "editoroveralbum.h"
#include "drivefakes.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "model/pathnames.h"
#include "model/programsettings.h"
#include "services/fonts.h"
#include "services/formscaling.h"
#include "shell/heartbeat.h"
#include "shell/mainwindow.h"
#include "shell/windows/connectwindows.h"
#include "texts/catalogue_texts.h"
#include "windowstandins.h"

namespace {

using Editor = TFormADD_EImage;

// The shell's windows as the program has them, except help, which is counted.
class HelpRecorder : public StandInWindows
{
public:
    int help_requests = 0;
    void show_program_help() override { ++help_requests; }
};

// A file whose name holds a byte that is no valid text, made with the name's own bytes and
// removed with them: the Album's temporary folder cannot name it to remove it.
struct RawNamedFile
{
    QByteArray path;

    bool make() const
    {
        const int file = ::open(path.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (file < 0)
            return false;
        const bool written = ::write(file, "x", 1) == 1;
        ::close(file);
        return written;
    }
    ~RawNamedFile() { ::unlink(path.constData()); }
};

int point_size_of(const QWidget *control)
{
    return font_point_size(control->font());
}

} // namespace

// The connection editor's help and hint commands, its font-size buttons, its layout rules and
// the listing of a folder, in the program as build_program makes it, over a fixture Album.
class TestEditorControls : public QObject, EditorOverAlbum
{
    Q_OBJECT

    QAction *menu_item(const char *name) const { return editor()->findChild<QAction *>(QLatin1String(name)); }

    void open_editor()
    {
        connect_windows().open_connection_editor_at(0, 0, QString());
        QVERIFY(editor()->isVisible());
    }

    // The fonts of the file lists: the main file list, the copy panel's list, the two trees.
    QList<const QWidget *> file_lists() const
    {
        return {list()->list_box, control<LBIEMV>("K1")->list_box, control("DirectoryListBox1"),
                control("DirectoryListBox2")};
    }
    QList<int> file_list_sizes() const
    {
        QList<int> sizes;
        for (const QWidget *lines : file_lists())
            sizes << point_size_of(lines);
        return sizes;
    }

    // Clicks the button while it is enabled, at most limit times; the number of clicks.
    static int click_while_enabled(QToolButton *button, int limit)
    {
        int clicks = 0;
        while (button->isEnabled() && clicks < limit) {
            button->click();
            ++clicks;
        }
        return clicks;
    }

private slots:
    void initTestCase() { start_program(); }
    void cleanupTestCase() { end_program(); }

    void init()
    {
        fixture::AlbumOptions options;
        options.photos = 3;
        QVERIFY(open_album(options));
    }

    void cleanup()
    {
        close_album();
        is_96_dpi = 1;
        program_settings().show_hints = 1;
    }

    // The help menu's two items and the font-size label carry their texts.
    void helpMenuTexts()
    {
        open_editor();
        QCOMPARE(menu_item("N16")->text(), QStringLiteral("Справка о работе программы"));
        QCOMPARE(menu_item("N17")->text(), QStringLiteral("Строка-подсказка ВКЛ/ВЫКЛ"));
        QCOMPARE(control<QLabel>("Label5")->text(), QStringLiteral("Размер шрифта"));
        QVERIFY(control<QToolButton>("SB_up")->isVisible());
        QVERIFY(control<QToolButton>("SB_down")->isVisible());
    }

    // "Справка о работе программы" asks the shell for the program's help, as the main window's
    // help button does.
    void helpGoesToTheShell()
    {
        open_editor();
        HelpRecorder windows;
        menu_item("N16")->trigger();
        QCOMPARE(windows.help_requests, 1);
        QVERIFY(editor()->isVisible());
    }

    // "Строка-подсказка ВКЛ/ВЫКЛ" flips the program-wide hint switch: the editor's tips go and
    // come back with it.
    void hintSwitch_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        QTest::newRow("the left tree") << "DirectoryListBox1" << t_poisk_fajlov_i_papok;
        QTest::newRow("the history") << "ListBox_history_of_paths" << t_spisok_uzhe_prosmotrennyh_papok;
        QTest::newRow("the target tree") << "DirectoryListBox2"
                                         << t_poisk_papki_kuda_budut_kopirovatsya_peremeschatsya_fajly;
        QTest::newRow("the folder button") << "SpeedButton16" << t_perejti_v_papku_kuda_skopirovany_fajly;
        QTest::newRow("the graphic editor button") << "SB1_edit_ADD" << t_perehod_k_graficheskomu_redaktoru;
        QTest::newRow("the comment") << "MemoAddPhoto" << t_kommentarij_k_vybrannomu_fajlu;
    }
    void hintSwitch()
    {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        open_editor();
        QWidget *tipped = control(name.toLatin1().constData());
        QVERIFY(tipped);
        QCOMPARE(program_settings().show_hints, 1);
        QCOMPARE(tipped->toolTip(), hint);
        menu_item("N17")->trigger();
        QCOMPARE(program_settings().show_hints, 0);
        QVERIFY(tipped->toolTip().isEmpty());
        menu_item("N17")->trigger();
        QCOMPARE(program_settings().show_hints, 1);
        QCOMPARE(tipped->toolTip(), hint);
    }

    // The font-size buttons make every file list's font a point larger or smaller, together with
    // the window's other controls, as long as every font stays within the program's sizes; at a
    // bound its button is disabled and the fonts stay as they are.
    void fontSize_data()
    {
        QTest::addColumn<int>("towards_bound"); // 1 up to the top bound first, -1 down, 0 not
        QTest::addColumn<int>("step"); // the button then clicked
        QTest::addColumn<int>("change"); // of every file list's size
        QTest::newRow("a step up") << 0 << 1 << 1;
        QTest::newRow("a step down") << 0 << -1 << -1;
        QTest::newRow("up at the top bound") << 1 << 1 << 0;
        QTest::newRow("down at the bottom bound") << -1 << -1 << 0;
        QTest::newRow("down from the top bound") << 1 << -1 << -1;
        QTest::newRow("up from the bottom bound") << -1 << 1 << 1;
    }
    void fontSize()
    {
        QFETCH(int, towards_bound);
        QFETCH(int, step);
        QFETCH(int, change);
        open_editor();
        auto *up = control<QToolButton>("SB_up");
        auto *down = control<QToolButton>("SB_down");
        const QList<int> at_start = file_list_sizes();
        const auto sizes_moved_by = [&](int steps) {
            QList<int> expected;
            for (int size : at_start)
                expected << size + steps;
            return expected;
        };
        int steps = 0;
        if (towards_bound != 0) {
            QToolButton *towards = towards_bound > 0 ? up : down;
            const int clicks = click_while_enabled(towards, 40);
            QVERIFY(clicks > 0 && clicks < 40);
            steps = towards_bound * clicks;
            QCOMPARE(file_list_sizes(), sizes_moved_by(steps));
            // A control of the window stands at the bound.
            int smallest = largest_stepped_font;
            int largest = smallest_stepped_font;
            for (const QWidget *stepped : font_step_controls(editor())) {
                smallest = std::min(smallest, point_size_of(stepped));
                largest = std::max(largest, point_size_of(stepped));
            }
            QCOMPARE(towards_bound > 0 ? largest : smallest,
                     towards_bound > 0 ? largest_stepped_font : smallest_stepped_font);
        }
        QToolButton *button = step > 0 ? up : down;
        QCOMPARE(button->isEnabled(), change != 0);
        // A click at the bound is refused too when the button is pressed by other means.
        if (button->isEnabled())
            button->click();
        else
            step > 0 ? editor()->SB_upClick() : editor()->SB_downClick();
        steps += change;
        QCOMPARE(file_list_sizes(), sizes_moved_by(steps));
        for (int size : file_list_sizes())
            QVERIFY(size >= smallest_stepped_font && size <= largest_stepped_font);

        // Back to the sizes the window had.
        QToolButton *back = steps > 0 ? down : up;
        for (int i = 0; i < std::abs(steps); ++i)
            back->click();
        QCOMPARE(file_list_sizes(), at_start);
    }

    // The top rows of the two trees: the left one holds the Album-folder row over the drives and
    // one pixel more, the copy panel's its folder row over its drives and one pixel more, with
    // the Album-folder button three eighths of its row and the folder button the rest.
    void treeTopRows_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("the design's size") << QSize(1024, 768);
        QTest::newRow("wide") << QSize(1400, 900);
        QTest::newRow("narrow") << QSize(900, 700);
    }
    void treeTopRows()
    {
        QFETCH(QSize, size);
        open_editor();
        editor()->resize(size);
        editor()->file_manager()->show_copy_sheet();
        QVERIFY(QTest::qWaitForWindowExposed(editor()));
        QCoreApplication::processEvents();
        QWidget *panel23 = control("Panel23");
        QCOMPARE(panel23->height(), control("Panel80")->height() + control("PanelDrive")->height() + 1);
        QWidget *panel86 = control("Panel86");
        QCOMPARE(control("Panel12")->height(), panel86->height() + control("Panel14")->height() + 1);
        QVERIFY(QTest::qWaitFor([&] {
            return control("SB_KLV_folder_COPY")->width() == panel86->width() * 3 / 8;
        }));
        // The row is laid out again once the button's part is set, on the next turn of the loop.
        QTRY_COMPARE(control("SB_KLV_folder_COPY")->width() + control("SpeedButton16")->width(), panel86->width());
        editor()->file_manager()->show_file_list_sheet();
    }

    // Off 96 pixels per inch a file list page too low for both filter panels and some lines of
    // the list gives up the filter panel: its box is cleared and disabled. At 96 pixels per inch,
    // or with room enough, the box stays; it comes back, cleared, once the page is tall again.
    void filterPanelOnALowPage_data()
    {
        QTest::addColumn<int>("dpi_96");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("box_usable");
        QTest::newRow("a tall page off 96 dpi") << 0 << 900 << true;
        QTest::newRow("a low page off 96 dpi") << 0 << 300 << false;
        QTest::newRow("a low page at 96 dpi") << 1 << 300 << true;
        QTest::newRow("a tall page at 96 dpi") << 1 << 900 << true;
    }
    void filterPanelOnALowPage()
    {
        QFETCH(int, dpi_96);
        QFETCH(int, height);
        QFETCH(bool, box_usable);
        open_editor();
        QVERIFY(QTest::qWaitForWindowExposed(editor()));
        auto *box = control<QCheckBox>("CheckBox10");
        if (!box->isChecked())
            box->click();
        QVERIFY(control("Panel60")->isVisible());
        is_96_dpi = dpi_96;
        // The page as a low screen leaves it: the window's other pages hold the window taller.
        FileListTab *page = editor()->file_list_tab();
        page->resize(page->width(), height);
        QCOMPARE(box->isEnabled(), box_usable);
        QCOMPARE(box->isChecked(), box_usable);
        QCOMPARE(control("Panel60")->isVisible(), box_usable);
        page->resize(page->width(), 900);
        QVERIFY(box->isEnabled());
        if (box->isChecked())
            box->click();
        is_96_dpi = 1;
        editor()->resize(editor()->width(), editor()->height() + 1);
    }

    // Off 96 pixels per inch the copy buttons take the font of entry 11 of the program's font
    // table; at 96 they keep the window's.
    void copyButtonFont_data()
    {
        QTest::addColumn<int>("dpi_96");
        QTest::newRow("off 96 dpi") << 0;
        QTest::newRow("at 96 dpi") << 1;
    }
    void copyButtonFont()
    {
        QFETCH(int, dpi_96);
        open_editor();
        is_96_dpi = dpi_96;
        editor()->file_manager()->show_copy_sheet();
        QFont entry_11 = control("SB_copy_file")->font();
        set_font_height(entry_11, font_height_table_entry(11));
        for (const char *name : {"SB_copy_file", "SB_move_file", "SB_copy", "SB_move"}) {
            QWidget *button = control(name);
            const QFont before = button->font();
            editor()->copy_panel()->TabSheet4Resize();
            if (dpi_96)
                QCOMPARE(button->font().pixelSize(), before.pixelSize());
            else
                QCOMPARE(button->font().pixelSize(), entry_11.pixelSize());
            QVERIFY(button->height() >= 18);
        }
        editor()->file_manager()->show_file_list_sheet();
    }

    // The copy panel's drive letters after every drive change: the pressed button has the strong
    // colour of its group (blue for removable media, grey for the others), the others the light
    // one (light blue, and the normal letter colour where the design's white would vanish).
    void targetDriveColours_data()
    {
        QTest::addColumn<int>("pressed");
        QTest::addColumn<QColor>("system_colour");
        QTest::addColumn<QColor>("stick_colour");
        const QColor normal = QApplication::palette().color(QPalette::ButtonText);
        QTest::newRow("the system drive pressed") << 0 << QColor(0x80, 0x80, 0x80) << QColor(0x82, 0xC0, 0xFF);
        QTest::newRow("the stick pressed") << 1 << normal << QColor(Qt::blue);
    }
    void targetDriveColours()
    {
        QFETCH(int, pressed);
        QFETCH(QColor, system_colour);
        QFETCH(QColor, stick_colour);
        mounts.add(QStringLiteral("/run/media/anna/USB"), QStringLiteral("vfat"), QStringLiteral("/dev/sdb1"));
        open_editor();
        heartbeat_idle_work();
        editor()->file_manager()->show_copy_sheet();
        const std::array<QToolButton *, 6> target = drive_buttons(editor(), QStringLiteral("SD"));
        QCOMPARE(target[1]->text(), QStringLiteral("USB"));
        target[size_t(pressed)]->click();
        QVERIFY(target[size_t(pressed)]->isChecked());
        QCOMPARE(target[0]->palette().color(QPalette::ButtonText), system_colour);
        QCOMPARE(target[1]->palette().color(QPalette::ButtonText), stick_colour);
        editor()->file_manager()->show_file_list_sheet();
        editor()->state.target_drive_choice = -1;
    }

    // The connect tab's labels over the row's title and its comment.
    void connectTabLabels()
    {
        open_editor();
        QVERIFY(control<QLabel>("Label2"));
        QVERIFY(control<QLabel>("Label32"));
        QCOMPARE(control<QLabel>("Label2")->text(), QStringLiteral("Название файла в Альбоме"));
        QCOMPARE(control<QLabel>("Label32")->text(), QStringLiteral("Комментарий: "));
    }

    // A folder holding a file whose name is no valid text lists it, alone and with the folder's
    // sub-folders; a replacement character stands for the byte.
    void aNameThatIsNoValidText_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("the folder alone") << 0;
        QTest::newRow("with its sub-folders") << 1;
    }
    void aNameThatIsNoValidText()
    {
        QFETCH(int, mode);
        const QString folder = album->album() + QStringLiteral("latin/");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("inner")));
        const RawNamedFile raw{QFile::encodeName(folder) + QByteArray("caf\xe9.jpg")};
        QVERIFY(raw.make());
        fixture::FixtureAlbum::make_file(folder + QStringLiteral("plain.jpg"));
        const QString shown_name = QStringLiteral("caf") + QChar(0xFFFD) + QStringLiteral(".jpg");

        open_editor();
        editor()->file_manager()->set_left_tree(folder);
        std::vector<QString> paths;
        QCOMPARE(editor()->file_manager()->CollectFolderFiles(mode, paths), 2);
        QCOMPARE(paths, (std::vector<QString>{folder + shown_name, folder + QStringLiteral("plain.jpg")}));

        editor()->file_list_tab()->BuildFileList(mode, true);
        QStringList names;
        for (int i = 0; i < list()->count(); ++i)
            names << name_part_of(list()->paths[size_t(i)]);
        names.sort();
        QCOMPARE(names, (QStringList{shown_name, QStringLiteral("plain.jpg")}));
    }
};

QTEST_MAIN(TestEditorControls)
#include "tst_editorcontrols.moc"
