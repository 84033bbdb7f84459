// Reading photos into the graphic editor's working set against a plain full-size libjpeg-turbo
// decode that keeps every picture. Ten 6000x4000 JPEGs are made once; each side then runs in a
// child process of its own, so that each one's peak memory is its own.
//
//   bench_geworkingset            makes the photos, runs both sides and prints the figures
//   bench_geworkingset set DIR    (child) reads DIR's photos into a working set
//   bench_geworkingset plain DIR  (child) decodes DIR's photos with libjpeg-turbo

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "childrun.h"
#include "grapheditor/workingset/setreading.h"
#include "grapheditor/workingset/workingset.h"
#include "imageviews/imageview.h"
#include "imageviews/picturefiles/jpegwriter.h"

namespace {

constexpr int photo_count = 10;
constexpr int photo_width = 6000;
constexpr int photo_height = 4000;

// The parent passes its children nothing but the folder: the writer and both readers build the
// same names, photo0.jpg to photo9.jpg, from it here.
QStringList photo_paths(const QString &folder)
{
    QStringList paths;
    for (int i = 0; i < photo_count; ++i)
        paths << QStringLiteral("%1/photo%2.jpg").arg(folder).arg(i);
    return paths;
}

// One image serves for every photo, as each gradient covers the one before. Stops at the first
// file that cannot be written.
bool make_photos(const QString &folder)
{
    QImage picture(photo_width, photo_height, QImage::Format_RGB888);
    for (int i = 0; i < photo_count; ++i) {
        // Gradients and shapes, so that the files are of a photo's size rather than flat.
        QPainter painter(&picture);
        QLinearGradient gradient(0, 0, photo_width, photo_height);
        gradient.setColorAt(0, QColor::fromHsv(i * 30, 200, 230));
        gradient.setColorAt(1, QColor::fromHsv(i * 30 + 120, 180, 60));
        painter.fillRect(picture.rect(), gradient);
        for (int k = 0; k < 400; ++k) {
            // The remainder keeps the hue below 360: k = 10 in the first photo gives 370, so hue
            // 10.
            painter.setBrush(QColor::fromHsv((k * 37 + i * 11) % 360, 160, 200));
            // The large steps scatter the ellipses, wrapping at the edges: k = 7 lands at (979,
            // 627) and is 67 x 47.
            painter.drawEllipse((k * 997) % photo_width, (k * 661) % photo_height, 60 + k % 300, 40 + k % 200);
        }
        // The painter lets go of the image before it is encoded.
        painter.end();
        if (!write_jpeg_file(picture, photo_paths(folder)[i], 90))
            return false;
    }
    return true;
}

// The clock starts after Qt is up, so the printed seconds leave out the process start that the
// parent's figures include.
int read_into_set(const QString &folder)
{
    WorkingSet set;
    ImageView view;
    QElapsedTimer timer;
    timer.start();
    for (const QString &path : photo_paths(folder))
        if (load_file_into_set(set, &view, path, 0, 0) < 0)
            return 1;
    view.clear();
    std::printf("%.3f\n", timer.nsecsElapsed() / 1e9);
    // A set that holds fewer pictures than were read fails the run, so that a short read cannot
    // pass for a fast one.
    return set.count() == photo_count ? 0 : 1;
}

// Gives a null image when the file cannot be opened. An error libjpeg finds fatal does not return
// here: its standard handler ends the process.
QImage decode_plain(const QString &path)
{
    FILE *file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!file)
        return {};
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler goes in before the decompressor is created, since creating it can already
    // report an error.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Set between reading the header, which chooses the defaults, and the start, which fixes them.
    // This order of bytes is that of Format_RGB888, so rows need no conversion.
    info.out_color_space = JCS_EXT_RGB;
    jpeg_start_decompress(&info);
    QImage picture(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        // Decodes straight into the picture's row. The read advances output_scanline, which ends
        // the loop.
        JSAMPROW line = picture.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &line, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return picture;
}

int decode_all(const QString &folder)
{
    // Holds all the pictures until the return, so the peak includes ten times 6000 x 4000 x 3
    // bytes, about 720 MB.
    std::vector<QImage> kept;
    QElapsedTimer timer;
    timer.start();
    for (const QString &path : photo_paths(folder)) {
        kept.push_back(decode_plain(path));
        if (kept.back().isNull())
            return 1;
    }
    std::printf("%.3f\n", timer.nsecsElapsed() / 1e9);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt picks its platform when the application object is built, so this comes first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("set"))
        return read_into_set(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("plain"))
        return decode_all(args[2]);

    // Lives until main returns, so the files outlast every child, and are then removed.
    QTemporaryDir folder;
    if (!folder.isValid() || !make_photos(folder.path())) {
        std::printf("could not make the photos\n");
        return 1;
    }
    const QByteArray self = QCoreApplication::applicationFilePath().toLocal8Bit();
    const QByteArray dir = folder.path().toLocal8Bit();
    std::printf("ten %dx%d JPEGs, best of three runs each\n", photo_width, photo_height);
    ChildRun best_set;
    ChildRun best_plain;
    // The sides take turns, so that a slow spell of the machine is less likely to fall on one
    // alone.
    for (int run = 0; run < 3; ++run) {
        const ChildRun plain = run_child({self, "plain", dir});
        const ChildRun set = run_child({self, "set", dir});
        if (!plain.ok || !set.ok) {
            std::printf("a run failed\n");
            return 1;
        }
        // The first run fills the empty record. The peak kept is that of the fastest run, not the
        // lowest peak of the three.
        if (run == 0 || plain.seconds < best_plain.seconds)
            best_plain = plain;
        if (run == 0 || set.seconds < best_set.seconds)
            best_set = set;
    }
    std::printf("plain libjpeg-turbo decode: %.3f s (process), peak %ld MB\n", best_plain.seconds,
                best_plain.peak_kb / 1024);
    std::printf("working set:                %.3f s (process), peak %ld MB\n", best_set.seconds,
                best_set.peak_kb / 1024);
    std::printf("ratio: time %.2fx (target 1.30), peak memory %.2fx (target 1.25)\n",
                best_set.seconds / best_plain.seconds, double(best_set.peak_kb) / double(best_plain.peak_kb));
    // The targets are only printed: a ratio above them still ends with 0.
    return 0;
}
