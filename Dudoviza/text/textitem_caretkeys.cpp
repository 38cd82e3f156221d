// The cursor keys of a text being edited, and the caret and selection drawn by inverting
// pixels, so that the same drawing a second time erases them.
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textitem.h"

#include "platform/gdi/dc.h"
#include "textengine/include/envcommands.h"

#include <algorithm>

namespace {

// Character sizes are in quarter points; the caret's height is the size in engine units.
constexpr int kKeysUnitsPerInch = 742;
// Size 48, which is 12 points, gives 48 * 742 / 288 = 123 engine units.
constexpr int kKeysQuarterPointsPerInch = 4 * 72;
// The caret is a bar a sixth of its height wide.
constexpr int kCaretWidthDivisor = 6;
constexpr int kKeysRecordOffsets = 1;
constexpr int kKeysRecordXValues = 2;
constexpr int kKeysRecordCells = 4;

// The head counts only with all its cells inside the text, because the selection boxes read the
// two cells after it.
bool IsKeysLineRecord(const TEXT* pCells, int i, int nCount)
{
    return i >= 0 && i + kKeysRecordCells <= nCount && pCells[i].code == TC_LINERECORD;
}

} // namespace

// Moves the selection by one key. A bare move with a selection standing does not call move at all:
// it collapses to one edge, so a selection from 9 to 4 becomes 9 when bTowardEnd is set and 4 when
// it is not. The positions change even when the view gives no DC; just the drawing is left out.
void CTextItem::MoveByKey(CItemView* pView, Movement move, bool bExtend, bool bTowardEnd)
{
    CDC* pDC = pView->GetViewDC();
    // Must come before any position changes: DrawCaret reads the selection members, and inverting
    // the same pixels again is what erases the old caret or boxes.
    if (pDC != nullptr)
        DrawCaret(pDC, pView);
    if (bExtend) {
        // The start stays as the anchor and the end moves, possibly to before the start. When the
        // two meet again, DrawCaret goes back to the bar.
        m_nSelEnd = (this->*move)(m_nSelEnd);
    } else if (m_nSelStart != m_nSelEnd) {
        const int edge = bTowardEnd ? std::max(m_nSelStart, m_nSelEnd) : std::min(m_nSelStart, m_nSelEnd);
        m_nSelStart = m_nSelEnd = edge;
    } else {
        m_nSelEnd = (this->*move)(m_nSelEnd);
        m_nSelStart = m_nSelEnd;
    }
    // CaretBarBox takes the font size at m_nSelEnd but the place at m_nCaret, so the two have to
    // agree.
    m_nCaret = m_nSelEnd;
    if (pDC != nullptr) {
        DrawCaret(pDC, pView);
        pView->ReleaseViewDC(pDC);
    }
}

// For the bare moves the last argument picks the edge a selection collapses to: the lower for up,
// left and home, the higher for down, right and end.
void CTextItem::MoveCaretUp(CItemView* pView) { MoveByKey(pView, &CTextItem::LineUpPos, false, false); }
void CTextItem::MoveCaretDown(CItemView* pView) { MoveByKey(pView, &CTextItem::LineDownPos, false, true); }
void CTextItem::MoveCaretLeft(CItemView* pView) { MoveByKey(pView, &CTextItem::PrevCharPos, false, false); }
void CTextItem::MoveCaretRight(CItemView* pView) { MoveByKey(pView, &CTextItem::NextCharPos, false, true); }
void CTextItem::MoveCaretHome(CItemView* pView) { MoveByKey(pView, &CTextItem::LineStartPos, false, false); }
void CTextItem::MoveCaretEnd(CItemView* pView) { MoveByKey(pView, &CTextItem::ParagraphEndPos, false, true); }
// With bExtend set, MoveByKey does not read the last argument.
void CTextItem::ExtendSelectionUp(CItemView* pView) { MoveByKey(pView, &CTextItem::LineUpPos, true, false); }
void CTextItem::ExtendSelectionDown(CItemView* pView) { MoveByKey(pView, &CTextItem::LineDownPos, true, true); }
void CTextItem::ExtendSelectionLeft(CItemView* pView) { MoveByKey(pView, &CTextItem::PrevCharPos, true, false); }
void CTextItem::ExtendSelectionRight(CItemView* pView) { MoveByKey(pView, &CTextItem::NextCharPos, true, true); }
void CTextItem::ExtendSelectionHome(CItemView* pView) { MoveByKey(pView, &CTextItem::LineStartPos, true, false); }
void CTextItem::ExtendSelectionEnd(CItemView* pView) { MoveByKey(pView, &CTextItem::ParagraphEndPos, true, true); }

// Draws the bar for an empty selection and the boxes otherwise. Calling it twice with unchanged
// positions and view restores the screen, so calls have to come in pairs around a change.
void CTextItem::DrawCaret(CDC* pDC, CItemView* pView)
{
    CLockedCells cells(m_hText);
    if (pDC == nullptr || !cells || m_nTextLen <= 0)
        return;
    // The inverting mode and the pixel mapping are set on the view's DC, and the restore at the
    // end keeps them from reaching later drawing.
    const int saved = pDC->SaveDC();
    pDC->SetROP2(R2_NOT);
    pDC->SetMapMode(MM_TEXT);
    if (m_nSelStart == m_nSelEnd)
        DrawCaretBar(pDC, pView, cells.Get());
    else
        DrawSelectionBoxes(pDC, pView, cells.Get());
    pDC->RestoreDC(saved);
}

// The box's corners go through the item's transform one by one, so that a rotated or skewed
// text gets a rotated or skewed box.
void CTextItem::EngineBoxCorners(CItemView* pView, const RECT& box, CPoint corners[4]) const
{
    // The corners run round the box in order; swapping two neighbours would make the outline cross
    // itself.
    corners[0] = pView->DocToClient(TextToDoc(box.left, box.top));
    corners[1] = pView->DocToClient(TextToDoc(box.right, box.top));
    corners[2] = pView->DocToClient(TextToDoc(box.right, box.bottom));
    corners[3] = pView->DocToClient(TextToDoc(box.left, box.bottom));
}

void CTextItem::FillEngineBox(CDC* pDC, CItemView* pView, int left, int top, int right, int bottom) const
{
    CPoint corners[4];
    EngineBoxCorners(pView, RECT{left, top, right, bottom}, corners);
    // A path is filled instead of a rectangle because the transformed corners need not be upright.
    pDC->BeginPath();
    pDC->MoveTo(corners[0]);
    for (int k = 1; k < 4; ++k)
        pDC->LineTo(corners[k].x, corners[k].y);
    pDC->CloseFigure();
    pDC->EndPath();
    pDC->FillPath();
}

RECT CTextItem::CaretBarBox(const TEXT* pCells) const
{
    LINEENV env = m_LineEnv;
    // The environment is scanned up to just after the visible cell before the position, so the bar
    // takes the size in force there; a size command between that cell and the caret does not count
    // yet.
    ScanLineEnv(pCells, 0, PrevBoundary(pCells, m_nSelEnd), &env, nullptr);
    const int height = WORD(env.m_SimpleFont.GetYSize() * kKeysUnitsPerInch / kKeysQuarterPointsPerInch);
    // A height of 123 units gives a bar 20 wide. The division is whole, so a height below 6 gives
    // width 0.
    const int width = height / kCaretWidthDivisor;
    const int x = GetCaretX(pCells, m_nCaret), top = GetCaretTop(pCells, m_nCaret);
    return RECT{x, top, x + width, top + height};
}

void CTextItem::DrawCaretBar(CDC* pDC, CItemView* pView, const TEXT* pCells) const
{
    const RECT box = CaretBarBox(pCells);
    FillEngineBox(pDC, pView, box.left, box.top, box.right, box.bottom);
}

// Gives the upright client rectangle around the same bar DrawCaretBar fills, or an empty one when
// there are no cells.
CRect CTextItem::GetCaretClientBox(CItemView* pView) const
{
    CLockedCells cells(m_hText);
    if (!cells || m_nTextLen <= 0)
        return CRect();
    CPoint corners[4];
    EngineBoxCorners(pView, CaretBarBox(cells.Get()), corners);
    // Starts at a real corner; starting from an empty rectangle would pull the client origin into
    // the result.
    CRect r(corners[0], corners[0]);
    for (const CPoint& c : corners) {
        r.left = std::min(r.left, c.x);
        r.top = std::min(r.top, c.y);
        r.right = std::max(r.right, c.x);
        r.bottom = std::max(r.bottom, c.y);
    }
    return r;
}

// Fills one box for each line the selection touches. With characters 4 to 9, a record at 10 and
// the next character at 14, a selection from 6 to 16 gives a box from 6 to the first line's right
// edge and one from 14 to 16.
void CTextItem::DrawSelectionBoxes(CDC* pDC, CItemView* pView, const TEXT* pCells) const
{
    // The ends may be in either order and may lie on commands; both are moved to visible cells
    // first, then sorted.
    const int a = NextVisibleCell(pCells, m_nSelStart), b = NextVisibleCell(pCells, m_nSelEnd);
    const int lo = std::min(a, b), hi = std::max(a, b);
    int i = lo;
    while (i < hi) {
        int r = i - 1;
        while (r >= 0 && !IsKeysLineRecord(pCells, r, m_nTextLen))
            --r;
        const int left = GetCaretX(pCells, i);
        const int baseline = r < 0 ? 0 : pCells[r].value;
        const int top = r < 0 ? 0 : baseline + short(pCells[r + kKeysRecordOffsets].code);
        const int bottom = r < 0 ? 0 : baseline + pCells[r + kKeysRecordOffsets].value;
        int k = i + 1;
        while (k < hi && !IsKeysLineRecord(pCells, k, m_nTextLen))
            ++k;
        // When another record comes before hi, the selection runs on and the box reaches the
        // line's right edge; otherwise it stops at the x of hi.
        const int right = k >= hi || r < 0 ? GetCaretX(pCells, hi) : pCells[r + kKeysRecordXValues].value;
        FillEngineBox(pDC, pView, left, top, right, bottom);
        // On to the first position of the next line.
        i = k;
        while (i < hi && !IsVisibleCell(pCells, i))
            ++i;
    }
}
