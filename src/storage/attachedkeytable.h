#pragma once

#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <vector>

// The rows of one bucket of the index of connected files by the hash of their keys: an open
// table of (hash, list, row) that a question looks through comparing hashes only, so that asking
// for a file that is not connected reads one place of the table and no key. Rows entered under
// one key come back in the order they were entered; rows of another key with the same hash may
// come with them, and the caller compares each row's key.
class AttachedKeyTable
{
public:
    static std::uint64_t hash_of(QStringView key);

    // Room for n rows in all without growing on the way.
    void reserve(std::size_t n);
    void insert(std::uint64_t hash, int list, int row);
    bool remove(std::uint64_t hash, int list, int row); // false when the row is not entered so
    std::size_t size() const { return count; }

    // Calls accept (list, row) for each row entered under hash, in the order they were entered,
    // until it returns true; whether one did.
    template<class Accept> bool find(std::uint64_t hash, Accept &&accept) const
    {
        if (places.empty())
            return false;
        for (std::size_t i = home(hash);; i = (i + 1) & mask()) {
            const Slot &slot = places[i];
            if (slot.list == 0)
                return false;
            if (slot.hash == hash && accept(slot.list, slot.row))
                return true;
        }
    }

private:
    struct Slot
    {
        std::uint64_t hash = 0;
        int list = 0; // 0: the place is free
        int row = 0;
    };

    std::size_t mask() const { return places.size() - 1; }
    std::size_t home(std::uint64_t hash) const { return std::size_t(hash) & mask(); }
    void place(const Slot &slot);
    void grow();

    std::vector<Slot> places; // a power of two long, at most half of it taken
    std::size_t count = 0;
};
