// The point pairing of a blend: which point of the start outline goes with which point of the
// end outline, subpath by subpath.
#pragma once

#include "platform/core/array.h"

class CPath;

// One correspondence: subpath and point index in the start path, then in the end path.
struct CPosMap {
    int nFigureA = 0;
    int nPointA = 0;
    int nFigureB = 0;
    int nPointB = 0;
};

// The correspondences of one output subpath, in order.
using CPosMapArray = CArray<CPosMap>;

// The output subpaths' lists, owned.
class CPosMapLists {
public:
    CPosMapLists() = default;
    ~CPosMapLists();
    CPosMapLists(const CPosMapLists&) = delete;
    CPosMapLists& operator=(const CPosMapLists&) = delete;

    INT_PTR GetSize() const { return m_Lists.GetSize(); }
    const CPosMapArray& operator[](INT_PTR i) const { return *m_Lists[i]; }
    // Takes the list's pairs when it holds any and leaves it empty.
    void Close(CPosMapArray& current);

private:
    CArray<CPosMapArray*> m_Lists;
};

// Pairs the points of a and b: subpaths in order, point by point. Where one subpath has more
// points than its partner, the partner's last point pairs again with each remaining point;
// where one path has more subpaths, their points pair with the other path's last point. Each
// list of the result is one output subpath. Both paths hold at least one figure.
void PairBlendPoints(const CPath& a, const CPath& b, CPosMapLists& lists);
