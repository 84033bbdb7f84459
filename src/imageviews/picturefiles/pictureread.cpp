/*
 * Turns a PictureError into the text for the user, with an empty string for none.
 */
#include "imageviews/picturefiles/pictureread.h"

#include "texts/catalogue_texts.h"

QString picture_error_text(PictureError error)
{
    // The switch has no default label, so compilers that warn about unhandled enumerators will
    // point here when PictureError grows.
    switch (error) {
    case PictureError::none:
        return {};
    case PictureError::missing:
        return t_fajl_ne_najden.trimmed();
    case PictureError::unreadable:
        return t_problemy_chteniya_fajla;
    case PictureError::no_code:
        return t_ne_opredelen_kod_dostupa;
    case PictureError::wrong_code:
        return QStringLiteral("Неверный код доступа");
    case PictureError::secret_hidden:
        return t_sekretnyj_fajl_prosmotr_otklyuchen.trimmed();
    case PictureError::other_disk:
        return t_vstavlen_drugoj_disk;
    }
    return {};
}
