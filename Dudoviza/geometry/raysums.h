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
#include "platform/core/workmemory.h"

#include <cstddef>
#include <vector>

class CRaySumIndex {
public:
    CRaySumIndex() = default;

    void Clear();
    // A curve that can be summed ahead (CRayBezier::CanSumAhead).
    void Add(const CRayBezier& curve);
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
        // Heights a curve's rays must keep off to be summed ahead: by their low ends,
        // ascending, with the widest band's width.
        std::vector<double> bandLow, bandHigh;
        std::vector<int> bandCurve;
        double maxBand = 0.0;
    };

    void BuildBlock(Block& block) const;
    int BlockSum(const Block& block, const CFPoint& p) const;
    int CountOneByOne(int nFirst, int nEnd, const CFPoint& p) const;
    // CountOneByOne over curves that all lie right of p (ClearLeft beyond p.x): each curve
    // whose bands keep off the height counts by its steps, as the blocks sum it ahead.
    int CountWhollyRight(int nFirst, int nEnd, const CFPoint& p) const;
    static bool IsInBand(const CRayBezier& curve, double y);

    // The curves of the block that a ray at height y counts in their own way: those with a
    // band about y.
    void FindCurvesNear(const Block& block, double y, std::vector<int>& out) const;
    // What a curve adds to its block's step sum at height y.
    static int StepPart(const CRayBezier& curve, double y);

    // Sorted by ClearLeft, descending.
    platform::WorkVector<CRayBezier> m_Curves;
    std::vector<Block> m_Blocks;
    // FALSE while the curves are too few to be ordered and summed ahead.
    bool m_bSummed = false;
    CBoxTree m_Tree;
    mutable std::vector<int> m_Near;
    mutable std::vector<int> m_InBand;
};
