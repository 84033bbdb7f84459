#include "model/rowrecords.h"

#include "model/messagebox.h"

#include <algorithm>

#include "model/listnumbers.h"
#include "texts/catalogue_texts.h"

int list_count = 21;

namespace {
constexpr int bad_position_error = 7;
}

// ---- VIC2_REFERENCE

void VIC2_REFERENCE::clear()
{
    *this = VIC2_REFERENCE();
}

int VIC2_REFERENCE::append(int id)
{
    ids.push_back(id);
    return count();
}

bool VIC2_REFERENCE::check_position(int pos)
{
    // Checked against the ids themselves: a stale cached count must not let a read past them.
    if (pos >= 0 && pos < count())
        return true;
    show_internal_error(bad_position_error);
    return false;
}

int VIC2_REFERENCE::at(int pos)
{
    return check_position(pos) ? ids[std::size_t(pos)] : 0;
}

void VIC2_REFERENCE::set_at(int pos, int id)
{
    if (check_position(pos))
        ids[std::size_t(pos)] = id;
}

int VIC2_REFERENCE::remove_at(int pos)
{
    if (!check_position(pos))
        return 0;
    ids.erase(ids.begin() + pos);
    return count();
}

int VIC2_REFERENCE::find(int id)
{
    count();
    const auto found = std::find(ids.begin(), ids.end(), id);
    return found == ids.end() ? -1 : int(found - ids.begin());
}

int VIC2_REFERENCE::count()
{
    cached_count = int(ids.size());
    return cached_count;
}

// ---- MAP_POINT, GROUP_REF

void MAP_POINT::clear()
{
    *this = MAP_POINT();
}

void GROUP_REF::clear()
{
    *this = GROUP_REF();
}

// ---- VIC2_ELEMENT

VIC2_ELEMENT::VIC2_ELEMENT()
    : references(list_count < 0 ? 0 : list_count)
{
    // The members start as clear() leaves them; only the empty references are made here, once,
    // since the information file makes one row like this per stored row.
}

void VIC2_ELEMENT::clear()
{
    // Every member back to its default, so that none is forgotten; the reference lists keep
    // their number and are emptied. The defaults are made once, without reference lists.
    static const VIC2_ELEMENT defaults = [] {
        VIC2_ELEMENT element;
        element.references.clear();
        return element;
    }();
    QList<VIC2_REFERENCE> kept = std::move(references);
    *this = defaults;
    references = std::move(kept);
    clear_references();
}

void VIC2_ELEMENT::clear_references()
{
    for (VIC2_REFERENCE &reference : references)
        reference.clear();
}

void VIC2_ELEMENT::clear_dates()
{
    dates.clear();
}

void VIC2_ELEMENT::reset_as(const QString &new_title, int kind)
{
    clear();
    title = new_title;
    row_kind = kind;
}

VIC2_REFERENCE *VIC2_ELEMENT::reference_of(int list)
{
    if (list < 0 || list >= references.size())
        return nullptr;
    return &references[list];
}

int VIC2_ELEMENT::add_reference(int list, int id)
{
    VIC2_REFERENCE *reference = reference_of(list);
    if (!reference) {
        show_internal_error(bad_position_error);
        return 0;
    }
    if (reference->find(id) < 0)
        reference->append(id);
    return reference->count();
}

int VIC2_ELEMENT::find_reference(int list, int id)
{
    VIC2_REFERENCE *reference = reference_of(list);
    return reference ? reference->find(id) : -1;
}

int VIC2_ELEMENT::reference_at(int list, int pos)
{
    VIC2_REFERENCE *reference = reference_of(list);
    if (!reference) {
        show_internal_error(bad_position_error);
        return 0;
    }
    return reference->at(pos);
}

void VIC2_ELEMENT::set_reference_at(int list, int pos, int id)
{
    VIC2_REFERENCE *reference = reference_of(list);
    if (!reference) {
        show_internal_error(bad_position_error);
        return;
    }
    reference->set_at(pos, id);
}

int VIC2_ELEMENT::remove_reference_at(int list, int pos)
{
    VIC2_REFERENCE *reference = reference_of(list);
    if (!reference) {
        show_internal_error(bad_position_error);
        return 0;
    }
    return reference->remove_at(pos);
}

int VIC2_ELEMENT::reference_count(int list)
{
    VIC2_REFERENCE *reference = reference_of(list);
    return reference ? reference->count() : 0;
}

int VIC2_ELEMENT::total_reference_count()
{
    int total = 0;
    for (VIC2_REFERENCE &reference : references)
        total += reference.count();
    return total;
}

bool VIC2_ELEMENT::has_date(int n) const
{
    return n == 0 || n == 1 || (n >= 2 && n - 2 < dates.size());
}

VIC2_DATE VIC2_ELEMENT::date_at(int n) const
{
    if (n == 0)
        return first_date;
    if (n == 1)
        return second_date;
    if (has_date(n))
        return dates[n - 2];
    VIC2_DATE none;
    reset_date(none);
    return none;
}

QString VIC2_ELEMENT::date_text(int n, bool undefined_text) const
{
    if (!has_date(n))
        return QString();
    const VIC2_DATE date = date_at(n);
    if (date_is_undefined(date))
        return undefined_text ? t_date_undefined : QString();
    return date_display_text(date);
}

QString VIC2_ELEMENT::date_name(int n) const
{
    return has_date(n) ? date_at(n).name : QString();
}

bool VIC2_ELEMENT::is_multipage() const
{
    return pages.size() >= 2 && pages[0] > 0;
}

int VIC2_ELEMENT::normalize_pages()
{
    VIC2_REFERENCE *photos = reference_of(photo_list);
    if (!photos) {
        pages.clear();
        return 0;
    }
    const std::vector<int> old_ids = photos->ids;
    photos->clear();
    for (int id : old_ids) {
        if (photos->find(id) < 0)
            photos->append(id);
    }
    const int c = photos->count();
    if (c == 0)
        pages.clear();
    else if (pages.size() >= 2)
        pages[0] = c;
    else
        pages = {c, 0};
    return c;
}
