// The scroll-bar control: the user's moves reach the parent as WM_HSCROLL / WM_VSCROLL with the
// SB_ codes and the bar itself; the bar moves only where the program puts it.
#include "platform/ui/scrollbar.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kBarId = 1200;

struct ScrollHeard {
    bool bVertical;
    UINT nCode;
    UINT nPos;
    CScrollBar* pBar;
};

// Follows the bar as a scrolling window does: a line by one, a page by five, the thumb where
// it was let go.
class CBarParent : public CWnd {
public:
    std::vector<ScrollHeard> heard;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pBar) override { Follow(true, nSBCode, nPos, pBar); }
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pBar) override { Follow(false, nSBCode, nPos, pBar); }

private:
    void Follow(bool bVertical, UINT nSBCode, UINT nPos, CScrollBar* pBar)
    {
        heard.push_back({bVertical, nSBCode, nPos, pBar});
        if (pBar == nullptr)
            return;
        const int nOld = pBar->GetScrollPos();
        switch (nSBCode) {
        case SB_LINEDOWN: pBar->SetScrollPos(nOld + 1); break;
        case SB_LINEUP: pBar->SetScrollPos(nOld - 1); break;
        case SB_PAGEDOWN: pBar->SetScrollPos(nOld + 5); break;
        case SB_PAGEUP: pBar->SetScrollPos(nOld - 5); break;
        case SB_THUMBPOSITION: pBar->SetScrollPos(int(nPos)); break;
        default: break;
        }
    }
};

TEST(UiScrollBar, RangeAndPositionStayWithinTheRangeLessThePage)
{
    platform::ui::CTestDriver driver;
    CBarParent parent;
    ASSERT_TRUE(driver.CreateTopLevel(&parent, CRect(0, 0, 200, 200)));
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(SBS_VERT | WS_VISIBLE, CRect(180, 0, 197, 200), &parent, kBarId));

    bar.SetScrollRange(0, 56);
    int nMin = -1, nMax = -1;
    bar.GetScrollRange(&nMin, &nMax);
    EXPECT_EQ(nMin, 0);
    EXPECT_EQ(nMax, 56);
    EXPECT_EQ(bar.SetScrollPos(70), 0);  // the old position
    EXPECT_EQ(bar.GetScrollPos(), 56);
    EXPECT_EQ(bar.SetScrollPos(-3), 56);
    EXPECT_EQ(bar.GetScrollPos(), 0);

    SCROLLINFO si;
    si.fMask = SIF_PAGE | SIF_POS;
    si.nPage = 10;
    si.nPos = 56;
    ASSERT_TRUE(bar.SetScrollInfo(&si));
    EXPECT_EQ(bar.GetScrollLimit(), 47);
    EXPECT_EQ(bar.GetScrollPos(), 47);
    SCROLLINFO back;
    ASSERT_TRUE(bar.GetScrollInfo(&back));
    EXPECT_EQ(back.nPage, 10u);
    EXPECT_EQ(back.nMax, 56);
    // The setters tell the parent nothing.
    EXPECT_TRUE(parent.heard.empty());
}

TEST(UiScrollBar, UsersMovesReachTheParentWithTheirCodesAndTheBar)
{
    platform::ui::CTestDriver driver;
    CBarParent parent;
    ASSERT_TRUE(driver.CreateTopLevel(&parent, CRect(0, 0, 200, 200)));
    CScrollBar vert, horz;
    ASSERT_TRUE(vert.Create(SBS_VERT | WS_VISIBLE, CRect(180, 0, 197, 180), &parent, kBarId));
    ASSERT_TRUE(horz.Create(SBS_HORZ | WS_VISIBLE, CRect(0, 180, 180, 197), &parent, kBarId + 1));
    vert.SetScrollRange(0, 20);
    horz.SetScrollRange(-10, 10);

    struct Case {
        UINT nId;
        UINT nCode;
        int nThumb;
        int nExpectPos;
    } cases[] = {
        {kBarId, SB_LINEDOWN, 0, 1},      {kBarId, SB_PAGEDOWN, 0, 6},       {kBarId, SB_LINEUP, 0, 5},
        {kBarId, SB_THUMBPOSITION, 17, 17}, {kBarId, SB_PAGEDOWN, 0, 20},   // clamped by the bar
        {kBarId + 1, SB_PAGEUP, 0, -5},   {kBarId + 1, SB_LINEDOWN, 0, -4},
    };
    for (const Case& c : cases) {
        parent.heard.clear();
        platform::ui::ScrollItem(&parent, c.nId, c.nCode, c.nThumb);
        CScrollBar* pBar = c.nId == kBarId ? &vert : &horz;
        EXPECT_EQ(pBar->GetScrollPos(), c.nExpectPos) << c.nId << " code " << c.nCode;
        ASSERT_FALSE(parent.heard.empty());
        const ScrollHeard& first = parent.heard.front();
        EXPECT_EQ(first.bVertical, c.nId == kBarId);
        EXPECT_EQ(first.pBar, pBar);
        if (c.nCode == SB_THUMBPOSITION) {
            // The drag's track, the position where it was let go, then the end.
            ASSERT_EQ(parent.heard.size(), 3u);
            EXPECT_EQ(first.nCode, SB_THUMBTRACK);
            EXPECT_EQ(parent.heard[1].nCode, SB_THUMBPOSITION);
            EXPECT_EQ(parent.heard[1].nPos, UINT(c.nThumb));
        } else {
            ASSERT_EQ(parent.heard.size(), 2u);
            EXPECT_EQ(first.nCode, c.nCode);
        }
        EXPECT_EQ(parent.heard.back().nCode, SB_ENDSCROLL);
    }
}

// A parent that does not move the bar leaves it where it was.
TEST(UiScrollBar, TheBarStaysWhereTheProgramLeftIt)
{
    platform::ui::CTestDriver driver;
    CWnd parent;
    ASSERT_TRUE(driver.CreateTopLevel(&parent, CRect(0, 0, 200, 60)));
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(SBS_HORZ | WS_VISIBLE, CRect(0, 20, 200, 37), &parent, kBarId));
    bar.SetScrollRange(0, 9);
    bar.SetScrollPos(4);
    platform::ui::ScrollItem(&parent, kBarId, SB_PAGEDOWN);
    platform::ui::ScrollItem(&parent, kBarId, SB_THUMBPOSITION, 8);
    EXPECT_EQ(bar.GetScrollPos(), 4);
}

} // namespace
