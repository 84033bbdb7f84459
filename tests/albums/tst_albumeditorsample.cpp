#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

#include <memory>

#include "albums/albumsmodule.h"
#include "albums/editor/albumeditorform.h"
#include "albums/pagelayers/albumpageview.h"
#include "connect/commenteditor/editcommentform.h"
#include "mainwindowfixture.h"
#include "model/currentarchive.h"
#include "services/modaldriver.h"
#include "startfixture.h"
#include "windowshots.h"

// The album editor on the sample Album, whose generator gives it backgrounds and a three-page
// album: the album is offered, and its pages render in the page editor (the screenshots show
// them).
class TestAlbumEditorSample : public QObject
{
    Q_OBJECT

    std::unique_ptr<SampleAlbumStart> start;

private slots:
    // One copy of the sample for the run: the standard-picture folder, and with it the
    // backgrounds, is found once per run.
    void initTestCase()
    {
        start = std::make_unique<SampleAlbumStart>();
        QVERIFY(start->started());
    }

    void cleanupTestCase() { start.reset(); }

    void init() { shown_messages.clear(); }

    void samplePagesRender()
    {
        VIC2_BASE &archive = current_archive();
        QCOMPARE(archive.album_count(), 1);
        QCOMPARE(archive.albums[0].page_count(), 3);
        const ALBUM_3 before = archive.albums[0];
        AlbumsModule &albums = *start->program->albums;
        albums.open_album_editor_on_album(0);
        TFormAlbom3Editor *editor = albums.editor();
        QVERIFY(editor && editor->isVisible());
        QVERIFY(shown_messages.isEmpty());
        QCOMPARE(editor->ListBoxListOfAlbums->count(), 1);
        QCOMPARE(editor->ListBoxListOfAlbums->item(0)->text(), archive.albums[0].title);
        QVERIFY(!editor->background_buttons[2]->isHidden());
        save_shot(editor, QStringLiteral("album_editor_choice"));

        for (int page = 0; page < 3; ++page) {
            editor->close();
            editor->open_album_editor(0, page);
            AlbumPageView *view = editor->IEV_album_page;
            QCOMPARE(int(view->picture_entries().size()), int(archive.albums[0].pages[page].sources.size()));
            QCOMPARE(int(view->text_entries().size()), int(archive.albums[0].pages[page].text_blocks.size()));
            for (int layer = 1; layer <= int(view->picture_entries().size()); ++layer)
                QVERIFY(!view->picture_layer(layer)->picture().isNull());
            save_shot(editor, QStringLiteral("album_editor_page_%1").arg(page + 1));
        }
        editor->close();
        // Looking at the pages changed none of them.
        QCOMPARE(archive.albums[0].pages, before.pages);
    }

    // The first page edited as a user does it: the second photo turned by five degrees and a
    // caption under the first (the screenshot shows two photos, one turned, a text and a caption).
    void pageEditedInThePageEditor()
    {
        AlbumsModule &albums = *start->program->albums;
        QVERIFY(albums.ensure_album_editor_form());
        TFormAlbom3Editor *editor = albums.editor();
        editor->open_album_editor(0, 0);
        AlbumPageView *view = editor->IEV_album_page;
        QCOMPARE(int(view->picture_entries().size()), 2);
        QCOMPARE(view->current_layer(), 2);
        QTest::mouseClick(editor->SB_rotate, Qt::LeftButton);
        for (int i = 0; i < 5; ++i)
            QTest::mouseClick(editor->SB_minus, Qt::LeftButton);
        const ALBUM_PAGE_3 &page = current_archive().albums[0].pages[0];
        QCOMPARE(page.sources[1].layer_value, 5);
        view->set_page_layer_interaction(layers_move_and_resize, 1);
        view->apply_page_layer_event(PageLayerEvent::selected);
        ModalDriver<TFormEditComment> caption;
        caption.when_shown([](TFormEditComment *w) { QTest::mouseClick(w->SB_Ok, Qt::LeftButton); });
        QTest::mouseClick(editor->SB_add_under, Qt::LeftButton);
        QVERIFY(caption.did_run());
        QCOMPARE(page.text_blocks.size(), 2);
        QVERIFY(shown_messages.isEmpty());
        save_shot(editor, QStringLiteral("album_page_editor_edited"));
        editor->close();
    }
};

QTEST_MAIN(TestAlbumEditorSample)
#include "tst_albumeditorsample.moc"
