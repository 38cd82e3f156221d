// The broad phase of the kernel's crossing searches: a static tree of boxes, built once over
// the bounds of a figure's segments, that hands out the segments whose boxes meet a given box
// or horizontal ray. Only those pairs reach the exact crossing code, so a search over two
// figures of n segments costs about n log n plus the pairs that really lie close, instead of
// n squared.
#pragma once

#include "Dudoviza/geometry/frect.h"

#include <utility>
#include <vector>

class CBoxTree {
public:
    CBoxTree() = default;

    // The tree of these boxes; box i is found as index i. A box whose corners are not numbers
    // is met by every query, so that the exact code still decides about it. The tree keeps
    // the boxes in its leaves' order only.
    void Build(const std::vector<CFRect>& boxes);
    int GetCount() const { return m_nCount; }

    // Replaces out with the indices of every box that meets r (edges included), ascending.
    void FindOverlapping(const CFRect& r, std::vector<int>& out) const;
    // Replaces out with the indices of every box that meets the ray from p towards +x (edges
    // included), in no particular order.
    void FindOnRay(const CFPoint& p, std::vector<int>& out) const;
    // Replaces out with the indices of every box that holds p (edges included), in no
    // particular order.
    void FindHolding(const CFPoint& p, std::vector<int>& out) const;

    // Appends every box that meets a piece of a shape, with the piece that met it: unordered,
    // a box once for each piece. The shape starts as whole; where it is much larger than the part of the
    // tree it is held against, it is halved and each half goes on alone, so a long curve is
    // held only against the boxes near it, at the cost of the boxes it really passes.
    // Piece offers `const CFRect& Box() const` (a box around all of the piece) and
    // `bool Halve(Piece& first, Piece& second) const` (FALSE where it may be halved no more).
    template <typename Piece>
    void FindNearPiece(const Piece& whole, std::vector<std::pair<int, Piece>>& out) const;

private:
    struct Node {
        CFRect box;
        // A leaf holds m_Order[nFirst .. nFirst + nCount); an inner node has nCount 0 and its
        // children at nFirst and nFirst + 1.
        int nFirst = 0;
        int nCount = 0;
    };

    // The boxes' centres along x and along y (twice over: left + right, top + bottom), as the
    // split of a node compares them, read from two flat arrays instead of the boxes.
    struct SCentres {
        std::vector<double> x, y;
    };
    void BuildNode(int nNode, int nBegin, int nEnd, const std::vector<CFRect>& boxes, const SCentres& centres);
    template <typename Meets>
    void Collect(const Meets& meets, std::vector<int>& out) const;

    int m_nCount = 0;
    std::vector<int> m_Order;
    // The boxes in leaf order (m_LeafBoxes[i] is box m_Order[i]), so that a leaf is scanned in
    // one run of memory instead of a jump per box.
    std::vector<CFRect> m_LeafBoxes;
    std::vector<Node> m_Nodes;
    // Boxes with a corner that is not a number: met by every query.
    std::vector<int> m_Unbounded;
};

template <typename Piece>
void CBoxTree::FindNearPiece(const Piece& whole, std::vector<std::pair<int, Piece>>& out) const
{
    for (const int nBox : m_Unbounded)
        out.push_back({nBox, whole});
    if (m_Nodes.empty())
        return;
    // A piece is halved while its box is more than this many times the node's (w + h).
    constexpr double kHalveRatio = 2.0;
    struct Visit {
        Piece piece;
        int nNode;
    };
    const auto size = [](const CFRect& r) { return (r.right - r.left) + (r.bottom - r.top); };
    const auto meet = [](const CFRect& a, const CFRect& b) {
        return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
    };
    // Most pieces of a figure lie clear of the other's whole bounds: told before the walk
    // takes room for its stack.
    if (!meet(whole.Box(), m_Nodes[0].box))
        return;
    std::vector<Visit> stack;
    stack.push_back(Visit{whole, 0});
    while (!stack.empty()) {
        const Visit visit = stack.back();
        stack.pop_back();
        const Node& node = m_Nodes[static_cast<size_t>(visit.nNode)];
        const CFRect& box = visit.piece.Box();
        if (!meet(box, node.box))
            continue;
        Piece first, second;
        if (size(box) > kHalveRatio * size(node.box) && visit.piece.Halve(first, second)) {
            stack.push_back(Visit{second, visit.nNode});
            stack.push_back(Visit{first, visit.nNode});
            continue;
        }
        if (node.nCount == 0) {
            stack.push_back(Visit{visit.piece, node.nFirst + 1});
            stack.push_back(Visit{visit.piece, node.nFirst});
            continue;
        }
        for (int i = node.nFirst; i < node.nFirst + node.nCount; ++i) {
            if (meet(box, m_LeafBoxes[static_cast<size_t>(i)]))
                out.push_back({m_Order[static_cast<size_t>(i)], visit.piece});
        }
    }
}

