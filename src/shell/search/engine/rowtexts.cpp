#include "shell/search/engine/rowtexts.h"

#include "model/accessors.h"
#include "model/listnumbers.h"

namespace {

// The part after the last separator; stored paths may still hold the old backslashes.
QString file_name_part(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

} // namespace

QString row_file_name(int list, int row)
{
    const VIC2_ELEMENT *element = archive_row(list, row);
    if (!element)
        return QString();
    if (is_file_list(list))
        return file_name_part(element->file_path);
    // A placeholder picture that stands for a row without a photo is no file of the row's.
    const int photo = row_main_photo(list, row);
    if (photo < 0 || !current_archive().photo_viewable(photo))
        return QString();
    const VIC2_ELEMENT *main = archive_row(photo_list, photo);
    return main ? file_name_part(main->file_path) : QString();
}

int collect_row_texts(int list, int row, std::vector<QString> &texts, const TextAreas &areas)
{
    texts.clear();
    visit_row_texts(list, row, areas, [&texts](const QString &text) {
        texts.push_back(text);
        return false;
    });
    return int(texts.size());
}

int gather_row_dates(int list, int row, std::vector<VIC2_DATE> &dates)
{
    dates.clear();
    if (const VIC2_ELEMENT *element = archive_row(list, row))
        visit_row_dates(*element, [&dates](const VIC2_DATE &date) {
            dates.push_back(date);
            return false;
        });
    return int(dates.size());
}
