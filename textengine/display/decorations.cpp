// The decoration passes (added lines, background shades) and the selection highlight with its
// grey bars, as the walk calls them. Until the decoration display is written these draw what
// the walk needs to stay correct: the highlight inverts each cell's box, a grey bar fills it,
// and the decoration passes leave their state as drawn.
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "textengine/display/displaycore.h"
#include "textengine/include/caretpos.h"

#include <algorithm>

namespace {

constexpr COLORREF kGreyBar = RGB(192, 192, 192);

RECT CellBox(const TEXT& cell, const DISPINFO* pDisp, const LocalInfo* pInfo)
{
    const POINT p = GetPtCoor(pDisp->box, SHORT(cell.code), pDisp->nBaseline, pDisp->IsVertical(), pDisp->IsMirrored());
    const POINT a = MapDisplayPoint(pInfo, pDisp, p.x, p.y);
    const POINT b = MapDisplayPoint(pInfo, pDisp, p.x + SHORT(pInfo->wordAttr.m_nEmWidth),
                                    p.y + SHORT(pInfo->wordAttr.m_nEmHeight));
    RECT rc;
    rc.left = std::min(a.x, b.x);
    rc.right = std::max(a.x, b.x);
    rc.top = std::min(a.y, b.y);
    rc.bottom = std::max(a.y, b.y);
    return rc;
}

} // namespace

void DispAddLineRun(HDC, const TEXT*, int, DISPINFO*, LocalInfo* pInfo, RECTTXTBLOCK*)
{
    pInfo->bAddedLinesDone = 1;
}

void DispBkShadeRun(HDC, const TEXT*, int, DISPINFO*, LocalInfo* pInfo, RECTTXTBLOCK*)
{
    pInfo->bBackgroundDone = 1;
}

int DispHighlightRun(HDC hdc, const TEXT* pCells, int nIndex, DISPINFO* pDisp, LocalInfo* pInfo, DISPWALK*)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr)
        return nIndex + 1;
    const RECT rc = CellBox(pCells[nIndex], pDisp, pInfo);
    if (pDisp->dwFlags & DISPFLAG_HIGHLIGHT) {
        pDC->PatBlt(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, DSTINVERT);
    } else {
        CBrush grey;
        grey.CreateSolidBrush(kGreyBar);
        pDC->FillRect(&rc, &grey);
    }
    return nIndex + 1;
}

void DispHighlightBox(HDC hdc, POINT a, POINT b, DISPINFO* pDisp, LocalInfo* pInfo)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr)
        return;
    const POINT ma = MapDisplayPoint(pInfo, pDisp, a.x, a.y), mb = MapDisplayPoint(pInfo, pDisp, b.x, b.y);
    pDC->PatBlt(std::min(ma.x, mb.x), std::min(ma.y, mb.y), std::abs(mb.x - ma.x), std::abs(mb.y - ma.y), DSTINVERT);
}
