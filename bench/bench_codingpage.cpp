// Coding the current photo on the connection editor's coding page: encode_source_row (the picture
// enciphered, written as a coded PNG at the coding window's compression 5, read back, the coded
// small photo written) against the same picture read from its file, its RGB888 bytes enciphered
// by a plain stream cipher (XChaCha20, no tag, rows as they are) and written as a PNG at the same
// compression. Both sides so deflate the same number of bytes of the same kind: enciphered
// samples, three to a pixel, which do not compress; the sizes of the two files are printed beside.
//
// Each side runs in a child process of its own that makes a noisy picture (6000 x 4000 by
// default), then times only its work; the sides alternate round by round, and the parent prints
// each round, the median and the best wall time of each and each side's peak memory (the child's
// maximum resident set). The keys are made before the timing: the coded side's is derived once
// when the child sets the code, as the program derives it once per code.
// Target: coding within 1.3x the plain write.
//
//   bench_codingpage [--width W] [--height H] [--rounds R]

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryDir>

#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "childrun.h"
#include "connect/coding/photoencoding.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/picturefiles/wholefile.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "photopicture.h"
#include "photorowsalbum.h"

namespace {

constexpr int compression = 5;

// Qt's PNG writer maps a quality of 0..100 to zlib's level as the program's writers do.
QByteArray plain_png(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(100 - (compression * 91 + 8) / 9);
    return writer.write(picture) ? bytes : QByteArray();
}

// The picture's RGB888 samples enciphered in place by XChaCha20 alone, row after row as one stream
// (rows padded in memory are packed for it and unpacked after).
bool stream_ciphered(QImage &rgb, const unsigned char *key, const unsigned char *nonce)
{
    const qsizetype row = qsizetype(rgb.width()) * 3;
    const auto size = static_cast<unsigned long long>(row * rgb.height());
    if (rgb.bytesPerLine() == row)
        return crypto_stream_xchacha20_xor(rgb.bits(), rgb.constBits(), size, nonce, key) == 0;
    QByteArray packed(row * rgb.height(), Qt::Uninitialized);
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(packed.data() + row * y, rgb.constScanLine(y), std::size_t(row));
    auto *bytes = reinterpret_cast<unsigned char *>(packed.data());
    if (crypto_stream_xchacha20_xor(bytes, bytes, size, nonce, key) != 0)
        return false;
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(rgb.scanLine(y), packed.constData() + row * y, std::size_t(row));
    return true;
}

// The bytes of the files a side left in its photo folder, beside the photo it started from.
qint64 written_bytes(const QString &folder, const QString &source_name)
{
    qint64 bytes = 0;
    for (const QFileInfo &file : QDir(folder + QStringLiteral("PHOTOS")).entryInfoList(QDir::Files))
        if (file.fileName() != source_name)
            bytes += file.size();
    return bytes;
}

int run_child(const QByteArray &side, const QString &folder, int width, int height)
{
    const QImage picture = make_photo(width, height, 4242u);
    QDir().mkpath(folder + QStringLiteral("PHOTOS"));
    QElapsedTimer timer;
    if (side == "plain") {
        // Both sides start from the photo's file: the coded run reads it before enciphering.
        const QString source = folder + QStringLiteral("PHOTOS/P0.JPG");
        if (!picture.save(source, "JPEG", 95) || sodium_init() < 0)
            return 1;
        unsigned char key[crypto_stream_xchacha20_KEYBYTES];
        unsigned char nonce[crypto_stream_xchacha20_NONCEBYTES];
        crypto_stream_xchacha20_keygen(key);
        randombytes_buf(nonce, sizeof nonce);
        timer.start();
        QImage rgb = QImage(source).convertToFormat(QImage::Format_RGB888);
        const QByteArray bytes = !rgb.isNull() && stream_ciphered(rgb, key, nonce) ? plain_png(rgb) : QByteArray();
        const bool written = !bytes.isEmpty() && bool(write_whole_file(folder + QStringLiteral("PHOTOS/P1.PNG"), bytes));
        std::printf("%.3f\n", timer.nsecsElapsed() / 1e9);
        std::printf("%lld\n", static_cast<long long>(written_bytes(folder, QStringLiteral("P0.JPG"))));
        return written ? 0 : 1;
    }
    QDir().mkpath(folder + QStringLiteral("___Lib/_SPH_"));
    QDir().mkpath(folder + QStringLiteral("___Lib/_STD_"));
    photo_rows_album::make_archive(folder, 1);
    // The run reads the photo from its file, as the coding window's run does.
    if (!picture.save(folder + QStringLiteral("PHOTOS/P1.JPG"), "JPEG", 95))
        return 1;
    if (!set_access_code(QStringLiteral("benchmark code"), make_access_salt()))
        return 1;
    access_code_entered = 1;
    program_settings().coding_compression_level = compression;
    int report_flag = 0;
    EncodingRecord record;
    timer.start();
    const bool coded = encode_source_row(0, false, false, report_flag, record);
    std::printf("%.3f\n", timer.nsecsElapsed() / 1e9);
    // The source is gone: what the folder holds is the coded file.
    std::printf("%lld\n", static_cast<long long>(written_bytes(folder, QStringLiteral("P1.JPG"))));
    return coded ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 6 && QByteArray(argv[1]) == "--child") {
        QApplication app(argc, argv);
        return run_child(argv[2], QString::fromLocal8Bit(argv[3]), atoi(argv[4]), atoi(argv[5]));
    }
    int width = 6000;
    int height = 4000;
    int rounds = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QByteArray option(argv[i]);
        const int value = atoi(argv[i + 1]);
        if (option == "--width")
            width = value;
        else if (option == "--height")
            height = value;
        else if (option == "--rounds")
            rounds = std::max(1, value);
    }
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    if (!temporary.isValid())
        return 1;
    const QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray w = QByteArray::number(width);
    const QByteArray h = QByteArray::number(height);
    std::vector<double> times_of[2];
    long peak[2] = {0, 0};
    qint64 file_bytes[2] = {0, 0};
    const char *sides[2] = {"coding", "plain"};
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            const int s = round % 2 == 0 ? turn : 1 - turn;
            const QString folder = temporary.path() + QStringLiteral("/%1-%2/").arg(sides[s]).arg(round);
            QDir().mkpath(folder);
            // The child prints its own time of the work alone on its first line, the bytes of the
            // file it wrote on its second.
            const QString times = folder + QStringLiteral("time.txt");
            const QList<QByteArray> arguments
                = {"/bin/sh", "-c",
                   QByteArray("\"$0\" --child ") + sides[s] + " \"$1\" " + w + " " + h + " > \"$2\"", self,
                   QFile::encodeName(folder), QFile::encodeName(times)};
            const ChildRun run = ::run_child(arguments);
            QFile result(times);
            if (!run.ok || !result.open(QIODevice::ReadOnly)) {
                std::printf("%s: failed\n", sides[s]);
                return 1;
            }
            times_of[s].push_back(result.readLine().trimmed().toDouble());
            file_bytes[s] = result.readLine().trimmed().toLongLong();
            peak[s] = std::max(peak[s], run.peak_kb);
            QDir(folder).removeRecursively();
        }
        std::printf("  round %d: coding %.3f s, plain %.3f s\n", round + 1, times_of[0].back(), times_of[1].back());
    }
    double best[2];
    double median[2];
    for (int s = 0; s < 2; ++s) {
        std::vector<double> sorted = times_of[s];
        std::sort(sorted.begin(), sorted.end());
        best[s] = sorted.front();
        const std::size_t middle = sorted.size() / 2;
        median[s] = sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
    }
    std::printf("picture %d x %d, PNG compression %d, %d rounds\n", width, height, compression, rounds);
    std::printf("coding (encode_source_row): median %.3f s, best %.3f s, peak %.1f MB\n", median[0], best[0],
                peak[0] / 1024.0);
    std::printf("stream cipher + PNG write:  median %.3f s, best %.3f s, peak %.1f MB\n", median[1], best[1],
                peak[1] / 1024.0);
    std::printf("written: coded file %.1f MB, plain PNG %.1f MB (of %.1f MB of samples)\n",
                file_bytes[0] / 1048576.0, file_bytes[1] / 1048576.0, 3.0 * width * height / 1048576.0);
    std::printf("ratio of medians %.2f, of bests %.2f (target 1.30)\n", median[1] > 0 ? median[0] / median[1] : 0.0,
                best[1] > 0 ? best[0] / best[1] : 0.0);
    return 0;
}
