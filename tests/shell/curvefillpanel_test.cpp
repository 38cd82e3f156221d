// The Fill with Curves panel in the running program (F12): the fold-out preview and its zoom,
// the picks and what they reset, the density box and its arrows, Refresh on and off, Apply
// with its undo records, and picks that leave the drawing.
#include "Dudoviza/dialogs/curvefilldlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undokinds.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "outside/general/colorstruct.h"
#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/cursor.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/spinbutton.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/programtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// The ring covers x 180 to 420 and y 280 to 520, well away from the unit at y 700 to 710, so a
// click on one cannot hit the other.
const CFPoint kRingCentre(300, 400);
constexpr double kOuterRadius = 120;
constexpr double kInnerRadius = 70;
// A point on the unit's first segment and on the ring's outer outline.
const CFPoint kOnUnit(55, 705);
// This is the vertex at angle 0, (420, 400). The outline is a polygon, so a point at the outer
// radius between two vertices would lie off its straight sides.
const CFPoint kOnRing(kRingCentre.x + kOuterRadius, kRingCentre.y);

class CurveFillPanel : public programtest::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(Start());
        m_pView = dynamic_cast<COrvantaView*>(Frame()->MDIGetActive()->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        m_pAll = m_pView->GetDocument()->GetCurAllLayer();
        // The command is available before the fixture has drawn or selected anything, since the
        // items are picked from the panel itself.
        EXPECT_TRUE(Driver().UpdateCommand(m_pView, ID_FILL_CURVES).bEnabled);
        OpenPanel();
    }
    // The panel is looked up again on every call, so a test that has closed it can call this to go
    // on with the reopened one.
    void OpenPanel()
    {
        Driver().SendCommand(m_pView, ID_FILL_CURVES);
        Driver().Pump();
        m_pPanel = dynamic_cast<CCurveFillDlg*>(m_pView->GetPanel(PANEL_CURVEFILL));
        ASSERT_NE(m_pPanel, nullptr);
        ASSERT_NE(m_pPanel->GetSafeHwnd(), nullptr);
    }
    // A ring of two concentric sixteen-sided outlines, one path of two figures.
    CPolyLine* AddRing()
    {
        auto* p = new CPolyLine;
        for (double r : {kOuterRadius, kInnerRadius}) {
            // Each figure takes 17 points: k = 0 starts it, and k = 16, back at the full angle,
            // closes it. For the outer radius k = 4 gives (300, 520). The second radius begins
            // with its own PL_MOVETO, which keeps both figures in one path.
            for (int k = 0; k <= 16; ++k) {
                const double a = 2 * std::numbers::pi * k / 16;
                const CFPoint point(kRingCentre.x + r * std::cos(a), kRingCentre.y + r * std::sin(a));
                p->m_PointList.AddTail(CPLPoint(point, k == 0 ? PL_MOVETO : k == 16 ? PL_CLOSEFIGURE : PL_LINETO));
            }
        }
        m_pAll->AddItem(p);
        return p;
    }
    // A zigzag stroke from left to right, 40 points long.
    CPolyLine* AddUnit()
    {
        auto* p = new CPolyLine;
        const CFPoint points[] = {CFPoint(50, 700), CFPoint(60, 710), CFPoint(70, 700), CFPoint(80, 710),
                                  CFPoint(90, 700)};
        // Only the first point is a move and no point closes the figure, so the stroke stays open.
        int nKind = PL_MOVETO;
        for (const CFPoint& point : points) {
            p->m_PointList.AddTail(CPLPoint(point, nKind));
            nKind = PL_LINETO;
        }
        m_pAll->AddItem(p);
        return p;
    }
    // The click is queued before the button is pressed because the button starts a pick that ends
    // with a click in the view. The point is in drawing coordinates and is converted when the
    // queued click runs, so it fits the view's zoom at that moment.
    void PickAt(UINT nButton, CFPoint point)
    {
        Driver().Later([this, point] { Driver().Click(m_pView, m_pView->DocToClient(point)); });
        Driver().ClickButton(m_pPanel, nButton);
    }
    // The ring is added before the unit, so the unit directly follows it in the layer. Tests use
    // this: when the item after the ring is no longer the unit, a fill has been inserted between
    // them.
    void PickBoth()
    {
        m_pRing = AddRing();
        m_pUnit = AddUnit();
        PickAt(IDC_CURVEFILL_UNIT, kOnUnit);
        PickAt(IDC_CURVEFILL_REGION, kOnRing);
        ASSERT_EQ(m_pPanel->m_pUnit, m_pUnit);
        ASSERT_EQ(m_pPanel->m_pDomain, m_pRing);
    }
    int PanelWidth() const
    {
        CRect rc;
        m_pPanel->GetWindowRect(&rc);
        return rc.Width();
    }
    // Measures a control's right edge from the left edge of the panel's window. Both rectangles
    // are in screen coordinates, so the result can be compared directly with PanelWidth.
    int EdgeOf(int nID) const
    {
        CRect rcPanel, rc;
        m_pPanel->GetWindowRect(&rcPanel);
        m_pPanel->GetDlgItem(nID)->GetWindowRect(&rc);
        return rc.right - rcPanel.left;
    }
    // Clicks two pixel rows in from the top or bottom edge. The bottom of a rectangle is
    // exclusive, hence the 3: at a height of 20 the rows are 0 to 19, and the clicks land on 2 and
    // 17.
    void ClickSpin(bool bUp)
    {
        CWnd* pSpin = m_pPanel->GetDlgItem(IDC_CURVEFILL_DENSITY_SPIN);
        CRect rc;
        pSpin->GetClientRect(&rc);
        Driver().Click(pSpin, CPoint(rc.CenterPoint().x, bUp ? rc.top + 2 : rc.bottom - 3));
        Driver().Pump();
    }
    // Reads the box itself, so a test can check that the shown text and m_nDensity agree.
    CString DensityText() { return Driver().GetItemText(m_pPanel, IDC_CURVEFILL_DENSITY); }
    // The item that follows pItem in its layer, or null.
    CGItem* ItemAfter(CGItem* pItem)
    {
        CGraphes& list = m_pAll->m_pCurLayer->m_Graphes;
        POSITION pos = list.FindItem(pItem);
        if (pos == nullptr)
            return nullptr;
        // GetNext moves pos past pItem and leaves it null at the end of the list, so null is
        // returned for the last item as well as for one not in the layer.
        list.m_ItemList.GetNext(pos);
        return pos != nullptr ? list.m_ItemList.GetAt(pos).m_pItem : nullptr;
    }
    CUndoManager& Undo() { return m_pView->GetDocument()->m_UndoManager; }
    // The Preview bar's triangle: its tallest black column is its base, on the side away from
    // where it points. TRUE when it points right.
    bool BarPointsRight()
    {
        const QImage image = Driver().SurfaceImage(m_pPanel->GetDlgItem(IDC_CURVEFILL_PREVIEWBAR));
        int nBestX = -1, nBest = 0;
        for (int x = 0; x < image.width(); ++x) {
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                n += image.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
            // The strict comparison keeps the leftmost of equally tall columns.
            if (n > nBest) {
                nBest = n;
                nBestX = x;
            }
        }
        // Fewer than five black pixels in the best column means no triangle was drawn, and the
        // direction would mean nothing.
        EXPECT_GT(nBest, 4);
        // In an image 12 pixels wide, a base at column 3 is in the left half (3 < 6), so the tip
        // is to the right.
        return nBestX < image.width() / 2;
    }

    COrvantaView* m_pView = nullptr;
    CAllLayer* m_pAll = nullptr;
    CCurveFillDlg* m_pPanel = nullptr;
    CPolyLine* m_pRing = nullptr;
    CPolyLine* m_pUnit = nullptr;
};

} // namespace

TEST_F(CurveFillPanel, OpensFoldedInAndTheBarFoldsThePreviewOutAndIn)
{
    EXPECT_FALSE(m_pPanel->m_bExpanded);
    // The two edge controls act as markers: the right edge of one gives the narrow width, that of
    // the other the wide width. The loop below checks that they stay invisible.
    EXPECT_EQ(PanelWidth(), EdgeOf(IDC_CURVEFILL_NARROWEDGE));
    for (int nID : {IDC_CURVEFILL_PREVIEW, IDC_CURVEFILL_WIDEEDGE, IDC_CURVEFILL_NARROWEDGE, IDC_CURVEFILL_SETUP})
        EXPECT_FALSE(m_pPanel->GetDlgItem(nID)->IsWindowVisible()) << nID;
    const int nNarrow = PanelWidth();
    EXPECT_TRUE(BarPointsRight());

    Driver().ClickButton(m_pPanel, IDC_CURVEFILL_PREVIEWBAR);
    EXPECT_TRUE(m_pPanel->m_bExpanded);
    EXPECT_EQ(PanelWidth(), EdgeOf(IDC_CURVEFILL_WIDEEDGE));
    EXPECT_GT(PanelWidth(), nNarrow);
    EXPECT_FALSE(BarPointsRight());
    Driver().ClickButton(m_pPanel, IDC_CURVEFILL_PREVIEWBAR);
    EXPECT_FALSE(m_pPanel->m_bExpanded);
    EXPECT_EQ(PanelWidth(), nNarrow);
    EXPECT_TRUE(BarPointsRight());
}

TEST_F(CurveFillPanel, RollingUpFoldsInAndRollingDownFoldsOutAgain)
{
    Driver().ClickButton(m_pPanel, IDC_CURVEFILL_PREVIEWBAR);
    const int nWide = PanelWidth();
    // The roll button sits by the right edge, which moves as the panel folds.
    const auto clickRoll = [this] {
        CRect rcClose, rcRoll, rcPin;
        m_pPanel->GetButtonSlots(rcClose, rcRoll, rcPin);
        Driver().Click(m_pPanel, rcRoll.CenterPoint());
        Driver().Pump();
    };
    clickRoll();
    ASSERT_TRUE(m_pPanel->IsRolledUp());
    EXPECT_EQ(PanelWidth(), EdgeOf(IDC_CURVEFILL_NARROWEDGE));
    // Rolling up narrows the window but leaves the flag set, and so rolling down knows to restore
    // the wide form.
    EXPECT_TRUE(m_pPanel->m_bExpanded);
    clickRoll();
    ASSERT_FALSE(m_pPanel->IsRolledUp());
    EXPECT_EQ(PanelWidth(), nWide);
    EXPECT_TRUE(m_pPanel->m_bExpanded);
}

TEST_F(CurveFillPanel, PicksResetTheirOptionsAndScaleThePreview)
{
    m_pRing = AddRing();
    m_pUnit = AddUnit();
    // Each option is first moved away from the value a pick gives it, otherwise the resets below
    // could not be seen. Simple Joint starts checked, so one click clears it, while Smooth and
    // Auto Rotation start clear.
    Driver().SetItemText(m_pPanel, IDC_CURVEFILL_DENSITY, "5");
    Driver().ClickButton(m_pPanel, IDC_CURVEFILL_SIMPLEJOINT);
    Driver().ClickButton(m_pPanel, IDC_CURVEFILL_SMOOTH);
    Driver().ClickButton(m_pPanel, IDC_CURVEFILL_AUTOROTATE);
    ASSERT_EQ(m_pPanel->m_nDensity, 5U);
    ASSERT_FALSE(m_pPanel->m_bSimpleJoint);

    PickAt(IDC_CURVEFILL_UNIT, kOnUnit);
    EXPECT_EQ(m_pPanel->m_pUnit, m_pUnit);
    // The unit's pick resets density and Simple Joint, and both the stored values and the controls
    // have to show it.
    EXPECT_EQ(m_pPanel->m_nDensity, 1U);
    EXPECT_EQ(DensityText(), "1");
    EXPECT_TRUE(m_pPanel->m_bSimpleJoint);
    EXPECT_EQ(Driver().GetCheck(m_pPanel, IDC_CURVEFILL_SIMPLEJOINT), BST_CHECKED);
    // Smooth and Auto Rotation belong to the region.
    EXPECT_TRUE(m_pPanel->m_bSmooth);
    // A unit without a region leaves nothing to compute, so no fill is pending yet.
    EXPECT_FALSE(m_pPanel->m_bDirty);

    PickAt(IDC_CURVEFILL_REGION, kOnRing);
    EXPECT_EQ(m_pPanel->m_pDomain, m_pRing);
    EXPECT_FALSE(m_pPanel->m_bSmooth);
    EXPECT_FALSE(m_pPanel->m_bAutoRotate);
    EXPECT_EQ(Driver().GetCheck(m_pPanel, IDC_CURVEFILL_SMOOTH), BST_UNCHECKED);
    EXPECT_EQ(Driver().GetCheck(m_pPanel, IDC_CURVEFILL_AUTOROTATE), BST_UNCHECKED);
    // The ring's larger side (its width with the line) spans the preview less 9 pixels.
    const CFRect bounds = m_pRing->GetBoundRect(FALSE);
    // Bounds 240 wide in a preview 249 pixels wide would give a zoom of (249 - 9) / 240 = 1.
    EXPECT_NEAR(m_pPanel->m_dPreviewZoom, (m_pPanel->PreviewRect().Width() - 9) / bounds.Width(), 1e-9);
    EXPECT_NEAR(m_pPanel->m_ptPreviewCentre.x, kRingCentre.x, 1e-6);
    EXPECT_NEAR(m_pPanel->m_ptPreviewCentre.y, kRingCentre.y, 1e-6);
    // Refresh is off: the fill waits.
    EXPECT_TRUE(m_pPanel->m_bDirty);
    EXPECT_EQ(m_pPanel->m_pResult, nullptr);

    // A pick given up changes nothing.
    Driver().Later([this] { Driver().KeyDown(m_pView, VK_ESCAPE); });
    // Escape was queued first, since it has to reach the view while the pick is running.
    Driver().ClickButton(m_pPanel, IDC_CURVEFILL_UNIT);
    EXPECT_EQ(m_pPanel->m_pUnit, m_pUnit);
}

TEST_F(CurveFillPanel, DensityStaysWithinItsRange)
{
    // Sets a known good value for the refused entries to fall back to.
    Driver().SetItemText(m_pPanel, IDC_CURVEFILL_DENSITY, "7");
    ASSERT_EQ(m_pPanel->m_nDensity, 7U);
    // 0 and values past the range are refused by the data check and the last value returns.
    for (const char* pszTyped : {"0", "1001"}) {
        SCOPED_TRACE(pszTyped);
        // The refusal shows a message box while the text is being set, so its answer must be ready
        // beforehand. 0 and 1001 are the nearest values outside the accepted 1 to 1000.
        Driver().AnswerMessageBox(IDOK);
        Driver().SetItemText(m_pPanel, IDC_CURVEFILL_DENSITY, pszTyped);
        EXPECT_EQ(m_pPanel->m_nDensity, 7U);
        EXPECT_EQ(DensityText(), "7");
    }

    ClickSpin(true);
    EXPECT_EQ(m_pPanel->m_nDensity, 8U);
    EXPECT_EQ(DensityText(), "8");
    ClickSpin(false);
    EXPECT_EQ(m_pPanel->m_nDensity, 7U);

    // At either end the arrow leaves the value alone: it neither wraps round nor steps outside the
    // range.
    Driver().SetItemText(m_pPanel, IDC_CURVEFILL_DENSITY, "1");
    ClickSpin(false);
    EXPECT_EQ(m_pPanel->m_nDensity, 1U);
    EXPECT_EQ(DensityText(), "1");
    Driver().SetItemText(m_pPanel, IDC_CURVEFILL_DENSITY, "1000");
    ClickSpin(true);
    EXPECT_EQ(m_pPanel->m_nDensity, 1000U);
    EXPECT_EQ(DensityText(), "1000");
}

TEST_F(CurveFillPanel, WithRefreshOffChangesWaitForTheFoldOut)
{
    PickBoth();
    // The panel opens with Refresh off, so an option change only marks the result as stale.
    Driver().ClickButton(m_pPanel, IDC_CURVEFILL_SMOOTH);
    EXPECT_TRUE(m_pPanel->m_bDirty);
    EXPECT_EQ(m_pPanel->m_pResult, nullptr);

    // Folding the preview out computes the waiting fill, which clears the mark.
    Driver().ClickButton(m_pPanel, IDC_CURVEFILL_PREVIEWBAR);
    EXPECT_FALSE(m_pPanel->m_bDirty);
    ASSERT_NE(m_pPanel->m_pResult, nullptr);
    // The preview shows the ring and the fill on grey.
    const QImage image = Driver().SurfaceImage(m_pPanel);
    const CRect rc = m_pPanel->PreviewRect();
    // The background's grey level of 192 is above the limit of 100, so only the drawn lines are
    // counted.
    int nDark = 0;
    for (int y = rc.top; y < rc.bottom; ++y) {
        for (int x = rc.left; x < rc.right; ++x)
            nDark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    }
    EXPECT_GT(nDark, 100);
    // The round ring leaves the corners of the preview free, so a pixel just inside one must still
    // be background.
    EXPECT_EQ(image.pixel(rc.left + 1, rc.top + 1), qRgb(192, 192, 192));
}

TEST_F(CurveFillPanel, WithRefreshOnEveryDensityChangeRecomputes)
{
    PickBoth();
    Driver().ClickButton(m_pPanel, IDC_CURVEFILL_REFRESH);
    ASSERT_TRUE(m_pPanel->m_bRefresh);
    // Switching Refresh on with a stale result computes it.
    EXPECT_FALSE(m_pPanel->m_bDirty);
    CGItem* pFirst = m_pPanel->m_pResult;
    ASSERT_NE(pFirst, nullptr);

    // Entering 2 and then 23 follows the way a user types 23, with a change after each digit. The
    // old result's pointer is only compared, not followed, because the object may be gone by then.
    for (const char* pszTyped : {"2", "23"}) {
        SCOPED_TRACE(pszTyped);
        const CGItem* pBefore = m_pPanel->m_pResult;
        Driver().SetItemText(m_pPanel, IDC_CURVEFILL_DENSITY, pszTyped);
        EXPECT_NE(m_pPanel->m_pResult, pBefore);
        EXPECT_NE(m_pPanel->m_pResult, nullptr);
        EXPECT_FALSE(m_pPanel->m_bDirty);
    }
    EXPECT_EQ(m_pPanel->m_nDensity, 23U);
    // The prepared stripe holds the copies: one stroke 23 units long.
    ASSERT_NE(m_pPanel->m_pPreparedUnit, nullptr);
    // 23 copies of a unit 40 wide give 920, so the copies are joined end to end with no gaps.
    EXPECT_NEAR(m_pPanel->m_pPreparedUnit->GetBoundRect(TRUE).Width(), 23 * 40.0, 1e-6);
}

TEST_F(CurveFillPanel, ClicksInThePreviewZoomAboutTheClickedPoint)
{
    PickBoth();
    Driver().ClickButton(m_pPanel, IDC_CURVEFILL_PREVIEWBAR);
    const CRect rc = m_pPanel->PreviewRect();
    // The point is off the centre by 20 across and 10 up, so that recentring on it gives a visible
    // change.
    const CPoint point = rc.CenterPoint() + CPoint(20, -10);
    struct Case {
        const char* pszName;
        bool bRight;
        UINT nFlags;
        double dFactor;
    };
    for (const Case& c : {Case{"left", false, 0, 2.0}, Case{"shift+left", false, MK_SHIFT, 0.5},
                          Case{"right", true, 0, 0.5}}) {
        SCOPED_TRACE(c.pszName);
        // The zoom carries over between cases, so each is measured against the value just before
        // it: after factors of 2, 0.5 and 0.5 the preview ends at half its starting zoom.
        const double dZoom = m_pPanel->m_dPreviewZoom;
        // The drawing point must be taken before the click, since the click changes the mapping
        // from pixels to drawing coordinates.
        const CFPoint expected = m_pPanel->PreviewToDoc(point);
        if (c.bRight) {
            Driver().RButtonDown(m_pPanel, point, c.nFlags);
            Driver().RButtonUp(m_pPanel, point, c.nFlags);
        } else {
            Driver().Click(m_pPanel, point, c.nFlags);
        }
        EXPECT_NEAR(m_pPanel->m_dPreviewZoom, dZoom * c.dFactor, 1e-12);
        EXPECT_NEAR(m_pPanel->m_ptPreviewCentre.x, expected.x, 1e-9);
        EXPECT_NEAR(m_pPanel->m_ptPreviewCentre.y, expected.y, 1e-9);
        // The clicked point is now shown at the preview's centre.
        const CFPoint centre = m_pPanel->PreviewToDoc(rc.CenterPoint());
        EXPECT_NEAR(centre.x, expected.x, 1e-9);
    }
    // Outside the preview nothing zooms.
    const double dZoom = m_pPanel->m_dPreviewZoom;
    // This point is 30 pixels left of the preview. The zoom must not be touched at all, so it is
    // compared exactly.
    Driver().Click(m_pPanel, CPoint(rc.left - 30, rc.top + 5));
    EXPECT_EQ(m_pPanel->m_dPreviewZoom, dZoom);
}

TEST_F(CurveFillPanel, TwoAppliesInsertTwoRecordedFillsAfterTheRegion)
{
    PickBoth();
    // Later counts are taken relative to this one, so records already in the list do not matter.
    const INT_PTR nRecords = Undo().m_UndoList.GetCount();
    Driver().ClickButton(m_pPanel, IDOK);
    CGItem* pFirst = ItemAfter(m_pRing);
    ASSERT_NE(pFirst, nullptr);
    // The unit used to follow the ring, so a different neighbour shows that the fill went in
    // directly after the region.
    ASSERT_NE(pFirst, m_pUnit);
    // The panel is pinned: it stays, keeping its picks and a copy of the result.
    ASSERT_NE(m_pPanel->GetSafeHwnd(), nullptr);
    ASSERT_NE(m_pPanel->m_pResult, nullptr);
    // The panel's result and the inserted fill must be separate objects, otherwise a second Apply
    // would put the same object into the layer twice.
    EXPECT_NE(m_pPanel->m_pResult, pFirst);

    Driver().ClickButton(m_pPanel, IDOK);
    CGItem* pSecond = ItemAfter(m_pRing);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_NE(pSecond, pFirst);
    // Each fill goes in right behind the region, so the later one comes first: ring, second fill,
    // first fill, unit.
    EXPECT_EQ(ItemAfter(pSecond), pFirst);
    EXPECT_EQ(pSecond->GetBoundRect(TRUE).left, pFirst->GetBoundRect(TRUE).left);

    ASSERT_EQ(Undo().m_UndoList.GetCount(), nRecords + 2);
    EXPECT_EQ(Undo().m_UndoList.GetTail()->m_nKind, UNDO_CURVEFILL);
    // FindIndex counts from zero, so index nRecords is the first of the two new records and the
    // tail is the second.
    EXPECT_EQ(Undo().m_UndoList.GetAt(Undo().m_UndoList.FindIndex(nRecords))->m_nKind, UNDO_CURVEFILL);
    ASSERT_EQ(GetUndoKindName(UNDO_CURVEFILL), "Filling with curves");
    // The menu text is built around the kind's name, so a change to that name shows up here too.
    EXPECT_EQ(Driver().UpdateCommand(m_pView, ID_EDIT_UNDO).strText, "&Undo Filling with curves(&U)\tCtrl+Z");
    Driver().SendCommand(m_pView, ID_EDIT_UNDO);
    EXPECT_EQ(m_pAll->m_pCurLayer->m_Graphes.FindItem(pSecond), nullptr);
    // The fill's own record concerns neither pick.
    EXPECT_EQ(m_pPanel->m_pDomain, m_pRing);
    EXPECT_EQ(m_pPanel->m_pUnit, m_pUnit);
}

// The region moved after the fill was made (a move tells the panel nothing): Apply fills the
// region where it stands.
TEST_F(CurveFillPanel, ApplyAfterTheRegionMovedFillsItWhereItStands)
{
    PickBoth();
    // Folding the preview out makes a result at the old position, so Apply starts out holding a
    // fill that no longer fits the region.
    Driver().ClickButton(m_pPanel, IDC_CURVEFILL_PREVIEWBAR);
    ASSERT_NE(m_pPanel->m_pResult, nullptr);
    m_pView->m_bViewActive = 1;
    m_pView->AddToSelection(CGExtItem(m_pRing));
    const double dLeftBefore = m_pRing->GetBoundRect(FALSE).left;
    for (int i = 0; i < 3; ++i) {
        Driver().KeyDown(m_pView, VK_RIGHT, 1, MK_SHIFT);
        Driver().KeyUp(m_pView, VK_RIGHT, MK_SHIFT);
    }
    const CFRect ring = m_pRing->GetBoundRect(FALSE);
    // Three presses with Shift move the ring by 36 each, 108 in all. The test needs this shift to
    // be much larger than the tolerance used below.
    ASSERT_NEAR(ring.left - dLeftBefore, 108, 1e-6);
    platform::ui::ClickButtonWithMouse(Driver(), m_pPanel, IDOK);
    CGItem* pFill = ItemAfter(m_pRing);
    ASSERT_NE(pFill, nullptr);
    ASSERT_NE(pFill, m_pUnit);
    const CFRect fill = pFill->GetBoundRect(FALSE);
    // The tolerance is far below the shift of 108, so a fill left at the old place would fail both
    // the left edge check and the centre check.
    const double slack = 10;
    EXPECT_GE(fill.left, ring.left - slack);
    EXPECT_LE(fill.right, ring.right + slack);
    EXPECT_NEAR((fill.left + fill.right) / 2, (ring.left + ring.right) / 2, slack);
    EXPECT_NEAR((fill.top + fill.bottom) / 2, (ring.top + ring.bottom) / 2, slack);
}

TEST_F(CurveFillPanel, PicksThatLeaveTheDrawingAreForgotten)
{
    // The region is made as the user makes it: one creation record.
    PickBoth();
    // AddRing puts the ring into the layer without a record, so the record of its creation is made
    // by hand to give Undo something to take back.
    auto* pRecord = new CUndoCreateParam;
    pRecord->m_AffectedList.AddTail(m_pRing);
    Undo().AddUndo(pRecord);
    EXPECT_EQ(m_pPanel->m_pDomain, m_pRing);

    // Undo takes the ring out of the layer, and the panel must drop its pointer to it. The unit is
    // not part of the record, so that pick stays.
    Driver().SendCommand(m_pView, ID_EDIT_UNDO);
    EXPECT_EQ(m_pPanel->m_pDomain, nullptr);
    EXPECT_EQ(m_pPanel->m_pUnit, m_pUnit);
    // Nothing can be filled until a region is picked again.
    Driver().ClickButton(m_pPanel, IDC_CURVEFILL_PREVIEWBAR);
    EXPECT_EQ(m_pPanel->m_pResult, nullptr);
    const INT_PTR nRecords = Undo().m_UndoList.GetCount();
    // Without a region Apply does nothing, and it must not leave an empty record behind.
    Driver().ClickButton(m_pPanel, IDOK);
    EXPECT_EQ(Undo().m_UndoList.GetCount(), nRecords);

    // Erasing the unit goes the same way, its stripe with it.
    Driver().SetItemText(m_pPanel, IDC_CURVEFILL_DENSITY, "3");
    // No fill is computed while the region is missing, so the stripe is prepared by a direct call
    // to have something to lose.
    m_pPanel->PrepareUnit();
    ASSERT_NE(m_pPanel->m_pPreparedUnit, nullptr);
    m_pView->AddToSelection(CGExtItem(m_pUnit));
    Driver().SendCommand(m_pView, ID_ERASE);
    EXPECT_EQ(m_pPanel->m_pUnit, nullptr);
    EXPECT_EQ(m_pPanel->m_pPreparedUnit, nullptr);
}

TEST_F(CurveFillPanel, ApplyAfterTheRegionLeftUnseenInsertsNothingAndSaysWhy)
{
    PickBoth();
    Driver().ClickButton(m_pPanel, IDC_CURVEFILL_PREVIEWBAR);
    ASSERT_NE(m_pPanel->m_pResult, nullptr);
    // Unpinned, Apply closes the panel; its picks stay while the drawing changes unseen.
    m_pPanel->m_bPinned = FALSE;
    Driver().ClickButton(m_pPanel, IDOK);
    // Closing destroys the window but not the panel object, so its picks can still be read and
    // survive until it is reopened.
    ASSERT_EQ(m_pPanel->GetSafeHwnd(), nullptr);
    ASSERT_NE(m_pPanel->m_pDomain, nullptr);
    // The items are taken straight out of the layer without a command or undo record, so the panel
    // gets no word of it. RemoveItem does not delete them, and the panel's pointers stay valid
    // until Apply looks them up.
    m_pAll->m_pCurLayer->m_Graphes.RemoveItem(m_pRing);
    m_pAll->m_pCurLayer->m_Graphes.RemoveItem(m_pUnit);

    OpenPanel();
    const INT_PTR nItems = m_pAll->m_pCurLayer->m_Graphes.m_ItemList.GetCount();
    // Clearing the transcript ties its last entry to this Apply. The answer is set before the
    // click because the message box appears during it.
    Driver().ClearTranscript();
    Driver().AnswerMessageBox(IDOK);
    Driver().ClickButton(m_pPanel, IDOK);
    EXPECT_EQ(m_pAll->m_pCurLayer->m_Graphes.m_ItemList.GetCount(), nItems);
    ASSERT_FALSE(Driver().Transcript().empty());
    EXPECT_EQ(Driver().Transcript().back().strText, kCurveFillRegionGoneText);
    // Both picks are dropped, although the message speaks of the region only.
    EXPECT_EQ(m_pPanel->m_pDomain, nullptr);
    EXPECT_EQ(m_pPanel->m_pUnit, nullptr);
    // No layer holds these items any longer, so the test deletes them, and only after the panel
    // has let go of both.
    delete m_pRing;
    delete m_pUnit;
}

TEST_F(CurveFillPanel, AColouredGroupUnitGivesAPathPerColourAroundTheRing)
{
    m_pRing = AddRing();
    auto* pGroup = new CGroupItem;
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 0, 255)};
    for (int k = 0; k < 2; ++k) {
        auto* p = new CPolyLine;
        // The strokes lie at y 700 to 703 and 706 to 709, so they do not touch and a click can hit
        // just one.
        const double y = 700 + 6 * k;
        p->m_PointList.AddTail(CPLPoint(CFPoint(50, y), PL_MOVETO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(70, y + 3), PL_LINETO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(90, y), PL_LINETO));
        SetColorRGB(&p->m_LineCharacter.m_Color, "", GetRValue(colours[k]), GetGValue(colours[k]),
                    GetBValue(colours[k]));
        pGroup->AddItem(CGExtItem(p));
    }
    m_pAll->AddItem(pGroup);
    // The point is halfway along the first stroke's first segment, from (50, 700) to (70, 703).
    // Clicking one child picks the whole group.
    PickAt(IDC_CURVEFILL_UNIT, CFPoint(60, 701.5));
    PickAt(IDC_CURVEFILL_REGION, kOnRing);
    ASSERT_EQ(m_pPanel->m_pUnit, pGroup);
    Driver().SetItemText(m_pPanel, IDC_CURVEFILL_DENSITY, "3");
    Driver().ClickButton(m_pPanel, IDOK);

    auto* pResult = dynamic_cast<CGroupItem*>(ItemAfter(m_pRing));
    ASSERT_NE(pResult, nullptr);
    // The density of 3 does not multiply the children: the copies of each stroke are joined into
    // one path, giving two paths for two colours.
    ASSERT_EQ(pResult->GetCount(), 2);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        CGItem* pPath = pResult->GetItemAt(pResult->FindChildIndex(k)).m_pItem;
        // The paths keep the order of the strokes in the unit, so child k carries colour k.
        EXPECT_EQ(GetColorRGB(&pPath->m_LineCharacter.m_Color), colours[k]);
        // Each stroke goes all the way round: the loop reaches the ring's far sides.
        const CFRect bounds = pPath->GetBoundRect(TRUE);
        // The width must exceed the hole's 140 yet stay within the ring's 240, with a small
        // allowance for rounding.
        EXPECT_GT(bounds.Width(), 2 * kInnerRadius);
        EXPECT_LT(bounds.Width(), 2 * kOuterRadius + 1e-6);
    }
}

TEST_F(CurveFillPanel, TheZoomCursorFollowsShiftOverThePreview)
{
    Driver().ClickButton(m_pPanel, IDC_CURVEFILL_PREVIEWBAR);
    CPoint point = m_pPanel->PreviewRect().CenterPoint();
    // SetCursorPos takes screen coordinates, whereas PreviewRect is relative to the panel.
    m_pPanel->ClientToScreen(&point);
    SetCursorPos(point.x, point.y);
    const auto cursorId = [] { return platform::ui::GetCursorResourceId(GetCursor()); };
    const WPARAM hWnd = reinterpret_cast<WPARAM>(m_pPanel->m_hWnd);
    // The message is sent by hand, with the hit code in the low word and the mouse message in the
    // high word. A nonzero return means the panel chose the cursor itself.
    EXPECT_TRUE(m_pPanel->SendMessage(WM_SETCURSOR, hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(cursorId(), kCursorZoomIn);
    // Shift changes it at once, without a mouse move.
    Driver().KeyDown(m_pPanel, VK_SHIFT);
    EXPECT_EQ(cursorId(), kCursorZoomOut);
    // Releasing Shift must bring the first cursor back, again with the pointer at rest.
    Driver().KeyUp(m_pPanel, VK_SHIFT);
    EXPECT_EQ(cursorId(), kCursorZoomIn);
}
