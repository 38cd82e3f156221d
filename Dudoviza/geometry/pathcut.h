// Cutting the figures of a path with a cutter figure and keeping the pieces on one side: inside
// or outside a closed cutter, or on one side of an open one. The pieces come back open, or on
// request joined into closed figures along the cutter. This is the body of every drawing
// object's cut (the clip panel, the straight-line cuts and the curve fill call it).
//
// Everything runs on split figures: figure and cutter are first split at all their mutual
// crossings, so every crossing is a node of both and every edge of either lies wholly on one
// side of the other (or along it).
//
// nKeepSide kKeepOutside keeps the outside of a closed cutter or side 1 of an open one;
// kKeepInside keeps the inside or side 2. For an open cutter drawn towards increasing x, side 2
// is the side of smaller y. Pieces never hold closepath points: a kept closing edge ends with an ordinary
// point on the figure's first point.
#pragma once

#include "Dudoviza/geometry/closepath.h"
#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/path.h"
#include "platform/core/types.h"

constexpr int kKeepInside = 0;
constexpr int kKeepOutside = 1;

// A path without figures leaves out as it is; otherwise out is emptied and receives the pieces
// of every figure in order.
void CutPathByFigure(const CPath* pPath, const CFigure* pCutter, CPath* pOut, int nKeepSide, int bJoin);
// Appends the pieces of one figure. A join is not possible, and not made, for an open figure
// and a closed cutter.
void CutFigureByFigure(const CFigure* pFigure, const CFigure* pCutter, CPath* pOut, int nKeepSide, int bJoin);

// The pieces of a split figure inside or outside (nKeepSide) a split closed cutter, in edge order;
// of a closed figure the piece that runs over its first point comes as one. An edge that is
// also an edge of the cutter goes with the side the figure's inside faces there (an open
// figure's, with the side the test of its middle gives), so a cutter that shares sides with a
// figure cuts it as one that crosses it; a figure that runs wholly along the cutter is kept
// whole on either side.
void CutFigureByClosePath(const CFigure* pFigure, CClosePath* pCutter, CPath* pOut, int nKeepSide);
// The part of a closed figure outside (inside) the cutter, closed along the cutter's boundary
// within the figure (never along the figure's own edges): one closed figure for each region it falls into, the one through the
// first piece first.
void JoinOutsidePieces(const CFigure* pFigure, CClosePath* pCutter, CPath* pOut);
void JoinInsidePieces(const CFigure* pFigure, CClosePath* pCutter, CPath* pOut);
// Appends to piece the cutter's edges from node from to node to, in the direction whose first
// edge runs inside region. Nothing when either point is no node or no direction qualifies.
void TraceAlongClosePath(CFigure* pPiece, CClosePath* pRegion, CClosePath* pCutter, CFPoint from, CFPoint to);

// The pieces of a split figure on one side of a split open cutter. Every crossing where the
// figure leaves on the kept side starts a new piece, also where it only touches the cutter.
void CutFigureByOpenFigure(const CFigure* pFigure, const CFigure* pCutter, CPath* pOut, int nKeepSide);
// One figure made of those pieces and the parts of the cutter between them.
void JoinOpenCutPieces(const CFigure* pFigure, const CFigure* pCutter, CPath* pOut, int nKeepSide);
// Appends the cutter's edges between its nodes from and to (backwards when to comes first).
// The figure is not used.
void TraceAlongOpenFigure(CFigure* pPiece, const CFigure* pFigure, const CFigure* pCutter, CFPoint from, CFPoint to);
