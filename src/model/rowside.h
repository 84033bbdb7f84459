#pragma once

#include <QList>
#include <QString>

#include <array>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/grouprefs.h"
#include "model/inexactdate.h"
#include "model/textlines.h"

// A point on a map (a row of list 17) marking a row of another list.
struct MAP_POINT
{
    int list = 0;
    int row = 0;
    std::array<int, 5> values{}; // stored with the point; nothing here reads them

    void clear();

    bool operator==(const MAP_POINT &) const = default;
};

// What few rows have: group references, further dates, the pages of a multi-page photo, map
// points, an address and the reserved text. A row makes its side record only when one of
// these is given something; until then they read as empty and cost the row one pointer.
struct ROW_SIDE
{
    GROUP_REF_LIST group_refs;
    GROUP_REF_LIST spare_group_refs; // kept empty, not stored
    QString reserved_text;
    QList<VIC2_DATE> dates; // date numbers 2 and up
    std::vector<int> pages; // multi-page photos: [0] the page count, pages are the list-1 references
    QList<MAP_POINT> map_points;
    VIC2_ADDRESS address;

    bool holds_nothing() const;

    bool operator==(const ROW_SIDE &) const = default;
};

// The row's side fields are reached under their own names (row.dates, row.map_points, ...)
// through the classes below. They share the row's one pointer to its side record: each is a
// member of one union in VIC2_ELEMENT whose members all start with that pointer, so every name
// reads the same record. Reading never makes the record; changing a field makes it.
struct ROW_SIDE_PLACE
{
    ROW_SIDE *side; // null: the row has no side record

    ROW_SIDE &made_side()
    {
        if (!side)
            side = new ROW_SIDE;
        return *side;
    }
};

namespace row_side_parts {
inline QList<VIC2_DATE> &dates(ROW_SIDE &s)
{
    return s.dates;
}
inline std::vector<int> &pages(ROW_SIDE &s)
{
    return s.pages;
}
inline QList<MAP_POINT> &map_points(ROW_SIDE &s)
{
    return s.map_points;
}
inline GROUP_REF_LIST &group_refs(ROW_SIDE &s)
{
    return s.group_refs;
}
inline GROUP_REF_LIST &spare_group_refs(ROW_SIDE &s)
{
    return s.spare_group_refs;
}
inline QList<QString> &address_lines(ROW_SIDE &s)
{
    return s.address.lines;
}
} // namespace row_side_parts

// One container of the side record under the row's name for it. It reads as the container
// (a const reference to it, or an empty one); its changing operations make the record.
template<auto Part> struct ROW_SIDE_LIST : ROW_SIDE_PLACE
{
    using Container = std::remove_reference_t<decltype(Part(std::declval<ROW_SIDE &>()))>;
    using value_type = typename Container::value_type;
    using iterator = decltype(std::declval<Container &>().begin());
    using const_iterator = decltype(std::declval<const Container &>().begin());

    ROW_SIDE_LIST() = default;
    ROW_SIDE_LIST(const ROW_SIDE_LIST &) = delete;
    ROW_SIDE_LIST &operator=(const ROW_SIDE_LIST &other)
    {
        if (this != &other)
            assign(Container(other.get()));
        return *this;
    }
    ROW_SIDE_LIST &operator=(const Container &container)
    {
        assign(Container(container));
        return *this;
    }
    ROW_SIDE_LIST &operator=(Container &&container)
    {
        assign(std::move(container));
        return *this;
    }
    ROW_SIDE_LIST &operator=(std::initializer_list<value_type> items)
    {
        assign(Container(items));
        return *this;
    }

    const Container &get() const { return side ? Part(*side) : none(); }
    operator const Container &() const { return get(); }
    Container &edit() { return Part(made_side()); }

    auto size() const { return get().size(); }
    auto count() const { return get().count(); }
    auto length() const { return get().length(); }
    bool isEmpty() const { return get().empty(); }
    bool empty() const { return get().empty(); }
    decltype(auto) at(qsizetype i) const { return get().at(i); }
    decltype(auto) operator[](qsizetype i) const { return get()[i]; }
    decltype(auto) operator[](qsizetype i) { return edit()[i]; }
    decltype(auto) first() const { return get().first(); }
    decltype(auto) last() const { return get().last(); }
    decltype(auto) front() const { return get().front(); }
    decltype(auto) back() const { return get().back(); }
    template<typename T> bool contains(const T &item) const { return get().contains(item); }
    template<typename T> qsizetype indexOf(const T &item) const { return get().indexOf(item); }

    const_iterator begin() const { return get().begin(); }
    const_iterator end() const { return get().end(); }
    const_iterator cbegin() const { return get().begin(); }
    const_iterator cend() const { return get().end(); }
    // A row without the record changes nothing when it goes through its empty container.
    iterator begin() { return side ? Part(*side).begin() : iterator(); }
    iterator end() { return side ? Part(*side).end() : iterator(); }

    template<typename T> void append(T &&item) { edit().append(std::forward<T>(item)); }
    template<typename T> void push_back(T &&item) { edit().push_back(std::forward<T>(item)); }
    template<typename... A> decltype(auto) emplace_back(A &&...args)
    {
        return edit().emplace_back(std::forward<A>(args)...);
    }
    template<typename... A> decltype(auto) insert(A &&...args)
    {
        return edit().insert(std::forward<A>(args)...);
    }
    template<typename... A> decltype(auto) erase(A &&...args)
    {
        return edit().erase(std::forward<A>(args)...);
    }
    void removeAt(qsizetype i) { edit().removeAt(i); }
    void removeLast() { edit().removeLast(); }
    template<typename Predicate> qsizetype removeIf(Predicate predicate)
    {
        return side ? Part(*side).removeIf(predicate) : 0;
    }
    template<typename T> qsizetype removeAll(const T &item) { return side ? Part(*side).removeAll(item) : 0; }
    void clear()
    {
        if (side)
            Part(*side).clear();
    }
    void reserve(qsizetype n)
    {
        if (n > 0)
            edit().reserve(n);
    }
    void resize(qsizetype n)
    {
        if (n > 0 || side)
            edit().resize(n);
    }

    friend bool operator==(const ROW_SIDE_LIST &a, const ROW_SIDE_LIST &b) { return a.get() == b.get(); }
    friend bool operator==(const ROW_SIDE_LIST &a, const Container &b) { return a.get() == b; }

private:
    static const Container &none()
    {
        static const Container empty;
        return empty;
    }
    void assign(Container &&container)
    {
        if (side || !container.empty())
            Part(made_side()) = std::move(container);
    }
};

// The row's reserved text.
struct ROW_SIDE_TEXT : ROW_SIDE_PLACE
{
    ROW_SIDE_TEXT() = default;
    ROW_SIDE_TEXT(const ROW_SIDE_TEXT &) = delete;
    ROW_SIDE_TEXT &operator=(const ROW_SIDE_TEXT &other)
    {
        if (this != &other)
            *this = other.get();
        return *this;
    }
    ROW_SIDE_TEXT &operator=(const QString &text)
    {
        if (side || !text.isEmpty())
            made_side().reserved_text = text;
        return *this;
    }

    const QString &get() const;
    operator const QString &() const { return get(); }
    QString &edit() { return made_side().reserved_text; }

    bool isEmpty() const { return get().isEmpty(); }
    qsizetype size() const { return get().size(); }
    qsizetype length() const { return get().size(); }
    void clear()
    {
        if (side)
            side->reserved_text.clear();
    }

    friend bool operator==(const ROW_SIDE_TEXT &a, const ROW_SIDE_TEXT &b) { return a.get() == b.get(); }
    friend bool operator==(const ROW_SIDE_TEXT &a, const QString &b) { return a.get() == b; }
};

// The row's address: its lines under row.address.lines, as VIC2_ADDRESS has them.
struct ROW_ADDRESS
{
    union {
        ROW_SIDE *side;
        ROW_SIDE_LIST<&row_side_parts::address_lines> lines;
    };

    ROW_ADDRESS() = default;
    ROW_ADDRESS(const ROW_ADDRESS &) = delete;
    ROW_ADDRESS &operator=(const ROW_ADDRESS &other)
    {
        if (this != &other)
            *this = other.get();
        return *this;
    }
    ROW_ADDRESS &operator=(const VIC2_ADDRESS &address);

    const VIC2_ADDRESS &get() const;
    operator const VIC2_ADDRESS &() const { return get(); }
    VIC2_ADDRESS &edit();
    void clear();
    // As VIC2_ADDRESS::normalize; dropping blank lines of a row without an address makes nothing.
    void normalize(bool drop_blank);

    friend bool operator==(const ROW_ADDRESS &a, const ROW_ADDRESS &b) { return a.get() == b.get(); }
    friend bool operator==(const ROW_ADDRESS &a, const VIC2_ADDRESS &b) { return a.get() == b; }
};

using ROW_DATES = ROW_SIDE_LIST<&row_side_parts::dates>;
using ROW_PAGES = ROW_SIDE_LIST<&row_side_parts::pages>;
using ROW_MAP_POINTS = ROW_SIDE_LIST<&row_side_parts::map_points>;
using ROW_GROUP_REFS = ROW_SIDE_LIST<&row_side_parts::group_refs>;
using ROW_SPARE_GROUP_REFS = ROW_SIDE_LIST<&row_side_parts::spare_group_refs>;
