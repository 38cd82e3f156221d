// The selection highlight and the grey bars of characters too small to draw: the run of cells
// from a starting cell is measured along the line (tabs as the formatter placed them) and its
// box inverted, or filled light grey. Inverting is exact, so drawing a selection twice leaves
// the picture as it was.
#include "platform/core/globalmem.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"
#include "textengine/display/displaycore.h"
#include "textengine/display/textenginestate.h"
#include "textengine/include/caretpos.h"
#include "textengine/include/navigation.h"
#include "textengine/include/tabposition.h"
#include "textengine/include/textblock.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The first stop of the block beyond x, or -1 when there is none (or no block or stops).
int StopBeyond(const RECTTXTBLOCK* pBlock, int x, int nPlaces)
{
    // Counts the first stop beyond x as place 1 and relies on the stops ascending. With stops 100,
    // 200, 300 and x 120, place 2 is 300, while place 3 runs past the array and gives -1.
    if (pBlock == nullptr)
        return -1;
    int nCount = 0;
    HGLOBAL hStops = pBlock->GetTabStops(&nCount);
    const auto* pStops = static_cast<const SHORT*>(GlobalLock(hStops));
    if (pStops == nullptr)
        return -1;
    // Cut to what the memory holds, so a larger count cannot read past the allocation.
    nCount = std::min<int>(nCount, int(GlobalSize(hStops) / sizeof(SHORT)));
    int found = -1;
    for (int i = 0; i < nCount; ++i) {
        if (pStops[i] > x) {
            if (i + nPlaces - 1 < nCount)
                found = pStops[i + nPlaces - 1];
            break;
        }
    }
    GlobalUnlock(hStops);
    return found;
}

// The multiple strictly beyond x: with an interval of 20, both 40 and 45 give 60. The interval
// must not be 0.
int NextMultiple(int x, int nInterval)
{
    return (x / nInterval + 1) * nInterval;
}

// The corners of a run as the box shows them, clamped into it.
POINT HighlightCorner(const DISPINFO* pDisp, int x, int y)
{
    POINT p = GetPtCoor(pDisp->box, x, y, pDisp->IsVertical(), pDisp->IsMirrored());
    // std::clamp needs an upper bound not below the lower one, so a box with its right edge left
    // of its left collapses onto the left edge.
    p.x = std::clamp(p.x, pDisp->box.left, std::max(pDisp->box.left, pDisp->box.right));
    p.y = std::clamp(p.y, pDisp->box.top, std::max(pDisp->box.top, pDisp->box.bottom));
    return p;
}

bool IsTabCell(const TEXT& cell)
{
    return cell.code == TC_TAB;
}

} // namespace

// Finds where the cell at nIndex starts when tabs precede it. It walks back to the nearest
// character or box close for a base x, counting tabs on the way, then moves on by that many tabs.
// A line end, or no such cell, leaves the base at nStartX; cell 0 is not looked at.
int GetTabXPosition1(const TEXT* pCells, int nIndex, int bVertical, int nStartX, const FONT* pFont, int nInterval,
                     const RECTTXTBLOCK* pBlock)
{
    int x = nStartX, nTabs = 0;
    for (int k = nIndex - 1; k > 0; --k) {
        const TEXT cell = pCells[k];
        if (!IsCmt(cell.code)) {
            LINEENV env;
            if (pFont != nullptr)
                static_cast<FONT&>(env) = *pFont;
            WORD wWidth = 0;
            int nBearing = 0;
            GetTextEngineState().FontSize().GetCharW(&wWidth, cell.value, CHARTYPE_FIND, &env, bVertical, &nBearing, 0);
            // A character cell keeps its own x in code, so the base is its right edge.
            x = SHORT(cell.code) + int(wWidth) - nBearing;
            break;
        }
        if (cell.code == TC_LINEEND || cell.code == TC_LINEBREAK || cell.code == TC_LINERECORD_END)
            break;
        if (IsBoxClose(cell.code)) {
            if (k >= BOXXEND_BEFORECLOSE)
                x = pCells[k - BOXXEND_BEFORECLOSE].value;
            break;
        }
        if ((cell.code & TC_GROUPCLOSE_BITS) == TC_GROUPCLOSE_BITS) {
            // Resumes before the cell FindBoxOpen returns, so tabs inside the group are not
            // counted.
            k = FindBoxOpen(pCells, k);
            continue;
        }
        if (IsTabCell(cell))
            ++nTabs;
    }
    if (nTabs == 0)
        return x;
    const int stop = StopBeyond(pBlock, x, nTabs);
    if (stop >= 0)
        return stop;
    if (nInterval <= 0)
        return x;
    // With too few stops, the tabs count in whole intervals from x: x 50, interval 20 and two tabs
    // give 20 * (2 + 2) = 80.
    return nInterval * (x / nInterval + nTabs);
}

// Measures the run as x1 to x2 along the line, has HighlightBar paint it and returns the cell
// where it stopped, at least nIndex + 1, so a caller looping on the result moves forward. With
// bRunContinues set, the run passes over commands that would otherwise end it.
int HighlightRun(HDC hdc, const TEXT* pCells, int nIndex, DISPINFO* pDisp, LocalInfo* pInfo, RECTTXTBLOCK* pBlock,
                 int bRunContinues)
{
    const bool bVertical = pDisp->IsVertical(), bMirroredH = !bVertical && pDisp->IsMirrored();
    const int y1 = SHORT(pDisp->nBaseline);
    const int h = SHORT(pInfo->wordAttr.m_nEmHeight);
    const int y2 = bVertical && !pDisp->IsMirrored() ? y1 - h : y1 + h;
    const int interval = std::max(1, pInfo->nDoubleWidth);
    int x1 = 0, step = 0;
    if (IsTabCell(pCells[nIndex])) {
        x1 = GetTabXPosition1(pCells, nIndex, bVertical, pInfo->nLineLeft, &pInfo->font, interval, pBlock);
        const int stop = StopBeyond(pBlock, x1, 1);
        step = (stop >= 0 ? stop : NextMultiple(x1, interval)) - x1;
    } else {
        x1 = SHORT(pCells[nIndex].code);
        step = SHORT(pInfo->wordAttr.m_nEmWidth);
    }
    int x2 = x1;
    if (bMirroredH) {
        // In mirrored horizontal text the cell reaches from its own x to the previous position, or
        // one step back when there is none.
        const int prev = pInfo->nRunFlag ? -1 : GetPrevXPosition(pCells, nIndex);
        x1 = prev != -1 ? prev : x1 - step;
    }
    int k = nIndex + 1;
    while (k < pDisp->nEnd) {
        const TEXT cell = pCells[k];
        if (!IsCmt(cell.code)) {
            x1 = std::min(x1, int(SHORT(cell.code)));
            x2 = std::max(x2, int(SHORT(cell.code)));
        } else if (IsTabCell(cell)) {
            x2 = NextMultiple(x2, interval);
        } else if (cell.code == TC_PAIROBJECT) {
            bRunContinues = !bRunContinues;
        } else if (cell.code != TC_SYMBOLOVERPRINT) {
            if (!bRunContinues || cell.code == TC_LINERECORD)
                break;
            const int from = k;
            Addp(pCells + k, &k, pDisp->nEnd);
            // At least one cell is passed whatever Addp does to k, so the loop cannot stall.
            k = std::max(k, from + 1);
            continue;
        }
        ++k;
    }
    if (!bMirroredH) {
        const bool bTabNext = k < pDisp->nEnd && IsTabCell(pCells[k]) && k < pDisp->nTextEnd && pBlock != nullptr;
        const int next = bTabNext ? GetTabXPosition1(pCells, k, bVertical, pInfo->nLineLeft, &pInfo->font, interval, pBlock)
                                  : GetNextXPosition(pCells, k, std::max(pDisp->nEnd, pDisp->nTextEnd), pInfo->nRunFlag);
        // Without a next position, or with one that leaves the run no width, the first cell's step
        // serves as width.
        if (next == -1 || (x1 == x2 && x2 == next))
            x2 += step;
        else
            x2 = std::max(next, x2);
    }
    if (x1 == x2)
        x2 += step;
    HighlightBar(hdc, HighlightCorner(pDisp, x1, y1), HighlightCorner(pDisp, x2, y2), pDisp, pInfo);
    return std::max(k, nIndex + 1);
}

void HighlightBar(HDC hdc, POINT a, POINT b, DISPINFO* pDisp, LocalInfo* pInfo)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr)
        return;
    const bool bHighlight = (pDisp->dwFlags & DISPFLAG_HIGHLIGHT) != 0;
    // White under PATINVERT flips each colour bit, as a white pen and brush do under R2_MASKPENNOT
    // in HighlightPolygon; another brush would break the exact undo.
    CGdiObject* pOld = pDC->SelectStockObject(bHighlight ? WHITE_BRUSH : LTGRAY_BRUSH);
    if (pDisp->IsIdentity()) {
        pDC->PatBlt(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y),
                    bHighlight ? PATINVERT : PATCOPY);
    } else {
        HighlightPolygon(hdc, a, b, pDisp, pInfo);
    }
    if (pOld != nullptr)
        pDC->SelectObject(pOld);
}

// Draws the box when the display mapping is not the identity. The corners go around the outline in
// order, so its sides do not cross. The fill uses the brush HighlightBar has selected into the DC;
// only the pen and raster operation are set here.
void HighlightPolygon(HDC hdc, POINT a, POINT b, DISPINFO* pDisp, LocalInfo* pInfo)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr)
        return;
    const POINT pts[4] = {MapDisplayPoint(pInfo, pDisp, a.x, a.y), MapDisplayPoint(pInfo, pDisp, b.x, a.y),
                          MapDisplayPoint(pInfo, pDisp, b.x, b.y), MapDisplayPoint(pInfo, pDisp, a.x, b.y)};
    CGdiObject* pOldPen = pDC->SelectStockObject(WHITE_PEN);
    const int nOldRop = pDC->SetROP2((pDisp->dwFlags & DISPFLAG_HIGHLIGHT) ? R2_MASKPENNOT : R2_COPYPEN);
    pDC->Polygon(pts, 4);
    pDC->SetROP2(nOldRop);
    if (pOldPen != nullptr)
        pDC->SelectObject(pOldPen);
}
