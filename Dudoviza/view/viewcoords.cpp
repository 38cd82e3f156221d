/*
 * Converts between document points, logical units and client pixels, and sets up a DC with the
 * same mapping so that drawing and hit positions agree. Conversions to the window go through a
 * CDocToLogical made from the zoom record and then the viewport origin; ClientToDoc undoes both
 * steps directly. PlaceViewportOrigin computes the viewport origin and the logical screen
 * rectangle together, so it has to run before PrepareDC and DrawClippedLine use them.
 */
#include "Dudoviza/view/viewcoords.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/screen.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

CViewCoords::CViewCoords(int nMaxCoord) : m_nMaxCoord(nMaxCoord) {}

CPoint CViewCoords::DocToLogical(double x, double y) const
{
    return CDocToLogical(m_Zoom, m_nMaxCoord).Map(x, y);
}

BOOL CViewCoords::GetDocToLogical(CDocToLogical* pMap) const
{
    *pMap = CDocToLogical(m_Zoom, m_nMaxCoord);
    return TRUE;
}

CFPoint CViewCoords::DocToLogicalF(double x, double y) const
{
    return CDocToLogical(m_Zoom, m_nMaxCoord).MapExact(x, y);
}

CPoint CViewCoords::DocToClient(double x, double y) const
{
    const CPoint l = DocToLogical(x, y);
    // In 64 bits: a clamped logical coordinate plus the viewport origin leaves int's range.
    return CPoint(ClampToInt(static_cast<long long>(l.x) + m_ptViewportOrg.x),
                  ClampToInt(static_cast<long long>(m_ptViewportOrg.y) - l.y));
}

CRect CViewCoords::DocToClientRect(const CFRect& rect) const
{
    return DocToClientRect(CFPoint(rect.left, rect.top), CFPoint(rect.right, rect.bottom));
}

CRect CViewCoords::DocToClientRect(const CFPoint& p1, const CFPoint& p2) const
{
    // The y axis turns round on the way to the client, so the corner with the larger document y
    // comes out above the other; normalizing puts left before right and top before bottom.
    CRect r(DocToClient(p1), DocToClient(p2));
    r.NormalizeRect();
    return r;
}

CSize CViewCoords::DocToClientSize(double dx, double dy) const
{
    // One logical unit is one pixel, so the size keeps its magnitude; only y turns round.
    const int cy = TruncToInt(dy * m_Zoom.m_dZoom);
    // Negating INT_MIN overflows an int, so that one value becomes INT_MAX. At zoom 2 an extent of
    // (5, 10) gives (10, -20).
    return CSize(TruncToInt(dx * m_Zoom.m_dZoom), cy == INT_MIN ? INT_MAX : -cy);
}

CFPoint CViewCoords::ClientToDoc(const CPoint& point) const
{
    // The subtraction is done in double, so it cannot overflow. With the viewport origin at (100,
    // 500), zoom 2 and document origin (0, 0), the pixel (120, 460) gives (10, 20). The zoom must
    // not be zero.
    const double lx = static_cast<double>(point.x) - m_ptViewportOrg.x;
    const double ly = static_cast<double>(m_ptViewportOrg.y) - point.y;
    return CFPoint(lx / m_Zoom.m_dZoom + m_Zoom.m_ptDocOrigin.x, ly / m_Zoom.m_dZoom + m_Zoom.m_ptDocOrigin.y);
}

CFPoint CViewCoords::ClientToDocSize(const CSize& size) const
{
    return CFPoint(size.cx / m_Zoom.m_dZoom, -static_cast<double>(size.cy) / m_Zoom.m_dZoom);
}

CFRect CViewCoords::ClientToDocRect(int x1, int y1, int x2, int y2) const
{
    const CFPoint a = ClientToDoc(CPoint(x1, y1)), b = ClientToDoc(CPoint(x2, y2));
    return CFRect(a.x, a.y, b.x, b.y);
}

double CViewCoords::GetZoomScaleX() const
{
    // The zoom is in pixels per point, so times 72 it is pixels per inch: on a 96 dpi screen a
    // zoom of 4/3 gives 1.0.
    return m_Zoom.m_dZoom * 72.0 / platform::GetScreenMetrics().nDpiX;
}

double CViewCoords::GetZoomScaleY() const
{
    return m_Zoom.m_dZoom * 72.0 / platform::GetScreenMetrics().nDpiY;
}

void CViewCoords::PrepareDC(CDC* pDC)
{
    const platform::ScreenMetrics screen = platform::GetScreenMetrics();
    pDC->SetMapMode(MM_ISOTROPIC);
    // The extents differ only in the sign of y, which makes one unit one pixel and turns y upward.
    // GDI fits an isotropic viewport to the window extent, so the window extent is set first.
    pDC->SetWindowExt(screen.nWidth, -screen.nHeight);
    pDC->SetWindowOrg(0, 0);
    pDC->SetViewportExt(screen.nWidth, screen.nHeight);
    pDC->SetViewportOrg(m_ptViewportOrg);
}

void CViewCoords::PlaceViewportOrigin(int nClientWidth, int nClientHeight, double dPageWidth, double dPageHeight)
{
    const double w = nClientWidth, h = nClientHeight;
    // The 2.0 is one inch of margin on each side. A client of 1000 x 800 with a page of 8 x 8
    // inches gives fx = 100 and fy = 80; the smaller wins, and the origin lands at (180, 720),
    // centred across and one inch above the bottom.
    const double fx = w / (dPageWidth + 2.0), fy = h / (dPageHeight + 2.0);
    if (fy <= fx) {
        const double f = fy;
        m_ptViewportOrg = CPoint(TruncToInt((w - f * dPageWidth) / 2.0), TruncToInt(h - f));
    } else {
        const double f = fx;
        m_ptViewportOrg = CPoint(TruncToInt(f), TruncToInt(h - (h - f * dPageHeight) / 2.0));
    }
    // The screen in logical units: x - viewport x, viewport y - y.
    const platform::ScreenMetrics screen = platform::GetScreenMetrics();
    // Reckoned in 64 bits: a page whose size a damaged file left far from any page's puts the
    // origin at an end of int's range.
    const long long x = m_ptViewportOrg.x, y = m_ptViewportOrg.y;
    m_rcScreenLogical = CRect(ClampToInt(-x), ClampToInt(y - screen.nHeight), ClampToInt(screen.nWidth - x), int(y));
    m_rcScreenLogical.NormalizeRect();
    m_rcScreenLogical.InflateRect(5, 5);
}

void CViewCoords::DrawClippedLine(CDC* pDC, const CFPoint& p1, const CFPoint& p2)
{
    // Clipping works on unrounded, unclamped points, because clamping a far end would change the
    // slope of the visible part.
    CFPoint a = DocToLogicalF(p1.x, p1.y);
    CFPoint b = DocToLogicalF(p2.x, p2.y);
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
        return;
    const CRect& rc = m_rcScreenLogical;
    const auto outcode = [&rc](const CFPoint& p) {
        return (p.x < rc.left ? 1 : 0) | (p.x > rc.right ? 2 : 0) | (p.y < rc.top ? 4 : 0) | (p.y > rc.bottom ? 8 : 0);
    };
    const int codeA = outcode(a), codeB = outcode(b);
    // Both ends lie beyond the same edge, so no part of the line can be visible.
    if ((codeA & codeB) != 0)
        return;
    if ((codeA | codeB) != 0) {
        // Each end beyond an edge is moved onto it along the segment, edges left, right, top,
        // bottom, first end before second.
        struct Edge {
            int bit;
            bool vertical;
            double value;
        } edges[] = {{1, true, double(rc.left)}, {2, true, double(rc.right)}, {4, false, double(rc.top)},
                     {8, false, double(rc.bottom)}};
        for (const Edge& e : edges) {
            for (CFPoint* p : {&a, &b}) {
                // The code is worked out afresh, since an earlier edge may have moved this end.
                if ((outcode(*p) & e.bit) == 0)
                    continue;
                const double from = e.vertical ? a.x : a.y, to = e.vertical ? b.x : b.y;
                const double t = (e.value - from) / (to - from);
                // A value outside 0 to 1 means that the segment, as shortened so far, no longer
                // reaches this edge. Written as a negation, the test also turns away NaN.
                if (!(t >= 0.0 && t <= 1.0))
                    return;
                *p = CFPoint(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
            }
        }
    }
    pDC->MoveTo(TruncToInt(a.x + 0.5), TruncToInt(a.y + 0.5));
    pDC->LineTo(TruncToInt(b.x + 0.5), TruncToInt(b.y + 0.5));
}
