// The painters of added lines: one or two lines over, through or under a measured run, or
// slants across it, in the run's own pen.
#include "outside/quillan2/tarvooutput.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"
#include "textengine/display/decorationrun.h"
#include "textengine/display/displaycore.h"

namespace {

// Draws from a to b, through the box's mapping when the display is transformed.
void AddLineSegment(CDC* pDC, const LocalInfo* pInfo, const DISPINFO* pDisp, POINT a, POINT b)
{
    if (!pDisp->IsIdentity()) {
        a = MapDisplayPoint(pInfo, pDisp, a.x, a.y);
        b = MapDisplayPoint(pInfo, pDisp, b.x, b.y);
    }
    pDC->MoveTo(a);
    pDC->LineTo(b);
}

// One line across the run at coordinate v (y in horizontal layout, x in vertical), or two,
// half the gap either side, for a double kind.
void AcrossLines(CDC* pDC, const LocalInfo* pInfo, const DISPINFO* pDisp, int v, bool bVertical)
{
    const POINT p1 = pInfo->ptAddLine1, p2 = pInfo->ptAddLine2;
    auto line = [&](int at) {
        if (bVertical)
            AddLineSegment(pDC, pInfo, pDisp, POINT{at, p1.y}, POINT{at, p2.y});
        else
            AddLineSegment(pDC, pInfo, pDisp, POINT{p1.x, at}, POINT{p2.x, at});
    };
    if (pInfo->nAddLineKind == ADDLINE_SINGLE) {
        line(v);
        return;
    }
    line(v - pInfo->nAddLineGap / 2);
    line(v + pInfo->nAddLineGap / 2);
}

void PaintPendingAddLine(HDC hdc, LocalInfo* pInfo, DISPINFO* pDisp, bool bVertical)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr)
        return;
    const int width = pInfo->nAddLineWidth != 0 ? pInfo->nAddLineWidth : ADDLINE_DEFAULTWIDTH;
    CPen pen(PS_SOLID, width, CMYKtoRGB(pInfo->addLineColor));
    CPen* pOld = pDC->SelectObject(&pen);
    const POINT p1 = pInfo->ptAddLine1, p2 = pInfo->ptAddLine2;
    const int off = pInfo->nAddLineOffset;
    switch (pInfo->nAddLinePosition) {
    case ADDLINE_TOP: AcrossLines(pDC, pInfo, pDisp, bVertical ? p2.x + off : p1.y + off, bVertical); break;
    case ADDLINE_MIDDLE:
        // The middle line moves with the offset across the line: down in horizontal layout
        // (the offset subtracted), to the right in vertical layout.
        AcrossLines(pDC, pInfo, pDisp,
                    bVertical ? p1.x + (p2.x - p1.x) / 2 + off : p1.y + (p2.y - p1.y) / 2 - off, bVertical);
        break;
    case ADDLINE_BOTTOM: AcrossLines(pDC, pInfo, pDisp, bVertical ? p1.x + off : p2.y + off, bVertical); break;
    case ADDLINE_SLANTDOWN: AddLineSegment(pDC, pInfo, pDisp, p1, p2); break;
    case ADDLINE_SLANTUP: AddLineSegment(pDC, pInfo, pDisp, POINT{p1.x, p2.y}, POINT{p2.x, p1.y}); break;
    case ADDLINE_CROSS:
        AddLineSegment(pDC, pInfo, pDisp, p1, p2);
        AddLineSegment(pDC, pInfo, pDisp, POINT{p1.x, p2.y}, POINT{p2.x, p1.y});
        break;
    default: break;
    }
    pDC->SelectObject(pOld);
}

} // namespace

void PaintAddLine(HDC hdc, LocalInfo* pInfo, DISPINFO* pDisp)
{
    PaintPendingAddLine(hdc, pInfo, pDisp, false);
}

void PaintAddLineV(HDC hdc, LocalInfo* pInfo, DISPINFO* pDisp)
{
    PaintPendingAddLine(hdc, pInfo, pDisp, true);
}
