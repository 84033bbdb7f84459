// The rotate window on large photos, in one run with its references on the same files:
//   - a set of N 24-megapixel JPEGs (6000 x 4000), each the file of a photo row, turned a quarter
//     clockwise without loss, against `jpegtran -copy all -perfect -rotate 90` of each file: the
//     program's lossless turn of each file alone (turn_jpeg_file_losslessly), and the whole set
//     through the window, which also fits the EXIF block and renews each row's small photo. The
//     window keeps its freed picture memory for the next file of the set (KeptPictureMemory);
//     the direct calls run under the same kept memory, so that the two differ only in what the
//     window does more. Both are one process over the N files; jpegtran is one process a file,
//     so each ratio also holds N process starts and N fresh heaps on jpegtran's side;
//   - one of them turned by a free angle of 12.34 degrees and written through the window, against
//     libvips in this process reading the same file, turning it with its bicubic interpolator
//     and writing it as the window writes (quality 95, no chroma subsampling), on one thread.
// The program replaces a file only once the new one is on the disk (fdatasync), so each output of
// a reference is synced too, inside its time; jpegtran's time without that is given beside.
// Each round times the references and ours one after the other, on the files as the round finds
// them; the figures are the medians of the rounds. After each round every file the program turned,
// alone and through the window, is decoded beside jpegtran's turn of the same file, and their
// pixels must be the same (a lossless turn rearranges the coefficients, so they decode alike): a
// file whose pixels differ fails the benchmark. With --exif each photo carries a camera's EXIF
// block with its thumbnail, which every write of ours keeps fitted to the picture. The JPEGs are
// made by the benchmark in a temporary folder.
//
//   bench_gerotate [--files N] [--rounds R] [--exif]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QTimer>
#include <QToolButton>

#include <exiv2/exiv2.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "childrun.h"
#include "grapheditor/rotate/jpegquarterturn.h"
#include "grapheditor/rotate/keptmemory.h"
#include "grapheditor/rotate/rotateform.h"
#include "imageviews/exif/exifrewrite.h"
#include "imageviews/exif/exifupkeep.h"
#include "imageviews/picturefiles/jpegwriter.h"
#include "imageviews/picturefiles/wholefile.h"
#include "photopicture.h"
#include "photorowsalbum.h"
#include "programalbum.h"
#include "vipsreference/vipsreference.h"

namespace {

constexpr int photo_width = 6000;
constexpr int photo_height = 4000;

// The file's data on the disk, as the program's writes leave theirs.
bool synced(const QString &path)
{
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fdatasync(fd) == 0;
    ::close(fd);
    return ok;
}

// jpegtran's lossless quarter turn clockwise of in, written to out: the seconds of the process.
double jpegtran_turn(const QString &in, const QString &out)
{
    const ChildRun run = run_child({"jpegtran", "-copy", "all", "-perfect", "-rotate", "90", "-outfile",
                                    out.toLocal8Bit(), in.toLocal8Bit()});
    return run.ok ? run.seconds : -1;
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

// The picture of a JPEG file as its samples decode, without the turn its EXIF orientation asks.
QImage decoded(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(false);
    return reader.read();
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
    if (!vips_reference::start(argv[0]))
        return 1;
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
    const QString reference_folder = album.temporary_path() + QStringLiteral("/reference/");
    const QString alone_folder = album.temporary_path() + QStringLiteral("/alone/");
    QDir().mkpath(reference_folder);
    QDir().mkpath(alone_folder);

    TFormRotatePic window;
    std::vector<double> jpegtran_times, jpegtran_synced_times, alone_times, set_times, free_times, vips_times;
    bool set_written = true, alone_written = true, free_written = true;
    int alone_alike = 0, set_alike = 0;
    for (int round = 0; round < rounds; ++round) {
        // The reference: jpegtran on each file as the round finds it, its output synced.
        double jpegtran = 0;
        double jpegtran_synced = 0;
        for (int i = 0; i < files; ++i) {
            const QString out = reference_folder + QStringLiteral("t%1.jpg").arg(i);
            QElapsedTimer timer;
            timer.start();
            const double seconds = jpegtran_turn(paths[i], out);
            if (seconds < 0 || !synced(out)) {
                std::printf("jpegtran failed on %s\n", qPrintable(paths[i]));
                return 1;
            }
            jpegtran_synced += timer.nsecsElapsed() / 1e9;
            jpegtran += seconds;
        }
        jpegtran_times.push_back(jpegtran);
        jpegtran_synced_times.push_back(jpegtran_synced);

        // The program's lossless turn alone, on copies of the same files.
        QStringList copies;
        for (int i = 0; i < files; ++i) {
            copies << alone_folder + QStringLiteral("a%1.jpg").arg(i);
            QFile::remove(copies.back());
            QFile::copy(paths[i], copies.back());
        }
        // The copies reach the disk before the clock starts, so that the first synced write of
        // the turns does not carry them.
        ::sync();
        QElapsedTimer timer;
        {
            // Held as the window holds it over a set, and started inside the time as the
            // window's is.
            timer.start();
            const KeptPictureMemory kept_memory;
            for (const QString &copy : copies)
                alone_written = turn_jpeg_file_losslessly(copy, -90) == LosslessTurn::written && alone_written;
        }
        alone_times.push_back(timer.nsecsElapsed() / 1e9);

        // The set turned a quarter clockwise through the window, small photos and all.
        QTimer::singleShot(0, &window, [&window] {
            window.SB_7->click();
            window.SB_1->click();
        });
        timer.restart();
        set_written = window.rotate_file_set(paths, rows) && set_written;
        set_times.push_back(timer.nsecsElapsed() / 1e9);

        // The turned pixels, each file's against jpegtran's turn of the same file, untimed.
        const QSize turned = round % 2 == 0 ? QSize(photo_height, photo_width) : QSize(photo_width, photo_height);
        for (int i = 0; i < files; ++i) {
            const QImage reference = decoded(reference_folder + QStringLiteral("t%1.jpg").arg(i));
            if (reference.size() != turned) {
                std::printf("jpegtran's turn of %s does not decode to a turned picture\n", qPrintable(paths[i]));
                return 1;
            }
            if (decoded(copies[i]) == reference)
                ++alone_alike;
            else
                std::printf("round %d: the lossless turn of file %d differs from jpegtran's\n", round + 1, i + 1);
            if (decoded(paths[i]) == reference)
                ++set_alike;
            else
                std::printf("round %d: the window's turn of file %d differs from jpegtran's\n", round + 1, i + 1);
        }

        // A free angle on one file: vips, then the window, each from the same file.
        const QString free_in = paths.constFirst();
        const QString vips_out = reference_folder + QStringLiteral("vips.jpg");
        timer.restart();
        if (!vips_reference::rotate_jpeg_file(free_in, vips_out, 12.34, 95) || !synced(vips_out)) {
            std::printf("vips failed\n");
            return 1;
        }
        vips_times.push_back(timer.nsecsElapsed() / 1e9);
        // The free angle is written to a copy, so that the set's files stay as the set left them.
        const QString free_copy = reference_folder + QStringLiteral("free.jpg");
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
        std::printf("round %d: jpegtran %.3f s (synced %.3f s), lossless turns %.3f s, window's set %.3f s; free "
                    "angle %.3f s, vips %.3f s\n",
                    round + 1, jpegtran, jpegtran_synced, alone_times.back(), set_times.back(), free_times.back(),
                    vips_times.back());
    }

    const double reference = median(jpegtran_synced_times);
    const double alone = median(alone_times);
    const double set = median(set_times);
    std::printf("quarter turn clockwise of %d files, median of %d\n", files, rounds);
    std::printf("    jpegtran -perfect -rotate 90, synced  %.3f s  (%.3f s a file; %.3f s a file unsynced)\n",
                reference, reference / files, median(jpegtran_times) / files);
    std::printf("    turn_jpeg_file_losslessly (%s)  %.3f s  (%.3f s a file)  ratio %.2f  (one process over %d files, "
                "memory kept as the window keeps it, against one jpegtran process a file)\n",
                alone_written ? "written" : "NOT written", alone, alone / files, alone / reference, files);
    std::printf("    rotate window's set (%s)        %.3f s  (%.3f s a file)  ratio %.2f  (one process over %d files, "
                "with the EXIF fitted and the small photos renewed, against one jpegtran process a file)\n",
                set_written ? "written" : "NOT written", set, set / files, set / reference, files);
    std::printf("    rotate window's set against the lossless turns alone: ratio %.2f  (what the window does more, "
                "on the same kept memory)\n",
                alone > 0 ? set / alone : 0.0);
    const int compared = files * rounds;
    const bool pixels_alike = alone_alike == compared && set_alike == compared;
    std::printf("    pixels as jpegtran's: lossless turns %d of %d files, window's set %d of %d%s\n", alone_alike,
                compared, set_alike, compared, pixels_alike ? "" : "  DIFFERENT");
    const double free_angle = median(free_times), vips = median(vips_times);
    std::printf("free angle 12.34, read, turned and written, median of %d\n", rounds);
    std::printf("    vips in this process (1 thread)       %.3f s\n", vips);
    std::printf("    rotate window (%s)             %.3f s  ratio %.2f (limit 2)\n",
                free_written ? "written" : "NOT written", free_angle, free_angle / vips);
    return set_written && alone_written && free_written && pixels_alike ? 0 : 1;
}
