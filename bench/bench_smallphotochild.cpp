// The child of bench_smallphotos: the small photos of every photo of a folder, made by the
// program's own small-photo code on its pool of workers (one per core the process may run on),
// each file written by the main thread in the order of the photos, as the program writes rows.
// It is built from the small-photo files alone, so that the process loads only the libraries they
// use (Qt, libjpeg-turbo, OpenJPEG, libsodium), as vipsthumbnail loads only libvips: the program
// has loaded its video and EXIF libraries long before it makes small photos, and their start is
// not part of the wait. It prints the time from its first photo to its last file.
//
//   bench_smallphotochild IN_FOLDER OUT_FOLDER
//
// Against one vipsthumbnail process on the same cores and files, from outside (the photos made
// by `bench_smallphotos --count 48 --rounds 1 --keep`, which names the folder it keeps; CPUS as
// taskset takes them: 0, 0-1, 0-3, 0-7):
//
//   FILES=$(ls $KEPT/photos/*.jpg | tr '\n' ' '); mkdir -p /tmp/sp-vips /tmp/sp-ours
//   bench/wholeprocess.py --rounds 5 --watch build/bench/bench_windowwatch
//     "vips=--exit -- taskset -c $CPUS vipsthumbnail -s 140 -o /tmp/sp-vips/%s.jpg[Q=100] $FILES"
//     "kelvara=--exit -- taskset -c $CPUS build/bench/bench_smallphotochild $KEPT/photos /tmp/sp-ours"
//
// (one command: the two cases follow the script's options on its line).

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <cstdio>

#include "smallphotochildrun.h"

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_smallphotochild IN_FOLDER OUT_FOLDER\n");
        return 1;
    }
    const QString in_folder = QString::fromLocal8Bit(argv[1]);
    const QString out_folder = QString::fromLocal8Bit(argv[2]);
    QElapsedTimer timer;
    timer.start();
    const QStringList paths = small_photo_sources(in_folder);
    int workers = 0;
    if (const int failed = write_small_photos_on_pool(paths, out_folder, &workers))
        return failed;
    std::printf("work %lld ms, %lld photos, %d workers\n", static_cast<long long>(timer.elapsed()),
                static_cast<long long>(paths.size()), workers);
    return 0;
}
