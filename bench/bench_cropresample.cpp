// Enlarging a cut of a large photo: Kelvara's bicubic resample against `vips resize --kernel cubic`.
//
// The benchmark makes a photo-like JPEG of 6000 x 4000, reads it back, cuts 2000 x 1500 out of
// its middle (as the crop dialog for main photos cuts) and enlarges the cut by 2.4 in both
// directions with resample_image and the bicubic filter. In the same run `vips resize` enlarges
// the same cut, kept as a PPM file, by the same factor with its cubic kernel on one thread
// (VIPS_CONCURRENCY=1), written to vips' own raw format. The two take turns for a few rounds (the
// machine may be busy with other work); the best time of each counts.
//
// vips' time is that of the whole command: start, reading the cut and writing the result as
// well as the resize. `vips copy` of the same files without the resize is timed too, so that the
// resize alone can be told apart. It prints the times and the ratios.
//
//   bench_cropresample [--rounds R] [--keep]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include "childrun.h"
#include "imageviews/imageops/crops.h"
#include "imageviews/imageops/resample.h"
#include "imageviews/picturefiles/jpegwriter.h"
#include "imageviews/picturefiles/picturereader.h"
#include "photopicture.h"

namespace {

constexpr int photo_width = 6000;
constexpr int photo_height = 4000;
constexpr int cut_width = 2000;
constexpr int cut_height = 1500;
constexpr double factor = 2.4;

bool write_bytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int rounds = 5;
    bool keep = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--keep"))
            keep = true;
    }
    const QString vips = QStandardPaths::findExecutable(QStringLiteral("vips"));
    if (vips.isEmpty()) {
        std::printf("vips not found (Debian package libvips-tools)\n");
        return 1;
    }
    qputenv("VIPS_CONCURRENCY", "1");

    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_cropresample-XXXXXX"));
    dir.setAutoRemove(!keep);
    const QString photo_path = dir.filePath(QStringLiteral("photo.jpg"));
    const QString cut_path = dir.filePath(QStringLiteral("cut.ppm"));
    const QString vips_out = dir.filePath(QStringLiteral("enlarged.v"));
    const QString copy_out = dir.filePath(QStringLiteral("copy.v"));

    std::printf("Making a %d x %d JPEG ...\n", photo_width, photo_height);
    if (!write_bytes(photo_path, encode_jpeg(make_photo(photo_width, photo_height, 42u), 92))) {
        std::printf("could not write the photo\n");
        return 1;
    }
    const PictureRead read = read_picture_file(photo_path);
    if (!read.ok()) {
        std::printf("could not read the photo back\n");
        return 1;
    }
    const QRect cut_rect((photo_width - cut_width) / 2, (photo_height - cut_height) / 2, cut_width, cut_height);
    const QImage cut = cropped_to_rectangle(read.image, cut_rect).convertToFormat(QImage::Format_RGB888);
    if (cut.size() != cut_rect.size() || !cut.save(cut_path, "PPM")) {
        std::printf("could not make the cut\n");
        return 1;
    }
    const int out_width = int(cut_width * factor);
    const int out_height = int(cut_height * factor);
    std::printf("Enlarging the %d x %d cut by %.1f to %d x %d, best of %d rounds\n", cut_width, cut_height, factor,
                out_width, out_height, rounds);

    const QByteArray factor_text = QByteArray::number(factor);
    const QList<QByteArray> resize_command{vips.toLocal8Bit(),  "resize",        cut_path.toLocal8Bit(),
                                           vips_out.toLocal8Bit(), factor_text, "--kernel",
                                           "cubic"};
    const QList<QByteArray> copy_command{vips.toLocal8Bit(), "copy", cut_path.toLocal8Bit(), copy_out.toLocal8Bit()};

    double ours = 1e9;
    double theirs = 1e9;
    double copying = 1e9;
    QImage enlarged;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        enlarged = resample_image(cut, out_width, out_height, ResampleFilter::bicubic);
        ours = std::min(ours, timer.nsecsElapsed() / 1e9);
        const ChildRun resize = run_child(resize_command);
        const ChildRun copy = run_child(copy_command);
        if (!resize.ok || !copy.ok) {
            std::printf("vips failed\n");
            return 1;
        }
        theirs = std::min(theirs, resize.seconds);
        copying = std::min(copying, copy.seconds);
    }
    if (enlarged.size() != QSize(out_width, out_height)) {
        std::printf("our enlargement has the wrong size\n");
        return 1;
    }

    std::printf("Kelvara resample_image (bicubic):      %8.3f s\n", ours);
    std::printf("vips resize --kernel cubic (command):  %8.3f s\n", theirs);
    std::printf("vips copy, same files (no resize):     %8.3f s\n", copying);
    std::printf("ratio Kelvara / vips resize command:   %8.2f  (target at most 1.50)\n", ours / theirs);
    if (theirs > copying)
        std::printf("ratio Kelvara / vips resize alone:     %8.2f  (command minus copy)\n",
                    ours / (theirs - copying));
    return 0;
}
