/*
 * Deletes the small-photo files in the archive's folder and writes them again row by row from the
 * photo list. The work runs inside the button's click handler, so the loop itself lets events
 * through to notice the stop button, which only sets stop_requested. small_photo_stop_requested
 * turns that flag into a decision after asking the user. The same flag and button serve callers
 * that use the page through the SmallPhotoStop interface.
 */
#include "fileservice/servicepages/smallphotospage.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QVBoxLayout>

#include "imageviews/smallphotos/smallphotorowrun.h"
#include "model/accessors.h"
#include "model/archiveoperations.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/programconstants.h"
#include "model/waitwindow.h"
#include "storage/pathtexts.h"
#include "texts/catalogue_texts.h"

namespace {
// The result of update_wait that the loop takes as a press of Esc.
constexpr int esc_pressed = 2;
}

SmallPhotosPage::SmallPhotosPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet7"));
    auto *layout = new QVBoxLayout(this);
    SB_all_small_photo = new QPushButton(t_sozdat_vse_malye_foto_zanovo, this);
    SB_all_small_photo->setObjectName(QStringLiteral("SB_all_small_photo"));
    SB_interrupt_SPH = new QPushButton(t_prervat_sozdanie_malyh_foto, this);
    SB_interrupt_SPH->setObjectName(QStringLiteral("SB_interrupt_SPH"));
    SB_interrupt_SPH->hide();
    layout->addWidget(SB_all_small_photo);
    layout->addWidget(SB_interrupt_SPH);
    layout->addStretch(1);
    connect(SB_all_small_photo, &QPushButton::clicked, this, [this] { SB_all_small_photoClick(); });
    connect(SB_interrupt_SPH, &QPushButton::clicked, this, [this] { SB_interrupt_SPHClick(); });
}

void SmallPhotosPage::SB_interrupt_SPHClick()
{
    stop_requested = true;
}

void SmallPhotosPage::show_stop_button(bool shown)
{
    // A press left from an earlier run must not stop the new one.
    if (shown)
        stop_requested = false;
    SB_interrupt_SPH->setVisible(shown);
}

int SmallPhotosPage::small_photo_stop_requested()
{
    // While the loop is busy, a click on the stop button is delivered only here. Without this call
    // the flag would stay unset.
    process_messages();
    if (!stop_requested)
        return 0;
    if (ask_custom(3, t_prekratit, t_prodolzhit, t_prekratit_sozdanie_malyh_foto_vozmozhna_poterya_dannyh))
        return 1;
    stop_requested = false;
    return 0;
}

int SmallPhotosPage::SB_all_small_photoClick()
{
    VIC2_BASE &archive = current_archive();
    const QString folder = as_folder_text(archive.small_photo_dir);
    // Qt reads an empty path as the current directory, so an empty setting is refused by itself
    // before files are listed for deletion.
    if (archive.small_photo_dir.isEmpty() || !QDir(folder).exists()) {
        show_message(t_papka_s_malymi_foto_ne_obnaruzhena);
        return 0;
    }
    show_wait(t_udalenie_vseh_malyh_foto);
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        // The name is appended directly, so the folder text must end with a separator.
        const QString path = folder + name;
        // Files with another extension in the same folder are left alone.
        if (upper_extension_of_path(path) != small_photo_extension)
            continue;
        // The first file that cannot be removed ends the whole action before anything is written.
        // Files removed up to then stay removed.
        if (!QFile::remove(path)) {
            close_wait();
            show_message(t_problema_pri_udalenii_fajla + path + two_line_breaks_text
                         + t_udalenie_fajlov_prekrascheno_udalite_sph);
            return 0;
        }
    }
    close_wait();
    mark_archive_changed();
    // Rows keep their small-photo names: new names start above the highest, so that no two rows
    // ever share one.
    archive.last_small_photo_number = highest_small_photo_number(archive);
    mark_archive_changed();
    stop_requested = false;
    SB_interrupt_SPH->show();

    show_wait(t_sozdanie_malyh_foto_mnogotochie);
    bool interrupted = false;
    int written = 0;
    const int rows = row_count(photo_list);
    // The pictures are decoded and resampled on every core; each row's file is written here, in
    // the order of the rows.
    SmallPhotoRowRun run(true);
    // next_row runs ahead of row: the run is filled until it is full, then one result is taken for
    // each pass. If it held four rows, rows 0 to 3 would be queued before row 0 is taken, and row
    // 4 would follow on the next pass.
    int next_row = 0;
    for (int row = 0; row < rows; ++row) {
        while (next_row < rows && !run.full())
            run.add(next_row++);
        if (small_photo_stop_requested() == 1) {
            interrupted = true;
            break;
        }
        // The division is done in double, as whole numbers would give 0 for each row. For row 50
        // of 200 the text is "51" and the progress 25.
        if (update_wait(QString::number(row + 1), 0, qRound(double(row) / rows * 100)) == esc_pressed) {
            interrupted = true;
            close_wait();
            show_message(t_sozdanie_malyh_foto_prervano_esc);
            break;
        }
        // Results must come back in the order the rows were added, since row is used for the title
        // in the question. A failed row is not counted, and the user decides whether to go on.
        if (run.take().made == SmallPhotoMade::written) {
            ++written;
        } else if (!ask_custom_plain(t_ne_udalos_zpisat_maloe_foto_dlya + row_title(photo_list, row),
                                     t_prodolzhit_zapis, t_prekratit_zapis_malyh_foto)) {
            break;
        }
    }
    close_wait();
    if (interrupted)
        show_message(t_byli_oshibki_pri_zapisi_malyh_foto);
    SB_interrupt_SPH->hide();
    mark_archive_changed();
    return written;
}
