// A document window as the program makes it: the child frame inside an MDI frame, its view
// and the two rulers. The rulers' step per unit, the marker and a guideline being pulled
// (both inverting, so drawn twice they leave the image as it was), and a guideline made only
// when released strictly inside the view.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/locatetool.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/tools/drawingview.h"
#include "Dudoviza/frame/childframe.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/frame/zoomcommands.h"
#include "Dudoviza/items/gline.h"
#include "outside/general/units.h"
#include "platform/gdi/screen.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/createcontext.h"
#include "platform/ui/mdiframewnd.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/windc.h"
#include "platform/ui/winapp.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using platform::ui::CTestDriver;

constexpr platform::ScreenMetrics kRulerScreen{1200, 900, 96, 96, 32};
constexpr UINT kDocumentResource = 112;

class CHostFrame : public CMDIFrameWnd, public CDrawingViewHost {
public:
    CDrawingView* GetActiveDrawingView() const override { return m_pActive; }
    void SetActiveDrawingView(CDrawingView* pView) override { m_pActive = pView; }
    void ShowStatusPosition(const CFPoint& /*point*/) override {}
    CDrawingView* m_pActive = nullptr;
};

class DocumentWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::PinScreenMetrics(&kRulerScreen);
        RegisterRulerTemplates();
        m_pMain = new CHostFrame;
        ASSERT_TRUE(m_pMain->LoadFrame(kDocumentResource, WS_OVERLAPPEDWINDOW));
        AfxGetApp()->m_pMainWnd = m_pMain;
        m_pMain->MoveWindow(0, 0, 900, 700);
        m_pMain->ShowWindow(SW_SHOW);
        m_pFrame = OpenWindow(&m_doc);
        ASSERT_NE(m_pFrame, nullptr);
        m_pView = dynamic_cast<COrvantaView*>(m_pFrame->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        m_driver.Pump();
        PlaceBarsWhereTheLayoutLeavesNone();
    }
    // Where the frame's bar layout has not sized the rulers, they are put where it would put
    // them: the horizontal one along the top, the vertical one down the left, the view in the
    // rest.
    void PlaceBarsWhereTheLayoutLeavesNone()
    {
        CRect rx;
        m_pFrame->m_wndRulerX.GetWindowRect(&rx);
        if (!rx.IsRectEmpty())
            return;
        CRect rc;
        m_pFrame->GetClientRect(&rc);
        const int h = m_pFrame->m_wndRulerX.m_sizeDefault.cy, w = m_pFrame->m_wndRulerY.m_sizeDefault.cx;
        m_pFrame->m_wndRulerX.MoveWindow(0, 0, rc.Width(), h);
        m_pFrame->m_wndRulerY.MoveWindow(0, h, w, rc.Height() - h);
        m_pView->MoveWindow(w, h, rc.Width() - w, rc.Height() - h);
        m_driver.Pump();
    }
    void TearDown() override
    {
        if (m_pMain != nullptr && IsWindow(m_pMain->m_hWnd))
            m_pMain->DestroyWindow();
        AfxGetApp()->m_pMainWnd = nullptr;
        CRulerX::DeleteSharedObjects();
        platform::PinScreenMetrics(nullptr);
    }
    CChildFrame* OpenWindow(COrvantaDoc* pDoc)
    {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(COrvantaView);
        context.m_pCurrentDoc = pDoc;
        auto* pFrame = new CChildFrame;
        if (!pFrame->LoadFrame(kDocumentResource, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, m_pMain, &context))
            return nullptr;
        pFrame->InitialUpdateFrame(pDoc, TRUE);
        return pFrame;
    }
    // A ruler point in the view's client coordinates and back.
    CPoint RulerToView(CWnd* pRuler, CPoint pt) const
    {
        pRuler->ClientToScreen(&pt);
        m_pView->ScreenToClient(&pt);
        return pt;
    }
    CPoint ViewToRuler(CWnd* pRuler, CPoint pt) const
    {
        m_pView->ClientToScreen(&pt);
        pRuler->ScreenToClient(&pt);
        return pt;
    }

    COrvantaDoc m_doc;
    COrvantaDoc m_otherDoc;
    CTestDriver m_driver;
    CHostFrame* m_pMain = nullptr;
    CChildFrame* m_pFrame = nullptr;
    COrvantaView* m_pView = nullptr;
};

TEST_F(DocumentWindow, OpensMaximisedWithItsRulersAlongTheView)
{
    EXPECT_TRUE(m_pFrame->IsMDIMaximized());
    EXPECT_EQ(m_pFrame->m_wndRulerX.m_pView, m_pView);
    EXPECT_EQ(m_pFrame->m_wndRulerY.m_pView, m_pView);
    CRect view, rx, ry;
    m_pView->GetWindowRect(&view);
    m_pFrame->m_wndRulerX.GetWindowRect(&rx);
    m_pFrame->m_wndRulerY.GetWindowRect(&ry);
    EXPECT_LE(rx.bottom, view.top);
    EXPECT_LE(ry.right, view.left);
    EXPECT_EQ(m_pMain->m_pActive, m_pView);
    EXPECT_EQ(m_doc.m_pView, m_pView);

    // A second window opens maximised too and becomes the active drawing view.
    CChildFrame* pSecond = OpenWindow(&m_otherDoc);
    ASSERT_NE(pSecond, nullptr);
    m_driver.Pump();
    EXPECT_TRUE(pSecond->IsMDIMaximized());
    EXPECT_EQ(m_pMain->m_pActive, dynamic_cast<COrvantaView*>(pSecond->GetActiveView()));
    // Both views share the one clipboard format of the selection archive.
    EXPECT_NE(COrvantaView::s_nClipboardFormat, 0u);
    EXPECT_EQ(COrvantaView::s_nClipboardFormat, RegisterClipboardFormat("Dudoviza Graphical Object Descriptor"));
}

// A view going away clears the main frame's active view only when it is that view, and the
// document's view only when it is the document's.
TEST_F(DocumentWindow, ClosingAViewClearsOnlyItsOwnPlaces)
{
    CChildFrame* pSecond = OpenWindow(&m_otherDoc);
    ASSERT_NE(pSecond, nullptr);
    m_driver.Pump();
    auto* pSecondView = dynamic_cast<COrvantaView*>(pSecond->GetActiveView());
    ASSERT_EQ(m_pMain->m_pActive, pSecondView);
    m_pFrame->DestroyWindow();
    m_pFrame = nullptr;
    m_driver.Pump();
    EXPECT_EQ(m_pMain->m_pActive, pSecondView);
    EXPECT_EQ(m_doc.m_pView, nullptr);
    pSecond->DestroyWindow();
    m_driver.Pump();
    EXPECT_EQ(m_pMain->m_pActive, nullptr);
    EXPECT_EQ(m_otherDoc.m_pView, nullptr);
}

// One twelfth of the screen is 100 pixels: in every unit the step is 1, 2 or 5 times a power
// of ten of that unit, at least those 100 pixels and less than two and a half times them.
TEST_F(DocumentWindow, RulerStepsInEveryUnit)
{
    const double zoom = m_pView->m_Coords.m_Zoom.m_dZoom;
    for (int nUnit : {UNIT_INCH, UNIT_MM, UNIT_CM, UNIT_POINT, UNIT_PICA, UNIT_QUARTERPOINT}) {
        SCOPED_TRACE(nUnit);
        m_pFrame->m_wndRulerX.SetUnit(nUnit);
        const double step = m_pFrame->m_wndRulerX.m_dStepUnit;
        const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
        EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 || std::abs(mantissa - 5) < 1e-9)
            << step;
        const double pixels = m_pFrame->m_wndRulerX.m_dStepDoc * zoom;
        EXPECT_GE(pixels, 100.0 * (1 - 1e-9));
        EXPECT_LT(pixels, 250.0);
    }
}

TEST_F(DocumentWindow, MarkerMovesWithoutLeavingATrace)
{
    CRulerX& ruler = m_pFrame->m_wndRulerX;
    CRect rc;
    ruler.GetClientRect(&rc);
    const int y = 10;
    ruler.MoveMarker(RulerToView(&ruler, CPoint(rc.Width() / 3, y)));
    const QImage first = m_driver.SurfaceImage(&ruler);
    ruler.MoveMarker(RulerToView(&ruler, CPoint(rc.Width() / 2, y)));
    EXPECT_EQ(ruler.m_nMarker, rc.Width() / 2);
    const QImage moved = m_driver.SurfaceImage(&ruler);
    EXPECT_NE(moved, first);
    // Painted anew with the marker where it is now: the same image, so the old marker left
    // nothing behind.
    ruler.Invalidate(TRUE);
    EXPECT_EQ(m_driver.SurfaceImage(&ruler), moved);
    // Beyond the ruler's end the marker stays.
    ruler.MoveMarker(RulerToView(&ruler, CPoint(rc.right + 50, y)));
    EXPECT_EQ(ruler.m_nMarker, rc.Width() / 2);

    CRulerY& vertical = m_pFrame->m_wndRulerY;
    vertical.MoveMarker(CPoint(5, 40));
    const QImage row = m_driver.SurfaceImage(&vertical);
    vertical.Invalidate(TRUE);
    EXPECT_EQ(m_driver.SurfaceImage(&vertical), row);
}

TEST_F(DocumentWindow, PulledGuidelineIsMadeOnlyWhenReleasedInsideTheView)
{
    CRulerX& ruler = m_pFrame->m_wndRulerX;
    CRect client;
    m_pView->GetClientRect(&client);
    const CPoint press(60, 5);
    const CPoint inside = ViewToRuler(&ruler, CPoint(client.Width() / 2, client.Height() / 2));
    const CPoint outside = ViewToRuler(&ruler, CPoint(client.Width() / 2, -3));
    const QImage before = m_driver.SurfaceImage(m_pView);

    m_driver.LButtonDown(&ruler, press);
    m_driver.MouseMove(&ruler, inside, MK_LBUTTON);
    EXPECT_EQ(ruler.m_bDragging, 1);
    EXPECT_NE(m_driver.SurfaceImage(m_pView), before);
    // Back out of the view: the line shown is drawn again, which takes it off exactly.
    m_driver.MouseMove(&ruler, outside, MK_LBUTTON);
    EXPECT_EQ(ruler.m_bDragging, 0);
    EXPECT_EQ(m_driver.SurfaceImage(m_pView), before);
    m_driver.LButtonUp(&ruler, outside);
    EXPECT_EQ(m_doc.m_LocateTool.m_GuideLineList.GetCount(), 0);

    // Released on the view's top edge: not strictly inside, nothing made.
    m_driver.LButtonDown(&ruler, press);
    m_driver.LButtonUp(&ruler, ViewToRuler(&ruler, CPoint(client.Width() / 2, 0)));
    EXPECT_EQ(m_doc.m_LocateTool.m_GuideLineList.GetCount(), 0);

    m_driver.LButtonDown(&ruler, press);
    m_driver.MouseMove(&ruler, inside, MK_LBUTTON);
    m_driver.LButtonUp(&ruler, inside);
    ASSERT_EQ(m_doc.m_LocateTool.m_GuideLineList.GetCount(), 1);
    const GUIDELINE* pGuide = m_doc.m_LocateTool.m_GuideLineList.GetHead();
    const CFPoint expected = m_pView->ClientToDoc(CPoint(client.Width() / 2, client.Height() / 2));
    EXPECT_EQ(pGuide->m_nType, 0);
    EXPECT_DOUBLE_EQ(pGuide->m_ptOrigin.y, expected.y);
    EXPECT_EQ(pGuide->m_vDirection.x, 1.0);
    EXPECT_EQ(pGuide->m_vDirection.y, 0.0);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(DocumentWindow, VerticalRulerWorksAlongY)
{
    CRulerY& ruler = m_pFrame->m_wndRulerY;
    CRect rc;
    ruler.GetClientRect(&rc);
    // The marker follows the mouse's y; a point below the ruler's end leaves it.
    ruler.MoveMarker(RulerToView(&ruler, CPoint(3, rc.Height() / 2)));
    EXPECT_EQ(ruler.m_nMarker, rc.Height() / 2);
    ruler.MoveMarker(RulerToView(&ruler, CPoint(3, rc.bottom + 50)));
    EXPECT_EQ(ruler.m_nMarker, rc.Height() / 2);

    CRect client;
    m_pView->GetClientRect(&client);
    const CPoint inside = ViewToRuler(&ruler, CPoint(client.Width() / 3, client.Height() / 2));
    m_driver.LButtonDown(&ruler, CPoint(3, 60));
    m_driver.MouseMove(&ruler, inside, MK_LBUTTON);
    EXPECT_EQ(ruler.m_bDragging, 1);
    m_driver.LButtonUp(&ruler, inside);
    ASSERT_EQ(m_doc.m_LocateTool.m_GuideLineList.GetCount(), 1);
    const GUIDELINE* pGuide = m_doc.m_LocateTool.m_GuideLineList.GetHead();
    const CFPoint expected = m_pView->ClientToDoc(CPoint(client.Width() / 3, client.Height() / 2));
    EXPECT_DOUBLE_EQ(pGuide->m_ptOrigin.x, expected.x);
    EXPECT_EQ(pGuide->m_vDirection.x, 0.0);
    EXPECT_EQ(pGuide->m_vDirection.y, 1.0);
}

// A ruler's drawing steps, reached through a class derived from it (they are protected).
struct RulerSteps : CRulerBar {
    static void Draw(CRulerBar* pRuler, CDC* pDC, const CRect& rc) { (pRuler->*(&RulerSteps::DrawRuler))(pDC, rc); }
};

// A ruler paints on a bitmap and copies it onto the window at once: what it shows is what its
// steps leave when drawn straight onto the window over the erased background, marker and all.
TEST_F(DocumentWindow, RulersShowWhatDrawingStraightOnTheWindowLeaves)
{
    m_pFrame->m_wndRulerX.MoveMarker(CPoint(70, 10));
    m_pFrame->m_wndRulerY.MoveMarker(CPoint(5, 90));
    for (CRulerBar* pRuler : {static_cast<CRulerBar*>(&m_pFrame->m_wndRulerX), static_cast<CRulerBar*>(&m_pFrame->m_wndRulerY)}) {
        pRuler->Invalidate(TRUE);
        const QImage painted = m_driver.SurfaceImage(pRuler);
        CRect rc;
        pRuler->GetClientRect(&rc);
        {
            CClientDC dc(pRuler);
            pRuler->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC));
            RulerSteps::Draw(pRuler, &dc, rc);
        }
        EXPECT_EQ(m_driver.SurfaceImage(pRuler), painted);
    }
}

// A damaged drawing holding an object far beyond any page, which Zoom to All frames: the view
// lands where the rulers' document coordinates reach past what their tick numbers can count,
// and a tick is placed at the end of int's range. Both rulers paint without leaving int's
// range, and the drawing keeps what it read.
TEST_F(DocumentWindow, RulersOfAViewFarBeyondThePagePaint)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("damaged.vlm");
    constexpr double kFar = -1e18;
    {
        COrvantaDoc written;
        auto* pDrawing = new CAllLayer;
        pDrawing->m_pDoc = &written;
        pDrawing->AddLayer(kFirstLayerName);
        written.m_AllLayerList.AddTail(pDrawing);
        written.m_pAllLayer = pDrawing;
        pDrawing->AddItem(new CLine(CFPoint(kFar, kFar), CFPoint(kFar + 1, kFar + 1)));
        ASSERT_TRUE(written.OnSaveDocument(path.c_str()));
    }
    COrvantaDoc damaged;
    ASSERT_TRUE(damaged.OnOpenDocument(path.c_str()));
    CChildFrame* pFrame = OpenWindow(&damaged);
    ASSERT_NE(pFrame, nullptr);
    m_driver.Pump();
    auto* pView = dynamic_cast<COrvantaView*>(pFrame->GetActiveView());
    ASSERT_NE(pView, nullptr);
    ZoomToAll(pView);
    m_driver.Pump();
    for (CRulerBar* pRuler : {static_cast<CRulerBar*>(&pFrame->m_wndRulerX), static_cast<CRulerBar*>(&pFrame->m_wndRulerY)}) {
        pRuler->Invalidate(TRUE);
        EXPECT_FALSE(m_driver.SurfaceImage(pRuler).isNull());
    }
    EXPECT_EQ(damaged.GetCurrentLayer()->m_Graphes.m_ItemList.GetCount(), 1);
    EXPECT_FALSE(damaged.IsModified());
    pFrame->DestroyWindow();
    m_driver.Pump();
}

} // namespace
