// Two windows on one drawing: what the user changes in the first (drawing with the shape
// tools, selecting, moving and scaling with the select tool, placing a block, dragging a node
// or a guideline, the Node Editor, the arrange, order, array, contour, grid and page
// commands) shows in the second as a repaint of the second shows it.
#include "Dudoviza/dialogs/arraydialog.h"
#include "Dudoviza/dialogs/pagegridsetupdlg.h"
#include "Dudoviza/dialogs/ppagesetupdlg.h"
#include "Dudoviza/document/blockfile.h"
#include "Dudoviza/document/locatetool.h"
#include "Dudoviza/effects/contourpanel.h"
#include "Dudoviza/effects/nodeeditorpanel.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/tools/edittool.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/tools/loadblocktool.h"
#include "Dudoviza/tools/shapetool.h"
#include "outside/general/colorstruct.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/drawingviewfixture.h"
#include "tests/support/tempdir.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

using drawingviewtest::kHeight;
using drawingviewtest::kWidth;

// The second view shares the base fixture's document and has the same client size as the first, so
// one pair of client coordinates means the same pixels in both pictures. A change made through the
// first view can reach the second only by way of that document.
class TwoWindows : public drawingviewtest::DrawingView {
protected:
    // The base runs first because the document and the driver used here are its own. The view
    // joins the document before its window exists, so it already has a drawing when the initial
    // update and the sizing run. The last Pump handles the messages of the creation before a test
    // begins.
    void SetUp() override
    {
        DrawingView::SetUp();
        m_pOther = new COrvantaView;
        m_doc.AddView(m_pOther);
        ASSERT_TRUE(m_driver.CreateTopLevel(m_pOther, CRect(0, 0, kWidth, kHeight)));
        m_pOther->OnInitialUpdate();
        m_pOther->OnSize(SIZE_RESTORED, kWidth, kHeight);
        m_driver.Pump();
    }
    // The second window goes while the base's document and driver still stand; after the base's
    // TearDown there would be nothing to pump its last messages with.
    void TearDown() override
    {
        m_pOther->DestroyWindow();
        m_driver.Pump();
        DrawingView::TearDown();
    }

    // A rectangle between two client points of the first window, selected when asked.
    CRectangle* AddRect(CPoint a, CPoint b, bool bSelect)
    {
        auto* pRect = new CRectangle(Doc(a), Doc(b), 0);
        Drawing()->AddItem(pRect);
        if (bSelect)
            Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pRect));
        // The caller may go on changing the item through this pointer, as RedUnderBlue does with
        // its fill.
        return pRect;
    }
    // Gives the picture the second window ought to show. It overwrites whatever the window showed
    // until now, so a picture of the change itself has to be taken before this is called.
    QImage OtherRepainted()
    {
        m_pOther->Invalidate(TRUE);
        m_driver.Pump();
        return m_driver.SurfaceImage(m_pOther);
    }

    COrvantaView* m_pOther = nullptr;
    CEditTool m_editTool;
    CLoadBlockTool m_blockTool;
    CShapeTool m_nodeTool;
    testsupport::TempDir m_dir;
};

// Row's functions take a WindowsRows&, while WindowsRows needs Row as its parameter type; the
// forward declaration breaks the circle.
class WindowsRows;

// What a row starts from and what it does in the first window; its name is its test's name.
struct Row {
    const char* name;
    // May be nullptr: Run tests it before calling. What it changes is already in the picture taken
    // before the steps, so it doesn't count as a change.
    std::function<void(WindowsRows&)> setUp;
    // Must be set, as Run calls it unchecked and an empty std::function throws.
    std::function<void(WindowsRows&)> steps;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing row would be shown as raw bytes.
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

// The rows are free functions and lambdas, not members of the fixture, so what they need of its
// protected parts is made public here.
class WindowsRows : public TwoWindows, public ::testing::WithParamInterface<Row> {
public:
    using TwoWindows::AddRect;
    using TwoWindows::Click;
    using TwoWindows::Drag;
    platform::ui::CTestDriver& Driver() { return m_driver; }
    COrvantaView* View() { return m_pView; }
    COrvantaDoc& Document() { return m_doc; }
    CAllLayer* TheDrawing() { return Drawing(); }
    const testsupport::TempDir& Dir() { return m_dir; }

    void Run(const Row& row)
    {
        if (row.setUp)
            row.setUp(*this);
        // A full repaint, so that nothing still unpainted from setUp can pass for a change made by
        // the steps.
        const QImage before = OtherRepainted();
        row.steps(*this);
        // Handles only the repaints that the steps themselves asked for. An Invalidate here would
        // make the last comparison hold whatever the program did.
        m_driver.Pump();
        // Taken before OtherRepainted runs again below, which replaces the window's contents.
        const QImage shown = m_driver.SurfaceImage(m_pOther);
        // Without this check a row whose steps did nothing would pass, since an unchanged window
        // also equals its repaint.
        EXPECT_TRUE(shown != before) << "the other window changed";
        EXPECT_TRUE(shown == OtherRepainted()) << "the other window shows what its repaint shows";
    }
};

void Command(WindowsRows& t, UINT nID)
{
    t.Driver().SendCommand(t.View(), nID);
}

// Two overlapping rectangles, both selected.
void TwoSelected(WindowsRows& t)
{
    // The two differ in left edge (150 and 220), in size (110 by 80 and 160 by 130) and in centre
    // (x 205 and 300), so aligning, centring and resizing each have something to change.
    t.AddRect({150, 150}, {260, 230}, true);
    t.AddRect({220, 200}, {380, 330}, true);
}

// Two overlapping filled rectangles, red under blue; the red one selected.
void RedUnderBlue(WindowsRows& t)
{
    // The order is the stacking order: the blue one, added last, lies on top. They share the area
    // from (220, 200) to (260, 230), and there the fills show which is in front.
    const struct {
        CPoint from, to;
        BYTE red, blue;
        bool bSelect;
    } rects[] = {{{150, 150}, {260, 230}, 200, 0, true}, {{220, 200}, {380, 330}, 0, 200, false}};
    for (const auto& r : rects) {
        CRectangle* pRect = t.AddRect(r.from, r.to, r.bSelect);
        pRect->m_FillStruct.m_nKind = FILL_WINDING;
        SetColorRGB(&pRect->m_FillStruct.m_Color, "", r.red, 0, r.blue);
    }
}

// One rectangle whose scale handles show: clicked once to select it, once for the handles.
void OneWithHandles(WindowsRows& t)
{
    t.AddRect({200, 200}, {300, 300}, false);
    // The point lies on the rectangle's left edge, halfway down; SelectToolMove starts its drag
    // from the same point.
    t.Click({200, 250});
    t.Click({200, 250});
}

// A path of lines through client points, selected.
void SelectedPath(WindowsRows& t, std::initializer_list<CPoint> points)
{
    auto* pPath = new CPolyLine;
    // The first point starts the path and each later one adds a line, so three points give one
    // PL_MOVETO and two PL_LINETO. The path ends where it began only if the caller repeats the
    // first point, as the ContourPanel row does.
    int nType = PL_MOVETO;
    for (const CPoint& p : points) {
        pPath->m_PointList.AddTail(CPLPoint(t.View()->ClientToDoc(p), nType));
        nType = PL_LINETO;
    }
    t.TheDrawing()->AddItem(pPath);
    t.TheDrawing()->m_SelectedList.AddSelectedItem(CGExtItem(pPath));
}

// Press, moves on the way and release.
void DragThrough(WindowsRows& t, CPoint from, CPoint to)
{
    t.Driver().LButtonDown(t.View(), from);
    // The halfway point makes the drag arrive in two moves: from (320, 200) to (400, 150) it
    // passes (360, 175).
    t.Driver().MouseMove(t.View(), {(from.x + to.x) / 2, (from.y + to.y) / 2}, MK_LBUTTON);
    t.Driver().MouseMove(t.View(), to, MK_LBUTTON);
    t.Driver().LButtonUp(t.View(), to);
}

const Row kRows[] = {
    {"RectangleTool", nullptr,
     [](WindowsRows& t) {
         Command(t, ID_TOOL_RECTANGLE);
         t.Click({120, 140});
         t.Driver().MouseMove(t.View(), {300, 260});
         t.Click({300, 260});
     }},
    {"EllipseTool", nullptr,
     [](WindowsRows& t) {
         Command(t, ID_TOOL_ELLIPSE);
         t.Click({300, 300});
         t.Driver().MouseMove(t.View(), {420, 300});
         t.Click({420, 300});
         t.Driver().MouseMove(t.View(), {300, 230});
         t.Click({300, 230});
     }},
    {"LineToolGrowsAPath", nullptr,
     [](WindowsRows& t) {
         Command(t, ID_TOOL_LINE);
         t.Click({100, 100});
         t.Click({300, 120});
         t.Click({320, 400});
     }},
    // The select tool's drags repaint the other windows whole when they end.
    {"SelectToolMove", OneWithHandles, [](WindowsRows& t) { t.Drag({200, 250}, {330, 310}); }},
    {"SelectToolScale", OneWithHandles,
     [](WindowsRows& t) {
         // Asked for here and not in setUp, because the handle's place comes from the item and the
         // view as they are now. Client y grows downwards, so the drag goes 90 right and 60 up.
         const CPoint h = t.TheDrawing()->GetLastItem().m_pItem->GetHandlePoint(5, t.View());
         t.Drag(h, {h.x + 90, h.y - 60});
     }},
    {"BlockPlaced",
     [](WindowsRows& t) {
         // The block is the drawing's one rectangle, saved.
         t.AddRect({100, 100}, {160, 140}, true);
         // A failed ASSERT leaves only this lambda; Run still carries on with the steps, but the
         // test is already marked as failed.
         ASSERT_TRUE(SaveBlockFile(*t.TheDrawing(), t.Dir().file("piece.blk").c_str(), nullptr));
         t.TheDrawing()->ClearSelection();
     },
     [](WindowsRows& t) {
         // The answer is prepared before the command, because the command opens the dialog and
         // waits in it. The other dialog rows keep the same order.
         t.Driver().AnswerFileDialog(t.Dir().file("piece.blk").c_str());
         Command(t, ID_LOAD_BLOCK);
         t.Driver().MouseMove(t.View(), {300, 300});
         t.Click({300, 300});
     }},
    {"AlignLeft", TwoSelected, [](WindowsRows& t) { Command(t, ID_ALIGN_LEFT); }},
    {"CentreHorizontally", TwoSelected, [](WindowsRows& t) { Command(t, ID_CENTER_HORIZONTAL); }},
    {"SameSize", TwoSelected, [](WindowsRows& t) { Command(t, ID_SAME_SIZE); }},
    {"Duplicate", TwoSelected, [](WindowsRows& t) { Command(t, ID_DUPLICATE); }},
    {"BroughtForward", RedUnderBlue, [](WindowsRows& t) { Command(t, ID_FORWARD); }},
    {"Group", TwoSelected, [](WindowsRows& t) { Command(t, ID_GROUP); }},
    {"MakeOpaque", TwoSelected, [](WindowsRows& t) { Command(t, ID_MAKE_OPAQUE); }},
    {"SelectToolClickSelects", [](WindowsRows& t) { t.AddRect({200, 200}, {300, 300}, false); },
     [](WindowsRows& t) { t.Click({200, 250}); }},
    {"CircleArray", [](WindowsRows& t) { SelectedPath(t, {{300, 300}, {340, 300}, {340, 330}}); },
     [](WindowsRows& t) {
         t.Driver().AnswerDialog([&t](CWnd* p) {
             t.Driver().SetItemText(p, IDC_ARRAY_NUM, "4");
             t.Driver().SetItemText(p, IDC_ARRAY_ANGLE, "90");
             t.Driver().ClickButton(p, IDOK);
             // This runs while the dialog is still open, so the click in the view is put off until
             // afterwards.
             t.Driver().Later([&t] { t.Click({420, 300}); });
         });
         Command(t, ID_ARRAY_CIRCLE);
     }},
    {"ContourPanel",
     [](WindowsRows& t) { SelectedPath(t, {{250, 250}, {330, 250}, {330, 330}, {250, 330}, {250, 250}}); },
     [](WindowsRows& t) {
         Command(t, ID_EQUIDISTANCE);
         CRollDialog* pPanel = t.View()->GetPanel(PANEL_CONTOUR);
         ASSERT_NE(pPanel, nullptr);
         t.Driver().ClickButton(pPanel, IDOK);
     }},
    {"GridShown", nullptr,
     [](WindowsRows& t) {
         t.Driver().AnswerDialog([&t](CWnd* p) {
             t.Driver().ClickButton(p, IDC_GRID_VISIBLE);
             t.Driver().ClickButton(p, IDOK);
         });
         Command(t, ID_GRID_SETUP);
     }},
    {"PageTurned", nullptr,
     [](WindowsRows& t) {
         t.Driver().AnswerDialog([&t](CWnd* p) {
             t.Driver().ClickButton(p, IDC_PAGE_LANDSCAPE);
             t.Driver().ClickButton(p, IDOK);
         });
         Command(t, ID_PAGE_SETUP);
     }},
    {"NodeDragged", [](WindowsRows& t) { SelectedPath(t, {{200, 200}, {320, 200}, {320, 300}, {200, 300}}); },
     [](WindowsRows& t) {
         Command(t, ID_TOOL_MODIFIER);
         // The press falls exactly on the path's second node, as setUp placed it.
         DragThrough(t, {320, 200}, {400, 150});
     }},
    {"NodeDeletedFromTheNodeEditor",
     [](WindowsRows& t) { SelectedPath(t, {{200, 200}, {320, 200}, {320, 300}, {200, 300}}); },
     [](WindowsRows& t) {
         Command(t, ID_TOOL_MODIFIER);
         // Picks the node that the message below is to delete.
         t.Click({320, 200});
         t.View()->SendMessage(WM_NODE_DELETE);
     }},
    {"GuidelineDragged",
     [](WindowsRows& t) {
         auto* pGuide = new GUIDELINE;
         pGuide->m_nType = 0;
         // With the direction (1, 0) the line runs level through client y 200, so the press at
         // (300, 200) meets it although its origin is at x 0. The drag then takes it 120 pixels
         // down.
         pGuide->m_ptOrigin = t.View()->ClientToDoc({0, 200});
         pGuide->m_vDirection = CFVector(1, 0);
         t.Document().m_LocateTool.m_GuideLineList.AddTail(pGuide);
     },
     [](WindowsRows& t) { DragThrough(t, {300, 200}, {300, 320}); }},
};

TEST_P(WindowsRows, TheOtherWindowShowsTheChangeAsItsRepaintDoes)
{
    Run(GetParam());
}

// Row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Changes, WindowsRows, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

} // namespace
