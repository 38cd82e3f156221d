// The coordinate side of the drawing view: its zoom record, where its logical origin lies in
// the window, and the conversions between document points (1/72 inch, y up), the logical
// units of its drawing DC (one pixel, y up) and client pixels (y down).
//
// The view's window side (painting, scrolling, the zoom commands) comes with the application
// shell and builds on this class; it keeps no window itself, so it works with any client size
// and zoom it is given. Figures and items reach it through CViewMapping.
#pragma once

#include "Dudoviza/geometry/viewmapping.h"
#include "platform/core/pointrect.h"

class CViewCoords : public CViewMapping {
public:
    // nMaxCoord is the largest logical coordinate the device takes (2147483647, or 32767 for
    // a 16-bit GDI); conversions clamp to it.
    explicit CViewCoords(int nMaxCoord = 2147483647);
    virtual ~CViewCoords() = default;

    CViewZoom& GetViewZoom() override { return m_Zoom; }

    // ((x - origin x) * zoom, (y - origin y) * zoom), each clamped to 1 - M .. M - 1 and
    // rounded by adding 0.5 and truncating (so -1.7 gives -1).
    CPoint DocToLogical(const CFPoint& point) const override { return DocToLogical(point.x, point.y); }
    CPoint DocToLogical(double x, double y) const;
    BOOL GetDocToLogical(CDocToLogical* pMap) const override;
    // Neither clamped nor rounded.
    CFPoint DocToLogicalF(double x, double y) const;
    // Client x = logical x + viewport x, client y = viewport y - logical y.
    CPoint DocToClient(const CFPoint& point) const override { return DocToClient(point.x, point.y); }
    CPoint DocToClient(double x, double y) const;
    CRect DocToClientRect(const CFRect& rect) const override;
    CRect DocToClientRect(const CFPoint& p1, const CFPoint& p2) const;
    // A document extent in client pixels; a positive dy points up, so it comes out negative.
    CSize DocToClientSize(double dx, double dy) const;
    CFPoint ClientToDoc(const CPoint& point) const override;
    // A downward client extent becomes a negative document dy.
    CFPoint ClientToDocSize(const CSize& size) const;
    CFRect ClientToDocRect(int x1, int y1, int x2, int y2) const;
    // The zoom as a fraction of real size on the screen.
    double GetZoomScaleX() const;
    double GetZoomScaleY() const;

    // Isotropic mapping from the screen size with the y extent negated, so that a larger
    // document y is drawn higher; viewport origin m_ptViewportOrg.
    void PrepareDC(CDC* pDC) override;
    // Places the logical origin for a client area of the given pixels and a page of the
    // given inches, so that the page fits with a one-inch margin; also sets the screen's
    // logical rectangle that DrawClippedLine clips to.
    void PlaceViewportOrigin(int nClientWidth, int nClientHeight, double dPageWidth, double dPageHeight);
    void DrawClippedLine(CDC* pDC, const CFPoint& p1, const CFPoint& p2) override;

    CViewZoom m_Zoom;
    // The client pixel where logical (0, 0) lies.
    CPoint m_ptViewportOrg;
    // Client pixels per inch that hold the page with its margin, at the last size change.
    double m_dPageScale = 1.0;
    // The whole screen in logical units, inflated by 5.
    CRect m_rcScreenLogical;
    int m_nMaxCoord;
};
