// The rotate window on large photos, in one run with its references:
//   - a set of N 24-megapixel JPEGs (6000 x 4000), each the file of a photo row, turned a quarter
//     and written with their small photos renewed, against a plain libjpeg-turbo decode and encode
//     (quality 90) of each file;
//   - one of them turned by a free angle of 12.34 degrees and written, against
//     `vips rotate in.jpg out.jpg 12.34 --interpolate bicubic` with one thread.
// Each round times the reference and ours one after the other; the figures are the medians of
// the rounds. Beside the times of the set and its reference, the processor time each took is given
// (this process's, user and system): it moves less with the machine's load. With --exif each photo carries a camera's EXIF block with its thumbnail, which every
// write keeps fitted to the picture. The JPEGs are made by the benchmark in a temporary folder.
//
//   bench_gerotate [--files N] [--rounds R] [--exif]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QToolButton>

#include <exiv2/exiv2.hpp>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "childrun.h"
#include "grapheditor/rotate/rotateform.h"
#include "imageviews/exif/exifrewrite.h"
#include "imageviews/exif/exifupkeep.h"
#include "imageviews/picturefiles/jpegwriter.h"
#include "imageviews/picturefiles/wholefile.h"
#include "photopicture.h"
#include "photorowsalbum.h"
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

// The photo as a camera writes it: a JPEG with an EXIF block and its thumbnail.
bool write_camera_jpeg(const QImage &photo, const QString &path, bool exif)
{
    QByteArray bytes = encode_jpeg(photo, 90);
    if (exif)
        bytes = jpeg_with_edited_exif(bytes, [&photo](Exiv2::ExifData &data, const QByteArray &) {
            data["Exif.Image.Make"] = "Zenit";
            data["Exif.Image.Model"] = "Zenit Digital 24";
            data["Exif.Image.Orientation"] = uint16_t(1);
            data["Exif.Photo.DateTimeOriginal"] = "2020:05:17 10:21:33";
            data["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 250);
            data["Exif.Photo.FNumber"] = Exiv2::URational(56, 10);
            fit_exif_to_picture(data, photo);
            return true;
        });
    return !bytes.isEmpty() && bool(write_whole_file(path, bytes));
}

// The processor time this process has used, in seconds.
double processor_seconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    use_offscreen_screen_unless_set();
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int files = count_argument(arguments, QStringLiteral("--files"), 20);
    const int rounds = count_argument(arguments, QStringLiteral("--rounds"), 1);
    const bool exif = arguments.contains(QStringLiteral("--exif"));
    ProgramAlbum album;
    if (!album.is_valid() || !QDir().mkpath(album.path + QStringLiteral("PHOTOS")))
        return 1;
    // Photo rows whose files are the JPEGs, so that each write renews a small photo.
    photo_rows_album::make_archive(album.path, files);
    std::printf("making %d JPEGs of %d x %d%s...\n", files, photo_width, photo_height, exif ? " with EXIF" : "");
    QStringList paths;
    std::vector<int> rows;
    for (int i = 0; i < files; ++i) {
        const QString path = album.path + QStringLiteral("PHOTOS/P%1.JPG").arg(i + 1);
        if (!write_camera_jpeg(make_photo(photo_width, photo_height, quint32(i + 1)), path, exif))
            return 1;
        paths << path;
        rows.push_back(i);
    }
    const QString plain_folder = album.temporary_path() + QStringLiteral("/plain/");
    QDir().mkpath(plain_folder);

    TFormRotatePic window;
    std::vector<double> plain_times, set_times, free_times, vips_times, set_ratios, free_ratios;
    std::vector<double> plain_cpu, set_cpu, cpu_ratios;
    bool set_written = true, free_written = true;
    for (int round = 0; round < rounds; ++round) {
        // The reference: each file decoded and encoded plainly.
        QElapsedTimer timer;
        timer.start();
        double cpu = processor_seconds();
        for (int i = 0; i < files; ++i)
            plain_decode_encode(paths[i], plain_folder + QStringLiteral("p%1.jpg").arg(i));
        plain_times.push_back(timer.nsecsElapsed() / 1e9);
        plain_cpu.push_back(processor_seconds() - cpu);

        // The set turned a quarter through the window.
        QTimer::singleShot(0, &window, [&window] {
            window.SB_6->click();
            window.SB_1->click();
        });
        timer.restart();
        cpu = processor_seconds();
        set_written = window.rotate_file_set(paths, rows) && set_written;
        set_times.push_back(timer.nsecsElapsed() / 1e9);
        set_cpu.push_back(processor_seconds() - cpu);
        cpu_ratios.push_back(set_cpu.back() / plain_cpu.back());

        // A free angle on one file through the window, and vips on the same file.
        const QString free_in = paths.constFirst();
        const QString vips_out = plain_folder + QStringLiteral("vips.jpg");
        const ChildRun vips = run_child({"env", "VIPS_CONCURRENCY=1", "vips", "rotate", free_in.toUtf8(),
                                         vips_out.toUtf8(), "12.34", "--interpolate", "bicubic"});
        vips_times.push_back(vips.seconds);
        // The free angle is written to a copy, so that the set's files stay 6000 x 4000.
        const QString free_copy = plain_folder + QStringLiteral("free.jpg");
        QFile::remove(free_copy);
        QFile::copy(free_in, free_copy);
        QTimer::singleShot(0, &window, [&window] {
            window.set_free_angle(1234);
            window.SB_rotate->click();
            window.SB_1->click();
        });
        QString written;
        timer.restart();
        free_written = window.rotate_file(free_copy, written) && free_written;
        free_times.push_back(timer.nsecsElapsed() / 1e9);
        set_ratios.push_back(set_times.back() / plain_times.back());
        free_ratios.push_back(free_times.back() / vips_times.back());
        std::printf("round %d: set %.3f s, plain %.3f s (%.2f; processor %.3f s, %.3f s: %.2f); free %.3f s, "
                    "vips %.3f s (%.2f)\n",
                    round + 1, set_times.back(), plain_times.back(), set_times.back() / plain_times.back(),
                    set_cpu.back(), plain_cpu.back(), cpu_ratios.back(), free_times.back(), vips_times.back(),
                    free_times.back() / vips_times.back());
    }

    const double set = median(set_times), plain = median(plain_times);
    const double free_angle = median(free_times), vips = median(vips_times);
    std::printf("quarter turn of a set of %d (%s), median of %d\n", files, set_written ? "written" : "NOT written",
                rounds);
    std::printf("    rotate window, lossless       %.3f s  (%.3f s a file)\n", set, set / files);
    std::printf("    plain decode + encode         %.3f s  (%.3f s a file)\n", plain, plain / files);
    std::printf("    ratio                         %.2f (limit 0.75)\n", set / plain);
    std::printf("    median of the rounds' ratios  %.2f\n", median(set_ratios));
    std::printf("    processor time, set / plain   %.3f s / %.3f s a file, median ratio %.2f\n",
                median(set_cpu) / files, median(plain_cpu) / files, median(cpu_ratios));
    std::printf("free angle 12.34 (%s), median of %d\n", free_written ? "written" : "NOT written", rounds);
    std::printf("    rotate window                 %.3f s\n", free_angle);
    std::printf("    vips rotate (1 thread)        %.3f s\n", vips);
    std::printf("    ratio                         %.2f (limit 2)\n", free_angle / vips);
    std::printf("    median of the rounds' ratios  %.2f\n", median(free_ratios));
    return 0;
}
