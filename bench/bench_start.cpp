// The program's start on a large Album: from the program's first line to a main window that is
// shown, painted and takes clicks, on the offscreen platform. The Album holds N photo rows (each
// with its small photo present), 2,000 persons, 4N mutual references and the title row.
//
//   bench_start [rows] [repetitions]      default: 100000 5
//   bench_start --make-album FOLDER [rows]  only writes the Album into FOLDER, for the start
//                                         from outside (bench/wholeprocess.py)
//   bench_start --killed-move [rows] [repetitions]
//
// With --killed-move the Album's first 10,000 photo rows are connected files that a move of their
// folder from another file system (/dev/shm) into the Album left behind, the program ended once the
// copy had its name and before the first old file went: the start settles the move's journal
// (compares each old file with its copy, removes the old files, makes the rows follow, writes the
// information file) before the window is usable. The same Album without the journal is started in
// turn with it, as the reference; each start finds the Album as the move left it.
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
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "app/program.h"
#include "archive/archivefolders.h"
#include "archive/filejournal.h"
#include "imageviews/imageview.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/archiverecords.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/programconstants.h"
#include "services/programstyle.h"
#include "services/waitpleasewindow.h"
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

// The connected files of a killed move, each a row's: how many, and their path below the folder
// that holds them.
constexpr int moved_files = 10000;
constexpr int moved_file_bytes = 4096;

QString moved_file_below(int i)
{
    return QStringLiteral("s%1/IMG_%2.JPG")
        .arg(i / 100, 3, 10, QLatin1Char('0'))
        .arg(i, 6, 10, QLatin1Char('0'));
}

// The moved files under folder (ending with '/'), each its own bytes; false when one could not
// be written.
bool make_moved_files(const QString &folder)
{
    QByteArray content(moved_file_bytes, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = char((i * 131 + 7) & 0xff);
    for (int i = 0; i < moved_files; ++i) {
        const QString path = folder + moved_file_below(i);
        if (i % 100 == 0 && !QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/')))))
            return false;
        QFile file(path);
        content[0] = char(i & 0xff);
        content[1] = char((i >> 8) & 0xff);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return false;
    }
    return true;
}

// The Album: the information file and one small photo per photo row, every small photo a hard
// link to one picture, so that the files exist without filling the disk. With moved_from, the
// first photo rows are connected to the moved files there (whole paths).
bool make_album(const QString &root, int rows, QTextStream &out, const QString &moved_from = QString())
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
        if (!moved_from.isEmpty() && i < moved_files) {
            row.file_path = moved_from + moved_file_below(i);
            row.path_kind = path_kind_absolute;
        }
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

// Whether a wait window showed while it lived.
class WaitShown : public QObject
{
public:
    bool shown = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<TFormWaitPlease *>(watched))
            shown = true;
        return QObject::eventFilter(watched, event);
    }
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
    bool wait_shown = false; // a wait window showed before the window was usable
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
    WaitShown wait;
    app.installEventFilter(&wait);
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
    f.wait_shown = wait.shown;
    app.removeEventFilter(&wait);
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

// The Album as the killed move left it: its information file's and journal's bytes as written
// then, the old files made again where the last start's settling removed them.
struct KilledMove
{
    QString source; // the moved folder, on another file system, ending with '/'
    QString info_file;
    QByteArray info_bytes;
    QString journal;
    QByteArray journal_bytes;

    bool put_back(bool with_journal) const
    {
        QFile info(info_file);
        if (!info.open(QIODevice::WriteOnly) || info.write(info_bytes) != info_bytes.size())
            return false;
        info.close();
        QFile::remove(journal);
        if (with_journal) {
            QFile file(journal);
            if (!file.open(QIODevice::WriteOnly) || file.write(journal_bytes) != journal_bytes.size())
                return false;
        }
        return QFileInfo::exists(source + moved_file_below(moved_files - 1)) || make_moved_files(source);
    }
};

// The moved files in both places and the journal the move wrote before its first old file went
// (the move and the read-only folders it may open, then the part it built the copy in), written
// through the journal's own calls with the Album current for the while.
bool make_killed_move(const QString &root, const QString &source, KilledMove &move, QTextStream &out)
{
    const QString target = root + QStringLiteral("Фото/Камера/");
    if (!make_moved_files(source) || !make_moved_files(target)) {
        out << "the moved files could not be written\n";
        return false;
    }
    set_archive_folders({root, root + QStringLiteral("___Lib/")});
    current_archive().root_dir = root;
    current_archive().info_file_path = root + QStringLiteral("Zelvo.klv");
    FileJournalBatch batch;
    batch.move(source.chopped(1), target.chopped(1));
    batch.folder_modes(QFileInfo(source.chopped(1)).path(), false);
    batch.folder_modes(QFileInfo(target.chopped(1)).path(), false);
    batch.folder_modes(source.chopped(1), true);
    FileJournalBatch part;
    part.part(root + QStringLiteral("Фото/.~kelvara-5e77140a9b0c2d31.part"), target.chopped(1));
    const bool written = write_file_journal(batch) && write_file_journal(part);
    move.source = source;
    move.info_file = current_archive().info_file_path;
    move.journal = file_journal_path();
    set_archive_folders({});
    clear_current_archive();
    QFile info(move.info_file);
    QFile journal(move.journal);
    if (!written || !info.open(QIODevice::ReadOnly) || !journal.open(QIODevice::ReadOnly)) {
        out << "the journal could not be written\n";
        return false;
    }
    move.info_bytes = info.readAll();
    move.journal_bytes = journal.readAll();
    return true;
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
    const bool killed = argc > 1 && qstrcmp(argv[1], "--killed-move") == 0;
    const int first = killed ? 2 : 1;
    const int rows = argc > first ? std::max(killed ? moved_files : 1, atoi(argv[first])) : 100000;
    const int repetitions = argc > first + 1 ? std::max(1, atoi(argv[first + 1])) : 5;

    QTemporaryDir dir;
    const QString root = QDir(dir.path()).canonicalPath() + QLatin1Char('/');
    std::unique_ptr<QTemporaryDir> elsewhere;
    KilledMove move;
    std::vector<StartFigures> runs;
    std::vector<StartFigures> plain_runs; // with --killed-move: the same Album without the journal
    {
        QCoreApplication maker(argc, argv);
        QTextStream out(stdout);
        out << "== start on " << rows << " photo rows (small photos present), " << person_count
            << " persons, " << qint64(rows) * references_per_photo << " mutual references; best of "
            << repetitions << "\n";
        if (killed)
            out << "   " << moved_files << " of the photos connected files of " << moved_file_bytes
                << " bytes whose move from another file system was killed before the first old file "
                   "went: the start settles its journal\n";
        out.flush();
        QString source;
        if (killed) {
            elsewhere = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/bench_start-XXXXXX"));
            struct stat here;
            struct stat there;
            if (!elsewhere->isValid() || ::stat(QFile::encodeName(root).constData(), &here) != 0
                || ::stat(QFile::encodeName(elsewhere->path()).constData(), &there) != 0
                || here.st_dev == there.st_dev) {
                out << "/dev/shm is not another file system than the temporary folder\n";
                return 1;
            }
            source = QDir(elsewhere->path()).canonicalPath() + QStringLiteral("/Камера/");
        }
        if (!make_album(root, rows, out, source) || (killed && !make_killed_move(root, source, move, out)))
            return 1;
        out << "information file " << QFile(root + QStringLiteral("Zelvo.klv")).size() / 1024 << " KB\n";
    }
    for (int r = 0; r < repetitions; ++r) {
        if (!killed) {
            runs.push_back(start_once(argc, argv, root));
            continue;
        }
        // In turn: the reference, then the start that settles the journal.
        if (!move.put_back(false))
            return 1;
        plain_runs.push_back(start_once(argc, argv, root));
        if (!move.put_back(true))
            return 1;
        runs.push_back(start_once(argc, argv, root));
        if (QFileInfo::exists(move.journal) || QFileInfo::exists(move.source + moved_file_below(0))) {
            std::printf("the start did not settle the killed move's journal\n");
            return 1;
        }
    }

    QTextStream out(stdout);
    if (killed) {
        const auto usable = [](const std::vector<StartFigures> &starts) {
            std::vector<double> ms;
            for (const StartFigures &f : starts)
                ms.push_back(f.usable_ms);
            std::sort(ms.begin(), ms.end());
            return ms;
        };
        const std::vector<double> settling = usable(runs);
        const std::vector<double> plain = usable(plain_runs);
        const bool all_shown
            = std::all_of(runs.begin(), runs.end(), [](const StartFigures &f) { return f.wait_shown; });
        for (std::size_t r = 0; r < runs.size(); ++r)
            out << QStringLiteral(
                       "usable main window %1 ms settling the journal (first tick %2, wait window %3); "
                       "%4 ms without it (wait window %5)\n")
                       .arg(runs[r].usable_ms, 0, 'f', 1)
                       .arg(runs[r].first_tick_ms, 0, 'f', 1)
                       .arg(runs[r].wait_shown ? QStringLiteral("shown") : QStringLiteral("not shown"))
                       .arg(plain_runs[r].usable_ms, 0, 'f', 1)
                       .arg(plain_runs[r].wait_shown ? QStringLiteral("shown") : QStringLiteral("not shown"));
        out << QStringLiteral(
                   "usable main window settling the journal: min %1, median %2, max %3 ms (wait window "
                   "%4); without the journal: min %5, median %6, max %7 ms\n")
                   .arg(settling.front(), 0, 'f', 1)
                   .arg(settling[settling.size() / 2], 0, 'f', 1)
                   .arg(settling.back(), 0, 'f', 1)
                   .arg(all_shown ? QStringLiteral("shown at each") : QStringLiteral("NOT shown at each"))
                   .arg(plain.front(), 0, 'f', 1)
                   .arg(plain[plain.size() / 2], 0, 'f', 1)
                   .arg(plain.back(), 0, 'f', 1);
        return 0;
    }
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
