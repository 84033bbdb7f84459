// An album page of eight large photos drawn in display mode, against the same page drawn the
// plain way: each photo read by Qt's own reader as sharp as the layer shows it (libjpeg's reduced
// decode to twice the size shown and a smooth scaling to it, bench/plainpicture.h), and the page
// painted with QPainter into a pixmap of
// the view's size: the background fitted to the view, each picture at the place the page view
// gave its layer, over a plain shadow offset as the page's.
//
// The benchmark makes its own photos (4000 x 3000, camera-like JPEG) and an archive whose photo
// rows point at them. One untimed render reads the places of the layers and warms the files'
// cache for both sides; then, taking turns for a few rounds, it times (a) the plain page and
// (b) setting up and rendering the page that shows the eight photos in layers, painted once
// into the view (grabbed). The best of each counts. The page view's soft shadow is a blur, the
// plain one a translucent rectangle: the blur of eight small pictures costs little beside their
// reading.
//
//   bench_albumpage [--rounds R] [--keep]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <limits>
#include <thread>
#include <vector>

#include "albums/pagelayers/albumpageview.h"
#include "model/albumrecords.h"
#include "photopicture.h"
#include "plainpicture.h"
#include "photorowsalbum.h"

namespace {

constexpr int photo_count = 8;
constexpr int photo_width = 4000;
constexpr int photo_height = 3000;

bool make_photos(const QString &folder)
{
    std::atomic<bool> ok{true};
    std::vector<std::thread> workers;
    for (int i = 0; i < photo_count; ++i) {
        workers.emplace_back([&, i] {
            QImageWriter writer(QStringLiteral("%1/P%2.JPG").arg(folder).arg(i + 1), "jpeg");
            writer.setQuality(92);
            if (!writer.write(make_photo(photo_width, photo_height, 4000u + quint32(i))))
                ok = false;
        });
    }
    for (auto &worker : workers)
        worker.join();
    return ok;
}

// Eight pictures in two rows of four on a 1600 x 1200 background.
ALBUM_PAGE_3 eight_photo_page()
{
    ALBUM_PAGE_3 page;
    page.name = QStringLiteral("Восемь фото");
    for (int i = 0; i < photo_count; ++i) {
        ALBUM_PAGE_SRC_3 source;
        source.left = 30 + (i % 4) * 390;
        source.top = 120 + (i / 4) * 520;
        source.width = 370;
        source.height = 277;
        source.list = 1;
        source.row = i;
        page.sources.append(source);
    }
    return page;
}

// Where the page view put the background and each picture layer, in the view's pixels.
struct PagePlaces
{
    QRect background;
    std::vector<QRect> pictures;
};

PagePlaces places_of(const AlbumPageView &view, int layers)
{
    PagePlaces places;
    places.background = view.mapFromScene(QRectF(QPointF(0, 0), QSizeF(view.bitmap_size()))).boundingRect();
    for (int layer = 1; layer <= layers; ++layer)
        places.pictures.push_back(view.mapFromScene(view.picture_layer(layer)->layer_rect()).boundingRect());
    return places;
}

// The page the plain way, painted into a pixmap of the view's size.
QPixmap plain_page(const QString &photos, QSize view, const QPixmap &background, const PagePlaces &places)
{
    QPixmap page(view);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(places.background, background);
    for (int i = 0; i < int(places.pictures.size()); ++i) {
        const QRect &place = places.pictures[std::size_t(i)];
        const QImage picture = plain_picture_for_place(QStringLiteral("%1/P%2.JPG").arg(photos).arg(i + 1), place.size());
        if (picture.isNull())
            return {};
        painter.fillRect(place.translated(3, 3), QColor(0, 0, 0, 128));
        painter.drawImage(place, picture);
    }
    return page;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int rounds = 5;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc)
            rounds = std::max(1, atoi(argv[++i]));
        else if (arg == "--keep")
            keep = true;
    }
    QTemporaryDir temporary;
    temporary.setAutoRemove(!keep);
    const QString album = temporary.path() + QLatin1Char('/');
    const QString photos = album + QStringLiteral("PHOTOS");
    if (!QDir().mkpath(photos) || !QDir().mkpath(album + QStringLiteral("___Lib/_SPH_"))
        || !QDir().mkpath(album + QStringLiteral("___Lib/_STD_"))) {
        std::fprintf(stderr, "cannot make the folders\n");
        return 1;
    }
    std::printf("making %d photos of %d x %d in %s\n", photo_count, photo_width, photo_height, qPrintable(album));
    if (!make_photos(photos))
        return 1;
    photo_rows_album::make_archive(album, photo_count);
    // The small photos exist, as in an archive that has been shown once: the page writes none.
    if (!photo_rows_album::write_small_photos(album + QStringLiteral("___Lib/_SPH_"), photo_count))
        return 1;

    AlbumPageView view;
    view.resize(1024, 768);
    view.show();
    QImage background(1600, 1200, QImage::Format_RGB32);
    background.fill(QColor(236, 224, 196));
    view.set_background(background);
    ALBUM_3 record;
    record.album_type = 1;
    record.reserved_numbers[3] = 2; // the soft shadow, as albums usually have it
    record.pages = {eight_photo_page()};
    const ALBUM_PAGE_3 stored = record.pages[0];

    // The untimed render: the layers' places, and the files in the cache for both sides.
    view.set_up_album_page(nullptr, record, false);
    if (view.render_album_page(&record.pages[0], false, false) != photo_count)
        return 1;
    const PagePlaces places = places_of(view, photo_count);
    const QPixmap plain_background = QPixmap::fromImage(background);

    double best_plain = std::numeric_limits<double>::max();
    double best_render = std::numeric_limits<double>::max();
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        const QPixmap plain = plain_page(photos, view.size(), plain_background, places);
        best_plain = std::min(best_plain, timer.nsecsElapsed() / 1e6);
        if (plain.isNull())
            return 1;

        timer.restart();
        view.set_up_album_page(nullptr, record, false);
        const int layers = view.render_album_page(&record.pages[0], false, false);
        const QPixmap painted = view.grab();
        best_render = std::min(best_render, timer.nsecsElapsed() / 1e6);
        if (layers != photo_count || painted.isNull())
            return 1;
        for (int layer = 1; layer <= layers; ++layer)
            if (view.picture_layer(layer)->picture().isNull())
                return 1;
    }
    view.rebuild_page_from_view();
    const bool unchanged = record.pages[0] == stored;
    std::printf("the same page the plain way (Qt reader, QPainter): %8.1f ms\n", best_plain);
    std::printf("album page render (display mode):                  %8.1f ms\n", best_render);
    std::printf("render / plain: %.2fx\n", best_render / best_plain);
    std::printf("page record unchanged after render and rebuild: %s\n", unchanged ? "yes" : "NO");
    return unchanged ? 0 : 3;
}
