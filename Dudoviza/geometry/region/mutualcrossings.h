// Every crossing of two figures made a node of both, before they are united. A figure here is
// one point array of closed subpaths (see pathedgewalker.h); it is cut into S_EnvSect records,
// a start record per subpath and one per edge, the two record arrays are crossed with each
// other (not each with itself), and each figure is rebuilt with a node at every crossing. The
// shapes do not change.
#pragma once

#include "Dudoviza/geometry/envsect.h"
#include "Dudoviza/geometry/fpoint.h"
#include "platform/core/array.h"

class CUnionWorkspace;

// Nothing happens when either figure is empty.
void InsertMutualCrossings(CArray<CPLPoint>& A, CArray<CPLPoint>& B);
// The same in the workspace's record arrays and crossing search room, which keep their
// blocks for the next union.
void InsertMutualCrossings(CArray<CPLPoint>& A, CArray<CPLPoint>& B, CUnionWorkspace& room);
// Appends the records of the figure's subpaths.
void FigureToEnvSects(const CArray<CPLPoint>& points, CArray<S_EnvSect>& out);
// out becomes the figure of the records with a node at every inner crossing (the records'
// crossing lists are ordered and cleaned on the way); its block is kept where it has room.
void EnvSectsToFigure(CArray<S_EnvSect>& sects, CArray<CPLPoint>& out);
