// The memory of the photo viewer's thumbnail column while one person's photos are paged through
// one by one, as a user holding the next-photo key does, and after the viewer is closed. The
// Album holds N photo rows (each with its small photo and a 640x480 photo file, hard links to one
// picture each, so that the files exist without filling the disk) and one person who refers to
// all of them; the viewer opens over the person's photos.
//
//   bench_viewercolumn [photos] [steps]      default: 20000 20000
//
// Printed: the program's resident memory before the viewer opens, its highest while paging
// (sampled every 500 steps), and after the viewer is closed; the column's decoded pictures and
// kept bytes at the end. Target: at most 250 MB while paging, and back near the level before
// once closed.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/program.h"
#include "archive/archivefolders.h"
#include "imageviews/thumbnailview.h"
#include "model/archiverecords.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/programconstants.h"
#include "services/programstyle.h"
#include "shell/heartbeat.h"
#include "shell/shellmodule.h"
#include "shell/splashwindow.h"
#include "shell/viewer/photovideoviewer.h"
#include "storage/archivefiles.h"
#include "storage/infofile.h"

namespace {

qint64 resident_mb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() / 1024;
    return -1;
}

bool write_picture(const QString &path, int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    for (int y = 0; y < height; y += 8)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor((x * 7) % 256, (y * 3) % 256, 90));
    return image.save(path, "JPEG", 90);
}

bool link_file(const QString &source, const QString &target)
{
    return link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0;
}

// The Album: photo rows 0..N-1, the person row 0 refers to all of them.
bool make_album(const QString &root, int photos, QTextStream &out)
{
    VIC2_BASE archive;
    reset_to_folder(archive, root);
    archive.name = QStringLiteral("Выпуск 1987 года");
    archive.add_row(title_list, archive.name, title_list, 1);
    archive.add_row(person_list, QStringLiteral("Иванов Пётр Сергеевич"), 1, 1);
    VIC2_OBJECT &rows = archive.lists[photo_list];
    rows.rows.reserve(photos);
    for (int i = 0; i < photos; ++i) {
        VIC2_ELEMENT row;
        row.title = QStringLiteral("Выпускной вечер, фото %1").arg(i);
        row.file_path = QStringLiteral("Фото/%1/IMG_%2.JPG").arg(i / 1000).arg(i, 6, 10, QLatin1Char('0'));
        row.small_photo_name = QString::number(i + 1) + QStringLiteral(".SPH");
        row.row_kind = photo_list;
        row.main_photo = i;
        rows.rows.append(row);
    }
    for (int i = 0; i < photos; ++i) {
        rows.rows[i].add_reference(person_list, 0);
        archive.lists[person_list].rows[0].add_reference(photo_list, i);
    }
    rows.row_count();
    rows.update_flags();
    archive.last_small_photo_number = photos;
    if (!write_archive_file(archive, root + QStringLiteral("Zelvo.klv"))) {
        out << "the information file could not be written\n";
        return false;
    }
    const QString small_photos = child_folder(child_folder(root, library_folder_name), small_photo_folder_name);
    QDir().mkpath(small_photos);
    constexpr int links_per_picture = 20000;
    QString small_source;
    QString photo_source;
    for (int i = 0; i < photos; ++i) {
        if (i % links_per_picture == 0) {
            small_source = root + QStringLiteral("small_%1.jpg").arg(i / links_per_picture);
            photo_source = root + QStringLiteral("photo_%1.jpg").arg(i / links_per_picture);
            if (!write_picture(small_source, 140, 105, QColor(120, 160, 200))
                || !write_picture(photo_source, 640, 480, QColor(200, 160, 120))) {
                out << "the pictures could not be written\n";
                return false;
            }
        }
        if (i % 1000 == 0)
            QDir().mkpath(root + QStringLiteral("Фото/%1").arg(i / 1000));
        if (!link_file(small_source, small_photos + QString::number(i + 1) + QStringLiteral(".SPH"))
            || !link_file(photo_source, root + rows.rows[i].file_path)) {
            out << "the files could not be linked: " << strerror(errno) << "\n";
            return false;
        }
    }
    return true;
}

void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    const int photos = argc > 1 ? std::max(1, atoi(argv[1])) : 20000;
    const int steps = argc > 2 ? std::max(1, atoi(argv[2])) : photos;

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    app.setApplicationName(QStringLiteral("Kelvara"));
    apply_program_style(app);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString root = QDir(dir.path()).canonicalPath() + QLatin1Char('/');
    out << "== the photo viewer's thumbnail column, paging through " << steps << " of " << photos
        << " photos of one person\n";
    out.flush();
    if (!make_album(root, photos, out))
        return 1;

    std::unique_ptr<Program> program = build_program({QStringLiteral("kelvara"), root});
    program->show();
    while (heartbeat().first_load_done == 0 || heartbeat().counter != 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    program->splash->close_splash();
    QCoreApplication::processEvents();
    const qint64 before = resident_mb();

    TFormVP_24 *viewer = program->shell->viewer.get();
    QElapsedTimer clock;
    clock.start();
    viewer->view_row_files(person_list, 0);
    QCoreApplication::processEvents();
    qint64 highest = resident_mb();
    for (int step = 1; step < steps; ++step) {
        viewer->go_to_item(1);
        // The heartbeat's idle work loads the thumbnails that came in sight.
        heartbeat_idle_work();
        QCoreApplication::processEvents();
        if (step % 500 == 0) {
            highest = std::max(highest, resident_mb());
            out << "  step " << step << ": " << resident_mb() << " MB\n";
            out.flush();
        }
    }
    highest = std::max(highest, resident_mb());
    const double paging_s = clock.nsecsElapsed() / 1e9;
    const ThumbnailView *column = viewer->IEMView_VP;
    const int held = column->held_picture_count();
    const qint64 packed_kb = column->packed_byte_count() / 1024;
    viewer->close_viewer();
    QCoreApplication::processEvents();
    const qint64 after = resident_mb();
    out << QStringLiteral("before the viewer %1 MB; highest while paging %2 MB (target 250); after closing "
                          "%3 MB (%4 MB above the level before)\n")
               .arg(before)
               .arg(highest)
               .arg(after)
               .arg(after - before);
    out << QStringLiteral("the column held %1 decoded pictures and %2 KB of kept bytes at the end; paging "
                          "took %3 s\n")
               .arg(held)
               .arg(packed_kb)
               .arg(paging_s, 0, 'f', 1);
    program.reset();
    return 0;
}
