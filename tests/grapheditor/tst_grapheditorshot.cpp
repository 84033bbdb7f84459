#include <QtTest>

#include <QRadioButton>
#include <QTemporaryDir>

#include <memory>

#include "fakeuserinterface.h"
#include "grapheditor/grapheditormodule.h"
#include "grapheditor/printpage/printpage.h"
#include "grapheditor/rotate/rotateform.h"
#include "grapheditor/savepage/savepage.h"
#include "grapheditor/scanpage/archivepanel.h"
#include "grapheditor/scanpage/scanpage.h"
#include "grapheditor/scanning/gescanning.h"
#include "grapheditor/scanning/scanoptionspanel.h"
#include "grapheditor/setpanel/setpanel.h"
#include "grapheditor/setuppage/setuppage.h"
#include "grapheditor/window/geform.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "mainwindowfixture.h"
#include "model/accessors.h"
#include "model/mainselection.h"
#include "services/modaldriver.h"
#include "shell/windows/grapheditorwindows.h"
#include "texts/catalogue_texts.h"
#include "testscanner.h"
#include "windowshots.h"

namespace {

// Holds the window on the screen for a while when KELVARA_SHOT_HOLD names milliseconds, so that
// a grab of the whole screen can be taken from outside.
void hold_for_screen_grab()
{
    const int hold = qEnvironmentVariableIntValue("KELVARA_SHOT_HOLD");
    if (hold > 0)
        QTest::qWait(hold);
}

} // namespace

// The graphic editor on the sample Album as the program opens it from the main window: two
// photos of the Album read into the set, a part cut out of the first, and the archive panel
// offering every photo; its save page after two writes and its print page with three pictures.
// Saved as screenshots when KELVARA_SHOTS names a folder.
class TestGraphicEditorShot : public QObject
{
    Q_OBJECT

    std::unique_ptr<SampleAlbumStart> start;
    QTemporaryDir scanner_folder;

private slots:
    void initTestCase()
    {
        start = std::make_unique<SampleAlbumStart>();
        QVERIFY(start->started());
    }

    void cleanupTestCase() { start.reset(); }

    void threeItemsAndTheArchivePanel()
    {
        QVERIFY(row_count(sample_photo_list) >= 2);
        TFormGE *editor = start->program->graphic_editor->editor.get();
        work_row_set.clear();
        work_row_set.add(sample_photo_list, 0);
        work_row_set.add(sample_photo_list, 1);
        work_row_set.current_index = 0;
        graphic_editor_windows().ge_open(ge_opened_by_main_window, sample_photo_list, 0, ge_type_set,
                                          t_graficheskij_redaktor);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->state.set.count(), 1);
        editor->ge_select_page(ge_page_scan, true);
        editor->ge_archive_list()->select_entry(editor->ge_archive_list()->count() - 1);
        editor->scan_page().archive_panel().SB_add_from_archiveClick();
        QCOMPARE(editor->state.set.count(), 2);
        editor->set_panel().ge_select_item(0);
        const QSize whole = editor->scan_view().image().size();
        editor->scan_view().set_selection(SelectionShape::rectangle,
                                           QRect(whole.width() / 4, whole.height() / 4, whole.width() / 2,
                                                 whole.height() / 2));
        editor->scan_page().SB_add_to_setClick();
        QCOMPARE(editor->state.set.count(), 3);
        QCOMPARE(editor->state.set.items[2].source_kind, scan_kind_part);
        editor->scan_page().archive_panel().SB_all_photosClick();
        editor->scan_page().SB_ARClick();
        QVERIFY(editor->scan_page().archive_shown());
        QVERIFY(editor->ge_archive_list()->count() >= 2);
        QTest::qWait(50);
        save_shot(editor, QStringLiteral("grapheditor"));
        editor->state.set.clear();
        editor->close();
    }

    // Two photos of the Album written as new files into a folder of the copy: the save page shows
    // the folder with the two files and the folders visited.
    void savePageAfterTwoWrites()
    {
        const FakeUserInterface answers;
        TFormGE *editor = start->program->graphic_editor->editor.get();
        work_row_set.clear();
        work_row_set.add(sample_photo_list, 0);
        work_row_set.add(sample_photo_list, 1);
        work_row_set.add(sample_photo_list, 2);
        work_row_set.current_index = 0;
        graphic_editor_windows().ge_open(ge_opened_by_main_window, sample_photo_list, 0, ge_type_set,
                                          t_graficheskij_redaktor);
        QVERIFY(editor->isVisible());
        editor->ge_select_page(ge_page_scan, true);
        editor->ge_archive_list()->select_entry(1);
        editor->scan_page().archive_panel().SB_add_from_archiveClick();
        editor->ge_archive_list()->select_entry(2);
        editor->scan_page().archive_panel().SB_add_from_archiveClick();
        QCOMPARE(editor->state.set.count(), 3);
        const QString folder = start->root + QStringLiteral("Written");
        QVERIFY(QDir().mkpath(folder));
        for (int item : {0, 1}) {
            // Cut-outs of two photos, written under new names.
            editor->set_panel().ge_select_item(item);
            const QSize whole = editor->scan_view().image().size();
            editor->set_panel().add_cut_out(editor->scan_view().image().copy(0, 0, whole.width() / 2, whole.height()),
                                            150);
        }
        editor->state.write_folder = folder;
        for (int written = 0; written < 2; ++written) {
            editor->set_panel().ge_select_item(editor->state.set.count() - 1);
            editor->state.write_folder = folder;
            QCOMPARE(editor->writer().ge_save_item(false, true), 1);
        }
        editor->ge_select_page(ge_page_save, true);
        editor->set_panel().ge_select_item(0);
        editor->save_page().go_to_folder(folder);
        QCOMPARE(editor->save_page().folder_files().count(), 2);
        for (int i = 0; i < 20; ++i) {
            editor->save_page().folder_files().timer_step();
            QTest::qWait(10);
        }
        save_shot(editor, QStringLiteral("grapheditor-save"));
        hold_for_screen_grab();
        editor->state.set.clear();
        editor->close();
    }

    // Three photos of the Album on the print page, the last one turned and framed.
    void printPageWithThreePictures()
    {
        const FakeUserInterface answers; // "Изображение уменьшено" for the large photos
        TFormGE *editor = start->program->graphic_editor->editor.get();
        work_row_set.clear();
        for (int row = 0; row < 3; ++row)
            work_row_set.add(sample_photo_list, row);
        work_row_set.current_index = 0;
        graphic_editor_windows().ge_open(ge_opened_by_main_window, sample_photo_list, 0, ge_type_set,
                                          t_graficheskij_redaktor);
        editor->ge_select_page(ge_page_scan, true);
        for (int entry : {1, 2}) {
            editor->ge_archive_list()->select_entry(entry);
            editor->scan_page().archive_panel().SB_add_from_archiveClick();
        }
        QCOMPARE(editor->state.set.count(), 3);
        editor->ge_select_page(ge_page_print, true);
        PrintPage &page = editor->print_page();
        for (int item = 0; item < 3; ++item) {
            editor->set_panel().ge_select_item(item);
            QVERIFY(page.ge_place_picture() >= 0);
            page.ge_resize_print_picture(-page.print_pictures()[item].scale + 30);
        }
        page.ge_select_print_picture(0);
        page.align_print_picture(0);
        page.align_print_picture(2);
        page.ge_select_print_picture(1);
        page.align_print_picture(0);
        page.align_print_picture(3);
        page.ge_select_print_picture(2);
        page.ge_turn_print_picture(90);
        page.align_print_picture(1);
        page.ge_update_print_buttons();
        QTest::qWait(50);
        save_shot(editor, QStringLiteral("grapheditor-print"));
        hold_for_screen_grab();
        editor->state.set.clear();
        editor->close();
    }

    // The settings page as the editor opens it.
    void settingsPage()
    {
        TFormGE *editor = start->program->graphic_editor->editor.get();
        work_row_set.clear();
        graphic_editor_windows().ge_open(ge_opened_by_main_window, 0, -1, ge_type_set, t_graficheskij_redaktor);
        QVERIFY(editor->isVisible());
        editor->ge_select_page(ge_page_setup, true);
        QVERIFY(editor->setup_page().isVisible());
        QTest::qWait(50);
        save_shot(editor, QStringLiteral("grapheditor-settings"));
        hold_for_screen_grab();
        editor->close();
    }

    // Page 0 after two scans of SANE's test backend at the preset 300 dpi: the scanned pages in
    // the set, the last one in the scan view under its selection and zoom buttons.
    void scannedPages()
    {
        QVERIFY(write_test_scanner_configuration(scanner_folder.path(), true));
        QVERIFY(keep_test_backend_loaded());
        qputenv("SANE_CONFIG_DIR", scanner_folder.path().toLocal8Bit());
        const FakeUserInterface answers;
        TFormGE *editor = start->program->graphic_editor->editor.get();
        work_row_set.clear();
        graphic_editor_windows().ge_open(ge_opened_by_main_window, 0, -1, ge_type_set, t_graficheskij_redaktor);
        QVERIFY(editor->isVisible());
        editor->ge_select_page(ge_page_scan, true);
        editor->setup_page().Panel9->RadioButton1->click();
        ModalDriver<QDialog> source;
        source.when_shown([](QDialog *dialog) { dialog->accept(); });
        editor->scanning().SB_ScanClick();
        QVERIFY(source.did_run());
        editor->scanning().SB_ScanClick();
        QCOMPARE(editor->state.set.count(), 2);
        QTest::qWait(50);
        save_shot(editor, QStringLiteral("grapheditor-scanned"));
        hold_for_screen_grab();
        editor->setup_page().Panel9->RadioButtonSTD_SCAN->click();
        editor->state.set.clear();
        editor->close();
    }

    // The rotate window on a photo of the Album with a free angle of 12.34 degrees pending: the
    // preview shows the turned picture over its own background.
    void rotateWindowFreeAngle()
    {
        QVERIFY(row_count(sample_photo_list) >= 1);
        ModalDriver<TFormRotatePic> driver;
        driver.when_shown([](TFormRotatePic *window) {
            window->set_free_angle(1234);
            QTest::qWait(50);
            QVERIFY(window->IEV_rotate->isVisible());
            QVERIFY(!window->IEV_rotate->is_empty());
            save_shot(window, QStringLiteral("rotate-free-angle"));
            hold_for_screen_grab();
            window->reject();
        });
        QString written;
        QVERIFY(!graphic_editor_windows().rotate_row_image(0, written, t_povorot_izobrazheniya));
        QVERIFY(driver.did_run());
    }
};

QTEST_MAIN(TestGraphicEditorShot)
#include "tst_grapheditorshot.moc"
