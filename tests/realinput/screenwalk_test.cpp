// What the screen shows after a command equals what a fresh paint shows, with a real mouse and
// keyboard: Duplicate (Ctrl+D) with the selection's scale handles and with its rotate marks
// shown, and every Node Editor button on a path under node editing, each compared with the
// screen after View > Refresh. The transform dialogs (Positions, Rotate, Size, Skew) show their
// reference grid without a caption and the axes picture beside it.
#include "tests/realinput/programwalk.h"

#include <QImage>

#include <gtest/gtest.h>

#include <initializer_list>
#include <iostream>
#include <string>
#include <vector>

// A namespace of its own: the suite is built as one unit with the guide's walk.
namespace screenwalk {
namespace {

using realinput::CXSession;
using realinput::kBezierTool;
using realinput::kBlankPaper;
using realinput::kRectangleTool;
using realinput::kSelectTool;
using realinput::Spot;
using realinput::WindowGeometry;

// Points of the main window: the Modifier tool, the View menu and its Refresh item, the
// Transform menu.
constexpr Spot kModifierTool{45, 58};
constexpr Spot kViewMenu{300, 7};
constexpr Spot kRefreshItem{340, 134};
constexpr Spot kTransformMenu{113, 7};
// Opposite corners of the rectangle the walks draw.
constexpr Spot kBoxCorner{450, 250};
constexpr Spot kBoxOpposite{650, 400};

// The part of the screen the drawing shows in: below the bars, above the status bar (which
// shows where the pointer is).
struct Box {
    int left, top, right, bottom;
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};
constexpr Box kDrawingArea{0, 120, 1280, 960};

constexpr int kGreyBelowIsInk = 128;

// The pixels of the drawing area that differ between two screenshots, outside a box (a panel
// over the drawing).
int DifferingPixels(const QImage& a, const QImage& b, const Box& outside)
{
    int n = 0;
    for (int y = kDrawingArea.top; y < kDrawingArea.bottom && y < a.height() && y < b.height(); ++y)
        for (int x = kDrawingArea.left; x < kDrawingArea.right && x < a.width() && x < b.width(); ++x)
            n += !outside.Contains(x, y) && a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

class ScreenWalk : public realinput::ProgramWalk {
protected:
    const CXSession& X() { return m_session.X(); }
    WindowGeometry Main() const { return m_session.MainGeometry(); }
    void Click(Spot spot) { m_session.ClickMain(spot.x, spot.y); }
    void ShiftClick(Spot spot)
    {
        X().Run("xdotool keydown shift");
        Click(spot);
        X().Run("xdotool keyup shift");
    }
    void ChooseMenuItem(Spot menu, Spot item)
    {
        Click(menu);
        EXPECT_TRUE(m_session.WaitForIdle());
        Click(item);
    }
    // The screen once the program has painted what the last input did.
    QImage Screen(const std::string& name)
    {
        EXPECT_TRUE(m_session.WaitForIdle()) << "the program never became idle";
        const std::string file = m_session.File(name);
        EXPECT_TRUE(X().Screenshot(file));
        return QImage(QString::fromStdString(file));
    }
    // The pixels of the drawing that the screen showed and a fresh paint (View > Refresh, by
    // the mouse, wherever the keyboard is) does not, outside a panel.
    int DifferenceFromFreshPaint(const QImage& shown, const Box& panel = {})
    {
        ChooseMenuItem(kViewMenu, kRefreshItem);
        return DifferingPixels(shown, Screen("fresh.png"), panel);
    }
};

// A rectangle drawn with the mouse, selected, and clicked again for its scale handles and once
// more for its rotate marks; Duplicate in each state leaves on the screen what a paint draws.
TEST_F(ScreenWalk, DuplicateWithTheHandlesShownLeavesWhatAPaintDraws)
{
    // The left side; each copy lies down and right of the last, its left side on the paper.
    constexpr Spot kOnSide{kBoxCorner.x, 320};
    Click(kRectangleTool);
    Click(kBoxCorner);
    Click(kBoxOpposite);
    Click(kSelectTool);
    Click(kOnSide);
    for (const char* pszMarks : {"scale handles", "rotate marks"}) {
        Click(kOnSide);
        const QImage marked = Screen("marked.png");
        X().Key("ctrl+d");
        const QImage shown = Screen("shown.png");
        EXPECT_GT(DifferingPixels(marked, shown, {}), 0) << "no copy with the " << pszMarks << " shown";
        EXPECT_EQ(DifferenceFromFreshPaint(shown), 0) << "Duplicate with the " << pszMarks << " shown";
        X().Key("ctrl+z");
        // The source is selected again: the next click shows its next marks.
        Click(kOnSide);
    }
}

// The Node Editor panel's buttons, from its top left corner.
struct NodeButton {
    const char* pszName;
    Spot button;
    // The nodes clicked before it (Shift adds the second).
    std::vector<Spot> nodes;
    // Whether the arch must show a change (some buttons leave such an arch as it is).
    bool bChanges;
};

// An arch: a Bezier from A to B bulging above both, then on to C and D.
constexpr Spot kArchA{400, 750}, kArchB{600, 750}, kArchC{700, 750}, kArchD{700, 850};
constexpr int kArchHandle = 100;
constexpr char kNodeEditorPanel[] = "^(Node Editor|节点编辑)";

// Every Node Editor button on the arch under node editing leaves on the screen what a paint
// draws; Undo brings the arch back for the next.
TEST_F(ScreenWalk, EveryNodeEditorButtonLeavesWhatAPaintDraws)
{
    const NodeButton buttons[] = {
        {"Add", {23, 43}, {kArchB}, true},
        {"Delete", {51, 43}, {kArchB}, true},
        {"ToLine", {86, 43}, {kArchB}, true},
        {"ToCurve", {113, 43}, {kArchD}, false},
        {"Join", {23, 72}, {kArchA, kArchD}, true},
        {"Break", {51, 72}, {kArchB}, false},
        {"AutoJoin", {86, 72}, {kArchB}, false},
        {"Extract", {113, 72}, {kArchB}, false},
        {"Cusp", {23, 100}, {kArchB}, false},
        {"Smooth", {51, 100}, {kArchB}, false},
        {"Symmetrical", {86, 100}, {kArchB}, false},
        {"Reduce", {113, 100}, {kArchB}, false},
    };
    Click(kBezierTool);
    X().Drag(Main().x + kArchA.x, Main().y + kArchA.y, Main().x + kArchA.x, Main().y + kArchA.y - kArchHandle);
    X().Drag(Main().x + kArchB.x, Main().y + kArchB.y, Main().x + kArchB.x, Main().y + kArchB.y + kArchHandle);
    Click(kArchC);
    Click(kArchD);
    Click(kSelectTool);
    // A double click on the Modifier tool opens the panel.
    X().DoubleClick(Main().x + kModifierTool.x, Main().y + kModifierTool.y);
    const std::string panel = X().WaitForWindow(kNodeEditorPanel);
    ASSERT_FALSE(panel.empty());
    const WindowGeometry g = X().Geometry(panel);
    const Box panelBox{g.x, g.y, g.x + g.width, g.y + g.height};
    for (const NodeButton& b : buttons) {
        SCOPED_TRACE(b.pszName);
        Click(kModifierTool);
        Click(kArchA);
        for (size_t i = 0; i < b.nodes.size(); ++i) {
            if (i == 0)
                Click(b.nodes[i]);
            else
                ShiftClick(b.nodes[i]);
        }
        const QImage picked = Screen("picked.png");
        X().Click(g.x + b.button.x, g.y + b.button.y);
        const QImage shown = Screen("shown.png");
        if (b.bChanges) {
            EXPECT_GT(DifferingPixels(picked, shown, panelBox), 0) << "the button changed nothing";
        }
        EXPECT_EQ(DifferenceFromFreshPaint(shown, panelBox), 0);
        X().Key("ctrl+z");
        Click(kSelectTool);
        Click(kBlankPaper);
    }
}

// The transform dialogs from the Transform menu, each on a selected rectangle: the reference
// grid's box has no caption (its top edge runs unbroken, with no letters above or below it) and
// the axes picture beside the grid has ink.
struct TransformDialog {
    const char* pszName;
    Spot item;             // in the Transform menu
    const char* pszWindow; // the dialog's name
    int nGridTop;          // the grid box's top edge, from the dialog's top
};

TEST_F(ScreenWalk, TheTransformDialogsShowTheirGridWithoutCaptionAndTheAxesPicture)
{
    const TransformDialog dialogs[] = {
        {"Positions", {130, 26}, "^(Transformation-Positon|对象位置)$", 131},
        {"Rotate", {130, 47}, "^(Rotation|对象旋转)$", 160},
        {"Size", {130, 69}, "^(Transformation-Size|对象尺寸)$", 131},
        {"Skew", {130, 90}, "^(Transformation-Skew|对象偏斜)$", 131},
    };
    // Along the grid box's top edge, from the dialog's left; the rows a caption's letters would
    // take about it.
    constexpr int kEdgeLeft = 20, kEdgeRight = 140, kCaptionReach = 6;
    // The axes picture, from the grid box's top left.
    constexpr Box kAxes{100, 30, 135, 70};
    constexpr int kGridLeft = 12;
    Click(kRectangleTool);
    Click(kBoxCorner);
    Click(kBoxOpposite);
    Click(kBlankPaper);
    X().Key("ctrl+a");
    for (const TransformDialog& d : dialogs) {
        SCOPED_TRACE(d.pszName);
        ChooseMenuItem(kTransformMenu, d.item);
        const std::string dialog = X().WaitForWindow(d.pszWindow);
        ASSERT_FALSE(dialog.empty());
        const WindowGeometry g = X().Geometry(dialog);
        const QImage screen = Screen("dialog.png").convertToFormat(QImage::Format_Grayscale8);
        const auto ink = [&](int x, int y) { return qGray(screen.pixel(g.x + x, g.y + y)) < kGreyBelowIsInk; };
        int nCaption = 0, nAxes = 0;
        for (int y = d.nGridTop - kCaptionReach; y <= d.nGridTop + kCaptionReach; ++y)
            for (int x = kEdgeLeft; x < kEdgeRight; ++x)
                nCaption += y != d.nGridTop && ink(x, y) ? 1 : 0;
        for (int y = kAxes.top; y < kAxes.bottom; ++y)
            for (int x = kAxes.left; x < kAxes.right; ++x)
                nAxes += ink(kGridLeft + x, d.nGridTop + y) ? 1 : 0;
        EXPECT_EQ(nCaption, 0) << "letters over the grid";
        EXPECT_GT(nAxes, 0) << "no axes picture";
        X().Key("Escape");
        ASSERT_TRUE(X().WaitForWindowGone(d.pszWindow));
    }
}

} // namespace
} // namespace screenwalk
