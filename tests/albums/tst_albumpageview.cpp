#include <QtTest>

#include <QApplication>
#include <QLabel>

#include <memory>

#include "albums/pagelayers/albumpageview.h"
#include "albumsources.h"
#include "fixturealbum.h"
#include "model/albumrecords.h"
#include "model/currentarchive.h"
#include "services/screenarea.h"
#include "testpictures.h"

Q_DECLARE_METATYPE(ALBUM_PAGE_3)

namespace {


ALBUM_PAGE_TEXT_3 text(int x, int y, const QList<QString> &lines, int reserved = 0)
{
    ALBUM_PAGE_TEXT_3 made;
    made.left = x;
    made.top = y;
    made.reserved_numbers = {reserved, 0, 0};
    made.lines = lines;
    return made;
}

} // namespace

// One album page drawn in layers over a fixture Album whose photos are drawn pictures of known
// shapes: where pictures and texts go, what the user's moves, resizes, turns, reorderings and
// drags store, and that drawing a page and writing it back with nothing done keeps it as it was.
class TestAlbumPageView : public QObject
{
    Q_OBJECT

    DrawnPictures pictures;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<AlbumPageView> view;
    QLabel *title = nullptr;
    ALBUM_3 record;
    int wide = 0; // 1000 x 500
    int tall = 0; // 300 x 600
    int square = 0; // 400 x 400

    // Draws page 0 of the record on a 1600 x 1200 background.
    int show_page(bool interactive)
    {
        view->set_up_album_page(title, record, false);
        return view->render_album_page(&record.pages[0], false, interactive);
    }

private slots:
    void init()
    {
        fixture::AlbumOptions options;
        options.archive = true;
        options.pictures = &pictures;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        wide = album->add_photo(QStringLiteral("wide.jpg"), pattern_picture(1000, 500));
        tall = album->add_photo(QStringLiteral("tall.jpg"), pattern_picture(300, 600));
        square = album->add_photo(QStringLiteral("square.jpg"), pattern_picture(400, 400));
        view = std::make_unique<AlbumPageView>();
        view->resize(1024, 768);
        title = new QLabel(view.get());
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        view->set_background(solid_picture(1600, 1200, QColor(230, 220, 200)));
        record = ALBUM_3();
        record.album_type = 1;
        record.append_page();
    }

    void cleanup()
    {
        view.reset();
        album.reset();
        small_screen = 0;
        small_screen_vertical_factor = 1.0;
    }

    void slotAndDefaultPictures()
    {
        record.pages[0].sources = {photo_source(album_first_slot, 0, 0, 0, wide), photo_source(0, 0, 0, 0, square),
                                   photo_source(0, 0, 0, 0, tall)};
        QCOMPARE(show_page(false), 3);
        QCOMPARE(view->picture_layer(1)->layer_rect(), QRectF(21, 408, 769, 384));
        QCOMPARE(view->picture_layer(1)->data(0).toString(), QStringLiteral("Y1"));
        // Default pictures: each further one a tenth of the background further on.
        const QRectF second = view->picture_layer(2)->layer_rect();
        const QRectF third = view->picture_layer(3)->layer_rect();
        QCOMPARE(third.topLeft() - second.topLeft(), QPointF(160, 120));
        // Their heights follow the pictures.
        QCOMPARE(int(second.height()), int(second.width()));
        QCOMPARE(int(third.height()), int(third.width() * 2));
        // The pictures are read at the size they are shown, not the file's.
        QVERIFY(view->picture_layer(1)->picture().width() <= 2 * 769);
    }

    void emptyPage()
    {
        QCOMPARE(show_page(true), 0);
        QCOMPARE(view->current_layer(), 0);
        QVERIFY(view->text_entries().empty());
        QVERIFY(title->isHidden());
    }

    void textBlocks()
    {
        record.pages[0].text_blocks = {text(-1, 0, {"первый"}), text(-1, -1, {"второй", "строка"}),
                                       text(album_second_slot, 0, {"в слоте"})};
        show_page(false);
        const auto &texts = view->text_entries();
        QCOMPARE(int(texts.size()), 3);
        const double scale = view->viewport()->width() / 1024.0;
        QCOMPARE(texts[0].label->pos(), QPoint(int(50 * scale), int(50 * scale)));
        QCOMPARE(texts[1].label->pos(), QPoint(int(100 * scale), int(100 * scale)));
        QCOMPARE(texts[1].label->text(), QStringLiteral("второй\nстрока"));
        QCOMPARE(texts[2].label->objectName(), QStringLiteral("X2"));
        QCOMPARE(texts[2].label->x(), int(810 * scale));
        QCOMPARE(texts[2].label->font().family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(texts[0].label->palette().color(QPalette::WindowText), QColor(0x00, 0x2f, 0x2f));
    }

    // Drawing a page and writing it back with nothing done leaves the record exactly as it was,
    // whatever only places things on the screen.
    void renderThenRebuildKeepsThePage_data()
    {
        QTest::addColumn<bool>("small");
        QTest::addColumn<double>("across");
        QTest::addColumn<double>("down");
        QTest::addColumn<int>("layout");
        QTest::newRow("plain") << false << 1.0 << 1.0 << 1;
        QTest::newRow("small screen") << true << 1.0 << 1.0 << 1;
        QTest::newRow("viewer's layout factors") << false << 0.8 << 1.25 << 1;
        QTest::newRow("captions layout, small screen and factors") << true << 1.1 << 0.9 << 0;
    }

    void renderThenRebuildKeepsThePage()
    {
        QFETCH(bool, small);
        QFETCH(double, across);
        QFETCH(double, down);
        QFETCH(int, layout);
        small_screen = small ? 1 : 0;
        small_screen_vertical_factor = small ? 0.78 : 1.0;
        view->horizontal_layout_factor = across;
        view->vertical_layout_factor = down;
        record.album_type = layout;
        ALBUM_PAGE_3 &page = record.pages[0];
        page.name = QStringLiteral("Выпускной");
        page.caption_place = 1;
        page.spare_number = 7;
        page.sources = {photo_source(album_first_slot, 0, 0, 0, wide, 0, 9),
                        photo_source(album_second_slot, 0, 0, 0, tall), photo_source(0, 0, 0, 0, square),
                        photo_source(333, 211, 250, 250, wide, 15)};
        page.text_blocks = {text(-1, 0, {"a", "", "b", ""}, 4), text(album_first_slot, 0, {"слот"}),
                            text(417, 333, {"свободный"})};
        const ALBUM_PAGE_3 before = page;
        show_page(true);
        view->rebuild_page_from_view();
        QCOMPARE(page, before);
        // A second round, as the viewer's resize would do, changes nothing either.
        show_page(false);
        view->rebuild_page_from_view();
        QCOMPARE(page, before);
    }

    void layerEvents()
    {
        ALBUM_PAGE_3 &page = record.pages[0];
        page.name = QStringLiteral("Заголовок");
        page.sources = {photo_source(album_first_slot, 0, 0, 0, wide), photo_source(100, 100, 400, 400, square)};
        show_page(true);
        QCOMPARE(view->current_layer(), 2); // interactive: the last picture

        // A move stores the place, and the slot picture's own size with it.
        QVERIFY(view->set_page_layer_interaction(layers_move_and_resize, 1) == 1);
        view->picture_layer(1)->setPos(60.4, 70.6);
        QCOMPARE(view->apply_page_layer_event(PageLayerEvent::moved), 4);
        QCOMPARE(page.sources[0], photo_source(60, 71, 769, 384, wide));

        // A resize keeps the picture's aspect.
        view->set_page_layer_interaction(layers_move_and_resize, 2);
        view->picture_layer(2)->set_layer_rect(QRectF(100, 100, 300, 120));
        QCOMPARE(view->apply_page_layer_event(PageLayerEvent::resized), 1);
        QCOMPARE(page.sources[1], photo_source(100, 100, 300, 300, square));

        // A turn stores whole degrees.
        view->set_page_layer_interaction(layers_move_and_rotate, 2);
        view->picture_layer(2)->set_turn(33.7);
        QCOMPARE(view->apply_page_layer_event(PageLayerEvent::rotated), 2);
        QCOMPARE(page.sources[1].layer_value, 33);
        QCOMPARE(view->apply_page_layer_event(PageLayerEvent::other), 0);
        QCOMPARE(view->apply_page_layer_event(PageLayerEvent::selected), 5);
        QCOMPARE(page.name, QStringLiteral("Заголовок"));

        // Nothing happens to the background.
        view->set_page_layer_interaction(layers_move_only, layer_background);
        QCOMPARE(view->apply_page_layer_event(PageLayerEvent::moved), 0);

        // Opened again, the page shows the stored places.
        show_page(false);
        QCOMPARE(view->picture_layer(1)->layer_rect(), QRectF(60, 71, 769, 384));
        QCOMPARE(view->picture_layer(2)->layer_rect(), QRectF(100, 100, 300, 300));
        QCOMPARE(int(view->picture_layer(2)->rotation()), 33);
    }

    void stackingOrder()
    {
        ALBUM_PAGE_3 &page = record.pages[0];
        page.name = QStringLiteral("Порядок");
        page.sources = {photo_source(10, 10, 100, 50, wide), photo_source(50, 50, 100, 200, tall), photo_source(90, 90, 100, 100, square)};
        const ALBUM_PAGE_3 before = page;
        show_page(true);
        QCOMPARE(view->swap_picture_layer(+1), 3); // the top picture cannot go higher
        view->set_page_layer_interaction(layers_move_and_resize, 1);
        QCOMPARE(view->swap_picture_layer(-1), 1); // nor the lowest lower
        QCOMPARE(page, before);

        QCOMPARE(view->swap_picture_layer(+1), 2);
        QCOMPARE(view->current_layer(), 2);
        QCOMPARE(page.sources[0].row, tall);
        QCOMPARE(page.sources[1].row, wide);
        QCOMPARE(page.sources[1].left, 10); // only the stacking changed
        QVERIFY(view->picture_layer(2)->zValue() > view->picture_layer(1)->zValue());
        QCOMPARE(page.name, QStringLiteral("Порядок"));
    }

    // Dragging a label with the mouse stores its new place, rounded to page units.
    void textDrag()
    {
        view->resize(800, 600);
        record.pages[0].text_blocks = {text(200, 100, {"тянуть"}), text(400, 300, {"стоит"})};
        show_page(true);
        QLabel *label = view->text_entries()[0].label;
        const QPoint start = label->pos();
        QSignalSpy changed(view.get(), &AlbumPageView::page_changed);
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(view->selected_text(), 1);
        QMouseEvent move(QEvent::MouseMove, QPointF(38, 26), label->mapToGlobal(QPointF(38, 26)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(label, &move);
        QTest::mouseRelease(label, Qt::LeftButton, {}, label->mapFromParent(label->pos()) + QPoint(5, 5));
        QCOMPARE(label->pos(), start + QPoint(33, 21));
        QCOMPARE(changed.count(), 1);
        const double scale = view->viewport()->width() / 1024.0;
        const ALBUM_PAGE_TEXT_3 &moved = record.pages[0].text_blocks[0];
        QCOMPARE(moved.left, int(std::lround(label->x() / scale)));
        QCOMPARE(moved.top, int(std::lround(label->y() / scale)));
        QCOMPARE(record.pages[0].text_blocks[1], text(400, 300, {"стоит"}));
    }

    void thumbnailMode()
    {
        record.pages[0].sources = {photo_source(album_first_slot, 0, 0, 0, wide)};
        record.pages[0].text_blocks = {text(10, 10, {"нет"})};
        view->set_up_album_page(nullptr, record, true);
        QCOMPARE(view->render_album_page(&record.pages[0], true, false), 0);
        QVERIFY(view->text_entries().empty());
        QCOMPARE(view->flat_page().size(), QSize(1600, 1200));
        // The picture is merged in: the slot's middle is no longer the background's colour.
        QVERIFY(view->flat_page().pixelColor(400, 600) != QColor(230, 220, 200));
        QCOMPARE(view->flat_page().pixelColor(5, 5), QColor(230, 220, 200));
    }
};

QTEST_MAIN(TestAlbumPageView)
#include "tst_albumpageview.moc"
