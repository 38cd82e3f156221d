// CZoomTool: a click doubles the zoom around the clicked point, a Shift-click halves it, and a
// rectangle dragged with Ctrl is fitted into the window.
#pragma once

#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/tools/drawtool.h"
#include "platform/core/pointrect.h"

class CZoomTool : public CDrawTool {
public:
    CZoomTool();

    void OnLButtonDown(CToolView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonUp(CToolView* pView, UINT nFlags, const CPoint& point) override;
    void OnMouseMove(CToolView* pView, UINT nFlags, const CPoint& point) override;

    // The rectangle being dragged (client pixels), empty otherwise.
    CRect m_rcZoom;
    // The button is down.
    int m_bTracking = 0;

private:
    // The rectangle drawn once in R2_NOTXORPEN with a dashed red pen; nothing when empty.
    void DrawZoomRect(CToolView* pView) const;
};

// The largest zoom that fits the document rectangle into the client area, at most
// kMaxRectangleZoom; FALSE (zoom unchanged) when the rectangle has neither width nor height.
constexpr double kMaxRectangleZoom = 1000.0;
BOOL ZoomForRectangle(int nClientWidth, int nClientHeight, const CFRect& rect, double* pZoom);
