/*
 * Builds the Russian progress and interruption messages for making thumbnail sets; the word after
 * the number comes from plural_lines(), so it is chosen by the count made, not the total.
 */
#include "imageviews/thumbnailwaittexts.h"

#include "model/textutils.h"

QString picture_set_wait_text(int count)
{
    return QStringLiteral("Создание набора картинок (") + QString::number(count) + QStringLiteral(") ... ");
}

QString interrupted_loading_text(int made, int total)
{
    return QStringLiteral("Загрузка изображений прервана ( ESC )\n\n") + QStringLiteral("Будет доступно\n\n")
        + QString::number(made) + QLatin1Char(' ') + plural_lines(made) + QStringLiteral(" из ")
        + QString::number(total);
}
