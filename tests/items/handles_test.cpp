// Selection handles: where they sit on the screen, which one is under the mouse, the cursor
// and the rectangle a drag gives, the XOR tracker frame and invalidation.
#include "Dudoviza/items/gline.h"
#include "tests/items/itemtest.h"

#include <gtest/gtest.h>

using namespace itemtest;

namespace {

// A line from (10, 20) to (50, 60), no width: outer bounds (10, 20, 50, 60), on the screen
// of the 320 x 240 view (y flipped) the client rectangle (10, 180, 50, 220).
std::unique_ptr<CLine> SelectedLine()
{
    auto line = std::make_unique<CLine>(CFPoint(10, 20), CFPoint(50, 60));
    line->m_LineCharacter.m_dWidth = 0.0;
    line->m_bSelected = 1;
    return line;
}

} // namespace

TEST_F(ItemTest, HandlesRunAnticlockwiseFromTheLowerLeft)
{
    TestView view;
    auto line = SelectedLine();
    // The frame is inflated by 4 pixels: (6, 176, 54, 224); document top is its bottom.
    const CPoint expected[] = {{6, 224}, {30, 224}, {54, 224}, {54, 200}, {54, 176}, {30, 176}, {6, 176}, {6, 200}, {30, 200}};
    for (int h = 1; h <= 9; ++h) {
        const CPoint p = line->GetHandlePoint(h, &view);
        EXPECT_EQ(p.x, expected[h - 1].x) << h;
        EXPECT_EQ(p.y, expected[h - 1].y) << h;
    }
    AssertWatch watch;
    EXPECT_EQ(line->GetHandlePoint(0, &view).x, 6);
    EXPECT_EQ(watch.Fired(), 1);
}

TEST_F(ItemTest, HitTestHandleBoxesAreHalfOpen)
{
    TestView view;
    auto line = SelectedLine();
    line->m_ptRotateOffset = CFPoint(10, 0); // rotation centre (40, 40): client (40, 200)
    struct Case {
        int x, y, mode, handle;
    } cases[] = {
        {6, 224, 1, 1},  {3, 221, 1, 1},  {8, 226, 1, 1},  {9, 224, 1, 0}, {6, 227, 1, 0},
        {54, 176, 2, 5}, {30, 200, 2, 0}, // the frame middle is no handle
        {40, 200, 2, 9}, {37, 197, 2, 9}, {43, 200, 2, 0}, {40, 200, 1, 0}, {6, 224, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(line->HitTestHandle(CPoint(c.x, c.y), &view, c.mode), c.handle) << c.x << "," << c.y << " mode " << c.mode;
    line->m_bSelected = 0;
    EXPECT_EQ(line->HitTestHandle(CPoint(6, 224), &view, 2), 0);
}

TEST_F(ItemTest, HandleCursors)
{
    CLine line;
    const UINT expected[] = {kCursorSizeNESW, kCursorSizeNS, kCursorSizeNWSE, kCursorSizeWE,
                             kCursorSizeNESW, kCursorSizeNS, kCursorSizeNWSE, kCursorSizeWE};
    for (int h = 1; h <= 8; ++h) {
        EXPECT_EQ(line.GetHandleCursor(h, 1), expected[h - 1]);
        EXPECT_EQ(line.GetHandleCursor(h, 0), kCursorArrow);
        EXPECT_EQ(line.GetHandleCursor(h, 2), kCursorArrow);
    }
}

TEST_F(ItemTest, DraggingAHandle)
{
    // Outer bounds (0, 0, 20, 10), k = 0.5.
    CLine line(CFPoint(0, 0), CFPoint(20, 10));
    line.m_LineCharacter.m_dWidth = 0.0;
    struct Case {
        int handle;
        double dx, dy;
        BOOL proportional;
        double l, t, r, b;
    } cases[] = {
        {1, 10, 5, TRUE, 10, 5, 20, 10},   // 10 k = 5 is not below 5: the vertical move rules
        {1, 4, 5, TRUE, 4, 2, 20, 10},
        {1, 4, 5, FALSE, 4, 5, 20, 10},
        {3, 4, -5, TRUE, 0, -2, 24, 10},   // 4 k = 2 < 5
        {3, 4, 1, TRUE, 0, 1, 18, 10},
        {5, 2, 4, TRUE, 0, 0, 22, 11},
        {7, -4, 1, TRUE, -2, 0, 20, 11},   // -dx k = 2 is not below 1: the vertical move rules
        {7, -1, 4, TRUE, -1, 0, 20, 10.5},
        {2, 7, 3, FALSE, 0, 3, 20, 10},
        {6, 7, 3, FALSE, 0, 0, 20, 13},
        {8, -2, 3, FALSE, -2, 0, 20, 10},
        {4, -25, 0, FALSE, 0, 0, -5, 10},  // across the left side: not normalized
        {2, 0, 10, FALSE, 0, 10, 20, 10.001}, // flat: bottom = top + 0.001
        {9, 3, 3, FALSE, 0, 0, 20, 10},
    };
    for (const Case& c : cases) {
        const CFRect r = line.CalcHandleRect(c.handle, c.dx, c.dy, c.proportional);
        SCOPED_TRACE(c.handle);
        EXPECT_DOUBLE_EQ(r.left, c.l);
        EXPECT_DOUBLE_EQ(r.top, c.t);
        EXPECT_DOUBLE_EQ(r.right, c.r);
        EXPECT_DOUBLE_EQ(r.bottom, c.b);
    }
}

TEST_F(ItemTest, TrackerFrameIsDrawnTwiceToRemoveIt)
{
    TestView view;
    auto line = SelectedLine();
    Canvas canvas(view);
    const std::vector<bool> before = canvas.DarkMask();
    line->DrawTracker(&view, &canvas.dc);
    int frame = 0;
    for (bool b : canvas.DarkMask())
        frame += b;
    // A dashed frame around 40 x 40 pixels.
    EXPECT_GT(frame, 40);
    EXPECT_LT(frame, 160);
    line->DrawTracker(&view, &canvas.dc);
    EXPECT_EQ(canvas.DarkMask(), before);

    // Not selected, or a DC of another window: nothing.
    line->m_bSelected = 0;
    line->DrawTracker(&view, &canvas.dc);
    EXPECT_EQ(canvas.DarkMask(), before);
    line->m_bSelected = 1;
    int otherWindow = 0;
    view.m_pWindow = reinterpret_cast<CWnd*>(&otherWindow);
    line->DrawTracker(&view, &canvas.dc);
    EXPECT_EQ(canvas.DarkMask(), before);

    // Without a DC the view's own is taken, selected or not.
    line->m_bSelected = 0;
    line->DrawTracker(&view, nullptr);
    EXPECT_EQ(view.m_nDCs, 0);
    int drawn = 0;
    for (COLORREF c : view.SurfacePixels())
        drawn += c != RGB(255, 255, 255);
    EXPECT_EQ(drawn, frame);
}

TEST_F(ItemTest, InvalidationCoversBoundsHandlesAndRotationCentre)
{
    TestView view;
    auto line = SelectedLine();
    line->Invalidate(&view, FALSE);
    line->InvalidateHandles(&view, TRUE);
    line->InvalidateRotateCenter(&view);
    ASSERT_EQ(view.m_Invalid.size(), 4u);
    const CRect bounds(-6, 164, 66, 236), centre(20, 190, 40, 210);
    const auto same = [](const CRect& a, const CRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    EXPECT_TRUE(same(view.m_Invalid[0].rect, bounds));
    EXPECT_FALSE(view.m_Invalid[0].bErase);
    EXPECT_TRUE(same(view.m_Invalid[1].rect, bounds));
    EXPECT_TRUE(same(view.m_Invalid[2].rect, centre));
    EXPECT_TRUE(view.m_Invalid[2].bErase);
    EXPECT_TRUE(same(view.m_Invalid[3].rect, centre));
    EXPECT_TRUE(view.m_Invalid[3].bErase);
}

namespace {

// A test view whose window has the view's size as its client area.
class ClientAreaView : public TestView {
public:
    BOOL GetViewClientRect(CRect* pRect) const override
    {
        *pRect = CRect(0, 0, m_nWidth, m_nHeight);
        return TRUE;
    }
};

} // namespace

// The frame's outline is repainted, not its inside, within the client area: every pixel the
// tracker lights lies in an invalidated band, for bounds between pixels, reaching past the
// window or far beyond int's range.
TEST_F(ItemTest, TrackerInvalidationCoversTheFrameAndStaysInTheClientArea)
{
    const struct {
        const char* name;
        CFRect bounds;
    } rows[] = {
        {"whole points", CFRect(10, 20, 50, 60)},
        {"between pixels", CFRect(10.4, 20.6, 50.5, 60.49)},
        {"past the window", CFRect(-50, 30, 400, 200)},
        {"far away", CFRect(-1e12, -1e12, 1e12, 1e12)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ClientAreaView view;
        CLine line(row.bounds.TopLeft(), row.bounds.BottomRight());
        line.m_LineCharacter.m_dWidth = 0.0;
        line.m_bSelected = 1;
        Canvas canvas(view);
        line.DrawTracker(&view, &canvas.dc);
        line.InvalidateTracker(&view);
        const CRect client(0, 0, view.m_nWidth, view.m_nHeight);
        const auto invalid = [&view](int x, int y) {
            for (const auto& inv : view.m_Invalid)
                if (inv.rect.PtInRect(CPoint(x, y)))
                    return true;
            return false;
        };
        for (const auto& inv : view.m_Invalid) {
            EXPECT_TRUE(inv.bErase);
            EXPECT_TRUE(!inv.rect.IsRectEmpty() && inv.rect.left >= client.left && inv.rect.top >= client.top &&
                        inv.rect.right <= client.right && inv.rect.bottom <= client.bottom);
        }
        const std::vector<bool> lit = canvas.DarkMask();
        int nLit = 0;
        for (int y = 0; y < view.m_nHeight; ++y)
            for (int x = 0; x < view.m_nWidth; ++x)
                if (lit[size_t(y) * view.m_nWidth + x]) {
                    ++nLit;
                    EXPECT_TRUE(invalid(x, y)) << x << ", " << y;
                }
        EXPECT_EQ(nLit > 0, row.bounds.left > -100) << "a frame round the whole window shows nothing";
        const CRect frame = view.DocToClientRect(row.bounds);
        const CPoint middle((std::max(frame.left, 0) + std::min(frame.right, client.right)) / 2,
                            (std::max(frame.top, 0) + std::min(frame.bottom, client.bottom)) / 2);
        EXPECT_FALSE(invalid(middle.x, middle.y)) << "the inside is left alone";
    }
}
