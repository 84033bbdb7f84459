#include "fakeservicehost.h"

#include <QDir>

#include "storage/attachedfileindex.h"
#include "storage/filekinds.h"

FakeServiceHost::FakeServiceHost(FileServiceState &state)
    : state(state)
{
}

void FakeServiceHost::show_folder(const QString &path)
{
    folder = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    files.clear();
    marks.clear();
    state.current_file_path.clear();
    state.current_file_list = 0;
    state.current_file_row = 0;
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString &name : names) {
        FileServiceEntry entry;
        entry.path = folder + name;
        entry.kind = file_kind_of_path(entry.path);
        if (entry.kind < 1)
            continue;
        if (find_attached_file(entry.path, entry.kind, entry.list, entry.row, false) != 0)
            entry.kind = entry.list;
        files.push_back(entry);
    }
}

bool FakeServiceHost::mark(const QString &name)
{
    marks.clear();
    for (int i = 0; i < int(files.size()); ++i)
        if (files[std::size_t(i)].path.endsWith(QLatin1Char('/') + name)) {
            marks.push_back(i);
            state.current_file_path = files[std::size_t(i)].path;
            state.current_file_list = files[std::size_t(i)].list;
            state.current_file_row = files[std::size_t(i)].row;
            return true;
        }
    return false;
}

void FakeServiceHost::mark_also(const QString &name)
{
    for (int i = 0; i < int(files.size()); ++i)
        if (files[std::size_t(i)].path.endsWith(QLatin1Char('/') + name))
            marks.push_back(i);
}

void FakeServiceHost::set_file_service_mode(int mode)
{
    state.file_service_mode = mode;
    modes.append(mode);
}

void FakeServiceHost::set_page_area_visible(bool visible)
{
    calls.append(QStringLiteral("page_area %1").arg(visible ? 1 : 0));
}

void FakeServiceHost::reapply_album_kind()
{
    calls.append(QStringLiteral("album_kind"));
}

void FakeServiceHost::mark_startup_photo_changed()
{
    calls.append(QStringLiteral("startup_changed"));
}

void FakeServiceHost::save_startup_photo()
{
    calls.append(QStringLiteral("startup_saved"));
}

void FakeServiceHost::clear_auto_reference_list()
{
    automatic_rows.clear();
    calls.append(QStringLiteral("auto_cleared"));
}

void FakeServiceHost::show_row_file(int list, int row, int mode)
{
    calls.append(QStringLiteral("show_row_file %1 %2 %3").arg(list).arg(row).arg(mode));
}

int FakeServiceHost::files_tab_subfolder_count() const
{
    return int(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

std::vector<FileServiceEntry> FakeServiceHost::marked_files()
{
    std::vector<FileServiceEntry> marked;
    for (const int i : marks)
        marked.push_back(files[std::size_t(i)]);
    return marked;
}

void FakeServiceHost::mark_all_files()
{
    marks.clear();
    for (int i = 0; i < int(files.size()); ++i)
        marks.push_back(i);
}

void FakeServiceHost::files_tab_folder_changed()
{
    calls.append(QStringLiteral("folder_changed"));
    show_folder(folder);
}

void FakeServiceHost::go_to_folder(const QString &path)
{
    calls.append(QStringLiteral("go_to_folder ") + path);
}

void FakeServiceHost::remember_folder(const QString &path)
{
    calls.append(QStringLiteral("remember_folder ") + path);
}

void FakeServiceHost::find_file_for_copy_target()
{
    calls.append(QStringLiteral("find_target"));
}
