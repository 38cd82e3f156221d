// The broad phase of the region engine's crossing search: the reach boxes of every segment of
// every buffer in a box tree, so that a segment is crossed only with the segments whose boxes
// meet its own. Built from the buffers as they stand; it knows when their counts changed.
#pragma once

#include "Dudoviza/geometry/boxtree.h"
#include "Dudoviza/geometry/frect.h"

#include <vector>

class CClosePathBufArray;

// A segment of one of the buffers.
struct SSegmentRef {
    int nPath = 0;
    int nSeg = 0;
};

class CSegmentIndex {
public:
    CSegmentIndex() = default;

    // TRUE when the index was built from buffers of these counts.
    bool Fits(const CClosePathBufArray& bufs) const;
    void Build(const CClosePathBufArray& bufs);
    // The reach box of a segment; an empty box for a record without a segment.
    CFRect ReachOf(int nPath, int nSeg) const;
    // Replaces out with every segment whose reach box meets r, in buffer order and then segment
    // order: the order of a scan of all buffers.
    void Find(const CFRect& r, std::vector<SSegmentRef>& out) const;

private:
    std::vector<int> m_Counts;
    // Where each buffer's segments begin in the flat numbering.
    std::vector<int> m_First;
    std::vector<CFRect> m_Reach;
    std::vector<SSegmentRef> m_Refs;
    CBoxTree m_Tree;
    mutable std::vector<int> m_Found;
};
