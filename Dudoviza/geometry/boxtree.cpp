/*
 * Arranges box indices in a balanced binary tree by repeated median splits and answers queries by
 * descending only where a node's bounds pass the query's test. Build fills the tree, BuildNode
 * permutes m_Order in place so that each leaf owns a run of it, and Collect is the walk the three
 * queries share. A node's bounds enclose the boxes below it, so a test failing on them rules out
 * the whole subtree.
 */
#include "Dudoviza/geometry/boxtree.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Boxes per leaf: below this a scan of the leaf is cheaper than another level.
constexpr int kLeafBoxes = 8;

bool IsNumberBox(const CFRect& r)
{
    // NaN fails every ordered comparison, so such a box would never be met through the tree and
    // would upset the ordering the median split relies on.
    return !std::isnan(r.left) && !std::isnan(r.top) && !std::isnan(r.right) && !std::isnan(r.bottom);
}

bool BoxesMeet(const CFRect& a, const CFRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool RayMeetsBox(const CFPoint& p, const CFRect& r)
{
    // The left edge needs no test: from p = (5, 2) a box spanning x 8 to 9 and y 1 to 3 is met
    // further along, while one ending at x = 4 lies behind.
    return p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}

} // namespace

void CBoxTree::Build(const std::vector<CFRect>& boxes)
{
    m_nCount = static_cast<int>(boxes.size());
    m_Order.clear();
    m_Nodes.clear();
    m_Unbounded.clear();
    for (int i = 0; i < m_nCount; ++i) {
        if (IsNumberBox(boxes[static_cast<size_t>(i)]))
            m_Order.push_back(i);
        else
            m_Unbounded.push_back(i);
    }
    if (!m_Order.empty()) {
        // Only runs of more than 8 boxes are split, so a split leaves at least 4 on each side (9
        // gives 4 and 5), which keeps the node count within this room.
        m_Nodes.reserve(4 * m_Order.size() / kLeafBoxes + 2);
        m_Nodes.emplace_back();
        SCentres centres;
        centres.x.resize(boxes.size());
        centres.y.resize(boxes.size());
        for (size_t i = 0; i < boxes.size(); ++i) {
            const CFRect& r = boxes[i];
            centres.x[i] = r.left + r.right;
            centres.y[i] = r.top + r.bottom;
        }
        BuildNode(0, 0, static_cast<int>(m_Order.size()), boxes, centres);
    }
    // Has to follow BuildNode, which reorders m_Order.
    m_LeafBoxes.resize(m_Order.size());
    for (size_t i = 0; i < m_Order.size(); ++i)
        m_LeafBoxes[i] = boxes[static_cast<size_t>(m_Order[i])];
}

// Splits the boxes at the median of their centres along the wider side of their bounds; the
// two children of a node sit side by side.
void CBoxTree::BuildNode(int nNode, int nBegin, int nEnd, const std::vector<CFRect>& boxes, const SCentres& centres)
{
    CFRect bounds = boxes[static_cast<size_t>(m_Order[static_cast<size_t>(nBegin)])];
    for (int i = nBegin + 1; i < nEnd; ++i)
        bounds.IncludeRect(boxes[static_cast<size_t>(m_Order[static_cast<size_t>(i)])]);
    m_Nodes[static_cast<size_t>(nNode)].box = bounds;
    if (nEnd - nBegin <= kLeafBoxes) {
        m_Nodes[static_cast<size_t>(nNode)].nFirst = nBegin;
        m_Nodes[static_cast<size_t>(nNode)].nCount = nEnd - nBegin;
        return;
    }
    const bool bAlongX = bounds.Width() >= bounds.Height();
    const double* centre = bAlongX ? centres.x.data() : centres.y.data();
    // Splitting by count rather than by position ends the recursion even when all centres
    // coincide: 20 equal boxes go 10 and 10, then 5 and 5.
    const int nMiddle = nBegin + (nEnd - nBegin) / 2;
    std::nth_element(m_Order.begin() + nBegin, m_Order.begin() + nMiddle, m_Order.begin() + nEnd,
                     [&](int a, int b) { return centre[a] < centre[b]; });
    // Both children are appended before either is built, since deeper nodes would otherwise land
    // between them and break the nFirst + 1 lookup.
    const int nChildren = static_cast<int>(m_Nodes.size());
    m_Nodes.emplace_back();
    m_Nodes.emplace_back();
    m_Nodes[static_cast<size_t>(nNode)].nFirst = nChildren;
    m_Nodes[static_cast<size_t>(nNode)].nCount = 0;
    BuildNode(nChildren, nBegin, nMiddle, boxes, centres);
    BuildNode(nChildren + 1, nMiddle, nEnd, boxes, centres);
}

template <typename Meets>
void CBoxTree::Collect(const Meets& meets, std::vector<int>& out) const
{
    out.assign(m_Unbounded.begin(), m_Unbounded.end());
    if (m_Nodes.empty())
        return;
    // Each inner node popped adds one net entry, so the stack grows by one per level; halving an
    // int count gives far fewer than 128 levels.
    int stack[128];
    int nTop = 0;
    stack[nTop++] = 0;
    while (nTop > 0) {
        const Node& node = m_Nodes[static_cast<size_t>(stack[--nTop])];
        if (!meets(node.box))
            continue;
        if (node.nCount == 0) {
            stack[nTop++] = node.nFirst;
            stack[nTop++] = node.nFirst + 1;
            continue;
        }
        for (int i = node.nFirst; i < node.nFirst + node.nCount; ++i) {
            if (meets(m_LeafBoxes[static_cast<size_t>(i)]))
                out.push_back(m_Order[static_cast<size_t>(i)]);
        }
    }
}

void CBoxTree::FindOverlapping(const CFRect& r, std::vector<int>& out) const
{
    Collect([&](const CFRect& box) { return BoxesMeet(box, r); }, out);
    std::sort(out.begin(), out.end());
}

void CBoxTree::FindOnRay(const CFPoint& p, std::vector<int>& out) const
{
    Collect([&](const CFRect& box) { return RayMeetsBox(p, box); }, out);
}

void CBoxTree::FindHolding(const CFPoint& p, std::vector<int>& out) const
{
    Collect([&](const CFRect& box) { return box.left <= p.x && p.x <= box.right && box.top <= p.y && p.y <= box.bottom; }, out);
}
