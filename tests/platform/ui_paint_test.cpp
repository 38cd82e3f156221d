// The persistent surface of a window: OnPaint draws into it, client DCs draw into it at
// any time, and inverting feedback drawn twice gives back every pixel.
#include "platform/gdi/brush.h"
#include "platform/gdi/pen.h"
#include "platform/ui/caret.h"
#include "platform/ui/syscolor.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/view.h"
#include "platform/ui/windc.h"
#include "platform/ui/wnd.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Paints a scene with colours and diagonals, so that inverting it is visible everywhere.
class CSceneWnd : public CWnd {
public:
    int nPaints = 0;
    int nErases = 0;
    CRect rcLastPaint;
    void OnPaint() override
    {
        CPaintDC dc(this);
        ++nPaints;
        rcLastPaint = dc.m_ps.rcPaint;
        CRect rc;
        GetClientRect(&rc);
        CBrush brush(RGB(30, 140, 200));
        dc.FillRect(&rc, &brush);
        CPen pen(PS_SOLID, 3, RGB(250, 200, 20));
        CPen* pOld = dc.SelectObject(&pen);
        dc.MoveTo(0, 0);
        dc.LineTo(rc.right, rc.bottom);
        dc.Ellipse(20, 20, 120, 90);
        dc.SelectObject(pOld);
    }
    BOOL OnEraseBkgnd(CDC* pDC) override
    {
        ++nErases;
        return CWnd::OnEraseBkgnd(pDC);
    }
};

class UiPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The class brush erases; no double clicks, redraw on vertical size changes only.
        ASSERT_TRUE(driver.CreateTopLevel(&wnd, CRect(0, 0, 200, 150), WS_POPUP, "scene",
                                          AfxRegisterWndClass(CS_VREDRAW, nullptr,
                                                              reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1))));
    }
    platform::ui::CTestDriver driver;
    CSceneWnd wnd;
};

void DrawFeedback(CWnd* pWnd)
{
    CClientDC dc(pWnd);
    // The marks of the drawing tools: a rubber band, a handle, a focus frame, an inverted box.
    const int nOldRop = dc.SetROP2(R2_NOTXORPEN);
    CPen dotted(PS_DOT, 1, RGB(0, 0, 255));
    CPen* pOldPen = dc.SelectObject(&dotted);
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(15, 12, 170, 110);
    dc.MoveTo(5, 140);
    dc.LineTo(190, 7);
    dc.SetROP2(R2_NOT);
    dc.SelectStockObject(BLACK_BRUSH);
    dc.Rectangle(96, 71, 105, 80);
    dc.SetROP2(nOldRop);
    dc.SelectObject(pOldPen);
    CRect rcFocus(40, 30, 90, 60);
    dc.DrawFocusRect(&rcFocus);
    dc.PatBlt(130, 20, 30, 40, DSTINVERT);
}

TEST_F(UiPaint, InvertingFeedbackDrawnTwiceLeavesTheImageUnchanged)
{
    const QImage before = driver.SurfaceImage(&wnd);
    ASSERT_FALSE(before.isNull());
    EXPECT_EQ(before.size(), QSize(200, 150));
    DrawFeedback(&wnd);
    const QImage shown = driver.SurfaceImage(&wnd);
    EXPECT_NE(shown, before);
    // What the client DC drew is what the window shows.
    EXPECT_EQ(driver.GrabImage(&wnd).convertToFormat(QImage::Format_RGB32), shown);
    DrawFeedback(&wnd);
    EXPECT_EQ(driver.SurfaceImage(&wnd), before);
}

TEST_F(UiPaint, InvalidPartsArePaintedOnceWithTheBackgroundErasedFirst)
{
    EXPECT_EQ(wnd.nPaints, 1); // shown and painted whole
    EXPECT_EQ(wnd.nErases, 1);
    CRect rc(10, 20, 30, 40);
    wnd.InvalidateRect(&rc, FALSE);
    wnd.InvalidateRect(CRect(25, 35, 50, 60), FALSE);
    EXPECT_EQ(wnd.nPaints, 1); // not before the loop runs
    wnd.UpdateWindow();
    EXPECT_EQ(wnd.nPaints, 2);
    EXPECT_EQ(wnd.nErases, 1);
    EXPECT_EQ(wnd.rcLastPaint, CRect(10, 20, 50, 60));
    driver.Pump();
    EXPECT_EQ(wnd.nPaints, 2); // nothing left to paint

    // Painting is limited to what was invalid: feedback elsewhere survives it.
    CClientDC(&wnd).PatBlt(150, 100, 10, 10, DSTINVERT);
    const QImage marked = driver.SurfaceImage(&wnd);
    wnd.InvalidateRect(CRect(0, 0, 100, 80), TRUE);
    driver.Pump();
    EXPECT_EQ(wnd.nErases, 2);
    EXPECT_EQ(driver.SurfaceImage(&wnd), marked);
}

TEST_F(UiPaint, ScrollWindowMovesThePixelsAndRepaintsWhatItUncovers)
{
    const QImage before = driver.SurfaceImage(&wnd);
    const int nPaints = wnd.nPaints;
    wnd.ScrollWindow(0, 10);
    wnd.ValidateRect(nullptr); // look at the moved pixels before they are repainted
    const QImage moved = driver.SurfaceImage(&wnd);
    EXPECT_EQ(moved.copy(0, 10, 200, 140), before.copy(0, 0, 200, 140));
    EXPECT_EQ(wnd.nPaints, nPaints);

    wnd.ScrollWindow(-20, 0);
    CRect rcUpdate;
    EXPECT_TRUE(wnd.GetUpdateRect(&rcUpdate));
    EXPECT_EQ(rcUpdate, CRect(180, 0, 200, 150));
}

TEST_F(UiPaint, TheCaretIsInvertedOnTheSurfaceAndNeverLeftBehindByPainting)
{
    const QImage before = driver.SurfaceImage(&wnd);
    wnd.CreateSolidCaret(2, 12);
    wnd.SetCaretPos(CPoint(40, 50));
    EXPECT_EQ(driver.SurfaceImage(&wnd), before); // a new caret is hidden
    wnd.ShowCaret();
    EXPECT_TRUE(platform::ui::IsCaretDrawn());
    const QImage withCaret = driver.SurfaceImage(&wnd);
    EXPECT_EQ(withCaret.pixel(40, 50), before.pixel(40, 50) ^ 0x00FFFFFFu);
    EXPECT_EQ(withCaret.pixel(42, 50), before.pixel(42, 50));

    // A repaint under the caret puts it back on the fresh pixels.
    wnd.Invalidate();
    wnd.UpdateWindow();
    EXPECT_EQ(driver.SurfaceImage(&wnd), withCaret);

    wnd.HideCaret();
    EXPECT_EQ(driver.SurfaceImage(&wnd), before);
    wnd.ShowCaret();
    ::DestroyCaret();
    EXPECT_EQ(driver.SurfaceImage(&wnd), before);
}

TEST_F(UiPaint, ResizingKeepsWhatWasDrawnAndPaintsTheNewPart)
{
    CClientDC(&wnd).PatBlt(0, 0, 10, 10, DSTINVERT);
    const QImage marked = driver.SurfaceImage(&wnd);
    wnd.MoveWindow(0, 0, 260, 150); // wider: no CS_HREDRAW, so only the new strip
    driver.Pump();
    EXPECT_EQ(wnd.rcLastPaint, CRect(200, 0, 260, 150));
    EXPECT_EQ(driver.SurfaceImage(&wnd).copy(0, 0, 200, 150), marked);
    wnd.MoveWindow(0, 0, 260, 170); // taller: CS_VREDRAW repaints everything
    driver.Pump();
    EXPECT_EQ(wnd.rcLastPaint, CRect(0, 0, 260, 170));
}

} // namespace

namespace {

// Thin smoothed lines, which a view's paint lets wait and writes straight into the surface, with
// a client DC inverting a box across them halfway, and more lines after it.
constexpr int kLines = 10;
const CRect kInvertedBox(40, 20, 120, 110);

void DrawLinesAroundAnInversion(CWnd* pWnd, CDC* pDC)
{
    CPen pen(PS_SOLID, 1, RGB(200, 30, 30));
    CPen* pOld = pDC->SelectObject(&pen);
    for (int i = 0; i < kLines; ++i) {
        pDC->MoveTo(5, 10 + i * 12);
        pDC->LineTo(190, 3 + i * 13);
        pDC->LineTo(100, 140);
    }
    CClientDC(pWnd).PatBlt(kInvertedBox.left, kInvertedBox.top, kInvertedBox.Width(), kInvertedBox.Height(),
                           DSTINVERT);
    for (int i = 0; i < kLines; ++i) {
        pDC->MoveTo(10 + i * 17, 5);
        pDC->LineTo(20 + i * 15, 145);
    }
    pDC->SelectObject(pOld);
}

class CLinesWnd : public CWnd {
public:
    void OnPaint() override
    {
        CPaintDC dc(this);
        DrawLinesAroundAnInversion(this, &dc);
    }
};

class CLinesView : public CView {
public:
    void OnDraw(CDC* pDC) override { DrawLinesAroundAnInversion(this, pDC); }
};

// A view paints with one painter kept for the whole paint; another DC drawing on its window
// meanwhile finds the lines before it drawn and draws in its turn, as in any other window.
TEST(UiViewPaint, AnotherDcDrawingDuringAViewsPaintDrawsInItsTurn)
{
    platform::ui::CTestDriver driver;
    const CString strClass =
        AfxRegisterWndClass(CS_VREDRAW, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    CLinesWnd wnd;
    ASSERT_TRUE(driver.CreateTopLevel(&wnd, CRect(0, 0, 200, 150), WS_POPUP, "lines", strClass));
    auto* pView = new CLinesView; // deleted with its window
    ASSERT_TRUE(driver.CreateTopLevel(pView, CRect(0, 0, 200, 150), WS_POPUP, "view", strClass));
    driver.Pump();
    const QImage expected = driver.SurfaceImage(&wnd);
    const QImage shown = driver.SurfaceImage(pView);
    EXPECT_EQ(shown, expected);
    // The box is inverted, lines and all.
    const QRgb background = driver.SurfaceImage(&wnd).pixel(195, 145);
    EXPECT_EQ(shown.pixel(kInvertedBox.left + 1, kInvertedBox.bottom - 2), background ^ 0x00FFFFFFu);
    pView->DestroyWindow();
}

TEST_F(UiPaint, ADcThatOutlivesItsWindowDrawsNowhere)
{
    CClientDC dc(&wnd);
    wnd.DestroyWindow();
    // Drawing after the window went reaches no freed memory and no other window.
    dc.PatBlt(0, 0, 10, 10, DSTINVERT);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
}

} // namespace
