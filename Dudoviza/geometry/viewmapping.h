// What figures and drawing objects ask of the view they are drawn in: its zoom record and the
// conversions between document points and the view's logical and client coordinates.
//
// The view belongs to the application shell, far above the geometry kernel, so the kernel
// and the drawing objects see it only through this interface; the view implements it.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "platform/core/pointrect.h"

class CDC;

// The view's zoom record: device pixels per point, and the document point that lies at
// logical (0, 0). A document length times m_dZoom is a length in logical units (pixels).
class CViewZoom {
public:
    double m_dZoom = 20.0;
    CFPoint m_ptDocOrigin;
};

class CViewMapping {
public:
    // Previews that draw at another scale replace the record while they draw and put it back.
    virtual CViewZoom& GetViewZoom() = 0;
    // Logical coordinates of the view's drawing DC (one unit a pixel, y up), clamped to the
    // range the device can draw and rounded.
    virtual CPoint DocToLogical(const CFPoint& point) const = 0;
    // Client pixels (y down).
    virtual CPoint DocToClient(const CFPoint& point) const = 0;
    // The two corners converted, normalized.
    virtual CRect DocToClientRect(const CFRect& rect) const = 0;
    virtual CFPoint ClientToDoc(const CPoint& point) const = 0;
    // Puts a DC into the view's document mapping.
    virtual void PrepareDC(CDC* pDC) = 0;
    // A document segment clipped to the visible area and drawn with MoveTo and LineTo on a DC
    // in the document mapping.
    virtual void DrawClippedLine(CDC* pDC, const CFPoint& p1, const CFPoint& p2) = 0;

protected:
    ~CViewMapping() = default;
};
