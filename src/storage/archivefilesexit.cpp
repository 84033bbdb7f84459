#include "storage/archivefiles.h"

#include <QCoreApplication>

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "model/secretview.h"
#include "model/waitwindow.h"
#include "storage/backups.h"
#include "storage/filedeletion.h"
#include "storage/infofile.h"
#include "storage/pathtexts.h"
#include "texts/catalogue_texts.h"

namespace {
const QString question_end = QStringLiteral(" ?");
constexpr int caption_picture_style = 100;
constexpr int quiet_deletion_limit = 3;
} // namespace

int ask_save_and_exit()
{
    VIC2_BASE &archive = current_archive();
    // An Album opened without its access code is not written: the exit only asks to end.
    const bool locked = editing_allowed == 0;
    // Only small photos were written: the archive is written without a question.
    if (!locked && archive.change_count != 0 && archive.change_count == archive.small_photo_change_count) {
        write_backup_copy();
        save_current_archive();
    }
    // Anything else changed, or that write failed: the user decides.
    if (!locked && archive.change_count != 0) {
        write_backup_copy();
        if (ask_yes_no_styled(caption_picture_style,
                              t_dannye_byli_izmeneny_i_ne_zapisany + t_zapisat_albom + question_end,
                              t_vnimanie)
            && !save_current_archive()) {
            // The writer told why; ending now would lose the changes the user wanted kept.
            show_message(t_albom_ne_zapisan_rabota_prodolzhaetsya);
            return 0;
        }
    }
    return ask_yes_no_styled(caption_picture_style, t_zavershaem_rabotu_programmy + question_end, t_vnimanie)
        ? 1
        : 0;
}

int close_archive_on_exit(int mode)
{
    if (mode != 2 && !ask_save_and_exit())
        return 0;
    program_closing = 1;
    clear_current_archive();

    // Small photos that no written information file refers to.
    if (written_small_photos.size() > quiet_deletion_limit)
        show_wait(t_udalenie_vremennyh_fajlov);
    const QStringList small_photos = written_small_photos;
    written_small_photos.clear();
    for (const QString &path : small_photos)
        if (upper_extension_of_path(path) == QLatin1String("SPH"))
            delete_file_with_companion(path);

    application_ending = 1;
    close_wait();
    QCoreApplication::quit();
    return 1;
}
