/*
 * Draws a ruler beside a drawing view and lets the user pull guidelines from it into the document.
 * A RulerAxis supplies everything that depends on direction, while derived rulers draw the ticks
 * from the step worked out here. The view, the unit and the zoom determine that step, so it is
 * recomputed on SetView, SetUnit and Refresh and only read while painting. Marker and pulled
 * guideline are drawn by inversion, so m_nMarker and m_ptGuide must match what is on screen, or
 * the next erase leaves a stray line. One font and one brush are shared by all rulers.
 */
#include "Dudoviza/frame/rulerbar.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/locatetool.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/view/rulerticks.h"
#include "outside/general/units.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdidefs.h"
#include "platform/gdi/screen.h"
#include "platform/ui/windc.h"

IMPLEMENT_DYNAMIC(CRulerBar, CDialogBar)

CFont* CRulerBar::s_pFont = nullptr;
CBrush* CRulerBar::s_pFrameBrush = nullptr;

namespace {

// The ruler font: Courier New, 14 by 7 pixels, thin, drawn as a raster font would be.
constexpr int kRulerFontHeight = 14;
constexpr int kRulerFontWidth = 7;
constexpr int kRulerFontWeight = 100;
constexpr BYTE kOutRasterPrecis = 6;
constexpr BYTE kClipCharacterPrecis = 1;
const char kRulerFontFace[] = "Courier New";
// A major interval is at least a twelfth of the screen width, for both rulers alike, so that
// both count in the same step.
constexpr int kScreenTwelfths = 12;
// The frame reaches this far past both ends, so that only its long edges show.
constexpr int kFrameOverhang = 10;

} // namespace

int RulerAlong(const RulerAxis& axis, CPoint point)
{
    return axis.bVertical ? point.y : point.x;
}

int RulerLengthAlong(const RulerAxis& axis, const CRect& rc)
{
    // A client rectangle starts at 0,0, so its bottom or right edge is also its length.
    return axis.bVertical ? rc.bottom : rc.right;
}

int RulerLengthAcross(const RulerAxis& axis, const CRect& rc)
{
    return axis.bVertical ? rc.right : rc.bottom;
}

CRulerBar::CRulerBar(const RulerAxis& axis) : m_axis(axis) {}

CRulerBar::~CRulerBar() = default;

void CRulerBar::CreateSharedObjects()
{
    // Each object is tested by itself, so the call can be repeated at will; OnPaint makes it
    // before every drawing.
    if (s_pFont == nullptr) {
        s_pFont = new CFont;
        s_pFont->CreateFont(kRulerFontHeight, kRulerFontWidth, 0, 0, kRulerFontWeight, FALSE, FALSE, FALSE,
                            DEFAULT_CHARSET, kOutRasterPrecis, kClipCharacterPrecis, PROOF_QUALITY,
                            FIXED_PITCH | FF_ROMAN, kRulerFontFace);
    }
    if (s_pFrameBrush == nullptr) {
        s_pFrameBrush = new CBrush;
        s_pFrameBrush->CreateSolidBrush(RGB(0, 0, 0));
    }
}

void CRulerBar::DeleteSharedObjects()
{
    delete s_pFont;
    // Clearing the pointers lets CreateSharedObjects build the objects anew and makes a second
    // delete harmless.
    s_pFont = nullptr;
    delete s_pFrameBrush;
    s_pFrameBrush = nullptr;
}

void CRulerBar::SetView(COrvantaView* pView)
{
    m_pView = pView;
    // With a null view this leaves the old step in place; the repaint below then shows a ruler
    // without ticks.
    CalcTickStep();
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void CRulerBar::SetUnit(int nUnit)
{
    m_nUnit = nUnit;
    // Without a view nothing is recomputed yet; the stored unit takes effect at the next SetView.
    Refresh();
}

void CRulerBar::Refresh()
{
    if (m_pView == nullptr)
        return;
    CalcTickStep();
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void CRulerBar::CalcTickStep()
{
    if (m_pView == nullptr)
        return;
    // On a screen 1920 pixels wide w is 160. The view turns that into document points at its
    // current zoom, RulerStepUnits picks a step from that length in the ruler's unit, and the
    // result is converted back to points for placing ticks.
    const int w = platform::GetScreenMetrics().nWidth / kScreenTwelfths;
    const double d = m_pView->ClientToDocSize(CSize(w, 0)).x;
    m_dStepUnit = RulerStepUnits(LengthConvert(d, UNIT_POINT, m_nUnit, 0));
    m_dStepDoc = LengthConvert(m_dStepUnit, m_nUnit, UNIT_POINT, 0);
}

void CRulerBar::OnPaint()
{
    CPaintDC dc(this);
    CreateSharedObjects();
    CRect rc;
    GetClientRect(&rc);
    // A ruler is a hundred small strokes and labels, and a window's DC sets a painter up for
    // each: they are drawn on a bitmap instead, whose DC keeps one painter for them all, and
    // copied onto the window at once. The bitmap starts as the window's pixels, so what the
    // copy leaves is what drawing on the window would have left.
    CDC memDC;
    CBitmap bitmap;
    // An empty client area can't have a bitmap, and creating one may fail; both cases draw
    // straight onto the window.
    if (rc.IsRectEmpty() || !memDC.CreateCompatibleDC(&dc) ||
        !bitmap.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height())) {
        DrawRuler(&dc, rc);
        return;
    }
    CBitmap* pOldBitmap = memDC.SelectObject(&bitmap);
    memDC.BitBlt(0, 0, rc.Width(), rc.Height(), &dc, 0, 0, SRCCOPY);
    DrawRuler(&memDC, rc);
    dc.BitBlt(0, 0, rc.Width(), rc.Height(), &memDC, 0, 0, SRCCOPY);
    // The bitmap is destroyed before memDC, being declared after it, and GDI won't delete a bitmap
    // still selected into a DC.
    memDC.SelectObject(pOldBitmap);
}

void CRulerBar::DrawRuler(CDC* pDC, const CRect& rc)
{
    pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(s_pFont);
    CRect frame = rc;
    if (m_axis.bVertical)
        frame.InflateRect(0, kFrameOverhang);
    else
        frame.InflateRect(kFrameOverhang, 0);
    pDC->FrameRect(&frame, s_pFrameBrush);
    if (m_pView != nullptr)
        DrawTicks(pDC, rc);
    // The marker inverts what is already there, so it has to come after the ticks.
    InvertMarkerIfOn(pDC, rc);
    DrawOverMarker(pDC, rc);
    pDC->SelectObject(pOldFont);
}

void CRulerBar::DrawOverMarker(CDC* /*pDC*/, const CRect& /*rcClient*/) {}

void CRulerBar::InvertMarkerIfOn(CDC* pDC, const CRect& rc)
{
    // The initial -10 fails the first test, so nothing is inverted until the mouse has been
    // tracked.
    if (m_nMarker >= 0 && m_nMarker < RulerLengthAlong(m_axis, rc))
        m_axis.pfnInvertMarker(pDC, m_nMarker, RulerLengthAcross(m_axis, rc));
}

void CRulerBar::MoveMarker(CPoint point)
{
    if (m_pView == nullptr || GetSafeHwnd() == nullptr)
        return;
    m_pView->ClientToScreen(&point);
    ScreenToClient(&point);
    CRect rc;
    GetClientRect(&rc);
    const int nAlong = RulerAlong(m_axis, point);
    // On a ruler 600 long, 600 itself passes here but not in InvertMarkerIfOn: the old marker goes
    // and no new one appears.
    if (nAlong < 0 || nAlong > RulerLengthAlong(m_axis, rc))
        return;
    CClientDC dc(this);
    // Erases the old marker, so it must run before m_nMarker changes.
    InvertMarkerIfOn(&dc, rc);
    m_nMarker = nAlong;
    InvertMarkerIfOn(&dc, rc);
}

void CRulerBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_pView != nullptr) {
        // Capture keeps the mouse messages coming here once the pointer has left the ruler for the
        // view.
        SetCapture();
        m_bDragging = 0;
    }
    CDialogBar::OnLButtonDown(nFlags, point);
}

BOOL CRulerBar::GuidePointAt(CPoint point, CFPoint* pDoc)
{
    ClientToScreen(&point);
    m_pView->ScreenToClient(&point);
    m_pView->SnapPoint(m_pView->ClientToDoc(point), pDoc);
    // The test uses the snapped point, converted back to pixels, since snapping may move it across
    // the view's edge. In a view 800 wide, x must be 1 to 799.
    const CPoint q = m_pView->DocToClient(*pDoc);
    CRect rc;
    m_pView->GetClientRect(&rc);
    return q.x > rc.left && q.x < rc.right && q.y > rc.top && q.y < rc.bottom;
}

void CRulerBar::DrawGuide(const CFPoint& point)
{
    CDC* pDC = m_pView->GetDC();
    if (pDC == nullptr)
        return;
    const int nOldRop = pDC->SetROP2(R2_NOTXORPEN);
    m_pView->GetLocateTool()->DrawNewGuideLine(pDC, m_pView, point, m_axis.vGuide);
    pDC->SetROP2(nOldRop);
    m_pView->ReleaseDC(pDC);
}

void CRulerBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_pView != nullptr && (nFlags & MK_LBUTTON) != 0 && GetCapture() == this && m_pView->GetLocateTool()) {
        // The old guide is erased first. If the new point lies outside the view none is drawn, but
        // the drag goes on and the guide returns with the pointer.
        if (m_bDragging)
            DrawGuide(m_ptGuide);
        CFPoint q;
        m_bDragging = GuidePointAt(point, &q);
        if (m_bDragging) {
            m_ptGuide = q;
            DrawGuide(m_ptGuide);
        }
    }
    CDialogBar::OnMouseMove(nFlags, point);
}

void CRulerBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Capture tells a pull begun on this ruler from a stray button release, so it is checked
    // before being released.
    if (m_pView != nullptr && GetCapture() == this) {
        ReleaseCapture();
        COrvantaDoc* pDoc = m_pView->GetDocument();
        if (m_bDragging)
            DrawGuide(m_ptGuide);
        CFPoint q;
        // The position is taken afresh from the release point. Letting go outside the view adds no
        // guideline, which is how a pull is abandoned.
        if (pDoc != nullptr && GuidePointAt(point, &q)) {
            DrawGuide(q);
            auto* pGuide = new GUIDELINE;
            pGuide->m_nType = 0;
            pGuide->m_ptOrigin = q;
            pGuide->m_vDirection = m_axis.vGuide;
            // The list stores the raw pointer, so the object must not be deleted here.
            pDoc->m_LocateTool.m_GuideLineList.AddTail(pGuide);
            // The guideline list is stored with the drawing.
            pDoc->SetModifiedFlag(TRUE);
            m_pView->RepaintOtherViews();
        }
        m_bDragging = 0;
    }
    CDialogBar::OnLButtonUp(nFlags, point);
}

HBRUSH CRulerBar::OnCtlColor(CDC* /*pDC*/, CWnd* /*pWnd*/, UINT /*nCtlColor*/)
{
    // A stock brush belongs to the system and needs no deleting.
    return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}
