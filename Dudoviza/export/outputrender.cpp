/*
 * Draws a document area by handing each item to its own DrawInRect, either into a caller's DC or
 * onto a white memory bitmap that is read back as 24-bit rows. Each drawing path first sets up a
 * window-less view with PrepareOutputView, then offers it the items in drawing order. The
 * functions returning rows pass their drawing as a lambda to PaintedRows, which owns the DC and
 * bitmap and does the reading back.
 */
#include "Dudoviza/export/outputrender.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/export/outputindex.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/items/linepencache.h"
#include "Dudoviza/view/coordsitemview.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"

namespace {

// The window-less view a picture is drawn through, keeping the items' pens for the picture.
class COutputItemView final : public CCoordsItemView {
public:
    // The cache lives and dies with the view, so pens are shared between the items of one picture
    // and not between pictures.
    CLinePenCache* GetLinePenCache() override { return &m_Pens; }

private:
    CLinePenCache m_Pens;
};

// The area's rectangle, normalized.
CFRect AreaRect(const COutputArea& area)
{
    CFRect rc = area.m_rcArea;
    rc.NormalizeRect();
    return rc;
}

// A picture is drawn through the view's coordinate side without a window: nothing is edited
// or snapped on it.
void PrepareOutputView(CCoordsItemView& view, CDC* pDC, const COutputArea& area)
{
    // For an area of 100 x 50 points at scale 2, the picture is 200 x 100 pixels, the viewport
    // origin is (0, 100) and the clip runs from (-5, -5) to (205, 105). Normalizing makes rc.top
    // the smaller y, which is the bottom edge with y up.
    const CFRect rc = AreaRect(area);
    const double s = area.m_dScale;
    const int nWidth = int(rc.Width() * s + 0.5);
    const int nHeight = int(rc.Height() * s + 0.5);
    view.m_Coords.m_Zoom.m_dZoom = s;
    view.m_Coords.m_Zoom.m_ptDocOrigin = CFPoint(rc.left, rc.top);
    view.m_Coords.m_ptViewportOrg = CPoint(0, nHeight);
    // Lines are clipped to the picture (in logical units, y up) with a small margin, not to
    // the screen: a preview may be larger than any screen.
    view.m_Coords.m_rcScreenLogical = CRect(-5, -5, nWidth + 5, nHeight + 5);
    view.PrepareDC(pDC);
}

} // namespace

void RenderToDC(const COutputItemIndex& index, CDC* pDC, const COutputArea& area, std::vector<OutputItemNumber>& found)
{
    COutputItemView view;
    PrepareOutputView(view, pDC, area);
    const CFRect rc = AreaRect(area);
    index.ItemsMeeting(rc, found);
    for (size_t i = 0; i < found.size(); ++i) {
        // The item kItemsAhead places on is fetched early while this one draws; the bound keeps
        // the last few turns from reading past the end of found.
        if (i + kItemsAhead < found.size())
            PrefetchItem(index.GetItem(found[i + kItemsAhead]));
        index.GetItem(found[i])->DrawInRect(pDC, &view, rc);
    }
}

void RenderToDC(CAllLayer* pAll, CDC* pDC, const COutputArea& area, OutputItems items)
{
    // Without a document the DC is left untouched, its mapping included.
    if (pAll == nullptr)
        return;
    const CFRect rc = AreaRect(area);
    COutputItemView view;
    PrepareOutputView(view, pDC, area);

    if (items == OutputItems::Selection) {
        pAll->DrawSelectionForOutput(pDC, &view, rc);
        return;
    }
    for (POSITION pos = pAll->m_LayerList.GetHeadPosition(); pos != nullptr;) {
        CLayer* pLayer = pAll->m_LayerList.GetNext(pos);
        if (!pLayer->IsOutput())
            continue;
        for (POSITION item = pLayer->m_Graphes.m_ItemList.GetHeadPosition(); item != nullptr;)
            pLayer->m_Graphes.m_ItemList.GetNext(item).m_pItem->DrawInRect(pDC, &view, rc);
    }
}

namespace {

// A white picture of nWidth x nHeight pixels that draw paints, read back as bitmap rows.
template <typename Draw>
std::vector<BYTE> PaintedRows(int nWidth, int nHeight, Draw draw)
{
    std::vector<BYTE> rows;
    if (nWidth <= 0 || nHeight <= 0)
        return rows;
    // Bits per row rounded up to whole 32-bit words: 5 pixels are 120 bits, (120 + 31) / 32 = 4
    // words, so 16 bytes with one of padding. The size_t cast keeps a wide picture from
    // overflowing int.
    const size_t stride = (size_t(nWidth) * 24 + 31) / 32 * 4;
    CDC dc;
    CBitmap bitmap;
    if (!dc.CreateCompatibleDC(nullptr) || !bitmap.CreateBitmap(nWidth, nHeight, 1, 32, nullptr))
        return rows;
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.SetAntialias(FALSE);
    {
        CBrush white(RGB(255, 255, 255));
        const CRect all(0, 0, nWidth, nHeight);
        dc.FillRect(&all, &white);
    }
    // draw changes the DC's mapping, and GetPixel takes logical coordinates, so the state is
    // restored before the pixels are read.
    dc.SaveDC();
    draw(&dc);
    dc.RestoreDC(-1);

    // Zero filling also settles the padding bytes, which the loop never writes.
    rows.assign(stride * size_t(nHeight), 0);
    for (int y = 0; y < nHeight; ++y) {
        // Row y = 0 is the top of the picture and goes last in the buffer.
        BYTE* pRow = rows.data() + size_t(nHeight - 1 - y) * stride;
        for (int x = 0; x < nWidth; ++x) {
            const COLORREF c = dc.GetPixel(x, y);
            pRow[x * 3] = GetBValue(c);
            pRow[x * 3 + 1] = GetGValue(c);
            pRow[x * 3 + 2] = GetRValue(c);
        }
    }
    // The bitmap is destroyed before dc, being declared after it, so it must be deselected first.
    dc.SelectObject(pOld);
    return rows;
}

} // namespace

std::vector<BYTE> RenderToRows(CAllLayer* pAll, const COutputArea& area, OutputItems items, int nWidth, int nHeight)
{
    return PaintedRows(nWidth, nHeight, [&](CDC* pDC) { RenderToDC(pAll, pDC, area, items); });
}

std::vector<BYTE> RenderVisibleToRows(CAllLayer* pAll, const COutputArea& area, const CGItem* pLast, int nWidth,
                                      int nHeight)
{
    return PaintedRows(nWidth, nHeight, [&](CDC* pDC) {
        // Returning here ends only the drawing; PaintedRows still reads back the picture, which is
        // then plain white.
        if (pAll == nullptr)
            return;
        const CFRect rc = AreaRect(area);
        COutputItemView view;
        PrepareOutputView(view, pDC, area);
        for (POSITION pos = pAll->m_LayerList.GetHeadPosition(); pos != nullptr;) {
            CLayer* pLayer = pAll->m_LayerList.GetNext(pos);
            if (pLayer->m_bVisible != 1)
                continue;
            for (POSITION item = pLayer->m_Graphes.m_ItemList.GetHeadPosition(); item != nullptr;) {
                CGItem* pItem = pLayer->m_Graphes.m_ItemList.GetNext(item).m_pItem;
                pItem->DrawInRect(pDC, &view, rc);
                // Tested after drawing, so pLast itself is in the picture. If pLast is null or on
                // no visible layer, the loops run out and every visible layer is drawn.
                if (pItem == pLast)
                    return;
            }
        }
    });
}
