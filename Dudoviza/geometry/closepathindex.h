// Point-in-path and node queries against closed paths at the cost of the edges a query really
// meets: the edges of one or more closed paths, taken as CClosePath::GetRayCrossingSum takes
// them, in a box tree, and their nodes in a node map. Every answer is the one the paths give
// themselves (the same edges are counted by the same rules; only edges whose boxes the ray
// misses are left out), so the index may stand in for them wherever a walk asks many
// questions of paths that do not change meanwhile.
#pragma once

#include "Dudoviza/geometry/boxtree.h"
#include "Dudoviza/geometry/closepath.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/nodemap.h"
#include "Dudoviza/geometry/raybezier.h"
#include "Dudoviza/geometry/raysums.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/array.h"
#include "platform/core/types.h"
#include "platform/core/workmemory.h"

#include <vector>

class CClosePathIndex {
public:
    CClosePathIndex() = default;
    // The index of one path (owner 0).
    explicit CClosePathIndex(CClosePath& path);

    void Clear();
    // Adds the path's edges and nodes; its nodes are found with owner nOwner. The path must
    // stay as it is while the index is used.
    void AddPath(CClosePath& path, int nOwner);
    // Makes the index ready for queries after the last AddPath.
    void Finish();

    // The signed ray crossings over every edge added: the sum of the paths' own.
    int GetRayCrossingSum(const CFPoint& point) const;
    // TRUE when the sum is zero (nonzero rule), as CClosePath::IsPointOutside.
    BOOL IsPointOutside(const CFPoint& point) const { return GetRayCrossingSum(point) == 0; }
    // Every node at the point, by owner and then index (CClosePath::FindNodes of each path).
    void FindNodes(const CFPoint& point, std::vector<SNodeRef>& out) const;
    // The nodes of owner nOwner at the point, ascending; TRUE when there is any.
    BOOL FindNodes(const CFPoint& point, int nOwner, CArray<int>* pIndices) const;

private:
    // A line from p0 to p1, or the Bezier m_Beziers[nBezier], made ready for ray counts.
    struct Edge {
        CFPoint p0, p1;
        int nBezier = -1;
    };

    // The Beziers whose ray counts can be summed ahead are kept apart; the other edges are
    // counted one by one, those the ray meets found through the tree.
    CRaySumIndex m_Sums;
    platform::WorkVector<Edge> m_Edges;
    platform::WorkVector<CRayBezier> m_Beziers;
    std::vector<CFRect> m_Boxes;
    CBoxTree m_Tree;
    CNodeMap m_Nodes;
    // Scratch of the queries, kept so that a walk of many queries allocates once.
    mutable std::vector<int> m_Near;
    mutable std::vector<SNodeRef> m_Found;
};
