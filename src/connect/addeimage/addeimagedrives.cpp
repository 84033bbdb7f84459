// The drive buttons and the drive menu of the connection editor, rebuilt from the mount list
// when the heartbeat's poll finds it changed.

#include <QApplication>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

#include "connect/addeimage/addeimageform.h"
#include "connect/addeimage/lettercolours.h"
#include "editing/drives/drivelist.h"
#include "editing/drives/drivewatch.h"
#include "editing/drives/mounttable.h"

namespace {

// Five volumes get a button; the sixth button of each tree stays hidden.
constexpr int buttons_with_drives = connection_drive_buttons - 1;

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
    if (!editor_shown)
        return 0;
    // Asked on every tick while shown, so that the shared mount list stays the one seen last.
    const bool changed = drives.drives_changed();
    if (editor_refresh_requested || changed) {
        RebuildDriveBoxes();
        colour_drive_buttons();
        editor_refresh_requested = 0;
    }
    return editor_shown;
}

void TFormADD_EImage::RebuildDriveBoxes()
{
    MountTable &table = drives.mount_table();
    const QList<MountedVolume> before = drive_box;
    drive_box.clear();
    for (const MountedVolume &volume : table.volumes())
        if (listed_volume(drive_group_of(volume, table.sys_block_root())))
            drive_box.append(volume);

    // A tree whose volume went away goes back to the Album folder.
    if (!left_folder.isEmpty() && !volume_still_listed(left_folder, before, drive_box))
        SB_KLV_folderClick();
    if (!target_folder.isEmpty() && !volume_still_listed(target_folder, before, drive_box))
        SB_KLV_folder_COPYClick();

    for (int i = 0; i < connection_drive_buttons; ++i) {
        for (QToolButton *button : {left_buttons[size_t(i)], target_buttons[size_t(i)]}) {
            button->hide();
            button->setText(QStringLiteral(" "));
            button->setToolTip(QString());
        }
    }
    N8->clear();
    for (int i = 0; i < drive_box.size(); ++i) {
        const QString root = drive_box[i].root;
        QAction *item = N8->addAction(root, this, [this, root] { OnDriveMenuItem(root); });
        item->setObjectName(QLatin1Char('Z') + root);
        if (i >= buttons_with_drives)
            continue;
        for (QToolButton *button : {left_buttons[size_t(i)], target_buttons[size_t(i)]}) {
            button->setText(drive_button_caption(root));
            button->setToolTip(root);
            button->show();
        }
    }
}

void TFormADD_EImage::colour_drive_buttons()
{
    const int shown = std::min<int>(int(drive_box.size()), buttons_with_drives);
    for (int i = 0; i < shown; ++i) {
        // Removable media stand out in blue, as the design's volumes without a label or named
        // "FLASH" did. The others are grey; an unpressed target button keeps the normal letter
        // colour, since white letters vanish on our light buttons.
        const bool removable = volume_is_removable(drive_box[i], drives.mount_table().sys_block_root());
        QToolButton *target = target_buttons[size_t(i)];
        const QColor normal = QApplication::palette(target).color(QPalette::ButtonText);
        set_letter_colour(left_buttons[size_t(i)], removable ? QColor(Qt::blue) : QColor(Qt::darkGray));
        set_letter_colour(target, removable ? QColor(Qt::blue) : (target->isChecked() ? QColor(Qt::darkGray) : normal));
    }
}
