// The drive buttons and the drive menu of the connection editor, rebuilt from the mount list
// when the heartbeat's poll finds it changed.

#include "connect/addeimage/addeimageform.h"
#include "connect/filemanager/copypanel.h"
#include "connect/filemanager/filemanagerpage.h"
#include "editing/drives/drivelist.h"
#include "editing/drives/drivewatch.h"
#include "editing/drives/mounttable.h"

namespace {

bool listed_volume(DriveGroup group)
{
    // The system's own mounts hold no files of a user, as the floppy drives of old machines
    // had no place here either.
    return group != DriveGroup::left_out && group != DriveGroup::floppy;
}

// Whether the folder's volume, as the last listing knew it, is listed still.
bool volume_still_listed(const QString &folder, const QList<MountedVolume> &before,
                         const QList<MountedVolume> &now)
{
    if (before.isEmpty())
        return true;
    const QString root = volume_root_of(folder, before);
    for (const MountedVolume &volume : now)
        if (volume.root == root)
            return true;
    return false;
}

} // namespace

int TFormADD_EImage::refresh_connection_editor()
{
    if (!state.editor_shown)
        return 0;
    // Asked on every tick while shown, so that the shared mount list stays the one seen last.
    const bool changed = drives.drives_changed();
    if (state.editor_refresh_requested || changed) {
        RebuildDriveBoxes();
        colour_drive_buttons();
        state.editor_refresh_requested = 0;
    }
    return state.editor_shown;
}

void TFormADD_EImage::RebuildDriveBoxes()
{
    MountTable &table = drives.mount_table();
    const QList<MountedVolume> before = state.drive_box;
    state.drive_box.clear();
    for (const MountedVolume &volume : table.volumes())
        if (listed_volume(drive_group_of(volume, table.sys_block_root())))
            state.drive_box.append(volume);

    // A tree whose volume went away goes back to the Album folder.
    if (!state.left_folder.isEmpty() && !volume_still_listed(state.left_folder, before, state.drive_box))
        manager_page->SB_KLV_folderClick();
    if (!state.target_folder.isEmpty() && !volume_still_listed(state.target_folder, before, state.drive_box))
        copy_page->SB_KLV_folder_COPYClick();

    manager_page->show_drives();
    copy_page->show_drives();
}

void TFormADD_EImage::colour_drive_buttons()
{
    manager_page->colour_drive_buttons();
    copy_page->colour_drive_buttons();
}
