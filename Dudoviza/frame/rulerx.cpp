#include "Dudoviza/frame/rulerx.h"

#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/view/rulerticks.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdidefs.h"
#include "platform/gdi/pen.h"

IMPLEMENT_DYNAMIC(CRulerX, CRulerBar)

namespace {

// Labels sit this far right of their tick and below the top.
constexpr int kLabelDx = 1;
constexpr int kLabelTop = 2;
// The corner square's drawing, inside its shrunk rectangle.
constexpr int kCornerInset = 4;
constexpr int kCornerLineStart = 2;

} // namespace

CRulerX::CRulerX()
    : CRulerBar(RulerAxis{.bVertical = false, .pfnInvertMarker = &InvertRulerMarkerColumn, .vGuide = CFVector(1.0, 0.0)})
{
}

CRulerX::~CRulerX() = default;

void CRulerX::DrawOverMarker(CDC* pDC, const CRect& rc)
{
    DrawCornerSquare(pDC, rc);
}

void CRulerX::DrawTicks(CDC* pDC, const CRect& rc)
{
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
    const auto rulerX = [&](long long i) {
        CPoint pt = m_pView->DocToClient(static_cast<double>(i) * m_dStepDoc, yAny);
        // A point far beyond the page is held far off the ruler, where the label and the minor
        // ticks drawn from it still lie within int's range.
        return RulerPixel(static_cast<long long>(pt.x) - rcInView.left);
    };
    const auto major = [&](long long i, int x) {
        pDC->MoveTo(x, rc.bottom - h);
        pDC->LineTo(x, rc.bottom);
        pDC->TextOut(x + kLabelDx, kLabelTop, RulerLabel(static_cast<double>(i) * m_dStepUnit));
    };
    int xPrev = rulerX(range.nFirst);
    if (range.nLast >= range.nFirst)
        major(range.nFirst, xPrev);
    for (long long i = range.nFirst + 1; i <= range.nLast; ++i) {
        const int x = rulerX(i);
        major(i, x);
        for (int k = 1; k < kRulerMinorTicks; ++k) {
            const int xk = RulerMinorTick(xPrev, x, k);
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
    sq.DeflateRect(1, 1);
    pDC->FillRect(&sq, CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))));
    CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&dotted);
    pDC->MoveTo(sq.left + kCornerInset, sq.bottom - kCornerInset);
    pDC->LineTo(sq.left + kCornerInset, sq.top + kCornerLineStart);
    pDC->MoveTo(sq.right - kCornerInset, sq.top + kCornerInset);
    pDC->LineTo(sq.left + kCornerLineStart, sq.top + kCornerInset);
    pDC->SelectObject(pOldPen);
    pDC->MoveTo(sq.left + kCornerLineStart, sq.top + kCornerLineStart);
    pDC->LineTo(sq.right - kCornerInset, sq.bottom - kCornerInset);
}
