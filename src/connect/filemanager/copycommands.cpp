// The copy panel's four commands: the marked files of the main file list, or the left folder with
// everything in it, copied or moved into the target folder. The files go through the program's
// transfer engine (nothing replaced, nothing left half written); a connected file that leaves its
// place, or comes into the Album, takes its row along.

#include <QStringList>

#include <algorithm>
#include <vector>

#include "archive/filestofolder.h"
#include "archive/rowsfollowingmove.h"
#include "archive/treeconnections.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connect/filemanager/foldertree.h"
#include "connect/pagestate/connectioneditorhost.h"
#include "connect/pagestate/connectioneditorstate.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/textutils.h"
#include "model/waitwindow.h"
#include "storage/albumfolders.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filekinds.h"
#include "storage/foldertransfer.h"
#include "storage/nativepaths.h"
#include "storage/pathtexts.h"
#include "storage/realfolders.h"
#include "storage/transfertofolder.h"
#include "storage/waitwindowprogress.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int named_files_in_question = 4;

bool inside_album(const QString &path)
{
    const QString album = archive_folders().album_folder;
    return !album.isEmpty() && lies_under_folder(as_folder_text(album), clean_path(path));
}

// A file that comes from outside the Album into it.
bool moves_into_album(const QString &from, const QString &to)
{
    return !inside_album(from) && inside_album(to);
}

// A folder as the copy question names it: the place it lies in, then its own name in brackets
// ("[Папка Альбома]  /Years/[ 2023 ]"), so that the name is not read twice.
QString folder_in_its_place(const QString &folder)
{
    const QString name = folder_name_of(folder);
    QString place = path_display_text(folder);
    while (place.endsWith(QLatin1Char('/')))
        place.chop(1);
    if (place.endsWith(name))
        place.chop(name.size());
    return place + QStringLiteral("[ ") + name + QStringLiteral(" ]");
}

// The question's check box clears the option for the run.
bool ask_with_option(const QString &text, const QString &check_text, bool &option)
{
    int state = option ? 1 : 0;
    const bool yes = ask_yes_cancel_with_check(text, check_text, &state);
    option = state != 0;
    return yes;
}

// A copied file whose name is taken gets the first free numbered name, after the question while
// its option is on; its check box clears the option.
class NameClashQuestion final : public FilesToFolderSteps
{
public:
    explicit NameClashQuestion(bool &ask)
        : ask(ask)
    {
    }
    void file_done(int, const QString &) override { }
    bool answers_name_clash() const override { return true; }
    bool go_on_under_free_name(const QString &plain_target, bool move) override
    {
        if (!ask)
            return true;
        int state = 1;
        const bool go_on = ask_custom_with_check_dark(
            t_zapisat_s_drugim_imenem, t_otmena_kopirovaniya,
            t_fajl_2 + name_part_of(plain_target) + t_suschestvuet + (move ? t_peremeschaemyj_fajl : t_kopiruemyj_fajl)
                + t_zapisat_s_drugim_imenem_2,
            t_preduprezhdat_ob_izmenenii_nazvaniya, &state);
        ask = state != 0;
        return go_on;
    }

private:
    bool &ask;
};

} // namespace

int FileManagerPage::CopyMarkedFiles(bool move)
{
    LBIEMV &list = host.main_list();
    const int n = list.collect_marked(state.marked_entries, state.marked_paths, 0);
    if (host.attach_in_progress() || n == 0)
        return 0;
    // A target reached through a link, or that is itself a link to a folder, is the folder it
    // leads to: a file already there is not copied onto itself, and a row that follows its file
    // is stored as for that folder.
    const QString target = as_folder_text(folder_as_album_names_it(state.target_folder));

    // A found file that lies in the target folder already is not copied onto itself.
    std::vector<FileToFolder> files;
    QStringList shown; // a row's title, a free file's name
    if (state.list_source != 0)
        show_wait(t_proverka_dublirovaniya);
    for (int i = 0; i < n; ++i) {
        const int row_list = state.marked_entries.list_at(i);
        const int row = state.marked_entries.item_at(i);
        const QString path = row_list > 0 ? row_file_path(row_list, row) : state.marked_paths[size_t(i)];
        if (state.list_source != 0 && normalize_path(target + name_part_of(path)) == normalize_path(path))
            continue;
        // A copy inside the Album, or out of it, is a free file: the row stays with its file.
        const bool row_follows = row_list > 0 && (move || moves_into_album(path, target));
        files.push_back({path, row_follows ? row_list : 0, row_follows ? row : 0});
        shown.append(row_list > 0 ? row_title(row_list, row) : name_part_of(path));
    }
    if (state.list_source != 0)
        close_wait();
    const int k = int(files.size());
    if (k == 0) {
        show_message(t_otsutstvuyut_fajly_dlya_kopirovaniya);
        return 0;
    }

    bool &warn = move ? state.options.ask_before_move : state.options.ask_before_copy;
    if (warn) {
        QString question
            = (move ? t_peremestit : t_kopirovat + QLatin1Char(' ')) + (k < 2 ? t_fajl_5 : t_fajly_2);
        const int named = k < 2 ? 1 : std::min(k, named_files_in_question);
        for (int i = 0; i < named; ++i)
            question += QLatin1Char('\n') + shown[i];
        if (named < k)
            question += QStringLiteral("\n...");
        if (!ask_with_option(question,
                             move ? t_vsegda_preduprezhdat_pered_peremescheniem
                                  : t_vsegda_preduprezhdat_pered_kopirovaniem,
                             warn))
            return 0;
    }
    for (const FileToFolder &file : files) {
        if (!is_file_on_disk(file.path)) {
            show_message(t_fajl_ne_najden + path_display_text(file.path));
            return 0;
        }
    }

    NameClashQuestion names(state.options.ask_new_file_name);
    const FilesToFolderRun run = transfer_files_to_folder(move, files, target, &names);
    list.unmark_all();
    // The left folder's listing shows where the files and their rows are now; found rows stay.
    if (run.copied > 0 && state.list_source != 2)
        host.build_file_list();
    RefreshFolderView(2);
    if (run.copied > 0)
        AddPathToHistory(as_folder_text(state.target_folder), false);
    UpdateFileManagerButtons();
    return run.copied;
}

bool FileManagerPage::CopyFolder(bool move)
{
    if (host.attach_in_progress())
        return false;
    const QString remembered = DirectoryListBox1->folder();
    if (state.left_folder.isEmpty()) {
        show_message(t_ne_opredelena_papka_dlya_kopirovaniya);
        return false;
    }
    // A folder reached through a link higher up its path goes as the folder itself, into the target
    // as the Album names it: the same questions, and the rows follow their files as they would.
    const QString source = as_folder_text(path_as_album_names_it(state.left_folder));
    const QString name = folder_name_of(source);
    const QString target = as_folder_text(folder_as_album_names_it(state.target_folder));
    const QString new_folder = target + name + QLatin1Char('/');
    if (entry_exists_on_disk(target + name) || FolderNameKeys(target).contains(name)) {
        show_message(t_papka_s_takim_imenem_uzhe_suschestvuet + path_display_text(new_folder)
                     + t_sozdajte_novuyu_papku);
        return false;
    }
    const QString description = QStringLiteral("\n\n") + path_display_text(source) + QLatin1Char('\n')
        + t_v_papku_3 + path_display_text(target);
    // A target that is a link to the folder, or reached through one, is the folder itself.
    if (folder_key(source) == folder_key(target) || lies_under_folder(source, target)
        || folder_would_hold_itself(source, target)) {
        show_message(t_ne_mogu_kopirovat_papku_samu_v_sebya + description);
        return false;
    }
    if (path_is_inside_library_folder(source) || path_is_inside_library_folder(new_folder)) {
        show_message(t_operacii_kopirovaniya_v_sluzhebnoj_papke_alboma_zaprescheny
                     + archive_folders().library_folder);
        return false;
    }
    if (!move && state.options.ask_copy_inside_album && inside_album(source) && inside_album(new_folder)) {
        int warn = 1;
        const bool go_on = ask_custom_with_check(
            3, t_kopirovat, t_otmena,
            t_kopirovanie_papki_so_vsemi_vlozhennymi_fajlami_kopirovanie_vnutri + description,
            t_preduprezhdat_pered_kopirovaniem, &warn);
        state.options.ask_copy_inside_album = warn != 0;
        if (!go_on)
            return false;
    }
    bool &warn = move ? state.options.ask_before_move : state.options.ask_before_copy;
    if (warn
        && !ask_with_option((move ? t_peremestit_papku : t_kopirovat_papku) + QStringLiteral("\n\n")
                                + folder_in_its_place(source) + QStringLiteral("\n\n") + t_v_papku_2
                                + path_display_text(target),
                            move ? t_vsegda_preduprezhdat_pered_peremescheniem
                                 : t_vsegda_preduprezhdat_pered_kopirovaniem,
                            warn))
        return false;

    // The rows that follow their files: all of a moved folder, those coming into the Album on a copy.
    std::vector<FileToFolder> connected;
    qint64 tree_bytes = 0;
    const QStringList files = tree_file_paths(source, &tree_bytes);
    if (move || moves_into_album(source, new_folder)) {
        show_wait(t_poisk_podklyuchennyh_fajlov);
        TreeConnections connections(source);
        for (const QString &path : files) {
            int list = 0;
            int row = 0;
            if (connections.find(path, file_kind_of_path(path), list, row))
                connected.push_back({path, list, row});
        }
        close_wait();
    }
    // Nothing moves when a row could not follow its file: the information file cannot hold its path.
    if (move && !rows_can_follow_or_told(connected, source, new_folder))
        return false;
    if (move && inside_album(source) && !inside_album(new_folder) && !connected.empty()
        && !ask_yes_no_styled(3,
                              t_v_papke_peremeschaemoj_za_predely_alboma_imeyutsya_podklyuchennye
                                  + path_display_text(source) + t_v_papku_3 + new_folder,
                              t_peremeschenie_papki))
        return false;

    const QString wait_text = (move ? t_peremeschenie_papki_2 : t_kopirovanie_papki) + QStringLiteral(" [ ")
        + name + QStringLiteral(" ]...");
    show_wait(wait_text);
    WaitWindowProgress progress(tree_bytes);
    // A move takes the rows of its files along as it goes, written before the old files go.
    const TreeTransfer done = transfer_folder_taking_rows(move, source, new_folder, connected, &progress, wait_text);
    close_wait();
    // A copy into the Album: the rows of the files it brought follow them.
    if (!move && !connected.empty() && is_folder_on_disk(new_folder)) {
        drop_attached_file_index();
        repoint_rows_to_folder(connected, source, new_folder, move);
    }
    // Old files of a move that stay beside their copies were told by the move.
    if (done.result != TransferResult::done && done.kept_old.empty())
        show_message(t_problemy_kopirovaniya + description);

    host.main_list().unmark_all();
    RefreshFolderView(2);
    RefreshFolderView(1);
    if (folder_key(remembered) != folder_key(DirectoryListBox1->folder()) && is_folder_on_disk(remembered))
        set_left_tree(remembered);
    if (done.result == TransferResult::done)
        AddPathToHistory(as_folder_text(state.target_folder) + name + QLatin1Char('/'), false);
    UpdateFileManagerButtons();
    return done.result == TransferResult::done;
}
