/*
 * Connects files to the archive and keeps the list of rows that newly connected files refer to.
 * connect_files finds where the files tab's folder lies, turns away files that already have a row,
 * asks the user, calls connect_file for each file left and hands over to common_connect_tail for
 * the index, the host's lists and the strip. connect_list carries the results from the first to
 * the second. auto_reference_set, rebuilt from the ticks after changes to the list, goes into both
 * connect_file calls. run_active is raised before the first row is made and lowered at the end of
 * the tail, so a run has to reach the tail.
 */
#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QToolButton>

#include <deque>

#include "editing/connecting/fileregistration.h"
#include "editing/referencepanel/checklistbox.h"
#include "fileservice/connect/connectpage.h"
#include "imageviews/imageview.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "imageviews/smallphotos/smallphotorowrun.h"
#include "imageviews/smallphotos/unreadablephotos.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/listoperations.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/titlerow.h"
#include "model/waitwindow.h"
#include "shell/windows/shellwindows.h"
#include "storage/albumfolders.h"
#include "storage/attachedfileindex.h"
#include "storage/connectedrealfiles.h"
#include "storage/drives.h"
#include "storage/filekinds.h"
#include "storage/holdablepaths.h"
#include "storage/realfolders.h"
#include "texts/catalogue_texts.h"

// Connecting the current or the marked files on the connect page, and the rows every connected
// file is linked with.

namespace {

// check_before_connecting refuses every location but 0, so this value, which path_location does
// not return, keeps files from being connected out of search results.
constexpr int search_results_location = 201;
constexpr int no_estimate_up_to = 25; // photos whose small photos are made without an estimate
// Applied in update_auto_reference_set, which disables the two adding buttons once the list holds
// 50 rows.
constexpr int auto_reference_row_limit = 50;
constexpr int wait_texts_from = 20; // connected files above which the tail shows what it does
constexpr int esc_pressed = 2;
constexpr int listed_rows = 5;

// The title row stands for the whole Album; every connected file is linked with it, so it must
// exist before the first file of a run refers to it.
void ensure_title_row_exists()
{
    if (row_count(title_list) == 0)
        ensure_title_row();
}

} // namespace

// Returns 0 inside the archive folder, 3 in its parent folder, 2 on another volume of a different
// drive kind and 1 for the rest. The first test that matches wins, so a path in the parent folder
// gives 3 whatever its volume is. Only 0 allows connecting.
int path_location(const QString &path)
{
    if (path_is_inside_archive_folder(path))
        return 0;
    if (current_archive().is_in_parent_folder(path))
        return 3;
    const QList<MountedVolume> volumes = mounted_volumes();
    const QString root = volume_root_of(path, volumes);
    // A path for which no volume root is found, or whose volume counts as drive kind 0, falls
    // through to 1 even if it lies outside the Album's volume.
    if (!root.isEmpty() && root != volume_root_of(archive_folders().album_folder, volumes)
        && drive_kind_relative_to_archive(root) != 0)
        return 2;
    return 1;
}

// Gives an empty string below ten minutes, which the caller takes as no reason to ask. With 379
// photos the result is 1197 / 120 = 9 minutes and no text; 380 give 10 and the text for tens of
// minutes; from 2380 photos, 60 minutes, the text for hours is used.
QString connect_time_estimate(int photos)
{
    // 1.5 seconds a photo, in whole minutes rounded half up.
    const int minutes = (photos * 3 + 60) / 120;
    const int tens = minutes / 10;
    const int hours = minutes / 60;
    if (tens == 0)
        return QString();
    return hours > 0 ? t_neskolko_chasov : t_neskolko_desyatkov_minut;
}

// ---- Automatic references

void ConnectPage::update_auto_reference_set()
{
    // The set is rebuilt from nothing, the title row first and then the ticked rows. A count above
    // 1 therefore means that at least one row is ticked, which is what check_before_connecting
    // tests.
    auto_reference_set.clear();
    auto_reference_set.add(title_list, 0);
    int line = 0;
    for (int i = 0; i < auto_reference_rows.count(); ++i) {
        const int list = auto_reference_rows.list_at(i);
        if (list == title_list)
            continue;
        // A row without a checklist line gives a null item and counts as unticked.
        const QListWidgetItem *item = CLB_set_auto_ref->item(line++);
        if (item && item->checkState() == Qt::Checked)
            auto_reference_set.add(list, auto_reference_rows.item_at(i));
    }
    SB_ADD_del_from_ref->setEnabled(CLB_set_auto_ref->currentRow() >= 0);
    const bool room = auto_reference_rows.count() < auto_reference_row_limit;
    SB_ADD_add_to_ref->setEnabled(room);
    SB_ADD_create_line->setEnabled(room);
    highlight_connect_options();
}

void ConnectPage::clear_auto_ref_list()
{
    auto_reference_rows.clear();
    CLB_set_auto_ref->clear();
    SB_ADD_del_from_ref->setEnabled(false);
    // Zero makes check_before_connecting ask again before files are connected without references.
    no_references_warning_off = 0;
    update_auto_reference_set();
}

void ConnectPage::add_auto_reference_row(int list, int row)
{
    // A row that does not exist or is already listed is left out. A new row starts unticked, so it
    // is not linked to connected files until the user ticks it.
    if (row_exists(list, row) && auto_reference_rows.find(list, row) < 0) {
        CLB_set_auto_ref->add_check_line(row_title(list, row), false);
        auto_reference_rows.add(list, row);
    }
    update_auto_reference_set();
}

void ConnectPage::SB_ADD_del_from_refClick()
{
    const int line = CLB_set_auto_ref->currentRow();
    if (line >= 0 && line < CLB_set_auto_ref->count()) {
        std::vector<bool> ticks;
        for (int i = 0; i < CLB_set_auto_ref->count(); ++i)
            ticks.push_back(CLB_set_auto_ref->item(i)->checkState() == Qt::Checked);
        ticks.erase(ticks.begin() + line);
        int seen = 0;
        for (int i = 0; i < auto_reference_rows.count(); ++i) {
            if (auto_reference_rows.list_at(i) == title_list)
                continue;
            // Turns the line number into an index of auto_reference_rows by counting the entries
            // that are not of title_list. The loop must stop here, as the removal moves the later
            // entries.
            if (seen++ == line) {
                auto_reference_rows.remove_at(i);
                break;
            }
        }
        // Keeps the widget silent while its lines and ticks are only partly rebuilt. The blocker
        // ends with this block, before the set is updated from the finished lines.
        const QSignalBlocker blocker(CLB_set_auto_ref);
        CLB_set_auto_ref->clear();
        int k = 0;
        for (int i = 0; i < auto_reference_rows.count(); ++i) {
            if (auto_reference_rows.list_at(i) == title_list)
                continue;
            CLB_set_auto_ref->add_check_line(
                row_title(auto_reference_rows.list_at(i), auto_reference_rows.item_at(i)),
                k < int(ticks.size()) && ticks[std::size_t(k)]);
            ++k;
        }
        if (CLB_set_auto_ref->count() > 0)
            CLB_set_auto_ref->setCurrentRow(qMin(line, CLB_set_auto_ref->count() - 1));
    }
    update_auto_reference_set();
}

void ConnectPage::CLB_set_auto_refDblClick(int line)
{
    // Finds the row by the same count of lines as the removal does; a line number that matches no
    // row opens nothing.
    int seen = 0;
    for (int i = 0; i < auto_reference_rows.count(); ++i) {
        if (auto_reference_rows.list_at(i) == title_list)
            continue;
        if (seen++ == line) {
            shell_windows().show_small_info(auto_reference_rows.list_at(i), auto_reference_rows.item_at(i));
            return;
        }
    }
}

void ConnectPage::after_list_row_deleted(int list, int row)
{
    // Entries hold row numbers, and a deletion moves the later rows of that list down by one.
    // After row 4 is deleted, an entry for row 3 still holds, but one for row 4 or 5 would name a
    // different row. The whole list is then cleared instead of being renumbered.
    for (int i = 0; i < auto_reference_rows.count(); ++i) {
        if (auto_reference_rows.list_at(i) == list && auto_reference_rows.item_at(i) >= row) {
            show_message(t_spisok_avtomaticheskoj_ustanovki_ssylok_stert);
            clear_auto_ref_list();
            break;
        }
    }
    no_references_warning_off = 0;
}

void ConnectPage::highlight_connect_options()
{
    bool any_ticked = false;
    for (int i = 0; i < CLB_set_auto_ref->count(); ++i)
        any_ticked = any_ticked || CLB_set_auto_ref->item(i)->checkState() == Qt::Checked;
    // The Window colour below is set in both cases, but it is painted only while
    // autoFillBackground is on, so this flag alone shows or hides it.
    Label8->setAutoFillBackground(any_ticked);
    QPalette label_palette = Label8->palette();
    label_palette.setColor(QPalette::WindowText,
                           any_ticked ? QColor(Qt::white) : palette().color(QPalette::WindowText));
    label_palette.setColor(QPalette::Window, QColor(0, 110, 90));
    Label8->setPalette(label_palette);
    // Removes the highlight but leaves the current row as it is, so the removing button, which
    // goes by currentRow, still has its line.
    CLB_set_auto_ref->clearSelection();

    const bool on = CB_small_photo->isChecked();
    QFont font = CB_small_photo->font();
    font.setBold(on);
    CB_small_photo->setFont(font);
    QPalette box_palette = CB_small_photo->palette();
    // The plain colour comes from Label13, because the box's own palette may still hold the white
    // set while it was checked.
    box_palette.setColor(QPalette::WindowText,
                         on ? QColor(Qt::white) : Label13->palette().color(QPalette::WindowText));
    CB_small_photo->setPalette(box_palette);
    Panel31->setAutoFillBackground(on);
    QPalette panel_palette = Panel31->palette();
    panel_palette.setColor(QPalette::Window, QColor(0, 110, 90));
    Panel31->setPalette(panel_palette);
}

// ---- Connecting

bool ConnectPage::check_before_connecting(int count, int location)
{
    // Nothing is connected from here whatever the user answers; agreeing only opens the copy page.
    if (location != 0) {
        if (ask_custom(2, t_kopirovanie_4, t_otmena,
                       t_fajly_nahodyaschiesya_za_predelami_papki_alboma_ne_podklyuchayutsya
                           + t_pozhalujsta_pered_podklyucheniem_skopirujte_nuzhnye_fajly_v_papku
                           + t_perejti_na_stranicu_kopirovaniya))
            host.show_copy_page();
        return false;
    }
    const QString connect_text = count > 1 ? t_podklyuchit_fajly : t_podklyuchit_fajl_2;
    if (auto_reference_set.count() > 1) {
        LIST_BOX listed = auto_reference_set;
        const QString text = t_pri_podklyuchenii_fajlov_avtomaticheski_budut_ustanovleny_ssylki_na
            + rows_summary_text(false, listed, {}, listed_rows);
        return ask_custom(2, connect_text + t_ustanovit_ssylki, t_otmena_podklyucheniya_fajlov_k_albomu,
                          text);
    }
    // The box gets the address of the flag, so its check mark can switch this question off for
    // later runs. clear_auto_ref_list and after_list_row_deleted switch it on again.
    if (no_references_warning_off == 0)
        return ask_custom_with_check_dark(
            connect_text + t_bez_ustanovki_ssylok, t_otmena_podklyucheniya_fajlov_k_albomu,
            t_ne_ukazany_ssylki_dlya_podklyuchaemyh_fajlov,
            t_ne_preduprezhdat_o_podklyuchenii_bez_ustanovki_ssylok, &no_references_warning_off);
    return true;
}

// With all false the current file is connected, otherwise the marked ones. Every early return
// comes before run_active is set, and from there both ways lead to common_connect_tail. A return
// added in between would leave run_active set, and later calls would do nothing.
void ConnectPage::connect_files(bool all)
{
    // A click that reaches the page while its own run processes events starts nothing.
    if (run_active)
        return;
    // A folder reached through a link, or that is itself a link to a folder of the Album, is where
    // it leads.
    const int location = host.search_results_shown()
        ? search_results_location
        : path_location(folder_as_album_names_it(host.files_tab_folder()));
    // Noted before the run, since the tail selects by it after the marks and the strip entries
    // have changed.
    const int start_index = host.strip_current_index();

    if (!all) {
        if (state.current_file_list != 0) {
            show_message(t_fajl_uzhe_podklyuchen
                         + row_title(state.current_file_list, state.current_file_row));
            return;
        }
        const QString path = state.current_file_path;
        // The kind is also the number of the list that takes the row. A path outside the range
        // from photo_list to text_list is passed over without a message.
        const int kind = file_kind_of_path(path);
        if (path.isEmpty() || kind < photo_list || kind > text_list)
            return;
        // A link to a connected file is that file: it gets no second row.
        int connected_list = 0;
        int connected_row = 0;
        if (ConnectedRealFiles().find(path, kind, connected_list, connected_row) != 0) {
            show_message(t_fajl_uzhe_podklyuchen + row_title(connected_list, connected_row));
            return;
        }
        if (!path_holdable_or_told(path))
            return;
        if (!check_before_connecting(1, location))
            return;
        run_active = true;
        connect_list.clear();
        ensure_title_row_exists();
        // The picture the page shows is the file's: its EXIF data and its small photo come from it.
        const bool shown = kind == photo_list && shown_picture_path == path && !IEV_ADD->is_empty();
        const ViewedPicture viewed{IEV_ADD, &shown_picture_params};
        const int row = connect_file(path, kind, small_photo_from_view_later, auto_reference_set,
                                     shown ? &viewed : nullptr);
        // This step does not look at CB_small_photo, unlike the run over marked files. The view is
        // passed only if it shows this very file.
        ensure_small_photo(kind, row, shown ? IEV_ADD : nullptr);
        // From here the current file counts as connected, so a second click ends at the message
        // for connected files above.
        state.current_file_list = kind;
        state.current_file_row = row;
        connect_list.push_back(FileServiceEntry{kind, kind, row, path});
        host.remember_folder(folder_part_of(path));
        common_connect_tail(start_index);
        host.refresh_strip_entry(path, kind, row);
        return;
    }

    std::vector<FileServiceEntry> marked = host.marked_files();
    // A single marked file widens the run to whatever mark_all_files marks, so the list has to be
    // read again.
    if (marked.size() == 1) {
        host.mark_all_files();
        marked = host.marked_files();
    }
    // This pass only counts, so that all questions are asked before any row is made.
    int not_connected = 0;
    int photos = 0;
    for (const FileServiceEntry &entry : marked) {
        if (entry.list == 0) {
            ++not_connected;
            photos += entry.kind == photo_list ? 1 : 0;
        }
    }
    if (not_connected == 0) {
        show_message(t_sredi_otmechennyh_fajlov_net_nepodklyuchennyh_k_albomu);
        return;
    }
    // With the warning switched off the number becomes 0, which fails the test below and skips the
    // question.
    const int p = estimate_warning_off ? 0 : photos;
    // A lone unconnected photo gets its small photo even if the box is not checked.
    bool small = CB_small_photo->isChecked() || photos == 1;
    if (small && p > no_estimate_up_to) {
        const QString duration = connect_time_estimate(p);
        // For 100 photos the estimate is 3 minutes, the text is empty and nothing is asked; 400
        // give 10 minutes and the question. Declining drops only the small photos, and the files
        // are still connected.
        if (!duration.isEmpty()
            && !ask_custom_with_check_light(
                t_podklyuchit_fajly_sozdat_malye_foto, t_ne_sozdavat_malye_foto,
                t_dlya_5 + QString::number(p)
                    + t_podklyuchaemyh_izobrazhenij_foto_sozdanie_malyh_foto_dlya_uskoreniya + duration,
                t_ne_pokazyvat_eto_preduprezhdenie, &estimate_warning_off))
            small = false;
    }
    if (!check_before_connecting(int(marked.size()), location))
        return;

    run_active = true;
    connect_list.clear();
    ensure_title_row_exists();
    repaint();
    show_wait(t_podklyuchayutsya_fajly + (small ? t_sozdayutsya_malye_foto : QString()));
    if (marked.size() > 1)
        show_interrupt_button(true);
    stop_requested = false;
    int counter = 0;
    // Photos whose pictures cannot be read, and files whose paths the information file cannot
    // hold, are told once, after the run, not one box a file.
    QStringList unreadable;
    QStringList unholdable;
    // The small photos are decoded and resampled on every core while the next files connect;
    // each row's file is written here, in the order of the rows.
    SmallPhotoRowRun run(false);
    // Holds the paths of the photos handed to run, in the same order. Each run.add is followed by
    // a push and each result taken by a pop, so the front is the path of the result in hand.
    std::deque<QString> run_paths;
    const auto take_small_photo = [&](const SmallPhotoRowMade &made) {
        if (made.made == SmallPhotoMade::unreadable)
            unreadable.append(run_paths.front());
        run_paths.pop_front();
    };
    ConnectedRealFiles connected_files;
    AlbumNamedPaths names;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        const FileServiceEntry &entry = marked[i];
        for (SmallPhotoRowMade made; run.take_finished(made);)
            take_small_photo(made);
        // Events handled here can set stop_requested, which is why it is tested right after.
        process_messages();
        if (stop_requested)
            break;
        if (entry.list != 0 || entry.kind < photo_list || entry.kind > text_list)
            continue;
        if (!archive_can_hold_path(current_archive(), entry.path, names)) {
            unholdable.append(entry.path);
            continue;
        }
        // A file a row of this run connected already (a sound a photo named) keeps that row, and
        // so does a file whose real file is connected: a link to it, or the file a link leads to.
        int list = 0;
        int row = 0;
        if (connected_files.find(entry.path, entry.kind, list, row) != 0) {
            // The file still enters connect_list, so the tail shows it as connected, but it is not
            // counted and no small photo is made for it.
            connect_list.push_back(FileServiceEntry{list, list, row, entry.path});
            continue;
        }
        // Small photos are left out here because run makes them. A negative row means that no row
        // was made, so the file must not reach connect_list.
        row = connect_file(entry.path, entry.kind, small_photo_none, auto_reference_set);
        if (row < 0)
            continue;
        if (small && entry.kind == photo_list) {
            // Results are taken until there is room for one more, which limits how many photos are
            // in work at once.
            while (run.full())
                take_small_photo(run.take());
            run.add(row);
            run_paths.push_back(entry.path);
        }
        connect_list.push_back(FileServiceEntry{entry.kind, entry.kind, row, entry.path});
        host.remember_folder(folder_part_of(entry.path));
        ++counter;
        // The number shown counts connected files, while the percentage follows the position among
        // all marked ones: the third of eight gives 37. Esc is looked at only once the file is
        // fully recorded, so what was connected stays connected.
        if (update_wait(QString::number(counter), 0, int((i + 1) * 100 / marked.size())) == esc_pressed)
            break;
    }
    // Also reached after a stop. The photos already added must still be taken, or their results
    // and their unreadable files would be missed.
    while (!run.empty())
        take_small_photo(run.take());
    close_wait();
    common_connect_tail(start_index);
    tell_unholdable_files(unholdable);
    tell_unreadable_photos(unreadable);
}

void ConnectPage::common_connect_tail(int current_index)
{
    const int n = int(connect_list.size());
    if (n > wait_texts_from)
        show_wait(t_pereschet_podklyuchennyh_fajlov);
    // All files are indexed before the host is told of the first one.
    for (const FileServiceEntry &entry : connect_list)
        index_attached_file(entry.list, entry.row);
    if (n > wait_texts_from)
        update_wait(t_izmenyaetsya_spisok, 0, 0);
    for (const FileServiceEntry &entry : connect_list) {
        // At the first file the host cannot show, the folder is announced as changed and the loop
        // ends, so there is one message and not one for each file.
        if (!host.show_file_connected(entry.path, entry.list, entry.row)) {
            show_message(t_vnutrennyaya_oshibka_programmy_sef);
            host.files_tab_folder_changed();
            break;
        }
    }
    host.unmark_all_files();
    close_wait();
    host.reselect_in_strip(1, current_index);
    ensure_title_row();
    show_interrupt_button(false);
    // Lowered last, so a click handled during the steps above still starts nothing.
    run_active = false;
}
