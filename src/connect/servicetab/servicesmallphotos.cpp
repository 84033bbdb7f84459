// The small-photo page: which photo rows have their small photo, rewriting one, the missing, the
// listed or all of them, and the small-photo files that no row uses.

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "connect/filemanager/filemanagerpage.h"
#include "connect/pagestate/connectioneditorhost.h"
#include "connect/pagestate/connectioneditorstate.h"
#include "connect/servicetab/servicetab.h"
#include "connect/servicetab/unusedsmallphotos.h"
#include "editing/smallphotos/smallphotorebuild.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvpassbatch.h"
#include "imageviews/rowpictures.h"
#include "imageviews/smallphotos/smallphotoimage.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "imageviews/smallphotos/smallphotorows.h"
#include "model/accessors.h"
#include "model/archiveoperations.h"
#include "model/archiverecords.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/rowrecords.h"
#include "model/secretview.h"
#include "model/waitwindow.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/fileexistence.h"
#include "texts/catalogue_texts.h"

namespace {

// Up to this many small photos are written without a question.
constexpr int small_photos_without_question = 500;

// Whole percents, rounded down: 1 of 3 gives 33%. With n at 0 the result is 0% instead of a
// division by zero.
QString percent_text(int i, int n)
{
    return QString::number(n > 0 ? i * 100 / n : 0) + QStringLiteral("%");
}

// New names of the rows that lost theirs are drawn above every name in use, so that a drawn
// name is never another row's small photo.
void draw_names_above_used()
{
    // The counter only moves up: at 40, with 57 the highest number in use, it becomes 57, while a
    // counter at 60 stays.
    VIC2_BASE &archive = current_archive();
    archive.last_small_photo_number
        = std::max(archive.last_small_photo_number, highest_small_photo_number(archive));
}

// The connection editor's screen during a rewrite of listed or all small photos.
class ServiceRewriteRun final : public SmallPhotoRebuildRun
{
public:
    // The run keeps a reference to the tab and so must not outlive it.
    explicit ServiceRewriteRun(ServiceTab &tab)
        : tab(tab)
    {
    }

    // True ends the run. A stop by the user counts as an error, so the closing message does not
    // pass over the photos left unwritten.
    bool break_off(int i, int n) override
    {
        if (tab.SmallPhotoStopRequested()) {
            ++errors;
            return true;
        }
        update_wait(percent_text(i, n), 0, n > 0 ? i * 100 / n : 0);
        return false;
    }

    // The first button is the one that cancels, so a true answer ends the run, whereas in
    // ConfirmSmallPhotoRewrite() the first button goes on. The failure is counted whichever is
    // chosen.
    bool go_on_after_failure(int row) override
    {
        ++errors;
        if (ask_custom_captioned(4, t_otmena_zapisi, t_prodolzhit,
                                 t_problema_sozdaniya_malogo_foto_dlya + row_title(photo_list, row) + t_fajl_8
                                     + row_file_path(photo_list, row) + QStringLiteral(")"),
                                 QString())) {
            cancelled = true;
            return false;
        }
        return true;
    }

    int errors = 0;
    bool cancelled = false; // "Отмена записи": the run ends without its last question

private:
    ServiceTab &tab;
};

} // namespace

// Passes when access_check_a is 0 or a code has been entered. Otherwise it shows the caller's own
// refusal text, so the caller only has to return.
bool ServiceTab::small_photo_access(const QString &refusal) const
{
    if (current_archive().access_check_a == 0 || access_code_entered != 0)
        return true;
    show_message(refusal);
    return false;
}

// All four flags are written together, so an earlier choice leaves none of them set.
void ServiceTab::take_filter_choice()
{
    small_photo_filter_choice.lanczos3 = RB_Lanczos3->isChecked();
    small_photo_filter_choice.hermite = RB_Hermit->isChecked();
    small_photo_filter_choice.bicubic = RB_Bicubic->isChecked();
    small_photo_filter_choice.bspline = RB_BSpline->isChecked();
}

void ServiceTab::SB_test_small_photoClick()
{
    service_test = 4;
    TestSmallPhotos(0);
}

void ServiceTab::SB_test_small_photo_listClick()
{
    service_test = 5;
    TestSmallPhotos(1);
}

// Sorts photo rows by whether their small photo exists on disk: those that have it go to the upper
// list, the others to the lower. With from_list at 1 only the photo rows in the main file list are
// tested, otherwise every photo row.
void ServiceTab::TestSmallPhotos(int from_list)
{
    if (!small_photo_access(t_pered_zapuskom_testa_neobhodimo_ustanovit_kod_dostupa_v))
        return;
    PrepareServiceLists(4);
    std::vector<int> tested;
    if (from_list == 1) {
        LBIEMV &main = links.host.main_list();
        for (int i = 0; i < main.count(); ++i) {
            int list = 0;
            int row = -1;
            QString path;
            // The main list can also hold free files, rows of other lists and entries whose row is
            // gone; none of these can be tested.
            if (main.entry_at(i, list, row, path) && list == photo_list && row_exists(list, row))
                tested.push_back(row);
        }
        SB_create_ALL_of_small_photo->setText(t_perepisat_vse_malye_foto_iz_spiskov);
    } else {
        for (int row = 0; row < row_count(photo_list); ++row)
            tested.push_back(row);
        SB_create_ALL_of_small_photo->setText(t_perepisat_vse_malye_foto_alboma);
    }
    show_wait(t_poisk_malyh_foto);
    const int n = int(tested.size());
    int missing = 0;
    {
        const LBIEMV::FillBatch upper_fill(*upper);
        const LBIEMV::FillBatch lower_fill(*lower);
        for (int i = 0; i < n; ++i) {
            // The loop is entered only with n above 0, so the division needs no check of its own.
            update_wait(percent_text(i, n), 0, i * 100 / n);
            const int row = tested[std::size_t(i)];
            VIC2_ELEMENT *photo = archive_row(photo_list, row);
            // A row without a name has no small photo, whatever files the folder holds; asking for
            // its path would draw it a name.
            if (!photo->small_photo_name.isEmpty() && file_exists(row_small_photo_path(photo_list, row))) {
                upper->add_item_ex(photo_list, row, 0);
                continue;
            }
            lower->add_item_ex(photo_list, row, 0);
            // The test changes the archive here: the name of a file that is gone is dropped, so
            // the row counts as having no small photo and a new name is drawn when one is written.
            photo->small_photo_name.clear();
            ++missing;
        }
    }
    upper->update_thumb_size();
    lower->update_thumb_size();
    close_wait();
    if (missing == 0)
        show_message(t_propavshie_malye_foto_ne_obnaruzheny);
    SB_create_small_photo_absent->setEnabled(missing > 0);
    SB_create_small_photo->setEnabled(false);
    PanelTestResultSmallPhoto->show();
    // The first photo found is shown with its small photo.
    select_first_result();
    if (upper->count() == 0)
        PanelLBIEMV_SERVICE_topClick();
}

// Shows the picked photo row large, with its small photo beside it. The large view is also the
// source from which SB_create_small_photoClick() writes.
void ServiceTab::ShowServicePhoto()
{
    // Both views are emptied first, so a row that is not a photo or cannot be shown does not leave
    // the previous picture standing.
    IEV_TO_SMALL->clear();
    ClearSmallPhotoView();
    bool shown = false;
    if (service_list == photo_list && row_exists(photo_list, service_row)) {
        shown = show_item_image(photo_list, service_row, IEV_TO_SMALL, 1);
        if (shown) {
            show_photo_row_small_photo(service_row, IEV_small_photo, false);
            // At 100 the small photo appears in its own size, without scaling that would hide its
            // quality.
            IEV_small_photo->set_zoom(100);
        }
    }
    // The previews stay in sight: the rewrite of one small photo takes its picture from there.
    IEV_TO_SMALL->show();
    IEV_small_photo->show();
    // Without a picture in IEV_TO_SMALL there is nothing to make the small photo from.
    SB_create_small_photo->setEnabled(shown);
}

// Stands before the rewrites of many photos. Access is checked first, so a refused user is not
// asked about the time. 500 photos pass without a question, 501 bring it up.
bool ServiceTab::ConfirmSmallPhotoRewrite(int count)
{
    if (!small_photo_access(t_perezapis_fajlov_osuschestvlyaetsya_tolko_pri_vvedenii_pravilnogo_koda))
        return false;
    if (count <= small_photos_without_question)
        return true;
    return ask_custom_captioned(4, t_prodolzhit, t_otmena,
                                t_sozdanie_malyh_foto_mozhet_zanyat_mnogo_vremeni_t + QString::number(count)
                                    + t_fajlov_fotografij,
                                t_vnimanie);
}

void ServiceTab::SB_create_small_photoClick()
{
    // During a run this click goes on only if a stop was requested and the user confirms it.
    if (running && !SmallPhotoStopRequested())
        return;
    if (service_list != photo_list || !row_exists(photo_list, service_row))
        return;
    // The row may have lost its name in the test, so the counter is raised before the write can
    // draw a new one.
    draw_names_above_used();
    if (!rewrite_small_photo_from_view(photo_list, service_row, 1, IEV_TO_SMALL))
        return;
    // No current entry in the lower list means that the row was picked in the upper one. The
    // thumbnail is loaded again on the side that shows the row.
    if (lower->current_index() < 0) {
        PanelLBIEMV_SERVICE_topClick();
        upper->load_current_thumbnail();
    } else {
        PanelLBIEMV_SERVICE_bottomClick();
        lower->load_current_thumbnail();
    }
}

// Writes a small photo for each photo row in the lower list. A failure is counted and the loop
// goes on; only a confirmed stop ends it early.
void ServiceTab::SB_create_small_photo_absentClick()
{
    const int n = lower->count();
    if (!ConfirmSmallPhotoRewrite(n))
        return;
    upper->select_none();
    show_wait(t_zapis_malyh_foto + QString::number(n) + t_zakryvayushchaya_skobka);
    // Locks the lists until the matching call with 0. The stop check handles events inside the
    // loop, and a change to the lower list at that point would make n and i wrong.
    SetSmallPhotoRunning(1);
    // The test cleared the names of these rows, so the writes below draw new ones.
    draw_names_above_used();
    int errors = 0;
    for (int i = 0; i < n; ++i) {
        if (SmallPhotoStopRequested()) {
            ++errors;
            break;
        }
        lower->select_entry(i);
        update_wait(percent_text(i, n), 0, i * 100 / n);
        int list = 0;
        int row = -1;
        QString path;
        if (!lower->entry_at(i, list, row, path))
            continue;
        // No view is passed, as these pictures are not on screen. After a successful write the row
        // stays in the lower list and only its thumbnail is reloaded, which keeps the indexes
        // valid.
        if (list == photo_list && write_small_photo_from_view(photo_list, row, nullptr))
            lower->reload_thumbnail(i);
        else
            ++errors;
    }
    SetSmallPhotoRunning(0);
    if (errors > 0)
        show_message(t_byli_oshibki_pri_zapisi_malyh_foto);
    PanelLBIEMV_SERVICE_bottomClick();
    lower->select_first();
    close_wait();
    IEV_TO_SMALL->clear();
    ClearSmallPhotoView();
    mark_archive_changed();
}

// Rewrites the small photos of the whole Album or of the listed rows. For the whole Album, files
// not marked as kept are deleted first and new names are drawn; for listed rows nothing is deleted
// beforehand.
void ServiceTab::SB_create_ALL_of_small_photoClick()
{
    mark_archive_changed();
    const int all = row_count(photo_list);
    int listed = upper->count() + lower->count();
    bool every_row = service_test == 4; // the Album test lists every photo row
    // With both lists empty the user can still choose the whole Album. The count is then that of
    // all photo rows, so the question about a long run gets the true number.
    if (listed == 0) {
        if (!ask_yes_no(t_spisok_otsutstvuet_perepisat_vse_malye_foto_alboma))
            return;
        listed = all;
        every_row = true;
    }
    if (!ConfirmSmallPhotoRewrite(listed))
        return;
    show_wait(t_udalenie_staryh_izobrazhenij);

    SmallPhotoRebuild rebuild;
    if (every_row) {
        // Set for the whole-Album rewrite only. After the run it also serves as the sign that the
        // file manager's folder has to be restored.
        links.state.allow_library_folder = 1;
        // This has to precede the deletion, which needs kept_files to know what to spare.
        rebuild = prepare_small_photo_rebuild(SmallPhotoNaming::draw_new);
        update_wait_text(t_udalenie_malyh_foto + QString::number(rebuild.kept_rows)
                         + t_zakryvayushchaya_skobka);
        const QString folder = as_folder_text(current_archive().small_photo_dir);
        // The setting itself is tested as well as the folder, so nothing is deleted when no
        // small-photo folder is set.
        if (!current_archive().small_photo_dir.isEmpty() && QDir(folder).exists()) {
            links.host.go_to_folder_of(folder);
            // Files that could not be deleted are reported, and the rewrite goes on all the same.
            const QString undeleted = delete_unkept_small_photos(folder, rebuild.kept_files);
            if (!undeleted.isEmpty())
                show_message(t_ne_udalos_udalit + undeleted);
        }
    } else {
        // The upper list's photo rows come first, then the lower's.
        for (LBIEMV *results : {upper, lower}) {
            for (int i = 0; i < results->count(); ++i) {
                int list = 0;
                int row = -1;
                QString path;
                if (results->entry_at(i, list, row, path) && list == photo_list && row_exists(list, row))
                    rebuild.rows.push_back({row, false});
            }
        }
        // Needed in this branch only; for the whole Album prepare_small_photo_rebuild() is told
        // how to name the files.
        draw_names_above_used();
    }

    show_wait(t_formirovanie_malyh_foto_izobrazhenij_alboma);
    SetSmallPhotoRunning(1);
    // write_rebuild_small_photos() works through the rows and turns to this object for progress,
    // stops and failures; its errors and cancelled fields are read once the run is over.
    ServiceRewriteRun run(*this);
    write_rebuild_small_photos(rebuild, run);
    if (links.state.allow_library_folder != 0) {
        links.state.allow_library_folder = 0;
        links.manager.restore_history_folder();
    }
    SetSmallPhotoRunning(0);
    close_wait();
    // The run can end in three ways: cancelled, with no further word; with errors, which are
    // reported without an offer to save; or complete, when the user is asked whether to save the
    // Album.
    if (!run.cancelled) {
        if (run.errors > 0) {
            show_message(t_byli_oshibki_pri_zapisi_malyh_foto);
        } else if (ask_yes_no(t_zapisat_albom + QStringLiteral(" ?"))) {
            save_current_archive();
            links.state.changes.forced_apply = 1;
        }
    }
    mark_archive_changed();
    IEV_TO_SMALL->clear();
    ClearSmallPhotoView();
}

// Deletes the small-photo files that no row uses and reports how many went and how many could not
// be deleted.
void ServiceTab::SB_delete_notClick()
{
    if (!small_photo_access(t_pered_zapuskom_testa_neobhodimo_ustanovit_kod_dostupa_v))
        return;
    show_wait(t_poisk_malyh_foto_2);
    mark_archive_changed();
    update_wait_text(t_poisk_malyh_foto_v_albome);
    const QString folder = as_folder_text(current_archive().small_photo_dir);
    UnusedSmallPhotos unused;
    // With no folder set, no deletion is tried.
    if (!current_archive().small_photo_dir.isEmpty())
        unused = delete_unused_small_photos(folder);
    close_wait();
    // A file that could not be deleted was still found: 0 deleted and 2 failed brings the report,
    // not the message that there are none.
    if (unused.deleted + unused.failed == 0) {
        show_message(t_lishnie_malye_foto_ne_obnaruzheny);
        return;
    }
    QString text = t_udaleno + QString::number(unused.deleted) + t_malyh_foto;
    if (unused.failed > 0)
        text += t_ne_udalos_udalit + QString::number(unused.failed) + t_malyh_foto;
    show_message(text);
}
