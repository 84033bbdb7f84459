/*
 * Drives the album viewer and the album editor with simulated clicks on a started sample archive,
 * saving a screenshot at each stage. The cases share one running program, made before the first of
 * them and dropped after the last, so each case ends by closing the viewer or editor it opened.
 * Where a click opens a modal window, the actions for that window are handed to a ModalDriver
 * beforehand, and the case then checks that they ran.
 */
#include <QtTest>

#include <QApplication>
#include <QToolButton>

#include <memory>

#include "albums/albumsmodule.h"
#include "albums/editor/albumeditorform.h"
#include "albums/pagelayers/albumpageview.h"
#include "albums/viewer/albumviewerform.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "listedit/commentref/commentrefform.h"
#include "listedit/rowpicker/selectfromlb.h"
#include "mainwindowfixture.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/programsettings.h"
#include "model/rowfiles.h"
#include "services/modaldriver.h"
#include "shell/windows/albumwindows.h"
#include "startfixture.h"
#include "windowshots.h"

// The album viewer, its comment window and page list, and the editor's grid of all pages on the
// sample Album (the screenshots show them).
class TestAlbumViewerSample : public QObject
{
    Q_OBJECT

    std::unique_ptr<SampleAlbumStart> start;

    AlbumsModule &albums() const { return *start->program->albums; }

private slots:
    void initTestCase()
    {
        start = std::make_unique<SampleAlbumStart>();
        // A failure here makes QtTest skip the cases, which reach through the started program
        // without checking it.
        QVERIFY(start->started());
        program_settings().album_viewer_page_answer = 1;
    }

    void cleanupTestCase() { start.reset(); }

    // Runs before each case, so the check for no messages in archiveAlbum() sees only what that
    // case caused.
    void init() { shown_messages.clear(); }

    // The sample's album of the archive, page by page; its page list.
    void archiveAlbum()
    {
        // Held by value rather than by reference, so that the last comparison can show that
        // viewing left the archive's album unchanged.
        const ALBUM_3 before = current_archive().albums[0];
        album_windows().show_album_of_row(album_list, 0, nullptr, QString());
        TFormHistory3 *viewer = albums().viewer();
        QVERIFY(viewer && viewer->is_open());
        // Pages count from 0: an album of 5 pages has 4 as its last page.
        QCOMPARE(viewer->last_page, before.page_count() - 1);
        save_shot(viewer, QStringLiteral("58-viewer-archive-album"));
        QVERIFY(viewer->SB_pages->isEnabled());
        // Filled in by the lambda through a reference, so it is declared ahead of the driver; it
        // stays 0 if the list never appears.
        int offered = 0;
        ModalDriver<TFormSelectFromLB> picker;
        picker.when_shown([&offered](TFormSelectFromLB *w) {
            offered = w->widget->count();
            save_shot(w, QStringLiteral("58-page-list"));
            // Entry 2 is the third row and must lead to page index 2, so the sample album needs at
            // least three pages.
            w->widget->select_entry(2);
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(viewer->SB_pages, Qt::LeftButton);
        QVERIFY(picker.did_run());
        QCOMPARE(offered, before.page_count());
        QCOMPARE(viewer->current_page, 2);
        viewer->close_album_viewer();
        QCOMPARE(current_archive().albums[0], before);
        QVERIFY(shown_messages.isEmpty());
    }

    // The automatic album of the first person referring to photos, and its first picture's
    // comment window.
    void personAlbum()
    {
        int person = -1;
        // Stops at the first row with three or more files: counts of 0, 2 and 5 would give row 2.
        // If no row qualifies, person stays -1 and the case fails below.
        for (int row = 0; row < row_count(sample_person_list) && person < 0; ++row) {
            LIST_BOX files;
            if (collect_files_of_row(0, sample_person_list, row, files, true) >= 3)
                person = row;
        }
        QVERIFY(person >= 0);
        album_windows().show_album_of_row(sample_person_list, person, nullptr, QString());
        TFormHistory3 *viewer = albums().viewer();
        QVERIFY(viewer->is_open());
        QVERIFY(viewer->SB_info_left->isVisible());
        save_shot(viewer, QStringLiteral("58-viewer-person-album"));
        ModalDriver<TFormCommentRef> window;
        window.when_shown([](TFormCommentRef *w) {
            // An empty list skips the selection, but the screenshot is still taken.
            if (w->widget->count() > 0) {
                w->widget->select_entry(0);
                w->widget_clicked();
            }
            save_shot(w, QStringLiteral("58-comment-window"));
            // Ends the modal window, so that the click that opened it can return.
            w->reject();
        });
        QTest::mouseClick(viewer->SB_info_left, Qt::LeftButton);
        QVERIFY(window.did_run());
        QVERIFY(viewer->is_open());
        viewer->close_album_viewer();
    }

    // The editor's grid of the sample album's pages.
    void pageGrid()
    {
        QVERIFY(albums().ensure_album_editor_form());
        TFormAlbom3Editor *editor = albums().editor();
        editor->open_album_editor(0, -1);
        QTest::mouseClick(editor->menu_buttons[1], Qt::LeftButton);
        // More than one cell shows that the click switched the editor to several pages at once.
        QVERIFY(editor->grid_shape.cells() > 1);
        save_shot(editor, QStringLiteral("58-page-grid"));
        editor->close();
    }
};

QTEST_MAIN(TestAlbumViewerSample)
#include "tst_albumviewersample.moc"
