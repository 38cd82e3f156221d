// The envelope library list and the Blend panel's rotation with a real mouse, on the showcase
// drawing (a blue circle and a gold star among others). The list: a library of more frames
// than its nine cells hold, each cell showing its own frame, the scroll bar moving the frames
// by rows, and a double click on a frame beyond the first nine putting that frame on the
// circle. Blend: the rotation typed or stepped by the spin arrows turns the steps, and text
// that is no number is refused with a message while Escape still closes the panel.
#include "tests/realinput/panelwalk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace envelopeblend {

using dialogsweep::Box;
using dialogsweep::kCircleEdge;
using dialogsweep::kStarTop;
using dialogsweep::Spot;
using panelwalk::PanelWalk;
using realinput::ChangedBox;
using realinput::ChangedPixels;
using realinput::Ink;
using realinput::WindowGeometry;

// The frames of the library: rectangles drawn left of the page, two to a row, all as high and
// each wider than the one before, so that each cell's drawing differs.
constexpr int kFrames = 10;
constexpr int kRectangleLeft = 60;
constexpr int kRectangleColumnStep = 150;
constexpr int kRectangleTop = 160;
constexpr int kRectangleRowStep = 75;
constexpr int kRectangleHeight = 60;
constexpr int kRectangleNarrowest = 20;
constexpr int kRectangleWidthStep = 12;

constexpr int RectangleWidth(int nFrame)
{
    return kRectangleNarrowest + kRectangleWidthStep * nFrame;
}

// The library list's cells: the step from one to the next across and down, and the half size
// of a cell's inside.
constexpr Spot kCellStep{47, 44};
constexpr Spot kCellInside{15, 14};
constexpr int kCells = 9;
constexpr int kColumns = 3;
// The list's scroll bar: its lower arrow, from the panel's corner.
constexpr Spot kListScrollDown{293, 219};
// Around the circle, wide enough for a frame twice as wide as it.
constexpr Box kAroundTheCircle{300, 300, 700, 460};
// How far the distorted circle's proportions may stray from the frame's (its outline's width).
constexpr double kRatioTolerance = 0.2;

// The Blend panel's rotation field and its spin arrows.
constexpr Spot kRotation{140, 75};
constexpr Spot kRotationUp{190, 70};
constexpr Spot kRotationDown{190, 81};
constexpr char kProgramMessageBox[] = "^Vellumet$";
// The rotation field's text, from its middle; the caret blinking in it changes at most one
// column of it.
constexpr Spot kRotationInside{30, 8};
constexpr int kCaretPixels = 2 * kRotationInside.y;

class EnvelopeLibraryWalk : public PanelWalk {
protected:
    // A cell of the library list, as the screen shows it.
    static QImage Cell(const QImage& screen, const WindowGeometry& panel, int nCell)
    {
        const int x = panel.x + kFirstLibraryCell.x + (nCell % kColumns) * kCellStep.x;
        const int y = panel.y + kFirstLibraryCell.y + (nCell / kColumns) * kCellStep.y;
        return screen.copy(x - kCellInside.x, y - kCellInside.y, 2 * kCellInside.x, 2 * kCellInside.y);
    }
};

class BlendRotationWalk : public PanelWalk {
protected:
    // The Blend panel open with the circle picked as start and the star as end.
    std::string OpenWithEndsPicked()
    {
        const std::string panel = Open(kBlendKeys, kBlendPanel);
        if (panel.empty())
            return panel;
        ClickIn(panel, kBlendStart);
        ClickDrawing(kCircleEdge);
        ClickIn(panel, kBlendEnd);
        ClickDrawing(kStarTop);
        return panel;
    }
    // The rotation typed, then its arrow pressed nClicks times; Apply. What the drawing shows
    // with the blend, before Undo takes it back.
    QImage BlendShown(const char* pszRotation, Spot arrow = {0, 0}, int nClicks = 0)
    {
        const std::string panel = OpenWithEndsPicked();
        EXPECT_FALSE(panel.empty()) << "it never opened";
        m_session.Retype(X().Geometry(panel), {kRotation.x, kRotation.y}, pszRotation);
        for (int i = 0; i < nClicks; ++i)
            ClickIn(panel, arrow);
        ClickIn(panel, kBlendApply);
        Close(kBlendKeys, kBlendPanel, panel);
        SelectNothing();
        const QImage shown = Screen();
        WaitForMainFocus();
        X().Key("ctrl+z");
        return shown;
    }
};

// Ten rectangles of growing width, each framed and saved; Load on the circle shows the first
// nine in its cells, the scroll bar's lower arrow moves them up by a row, and a double click on
// the tenth, in the cell the scroll brought it to, puts it on the circle, which Apply makes as
// wide for its height as the tenth rectangle.
TEST_F(EnvelopeLibraryWalk, TheListScrollsToEveryFrameAndADoubleClickAppliesIt)
{
    SelectNothing();
    const std::string panel = Open(kEnvelopeKeys, kEnvelopePanel);
    ASSERT_FALSE(panel.empty()) << "it never opened";
    for (int i = 0; i < kFrames; ++i) {
        const int x = kRectangleLeft + kRectangleColumnStep * (i % 2);
        const int y = kRectangleTop + kRectangleRowStep * (i / 2);
        ClickDrawing(kRectangleTool);
        ClickDrawing({x, y});
        ClickDrawing({x + RectangleWidth(i), y + kRectangleHeight});
        SelectOnly({x, y + kRectangleHeight / 2});
        ClickIn(panel, kAddRectangle);
        ClickIn(panel, kSaveFrame);
        ClickIn(panel, kCancelFrame);
    }
    SelectNothing();
    const QImage before = Screen();

    SelectOnly(kCircleEdge);
    ClickIn(panel, kLoad);
    const WindowGeometry g = X().Geometry(panel);
    const QImage first = Screen();
    std::vector<QImage> cells;
    for (int i = 0; i < kCells; ++i) {
        SCOPED_TRACE(i);
        cells.push_back(Cell(first, g, i));
        const Ink ink = realinput::InkOf(cells.back());
        EXPECT_GT(ink.nPixels, 0) << "the cell shows no frame";
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(cells[j] == cells[i]) << "cells " << j << " and " << i << " show the same drawing";
    }

    // One row down: the first row shows what the second showed.
    ClickIn(panel, kListScrollDown);
    const QImage scrolled = Screen();
    for (int i = 0; i < kColumns; ++i)
        EXPECT_TRUE(Cell(scrolled, g, i) == cells[i + kColumns]) << "cell " << i << " after a row down";
    // The last frame, alone in the last row now.
    const int nLastCell = kFrames - 1 - kColumns;
    EXPECT_GT(realinput::InkOf(Cell(scrolled, g, nLastCell)).nPixels, 0) << "the last frame is not shown";
    EXPECT_EQ(realinput::InkOf(Cell(scrolled, g, nLastCell + 1)).nPixels, 0) << "a cell past the last frame";
    X().DoubleClick(g.x + kFirstLibraryCell.x + (nLastCell % kColumns) * kCellStep.x,
                    g.y + kFirstLibraryCell.y + (nLastCell / kColumns) * kCellStep.y);
    ClickIn(panel, kEnvelopeApply);
    Close(kEnvelopeKeys, kEnvelopePanel, panel);
    SelectNothing();

    // The circle took the last frame's proportions at its own height.
    const Ink changed = ChangedBox(before, Screen(), kAroundTheCircle);
    ASSERT_GT(changed.nPixels, 0) << "the circle stayed as it was";
    const double ratio = static_cast<double>(changed.Width()) / changed.Height();
    const double frameRatio = static_cast<double>(RectangleWidth(kFrames - 1)) / kRectangleHeight;
    EXPECT_NEAR(ratio, frameRatio, kRatioTolerance) << changed.Width() << " x " << changed.Height();
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// The rotation turns the steps; each arrow click steps it by one degree, so 27 and three
// clicks up, or 33 and three down, make the blend 30 makes.
TEST_F(BlendRotationWalk, TheRotationTypedOrSteppedByItsArrowsTurnsTheSteps)
{
    const QImage unturned = BlendShown("0");
    const QImage turned = BlendShown("30");
    EXPECT_GT(ChangedPixels(unturned, turned, dialogsweep::kDrawingArea), 0) << "the rotation changed nothing";
    constexpr int kClicks = 3;
    EXPECT_EQ(ChangedPixels(turned, BlendShown("27", kRotationUp, kClicks), dialogsweep::kDrawingArea), 0)
        << "three clicks up from 27 are not 30";
    EXPECT_EQ(ChangedPixels(turned, BlendShown("33", kRotationDown, kClicks), dialogsweep::kDrawingArea), 0)
        << "three clicks down from 33 are not 30";
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// A rotation that is no number: Apply and the arrows each say so and make no blend; the
// panel stays open and Escape closes it.
TEST_F(BlendRotationWalk, ARotationThatIsNoNumberIsRefusedAndEscapeStillCloses)
{
    const std::string before = Saved("before");
    const std::string panel = OpenWithEndsPicked();
    ASSERT_FALSE(panel.empty()) << "it never opened";
    const WindowGeometry g = X().Geometry(panel);
    const Box field = {g.x + kRotation.x - kRotationInside.x, g.y + kRotation.y - kRotationInside.y,
                       g.x + kRotation.x + kRotationInside.x, g.y + kRotation.y + kRotationInside.y};
    for (const Spot button : {kBlendApply, kRotationUp}) {
        SCOPED_TRACE(button.x);
        m_session.Retype(g, {kRotation.x, kRotation.y}, "abc");
        ClickIn(panel, button);
        ASSERT_FALSE(X().WaitForWindowWithKeyboard(kProgramMessageBox).empty()) << "no message";
        X().Key("Return");
        ASSERT_TRUE(X().WaitForWindowGone(kProgramMessageBox));
        EXPECT_TRUE(X().HasWindow(kBlendPanel));
        // The arrow's press ended with the message: the value stays.
        const QImage shown = Screen();
        EXPECT_LE(ChangedPixels(shown, Screen(), field), kCaretPixels) << "the rotation keeps stepping";
    }
    WaitForFocus(panel);
    X().Key("Escape");
    EXPECT_TRUE(X().WaitForWindowGone(kBlendPanel)) << "Escape left it open";
    EXPECT_TRUE(Saved("refused") == before) << "a blend came";
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

} // namespace envelopeblend
