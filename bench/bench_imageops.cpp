// The graphic editor's image operations on a 6000 x 4000 picture against vips, and a slider step
// of its correction preview against the same correction on the whole picture.
//
// The benchmark makes a photo-like picture, keeps it in vips' own .v format as well, and times,
// best of a few rounds taken in turns with vips (the machine may be busy with other work):
//   - resize to 33% with Lanczos3 against `vips resize in.v out.v 0.33 --kernel lanczos3`;
//   - a free turn by 7 degrees against `vips rotate in.v out.v 7`;
//   - a quarter turn against `vips rot in.v out.v d90`;
// vips runs on one thread (VIPS_CONCURRENCY=1); its time is the whole command's. Then the
// automatic-correction preview of type 22 (sharpening) moves its slider over the same picture,
// against applying type 22 to the whole picture. It prints the times and the ratios.
//
//   bench_imageops [--rounds R]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "childrun.h"
#include "grapheditor/autocorrection/correctiontypes.h"
#include "grapheditor/autocorrection/geautoform.h"
#include "imageviews/imageops/sizing.h"
#include "imageviews/imageops/turns.h"
#include "imageviews/imageview.h"
#include "photopicture.h"

namespace {

constexpr int photo_width = 6000;
constexpr int photo_height = 4000;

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int rounds = 3;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i)
        if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = std::max(1, args[++i].toInt());
    const QString vips = QStandardPaths::findExecutable(QStringLiteral("vips"));
    if (vips.isEmpty()) {
        std::printf("vips not found (Debian package libvips-tools)\n");
        return 1;
    }
    qputenv("VIPS_CONCURRENCY", "1");

    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_imageops-XXXXXX"));
    const QString ppm = dir.filePath(QStringLiteral("photo.ppm"));
    const QString in = dir.filePath(QStringLiteral("photo.v"));
    const QString out = dir.filePath(QStringLiteral("out.v"));
    std::printf("Making a %d x %d picture ...\n", photo_width, photo_height);
    const QImage photo = make_photo(photo_width, photo_height, 7u).convertToFormat(QImage::Format_RGB888);
    if (!photo.save(ppm, "PPM") || !run_child({vips.toLocal8Bit(), "copy", ppm.toLocal8Bit(), in.toLocal8Bit()}).ok) {
        std::printf("could not write the picture\n");
        return 1;
    }

    struct Race
    {
        const char *name;
        std::function<bool()> ours;
        QList<QByteArray> theirs;
        double ours_best = 1e9;
        double theirs_best = 1e9;
    };
    const QByteArray v = vips.toLocal8Bit();
    QList<Race> races{
        {"resize to 33% (Lanczos3)",
         [&] { return resized_to(photo, size_at_percent(photo.size(), 33), ResampleFilter::lanczos3).ok(); },
         {v, "resize", in.toLocal8Bit(), out.toLocal8Bit(), "0.33", "--kernel", "lanczos3"}},
        {"free turn by 7 degrees", [&] { return rotated_by(photo, 7).ok(); },
         {v, "rotate", in.toLocal8Bit(), out.toLocal8Bit(), "7"}},
        {"quarter turn", [&] { return turned_by_quarters(photo, -90).ok(); },
         {v, "rot", in.toLocal8Bit(), out.toLocal8Bit(), "d90"}},
    };
    for (int round = 0; round < rounds; ++round) {
        for (Race &race : races) {
            bool ok = false;
            race.ours_best = std::min(race.ours_best, seconds_of([&] { ok = race.ours(); }));
            const ChildRun child = run_child(race.theirs);
            if (!ok || !child.ok) {
                std::printf("%s failed\n", race.name);
                return 1;
            }
            race.theirs_best = std::min(race.theirs_best, child.seconds);
        }
    }
    for (const Race &race : races)
        std::printf("%-26s Kelvara %7.3f s   vips %7.3f s   ratio %5.2f  (target at most 2.00)\n", race.name,
                    race.ours_best, race.theirs_best, race.ours_best / race.theirs_best);

    // The preview: a slider step of type 22 against type 22 on the whole picture.
    QWidget holder;
    auto *caller = new ImageView(&holder);
    caller->set_image(photo);
    TFormGEAuto window;
    window.resize(527, 478);
    window.show();
    QApplication::processEvents();
    window.caller_view = caller;
    window.setup_auto_correction(correction_auto_sharp);
    window.active = 1;
    double step = 1e9;
    double whole = 1e9;
    for (int round = 0; round < rounds; ++round) {
        step = std::min(step, seconds_of([&] { window.TB1->setValue(window.TB1->value() == 68 ? 69 : 68); }));
        whole = std::min(whole, seconds_of([&] {
                             corrected_by_type(correction_auto_sharp, photo, 68, 35, QPoint());
                         }));
    }
    std::printf("preview step of type 22:  %7.3f s   whole picture %7.3f s   ratio %5.2f  (target at most 0.25)\n",
                step, whole, step / whole);
    window.caller_view = nullptr;
    return 0;
}
