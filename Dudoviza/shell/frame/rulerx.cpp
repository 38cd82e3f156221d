/*
 * Paints the horizontal ruler of a drawing view and turns a drag that starts on it into a
 * horizontal guideline. The tick step depends on the view's scale and the unit, so SetView,
 * SetUnit and Refresh recompute it before asking for a repaint, and OnPaint uses the stored step.
 * Mouse points pass through screen coordinates on their way between ruler and view, which are
 * separate windows. The marker and the pulled guideline are drawn by inverting, so the last
 * position of each is kept and drawn again to remove it.
 */
#include "Dudoviza/shell/frame/rulerx.h"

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
#include "platform/gdi/pen.h"
#include "platform/gdi/screen.h"
#include "platform/ui/windc.h"

IMPLEMENT_DYNAMIC(CRulerX, CDialogBar)

CFont* CRulerX::s_pFont = nullptr;
CBrush* CRulerX::s_pFrameBrush = nullptr;

namespace {

// The ruler font: Courier New, 14 by 7 pixels, thin, drawn as a raster font would be.
constexpr int kRulerFontHeight = 14;
constexpr int kRulerFontWidth = 7;
constexpr int kRulerFontWeight = 100;
constexpr BYTE kOutRasterPrecis = 6;
constexpr BYTE kClipCharacterPrecis = 1;
const char kRulerFontFace[] = "Courier New";
// A major interval is at least a twelfth of the screen width.
constexpr int kScreenTwelfths = 12;
// The frame reaches this far past both ends, so that only its long edges show.
constexpr int kFrameOverhang = 10;
// Labels sit this far right of their tick and below the top.
constexpr int kLabelDx = 1;
constexpr int kLabelTop = 2;
// The corner square's drawing, inside its shrunk rectangle.
constexpr int kCornerInset = 4;
constexpr int kCornerLineStart = 2;

const CFVector kHorizontalGuide(1.0, 0.0);

} // namespace

CRulerX::CRulerX() = default;

CRulerX::~CRulerX() = default;

// Each object is made only while its pointer is null, so every paint of either ruler can call
// this. CRulerY selects the same font and brush.
void CRulerX::CreateSharedObjects()
{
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

// The pointers go back to null so that a later paint makes the objects anew. Neither ruler may be
// painting meanwhile, as its DC would still hold the font.
void CRulerX::DeleteSharedObjects()
{
    delete s_pFont;
    s_pFont = nullptr;
    delete s_pFrameBrush;
    s_pFrameBrush = nullptr;
}

// A null view is accepted: the old step then stays, and OnPaint leaves out the ticks.
void CRulerX::SetView(COrvantaView* pView)
{
    m_pView = pView;
    CalcTickStep();
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void CRulerX::SetUnit(int nUnit)
{
    m_nUnit = nUnit;
    Refresh();
}

void CRulerX::Refresh()
{
    if (m_pView == nullptr)
        return;
    CalcTickStep();
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

// Measures a twelfth of the screen width in the document at the view's present scale: a screen
// 1920 pixels wide gives 160 pixels. The rounded step is kept twice, in the ruler's unit for the
// labels and in points for the positions.
void CRulerX::CalcTickStep()
{
    if (m_pView == nullptr)
        return;
    const int w = platform::GetScreenMetrics().nWidth / kScreenTwelfths;
    const double d = m_pView->ClientToDocSize(CSize(w, 0)).x;
    m_dStepUnit = RulerStepUnits(LengthConvert(d, UNIT_POINT, m_nUnit, 0));
    m_dStepDoc = LengthConvert(m_dStepUnit, m_nUnit, UNIT_POINT, 0);
}

void CRulerX::OnPaint()
{
    CPaintDC dc(this);
    CreateSharedObjects();
    CRect rc;
    GetClientRect(&rc);
    dc.SetBkMode(TRANSPARENT);
    CFont* pOldFont = dc.SelectObject(s_pFont);
    CRect frame = rc;
    frame.InflateRect(kFrameOverhang, 0);
    dc.FrameRect(&frame, s_pFrameBrush);
    if (m_pView != nullptr)
        DrawTicks(&dc, rc);
    // The repaint has wiped the marker, but the next MoveMarker will invert this column to remove
    // it, so it has to be put back here.
    if (m_nMarker >= 0 && m_nMarker < rc.right)
        InvertRulerMarkerColumn(&dc, m_nMarker, rc.bottom);
    // Drawn after the ticks so that it covers those at the left end.
    DrawCornerSquare(&dc, rc);
    dc.SelectObject(pOldFont);
}

void CRulerX::DrawTicks(CDC* pDC, const CRect& rc)
{
    // Written as a negated test so that a NaN step is refused too.
    if (!(m_dStepDoc > 0.0))
        return;
    // The ruler's ends in the view's client coordinates, and the document x there.
    CRect rcInView;
    GetWindowRect(&rcInView);
    m_pView->ScreenToClient(&rcInView);
    const double x0 = m_pView->ClientToDoc(CPoint(rcInView.left, 0)).x;
    const double x1 = m_pView->ClientToDoc(CPoint(rcInView.right, 0)).x;
    const RulerTickRange range = RulerTickIndices(x0, x1, m_dStepDoc);
    const int h = rc.Height();
    const double yAny = m_pView->ClientToDoc(CPoint(0, 0)).y;
    // Tick i lies at document x i * m_dStepDoc. Subtracting the ruler's left edge turns the view's
    // x into the ruler's: with that edge at view x -20, a tick at 100 is drawn at 120. Multiplying
    // by the index keeps rounding errors from adding up along the ruler.
    const auto rulerX = [&](long long i) {
        CPoint pt = m_pView->DocToClient(static_cast<double>(i) * m_dStepDoc, yAny);
        return pt.x - rcInView.left;
    };
    const auto major = [&](long long i, int x) {
        pDC->MoveTo(x, rc.bottom - h);
        pDC->LineTo(x, rc.bottom);
        pDC->TextOut(x + kLabelDx, kLabelTop, RulerLabel(static_cast<double>(i) * m_dStepUnit));
    };
    int xPrev = rulerX(range.nFirst);
    if (range.nLast >= range.nFirst)
        major(range.nFirst, xPrev);
    // Each pass draws a major tick and the minor ticks between it and the one before, so the first
    // major tick is drawn ahead of the loop.
    for (long long i = range.nFirst + 1; i <= range.nLast; ++i) {
        const int x = rulerX(i);
        major(i, x);
        for (int k = 1; k < kRulerMinorTicks; ++k) {
            const int xk = RulerMinorTick(xPrev, x, k);
            // With a ruler 20 pixels high the half tick is 10 long and the other minor ticks 5.
            const int len = k == kRulerHalfTick ? h / 2 : (h / 2) / 2;
            pDC->MoveTo(xk, rc.bottom - len);
            pDC->LineTo(xk, rc.bottom);
        }
        xPrev = x;
    }
}

void CRulerX::DrawCornerSquare(CDC* pDC, const CRect& rc)
{
    CRect sq(rc.left, rc.top, rc.left + rc.Height(), rc.bottom);
    // One pixel less on each side leaves the frame's lines uncovered.
    sq.DeflateRect(1, 1);
    pDC->FillRect(&sq, CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))));
    CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&dotted);
    pDC->MoveTo(sq.left + kCornerInset, sq.bottom - kCornerInset);
    pDC->LineTo(sq.left + kCornerInset, sq.top + kCornerLineStart);
    pDC->MoveTo(sq.right - kCornerInset, sq.top + kCornerInset);
    pDC->LineTo(sq.left + kCornerLineStart, sq.top + kCornerInset);
    // Puts the earlier pen back for the diagonal, and before the dotted pen is destroyed at the
    // end of the method.
    pDC->SelectObject(pOldPen);
    pDC->MoveTo(sq.left + kCornerLineStart, sq.top + kCornerLineStart);
    pDC->LineTo(sq.right - kCornerInset, sq.bottom - kCornerInset);
}

// Takes a point in the view's client coordinates. Beyond the ruler's ends the old marker stays; at
// exactly rc.right the position is stored but nothing is drawn.
void CRulerX::MoveMarker(CPoint point)
{
    if (m_pView == nullptr || GetSafeHwnd() == nullptr)
        return;
    m_pView->ClientToScreen(&point);
    ScreenToClient(&point);
    CRect rc;
    GetClientRect(&rc);
    if (point.x < 0 || point.x > rc.right)
        return;
    CClientDC dc(this);
    // The old column has to be inverted back before m_nMarker is overwritten, or its place would
    // be lost.
    if (m_nMarker >= 0 && m_nMarker < rc.right)
        InvertRulerMarkerColumn(&dc, m_nMarker, rc.bottom);
    m_nMarker = point.x;
    if (m_nMarker < rc.right)
        InvertRulerMarkerColumn(&dc, m_nMarker, rc.bottom);
}

// The capture keeps moves and the release coming to the ruler while the mouse is over the view. No
// guideline is on the view yet, so the flag is cleared to keep the first move from inverting one.
void CRulerX::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_pView != nullptr) {
        SetCapture();
        m_bDragging = 0;
    }
    CDialogBar::OnLButtonDown(nFlags, point);
}

// Snaps first and tests afterwards, so it is the snapped position that must lie inside the view.
// The point is handed to pDoc even when the answer is FALSE. The callers make sure that m_pView is
// set.
BOOL CRulerX::GuidePointAt(CPoint point, CFPoint* pDoc)
{
    ClientToScreen(&point);
    m_pView->ScreenToClient(&point);
    m_pView->SnapPoint(m_pView->ClientToDoc(point), pDoc);
    const CPoint q = m_pView->DocToClient(*pDoc);
    CRect rc;
    m_pView->GetClientRect(&rc);
    return q.x > rc.left && q.x < rc.right && q.y > rc.top && q.y < rc.bottom;
}

// Each call toggles the line: a second one with the same point restores the pixels. Calls must
// therefore pair up on an unchanged point.
void CRulerX::DrawGuide(const CFPoint& point)
{
    CDC* pDC = m_pView->GetDC();
    if (pDC == nullptr)
        return;
    const int nOldRop = pDC->SetROP2(R2_NOTXORPEN);
    m_pView->GetLocateTool()->DrawNewGuideLine(pDC, m_pView, point, kHorizontalGuide);
    pDC->SetROP2(nOldRop);
    m_pView->ReleaseDC(pDC);
}

void CRulerX::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_pView != nullptr && (nFlags & MK_LBUTTON) != 0 && GetCapture() == this && m_pView->GetLocateTool()) {
        // The old line goes first, while m_ptGuide still says where it was drawn. Outside the view
        // m_bDragging becomes 0, so nothing is left to remove on the next move.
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

void CRulerX::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_pView != nullptr && GetCapture() == this) {
        ReleaseCapture();
        COrvantaDoc* pDoc = m_pView->GetDocument();
        // Removes the preview; the final line is worked out afresh from the release point. If that
        // falls outside the view, no guideline is added.
        if (m_bDragging)
            DrawGuide(m_ptGuide);
        CFPoint q;
        if (pDoc != nullptr && GuidePointAt(point, &q)) {
            // This line is left standing on the view, as no repaint is requested here.
            DrawGuide(q);
            auto* pGuide = new GUIDELINE;
            pGuide->m_nType = 0;
            pGuide->m_ptOrigin = q;
            pGuide->m_vDirection = kHorizontalGuide;
            // The list takes the raw pointer, so the object must outlive this method and is not
            // deleted here.
            pDoc->m_LocateTool.m_GuideLineList.AddTail(pGuide);
            // The guideline list is stored with the drawing.
            pDoc->SetModifiedFlag(TRUE);
        }
        m_bDragging = 0;
    }
    CDialogBar::OnLButtonUp(nFlags, point);
}

// The white background comes from a stock brush, which must not be deleted.
HBRUSH CRulerX::OnCtlColor(CDC* /*pDC*/, CWnd* /*pWnd*/, UINT /*nCtlColor*/)
{
    return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}
