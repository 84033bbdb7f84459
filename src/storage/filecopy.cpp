/*
 * Builds the target name for a file put into a folder and hands the work to the transfer engine,
 * reducing its result to true or false. The folder is checked, and created if asked, before the
 * name is composed. The caller's target therefore stays untouched when the folder step fails, but
 * holds the attempted name when the transfer itself fails.
 */
#include "storage/filecopy.h"

#include <QFileInfo>

#include "model/messagebox.h"
#include "model/textutils.h"
#include "storage/filetransfer.h"
#include "storage/foldercreation.h"
#include "storage/pathtexts.h"
#include "texts/catalogue_texts.h"

QString compose_target_path(const QString &folder, const QString &source, bool make_unique)
{
    const QString name = name_part_of(source);
    const QString ext = upper_extension_of_path(source);
    QString target = clean_path(as_folder_text(folder) + file_name_of_path(source));
    // "photo.jpg" ends as "photo.JPG", and a name without a dot gets none. An extension returned
    // as a bare "." adds nothing after the dot, so the target does not end in two.
    if (name.contains(QLatin1Char('.')))
        target += QLatin1Char('.') + (ext == QLatin1String(".") ? QString() : ext);
    if (make_unique)
        target = unique_file_name(target, true);
    return target;
}

bool same_file(const QString &a, const QString &b)
{
    const QString first = QFileInfo(a).canonicalFilePath();
    // A missing file has an empty canonical path; without the first test two missing files would
    // count as the same.
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}

bool copy_file_keeping_time(const QString &source, const QString &target)
{
    return copy_file_over(source, target) == TransferResult::done;
}

bool copy_or_move_file_to_folder(bool move, const QString &file, const QString &folder, bool unique,
                                 bool create, QString &target)
{
    if (folder.isEmpty()) {
        show_message(t_ne_zadana_papka_dlya_kopirovaniya);
        return false;
    }
    if (create && !create_folder_for_writing(folder))
        return false;
    target = compose_target_path(folder, file, unique);
    return move ? move_file_into_place(file, target, nullptr) == TransferResult::done
                : copy_file_keeping_time(file, target);
}

bool copy_file_to_folder(bool move, const QString &file, const QString &folder, QString &target)
{
    return copy_or_move_file_to_folder(move, file, folder, true, true, target);
}

// Unlike copy_or_move_file_to_folder this one only copies, and both extra texts serve just the
// folder creation, so they go unused when create is false.
bool copy_file_creating_folder(const QString &file, const QString &folder, bool unique, bool create,
                               const QString &ignored, const QString &caller_text, QString &target)
{
    if (folder.isEmpty()) {
        show_message(t_ne_zadana_papka_dlya_kopirovaniya);
        return false;
    }
    if (create && !create_folder_with_message(folder, ignored, caller_text))
        return false;
    target = compose_target_path(folder, file, unique);
    return copy_file_keeping_time(file, target);
}

bool copy_file_to_new_folder(const QString &file, const QString &folder, bool unique, QString &target)
{
    // Despite the name, create is false: no folder creation is requested here.
    return copy_file_creating_folder(file, folder, unique, false, QString(), QString(), target);
}
