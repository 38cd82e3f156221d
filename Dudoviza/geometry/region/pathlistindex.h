// The region walk's questions to a list of closed paths, answered through an index built
// once per walk: whether a point lies outside all paths together, and which nodes lie at a
// point. The answers are those of IsPointOutsideList and FindVerticesAt over the list as it
// was when the index was built.
#pragma once

#include "Dudoviza/geometry/closepath.h"
#include "Dudoviza/geometry/closepathindex.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/region/figureunion.h"
#include "platform/core/array.h"

#include <vector>

class CClosePathListIndex {
public:
    CClosePathListIndex() = default;
    explicit CClosePathListIndex(CClosePathList& paths);

    // The list's paths must stay in place and unchanged while the index is used.
    void Build(CClosePathList& paths);
    int IsPointOutside(const CFPoint& point) const { return m_Index.IsPointOutside(point); }
    // Every node at the point, paths in list order and nodes in order; 1 when there is any.
    int FindVerticesAt(const CFPoint& point, CArray<Reg_Pos>& out) const;

private:
    std::vector<CClosePath*> m_Paths;
    CClosePathIndex m_Index;
    mutable std::vector<SNodeRef> m_Found;
};
