// The broad phase of the kernel's crossing searches: a static tree of boxes, built once over
// the bounds of a figure's segments, that hands out the segments whose boxes meet a given box
// or horizontal ray. Only those pairs reach the exact crossing code, so a search over two
// figures of n segments costs about n log n plus the pairs that really lie close, instead of
// n squared.
#pragma once

#include "Dudoviza/geometry/frect.h"

#include <vector>

class CBoxTree {
public:
    CBoxTree() = default;

    // The tree of these boxes; box i is found as index i. A box whose corners are not numbers
    // is met by every query, so that the exact code still decides about it.
    void Build(const std::vector<CFRect>& boxes);
    int GetCount() const { return static_cast<int>(m_Boxes.size()); }
    const CFRect& GetBox(int i) const { return m_Boxes[static_cast<size_t>(i)]; }

    // Replaces out with the indices of every box that meets r (edges included), ascending.
    void FindOverlapping(const CFRect& r, std::vector<int>& out) const;
    // Replaces out with the indices of every box that meets the ray from p towards +x (edges
    // included), in no particular order.
    void FindOnRay(const CFPoint& p, std::vector<int>& out) const;

private:
    struct Node {
        CFRect box;
        // A leaf holds m_Order[nFirst .. nFirst + nCount); an inner node has nCount 0 and its
        // children at nFirst and nFirst + 1.
        int nFirst = 0;
        int nCount = 0;
    };

    void BuildNode(int nNode, int nBegin, int nEnd);
    template <typename Meets>
    void Collect(const Meets& meets, std::vector<int>& out) const;

    std::vector<CFRect> m_Boxes;
    std::vector<int> m_Order;
    std::vector<Node> m_Nodes;
    // Boxes with a corner that is not a number: met by every query.
    std::vector<int> m_Unbounded;
};
