#pragma once

#include <QtGlobal>

#include <cstdint>
#include <iterator>
#include <vector>

// The rows one row references in one list, in their stored order.
struct VIC2_REFERENCE
{
    std::vector<int> ids;
    int cached_count = 0; // number of ids as last counted

    void clear();
    int append(int id); // no duplicate check; returns the new count
    // A position outside the ids shows internal error 7 and gives false.
    bool check_position(int pos);
    int at(int pos); // 0 for a bad position
    void set_at(int pos, int id); // nothing for a bad position
    int remove_at(int pos); // returns the new count; 0 for a bad position
    int find(int id); // position of the first occurrence, -1 absent
    int count(); // also refreshes cached_count

    bool operator==(const VIC2_REFERENCE &) const = default;
};

// A row's references: one VIC2_REFERENCE per list slot, of which a row keeps only those of the
// lists it references (most rows reference one or two of the 21). A list the row keeps nothing
// for reads as an empty reference; asking to change it makes it. The first list used is kept
// inside the row, further ones each in a record of their own, so a reference once handed out
// stays where it is while others are made.
class ROW_REFERENCES
{
public:
    ROW_REFERENCES() = default;
    explicit ROW_REFERENCES(int slot_count);
    ROW_REFERENCES(const ROW_REFERENCES &other);
    ROW_REFERENCES(ROW_REFERENCES &&other) noexcept;
    ROW_REFERENCES &operator=(const ROW_REFERENCES &other);
    ROW_REFERENCES &operator=(ROW_REFERENCES &&other) noexcept;
    ~ROW_REFERENCES();

    // The number of list slot_total.
    qsizetype size() const { return slot_total; }
    qsizetype count() const { return slot_total; }

    // The references into a list: made when the row keeps none yet.
    VIC2_REFERENCE &operator[](qsizetype list);
    // The same to read: a shared empty reference when the row keeps none.
    const VIC2_REFERENCE &operator[](qsizetype list) const;
    const VIC2_REFERENCE &at(qsizetype list) const { return (*this)[list]; }
    // The references into a list when the row keeps any, else null; never makes one.
    VIC2_REFERENCE *find(int list);
    const VIC2_REFERENCE *find(int list) const;

    // One more list slot, holding the given references.
    void append(const VIC2_REFERENCE &reference);
    // Every list's references emptied; those kept stay where they are.
    void clear_all();

    // Each kept list in turn (the order they were made in), with its list number.
    template<typename Visit> void for_each_kept(Visit visit)
    {
        if (first_list >= 0)
            visit(int(first_list), first);
        for (NODE *node = more; node; node = node->next)
            visit(int(node->list), static_cast<VIC2_REFERENCE &>(*node));
    }
    template<typename Visit> void for_each_kept(Visit visit) const
    {
        if (first_list >= 0)
            visit(int(first_list), first);
        for (const NODE *node = more; node; node = node->next)
            visit(int(node->list), static_cast<const VIC2_REFERENCE &>(*node));
    }

    // Reading every slot in order, empty ones included.
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = VIC2_REFERENCE;
        using difference_type = std::ptrdiff_t;
        using pointer = const VIC2_REFERENCE *;
        using reference = const VIC2_REFERENCE &;

        const_iterator() = default;
        const_iterator(const ROW_REFERENCES *owner, qsizetype list)
            : owner(owner)
            , list(list)
        {
        }
        reference operator*() const { return (*owner)[list]; }
        pointer operator->() const { return &(*owner)[list]; }
        const_iterator &operator++()
        {
            ++list;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++list;
            return before;
        }
        bool operator==(const const_iterator &other) const { return list == other.list; }

    private:
        const ROW_REFERENCES *owner = nullptr;
        qsizetype list = 0;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, slot_total); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    // Equal when they have as many slot_total and every list holds the same references (a list
    // kept empty equals one not kept).
    bool operator==(const ROW_REFERENCES &other) const;

private:
    struct NODE : VIC2_REFERENCE
    {
        std::int16_t list = 0;
        NODE *next = nullptr;
    };
    void copy_kept(const ROW_REFERENCES &other);
    void release();

    // The first list used lives here; its tail room holds the two small numbers.
    [[no_unique_address]] VIC2_REFERENCE first;
    std::int16_t first_list = -1; // -1: none kept here
    std::int16_t slot_total = 0;
    NODE *more = nullptr;
};
