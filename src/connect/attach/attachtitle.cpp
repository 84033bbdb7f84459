/*
 * Builds a new row's title from the naming settings and picks its first date together with the
 * date text for the title. The date is chosen first, because its suffix is one of the parts the
 * title is then put together from.
 */
#include "connect/attach/attachtitle.h"

#include "model/pathnames.h"
#include "model/textutils.h"
#include "storage/filedates.h"
#include "texts/catalogue_texts.h"

namespace {

QString date_suffix(const VIC2_DATE &date)
{
    return QStringLiteral(" ") + date_numeric_text(date, 0);
}

} // namespace

QString compose_attach_title(const AttachTitleParts &parts, const ConnectionOptions &options)
{
    QString title = parts.prefix;
    if (options.title_with_file_type)
        title += QStringLiteral(" ") + parts.list_name;
    if (options.title_with_number)
        title += QStringLiteral(" [ ") + QString::number(parts.row_index) + QStringLiteral(" ]");
    title += parts.date_suffix;
    switch (options.title_file_name) {
    case AttachedFileName::full_name:
        title += QStringLiteral("[ ") + upper_text(name_part_of(parts.path)) + QStringLiteral(" ]");
        break;
    case AttachedFileName::name:
        title += upper_text(file_name_of_path(parts.path));
        break;
    case AttachedFileName::none:
        break;
    }
    // Each part brings its own leading blank, so a title with an empty prefix starts with one
    // until it is trimmed here.
    title = trim_left_spaces(title);
    // With all parts off, row index 4 gives the number 5, while the bracketed number above would
    // show 4.
    if (title.isEmpty())
        title = t_no + QString::number(parts.row_index + 1);
    return title;
}

AttachDate choose_attach_date(const VIC2_DATE &exif_date, bool exif_suffix_allowed, const ConnectionOptions &options,
                              const QString &path)
{
    AttachDate result;
    result.date = exif_date;
    // A defined EXIF date is kept even when the title leaves it out; the file's date never
    // replaces it.
    if (!date_is_undefined(exif_date)) {
        if (exif_suffix_allowed && options.title_with_exif_date)
            result.suffix = date_suffix(exif_date);
        return result;
    }
    if (options.file_date_without_exif) {
        result.date = file_date(path);
        result.suffix = date_suffix(result.date);
    }
    return result;
}
