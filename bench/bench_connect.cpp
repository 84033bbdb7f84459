// Connecting 1,000 JPEG photos of 4000 x 3000 with EXIF dates in an Album two ways: with
// connect_files of the connect page (rows, EXIF dates, small photos, references both ways to a
// ticked person and the title row), and one by one through the connection editor's
// attach_source_file_for with small photos on (rows titled by the naming settings, EXIF dates,
// small photos), as the batch connect dialog attaches them, in the program as build_program makes
// it. Each is timed against making the same photos' small photos alone in the same run and must
// take at most 1.5 times as long (exit code 1 otherwise): no large JPEG is decoded at full size.
// Prints photos per second of each and the ratios. Each way runs a few rounds on a fresh Album;
// the best of each counts, as other work on the machine slows single runs.
//
//   bench_connect [photos] [width] [height] [rounds]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <cstdio>
#include <exiv2/exiv2.hpp>

#include "agreeingscreen.h"
#include "app/program.h"
#include "connect/addeimage/addeimageform.h"
#include "editing/connecting/batchconnector.h"
#include "connect/connectmodule.h"
#include "editing/referencepanel/checklistbox.h"
#include "fileservice/connect/connectpage.h"
#include "imageviews/picturefiles/picturereader.h"
#include "imageviews/smallphotos/smallphotoimage.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/userinterface.h"
#include "shell/splashwindow.h"
#include "quietservicehost.h"
#include "storage/albumfolders.h"
#include "storage/attachedfileindex.h"

namespace {

QImage make_picture(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            line[x * 3] = uchar((x * 255 / width + seed * 7) & 255);
            line[x * 3 + 1] = uchar((y * 255 / height + seed * 13) & 255);
            line[x * 3 + 2] = uchar(((x ^ y) + seed) & 255);
        }
    }
    return image;
}

bool make_photos(const QString &folder, int count, int width, int height)
{
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("%1IMG_%2.JPG").arg(folder).arg(i, 4, 10, QLatin1Char('0'));
        if (!make_picture(width, height, i).save(path, "JPEG", 90))
            return false;
        try {
            auto image = Exiv2::ImageFactory::open(path.toStdString());
            image->readMetadata();
            Exiv2::ExifData &exif = image->exifData();
            exif["Exif.Photo.DateTimeOriginal"] = QStringLiteral("2004:%1:%2 10:30:00")
                                                      .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                                                      .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                                                      .toStdString();
            image->writeMetadata();
        } catch (const std::exception &) {
            return false;
        }
    }
    return true;
}

// An empty Album at the folder, made the current archive, with one person.
void set_up_album(const QString &album)
{
    QDir(album + QStringLiteral("___Lib")).removeRecursively();
    QDir().mkpath(album + QStringLiteral("___Lib/_SPH_"));
    QDir().mkpath(album + QStringLiteral("___Lib/_STD_"));
    set_archive_folders({album, album + QStringLiteral("___Lib/")});
    setup_file_lib_folders();
    VIC2_BASE &archive = current_archive();
    archive.clear(0);
    archive.root_dir = album;
    archive.root_length = int(album.size());
    archive.root_parent_dir = album.left(album.lastIndexOf(QLatin1Char('/'), album.size() - 2) + 1);
    archive.small_photo_dir = album + QStringLiteral("___Lib/_SPH_");
    archive.standard_dir = album + QStringLiteral("___Lib/_STD_");
    archive.add_row(person_list, QStringLiteral("Анна"), person_list, 1);
    drop_attached_file_index();
}

QStringList photo_paths(const QString &folder)
{
    QStringList paths;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.JPG")}, QDir::Files, QDir::Name))
        paths.append(folder + name);
    return paths;
}

// The small photos alone, as the maker makes them: decoded at a reduced scale, resampled, written.
qint64 small_photos_alone(const QStringList &paths, const QString &out)
{
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    QElapsedTimer timer;
    timer.start();
    int n = 0;
    for (const QString &path : paths) {
        const PictureRead read = read_picture_file(path, small_photo_side);
        if (!read.ok())
            return -1;
        const QImage small = small_photo_image(read.image, ResampleFilter::lanczos3);
        QFile file(QStringLiteral("%1%2.SPH").arg(out).arg(++n));
        const QByteArray bytes = small_photo_file_content(small, false, AccessKey());
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return -1;
    }
    return timer.elapsed();
}

// Every photo became a row with its EXIF date and its small photo.
bool every_photo_a_dated_row(const QStringList &paths)
{
    if (row_count(photo_list) != paths.size())
        return false;
    for (int row = 0; row < row_count(photo_list); ++row)
        if (row_first_date(photo_list, row).from.year != 2004
            || !QFile::exists(row_small_photo_path(photo_list, row)))
            return false;
    return true;
}

qint64 connect_run(const QString &album, const QStringList &paths)
{
    set_up_album(album);
    FileServiceState state;
    QuietServiceHost host;
    host.folder = album + QStringLiteral("camera/");
    for (const QString &path : paths)
        host.files.push_back(FileServiceEntry{photo_list, 0, 0, path});
    ConnectPage page(state, host);
    page.estimate_warning_off = 1;
    page.add_auto_reference_row(person_list, 0);
    page.CLB_set_auto_ref->item(0)->setCheckState(Qt::Checked);
    page.update_auto_reference_set();
    QElapsedTimer timer;
    timer.start();
    page.connect_files(true);
    const qint64 ms = timer.elapsed();
    // Every photo became a row with its date and small photo, linked with the person both ways.
    if (!every_photo_a_dated_row(paths) || row_reference_count(person_list, 0, photo_list) != paths.size())
        return -1;
    return ms;
}

// The photos one by one through the connection editor, as the batch connect dialog attaches them.
qint64 attach_run(const QString &album, const QStringList &paths, BatchConnector &attacher)
{
    set_up_album(album);
    attacher.set_attach_small_photos(true);
    QElapsedTimer timer;
    timer.start();
    for (const QString &path : paths) {
        int list = 0;
        int row = 0;
        if (!attacher.attach_source_file_for(path, QString(), list, row) || list != photo_list)
            return -1;
    }
    const qint64 ms = timer.elapsed();
    return every_photo_a_dated_row(paths) ? ms : -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int count = args.size() > 1 ? args[1].toInt() : 1000;
    const int width = args.size() > 2 ? args[2].toInt() : 4000;
    const int height = args.size() > 3 ? args[3].toInt() : 3000;
    const int rounds = args.size() > 4 ? args[4].toInt() : 3;

    QTemporaryDir work;
    const QString album = work.path() + QStringLiteral("/Class/Album/");
    const QString camera = album + QStringLiteral("camera/");
    std::printf("making %d photos of %d x %d with EXIF dates...\n", count, width, height);
    if (!make_photos(camera, count, width, height)) {
        std::printf("could not make the photos\n");
        return 2;
    }
    const QStringList paths = photo_paths(camera);
    std::unique_ptr<Program> program = build_program({QStringLiteral("kelvara"), album});
    program->splash->close_splash();
    AgreeingScreen screen;
    install_user_interface(&screen);
    BatchConnector &attacher = program->connect_part->batch_connector();

    qint64 best_alone = -1;
    qint64 best_connect = -1;
    qint64 best_attach = -1;
    const auto best = [](qint64 &kept, qint64 ms) { kept = kept < 0 ? ms : std::min(kept, ms); };
    for (int round = 0; round < rounds; ++round) {
        const qint64 alone = small_photos_alone(paths, work.path() + QStringLiteral("/alone/"));
        const qint64 connected = connect_run(album, paths);
        const qint64 attached = attach_run(album, paths, attacher);
        if (alone < 0 || connected < 0 || attached < 0) {
            std::printf("a run failed\n");
            return 2;
        }
        best(best_alone, alone);
        best(best_connect, connected);
        best(best_attach, attached);
        std::printf("round %d: small photos alone %lld ms, connect_files %lld ms, attach_source_file_for %lld ms\n",
                    round + 1, static_cast<long long>(alone), static_cast<long long>(connected),
                    static_cast<long long>(attached));
    }
    install_user_interface(nullptr);
    current_archive().clear(0);
    program.reset();

    const auto per_second = [count](qint64 ms) { return count * 1000.0 / double(std::max<qint64>(ms, 1)); };
    const double connect_ratio = double(best_connect) / double(std::max<qint64>(best_alone, 1));
    const double attach_ratio = double(best_attach) / double(std::max<qint64>(best_alone, 1));
    std::printf("small photos alone:      %.1f photos/s\n", per_second(best_alone));
    std::printf("connect_files:           %.1f photos/s\n", per_second(best_connect));
    std::printf("attach_source_file_for:  %.1f photos/s\n", per_second(best_attach));
    std::printf("connect / small photos alone: %.2f (at most 1.50)\n", connect_ratio);
    std::printf("attach / small photos alone:  %.2f (at most 1.50)\n", attach_ratio);
    return connect_ratio <= 1.5 && attach_ratio <= 1.5 ? 0 : 1;
}
