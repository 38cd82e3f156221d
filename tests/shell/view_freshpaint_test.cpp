// What the view shows after a command equals what painting it anew draws: the tool and shape
// commands, Duplicate, Undo and the remove and layer hints take the selection
// handles off in both their modes, every Node Editor button leaves no trace of the old shape, a scroll while a shape is half drawn leaves no ghost of
// the rubber band, an array that makes nothing leaves nothing drawn over, and the selection
// frames that the commands show and take away land as a paint draws them where curves cross
// them.
#include "Dudoviza/dialogs/rectarraydialog.h"
#include "Dudoviza/effects/nodeeditorpanel.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "outside/general/colorstruct.h"
#include "Dudoviza/tools/edittool.h"
#include "Dudoviza/tools/shapetool.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/resources.h"
#include "platform/ui/windc.h"
#include "tests/shell/drawingviewfixture.h"

#include <QPainter>

#include <functional>
#include <string>
#include <vector>

namespace {

using drawingviewtest::DrawingView;

// The pixels that differ, and where: "none", or their count and bounds.
std::string DifferentPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "another size";
    int n = 0;
    QRect where;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++n;
                where |= QRect(x, y, 1, 1);
            }
    if (n == 0)
        return "none";
    return std::to_string(n) + " in (" + std::to_string(where.left()) + ", " + std::to_string(where.top()) + ") - (" +
           std::to_string(where.right()) + ", " + std::to_string(where.bottom()) + ")";
}

class FreshPaint : public DrawingView {
protected:
    void SetUp() override
    {
        DrawingView::SetUp();
        RegisterShellResources();
        m_pSquare = AddSquare(200, 200);
        m_pOther = AddSquare(420, 460);
        m_pView->Invalidate(TRUE);
        m_driver.Pump();
    }
    // A square path of 100 pixels whose top left corner is the client point.
    CPolyLine* AddSquare(int x, int y)
    {
        auto* p = new CPolyLine;
        p->m_PointList.AddTail(CPLPoint(Doc({x, y + 100}), PL_MOVETO));
        for (const CPoint& c : {CPoint(x + 100, y + 100), CPoint(x + 100, y), CPoint(x, y), CPoint(x, y + 100)})
            p->m_PointList.AddTail(CPLPoint(Doc(c), PL_LINETO));
        Drawing()->AddItem(p);
        return p;
    }
    // Clicks on the square's left side until its handles show in the mode.
    void ShowHandles(int nMode)
    {
        for (int i = 0; i < 4 && !(m_pView->m_Handles.m_bShown && m_pView->m_Handles.m_nMode == nMode); ++i)
            Click(kOnSide);
        ASSERT_TRUE(m_pView->m_Handles.m_bShown);
        ASSERT_EQ(m_pView->m_Handles.m_nMode, nMode);
    }
    // The window as the commands left it, pixel for pixel, against the whole window painted
    // from nothing.
    void ExpectShowsFreshPaint()
    {
        m_driver.Pump();
        const QImage shown = Surface();
        m_pView->Invalidate(TRUE);
        m_driver.Pump();
        EXPECT_EQ(DifferentPixels(shown, Surface()), "none");
    }
    void Command(UINT nID) { m_driver.SendCommand(m_pView, nID); }

    const CPoint kOnSide{200, 250};
    CEditTool m_tool;
    CPolyLine* m_pSquare = nullptr;
    CPolyLine* m_pOther = nullptr;
};

// A paint of part of the view draws there what a paint of the whole draws (the page frame
// and the squares, pixel for pixel), and not a pixel beyond it where the squares' sides cross
// its edge: everything outside keeps the inverted pixels put there before.
TEST_F(FreshPaint, APaintOfPartOfTheViewDrawsWhatAWholePaintDrawsThereAndNothingOutside)
{
    const QImage fresh = Surface();
    ASSERT_FALSE(fresh.isNull());
    const struct {
        const char* name;
        std::vector<CRect> parts;
    } rows[] = {
        {"a box across a corner", {CRect(180, 180, 260, 240)}},
        {"two boxes across sides", {CRect(250, 150, 330, 230), CRect(400, 500, 450, 600)}},
        {"all but the last row", {CRect(0, 0, fresh.width(), fresh.height() - 1)}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CClientDC(m_pView).PatBlt(0, 0, fresh.width(), fresh.height(), DSTINVERT);
        QImage expected = Surface();
        {
            QPainter painter(&expected);
            for (const CRect& rc : row.parts) {
                m_pView->InvalidateRect(&rc, TRUE);
                const QRect part(rc.left, rc.top, rc.Width(), rc.Height());
                painter.drawImage(part, fresh, part);
            }
        }
        m_driver.Pump();
        EXPECT_EQ(DifferentPixels(Surface(), expected), "none");
        m_pView->Invalidate(TRUE);
        m_driver.Pump();
    }
}

TEST_F(FreshPaint, CommandsTakeTheSelectionHandlesOffInBothModes)
{
    struct Row {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Row> rows = {
        {"line", [this] { Command(ID_TOOL_LINE); }},
        {"rectangle", [this] { Command(ID_TOOL_RECTANGLE); }},
        {"circle", [this] { Command(ID_TOOL_CIRCLE); }},
        {"ellipse", [this] { Command(ID_TOOL_ELLIPSE); }},
        {"bezier", [this] { Command(ID_TOOL_BEZIER); }},
        {"polygon", [this] { Command(ID_TOOL_POLYGON); }},
        {"spiral", [this] { Command(ID_TOOL_SPIRAL); }},
        {"free hand", [this] { Command(ID_TOOL_FREEHAND); }},
        {"text", [this] { Command(ID_TOOL_TEXT); }},
        {"zoom", [this] { Command(ID_TOOL_ZOOM); }},
        {"undo of a move",
         [this] {
             Drag(kOnSide, {230, 280});
             Command(ID_EDIT_UNDO);
         }},
        {"duplicate", [this] { Command(ID_DUPLICATE); }},
        {"item removed hint", [this] { m_doc.UpdateAllViews(nullptr, HINT_ITEMREMOVED, m_pOther); }},
        {"layer hint", [this] { m_doc.UpdateAllViews(nullptr, HINT_LAYER, Layer()); }},
    };
    for (const Row& row : rows) {
        for (int nMode : {kHandlesScale, kHandlesRotate}) {
            SCOPED_TRACE(std::string(row.name) + (nMode == kHandlesScale ? ", scale handles" : ", rotate marks"));
            m_pView->ResetEditState();
            m_pView->OnSelect();
            m_pView->DeselectAll();
            ShowHandles(nMode);
            m_driver.Pump();
            row.run();
            ExpectShowsFreshPaint();
            m_pView->ResetEditState();
            m_pView->OnSelect();
        }
    }
}

// Each Node Editor button on a path under node editing: an open arch (a Bezier from A to B
// that bulges above both) followed by two lines, B to C and C to D. The nodes are chosen by
// clicks (shift adds one), then the button's message goes to the view. What the window shows
// must be what a paint draws: the old shape gone where the new one does not lie.
struct NodeRow {
    const char* name;
    UINT nMessage;
    std::vector<CPoint> nodes;
};
const CPoint kArchA{100, 400}, kArchB{300, 400}, kArchC{450, 400}, kArchD{450, 520};

class NodeEditorFreshPaint : public FreshPaint, public ::testing::WithParamInterface<NodeRow> {
protected:
    CShapeTool m_nodeTool;
};

TEST_P(NodeEditorFreshPaint, TheViewShowsWhatAPaintDraws)
{
    auto* pArch = new CPolyLine;
    pArch->m_PointList.AddTail(CPLPoint(Doc(kArchA), PL_MOVETO));
    for (const CPoint& control : {CPoint(100, 250), CPoint(300, 250)})
        pArch->m_PointList.AddTail(CPLPoint(Doc(control), PL_BEZIERTO));
    pArch->m_PointList.AddTail(CPLPoint(Doc(kArchB), PL_BEZIERTO));
    pArch->m_PointList.AddTail(CPLPoint(Doc(kArchC), PL_LINETO));
    pArch->m_PointList.AddTail(CPLPoint(Doc(kArchD), PL_LINETO));
    Drawing()->AddItem(pArch);
    Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pArch));
    m_pView->Invalidate(TRUE);
    m_driver.Pump();
    Command(ID_TOOL_MODIFIER);
    const NodeRow& row = GetParam();
    for (size_t i = 0; i < row.nodes.size(); ++i)
        Click(row.nodes[i], i == 0 ? 0 : MK_SHIFT);
    ASSERT_EQ(m_pView->m_NodeEdit.m_SelNodes.GetCount(), static_cast<INT_PTR>(row.nodes.size()));
    m_driver.Pump();
    m_pView->SendMessage(row.nMessage);
    ExpectShowsFreshPaint();
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, NodeEditorFreshPaint,
    ::testing::Values(NodeRow{"Add", WM_NODE_ADD, {kArchB}}, NodeRow{"Delete", WM_NODE_DELETE, {kArchB}},
                      NodeRow{"ToLine", WM_NODE_TOLINE, {kArchB}}, NodeRow{"ToCurve", WM_NODE_TOCURVE, {kArchC}},
                      NodeRow{"Join", WM_NODE_JOIN, {kArchA, kArchD}}, NodeRow{"Break", WM_NODE_BREAK, {kArchB}},
                      NodeRow{"AutoJoin", WM_NODE_AUTOJOIN, {kArchB}}, NodeRow{"Extract", WM_NODE_EXTRACT, {kArchB}},
                      NodeRow{"Cusp", WM_NODE_CUSP, {kArchB}}, NodeRow{"Smooth", WM_NODE_SMOOTH, {kArchB}},
                      NodeRow{"Symmetrical", WM_NODE_SYMMETRICAL, {kArchB}},
                      NodeRow{"Reduce", WM_NODE_REDUCE, {kArchB}}, NodeRow{"SetAnchor", WM_NODE_SETANCHOR, {kArchB}}),
    [](const ::testing::TestParamInfo<NodeRow>& info) { return std::string(info.param.name); });

// The band of a shape half drawn starts again from the shape's first point after a scroll,
// where that point now shows, and leaves nothing behind.
TEST_F(FreshPaint, ScrollingWhileAShapeIsHalfDrawnRestartsTheBandWhereItsPointShows)
{
    const struct {
        const char* name;
        UINT nID;
    } rows[] = {{"line", ID_TOOL_LINE}, {"rectangle", ID_TOOL_RECTANGLE}, {"circle", ID_TOOL_CIRCLE}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_pView->ResetEditState();
        m_pView->BeginShapeCommand(row.nID);
        const CPoint first(150, 150);
        const CFPoint firstDoc = Doc(first);
        Click(first);
        m_driver.MouseMove(m_pView, {300, 320});
        m_pView->OnVScroll(SB_LINEDOWN, 0, nullptr);
        m_pView->OnHScroll(SB_LINEDOWN, 0, nullptr);
        m_pView->Invalidate(TRUE);
        m_driver.Pump();
        m_driver.MouseMove(m_pView, {350, 330});
        m_driver.MouseMove(m_pView, {380, 400});
        ExpectShowsFreshPaint();
        const CPoint anchor = m_pView->DocToClient(firstDoc);
        ASSERT_NE(anchor, first);
        EXPECT_LT(qGray(Surface().pixel(anchor.x, anchor.y)), 128) << "the band starts at the first point";
        EXPECT_EQ(qGray(Surface().pixel(first.x, first.y)), 255) << "nothing is left where it used to show";
        m_pView->ResetEditState();
        m_pView->Invalidate(TRUE);
        m_driver.Pump();
    }
}

// A continuous array of a closed outline makes nothing: what the command drew over shows as a
// fresh paint shows it (here a red square on the layer above the current layer's last item).
TEST_F(FreshPaint, AContinuousArrayThatMakesNothingLeavesTheViewAsPainted)
{
    auto* pBox = new CRectangle(Doc({100, 400}), Doc({160, 340}), 0);
    Drawing()->AddItem(pBox);
    auto* pCovered = new CRectangle(Doc({300, 500}), Doc({400, 400}), 0);
    pCovered->m_FillStruct.m_nKind = 1;
    SetColorCMYK(&pCovered->m_FillStruct.m_Color, "Under", 0, 0, 0, 255);
    Drawing()->AddItem(pCovered);
    CLayer* pTop = Drawing()->AddLayer();
    ASSERT_NE(pTop, nullptr);
    auto* pCover = new CRectangle(Doc({280, 520}), Doc({420, 380}), 0);
    pCover->m_FillStruct.m_nKind = 1;
    SetColorCMYK(&pCover->m_FillStruct.m_Color, "Over", 0, 255, 255, 0);
    pTop->m_Graphes.AddItem(pCover);
    Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pBox));
    m_pView->Invalidate(TRUE);
    m_driver.Pump();
    m_driver.AnswerDialog([this](CWnd* p) {
        m_driver.ClickButton(p, IDC_RECTARRAY_CONTINUOUS);
        m_driver.ClickButton(p, IDOK);
    });
    m_pView->OnArray();
    EXPECT_EQ(Layer()->m_Graphes.GetLastItem().m_pItem, pCovered) << "nothing was made";
    EXPECT_FALSE(m_doc.IsModified());
    ExpectShowsFreshPaint();
}

// A paint draws a path's selection frame before the path and every later item over the frames
// of earlier ones: where a curve crosses a frame, the curve lies over it. The frames a command
// shows or takes away must come out the same, not inverted over the curves.
class FramesUnderCurves : public DrawingView {
protected:
    enum class Step { SelectAll, Nudge, Undo, Redo, ClickWave, ShiftClickWave, Group };

    void SetUp() override
    {
        DrawingView::SetUp();
        RegisterShellResources();
        // A box, a wave drawn after it across its top side, whose crests touch the wave's own
        // frame, and a filled star whose points touch its frame.
        Drawing()->AddItem(new CRectangle(Doc({120, 300}), Doc({420, 420}), 0));
        Drawing()->AddItem(Wave());
        Drawing()->AddItem(Star({620, 200}, 90));
        m_pView->Invalidate(TRUE);
        m_driver.Pump();
    }
    // Four half waves from (80, 320), 120 pixels long and 60 high, their crests on the bounds.
    CPolyLine* Wave()
    {
        auto* p = new CPolyLine;
        p->m_PointList.AddTail(CPLPoint(Doc(kWaveStart), PL_MOVETO));
        for (int i = 0; i < 4; ++i) {
            const int x = kWaveStart.x + 120 * i, crest = i % 2 == 0 ? -80 : 80;
            p->m_PointList.AddTail(CPLPoint(Doc({x + 40, kWaveStart.y + crest}), PL_BEZIERTO));
            p->m_PointList.AddTail(CPLPoint(Doc({x + 80, kWaveStart.y + crest}), PL_BEZIERTO));
            p->m_PointList.AddTail(CPLPoint(Doc({x + 120, kWaveStart.y}), PL_BEZIERTO));
        }
        return p;
    }
    CPolyLine* Star(CPoint centre, int radius)
    {
        auto* p = new CPolyLine;
        const double tips[5][2] = {{0, -1}, {0.588, 0.809}, {-0.951, -0.309}, {0.951, -0.309}, {-0.588, 0.809}};
        for (int i = 0; i < 5; ++i) {
            const CPoint at(centre.x + int(radius * tips[i][0]), centre.y + int(radius * tips[i][1]));
            p->m_PointList.AddTail(CPLPoint(Doc(at), i == 0 ? PL_MOVETO : PL_LINETO));
        }
        p->m_PointList.AddTail(CPLPoint(Doc({centre.x, centre.y - radius}), PL_CLOSEFIGURE));
        p->m_FillStruct.m_nKind = FILL_EVENODD;
        SetColorCMYK(&p->m_FillStruct.m_Color, "Gold", 0, 40, 215, 15);
        return p;
    }
    void Run(Step step)
    {
        switch (step) {
        case Step::SelectAll: m_driver.SendCommand(m_pView, ID_EDIT_SELECTALL); break;
        case Step::Nudge:
            m_driver.KeyDown(m_pView, VK_RIGHT);
            m_driver.KeyUp(m_pView, VK_RIGHT);
            break;
        case Step::Undo: m_driver.SendCommand(m_pView, ID_EDIT_UNDO); break;
        case Step::Redo: m_driver.SendCommand(m_pView, ID_EDIT_REDO); break;
        case Step::ClickWave: Click(kWaveStart); break;
        case Step::ShiftClickWave: Click(kWaveStart, MK_SHIFT); break;
        case Step::Group: m_driver.SendCommand(m_pView, ID_GROUP); break;
        }
        m_driver.Pump();
    }

    const CPoint kWaveStart{80, 320};
    CEditTool m_tool;
};

TEST_F(FramesUnderCurves, TheFramesACommandShowsOrTakesAwayLandAsAPaintDrawsThem)
{
    using enum Step;
    const struct {
        const char* name;
        std::vector<Step> steps;
    } rows[] = {
        {"select all", {SelectAll}},
        {"nudge", {SelectAll, Nudge}},
        {"nudge undone", {SelectAll, Nudge, Undo}},
        {"nudge redone", {SelectAll, Nudge, Undo, Redo}},
        {"a click selects the wave", {ClickWave}},
        {"a shift-click takes it out of the selection", {SelectAll, ShiftClickWave}},
        {"group", {SelectAll, Group}},
        {"group undone", {SelectAll, Group, Undo}},
    };
    const QImage unselected = Surface();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QImage allSelected;
        for (const Step step : row.steps) {
            Run(step);
            if (step == SelectAll)
                allSelected = Surface();
        }
        const QImage shown = Surface();
        EXPECT_TRUE(shown != unselected) << "the command showed a change";
        m_pView->Invalidate(TRUE);
        m_driver.Pump();
        EXPECT_EQ(DifferentPixels(shown, Surface()), "none");
        if (row.steps.back() == Undo) {
            EXPECT_EQ(DifferentPixels(shown, allSelected), "none") << "Undo shows the screen from before";
        }
        // Back to the drawing as it started, nothing selected.
        while (m_doc.m_UndoManager.CanUndo())
            m_doc.m_UndoManager.Undo();
        Drawing()->ClearSelection();
        m_pView->Invalidate(TRUE);
        m_driver.Pump();
        ASSERT_EQ(DifferentPixels(Surface(), unselected), "none");
    }
}

} // namespace
