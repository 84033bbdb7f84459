// The rotate window on large photos, in one run with its references:
//   - a set of N 24-megapixel JPEGs (6000 x 4000) turned a quarter and written, against a plain
//     libjpeg-turbo decode and encode (quality 90) of each file;
//   - one of them turned by a free angle of 12.34 degrees and written, against
//     `vips rotate in.jpg out.jpg 12.34 --interpolate bicubic` with one thread.
// The JPEGs are made by the benchmark in a temporary folder.
//
//   bench_gerotate [--files N]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <turbojpeg.h>

#include <cstdio>
#include <vector>

#include "childrun.h"
#include "grapheditor/rotate/rotateform.h"
#include "imageviews/picturefiles/jpegwriter.h"
#include "photopicture.h"
#include "programalbum.h"

namespace {

constexpr int photo_width = 6000;
constexpr int photo_height = 4000;

// A plain decode and encode of a JPEG file with libjpeg-turbo, written to out.
bool plain_decode_encode(const QString &in, const QString &out)
{
    QFile source(in);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    tjhandle decoder = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colours = 0;
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    if (tjDecompressHeader3(decoder, data, bytes.size(), &width, &height, &subsampling, &colours) != 0)
        return false;
    std::vector<unsigned char> pixels(std::size_t(width) * std::size_t(height) * 3);
    tjDecompress2(decoder, data, bytes.size(), pixels.data(), width, 0, height, TJPF_RGB, 0);
    tjDestroy(decoder);
    tjhandle encoder = tjInitCompress();
    unsigned char *jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(encoder, pixels.data(), width, 0, height, TJPF_RGB, &jpeg, &size, TJSAMP_420, 90, 0);
    QFile target(out);
    const bool written = target.open(QIODevice::WriteOnly) && target.write(reinterpret_cast<char *>(jpeg), qint64(size)) == qint64(size);
    tjFree(jpeg);
    tjDestroy(encoder);
    return written;
}

} // namespace

int main(int argc, char **argv)
{
    use_offscreen_screen_unless_set();
    QApplication app(argc, argv);
    const int files = count_argument(app.arguments(), QStringLiteral("--files"), 20);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    std::printf("making %d JPEGs of %d x %d...\n", files, photo_width, photo_height);
    QStringList paths;
    for (int i = 0; i < files; ++i) {
        const QString path = folder.filePath(QStringLiteral("p%1.jpg").arg(i));
        const QImage photo = make_photo(photo_width, photo_height, quint32(i + 1));
        if (!write_jpeg_file(photo, path, 90))
            return 1;
        paths << path;
    }

    // The reference: each file decoded and encoded plainly.
    QElapsedTimer timer;
    timer.start();
    for (const QString &path : paths)
        plain_decode_encode(path, path + QStringLiteral(".plain.jpg"));
    const double plain = timer.nsecsElapsed() / 1e9;

    // The set turned a quarter through the window.
    TFormRotatePic window;
    QTimer::singleShot(0, &window, [&window] {
        window.SB_6->click();
        window.SB_1->click();
    });
    timer.restart();
    const bool set_written = window.rotate_file_set(paths, std::vector<int>(std::size_t(files), -1));
    const double set = timer.nsecsElapsed() / 1e9;

    // A free angle on one file through the window, and vips on the same file.
    const QString free_in = paths.constFirst();
    const QString vips_out = folder.filePath(QStringLiteral("vips.jpg"));
    const ChildRun vips = run_child(
        {"env", "VIPS_CONCURRENCY=1", "vips", "rotate", free_in.toUtf8(), vips_out.toUtf8(), "12.34", "--interpolate",
         "bicubic"});
    QTimer::singleShot(0, &window, [&window] {
        window.set_free_angle(1234);
        window.SB_rotate->click();
        window.SB_1->click();
    });
    QString written;
    timer.restart();
    const bool free_written = window.rotate_file(free_in, written);
    const double free_angle = timer.nsecsElapsed() / 1e9;

    std::printf("quarter turn of a set of %d (%s)\n", files, set_written ? "written" : "NOT written");
    std::printf("    rotate window, lossless       %.3f s  (%.3f s a file)\n", set, set / files);
    std::printf("    plain decode + encode         %.3f s  (%.3f s a file)\n", plain, plain / files);
    std::printf("    ratio                         %.2f (limit 0.75)\n", set / plain);
    std::printf("free angle 12.34 (%s)\n", free_written ? "written" : "NOT written");
    std::printf("    rotate window                 %.3f s\n", free_angle);
    std::printf("    vips rotate (1 thread)        %.3f s\n", vips.seconds);
    std::printf("    ratio                         %.2f (limit 2)\n", free_angle / vips.seconds);
    return 0;
}
