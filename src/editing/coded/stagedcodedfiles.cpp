#include "editing/coded/stagedcodedfiles.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include "editing/coded/recodejournal.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/smallphototargets.h"
#include "storage/archivepaths.h"

QString staged_coded_path(const QString &path)
{
    return path + QStringLiteral(".recode");
}

bool key_is_album_code(const AccessKey &key)
{
    const VIC2_BASE &archive = current_archive();
    int a = 0;
    int b = 0;
    return archive.access_check_a != 0 && key.check_values(album_code_check_version, a, b)
        && a == archive.access_check_a && b == archive.access_check_b;
}

bool settle_staged_coded_file(const QString &path, const AccessKey &key, const QString &keep_in)
{
    const QString staged = staged_coded_path(path);
    if (path.isEmpty() || !QFileInfo(staged).isFile())
        return false;
    if (key.is_set() && read_coded_picture_file(staged, key).deciphered
        && swap_staged_keeping(path, !keep_in.isEmpty(), keep_in))
        return true;
    QFile::remove(staged);
    return false;
}

int settle_staged_coded_files(const AccessKey &key)
{
    int settled = 0;
    if (!key_is_album_code(key))
        return 0;
    // A removal of the code cut short (it waits for the code too) is finished before its journal
    // goes: its plain files never stay beside the coded photos.
    finish_plain_journal();
    // A change that kept the files it replaced keeps them when it is finished here too.
    const QString keep_in = journal_sources_folder();
    const int rows = row_count(photo_list);
    for (int row = 0; row < rows; ++row) {
        const VIC2_ELEMENT *element = archive_row(photo_list, row);
        if (!element || element->coded == 0)
            continue;
        if (settle_staged_coded_file(row_file_path(photo_list, row), key, keep_in))
            ++settled;
        if (settle_staged_coded_file(small_photo_target(row), key))
            ++settled;
    }
    remove_copy_leftovers(keep_in);
    end_recode_journal();
    return settled;
}
