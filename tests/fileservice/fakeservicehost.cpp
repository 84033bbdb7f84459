/*
 * Plays the files tab in memory: a real folder is read into a list of entries, the marks and the
 * current file are indexes into that list, and the clicked file is mirrored into the shared state.
 * Showing a folder comes first, since it rebuilds the list and drops the marks. Connecting,
 * renumbering and removing files keep entries and indexes in step, while requests such as saving
 * the startup photo are just logged for tests to check.
 */
#include "fakeservicehost.h"

#include <QDir>

#include <algorithm>

#include "model/inexactdate.h"
#include "storage/attachedfileindex.h"
#include "storage/filekinds.h"

FakeServiceHost::FakeServiceHost(FileServiceState &state)
    : state(state)
{
}

void FakeServiceHost::show_folder(const QString &path)
{
    // The closing slash lets a file name be appended directly to make its path.
    folder = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    files.clear();
    marks.clear();
    current = -1;
    state.current_file_path.clear();
    state.current_file_list = 0;
    state.current_file_row = 0;
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString &name : names) {
        FileServiceEntry entry;
        entry.path = folder + name;
        entry.kind = file_kind_of_path(entry.path);
        // Files with a kind below 1 are left out, so an index into files can differ from the place
        // in the folder listing.
        if (entry.kind < 1)
            continue;
        // A file found in the index takes its list number as its kind, replacing the one worked
        // out from the path.
        if (find_attached_file(entry.path, entry.kind, entry.list, entry.row, false) != 0)
            entry.kind = entry.list;
        files.push_back(entry);
    }
}

bool FakeServiceHost::mark(const QString &name)
{
    // The marks go even when the name is not found; current and the state then keep the earlier
    // file.
    marks.clear();
    // The slash in front makes the whole name match: "a.jpg" does not pick "aa.jpg".
    for (int i = 0; i < int(files.size()); ++i)
        if (files[std::size_t(i)].path.endsWith(QLatin1Char('/') + name)) {
            marks.push_back(i);
            current = i;
            state.current_file_path = files[std::size_t(i)].path;
            state.current_file_list = files[std::size_t(i)].list;
            state.current_file_row = files[std::size_t(i)].row;
            return true;
        }
    return false;
}

// Adds to the marks without moving current, so the state goes on naming the file marked before.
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
    // One count is added per call, so a test sees both how often the marks were asked for and how
    // many there were.
    marked_counts.append(int(marked.size()));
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
    // Reading the folder again also drops the marks and the current file.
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

// ---- The strip as the connect page changes it

void FakeServiceHost::strip_handle_click()
{
    calls.append(QStringLiteral("strip_click"));
    // The state is refilled from the entry at current; with current at -1, as after that file's
    // removal, it is emptied instead.
    if (current >= 0 && current < int(files.size())) {
        const FileServiceEntry &entry = files[std::size_t(current)];
        state.current_file_path = entry.path;
        state.current_file_list = entry.list;
        state.current_file_row = entry.row;
    } else {
        state.current_file_path.clear();
        state.current_file_list = 0;
        state.current_file_row = 0;
    }
}

// Mode 1 selects the given index alone and mode 2 selects nothing. Mode 3 keeps the marks if
// current is among them and otherwise marks current alone: marks 0 and 2 with current 1 become
// just 1. Click handling runs afterwards in every case, even when an index out of range changed
// nothing.
void FakeServiceHost::reselect_in_strip(int mode, int index)
{
    calls.append(QStringLiteral("reselect %1").arg(mode));
    if (mode == 1 && index >= 0 && index < int(files.size())) {
        current = index;
        marks = {index};
    } else if (mode == 2) {
        current = -1;
        marks.clear();
    } else if (mode == 3 && current >= 0 && current < int(files.size())) {
        if (std::find(marks.begin(), marks.end(), current) == marks.end())
            marks = {current};
    }
    // A callback, when set, runs in place of the plain handling, not in addition to it.
    if (on_strip_click)
        on_strip_click();
    else
        strip_handle_click();
}

bool FakeServiceHost::show_file_connected(const QString &path, int list, int row)
{
    for (FileServiceEntry &entry : files)
        if (entry.path == path) {
            entry.list = list;
            entry.row = row;
            // The kind follows the list, as it does for attached files when a folder is shown.
            entry.kind = list;
            return true;
        }
    return false;
}

// With row 3 deleted, an entry at row 3 becomes unconnected and gets its kind from its path again,
// row 5 becomes 4 and row 2 stays. Entries of other lists are not touched, and the state keeps its
// old row until the next click.
void FakeServiceHost::renumber_file_lists_after_delete(int list, int row)
{
    calls.append(QStringLiteral("renumber %1 %2").arg(list).arg(row));
    for (FileServiceEntry &entry : files) {
        if (entry.list != list)
            continue;
        if (entry.row == row) {
            entry.list = 0;
            entry.row = 0;
            entry.kind = file_kind_of_path(entry.path);
        } else if (entry.row > row) {
            --entry.row;
        }
    }
}

void FakeServiceHost::remove_file_from_lists(const QString &path)
{
    calls.append(QStringLiteral("removed ") + path);
    for (int i = 0; i < int(files.size()); ++i) {
        if (files[std::size_t(i)].path != path)
            continue;
        files.erase(files.begin() + i);
        std::vector<int> kept;
        // Marks are indexes, so those behind the removed file move down by one: removing index 1
        // from marks 0, 1, 3 leaves 0, 2.
        for (const int m : marks)
            if (m != i)
                kept.push_back(m > i ? m - 1 : m);
        marks = kept;
        if (current == i)
            current = -1;
        else if (current > i)
            --current;
        return;
    }
}

void FakeServiceHost::set_current_entry_text(const QString &text)
{
    calls.append(QStringLiteral("entry_text ") + text);
}

void FakeServiceHost::refresh_strip_entry(const QString &path, int list, int row)
{
    calls.append(QStringLiteral("refresh_entry %1 %2 %3").arg(path).arg(list).arg(row));
}

bool FakeServiceHost::edit_date(VIC2_DATE &date, bool with_time, int name_mode)
{
    calls.append(QStringLiteral("edit_date %1 %2").arg(with_time ? 1 : 0).arg(name_mode));
    // The date changes only if one was supplied; a positive answer without it returns true and
    // leaves the date as it was.
    if (date_answer && date_to_give)
        date = *date_to_give;
    return date_answer;
}

bool FakeServiceHost::rotate_file(const QString &path, QString &written)
{
    calls.append(QStringLiteral("rotate_file ") + path);
    // The path is handed back even when the answer is a refusal; the variant for a photo row hands
    // back an empty one.
    written = path;
    return rotate_answer;
}

bool FakeServiceHost::rotate_row_image(int photo_row, QString &written)
{
    calls.append(QStringLiteral("rotate_row %1").arg(photo_row));
    written.clear();
    return rotate_answer;
}

bool FakeServiceHost::rotate_file_set(const QStringList &paths, const std::vector<int> &)
{
    calls.append(QStringLiteral("rotate_set %1").arg(paths.size()));
    return rotate_answer;
}
