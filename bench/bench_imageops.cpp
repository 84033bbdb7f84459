// The graphic editor's image operations on a 6000 x 4000 picture against vips on equal work, and
// a slider step of its correction preview against the same correction on the whole picture.
//
// Both sides start from the decoded picture and end with the result: Kelvara's operation from
// the picture in memory into a new picture in memory; vips from the picture in its own .v
// format in a RAM folder (/dev/shm when there is one) into a .v file there, so that reading and
// writing cost vips next to nothing. The vips side is timed twice: the whole command (process
// start, loading and writing included) and its own evaluation as vips reports it
// (--vips-progress, "done in"), which is the figure the ratio takes. Both sides run on one
// thread (VIPS_CONCURRENCY=1; Kelvara's operations use the calling thread only). Races, best of a
// few rounds taken in turns:
//   - resize to 33% with Lanczos3 against `vips resize in.v out.v 0.33 --kernel lanczos3`;
//   - a free turn by 7 degrees (bicubic) against `vips rotate in.v out.v 7 --interpolate bicubic`;
//   - each channel's histogram equalised against `vips hist_equal in.v out.v` (which equalises
//     the channels one by one too);
//   - a quarter turn against `vips rot in.v out.v d90`.
// Then the automatic-correction preview of type 22 (sharpening) moves its slider over the same
// picture, against applying type 22 to the whole picture. It prints the times and the ratios.
//
//   bench_imageops [--rounds R]

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "grapheditor/autocorrection/correctiontypes.h"
#include "grapheditor/autocorrection/geautoform.h"
#include "imageviews/imageops/corrections.h"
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

// One vips command: its whole time and the evaluation time it reports itself (the sum of its
// "done in" lines), both in seconds; false when it failed.
struct VipsRun
{
    bool ok = false;
    double whole = 0;
    double evaluated = 0;
};

VipsRun run_vips(const QString &vips, const QStringList &arguments)
{
    VipsRun run;
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(vips, QStringList{QStringLiteral("--vips-progress")} + arguments);
    if (!process.waitForFinished(-1))
        return run;
    run.whole = timer.nsecsElapsed() / 1e9;
    run.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    const QString report = QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
    static const QRegularExpression done(QStringLiteral("done in ([0-9.eE+-]+)s"));
    for (auto it = done.globalMatch(report); it.hasNext();)
        run.evaluated += it.next().captured(1).toDouble();
    if (run.evaluated <= 0)
        run.evaluated = run.whole;
    return run;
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

    const QString ram = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    QTemporaryDir dir(ram + QStringLiteral("/bench_imageops-XXXXXX"));
    const QString ppm = dir.filePath(QStringLiteral("photo.ppm"));
    const QString in = dir.filePath(QStringLiteral("photo.v"));
    const QString out = dir.filePath(QStringLiteral("out.v"));
    std::printf("Making a %d x %d picture ...\n", photo_width, photo_height);
    const QImage photo = make_photo(photo_width, photo_height, 7u).convertToFormat(QImage::Format_RGB888);
    if (!photo.save(ppm, "PPM") || !run_vips(vips, {QStringLiteral("copy"), ppm, in}).ok) {
        std::printf("could not write the picture\n");
        return 1;
    }
    QFile::remove(ppm);
    std::printf("vips works in %s, one thread each\n", qPrintable(ram));

    struct Race
    {
        const char *name;
        std::function<bool()> ours;
        QStringList theirs;
        double ours_best = 1e9;
        double theirs_best = 1e9;
        double theirs_whole_best = 1e9;
    };
    QList<Race> races{
        {"resize to 33% (Lanczos3)",
         [&] { return resized_to(photo, size_at_percent(photo.size(), 33), ResampleFilter::lanczos3).ok(); },
         {QStringLiteral("resize"), in, out, QStringLiteral("0.33"), QStringLiteral("--kernel"),
          QStringLiteral("lanczos3")}},
        {"free turn by 7 degrees", [&] { return rotated_by(photo, 7).ok(); },
         {QStringLiteral("rotate"), in, out, QStringLiteral("7"), QStringLiteral("--interpolate"),
          QStringLiteral("bicubic")}},
        {"histogram equalised", [&] { return histogram_equalized(photo).ok(); },
         {QStringLiteral("hist_equal"), in, out}},
        {"quarter turn", [&] { return turned_by_quarters(photo, -90).ok(); },
         {QStringLiteral("rot"), in, out, QStringLiteral("d90")}},
    };
    for (int round = 0; round < rounds; ++round) {
        for (Race &race : races) {
            bool ok = false;
            race.ours_best = std::min(race.ours_best, seconds_of([&] { ok = race.ours(); }));
            const VipsRun theirs = run_vips(vips, race.theirs);
            if (!ok || !theirs.ok) {
                std::printf("%s failed\n", race.name);
                return 1;
            }
            race.theirs_best = std::min(race.theirs_best, theirs.evaluated);
            race.theirs_whole_best = std::min(race.theirs_whole_best, theirs.whole);
            QFile::remove(out);
        }
    }
    std::printf("%-26s %9s %15s %15s %7s\n", "", "Kelvara s", "vips evaluated", "vips command", "ratio");
    for (const Race &race : races)
        std::printf("%-26s %9.3f %15.3f %15.3f %7.2f  (target at most 1.00)\n", race.name, race.ours_best,
                    race.theirs_best, race.theirs_whole_best, race.ours_best / race.theirs_best);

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
