// The Array around Curves panel in the running program: it works on the main frame's current
// view, picks the guide path, enables Apply only with a path and a selection, and makes one
// recorded group per Apply without closing.
#include "Dudoviza/dialogs/arraycurvedialog.h"
#include "Dudoviza/dialogs/arraydialog.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/programtest.h"

#include <gtest/gtest.h>

namespace {

class ArrayCurvePanel : public programtest::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(Start());
        m_pView = dynamic_cast<COrvantaView*>(Frame()->MDIGetActive()->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        m_pAll = m_pView->GetDocument()->GetCurAllLayer();
        Driver().SendCommand(m_pView, ID_ARRAY_CURVES);
        Driver().Pump();
        m_pPanel = dynamic_cast<CArrayCurveDialog*>(m_pView->GetPanel(PANEL_ARRAYCURVE));
        ASSERT_NE(m_pPanel, nullptr);
        ASSERT_NE(m_pPanel->GetSafeHwnd(), nullptr);
    }
    CPolyLine* Line(CFPoint a, CFPoint b)
    {
        auto* p = new CPolyLine;
        p->m_PointList.AddTail(CPLPoint(a, PL_MOVETO));
        p->m_PointList.AddTail(CPLPoint(b, PL_LINETO));
        m_pAll->AddItem(p);
        return p;
    }
    BOOL ApplyEnabled() { return platform::ui::IsItemEnabled(m_pPanel, IDOK); }

    COrvantaView* m_pView = nullptr;
    CAllLayer* m_pAll = nullptr;
    CArrayCurveDialog* m_pPanel = nullptr;
};

} // namespace

TEST_F(ArrayCurvePanel, APickedPathAndASelectionMakeOneGroupPerApply)
{
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_TRUE(m_pPanel->m_bRotate);
    EXPECT_EQ(m_pPanel->m_nPosition, 0);
    CPolyLine* guide = Line(CFPoint(100, 300), CFPoint(400, 300));
    CPolyLine* motif = Line(CFPoint(100, 100), CFPoint(110, 100));
    (void)guide;

    // Picked with nothing selected: Apply waits for a selection and the panels' refresh.
    Driver().Later([this] { Driver().Click(m_pView, m_pView->DocToClient(CFPoint(250, 300))); });
    Driver().ClickButton(m_pPanel, IDC_ARRAYCURVE_PICK);
    EXPECT_EQ(m_pPanel->m_GuidePath.m_FigureArray.GetSize(), 1);
    EXPECT_FALSE(ApplyEnabled());
    m_pAll->m_SelectedList.AddSelectedItem(CGExtItem(motif));
    m_pView->SendMessage(kPanelRefreshMessage);
    EXPECT_TRUE(ApplyEnabled());

    // A gap of 10 mm: each copy takes its 10 points and the gap.
    Driver().SetItemText(m_pPanel, IDC_ARRAYCURVE_DISTANCE, "10");
    Driver().ClickButton(m_pPanel, IDOK);
    EXPECT_NE(m_pPanel->GetSafeHwnd(), nullptr);
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_EQ(m_pPanel->m_GuidePath.m_FigureArray.GetSize(), 0);
    const CGExtItem last = m_pAll->GetLastItem();
    CGroupItem* pGroup = dynamic_cast<CGroupItem*>(last.m_pItem);
    ASSERT_NE(pGroup, nullptr);
    // 300 points of path, 10 + 28.35 a step: copies at 0, 38.3, ... 268.2.
    EXPECT_EQ(pGroup->GetCount(), 8);
    EXPECT_EQ(m_pView->GetDocument()->m_UndoManager.m_UndoList.GetHead()->m_nKind, UNDO_CURVEARRAY);

    // A pick given up with Escape leaves no path.
    Driver().Later([this] { Driver().KeyDown(m_pView, VK_ESCAPE); });
    Driver().ClickButton(m_pPanel, IDC_ARRAYCURVE_PICK);
    EXPECT_EQ(m_pPanel->m_GuidePath.m_FigureArray.GetSize(), 0);
    EXPECT_FALSE(ApplyEnabled());
}

// Apply that places no copy (the selection went while the panel waited) leaves the drawing
// unmodified.
TEST_F(ArrayCurvePanel, ApplyWithoutCopiesLeavesTheDrawingUnmodified)
{
    Line(CFPoint(100, 300), CFPoint(400, 300));
    CPolyLine* motif = Line(CFPoint(100, 100), CFPoint(110, 100));
    Driver().Later([this] { Driver().Click(m_pView, m_pView->DocToClient(CFPoint(250, 300))); });
    Driver().ClickButton(m_pPanel, IDC_ARRAYCURVE_PICK);
    m_pAll->m_SelectedList.AddSelectedItem(CGExtItem(motif));
    m_pView->SendMessage(kPanelRefreshMessage);
    ASSERT_TRUE(ApplyEnabled());
    m_pAll->ClearSelection();
    m_pView->GetDocument()->SetModifiedFlag(FALSE);
    const CGItem* pLastBefore = m_pAll->GetLastItem().m_pItem;
    Driver().ClickButton(m_pPanel, IDOK);
    EXPECT_EQ(m_pAll->GetLastItem().m_pItem, pLastBefore);
    EXPECT_FALSE(m_pView->GetDocument()->IsModified());
}
