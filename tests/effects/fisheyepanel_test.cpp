// The Fish Eyes panel in a view: the region pick that places the lens, Apply with its one undo
// step (objects the lens leaves alone are copies, never shared with the record), Keep Grid, the
// refusals, and a region object that leaves the drawing.
#include "Dudoviza/dialogs/fisheyedlg.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/items/clipitem.h"
#include "Dudoviza/items/gline.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/frame/commandids.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/drawingviewfixture.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QColor>
#include <QImage>

namespace {

// The region: 80 by 40, so the lens has centre (140, 120) and radius 40.
const CFPoint kFisheyeRegion1(100, 100);
const CFPoint kFisheyeRegion2(180, 140);
const CFPoint kOnRegion(100, 120);

class FisheyePanel : public drawingviewtest::DrawingView {
protected:
    void SetUp() override
    {
        DrawingView::SetUp();
        m_driver.SendCommand(m_pView, ID_FISHEYES);
        m_pPanel = dynamic_cast<CFisheyeDlg*>(m_pView->GetPanel(PANEL_FISHEYE));
        ASSERT_NE(m_pPanel, nullptr);
        ASSERT_NE(m_pPanel->GetSafeHwnd(), nullptr);
        m_pPanel->m_bPinned = TRUE;
    }
    CRectangle* AddRegion()
    {
        auto* pRegion = new CRectangle(kFisheyeRegion1, kFisheyeRegion2, 0);
        Drawing()->AddItem(pRegion);
        return pRegion;
    }
    void PickAt(CFPoint point)
    {
        m_driver.Later([this, point] { m_driver.Click(m_pView, m_pView->DocToClient(point)); });
        m_driver.ClickButton(m_pPanel, IDC_FISHEYE_REGION);
    }
    void Select(CGItem* pItem) { Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pItem)); }
    BOOL ApplyEnabled() { return platform::ui::IsItemEnabled(m_pPanel, IDOK); }
    // A horizontal path through the lens, below its centre.
    CPolyLine* AddPathAcross()
    {
        auto* p = new CPolyLine;
        p->m_PointList.AddTail(CPLPoint(CFPoint(90, 110), PL_MOVETO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(190, 110), PL_LINETO));
        Drawing()->AddItem(p);
        return p;
    }

    CFisheyeDlg* m_pPanel = nullptr;
};

bool FisheyeAllFinite(CGItem* pItem)
{
    if (auto* pGroup = dynamic_cast<CGroupItem*>(pItem)) {
        for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;) {
            if (!FisheyeAllFinite(pGroup->GetNext(pos).m_pItem))
                return false;
        }
        return true;
    }
    const CFRect bounds = pItem->GetBoundRect(TRUE);
    return std::isfinite(bounds.left) && std::isfinite(bounds.right) && std::isfinite(bounds.top) &&
           std::isfinite(bounds.bottom);
}

} // namespace

TEST_F(FisheyePanel, RegionPickPlacesTheLensAndApplyFollowsTheSelection)
{
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_EQ(m_pPanel->m_ptCenter.x, 1.0);
    EXPECT_EQ(m_pPanel->m_dRadius, 1.0);
    CRectangle* pRegion = AddRegion();
    PickAt(kOnRegion);
    ASSERT_EQ(m_pPanel->m_pRegionItem, pRegion);
    EXPECT_NEAR(m_pPanel->m_ptCenter.x, 140, 1e-9);
    EXPECT_NEAR(m_pPanel->m_ptCenter.y, 120, 1e-9);
    EXPECT_NEAR(m_pPanel->m_dRadius, 40, 1e-9);
    EXPECT_NEAR(m_pPanel->m_rcRegion.top, 80, 1e-9);
    // The grid lies over the lens square: its first line starts at the square's corner.
    ASSERT_NE(m_pPanel->m_pGridGroup, nullptr);
    EXPECT_EQ(m_pPanel->m_pGridGroup->GetCount(), 2 * m_pPanel->m_nDensity);
    const CFRect grid = m_pPanel->m_pGridGroup->GetBoundRect(TRUE);
    EXPECT_NEAR(grid.left, 100, 1e-9);
    EXPECT_NEAR(grid.bottom, 160, 1e-9);

    m_pPanel->UpdateApplyButton();
    EXPECT_FALSE(ApplyEnabled());
    Select(AddPathAcross());
    m_pPanel->UpdateApplyButton();
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(FisheyePanel, MissedPickCancelledForgetsTheRegion)
{
    CRectangle* pRegion = AddRegion();
    PickAt(kOnRegion);
    ASSERT_EQ(m_pPanel->m_pRegionItem, pRegion);
    m_driver.AnswerMessageBox(IDCANCEL);
    PickAt(CFPoint(400, 400));
    ASSERT_EQ(m_driver.Transcript().size(), 1u);
    EXPECT_EQ(m_driver.Transcript()[0].strText, kFisheyeNoRegionText);
    EXPECT_EQ(m_pPanel->m_pRegionItem, nullptr);
    EXPECT_FALSE(ApplyEnabled());
    // The lens stays where the region put it.
    EXPECT_NEAR(m_pPanel->m_dRadius, 40, 1e-9);
}

TEST_F(FisheyePanel, ApplyReplacesTheSelectionInOneStepThatUndoesAndRedoes)
{
    CRectangle* pRegion = AddRegion();
    PickAt(kOnRegion);
    CPolyLine* pPath = AddPathAcross();
    auto* pLine = new CLine(CFPoint(120, 130), CFPoint(160, 130));
    Drawing()->AddItem(pLine);
    auto* pClip = new CGClipItem(new CRectangle(CFPoint(130, 100), CFPoint(150, 110), 0));
    Drawing()->AddItem(pClip);
    Select(pPath);
    Select(pLine);
    Select(pClip);
    m_pPanel->UpdateApplyButton();
    ASSERT_TRUE(ApplyEnabled());
    const int nUndo = UndoCount();

    m_driver.ClickButton(m_pPanel, IDOK);
    ASSERT_EQ(UndoCount(), nUndo + 1);
    EXPECT_EQ(m_doc.m_UndoManager.m_UndoList.GetTail()->m_nKind, UNDO_CHANGE);
    // The unsupported container was reported once.
    ASSERT_EQ(m_driver.Transcript().size(), 1u);
    EXPECT_EQ(m_driver.Transcript()[0].strText, kFisheyeUnsupportedText);
    ASSERT_EQ(ItemCount(), 2);
    EXPECT_EQ(Item(0), pRegion);
    auto* pResult = dynamic_cast<CGroupItem*>(Item(1));
    ASSERT_NE(pResult, nullptr);
    ASSERT_EQ(pResult->GetCount(), 3);
    EXPECT_TRUE(FisheyeAllFinite(pResult));
    EXPECT_TRUE(Drawing()->m_SelectedList.IsEmpty());
    // Selection order; each member a new object, the path bent away from the lens centre.
    POSITION pos = pResult->GetHeadPosition();
    CGItem* pNewPath = pResult->GetNext(pos).m_pItem;
    CGItem* pNewLine = pResult->GetNext(pos).m_pItem;
    CGItem* pNewClip = pResult->GetNext(pos).m_pItem;
    EXPECT_NE(pNewPath, pPath);
    EXPECT_NE(pNewLine, pLine);
    EXPECT_NE(pNewClip, pClip);
    EXPECT_EQ(pNewLine->GetItemType(), ITEM_LINE);
    EXPECT_EQ(pNewClip->GetItemType(), ITEM_CLIP);
    EXPECT_LT(pNewPath->GetBoundRect(TRUE).top, 110 - 1);

    m_doc.m_UndoManager.Undo();
    ASSERT_EQ(ItemCount(), 4);
    EXPECT_EQ(Item(1), pPath);
    EXPECT_EQ(Item(3), pClip);
    m_doc.m_UndoManager.Redo();
    ASSERT_EQ(ItemCount(), 2);
    EXPECT_EQ(Item(1), pResult);
    m_doc.m_UndoManager.Undo();
    // The fixture's document frees everything at the end: an object owned twice would be freed
    // twice there.
}

TEST_F(FisheyePanel, KeepGridAddsTheDeformedGridWhereItLies)
{
    AddRegion();
    PickAt(kOnRegion);
    Select(AddPathAcross());
    m_driver.SetCheck(m_pPanel, IDC_FISHEYE_KEEPGRID, BST_CHECKED);
    m_driver.ClickButton(m_pPanel, IDOK);
    ASSERT_EQ(ItemCount(), 3);
    auto* pGrid = dynamic_cast<CGroupItem*>(Item(2));
    ASSERT_NE(pGrid, nullptr);
    ASSERT_NE(pGrid, m_pPanel->m_pPreviewGroup);
    const CFRect kept = pGrid->GetBoundRect(TRUE);
    const CFRect preview = m_pPanel->m_pPreviewGroup->GetBoundRect(TRUE);
    EXPECT_NEAR(kept.left, preview.left, 1e-9);
    EXPECT_NEAR(kept.top, preview.top, 1e-9);
    EXPECT_NEAR(kept.Width(), 80, 1e-9);
    m_doc.m_UndoManager.Undo();
    EXPECT_EQ(ItemCount(), 2);
}

TEST_F(FisheyePanel, RefusalsLeaveTheDrawingAlone)
{
    AddRegion();
    PickAt(kOnRegion);
    // A selection without extent.
    auto* pDot = new CLine(CFPoint(10, 10), CFPoint(10, 10));
    Drawing()->AddItem(pDot);
    Select(pDot);
    const int nUndo = UndoCount();
    m_driver.ClickButton(m_pPanel, IDOK);
    ASSERT_EQ(m_driver.Transcript().size(), 1u);
    EXPECT_EQ(m_driver.Transcript()[0].strText, kFisheyeTooSmallText);
    EXPECT_EQ(UndoCount(), nUndo);
    EXPECT_EQ(Item(1), pDot);

    // A coefficient of 0 would pull the whole lens onto its centre: refused as the arrows
    // refuse it, and typing it changes nothing meanwhile.
    Drawing()->m_SelectedList.RemoveAllSelected();
    Select(AddPathAcross());
    const double dCoef = m_pPanel->m_dCoef;
    m_driver.SetItemText(m_pPanel, IDC_FISHEYE_COEF, "0.0");
    EXPECT_EQ(m_pPanel->m_dCoef, dCoef);
    m_driver.ClickButton(m_pPanel, IDOK);
    EXPECT_EQ(m_driver.Transcript().size(), 2u);
    EXPECT_EQ(UndoCount(), nUndo);
    EXPECT_EQ(ItemCount(), 3);
}

TEST_F(FisheyePanel, DensityRebuildsTheGridAndEnablesApplyWithoutARegion)
{
    m_driver.SetItemText(m_pPanel, IDC_FISHEYE_DENSITY, "1");
    EXPECT_FALSE(ApplyEnabled());
    m_driver.SetItemText(m_pPanel, IDC_FISHEYE_DENSITY, "2");
    EXPECT_TRUE(ApplyEnabled());
    // The four edges of the default lens square (0, 0) to (2, 2).
    ASSERT_EQ(m_pPanel->m_pGridGroup->GetCount(), 4);
    const CFRect grid = m_pPanel->m_pGridGroup->GetBoundRect(TRUE);
    EXPECT_NEAR(grid.right, 2, 1e-9);

    // The arrows: up adds one; down stops at two; the coefficient stops at 0.01.
    auto clickSpin = [this](int nID, bool bUp) {
        CWnd* pSpin = m_pPanel->GetDlgItem(nID);
        CRect rc;
        pSpin->GetClientRect(&rc);
        m_driver.Click(pSpin, CPoint(rc.CenterPoint().x, bUp ? rc.top + 2 : rc.bottom - 3));
        m_driver.Pump();
    };
    clickSpin(IDC_FISHEYE_DENSITY_SPIN, false);
    EXPECT_EQ(m_pPanel->m_nDensity, 2);
    clickSpin(IDC_FISHEYE_DENSITY_SPIN, true);
    EXPECT_EQ(m_pPanel->m_nDensity, 3);
    EXPECT_EQ(m_pPanel->m_pGridGroup->GetCount(), 6);
    m_pPanel->m_dCoef = 0.02;
    clickSpin(IDC_FISHEYE_COEF_SPIN, false);
    clickSpin(IDC_FISHEYE_COEF_SPIN, false);
    EXPECT_NEAR(m_pPanel->m_dCoef, 0.01, 1e-12);
}

TEST_F(FisheyePanel, RegionThatLeavesTheDrawingIsForgotten)
{
    CRectangle* pRegion = AddRegion();
    PickAt(kOnRegion);
    CPolyLine* pPath = AddPathAcross();
    // Erased: the panel no longer offers Apply for it.
    Select(pRegion);
    m_driver.SendCommand(m_pView, ID_ERASE);
    Select(pPath);
    m_pPanel->UpdateApplyButton();
    EXPECT_EQ(m_pPanel->m_pRegionItem, nullptr);
    EXPECT_FALSE(ApplyEnabled());
    // Back by Undo, picked again, and then replaced by an Apply of its own.
    m_doc.m_UndoManager.Undo();
    Drawing()->m_SelectedList.RemoveAllSelected();
    PickAt(kOnRegion);
    ASSERT_EQ(m_pPanel->m_pRegionItem, pRegion);
    Select(pRegion);
    m_driver.ClickButton(m_pPanel, IDOK);
    EXPECT_EQ(m_pPanel->m_pRegionItem, nullptr);
    Select(pPath);
    m_pPanel->UpdateApplyButton();
    EXPECT_FALSE(ApplyEnabled());
    // A later pick of the new object works as before.
    PickAt(kOnRegion);
    EXPECT_NE(m_pPanel->m_pRegionItem, nullptr);
    EXPECT_NE(m_pPanel->m_pRegionItem, pRegion);
}

TEST_F(FisheyePanel, PreviewShowsTheDeformedGridOnGrey)
{
    AddRegion();
    PickAt(kOnRegion);
    m_pPanel->Invalidate(TRUE);
    m_driver.Pump();
    const QImage image = m_driver.SurfaceImage(m_pPanel);
    CRect rc;
    m_pPanel->GetDlgItem(IDC_FISHEYE_PREVIEW)->GetWindowRect(&rc);
    m_pPanel->ScreenToClient(&rc);
    rc.DeflateRect(2, 2);
    int nGrey = 0, nDark = 0;
    for (int y = rc.top; y < rc.bottom; ++y) {
        for (int x = rc.left; x < rc.right; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == QColor(192, 192, 192))
                ++nGrey;
            else if (c.lightness() < 100)
                ++nDark;
        }
    }
    EXPECT_GT(nGrey, rc.Width() * rc.Height() / 4);
    EXPECT_GT(nDark, 4 * rc.Width());
}
