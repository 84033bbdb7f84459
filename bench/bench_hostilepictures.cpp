// What a hostile picture file costs each reader: JPEGs (progressive and baseline) and a PNG whose
// headers claim up to 65000 x 65000 pixels with a few hundred bytes of data, and a progressive
// JPEG that repeats one scan thousands of times (tests/imageviews/hostilepictures.cpp makes the
// same files for the readers' tests). Each is read on the three roads a picture takes: the full
// view (read at full size), the small photo (read for the 140-pixel box) and the list widget's
// thumbnail (read into a thumbnail view that keeps small files' bytes). Every read runs in a fresh
// process, which prints the time and the peak memory the read added.
//
// Two small coded files (".EIM", tests/imageviews/hostilepictures.cpp) are read on the road of a
// coded row's full view, under a key: a 1-bit 16000 x 16000 PNG and a 160-byte file whose text
// chunk claims 512 MB.
//
// Then two real 100-megapixel photos (12000 x 8400, progressive and baseline) are read the same
// way: they must load on every road.
//
// Targets (the run fails when one is missed): every hostile file refused with "Проблемы чтения
// файла" in under 1 s and 200 MB on every road; the large photos loaded.
//
//   bench_hostilepictures [--keep]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

#include "hostilepictures.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/picturefiles/pictureread.h"
#include "imageviews/pictureloading.h"
#include "imageviews/smallphotos/smallphotoimage.h"
#include "imageviews/thumbnailslots.h"
#include "imageviews/thumbnailview.h"

namespace {

constexpr double time_target_ms = 1000;
constexpr double memory_target_mb = 200;
constexpr int large_width = 12000;
constexpr int large_height = 8400;

const char *const roads[] = {"full view", "small photo", "thumbnail", "coded"};
constexpr int plain_roads = 3;
constexpr int coded_road = 3;

long status_kb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    return -1;
}

// One read on one road; prints "<ms> <added MB> <result>" where the result is the picture's size
// or the error text.
int read_once(const QString &path, int road)
{
    // A coded row's full view reads under a key, as a run with its code entered has; the key is
    // derived before the clock starts.
    const AccessKey key = road == coded_road
        ? AccessKey::derive(QStringLiteral("abc"), QByteArray(AccessKey::salt_bytes, 's'))
        : AccessKey();
    const long before_kb = status_kb("VmRSS:");
    QElapsedTimer clock;
    clock.start();
    PictureRead read;
    if (road == 0) {
        read = read_image_file(path, false, AccessKey(), 0);
    } else if (road == 1) {
        read = read_image(path, AccessKey(), small_photo_side);
    } else if (road == coded_road) {
        read = read_image_file(path, true, key, 0);
    } else {
        ThumbnailView view;
        view.set_bounded_hold(true);
        view.append_image();
        set_thumbnail_from_file(0, &view, path, false);
        read.image = view.image(0);
        read.error = read.image.isNull() ? PictureError::unreadable : PictureError::none;
    }
    const double ms = clock.nsecsElapsed() / 1e6;
    const double added_mb = (status_kb("VmHWM:") - before_kb) / 1024.0;
    const QString result = read.ok()
        ? QStringLiteral("%1x%2").arg(read.image.width()).arg(read.image.height())
        : picture_error_text(read.error);
    std::printf("%.1f %.1f %s\n", ms, added_mb, qPrintable(result));
    return 0;
}

struct Outcome
{
    bool ran = false;
    double ms = 0;
    double mb = 0;
    QString result;
};

Outcome run_child(const QString &path, int road)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), QString::number(road), path});
    Outcome outcome;
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit
        || child.exitCode() != 0) {
        child.kill();
        child.waitForFinished();
        return outcome;
    }
    const QString line = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    const QStringList parts = line.split(QLatin1Char(' '));
    if (parts.size() < 3)
        return outcome;
    outcome.ran = true;
    outcome.ms = parts[0].toDouble();
    outcome.mb = parts[1].toDouble();
    outcome.result = parts.mid(2).join(QLatin1Char(' '));
    return outcome;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int child_at = int(args.indexOf(QStringLiteral("--child")));
    if (child_at >= 0 && child_at + 2 < args.size())
        return read_once(args[child_at + 2], args[child_at + 1].toInt());

    QTemporaryDir temporary;
    temporary.setAutoRemove(!args.contains(QStringLiteral("--keep")));
    if (!temporary.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    struct File
    {
        QString name;
        QString path;
        qint64 bytes = 0;
        bool hostile = true;
        bool coded = false; // read on the coded road alone
    };
    std::vector<File> files;
    for (const hostile_pictures::HostilePicture &picture : hostile_pictures::hostile_pictures()) {
        const QString path = QDir(temporary.path())
                                 .filePath(QString(picture.name).replace(QLatin1Char(' '), QLatin1Char('_')));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(picture.bytes) != picture.bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        files.push_back({picture.name, path, picture.bytes.size(), true});
    }
    for (const hostile_pictures::HostilePicture &picture : hostile_pictures::hostile_coded_pictures()) {
        const QString path = QDir(temporary.path())
                                 .filePath(QString(picture.name).replace(QLatin1Char(' '), QLatin1Char('_'))
                                           + QStringLiteral(".EIM"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(picture.bytes) != picture.bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        files.push_back({picture.name, path, picture.bytes.size(), true, true});
    }
    for (const bool progressive : {true, false}) {
        const QString name
            = QStringLiteral("real %1 %2x%3")
                  .arg(progressive ? QStringLiteral("progressive") : QStringLiteral("baseline"))
                  .arg(large_width)
                  .arg(large_height);
        const QString path
            = QDir(temporary.path()).filePath(QString(name).replace(QLatin1Char(' '), QLatin1Char('_')));
        if (!hostile_pictures::write_large_jpeg(path, large_width, large_height, progressive)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        files.push_back({name, path, QFileInfo(path).size(), false});
    }

    std::printf(
        "Each read in a fresh process: its time and the peak memory it added. Targets: hostile files\n"
        "refused with \"%s\" in under %.0f ms and %.0f MB on every road; real photos loaded.\n\n",
        qPrintable(picture_error_text(PictureError::unreadable)), time_target_ms, memory_target_mb);
    std::printf("%-34s %9s  %-11s %9s %8s  %s\n", "file", "bytes", "road", "ms", "+MB", "result");
    int missed = 0;
    for (const File &file : files) {
        for (int road = file.coded ? coded_road : 0; road < (file.coded ? coded_road + 1 : plain_roads); ++road) {
            const Outcome outcome = run_child(file.path, road);
            if (!outcome.ran) {
                std::printf("%-34s %9lld  %-11s  did not finish\n", qPrintable(file.name), file.bytes,
                            roads[road]);
                ++missed;
                continue;
            }
            std::printf("%-34s %9lld  %-11s %9.1f %8.1f  %s\n", qPrintable(file.name), file.bytes,
                        roads[road], outcome.ms, outcome.mb, qPrintable(outcome.result));
            const bool refused = outcome.result == picture_error_text(PictureError::unreadable);
            if (file.hostile
                && (!refused || outcome.ms >= time_target_ms || outcome.mb >= memory_target_mb)) {
                std::printf("    MISSED: refused in under %.0f ms and %.0f MB\n", time_target_ms,
                            memory_target_mb);
                ++missed;
            } else if (!file.hostile && refused) {
                std::printf("    MISSED: a real photo must load\n");
                ++missed;
            }
        }
    }
    if (args.contains(QStringLiteral("--keep")))
        std::printf("Files kept in %s\n", qPrintable(temporary.path()));
    if (missed > 0) {
        std::printf("\nFAILED: %d read(s) missed a target\n", missed);
        return 1;
    }
    std::printf("\nAll targets met\n");
    return 0;
}
