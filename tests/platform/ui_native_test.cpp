// Windows over native Qt controls (how the dialog layer makes its controls): they get the
// same messages, and only what their handlers pass on to Default reaches the control.
#include "platform/ui/qtbridge.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/wnd.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// An edit that takes digits only, as a number-only edit of the dialog layer does.
class CDigitsEdit : public CWnd {
public:
    int nRefused = 0;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        if (nChar >= '0' && nChar <= '9')
            CWnd::OnChar(nChar, nRepCnt, nFlags);
        else
            ++nRefused;
    }
};

TEST(UiNative, OnlyInputPassedToDefaultReachesTheControl)
{
    platform::ui::CTestDriver driver;
    CWnd dialog;
    ASSERT_TRUE(driver.CreateTopLevel(&dialog, CRect(0, 0, 200, 100)));
    CDigitsEdit edit;
    auto* pLine = new QLineEdit;
    ASSERT_TRUE(platform::ui::CreateNativeWindow(&edit, pLine, 0, WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30),
                                                 &dialog, 1001));
    EXPECT_EQ(dialog.GetDlgItem(1001), &edit);
    EXPECT_EQ(platform::ui::WidgetOf(&edit), pLine);
    edit.SetFocus();
    driver.TypeText(&edit, "1a2");
    EXPECT_EQ(pLine->text(), "12");
    EXPECT_EQ(edit.nRefused, 1);

    // The control goes with its window.
    edit.DestroyWindow();
    driver.Pump();
    EXPECT_EQ(dialog.GetDlgItem(1001), nullptr);
}

// A window with scroll bars hears of their use as WM_VSCROLL and moves the thumb itself.
class CScrolledWnd : public CWnd {
public:
    UINT nLastCode = 0xFFFF;
    void OnVScroll(UINT nSBCode, UINT, CScrollBar*) override
    {
        nLastCode = nSBCode;
        if (nSBCode == SB_LINEDOWN)
            SetScrollPos(SB_VERT, GetScrollPos(SB_VERT) + 1);
    }
};

TEST(UiNative, ScrollBarsTakeTheirPlaceFromTheClientArea)
{
    platform::ui::CTestDriver driver;
    CScrolledWnd wnd;
    ASSERT_TRUE(driver.CreateTopLevel(&wnd, CRect(0, 0, 200, 100), WS_POPUP | WS_VSCROLL));
    CRect rc;
    wnd.GetClientRect(&rc);
    EXPECT_LT(rc.Width(), 200);
    EXPECT_EQ(rc.Height(), 100);

    wnd.SetScrollRange(SB_VERT, -5, 5);
    EXPECT_EQ(wnd.SetScrollPos(SB_VERT, 9), 0); // clamped into the range
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 5);
    wnd.SetScrollPos(SB_VERT, 0);
    auto* pBar = platform::ui::StateOf(&wnd)->scroll[SB_VERT].pBar;
    ASSERT_NE(pBar, nullptr);
    pBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(wnd.nLastCode, SB_LINEDOWN);
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 1);
    pBar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(wnd.nLastCode, SB_PAGEUP);
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 1); // the handler did not move it

    // An empty range hides the bar and gives its room back.
    wnd.SetScrollRange(SB_VERT, 0, 0);
    wnd.GetClientRect(&rc);
    EXPECT_EQ(rc.Width(), 200);
}

// The bars lie outside the client area, as on Windows: a child window reaching into their
// place (made before the bar shows, or after) neither hides them nor takes their clicks.
TEST(UiNative, AChildOverTheBarsPlaceLeavesTheBarOnTop)
{
    constexpr int kWidth = 200;
    constexpr int kHeight = 100;
    platform::ui::CTestDriver driver;
    CScrolledWnd wnd;
    ASSERT_TRUE(driver.CreateTopLevel(&wnd, CRect(0, 0, kWidth, kHeight), WS_POPUP | WS_VSCROLL));
    CWnd before;
    ASSERT_TRUE(before.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &wnd, 1));
    wnd.SetScrollRange(SB_VERT, 0, 10);
    CWnd after;
    ASSERT_TRUE(after.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &wnd, 2));
    driver.Pump();
    QWidget* pWidget = platform::ui::WidgetOf(&wnd);
    auto* pBar = platform::ui::StateOf(&wnd)->scroll[SB_VERT].pBar;
    ASSERT_NE(pBar, nullptr);
    // Its lower arrow, as Qt finds the widget under the pointer.
    const QPoint ptArrow(pBar->geometry().center().x(), pBar->geometry().bottom() - 2);
    EXPECT_EQ(pWidget->childAt(ptArrow), pBar) << "a child covers the bar";
    QTest::mouseClick(pWidget->windowHandle(), Qt::LeftButton, Qt::NoModifier, ptArrow);
    driver.Pump();
    EXPECT_EQ(wnd.nLastCode, SB_LINEDOWN);
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 1);
}

} // namespace

namespace {

TEST(UiNative, AControlsClickMayDestroyItsOwnDialog)
{
    platform::ui::CTestDriver driver;
    CWnd dialog;
    ASSERT_TRUE(driver.CreateTopLevel(&dialog, CRect(0, 0, 200, 100)));
    CWnd button;
    auto* pButton = new QPushButton("Close");
    ASSERT_TRUE(platform::ui::CreateNativeWindow(&button, pButton, 0, WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 40),
                                                 &dialog, IDOK));
    // As a modeless dialog's OK does: the dialog goes while the button is still in its click.
    QObject::connect(pButton, &QPushButton::clicked, [&dialog] { dialog.DestroyWindow(); });
    driver.Click(&button, CPoint(5, 5));
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(button.m_hWnd, nullptr);
    driver.Pump();
}

} // namespace

namespace {

// Records the mouse moves it gets.
class CMoveLog : public CWnd {
public:
    std::vector<CPoint> moves;
    void OnMouseMove(UINT nFlags, CPoint point) override
    {
        moves.push_back(point);
        CWnd::OnMouseMove(nFlags, point);
    }
};

TEST(UiNative, TheMouseOverAControlReachesOnlyItAndOverADisabledOneItsParent)
{
    platform::ui::CTestDriver driver;
    CMoveLog dialog;
    ASSERT_TRUE(driver.CreateTopLevel(&dialog, CRect(0, 0, 200, 100)));
    CMoveLog enabled, disabled;
    ASSERT_TRUE(platform::ui::CreateNativeWindow(&enabled, new QPushButton("A"), 0, WS_CHILD | WS_VISIBLE,
                                                 CRect(10, 10, 60, 40), &dialog, 1));
    ASSERT_TRUE(platform::ui::CreateNativeWindow(&disabled, new QPushButton("B"), 0, WS_CHILD | WS_VISIBLE | WS_DISABLED,
                                                 CRect(70, 10, 120, 40), &dialog, 2));
    // A button ignores moves, so Qt hands them on to the dialog as well.
    driver.MouseMove(&enabled, CPoint(5, 6));
    EXPECT_EQ(enabled.moves, std::vector<CPoint>{CPoint(5, 6)});
    EXPECT_TRUE(dialog.moves.empty());
    driver.MouseMove(&disabled, CPoint(5, 6));
    EXPECT_TRUE(disabled.moves.empty());
    EXPECT_EQ(dialog.moves, std::vector<CPoint>{CPoint(75, 16)});
}

} // namespace
