/*
 * Two maintenance runs over the archive's rows: one writes the small photos whose files are
 * missing, the other deletes the rows whose own files are gone. Both first collect row numbers
 * under a wait window and act on them only afterwards, so rows must not move between the two
 * steps. Small photos are made by a run that works ahead of the loop taking its results, while
 * deletions go backwards so that the numbers still waiting stay right. A run that gets past its
 * questions marks the archive changed.
 */
#include "editing/connecting/missingfiles.h"

#include <QStringList>

#include <vector>

#include "archive/archiverows.h"
#include "editing/connecting/batchconnector.h"
#include "imageviews/smallphotos/smallphotorowrun.h"
#include "imageviews/smallphotos/unreadablephotos.h"
#include "model/accessors.h"
#include "model/listbox.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/programconstants.h"
#include "model/waitwindow.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/fileexistence.h"
#include "texts/catalogue_texts.h"

namespace {

// The limit itself still passes: 50 missing photos are written at once, 51 bring the question with
// the time estimate.
constexpr int written_without_question = 50;
constexpr int esc_pressed = 2;
constexpr int named_missing_files = 2;

} // namespace

int write_missing_small_photos(SmallPhotoStop &stop, BatchConnector &estimates)
{
    show_wait(t_poisk_otsutstvuyuschih_malyh_foto);
    std::vector<int> missing;
    const int rows = row_count(photo_list);
    for (int row = 0; row < rows; ++row)
        if (!file_exists(row_small_photo_path(photo_list, row)))
            missing.push_back(row);
    close_wait();
    if (missing.empty()) {
        show_message(t_vse_malye_foto_najdeny);
        return 0;
    }
    // Refusing the question returns before the stop button and the second wait window are shown,
    // so there is nothing to take back.
    const int count = int(missing.size());
    if (count > written_without_question
        && !ask_custom(4, t_zapisat_malye_foto, t_otmena,
                       estimates.attach_time_estimate(count, t_ne_najdeny_malye_foto_sozdanie_malyh_foto_trebuet)))
        return 0;

    stop.show_stop_button(true);
    show_wait(t_sozdanie_malyh_foto_mnogotochie);
    bool broken_off = false;
    // Photos whose pictures cannot be read are told once, after the run, not one box a file:
    // a question a file would also stop the run at the first Return.
    QStringList unreadable;
    // The pictures are decoded and resampled on every core; each row's file is written here, in
    // the order of the rows.
    SmallPhotoRowRun run(false);
    // Counts the rows handed to the run, while i counts the results taken back. Both walk the
    // missing rows in the same order, which is what lets a result be matched with missing[i].
    int next = 0;
    for (int i = 0; i < count; ++i) {
        while (next < count && !run.full())
            run.add(missing[std::size_t(next++)]);
        if (stop.small_photo_stop_requested() == 1) {
            broken_off = true;
            break;
        }
        // The text counts the photo now being taken, the percentage only those before it: with 3
        // photos the second pass shows 2 and int(33.3 + 0.5) = 33 percent.
        if (update_wait(QString::number(i + 1), 0, int(double(i) / count * 100 + 0.5)) == esc_pressed) {
            show_message(t_sozdanie_malyh_foto_prervano_esc);
            broken_off = true;
            break;
        }
        const int row = missing[std::size_t(i)];
        const SmallPhotoMade made = run.take().made;
        if (made == SmallPhotoMade::unreadable) {
            unreadable.append(row_file_path(photo_list, row));
            continue;
        }
        // A write that failed was told with its path; the next ones would most likely fail too.
        if (made == SmallPhotoMade::not_written
            && ask_yes_no(t_problemy_sozdaniya_malogo_foto_dlya + row_title(photo_list, row)
                          + t_prekratit_zapis_malyh_foto_2))
            break;
    }
    stop.show_stop_button(false);
    close_wait();
    // Reached after a stop or Esc as well, since the photos written until then stay.
    mark_archive_changed();
    if (broken_off)
        show_message(t_byli_oshibki_pri_zapisi_malyh_foto);
    tell_unreadable_photos(unreadable);
    return 1;
}

int find_missing_files()
{
    LIST_BOX missing_rows;
    show_wait(t_poisk_propavshih_fajlov_alboma);
    QString names;
    int missing = 0;
    int elsewhere = 0;
    for (int list = photo_list; list <= text_list; ++list) {
        const int rows = row_count(list);
        for (int row = 0; row < rows; ++row) {
            update_wait(QStringLiteral("[") + QString::number(missing) + QStringLiteral("] ")
                            + QString::number(row + 1),
                        0, 0);
            const QString path = row_file_path(list, row);
            if (file_exists(path))
                continue;
            if (row_file_on_other_drive(list, row)) {
                ++elsewhere;
                continue;
            }
            // Only these rows can be deleted later. With 5 of them the question gives the number
            // 5, the names of the first two and an ellipsis.
            ++missing;
            missing_rows.add(list, row);
            if (missing <= named_missing_files)
                names += name_part_of(path) + line_break_text;
        }
    }
    if (missing > named_missing_files)
        names += ellipsis_text;
    close_wait();

    if (missing > 0) {
        if (ask_yes_no(t_obnaruzheny_propavshie_fajly + QString::number(missing) + t_fajlov
                       + t_udalit_ssylki_na_propavshie_fajly + names)) {
            show_wait(t_udalenie_ssylok_na_propavshie_fajly);
            // From the last to the first: a deleted row moves only later rows of its list down.
            for (int i = missing_rows.count() - 1; i >= 0; --i) {
                const int list = missing_rows.list_at(i);
                const int row = missing_rows.item_at(i);
                // The file is looked for again because it may have come back while the question
                // was open; its row is then kept.
                if (!file_exists(row_file_path(list, row)))
                    delete_archive_row(list, row);
            }
            // Deletions shift the row numbers that the index leads to, so it is dropped once after
            // the whole loop.
            drop_attached_file_index();
            close_wait();
            mark_archive_changed();
        }
    } else if (elsewhere > 0) {
        show_message(t_ne_najdeny_fajly_na_vneshnih_nositelyah_cd_dvd);
    } else {
        show_message(t_propavshie_fajly_ne_obnaruzheny);
    }
    return 1;
}
