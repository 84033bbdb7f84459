/*
 * Turns the two folders, the marked count and the list's source into four permissions: copy or
 * move the files, copy or move the left folder. Each copy rule is worked out first, and its move
 * rule is the same answer narrowed by the left volume's file system, so a move is never allowed
 * where the copy is refused.
 */
#include "connect/filemanager/copyrules.h"

#include <QStringList>

#include "model/pathnames.h"
#include "model/textutils.h"
#include "storage/albumfolders.h"
#include "storage/foldercreation.h"
#include "storage/nativepaths.h"

namespace {

// The folder itself or a folder below it, whole path components compared.
bool in_or_under(const QString &folder, const QString &path)
{
    return folder_key(folder) == folder_key(path) || lies_under_folder(as_folder_text(folder), as_folder_text(path));
}

} // namespace

bool volume_forbids_moving(const QString &fs_type)
{
    static const QStringList kept = {QStringLiteral("nfs"),     QStringLiteral("nfs4"),  QStringLiteral("cifs"),
                                     QStringLiteral("smb3"),    QStringLiteral("smbfs"), QStringLiteral("fuse.sshfs"),
                                     QStringLiteral("sshfs"),   QStringLiteral("iso9660"), QStringLiteral("udf"),
                                     QStringLiteral("tmpfs"),   QStringLiteral("ramfs")};
    // Whole names are compared in lower case, so "NFS" matches; an empty or unlisted type does not
    // forbid moving.
    return kept.contains(fs_type.toLower());
}

CopyRules copy_rules_of(const CopyRuleInput &input)
{
    CopyRules rules;
    const bool left_in_library = path_is_inside_library_folder(input.left_folder);
    const bool target_in_library = path_is_inside_library_folder(input.target_folder);
    // A link to the left folder is that folder: nothing would go anywhere.
    const bool same_folders = folder_key(input.left_folder) == folder_key(input.target_folder)
        || same_folder_on_disk(input.left_folder, input.target_folder);
    const bool left_keeps = volume_forbids_moving(input.left_fs_type);

    // The left folder counts only for list source 0. With 3 marked rows and source 2, files may be
    // copied even when the left folder equals the target.
    rules.copy_files = input.marked > 0 && !target_in_library && !(left_in_library && input.list_source == 0)
                       && !(input.list_source == 0 && same_folders) && !warn_if_root_folder(input.target_folder, false);
    rules.move_files = rules.copy_files && !left_keeps;

    // The marked count plays no part here. Left /a/b with target /a/b/c is refused, since the
    // folder would be copied into itself; left /a/b/c with target /a/b passes this test.
    rules.copy_folder = input.list_source != 2 && !left_in_library && !target_in_library
                        && !warn_if_root_folder(input.left_folder, false)
                        && !in_or_under(input.left_folder, input.album_folder) && !same_folders
                        && !in_or_under(input.left_folder, input.target_folder);
    rules.move_folder = rules.copy_folder && !left_keeps;
    return rules;
}
