#pragma once

#include <QList>
#include <QString>

#include <initializer_list>
#include <iterator>

#include "model/listbox.h"

// A named group reference. Kept and carried, never filled.
struct GROUP_REF
{
    QString name;
    LIST_BOX members;
    int number = -1;

    void clear();
    bool is_empty() const; // as a new one: no name, no members, number -1

    bool operator==(const GROUP_REF &) const = default;
};

// A row's group references. No operation fills them and the information file stores only how
// many a row has, so nearly all of them are empty: those after the last one that holds
// something cost a count, not a record each. Read, the list is every reference in order;
// asking to change one makes the records up to it.
class GROUP_REF_LIST
{
public:
    using value_type = GROUP_REF;

    GROUP_REF_LIST() = default;
    GROUP_REF_LIST(const QList<GROUP_REF> &list);
    GROUP_REF_LIST(std::initializer_list<GROUP_REF> list);

    qsizetype size() const { return total; }
    qsizetype count() const { return total; }
    bool isEmpty() const { return total == 0; }
    bool empty() const { return total == 0; }

    const GROUP_REF &at(qsizetype i) const;
    const GROUP_REF &operator[](qsizetype i) const { return at(i); }
    GROUP_REF &operator[](qsizetype i); // makes the records up to i
    const GROUP_REF &first() const { return at(0); }
    const GROUP_REF &last() const { return at(total - 1); }

    void append(const GROUP_REF &group);
    void push_back(const GROUP_REF &group) { append(group); }
    // n more empty references: only the count grows.
    void append_empty(qsizetype n);
    void clear();
    void reserve(qsizetype) { }

    // The references that are records; every one after them is empty. Changing one of these
    // changes the list; an empty reference needs no change when rows move or go.
    QList<GROUP_REF> &records() { return made; }
    const QList<GROUP_REF> &records() const { return made; }
    QList<GROUP_REF> to_list() const;

    // Reading every reference in order, the empty ones after the records included.
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = GROUP_REF;
        using difference_type = std::ptrdiff_t;
        using pointer = const GROUP_REF *;
        using reference = const GROUP_REF &;

        const_iterator() = default;
        const_iterator(const GROUP_REF_LIST *owner, qsizetype i)
            : owner(owner)
            , i(i)
        {
        }
        reference operator*() const { return owner->at(i); }
        pointer operator->() const { return &owner->at(i); }
        const_iterator &operator++()
        {
            ++i;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++i;
            return before;
        }
        bool operator==(const const_iterator &other) const { return i == other.i; }

    private:
        const GROUP_REF_LIST *owner = nullptr;
        qsizetype i = 0;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, total); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    // Changing every reference in turn makes them all records.
    QList<GROUP_REF>::iterator begin();
    QList<GROUP_REF>::iterator end();

    friend bool operator==(const GROUP_REF_LIST &a, const GROUP_REF_LIST &b);
    friend bool operator==(const GROUP_REF_LIST &a, const QList<GROUP_REF> &b)
    {
        return a == GROUP_REF_LIST(b);
    }

private:
    void make_records(qsizetype n);
    void drop_empty_tail();

    QList<GROUP_REF> made;
    qsizetype total = 0;
};
