// The tool settings as a user meets them: a double click on a tool of the palette opens the
// settings on that tool's page, preset from the tools; OK hands the values to the tools (a
// spiral drawn afterwards has the new ring count) and to the profile, Cancel takes nothing,
// and the polygon page starts from its own values at every opening.
#include "Dudoviza/dialogs/toolspropsheet.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/tools/freehandtool.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/frame/palettebar.h"
#include "Dudoviza/frame/toolsettings.h"
#include "Dudoviza/tools/polygontool.h"
#include "Dudoviza/tools/spiraltool.h"
#include "platform/core/profile.h"
#include "platform/core/stringtable.h"
#include "platform/ui/capture.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/programtest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class ToolSettingsProgram : public programtest::ViewProgramTest {
protected:
    // A double click on the tool's palette button, the sheet answered by act.
    void DoubleClickTool(UINT nID, const std::function<void(CToolsPropSheet*)>& act)
    {
        CPaletteBar& palette = Frame()->m_wndPaletteBar;
        CRect rc;
        palette.GetItemRect(palette.CommandToIndex(nID), &rc);
        Driver().AnswerDialog([&](CWnd* p) {
            auto* pSheet = dynamic_cast<CToolsPropSheet*>(p);
            ASSERT_NE(pSheet, nullptr);
            act(pSheet);
        });
        Driver().Click(&palette, rc.CenterPoint());
        Driver().LButtonDblClk(&palette, rc.CenterPoint());
        Driver().LButtonUp(&palette, rc.CenterPoint());
        Driver().Pump();
    }
    static CSpiralTool* Spiral() { return dynamic_cast<CSpiralTool*>(FindTool(kShapeSpiral)); }
    void Ok(CToolsPropSheet* pSheet) { platform::ui::ClickButtonWithMouse(Driver(), pSheet, IDOK); }
};

} // namespace

TEST_F(ToolSettingsProgram, EachToolOpensItsOwnPageAndOtherButtonsOpenNothing)
{
    const struct {
        UINT nID;
        int nPage;
    } tools[] = {{ID_TOOL_RECTANGLE, kToolsPageRectangle},
                 {ID_TOOL_POLYGON, kToolsPagePolygon},
                 {ID_TOOL_SPIRAL, kToolsPageSpiral},
                 {ID_TOOL_FREEHAND, kToolsPageFreehand}};
    for (const auto& [nID, nPage] : tools) {
        int nShown = -1;
        DoubleClickTool(nID, [&](CToolsPropSheet* pSheet) {
            nShown = pSheet->GetActiveIndex();
            Driver().ClickButton(pSheet, IDCANCEL);
        });
        EXPECT_EQ(nShown, nPage) << nID;
    }
    EXPECT_EQ(Driver().Transcript().size(), 4u);
    Driver().ClearTranscript();
    CPaletteBar& palette = Frame()->m_wndPaletteBar;
    CRect rc;
    palette.GetItemRect(palette.CommandToIndex(ID_TOOL_ELLIPSE), &rc);
    Driver().Click(&palette, rc.CenterPoint());
    Driver().LButtonDblClk(&palette, rc.CenterPoint());
    Driver().LButtonUp(&palette, rc.CenterPoint());
    Driver().Pump();
    EXPECT_TRUE(Driver().Transcript().empty());
    EXPECT_EQ(ToolSettingsPage(ID_TOOL_ELLIPSE), -1);
}

TEST_F(ToolSettingsProgram, ANewRingCountReachesTheSpiralToolAndTheProfile)
{
    Spiral()->SetRings(5);
    Spiral()->SetClockwise(TRUE);
    CFreeHandTool::s_nFreeHandTolerance = 3;
    std::string shownRings, shownTrace;
    DoubleClickTool(ID_TOOL_SPIRAL, [&](CToolsPropSheet* pSheet) {
        CWnd* pPage = pSheet->GetActivePage();
        shownRings = std::string(Driver().GetItemText(pPage, IDC_SPIRAL_RINGS));
        platform::ui::EnterText(Driver(), pPage, IDC_SPIRAL_RINGS, "3");
        Driver().ClickButton(pPage, IDC_SPIRAL_COUNTERCLOCKWISE);
        platform::ui::ClickTab(Driver(), pSheet, AFX_IDC_TAB_CONTROL, kToolsPageFreehand);
        shownTrace = std::string(Driver().GetItemText(pSheet->GetActivePage(), IDC_FREEHAND_AUTOTRACE));
        platform::ui::EnterText(Driver(), pSheet->GetActivePage(), IDC_FREEHAND_AUTOTRACE, "7");
        Ok(pSheet);
    });
    EXPECT_EQ(shownRings, "5");
    EXPECT_EQ(shownTrace, "3");
    EXPECT_EQ(Spiral()->GetRings(), 3);
    EXPECT_FALSE(Spiral()->GetClockwise());
    EXPECT_EQ(CFreeHandTool::s_nFreeHandTolerance, 7);
    const CProfile& profile = platform::AppProfile();
    EXPECT_EQ(profile.GetProfileString("CSpiralToolPropDlg", "m_RingNum", ""), "3");
    EXPECT_EQ(profile.GetProfileString("CSpiralToolPropDlg", "m_bClockwise", ""), "FALSE");
    // The corner setting goes to the profile even when its page was never shown.
    EXPECT_EQ(profile.GetProfileString("矩形参数", "园角", ""), "0");
    EXPECT_EQ(profile.GetProfileString("CPolygonToolPropertyDlg", "m_nPointNum", ""), "5");

    // A spiral dragged now has three rings: twelve Bezier points a ring after its start.
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_TOOL_SPIRAL));
    Driver().LButtonDown(m_pView, CPoint(100, 100));
    Driver().MouseMove(m_pView, CPoint(200, 180), MK_LBUTTON);
    Driver().MouseMove(m_pView, CPoint(300, 260), MK_LBUTTON);
    Driver().LButtonUp(m_pView, CPoint(300, 260));
    Driver().Pump();
    CAllLayer* pDrawing = m_pView->GetDocument()->GetCurAllLayer();
    ASSERT_EQ(pDrawing->m_pCurLayer->m_Graphes.m_ItemList.GetCount(), 1);
    auto* pPath = dynamic_cast<CPolyLine*>(pDrawing->m_pCurLayer->m_Graphes.m_ItemList.GetHead().m_pItem);
    ASSERT_NE(pPath, nullptr);
    EXPECT_EQ(pPath->m_PointList.GetCount(), 12 * 3 + 1);

    // A spiral tool made afterwards starts from what the profile keeps.
    CSpiralTool fresh;
    EXPECT_EQ(fresh.GetRings(), 3);
    EXPECT_FALSE(fresh.GetClockwise());
}

TEST_F(ToolSettingsProgram, ThePolygonPageStartsAfreshWhileThePolygonToolKeepsTheLastValues)
{
    for (int nRun = 0; nRun < 2; ++nRun) {
        std::string shown;
        int nPlainChecked = -1;
        DoubleClickTool(ID_TOOL_POLYGON, [&](CToolsPropSheet* pSheet) {
            CWnd* pPage = pSheet->GetActivePage();
            shown = std::string(Driver().GetItemText(pPage, IDC_POLYGON_POINTNUM)) + "/" +
                    std::string(Driver().GetItemText(pPage, IDC_POLYGON_SHARPNESS));
            nPlainChecked = Driver().GetCheck(pPage, IDC_POLYGON_PLAIN);
            Driver().ClickButton(pPage, IDC_POLYGON_STAR);
            platform::ui::EnterText(Driver(), pPage, IDC_POLYGON_POINTNUM, "9");
            Ok(pSheet);
        });
        EXPECT_EQ(shown, "5/50") << nRun;
        EXPECT_EQ(nPlainChecked, BST_CHECKED) << nRun;
        EXPECT_EQ(CPolygonTool::s_nPolygonSides, 9);
        EXPECT_EQ(CPolygonTool::s_nPolygonMode, 1);
        EXPECT_EQ(CPolygonTool::s_nPolygonRatio, 50);
    }
}

TEST_F(ToolSettingsProgram, CancelTakesNothingOver)
{
    Spiral()->SetRings(4);
    DoubleClickTool(ID_TOOL_RECTANGLE, [&](CToolsPropSheet* pSheet) {
        Driver().ClickButton(pSheet->GetActivePage(), IDC_RECT_CONCAVE);
        platform::ui::ClickTab(Driver(), pSheet, AFX_IDC_TAB_CONTROL, kToolsPageSpiral);
        platform::ui::EnterText(Driver(), pSheet->GetActivePage(), IDC_SPIRAL_RINGS, "9");
        Driver().ClickButton(pSheet, IDCANCEL);
    });
    EXPECT_EQ(Spiral()->GetRings(), 4);
    EXPECT_EQ(platform::AppProfile().GetProfileString("矩形参数", "园角", ""), "");
    EXPECT_EQ(platform::AppProfile().GetProfileString("CSpiralToolPropDlg", "m_RingNum", ""), "");
}

// A hand's double click lets the button go while the sheet runs, where the palette never sees
// the release: once the sheet is gone the palette holds neither the mouse nor a pressed button,
// and the next click goes where it is made.
TEST_F(ToolSettingsProgram, TheSheetLeavesThePaletteNotHoldingTheMouse)
{
    CPaletteBar& palette = Frame()->m_wndPaletteBar;
    const int nIndex = palette.CommandToIndex(ID_TOOL_POLYGON);
    CRect rc;
    palette.GetItemRect(nIndex, &rc);
    Driver().AnswerDialog([&](CWnd* pSheet) { Driver().ClickButton(pSheet, IDCANCEL); });
    Driver().Click(&palette, rc.CenterPoint());
    Driver().LButtonDblClk(&palette, rc.CenterPoint());
    Driver().Pump();
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(palette.GetButtonStyle(nIndex) & TBBS_PRESSED, 0u);
}
