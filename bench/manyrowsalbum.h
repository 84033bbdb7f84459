#pragma once

// A large Album for the benchmarks of folder work that rows follow: rows of lists 1 to 5 (four
// in five of them photos), persons referring to the photos and videos both ways, each row with
// its main photo, so that at 100,000 rows the information file is about 17 MB. A block of rows
// in the middle of the photo and video lists is connected to files the benchmark makes.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "storage/albumfolders.h"
#include "storage/archivefiles.h"
#include "storage/attachedfileindex.h"

namespace many_rows_album {

// A number from the command line (--name N) or else the environment (NAME), else the default.
inline int setting(const QStringList &args, const char *option, const char *variable, int fallback)
{
    for (qsizetype i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String(option))
            return std::max(1, args[i + 1].toInt());
    if (const char *value = std::getenv(variable))
        return std::max(1, atoi(value));
    return fallback;
}

// A text from the command line (--name TEXT), else the default.
inline QString text_setting(const QStringList &args, const char *option, const QString &fallback)
{
    for (qsizetype i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String(option))
            return args[i + 1];
    return fallback;
}

// One connected file: its row and its path below the folder that holds the block.
struct ConnectedFile
{
    int list = 0;
    int row = 0;
    QString below; // "s003/IMG_00317.JPG"
};

struct Shape
{
    int rows = 100000; // of lists 1..5
    int connected = 5000; // files in the folder, each a row
    int video_every = 10; // of the connected files, one in this many a video
};

// The rows of lists 1..5 and the persons; the connected block's rows have their paths under
// folder_in_album (relative to the Album, ending with '/'), or under an absolute folder when
// absolute is set. The files are listed in `files`, in the order their folder lists them.
inline void build(VIC2_BASE &archive, const QString &album, const Shape &shape, const QString &block_folder,
                  bool absolute, std::vector<ConnectedFile> &files)
{
    archive.clear(0);
    archive.root_dir = album;
    archive.root_length = int(album.size());
    archive.name = QStringLiteral("Выпуск");
    const int photos = shape.rows * 4 / 5;
    const int others = (shape.rows - photos) / 4;
    const int counts[] = {0, photos, others, others, others, shape.rows - photos - 3 * others};
    const int persons = std::max(1, shape.rows / 50);
    // The block: connected rows from the middle of the photo and video lists on.
    const int videos_connected = shape.connected / shape.video_every;
    const int photos_connected = shape.connected - videos_connected;
    const int first_photo = std::max(0, photos / 2 - photos_connected / 2);
    const int first_video = std::max(0, counts[video_list] / 2 - videos_connected / 2);
    files.clear();
    int next_photo = first_photo;
    int next_video = first_video;
    for (int i = 0; i < shape.connected; ++i) {
        const bool video = (i + 1) % shape.video_every == 0 && next_video < counts[video_list];
        const int list = video ? video_list : photo_list;
        const int row = video ? next_video++ : next_photo++;
        files.push_back({list, row,
                         QStringLiteral("s%1/%2_%3.%4")
                             .arg(i / 100, 3, 10, QLatin1Char('0'))
                             .arg(video ? QStringLiteral("MVI") : QStringLiteral("IMG"))
                             .arg(i, 5, 10, QLatin1Char('0'))
                             .arg(video ? QStringLiteral("MP4") : QStringLiteral("JPG"))});
    }
    std::vector<QString> connected_path[6];
    for (int list = 1; list <= 5; ++list)
        connected_path[list].resize(std::size_t(counts[list]));
    for (const ConnectedFile &file : files)
        connected_path[file.list][std::size_t(file.row)] = block_folder + file.below;

    for (int list = 1; list <= 5; ++list) {
        VIC2_OBJECT &object = archive.lists[list];
        object.rows.reserve(counts[list]);
        for (int r = 0; r < counts[list]; ++r) {
            VIC2_ELEMENT row;
            row.reset_as(QStringLiteral("Снимок %1 из поездки класса в Ленинград и Москву, весна 1987 года")
                             .arg(r + 1),
                         list);
            const QString &connected = connected_path[list][std::size_t(r)];
            if (connected.isEmpty()) {
                row.file_path = QStringLiteral("Фото/%1/%2/P%3.JPG").arg(list).arg(r / 500).arg(r + 1);
            } else {
                row.file_path = connected;
                if (absolute)
                    row.path_kind = path_kind_absolute;
            }
            row.first_date.from.year = 1980 + r % 40;
            object.rows.append(row);
        }
        object.row_count();
    }
    // Persons: each photo and video is referred to by two persons, both ways.
    VIC2_OBJECT &people = archive.lists[person_list];
    for (int p = 0; p < persons; ++p) {
        VIC2_ELEMENT row;
        row.reset_as(QStringLiteral("Ученик %1").arg(p + 1), p % 3);
        people.rows.append(row);
        relation_add_person(archive.relations);
    }
    people.row_count();
    for (const int list : {photo_list, video_list})
        for (int r = 0; r < counts[list]; ++r) {
            for (const int p : {(r * 7) % persons, (r * 7 + 1) % persons}) {
                archive.lists[list].rows[r].references[person_list].ids.push_back(p);
                people.rows[p].references[list].ids.push_back(r);
            }
        }
    for (int list = 1; list <= 5; ++list)
        for (int r = 0; r < counts[list]; ++r)
            archive.choose_main_photo(list, r);
    for (int p = 0; p < persons; ++p)
        archive.choose_main_photo(person_list, p);
    archive.change_count = 0;
}

// The archive made current over the Album, its information file in the library folder.
inline void make_current(const VIC2_BASE &built, const QString &album)
{
    const QString library = album + QStringLiteral("___Lib/");
    QDir().mkpath(library);
    set_archive_folders({album, library});
    setup_file_lib_folders();
    VIC2_BASE &archive = current_archive();
    archive = built;
    archive.info_file_path = library + QStringLiteral("Zelvo.klv");
    drop_attached_file_index();
}

// The connected files under folder (ending with '/'), bytes each; false when one could not be
// written.
inline bool make_files(const QString &folder, const std::vector<ConnectedFile> &files, int bytes)
{
    QByteArray content(bytes, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = char((i * 131 + 7) & 0xff);
    QString made_folder;
    for (const ConnectedFile &file : files) {
        const QString path = folder + file.below;
        const QString parent = path.left(path.lastIndexOf(QLatin1Char('/')));
        if (parent != made_folder && !QDir().mkpath(parent))
            return false;
        made_folder = parent;
        QFile out(path);
        content[0] = char(file.row & 0xff);
        if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size())
            return false;
    }
    return true;
}

inline double seconds_since(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

// One save of the current archive as the operations write it (save_current_archive), the best of
// three: the first write of a run pays for pages the later ones find ready. ok turns false when a
// save failed.
inline double best_save_seconds(bool &ok)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        ok = save_current_archive() == 1 && ok;
        best = std::min(best, seconds_since(timer));
    }
    return best;
}

} // namespace many_rows_album
