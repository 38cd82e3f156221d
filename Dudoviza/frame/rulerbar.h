// CRulerBar: what the horizontal and the vertical ruler beside a drawing view have in common.
// Both follow the mouse with a dotted marker and let the user pull a guideline out of them onto
// the view; they differ only in the axis they lie along, which each hands over as a RulerAxis.
// Each ruler draws its own ticks and labels.
//
// The marker and the guideline being pulled are drawn inverting, so drawing each again
// removes it without a trace.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/fvector.h"
#include "platform/core/pointrect.h"
#include "platform/ui/dialogbar.h"

class CDC;
class CFont;
class CBrush;
class COrvantaView;

// The ruler bars' dialog templates and control ids.
constexpr UINT IDD_RULERX = 10003;
constexpr UINT IDD_RULERY = 10004;
// Registers the two rulers' dialog templates (start-up).
void RegisterRulerTemplates();
// Where the marker is off the ruler.
constexpr int kRulerMarkerOff = -10;

// The axis a ruler lies along: which client coordinate runs along it, how its marker is
// drawn, and the direction of the guidelines pulled out of it.
struct RulerAxis {
    bool bVertical = false;
    // Inverts the marker line at a coordinate along the ruler, nLength long across it.
    void (*pfnInvertMarker)(CDC* pDC, int nAt, int nLength) = nullptr;
    CFVector vGuide;
};

// The coordinate of a point along the axis, and a client rectangle's extent along and across it.
int RulerAlong(const RulerAxis& axis, CPoint point);
int RulerLengthAlong(const RulerAxis& axis, const CRect& rc);
int RulerLengthAcross(const RulerAxis& axis, const CRect& rc);

class CRulerBar : public CDialogBar {
    DECLARE_DYNAMIC(CRulerBar)
public:
    explicit CRulerBar(const RulerAxis& axis);
    ~CRulerBar() override;

    // The view whose coordinates the ruler shows; the ruler repaints when it has a window.
    void SetView(COrvantaView* pView);
    void SetUnit(int nUnit);
    // Recomputes the tick step (with a view) and repaints the whole ruler.
    void Refresh();
    void CalcTickStep();
    // A client point of the view: the marker moves there when it lies along the ruler.
    void MoveMarker(CPoint point);

    // The font and frame brush all rulers share, made at start-up and freed at exit.
    static void CreateSharedObjects();
    static void DeleteSharedObjects();

    COrvantaView* m_pView = nullptr;
    int m_nReserved1 = 0;
    int m_nReserved2 = 0;
    int m_nUnit = 2;
    // A major interval in points and in the ruler's unit.
    double m_dStepDoc = 0.0;
    double m_dStepUnit = 0.0;
    // The marker's client coordinate along the ruler; off the ruler when negative.
    int m_nMarker = kRulerMarkerOff;
    // A guideline being pulled out is shown on the view at m_ptGuide.
    int m_bDragging = 0;
    CFPoint m_ptGuide;

    static CFont* s_pFont;
    static CBrush* s_pFrameBrush;

protected:
    void OnPaint() override;
    // The frame, the ticks and labels, the marker and what lies over it, drawn into pDC.
    void DrawRuler(CDC* pDC, const CRect& rcClient);
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;

    // The ticks and labels, drawn with a view and the ruler font selected.
    virtual void DrawTicks(CDC* pDC, const CRect& rcClient) = 0;
    // Drawn last, over ticks and marker.
    virtual void DrawOverMarker(CDC* pDC, const CRect& rcClient);

private:
    // The marker at m_nMarker, when that lies on the ruler.
    void InvertMarkerIfOn(CDC* pDC, const CRect& rcClient);
    // The guideline through the snapped document point of a ruler point, when that lies
    // strictly inside the view: TRUE with the point.
    BOOL GuidePointAt(CPoint point, CFPoint* pDoc);
    void DrawGuide(const CFPoint& point);

    RulerAxis m_axis;
};
