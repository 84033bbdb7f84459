// An album page of eight large photos drawn in display mode, against plainly decoding the same
// eight JPEG files at full size with libjpeg-turbo.
//
// The benchmark makes its own photos (4000 x 3000, camera-like JPEG) and an archive whose photo
// rows point at them, then, taking turns for a few rounds, times (a) the full-size decode of the
// eight files and (b) setting up and rendering a page that shows the eight photos in layers,
// painted once into the view. The best of each counts. The page needs its pictures at the size
// they take on the screen only, so it should cost no more than the plain decode.
//
//   bench_albumpage [--rounds R] [--keep]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <limits>
#include <thread>
#include <vector>

#include "albums/pagelayers/albumpageview.h"
#include "imageviews/picturefiles/jpegreader.h"
#include "model/albumrecords.h"
#include "photopicture.h"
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

    double best_decode = std::numeric_limits<double>::max();
    double best_render = std::numeric_limits<double>::max();
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        qint64 pixels = 0;
        for (int i = 0; i < photo_count; ++i) {
            const PictureRead read = read_jpeg_file(QStringLiteral("%1/P%2.JPG").arg(photos).arg(i + 1), 0);
            if (!read.ok())
                return 1;
            pixels += qint64(read.image.width()) * read.image.height();
        }
        best_decode = std::min(best_decode, timer.nsecsElapsed() / 1e6);
        if (pixels != qint64(photo_count) * photo_width * photo_height)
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
    const double ratio = best_render / best_decode;
    std::printf("plain full-size decode of %d photos: %8.1f ms\n", photo_count, best_decode);
    std::printf("album page render (display mode):    %8.1f ms\n", best_render);
    std::printf("render / decode: %.2fx (at most 1.0x wanted) %s\n", ratio, ratio <= 1.0 ? "ok" : "TOO SLOW");
    std::printf("page record unchanged after render and rebuild: %s\n", unchanged ? "yes" : "NO");
    return ratio <= 1.0 && unchanged ? 0 : 3;
}
