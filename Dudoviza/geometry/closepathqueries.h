// The inside test and node search of one closed path for a walk that may ask it a few questions
// or very many: a cut asks the cutter about every edge of the figure when the two cross often,
// and only a handful of times when they cross twice. The first questions of each kind are
// answered over the path's edges or nodes, read once into a list at the first question, and
// from the kDirectQueries-th on by an index built then (a CClosePathIndex, a node map). A
// point farther from every node than the point identity reaches is told so by the nodes'
// bounds alone and is no question: a cutter that crosses a large figure twice is asked about
// the figure's every node, and few of them come near it. Either way the answers are the
// path's own.
#pragma once

#include "Dudoviza/geometry/closepath.h"
#include "Dudoviza/geometry/closepathindex.h"
#include "Dudoviza/geometry/crossings.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/nodemap.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/array.h"
#include "platform/core/types.h"

#include <memory>
#include <vector>

class CClosePathQueries {
public:
    // The path must stay as it is while the queries are asked.
    explicit CClosePathQueries(CClosePath& path);
    CClosePathQueries(const CClosePathQueries&) = delete;
    CClosePathQueries& operator=(const CClosePathQueries&) = delete;

    CClosePath& GetPath() const { return m_Path; }
    // CClosePath::IsPointOutside.
    BOOL IsPointOutside(const CFPoint& point) const;
    // CClosePath::FindNodes: the nodes at the point, ascending; TRUE when there is any.
    BOOL FindNodes(const CFPoint& point, CArray<int>* pIndices) const;

private:
    // Questions a path of some thousand edges answers edge by edge in about the time its index
    // takes to build.
    static constexpr int kDirectQueries = 16;

    // The path's nodes in order, and their bounds, read at the first node question.
    struct SNode {
        CFPoint point;
        int nIndex = 0;
    };
    struct SNodeBounds {
        double xMin = 0.0, xMax = 0.0, yMin = 0.0, yMax = 0.0;
        bool bAny = false;
    };
    void ReadNodes() const;
    // Whether no node can be the same point as point.
    bool IsClearOfNodes(const CFPoint& point) const;

    CClosePath& m_Path;
    mutable bool m_bNodesRead = false;
    mutable std::vector<SNode> m_NodeList;
    mutable SNodeBounds m_NodeBounds;
    // The edges the inside test counts rays over, read at the first inside question, and the
    // heights between which a ray may cross each (a line's: all).
    void ReadRayEdges() const;
    mutable std::vector<CPathEdge> m_RayEdges;
    mutable std::vector<SRayHeights> m_RayHeights;
    mutable int m_nQueries = 0;
    mutable int m_nNodeQueries = 0;
    mutable bool m_bNodesFiled = false;
    mutable CNodeMap m_Nodes;
    mutable std::unique_ptr<CClosePathIndex> m_pIndex;
    mutable std::vector<SNodeRef> m_Found;
};
