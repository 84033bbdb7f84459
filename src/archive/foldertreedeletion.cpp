#include "archive/foldertreedeletion.h"

#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <functional>
#include <unistd.h>
#include <utility>
#include <vector>

#include "archive/archiverows.h"
#include "archive/filejournal.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/programsettings.h"
#include "model/textutils.h"
#include "model/waitwindow.h"
#include "storage/albumfolders.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/connectedfileplaces.h"
#include "storage/filedeletion.h"
#include "storage/filekinds.h"
#include "storage/filesizes.h"
#include "storage/filetrash.h"
#include "storage/folderlisting.h"
#include "storage/folderscan.h"
#include "storage/nativepaths.h"
#include "storage/realfolders.h"
#include "texts/catalogue_texts.h"

namespace {

// The unlisted files the warning names; more are only hinted at.
constexpr int named_unlisted_files = 5;

QString without_closing_separator(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

bool exists_as_entry(const QString &path)
{
    return entry_exists_on_disk(path);
}

// A link to a folder goes with the tree but is no file of it, while a link to a file is one.
bool is_link_to_folder(const QString &path)
{
    return path_is_link(path) && is_folder_on_disk(path);
}

// The files a folder has, as the user counts them.
int file_count_of(const QStringList &files)
{
    return int(std::count_if(files.begin(), files.end(),
                             [](const QString &file) { return !is_link_to_folder(file); }));
}

} // namespace

FolderTreeDeletion::~FolderTreeDeletion()
{
    opened_folders.put_back();
    end_journal(true);
}

void FolderTreeDeletion::list_tree()
{
    files.clear();
    folders.clear();
    // A link goes as a link: what it leads to is no part of it.
    if (folder_is_link)
        return;
    const AlbumLibraryFolder library = AlbumLibraryFolder::of_current_album();
    // Folders still to read, the next one last; a folder's sub-folders are read after it.
    QStringList pending{as_folder_text(folder)};
    int read = 0;
    while (!pending.isEmpty()) {
        const QString base = pending.takeFirst();
        wait_tick_every_50(read++, QString::number(files.size()));
        // Every entry, a name that is no valid text too: what is not listed would stay behind.
        QStringList below;
        for (const FolderEntryName &entry : folder_entry_names(base)) {
            const QString path = base + entry.name;
            if (entry.folder) {
                if (!library.is(path))
                    below.append(path + QLatin1Char('/'));
            } else {
                files.append(path);
            }
        }
        folders.append(below);
        pending = below + pending;
    }
}

QString FolderTreeDeletion::summary_text() const
{
    const int subfolders = int(folders.size());
    QString text = t_v_papke + QFileInfo(folder).fileName() + t_imeyutsya_fajly
                   + QString::number(file_count_of(files)) + t_sht;
    text += subfolders == 0 ? QStringLiteral("\n") : t_i_vlozhennye_papki + QString::number(subfolders) + t_sht_2;
    if (rows.count() > 0) {
        text += t_v_tom_chisle + QString::number(rows.count()) + t_podklyuchennyh_k_albomu + QLatin1Char('\n');
        const std::pair<int, const QString *> counts[] = {
            {photos, &t_foto_3}, {videos, &t_video_3}, {sounds, &t_zvukozapisej}, {other_rows, &t_prochih_fajlov}};
        for (const auto &[count, what] : counts)
            if (count > 0)
                text += QString::number(count) + *what;
    }
    return text;
}

bool FolderTreeDeletion::FolderSummary(int mode, const QString &chosen)
{
    rows.clear();
    row_files.clear();
    photos = videos = sounds = other_rows = 0;
    // A folder reached through a link is the folder itself: its files and their rows as there.
    folder = without_closing_separator(path_as_album_names_it(clean_path(chosen)));
    // The statistics count what the folder shows, also through a link.
    folder_is_link = mode != 2 && path_is_link(folder);
    if (path_is_inside_library_folder(as_folder_text(folder))) {
        show_message(t_operacii_so_sluzhebnoj_papkoj_nedopustimy);
        return false;
    }
    show_wait(file_is_in_archive_folder(folder) ? t_poisk_fajlov_v_papke_arhiva : t_poisk_fajlov_v_vybrannoj_papke);
    list_tree();
    // A row whose path reaches its file another way is found by where the file lies.
    ConnectedFilePlaces places;
    for (const QString &file : std::as_const(files)) {
        int list = 0;
        int row = 0;
        const int kind = file_kind_of_path(file);
        if (kind < 1 || (!find_attached_file(file, kind, list, row, false) && !places.find(file, list, row)))
            continue;
        rows.add(list, row);
        row_files.append(file);
        (list == photo_list ? photos : list == video_list ? videos : list == sound_list ? sounds : other_rows) += 1;
    }
    close_wait();
    if (mode == 2)
        return show_statistics();
    if (mode != 1 || file_count_of(files) == 0)
        return true;
    return ask_custom(3, t_prodolzhit, t_otmena_udaleniya, summary_text());
}

bool FolderTreeDeletion::show_statistics() const
{
    const int file_count = file_count_of(files);
    if (file_count == 0) {
        show_message(t_v_papke_2 + QStringLiteral("[ ") + QFileInfo(folder).fileName() + QStringLiteral(" ]")
                     + t_fajly_ne_obnaruzheny);
        return true;
    }
    if (!ask_custom(2, t_podschitat, t_otmena, summary_text() + t_podschitat_razmer_fajlov))
        return true;
    show_wait(t_podschet_razmera_fajlov);
    qint64 total = 0;
    for (const QString &file : files)
        total += is_file_on_disk(file) ? file_size_of(file) : 0;
    close_wait();
    show_message(t_summarnyj_razmer + QString::number(file_count) + t_fajlov_4
                 + hundredths_text(double(total) / 1048576.0) + QStringLiteral(" Mb"));
    return true;
}

bool FolderTreeDeletion::confirm_unlisted_files(int *warning) const
{
    QStringList unlisted;
    for (const QString &file : files)
        if (extension_in_skip_list(file) && !is_link_to_folder(file))
            unlisted.append(name_part_of(file));
    if (unlisted.isEmpty() || !*warning)
        return true;
    QString text = t_pomimo_fajlov_podklyuchaemyh_k_albomu_v_papke + folder + t_imeyutsya_fajly_2
                   + unlisted.mid(0, named_unlisted_files).join(QLatin1Char('\n'));
    if (unlisted.size() > named_unlisted_files)
        text += t_tri_ryada_tochek;
    return ask_custom_with_check(3, t_vse_ravno_udalyat_2, t_otmena, text, t_pokazyvat_eto_preduprezhdenie, warning);
}

bool FolderTreeDeletion::delete_files()
{
    show_wait(t_udalenie_fajlov_2);
    // The journal names every file that goes and the folders the deletion opens before anything
    // goes; an earlier one left unsettled is settled first.
    if (!file_journal_clear_for_change()) {
        close_wait();
        return false;
    }
    // Every listed file: one gone before its turn is no more than a row whose file is gone.
    FileJournalBatch batch;
    for (const QString &file : std::as_const(files))
        batch.deletion(file);
    // A link goes as a link: nothing it leads to is opened. Else the folders the deletion opens,
    // as listed.
    if (folder_is_link) {
        batch.deletion(folder);
    } else {
        batch.folder_modes(folder, false);
        for (const QString &below : std::as_const(folders))
            batch.folder_modes(below, false);
    }
    if (!write_file_journal(batch)) {
        close_wait();
        return false;
    }
    journal_open = true;
    if (!folder_is_link) {
        opened_folders.open(folder);
        for (const QString &below : std::as_const(folders))
            opened_folders.open(below);
    }
    bool stopped = false;
    // Each folder's names, its trash and whether it holds standard pictures: looked up once.
    FileDeletionRun run;
    QSet<QString> gone;
    gone.reserve(files.size());
    for (const QString &file : std::as_const(files)) {
        if (run.delete_file(file, true)) {
            gone.insert(file);
            continue;
        }
        // A camera companion went with its picture already.
        if (!exists_as_entry(file))
            continue;
        if (!ask_custom(3, t_prodolzhit_udalenie, t_otmena, t_ne_mogu_udalit_fajl + path_display_text(file))) {
            stopped = true;
            break;
        }
    }
    // The rows of the files that went leave in one pass, and the information file is written once.
    const bool written = forget_rows_of_gone_files(gone);
    if (stopped || !written) {
        opened_folders.put_back();
        end_journal(written);
    }
    close_wait();
    return !stopped && written;
}

bool FolderTreeDeletion::forget_rows_of_gone_files(const QSet<QString> &gone_files)
{
    if (rows.count() == 0)
        return true;
    update_wait_text(t_otklyuchenie_istochnikov_ot_alboma);
    drop_attached_file_index();
    // A row leaves only once its file is gone (a link counts as there); each list's rows in one
    // pass, the highest first as one by one. The disk is asked only of a file this run did not
    // remove under the row's own name.
    QMap<int, QList<int>> gone;
    for (int i = 0; i < rows.count(); ++i) {
        const QString path = row_file_path(rows.list_at(i), rows.item_at(i));
        if ((path == row_files.value(i) && gone_files.contains(path)) || !exists_as_entry(path))
            gone[rows.list_at(i)].append(rows.item_at(i));
    }
    int deleted = 0;
    for (auto list = gone.begin(); list != gone.end(); ++list) {
        std::sort(list->begin(), list->end(), std::greater<>());
        list->erase(std::unique(list->begin(), list->end()), list->end());
        deleted += delete_rows(current_archive(), list.key(), *list);
    }
    if (deleted == 0)
        return true;
    rows_deleted += deleted;
    mark_archive_changed();
    const bool written = save_current_archive() == 1;
    show_wait(t_udalenie_fajlov_2); // the writing closed it
    return written;
}

void FolderTreeDeletion::end_journal(bool rows_written)
{
    // Rows not written stay for the journal to settle at the next read.
    if (journal_open && rows_written)
        end_file_journal();
    journal_open = false;
}

bool FolderTreeDeletion::remove_folders()
{
    show_wait(t_udalenie_papok);
    for (qsizetype i = folders.size() - 1; i >= 0; --i)
        ::rmdir(native_path_of(folders[i]).constData());
    const bool left = folder_is_link
        ? path_is_link(folder) && ::unlink(native_path_of(folder).constData()) != 0
        : is_folder_on_disk(folder) && ::rmdir(native_path_of(folder).constData()) != 0;
    opened_folders.put_back(); // what stays keeps its mode
    end_journal(true);
    if (left) {
        close_wait();
        show_message(t_ne_mogu_udalit_papku + path_display_text(folder));
        return false;
    }
    close_wait();
    return true;
}

bool FolderTreeDeletion::DeleteFolderTree()
{
    return delete_files() && remove_folders();
}
