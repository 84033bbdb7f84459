// Enlarging a cut of a large photo, as the crop dialog for main photos cuts and enlarges: Kelvara's
// cut and bicubic resample against the same cut and enlargement done the plain way with Qt
// (QImage::copy and QImage::scaled, smooth), and against libvips in this process (extract_area
// and vips_resize with its cubic kernel, one thread: bench/vipsreference).
//
// The benchmark makes a photo-like JPEG of 6000 x 4000 and reads it back once; every side starts
// from that decoded picture in memory, cuts 2000 x 1500 out of its middle and enlarges the cut
// by 2.4 in both directions into a new picture in memory. The sides take turns for a few rounds
// (the machine may be busy with other work); the best time of each counts. Qt's smooth scaling
// interpolates between the four nearest pixels when it enlarges, vips' cubic kernel and Kelvara's
// bicubic filter weigh sixteen: the plain way is the lighter filter, vips the same one. It
// prints the three times and Kelvara's ratio to each.
//
//   bench_cropresample [--rounds R]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "imageviews/imageops/crops.h"
#include "imageviews/imageops/resample.h"
#include "imageviews/picturefiles/jpegreader.h"
#include "imageviews/picturefiles/jpegwriter.h"
#include "photopicture.h"
#include "vipsreference/vipsreference.h"

namespace {

constexpr int photo_width = 6000;
constexpr int photo_height = 4000;
constexpr int cut_width = 2000;
constexpr int cut_height = 1500;
constexpr double factor = 2.4;

double seconds_of(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int rounds = 5;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i)
        if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = std::max(1, args[++i].toInt());
    if (!vips_reference::start(argv[0]))
        return 1;

    std::printf("Making a %d x %d JPEG and reading it back ...\n", photo_width, photo_height);
    const QByteArray jpeg = encode_jpeg(make_photo(photo_width, photo_height, 42u), 92);
    const PictureRead read = read_jpeg_data(reinterpret_cast<const uchar *>(jpeg.constData()),
                                            std::size_t(jpeg.size()), 0);
    if (!read.ok()) {
        std::printf("could not read the photo back\n");
        return 1;
    }
    const QImage &photo = read.image;
    const QRect cut_rect((photo_width - cut_width) / 2, (photo_height - cut_height) / 2, cut_width, cut_height);
    const int out_width = int(cut_width * factor);
    const int out_height = int(cut_height * factor);
    std::printf("Cutting %d x %d and enlarging it by %.1f to %d x %d, best of %d rounds, one thread each\n",
                cut_width, cut_height, factor, out_width, out_height, rounds);

    double ours = 1e9;
    double plain = 1e9;
    double vips = 1e9;
    for (int round = 0; round < rounds; ++round) {
        QImage enlarged;
        QImage scaled;
        QImage theirs;
        ours = std::min(ours, seconds_of([&] {
                            enlarged = resample_image(cropped_to_rectangle(photo, cut_rect), out_width, out_height,
                                                      ResampleFilter::bicubic);
                        }));
        plain = std::min(plain, seconds_of([&] {
                             scaled = photo.copy(cut_rect).scaled(out_width, out_height, Qt::IgnoreAspectRatio,
                                                                  Qt::SmoothTransformation);
                         }));
        vips = std::min(vips, seconds_of([&] {
                            theirs = vips_reference::cut_resized(photo, cut_rect, factor, vips_reference::Kernel::cubic);
                        }));
        const QSize wanted(out_width, out_height);
        if (enlarged.size() != wanted || scaled.size() != wanted || theirs.size() != wanted) {
            std::printf("the enlargements differ in size: Kelvara %d x %d, Qt %d x %d, vips %d x %d\n",
                        enlarged.width(), enlarged.height(), scaled.width(), scaled.height(), theirs.width(),
                        theirs.height());
            return 1;
        }
    }

    std::printf("Kelvara cut + resample_image (bicubic):   %8.3f s\n", ours);
    std::printf("Qt copy + scaled (smooth, bilinear):      %8.3f s   ratio %5.2f\n", plain, ours / plain);
    std::printf("vips extract_area + resize (cubic):       %8.3f s   ratio %5.2f  (target at most 1.50)\n", vips,
                ours / vips);
    return 0;
}
