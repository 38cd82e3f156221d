// The view in a window: the first update from the screen size and the size message after it,
// update hints as the regions they invalidate, scrolling (thumb tracking ignored, the strip
// with its overlap), painting order (guidelines and handles in client pixels, no handles on a
// locked or hidden layer), far coordinates, and the zoom commands' refusals.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/locatetool.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoplaceparams.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/frame/zoomcommands.h"
#include "Dudoviza/view/scrollsteps.h"
#include "Dudoviza/view/zoomsteps.h"
#include "platform/gdi/screen.h"
#include "platform/ui/combobox.h"
#include "platform/ui/printdialog.h"
#include "platform/ui/printinfo.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/windefs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::ui::CTestDriver;

constexpr platform::ScreenMetrics kScreen{1600, 1000, 96, 96, 32};
constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;
constexpr double kA4Width = 8.27;
constexpr double kA4Height = 11.69;

class ViewWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::PinScreenMetrics(&kScreen);
        m_pView = new COrvantaView;
        m_doc.AddView(m_pView);
        ASSERT_TRUE(m_driver.CreateTopLevel(m_pView, CRect(0, 0, kWindowWidth, kWindowHeight)));
    }
    void TearDown() override { platform::PinScreenMetrics(nullptr); }

    // As the frame does it: the first update, then the window's real size (less the scroll
    // bars, which show once the view has set their ranges).
    void FirstUpdate()
    {
        m_pView->OnInitialUpdate();
        m_pView->OnSize(SIZE_RESTORED, kWindowWidth, kWindowHeight);
        const CRect rc = Client();
        m_pView->OnSize(SIZE_RESTORED, rc.Width(), rc.Height());
    }
    CRect Client() const
    {
        CRect rc;
        m_pView->GetClientRect(&rc);
        return rc;
    }
    CGItem* AddRectangle(CFPoint a, CFPoint b)
    {
        auto* pItem = new CRectangle(a, b, 0);
        m_doc.m_pAllLayer->AddItem(pItem);
        return pItem;
    }
    void SetHandles(CGItem* pItem)
    {
        m_pView->m_Handles.m_bShown = 1;
        m_pView->m_Handles.m_Item = CGExtItem(pItem);
        m_pView->m_Handles.m_nMode = kHandlesScale;
    }
    CRect UpdateRectAfter(const std::function<void()>& fn)
    {
        m_pView->ValidateRect(nullptr);
        fn();
        CRect rc;
        if (!m_pView->GetUpdateRect(&rc))
            rc.SetRectEmpty();
        return rc;
    }
    QImage Painted()
    {
        m_pView->Invalidate(TRUE);
        return m_driver.SurfaceImage(m_pView);
    }

    // The document outlives the window (the view leaves it when destroyed).
    COrvantaDoc m_doc;
    CTestDriver m_driver;
    COrvantaView* m_pView = nullptr;
};

TEST_F(ViewWindow, FirstUpdatePlacesThePageOnTheScreenThenScalesToTheWindow)
{
    m_pView->OnInitialUpdate();
    const PagePlacement screen = PlacePage(kScreen.nWidth, kScreen.nHeight, kA4Width, kA4Height);
    EXPECT_EQ(m_pView->m_Coords.m_ptViewportOrg, screen.ptViewportOrg);
    EXPECT_DOUBLE_EQ(m_pView->m_Coords.m_Zoom.m_dZoom, screen.dZoom);
    ASSERT_EQ(m_doc.m_AllLayerList.GetCount(), 1);
    ASSERT_NE(m_doc.m_pAllLayer, nullptr);
    ASSERT_EQ(m_doc.m_pAllLayer->m_LayerList.GetCount(), 1);
    EXPECT_STREQ(m_doc.m_pAllLayer->m_LayerList.GetHead()->GetName(), "BackGround");

    const CRect rc = Client();
    m_pView->OnSize(SIZE_RESTORED, rc.Width(), rc.Height());
    const PagePlacement window = PlacePage(rc.Width(), rc.Height(), kA4Width, kA4Height);
    EXPECT_EQ(m_pView->m_Coords.m_ptViewportOrg, window.ptViewportOrg);
    EXPECT_NEAR(m_pView->m_Coords.m_Zoom.m_dZoom, window.dZoom, 1e-12);
    // A second first update (an opened file's) adds no drawing or layer.
    m_pView->OnInitialUpdate();
    EXPECT_EQ(m_doc.m_AllLayerList.GetCount(), 1);
    EXPECT_EQ(m_doc.m_pAllLayer->m_LayerList.GetCount(), 1);
}

TEST_F(ViewWindow, HintsInvalidateWhatTheyName)
{
    FirstUpdate();
    CGItem* pItem = AddRectangle(CFPoint(100, 100), CFPoint(200, 150));
    CGItem* pOther = AddRectangle(CFPoint(300, 500), CFPoint(350, 550));
    m_doc.m_pAllLayer->m_SelectedList.AddSelectedItem(pItem);
    const CRect client = Client();
    const CRect itemArea = UpdateRectAfter([&] { pItem->Invalidate(m_pView, TRUE); });
    ASSERT_FALSE(itemArea.IsRectEmpty());
    CRect grown = m_pView->DocToClientRect(pItem->GetBoundRect(FALSE));
    grown.InflateRect(16, 16);
    CTypedPtrList<CPtrList, CGItem*> items;
    items.AddTail(pItem);

    struct Case {
        const char* name;
        LPARAM lHint;
        CObject* pHint;
        CRect expected;
    } cases[] = {
        {"item area grown by 16", HINT_ITEMAREA, pItem, grown},
        {"item removed", HINT_ITEMREMOVED, pItem, itemArea},
        {"selection by default", HINT_SELECTION, nullptr, itemArea},
        {"a list of items", HINT_ITEMLIST, &items, itemArea},
        {"no item", HINT_ITEMAREA, nullptr, CRect()},
        {"any other hint", 3, nullptr, client},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UpdateRectAfter([&] { m_doc.UpdateAllViews(nullptr, c.lHint, c.pHint); }), c.expected);
    }
    // A layer's hint takes in every item of the layer.
    const CRect layer = UpdateRectAfter([&] { m_doc.UpdateAllViews(nullptr, HINT_LAYER, m_doc.m_pAllLayer->m_pCurLayer); });
    EXPECT_TRUE(layer.PtInRect(m_pView->DocToClient(CFPoint(150, 125))));
    EXPECT_TRUE(layer.PtInRect(m_pView->DocToClient(CFPoint(325, 525))));
    (void)pOther;
}

// Past a few dozen items the hints repaint the area the items cover together: the same
// rectangle as every item's own repaint area united, off-screen items and a damaged item's
// NaN corner included.
TEST_F(ViewWindow, ManyItemsRepaintTheUnionOfTheirOwnAreas)
{
    FirstUpdate();
    CTypedPtrList<CPtrList, CGItem*> items;
    for (int i = 0; i < 70; ++i) {
        const double x = 120.3 + 2.71 * i, y = 140.6 + 1.37 * (i % 9);
        items.AddTail(AddRectangle(CFPoint(x, y), CFPoint(x + 0.45 * (i % 5), y + 3.9)));
    }
    const CRect client = Client();
    auto expectedFor = [&]() {
        CRect area(0, 0, 0, 0);
        for (CGItem* pItem : items) {
            CRect rc = m_pView->DocToClientRect(pItem->GetBoundRect(FALSE));
            rc.InflateRect(16, 16);
            area |= rc;
        }
        CRect seen;
        seen.IntersectRect(&area, &client);
        return seen;
    };
    auto repainted = [&](CObject* pList, LPARAM lHint) {
        return UpdateRectAfter([&] { m_doc.UpdateAllViews(nullptr, lHint, pList); });
    };
    EXPECT_EQ(repainted(&items, HINT_ITEMLIST), expectedFor());

    // An item far off to the left and below stretches the area to the window's edges.
    items.AddTail(AddRectangle(CFPoint(-5000.25, -4000.75), CFPoint(-4990.5, -3990.125)));
    const CRect withFar = expectedFor();
    EXPECT_EQ(withFar.left, client.left);
    EXPECT_EQ(withFar.bottom, client.bottom);
    EXPECT_EQ(repainted(&items, HINT_ITEMLIST), withFar);

    items.AddTail(AddRectangle(CFPoint(std::nan(""), 700.0), CFPoint(710.0, 720.0)));
    EXPECT_EQ(repainted(&items, HINT_ITEMLIST), expectedFor());

    // The selection's hint takes the same way through its links.
    for (CGItem* pItem : items)
        m_doc.m_pAllLayer->m_SelectedList.AddSelectedItem(pItem);
    EXPECT_EQ(repainted(nullptr, HINT_SELECTION), expectedFor());

    // Select All, which selects every item the window can show, repaints the whole window
    // without reading the items' bounds again.
    m_doc.m_pAllLayer->m_SelectedList.RemoveAllSelected();
    EXPECT_EQ(UpdateRectAfter([&] { m_driver.SendCommand(m_pView, ID_EDIT_SELECTALL); }), client);
    EXPECT_EQ(m_doc.m_pAllLayer->m_SelectedList.GetCount(), items.GetCount());
}

// A move's undo and redo repaint, from the walk that moves the items, the areas the items
// leave and the areas they take: item by item while they are few, else each side's union, a
// damaged item's NaN corner on its own either way.
TEST_F(ViewWindow, AMoveRepaintsWhereTheItemsWereAndWhereTheyAre)
{
    FirstUpdate();
    const CRect client = Client();
    for (const int nItems : {3, 70}) {
        SCOPED_TRACE(nItems);
        auto* pRecord = new CUndoMoveParam;
        pRecord->m_dOffsetX = 150.5;
        pRecord->m_dOffsetY = -90.25;
        for (int i = 0; i < nItems; ++i) {
            const double x = 120.3 + 2.71 * i, y = 340.6 + 1.37 * (i % 9);
            pRecord->m_AffectedList.AddTail(AddRectangle(CFPoint(x, y), CFPoint(x + 0.45 * (i % 5), y + 3.9)));
        }
        if (nItems > 64)
            pRecord->m_AffectedList.AddTail(AddRectangle(CFPoint(std::nan(""), 700.0), CFPoint(710.0, 720.0)));
        auto areaNow = [&]() {
            CRect area(0, 0, 0, 0);
            for (CGItem* pItem : pRecord->m_AffectedList) {
                CRect rc = m_pView->DocToClientRect(pItem->GetBoundRect(FALSE));
                rc.InflateRect(16, 16);
                area |= rc;
            }
            return area;
        };
        auto seen = [&](CRect area) {
            area.IntersectRect(&area, &client);
            return area;
        };
        m_doc.GetUndoManager().AddUndo(pRecord);
        const CRect moved = areaNow();
        const CRect undone = UpdateRectAfter([&] { m_doc.GetUndoManager().Undo(); });
        const CRect back = areaNow();
        EXPECT_EQ(undone, seen(moved | back));
        EXPECT_EQ(UpdateRectAfter([&] { m_doc.GetUndoManager().Redo(); }), seen(moved | back));
        EXPECT_EQ(areaNow(), moved);
    }
}

TEST_F(ViewWindow, ScrollingMovesByUnitsAndRepaintsTheStrip)
{
    FirstUpdate();
    const int p = m_pView->GetScrollPos(SB_VERT);
    const CFPoint origin = m_pView->m_Coords.m_Zoom.m_ptDocOrigin;
    const double zoom = m_pView->m_Coords.m_Zoom.m_dZoom;
    const CRect client = Client();
    const int uy = client.Height() / 10, ux = client.Width() / 10;

    m_pView->OnVScroll(SB_THUMBTRACK, p + 3, nullptr);
    EXPECT_EQ(m_pView->GetScrollPos(SB_VERT), p);
    EXPECT_EQ(m_pView->m_Coords.m_Zoom.m_ptDocOrigin.y, origin.y);

    const CRect strip = UpdateRectAfter([&] { m_pView->OnVScroll(SB_PAGEDOWN, 0, nullptr); });
    EXPECT_EQ(m_pView->GetScrollPos(SB_VERT), p + 5);
    EXPECT_DOUBLE_EQ(m_pView->m_Coords.m_Zoom.m_ptDocOrigin.y, origin.y - 5.0 * uy / zoom);
    EXPECT_EQ(strip, CRect(0, client.bottom - 5 * uy - 8, client.right, client.bottom));

    m_pView->OnHScroll(SB_THUMBPOSITION, m_pView->GetScrollPos(SB_HORZ) - 1, nullptr);
    EXPECT_DOUBLE_EQ(m_pView->m_Coords.m_Zoom.m_ptDocOrigin.x, origin.x - ux / zoom);
}

TEST_F(ViewWindow, TheWheelScrollsThreeLinesANotchAndAcrossWithShift)
{
    FirstUpdate();
    const int v = m_pView->GetScrollPos(SB_VERT);
    const int h = m_pView->GetScrollPos(SB_HORZ);
    const CPoint pt = Client().CenterPoint();
    // Towards the user: down; half a notch waits for the other half.
    m_driver.MouseWheel(m_pView, pt, -WHEEL_DELTA);
    EXPECT_EQ(m_pView->GetScrollPos(SB_VERT), v + 3);
    m_driver.MouseWheel(m_pView, pt, WHEEL_DELTA / 2);
    EXPECT_EQ(m_pView->GetScrollPos(SB_VERT), v + 3);
    m_driver.MouseWheel(m_pView, pt, WHEEL_DELTA / 2);
    EXPECT_EQ(m_pView->GetScrollPos(SB_VERT), v);
    // With Shift across, the vertical position kept.
    m_driver.MouseWheel(m_pView, pt, -2 * WHEEL_DELTA, MK_SHIFT);
    EXPECT_EQ(m_pView->GetScrollPos(SB_HORZ), h + 6);
    EXPECT_EQ(m_pView->GetScrollPos(SB_VERT), v);
    // Ctrl+wheel is not a scroll.
    m_driver.MouseWheel(m_pView, pt, -WHEEL_DELTA, MK_CONTROL);
    EXPECT_EQ(m_pView->GetScrollPos(SB_VERT), v);
    EXPECT_EQ(m_pView->GetScrollPos(SB_HORZ), h + 6);
}

bool IsDark(const QImage& image, CPoint pt)
{
    return qGray(image.pixel(pt.x, pt.y)) < 128;
}

int DarkInRow(const QImage& image, int y)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

TEST_F(ViewWindow, MarksAreDrawnInClientPixelsAfterTheDrawing)
{
    FirstUpdate();
    auto* pGuide = new GUIDELINE;
    pGuide->m_ptOrigin = CFPoint(0, 400);
    pGuide->m_vDirection = CFVector(1, 0);
    m_doc.m_LocateTool.m_GuideLineList.AddTail(pGuide);
    CGItem* pItem = AddRectangle(CFPoint(100, 100), CFPoint(300, 200));
    m_doc.m_pAllLayer->m_SelectedList.AddSelectedItem(pItem);
    SetHandles(pItem);

    QImage image = Painted();
    EXPECT_GT(DarkInRow(image, m_pView->DocToClient(CFPoint(0, 400)).y), Client().Width() / 2);
    // Two pixels below the lower middle handle: inside its square, off the outline.
    const CPoint below = m_pView->DocToClient(CFPoint(200, 100)) + CPoint(0, 2);
    EXPECT_TRUE(IsDark(image, below));

    for (int lock = 0; lock < 2; ++lock) {
        SCOPED_TRACE(lock ? "locked" : "hidden");
        SetHandles(pItem);
        CLayer* pLayer = m_doc.m_pAllLayer->m_pCurLayer;
        pLayer->SetLocked(lock);
        pLayer->SetVisible(!lock ? 0 : 1);
        image = Painted();
        EXPECT_FALSE(IsDark(image, below));
        EXPECT_EQ(m_pView->m_Handles.m_bShown, 0);
        pLayer->SetLocked(0);
        pLayer->SetVisible(1);
    }
}

TEST_F(ViewWindow, LinesReachingFarBeyondTheScreenStillDraw)
{
    FirstUpdate();
    auto* pLine = new CPolyLine;
    const double y = 300.0;
    pLine->m_PointList.AddTail(CPLPoint(CFPoint(-1e12, y), PL_MOVETO));
    pLine->m_PointList.AddTail(CPLPoint(CFPoint(1e12, y), PL_LINETO));
    m_doc.m_pAllLayer->AddItem(pLine);
    const QImage image = Painted();
    const int row = m_pView->DocToClient(CFPoint(0, y)).y;
    const int w = Client().Width();
    for (int x : {5, w / 2, w - 5})
        EXPECT_TRUE(IsDark(image, CPoint(x, row))) << x;
}

TEST_F(ViewWindow, ZoomCommandsFrameOrRefuse)
{
    FirstUpdate();
    const double zoom = m_pView->m_Coords.m_Zoom.m_dZoom;
    m_driver.AnswerMessageBox(IDOK);
    m_driver.AnswerMessageBox(IDOK);
    ZoomToSelection(m_pView);
    ZoomToAll(m_pView);
    ASSERT_EQ(m_driver.Transcript().size(), 2u);
    EXPECT_STREQ(m_driver.Transcript()[0].strText, "页面上没有选中任何对象!");
    EXPECT_STREQ(m_driver.Transcript()[1].strText, "页面的可见图层上没有任何对象!");
    EXPECT_EQ(m_pView->m_Coords.m_Zoom.m_dZoom, zoom);

    m_driver.SendCommand(m_pView, ID_VIEW_ZOOMPAGE);
    const CRect rc = Client();
    EXPECT_DOUBLE_EQ(m_pView->m_Coords.m_Zoom.m_dZoom, std::min(rc.Width() / 595.44, rc.Height() / 841.68));
    const CFPoint centre = m_pView->ClientToDoc(rc.CenterPoint());
    EXPECT_NEAR(centre.x, kA4Width * 36, 1e-9);
    EXPECT_NEAR(centre.y, kA4Height * 36, 1e-9);
}

// A cancelled print dialog, or a cancelled name of the PDF file it offers with or without a
// printer, is the user's choice and says nothing; only a job with nowhere to go is reported.
TEST_F(ViewWindow, PrintingReportsOnlyAJobWithNowhereToGo)
{
    FirstUpdate();
    {
        CPrintInfo info;
        m_driver.AnswerDialog(IDCANCEL);
        EXPECT_FALSE(m_pView->OnPreparePrinting(&info));
        EXPECT_EQ(info.GetMaxPage(), 1u);
        EXPECT_EQ(info.m_nPrepareResult, PRINT_PREPARE_CANCELLED);
    }
    {
        CPrintInfo info;
        m_driver.AnswerDialog([&](CWnd* p) {
            auto* pList = dynamic_cast<CComboBox*>(p->GetDlgItem(AFX_IDC_PRINT_PRINTER));
            ASSERT_NE(pList, nullptr);
            platform::ui::ChooseComboItem(p, AFX_IDC_PRINT_PRINTER, pList->GetCount() - 1);
            m_driver.ClickButton(p, IDOK);
        });
        m_driver.CancelFileDialog();
        EXPECT_FALSE(m_pView->OnPreparePrinting(&info));
        EXPECT_EQ(info.m_nPrepareResult, PRINT_PREPARE_CANCELLED);
    }
    for (const auto& prompt : m_driver.Transcript())
        EXPECT_NE(prompt.kind, platform::ui::ShownPrompt::MessageBox) << prompt.strText;
    if (!CPrintDialog::AvailablePrinters().empty())
        GTEST_SKIP() << "a printer is installed";
    // Printing without the dialog needs a printer.
    m_driver.ClearTranscript();
    m_driver.AnswerMessageBox(IDOK);
    CPrintInfo info;
    info.m_bDirect = TRUE;
    EXPECT_FALSE(m_pView->OnPreparePrinting(&info));
    EXPECT_EQ(info.m_nPrepareResult, PRINT_PREPARE_NO_PRINTER);
    ASSERT_EQ(m_driver.Transcript().size(), 1u);
    EXPECT_STREQ(m_driver.Transcript()[0].strText, "No printer is found");
}

} // namespace
