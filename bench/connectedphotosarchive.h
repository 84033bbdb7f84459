#pragma once

#include <QString>
#include <QStringList>

#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "storage/albumfolders.h"
#include "storage/attachedfileindex.h"

// The current archive over the Album with the given files connected as photo rows ("ФОТО 1",
// ...), each its own main photo; the attached-file index is dropped.
inline void make_connected_photos_archive(const QString &album, const QStringList &connected)
{
    set_archive_folders({album, album + QStringLiteral("___Lib/")});
    setup_file_lib_folders();
    VIC2_BASE &archive = current_archive();
    archive.clear(0);
    archive.root_dir = album;
    archive.root_length = int(album.size());
    for (int i = 0; i < connected.size(); ++i) {
        VIC2_ELEMENT photo;
        photo.reset_as(QStringLiteral("ФОТО %1").arg(i + 1), 1);
        photo.file_path = connected[i].mid(album.size());
        photo.main_photo = i;
        archive.lists[1].append_row(photo);
    }
    archive.change_count = 0;
    drop_attached_file_index();
}
