#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QToolButton>

#include "archive/rowsfollowingmove.h"
#include "fileservice/copypage/copypage.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/programconstants.h"
#include "model/textutils.h"
#include "model/waitwindow.h"
#include "services/drivefolderboxes.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/foldertransfer.h"
#include "storage/pathtexts.h"
#include "storage/realfolders.h"
#include "storage/transfertofolder.h"
#include "storage/waitwindowprogress.h"
#include "texts/catalogue_texts.h"

// Copying and moving whole folders into the Album: from the copy page into its target, and from
// the files tab into the Album folder. Connected files of the tree keep their rows, which follow
// them to the new folder.

namespace {

constexpr int album_button_name_length = 28;

QString folder_without_separator(const QString &folder)
{
    QString f = clean_path(folder);
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    return f;
}

QString blank_bracketed(const QString &text)
{
    return open_bracket_blank_text + text + blank_close_bracket_text;
}

bool same_folder(const QString &a, const QString &b)
{
    return normalize_path(as_folder_text(a)) == normalize_path(as_folder_text(b));
}

// The entry of the folder whose name clashes with name in any case ("TRIP" for "Trip"), or "".
QString clashing_entry(const QString &folder, const QString &name)
{
    if (!FolderNameKeys(folder).contains(name))
        return QString();
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                                       | QDir::System);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return name;
}

} // namespace

bool folder_copy_allowed(const QString &folder, const QString &target)
{
    if (folder.isEmpty() || target.isEmpty() || same_folder(folder, target))
        return false;
    const QString name = folder_name_of(folder);
    if (name.isEmpty() || folder_without_separator(folder) == QLatin1String("/") || is_drive_root(folder))
        return false; // a drive root is no folder to copy
    // By the paths' text, and where the target really lies: a link to the folder is the folder.
    return !lies_under_folder(as_folder_text(folder), target) && !folder_would_hold_itself(folder, target);
}

void update_copy_to_album_button(QToolButton *button, const QString &current_folder,
                                 bool search_results_shown, bool user_folder_button_pressed)
{
    const QString album_folder = archive_folders().album_folder;
    const QString name = folder_name_of(current_folder);
    button->setText(
        t_kopirovat_papku_3
        + shorten_with_ellipsis(open_bracket_text + name + close_bracket_text, album_button_name_length)
        + t_v_papku_alboma_2
        + shorten_with_ellipsis(blank_bracketed(folder_name_of(album_folder)), album_button_name_length));
    const bool album_inside = !current_folder.isEmpty() && !album_folder.isEmpty()
        && lies_under_folder(as_folder_text(current_folder), album_folder);
    // A name the Album has already leaves the button on: its click says so.
    const bool nameless = album_folder.isEmpty() || name.isEmpty();
    button->setEnabled(!album_inside && !nameless && !user_folder_button_pressed);
    button->setVisible(!search_results_shown);
}

int CopyPage::copy_folder_to_folder(bool move, const QString &source, int subfolder_count,
                                    const QString &target)
{
    // A folder reached through a link higher up its path goes as the folder itself, into the
    // target as the Album names it: the same questions, and the rows follow their files as they
    // would. The page and the files tab keep the way the user came.
    const QString from = as_folder_text(path_as_album_names_it(clean_path(source)));
    const QString to = as_folder_text(folder_as_album_names_it(clean_path(target)));
    const QString shown_to = as_folder_text(clean_path(target));
    const QString name = folder_name_of(from);
    // The button may be on for a target whose way the Album sees through: told as the button's
    // own check tells it.
    if (lies_under_folder(from, to) || folder_would_hold_itself(from, to)) {
        show_message(t_ne_mogu_kopirovat_papku_samu_v_sebya_2 + from + line_break_text + to);
        return 0;
    }
    // Names clash in any case, as they would on the Album's own disks: "Trip" cannot go beside "TRIP".
    const QString taken = clashing_entry(to, name);
    if (!taken.isEmpty()) {
        show_message(t_papka_s_takim_imenem_uzhe_suschestvuet + to + taken);
        return 0;
    }

    const qint64 tree_bytes = collect_tree_source(from);
    int connected = 0;
    for (const FileServiceEntry &entry : copy_source)
        if (entry.list != 0)
            ++connected;
    copy_source_connected = connected;

    const QString new_folder = to + name + QLatin1Char('/');
    // Nothing moves when a row could not follow its file: the information file cannot hold its path.
    if (move && !rows_can_follow_or_told(copy_source_files(), from, new_folder))
        return 0;
    if (!confirm_and_copy_folder(from, to, move, subfolder_count, no_folder_question, tree_bytes)) {
        CB_move->setChecked(no_folder_question == 0);
        // A move that stopped half way: the rows of the files that reached the new folder followed
        // them as they went.
        if (move && connected > 0 && QFileInfo(new_folder).isDir()) {
            host.files_tab_folder_changed();
            refresh_target_after_copy();
        }
        return 0;
    }

    // A move's rows followed their files as they went; a copy's follow it now.
    if (connected > 0 && !move) {
        drop_attached_file_index();
        repoint_copied_rows(from, new_folder, move);
    }
    const QString shown_new_folder = shown_to + name + QLatin1Char('/');
    host.remember_folder(shown_new_folder);
    refresh_target_after_copy();
    const QString new_key = normalize_path(shown_new_folder);
    for (int line = 0; line < DLB_Archive_path->count(); ++line)
        if (normalize_path(DLB_Archive_path->line_path(line)) == new_key) {
            DLB_Archive_path->setCurrentRow(line);
            break;
        }
    CB_move->setChecked(no_folder_question == 0);
    if (move)
        host.go_to_folder(shown_to);
    // The files went into the new folder, not beside it.
    last_copy_done = true;
    last_copy_target = shown_new_folder;
    return 1;
}

bool CopyPage::confirm_and_copy_folder(const QString &source, const QString &target, bool move,
                                       int subfolder_count, int &folder_question_switch, qint64 tree_bytes)
{
    const QString album_folder = archive_folders().album_folder;
    const QString title = move ? t_peremestit_papku_2 : t_kopirovat_papku_2;
    const int style = move ? 1 : 2;
    if (!folder_copy_allowed(source, target)) {
        show_message(t_ne_mogu_kopirovat_papku_samu_v_sebya_2 + source + line_break_text + target);
        return false;
    }
    const QString name = folder_name_of(source);
    const QString parent = folder_part_of(folder_without_separator(source));
    QString text = title + line_break_text + blank_bracketed(name) + t_iz_3 + parent + close_bracket_text
        + line_break_text;
    if (subfolder_count != 0)
        text += t_so_vsemi_fajlami_i_vlozhennymi_papkami;
    text += !album_folder.isEmpty() && lies_under_folder(album_folder, target)
        ? t_vnutr_papki_alboma_v_papku
        : t_v_papku_za_predelami_papki_alboma;
    text += target + close_bracket_text;
    if (folder_question_switch == 0) {
        int dont_ask = 0;
        const bool confirmed
            = ask_custom_with_check(style, title, t_otmena, text,
                                    t_ne_zadavat_v_dalnejshem_vopros_o_kopirovanii_peremeschenii, &dont_ask);
        folder_question_switch = dont_ask != 0 ? 1 : 0;
        if (!confirmed)
            return false;
    }

    // The wait window's share of the bytes: from the listing the caller made, else its own.
    if (tree_bytes < 0)
        tree_file_paths(source, &tree_bytes);
    const QString wait_text
        = (move ? t_peremeschenie_papki_2 : t_kopirovanie_papki) + blank_text + blank_bracketed(name) + ellipsis_text;
    show_wait(wait_text);
    WaitWindowProgress progress(tree_bytes);
    // A move takes the rows of its connected files along as it goes, written before the old files go.
    const TreeTransfer done = transfer_folder_taking_rows(move, source, as_folder_text(target) + name,
                                                          copy_source_files(), &progress, wait_text);
    close_wait();
    if (done.result == TransferResult::done)
        return true;
    if (done.result == TransferResult::broken_off) {
        show_message(move ? t_peremeschenie_papki_prervano_esc : t_kopirovanie_papki_prervano_esc);
        return false;
    }
    if (done.result == TransferResult::exists) {
        // Another program took the name while the copy was being made.
        show_message(t_papka_s_takim_imenem_uzhe_suschestvuet
                     + (done.failed_target.isEmpty() ? as_folder_text(target) + name : done.failed_target));
        return false;
    }
    // A move whose old files stay beside their copies told which and why itself.
    if (!done.kept_old.empty())
        return false;
    QString problem = t_voznikli_problemy_2 + (move ? t_peremescheniya_papki : t_kopirovaniya_papki)
        + line_break_text + source;
    if (!done.failed_source.isEmpty() && done.failed_source != folder_without_separator(source))
        problem += two_line_breaks_text + t_ne_mogu_skopirovat_fajl + done.failed_source + t_v_2
            + done.failed_target;
    show_message(problem);
    return false;
}

void CopyPage::repoint_copied_rows(const QString &source, const QString &new_folder, bool moved)
{
    repoint_rows_to_folder(copy_source_files(), source, new_folder, moved);
}

void CopyPage::copy_current_folder_to_album()
{
    copy_folder_to_folder(false, host.files_tab_folder(), host.files_tab_subfolder_count(),
                          archive_folders().album_folder);
}
