// The main photo of a row (the photo that stands for it), cached in the row and chosen again
// whenever the cached value no longer names a photo among the row's photo references.

#include "model/archiveoperations.h"
#include "model/archiveoperations_rowaccess.h"
#include "model/programsettings.h"
#include "model/secretview.h"

#include <algorithm>

using namespace archive_access;

// Zero or above is a photo row; a negative result is a placeholder code that placeholder_path
// turns into a file name. A missing row gets its own number back.
int VIC2_BASE::main_photo(int list, int row)
{
    VIC2_ELEMENT *element = row_at(*this, list, row);
    if (!element)
        return row;
    int m = element->main_photo;
    if (list == album_list) {
        if (m >= 0)
            return m;
        return row < albums.size() ? albums[row].choose_main_photo(-1) : -1;
    }
    // A cached number past the end of the photo list counts as none and leads to a new choice;
    // with 10 photos, a cached 10 is dropped.
    if (m >= photo_count(*this))
        m = -1;
    if (m >= 0)
        return m;
    if (list == photo_list) {
        element->main_photo = row;
        return row;
    }
    // Success can still mean no photo: a row without photo references returns -1 here, while a
    // failed choice is cached as -list, such as -3 for list 3.
    if (choose_main_photo(list, row))
        return element->main_photo;
    element->main_photo = -list;
    return -list;
}

bool VIC2_BASE::choose_main_photo(int list, int row)
{
    VIC2_ELEMENT *element = row_at(*this, list, row);
    if (!element)
        return false;
    if (list == photo_list) {
        element->main_photo = row;
        return true;
    }
    if (list == album_list) {
        int m = -1;
        if (row < albums.size())
            m = albums[row].choose_main_photo(-1);
        if (m >= photo_count(*this))
            m = -1;
        element->main_photo = m;
        return true;
    }
    // Having no photo references is a valid outcome, hence true with -1.
    const std::vector<int> *photos = reference_ids(*element, photo_list);
    if (!photos || photos->empty()) {
        element->main_photo = -1;
        return true;
    }

    bool failed = false;
    // A main photo that still exists skips this choice. Otherwise the first reference is taken
    // unless it is a document copy: with references {4, 7}, 4 a copy and 7 an ordinary photo, 7 is
    // chosen.
    if (!is_photo_row(*this, element->main_photo)) {
        int chosen = photos->front();
        if (!is_photo_row(*this, chosen)) {
            chosen = -list;
        } else if (is_document_copy(photo_list, chosen)) {
            // A copy of a document stands for the row only when every photo of it is one.
            const auto other = std::find_if(photos->begin(), photos->end(), [this](int photo) {
                return is_photo_row(*this, photo) && !is_document_copy(photo_list, photo);
            });
            if (other != photos->end())
                chosen = *other;
        }
        element->main_photo = chosen;
        failed = !is_photo_row(*this, chosen);
    }
    // Catches a main photo that exists but is no longer referenced by the row, as well as the
    // -list code set above; the first reference replaces either.
    if (std::find(photos->begin(), photos->end(), element->main_photo) == photos->end()) {
        element->main_photo = photos->front();
        // A reference to a photo that no longer exists cannot stand for the row.
        if (!is_photo_row(*this, element->main_photo))
            failed = true;
    }
    return !failed;
}

QString VIC2_BASE::placeholder_path(int list, int row)
{
    const int m = main_photo(list, row);
    if (m >= 0)
        return QString();
    // The code's absolute value is the index, so -3 reads placeholder_names[3]. An index past the
    // end leaves just the folder.
    const int slot = -m;
    const QString name = slot < placeholder_names.size() ? placeholder_names[slot] : QString();
    return standard_dir + name;
}

bool VIC2_BASE::photo_viewable(int photo) const
{
    if (program_settings().show_secret_files != 0)
        return true;
    const VIC2_ELEMENT *element = row_at(*this, photo_list, photo);
    return element && element->secret == 0 && element->coded == 0;
}

bool VIC2_BASE::small_photo_viewable(int list, int row)
{
    if (list == photo_list)
        return photo_viewable(row);
    const int m = main_photo(list, row);
    // Placeholders are viewable whatever the secret setting; a real photo decides by its own
    // flags.
    return m < 0 || photo_viewable(m);
}

int VIC2_BASE::photo_is_coded(int list, int row)
{
    if (list <= 0 || row < 0)
        return 0;
    // Outside the photo list the answer is that of the row's main photo, and asking for it may
    // choose and cache one.
    const int photo = list == photo_list ? row : main_photo(list, row);
    const VIC2_ELEMENT *element = row_at(*this, photo_list, photo);
    return element ? element->coded : 0;
}

int VIC2_BASE::multipage_page_count(int list, int row) const
{
    if (list != photo_list)
        return 0;
    const VIC2_ELEMENT *element = row_at(*this, list, row);
    if (!element || !element->is_multipage())
        return 0;
    // The pages are the row's references to other photos, so their number is the page count.
    const std::vector<int> *photos = reference_ids(*element, photo_list);
    return photos ? int(photos->size()) : 0;
}
