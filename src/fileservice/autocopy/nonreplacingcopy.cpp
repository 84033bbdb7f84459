#include "fileservice/autocopy/nonreplacingcopy.h"

#include <QFileInfo>

#include "fileservice/copypage/filetransfer.h"
#include "model/pathnames.h"

namespace {

constexpr int name_attempts = 1000;

} // namespace

QString free_name_in_folder(const QString &folder, const QString &name)
{
    return FolderNameKeys(folder).free_name(name);
}

QString copy_file_without_replacing(const QString &source, const QString &folder, const QString &name)
{
    if (name.isEmpty() || !QFileInfo(source).isFile())
        return QString();
    const QString base = as_folder_text(folder);
    // Another program may take the free name between the look and the copy: the copy then
    // refuses, and the next free name is tried.
    for (int attempt = 0; attempt < name_attempts; ++attempt) {
        const QString target = base + free_name_in_folder(base, name);
        switch (copy_file_into_place(source, target, nullptr)) {
        case TransferResult::done:
            return target;
        case TransferResult::exists:
            continue;
        default:
            return QString();
        }
    }
    return QString();
}
