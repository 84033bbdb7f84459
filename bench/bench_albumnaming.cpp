// Speed of naming a file as the Album names it, on a real Album folder: the stored text of a row's
// path (stored_path_text) asked alone, as the strip's click asks it of each shown file, and with
// each folder read once; the whole naming as a caller that reads the Album's place each time does
// it; and the question "which row holds this file" asked alone and as a listing asks it.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "storage/albumfolders.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/holdablepaths.h"
#include "storage/realfolders.h"

namespace {

template<class Step> double microseconds_each(int n, Step step)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < n; ++i)
        step(i);
    return double(timer.nsecsElapsed()) / 1000.0 / n;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    QTextStream out(stdout);

    QTemporaryDir base;
    const QString album_folder = base.path() + QStringLiteral("/Альбом класса/");
    const QString folder = album_folder + QStringLiteral("Фото/2021/");
    QDir().mkpath(folder);
    QFile::link(QDir::cleanPath(album_folder), base.path() + QStringLiteral("/albumln"));
    set_archive_folders({album_folder, album_folder + QStringLiteral("___Lib/")});
    setup_file_lib_folders();
    VIC2_BASE &archive = current_archive();
    archive.root_dir = album_folder;
    for (int i = 0; i < 1000; ++i) {
        VIC2_ELEMENT photo;
        photo.reset_as(QStringLiteral("photo"), 1);
        photo.file_path = QStringLiteral("Фото/2021/IMG_%1.JPG").arg(i, 4, 10, QLatin1Char('0'));
        photo.main_photo = i;
        archive.lists[1].append_row(photo);
    }
    build_attached_file_index();
    const auto file
        = [&](int i) { return folder + QStringLiteral("IMG_%1.JPG").arg(i % 2000, 4, 10, QLatin1Char('0')); };
    const QString linked_folder = base.path() + QStringLiteral("/albumln/Фото/2021/");

    int kind = 0;
    const double naming_whole
        = microseconds_each(n, [&](int i) { kind += path_as_album_names_it(file(i)).size() > 0 ? 1 : 0; });
    const double stored_alone
        = microseconds_each(n, [&](int i) { stored_path_text(archive, file(i), kind); });
    AlbumNamedPaths names;
    const double stored_listing
        = microseconds_each(n, [&](int i) { stored_path_text(archive, file(i), kind, names); });
    int list = 0;
    int row = 0;
    int found = 0;
    const auto linked = [&](int i) {
        return linked_folder + QStringLiteral("IMG_%1.JPG").arg(i % 2000, 4, 10, QLatin1Char('0'));
    };
    const double lookup_alone
        = microseconds_each(n, [&](int i) { found += find_attached_file(linked(i), 1, list, row, false); });
    AttachedFileLookup lookup;
    const double lookup_listing = microseconds_each(
        n, [&](int i) { found += find_attached_file(linked(i), 1, list, row, false, lookup); });

    out << n << " paths of one folder, each:\n"
        << "  named whole (the Album's place and the folder's read each time): " << naming_whole << " us\n"
        << "  stored_path_text alone (the folder read each time): " << stored_alone << " us\n"
        << "  stored_path_text in a listing (each folder read once): " << stored_listing << " us\n"
        << "  find_attached_file through a link, alone: " << lookup_alone << " us\n"
        << "  find_attached_file through a link, in a listing: " << lookup_listing << " us\n"
        << "  (" << found << " of " << 2 * n << " asked connected)\n";
    return kind >= 0 ? 0 : 1;
}
