// Connected files on another removable drive: the same name may be another file on another card,
// so the file's date is checked against the date the archive keeps for the row.

#include "model/programsettings.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"

#include <QFileInfo>

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "storage/drives.h"
#include "storage/filedates.h"
#include "storage/pathtexts.h"
#include "texts/catalogue_texts.h"

namespace {

// The part of a path below the mount root of the volume that holds it, as a key: the drive is
// left out of the comparison.
QString key_below_volume(const QString &path)
{
    const QString clean = clean_path(path);
    if (!clean.startsWith(QLatin1Char('/')))
        return attached_file_key(clean);
    const QString root = volume_root_of(clean, mounted_volumes());
    return attached_file_key(clean.mid(root.size()));
}

} // namespace

int compare_attached_file_date(int list, int row, const QString &path, VIC2_DATE &row_date,
                               VIC2_DATE &file_date_out)
{
    const QString file = path.isEmpty() ? row_file_path(list, row) : path;
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return 0;
    if (row_file_location(list, row) != path_kind_other_removable)
        return 0;
    const VIC2_ELEMENT *element = archive_row(list, row);
    if (!element)
        return 0;
    if (key_below_volume(element->file_path) != key_below_volume(file))
        return 0;
    row_date = row_end_date(list, row);
    file_date_out = file_date(file);
    if (compare_dates(row_date, file_date_out, 1) == 1 && row_date.time_seconds == file_date_out.time_seconds)
        return 2;
    return 1;
}

int report_already_attached_file(const QString &path, const VIC2_DATE &row_date, const VIC2_DATE &file_date,
                                 bool disc_buttons, int &setting)
{
    if (making_small_photo != 0 || program_settings().check_file_date == 0 || setting == 0)
        return 1;
    const QString text = t_imya_fajla_na_vneshnem_nositele_sovpadaet_s_imenem + path
        + t_no_data_zapisi_fajla_otlichaetsya_data_v_albome + date_short_text(row_date) + t_data_fajla
        + date_short_text(file_date) + t_vozmozhen_prosmotr_drugogo_fajla;
    bool confirmed = false;
    if (disc_buttons)
        confirmed = show_message_box(1, 1, 2, QString(), t_vstavlen_nuzhnyj_disk, t_vstavlen_drugoj_disk,
                                     text, t_proveryat_datu_zapisi_fajla, &setting);
    else
        confirmed = show_message_box(2, 0, 2, QString(), QString(), QString(), text,
                                     t_proveryat_datu_zapisi_fajla, &setting);
    return confirmed ? 1 : 0;
}
