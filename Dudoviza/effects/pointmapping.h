// What the plane deformations of the Filter and Fish Eyes panels share: carrying a path item
// through a point mapping of the plane, the square preview grid those panels bend, and the
// drawing of a preview group into a small control.
//
// A mapping is any callable from point to point. Lines keep their ends' images; every Bezier
// is refitted through the images of four points of the original curve (its ends and its
// points at 1/3 and 2/3), or, when a tangent mapping is given, built from the mapped end
// points and the mapped end derivatives. Each point is written once: a segment's start was
// replaced when it was met as the previous segment's end or as the moveto.
#pragma once

#include <functional>

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/fvector.h"
#include "platform/core/types.h"

class CGItem;
class CGroupItem;
class CItemView;
class CPolyLine;
class CWnd;

using PlanePointMap = std::function<CFPoint(const CFPoint&)>;
// The derivative at t of the image of the cubic given in coefficient form.
using PlaneTangentMap = std::function<CFVector(const CBezierCoefs&, double)>;

// Carries the path's points through the mapping in place: Beziers through four samples, or
// through the tangent mapping when pTangent is given. Marks the bounds invalid.
void MapPolyLineThrough(CPolyLine* pLine, const PlanePointMap& map, const PlaneTangentMap* pTangent = nullptr);

// A new group of the square grid of side dSide whose lower-left corner is origin: nLines
// horizontal paths (from origin.y up) and then nLines vertical ones, each of nLines - 1
// straight cubics with their controls at thirds, so that any mapping bends them; line width
// 0.001. nLines is at least 2. The caller owns the group.
CGroupItem* BuildSquareGrid(int nLines, CFPoint origin, double dSide);

// Draws the group on the panel over the area of its child control nIDControl, which only
// marks the place (it is hidden): cleared to the background colour, framed in black, and the
// group fitted with a pixel to spare on each side, through the view's drawing with its zoom
// record lent for the time (and given back). Without the view or the group only the clearing
// and the frame are drawn; without the control nothing.
void DrawPreviewInControl(CWnd* pPanel, int nIDControl, CItemView* pView, CGItem* pGroup, COLORREF background);
