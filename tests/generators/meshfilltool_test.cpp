// The mesh fill tool in a view, driven through the test driver: its band under Shift and
// Ctrl, picks of computed cells and of closed figures, the colour dialog's OK and Cancel, the
// refusal of a pick without a cell, and the one undo step.
#include <gtest/gtest.h>

#include <functional>

#include "Dudoviza/generators/meshfilltool.h"
#include "Dudoviza/items/fillstruct.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/frame/commandids.h"
#include "generatorfixtures.h"
#include "outside/general/colorstruct.h"
#include "platform/ui/keystate.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/drawingviewfixture.h"

using gentest::MakePath;

namespace {

// The colour dialog's RGB switch and its first component field.
constexpr UINT kColourRGB = 2611;
constexpr UINT kColourFirstComponent = 2621;
// New path items are drawn with a hairline that their bounds include.
constexpr double kLineReach = 0.05;

class MeshFillTool : public drawingviewtest::DrawingView {
protected:
    void TearDown() override
    {
        platform::ui::UnpinKeyStates();
        DrawingView::TearDown();
    }
    CPoint Client(double x, double y) const { return m_pView->DocToClient(CFPoint(x, y)); }
    // A group of the figures, added and selected as the only selection.
    CGroupItem* AddSelectedGroup(std::initializer_list<CGItem*> members)
    {
        auto* pGroup = new CGroupItem;
        for (CGItem* pMember : members)
            pGroup->AddItem(CGExtItem(pMember));
        pGroup->InvalidateBounds();
        Drawing()->AddItem(pGroup);
        Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pGroup));
        return pGroup;
    }
    // Two horizontal and two vertical lines from 0 to 200 crossing at 50 and 150.
    CGroupItem* AddSquareMesh()
    {
        return AddSelectedGroup({MakePath({{0, 50, PL_MOVETO}, {200, 50, PL_LINETO}}),
                                 MakePath({{0, 150, PL_MOVETO}, {200, 150, PL_LINETO}}),
                                 MakePath({{50, 0, PL_MOVETO}, {50, 200, PL_LINETO}}),
                                 MakePath({{150, 0, PL_MOVETO}, {150, 200, PL_LINETO}})});
    }
    void ChooseTool()
    {
        ASSERT_TRUE(m_driver.UpdateCommand(m_pView, ID_TOOL_MESHFILL).bEnabled);
        m_driver.SendCommand(m_pView, ID_TOOL_MESHFILL);
        ASSERT_EQ(CDrawTool::s_nCurrentShape, kShapeMeshFill);
    }
    // The colour dialog answered: the red component typed and OK, or Cancel.
    void AnswerColour(UINT nClose)
    {
        m_driver.AnswerDialog([this, nClose](CWnd* p) {
            if (nClose == IDOK) {
                platform::ui::ClickButtonWithMouse(m_driver, p, kColourRGB);
                platform::ui::EnterText(m_driver, p, kColourFirstComponent, "200");
            }
            platform::ui::ClickButtonWithMouse(m_driver, p, nClose);
        });
    }
    // A drag over the document rectangle (x0, y0) to (x1, y1).
    void Pick(double x0, double y0, double x1, double y1) { Drag(Client(x0, y0), Client(x1, y1)); }

    CMeshFillTool m_tool;
};

TEST_F(MeshFillTool, BandFollowsShiftAndCtrlAndDrawingItTwiceLeavesTheSurface)
{
    struct Case {
        CPoint to;
        bool bShift;
        bool bCtrl;
        CRect band;
    };
    const Case cases[] = {
        {{140, 120}, false, false, {100, 100, 140, 120}},
        {{140, 120}, true, false, {100, 100, 140, 140}},
        {{140, 120}, false, true, {60, 80, 140, 120}},
        // The square first, then doubled about its left top corner.
        {{140, 120}, true, true, {60, 60, 140, 140}},
        // Dragged up and left: doubled about the normalized corner, not the press point.
        {{80, 90}, false, true, {60, 80, 100, 100}},
    };
    AddSquareMesh();
    ChooseTool();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y << " shift " << c.bShift << " ctrl " << c.bCtrl);
        platform::ui::PinKeyState(VK_SHIFT, c.bShift);
        platform::ui::PinKeyState(VK_CONTROL, c.bCtrl);
        const QImage before = Surface();
        m_driver.LButtonDown(m_pView, {100, 100});
        m_driver.MouseMove(m_pView, {120, 110}, MK_LBUTTON);
        m_driver.MouseMove(m_pView, c.to, MK_LBUTTON);
        EXPECT_EQ(m_tool.m_rcBand, c.band);
        EXPECT_TRUE(Surface() != before);
        // The right button takes the band off and gives the select tool back.
        m_driver.RButtonDown(m_pView, c.to);
        m_driver.RButtonUp(m_pView, c.to);
        EXPECT_TRUE(m_tool.m_rcBand.IsRectEmpty());
        EXPECT_TRUE(Surface() == before);
        EXPECT_EQ(CDrawTool::s_nCurrentShape, kShapeSelect);
        m_driver.LButtonUp(m_pView, c.to);
        m_driver.SendCommand(m_pView, ID_TOOL_MESHFILL);
    }
}

TEST_F(MeshFillTool, ComputedCellIsFilledBelowTheCurvesAndOneUndoBringsTheMeshBack)
{
    CGroupItem* mesh = AddSquareMesh();
    ChooseTool();
    AnswerColour(IDOK);
    Pick(40, 40, 160, 160);
    EXPECT_EQ(m_driver.Unanswered(), 0);
    ASSERT_EQ(ItemCount(), 2);
    auto* cell = dynamic_cast<CPolyLine*>(Item(0));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->m_FillStruct.m_nKind, 1);
    EXPECT_EQ(GetColorRGB(&cell->m_FillStruct.m_Color), RGB(200, 0, 0));
    EXPECT_EQ(cell->m_LineCharacter.m_dWidth, 0.0);
    EXPECT_EQ(cell->m_PointList.GetTail().type, PL_CLOSEFIGURE);
    EXPECT_NEAR(cell->GetBoundRect(FALSE).Width(), 100.0, 1e-9);
    EXPECT_FALSE(cell->m_bSelected);
    auto* curves = dynamic_cast<CGroupItem*>(Item(1));
    ASSERT_NE(curves, nullptr);
    EXPECT_TRUE(curves->m_bSelected);
    ASSERT_EQ(curves->m_ChildList.GetCount(), 4);
    for (const CGExtItem& member : curves->m_ChildList) {
        auto* line = dynamic_cast<CPolyLine*>(member.m_pItem);
        ASSERT_NE(line, nullptr);
        // Each line gained a node at both corners of the cell it bounds.
        EXPECT_EQ(line->m_PointList.GetCount(), 4);
    }
    EXPECT_EQ(UndoCount(), 1);

    m_doc.m_UndoManager.Undo();
    ASSERT_EQ(ItemCount(), 1);
    EXPECT_EQ(Item(0), mesh);
    m_doc.m_UndoManager.Redo();
    ASSERT_EQ(ItemCount(), 2);
    EXPECT_TRUE(Item(0) == cell || Item(1) == cell);
    EXPECT_TRUE(Item(0) == curves || Item(1) == curves);
}

TEST_F(MeshFillTool, CancelClickOrAPickWithoutACellChangesNothing)
{
    struct Case {
        const char* pszName;
        std::function<void()> act;
        const char* pszMessage; // the prompt shown, null for the colour dialog or none
        size_t nPrompts;
    };
    const Case cases[] = {
        {"cancel",
         [this] {
             AnswerColour(IDCANCEL);
             Pick(40, 40, 160, 160);
         },
         nullptr, 1},
        {"click", [this] { Click(Client(100, 100)); }, nullptr, 0},
        // One corner of the square outside the pick: the two other sides dangle.
        {"no cell",
         [this] {
             m_driver.AnswerMessageBox(IDOK);
             Pick(60, 40, 160, 160);
         },
         kMsgMeshNoCell, 1},
    };
    CGroupItem* mesh = AddSquareMesh();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        ChooseTool();
        m_driver.ClearTranscript();
        c.act();
        ASSERT_EQ(m_driver.Transcript().size(), c.nPrompts);
        if (c.pszMessage != nullptr) {
            EXPECT_EQ(m_driver.Transcript()[0].strText, CString(c.pszMessage));
        }
        ASSERT_EQ(ItemCount(), 1);
        EXPECT_EQ(Item(0), mesh);
        EXPECT_TRUE(mesh->m_bSelected);
        EXPECT_EQ(UndoCount(), 0);
        auto* first = static_cast<CPolyLine*>(mesh->m_ChildList.GetHead().m_pItem);
        EXPECT_EQ(first->m_PointList.GetCount(), 2);
    }
}

TEST_F(MeshFillTool, ClosedFigureInsideThePickIsTheCellAndOtherFiguresStay)
{
    AddSelectedGroup({MakePath({{300, 300, PL_MOVETO}, {400, 300, PL_LINETO}}),
                      MakePath({{60, 60, PL_MOVETO}, {70, 60, PL_LINETO}, {70, 70, PL_LINETO}, {60, 60, PL_CLOSEFIGURE}}),
                      MakePath({{50, 50, PL_MOVETO}, {150, 50, PL_LINETO}, {150, 150, PL_LINETO}, {50, 150, PL_LINETO},
                                {50, 50, PL_CLOSEFIGURE}})});
    ChooseTool();
    AnswerColour(IDOK);
    Pick(40, 40, 160, 160);
    ASSERT_EQ(ItemCount(), 1);
    auto* group = dynamic_cast<CGroupItem*>(Item(0));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->m_ChildList.GetCount(), 3);
    // The figure that misses the pick first, the smaller closed figure kept, the cell last.
    EXPECT_NEAR(group->m_ChildList.GetHead().m_pItem->GetBoundRect(FALSE).left, 300.0, kLineReach);
    CGItem* kept = group->m_ChildList.GetAt(group->m_ChildList.FindIndex(1)).m_pItem;
    EXPECT_NEAR(kept->GetBoundRect(FALSE).Width(), 10.0, kLineReach);
    EXPECT_EQ(kept->m_FillStruct.m_nKind, 0);
    CGItem* cell = group->m_ChildList.GetTail().m_pItem;
    EXPECT_NEAR(cell->GetBoundRect(FALSE).Width(), 100.0, kLineReach);
    EXPECT_EQ(cell->m_FillStruct.m_nKind, 1);
    EXPECT_TRUE(group->m_bSelected);
    EXPECT_EQ(UndoCount(), 1);
}

} // namespace
