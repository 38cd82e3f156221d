// Ray counts of many Beziers at once. A horizontal ray through a dense figure (the petals of a
// rosette, the strands of a guilloche) meets a share of all its edges, most of them wholly to
// the right of where it starts: each of those counts by its height alone (CRayBezier), so the
// curves are kept in blocks by how far left they reach, and each block sums its curves'
// counts ahead as a step function of the height. A ray then costs a look-up per block to its
// right, plus the curves it starts beside, plus the blocks where its height comes too near a
// curve's end or turn, whose curves count one by one. The sum is always the one the curves
// give one by one (CRayBezier::RayCrossings), and so BezierRayCrossings'.
#pragma once

#include "Dudoviza/geometry/boxtree.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/raybezier.h"

#include <cstddef>
#include <vector>

class CRaySumIndex {
public:
    CRaySumIndex() = default;

    void Clear();
    // A curve that can be summed ahead (CRayBezier::CanSumAhead) and the box its rays are
    // looked for in (every ray that meets the curve starts in or left of it).
    void Add(const CRayBezier& curve, const CFRect& rayBox);
    // Room for nMore curves.
    void Reserve(size_t nMore);
    // Makes the index ready for rays after the last Add.
    void Finish();
    int GetCount() const { return static_cast<int>(m_Curves.size()); }

    // The sum of the curves' ray crossings for the ray from p towards +x.
    int GetRayCrossingSum(const CFPoint& p) const;

private:
    struct Step {
        double y = 0.0;
        int nDelta = 0;
    };
    struct Block {
        // Curves m_Curves[nFirst .. nEnd), all reaching less far left than the block before.
        int nFirst = 0, nEnd = 0;
        // Step heights, ascending, and the sum of the deltas up to each (included).
        std::vector<double> stepY;
        std::vector<int> stepSum;
        // Heights rays must keep off to be summed here: disjoint intervals, ascending.
        std::vector<double> bandLow, bandHigh;
    };

    void BuildBlock(Block& block) const;
    static int BlockSum(const Block& block, double y, bool& bClear);
    int CountOneByOne(int nFirst, int nEnd, const CFPoint& p) const;

    // Sorted by ClearLeft, descending.
    std::vector<CRayBezier> m_Curves;
    std::vector<CFRect> m_RayBoxes;
    std::vector<Block> m_Blocks;
    // FALSE while the curves are too few to be ordered and summed ahead.
    bool m_bSummed = false;
    CBoxTree m_Tree;
    mutable std::vector<int> m_Near;
};
