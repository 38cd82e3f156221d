/*
 * Paints the vertical ruler of a drawing view and turns a drag that starts on it into a vertical
 * guideline. It works as the horizontal ruler does with the axes exchanged, and borrows that
 * ruler's static font and frame brush. Two things differ: document y grows upward while pixels
 * count downward, and labels are written one character below the other. The stored step drives
 * painting, while the stored marker and guideline positions let inverted drawing be undone.
 */
#include "Dudoviza/shell/frame/rulery.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/locatetool.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/shell/frame/orvantaview.h"
#include "Dudoviza/view/rulerticks.h"
#include "outside/general/units.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdidefs.h"
#include "platform/gdi/screen.h"
#include "platform/ui/windc.h"

IMPLEMENT_DYNAMIC(CRulerY, CDialogBar)

namespace {

// As the horizontal ruler: the step from a twelfth of the screen width, the frame past both
// ends.
constexpr int kRulerYScreenTwelfths = 12;
constexpr int kRulerYFrameOverhang = 10;
// Labels run down from just below their tick, one character a line, at this x.
constexpr int kVerticalLabelX = 2;
constexpr int kVerticalLabelDy = 1;
// A label line is the height of this text less 2 pixels.
const char kLineMeasure[] = "mms";
constexpr int kLineTighten = 2;

// Direction of both the preview and the stored guideline, so the two run alike.
const CFVector kVerticalGuide(0.0, 1.0);

} // namespace

CRulerY::CRulerY() = default;

CRulerY::~CRulerY() = default;

// May be called before the ruler has a window: the step is computed anyway, and only the repaint
// is left out.
void CRulerY::SetView(COrvantaView* pView)
{
    m_pView = pView;
    CalcTickStep();
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

// Without a view only the unit is stored; the step follows when SetView gets one.
void CRulerY::SetUnit(int nUnit)
{
    m_nUnit = nUnit;
    Refresh();
}

void CRulerY::Refresh()
{
    if (m_pView == nullptr)
        return;
    CalcTickStep();
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void CRulerY::CalcTickStep()
{
    if (m_pView == nullptr)
        return;
    // The screen width for both rulers, so that both count in the same step.
    const int w = platform::GetScreenMetrics().nWidth / kRulerYScreenTwelfths;
    // The horizontal extent is measured here too. The formula has to stay the same as in
    // CRulerX::CalcTickStep, or the two rulers would be numbered in different steps.
    const double d = m_pView->ClientToDocSize(CSize(w, 0)).x;
    m_dStepUnit = RulerStepUnits(LengthConvert(d, UNIT_POINT, m_nUnit, 0));
    m_dStepDoc = LengthConvert(m_dStepUnit, m_nUnit, UNIT_POINT, 0);
}

void CRulerY::OnPaint()
{
    CPaintDC dc(this);
    // Must come before the font and brush are used, since this ruler may be the first to paint.
    CRulerX::CreateSharedObjects();
    CRect rc;
    GetClientRect(&rc);
    dc.SetBkMode(TRANSPARENT);
    CFont* pOldFont = dc.SelectObject(CRulerX::s_pFont);
    CRect frame = rc;
    frame.InflateRect(0, kRulerYFrameOverhang);
    dc.FrameRect(&frame, CRulerX::s_pFrameBrush);
    if (m_pView != nullptr)
        DrawTicks(&dc, rc);
    // Restores the marker that the repaint wiped, so that the inversion in MoveMarker removes it
    // instead of drawing a second one.
    if (m_nMarker >= 0 && m_nMarker < rc.bottom)
        InvertRulerMarkerRow(&dc, m_nMarker, rc.right);
    dc.SelectObject(pOldFont);
}

void CRulerY::DrawTicks(CDC* pDC, const CRect& rc)
{
    if (!(m_dStepDoc > 0.0))
        return;
    // Document y grows upward: the lower edge gives the first tick.
    CRect rcInView;
    GetWindowRect(&rcInView);
    m_pView->ScreenToClient(&rcInView);
    const double y0 = m_pView->ClientToDoc(CPoint(0, rcInView.bottom)).y;
    const double y1 = m_pView->ClientToDoc(CPoint(0, rcInView.top)).y;
    const RulerTickRange range = RulerTickIndices(y0, y1, m_dStepDoc);
    const int w = rc.Width();
    // Only the y of each converted point is used, so one x serves for all ticks.
    const double xAny = m_pView->ClientToDoc(CPoint(0, 0)).x;
    // Gives the tick's y from the ruler's top edge. A higher index gives a smaller y, so the ticks
    // are drawn from the bottom up.
    const auto rulerY = [&](long long i) {
        const CPoint pt = m_pView->DocToClient(xAny, static_cast<double>(i) * m_dStepDoc);
        return pt.y - rcInView.top;
    };
    const auto major = [&](long long i, int y) {
        pDC->MoveTo(rc.right - w, y);
        pDC->LineTo(rc.right, y);
        DrawLabel(pDC, y, static_cast<double>(i) * m_dStepUnit);
    };
    int yPrev = rulerY(range.nFirst);
    if (range.nLast >= range.nFirst)
        major(range.nFirst, yPrev);
    for (long long i = range.nFirst + 1; i <= range.nLast; ++i) {
        const int y = rulerY(i);
        major(i, y);
        for (int k = 1; k < kRulerMinorTicks; ++k) {
            const int yk = RulerMinorTick(yPrev, y, k);
            // A ruler 21 pixels wide gets a half tick of 10 and other minor ticks of 5, by integer
            // division.
            const int len = k == kRulerHalfTick ? w / 2 : (w / 2) / 2;
            pDC->MoveTo(rc.right - len, yk);
            pDC->LineTo(rc.right, yk);
        }
        yPrev = y;
    }
}

// Measures with the font selected in the DC, so OnPaint must have selected the ruler font. A text
// height of 16 gives lines of 14 pixels, and the label of a tick at y 100 starts at 101. Each
// glyph is a single char without a terminator, hence the explicit length of 1.
void CRulerY::DrawLabel(CDC* pDC, int y, double dValue)
{
    const int nLine = pDC->GetTextExtent(kLineMeasure).cy - kLineTighten;
    for (const RulerGlyph& glyph : VerticalRulerLabel(RulerLabel(dValue), y + kVerticalLabelDy, nLine))
        pDC->TextOut(kVerticalLabelX, glyph.y, &glyph.ch, 1);
}

// The point arrives in the view's client coordinates, and only its y counts. A point past either
// end leaves the old marker in place.
void CRulerY::MoveMarker(CPoint point)
{
    if (m_pView == nullptr || GetSafeHwnd() == nullptr)
        return;
    m_pView->ClientToScreen(&point);
    ScreenToClient(&point);
    CRect rc;
    GetClientRect(&rc);
    if (point.y < 0 || point.y > rc.bottom)
        return;
    CClientDC dc(this);
    // Inverts the old row back while m_nMarker still holds it, then stores and draws the new one.
    if (m_nMarker >= 0 && m_nMarker < rc.bottom)
        InvertRulerMarkerRow(&dc, m_nMarker, rc.right);
    m_nMarker = point.y;
    if (m_nMarker < rc.bottom)
        InvertRulerMarkerRow(&dc, m_nMarker, rc.right);
}

// Takes the capture so that the drag can go on over the view, and notes that no preview is shown
// yet.
void CRulerY::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_pView != nullptr) {
        SetCapture();
        m_bDragging = 0;
    }
    CDialogBar::OnLButtonDown(nFlags, point);
}

// The strict comparisons leave out points on the view's border. Since pDoc is written in either
// case, callers must go by the return value and not by the point.
BOOL CRulerY::GuidePointAt(CPoint point, CFPoint* pDoc)
{
    ClientToScreen(&point);
    m_pView->ScreenToClient(&point);
    m_pView->SnapPoint(m_pView->ClientToDoc(point), pDoc);
    const CPoint q = m_pView->DocToClient(*pDoc);
    CRect rc;
    m_pView->GetClientRect(&rc);
    return q.x > rc.left && q.x < rc.right && q.y > rc.top && q.y < rc.bottom;
}

// Inverts the line, so drawing it twice at one point leaves the view as it was. The raster mode is
// put back before the DC is released.
void CRulerY::DrawGuide(const CFPoint& point)
{
    CDC* pDC = m_pView->GetDC();
    if (pDC == nullptr)
        return;
    const int nOldRop = pDC->SetROP2(R2_NOTXORPEN);
    m_pView->GetLocateTool()->DrawNewGuideLine(pDC, m_pView, point, kVerticalGuide);
    pDC->SetROP2(nOldRop);
    m_pView->ReleaseDC(pDC);
}

void CRulerY::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_pView != nullptr && (nFlags & MK_LBUTTON) != 0 && GetCapture() == this && m_pView->GetLocateTool()) {
        if (m_bDragging)
            DrawGuide(m_ptGuide);
        CFPoint q;
        // The result becomes the new state: TRUE means a line is on the view at m_ptGuide and has
        // to be removed later, FALSE that none is.
        m_bDragging = GuidePointAt(point, &q);
        if (m_bDragging) {
            m_ptGuide = q;
            DrawGuide(m_ptGuide);
        }
    }
    CDialogBar::OnMouseMove(nFlags, point);
}

void CRulerY::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_pView != nullptr && GetCapture() == this) {
        ReleaseCapture();
        COrvantaDoc* pDoc = m_pView->GetDocument();
        // Takes the preview off before the final line is drawn. Were both at the same point, the
        // second inversion would otherwise erase the first.
        if (m_bDragging)
            DrawGuide(m_ptGuide);
        CFPoint q;
        if (pDoc != nullptr && GuidePointAt(point, &q)) {
            DrawGuide(q);
            // Allocated on the heap because the document's list keeps the pointer after this
            // method returns.
            auto* pGuide = new GUIDELINE;
            pGuide->m_nType = 0;
            pGuide->m_ptOrigin = q;
            pGuide->m_vDirection = kVerticalGuide;
            pDoc->m_LocateTool.m_GuideLineList.AddTail(pGuide);
            pDoc->SetModifiedFlag(TRUE);
        }
        m_bDragging = 0;
    }
    CDialogBar::OnLButtonUp(nFlags, point);
}

HBRUSH CRulerY::OnCtlColor(CDC* /*pDC*/, CWnd* /*pWnd*/, UINT /*nCtlColor*/)
{
    return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}
