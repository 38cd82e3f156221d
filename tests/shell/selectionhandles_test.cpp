// The selection handles and the node marks: every mark is inverting, so drawing it twice
// leaves the window as it was; the handles stand 4 pixels out of the item's client bounds;
// the masked blit reads its mask bottom row first and refuses masks it cannot read.
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/nodemark.h"
#include "Dudoviza/frame/resources.h"
#include "Dudoviza/tools/selectionhandles.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdidefs.h"
#include "platform/ui/windc.h"
#include "tests/shell/drawingviewfixture.h"

#include <functional>

namespace {

using drawingviewtest::DrawingView;

// Grey levels split at the middle: 127 counts as dark and 128 does not, so a pixel inverted from
// light paper passes.
bool IsDarkAt(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

class Marks : public DrawingView {
protected:
    void SetUp() override
    {
        DrawingView::SetUp();
        RegisterShellResources();
        // The corners are given in client pixels and converted, so the item spans x 200 to 400 and
        // y 200 to 300, with its centre at (300, 250).
        m_pItem = new CRectangle(Doc({200, 300}), Doc({400, 200}), 0);
        Drawing()->AddItem(m_pItem);
        m_pView->Invalidate(TRUE);
        // The item is painted before a test takes its baseline; a paint still pending would
        // otherwise show up as a difference made by the marks.
        m_driver.Pump();
    }
    // Draws once (the window must change) and again (it must be as before).
    void ExpectInverting(const std::function<void(CDC*)>& draw)
    {
        const QImage before = Surface();
        {
            // The DC lives in its own block so that it is released before the surface is read.
            CClientDC dc(m_pView);
            draw(&dc);
        }
        // Without this check a draw that does nothing would pass the comparison below.
        EXPECT_TRUE(Surface() != before);
        {
            CClientDC dc(m_pView);
            draw(&dc);
        }
        EXPECT_TRUE(Surface() == before);
    }
    CGItem* m_pItem = nullptr;
};

TEST_F(Marks, HandlesAndMarksDrawnTwiceLeaveTheWindowAsItWas)
{
    const CFRect bounds = m_pItem->GetBoundRect(FALSE);
    {
        SCOPED_TRACE("scale handles");
        ExpectInverting([&](CDC* pDC) { DrawScaleHandles(pDC, m_pView, bounds, R2_NOT); });
    }
    {
        SCOPED_TRACE("rotate marks");
        // The pivot (300, 250) is the middle of the item.
        ExpectInverting([&](CDC* pDC) { DrawRotateMarks(pDC, m_pView, bounds, Doc({300, 250}), DSTINVERT); });
    }
    {
        SCOPED_TRACE("the view's handles, both modes");
        CSelectionHandles& handles = m_pView->m_Handles;
        handles.m_bShown = 1;
        handles.m_Item = CGExtItem(m_pItem);
        for (int nMode : {kHandlesScale, kHandlesRotate}) {
            handles.m_nMode = nMode;
            // Draw takes the view instead of a DC, so the one passed in is ignored; mode, item and
            // shown flag must be set beforehand.
            ExpectInverting([&](CDC*) { handles.Draw(m_pView); });
        }
    }
    {
        SCOPED_TRACE("node marks");
        // One figure with each kind of point: a start, a marked line end, a curve of three points
        // ending at (200, 100), and a close that repeats the start.
        auto* pPath = new CPolyLine;
        pPath->m_PointList.AddTail(CPLPoint(Doc({100, 100}), PL_MOVETO));
        CPLPoint anchor(Doc({150, 120}), PL_LINETO);
        anchor.mark = 1;
        pPath->m_PointList.AddTail(anchor);
        pPath->m_PointList.AddTail(CPLPoint(Doc({160, 140}), PL_BEZIERTO));
        pPath->m_PointList.AddTail(CPLPoint(Doc({180, 140}), PL_BEZIERTO));
        pPath->m_PointList.AddTail(CPLPoint(Doc({200, 100}), PL_BEZIERTO));
        pPath->m_PointList.AddTail(CPLPoint(Doc({100, 100}), PL_CLOSEFIGURE));
        ExpectInverting([&](CDC* pDC) {
            // NOTXORPEN undoes itself for a pen of any colour: not(P xor D) applied twice gives D
            // again.
            const int nOld = pDC->SetROP2(R2_NOTXORPEN);
            DrawPolyLineNodes(pDC, m_pView, pPath->m_PointList);
            DrawFilledHandleBox(pDC, 300, 400);
            DrawHandleLine(pDC, 300, 400, 340, 420);
            pDC->SetROP2(nOld);
        });
        // The path was never added to the drawing, so the test itself must free it.
        delete pPath;
    }
}

TEST_F(Marks, ScaleHandlesStandFourPixelsOutOfTheClientBounds)
{
    CRect r = m_pView->DocToClientRect(m_pItem->GetBoundRect(FALSE));
    // Puts the edges in order, left below right and top below bottom; otherwise the outset would
    // move some of them inwards.
    r.NormalizeRect();
    const int L = r.left - kHandleOutset, T = r.top - kHandleOutset;
    const int R = r.right + kHandleOutset, B = r.bottom + kHandleOutset;
    {
        CClientDC dc(m_pView);
        // Drawn once only, so that the handles are still on the surface when it is read.
        DrawScaleHandles(&dc, m_pView, m_pItem->GetBoundRect(FALSE), R2_NOT);
    }
    const QImage image = Surface();
    const CPoint centres[] = {{L, T}, {L, B}, {R, T}, {R, B}, {L, (T + B) / 2}, {R, (T + B) / 2}, {(L + R) / 2, T}, {(L + R) / 2, B}};
    for (const CPoint& c : centres) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // Filled from x - 4 to x + 4, and nothing beyond.
        EXPECT_TRUE(IsDarkAt(image, c.x, c.y));
        // With a half of 4 and a centre at x = 196, the probes at 193 and 198 must be dark, those
        // at 201 and 191 light.
        EXPECT_TRUE(IsDarkAt(image, c.x - kScaleHandleHalf + 1, c.y - kScaleHandleHalf + 1));
        EXPECT_TRUE(IsDarkAt(image, c.x + kScaleHandleHalf - 2, c.y + kScaleHandleHalf - 2));
        EXPECT_FALSE(IsDarkAt(image, c.x + kScaleHandleHalf + 1, c.y));
        EXPECT_FALSE(IsDarkAt(image, c.x - kScaleHandleHalf - 1, c.y));
    }
}

TEST_F(Marks, MaskedBlitReadsTheMaskBottomRowFirstAndRefusesOthers)
{
    // A 16 x 16 mask whose top row alone is set: read bottom row first, it lands on the
    // destination's last row.
    BYTE bits[16 * 2] = {};
    // At one bit a pixel a row of 16 takes two bytes, so these two are the whole top row.
    bits[0] = 0xFF;
    bits[1] = 0xFF;
    HBITMAP hMask = CreateBitmap(16, 16, 1, 1, bits);
    HBITMAP hColour = CreateBitmap(16, 16, 1, 32, nullptr);
    // Right of and below the item, so the blit falls on empty paper.
    const CPoint at(500, 450);
    {
        CClientDC dc(m_pView);
        // Refused in turn: a mask of 32 bits a pixel, a source column of 1 that runs past the 16
        // columns, and a height of 17 over 16 rows.
        EXPECT_FALSE(MaskedBitBlt(dc.GetSafeHdc(), at.x, at.y, 16, 16, nullptr, 0, 0, hColour, 0, 0, DSTINVERT));
        EXPECT_FALSE(MaskedBitBlt(dc.GetSafeHdc(), at.x, at.y, 16, 16, nullptr, 0, 0, hMask, 1, 0, DSTINVERT));
        EXPECT_FALSE(MaskedBitBlt(dc.GetSafeHdc(), at.x, at.y, 16, 17, nullptr, 0, 0, hMask, 0, 0, DSTINVERT));
    }
    const QImage before = Surface();
    {
        CClientDC dc(m_pView);
        // DSTINVERT needs no source, hence the null source DC.
        EXPECT_TRUE(MaskedBitBlt(dc.GetSafeHdc(), at.x, at.y, 16, 16, nullptr, 0, 0, hMask, 0, 0, DSTINVERT));
    }
    const QImage image = Surface();
    // The inverted row is y = 465, from x = 500 to 515; the first row at 450 and the pixel at 516
    // stay light.
    EXPECT_TRUE(IsDarkAt(image, at.x, at.y + 15));
    EXPECT_TRUE(IsDarkAt(image, at.x + 15, at.y + 15));
    EXPECT_FALSE(IsDarkAt(image, at.x, at.y));
    EXPECT_FALSE(IsDarkAt(image, at.x + 16, at.y + 15));
    DeleteObject(hMask);
    DeleteObject(hColour);
}

} // namespace
