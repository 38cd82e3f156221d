// Room in a vector for elements about to be added one after another, taken at once: a vector
// grown element by element moves into blocks of 1, 2, 4, ... elements, each new block fresh
// memory beside the last, so that a large index touches about twice the memory it keeps.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// Room for nMore elements beyond the size; where the room must grow, at least twofold, so
// that many small additions one after another move the elements only now and then.
template <class T, class Allocator>
void ReserveMore(std::vector<T, Allocator>& v, size_t nMore)
{
    const size_t nRoom = v.size() + nMore;
    if (nRoom > v.capacity())
        v.reserve(std::max(nRoom, 2 * v.capacity()));
}
