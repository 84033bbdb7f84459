#include "shell/search/engine/rowtexts.h"

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"

namespace {

void append_if_not_empty(std::vector<QString> &texts, const QString &text)
{
    if (!text.isEmpty())
        texts.push_back(text);
}

// The part after the last separator; stored paths may still hold the old backslashes.
QString file_name_part(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

// The name of the row's own file, or for a row of another list the name of its main photo's
// file. A placeholder picture that stands for a row without a photo is no file of the row's,
// and a photo the secret view hides is not searched by its name.
QString row_file_name(int list, int row, const VIC2_ELEMENT &element)
{
    if (is_file_list(list))
        return file_name_part(element.file_path);
    const int photo = row_main_photo(list, row);
    if (photo < 0 || !current_archive().photo_viewable(photo))
        return QString();
    const VIC2_ELEMENT *main = archive_row(photo_list, photo);
    return main ? file_name_part(main->file_path) : QString();
}

} // namespace

int collect_row_texts(int list, int row, std::vector<QString> &texts, const TextAreas &areas)
{
    texts.clear();
    const VIC2_ELEMENT *element = archive_row(list, row);
    if (!element)
        return 0;
    if (areas.names)
        append_if_not_empty(texts, element->title);
    if (areas.comments)
        for (const QString &line : element->comment.lines)
            append_if_not_empty(texts, line);
    if (areas.addresses)
        for (const QString &line : element->address.lines)
            append_if_not_empty(texts, line);
    if (areas.file_names)
        append_if_not_empty(texts, row_file_name(list, row, *element));
    if (areas.date_names) {
        std::vector<VIC2_DATE> dates;
        gather_row_dates(list, row, dates);
        for (const VIC2_DATE &date : dates)
            append_if_not_empty(texts, date.name);
    }
    return int(texts.size());
}

int gather_row_dates(int list, int row, std::vector<VIC2_DATE> &dates)
{
    dates.clear();
    const VIC2_ELEMENT *element = archive_row(list, row);
    if (!element)
        return 0;
    dates.push_back(element->first_date);
    if (!date_is_undefined(element->second_date))
        dates.push_back(element->second_date);
    for (const VIC2_DATE &date : element->dates)
        if (!date_is_undefined(date))
            dates.push_back(date);
    return int(dates.size());
}
