#include "Dudoviza/frame/rulery.h"

#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/view/rulerticks.h"
#include "platform/gdi/dc.h"

IMPLEMENT_DYNAMIC(CRulerY, CRulerBar)

namespace {

// Labels run down from just below their tick, one character a line, at this x.
constexpr int kVerticalLabelX = 2;
constexpr int kVerticalLabelDy = 1;
// A label line is the height of this text less 2 pixels.
const char kLineMeasure[] = "mms";
constexpr int kLineTighten = 2;

} // namespace

CRulerY::CRulerY()
    : CRulerBar(RulerAxis{.bVertical = true, .pfnInvertMarker = &InvertRulerMarkerRow, .vGuide = CFVector(0.0, 1.0)})
{
}

CRulerY::~CRulerY() = default;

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
    const double xAny = m_pView->ClientToDoc(CPoint(0, 0)).x;
    const auto rulerY = [&](long long i) {
        const CPoint pt = m_pView->DocToClient(xAny, static_cast<double>(i) * m_dStepDoc);
        // A point far beyond the page is held far off the ruler, where the label and the minor
        // ticks drawn from it still lie within int's range.
        return RulerPixel(static_cast<long long>(pt.y) - rcInView.top);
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
            const int len = k == kRulerHalfTick ? w / 2 : (w / 2) / 2;
            pDC->MoveTo(rc.right - len, yk);
            pDC->LineTo(rc.right, yk);
        }
        yPrev = y;
    }
}

void CRulerY::DrawLabel(CDC* pDC, int y, double dValue)
{
    const int nLine = pDC->GetTextExtent(kLineMeasure).cy - kLineTighten;
    for (const RulerGlyph& glyph : VerticalRulerLabel(RulerLabel(dValue), y + kVerticalLabelDy, nLine))
        pDC->TextOut(kVerticalLabelX, glyph.y, &glyph.ch, 1);
}
