#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QListWidget>

#include <memory>

#include "albums/albumsmodule.h"
#include "albums/editor/albumeditorform.h"
#include "albums/pagelayers/albumpageview.h"
#include "mainwindowfixture.h"
#include "model/currentarchive.h"
#include "shell/windowopener.h"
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
    void init()
    {
        start = std::make_unique<SampleAlbumStart>();
        QVERIFY(start->started());
        shown_messages.clear();
    }

    void cleanup() { start.reset(); }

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
};

QTEST_MAIN(TestAlbumEditorSample)
#include "tst_albumeditorsample.moc"
