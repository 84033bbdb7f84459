// The program's start on a large Album: from the program's first line to a main window that is
// shown, painted and takes clicks, on the offscreen platform. The Album holds N photo rows (each
// with its small photo present), 2,000 persons, 4N mutual references and the title row.
//
//   bench_start [rows] [repetitions]      default: 100000 5
//   bench_start --make-album FOLDER [rows]  only writes the Album into FOLDER, for the start
//                                         from outside (bench/wholeprocess.py)
//
// Each repetition is a fresh program over the same Album, built as main() builds it (the parts'
// windows made right after the main window's first paint). Besides the time to the usable window
// it prints where that time went (the application and its style, the windows of the first show,
// the main window's first paint and the parts made after it, the first tick that reads the
// information file and shows the window, the last paint), how many mosaic sources had been
// looked for by then (the mosaic finds its photos on the heartbeat, after the window is up), and
// how long after that the mosaic showed its first picture and the fade-in ended.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <functional>
#include <vector>

#include "app/program.h"
#include "archive/archivefolders.h"
#include "imageviews/imageview.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/archiverecords.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/programconstants.h"
#include "services/programstyle.h"
#include "shell/heartbeat.h"
#include "shell/homemosaic.h"
#include "shell/mainwindow.h"
#include "storage/archivefiles.h"
#include "storage/infofile.h"

namespace {
constexpr int references_per_photo = 4;
constexpr int person_count = 2000;

int person_of(int photo, int k)
{
    return int((qint64(photo) * 7 + qint64(k) * 131) % person_count);
}

// The Album: the information file and one small photo per photo row, every small photo a hard
// link to one picture, so that the files exist without filling the disk.
bool make_album(const QString &root, int rows, QTextStream &out)
{
    VIC2_BASE archive;
    reset_to_folder(archive, root);
    archive.name = QStringLiteral("Выпуск 1987 года");
    archive.add_row(title_list, archive.name, title_list, 1);
    for (int p = 0; p < person_count; ++p)
        archive.add_row(person_list, QStringLiteral("Иванов-%1 Пётр Сергеевич").arg(p), 1 + p % 2, 1);
    VIC2_OBJECT &photos = archive.lists[photo_list];
    VIC2_OBJECT &people = archive.lists[person_list];
    photos.rows.reserve(rows);
    for (int i = 0; i < rows; ++i) {
        VIC2_ELEMENT row;
        row.title = QStringLiteral("Выпускной вечер, фото %1").arg(i);
        row.file_path = QStringLiteral("Фото/%1/IMG_%2.JPG").arg(i / 1000).arg(i, 6, 10, QLatin1Char('0'));
        row.small_photo_name = QString::number(i + 1) + QStringLiteral(".SPH");
        row.row_kind = photo_list;
        row.main_photo = i;
        set_exact_date(row.first_date, 1 + i % 28, 1 + i % 12, 1980 + i % 40);
        photos.rows.append(row);
    }
    for (int i = 0; i < rows; ++i)
        for (int k = 0; k < references_per_photo; ++k) {
            const int p = person_of(i, k);
            photos.rows[i].add_reference(person_list, p);
            people.rows[p].add_reference(photo_list, i);
        }
    photos.row_count();
    photos.update_flags();
    archive.last_small_photo_number = rows;
    if (!write_archive_file(archive, root + QStringLiteral("Zelvo.klv"))) {
        out << "the information file could not be written\n";
        return false;
    }

    const QString small_photos
        = child_folder(child_folder(root, library_folder_name), small_photo_folder_name);
    QDir().mkpath(small_photos);
    // A file takes a limited number of links: one picture for every 50,000 small photos.
    constexpr int links_per_picture = 50000;
    QByteArray source;
    for (int i = 0; i < rows; ++i) {
        if (i % links_per_picture == 0) {
            const QString picture
                = QDir(root).filePath(QStringLiteral("small_photo_%1.jpg").arg(i / links_per_picture));
            QImage image(140, 105, QImage::Format_RGB32);
            image.fill(QColor(120, 160, 200));
            if (!image.save(picture, "JPEG", 90)) {
                out << "the small photo could not be written\n";
                return false;
            }
            source = QFile::encodeName(picture);
        }
        const QByteArray link_path
            = QFile::encodeName(small_photos + QString::number(i + 1) + QStringLiteral(".SPH"));
        if (link(source.constData(), link_path.constData()) != 0) {
            out << "the small photos could not be made: " << strerror(errno) << "\n";
            return false;
        }
    }
    return true;
}

// The time of the first paint a widget gets, on a clock.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(const QElapsedTimer &clock)
        : clock_(clock)
    {
    }
    double ms = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && ms < 0)
            ms = clock_.nsecsElapsed() / 1e6;
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer &clock_;
};

struct StartFigures
{
    double application_ms = 0; // the application object and the program's style
    double windows_ms = 0; // build_program_for_start: the windows of the first show, connected
    double painted_ms = -1; // from the program's first line to the main window's first paint
    double parts_ms = -1; // from the program's first line to the parts' windows made
    double first_tick_ms = 0; // from the first show to the end of the first tick (read, show)
    double usable_ms = 0; // from the program's first line to the painted, shown main window
    qsizetype sources_at_usable = 0; // mosaic sources looked for by then
    double first_picture_ms = -1; // from the usable window to the mosaic's first picture
    double opaque_ms = -1; // from the usable window to the end of the fade-in
};

void wait_for(const std::function<bool()> &done, int limit_ms)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < limit_ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

StartFigures start_once(int argc, char **argv, const QString &root)
{
    StartFigures f;
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    app.setApplicationName(QStringLiteral("Kelvara"));
    apply_program_style(app);
    QApplication::setApplicationDisplayName(QStringLiteral("Kelvara"));
    f.application_ms = clock.nsecsElapsed() / 1e6;

    std::unique_ptr<Program> program = build_program_for_start({QStringLiteral("kelvara"), root});
    const double built = clock.nsecsElapsed() / 1e6;
    f.windows_ms = built - f.application_ms;
    TFormMain_v3 *window = program->main.get();
    FirstPaint first_paint(clock);
    window->installEventFilter(&first_paint);
    // After the program's own connection: the parts are made by then.
    QObject::connect(&heartbeat(), &Heartbeat::show_before_read, window,
                     [&f, &clock] { f.parts_ms = clock.nsecsElapsed() / 1e6; });

    program->show();
    wait_for([window] { return heartbeat().first_load_done != 0 && window->isVisible(); }, 60000);
    f.first_tick_ms = clock.nsecsElapsed() / 1e6 - built;
    // The first paint and whatever the show queued: then the window answers a click at once.
    QCoreApplication::processEvents();
    f.usable_ms = clock.nsecsElapsed() / 1e6;
    f.painted_ms = first_paint.ms;
    window->removeEventFilter(&first_paint);
    if (window->mosaic)
        f.sources_at_usable = window->mosaic->sources().size();

    const double usable = f.usable_ms;
    wait_for(
        [window] { return window->mosaic && window->mosaic->view(0) && window->mosaic->view(0)->is_shown(); },
        20000);
    if (window->mosaic && window->mosaic->view(0) && window->mosaic->view(0)->is_shown())
        f.first_picture_ms = clock.nsecsElapsed() / 1e6 - usable;
    wait_for([] { return heartbeat().counter == 0; }, 20000);
    if (heartbeat().counter == 0)
        f.opaque_ms = clock.nsecsElapsed() / 1e6 - usable;

    program.reset();
    // The next start begins as a new run of the program would.
    reset_heartbeat_for_tests();
    ArchiveFolders folders = archive_folders();
    folders.album_folder.clear();
    folders.library_folder.clear();
    set_archive_folders(folders);
    clear_current_archive();
    return f;
}
// The offscreen screen's notes (it sets no window opacity) would bury the figures.
void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    if (argc > 2 && qstrcmp(argv[1], "--make-album") == 0) {
        QCoreApplication maker(argc, argv);
        QTextStream out(stdout);
        const QString folder = QString::fromLocal8Bit(argv[2]);
        QDir().mkpath(folder);
        const QString album_root = QDir(folder).canonicalPath() + QLatin1Char('/');
        return make_album(album_root, argc > 3 ? std::max(1, atoi(argv[3])) : 100000, out) ? 0 : 1;
    }
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int repetitions = argc > 2 ? std::max(1, atoi(argv[2])) : 5;

    QTemporaryDir dir;
    const QString root = QDir(dir.path()).canonicalPath() + QLatin1Char('/');
    std::vector<StartFigures> runs;
    {
        QCoreApplication maker(argc, argv);
        QTextStream out(stdout);
        out << "== start on " << rows << " photo rows (small photos present), " << person_count
            << " persons, " << qint64(rows) * references_per_photo << " mutual references; best of "
            << repetitions << "\n";
        out.flush();
        if (!make_album(root, rows, out))
            return 1;
        out << "information file " << QFile(root + QStringLiteral("Zelvo.klv")).size() / 1024 << " KB\n";
    }
    for (int r = 0; r < repetitions; ++r)
        runs.push_back(start_once(argc, argv, root));

    QTextStream out(stdout);
    const auto best
        = std::min_element(runs.begin(), runs.end(), [](const StartFigures &a, const StartFigures &b) {
              return a.usable_ms < b.usable_ms;
          });
    for (const StartFigures &f : runs)
        out << QStringLiteral(
                   "usable main window %1 ms (application %2, windows %3, first tick %4; first paint "
                   "at %8 ms, the parts' windows made by %9 ms); "
                   "mosaic sources looked for by then %5; first mosaic picture +%6 ms, fade-in over "
                   "+%7 ms\n")
                   .arg(f.usable_ms, 0, 'f', 1)
                   .arg(f.application_ms, 0, 'f', 1)
                   .arg(f.windows_ms, 0, 'f', 1)
                   .arg(f.first_tick_ms, 0, 'f', 1)
                   .arg(f.sources_at_usable)
                   .arg(f.first_picture_ms, 0, 'f', 1)
                   .arg(f.opaque_ms, 0, 'f', 1)
                   .arg(f.painted_ms, 0, 'f', 1)
                   .arg(f.parts_ms, 0, 'f', 1);
    out << QStringLiteral("best: usable main window %1 ms (target 500)\n").arg(best->usable_ms, 0, 'f', 1);
    return 0;
}
