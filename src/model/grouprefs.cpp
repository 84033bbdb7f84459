/*
 * Represents a list as real records followed by empty references that are only counted. made holds
 * the records and total the full length, and the functions here keep made no longer than total.
 * Reading past the records yields one shared empty reference, while changing an element first
 * turns the counted ones up to it into records.
 */
#include "model/grouprefs.h"

#include <algorithm>

namespace {
const GROUP_REF &empty_group()
{
    static const GROUP_REF none;
    return none;
}
} // namespace

void GROUP_REF::clear()
{
    *this = GROUP_REF();
}

bool GROUP_REF::is_empty() const
{
    return *this == empty_group();
}

GROUP_REF_LIST::GROUP_REF_LIST(const QList<GROUP_REF> &list)
    : made(list)
    , total(list.size())
{
    drop_empty_tail();
}

GROUP_REF_LIST::GROUP_REF_LIST(std::initializer_list<GROUP_REF> list)
    : made(list)
    , total(qsizetype(list.size()))
{
    drop_empty_tail();
}

void GROUP_REF_LIST::drop_empty_tail()
{
    // Only the tail may go, as an empty record before a filled one holds its position: {empty,
    // filled, empty} keeps 2 records and a total of 3.
    while (!made.isEmpty() && made.last().is_empty())
        made.removeLast();
}

void GROUP_REF_LIST::make_records(qsizetype n)
{
    n = std::min(n, total);
    if (made.size() < n)
        made.resize(n);
}

const GROUP_REF &GROUP_REF_LIST::at(qsizetype i) const
{
    Q_ASSERT(i >= 0 && i < total);
    return i >= 0 && i < made.size() ? made.at(i) : empty_group();
}

GROUP_REF &GROUP_REF_LIST::operator[](qsizetype i)
{
    Q_ASSERT(i >= 0 && i < total);
    // The reference returned points into made, so a later append may invalidate it.
    make_records(i + 1);
    return made[i];
}

void GROUP_REF_LIST::append(const GROUP_REF &group)
{
    if (group.is_empty()) {
        ++total;
        return;
    }
    // Counted references must become records first, or the new one would land too early: with 1
    // record and a total of 4, made grows to 4 and the group goes to index 4.
    make_records(total);
    made.append(group);
    ++total;
}

void GROUP_REF_LIST::append_empty(qsizetype n)
{
    if (n > 0)
        total += n;
}

void GROUP_REF_LIST::clear()
{
    made.clear();
    total = 0;
}

QList<GROUP_REF> GROUP_REF_LIST::to_list() const
{
    QList<GROUP_REF> list = made;
    list.resize(total);
    return list;
}

QList<GROUP_REF>::iterator GROUP_REF_LIST::begin()
{
    // begin and end both do this, so whichever runs second finds nothing left to grow.
    make_records(total);
    return made.begin();
}

QList<GROUP_REF>::iterator GROUP_REF_LIST::end()
{
    make_records(total);
    return made.end();
}

bool operator==(const GROUP_REF_LIST &a, const GROUP_REF_LIST &b)
{
    if (a.total != b.total)
        return false;
    // Past the longer made both lists read as empty, so two counted references equal two empty
    // records.
    const qsizetype n = std::max(a.made.size(), b.made.size());
    for (qsizetype i = 0; i < n; ++i)
        if (!(a.at(i) == b.at(i)))
            return false;
    return true;
}
