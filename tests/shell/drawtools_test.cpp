// The polygon, spiral, free-hand, zoom and block tools driven through the view with the
// mouse and keys, the block file commands, and picking a point.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/blockfile.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/locatetool.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/shell/frame/commandids.h"
#include "Dudoviza/shell/frame/orvantaview.h"
#include "Dudoviza/shell/frame/zoomequaltool.h"
#include "Dudoviza/shell/frame/zoomtool.h"
#include "Dudoviza/shell/freehandtool.h"
#include "Dudoviza/shell/loadblocktool.h"
#include "Dudoviza/shell/polygontool.h"
#include "Dudoviza/shell/spiraltool.h"
#include "Dudoviza/shell/tempshapes.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/gdi/screen.h"
#include "platform/ui/message.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/windefs.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <vector>

namespace {

using platform::ui::CTestDriver;

constexpr platform::ScreenMetrics kScreen{1600, 1000, 96, 96, 32};
constexpr int kWidth = 800;
constexpr int kHeight = 600;

class DrawTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::PinScreenMetrics(&kScreen);
        m_pView = new COrvantaView;
        m_doc.AddView(m_pView);
        ASSERT_TRUE(m_driver.CreateTopLevel(m_pView, CRect(0, 0, kWidth, kHeight)));
        m_pView->OnInitialUpdate();
        CRect rc;
        m_pView->GetClientRect(&rc);
        m_pView->OnSize(SIZE_RESTORED, rc.Width(), rc.Height());
        m_pView->m_bViewActive = 1;
        m_pView->SetFocus();
        m_nShapeBefore = CDrawTool::s_nCurrentShape;
    }
    void TearDown() override
    {
        CDrawTool::s_nCurrentShape = m_nShapeBefore;
        platform::PinScreenMetrics(nullptr);
    }

    CAllLayer& Drawing() { return *m_doc.m_pAllLayer; }
    CGraphes& Items() { return Drawing().m_pCurLayer->m_Graphes; }
    int ItemCount() { return static_cast<int>(Items().m_ItemList.GetCount()); }
    int UndoCount() { return static_cast<int>(m_doc.m_UndoManager.m_UndoList.GetCount()); }
    CGItem* LastItem() { return Items().m_ItemList.IsEmpty() ? nullptr : Items().m_ItemList.GetTail().m_pItem; }
    CFPoint Doc(CPoint p) { return m_pView->ClientToDoc(p); }

    // Press, moves along the way and release, as a user drags.
    void Drag(CPoint from, CPoint to, UINT nFlags = 0, int nSteps = 4)
    {
        m_driver.LButtonDown(m_pView, from, nFlags);
        for (int i = 1; i <= nSteps; ++i)
            m_driver.MouseMove(m_pView, CPoint(from.x + (to.x - from.x) * i / nSteps, from.y + (to.y - from.y) * i / nSteps),
                               nFlags | MK_LBUTTON);
        m_driver.LButtonUp(m_pView, to, nFlags);
        m_driver.Pump();
    }
    // The bounds of a path's nodes: of a moveto followed by Bezier triples, every third
    // point; of a path of lines, every point.
    static CFRect NodeBounds(const CPolyLine& path)
    {
        std::vector<CPLPoint> p(path.m_PointList.begin(), path.m_PointList.end());
        CFRect r(p[0].x, p[0].y, p[0].x, p[0].y);
        for (size_t i = 0; i < p.size(); ++i)
            if (p[i].type != PL_BEZIERTO || i % 3 == 0)
                r.IncludePoint(p[i].x, p[i].y);
        return r;
    }
    static void ExpectRect(const CFRect& r, const CFRect& expected, double tolerance = 1e-6)
    {
        EXPECT_NEAR(r.left, expected.left, tolerance);
        EXPECT_NEAR(r.top, expected.top, tolerance);
        EXPECT_NEAR(r.right, expected.right, tolerance);
        EXPECT_NEAR(r.bottom, expected.bottom, tolerance);
    }

    COrvantaDoc m_doc;
    CTestDriver m_driver;
    COrvantaView* m_pView = nullptr;
    int m_nShapeBefore = kShapeSelect;
    testsupport::TempDir m_dir;
};

} // namespace

namespace {

// A window whose timer acts once the pick has waited a while.
class CTimerWnd : public CWnd {
public:
    std::function<void()> onTimer;
    void OnTimer(UINT_PTR nIDEvent) override
    {
        KillTimer(nIDEvent);
        if (onTimer)
            onTimer();
    }
};

} // namespace

TEST_F(DrawTools, PickPointGivesTheSnappedClickAndGivesUpOnEscapeOrTheRightButton)
{
    m_doc.m_LocateTool.m_bSnapToGrid = 1;
    const CPoint click(301, 207);
    CFPoint expected;
    m_pView->SnapPoint(Doc(click), &expected);
    ASSERT_FALSE(IsSamePoint(expected, Doc(click))); // the grid moves it

    m_driver.Later([&] {
        m_driver.KeyDown(m_pView, 'A');
        m_driver.MouseMove(m_pView, CPoint(250, 250));
        m_driver.LButtonDown(m_pView, click);
    });
    CFPoint picked;
    EXPECT_TRUE(m_pView->PickPoint(&picked));
    EXPECT_TRUE(IsSamePoint(picked, expected));

    const CFPoint untouched(-1, -1);
    picked = untouched;
    m_driver.Later([&] { m_driver.KeyDown(m_pView, VK_ESCAPE); });
    EXPECT_FALSE(m_pView->PickPoint(&picked));
    m_driver.Later([&] { m_driver.RButtonDown(m_pView, click); });
    EXPECT_FALSE(m_pView->PickPoint(&picked));
    EXPECT_TRUE(IsSamePoint(picked, untouched));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(DrawTools, TheViewRepaintsWhileAPickWaits)
{
    CTimerWnd timer;
    ASSERT_TRUE(m_driver.CreateTopLevel(&timer, CRect(900, 0, 950, 50)));
    m_driver.Pump();
    m_pView->Invalidate(TRUE);
    timer.onTimer = [&] { m_driver.LButtonDown(m_pView, CPoint(100, 100)); };
    timer.SetTimer(1, 80);
    CFPoint picked;
    EXPECT_TRUE(m_pView->PickPoint(&picked));
    // Nothing ran since the pick returned: the paint came while it waited.
    CRect rcUpdate;
    EXPECT_FALSE(m_pView->GetUpdateRect(&rcUpdate));
}

TEST_F(DrawTools, AQuitRequestEndsAPickAndStaysPosted)
{
    m_driver.Later([] { PostQuitMessage(3); });
    CFPoint picked;
    EXPECT_FALSE(m_pView->PickPoint(&picked));
    EXPECT_TRUE(platform::ui::IsQuitPosted());
    platform::ui::ResetQuit();
}
