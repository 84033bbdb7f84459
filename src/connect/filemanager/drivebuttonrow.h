#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <array>

#include "storage/drives.h"

class QToolButton;

// Drive buttons of each tree; the last stays hidden, so five volumes get a button.
constexpr int connection_drive_buttons = 6;
constexpr int buttons_with_drives = connection_drive_buttons - 1;

// The row of drive buttons above one folder tree of the file manager (PanelDrive for the left
// tree, Panel14 for the copy panel's): one exclusive button per listed volume, named by its
// prefix and a letter (SBC .. SBH, SDC .. SDH). A click tells the index of the button.
class DriveButtonRow final : public QWidget
{
    Q_OBJECT

public:
    DriveButtonRow(const QString &name, const QString &prefix, QWidget *parent = nullptr);

    // The first five volumes get a button captioned with their name and their root as hint; the
    // other buttons are hidden with the caption " ".
    void show_volumes(const QList<MountedVolume> &volumes);
    void press(int index);
    // Removable media stand out in blue, the others are grey. With by_press the pressed button
    // has the strong colour of its group and the others the light one: light blue, and for the
    // grey group the normal letter colour, since white letters vanish on our light buttons.
    void colour_volumes(const QList<MountedVolume> &volumes, const QString &sys_block_root, bool by_press);

signals:
    void drive_clicked(int index);

private:
    std::array<QToolButton *, connection_drive_buttons> buttons{};
};

// The button of the folder's volume among the listed volumes; -1 when it has none.
int drive_button_of(const QString &folder, const QList<MountedVolume> &volumes);

// Whether a volume with the root is among the volumes: a drive that is not ready is a volume no
// longer mounted.
bool volume_listed(const QString &root, const QList<MountedVolume> &volumes);
