// The union of two figures of closed subpaths (see pathedgewalker.h). Once every crossing of
// the two is a node of both, the subpaths become closed paths and region after region is
// assembled by walking the outer boundary of the two figures together, going over from one
// figure to the other at shared nodes where the other's edge runs outside. A region is an
// outer outline: paths lying inside an assembled region are dropped, holes included, and
// paths that touch no region stay as they are.
#pragma once

#include "Dudoviza/geometry/closepath.h"
#include "Dudoviza/geometry/fpoint.h"
#include "platform/core/array.h"
#include "platform/core/types.h"

class CClosePathListIndex;
class CUnionWorkspace;

// out receives the union of A and B, its regions first, then the paths that joined no
// region. FALSE when a region walk had to be given up (degenerate figures): out then holds
// the regions assembled before it and every other path of both figures unchanged.
BOOL UniteFigures(const CArray<CPLPoint>& A, const CArray<CPLPoint>& B, CArray<CPLPoint>& out);
// The same, working in the room the workspace kept from earlier unions (unionworkspace.h).
BOOL UniteFigures(const CArray<CPLPoint>& A, const CArray<CPLPoint>& B, CArray<CPLPoint>& out, CUnionWorkspace& room);
BOOL UniteWith(CArray<CPLPoint>& points, const CArray<CPLPoint>& other);
// The second figure is every path of the list, in list order.
BOOL UniteWithList(CArray<CPLPoint>& points, const CClosePathList& paths);

// The union's steps, declared for their tests.

// One closed path per subpath, in order; points after the last closepath point are dropped.
void SplitClosedPaths(const CArray<CPLPoint>& points, CClosePathList& out);
// Assembles one region from the two lists into region and removes every path its walk ran
// along from both. 0 when either list is empty; -1, region empty and the lists as they were,
// when the walk does not come back to its start.
int AssembleUnionRegion(CClosePathList& LA, CClosePathList& LB, CClosePath& region);
// The same, asking the lists through the given indexes, which it builds (in their kept room).
int AssembleUnionRegion(CClosePathList& LA, CClosePathList& LB, CClosePath& region, CClosePathListIndex& indexA,
                        CClosePathListIndex& indexB);
// A node of a closed path: the path and the index of the node in its points.
struct Reg_Pos {
    CClosePath* m_pPath = nullptr;
    int m_nPoint = 0;
};

// Every node of every path of the list at the point, paths in list order and nodes in order;
// 1 when there is any. Of nodes that are all the same point as the given one only the nearest
// count (see KeepNearestVertices).
int FindVerticesAt(CClosePathList& paths, const CFPoint& point, CArray<Reg_Pos>& out);
// Drops the nodes that lie clearly farther from the point than the nearest one: more than
// twice as far, and farther by more than kVertexTie. Two crossings of dense figures may lie
// closer together than the point identity (where a fine spike of one figure crosses the
// other); the walk goes over where it is, not at its neighbour.
constexpr double kVertexTie = 1e-7;
void KeepNearestVertices(const CFPoint& point, CArray<Reg_Pos>& nodes);
// 1 when the point lies outside all paths of the list taken together (nonzero rule).
int IsPointOutsideList(CClosePathList& paths, const CFPoint& point);
void AppendClosePaths(CArray<CPLPoint>& points, const CClosePathList& paths);
