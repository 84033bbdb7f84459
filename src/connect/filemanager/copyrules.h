#pragma once

#include <QString>

// What the copy panel allows, worked out from the two folders of the file manager and what the
// main file list shows. Folders are texts ending with '/' or not; they are compared by their keys,
// and the left folder and the target also by where they lie on disk.
struct CopyRuleInput
{
    int marked = 0; // marked entries of the main file list
    int list_source = 0; // 0 the left folder's files, 2 rows found by the archive search
    QString left_folder;
    QString target_folder;
    QString album_folder;
    QString left_fs_type; // the file system of the left folder's volume
};

struct CopyRules
{
    bool copy_files = false;
    bool move_files = false;
    bool copy_folder = false;
    bool move_folder = false;
};

CopyRules copy_rules_of(const CopyRuleInput &input);

// Network shares, discs and memory file systems: what is taken from them is copied, never moved,
// as the system's network, CD-ROM and RAM drive types were.
bool volume_forbids_moving(const QString &fs_type);
