/*
 * Carries what the file service's pages ask for to the window that owns them. Two thin adapters
 * hold a reference to the same window: one answers the lists, copy, reference and connect pages,
 * the other the service pages. Most calls pass straight on to the window or one of its pages. File
 * lists leave as copied entries, and searches and editors are opened through the shell's window
 * openers. The adapters keep no state of their own, so both see each change to the window at once.
 */
#include "fileservice/fileservicehosts.h"

#include <QFileInfo>
#include <QToolButton>

#include "editing/connecting/batchconnection.h"
#include "editing/connecting/missingfiles.h"
#include "fileservice/connect/connectpage.h"
#include "fileservice/copypage/copypage.h"
#include "fileservice/fileservicesearchpage.h"
#include "fileservice/fileservicewindow.h"
#include "fileservice/listspage/listspage.h"
#include "fileservice/searchanswers.h"
#include "fileservice/servicepages/smallphotospage.h"
#include "fileservice/servicepages/startupphoto.h"
#include "model/listnumbers.h"
#include "shell/commandwindows.h"
#include "shell/windows/grapheditorwindows.h"
#include "shell/windows/listeditwindows.h"
#include "shell/windows/shellwindows.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int search_mode_one_row = 0;

} // namespace

// Entry i of the result is entry i of the list, and the name that sef_get also yields is dropped.
// The result is a snapshot: it does not follow the list when the window fills it anew. A count of
// 0 gives an empty vector; the cast before reserve relies on the count not being negative.
std::vector<FileServiceEntry> sef_entries(const SEF &list)
{
    std::vector<FileServiceEntry> files;
    files.reserve(std::size_t(list.count));
    for (int i = 0; i < list.count; ++i) {
        FileServiceEntry entry;
        QString name;
        entry.kind = sef_get(list, i, entry.list, entry.row, entry.path, name);
        files.push_back(entry);
    }
    return files;
}

// The host keeps a plain reference to the window, so it must not be used once the window is gone.
std::unique_ptr<ConnectPageHost> make_page_host(TForm_SE_files &window)
{
    return std::make_unique<FileServiceWindowHost>(window);
}

std::unique_ptr<ServicePagesHost> make_service_pages_host(TForm_SE_files &window)
{
    return std::make_unique<ServicePagesWindowHost>(window);
}

// ---- The lists page, the copy page and the reference tab

void FileServiceWindowHost::set_file_service_mode(int mode)
{
    window.set_file_service_mode(mode);
}

void FileServiceWindowHost::set_page_area_visible(bool visible)
{
    // The flag runs the other way round: a visible page area is 0, a hidden one is 1.
    window.show_picture_panel(visible ? 0 : 1);
}

void FileServiceWindowHost::reapply_album_kind()
{
    window.reapply_album_kind();
}

// Only records the change; the flag lies in the same service_state that save_startup_photo hands
// on.
void FileServiceWindowHost::mark_startup_photo_changed()
{
    window.service_state.startup_photo_changed = true;
}

void FileServiceWindowHost::save_startup_photo()
{
    ::save_startup_photo(window.service_state);
}

// Gives the connect page's own list, not a copy: the caller sees later changes and must not keep
// the reference longer than the page lives.
const LIST_BOX &FileServiceWindowHost::auto_reference_rows() const
{
    return window.connect_page->auto_reference_rows;
}

void FileServiceWindowHost::clear_auto_reference_list()
{
    window.connect_page->clear_auto_ref_list();
}

void FileServiceWindowHost::show_row_file(int list, int row, int mode)
{
    window.show_row_file(list, row, mode);
}

QString FileServiceWindowHost::files_tab_folder() const
{
    return window.current_folder;
}

int FileServiceWindowHost::files_tab_subfolder_count() const
{
    return int(window.subfolder_paths.size());
}

bool FileServiceWindowHost::search_results_shown() const
{
    return window.content_kind == strip_search_results;
}

bool FileServiceWindowHost::user_folder_button_pressed() const
{
    return window.search_page->SB_FOLDER_Desctop->isChecked() || window.search_page->SB_user->isChecked();
}

std::vector<FileServiceEntry> FileServiceWindowHost::shown_files() const
{
    // The filtered list is what the strip shows, found rows included while they are shown.
    return sef_entries(window.file_lists[sef_filtered_list]);
}

// Not const, unlike shown_files: the marks are collected into the marked list first, and only then
// copied out.
std::vector<FileServiceEntry> FileServiceWindowHost::marked_files()
{
    window.collect_marked_files();
    return sef_entries(window.file_lists[sef_marked_list]);
}

void FileServiceWindowHost::mark_all_files()
{
    window.SBF_select_allClick();
}

void FileServiceWindowHost::files_tab_folder_changed()
{
    // With no folder chosen there is nothing to refresh, so the call does nothing.
    if (!window.current_folder.isEmpty())
        window.files_tab_folder_changed();
}

void FileServiceWindowHost::go_to_folder(const QString &folder)
{
    window.go_to_folder(folder);
}

void FileServiceWindowHost::remember_folder(const QString &folder)
{
    window.remember_folder(folder, 1);
}

void FileServiceWindowHost::find_file_for_copy_target()
{
    // The catalogue text may hold a line break; a window caption needs one line, so "a\nb" becomes
    // "a b" in this local copy.
    QString caption = t_poisk_papki_s_fajlom;
    caption.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The search gets a bare pointer to the answer object, which the window goes on owning.
    // Nothing is returned here: the result has to come through that object.
    shell_windows().find_open(search_owner_file_service, search_scope_file_lists, search_mode_one_row, 0,
                              window.search_result_set, window.copy_target_answer.get(), QString(), caption);
}

// ---- The service pages

void ServicePagesWindowHost::set_file_service_mode(int mode)
{
    window.set_file_service_mode(mode);
}

void ServicePagesWindowHost::show_service_page(ServicePage page)
{
    window.show_service_page(page);
}

void ServicePagesWindowHost::show_list_and_row(int list, int row)
{
    window.lists_page->show_list_on_lists_page(list, row);
}

void ServicePagesWindowHost::show_current_row()
{
    window.lists_page->show_current_row();
}

void ServicePagesWindowHost::show_picture_panel(int flag)
{
    window.show_picture_panel(flag);
}

void ServicePagesWindowHost::show_startup_photo_view()
{
    window.lists_page->show_startup_photo_view();
    window.lists_page->update_startup_photo_hint();
}

ImageView *ServicePagesWindowHost::lists_page_view()
{
    return window.lists_page->IEV_LE;
}

void ServicePagesWindowHost::set_title_main_photo()
{
    // The lists page chooses the main photo of its own row: for the moment that is the title row.
    FileServiceState &state = window.state;
    // The click handler takes no arguments, so the row it works on is swapped in the shared state
    // and put back afterwards. From list 3, row 12 it becomes title_list, row 0 for the call, then
    // 3 and 12 again. An early return in between would leave the page on the title row.
    const int list = state.lists_page_list;
    const int row = state.lists_page_row;
    state.lists_page_list = title_list;
    state.lists_page_row = 0;
    window.lists_page->SBL_set_main_photoClick();
    state.lists_page_list = list;
    state.lists_page_row = row;
}

// Service pages cannot choose the mode: it is fixed at -1, while the other host passes on its
// caller's.
void ServicePagesWindowHost::show_row_file(int list, int row)
{
    window.show_row_file(list, row, -1);
}

void ServicePagesWindowHost::find_missing_small_photos()
{
    // A connector the window already holds is used first. Otherwise one is made for the current
    // file path and lives only until this call ends.
    if (window.batch_connector) {
        write_missing_small_photos(*window.small_photos_page, *window.batch_connector);
        return;
    }
    FileBatchConnector own(window.state.current_file_path);
    write_missing_small_photos(*window.small_photos_page, own);
}

// The leading :: reaches the free function of the same name; without it this method would call
// itself without end.
void ServicePagesWindowHost::find_missing_files()
{
    ::find_missing_files();
    // Rows of vanished files may have gone: the strip shows the files as they are now.
    if (!window.current_folder.isEmpty())
        window.files_tab_folder_changed();
}

// The date goes on by reference, so the editor works on the caller's own object.
bool ServicePagesWindowHost::edit_date(VIC2_DATE &date, bool with_time, int name_mode)
{
    // The date editor is the list editing part's; the opener reaches it.
    return list_edit_windows().edit_date(date, with_time, name_mode, t_data);
}

bool ServicePagesWindowHost::edit_all_dates(int list, int row)
{
    return list_edit_windows().edit_all_dates(list, row, QString());
}

// from_clipboard goes to the dialog and also picks its caption, so the two cannot disagree.
bool ServicePagesWindowHost::crop_main_photo(int list, int row, ImageView *view, bool from_clipboard)
{
    // The crop dialog is the list editing part's; the opener reaches it.
    return list_edit_windows().crop_main_photo_from(
        list, row, view, from_clipboard, from_clipboard ? t_osnovnoe_foto_iz_bufera_obmena : t_vyrezat_osnovnoe_foto);
}

void ServicePagesWindowHost::edit_list_items(LBIEMV &widget)
{
    graphic_editor_windows().ge_edit_list_items(0, widget, nullptr, t_redaktirovat_osnovnoe_foto);
}
