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
