/*
 * Owns the single archive with its folders and keys, and gives access to them by reference. A row
 * lookup goes through the list lookup and that through current_archive, so whichever call comes
 * first builds the whole holder.
 */
#include "model/currentarchive.h"

#include "model/archivefolders.h"

QString coded_image_extension = QStringLiteral("EIM");
QString companion_image_extension = QStringLiteral("THM");
int relocated_file_rows = 0;
std::array<int, list_slot_count> list_enabled{};
LIST_BOX possible_references;

namespace {

// The archive with what is kept beside it; made on first use (see the header).
struct HeldArchive
{
    VIC2_BASE archive;
    ArchiveFolders folders;
    ArchiveFolderKeys keys;
};

HeldArchive &held_archive()
{
    static HeldArchive held;
    return held;
}

} // namespace

VIC2_BASE &current_archive()
{
    return held_archive().archive;
}

const ArchiveFolders &archive_folders()
{
    return held_archive().folders;
}

void set_archive_folders(const ArchiveFolders &folders)
{
    held_archive().folders = folders;
}

const ArchiveFolderKeys &archive_folder_keys()
{
    return held_archive().keys;
}

void set_archive_folder_keys(const ArchiveFolderKeys &keys)
{
    held_archive().keys = keys;
}

VIC2_OBJECT *archive_list(int list)
{
    VIC2_BASE &archive = current_archive();
    // Both limits matter, since archive.lists may hold fewer entries than list_count.
    if (list < 0 || list >= list_count || list >= archive.lists.size())
        return nullptr;
    return &archive.lists[list];
}

VIC2_ELEMENT *archive_row(int list, int row)
{
    VIC2_OBJECT *object = archive_list(list);
    // A row equal to the size is already outside. The pointer leads into the list's own rows, so
    // look it up again after rows are added or removed.
    if (!object || row < 0 || row >= object->rows.size())
        return nullptr;
    return &object->rows[row];
}
