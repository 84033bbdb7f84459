// The graphic editor's image operations on a 6000 x 4000 picture against libvips on equal work,
// and a slider step of its correction preview against the same correction on the whole picture.
//
// Both sides take the same decoded picture in this process's memory and end with the result as a
// new picture in memory: Kelvara's operation, and libvips called here on the same pixels
// (bench/vipsreference), evaluated on one thread with its cache off. Kelvara's operations use the
// calling thread only. Races, best of a few rounds taken in turns:
//   - resize to 33% with Lanczos3 against vips_resize 0.33 with the Lanczos3 kernel;
//   - a free turn by 7 degrees (bicubic) against vips_rotate 7 with the bicubic interpolator;
//   - each channel's histogram equalised against vips_hist_equal (which equalises the channels
//     one by one too);
//   - a quarter turn against vips_rot d90.
// Then the automatic-correction preview of type 22 (sharpening) moves its slider over the same
// picture, against applying type 22 to the whole picture. It prints both sides and the ratios.
//
//   bench_imageops [--rounds R]

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QSlider>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "grapheditor/autocorrection/correctiontypes.h"
#include "grapheditor/autocorrection/geautoform.h"
#include "imageviews/imageops/corrections.h"
#include "imageviews/imageops/sizing.h"
#include "imageviews/imageops/turns.h"
#include "imageviews/imageview.h"
#include "photopicture.h"
#include "vipsreference/vipsreference.h"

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
    if (!vips_reference::start(argv[0]))
        return 1;

    std::printf("Making a %d x %d picture ...\n", photo_width, photo_height);
    const QImage photo = make_photo(photo_width, photo_height, 7u).convertToFormat(QImage::Format_RGB888);
    std::printf("both sides in this process on the same picture in memory, one thread each\n");

    // Each side gives its result, so that its size is checked against the other's.
    struct Race
    {
        const char *name;
        std::function<QImage()> ours;
        std::function<QImage()> theirs;
        double ours_best = 1e9;
        double theirs_best = 1e9;
    };
    QList<Race> races{
        {"resize to 33% (Lanczos3)",
         [&] { return resized_to(photo, size_at_percent(photo.size(), 33), ResampleFilter::lanczos3).picture; },
         [&] { return vips_reference::resized(photo, 0.33, vips_reference::Kernel::lanczos3); }},
        {"free turn by 7 degrees", [&] { return rotated_by(photo, 7).picture; },
         [&] { return vips_reference::rotated(photo, 7); }},
        {"histogram equalised", [&] { return histogram_equalized(photo).picture; },
         [&] { return vips_reference::histogram_equalized(photo); }},
        {"quarter turn", [&] { return turned_by_quarters(photo, -90).picture; },
         [&] { return vips_reference::quarter_turned(photo); }},
    };
    for (int round = 0; round < rounds; ++round) {
        for (Race &race : races) {
            QImage ours;
            QImage theirs;
            race.ours_best = std::min(race.ours_best, seconds_of([&] { ours = race.ours(); }));
            race.theirs_best = std::min(race.theirs_best, seconds_of([&] { theirs = race.theirs(); }));
            if (ours.isNull() || theirs.isNull()) {
                std::printf("%s failed\n", race.name);
                return 1;
            }
            // Sizes may differ by the rounding of a pixel; more would be other work.
            if (std::abs(ours.width() - theirs.width()) > 2 || std::abs(ours.height() - theirs.height()) > 2) {
                std::printf("%s: Kelvara made %d x %d, vips %d x %d\n", race.name, ours.width(), ours.height(),
                            theirs.width(), theirs.height());
                return 1;
            }
        }
    }
    std::printf("%-26s %9s %9s %7s\n", "", "Kelvara s", "vips s", "ratio");
    for (const Race &race : races)
        std::printf("%-26s %9.3f %9.3f %7.2f  (target at most 1.00)\n", race.name, race.ours_best, race.theirs_best,
                    race.ours_best / race.theirs_best);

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
