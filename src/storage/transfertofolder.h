#pragma once

#include <QSet>
#include <QString>

#include "storage/filetransfer.h"

// Copies and moves into a folder that never replace a file already there. Names in a folder clash
// by their case-folded key, so "img_0001.jpg" and "IMG_0001.JPG" are one name; a clash gives the
// name "_" and the first free number from 1 before its extension. The file goes through the
// file-transfer engine (filetransfer.h): a broken copy never leaves a half file under the wanted
// name, and the copy keeps the source's modification time.

// The name a file copied into the Album gets: the source's whole name in upper case
// ("img_01.jpg" -> "IMG_01.JPG").
QString copy_target_name(const QString &source);

// The names a folder holds, by their case-folded keys, so that "photo.jpg" and "PHOTO.JPG"
// clash as they would on the Album's own disks.
class FolderNameKeys
{
public:
    FolderNameKeys() = default;
    explicit FolderNameKeys(const QString &folder);
    bool contains(const QString &name) const;
    void add(const QString &name);
    // The name itself when free, else the name followed by "_" and the first free number from 1
    // before its extension ("PHOTO_1.JPG").
    QString free_name(const QString &name) const;

private:
    QSet<QString> keys;
};

// Copies or moves a file into the folder under copy_target_name, or its first free numbered
// name when that is taken; names the folder gains are added to names. target receives the new
// path. Never replaces a file, also one that appears meanwhile.
TransferResult transfer_file_to_folder(bool move, const QString &source, const QString &folder,
                                       FolderNameKeys &names, TransferProgress *progress, QString &target);
// The same under the given name (or its first free numbered name), as the caller spells it.
TransferResult transfer_file_to_folder(bool move, const QString &source, const QString &folder,
                                       const QString &name, FolderNameKeys &names, TransferProgress *progress,
                                       QString &target);

// Copies source into the folder as name (or the first free name after it); the path of the copy,
// empty when the copy failed (nothing is left behind then).
QString copy_file_without_replacing(const QString &source, const QString &folder, const QString &name);
