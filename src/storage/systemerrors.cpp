/*
 * Turns errno values into user texts in layers: removal_error_reason answers the causes that read
 * differently for a deletion and leaves the rest, 0 included, to system_error_reason, which
 * system_error_reason_paragraph also builds on.
 */
#include "storage/systemerrors.h"

#include <cerrno>

#include "texts/catalogue_texts.h"

QString system_error_reason(int error_number)
{
    switch (error_number) {
    case 0:
        return QString();
    case EACCES:
    case EPERM:
        return t_net_prav_na_zapis;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return t_disk_zapolnen;
    case EROFS:
        return t_fajlovaya_sistema_tolko_dlya_chteniya;
    default:
        return qt_error_string(error_number);
    }
}

QString system_error_reason_paragraph(int error_number)
{
    const QString reason = system_error_reason(error_number);
    return reason.isEmpty() ? QString() : QStringLiteral("\n\n") + t_prichina + reason;
}

QString removal_error_reason(int error_number)
{
    switch (error_number) {
    case EBUSY:
    case ETXTBSY:
        return t_ispolzuetsya_sistemoj_ili_drugoj_programmoj;
    // Writing gives EPERM and EACCES one text, but here they differ: deleting an entry needs write
    // permission on its folder, so EACCES points there.
    case EPERM:
        return t_udalenie_zaprescheno;
    case EACCES:
        return t_net_prav_na_izmenenie_papki;
    case EIO:
        return t_oshibka_chteniya_ili_zapisi_diska;
    default:
        return system_error_reason(error_number);
    }
}
