// Encoding photos into coded files: Kelvara's encoding against the same work without the cipher.
//
// The benchmark makes its own noisy camera-like JPEGs (3000 x 2000 by default), then runs two
// children in turn, each timed with its peak memory (the child's maximum resident set):
//   Kelvara:   one key derivation; per photo the JPEG decoded, enciphered and written as a coded
//              PNG at compression 5 beside it and read back as encode_source_row does
//              (write_checked_coded_file); then each coded file deciphered and deleted.
//   reference: per photo the JPEG decoded with libjpeg-turbo, written as a PNG at compression 5
//              with the same writer and read back; then each PNG read and deleted.
// The best wall time of each counts, and the largest peak. Targets: 1.3x the reference's time and
// 1.5x its peak memory.
//
//   bench_photoencoding [--count N] [--width W] [--height H] [--rounds R]

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "childrun.h"
#include "connect/coding/photoencoding.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/picturefiles/picturereader.h"
#include "imageviews/picturefiles/wholefile.h"
#include "photopicture.h"

namespace {

constexpr int compression = 5;

bool make_photo_set(const QString &folder, int count, int width, int height)
{
    std::atomic<int> next{0};
    std::atomic<bool> ok{true};
    std::vector<std::thread> workers;
    const unsigned threads = std::max(1u, std::min(3u, std::thread::hardware_concurrency()));
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (int i = next++; i < count; i = next++) {
                QImageWriter writer(QStringLiteral("%1/img_%2.jpg").arg(folder).arg(i, 4, 10, QLatin1Char('0')),
                                    "jpeg");
                writer.setQuality(92);
                if (!writer.write(make_photo(width, height, 7000u + quint32(i))))
                    ok = false;
            }
        });
    }
    for (auto &w : workers)
        w.join();
    return ok;
}

QStringList files_of(const QString &folder, const QString &pattern)
{
    QStringList paths;
    for (const QString &name : QDir(folder).entryList({pattern}, QDir::Files, QDir::Name))
        paths << folder + QLatin1Char('/') + name;
    return paths;
}

int run_kelvara(const QString &photos, const QString &out)
{
    // One key derivation for the whole run, as the run's access code gives it.
    const AccessKey key = AccessKey::derive(QStringLiteral("abc"), make_access_salt());
    if (!key.is_set())
        return 2;
    for (const QString &path : files_of(photos, QStringLiteral("*.jpg"))) {
        const PictureRead read = read_picture_file(path);
        if (!read.ok())
            return 3;
        const QString source = out + QLatin1Char('/') + QFileInfo(path).fileName();
        if (write_checked_coded_file(read.image, source, false, key, compression).isEmpty())
            return 4;
    }
    for (const QString &path : files_of(out, QStringLiteral("*.EIM"))) {
        if (!read_coded_picture_file(path, key).deciphered || !QFile::remove(path))
            return 5;
    }
    return 0;
}

QByteArray png_bytes(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(100 - (compression * 91 + 8) / 9);
    return writer.write(picture) ? bytes : QByteArray();
}

int run_reference(const QString &photos, const QString &out)
{
    for (const QString &path : files_of(photos, QStringLiteral("*.jpg"))) {
        const PictureRead read = read_picture_file(path);
        if (!read.ok())
            return 3;
        const QString target = out + QLatin1Char('/') + QFileInfo(path).completeBaseName() + QStringLiteral(".png");
        {
            const QByteArray bytes = png_bytes(read.image);
            if (bytes.isEmpty() || !write_whole_file(target, bytes))
                return 4;
        }
        if (QImage(target).isNull())
            return 5;
    }
    for (const QString &path : files_of(out, QStringLiteral("*.png"))) {
        if (QImage(path).isNull() || !QFile::remove(path))
            return 6;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 5 && QByteArray(argv[1]) == "--child") {
        QCoreApplication app(argc, argv);
        const QString photos = QString::fromLocal8Bit(argv[3]);
        const QString out = QString::fromLocal8Bit(argv[4]);
        return QByteArray(argv[2]) == "kelvara" ? run_kelvara(photos, out) : run_reference(photos, out);
    }
    QCoreApplication app(argc, argv);
    int count = 1000, width = 3000, height = 2000, rounds = 2;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--count"))
            count = args[++i].toInt();
        else if (args[i] == QLatin1String("--width"))
            width = args[++i].toInt();
        else if (args[i] == QLatin1String("--height"))
            height = args[++i].toInt();
        else if (args[i] == QLatin1String("--rounds"))
            rounds = std::max(1, args[++i].toInt());
    }
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_photoencoding-XXXXXX"));
    const QString photos = dir.filePath(QStringLiteral("photos"));
    const QString out = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(photos);
    QDir().mkpath(out);
    std::printf("Making %d photos of %d x %d ...\n", count, width, height);
    if (!make_photo_set(photos, count, width, height)) {
        std::printf("could not write the photos\n");
        return 1;
    }
    const QByteArray self = QFile::encodeName(app.applicationFilePath());
    const QList<QByteArray> ours = {self, "--child", "kelvara", QFile::encodeName(photos), QFile::encodeName(out)};
    const QList<QByteArray> theirs = {self, "--child", "reference", QFile::encodeName(photos), QFile::encodeName(out)};
    ChildRun best_ours, best_theirs;
    for (int round = 0; round < rounds; ++round) {
        const bool ours_first = round % 2 == 0;
        const ChildRun a = run_child(ours_first ? ours : theirs);
        const ChildRun b = run_child(ours_first ? theirs : ours);
        const ChildRun &o = ours_first ? a : b;
        const ChildRun &t = ours_first ? b : a;
        if (!o.ok || !t.ok) {
            std::printf("a run failed: Kelvara %d, reference %d\n", o.ok, t.ok);
            return 1;
        }
        std::printf("  round %d: Kelvara %.2f s (%ld MB), reference %.2f s (%ld MB)\n", round + 1, o.seconds,
                    o.peak_kb / 1024, t.seconds, t.peak_kb / 1024);
        if (round == 0 || o.seconds < best_ours.seconds)
            best_ours.seconds = o.seconds;
        if (round == 0 || t.seconds < best_theirs.seconds)
            best_theirs.seconds = t.seconds;
        best_ours.peak_kb = std::max(best_ours.peak_kb, o.peak_kb);
        best_theirs.peak_kb = std::max(best_theirs.peak_kb, t.peak_kb);
    }
    std::printf("%d photos of %d x %d\n", count, width, height);
    std::printf("Kelvara:   %.2f s (%.1f photos/s), peak %ld MB\n", best_ours.seconds, count / best_ours.seconds,
                best_ours.peak_kb / 1024);
    std::printf("reference: %.2f s (%.1f photos/s), peak %ld MB\n", best_theirs.seconds,
                count / best_theirs.seconds, best_theirs.peak_kb / 1024);
    std::printf("time %.2fx (target 1.3x), peak memory %.2fx (target 1.5x)\n", best_ours.seconds / best_theirs.seconds,
                double(best_ours.peak_kb) / double(best_theirs.peak_kb));
    return 0;
}
