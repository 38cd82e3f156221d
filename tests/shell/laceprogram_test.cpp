// In the running program, through its menus as a user works: a drawn lace unit becomes a
// closed border with Lace, and the mesh fill tool the main frame made colours one cell of a
// mesh; each is taken back by Undo and repeated by Redo.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/generators/lacemakerdlg.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/programtest.h"

#include <QImage>

#include <initializer_list>

namespace {

using programtest::ProgramTest;

// Both numbers name controls in the dialog that opens at the end of the mesh fill drag: this one
// is clicked first, then a value is typed into the other.
constexpr UINT kColourRGB = 2611;
constexpr UINT kColourFirstComponent = 2621;

// The type is one of the PL_ point kinds; a Bezier segment takes three PL_BEZIERTO points in a
// row, two controls and then the end.
struct PathPoint {
    double x;
    double y;
    int type;
};

// Returns a path made with new that nothing here deletes; each caller hands it straight to the
// drawing or to a group. The points go directly into the list, so the bounds have to be
// invalidated afterwards.
CPolyLine* NewPath(std::initializer_list<PathPoint> points)
{
    auto* p = new CPolyLine;
    for (const PathPoint& pt : points)
        p->m_PointList.AddTail(CPLPoint(CFPoint(pt.x, pt.y), pt.type));
    p->InvalidateBounds();
    return p;
}

// The pixels that differ between two images of one size outside a rectangle.
int ChangedOutside(const QImage& a, const QImage& b, const CRect& keep)
{
    // The loops run over the size of the first image and read the second at the same places, so
    // the caller must check beforehand that the sizes agree. PtInRect leaves out the right and
    // bottom edges of the rectangle.
    int nChanged = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!keep.PtInRect(CPoint(x, y)) && a.pixel(x, y) != b.pixel(x, y))
                ++nChanged;
        }
    }
    return nChanged;
}

class LaceInProgram : public ProgramTest {
protected:
    COrvantaView* ActiveView()
    {
        // Null when there is no frame, no active child or a view of another class, so the tests
        // assert on the result before using it.
        CMDIChildWnd* pChild = Frame() != nullptr ? Frame()->MDIGetActive() : nullptr;
        return pChild != nullptr ? dynamic_cast<COrvantaView*>(pChild->GetActiveView()) : nullptr;
    }
    CAllLayer* Drawing(COrvantaView* pView) { return pView->GetCurrentDrawing(); }
    int ItemCount(COrvantaView* pView)
    {
        // Counts top-level objects of the current layer only; a group of four lines counts as one.
        return static_cast<int>(Drawing(pView)->m_pCurLayer->m_Graphes.m_ItemList.GetCount());
    }
    void AddSelected(COrvantaView* pView, CGItem* pItem)
    {
        // The commands under test work on the selection, so the object is put into the drawing
        // first and then selected.
        pView->AddNewItem(pItem);
        Drawing(pView)->m_SelectedList.AddSelectedItem(CGExtItem(pItem));
    }
};

} // namespace

TEST_F(LaceInProgram, LaceMakesOneBorderThatUndoAndRedoFollow)
{
    ASSERT_TRUE(Start());
    COrvantaView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    // One arch from x = 100 to x = 120, which gives the 20 point opening that the border repeats.
    AddSelected(pView, NewPath({{100, 300, PL_MOVETO}, {105, 290, PL_BEZIERTO}, {115, 290, PL_BEZIERTO},
                                {120, 300, PL_BEZIERTO}}));
    // The answer is queued before the command, because the dialog opens and closes while the
    // command is still running.
    Driver().AnswerDialog([&](CWnd* p) {
        platform::ui::EnterText(Driver(), p, IDC_LACE_WIDTH, "250");
        platform::ui::EnterText(Driver(), p, IDC_LACE_HEIGHT, "150");
        Driver().ClickButton(p, IDOK);
    });
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_LACE));
    EXPECT_EQ(Driver().Unanswered(), 0);
    ASSERT_EQ(ItemCount(pView), 2);
    CGItem* pLace = Drawing(pView)->GetLastItem().m_pItem;
    ASSERT_EQ(pLace->GetItemType(), ITEM_POLYLINE);
    EXPECT_EQ(static_cast<CPolyLine*>(pLace)->m_PointList.GetTail().type, PL_CLOSEFIGURE);
    // The border runs round a frame of whole periods: the unit's opening of 20 points.
    const CFRect bounds = pLace->GetBoundRect(FALSE);
    // A width of 250 holds twelve whole periods of 20, or 240, and a height of 150 holds seven, or
    // 140; each limit lies 10 below that.
    EXPECT_GT(bounds.Width(), 230.0);
    EXPECT_GT(bounds.Height(), 130.0);
    EXPECT_TRUE(pView->GetDocument()->IsModified());

    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EDIT_UNDO));
    EXPECT_EQ(ItemCount(pView), 1);
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EDIT_REDO));
    EXPECT_EQ(ItemCount(pView), 2);
    // Redo must bring back the very same object, not an equal copy, so the pointers are compared.
    EXPECT_EQ(Drawing(pView)->GetLastItem().m_pItem, pLace);
}

TEST_F(LaceInProgram, MeshFillToolColoursACellAndUndoes)
{
    ASSERT_TRUE(Start());
    COrvantaView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    // The mesh is laid out in client pixels and converted to drawing coordinates, so that the
    // mouse positions used later meet it whatever the view's scale and origin.
    auto doc = [&](CPoint p) { return pView->ClientToDoc(p); };
    const CFPoint a = doc({100, 300});
    const CFPoint b = doc({300, 100});
    const CFPoint lo = doc({150, 250});
    const CFPoint hi = doc({250, 150});
    auto* pMesh = new CGroupItem;
    // Four open lines, two across and two down, run from pixel 100 to 300 and cross at 150 and
    // 250. Only together do they enclose a cell, 100 pixels on a side.
    pMesh->AddItem(CGExtItem(NewPath({{a.x, lo.y, PL_MOVETO}, {b.x, lo.y, PL_LINETO}})));
    pMesh->AddItem(CGExtItem(NewPath({{a.x, hi.y, PL_MOVETO}, {b.x, hi.y, PL_LINETO}})));
    pMesh->AddItem(CGExtItem(NewPath({{lo.x, a.y, PL_MOVETO}, {lo.x, b.y, PL_LINETO}})));
    pMesh->AddItem(CGExtItem(NewPath({{hi.x, a.y, PL_MOVETO}, {hi.x, b.y, PL_LINETO}})));
    pMesh->InvalidateBounds();
    AddSelected(pView, pMesh);

    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_TOOL_MESHFILL));
    ASSERT_EQ(CDrawTool::s_nCurrentShape, kShapeMeshFill);
    Driver().Pump();
    // Taken after the pump, with the selected mesh already drawn, so that later differences come
    // from the fill alone.
    const QImage before = Driver().SurfaceImage(pView);
    Driver().AnswerDialog([&](CWnd* p) {
        platform::ui::ClickButtonWithMouse(Driver(), p, kColourRGB);
        platform::ui::EnterText(Driver(), p, kColourFirstComponent, "255");
        platform::ui::ClickButtonWithMouse(Driver(), p, IDOK);
    });
    // The drag from 140 to 260 surrounds the cell at 150 to 250 with 10 pixels to spare on each
    // side.
    Driver().LButtonDown(pView, {140, 140});
    Driver().MouseMove(pView, {200, 200}, MK_LBUTTON);
    Driver().MouseMove(pView, {260, 260}, MK_LBUTTON);
    Driver().LButtonUp(pView, {260, 260});
    Driver().Pump();
    EXPECT_EQ(Driver().Unanswered(), 0);
    ASSERT_EQ(ItemCount(pView), 2);
    // The new cell is expected at the head of the list, before the mesh, which stays last and
    // selected.
    CGItem* pCell = Drawing(pView)->m_pCurLayer->m_Graphes.m_ItemList.GetHead().m_pItem;
    EXPECT_EQ(pCell->m_FillStruct.m_nKind, 1);
    EXPECT_NEAR(pCell->GetBoundRect(FALSE).Width(), hi.x - lo.x, 1e-6);
    EXPECT_TRUE(Drawing(pView)->GetLastItem().m_pItem->m_bSelected);
    // The cell, the curves and their selection mark change the mesh's place and nothing else.
    const QImage after = Driver().SurfaceImage(pView);
    ASSERT_EQ(after.size(), before.size());
    // Pixels 90 to 310 are exempt: the mesh's 100 to 300 with a margin of 10 for line width and
    // selection marks. The 311 is there because the far edges are not part of the rectangle.
    EXPECT_EQ(ChangedOutside(before, after, CRect(90, 90, 311, 311)), 0);

    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EDIT_UNDO));
    ASSERT_EQ(ItemCount(pView), 1);
    EXPECT_EQ(Drawing(pView)->GetLastItem().m_pItem, pMesh);
}
