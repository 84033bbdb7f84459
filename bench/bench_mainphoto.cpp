// The list editor's main-photo file from a large photo: a 6000x4000 JPEG read, cut to 4200x3500,
// enlarged to 4800x4000 (Lanczos3) and written as a row's new main photo with its small photo,
// against a plain libjpeg-turbo decode and encode of the same picture. Each side runs in a child
// process of its own, so that each one's peak memory is its own.
//
//   bench_mainphoto              makes the photo, runs both sides and prints the figures
//   bench_mainphoto write DIR    (child) writes the main photo from DIR/photo.jpg
//   bench_mainphoto plain DIR    (child) decodes and encodes DIR/photo.jpg with libjpeg-turbo

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "childrun.h"
#include "imageviews/imageops/crops.h"
#include "imageviews/imageops/resample.h"
#include "imageviews/imageview.h"
#include "imageviews/pictureloading.h"
#include "imageviews/picturefiles/jpegwriter.h"
#include "listedit/mainphoto/mainphotofile.h"
#include "model/listnumbers.h"
#include "photorowsalbum.h"

namespace {

constexpr int photo_width = 6000;
constexpr int photo_height = 4000;
// Lies wholly inside the photo: columns 600 to 4799 of 6000 and rows 300 to 3799 of 4000. Its 6:5
// shape is also that of the enlarged 4800x4000 picture.
const QRect cut_rect(600, 300, 4200, 3500);

QString photo_path(const QString &folder)
{
    return folder + QStringLiteral("/photo.jpg");
}

bool make_photo(const QString &folder)
{
    QImage picture(photo_width, photo_height, QImage::Format_RGB888);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, photo_width, photo_height);
    gradient.setColorAt(0, QColor::fromHsv(30, 200, 230));
    gradient.setColorAt(1, QColor::fromHsv(150, 180, 60));
    painter.fillRect(picture.rect(), gradient);
    // The shapes come from k alone, so each run of the benchmark draws the same picture; k = 1
    // gives hue 37 and an ellipse 61 by 41 cornered at (997, 661).
    for (int k = 0; k < 400; ++k) {
        painter.setBrush(QColor::fromHsv((k * 37) % 360, 160, 200));
        painter.drawEllipse((k * 997) % photo_width, (k * 661) % photo_height, 60 + k % 300, 40 + k % 200);
    }
    // Painting is finished before the JPEG writer reads the pixels.
    painter.end();
    return write_jpeg_file(picture, photo_path(folder), 90);
}

// The timer starts once the album and view exist, so the printed seconds cover reading, cutting,
// enlarging and writing. The exit code tells the parent whether it worked.
int write_main_photo(const QString &folder)
{
    const QString album = folder + QStringLiteral("/Album/");
    QDir().mkpath(album);
    photo_rows_album::make_archive(album, 1);
    ImageView view;
    QElapsedTimer timer;
    timer.start();
    const QImage photo = read_image_file(photo_path(folder), false, AccessKey()).image;
    if (photo.isNull())
        return 1;
    const QImage cut = cropped_to_rectangle(photo, cut_rect);
    // For these sizes the height is the limit: 4000 / 3500 is 8/7, and 4200 * 8/7 gives the width
    // 4800.
    const QSize grown = main_photo_cut_size(photo.size(), cut.size());
    view.set_image(resample_image(cut, grown.width(), grown.height(), ResampleFilter::lanczos3));
    if (write_main_photo_file(photo_list, 0, &view, MainPhotoSource(), false) < 0)
        return 1;
    std::printf("%.3f %dx%d\n", timer.nsecsElapsed() / 1e9, grown.width(), grown.height());
    return 0;
}

// Gives a null image when the file cannot be opened. A fatal decoding error does not come back
// here: libjpeg's standard handler ends the process.
QImage decode_plain(const QString &path)
{
    FILE *file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!file)
        return {};
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    // Set before the decompressor is created, since creating it can already report errors through
    // this handler.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Must stand between reading the header, which sets a default colour space, and starting,
    // which fixes it. The R, G, B byte order is that of Format_RGB888, so rows decode straight
    // into the image.
    info.out_color_space = JCS_EXT_RGB;
    jpeg_start_decompress(&info);
    QImage picture(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        // Each row's address is asked for anew because QImage pads rows to a multiple of four
        // bytes; the call below advances output_scanline.
        JSAMPROW line = picture.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &line, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return picture;
}

// The picture must be Format_RGB888, as rows are handed over as three bytes a pixel without
// conversion.
bool encode_plain(const QImage &picture, const QString &path)
{
    FILE *file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(picture.width());
    info.image_height = JDIMENSION(picture.height());
    info.input_components = 3;
    info.in_color_space = JCS_EXT_RGB;
    // Needs the input colour space set already, and resets the compression settings, so the
    // quality has to follow it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg takes a non-const row pointer but only reads from it, hence the cast.
        JSAMPROW line = const_cast<uchar *>(picture.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
    return true;
}

int decode_and_encode(const QString &folder)
{
    QElapsedTimer timer;
    timer.start();
    const QImage picture = decode_plain(photo_path(folder));
    if (picture.isNull() || !encode_plain(picture, folder + QStringLiteral("/plain.jpg")))
        return 1;
    std::printf("%.3f\n", timer.nsecsElapsed() / 1e9);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to come before QApplication is constructed, which picks the platform plugin; the
    // children pass through here too.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("write"))
        return write_main_photo(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("plain"))
        return decode_and_encode(args[2]);

    QTemporaryDir folder;
    if (!folder.isValid() || !make_photo(folder.path())) {
        std::printf("could not make the photo\n");
        return 1;
    }
    const QByteArray self = QCoreApplication::applicationFilePath().toLocal8Bit();
    const QByteArray dir = folder.path().toLocal8Bit();
    std::printf("a %dx%d JPEG cut to %dx%d, best of three runs each\n", photo_width, photo_height,
                cut_rect.width(), cut_rect.height());
    ChildRun best_write;
    ChildRun best_plain;
    for (int run = 0; run < 3; ++run) {
        const ChildRun plain = run_child({self, "plain", dir});
        // Clears the previous round's album, so every write starts from a fresh one, and does so
        // outside the timed child.
        QDir(folder.path() + QStringLiteral("/Album")).removeRecursively();
        const ChildRun write = run_child({self, "write", dir});
        if (!plain.ok || !write.ok) {
            std::printf("a run failed\n");
            return 1;
        }
        // The whole result is replaced, so the peak printed later belongs to the fastest run and
        // is not the largest of the three.
        if (run == 0 || plain.seconds < best_plain.seconds)
            best_plain = plain;
        if (run == 0 || write.seconds < best_write.seconds)
            best_write = write;
    }
    std::printf("plain libjpeg-turbo decode and encode: %.3f s (process), peak %ld MB\n", best_plain.seconds,
                best_plain.peak_kb / 1024);
    std::printf("main-photo file (cut, Lanczos3, small photo): %.3f s (process), peak %ld MB\n",
                best_write.seconds, best_write.peak_kb / 1024);
    // The ratio is only reported: a value above 3 still exits with 0.
    std::printf("ratio %.2f (at most 3)\n", best_plain.seconds > 0 ? best_write.seconds / best_plain.seconds : 0.0);
    return 0;
}
