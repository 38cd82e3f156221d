// Nodes found by position: every node of one or more point arrays, filed in a grid of cells
// as wide as the point identity (IsSamePoint), so that a look-up reads only the cells around
// the point instead of every node of every array.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "platform/core/workmemory.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A node: the array it belongs to (as numbered by the one who filed it) and its index there.
struct SNodeRef {
    int nOwner = 0;
    int nIndex = 0;
    bool operator==(const SNodeRef& other) const = default;
};

class CNodeMap {
public:
    CNodeMap() = default;

    void Clear();
    // Room for nMore nodes.
    void Reserve(size_t nMore);
    void Add(const CFPoint& point, int nOwner, int nIndex);
    // Files what was added; look-ups need it.
    void Finish();
    // Replaces out with every node that is the same point as p (IsSamePoint), ordered by
    // owner, then index: the order of a scan of the arrays one after another.
    void Find(const CFPoint& p, std::vector<SNodeRef>& out) const;

private:
    struct Entry {
        int64_t cx = 0, cy = 0;
        CFPoint point;
        SNodeRef ref;
    };

    platform::WorkVector<Entry> m_Entries;
};
