/*
 * Builds the message about files outside the Album folder from counts and sizes gathered
 * beforehand, without touching the files.
 */
#include "connect/servicetab/outsidefiles.h"

#include "model/rowrecords.h"
#include "storage/filesizes.h"
#include "texts/catalogue_texts.h"

QString outside_files_text(const OutsideFileSizes &sizes)
{
    // Missing files are part of the outside count but have no size, so the sizes cover the files
    // found.
    QString text = t_vsego_fajlov_v_albome + QString::number(sizes.count) + t_iz_nih_za_predelami_papki_alboma
        + QString::number(sizes.outside) + t_summarnyj_razmer_fajlov_za_predelami_papki + size_text_kb(sizes.total)
        + t_summarnyj_razmer_vneshnih_fajlov + size_text_kb(sizes.by_kind[path_kind_absolute])
        + t_summarnyj_razmer_fajlov_v_parallelnyh_papkah + size_text_kb(sizes.by_kind[path_kind_in_album_parent])
        + t_summarnyj_razmer_fajlov_na_drugih_nositelyah + size_text_kb(sizes.by_kind[path_kind_other_removable]);
    // With nothing missing the message ends here.
    if (sizes.missing > 0)
        text += t_ne_najdeno_fajlov + QString::number(sizes.missing) + t_iz_nih_na_cd_dvd
            + QString::number(sizes.missing_removable);
    return text;
}
