/*
 * Finds the program's help file and opens it in its associated program. find_help_file tries two
 * folders through find_help_in_folder, which builds a path and lets try_help_extensions test the
 * extensions with existing_file_in_any_case. The outcome stays in the globals help_file_path and
 * help_folder_name. open_help_file does no searching and reads help_file_path, so a search has to
 * run first.
 */
#include "services/helpfile.h"

#include <QDir>
#include <QFileInfo>

#include "model/messagebox.h"
#include "model/programconstants.h"
#include "model/textutils.h"
#include "services/shellopen.h"
#include "storage/albumfolders.h"
#include "storage/archivefiles.h"
#include "storage/pathtexts.h"

const QStringList help_extensions{QStringLiteral("htm"), QStringLiteral("mht"), QStringLiteral("rtf"),
                                  QStringLiteral("doc"), QStringLiteral("hlp")};
const QStringList help_folder_names{QStringLiteral("СПРАВКА"), QStringLiteral("HELP")};

QString help_file_path;

QString existing_file_in_any_case(const QString &path)
{
    if (QFileInfo(path).isFile())
        return path;
    const QString folder = folder_part_of(path);
    const QString name = name_part_of(path);
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    // The exact path failed, so the folder is read and the first entry that differs only in case
    // wins.
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + entry;
    return QString();
}

namespace {

QString without_trailing_slash(QString folder)
{
    // Stops at one character, so that the root "/" does not become an empty path.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

} // namespace

QString compose_help_file_name(const QString &name)
{
    const QString folder = folder_part_of(name);
    const QString file = name_part_of(name);
    // The last dot counts: "a.b.htm" splits into "a.b" and "htm".
    const int dot = int(file.lastIndexOf(QLatin1Char('.')));
    if (dot < 0)
        return folder + file;
    return folder + file.left(dot) + QLatin1Char('.') + file.mid(dot + 1);
}

QString try_help_extensions(const QString &path_without_extension)
{
    QString candidate;
    // The list order is the preference: an "htm" file hides an "rtf" of the same name.
    for (const QString &extension : help_extensions) {
        candidate = path_without_extension + QLatin1Char('.') + extension;
        const QString found = existing_file_in_any_case(candidate);
        if (!found.isEmpty())
            return found;
    }
    return candidate;
}

bool find_help_in_folder(const QString &name, const QString &folder)
{
    const QString base = file_name_of_path(name);
    // The folder in the case it exists in (a "Справка" folder is the "СПРАВКА" one).
    const QString real_folder = child_folder(default_work_folder(), folder);
    // Set even when no file turns up, so after two failed folders it names the second.
    help_folder_name = name_part_of(without_trailing_slash(real_folder));
    const QString path = collapse_doubled_char(real_folder + base, QLatin1Char('/'));
    help_file_path = try_help_extensions(path);
    return QFileInfo(help_file_path).isFile();
}

void find_help_file(const QString &name)
{
    if (!find_help_in_folder(name, help_folder_names[0]))
        find_help_in_folder(name, help_folder_names[1]);
}

bool open_help_file()
{
    // Tested again here because the file may have gone since the search, or the path may be a
    // candidate that never existed.
    if (help_file_path.isEmpty() || !QFileInfo(help_file_path).isFile()) {
        show_message(
            QStringLiteral("Не найден файл справки \"%1\".\n\nОн должен лежать в папке %2 или %3\nпапки %4")
                .arg(file_name_of_path(help_file_name), help_folder_names[0], help_folder_names[1],
                     default_work_folder()));
        return false;
    }
    return shell_open_file(help_file_path);
}
