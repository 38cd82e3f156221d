// The Tweak around Curves panel in the running program: both inputs picked in either order
// enable Apply, a unit without an open figure is refused, a given-up pick clears its input,
// and Apply lays the unit along the path as one new path object that Undo and Redo take away and
// bring back under the name "Distortion".
#include "Dudoviza/dialogs/fitcurvedlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undokinds.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/programtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace {

class FitCurvePanel : public programtest::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(Start());
        m_pView = dynamic_cast<COrvantaView*>(Frame()->MDIGetActive()->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        m_pAll = m_pView->GetDocument()->GetCurAllLayer();
        EXPECT_TRUE(Driver().UpdateCommand(m_pView, ID_TWEAK_CURVES).bEnabled);
        Driver().SendCommand(m_pView, ID_TWEAK_CURVES);
        Driver().Pump();
        m_pPanel = dynamic_cast<CFitCurveDialog*>(m_pView->GetPanel(PANEL_FITCURVE));
        ASSERT_NE(m_pPanel, nullptr);
        ASSERT_NE(m_pPanel->GetSafeHwnd(), nullptr);
    }
    CPolyLine* Polyline(std::initializer_list<CFPoint> points, bool bClosed = false)
    {
        auto* p = new CPolyLine;
        int nKind = PL_MOVETO;
        for (const CFPoint& point : points) {
            p->m_PointList.AddTail(CPLPoint(point, nKind));
            nKind = PL_LINETO;
        }
        if (bClosed)
            p->m_PointList.AddTail(CPLPoint(*points.begin(), PL_CLOSEFIGURE));
        m_pAll->AddItem(p);
        return p;
    }
    // A zigzag unit 20 points long and 10 high, and a straight path 310 points long.
    void AddUnitAndPath()
    {
        Polyline({CFPoint(50, 50), CFPoint(60, 60), CFPoint(70, 50)});
        Polyline({CFPoint(100, 300), CFPoint(410, 300)});
    }
    // Picks with the panel's button by a click at a document point.
    void PickAt(UINT nButton, CFPoint point)
    {
        Driver().Later([this, point] { Driver().Click(m_pView, m_pView->DocToClient(point)); });
        Driver().ClickButton(m_pPanel, nButton);
    }
    BOOL ApplyEnabled() { return platform::ui::IsItemEnabled(m_pPanel, IDOK); }
    HBITMAP ButtonBitmap(UINT nID)
    {
        return (nID == IDC_FITCURVE_UNIT ? m_pPanel->m_btnUnit : m_pPanel->m_btnPath).GetBitmap();
    }
    CString MenuText(UINT nID) { return Driver().UpdateCommand(m_pView, nID).strText; }
    bool InDrawing(const CGItem* pItem) const
    {
        return m_pAll->m_pCurLayer->m_Graphes.FindItem(pItem) != nullptr;
    }

    COrvantaView* m_pView = nullptr;
    CAllLayer* m_pAll = nullptr;
    CFitCurveDialog* m_pPanel = nullptr;
};

const CFPoint kOnUnit(55, 55);
const CFPoint kOnPath(250, 300);

} // namespace

TEST_F(FitCurvePanel, UnitThenPathAppliesOneRecordedPolylineAndClears)
{
    AddUnitAndPath();
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_EQ(ButtonBitmap(IDC_FITCURVE_UNIT), m_pPanel->m_hbmUnitEmpty);
    EXPECT_EQ(ButtonBitmap(IDC_FITCURVE_PATH), m_pPanel->m_hbmPathEmpty);

    PickAt(IDC_FITCURVE_UNIT, kOnUnit);
    EXPECT_EQ(ButtonBitmap(IDC_FITCURVE_UNIT), m_pPanel->m_hbmUnitOk);
    EXPECT_FALSE(ApplyEnabled());
    PickAt(IDC_FITCURVE_PATH, kOnPath);
    EXPECT_EQ(ButtonBitmap(IDC_FITCURVE_PATH), m_pPanel->m_hbmPathOk);
    ASSERT_TRUE(ApplyEnabled());

    const CGItem* pBefore = m_pAll->GetLastItem().m_pItem;
    Driver().ClickButton(m_pPanel, IDOK);
    auto* pStrip = dynamic_cast<CPolyLine*>(m_pAll->GetLastItem().m_pItem);
    ASSERT_NE(pStrip, nullptr);
    ASSERT_NE(pStrip, pBefore);
    // Fifteen whole copies of the 20-point unit fit on the path, each about as high as the unit
    // (the smoothed joins bulge a little); the last 10 points stay bare.
    const CFRect bounds = pStrip->GetBoundRect(TRUE);
    EXPECT_NEAR(bounds.left, 100.0, 1e-6);
    EXPECT_NEAR(bounds.right, 400.0, 1e-6);
    EXPECT_NEAR(std::abs(bounds.bottom - bounds.top), 10.0, 0.5);

    CUndoManager& undo = m_pView->GetDocument()->m_UndoManager;
    EXPECT_EQ(undo.m_UndoList.GetTail()->m_nKind, UNDO_DISTORTION);
    // The panel stays, with both inputs to pick again.
    EXPECT_NE(m_pPanel->GetSafeHwnd(), nullptr);
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_FALSE(m_pPanel->HasUnit());
    EXPECT_FALSE(m_pPanel->HasPath());
    EXPECT_EQ(ButtonBitmap(IDC_FITCURVE_UNIT), m_pPanel->m_hbmUnitEmpty);
    EXPECT_EQ(ButtonBitmap(IDC_FITCURVE_PATH), m_pPanel->m_hbmPathEmpty);

    const CString strName = GetUndoKindName(UNDO_DISTORTION);
    ASSERT_EQ(strName, "Distortion");
    EXPECT_EQ(MenuText(ID_EDIT_UNDO), "&Undo " + strName + "(&U)\tCtrl+Z");
    Driver().SendCommand(m_pView, ID_EDIT_UNDO);
    EXPECT_FALSE(InDrawing(pStrip));
    EXPECT_EQ(MenuText(ID_EDIT_REDO), "&Redo " + strName + "\tCtrl+Y");
    Driver().SendCommand(m_pView, ID_EDIT_REDO);
    EXPECT_TRUE(InDrawing(pStrip));
}

TEST_F(FitCurvePanel, PathThenUnitEnablesApplyToo)
{
    AddUnitAndPath();
    PickAt(IDC_FITCURVE_PATH, kOnPath);
    EXPECT_FALSE(ApplyEnabled());
    PickAt(IDC_FITCURVE_UNIT, kOnUnit);
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(FitCurvePanel, UnusableUnitsAndGivenUpPicksLeaveApplyDisabled)
{
    AddUnitAndPath();
    Polyline({CFPoint(200, 100), CFPoint(240, 100), CFPoint(240, 140), CFPoint(200, 140)}, true);
    // An open figure whose ends meet has no chord to lay.
    Polyline({CFPoint(300, 100), CFPoint(340, 100), CFPoint(340, 140), CFPoint(300, 100)});
    PickAt(IDC_FITCURVE_PATH, kOnPath);

    for (const CFPoint& point : {CFPoint(220, 100), CFPoint(320, 100)}) {
        SCOPED_TRACE(point.x);
        PickAt(IDC_FITCURVE_UNIT, point);
        EXPECT_FALSE(m_pPanel->HasUnit());
        EXPECT_EQ(ButtonBitmap(IDC_FITCURVE_UNIT), m_pPanel->m_hbmUnitEmpty);
        EXPECT_FALSE(ApplyEnabled());
    }

    // A usable unit picked again as a closed one takes Apply away with it.
    PickAt(IDC_FITCURVE_UNIT, kOnUnit);
    ASSERT_TRUE(ApplyEnabled());
    PickAt(IDC_FITCURVE_UNIT, CFPoint(220, 100));
    EXPECT_FALSE(ApplyEnabled());

    // A pick given up with Escape clears the path.
    PickAt(IDC_FITCURVE_UNIT, kOnUnit);
    Driver().Later([this] { Driver().KeyDown(m_pView, VK_ESCAPE); });
    Driver().ClickButton(m_pPanel, IDC_FITCURVE_PATH);
    EXPECT_FALSE(m_pPanel->HasPath());
    EXPECT_EQ(ButtonBitmap(IDC_FITCURVE_PATH), m_pPanel->m_hbmPathEmpty);
    EXPECT_FALSE(ApplyEnabled());
}
