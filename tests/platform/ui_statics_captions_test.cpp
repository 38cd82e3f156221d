// What the program takes for granted of the window system under its statics, its document
// windows' captions and its floating bars. The mouse enters through Qt's own window-system
// path (QTest on the top-level window), where Qt itself picks the widget under the pointer,
// as it does for a user; the test driver's events go straight to the window they name and
// would never meet a static lying over a dialog.
#include "barfixture.h"

#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/ui/dockbar.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/mdiframewnd.h"
#include "platform/ui/miniframe.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/static.h"
#include "platform/ui/syscolor.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/windc.h"

#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uistaticscaptions {

using barfixture::BarTest;

// ---------------------------------------------------------------------------- Real input

QWindow* TopWindowOf(CWnd* pWnd)
{
    QWidget* pWidget = platform::ui::WidgetOf(pWnd);
    return pWidget != nullptr ? pWidget->window()->windowHandle() : nullptr;
}

// A client point of a window as a point of its top-level window.
QPoint InTopWindow(CWnd* pWnd, CPoint pt)
{
    QWidget* pWidget = platform::ui::WidgetOf(pWnd);
    return pWidget->mapTo(pWidget->window(), QPoint(pt.x, pt.y));
}

void MouseClick(CWnd* pWnd, CPoint pt)
{
    QTest::mouseClick(TopWindowOf(pWnd), Qt::LeftButton, Qt::NoModifier, InTopWindow(pWnd, pt));
}

void MouseDoubleClick(CWnd* pWnd, CPoint pt)
{
    QTest::mouseDClick(TopWindowOf(pWnd), Qt::LeftButton, Qt::NoModifier, InTopWindow(pWnd, pt));
}

// Presses at a client point of pWnd, moves by (dx, dy) in steps and lets go there.
void MouseDrag(CWnd* pWnd, CPoint pt, int dx, int dy)
{
    QWindow* pWindow = TopWindowOf(pWnd);
    const QPoint from = InTopWindow(pWnd, pt);
    QTest::mousePress(pWindow, Qt::LeftButton, Qt::NoModifier, from);
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i)
        QTest::mouseMove(pWindow, from + QPoint(dx * i / kSteps, dy * i / kSteps));
    QTest::mouseRelease(pWindow, Qt::LeftButton, Qt::NoModifier, from + QPoint(dx, dy));
}

// What the window shows on the screen, its children included.
QImage Shown(CWnd* pWnd)
{
    return platform::ui::WidgetOf(pWnd)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// ---------------------------------------------------------------------------- Statics

constexpr UINT kStaticId = 100;
const CRect kStaticRect(40, 30, 140, 110);
const CRect kPadRect(100, 100, 400, 300);
const QRgb kDrawnInside = qRgb(255, 0, 0);

// A window that notes the clicks and the notifications it gets.
class CClickPad : public CWnd {
public:
    std::vector<CPoint> m_presses;
    std::vector<UINT> m_notifications;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONDOWN)
            m_presses.emplace_back(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        if (message == WM_COMMAND && LOWORD(wParam) == kStaticId)
            m_notifications.push_back(HIWORD(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class UiStatics : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_driver.CreateTopLevel(&m_pad, kPadRect, WS_OVERLAPPEDWINDOW, "Pad")); }
    // A static on the pad; FALSE when it could not be made.
    bool MakeStatic(DWORD dwStyle, const char* pszText = "")
    {
        if (!m_static.Create(pszText, dwStyle | WS_VISIBLE, kStaticRect, &m_pad, kStaticId))
            return false;
        m_driver.Pump();
        return true;
    }

    platform::ui::CTestDriver m_driver;
    CClickPad m_pad;
    CStatic m_static;
};

TEST_F(UiStatics, AClickGoesThroughAStaticUnlessItAsksToBeNotified)
{
    struct Row {
        const char* pszName;
        DWORD dwStyle;
        bool bNotifyAddedLater; // SS_NOTIFY set after the static was made
        bool bPadGetsTheClick;
    };
    const Row rows[] = {
        {"a label", SS_LEFT, false, true},
        {"an etched frame", SS_ETCHEDFRAME, false, true},
        {"a black frame", SS_BLACKFRAME, false, true},
        {"a bitmap", SS_BITMAP, false, true},
        {"a label that notifies", SS_LEFT | SS_NOTIFY, false, false},
        {"a label made to notify later", SS_LEFT, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        ASSERT_TRUE(MakeStatic(row.dwStyle, "Label"));
        if (row.bNotifyAddedLater)
            m_static.ModifyStyle(0, SS_NOTIFY);
        m_pad.m_presses.clear();
        m_pad.m_notifications.clear();
        MouseClick(&m_static, CPoint(10, 10));
        m_driver.Pump();
        if (row.bPadGetsTheClick) {
            // The pad beneath has it at its own point, as if the static were not there.
            EXPECT_EQ(m_pad.m_presses, std::vector<CPoint>{CPoint(kStaticRect.left + 10, kStaticRect.top + 10)});
            EXPECT_TRUE(m_pad.m_notifications.empty());
        } else {
            EXPECT_TRUE(m_pad.m_presses.empty());
            EXPECT_EQ(m_pad.m_notifications, std::vector<UINT>{STN_CLICKED});
        }
        m_static.DestroyWindow();
    }
}

TEST_F(UiStatics, AFramePaintsItsEdgesAndKeepsWhatIsDrawnInside)
{
    struct Row {
        const char* pszName;
        DWORD dwStyle;
    };
    const Row rows[] = {
        {"etched", SS_ETCHEDFRAME},
        {"black", SS_BLACKFRAME},
        {"grey", SS_GRAYFRAME},
        {"white", SS_WHITEFRAME},
    };
    const QPoint inside(kStaticRect.CenterPoint().x, kStaticRect.CenterPoint().y);
    const QPoint corner(kStaticRect.left, kStaticRect.top);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        ASSERT_TRUE(MakeStatic(row.dwStyle));
        // A fresh frame shows the dialog's face inside its edges.
        const QImage fresh = Shown(&m_pad);
        const COLORREF crFace = GetSysColor(COLOR_BTNFACE);
        EXPECT_EQ(fresh.pixel(inside), qRgb(GetRValue(crFace), GetGValue(crFace), GetBValue(crFace)));
        const QRgb edge = fresh.pixel(corner);
        // A preview drawn inside stays when the frame paints itself again.
        {
            CClientDC dc(&m_static);
            CRect rc;
            m_static.GetClientRect(&rc);
            rc.DeflateRect(3, 3);
            CBrush red(RGB(qRed(kDrawnInside), qGreen(kDrawnInside), qBlue(kDrawnInside)));
            dc.FillRect(&rc, &red);
        }
        m_static.Invalidate();
        m_static.UpdateWindow();
        m_driver.Pump();
        const QImage shown = Shown(&m_pad);
        EXPECT_EQ(shown.pixel(inside), kDrawnInside);
        EXPECT_EQ(shown.pixel(corner), edge);
        m_static.DestroyWindow();
    }
}

// ---------------------------------------------------------------------------- Captions

const CRect kMainRect(0, 0, 800, 600);
const CRect kChildRect(20, 20, 420, 320);

class UiCaptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pMain = new CMDIFrameWnd;
        ASSERT_TRUE(m_driver.CreateTopLevel(m_pMain, kMainRect, WS_OVERLAPPEDWINDOW, "Captions"));
        m_pChild = new CMDIChildWnd;
        ASSERT_TRUE(m_pChild->Create(nullptr, "Drawing", WS_OVERLAPPEDWINDOW, kChildRect, m_pMain));
        m_pChild->ShowWindow(SW_SHOW);
        m_pChild->MDIActivate();
        m_driver.Pump();
        ASSERT_FALSE(m_pChild->IsMDIMaximized());
    }

    // The child's bottom-right corner, inside its border.
    CPoint Corner() const
    {
        CRect rc;
        m_pChild->GetClientRect(&rc);
        return CPoint(rc.right - 2, rc.bottom - 2);
    }

    platform::ui::CTestDriver m_driver;
    CMDIFrameWnd* m_pMain = nullptr;
    CMDIChildWnd* m_pChild = nullptr;
};

TEST_F(UiCaptions, TheCaptionButtonsFollowTheCornerWhenTheWindowIsSized)
{
    struct Row {
        const char* pszName;
        int dx, dy;
    };
    const Row rows[] = {{"smaller", -120, -90}, {"larger", 200, 150}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        CRect before;
        m_pChild->GetClientRect(&before);
        ASSERT_EQ(m_pChild->HitTestFrame(Corner()), HTBOTTOMRIGHT);
        MouseDrag(m_pChild, Corner(), row.dx, row.dy);
        m_driver.Pump();
        CRect after;
        m_pChild->GetClientRect(&after);
        ASSERT_EQ(after.Size(), CSize(before.Width() + row.dx, before.Height() + row.dy));
        // The window shows what a full paint of it shows: its buttons at the new right end
        // and no copies of them where they were.
        const QImage shown = Shown(m_pChild);
        m_pChild->Invalidate();
        m_pChild->UpdateWindow();
        m_driver.Pump();
        EXPECT_TRUE(shown == Shown(m_pChild));
    }
}

// ---------------------------------------------------------------------------- Bars

class UiBarDocking : public BarTest {};

TEST_F(UiBarDocking, ADoubleClickOnAFloatingBarsCaptionDocksItInTheRowItLeft)
{
    CToolBar& tools = m_pFrame->m_wndTools;
    CToolBar& palette = m_pFrame->m_wndPalette;
    // The palette in the top row, after the tools.
    CRect rcTools;
    tools.GetWindowRect(&rcTools);
    CRect rcPlace = rcTools;
    rcPlace.OffsetRect(rcTools.Width() + 20, 0);
    m_pFrame->DockControlBar(&palette, AFX_IDW_DOCKBAR_TOP, &rcPlace);
    m_driver.Pump();
    CRect rcDocked;
    palette.GetWindowRect(&rcDocked);
    ASSERT_EQ(rcDocked.top, rcTools.top);
    // Floated off the frame, then back by a double click on its caption.
    m_pFrame->FloatControlBar(&palette, CPoint(rcTools.left + 200, rcTools.bottom + 150), CBRS_ALIGN_TOP);
    m_driver.Pump();
    ASSERT_TRUE(palette.IsFloating());
    auto* pFloat = dynamic_cast<CMiniDockFrameWnd*>(palette.m_pDockBar->GetParent());
    ASSERT_NE(pFloat, nullptr);
    CRect rcCaption;
    pFloat->GetClientRect(&rcCaption);
    MouseDoubleClick(pFloat, CPoint(rcCaption.left + 8, rcCaption.top + 6));
    m_driver.Pump();
    ASSERT_FALSE(palette.IsFloating());
    ASSERT_NE(palette.m_pDockBar, nullptr);
    EXPECT_EQ(palette.m_pDockBar->GetDlgCtrlID(), static_cast<int>(AFX_IDW_DOCKBAR_TOP));
    CRect rcBack;
    palette.GetWindowRect(&rcBack);
    EXPECT_EQ(rcBack, rcDocked);
    tools.GetWindowRect(&rcTools);
    EXPECT_EQ(rcBack.top, rcTools.top);
}

} // namespace uistaticscaptions
