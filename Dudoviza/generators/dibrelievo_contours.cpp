// CDibRelievo: the contour tracer. Candidate points lie on the light side of every border
// between light and dark pixels (and around dark pixels on the picture's edge); walks from
// neighbour to neighbour, turning from the way back to the first neighbour met, join them into
// closed paths.
//
// The records are ordered by row as an exchange sort leaves them, and which neighbour a walk
// takes on a tie depends on that order; the order is computed exactly, but in time linear in the
// records (and the neighbours are found through an index by row and column, not by scanning
// rows).
#include "Dudoviza/generators/dibrelievo.h"

#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/items/gextitem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "platform/core/debug.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

constexpr int kContourStateFree = 0;
constexpr int kContourStateTraced = 1;
constexpr int kContourStateUsed = 2;
constexpr int kNeighbourLight = 255;
// A walk longer than this many times the records never closes: it is given up.
constexpr size_t kContourWalkLimitFactor = 2;

bool IsDark(int nGray)
{
    return nGray < kContourDarkLimit;
}

} // namespace

int CDibRelievo::GetNeighborGray(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_sizeImage.cx || y >= m_sizeImage.cy)
        return kNeighbourLight;
    return GetPixelGray(x, y);
}

int CDibRelievo::GetDirectionCode(int dx, int dy)
{
    static const int kCodes[3][3] = {{1, 8, 7}, {2, 0, 6}, {3, 4, 5}}; // [dx + 1][dy + 1]
    if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1 && (dx != 0 || dy != 0))
        return kCodes[dx + 1][dy + 1];
    ASSERT(FALSE);
    return dx == -1 ? 7 : dx == 1 ? 5 : 0;
}

// Light pixels next to a dark one give their own point; dark pixels on the edge give a point
// beyond the edge and one on their own column or row. Columns outer, rows inner.
void CDibRelievo::CollectContourPoints()
{
    m_ContourPoints.RemoveAll();
    const int W = m_sizeImage.cx, H = m_sizeImage.cy;
    for (int x = 0; x < W; ++x) {
        for (int y = 0; y < H; ++y) {
            const int g = GetPixelGray(x, y);
            if (!IsDark(g)) {
                if (IsDark(GetNeighborGray(x, y - 1)) || IsDark(GetNeighborGray(x + 1, y)) ||
                    IsDark(GetNeighborGray(x, y + 1)) || IsDark(GetNeighborGray(x - 1, y)))
                    m_ContourPoints.AddTail(CFPoint(x + 1, y + 1));
                continue;
            }
            if (x != 0 && y != 0 && x != W - 1 && y != H - 1)
                continue;
            const int xo = x == 0 ? -1 : x == W - 1 ? W : x;
            const int yo = y == 0 ? -1 : y == H - 1 ? H : y;
            m_ContourPoints.AddTail(CFPoint(xo + 1, y + 1));
            m_ContourPoints.AddTail(CFPoint(x + 1, yo + 1));
        }
    }
}

// What "for each row k = 0..nRows, swap every record of row k found from the front of the
// unsorted part onward to that front" leaves. Within a row's pass the records of the row are
// met in their current order, and each swap moves only records at or before the one met, so
// the pass is the row's records taken in order of their positions.
void CDibRelievo::SortContourPoints(std::vector<ContourRecord>& records, int nRows)
{
    const int N = static_cast<int>(records.size());
    std::vector<int> rowCount(static_cast<size_t>(nRows) + 2, 0);
    for (const ContourRecord& r : records)
        if (r.y >= 0 && r.y <= nRows)
            ++rowCount[static_cast<size_t>(r.y)];
    std::vector<int> rowFirst(rowCount.size() + 1, 0);
    for (size_t k = 0; k < rowCount.size(); ++k)
        rowFirst[k + 1] = rowFirst[k] + rowCount[k];
    // at[position] = record (by original index); where[record] = position.
    std::vector<int> at(static_cast<size_t>(N)), where(static_cast<size_t>(N)), byRow(static_cast<size_t>(N));
    std::vector<int> fill(rowFirst.begin(), rowFirst.end() - 1);
    for (int i = 0; i < N; ++i) {
        at[static_cast<size_t>(i)] = where[static_cast<size_t>(i)] = i;
        const int y = records[static_cast<size_t>(i)].y;
        if (y >= 0 && y <= nRows)
            byRow[static_cast<size_t>(fill[static_cast<size_t>(y)]++)] = i;
    }
    int j = 0;
    for (int k = 0; k <= nRows; ++k) {
        auto first = byRow.begin() + rowFirst[static_cast<size_t>(k)];
        auto last = byRow.begin() + rowFirst[static_cast<size_t>(k) + 1];
        std::sort(first, last, [&](int a, int b) { return where[static_cast<size_t>(a)] < where[static_cast<size_t>(b)]; });
        for (auto it = first; it != last; ++it, ++j) {
            const int q = where[static_cast<size_t>(*it)];
            const int displaced = at[static_cast<size_t>(j)];
            std::swap(at[static_cast<size_t>(q)], at[static_cast<size_t>(j)]);
            where[static_cast<size_t>(displaced)] = q;
            where[static_cast<size_t>(*it)] = j;
        }
    }
    std::vector<ContourRecord> sorted(static_cast<size_t>(N));
    for (int p = 0; p < N; ++p)
        sorted[static_cast<size_t>(p)] = records[static_cast<size_t>(at[static_cast<size_t>(p)])];
    records.swap(sorted);
}

// The records are in row order: each row is a run; within it the indices sorted by x.
void CDibRelievo::BuildContourIndex(const std::vector<ContourRecord>& records)
{
    const int nRows = m_sizeImage.cy + 2;
    m_RowStart.assign(static_cast<size_t>(nRows) + 1, 0);
    for (const ContourRecord& r : records)
        ++m_RowStart[static_cast<size_t>(r.y) + 1];
    for (int k = 0; k < nRows; ++k)
        m_RowStart[static_cast<size_t>(k) + 1] += m_RowStart[static_cast<size_t>(k)];
    m_RowOrder.resize(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        m_RowOrder[i] = static_cast<int>(i);
    for (int k = 0; k < nRows; ++k)
        std::sort(m_RowOrder.begin() + m_RowStart[static_cast<size_t>(k)],
                  m_RowOrder.begin() + m_RowStart[static_cast<size_t>(k) + 1],
                  [&](int a, int b) { return records[static_cast<size_t>(a)].x < records[static_cast<size_t>(b)].x; });
}

int CDibRelievo::FindContourRecord(int x, int y) const
{
    if (y < 0 || static_cast<size_t>(y) + 1 >= m_RowStart.size())
        return -1;
    const auto first = m_RowOrder.begin() + m_RowStart[static_cast<size_t>(y)];
    const auto last = m_RowOrder.begin() + m_RowStart[static_cast<size_t>(y) + 1];
    // x of the records is read through the index kept alongside.
    const auto it = std::lower_bound(first, last, x, [&](int i, int value) { return m_RowX[static_cast<size_t>(i)] < value; });
    return it != last && m_RowX[static_cast<size_t>(*it)] == x ? *it : -1;
}

int CDibRelievo::FindNextContourPoint(const std::vector<ContourRecord>& records)
{
    const int c = m_pTrace[m_nTraceCount - 1];
    const ContourRecord& C = records[static_cast<size_t>(c)];
    // The candidates in the order a walk from C backwards, then forwards, meets them.
    int before[8], after[8], nBefore = 0, nAfter = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0)
                continue;
            const int i = FindContourRecord(C.x + dx, C.y + dy);
            if (i < 0 || records[static_cast<size_t>(i)].state == kContourStateUsed)
                continue;
            if (i < c)
                before[nBefore++] = i;
            else
                after[nAfter++] = i;
        }
    }
    std::sort(before, before + nBefore, [](int a, int b) { return a > b; });
    std::sort(after, after + nAfter);
    int candidates[8], n = 0;
    for (int i = 0; i < nBefore; ++i)
        candidates[n++] = before[i];
    for (int i = 0; i < nAfter; ++i)
        candidates[n++] = after[i];
    if (n < 2)
        return -1;
    if (m_nTraceCount == 1)
        return candidates[0];
    const ContourRecord& P = records[static_cast<size_t>(m_pTrace[m_nTraceCount - 2])];
    const auto isP = [&](int i) { return records[static_cast<size_t>(i)].x == P.x && records[static_cast<size_t>(i)].y == P.y; };
    if (n == 2)
        return isP(candidates[0]) ? candidates[1] : candidates[0];
    const int dP = GetDirectionCode(P.x - C.x, P.y - C.y);
    int nBest = -1, dBest = 9;
    for (int k = 0; k < n; ++k) {
        const int i = candidates[k];
        if (isP(i))
            continue;
        const ContourRecord& Q = records[static_cast<size_t>(i)];
        const int d = (GetDirectionCode(Q.x - C.x, Q.y - C.y) - dP + 8) % 8;
        if (d < dBest) {
            dBest = d;
            nBest = i;
        }
    }
    ASSERT(nBest >= 0);
    return nBest;
}

BOOL CDibRelievo::GrowTraceBuffer()
{
    const int nCapacity = m_nTraceCapacity + m_nTraceGrow;
    void* p = std::realloc(m_pTrace, static_cast<size_t>(nCapacity) * sizeof(int));
    if (p == nullptr) {
        ASSERT(FALSE);
        return FALSE;
    }
    m_pTrace = static_cast<int*>(p);
    m_nTraceCapacity = nCapacity;
    return TRUE;
}

void CDibRelievo::ReleaseTrace()
{
    std::free(m_pTrace);
    m_pTrace = nullptr;
    m_nTraceCapacity = 0;
    m_nTraceCount = 0;
}

CPolyLine* CDibRelievo::TraceToPolyLine(const std::vector<ContourRecord>& records) const
{
    auto* pPath = new CPolyLine;
    if (m_nTraceCount < 1)
        return pPath;
    const auto point = [&](int i) {
        const ContourRecord& r = records[static_cast<size_t>(m_pTrace[i])];
        return CFPoint(r.x / m_dXPixelsPerPoint, r.y / m_dYPixelsPerPoint);
    };
    CFPoint A = point(0), B = A;
    pPath->m_PointList.AddTail(CPLPoint(A, PL_MOVETO));
    pPath->m_PointList.AddTail(CPLPoint(A, PL_LINETO));
    for (int i = 1; i < m_nTraceCount; ++i) {
        const CFPoint n = point(i);
        if (IsCollinear(A, B, n)) {
            pPath->m_PointList.GetTail() = CPLPoint(n, PL_LINETO);
        } else {
            pPath->m_PointList.AddTail(CPLPoint(n, PL_LINETO));
            A = B;
        }
        B = n;
    }
    pPath->InvalidateBounds();
    return pPath;
}

BOOL CDibRelievo::WalkContour(std::vector<ContourRecord>& records, int nStart)
{
    const size_t nLimit = kContourWalkLimitFactor * records.size() + 1;
    if (IsTraceBufferFull() && !GrowTraceBuffer())
        return FALSE;
    m_nTraceCount = 0;
    m_pTrace[m_nTraceCount++] = nStart;
    records[static_cast<size_t>(nStart)].state = kContourStateTraced;
    for (size_t nSteps = 0; nSteps < nLimit; ++nSteps) {
        const int next = FindNextContourPoint(records);
        if (next < 0) {
            records[static_cast<size_t>(m_pTrace[m_nTraceCount - 1])].state = kContourStateUsed;
            if (m_nTraceCount < 2)
                return FALSE;
            --m_nTraceCount;
            continue;
        }
        records[static_cast<size_t>(next)].state = kContourStateTraced;
        if (IsTraceBufferFull() && !GrowTraceBuffer())
            break;
        m_pTrace[m_nTraceCount++] = next;
        if (next == nStart)
            return TRUE;
    }
    // Never back at its start: what it walked is used up, and nothing is drawn of it.
    for (int i = 0; i < m_nTraceCount; ++i)
        records[static_cast<size_t>(m_pTrace[i])].state = kContourStateUsed;
    return FALSE;
}

CGroupItem* CDibRelievo::MakeImageContours()
{
    ReleaseTrace();
    m_nTraceGrow = 100;
    if (m_pBits == nullptr)
        return nullptr;
    auto* pGroup = new CGroupItem;
    CollectContourPoints();
    std::vector<ContourRecord> records;
    records.reserve(static_cast<size_t>(m_ContourPoints.GetCount()));
    for (const CFPoint& p : m_ContourPoints)
        records.push_back(ContourRecord{static_cast<int>(p.x), static_cast<int>(p.y), kContourStateFree});
    m_ContourPoints.RemoveAll();
    SortContourPoints(records, m_sizeImage.cy);
    m_RowX.resize(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        m_RowX[i] = records[i].x;
    BuildContourIndex(records);
    int nFirstFree = 0;
    const int N = static_cast<int>(records.size());
    for (;;) {
        while (nFirstFree < N && records[static_cast<size_t>(nFirstFree)].state != kContourStateFree)
            ++nFirstFree;
        if (nFirstFree >= N)
            break;
        if (WalkContour(records, nFirstFree)) {
            pGroup->AddItem(CGExtItem(TraceToPolyLine(records)));
            for (int i = 0; i < m_nTraceCount; ++i)
                records[static_cast<size_t>(m_pTrace[i])].state = kContourStateUsed;
        }
    }
    ReleaseTrace();
    m_RowOrder.clear();
    m_RowStart.clear();
    m_RowX.clear();
    return pGroup;
}
