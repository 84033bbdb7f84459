/*
 * Checks how a photo row with further pages is opened, paged through and closed, using a large
 * view, a thumbnail strip and two page buttons joined by MULTI_PAGE_VIEW. Each test that needs
 * rows builds a temporary album, adds photos of one plain colour per page, shows a window and
 * opens a row; a pixel's colour then tells which page is on screen. Fields of the page object are
 * compared with the strip's selection, the buttons and the splitter's geometry. Events are
 * processed before sizes are read, since layouts change only then. The last tests cover clearing a
 * view and choosing the picture or icon that stands for a row.
 */
#include <QtTest>

#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "imagealbum.h"
#include "imageviews/imageview.h"
#include "imageviews/itemicon.h"
#include "imageviews/multipageview.h"
#include "imageviews/picturecontrol.h"
#include "imageviews/thumbnailview.h"
#include "imageviews/viewclear.h"
#include "imageviews/viewfit.h"
#include "imageviews/viewsetup.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "storage/archivepaths.h"
#include "testpictures.h"

namespace {

// Ten colours, one for each page of the longest item used here. They lie far enough apart that
// near() cannot take one for another.
const QList<QColor> page_colours{Qt::red,     Qt::green,   Qt::blue,      Qt::yellow,   Qt::cyan,
                                 Qt::magenta, Qt::darkRed, Qt::darkGreen, Qt::darkBlue, Qt::darkYellow};

// Allows a difference of up to 23 in each channel, because JPEG storage and scaling shift colours
// a little: 255 against 250 passes, while the 128 of dark red against the 255 of red does not.
bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 && qAbs(a.blue() - b.blue()) < 24;
}

// Delivers posted events, such as layout requests, and then handles the rest, so that widget sizes
// and positions are up to date when a test reads them.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A viewer-like window: the large view on its panel and the page strip with its two buttons on
// theirs, parted by a splitter.
struct PageWindow
{
    QWidget window;
    QSplitter *splitter;
    QWidget *view_panel;
    ImageView *view;
    QWidget *strip_panel;
    QWidget *button_panel;
    ThumbnailView *strip;
    QToolButton *next;
    QToolButton *previous;
    // Declared last and therefore destroyed first, while the window still holds the controls bound
    // to it.
    MULTI_PAGE_VIEW pages;

    PageWindow()
    {
        window.resize(800, 600);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        splitter = new QSplitter(&window);
        layout->addWidget(splitter);
        view_panel = new QWidget;
        view = new ImageView(view_panel);
        strip_panel = new QWidget;
        button_panel = new QWidget;
        strip = new ThumbnailView;
        next = new QToolButton;
        previous = new QToolButton;
        // All controls are bound before the window is shown and before any test opens a page;
        // without binding, the page calls have nothing to act on.
        pages.bind_controls(strip, view, view_panel, strip_panel, button_panel, next, previous, splitter);
        setup_image_view(view);
        window.show();
    }
    // Tests wait for this before checking isVisible() or sizes, which mean little until the window
    // is on screen.
    bool exposed() { return QTest::qWaitForWindowExposed(&window); }
    // Gives the strip's size across its length: a horizontal splitter puts the panels side by
    // side, so that is the width, otherwise the height.
    int strip_extent() const
    {
        return splitter->orientation() == Qt::Horizontal ? strip_panel->width() : strip_panel->height();
    }
};

// A photo row of n pages (the row and n - 1 further photo rows it references), each a picture of
// its own colour; the page data gives the strip's side. Returns the rows, the item's first.
QList<int> add_paged_photo(fixture::FixtureAlbum &album, const QString &name, int n, int side,
                           int colour_from = 0)
{
    QList<int> rows;
    for (int i = 0; i < n; ++i)
        rows.append(
            album.add_photo(QStringLiteral("%1_%2.jpg").arg(name).arg(i),
                            solid_picture(64, 48, page_colours[(colour_from + i) % page_colours.size()])));
    // Taken only after all photos are added, because adding rows may move the stored elements and
    // leave an earlier reference invalid.
    VIC2_ELEMENT &item = current_archive().lists[1].rows[rows[0]];
    for (int i = 1; i < n; ++i)
        item.add_reference(1, rows[i]);
    // The first number counts the pages beyond the row itself: for n = 4 and side 0 this is {3,
    // 0}, and the opened item has 4 pages.
    item.pages = {n - 1, side};
    return rows;
}

} // namespace

class TestMultiPageView : public QObject
{
    Q_OBJECT

private slots:
    // Sets the permission again before each test and data row, because one test withdraws it and
    // the setting is shared by the whole program.
    void init() { program_settings().show_secret_files = 1; }

    void freshAndUnbound()
    {
        MULTI_PAGE_VIEW pages;
        QCOMPARE(pages.multi_page, 0);
        QCOMPARE(pages.photo_row, -1);
        QCOMPARE(pages.side, 0);
        // -1 matches no side value, so the first item opened counts as a change of side even when
        // its side is 0.
        QCOMPARE(pages.last_side, -1);
        QCOMPARE(pages.page_count, 0);
        QCOMPARE(pages.current_page, 0);
        QVERIFY(pages.pages.empty());
        QVERIFY(pages.page_path.isEmpty());
        // With no controls bound these calls must do nothing, and must not touch the missing
        // widgets.
        pages.close_pages(); // nothing bound: nothing happens
        pages.hide_all();
        pages.fit_strip_thumbs();
        QVERIFY(!pages.show_page(-1, fit_capped));
    }

    // A multi-page row shows its page strip on the side its page data names, with the row first.
    void pageStrip_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("strip_index");
        QTest::addColumn<int>("grid_width");
        QTest::newRow("bottom") << 0 << int(Qt::Vertical) << 1 << -1;
        QTest::newRow("left") << 1 << int(Qt::Horizontal) << 0 << 1;
        QTest::newRow("right") << 2 << int(Qt::Horizontal) << 1 << 1;
        QTest::newRow("other value: bottom") << 5 << int(Qt::Vertical) << 1 << -1;
    }
    void pageStrip()
    {
        QFETCH(int, side);
        QFETCH(int, orientation);
        QFETCH(int, strip_index);
        QFETCH(int, grid_width);
        fixture::FixtureAlbum album(fixture::image_album());
        QVERIFY(album.is_valid());
        const QList<int> rows = add_paged_photo(album, "doc", 4, side);
        PageWindow shown;
        QVERIFY(shown.exposed());
        MULTI_PAGE_VIEW &pages = shown.pages;
        QVERIFY(pages.open_photo_row(rows[0], fit_whole));
        // The strip's place and size are settled only when the pending layout events have run.
        settle();
        QCOMPARE(pages.multi_page, 1);
        QCOMPARE(pages.side, side);
        QCOMPARE(pages.page_count, 4);
        QCOMPARE(pages.pages, (std::vector<int>{rows[0], rows[1], rows[2], rows[3]}));
        QCOMPARE(pages.current_photo_row(), rows[0]);
        QCOMPARE(pages.page_path, row_file_path(1, rows[0]));
        QVERIFY(shown.strip_panel->isVisible());
        QVERIFY(shown.strip->isVisible());
        QCOMPARE(int(shown.splitter->orientation()), orientation);
        QCOMPARE(shown.splitter->indexOf(shown.strip_panel), strip_index);
        QCOMPARE(shown.strip->look.grid_width, grid_width);
        QCOMPARE(shown.strip->image_count(), 4);
        QCOMPARE(shown.strip->selected_item(), 0);
        // Each thumbnail must carry the colour of its own page, which shows that the strip keeps
        // the order of the references.
        for (int i = 0; i < 4; ++i)
            QVERIFY(near(shown.strip->image(i).pixelColor(5, 5), page_colours[i]));
        QVERIFY(near(shown.view->image().pixelColor(5, 5), page_colours[0]));
        QVERIFY(shown.view->is_shown());
        // Page 0 has nothing before it and three pages after it.
        QVERIFY(!shown.previous->isEnabled());
        QVERIFY(shown.next->isEnabled());
        // A new side gives the strip panel 100 pixels across the strip (other values keep it).
        // The capped fit, whatever the caller asked for: 64 x 48 doubled, not blown up further.
        if (side <= 2) {
            QCOMPARE(shown.strip_extent(), page_strip_extent);
            QCOMPARE(shown.view->zoom(), 200.0);
        }
        QCOMPARE(pages.last_side, side);
        // The row's small photo was made on the way.
        QVERIFY(QFile::exists(row_small_photo_path(1, rows[0])));
    }

    // Switching pages shows each page's picture and moves the thumbnail selection and buttons.
    void switchingPages()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        QVERIFY(album.is_valid());
        const QList<int> rows = add_paged_photo(album, "letter", 4, 0);
        PageWindow shown;
        QVERIFY(shown.exposed());
        MULTI_PAGE_VIEW &pages = shown.pages;
        QVERIFY(pages.open_photo_row(rows[0], fit_capped));
        for (int page : {2, 3, 1, 0}) {
            QVERIFY(pages.show_page(page, fit_capped));
            QCOMPARE(pages.current_page, page);
            QCOMPARE(pages.current_photo_row(), rows[page]);
            QCOMPARE(pages.page_path, row_file_path(1, rows[page]));
            QCOMPARE(shown.strip->selected_item(), page);
            QVERIFY(near(shown.view->image().pixelColor(5, 5), page_colours[page]));
            QCOMPARE(shown.next->isEnabled(), page < 3);
            QCOMPARE(shown.previous->isEnabled(), page != 0);
            QVERIFY(QFile::exists(row_small_photo_path(1, rows[page])));
        }
        // -1 returns false, but unlike an index that is too high it does change the state: no row,
        // no path and no selected thumbnail remain.
        QVERIFY(!pages.show_page(-1, fit_capped));
        QCOMPARE(pages.current_photo_row(), -1);
        QVERIFY(pages.page_path.isEmpty());
        QCOMPARE(shown.strip->selected_item(), -1);
    }

    // A page index at or above the page count is refused: nothing of the page shown changes.
    void pageBeyondTheItem_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("the page count") << 4;
        QTest::newRow("one above") << 5;
        QTest::newRow("far above") << 1000;
    }
    // Starts from page 1 of 4, where both buttons are enabled, so that a fall back to page 0 or a
    // move to the last page would be noticed. Valid indices are 0 to 3, which makes 4 the lowest
    // one refused.
    void pageBeyondTheItem()
    {
        QFETCH(int, index);
        fixture::FixtureAlbum album(fixture::image_album());
        QVERIFY(album.is_valid());
        const QList<int> rows = add_paged_photo(album, "long", 4, 0);
        PageWindow shown;
        QVERIFY(shown.exposed());
        MULTI_PAGE_VIEW &pages = shown.pages;
        QVERIFY(pages.open_photo_row(rows[0], fit_capped));
        QVERIFY(pages.show_page(1, fit_capped));
        QVERIFY(!pages.show_page(index, fit_capped));
        QCOMPARE(pages.current_page, 1);
        QCOMPARE(pages.current_photo_row(), rows[1]);
        QCOMPARE(pages.page_path, row_file_path(1, rows[1]));
        QCOMPARE(shown.strip->selected_item(), 1);
        QVERIFY(shown.next->isEnabled());
        QVERIFY(shown.previous->isEnabled());
        QVERIFY(near(shown.view->image().pixelColor(5, 5), page_colours[1]));
    }

    // The pages of the item shown before are out of reach once another item is built.
    void pagesOfThePreviousItem()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        QVERIFY(album.is_valid());
        const QList<int> paged = add_paged_photo(album, "long", 5, 0);
        const int single = album.add_photo("single.jpg", solid_picture(40, 30, Qt::gray));
        PageWindow shown;
        QVERIFY(shown.exposed());
        MULTI_PAGE_VIEW &pages = shown.pages;
        QVERIFY(pages.open_photo_row(paged[0], fit_capped));
        // Returns 0 because the row has no further pages, and replaces the page list without
        // showing a picture yet; show_page(0) below does that.
        QCOMPARE(pages.build_strip(single), 0);
        QCOMPARE(pages.pages, std::vector<int>{single});
        QVERIFY(!pages.show_page(3, fit_capped)); // not page 3 of the item shown before
        QCOMPARE(pages.current_page, 0);
        QCOMPARE(pages.current_photo_row(), single);
        QVERIFY(pages.show_page(0, fit_capped));
        QCOMPARE(pages.current_photo_row(), single);
        QVERIFY(near(shown.view->image().pixelColor(5, 5), Qt::gray));
        QVERIFY(!shown.next->isEnabled());
        QVERIFY(!shown.previous->isEnabled());
    }

    void notMultiPage_data()
    {
        QTest::addColumn<QString>("case_name");
        QTest::newRow("page data of one value") << "one value";
        QTest::newRow("no page data") << "none";
        QTest::newRow("page count 0") << "zero count";
        QTest::newRow("no page references") << "no references";
    }
    // Starts from a valid item of three pages and takes away one condition per case. Each time the
    // row must still open, as a single page with an empty, hidden strip and both buttons disabled.
    void notMultiPage()
    {
        QFETCH(QString, case_name);
        fixture::FixtureAlbum album(fixture::image_album());
        QVERIFY(album.is_valid());
        const QList<int> rows = add_paged_photo(album, "p", 3, 1);
        VIC2_ELEMENT &item = current_archive().lists[1].rows[rows[0]];
        if (case_name == "one value")
            item.pages = {2};
        else if (case_name == "none")
            item.pages.clear();
        else if (case_name == "zero count")
            item.pages = {0, 1};
        else
            item.clear_references();
        PageWindow shown;
        QVERIFY(shown.exposed());
        QVERIFY(shown.pages.open_photo_row(rows[0], fit_capped));
        QCOMPARE(shown.pages.multi_page, 0);
        QCOMPARE(shown.pages.page_count, 1);
        QVERIFY(!shown.strip_panel->isVisible());
        QCOMPARE(shown.strip->image_count(), 0);
        QVERIFY(!shown.next->isEnabled());
        QVERIFY(!shown.previous->isEnabled());
        QVERIFY(near(shown.view->image().pixelColor(5, 5), page_colours[0]));
    }

    // The strip panel gets 100 pixels only when the side changes; a size the user gave it stays.
    void sideChanges()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        QVERIFY(album.is_valid());
        const QList<int> right = add_paged_photo(album, "r", 3, 2);
        const QList<int> right_too = add_paged_photo(album, "rr", 2, 2);
        const QList<int> bottom = add_paged_photo(album, "b", 2, 0);
        const QList<int> other = add_paged_photo(album, "o", 2, 7);
        PageWindow shown;
        QVERIFY(shown.exposed());
        MULTI_PAGE_VIEW &pages = shown.pages;
        pages.open_photo_row(right[0], fit_capped);
        settle();
        QCOMPARE(shown.strip_panel->width(), 100);
        QCOMPARE(shown.splitter->indexOf(shown.strip_panel), 1);
        QList<int> sizes = shown.splitter->sizes();
        // Moves 50 pixels from the view to the strip, as a user dragging the handle would, turning
        // 100 into 150. The sum stays the same, so the splitter has nothing to share out again.
        sizes[0] -= 50;
        sizes[1] += 50;
        shown.splitter->setSizes(sizes);
        settle();
        QCOMPARE(shown.strip_panel->width(), 150);
        // The side is 2 again, so the strip keeps its 150 pixels although another item is shown.
        pages.open_photo_row(right_too[0], fit_capped);
        settle();
        QCOMPARE(shown.strip_panel->width(), 150);
        // Going from side 2 to 0 is a change, so the strip starts again with 100 pixels, now as
        // its height.
        pages.open_photo_row(bottom[0], fit_capped);
        settle();
        QCOMPARE(int(shown.splitter->orientation()), int(Qt::Vertical));
        QCOMPARE(shown.strip_panel->height(), 100);
        // A side value that is none of 0, 1, 2 lays the strip at the bottom and keeps the size.
        sizes = shown.splitter->sizes();
        sizes[0] -= 20;
        sizes[1] += 20;
        shown.splitter->setSizes(sizes);
        // Side 7 differs from the last side 0, but is none of the three known values: the height
        // stays at 100 + 20 = 120, while last_side still takes the 7.
        pages.open_photo_row(other[0], fit_capped);
        settle();
        QCOMPARE(shown.strip_panel->height(), 120);
        QCOMPARE(pages.last_side, 7);
    }

    // Page 0 keeps the strip where it is when its thumbnail shows whole; other pages are centred.
    void centring()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        QVERIFY(album.is_valid());
        const QList<int> rows = add_paged_photo(album, "many", 10, 1);
        PageWindow shown;
        QVERIFY(shown.exposed());
        MULTI_PAGE_VIEW &pages = shown.pages;
        QVERIFY(pages.open_photo_row(rows[0], fit_capped));
        settle();
        // Makes the thumbnails as wide as the strip before any scrolling is checked, since their
        // size decides how far the strip can scroll.
        pages.fit_strip_thumbs();
        ThumbnailView *strip = shown.strip;
        QScrollBar *bar = strip->verticalScrollBar();
        QVERIFY(bar->maximum() > 0); // ten square thumbnails do not fit the strip's height
        QCOMPARE(bar->value(), 0);
        QVERIFY(pages.show_page(0, fit_capped));
        QCOMPARE(bar->value(), 0);
        // A visibility of 2 means that the thumbnail shows whole. Page 1 must be so too, as the
        // next step checks that it is centred in spite of it.
        QCOMPARE(strip->image_visibility(0), 2);
        QVERIFY(strip->image_visibility(1) == 2);
        QVERIFY(pages.show_page(1, fit_capped)); // wholly visible, and yet centred
        const int area_middle = strip->area_size().height() / 2;
        const QRect cell1 = strip->image_rect(1);
        // A thumbnail near the start may be impossible to centre, because the scroll bar cannot go
        // below 0. The cell then stays at or above the middle, which is accepted as well.
        QVERIFY(bar->value() > 0 || cell1.center().y() <= area_middle);
        QVERIFY(pages.show_page(3, fit_capped));
        const QRect cell3 = strip->image_rect(3);
        // Page 3 is far enough along to be centred; one pixel is allowed for halving odd sizes.
        QVERIFY(qAbs(cell3.center().y() - area_middle) <= 1);
        QVERIFY(pages.show_page(9, fit_capped));
        // Behind the last page there is nothing more to scroll to, so it is only required to show
        // whole.
        QCOMPARE(strip->image_visibility(9), 2);
        QVERIFY(pages.show_page(0, fit_capped)); // not visible any more: brought back
        QCOMPARE(strip->image_visibility(0), 2);
    }

    void fitStripThumbs()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        QVERIFY(album.is_valid());
        const QList<int> bottom = add_paged_photo(album, "b", 3, 0);
        const QList<int> left = add_paged_photo(album, "l", 3, 1);
        PageWindow shown;
        QVERIFY(shown.exposed());
        MULTI_PAGE_VIEW &pages = shown.pages;
        pages.open_photo_row(bottom[0], fit_capped);
        settle();
        pages.fit_strip_thumbs();
        ThumbnailView *strip = shown.strip;
        // At the bottom the strip's height decides: the thumbnail takes it all less one border,
        // and its width follows to make it square. At the side, checked further down, the width
        // decides in the same way.
        QCOMPARE(strip->look.thumb_height, strip->area_size().height() - strip->look.vertical_border);
        QCOMPARE(strip->look.thumb_width, strip->look.thumb_height);
        // Dragged too low: back to the least height.
        QList<int> sizes = shown.splitter->sizes();
        // Gives the view all but 10 pixels of the strip. This must come before the strip's own
        // size is overwritten: with 490 and 100 the view gets 490 + 90 = 580 and the strip 10.
        sizes[0] += sizes[1] - 10;
        sizes[1] = 10;
        shown.splitter->setSizes(sizes);
        settle();
        pages.fit_strip_thumbs();
        // The fit also changes the splitter, so events have to run once more before the panel's
        // height is read.
        settle();
        QCOMPARE(shown.strip_panel->height(), page_strip_min_extent);

        pages.open_photo_row(left[0], fit_capped);
        settle();
        pages.fit_strip_thumbs();
        QCOMPARE(strip->look.thumb_width, strip->area_size().width() - strip->look.horizontal_border);
        QCOMPARE(strip->look.thumb_height, strip->look.thumb_width);
    }

    // Pressing or double-clicking a page thumbnail acts as on the large view.
    void stripMouseReachesTheView()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        QVERIFY(album.is_valid());
        const QList<int> rows = add_paged_photo(album, "m", 2, 0);
        PageWindow shown;
        QVERIFY(shown.exposed());
        QSignalSpy presses(shown.view, &ImageView::mouse_pressed);
        QSignalSpy double_clicks(shown.view, &ImageView::double_clicked);
        shown.pages.open_photo_row(rows[0], fit_capped);
        settle();
        // Fixes the thumbnail sizes first, because the point to click is taken from the cell of
        // page 1.
        shown.pages.fit_strip_thumbs();
        const QPoint on_page = shown.strip->image_rect(1).center();
        // Sent to the viewport, as that is the widget which gets mouse events in a Qt scroll area.
        // The click selects the page and also raises the large view's own signal.
        QTest::mouseClick(shown.strip->viewport(), Qt::LeftButton, Qt::NoModifier, on_page);
        QCOMPARE(presses.count(), 1);
        QCOMPARE(shown.strip->selected_item(), 1);
        QTest::mouseDClick(shown.strip->viewport(), Qt::LeftButton, Qt::NoModifier, on_page);
        QCOMPARE(double_clicks.count(), 1);
        // The same signals come from the view itself.
        QTest::mouseDClick(shown.view, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QCOMPARE(double_clicks.count(), 2);
    }

    // The row is already page 0, so a reference to itself must not add it a second time: the item
    // keeps 3 pages.
    void selfReferenceIsNoPage()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        QVERIFY(album.is_valid());
        const QList<int> rows = add_paged_photo(album, "s", 3, 0);
        current_archive().lists[1].rows[rows[0]].add_reference(1, rows[0]);
        PageWindow shown;
        QVERIFY(shown.exposed());
        QVERIFY(shown.pages.open_photo_row(rows[0], fit_capped));
        QCOMPARE(shown.pages.pages, (std::vector<int>{rows[0], rows[1], rows[2]}));
        QCOMPARE(shown.pages.page_count, 3);
        QCOMPARE(shown.strip->image_count(), 3);
    }

    void codedPageWithoutPermission()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        QVERIFY(album.is_valid());
        const QList<int> rows = add_paged_photo(album, "c", 2, 0);
        const int coded = album.add_photo("c_2.EIM", solid_picture(64, 48, Qt::white), true);
        // The coded photo is added by hand as a third page, so the page data has to be raised to
        // two further pages as well.
        current_archive().lists[1].rows[rows[0]].add_reference(1, coded);
        current_archive().lists[1].rows[rows[0]].pages = {2, 0};
        PageWindow shown;
        QVERIFY(shown.exposed());
        QVERIFY(shown.pages.open_photo_row(rows[0], fit_capped));
        QCOMPARE(shown.pages.page_count, 3);
        QVERIFY(shown.pages.show_page(2, fit_capped)); // permitted: deciphered
        QVERIFY(near(shown.view->image().pixelColor(5, 5), Qt::white));
        // The permission is withdrawn while the item is open, so it must be asked for each time a
        // page is shown and not only when the strip is built.
        program_settings().show_secret_files = 0;
        QVERIFY(!shown.pages.show_page(2, fit_capped));
        QVERIFY(shown.pages.page_path.isEmpty());
        // The refused page still becomes the current one, with its row and its thumbnail selected;
        // only its picture and its path are withheld.
        QCOMPARE(shown.pages.current_photo_row(), coded);
        QCOMPARE(shown.strip->selected_item(), 2);
    }

    void photoRowThatCannotBeShown()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        QVERIFY(album.is_valid());
        const int row = album.add_photo("gone.jpg", solid_picture(10, 10, Qt::red));
        // Removes the file but leaves the row in the list, so opening fails at reading the picture
        // and not at finding the row.
        QVERIFY(QFile::remove(row_file_path(1, row)));
        PageWindow shown;
        QVERIFY(shown.exposed());
        QVERIFY(!shown.pages.open_photo_row(row, fit_capped));
        QVERIFY(!shown.view->is_shown());
        QVERIFY(shown.pages.page_path.isEmpty());
    }

    // Rows of other lists open their main photo with its pages, or their own picture alone.
    void openItem()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        QVERIFY(album.is_valid());
        // The colours start at index 4, so the picture of this item cannot be mistaken for a first
        // page in red.
        const QList<int> rows = add_paged_photo(album, "class", 3, 2, 4);
        const int with_pages = album.add_person("Сидоров", rows[0]);
        const int plain = album.add_person("Кузнецов");
        PageWindow shown;
        QVERIFY(shown.exposed());
        MULTI_PAGE_VIEW &pages = shown.pages;
        // The person's row refers to the photo row as its main photo, so the pages and the current
        // row are those of the photo, not of the person.
        QVERIFY(pages.open_item(7, with_pages, fit_whole));
        QCOMPARE(pages.current_photo_row(), rows[0]);
        QCOMPARE(pages.page_count, 3);
        QVERIFY(shown.strip_panel->isVisible());
        QVERIFY(near(shown.view->image().pixelColor(5, 5), page_colours[4]));

        // Without a main photo: the row's own picture, and nothing of the paged item stays.
        QVERIFY(pages.open_item(7, plain, fit_whole));
        QVERIFY(!shown.strip_panel->isVisible());
        QCOMPARE(pages.current_photo_row(), -1);
        // A row without a main photo has 0 pages, whereas a single photo counts as 1. With the
        // page list empty, even index 1, valid for the item before, is refused.
        QCOMPARE(pages.page_count, 0);
        QVERIFY(pages.pages.empty());
        QVERIFY(pages.page_path.isEmpty());
        QVERIFY(!shown.next->isEnabled());
        QCOMPARE(shown.view->image().size(), QImage(row_main_photo_path(7, plain)).size());
        QVERIFY(!pages.show_page(1, fit_whole));
    }

    // Closing empties the view and the strip and returns to page 0, whereas hide_all is checked
    // only for hiding them. The item is opened again in between, so that there is something to
    // hide.
    void closeAndHide()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        QVERIFY(album.is_valid());
        const QList<int> rows = add_paged_photo(album, "h", 3, 0);
        PageWindow shown;
        QVERIFY(shown.exposed());
        MULTI_PAGE_VIEW &pages = shown.pages;
        pages.open_photo_row(rows[0], fit_capped);
        pages.show_page(2, fit_capped);
        pages.close_pages();
        QVERIFY(shown.view->is_empty());
        QCOMPARE(shown.strip->image_count(), 0);
        QVERIFY(!shown.strip_panel->isVisible());
        QCOMPARE(pages.current_page, 0);
        pages.open_photo_row(rows[0], fit_capped);
        pages.hide_all();
        QVERIFY(!shown.view->is_shown());
        QVERIFY(!shown.strip_panel->isVisible());
        QVERIFY(!shown.strip->isVisible());
    }

    void clearImageView()
    {
        ImageView view;
        view.set_load_error(PictureError::missing);
        // An empty view is not touched, so the reason why its picture failed to load is kept. Only
        // a view holding a picture is reset, with its error cleared and its zoom back at 100; a
        // null pointer is accepted.
        clear_image_view(&view); // empty: left as it is
        QCOMPARE(view.load_error(), PictureError::missing);
        view.set_image(solid_picture(5, 5, Qt::red));
        view.set_zoom(300);
        clear_image_view(&view);
        QVERIFY(view.is_empty());
        QCOMPARE(view.load_error(), PictureError::none);
        QCOMPARE(view.zoom(), 100.0);
        clear_image_view(nullptr);
    }

    // What stands for a row in a preview: its main photo in the view, else a picture over it,
    // or the list's icon.
    void itemPictureOrListIcon()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        QVERIFY(album.is_valid());
        const int photo = album.add_photo("face.jpg", solid_picture(50, 40, Qt::green));
        const int person = album.add_person("Орлов", photo);
        const int no_photo = album.add_person("Соколов");
        QWidget window;
        window.resize(400, 300);
        auto *panel = new QWidget(&window);
        panel->setGeometry(0, 0, 400, 300);
        auto *view = new ImageView(panel);
        view->setGeometry(100, 50, 200, 200);
        // Made as a child of the window on purpose, so that its later move onto the view's panel
        // can be seen.
        auto *control = new PictureControl(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Without a list there is nothing to show: the result is 0 and both the view and the
        // control are hidden.
        QCOMPARE(show_item_picture_or_list_icon(0, 0, view, control), 0);
        QVERIFY(!view->is_shown());
        QVERIFY(control->isHidden());

        QCOMPARE(show_item_picture_or_list_icon(7, person, view, control), 1);
        QVERIFY(view->is_shown());
        QVERIFY(control->isHidden());
        QCOMPARE(view->image().size(), QSize(50, 40));

        // No main photo: the row's picture in the control, moved onto the view's panel and
        // centred over the view, its background colour left out.
        QCOMPARE(show_item_picture_or_list_icon(7, no_photo, view, control), 0);
        QVERIFY(!view->is_shown());
        QCOMPARE(control->parentWidget(), panel);
        QVERIFY(control->isVisible());
        const QSize icon = QImage(row_main_photo_path(7, no_photo)).size();
        QCOMPARE(control->size(), icon);
        QCOMPARE(control->geometry().center(), QRect(100, 50, 200, 200).center());
        QVERIFY(control->transparent());
        // The colour left out is that of the picture's top left pixel.
        QCOMPARE(control->transparent_colour(), control->picture().pixelColor(0, 0));

        // No row: the list's icon from the standard pictures, 7 pixels from the top.
        QCOMPARE(show_item_picture_or_list_icon(7, -1, view, control), 1);
        QVERIFY(control->isVisible());
        QCOMPARE(control->picture().size(), QSize(60, 80)); // 000_PPL_B.sph of the fixture
        // Centred across the 400 pixel panel rather than over the view: (400 - 60) / 2 = 170 from
        // the left.
        QCOMPARE(control->geometry(), QRect((400 - 60) / 2, 7, 60, 80));
        QVERIFY(control->transparent());

        // A list whose icon file is missing: still its icon that stands for it, nothing shown.
        QCOMPARE(show_item_picture_or_list_icon(2, -1, view, control), 1);
        QVERIFY(control->isHidden());
        QVERIFY(!view->is_shown());
    }
};

QTEST_MAIN(TestMultiPageView)
#include "tst_multipageview.moc"
