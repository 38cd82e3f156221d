#include "Dudoviza/geometry/raysums.h"

#include "Dudoviza/geometry/vectorroom.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Curves per block: about the square root of the count, so that a ray's look-ups over the
// blocks and its count of one block one by one cost alike.
constexpr int kMinSumBlock = 32;
constexpr int kMaxSumBlock = 1024;
// Below this many curves a ray counts them one by one: ordering them and summing blocks ahead
// costs more than it saves (measured on circles and flowers of 4 to 128 segments).
constexpr int kMinSummedCurves = 64;

} // namespace

void CRaySumIndex::Clear()
{
    m_bSummed = false;
    m_Curves.clear();
    m_Blocks.clear();
    m_Tree.Build({});
}

void CRaySumIndex::Reserve(size_t nMore)
{
    ReserveMore(m_Curves, nMore);
}

void CRaySumIndex::Add(const CRayBezier& curve)
{
    m_Curves.push_back(curve);
}

void CRaySumIndex::Finish()
{
    m_Blocks.clear();
    const size_t n = m_Curves.size();
    if (n < static_cast<size_t>(kMinSummedCurves))
        return;
    // The curves are large: their order is sorted, and they are moved into it in place,
    // cycle by cycle, instead of being copied into a second array.
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return m_Curves[a].ClearLeft() > m_Curves[b].ClearLeft(); });
    for (size_t start = 0; start < n; ++start) {
        if (order[start] == start)
            continue;
        const CRayBezier first = m_Curves[start];
        size_t at = start;
        while (order[at] != start) {
            const size_t from = order[at];
            m_Curves[at] = m_Curves[from];
            order[at] = at;
            at = from;
        }
        m_Curves[at] = first;
        order[at] = at;
    }
    std::vector<CFRect> countBoxes;
    countBoxes.reserve(n);
    for (const CRayBezier& curve : m_Curves)
        countBoxes.push_back(curve.GetCountBox());
    m_Tree.Build(countBoxes);
    m_bSummed = true;
    const int nBlock = std::clamp(static_cast<int>(2.0 * std::sqrt(static_cast<double>(n))), kMinSumBlock, kMaxSumBlock);
    m_Blocks.reserve((n + static_cast<size_t>(nBlock) - 1) / static_cast<size_t>(nBlock));
    for (int nFirst = 0; nFirst < static_cast<int>(n); nFirst += nBlock) {
        Block block;
        block.nFirst = nFirst;
        block.nEnd = std::min(static_cast<int>(n), nFirst + nBlock);
        BuildBlock(block);
        m_Blocks.push_back(std::move(block));
    }
}

void CRaySumIndex::BuildBlock(Block& block) const
{
    std::vector<Step> steps;
    struct Band {
        double low, high;
        int nCurve;
    };
    std::vector<Band> bands;
    // Room at once, here and in the block: a dense figure has thousands of blocks.
    size_t nBounds = 0;
    for (int i = block.nFirst; i < block.nEnd; ++i)
        nBounds += static_cast<size_t>(m_Curves[static_cast<size_t>(i)].GetBoundCount());
    bands.reserve(nBounds);
    steps.reserve(2 * nBounds);
    for (int i = block.nFirst; i < block.nEnd; ++i) {
        const CRayBezier& c = m_Curves[static_cast<size_t>(i)];
        const double margin = c.GetYMargin();
        for (int k = 0; k < c.GetBoundCount(); ++k) {
            const double y = c.GetBoundY(k);
            bands.push_back(Band{y - margin, y + margin, i});
            if (k + 1 == c.GetBoundCount())
                break;
            // A stretch counts +2 rising, -2 falling, between its ends' heights.
            const double next = c.GetBoundY(k + 1);
            if (y < next) {
                steps.push_back(Step{y, 2});
                steps.push_back(Step{next, -2});
            } else if (next < y) {
                steps.push_back(Step{next, -2});
                steps.push_back(Step{y, 2});
            }
        }
    }
    std::sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.y < b.y; });
    // A ray takes the sum of every step at or below its height, so steps of one height are one
    // step, and a step that leaves the sum as it was is none (a curve's stretches meeting at a
    // turn, neighbouring curves meeting at a node): the sums kept are those the rays read.
    const auto forKeptSums = [&](const auto& keep) {
        int nSum = 0, nKeptSum = 0;
        for (size_t i = 0; i < steps.size(); ++i) {
            nSum += steps[i].nDelta;
            if ((i + 1 == steps.size() || steps[i + 1].y != steps[i].y) && nSum != nKeptSum) {
                keep(steps[i].y, nSum);
                nKeptSum = nSum;
            }
        }
    };
    size_t nKept = 0;
    forKeptSums([&](double, int) { ++nKept; });
    block.stepY.reserve(nKept);
    block.stepSum.reserve(nKept);
    forKeptSums([&](double y, int nSum) {
        block.stepY.push_back(y);
        block.stepSum.push_back(nSum);
    });
    block.bandLow.reserve(bands.size());
    block.bandHigh.reserve(bands.size());
    block.bandCurve.reserve(bands.size());
    std::sort(bands.begin(), bands.end(), [](const Band& a, const Band& b) { return a.low < b.low; });
    for (const Band& b : bands) {
        block.bandLow.push_back(b.low);
        block.bandHigh.push_back(b.high);
        block.bandCurve.push_back(b.nCurve);
        block.maxBand = std::max(block.maxBand, b.high - b.low);
    }
}

void CRaySumIndex::FindCurvesNear(const Block& block, double y, std::vector<int>& out) const
{
    out.clear();
    // A band holding y starts no lower than y less the widest band (its ends count as in it).
    const auto first = std::lower_bound(block.bandLow.begin(), block.bandLow.end(), y - block.maxBand);
    for (auto it = first; it != block.bandLow.end() && *it <= y; ++it) {
        const size_t k = static_cast<size_t>(it - block.bandLow.begin());
        if (!(block.bandHigh[k] < y))
            out.push_back(block.bandCurve[k]);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

int CRaySumIndex::StepPart(const CRayBezier& curve, double y)
{
    // The block's steps at or below y, as the prefix sums take them.
    int nPart = 0;
    for (int k = 0; k + 1 < curve.GetBoundCount(); ++k) {
        const double y0 = curve.GetBoundY(k), y1 = curve.GetBoundY(k + 1);
        if (y0 != y1)
            nPart += 2 * ((y0 <= y ? 1 : 0) - (y1 <= y ? 1 : 0));
    }
    return nPart;
}

int CRaySumIndex::BlockSum(const Block& block, const CFPoint& p) const
{
    const auto step = std::upper_bound(block.stepY.begin(), block.stepY.end(), p.y);
    int nSum = step == block.stepY.begin() ? 0 : block.stepSum[static_cast<size_t>(step - block.stepY.begin() - 1)];
    // The curves whose bands hold the height count one by one instead of by their steps.
    FindCurvesNear(block, p.y, m_InBand);
    for (const int i : m_InBand) {
        const CRayBezier& curve = m_Curves[static_cast<size_t>(i)];
        nSum += curve.RayCrossings(p) - StepPart(curve, p.y);
    }
    return nSum;
}

int CRaySumIndex::CountOneByOne(int nFirst, int nEnd, const CFPoint& p) const
{
    int nSum = 0;
    for (int i = nFirst; i < nEnd; ++i) {
        const CRayBezier& curve = m_Curves[static_cast<size_t>(i)];
        if (curve.MayCount(p))
            nSum += curve.RayCrossings(p);
    }
    return nSum;
}

bool CRaySumIndex::IsInBand(const CRayBezier& curve, double y)
{
    // As the blocks' bands take it: from the bound less the margin to the bound plus it, ends
    // included.
    const double margin = curve.GetYMargin();
    for (int k = 0; k < curve.GetBoundCount(); ++k) {
        const double bound = curve.GetBoundY(k);
        if (bound - margin <= y && !(bound + margin < y))
            return true;
    }
    return false;
}

int CRaySumIndex::CountWhollyRight(int nFirst, int nEnd, const CFPoint& p) const
{
    int nSum = 0;
    for (int i = nFirst; i < nEnd; ++i) {
        const CRayBezier& curve = m_Curves[static_cast<size_t>(i)];
        if (!curve.MayCount(p))
            continue;
        nSum += IsInBand(curve, p.y) ? curve.RayCrossings(p) : StepPart(curve, p.y);
    }
    return nSum;
}

int CRaySumIndex::GetRayCrossingSum(const CFPoint& p) const
{
    if (!m_bSummed)
        return CountOneByOne(0, static_cast<int>(m_Curves.size()), p);
    // The curves that lie wholly right of p: a leading run of the order.
    const auto firstNear = std::partition_point(m_Curves.begin(), m_Curves.end(), [&](const CRayBezier& c) { return p.x < c.ClearLeft(); });
    const int nRight = static_cast<int>(firstNear - m_Curves.begin());
    int nSum = 0;
    for (const Block& block : m_Blocks) {
        if (block.nFirst >= nRight)
            break;
        if (block.nEnd > nRight) {
            nSum += CountWhollyRight(block.nFirst, nRight, p);
            break;
        }
        nSum += BlockSum(block, p);
    }
    // The curves p lies beside: their ray boxes hold p.
    m_Tree.FindHolding(p, m_Near);
    for (const int i : m_Near)
        if (i >= nRight)
            nSum += m_Curves[static_cast<size_t>(i)].RayCrossings(p);
    return nSum;
}
