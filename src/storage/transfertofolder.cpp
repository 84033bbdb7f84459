#include "storage/transfertofolder.h"

#include <QStringList>

#include "model/pathnames.h"
#include "model/textutils.h"
#include "storage/folderlisting.h"
#include "storage/nativepaths.h"

namespace {

constexpr int name_attempts = 10000;

// Copies or moves source into the folder under the first free name after plain. Another program
// may take the free name between the look and the transfer: the transfer then refuses, and the
// next free name is tried.
TransferResult transfer_under_free_name(bool move, const QString &source, const QString &folder,
                                        const QString &plain, FolderNameKeys &names,
                                        TransferProgress *progress, QString &target)
{
    for (int attempt = 0; attempt < name_attempts; ++attempt) {
        const QString name = names.free_name(plain);
        target = as_folder_text(folder) + name;
        const TransferResult result = move ? move_file_into_place(source, target, progress)
                                           : copy_file_into_place(source, target, progress);
        if (result != TransferResult::exists) {
            if (result == TransferResult::done)
                names.add(name);
            return result;
        }
        // The name was taken behind our back: the next free one.
        names.add(name);
    }
    return TransferResult::failed;
}

} // namespace

QString copy_target_name(const QString &source)
{
    return upper_text(name_part_of(clean_path(source)));
}

FolderNameKeys::FolderNameKeys(const QString &folder)
{
    // Read as the listings read, so that a name that is no valid text clashes too.
    for (const FolderEntryName &entry : folder_entry_names(folder))
        add(entry.name);
}

bool FolderNameKeys::contains(const QString &name) const
{
    return keys.contains(upper_text(name));
}

void FolderNameKeys::add(const QString &name)
{
    keys.insert(upper_text(name));
}

QString FolderNameKeys::free_name(const QString &name) const
{
    if (!contains(name))
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    for (int n = 1;; ++n) {
        const QString candidate = base + QLatin1Char('_') + QString::number(n) + extension;
        if (!contains(candidate))
            return candidate;
    }
}

TransferResult transfer_file_to_folder(bool move, const QString &source, const QString &folder,
                                       FolderNameKeys &names, TransferProgress *progress, QString &target)
{
    return transfer_under_free_name(move, source, folder, copy_target_name(source), names, progress, target);
}

TransferResult transfer_file_to_folder(bool move, const QString &source, const QString &folder,
                                       const QString &name, FolderNameKeys &names, TransferProgress *progress,
                                       QString &target)
{
    return transfer_under_free_name(move, source, folder, name, names, progress, target);
}

QString copy_file_without_replacing(const QString &source, const QString &folder, const QString &name)
{
    if (name.isEmpty() || !is_file_on_disk(source))
        return QString();
    FolderNameKeys names(folder);
    QString target;
    return transfer_under_free_name(false, source, folder, name, names, nullptr, target)
            == TransferResult::done
        ? target
        : QString();
}
