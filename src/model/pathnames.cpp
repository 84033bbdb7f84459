#include "model/pathnames.h"

#include "model/textutils.h"

namespace {
const QChar slash = QLatin1Char('/');
} // namespace

qsizetype last_dot_of_name(const QString &path)
{
    const qsizetype name_start = path.lastIndexOf(slash) + 1;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot >= name_start ? dot : -1;
}

QString clean_path(const QString &path)
{
    return collapse_doubled_char(path, slash);
}

QString folder_name_of(const QString &folder)
{
    QString f = clean_path(folder);
    while (f.size() > 1 && f.endsWith(slash))
        f.chop(1);
    return name_part_of(f);
}

QString folder_part_of(const QString &path)
{
    const qsizetype i = path.lastIndexOf(slash);
    return i < 0 ? QString() : path.left(i + 1);
}

QString name_part_of(const QString &path)
{
    return path.mid(path.lastIndexOf(slash) + 1);
}

QString file_name_of_path(const QString &path)
{
    const QString name = name_part_of(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString dotted_extension_of(const QString &path)
{
    const qsizetype dot = last_dot_of_name(path);
    return dot < 0 ? QString() : path.mid(dot);
}

QString as_folder_text(const QString &folder)
{
    return clean_path(folder + slash);
}

QString folder_key(const QString &folder)
{
    return normalize_path(as_folder_text(folder));
}

bool path_has_eim_extension(const QString &path)
{
    // Asked of every photo row after each read and before each write, so only the last four
    // characters are looked at: a name ending in ".EIM" has its last dot there, after any slash.
    // Nothing but 'M' and 'm' folds to 'm': most names are told by their last letter alone.
    const qsizetype size = path.size();
    return size >= 4 && (path[size - 1] == QLatin1Char('M') || path[size - 1] == QLatin1Char('m'))
        && path[size - 4] == QLatin1Char('.')
        && QStringView(path).last(3).compare(QLatin1String("EIM"), Qt::CaseInsensitive) == 0;
}

bool is_eim_file(const QString &path)
{
    return path_has_eim_extension(path);
}

QString joined_path(const QString &folder, const QString &rest)
{
    if (folder.isEmpty())
        return rest;
    // One allocation: a folder listing joins one path per file.
    const bool separated = folder.endsWith(slash);
    QString path;
    path.reserve(folder.size() + rest.size() + (separated ? 0 : 1));
    path.append(folder);
    if (!separated)
        path.append(slash);
    path.append(rest);
    return path;
}

bool lies_under_folder(const QString &folder, const QString &path)
{
    return folder.startsWith(slash) && path_is_under_folder(folder, path) != 0;
}

QString path_below_folder(const QString &folder, const QString &clean)
{
    return clean.mid(as_folder_text(folder).size());
}

int path_is_under_folder(const QString &folder, const QString &path)
{
    const QString f = normalize_path(folder + slash);
    const QString p = normalize_path(path + slash);
    if (f.startsWith(slash))
        return !f.isEmpty() && p.startsWith(f) ? 1 : 0;
    // A bare folder name: any occurrence that starts a component.
    for (qsizetype i = p.indexOf(f); i >= 0; i = p.indexOf(f, i + 1))
        if (i == 0 || p[i - 1] == slash)
            return int(i + 1);
    return 0;
}
