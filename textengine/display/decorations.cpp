// The decoration passes of the display walk: added lines (over, through or under a run of
// characters, double, or slanted across it) and background boxes (decorationbox.cpp draws the
// pieces). Both measure the run of characters that share the decoration as it is met; the box
// is drawn at once, before its characters, and the added line one pass later, after them.
#include "outside/quillan2/tarvooutput.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"
#include "textengine/display/decorationrun.h"
#include "textengine/display/displaycore.h"
#include "textengine/display/textenginestate.h"
#include "textengine/include/caretpos.h"
#include "textengine/include/navigation.h"

#include <algorithm>

namespace {

// Reach of the skipped short objects, from their first cell.
constexpr int kPairObjectSkip = 10;
constexpr int kOverprintSkip = 6;

bool IsMirroredHorizontal(const DISPINFO* pDisp)
{
    return !pDisp->IsVertical() && pDisp->IsMirrored();
}

// The advance of a character, less its side bearing, as the size calculator gives it with a
// line environment that holds only the current FONT.
int CharAdvance(WORD wChar, const FONT& font, bool bVertical)
{
    LINEENV env;
    static_cast<FONT&>(env) = font;
    WORD wWidth = 0;
    int nBearing = 0;
    GetTextEngineState().FontSize().GetCharW(&wWidth, wChar, CHARTYPE_FIND, &env, bVertical, &nBearing, 0);
    return int(wWidth) - nBearing;
}

// The index after the next cell of the code that lies before nLimit (and the end); without
// one, the index after the limit.
int SkipPaired(const TEXT* pCells, int j, WORD wCode, int nLimit, int nEnd)
{
    for (int k = j + 1; k < nLimit && k < nEnd; ++k)
        if (pCells[k].code == wCode)
            return k + 1;
    return nLimit + 1;
}

int SkipToSame(const TEXT* pCells, int j, WORD wCode, int nEnd)
{
    for (int k = j + 1; k < nEnd; ++k)
        if (pCells[k].code == wCode)
            return k + 1;
    return nEnd;
}

// The second corner's y: the box height below the baseline, above it in vertical layout
// that is not mirrored.
int SecondY(const DISPINFO* pDisp, const LocalInfo* pInfo, int y1)
{
    const int h = SHORT(pInfo->wordAttr.m_nEmHeight);
    return pDisp->IsVertical() && !pDisp->IsMirrored() ? y1 - h : y1 + h;
}

POINT MapCorner(const DISPINFO* pDisp, int x, int y)
{
    POINT p = GetPtCoor(pDisp->box, x, y, pDisp->IsVertical(), pDisp->IsMirrored());
    p.x = std::clamp(p.x, pDisp->box.left, std::max(pDisp->box.left, pDisp->box.right));
    p.y = std::clamp(p.y, pDisp->box.top, std::max(pDisp->box.top, pDisp->box.bottom));
    return p;
}

// A math box opening at i is one run: the box's extent cells before its close.
bool MeasureMathBox(const TEXT* pCells, int i, const DISPINFO* pDisp, DECORATIONRUN& run)
{
    const int c = FindBoxClose(pCells, i, pDisp->nEnd);
    if (i < pDisp->nFirst || c >= pDisp->nEnd || c < BOXXSTART_BEFORECLOSE)
        return false;
    const int x1 = pCells[c - 4].value, x2 = pCells[c - 3].value;
    const int y1 = SHORT(pCells[c - 2].value) + pDisp->nLineBaseline;
    const int y2 = SHORT(pCells[c - 1].value) + pDisp->nLineBaseline;
    run.pt1 = MapCorner(pDisp, x1, y1);
    run.pt2 = MapCorner(pDisp, x2, y2);
    return true;
}

// The cells of a run from i: what each command does to the walk. Returns the index where the
// walk stopped.
struct RunWalk {
    const TEXT* pCells;
    const DISPINFO* pDisp;
    const FONT& font;
    bool bBox;
    int nState;
    int nStart;
    int nEndX;
    WORD wLastChar;
    bool bSplit = false;
    bool bStoppedAtBlock = false;

    // The next index, or -1 to stop at j.
    int Step(int j)
    {
        const TEXT cell = pCells[j];
        if (!IsCmt(cell.code)) {
            nStart = std::min(nStart, int(SHORT(cell.code)));
            nEndX = std::max(nEndX, int(SHORT(cell.code)));
            wLastChar = cell.value;
            return j + 1;
        }
        if (IsBoxOpen(cell.code))
            return -1;
        const int nEnd = pDisp->nEnd;
        const SIMPLEFONT& sf = font.m_SimpleFont;
        switch (cell.code) {
        case TC_YPOS: return -1;
        case TC_LINERECORD: bSplit = bSplit || bBox; return -1;
        case TC_LINEEND: bSplit = bSplit || bBox; return j + 1;
        case TC_COMPOSITE: nState = !nState; return j + 1;
        case TC_RUNMARK: {
            RUNMARK mark;
            mark.SetWord(cell.value);
            nState = mark.IsOn() ? 1 : 0;
            return j + 1;
        }
        case TC_XSIZE: return pDisp->IsVertical() && cell.value != sf.GetXSize() ? -1 : j + 1;
        case TC_YSIZE: return !pDisp->IsVertical() && cell.value != sf.GetYSize() ? -1 : j + 1;
        case TC_ATTRBLOCK:
            if (LOBYTE(cell.value) == (bBox ? ATTRKIND_BKSHADE : ATTRKIND_STROKE)) {
                bStoppedAtBlock = true;
                return -1;
            }
            return j + 1 + HIBYTE(cell.value);
        case TC_PAIROBJECT: return SkipPaired(pCells, j, cell.code, j + kPairObjectSkip, nEnd);
        case TC_OVERPRINT:
        case TC_SYMBOLOVERPRINT: return SkipPaired(pCells, j, cell.code, j + kOverprintSkip, nEnd);
        case TC_SMALLCOMPOSITE: return SkipToSame(pCells, j, cell.code, nEnd);
        case TC_DATAOBJECT: return j + (cell.value >> DATAOBJECT_COUNTSHIFT) + 1;
        default: {
            int k = j;
            Addp(pCells + j, &k, nEnd);
            return std::max(k, j + 1);
        }
        }
    }
};

} // namespace

int MeasureDecorationRun(const TEXT* pCells, int i, const DISPINFO* pDisp, LocalInfo* pInfo, bool bBox,
                         DECORATIONRUN& run)
{
    int& done = bBox ? pInfo->bBackgroundDone : pInfo->bAddedLinesDone;
    run = DECORATIONRUN();
    if (IsBoxOpen(pCells[i].code)) {
        done = 0;
        return MeasureMathBox(pCells, i, pDisp, run) ? 1 : 0;
    }
    const bool bVertical = pDisp->IsVertical();
    const FONT& font = pInfo->font;
    const int x = SHORT(pCells[i].code);
    const int y1 = SHORT(pDisp->nBaseline), y2 = SecondY(pDisp, pInfo, y1);
    RunWalk walk{pCells, pDisp, font, bBox, pInfo->nRunFlag, x, x, pCells[i].value};
    if (IsMirroredHorizontal(pDisp)) {
        const int prev = pInfo->nRunFlag ? -1 : GetPrevXPosition(pCells, i);
        walk.nStart = prev != -1 ? prev : x - CharAdvance(pCells[i].value, font, bVertical);
    }
    int j = i;
    while (j < pDisp->nEnd) {
        const int next = walk.Step(j);
        if (next < 0)
            break;
        j = next;
    }
    if (!IsMirroredHorizontal(pDisp)) {
        int q = GetNextXPosition(pCells, j, std::max(pDisp->nEnd, pDisp->nTextEnd), walk.nState);
        if (q == -1) {
            const SIMPLEFONT& sf = font.m_SimpleFont;
            q = font.HasCharFrame()
                    ? walk.nEndX + CFONTSIZE::GetDecoW(&font, CFONTSIZE::CalcInSize(bVertical ? sf.GetYSize() : sf.GetXSize()))
                    : walk.nEndX + CharAdvance(walk.wLastChar, font, bVertical);
        }
        walk.nEndX = std::max(walk.nEndX, q);
    }
    done = 1;
    // The box looks past the commands after its run: a line record among them splits it.
    if (bBox && !walk.bStoppedAtBlock && !walk.bSplit) {
        for (int k = j; k < pDisp->nEnd && IsCmt(pCells[k].code);) {
            if (pCells[k].code == TC_LINERECORD)
                walk.bSplit = true;
            const int from = k;
            Addp(pCells + k, &k, pDisp->nEnd);
            k = std::max(k, from + 1);
        }
    }
    run.pt1 = MapCorner(pDisp, walk.nStart, y1);
    run.pt2 = MapCorner(pDisp, walk.nEndX, y2);
    run.bSplit = walk.bSplit;
    return 1;
}

void DispAddLineRun(HDC hdc, const TEXT* pCells, int nIndex, DISPINFO* pDisp, LocalInfo* pInfo, RECTTXTBLOCK*)
{
    if (pInfo->nBoxNesting > 0)
        return;
    if (IsAddLinePending(*pInfo)) {
        // The characters output so far lie under the line.
        TarvoDisplayText(hdc);
        if (pDisp->IsVertical())
            PaintAddLineV(hdc, pInfo, pDisp);
        else
            PaintAddLine(hdc, pInfo, pDisp);
    }
    if (!pInfo->font.m_SimpleFont.GetAddLineFlag() || (pDisp->dwFlags & DISPFLAG_HIGHLIGHT)) {
        ClearAddLine(*pInfo);
        pInfo->bAddedLinesDone = 1;
        return;
    }
    if (nIndex >= pDisp->nEnd || pCells[nIndex].code == TC_TEXTEND)
        return;
    DECORATIONRUN run;
    if (!MeasureDecorationRun(pCells, nIndex, pDisp, pInfo, false, run)) {
        ClearAddLine(*pInfo);
        return;
    }
    const LINESTYLE& line = pInfo->font.m_Line;
    pInfo->ptAddLine1 = run.pt1;
    pInfo->ptAddLine2 = run.pt2;
    pInfo->nAddLineWidth = SHORT(line.GetWidth());
    pInfo->nAddLinePosition = SHORT(line.GetPosition());
    pInfo->nAddLineKind = SHORT(line.GetKind());
    pInfo->nAddLineOffset = line.GetOffset();
    pInfo->nAddLineGap = int(line.GetDoubleGap()) * int(line.GetWidth());
    pInfo->addLineColor = line.GetColor();
}

void DispBkShadeRun(HDC hdc, const TEXT* pCells, int nIndex, DISPINFO* pDisp, LocalInfo* pInfo, RECTTXTBLOCK*)
{
    const SIMPLEFONT& sf = pInfo->font.m_SimpleFont;
    if (!sf.GetBoxFlag() || (pDisp->dwFlags & DISPFLAG_HIGHLIGHT)) {
        pInfo->bLineMet = pInfo->bSizeChanged = 0;
        return;
    }
    if (pInfo->nBoxNesting > 0)
        return;
    DECORATIONRUN run;
    if (!MeasureDecorationRun(pCells, nIndex, pDisp, pInfo, true, run))
        return;
    const bool bCloseAtSplit = sf.GetBoxCloseAtSplit() != 0;
    // A new line continues the box of the line before, so its piece is open at its start; on
    // the text's first line there is no line before, and the box starts there.
    const bool bFirstLine = FindLineBegin(pCells, std::max(1, nIndex)) == 0;
    if (!pInfo->bBoxAttrChanged && !bCloseAtSplit && pInfo->bLineMet && !bFirstLine)
        pInfo->bBoxStartClosed = 0;
    if (run.bSplit && !bCloseAtSplit)
        pInfo->bBoxEndClosed = 0;
    if (pDisp->IsVertical())
        PaintBkShadeBoxV(hdc, pInfo, run.pt1.x, run.pt1.y, run.pt2.x, run.pt2.y, pDisp, run.bSplit);
    else
        PaintBkShadeBox(hdc, pInfo, run.pt1.x, run.pt1.y, run.pt2.x, run.pt2.y, pDisp, run.bSplit);
    pInfo->bBoxStartClosed = run.bSplit ? 0 : 1;
    pInfo->bBoxAttrChanged = 0;
    pInfo->bBoxEndClosed = 1;
    pInfo->bLineMet = 0;
    pInfo->bSizeChanged = 0;
}
