// Changing the access code: Kelvara's re-enciphering of coded photos against reading and writing
// the same PNG files without the cipher.
//
// The benchmark makes noisy 640 x 480 photos, each as a coded file with its coded small photo
// (Kelvara's set) and as a plain PNG with a plain small PNG (the reference's set), then runs
// children, each timed with its peak memory (the child's maximum resident set), over the first
// 100 and over all the photos:
//   Kelvara:   one key derivation per code (the old and the new); per photo the coded file and
//              its small photo deciphered, enciphered under the new key into staged files beside
//              them at compression 5 and read back (stage_recoded_files), then every staged file
//              renamed into place, as a change of the code does.
//   reference: per photo the PNG and its small PNG read and written beside them at compression 5
//              with the same writer and read back, then renamed into place.
// Each timed change is followed by an untimed one back, so every run starts from the same files. The best time
// of each counts, and the largest peak. Targets: within 1.5x the reference's time, two key
// derivations per run, no more peak memory at 1,000 photos than at 100.
//
//   bench_coderecoding [--count N] [--rounds R]

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include "childrun.h"
#include "connect/coding/accesscoderecoding.h"
#include "editing/coded/stagedcodedfiles.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/picturefiles/wholefile.h"
#include "imageviews/smallphotos/smallphotoimage.h"
#include "photopicture.h"

namespace {

constexpr int recode_compression = 5;
constexpr int photo_width = 640;
constexpr int photo_height = 480;

QByteArray bench_salt()
{
    return QByteArray(AccessKey::salt_bytes, 'k');
}

QByteArray plain_png(const QImage &picture, int compression)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(100 - (compression * 91 + 8) / 9);
    return writer.write(picture) ? bytes : QByteArray();
}

QString coded_path(const QString &folder, int i)
{
    return QStringLiteral("%1/IMG_%2.EIM").arg(folder).arg(i, 4, 10, QLatin1Char('0'));
}
QString coded_small_path(const QString &folder, int i)
{
    return QStringLiteral("%1/%2.SPH").arg(folder).arg(i + 1);
}
QString plain_path(const QString &folder, int i)
{
    return QStringLiteral("%1/img_%2.png").arg(folder).arg(i, 4, 10, QLatin1Char('0'));
}
QString plain_small_path(const QString &folder, int i)
{
    return QStringLiteral("%1/s_%2.png").arg(folder).arg(i, 4, 10, QLatin1Char('0'));
}

bool make_sets(const QString &coded, const QString &plain, int count)
{
    const AccessKey key = AccessKey::derive(QStringLiteral("abc"), bench_salt());
    for (int i = 0; i < count; ++i) {
        const QImage photo = make_photo(photo_width, photo_height, 9000u + quint32(i))
                                 .convertToFormat(QImage::Format_RGB888);
        const QImage small
            = small_photo_image(photo, ResampleFilter::lanczos3).convertToFormat(QImage::Format_RGB888);
        if (!write_whole_file(coded_path(coded, i),
                              encode_coded_picture(photo, key, recode_compression, key.salt()))
            || !write_whole_file(coded_small_path(coded, i), small_photo_file_content(small, true, key))
            || !write_whole_file(plain_path(plain, i), plain_png(photo, recode_compression))
            || !write_whole_file(plain_small_path(plain, i), plain_png(small, small_photo_png_compression)))
            return false;
    }
    return true;
}

int run_kelvara(const QString &folder, int count, bool forth)
{
    const AccessKey abc = AccessKey::derive(QStringLiteral("abc"), bench_salt());
    const AccessKey xyz = AccessKey::derive(QStringLiteral("xyz"), bench_salt());
    const AccessKey &old_key = forth ? abc : xyz;
    const AccessKey &new_key = forth ? xyz : abc;
    QStringList staged;
    for (int i = 0; i < count; ++i) {
        if (stage_recoded_files(coded_path(folder, i), coded_small_path(folder, i), old_key, new_key,
                                recode_compression, staged)
            != RecodeStage::staged)
            return 3;
    }
    for (const QString &path : std::as_const(staged)) {
        if (!QFile::remove(path) || !QFile::rename(staged_coded_path(path), path))
            return 4;
    }
    return 0;
}

bool rewrite_plain(const QString &path, int compression)
{
    const QImage picture = QImage(path).convertToFormat(QImage::Format_RGB888);
    const QString staged = path + QStringLiteral(".new");
    return !picture.isNull() && write_whole_file(staged, plain_png(picture, compression))
        && QImage(staged).convertToFormat(QImage::Format_RGB888) == picture;
}

int run_reference(const QString &folder, int count)
{
    QStringList written;
    for (int i = 0; i < count; ++i) {
        if (!rewrite_plain(plain_path(folder, i), recode_compression)
            || !rewrite_plain(plain_small_path(folder, i), small_photo_png_compression))
            return 3;
        written << plain_path(folder, i) << plain_small_path(folder, i);
    }
    for (const QString &path : std::as_const(written)) {
        if (!QFile::remove(path) || !QFile::rename(path + QStringLiteral(".new"), path))
            return 4;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 6 && QByteArray(argv[1]) == "--child") {
        QCoreApplication app(argc, argv);
        const QString folder = QString::fromLocal8Bit(argv[3]);
        const int count = QByteArray(argv[4]).toInt();
        const bool forth = QByteArray(argv[5]) == "forth";
        return QByteArray(argv[2]) == "kelvara" ? run_kelvara(folder, count, forth)
                                                : run_reference(folder, count);
    }
    QCoreApplication app(argc, argv);
    int count = 1000, rounds = 2;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--count"))
            count = args[++i].toInt();
        else if (args[i] == QLatin1String("--rounds"))
            rounds = std::max(1, args[++i].toInt());
    }
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_coderecoding-XXXXXX"));
    const QString coded = dir.filePath(QStringLiteral("coded"));
    const QString plain = dir.filePath(QStringLiteral("plain"));
    QDir().mkpath(coded);
    QDir().mkpath(plain);
    std::printf("Making %d photos of %d x %d, coded and plain ...\n", count, photo_width, photo_height);
    if (!make_sets(coded, plain, count)) {
        std::printf("could not write the photos\n");
        return 1;
    }
    const QByteArray self = QFile::encodeName(app.applicationFilePath());
    for (const int n : {std::min(100, count), count}) {
        ChildRun best_ours, best_theirs;
        for (int round = 0; round < rounds; ++round) {
            const QByteArray number = QByteArray::number(n);
            const ChildRun o = run_child({self, "--child", "kelvara", QFile::encodeName(coded), number, "forth"});
            // Untimed: the code changed back, so that every run starts from photos under "abc".
            if (!run_child({self, "--child", "kelvara", QFile::encodeName(coded), number, "back"}).ok) {
                std::printf("changing the code back failed\n");
                return 1;
            }
            const ChildRun t = run_child(
                {self, "--child", "reference", QFile::encodeName(plain), number, QByteArray("forth")});
            if (!o.ok || !t.ok) {
                std::printf("a run failed: Kelvara %d, reference %d\n", o.ok, t.ok);
                return 1;
            }
            if (round == 0 || o.seconds < best_ours.seconds)
                best_ours.seconds = o.seconds;
            if (round == 0 || t.seconds < best_theirs.seconds)
                best_theirs.seconds = t.seconds;
            best_ours.peak_kb = std::max(best_ours.peak_kb, o.peak_kb);
            best_theirs.peak_kb = std::max(best_theirs.peak_kb, t.peak_kb);
        }
        std::printf("%d photos: Kelvara %.1f photos/s, peak %ld MB; reference %.1f photos/s, peak %ld MB; "
                    "time %.2fx (target 1.5x)\n",
                    n, n / best_ours.seconds, best_ours.peak_kb / 1024, n / best_theirs.seconds,
                    best_theirs.peak_kb / 1024, best_ours.seconds / best_theirs.seconds);
    }
    return 0;
}
