/*
 * Keeps the connect page's panel in step with the strip: which buttons work and what they say, the
 * name and date fields, and the picture with its tools. One refresh reads the marked files and the
 * shared state of the current file, where list 0 means not connected, and derives everything else
 * from them. The path of the photo on view is remembered so that a refresh does not load it again;
 * code that changes the picture file clears that path first and then has the strip reselect its
 * entry, which leads back to the refresh. Edits of a title or a date go straight into the
 * archive's rows and mark it changed.
 */
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

#include "editing/connecting/fileregistration.h"
#include "fileservice/connect/connectpage.h"
#include "imageviews/exif/exifread.h"
#include "imageviews/exif/imageinfotext.h"
#include "imageviews/imageview.h"
#include "imageviews/itemicon.h"
#include "imageviews/picturecontrol.h"
#include "imageviews/pictureloading.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "imageviews/viewclear.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/programconstants.h"
#include "model/rowdates.h"
#include "model/textutils.h"
#include "model/waitwindow.h"
#include "shell/windows/connectwindows.h"
#include "storage/archivepaths.h"
#include "storage/filekinds.h"
#include "storage/holdablepaths.h"
#include "storage/realfolders.h"
#include "texts/catalogue_texts.h"

// The connect page's panel for the current or the marked files: name, date, picture, the
// captions of the file buttons, and the picture tools.

namespace {

constexpr int button_name_length = 28;
// Stands for "no action": the refresh trims captions and hides a file button whose caption comes
// out blank.
const QString empty_caption = QString(14, QLatin1Char(' '));

QString button_name(const QString &name)
{
    return shorten_with_ellipsis(name, button_name_length);
}

QString disconnect_one_caption(const QString &name)
{
    return t_otklyuchit_fajl_2 + button_name(name) + t_ot_alboma_3;
}

} // namespace

// The field's change handler returns at once while quiet is above zero, so filling in a title is
// not taken for the user renaming the row. A counter rather than a flag lets such calls nest.
void ConnectPage::set_name_quietly(const QString &text)
{
    ++quiet;
    Edit_SRC_name->setText(text);
    --quiet;
}

// Starts from an empty set on each call, so nothing of an earlier collection remains. With three
// marked files of which one is not connected, set receives two rows and others becomes 1.
int ConnectPage::collect_marked_connected(LIST_BOX &set, int &others)
{
    set.clear();
    others = 0;
    for (const FileServiceEntry &entry : host.marked_files()) {
        if (entry.list != 0)
            set.add(entry.list, entry.row);
        else
            ++others;
    }
    return set.count();
}

// The order matters: the name is settled before the captions that use it, the picture is loaded
// before the date text that may use its parameters, and the case of no marked file comes near the
// end because it overrides what was set before it.
void ConnectPage::update_connect_panel()
{
    const std::vector<FileServiceEntry> marked = host.marked_files();
    const int n = int(marked.size());
    int connected = 0;
    for (const FileServiceEntry &entry : marked)
        connected += entry.list != 0 ? 1 : 0;
    // The test for connected above zero keeps an empty marking (0 of 0) from counting as all
    // connected; the marked.front() further down relies on that.
    const bool all_marked_connected = connected > 0 && connected == n;
    const bool single = !state.current_file_path.isEmpty() && n == 1;
    const bool single_connected = single && state.current_file_list != 0;
    // A connected file's kind is the list its row is in, whatever its path suggests; the path
    // decides only for a file without a row.
    const int kind
        = state.current_file_list != 0 ? state.current_file_list : file_kind_of_path(state.current_file_path);
    // A file the information file cannot hold the path of is refused by every run: it leaves
    // nothing to connect.
    // Each folder's place is read once for all the shown files.
    const auto connectable = [](const std::vector<FileServiceEntry> &entries) {
        AlbumNamedPaths names;
        return std::any_of(entries.begin(), entries.end(), [&](const FileServiceEntry &entry) {
            return entry.list == 0 && archive_can_hold_path(current_archive(), entry.path, names);
        });
    };

    Panel_in_base_NameDate->setVisible(all_marked_connected);
    SB_ADD_set_date->setEnabled(all_marked_connected);
    Edit_SRC_name->setVisible(single_connected);

    // One marked file does not narrow the button: with one marked out of ten shown, all ten are
    // searched for something to connect. From two marked files on, only those count. The caption
    // set further down switches at the same number.
    SB_ADD_all->setEnabled(n < 2 ? connectable(host.shown_files()) : connectable(marked));
    SB_ADD_file->setEnabled(single && state.current_file_list == 0);

    QString name;
    if (single_connected)
        name = row_title(state.current_file_list, state.current_file_row);
    else if (single)
        name = file_name_of_path(state.current_file_path);
    Label11->setText(name);
    Label11->setVisible(single && !single_connected);
    SB_ADD_file->setText(SB_ADD_file->isEnabled() ? t_podklyuchit_k_albomu_fajl + button_name(name)
                                                  : empty_caption);

    // A mixed marking offers no disconnecting: with three marked and two connected the button is
    // disabled, gets the blank caption and is then hidden.
    SB_ADD_del_from_archive->setEnabled(single_connected || (n > 0 && connected == n));
    if (!SB_ADD_del_from_archive->isEnabled() || n == 0)
        SB_ADD_del_from_archive->setText(empty_caption);
    else if (n == 1)
        SB_ADD_del_from_archive->setText(disconnect_one_caption(name));
    else
        SB_ADD_del_from_archive->setText(t_otklyuchit_fajly_2 + QString::number(n) + t_ot_alboma_2);
    // A file button with nothing to do has an empty caption: it is not shown as an empty box.
    for (QToolButton *b : {SB_ADD_file, SB_ADD_del_from_archive})
        b->setVisible(!b->text().trimmed().isEmpty());

    if (single_connected) {
        set_name_quietly(name);
        const QString line = row_first_date_line(state.current_file_list, state.current_file_row);
        SB_ADD_set_date->setText(line);
        // A row without a date shows the date described from its file beside the button, as a hint
        // for the one to be set.
        if (line.isEmpty()) {
            SB_ADD_set_date->setText(t_ustanovit_datu_4);
            Label_DateFromFile->setText(describe_file_date(state.current_file_path, nullptr, true));
            Panel_FileDate->show();
        } else {
            Panel_FileDate->hide();
        }
        SB_ADD_set_date->setEnabled(true);
    } else {
        SB_ADD_set_date->setText(QString());
        Panel_FileDate->hide();
        if (all_marked_connected) {
            // The rows are compared by their date text. Once cleared, common stays empty: a later
            // row either differs and clears it again or has no date text itself. The button then
            // offers to set one date for all.
            QString common = row_first_date_line(marked.front().list, marked.front().row);
            for (const FileServiceEntry &entry : marked)
                if (row_first_date_line(entry.list, entry.row) != common)
                    common.clear();
            SB_ADD_set_date->setText(common.isEmpty() ? t_ustanovit_dlya_vseh_datu : common);
        }
    }

    SB_ADD_all->setText(n < 2 ? t_podklyuchit_k_albomu_vse_nepodklyuchennye
                              : t_podklyuchit_k_albomu_vse_otmechennye_fajly);

    // The two lists run in parallel, index for index, for the rotate button. A photo without a row
    // in the photo list gets -1, so it is turned as a plain file.
    marked_photo_count = 0;
    rotate_set_paths.clear();
    rotate_set_rows.clear();
    for (const FileServiceEntry &entry : marked) {
        if (entry.kind != photo_list)
            continue;
        ++marked_photo_count;
        rotate_set_paths.append(entry.path);
        rotate_set_rows.push_back(entry.list == photo_list ? entry.row : -1);
    }

    if (single) {
        Panel_PicEdit->setVisible(kind == photo_list);
        SB_fGE->show();
        // Only provisional for a photo: when show_connect_picture loads one, it shows or hides
        // this button by the parameters it read.
        SB_fEXIF->show();
    } else {
        SB_fGE->hide();
        SB_fEXIF->hide();
        Panel_PicEdit->setVisible(marked_photo_count > 0);
    }
    // The editor's frame goes with its button (the EXIF button has none).
    B_B[3]->setVisible(!SB_fGE->isHidden());

    // Must run before the date text below, which uses the parameters read along with the photo.
    show_connect_picture(kind, single, state.current_file_list != 0);

    if (single && state.current_file_list == 0) {
        // The parameters are passed on only if they were read from this very file; otherwise they
        // could describe another photo.
        const bool photo = kind == photo_list && shown_picture_path == state.current_file_path;
        Label_file_DATE->setText(
            describe_file_date(state.current_file_path, photo ? &shown_picture_params : nullptr, true));
        Label_file_DATE->show();
    }

    // With nothing marked, the connect-all button may have been enabled above by the shown files,
    // and the picture may have been shown for the current file, so both are taken back here.
    if (n == 0) {
        for (QToolButton *b : {SB_ADD_all, SB_ADD_file, SB_ADD_del_from_archive, SB_ADD_set_date})
            b->setEnabled(false);
        IEV_ADD->hide();
        Panel_PicEdit->hide();
        Edit_SRC_name->hide();
    }
    lay_out_connect_file_buttons(right_panel_controls());
}

// A photo is loaded in full, another connected file gets its row's picture or the list's icon, and
// an unconnected one gets a camera preview or, failing that, the icon of its kind.
// shown_picture_path must name a file only while the view holds that file's photo.
void ConnectPage::show_connect_picture(int kind, bool single, bool connected)
{
    const QString &path = state.current_file_path;
    // With several files marked, the current one is still shown if it is a photo; for other kinds
    // the view is emptied.
    if (!single && kind != photo_list) {
        shown_picture_path.clear();
        clear_image_view(IEV_ADD);
        return;
    }
    if (kind == photo_list) {
        II_main_photo->hide();
        // The photo is already in the view: returning here saves the load and keeps the user's
        // zoom. Whoever changes the file on disk must clear shown_picture_path, or the old picture
        // stays.
        if (!shown_picture_path.isEmpty() && shown_picture_path == path) {
            IEV_ADD->show();
            return;
        }
        shown_picture_params.reset();
        // The path is recorded only after a load that ran to its end, so an aborted photo is tried
        // again at the next refresh.
        if (load_image_into_view(path, IEV_ADD) && !IEV_ADD->load_aborted()) {
            read_image_params_from_file(shown_picture_params, path);
            shown_picture_path = path;
            IEV_ADD->show();
            fit_picture();
            // For a connected file the kind is its list, so in this branch the current row is a
            // row of the photo list.
            if (connected)
                ensure_small_photo(photo_list, state.current_file_row, IEV_ADD);
            SB_fEXIF->setVisible(view_has_exif(shown_picture_params, 1));
        } else {
            SB_fEXIF->hide();
        }
        return;
    }
    if (connected) {
        if (show_item_picture_or_list_icon(state.current_file_list, state.current_file_row, IEV_ADD,
                                           II_main_photo)) {
            shown_picture_path.clear();
            fit_picture();
        }
        return;
    }
    QString thm;
    II_main_photo->hide();
    if (load_camera_preview(path, thm, IEV_ADD)) {
        shown_picture_path.clear();
        IEV_ADD->show();
        fit_picture();
        return;
    }
    IEV_ADD->hide();
    if (show_item_picture_or_list_icon(kind, -1, IEV_ADD, II_main_photo))
        shown_picture_path.clear();
}

// The image's key and the resulting zoom are noted so that eventFilter can tell an untouched fit
// from a zoom chosen since.
void ConnectPage::fit_picture()
{
    fit_view_capped(IEV_ADD);
    fitted_picture = IEV_ADD->image().cacheKey();
    fitted_zoom = IEV_ADD->zoom();
}

bool ConnectPage::eventFilter(QObject *watched, QEvent *event)
{
    // The zoom is compared exactly because it was stored unchanged from the view. If the fit gave
    // 37.5 and the user then chose 100, the values differ and a resize leaves the zoom alone.
    if (watched == IEV_ADD && event->type() == QEvent::Resize && !IEV_ADD->is_empty()
        && IEV_ADD->image().cacheKey() == fitted_picture && IEV_ADD->zoom() == fitted_zoom) {
        refit_view_capped(IEV_ADD);
        fitted_zoom = IEV_ADD->zoom();
    }
    return QWidget::eventFilter(watched, event);
}

// Runs at each change of the text, so the row's title, the strip's line and the disconnect caption
// follow while the user types.
void ConnectPage::Edit_SRC_nameChange()
{
    if (quiet > 0 || state.current_file_list == 0)
        return;
    VIC2_ELEMENT *row = nullptr;
    VIC2_BASE &archive = current_archive();
    if (row_exists(state.current_file_list, state.current_file_row))
        row = &archive.lists[state.current_file_list].rows[state.current_file_row];
    if (!row)
        return;
    const QString text = Edit_SRC_name->text();
    if (row->title != text) {
        // Five letters typed into one row count as one change. Only the last renamed row is
        // remembered, so going to another row, renaming it and coming back counts again.
        row->title = text;
        // The title is the user's work: the exit must ask before it is lost.
        if (renamed_row_list != state.current_file_list || renamed_row != state.current_file_row) {
            renamed_row_list = state.current_file_list;
            renamed_row = state.current_file_row;
            mark_archive_changed();
        }
    }
    if (host.strip_current_index() >= 0)
        host.set_current_entry_text(QStringLiteral("[+]") + text);
    host.update_file_buttons();
    // With more files marked the caption gives their number, not a name, and must stay as it is.
    if (host.marked_files().size() == 1)
        SB_ADD_del_from_archive->setText(disconnect_one_caption(text));
}

// A single row is edited from its own date, with time of day; several rows take one date without
// it, starting from the date last given to a marked set.
void ConnectPage::SB_ADD_set_dateClick()
{
    LIST_BOX set;
    int others = 0;
    if (collect_marked_connected(set, others) == 0)
        return;
    VIC2_BASE &archive = current_archive();
    if (set.count() == 1) {
        const int list = set.list_at(0);
        const int row = set.item_at(0);
        // Edited as a copy, so cancelling leaves the row as it was.
        VIC2_DATE date = row_first_date(list, row);
        if (!host.edit_date(date, true, 0))
            return;
        archive.lists[list].rows[row].first_date = date;
        mark_archive_changed();
        SB_ADD_set_date->setText(date_is_undefined(date) ? t_ustanovit_datu_4
                                                         : row_dates_text(list, row, true, false, -1));
        return;
    }
    if (!host.edit_date(marked_date, false, 0))
        return;
    // The check box writes through the pointer into same_date_warning_off; once that is not zero,
    // the question is skipped for the rest of the run.
    if (same_date_warning_off == 0
        && !ask_custom_with_check_light(t_ustanovit_odinakovuyu_datu_2, t_otmena_ustanovki_daty,
                                        t_dlya_vseh_otmechennyh_fajlov + QString::number(set.count())
                                            + t_budet_ustanovlena_odinakovaya_data
                                            + date_display_text(marked_date),
                                        t_ne_pokazyvat_eto_preduprezhdenie, &same_date_warning_off))
        return;
    for (int i = 0; i < set.count(); ++i)
        if (row_exists(set.list_at(i), set.item_at(i)))
            archive.lists[set.list_at(i)].rows[set.item_at(i)].first_date = marked_date;
    mark_archive_changed();
    SB_ADD_set_date->setText(date_is_undefined(marked_date) ? t_ustanovit_datu_4
                                                            : date_display_text(marked_date));
}

// ---- Picture tools

void ConnectPage::SB_f100Click()
{
    IEV_ADD->set_zoom(100);
}

void ConnectPage::SB_ffitClick()
{
    IEV_ADD->fit();
}

void ConnectPage::SB_fEXIFClick()
{
    show_image_info(shown_picture_params, image_info_full);
}

// Goes by the counts of the last refresh. One marked photo is turned through the current file, by
// its row if it is connected; more are turned as a set.
void ConnectPage::SB_frotateClick()
{
    if (marked_photo_count == 1) {
        QString written;
        const bool rotated = state.current_file_list == photo_list
            ? host.rotate_row_image(state.current_file_row, written)
            : host.rotate_file(state.current_file_path, written);
        if (rotated)
            after_rotate(written);
        return;
    }
    if (marked_photo_count < 1 || !host.rotate_file_set(rotate_set_paths, rotate_set_rows))
        return;
    show_please_wait();
    for (int i = 0; i < rotate_set_paths.size(); ++i) {
        const int row = rotate_set_rows[std::size_t(i)];
        // A photo without a row, -1 in the set, is given to the strip as (0, 0), the form of an
        // unconnected file.
        host.refresh_strip_entry(rotate_set_paths[i], row >= 0 ? photo_list : 0, row >= 0 ? row : 0);
    }
    if (!rotate_set_paths.isEmpty())
        state.current_file_path = rotate_set_paths.last();
    shown_picture_path.clear();
    refresh_current_picture();
    host.reselect_in_strip(3, 0);
    close_wait();
}

// An empty path means the picture was written back to the current file. The state takes the
// written path before the picture is refreshed, since the refresh works from the state.
void ConnectPage::after_rotate(const QString &path)
{
    shown_picture_path.clear();
    const QString written = path.isEmpty() ? state.current_file_path : path;
    if (state.current_file_list != 0 && path_holdable_or_told(written)) {
        set_file_path(current_archive(), state.current_file_list, state.current_file_row, written);
        host.refresh_strip_entry(written, state.current_file_list, state.current_file_row);
    } else {
        // A picture written under a name the information file cannot hold stays a free file.
        host.refresh_strip_entry(written, 0, 0);
        state.current_file_list = 0;
        state.current_file_row = 0;
    }
    state.current_file_path = written;
    shown_picture_path.clear();
    refresh_current_picture();
    host.reselect_in_strip(3, 0);
}

// Callers clear shown_picture_path first, so that the reselection loads the file anew. Only then
// does the view hold the changed picture from which the row's small photo is rewritten; doing that
// earlier would store the old one.
void ConnectPage::refresh_current_picture()
{
    host.reselect_in_strip(3, 0);
    if (state.current_file_list == photo_list && !IEV_ADD->is_empty())
        rewrite_small_photo_from_view(photo_list, state.current_file_row, 1, IEV_ADD);
    host.refresh_strip_entry(state.current_file_path, state.current_file_list, state.current_file_row);
}

void ConnectPage::SB_fGEClick()
{
    const int written = host.edit_strip_in_graphic_editor();
    if (written >= 0)
        after_graphic_editor(written);
}

void ConnectPage::after_graphic_editor(int files_written)
{
    shown_picture_path.clear();
    // If no file was written, only the current picture is refreshed; otherwise the window is told
    // that the folder's contents changed.
    if (files_written == 0)
        refresh_current_picture();
    else
        host.files_tab_folder_changed();
}

// ---- Jumps

void ConnectPage::SB_go_to_folderClick()
{
    // A connected file is found through its row, a free one through its folder; without a current
    // file nothing happens.
    if (state.current_file_list != 0)
        host.show_row_file(state.current_file_list, state.current_file_row, -1);
    else if (!state.current_file_path.isEmpty())
        host.go_to_folder(folder_part_of(state.current_file_path));
}

void ConnectPage::SB_goto_LEClick()
{
    host.leave_file_service(false);
    host.open_list_editor(state.lists_page_list, state.lists_page_row);
}

void ConnectPage::SB_goto_ADDClick()
{
    // Read before the service is left, so the jump does not depend on what leaving does to the
    // state. An unconnected file gives (0, 0).
    const int list = state.current_file_list;
    const int row = list != 0 ? state.current_file_row : 0;
    host.leave_file_service(false);
    connect_windows().open_connection_editor_at(list, row, t_perejti_k_redaktoru_podklyucheniya);
}
