// CRulerY: the vertical ruler beside a drawing view. It shows the document y of the visible
// part of the view in the document's length unit, numbered major ticks 1, 2 or 5 times a
// power of ten apart with nine minor ticks between, follows the mouse with a dotted marker,
// and lets the user pull a vertical guideline out of it onto the view.
//
// The marker and the guideline being pulled are drawn inverting, so drawing each again
// removes it without a trace.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/shell/frame/rulerx.h"
#include "platform/core/pointrect.h"
#include "platform/ui/dialogbar.h"

class COrvantaView;

class CRulerY : public CDialogBar {
    DECLARE_DYNAMIC(CRulerY)
public:
    CRulerY();
    ~CRulerY() override;

    // The view whose coordinates the ruler shows; the ruler repaints when it has a window.
    void SetView(COrvantaView* pView);
    void SetUnit(int nUnit);
    // Recomputes the tick step (with a view) and repaints the whole ruler.
    void Refresh();
    void CalcTickStep();
    // A client point of the view: the marker moves there when it lies along the ruler.
    void MoveMarker(CPoint point);

    COrvantaView* m_pView = nullptr;
    int m_nReserved1 = 0;
    int m_nReserved2 = 0;
    int m_nUnit = 2;
    // A major interval in points and in the ruler's unit.
    double m_dStepDoc = 0.0;
    double m_dStepUnit = 0.0;
    // The marker's client y; off the ruler when negative.
    int m_nMarker = kRulerMarkerOff;
    // A guideline being pulled out is shown on the view at m_ptGuide.
    int m_bDragging = 0;
    CFPoint m_ptGuide;

protected:
    void OnPaint() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;

private:
    void DrawTicks(CDC* pDC, const CRect& rcClient);
    void DrawLabel(CDC* pDC, int y, double dValue);
    void InvertMarker(CDC* pDC, int x);
    // The guideline through the snapped document point of a ruler point, when that lies
    // strictly inside the view: TRUE with the point.
    BOOL GuidePointAt(CPoint point, CFPoint* pDoc);
    void DrawGuide(const CFPoint& point);
};
