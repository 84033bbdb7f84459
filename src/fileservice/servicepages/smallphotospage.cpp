#include "fileservice/servicepages/smallphotospage.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QVBoxLayout>

#include "editing/smallphotos/smallphotorebuild.h"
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
    if (shown)
        stop_requested = false;
    SB_interrupt_SPH->setVisible(shown);
}

int SmallPhotosPage::small_photo_stop_requested()
{
    process_messages();
    if (!stop_requested)
        return 0;
    if (ask_custom(3, t_prekratit, t_prodolzhit, t_prekratit_sozdanie_malyh_foto_vozmozhna_poterya_dannyh))
        return 1;
    stop_requested = false;
    return 0;
}

namespace {

// The file service's screen during a rebuild: the stop button, Esc, and a question a failure.
class FileServiceRebuildRun final : public SmallPhotoRebuildRun
{
public:
    explicit FileServiceRebuildRun(SmallPhotoStop &stop)
        : stop(stop)
    {
    }

    bool break_off(int i, int n) override
    {
        if (stop.small_photo_stop_requested() == 1) {
            interrupted = true;
        } else if (update_wait(QString::number(i + 1), 0, qRound(double(i) / n * 100)) == esc_pressed) {
            interrupted = true;
            close_wait();
            show_message(t_sozdanie_malyh_foto_prervano_esc);
        }
        return interrupted;
    }

    bool go_on_after_failure(int row) override
    {
        return ask_custom_plain(t_ne_udalos_zpisat_maloe_foto_dlya + row_title(photo_list, row), t_prodolzhit_zapis,
                                t_prekratit_zapis_malyh_foto);
    }

    bool interrupted = false; // by the stop button or Esc

private:
    SmallPhotoStop &stop;
};

} // namespace

int SmallPhotosPage::SB_all_small_photoClick()
{
    VIC2_BASE &archive = current_archive();
    const QString folder = as_folder_text(archive.small_photo_dir);
    if (archive.small_photo_dir.isEmpty() || !QDir(folder).exists()) {
        show_message(t_papka_s_malymi_foto_ne_obnaruzhena);
        return 0;
    }
    mark_archive_changed();
    // Rows keep their small-photo names: new names start above the highest, so that no two rows
    // ever share one.
    const SmallPhotoRebuild rebuild = prepare_small_photo_rebuild(SmallPhotoNaming::keep);
    show_wait(t_udalenie_vseh_malyh_foto);
    const QString undeleted = delete_unkept_small_photos(folder, rebuild.kept_files);
    close_wait();
    if (!undeleted.isEmpty()) {
        show_message(t_problema_pri_udalenii_fajla + undeleted + two_line_breaks_text
                     + t_udalenie_fajlov_prekrascheno_udalite_sph);
        return 0;
    }
    stop_requested = false;
    SB_interrupt_SPH->show();

    show_wait(t_sozdanie_malyh_foto_mnogotochie);
    FileServiceRebuildRun run(*this);
    const SmallPhotoRebuildResult result = write_rebuild_small_photos(rebuild, run);
    close_wait();
    if (run.interrupted)
        show_message(t_byli_oshibki_pri_zapisi_malyh_foto);
    SB_interrupt_SPH->hide();
    mark_archive_changed();
    return result.written;
}
