// The album viewer turning the pages of a row's automatic album, and the album editor's grid of
// all pages drawing its thumbnails, each against the same work done the plain way with Qt.
//
// The benchmark makes 200 photos of 6000 x 4000 (camera-like JPEG) with their small photos, a
// person row referring to all of them and an album of the archive of 100 pages showing them two a
// page, in the program as build_program makes it, on the offscreen screen.
//   - It opens the person's automatic album and turns all 100 pages, each turn painted once
//     (grabbed). The plain page of each turn: its two photos read by Qt's own reader as sharp as
//     their layers show them (libjpeg's reduced decode to twice the size shown, then a smooth
//     scaling to it: bench/plainpicture.h), and a pixmap of the
//     viewer's size painted with QPainter: the background fitted where the viewer's page shows it,
//     each picture at its layer's place (over a plain shadow when the album has one). The two take
//     turns page by page, in alternating order.
//   - It draws the 15 thumbnails of the grid of the archive album, against the same 15 the plain
//     way: each page's two small photos read by Qt's reader and painted unsmoothed at their places
//     over the background at its own size, the page scaled fast to the thumbnail's width and put
//     into a cell's pixmap. Best of three rounds.
// It prints both sides of each and the ratios.
//
//   bench_albumviewer [--photos N] [--keep]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <limits>
#include <thread>
#include <vector>

#include "albums/albumsmodule.h"
#include "albums/editor/albumeditorform.h"
#include "albums/pagelayers/albumpageview.h"
#include "albums/pagelayers/layerentries.h"
#include "albums/pagelayers/pagegeometry.h"
#include "albums/viewer/albumviewerform.h"
#include "model/albumrecords.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "photopicture.h"
#include "plainpicture.h"
#include "photorowsalbum.h"
#include "programalbum.h"

namespace {

constexpr int photo_width = 6000;
constexpr int photo_height = 4000;

bool make_photos(const QString &folder, int count)
{
    std::atomic<bool> ok{true};
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 3; ++w)
        workers.emplace_back([&] {
            for (int i = next++; i < count; i = next++) {
                QImageWriter writer(QStringLiteral("%1/P%2.JPG").arg(folder).arg(i + 1), "jpeg");
                writer.setQuality(90);
                if (!writer.write(make_photo(photo_width, photo_height, 5000u + quint32(i))))
                    ok = false;
            }
        });
    for (auto &worker : workers)
        worker.join();
    return ok;
}

// Where a page shows its background and pictures, in the pixels of the pixmap painted.
struct PagePlaces
{
    QSize size;
    QRect background;
    std::vector<QRect> pictures;
    bool shadow = false;
};

// The places the viewer's page view gave its layers, in the viewer's own pixels.
PagePlaces viewer_places(TFormHistory3 &viewer)
{
    const AlbumPageView &view = *viewer.IEV_album;
    const QPoint offset = view.viewport()->mapTo(&viewer, QPoint());
    PagePlaces places;
    places.size = viewer.size();
    places.background =
        view.mapFromScene(QRectF(QPointF(0, 0), QSizeF(view.bitmap_size()))).boundingRect().translated(offset);
    for (int layer = 1; layer <= int(view.picture_entries().size()); ++layer)
        places.pictures.push_back(view.mapFromScene(view.picture_layer(layer)->layer_rect()).boundingRect().translated(offset));
    places.shadow = view.settings.shadow != 0;
    return places;
}

// A page the plain way: the photos read at the size shown and painted over the background.
QPixmap plain_page(const QStringList &paths, const QPixmap &background, const PagePlaces &places)
{
    QPixmap page(places.size);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(places.background, background);
    for (int i = 0; i < int(paths.size()) && i < int(places.pictures.size()); ++i) {
        const QRect &place = places.pictures[std::size_t(i)];
        const QImage picture = plain_picture_for_place(paths[i], place.size());
        if (picture.isNull())
            return {};
        if (places.shadow)
            painter.fillRect(place.translated(3, 3), QColor(0, 0, 0, 128));
        painter.drawImage(place, picture);
    }
    return page;
}

// A grid thumbnail the plain way: the page at the background's size with its small photos
// unsmoothed at their places, scaled fast to the thumbnail's width, in a cell.
QPixmap plain_thumbnail(const QImage &background, const QStringList &small_photos, const AlbumPageSlots &page_slots,
                        const std::vector<int> &slot_codes)
{
    QImage flat(background.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, background);
    for (int i = 0; i < int(small_photos.size()); ++i) {
        const QImage picture(small_photos[i]);
        if (picture.isNull())
            return {};
        LAYERS_SRC entry;
        entry.x = slot_codes[std::size_t(i)];
        const PictureLayerPlace place =
            place_picture_layer(entry, i, page_slots, QSize(1024, 768), background.size(), picture.size());
        painter.drawImage(place.rect, picture);
    }
    painter.end();
    const QImage thumbnail = flat.scaledToWidth(page_thumbnail_width, Qt::FastTransformation);
    QImage cell(page_thumbnail_width, page_thumbnail_height, QImage::Format_RGB32);
    cell.fill(Qt::white);
    QPainter cell_painter(&cell);
    cell_painter.drawImage(0, 0, thumbnail);
    cell_painter.end();
    return QPixmap::fromImage(cell);
}

} // namespace

int main(int argc, char *argv[])
{
    use_offscreen_screen_unless_set();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int photos = count_argument(args, QStringLiteral("--photos"), 200) / 2 * 2;
    ProgramAlbum album(args.contains(QStringLiteral("--keep")));
    if (!album.is_valid())
        return 1;
    std::unique_ptr<Program> program = album.start_program();
    const QString folder = album.path + QStringLiteral("PHOTOS");
    QImage background(1600, 1200, QImage::Format_RGB32);
    background.fill(QColor(236, 224, 196));
    if (!QDir().mkpath(folder) || !background.save(album.path + QStringLiteral("___Lib/_STD_/A.frv"), "JPEG"))
        return 1;
    std::printf("making %d photos of %d x %d in %s\n", photos, photo_width, photo_height, qPrintable(album.path));
    if (!make_photos(folder, photos))
        return 1;
    photo_rows_album::make_archive(album.path, photos);
    if (!photo_rows_album::write_small_photos(album.small_photos(), photos))
        return 1;
    VIC2_BASE &archive = current_archive();
    VIC2_ELEMENT person;
    person.reset_as(QStringLiteral("Весь класс"), 7);
    archive.lists[7].append_row(person);
    const int person_row = archive.lists[7].row_count() - 1;
    ALBUM_3 stored;
    stored.album_type = 1;
    stored.title = QStringLiteral("Все фото");
    for (int i = 0; i < photos; ++i) {
        archive.set_mutual_reference(7, person_row, photo_list, i, true);
        if (i % 2 == 0)
            stored.append_page();
        ALBUM_PAGE_SRC_3 source;
        source.left = i % 2 == 0 ? album_first_slot : album_second_slot;
        source.list = photo_list;
        source.row = i;
        stored.pages.last().sources.append(source);
    }
    archive.albums.append(stored);
    archive.rebuild_album_rows();

    // The automatic album: every page turned once, against the same page the plain way.
    AlbumsModule &albums = *program->albums;
    albums.show_album_of_row(7, person_row, nullptr, QString());
    TFormHistory3 *viewer = albums.viewer();
    if (!viewer || !viewer->is_open() || viewer->viewed.page_count() != photos / 2)
        return 2;
    viewer->show_album_page(0);
    const PagePlaces places = viewer_places(*viewer);
    if (places.pictures.size() != 2)
        return 2;
    const QPixmap plain_background = QPixmap::fromImage(background);
    double turns = 0;
    double plains = 0;
    for (int page = 0; page < photos / 2; ++page) {
        const QStringList paths{QStringLiteral("%1/P%2.JPG").arg(folder).arg(2 * page + 1),
                                QStringLiteral("%1/P%2.JPG").arg(folder).arg(2 * page + 2)};
        const auto turn = [&] {
            QElapsedTimer timer;
            timer.start();
            viewer->show_album_page(page);
            const QPixmap painted = viewer->grab();
            turns += timer.nsecsElapsed() / 1e6;
            return !painted.isNull() && viewer->current_page == page;
        };
        const auto plain = [&] {
            QElapsedTimer timer;
            timer.start();
            const QPixmap painted = plain_page(paths, plain_background, places);
            plains += timer.nsecsElapsed() / 1e6;
            return !painted.isNull();
        };
        const bool ok = page % 2 == 0 ? turn() && plain() : plain() && turn();
        if (!ok)
            return 2;
    }
    viewer->close_album_viewer();
    const int pages = photos / 2;

    // The grid of the archive album: 15 thumbnails from small photos, against the same the plain way.
    if (!albums.ensure_album_editor_form())
        return 2;
    TFormAlbom3Editor *editor = albums.editor();
    editor->open_album_editor(0, -1);
    // A window of three rows of five cells.
    editor->resize(1024, 620);
    editor->menu_buttons[1]->click();
    const int cells = editor->grid_shape.cells();
    // Drawn once untimed: the slots of the pages as the buffer sets them up.
    editor->render_page_thumbnails();
    const AlbumPageSlots page_slots = editor->IEV_fon_buffer->page_slots();
    const std::vector<int> slot_codes{album_first_slot, album_second_slot};
    double best_grid = std::numeric_limits<double>::max();
    double best_plain = std::numeric_limits<double>::max();
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        editor->render_page_thumbnails();
        best_grid = std::min(best_grid, timer.nsecsElapsed() / 1e6);
        timer.restart();
        for (int page = editor->first_shown_page; page < editor->first_shown_page + cells && page < pages; ++page) {
            const QStringList small_photos{QStringLiteral("%1/%2.SPH").arg(album.small_photos()).arg(2 * page + 1),
                                           QStringLiteral("%1/%2.SPH").arg(album.small_photos()).arg(2 * page + 2)};
            if (plain_thumbnail(background, small_photos, page_slots, slot_codes).isNull())
                return 2;
        }
        best_plain = std::min(best_plain, timer.nsecsElapsed() / 1e6);
    }
    const int editor_columns = editor->grid_shape.columns;
    const int editor_rows = editor->grid_shape.rows;
    editor->close();

    std::printf("%d page turns (painted):                  %9.1f ms (%.1f ms a page)\n", pages, turns, turns / pages);
    std::printf("the same pages the plain way:             %9.1f ms (%.1f ms a page)\n", plains, plains / pages);
    std::printf("turns / plain: %.2fx\n", turns / plains);
    std::printf("grid of %d thumbnails (%d x %d):          %9.1f ms\n", cells, editor_columns, editor_rows, best_grid);
    std::printf("the same thumbnails the plain way:        %9.1f ms\n", best_plain);
    std::printf("grid / plain: %.2fx\n", best_grid / best_plain);
    return 0;
}
