/*
 * Allocates the pictures that operations draw into and words the failure when a size is refused or
 * memory runs out.
 */
#include "imageviews/imageops/opresult.h"

#include "texts/catalogue_texts.h"

QString result_too_large_text(qint64 width, qint64 height)
{
    return t_nedostatochno_pamyati_dlya_preobrazovaniya_izobrazheniya + QLatin1Char('\n') + QString::number(width)
           + QStringLiteral(" x ") + QString::number(height);
}

ImageOpResult allocate_result(int width, int height, QImage::Format format)
{
    ImageOpResult result;
    // The product is widened to 64 bits first, since 65536 by 65536 would overflow an int and
    // could slip past the limit.
    if (width <= 0 || height <= 0 || qint64(width) * height > max_result_pixels) {
        result.failure = result_too_large_text(width, height);
        return result;
    }
    result.picture = QImage(width, height, format);
    if (result.picture.isNull())
        result.failure = result_too_large_text(width, height);
    return result;
}
