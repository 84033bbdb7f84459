#include "storage/attachedkeytable.h"

#include <QHashFunctions>

#include <utility>

std::uint64_t AttachedKeyTable::hash_of(QStringView key)
{
    return std::uint64_t(qHash(key, std::size_t(0x9e3779b97f4a7c15u)));
}

void AttachedKeyTable::place(const Slot &slot)
{
    // Linear probing: a row goes to the first free place from its hash's own, so the rows of one
    // hash lie in the order they came, none of them beyond a free place.
    std::size_t i = home(slot.hash);
    while (places[i].list != 0)
        i = (i + 1) & mask();
    places[i] = slot;
}

void AttachedKeyTable::reserve(std::size_t n)
{
    while (places.size() < 2 * n)
        grow();
}

void AttachedKeyTable::grow()
{
    const std::size_t size = places.empty() ? 16 : places.size() * 2;
    std::vector<Slot> old = std::exchange(places, std::vector<Slot>(size));
    if (old.empty())
        return;
    // Taken again from a free place on, round the table: a run of rows that wraps past the end
    // keeps its order.
    std::size_t start = 0;
    while (old[start].list != 0)
        ++start;
    for (std::size_t n = 1; n <= old.size(); ++n) {
        const Slot &slot = old[(start + n) & (old.size() - 1)];
        if (slot.list != 0)
            place(slot);
    }
}

void AttachedKeyTable::insert(std::uint64_t hash, int list, int row)
{
    if ((count + 1) * 2 > places.size())
        grow();
    place({hash, list, row});
    ++count;
}

bool AttachedKeyTable::remove(std::uint64_t hash, int list, int row)
{
    if (places.empty())
        return false;
    std::size_t i = home(hash);
    while (places[i].list != 0 && !(places[i].hash == hash && places[i].list == list && places[i].row == row))
        i = (i + 1) & mask();
    if (places[i].list == 0)
        return false;
    // The rows after it move back into the free place where their own place allows, so that no
    // free place parts a row from its own place; rows of one hash keep their order.
    std::size_t hole = i;
    for (std::size_t j = (i + 1) & mask(); places[j].list != 0; j = (j + 1) & mask()) {
        const std::size_t own = home(places[j].hash);
        const bool may_move = ((j - own) & mask()) >= ((j - hole) & mask());
        if (may_move) {
            places[hole] = places[j];
            hole = j;
        }
    }
    places[hole] = Slot();
    --count;
    return true;
}
