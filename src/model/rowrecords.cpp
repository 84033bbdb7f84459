/*
 * Implements the row record and the parts of its side record that need more than an inline body. A
 * row owns its side record through one raw pointer that all the side fields share, so copying,
 * moving, clearing and destroying a row must each settle who deletes it. A missing side record and
 * one that holds nothing mean the same, and both copying and comparison rely on that. References
 * are reached by list number, either through reference_of(), which may make an entry, or through
 * references.find(), which does not.
 */
#include "model/rowrecords.h"

#include "model/messagebox.h"

#include <algorithm>
#include <utility>

#include "model/listnumbers.h"
#include "texts/catalogue_texts.h"

// The constructor reads this once per row, so rows built before a change keep the number of slots
// they started with.
int list_count = 21;

namespace {
} // namespace

// ---- MAP_POINT, the side record

void MAP_POINT::clear()
{
    *this = MAP_POINT();
}

// Tests contents, not existence: a record whose fields were filled and later emptied also holds
// nothing.
bool ROW_SIDE::holds_nothing() const
{
    return group_refs.isEmpty() && spare_group_refs.isEmpty() && reserved_text.isEmpty() && dates.isEmpty()
        && pages.empty() && map_points.isEmpty() && address.lines.isEmpty();
}

const QString &ROW_SIDE_TEXT::get() const
{
    // A static empty text lets the method return a reference that stays valid when there is no
    // record.
    static const QString none;
    return side ? side->reserved_text : none;
}

const VIC2_ADDRESS &ROW_ADDRESS::get() const
{
    static const VIC2_ADDRESS none;
    return side ? side->address : none;
}

VIC2_ADDRESS &ROW_ADDRESS::edit()
{
    // lines and side share storage in a union, so a record made through lines is at once visible
    // as side.
    return lines.made_side().address;
}

ROW_ADDRESS &ROW_ADDRESS::operator=(const VIC2_ADDRESS &given)
{
    // An empty address makes no record, but it must still overwrite the address of a record that
    // exists.
    if (side || !given.lines.isEmpty())
        edit() = given;
    return *this;
}

void ROW_ADDRESS::clear()
{
    if (side)
        side->address.clear();
}

void ROW_ADDRESS::normalize(bool drop_blank)
{
    if (drop_blank) {
        if (side)
            side->address.normalize(true);
        return;
    }
    if (side || address_line_count > 0)
        edit().normalize(false);
}

// ---- VIC2_ELEMENT

VIC2_ELEMENT::VIC2_ELEMENT()
    : VIC2_ELEMENT_FIELDS(list_count < 0 ? 0 : list_count)
{
    // Only the number of reference slots is set: a row keeps references only for the lists it
    // references, so a new row allocates nothing.
}

VIC2_ELEMENT::VIC2_ELEMENT(const VIC2_ELEMENT &other)
    : VIC2_ELEMENT_FIELDS(other)
{
    // The record is copied deeply because each row deletes its own. One that holds nothing is
    // dropped, which keeps the copy small and still equal to the source.
    if (other.side_record.side && !other.side_record.side->holds_nothing())
        side_record.side = new ROW_SIDE(*other.side_record.side);
}

VIC2_ELEMENT::VIC2_ELEMENT(VIC2_ELEMENT &&other) noexcept
    : VIC2_ELEMENT_FIELDS(std::move(other))
{
    // Only the base part was moved above, so the pointer is still intact here; nulling it in the
    // source prevents a second delete.
    side_record.side = std::exchange(other.side_record.side, nullptr);
}

VIC2_ELEMENT &VIC2_ELEMENT::operator=(const VIC2_ELEMENT &other)
{
    if (this != &other) {
        // The full copy is built before this row changes, so an exception while copying leaves the
        // row as it was.
        VIC2_ELEMENT copy(other);
        *this = std::move(copy);
    }
    return *this;
}

VIC2_ELEMENT &VIC2_ELEMENT::operator=(VIC2_ELEMENT &&other) noexcept
{
    // Without this test a self-move would delete the record and then keep the dangling pointer.
    if (this != &other) {
        VIC2_ELEMENT_FIELDS::operator=(std::move(other));
        delete side_record.side;
        side_record.side = std::exchange(other.side_record.side, nullptr);
    }
    return *this;
}

VIC2_ELEMENT::~VIC2_ELEMENT()
{
    delete side_record.side;
}

bool VIC2_ELEMENT::operator==(const VIC2_ELEMENT &other) const
{
    if (!(static_cast<const VIC2_ELEMENT_FIELDS &>(*this) == other))
        return false;
    const ROW_SIDE *a = side_record.side;
    const ROW_SIDE *b = other.side_record.side;
    if (a && b)
        return *a == *b;
    if (a)
        return a->holds_nothing();
    if (b)
        return b->holds_nothing();
    return true;
}

void VIC2_ELEMENT::clear()
{
    // Every member back to its default, so that none is forgotten; the references keep their
    // number of slots and are emptied.
    ROW_REFERENCES kept = std::move(references);
    // Default fields have zero reference slots, which is why the references are set aside before
    // this assignment and put back after it.
    static_cast<VIC2_ELEMENT_FIELDS &>(*this) = VIC2_ELEMENT_FIELDS();
    references = std::move(kept);
    clear_references();
    delete side_record.side;
    side_record.side = nullptr;
}

void VIC2_ELEMENT::clear_references()
{
    references.clear_all();
}

void VIC2_ELEMENT::clear_dates()
{
    // Empties only dates number 2 and up; first_date and second_date stay.
    dates.clear();
}

void VIC2_ELEMENT::reset_as(const QString &new_title, int kind)
{
    // Must come first, since it would wipe the title and kind set below.
    clear();
    title = new_title;
    row_kind = kind;
}

// Null for a list outside the slots. Otherwise operator[] makes an empty entry if the list has
// none, so even a read through this method can add one.
VIC2_REFERENCE *VIC2_ELEMENT::reference_of(int list)
{
    if (list < 0 || list >= references.size())
        return nullptr;
    return &references[list];
}

// Keeps ids unique within a list: with {4, 9}, adding 9 returns 2 and adding 12 returns 3.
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
    // Looking never makes a list's references.
    VIC2_REFERENCE *reference = list >= 0 && list < references.size() ? references.find(list) : nullptr;
    return reference ? reference->find(id) : -1;
}

// A bad list and a bad position both show the error and give 0, which is also what a stored id of
// 0 gives.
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
    VIC2_REFERENCE *reference = list >= 0 && list < references.size() ? references.find(list) : nullptr;
    return reference ? reference->count() : 0;
}

int VIC2_ELEMENT::total_reference_count()
{
    int total = 0;
    const qsizetype slot_total = references.size();
    references.for_each_kept([&total, slot_total](int list, VIC2_REFERENCE &reference) {
        // ROW_REFERENCES can keep an entry numbered beyond its slots; such an entry is not
        // counted.
        if (list < slot_total)
            total += reference.count();
    });
    return total;
}

bool VIC2_ELEMENT::has_date(int n) const
{
    // Dates 0 and 1 always exist. With three further dates, numbers 2 to 4 exist and map to
    // indexes 0 to 2.
    return n == 0 || n == 1 || (n >= 2 && n - 2 < dates.get().size());
}

VIC2_DATE VIC2_ELEMENT::date_at(int n) const
{
    if (n == 0)
        return first_date;
    if (n == 1)
        return second_date;
    if (has_date(n))
        return dates.get()[n - 2];
    VIC2_DATE none;
    reset_date(none);
    return none;
}

QString VIC2_ELEMENT::date_text(int n, bool undefined_text) const
{
    // A date that does not exist gives an empty text even when undefined_text is set; that flag
    // only affects existing dates that are undefined.
    if (!has_date(n))
        return QString();
    const VIC2_DATE date = date_at(n);
    if (date_is_undefined(date))
        return undefined_text ? t_date_undefined : QString();
    return date_display_text(date);
}

QString VIC2_ELEMENT::date_name(int n) const
{
    return has_date(n) ? date_at(n).name.text() : QString();
}

bool VIC2_ELEMENT::is_multipage() const
{
    const std::vector<int> &kept = pages.get();
    return kept.size() >= 2 && kept[0] > 0;
}

// Removes repeated photo references, keeping the first of each, and brings the page count in line.
// Ids {5, 8, 5, 2} become {5, 8, 2}, so pages[0] becomes 3; a second entry already there is kept,
// otherwise pages becomes {3, 0}. Afterwards is_multipage() is true exactly when a photo reference
// remains.
int VIC2_ELEMENT::normalize_pages()
{
    VIC2_REFERENCE *photos = photo_list < references.size() ? references.find(photo_list) : nullptr;
    if (!photos) {
        pages.clear();
        return 0;
    }
    // A copy is needed because the list is emptied and refilled while these ids are read.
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
        pages.edit()[0] = c;
    else
        pages = {c, 0};
    return c;
}
