/*
 * Joins a fixed heading, the path in the platform's own separators and the paragraph for the
 * system error into one message.
 */
#include "imageviews/picturewriters/picturewritefailure.h"

#include <QDir>

#include "storage/systemerrors.h"
#include "texts/catalogue_texts.h"

QString picture_write_failure_text(const QString &path, const FileWriteResult &result)
{
    return t_problemy_s_zapisyu_fajla + QDir::toNativeSeparators(path)
        + system_error_reason_paragraph(result.system_error);
}
