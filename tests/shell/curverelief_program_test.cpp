// The Relief with Curves command in the running program: the panel opens over a selection
// with its remembered settings, picks the shade in the view, and Apply puts the relieved shade
// in place of the outlines and the shade object as one undo step.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/generators/curvereliefdlg.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/core/profile.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/programtest.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace {

CPolyLine* ReliefPath(std::initializer_list<CPLPoint> points)
{
    auto* p = new CPolyLine;
    for (const CPLPoint& pt : points)
        p->m_PointList.AddTail(pt);
    p->InvalidateBounds();
    return p;
}

CPolyLine* ReliefSquare(double x0, double y0, double size)
{
    return ReliefPath({CPLPoint(CFPoint(x0, y0), PL_MOVETO), CPLPoint(CFPoint(x0 + size, y0), PL_LINETO),
                 CPLPoint(CFPoint(x0 + size, y0 + size), PL_LINETO), CPLPoint(CFPoint(x0, y0 + size), PL_LINETO),
                 CPLPoint(CFPoint(x0, y0), PL_CLOSEFIGURE)});
}

CPolyLine* ReliefLine(double y)
{
    return ReliefPath({CPLPoint(CFPoint(100, y), PL_MOVETO), CPLPoint(CFPoint(500, y), PL_LINETO)});
}

class CurveReliefProgram : public programtest::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(Start());
        CMDIChildWnd* pChild = Frame()->MDIGetActive();
        m_pView = pChild != nullptr ? dynamic_cast<COrvantaView*>(pChild->GetActiveView()) : nullptr;
        ASSERT_NE(m_pView, nullptr);
    }
    void TearDown() override
    {
        if (m_pView != nullptr)
            m_pView->GetDocument()->SetModifiedFlag(FALSE);
        ProgramTest::TearDown();
    }
    CAllLayer* Drawing() { return m_pView->GetDocument()->GetCurAllLayer(); }
    int ItemCount() { return static_cast<int>(Drawing()->m_pCurLayer->m_Graphes.m_ItemList.GetCount()); }
    // The outline selected and the shade (two level lines across it) beside it, unselected.
    void MakeScene()
    {
        m_pOutline = ReliefSquare(200, 200, 200);
        Drawing()->AddItem(m_pOutline);
        Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(m_pOutline));
        auto* pShade = new CGroupItem;
        pShade->AddItem(CGExtItem(ReliefLine(260)));
        pShade->AddItem(CGExtItem(ReliefLine(340)));
        m_pShade = pShade;
        Drawing()->AddItem(m_pShade);
        m_pView->SendMessage(kPanelRefreshMessage);
    }
    CCurveReliefDlg* OpenPanel()
    {
        if (!Driver().ChooseMenuCommand(Frame(), ID_RELIEF_CURVES))
            return nullptr;
        auto* pPanel = dynamic_cast<CCurveReliefDlg*>(m_pView->GetPanel(PANEL_CURVERELIEF));
        return pPanel != nullptr && pPanel->GetSafeHwnd() != nullptr ? pPanel : nullptr;
    }
    // Shade: the user clicks the lower shade line in the view.
    void PickShade(CCurveReliefDlg* pPanel)
    {
        Driver().Later([this] { Driver().Click(m_pView, m_pView->DocToClient(CFPoint(150, 260))); });
        Driver().ClickButton(pPanel, IDC_RELIEF_SHADE);
    }
    // The view's picture of the current state drawn from scratch.
    QImage Repainted()
    {
        m_pView->Invalidate(TRUE);
        Driver().Pump();
        return Driver().SurfaceImage(m_pView);
    }
    int CurrentUndoKind()
    {
        CUndoManager& manager = m_pView->GetDocument()->GetUndoManager();
        return manager.m_posCurrent != nullptr ? manager.m_UndoList.GetAt(manager.m_posCurrent)->m_nKind : -1;
    }

    COrvantaView* m_pView = nullptr;
    CGItem* m_pOutline = nullptr;
    CGItem* m_pShade = nullptr;
};

} // namespace

TEST_F(CurveReliefProgram, OpensOverASelectionWithTheDefaultSettings)
{
    EXPECT_FALSE(Driver().UpdateCommand(m_pView, ID_RELIEF_CURVES).bEnabled);
    MakeScene();
    EXPECT_TRUE(Driver().UpdateCommand(m_pView, ID_RELIEF_CURVES).bEnabled);
    CCurveReliefDlg* pPanel = OpenPanel();
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pPanel->m_nLastUnitIndex, 1);
    EXPECT_EQ(platform::ui::GetCurSel(pPanel, IDC_RELIEF_UNIT), 1);
    EXPECT_DOUBLE_EQ(pPanel->m_dHeight, 4.5);
    EXPECT_TRUE(pPanel->m_bRadioSystem);
    EXPECT_FALSE(platform::ui::IsItemEnabled(pPanel, IDC_RELIEF_ANGLE));
    EXPECT_DOUBLE_EQ(pPanel->m_fDirection, 45.0);
    CCurveReliefParams params;
    ASSERT_TRUE(pPanel->GetReliefParams(params));
    EXPECT_EQ(params.nSlope1, 75);
    EXPECT_EQ(params.nSlope2, 75);
    EXPECT_FALSE(pPanel->m_bExpanded);
    EXPECT_EQ(Driver().GetItemText(pPanel, IDC_RELIEF_EXPAND), ">>");
    EXPECT_FALSE(platform::ui::IsItemEnabled(pPanel, IDOK));
}

TEST_F(CurveReliefProgram, ADamagedSectionGivesEveryDefault)
{
    // Reading stops at the missing key: the stored unit and height are not used either.
    platform::AppProfile().WriteProfileString("CCurveReliefDlg", "m_nLastUnitIndex", "0");
    platform::AppProfile().WriteProfileString("CCurveReliefDlg", "m_dHeight", "9.000000e+00");
    MakeScene();
    CCurveReliefDlg* pPanel = OpenPanel();
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pPanel->m_nLastUnitIndex, 1);
    EXPECT_DOUBLE_EQ(pPanel->m_dHeight, 4.5);
}

TEST_F(CurveReliefProgram, ApplyReplacesOutlinesAndShadeInOneStep)
{
    MakeScene();
    CCurveReliefDlg* pPanel = OpenPanel();
    ASSERT_NE(pPanel, nullptr);
    PickShade(pPanel);
    ASSERT_NE(pPanel->m_pShadeGroup, nullptr);
    EXPECT_TRUE(platform::ui::IsItemEnabled(pPanel, IDOK));
    const double dPoints = pPanel->GetHeight();
    // Another unit shows the same height in points: the relief stays as it is.
    platform::ui::ChooseComboItem(pPanel, IDC_RELIEF_UNIT, 0);
    EXPECT_EQ(pPanel->m_nLastUnitIndex, 0);
    EXPECT_NEAR(pPanel->m_dHeight, dPoints, 1e-9);
    EXPECT_NEAR(pPanel->GetHeight(), dPoints, 1e-9);

    Driver().ClickButton(pPanel, IDOK);
    ASSERT_EQ(ItemCount(), 1);
    auto* pResult = dynamic_cast<CGroupItem*>(Drawing()->GetLastItem().m_pItem);
    ASSERT_NE(pResult, nullptr);
    EXPECT_EQ(pResult->GetCount(), 2);
    // "Upward" is off: the lines sank by the height inside the outline.
    const CFRect bounds = pResult->GetBoundRect(TRUE);
    EXPECT_NEAR(std::min(bounds.top, bounds.bottom), 260 - dPoints, 1e-6);
    EXPECT_NEAR(std::max(bounds.top, bounds.bottom), 340, 1e-6);
    EXPECT_EQ(CurrentUndoKind(), UNDO_CURVERELIEF);
    EXPECT_TRUE(Drawing()->IsSelectionEmpty());
    EXPECT_NE(ProfileText().find("[CCurveReliefDlg]"), std::string::npos);
    // Apply stays: the shade group and the result are kept.
    EXPECT_TRUE(platform::ui::IsItemEnabled(pPanel, IDOK));

    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EDIT_UNDO));
    EXPECT_EQ(ItemCount(), 2);
    EXPECT_EQ(Drawing()->m_pCurLayer->m_Graphes.FindItem(m_pShade) != nullptr, true);
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EDIT_REDO));
    EXPECT_EQ(ItemCount(), 1);
}

// The outline reaches above and below the relieved shade: after Undo and Redo the view shows
// what a repaint of the drawing shows, the outline back whole and gone again.
TEST_F(CurveReliefProgram, UndoAndRedoShowTheDrawingAsARepaintDoes)
{
    MakeScene();
    CCurveReliefDlg* pPanel = OpenPanel();
    ASSERT_NE(pPanel, nullptr);
    PickShade(pPanel);
    platform::ui::ClickButtonWithMouse(Driver(), pPanel, IDOK);
    Driver().Pump();
    ASSERT_EQ(ItemCount(), 1);
    for (const UINT nID : {ID_EDIT_UNDO, ID_EDIT_REDO}) {
        SCOPED_TRACE(nID == ID_EDIT_UNDO ? "undo" : "redo");
        ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), nID));
        Driver().Pump();
        const QImage shown = Driver().SurfaceImage(m_pView);
        EXPECT_TRUE(shown == Repainted());
    }
}

TEST_F(CurveReliefProgram, AShadeObjectDeletedBeforeApplyIsLeftAlone)
{
    MakeScene();
    CCurveReliefDlg* pPanel = OpenPanel();
    ASSERT_NE(pPanel, nullptr);
    PickShade(pPanel);
    ASSERT_EQ(pPanel->m_pShadeItem, m_pShade);
    // The user erases the shade object while the panel is open.
    Drawing()->m_SelectedList.RemoveAllSelected();
    Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(m_pShade));
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_ERASE));
    Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(m_pOutline));

    Driver().ClickButton(pPanel, IDOK);
    EXPECT_EQ(pPanel->m_pShadeItem, nullptr);
    ASSERT_EQ(ItemCount(), 1);
    EXPECT_EQ(CurrentUndoKind(), UNDO_CURVERELIEF);
    // Undoing the relief brings back the outline only; undoing the erase, the shade.
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EDIT_UNDO));
    EXPECT_EQ(ItemCount(), 1);
    EXPECT_NE(Drawing()->m_pCurLayer->m_Graphes.FindItem(m_pOutline), nullptr);
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EDIT_UNDO));
    EXPECT_EQ(ItemCount(), 2);
}

TEST_F(CurveReliefProgram, TheCloseBoxForgetsTheResultAndEscapeKeepsIt)
{
    MakeScene();
    CCurveReliefDlg* pPanel = OpenPanel();
    ASSERT_NE(pPanel, nullptr);
    PickShade(pPanel);
    ASSERT_NE(pPanel->m_pResultGroup, nullptr);
    Driver().PressKey(pPanel, VK_ESCAPE);
    Driver().Pump();
    EXPECT_EQ(pPanel->GetSafeHwnd(), nullptr);
    pPanel = OpenPanel();
    ASSERT_NE(pPanel, nullptr);
    EXPECT_TRUE(platform::ui::IsItemEnabled(pPanel, IDOK));
    EXPECT_EQ(pPanel->m_pShadeItem, nullptr);

    CRect rcClose, rcRoll, rcPin;
    pPanel->GetButtonSlots(rcClose, rcRoll, rcPin);
    CRect rcWindow;
    pPanel->GetWindowRect(&rcWindow);
    pPanel->OnNcLButtonDown(HTCLOSE, rcWindow.TopLeft() + rcClose.CenterPoint());
    Driver().Pump();
    EXPECT_EQ(pPanel->m_pResultGroup, nullptr);
    pPanel = OpenPanel();
    ASSERT_NE(pPanel, nullptr);
    EXPECT_FALSE(platform::ui::IsItemEnabled(pPanel, IDOK));
}

TEST_F(CurveReliefProgram, TheWidePanelShowsThePreview)
{
    MakeScene();
    CCurveReliefDlg* pPanel = OpenPanel();
    ASSERT_NE(pPanel, nullptr);
    CRect rcNarrow;
    pPanel->GetWindowRect(&rcNarrow);
    Driver().ClickButton(pPanel, IDC_RELIEF_EXPAND);
    CRect rcWide;
    pPanel->GetWindowRect(&rcWide);
    EXPECT_EQ(rcWide.Width(), rcNarrow.Width() * 2);
    EXPECT_EQ(Driver().GetItemText(pPanel, IDC_RELIEF_EXPAND), "<<");
    const double dZoom = m_pView->GetViewZoom().m_dZoom;
    PickShade(pPanel);
    // The preview drew through the view and gave back its zoom.
    EXPECT_DOUBLE_EQ(m_pView->GetViewZoom().m_dZoom, dZoom);
    const double dScale = pPanel->m_dPreviewScale;
    CRect rcPreview;
    platform::ui::DialogItem(pPanel, IDC_RELIEF_PREVIEW)->GetWindowRect(&rcPreview);
    pPanel->ScreenToClient(&rcPreview);
    // Clicks on the preview, entering through Qt's own input path: Qt picks the window under
    // the pointer, and the preview's frame lets them through to the panel, which zooms.
    QWidget* pPanelWidget = platform::ui::WidgetOf(pPanel);
    ASSERT_NE(pPanelWidget, nullptr);
    const QPoint ptPreview =
        pPanelWidget->mapTo(pPanelWidget->window(), QPoint(rcPreview.CenterPoint().x, rcPreview.CenterPoint().y));
    QWindow* pWindow = pPanelWidget->window()->windowHandle();
    ASSERT_NE(pWindow, nullptr);
    const QRect previewArea(rcPreview.left, rcPreview.top, rcPreview.Width(), rcPreview.Height());
    const QImage before = pPanelWidget->grab(previewArea).toImage();
    QTest::mouseClick(pWindow, Qt::LeftButton, Qt::NoModifier, ptPreview);
    Driver().Pump();
    EXPECT_DOUBLE_EQ(pPanel->m_dPreviewScale, dScale * 2);
    EXPECT_TRUE(pPanelWidget->grab(previewArea).toImage() != before) << "the preview shows no zoom";
    QTest::mouseClick(pWindow, Qt::RightButton, Qt::NoModifier, ptPreview);
    Driver().Pump();
    EXPECT_DOUBLE_EQ(pPanel->m_dPreviewScale, dScale);
}
