/*
 * Drives the graphic editor through its setup page and checks that each changed control takes
 * effect where the option is read: in the shared state(), the file writer, the print page's
 * rendering, the save page and the step that leaves the edit page. The program is started once for
 * the run, while the Album and the editor are made anew for every data row. Tests move between
 * pages by clicking the editor's own page buttons and put in a drawn picture where an option needs
 * one to act on. The options outlive a single test, so they are put back after each.
 */
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

#include "editoroveralbum.h"
#include "grapheditor/printpage/printpage.h"
#include "grapheditor/setpanel/setpanel.h"
#include "grapheditor/setuppage/setuppage.h"
#include "grapheditor/workingset/workingset.h"
#include "imageviews/exif/exifread.h"
#include "imageviews/exif/imageparams.h"
#include "services/modaldriver.h"
#include "services/programstyle.h"
#include "texts/catalogue_texts.h"

namespace {

// Indexed by the ge_page constants, so the names have to stand in the order of those constants;
// go_to clicks whatever name it finds at the page's index.
const char *const setup_page_buttons[ge_page_count]
    = {"SB_menu_SCAN", "SB_menu_EDIT", "SB_menu_SAVE", "SB_menu_PRINT", "SB_menu_SETUP"};

} // namespace

// The graphic editor's settings page in the program as build_program makes it: its controls
// bound to the options the other pages read, for the run only.
class TestGraphicEditorSetup : public QObject, private EditorOverAlbum
{
    Q_OBJECT

    SetupPage &setup() const { return editor()->setup_page(); }
    template<class Control = QToolButton> Control *control(const char *name) const
    {
        // Gives null when no child has both this name and this type, so a wrong Control type fails
        // just like a wrong name.
        return editor()->findChild<Control *>(QLatin1String(name));
    }
    void go_to(int page) { QTest::mouseClick(control(setup_page_buttons[page]), Qt::LeftButton); }

    // Puts a 48 x 32 picture without a file into the set and selects it, so that saving, printing
    // and editing act on it. The new item is taken to be the last one, hence count() - 1.
    int add_picture()
    {
        state().set.ge_add_set_item(0, 0, scan_kind_scanned, QString(),
                                    pattern_picture(48, 32).convertToFormat(QImage::Format_RGB888), 300);
        const int index = state().set.count() - 1;
        editor()->set_panel().ge_select_item(index);
        return index;
    }

private slots:
    void initTestCase() { program.start(); }
    void cleanupTestCase() { program.end(); }

    void init()
    {
        QVERIFY(make_album(fixture::AlbumOptions()));
        QVERIFY(open_empty_editor());
    }

    // Restores the values the next test starts from. Without this, the quality of 93 left by
    // thePage would still stand in later tests.
    void cleanup()
    {
        state().name_extension = QStringLiteral("jpg");
        state().ask_before_apply = 1;
        state().delete_written_items = true;
        state().jpeg_quality = 80;
        state().turn_page_before_printing = true;
        close_editor_and_album();
    }

    // The page shows the options as they stand; the quality bar runs 70 to 100 from 80.
    void thePage()
    {
        go_to(ge_page_setup);
        QCOMPARE(state().current_page, ge_page_setup);
        QVERIFY(setup().isVisible());
        QVERIFY(!editor()->set_panel().isVisible());
        QCOMPARE(setup().TrackBar1->minimum(), 70);
        QCOMPARE(setup().TrackBar1->maximum(), 100);
        QCOMPARE(setup().TrackBar1->value(), 80);
        QCOMPARE(setup().LabelQualit->text(), QStringLiteral("Качество изображения для формата JPG = 80%"));
        QCOMPARE(setup().EditFn->text(), QStringLiteral("scan_"));
        QCOMPARE(setup().ComboBoxExtantion->currentText(), QStringLiteral("JPG"));
        QVERIFY(setup().CheckBox1->isChecked() && !setup().CheckBox1->isEnabled());
        QVERIFY(setup().CheckBox3->isChecked());
        QVERIFY(setup().CheckBoxEXIF_Thnl->isChecked());
        QVERIFY(setup().RadioButton2->isChecked());
        setup().TrackBar1->setValue(93);
        QCOMPARE(state().jpeg_quality, 93);
        QCOMPARE(setup().LabelQualit->text(), QStringLiteral("Качество изображения для формата JPG = 93%"));
    }

    // The format chosen names and writes new pictures: PNG ones carry no EXIF fields.
    void formatOfNewPictures_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exif");
        QTest::newRow("JPG") << QStringLiteral("JPG") << QStringLiteral("SCAN_1.JPG") << true;
        QTest::newRow("PNG") << QStringLiteral("PNG") << QStringLiteral("SCAN_1.PNG") << false;
    }
    void formatOfNewPictures()
    {
        QFETCH(QString, format);
        QFETCH(QString, name);
        QFETCH(bool, exif);
        go_to(ge_page_setup);
        setup().ComboBoxExtantion->setCurrentText(format);
        const QString target = album->outside(QStringLiteral("formats"));
        QDir().mkpath(target);
        state().write_folder = target;
        // From 0 the next picture gets number 1, which the expected names SCAN_1.JPG and
        // SCAN_1.PNG depend on.
        state().file_name_counter = 0;
        add_picture();
        QCOMPARE(editor()->writer().ge_save_item(false, true), 1);
        // Compares the whole folder listing, so a second file written beside the expected one
        // fails too.
        QCOMPARE(QDir(target).entryList(QDir::Files), QStringList{name});
        ImageParams params;
        // The read has to succeed for PNG as well; otherwise an empty EXIF_Software could come
        // from a failed read rather than from a file without the field.
        QVERIFY(read_image_params_from_file(params, target + QLatin1Char('/') + name));
        QCOMPARE(!params.EXIF_Software.isEmpty(), exif);
    }

    // «Перед печатью страницы повернуть изображение» is a setting of this page, checked at first;
    // the print page renders its page turned for a portrait sheet while it is checked.
    void turnBeforePrinting_data()
    {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QSize>("page");
        QTest::newRow("as at the start") << 0 << QSize(2480, 3508);
        QTest::newRow("cleared") << 1 << QSize(3508, 2480);
        QTest::newRow("checked again") << 2 << QSize(2480, 3508);
    }

    void turnBeforePrinting()
    {
        QFETCH(int, clicks);
        QFETCH(QSize, page);
        go_to(ge_page_setup);
        QCheckBox *box = setup().CheckBoxRotate;
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("Перед печатью страницы повернуть изображение"));
        QVERIFY(box->isChecked());
        QVERIFY(!editor()->print_page().findChild<QCheckBox *>(QStringLiteral("CheckBoxRotate")));
        // Clicks near the left edge, on the box itself: the middle of a wide check box can lie
        // beyond its text, where a click does not toggle it.
        for (int i = 0; i < clicks; ++i)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        // The option starts on and each click flips it: 0 or 2 clicks leave it on, 1 click turns
        // it off, and the page then comes out as 3508 x 2480.
        QCOMPARE(state().turn_page_before_printing, clicks % 2 == 0);
        // Added before going to the print page, because the print page's button is hidden while
        // the set is empty.
        add_picture();
        go_to(ge_page_print);
        QCOMPARE(editor()->print_page().ge_place_picture(), 0);
        const PageRender rendered = editor()->print_page().render_page();
        QVERIFY(rendered.ok());
        QCOMPARE(rendered.page.size(), page);
        // The option lasts while the editor is open again.
        state().set.clear();
        // The set was emptied first, since closing over unwritten changes asks a question.
        editor()->close();
        graphic_editor_windows().ge_open(ge_opened_by_main_window, 0, -1, ge_type_set, t_graficheskij_redaktor);
        go_to(ge_page_setup);
        QCOMPARE(setup().CheckBoxRotate->isChecked(), clicks % 2 == 0);
    }

    // Clearing CheckBox3 makes leaving the edit page apply the edits without asking.
    void editsAppliedSilently()
    {
        go_to(ge_page_setup);
        setup().CheckBox3->click();
        QCOMPARE(state().ask_before_apply, 0);
        add_picture();
        go_to(ge_page_edit);
        QCOMPARE(state().current_page, ge_page_edit);
        control<QAction>("N901")->trigger();
        // Drops earlier messages, so that the check below sees just those raised by leaving the
        // edit page.
        messages->clear();
        go_to(ge_page_scan);
        QVERIFY(messages->message_texts().isEmpty());
        // Width and height have changed places from 48 x 32, and in the set's own item, so the
        // edit was applied and not merely shown.
        QCOMPARE(state().set.current_item()->picture.size(), QSize(32, 48));
        go_to(ge_page_setup);
        QVERIFY(!setup().CheckBox3->isChecked());
    }

    // CheckBox2 and the save page's CheckBox_del_from_list show one option.
    void deleteFromListAgrees()
    {
        auto *on_save_page = control<QCheckBox>("CheckBox_del_from_list");
        QVERIFY(on_save_page);
        go_to(ge_page_setup);
        setup().CheckBox2->click();
        QVERIFY(!state().delete_written_items);
        // Read while the save page is not shown: its box has to follow the option at once, not
        // when the page is next opened.
        QVERIFY(!on_save_page->isChecked());
        go_to(ge_page_save);
        on_save_page->click();
        QVERIFY(state().delete_written_items);
        go_to(ge_page_setup);
        QVERIFY(setup().CheckBox2->isChecked());
    }

    // "Другой цвет" without a colour chosen opens the colour dialog: a cancel keeps the button's
    // colour, a choice becomes the oval background.
    void otherColour()
    {
        go_to(ge_page_setup);
        const QColor before = setup().other_colour;
        // Set up before the click, because the click runs the modal dialog and something must
        // close it from inside.
        ModalDriver<QColorDialog> cancel;
        cancel.when_shown([](QColorDialog *dialog) { dialog->reject(); });
        setup().RadioButton7->click();
        QVERIFY(cancel.did_run());
        QCOMPARE(setup().other_colour, before);
        // Cancelling still leaves RadioButton7 chosen, so the oval background takes the button's
        // earlier colour.
        QCOMPARE(state().oval_colour, before);
        ModalDriver<QColorDialog> choose;
        choose.when_shown([](QColorDialog *dialog) {
            dialog->setCurrentColor(QColor(10, 200, 30));
            dialog->accept();
        });
        setup().SpeedButton1->click();
        QVERIFY(choose.did_run());
        QCOMPARE(state().oval_colour, QColor(10, 200, 30));
        // cleanup does not reset the oval colour, so this step also returns the page to the choice
        // it starts with.
        setup().RadioButton2->click();
        QCOMPARE(state().oval_colour, common_background_color);
    }
};

QTEST_MAIN(TestGraphicEditorSetup)
#include "tst_gesetup.moc"
