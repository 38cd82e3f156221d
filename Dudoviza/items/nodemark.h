// The marks node editing and the selection handles draw, in client pixels on a DC of the
// view's window. They are drawn with the DC's current pen and raster operation; in an
// inverting mode a second drawing at the same point removes a mark. The node-edit tool and the
// items under node editing share them, so they sit with the items. Each switches the DC to
// device pixels for the call and puts its mapping back.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "platform/core/types.h"

class CDC;
class CPLPointList;
class CItemView;

// Half sizes of the marks.
constexpr int kAnchorMarkHalf = 5;
constexpr int kNodeMarkHalf = 3;
constexpr int kSelectedNodeHalf = 2;
constexpr int kMoveToMarkHalf = 4;

// The box from (x - halfW, y - halfH) to (x + halfW, y + halfH), filled black or hollow, with
// the DC's pen.
void DrawHandleBox(CDC* pDC, int x, int y, int nHalfW, int nHalfH, BOOL bFilled);
// The same at a document point through the view, or at the point's truncated coordinates when
// there is no view.
void DrawHandleBoxAt(CDC* pDC, CItemView* pView, const CFPoint& point, int nHalfW, int nHalfH, BOOL bFilled);
// The filled box of a selected node.
void DrawFilledHandleBox(CDC* pDC, int x, int y);
// The two diagonals of the box.
void DrawHandleCross(CDC* pDC, int x, int y, int nHalfW, int nHalfH);
// A dotted blue line (the control handles of node editing); the DC's pen is put back.
void DrawHandleLine(CDC* pDC, int x1, int y1, int x2, int y2);
// An anchor node's cross, or another node's hollow box.
void DrawNodeMark(CDC* pDC, int x, int y, BOOL bAnchor);
// The node marks of a path's point list (CPolyLine's node display).
void DrawPolyLineNodes(CDC* pDC, CItemView* pView, const CPLPointList& points);
