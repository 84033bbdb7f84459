/*
 * Builds and takes apart path texts: extensions, sibling names, numbered free names and folder
 * names. Most of it is pure text work on the helpers of model/pathnames.h. Only unique_file_name
 * looks for entries on disk, and the drive functions compare against the list of mounted volumes.
 */
#include "storage/pathtexts.h"

#include "model/textutils.h"
#include "storage/drives.h"
#include "storage/nativepaths.h"

namespace {
const QChar slash = QLatin1Char('/');
} // namespace

QString upper_extension_of_path(const QString &path)
{
    const qsizetype dot = last_dot_of_name(path);
    if (dot < 0)
        return QString();
    if (dot == path.size() - 1)
        return QStringLiteral(".");
    return upper_text(path.mid(dot + 1));
}

// The name comes without an extension, because that of path is added to it.
QString sibling_path_with_name(const QString &path, const QString &name)
{
    return clean_path(folder_part_of(path) + name + dotted_extension_of(path));
}

QString path_with_sph_extension(const QString &path)
{
    return folder_part_of(path) + file_name_of_path(path) + QStringLiteral(".SPH");
}

// Without check the path itself is never tried, so the result always carries a number. If
// photo.jpg and photo_1.jpg exist, photo_2.jpg is returned.
QString unique_file_name(const QString &path, bool check)
{
    // Looked for by the real names: a copy named after a file whose name is no valid text keeps
    // that file's bytes, which the shown text would not find.
    if (check && !entry_exists_on_disk(path))
        return path;
    const QString base = clean_path(folder_part_of(path) + file_name_of_path(path));
    const QString ext = dotted_extension_of(path);
    for (int n = 1;; ++n) {
        const QString candidate = base + QLatin1Char('_') + QString::number(n) + ext;
        if (!entry_exists_on_disk(candidate))
            return candidate;
    }
}

QString trim_folder_path(const QString &path)
{
    // The root "/" stays itself, as a drive root does.
    QString p = path;
    while (p.size() > 1 && p.endsWith(slash))
        p.chop(1);
    return p;
}

QString last_folder_name(const QString &path)
{
    QString p = normalize_path(path);
    // The root shrinks to an empty text here, which then has no separator and gives an empty name.
    while (p.endsWith(slash))
        p.chop(1);
    const qsizetype i = p.lastIndexOf(slash);
    return i < 0 ? QString() : p.mid(i + 1);
}

bool is_drive_root(const QString &folder)
{
    // Brought to the folder form first, since the roots are compared as whole texts.
    const QString f = as_folder_text(folder);
    for (const MountedVolume &v : mounted_volumes())
        if (v.root == f)
            return true;
    return false;
}

QString folder_display_name(const QString &folder)
{
    QString p = clean_path(folder);
    while (p.endsWith(slash))
        p.chop(1);
    const qsizetype i = p.lastIndexOf(slash);
    const QString name = i < 0 ? QString() : p.mid(i + 1);
    // Only a mounted root is shown as its own text; another path without a name stays empty.
    if (name.isEmpty() && is_drive_root(folder))
        return as_folder_text(folder);
    return name;
}

QString drive_root_of(const QString &path)
{
    return volume_root_of(path, mounted_volumes());
}
