#include <QtTest>

#include <memory>

#include "grapheditor/grapheditormodule.h"
#include "grapheditor/scanpage/archivepanel.h"
#include "grapheditor/scanpage/scanpage.h"
#include "grapheditor/setpanel/setpanel.h"
#include "grapheditor/window/geform.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "mainwindowfixture.h"
#include "model/accessors.h"
#include "model/mainselection.h"
#include "shell/windows/grapheditorwindows.h"
#include "texts/catalogue_texts.h"
#include "windowshots.h"

// The graphic editor on the sample Album as the program opens it from the main window: two
// photos of the Album read into the set, a part cut out of the first, and the archive panel
// offering every photo. Saved as a screenshot when KELVARA_SHOTS names a folder.
class TestGraphicEditorShot : public QObject
{
    Q_OBJECT

    std::unique_ptr<SampleAlbumStart> start;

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
};

QTEST_MAIN(TestGraphicEditorShot)
#include "tst_grapheditorshot.moc"
