#pragma once

#include <QString>

// Captions of the album editor's photo-set page that the text catalogue does not hold yet.
inline const QString t_foto_dlya_vybrannyh_strok_spiska = QStringLiteral("Фото для выбранных строк списка\n");
inline const QString t_posmotret_sozdannyj_nabor_foto = QStringLiteral("Посмотреть созданный набор фото");
inline const QString t_stroki_s_foto_otsutstvuyut = QStringLiteral("Строки с фото отсутствуют");
inline const QString t_spiski_s_foto_otsutstvuyut = QStringLiteral("Списки с фото отсутствуют");
