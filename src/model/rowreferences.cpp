/*
 * Stores a row's references sparsely: the first list used sits inside the object and further lists
 * hang on a singly linked chain of nodes that the object owns. Reading a list that is not kept
 * yields one shared empty reference, while the non-const operator[] makes an entry. Entries do not
 * move when others are added, so pointers to them survive until the object is released, assigned
 * to or moved from. Copies leave out empty entries, so equality compares what each list reads as
 * and not how it is stored.
 */
#include "model/rowreferences.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "model/messagebox.h"

namespace {

const VIC2_REFERENCE &no_references()
{
    static const VIC2_REFERENCE none;
    return none;
}

bool holds_something(const VIC2_REFERENCE &reference)
{
    // cached_count counts as content because the default comparison of VIC2_REFERENCE includes it;
    // dropping an entry with a nonzero count would make a copy unequal to its source.
    return !reference.ids.empty() || reference.cached_count != 0;
}
} // namespace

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
    // The short circuit keeps the index from being used when the position is bad.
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
    // Called only to refresh cached_count; the search itself does not use the result.
    count();
    const auto found = std::find(ids.begin(), ids.end(), id);
    return found == ids.end() ? -1 : int(found - ids.begin());
}

int VIC2_REFERENCE::count()
{
    cached_count = int(ids.size());
    return cached_count;
}

// ---- ROW_REFERENCES

ROW_REFERENCES::ROW_REFERENCES(int slot_count)
    : slot_total(std::int16_t(std::clamp(slot_count, 0, int(std::numeric_limits<std::int16_t>::max()))))
{
}

ROW_REFERENCES::ROW_REFERENCES(const ROW_REFERENCES &other)
    : slot_total(other.slot_total)
{
    copy_kept(other);
}

ROW_REFERENCES::ROW_REFERENCES(ROW_REFERENCES &&other) noexcept
    : first(std::move(other.first))
    , first_list(other.first_list)
    , slot_total(other.slot_total)
    , more(std::exchange(other.more, nullptr))
{
    // Moving copies the plain cached_count, so the source is reset to a truly empty entry. Its
    // slot_total is left alone.
    other.first = VIC2_REFERENCE();
    other.first_list = -1;
}

ROW_REFERENCES &ROW_REFERENCES::operator=(const ROW_REFERENCES &other)
{
    if (this != &other) {
        ROW_REFERENCES copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ROW_REFERENCES &ROW_REFERENCES::operator=(ROW_REFERENCES &&other) noexcept
{
    if (this != &other) {
        // Frees this object's own chain before the pointer is replaced; the self-assignment test
        // above keeps that from destroying the source.
        release();
        first = std::move(other.first);
        first_list = other.first_list;
        slot_total = other.slot_total;
        more = std::exchange(other.more, nullptr);
        other.first = VIC2_REFERENCE();
        other.first_list = -1;
    }
    return *this;
}

ROW_REFERENCES::~ROW_REFERENCES()
{
    release();
}

void ROW_REFERENCES::release()
{
    while (more) {
        // The link must be read before its node is deleted.
        NODE *next = more->next;
        delete more;
        more = next;
    }
}

// Expects a target that keeps nothing yet, as in the copy constructor. If the source keeps an
// emptied list 1 and filled lists 3 and 7, the copy holds 3 inside and 7 in a node.
void ROW_REFERENCES::copy_kept(const ROW_REFERENCES &other)
{
    // Only the lists that hold something are copied: the copy is as lean as it can be.
    NODE **tail = &more;
    other.for_each_kept([&](int list, const VIC2_REFERENCE &reference) {
        if (!holds_something(reference))
            return;
        if (first_list < 0) {
            first = reference;
            first_list = std::int16_t(list);
            return;
        }
        NODE *node = new NODE;
        static_cast<VIC2_REFERENCE &>(*node) = reference;
        node->list = std::int16_t(list);
        *tail = node;
        // tail points at the link to fill next, so nodes keep the source's order without a special
        // case for the first.
        tail = &node->next;
    });
}

VIC2_REFERENCE *ROW_REFERENCES::find(int list)
{
    // first_list is -1 when nothing is kept inside, so without the second test a search for -1
    // would return the unused entry.
    if (list == first_list && list >= 0)
        return &first;
    for (NODE *node = more; node; node = node->next)
        if (node->list == list)
            return node;
    return nullptr;
}

const VIC2_REFERENCE *ROW_REFERENCES::find(int list) const
{
    // The cast is sound because the non-const find() changes nothing.
    return const_cast<ROW_REFERENCES *>(this)->find(list);
}

VIC2_REFERENCE &ROW_REFERENCES::operator[](qsizetype list)
{
    // Checks only the range of the stored 16-bit number, not slot_total, so callers check against
    // size() themselves.
    Q_ASSERT(list >= 0 && list <= std::numeric_limits<std::int16_t>::max());
    if (VIC2_REFERENCE *kept = find(int(list)))
        return *kept;
    if (first_list < 0) {
        first_list = std::int16_t(list);
        return first;
    }
    NODE **tail = &more;
    while (*tail)
        tail = &(*tail)->next;
    NODE *node = new NODE;
    node->list = std::int16_t(list);
    *tail = node;
    return *node;
}

const VIC2_REFERENCE &ROW_REFERENCES::operator[](qsizetype list) const
{
    const VIC2_REFERENCE *kept = find(int(list));
    return kept ? *kept : no_references();
}

void ROW_REFERENCES::append(const VIC2_REFERENCE &reference)
{
    // The old total is the new slot's number: with 21 slots the reference goes to list 21 and
    // size() becomes 22. An empty reference adds the slot but no entry.
    const int list = slot_total;
    if (slot_total < std::numeric_limits<std::int16_t>::max())
        ++slot_total;
    if (holds_something(reference))
        (*this)[list] = reference;
}

void ROW_REFERENCES::clear_all()
{
    // The entries stay in place, merely empty, until a copy leaves them out.
    for_each_kept([](int, VIC2_REFERENCE &reference) { reference.clear(); });
}

bool ROW_REFERENCES::operator==(const ROW_REFERENCES &other) const
{
    if (slot_total != other.slot_total)
        return false;
    bool same = true;
    // Every list either side keeps must read the same on the other.
    for_each_kept([&](int list, const VIC2_REFERENCE &reference) {
        if (same && !(reference == other[list]))
            same = false;
    });
    // The second pass catches lists that only the other side keeps, which the first pass never
    // visits. Reads here use the const operator[], so comparing makes no entries.
    other.for_each_kept([&](int list, const VIC2_REFERENCE &reference) {
        if (same && !(reference == (*this)[list]))
            same = false;
    });
    return same;
}
