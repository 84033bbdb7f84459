/*
 * Gathers the rows whose files lie outside the Album, asks once, then copies file after file and
 * points each row at its copy. The search finishes before the question, which needs the total, and
 * the copying works from that fixed list of rows. A failure or the user's stop ends the loop but
 * undoes nothing: copies already made stay, their rows keep the new paths, and saving is still
 * offered for them.
 */
#include "archive/autocopier.h"

#include <QDir>
#include <QFileInfo>

#include "model/accessors.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/programconstants.h"
#include "model/textutils.h"
#include "model/waitwindow.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/foldercreation.h"
#include "storage/transfertofolder.h"
#include "texts/catalogue_texts.h"

namespace {

const QString auto_copy_folder_name = QStringLiteral("AutoCopy");
const QString copy_folder_prefix = QStringLiteral("Copy_");
// Goes with the three digits the folder numbers are padded to.
constexpr int last_folder_number = 999;

struct FoundRow
{
    int list = 0;
    int row = 0;
};

bool row_is_taken(int path_kind, int mode)
{
    // Each kind is refused only by the mode that asks for the other one, so mode 0 takes both.
    if (path_kind == path_kind_absolute)
        return mode != auto_copy_parallel;
    if (path_kind == path_kind_in_album_parent)
        return mode != auto_copy_elsewhere;
    return false;
}

QList<FoundRow> find_outside_rows(int mode)
{
    QList<FoundRow> found;
    show_wait(t_poisk_fajlov + t_za_predelami_papki_alboma);
    for (int list = first_file_list; list <= last_file_list; ++list) {
        const int rows = row_count(list);
        for (int row = 0; row < rows; ++row) {
            update_wait(open_bracket_text + QString::number(found.size()) + close_bracket_blank_text
                            + QString::number(row + 1),
                        0, -1);
            const VIC2_ELEMENT *element = archive_row(list, row);
            // Only the place of the row is kept, so rows must not be added, removed or reordered
            // before the copying ends.
            if (element && row_is_taken(element->path_kind, mode))
                found.append({list, row});
        }
    }
    close_wait();
    return found;
}

QString album_own_name()
{
    return QDir(current_archive().root_dir).dirName();
}

} // namespace

QDate AutoCopier::today() const
{
    return fixed_today.isValid() ? fixed_today : QDate::currentDate();
}

int AutoCopier::auto_copy_outside_files(int mode)
{
    const QList<FoundRow> found = find_outside_rows(mode);
    const int total = int(found.size());
    if (total == 0) {
        show_message(t_podklyuchennye_fajly_za_predelami_papki_alboma_ne_obnaruzheny);
        return 0;
    }
    const QString question = t_kopirovat_v_papku_alboma + QLatin1Char('/') + album_own_name()
        + QLatin1Char('/') + auto_copy_folder_name + QLatin1Char('/') + t_vneshnie_fajly_2
        + (mode == auto_copy_parallel ? t_nahodyaschiesya_v_parallelnyh_papkah : t_znak_voprosa)
        + t_chislo_kopiruemyh_fajlov + QString::number(total);
    // Asked before any folder is made: a refusal leaves the disk and the archive untouched.
    if (!ask_custom(2, t_kopirovat, t_otmena, question))
        return 0;

    VIC2_BASE &archive = current_archive();
    // The folders are found in whatever case they already have: never a second "autocopy".
    const QString auto_copy_folder = child_folder(archive.root_dir, auto_copy_folder_name);
    if (!ensure_folder_exists(auto_copy_folder, true))
        return 0;
    // Made from the day without a time, so a second run on the same day arrives at the same name
    // and finds its folder there.
    const QString base_name
        = copy_folder_prefix + make_timestamp_text_at(QDateTime(today(), QTime()), {}, false);
    const QString base = child_folder(auto_copy_folder, base_name);
    // Decided once, before this run makes a folder. In a new dated folder 100 files stay together;
    // 101 are split over two numbered ones.
    const bool split = total > auto_copy_folder_size || QFileInfo(base).isDir();

    show_wait(t_kopirovanie_fajlov + ellipsis_text);
    int copied = 0;
    QString folder;
    for (int i = 0; i < total; ++i) {
        // Counts rows, not copies: 250 rows start folders at 0, 100 and 200, and a missing file
        // still uses up a place.
        if (i % auto_copy_folder_size == 0) {
            if (!split) {
                folder = base;
            } else {
                // The counter moves on with every name tried, so a folder that exists is passed
                // over and its number is not tried again by this object. The search ends after
                // number 999 at the latest.
                do {
                    folder = child_folder(auto_copy_folder,
                                          base_name + QLatin1Char('_') + zero_padded_text(folder_counter, 3));
                    ++folder_counter;
                } while (QFileInfo::exists(folder) && folder_counter <= last_folder_number);
            }
            // Copies already made in earlier folders still count and are offered for saving below.
            if (!ensure_folder_exists(folder, true))
                break;
        }
        update_wait(QString::number(total) + t_tri_tochki_s_probelami + QString::number(i + 1), 0, -1);
        const FoundRow &row = found[i];
        const QString source = full_file_path(archive, row.list, row.row);
        if (QFileInfo(source).isFile()) {
            const QString name = copy_target_name(source);
            const QString target = copy_file_without_replacing(source, folder, name);
            if (target.isEmpty()) {
                close_wait();
                show_message(t_ne_mogu_skopirovat_fajl + source + t_v_2 + folder + name);
                break;
            }
            // The row changes only after its copy succeeded, and takes the path the copying
            // returned, which need not be the folder and name put together.
            set_file_path(archive, row.list, row.row, target);
            ++copied;
        } else {
            // Going on leaves this row with its old path; stopping leaves the loop with the copies
            // made so far.
            if (ask_custom(4, t_prekratit_kopirovanie, t_prodolzhit,
                           t_fajl_dlya_kopirovaniya_ne_najden + two_line_breaks_text + source
                               + t_prekratit_kopirovanie_fajlov_v_papku_alboma))
                break;
        }
    }
    close_wait();
    mark_archive_changed();
    if (copied > 0 && ask_yes_no(t_zapisat_albom))
        save_current_archive();
    // Leaving the program asks about writing again, whatever was answered here.
    mark_archive_changed();
    return copied;
}
