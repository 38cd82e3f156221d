// What figures and drawing objects ask of the view they are drawn in: its zoom record and the
// conversions between document points and the view's logical and client coordinates.
//
// The view belongs to the application shell, far above the geometry kernel, so the kernel
// and the drawing objects see it only through this interface; the view implements it.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/intrange.h"
#include "platform/core/pointrect.h"

#include <climits>
#include <cmath>

class CDC;

// The view's zoom record: device pixels per point, and the document point that lies at
// logical (0, 0). A document length times m_dZoom is a length in logical units (pixels).
class CViewZoom {
public:
    double m_dZoom = 20.0;
    CFPoint m_ptDocOrigin;
};

// The view's conversion of document points to its logical coordinates as plain numbers: a
// walk that converts many points (a picture's items) takes it once instead of asking the view
// for each point. Map gives exactly what the view's DocToLogical gives: ((x - origin x) *
// zoom, (y - origin y) * zoom), each clamped to 1 - M .. M - 1 (M the largest coordinate the
// device takes) and rounded by adding 0.5 and truncating; NaN comes out as 0.
class CDocToLogical {
public:
    CDocToLogical(const CViewZoom& zoom, int nMaxCoord)
        : m_dOriginX(zoom.m_ptDocOrigin.x), m_dOriginY(zoom.m_ptDocOrigin.y), m_dZoom(zoom.m_dZoom),
          m_dMax(nMaxCoord)
    {
    }
    // Neither clamped nor rounded.
    CFPoint MapExact(double x, double y) const { return CFPoint((x - m_dOriginX) * m_dZoom, (y - m_dOriginY) * m_dZoom); }
    CPoint Map(double x, double y) const
    {
        const CFPoint l = MapExact(x, y);
        return CPoint(Convert(l.x), Convert(l.y));
    }
    CPoint Map(const CFPoint& p) const { return Map(p.x, p.y); }

    // Truncation toward zero into an int, held at its ends (NaN at 0) for a damaged document.
    static int Trunc(double v) { return TruncToInt(v); }

private:
    int Convert(double v) const
    {
        if (v <= -m_dMax)
            v = 1.0 - m_dMax;
        else if (v >= m_dMax)
            v = m_dMax - 1.0;
        return Trunc(v + 0.5);
    }

    double m_dOriginX;
    double m_dOriginY;
    double m_dZoom;
    double m_dMax;
};

class CViewMapping {
public:
    // Previews that draw at another scale replace the record while they draw and put it back.
    virtual CViewZoom& GetViewZoom() = 0;
    // Logical coordinates of the view's drawing DC (one unit a pixel, y up), clamped to the
    // range the device can draw and rounded.
    virtual CPoint DocToLogical(const CFPoint& point) const = 0;
    // The same conversion as numbers, valid until the zoom record changes; FALSE for a view
    // whose conversion is no such record (each point is then asked for).
    virtual BOOL GetDocToLogical(CDocToLogical* pMap) const
    {
        (void)pMap;
        return FALSE;
    }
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
