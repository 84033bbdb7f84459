#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include "storage/drives.h"

// Files on another removable volume (a card, a stick, a disc) are kept relative to the mount
// root of their volume and found again on whichever removable volume holds them now, wherever
// the system mounted it this time.

// The mount root of the volume holding the path when that volume is removable (or marked so in
// the drive table) and is not the volume of reference_folder; "" otherwise.
QString other_removable_volume_of(const QString &path, const QString &reference_folder);

// The same questions over one reading of the mount table: a listing asks them of every file it
// lists, and the table is read at the first question, not once a file.
class RemovableVolumes
{
public:
    QString other_volume_of(const QString &path, const QString &reference_folder);

private:
    const QList<MountedVolume> &volumes();
    bool counts_as_removable(const MountedVolume &volume);

    std::optional<QList<MountedVolume>> table;
    QHash<QString, bool> removable_by_root;
    QString reference; // the last reference folder asked with, and its volume's root
    QString reference_root;
};

// The first mounted removable volume on which the relative path names an existing file or
// folder, as the full path there; "" when none holds it.
QString find_on_removable_volumes(const QString &relative_path);
