#include "Dudoviza/geometry/nodemap.h"

#include "Dudoviza/geometry/vectorroom.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// Two same points differ by less than the identity in each coordinate, so they lie in the same
// cell or in neighbouring ones.
constexpr double kNodeCell = 0.002;
// Cells beyond this are one cell: coordinates so large are still told apart by IsSamePoint.
constexpr double kFarCell = 4.0e15;

int64_t CellOf(double v)
{
    const double c = std::floor(v / kNodeCell);
    return static_cast<int64_t>(std::clamp(c, -kFarCell, kFarCell));
}

bool IsNumberPoint(const CFPoint& p)
{
    return !std::isnan(p.x) && !std::isnan(p.y);
}

} // namespace

void CNodeMap::Clear()
{
    m_Entries.clear();
}

void CNodeMap::Reserve(size_t nMore)
{
    ReserveMore(m_Entries, nMore);
}

void CNodeMap::Add(const CFPoint& point, int nOwner, int nIndex)
{
    // A point that is not a number is the same point as nothing.
    if (!IsNumberPoint(point))
        return;
    Entry e;
    e.cx = CellOf(point.x);
    e.cy = CellOf(point.y);
    e.point = point;
    e.ref.nOwner = nOwner;
    e.ref.nIndex = nIndex;
    m_Entries.push_back(e);
}

void CNodeMap::Finish()
{
    std::sort(m_Entries.begin(), m_Entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.cx, a.cy, a.ref.nOwner, a.ref.nIndex) < std::tie(b.cx, b.cy, b.ref.nOwner, b.ref.nIndex);
    });
}

void CNodeMap::Find(const CFPoint& p, std::vector<SNodeRef>& out) const
{
    out.clear();
    if (!IsNumberPoint(p))
        return;
    const int64_t cx = CellOf(p.x), cy = CellOf(p.y);
    for (int64_t x = cx - 1; x <= cx + 1; ++x) {
        auto it = std::lower_bound(m_Entries.begin(), m_Entries.end(), std::make_pair(x, cy - 1),
                                   [](const Entry& e, const std::pair<int64_t, int64_t>& key) {
                                       return std::tie(e.cx, e.cy) < std::tie(key.first, key.second);
                                   });
        for (; it != m_Entries.end() && it->cx == x && it->cy <= cy + 1; ++it)
            if (IsSamePoint(it->point, p))
                out.push_back(it->ref);
    }
    std::sort(out.begin(), out.end(), [](const SNodeRef& a, const SNodeRef& b) {
        return std::tie(a.nOwner, a.nIndex) < std::tie(b.nOwner, b.nIndex);
    });
}
