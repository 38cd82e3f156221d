/*
 * Draws node marks and control-handle lines into a device context. DrawPolyLineNodes walks a point
 * list edge by edge, converts the end of each move, line or Bezier to client pixels and passes it
 * to the box, cross or circle drawing. The box, cross and line primitives each hold a
 * CDevicePixels for the call, so they work alone or nested inside a caller that has already
 * switched the mapping.
 */
#include "Dudoviza/items/nodemark.h"

#include "Dudoviza/geometry/intrange.h"
#include "Dudoviza/geometry/pathedgecursor.h"
#include "Dudoviza/geometry/plpointlist.h"
#include "Dudoviza/items/itemview.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdidefs.h"
#include "platform/gdi/pen.h"

namespace {

constexpr COLORREF kHandleLineColour = RGB(0, 0, 255);

// The marks are in device pixels whatever mapping the caller's DC has; a mapped DC gets its
// whole mapping back afterwards (switching the mode back alone would reset its extents).
class CDevicePixels {
public:
    // A saved level of 0 means there is nothing to restore. A DC already in MM_TEXT takes that
    // path, so of several nested objects only the outermost saves and restores.
    explicit CDevicePixels(CDC* pDC) : m_pDC(pDC), m_nSaved(pDC->GetMapMode() != MM_TEXT ? pDC->SaveDC() : 0)
    {
        if (m_nSaved != 0)
            m_pDC->SetMapMode(MM_TEXT);
    }
    ~CDevicePixels()
    {
        if (m_nSaved != 0)
            m_pDC->RestoreDC(m_nSaved);
    }
    // A copy would restore the same saved level a second time.
    CDevicePixels(const CDevicePixels&) = delete;
    CDevicePixels& operator=(const CDevicePixels&) = delete;

private:
    CDC* m_pDC;
    int m_nSaved;
};

// A moveto of an envelope frame's anchor: a circle with a cross.
void DrawAnchorMoveTo(CDC* pDC, const CPoint& q)
{
    // The ellipse relies on the caller having switched to device pixels; only the cross below
    // switches for itself.
    pDC->Ellipse(q.x - kAnchorMarkHalf, q.y - kAnchorMarkHalf, q.x + kAnchorMarkHalf, q.y + kAnchorMarkHalf);
    DrawHandleCross(pDC, q.x, q.y, kAnchorMarkHalf, kAnchorMarkHalf);
}

CPoint ClientOf(CItemView* pView, const CFPoint& point)
{
    if (pView != nullptr)
        return pView->DocToClient(point);
    return CPoint(TruncToInt(point.x), TruncToInt(point.y));
}

} // namespace

void DrawHandleBox(CDC* pDC, int x, int y, int nHalfW, int nHalfH, BOOL bFilled)
{
    CDevicePixels pixels(pDC);
    // Both brushes are stock objects, so nothing has to be deleted; only the old selection goes
    // back.
    CGdiObject* pOldBrush = pDC->SelectStockObject(bFilled ? BLACK_BRUSH : NULL_BRUSH);
    pDC->Rectangle(x - nHalfW, y - nHalfH, x + nHalfW, y + nHalfH);
    pDC->SelectObject(pOldBrush);
}

void DrawHandleBoxAt(CDC* pDC, CItemView* pView, const CFPoint& point, int nHalfW, int nHalfH, BOOL bFilled)
{
    const CPoint q = ClientOf(pView, point);
    DrawHandleBox(pDC, q.x, q.y, nHalfW, nHalfH, bFilled);
}

void DrawFilledHandleBox(CDC* pDC, int x, int y)
{
    DrawHandleBox(pDC, x, y, kSelectedNodeHalf, kSelectedNodeHalf, TRUE);
}

void DrawHandleCross(CDC* pDC, int x, int y, int nHalfW, int nHalfH)
{
    CDevicePixels pixels(pDC);
    pDC->MoveTo(x - nHalfW, y - nHalfH);
    pDC->LineTo(x + nHalfW, y + nHalfH);
    pDC->MoveTo(x - nHalfW, y + nHalfH);
    pDC->LineTo(x + nHalfW, y - nHalfH);
}

void DrawHandleLine(CDC* pDC, int x1, int y1, int x2, int y2)
{
    CDevicePixels pixels(pDC);
    CPen pen(PS_DOT, 1, kHandleLineColour);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    // The pen is destroyed before pixels restores the DC, so it must be deselected here rather
    // than left to RestoreDC.
    pDC->SelectObject(pOldPen);
}

void DrawNodeMark(CDC* pDC, int x, int y, BOOL bAnchor)
{
    if (bAnchor)
        DrawHandleCross(pDC, x, y, kAnchorMarkHalf, kAnchorMarkHalf);
    else
        DrawHandleBox(pDC, x, y, kNodeMarkHalf, kNodeMarkHalf, FALSE);
}

void DrawPolyLineNodes(CDC* pDC, CItemView* pView, const CPLPointList& points)
{
    // Held for the whole walk, so the marks drawn inside find MM_TEXT set and save nothing.
    CDevicePixels pixels(pDC);
    CPointListEdgeCursor cursor(points, CPathEdgeGrammar::kTriplesStrict);
    CPathEdge edge;
    for (int step; (step = cursor.Next(edge)) != CPathEdgeCursor::kStepEnd;) {
        if (step != CPathEdgeCursor::kStepEdge)
            continue;
        // The point that ends the edge: the last one the cursor read.
        POSITION pos = cursor.GetIndex();
        // The cursor's position is one past the last point read, and null once the list is used
        // up. After a Bezier that ends the list it is null, so the tail is the end point;
        // otherwise GetPrev steps pos back by one and its return value is not needed.
        if (pos != nullptr)
            points.GetPrev(pos);
        else
            pos = points.GetTailPosition();
        const CPLPoint& last = points.GetAt(pos);
        // The end point sits in a different member for each kind: p0 for a move, p1 for a line, p3
        // for a Bezier. Its mark comes from the list's own point.
        switch (edge.kind) {
        case CPathEdge::kMove: {
            const CPoint q = ClientOf(pView, edge.p0);
            if (last.mark != 0)
                DrawAnchorMoveTo(pDC, q);
            else
                DrawHandleBox(pDC, q.x, q.y, kMoveToMarkHalf, kMoveToMarkHalf, FALSE);
            break;
        }
        case CPathEdge::kLine: {
            const CPoint q = ClientOf(pView, edge.p1);
            DrawNodeMark(pDC, q.x, q.y, last.mark != 0);
            break;
        }
        case CPathEdge::kBezier: {
            const CPoint q = ClientOf(pView, edge.p3);
            DrawNodeMark(pDC, q.x, q.y, last.mark != 0);
            break;
        }
        default: // a closing edge ends on its figure's start, which has its mark
            break;
        }
    }
}
