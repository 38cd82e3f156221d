// The roll-up panels' buttons and lists with a real mouse, on the showcase drawing (a blue
// circle, a line across the page and a page frame on the first layer; a wave, a gold star and
// a group of rectangles on the current one): each button a user reaches is pressed once, and
// its effect judged by the drawing saved (Undo gives the bytes back) or, for a preview, by the
// pixels the panel shows. The program prints nothing on the way.
#include "tests/realinput/panelwalk.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace panelsweep {

using dialogsweep::Box;
using dialogsweep::kCircleEdge;
using dialogsweep::kFocusPolls;
using dialogsweep::kLayerKeys;
using dialogsweep::kLayerPanel;
using dialogsweep::kSelectTool;
using dialogsweep::kStarTop;
using dialogsweep::Spot;
using realinput::ChangedPixels;
using realinput::PixelsOf;
using realinput::WindowGeometry;

// Places in the drawing, as points of the main window's client area.
constexpr Spot kWaveCrest{507, 696};
// The line across the middle of the page, left and right of where the panels open.
constexpr Spot kMiddleLine{480, 535};
constexpr Spot kMiddleLineRight{760, 535};
// The page frame's left edge.
constexpr Spot kPageFrameEdge{423, 450};
// A box round the star, clear of the circle, and a selection band round that box.
constexpr Spot kAroundStarCorner{583, 268};
constexpr Spot kAroundStarOpposite{727, 428};
constexpr Spot kBandFrom{575, 258};
constexpr Spot kBandTo{737, 440};

// The other panels: their keys, windows and the buttons pressed, as points of the panel.
constexpr char kFillKeys[] = "F12";
constexpr char kFillPanel[] = "^(Fill with curves|曲线填充)$";
constexpr Spot kSelectUnits{94, 43};
constexpr Spot kSelectDomains{94, 192};
constexpr Spot kFillApply{94, 221};

constexpr char kContourKeys[] = "ctrl+m";
constexpr char kContourPanel[] = "^Contour$";
constexpr Spot kContourRight{19, 45};
constexpr Spot kContourLeft{79, 45};
constexpr Spot kContourApply{134, 139};

constexpr char kReliefKeys[] = "alt+c r Return";
constexpr char kReliefPanel[] = "^Relief with Curves$";
constexpr Spot kShade{37, 52};
constexpr Spot kReliefApply{137, 47};
constexpr Spot kReliefWide{185, 75};
constexpr Box kReliefPreview{217, 35, 417, 203};
// On the wave as the preview shows it at first.
constexpr Spot kOnThePreviewWave{317, 167};

constexpr char kGeneratorKeys[] = "alt+c g Return";
constexpr char kGeneratorPanel[] = "^(Fractal Generator|分形发生器)$";
constexpr Spot kPickGenerator{114, 52};
constexpr Spot kPickInitiator{114, 92};
constexpr Spot kGeneratorSteps{76, 127};
constexpr Spot kGeneratorStop{51, 157};
constexpr Spot kGeneratorPreview{138, 413};
constexpr Spot kGeneratorApply{224, 413};
// A button's label round its spot: black while the button is in use, light grey out of use.
constexpr int kLabelHalfWidth = 16;
constexpr int kLabelHalfHeight = 5;
constexpr realinput::Rgb kLabelInUse{0, 0, 0};
constexpr Spot kGeneratorBlank{200, 140};
constexpr Box kGeneratorPicture{51, 177, 266, 385};
// Steps enough that a run lasts until Stop: a generator of one segment never grows the figure,
// so the count is not bounded.
constexpr char kManySteps[] = "2000000000";
constexpr char kStoppedBox[] = "^Fractal$";

constexpr Spot kLayerMenu{255, 41};
constexpr Spot kLayerCreate{313, 61};
constexpr Spot kLayerDelete{313, 81};
constexpr Spot kLayerSettings{323, 104};
constexpr Spot kLayerMoveTo{323, 127};
constexpr Spot kLayerCopyTo{323, 148};
constexpr char kLayerSettingsDialog[] = "^ ?(Layer Properties|图层属性)";
// The two rows (Front on top, BackGround below) and the columns of a row.
constexpr int kFrontRow = 65;
constexpr int kBackgroundRow = 84;
constexpr int kVisibleColumn = 12;
constexpr int kLockColumn = 36;
constexpr int kOutputColumn = 60;
constexpr int kCurrentColumn = 84;
constexpr int kNameColumn = 138;
constexpr Box kLayerRows{0, 55, 275, 95};

class PanelSweep : public panelwalk::PanelWalk {
protected:
    // The saved drawing differs from before, and once Undo is pressed has its bytes again; the
    // drawing as it was done.
    std::string DoneThenUndone(const std::string& before, const std::string& name)
    {
        const std::string done = Saved(name + "-done");
        EXPECT_TRUE(done != before) << "it changed nothing";
        X().Key("ctrl+z");
        EXPECT_TRUE(Saved(name + "-undone") == before) << "Undo left a change";
        return done;
    }

    // Waits until a button of a window is in use, as its label shows it. The generator's run
    // goes on a thread of its own, which the program's idle answer does not wait for: while it
    // goes, Apply is out of use and Stop in use. FALSE when it never came into use.
    bool WaitUntilInUse(const std::string& window, Spot button)
    {
        const Box label{button.x - kLabelHalfWidth, button.y - kLabelHalfHeight, button.x + kLabelHalfWidth,
                        button.y + kLabelHalfHeight};
        for (int i = 0; i < kFocusPolls; ++i) {
            if (PixelsOf(Screen(), kLabelInUse, OnScreen(window, label)) > 0)
                return true;
            X().Run("sleep 0.1");
        }
        return false;
    }
};

// Envelope, with the circle alone selected: Add Curves, add Rectangle and a frame of the
// library (stored by Save Frame, chosen by a double click in Load's list) each put a frame on
// it, which Apply turns into the distorted outline; Undo brings the circle back. Create From
// takes the star's outline as the frame and Cancel Frame takes it away again.
TEST_F(PanelSweep, EnvelopeFramesTheSelectedObjectAndApplyDistortsIt)
{
    const std::string before = Saved("before");
    struct FrameRow {
        const char* pszName;
        Spot button;
        bool bFromLibrary;
    };
    const FrameRow rows[] = {
        {"AddCurves", kAddCurves, false},
        {"AddRectangle", kAddRectangle, false},
        {"Load", kLoad, true},
    };
    for (const FrameRow& row : rows) {
        SCOPED_TRACE(row.pszName);
        SelectOnly(kCircleEdge);
        const std::string panel = Open(kEnvelopeKeys, kEnvelopePanel);
        ASSERT_FALSE(panel.empty()) << "it never opened";
        const QImage selected = Screen();
        if (row.bFromLibrary) {
            ClickIn(panel, kAddCurves);
            ClickIn(panel, kSaveFrame);
            ClickIn(panel, kCancelFrame);
            SelectOnly(kCircleEdge);
            ClickIn(panel, row.button);
            // The list has no name to wait for; it opens under the button as the program takes
            // the click.
            EXPECT_TRUE(m_session.WaitForIdle());
            const WindowGeometry g = X().Geometry(panel);
            X().DoubleClick(g.x + kFirstLibraryCell.x, g.y + kFirstLibraryCell.y);
        } else {
            ClickIn(panel, row.button);
        }
        EXPECT_GT(ChangedPixels(selected, Screen(), dialogsweep::kDrawingArea), 0) << "no frame came";
        ClickIn(panel, kEnvelopeApply);
        Close(kEnvelopeKeys, kEnvelopePanel, panel);
        DoneThenUndone(before, row.pszName);
    }

    SelectOnly(kCircleEdge);
    const std::string panel = Open(kEnvelopeKeys, kEnvelopePanel);
    ASSERT_FALSE(panel.empty());
    const QImage selected = Screen();
    ClickIn(panel, kCreateFrom);
    ClickDrawing(kStarTop);
    const QImage framed = Screen();
    EXPECT_GT(ChangedPixels(selected, framed, dialogsweep::kDrawingArea), 0) << "Create From made no frame";
    ClickIn(panel, kCancelFrame);
    EXPECT_GT(ChangedPixels(framed, Screen(), dialogsweep::kDrawingArea), 0) << "Cancel Frame left the frame";
    Close(kEnvelopeKeys, kEnvelopePanel, panel);
    EXPECT_TRUE(Saved("cancelled") == before);
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// Blend: Start (the circle), End (the star) and Path (the wave) lay the steps along the wave,
// unlike the blend in place.
TEST_F(PanelSweep, BlendAlongAPathPickedInTheDrawing)
{
    const std::string before = Saved("before");
    const auto blend = [&](bool bAlongThePath) {
        const std::string panel = Open(kBlendKeys, kBlendPanel);
        EXPECT_FALSE(panel.empty()) << "it never opened";
        ClickIn(panel, kBlendStart);
        ClickDrawing(kCircleEdge);
        ClickIn(panel, kBlendEnd);
        ClickDrawing(kStarTop);
        if (bAlongThePath) {
            ClickIn(panel, kBlendPath);
            ClickDrawing(kWaveCrest);
        }
        ClickIn(panel, kBlendApply);
        Close(kBlendKeys, kBlendPanel, panel);
    };
    blend(false);
    const std::string inPlace = DoneThenUndone(before, "in-place");
    blend(true);
    const std::string alongThePath = DoneThenUndone(before, "along-the-path");
    EXPECT_TRUE(alongThePath != inPlace) << "the path changed nothing";
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// Fill with Curves: a ring made of a box round the star and the star (turned into curves and
// combined) is the domain, the line across the page the unit; Apply fills the ring.
TEST_F(PanelSweep, FillWithCurvesPicksItsUnitAndDomainAndApplies)
{
    ClickDrawing(kRectangleTool);
    ClickDrawing(kAroundStarCorner);
    ClickDrawing(kAroundStarOpposite);
    ClickDrawing(kSelectTool);
    ClickDrawing(kBandFrom);
    const WindowGeometry main = m_session.MainGeometry();
    X().MoveMouse(main.x + kStarTop.x, main.y + kStarTop.y);
    ClickDrawing(kBandTo);
    X().Key("ctrl+w");
    X().Key("alt+a c");
    // The select tool's right click lets go of the ring.
    m_session.ClickMain(kPaperBelow.x, kPaperBelow.y, kRightButton);
    const std::string ring = Saved("ring");

    const std::string panel = Open(kFillKeys, kFillPanel);
    ASSERT_FALSE(panel.empty()) << "it never opened";
    ClickIn(panel, kSelectUnits);
    ClickDrawing(kMiddleLineRight);
    ClickIn(panel, kSelectDomains);
    ClickDrawing(kAroundStarCorner);
    ClickIn(panel, kFillApply);
    Close(kFillKeys, kFillPanel, panel);
    DoneThenUndone(ring, "fill");
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// Contour: the side chosen by its radio buttons, then Apply; outlines inside the circle and
// outside it are different drawings.
TEST_F(PanelSweep, ContourSidesGiveDifferentOutlines)
{
    const std::string before = Saved("before");
    std::string sides[2];
    const Spot radios[2] = {kContourLeft, kContourRight};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        SelectOnly(kCircleEdge);
        const std::string panel = Open(kContourKeys, kContourPanel);
        ASSERT_FALSE(panel.empty()) << "it never opened";
        ClickIn(panel, radios[i]);
        ClickIn(panel, kContourApply);
        Close(kContourKeys, kContourPanel, panel);
        sides[i] = DoneThenUndone(before, i == 0 ? "left" : "right");
    }
    EXPECT_TRUE(sides[0] != sides[1]) << "both sides gave the same outlines";
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// Relief with Curves on the page frame, the wave its shade: ">>" shows the preview, a click on
// it zooms in, and Apply puts the relief in place of the frame and the shade. Undo puts the
// two back at the end of their layers, as every replacing command's Undo does: the screen shows
// the drawing as it was.
TEST_F(PanelSweep, ReliefWithCurvesPreviewZoomsOnAClickAndApplyReliefs)
{
    const std::string before = Saved("before");
    const QImage drawing = Screen();
    SelectOnly(kPageFrameEdge);
    const std::string panel = Open(kReliefKeys, kReliefPanel);
    ASSERT_FALSE(panel.empty()) << "it never opened";
    ClickIn(panel, kShade);
    ClickDrawing(kWaveCrest);
    ClickIn(panel, kReliefWide);
    const QImage shown = Screen();
    ClickIn(panel, kOnThePreviewWave);
    EXPECT_GT(ChangedPixels(shown, Screen(), OnScreen(panel, kReliefPreview)), 0) << "the preview did not zoom";
    ClickIn(panel, kReliefApply);
    Close(kReliefKeys, kReliefPanel, panel);
    EXPECT_TRUE(Saved("relief") != before) << "Apply changed nothing";
    X().Key("ctrl+z");
    m_session.ClickMain(kPaperBelow.x, kPaperBelow.y, kRightButton);
    EXPECT_EQ(ChangedPixels(drawing, Screen(), dialogsweep::kDrawingArea), 0) << "Undo left a change on the screen";
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// Generator: the line across the page as generator and the star as initiator; Escape in the
// panel is its Preview, which shows the figure, and Apply adds it to the drawing. A run of very
// many steps ends at Stop, with the step it reached.
TEST_F(PanelSweep, GeneratorPreviewsByEscapeAppliesAndStops)
{
    const std::string before = Saved("before");
    const std::string panel = Open(kGeneratorKeys, kGeneratorPanel);
    ASSERT_FALSE(panel.empty()) << "it never opened";
    ClickIn(panel, kPickGenerator);
    ClickDrawing(kMiddleLine);
    ClickIn(panel, kPickInitiator);
    ClickDrawing(kStarTop);
    ClickIn(panel, kGeneratorBlank);
    WaitForFocus(panel);
    const QImage empty = Screen();
    X().Key("Escape");
    const QImage previewed = Screen();
    EXPECT_GT(ChangedPixels(empty, previewed, OnScreen(panel, kGeneratorPicture)), 0) << "Escape showed no figure";
    ASSERT_TRUE(WaitUntilInUse(panel, kGeneratorApply)) << "the run Escape started never ended";
    ClickIn(panel, kGeneratorApply);

    m_session.Retype(X().Geometry(panel), {kGeneratorSteps.x, kGeneratorSteps.y}, kManySteps);
    ClickIn(panel, kGeneratorPreview);
    ASSERT_TRUE(WaitUntilInUse(panel, kGeneratorStop)) << "Preview started no run";
    ClickIn(panel, kGeneratorStop);
    EXPECT_FALSE(X().WaitForWindowWithKeyboard(kStoppedBox).empty()) << "Stop did not say where the run ended";
    X().Key("Return");
    EXPECT_TRUE(X().WaitForWindowGone(kStoppedBox));
    Close(kGeneratorKeys, kGeneratorPanel, panel);
    // The figure is added without an undo record, as the dragon's is.
    EXPECT_TRUE(Saved("applied") != before) << "Apply added nothing";
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// Layer Manager: each flag column toggles its layer's flag, which the drawing keeps, and a
// second click puts it back; the list keeps showing every row as a fresh paint does. The menu's
// Delete is undone by Undo; Settings opens the layer's dialog; Move to and Copy to take the
// selected star to the layer picked in the list; Create adds a layer; a row dragged by its
// name changes the layers' order.
TEST_F(PanelSweep, LayerManagerButtonsChangeTheLayers)
{
    const std::string before = Saved("before");
    std::string panel = Open(kLayerKeys, kLayerPanel);
    ASSERT_FALSE(panel.empty()) << "it never opened";
    const auto clickRow = [&](int nColumn, int nRow) { ClickIn(panel, {nColumn, nRow}); };
    for (const int nColumn : {kVisibleColumn, kLockColumn, kOutputColumn}) {
        SCOPED_TRACE(nColumn);
        clickRow(nColumn, kBackgroundRow);
        Close(kLayerKeys, kLayerPanel, panel);
        EXPECT_TRUE(Saved("toggled") != before) << "the flag did not change";
        panel = Open(kLayerKeys, kLayerPanel);
        ASSERT_FALSE(panel.empty());
        // The first click also selects the row, which repaints the whole list.
        clickRow(nColumn, kBackgroundRow);
        const QImage rows = Screen();
        clickRow(nColumn, kBackgroundRow);
        clickRow(nColumn, kBackgroundRow);
        EXPECT_EQ(ChangedPixels(rows, Screen(), OnScreen(panel, kLayerRows)), 0)
            << "the list lost rows after clicks in one row";
        Close(kLayerKeys, kLayerPanel, panel);
        EXPECT_TRUE(Saved("toggled-back") == before) << "the flag did not come back";
        panel = Open(kLayerKeys, kLayerPanel);
        ASSERT_FALSE(panel.empty());
    }

    clickRow(kNameColumn, kBackgroundRow);
    ClickIn(panel, kLayerMenu);
    ClickIn(panel, kLayerDelete);
    Close(kLayerKeys, kLayerPanel, panel);
    DoneThenUndone(before, "delete");

    panel = Open(kLayerKeys, kLayerPanel);
    ASSERT_FALSE(panel.empty());
    clickRow(kNameColumn, kFrontRow);
    ClickIn(panel, kLayerMenu);
    ClickIn(panel, kLayerSettings);
    ASSERT_FALSE(X().WaitForWindowWithKeyboard(kLayerSettingsDialog).empty()) << "Settings opened no dialog";
    X().Key("Escape");
    ASSERT_TRUE(X().WaitForWindowGone(kLayerSettingsDialog));

    std::string last = before;
    for (const Spot item : {kLayerMoveTo, kLayerCopyTo}) {
        SelectOnly(kStarTop);
        ClickIn(panel, kLayerMenu);
        ClickIn(panel, item);
        clickRow(kNameColumn, kBackgroundRow);
        Close(kLayerKeys, kLayerPanel, panel);
        const std::string now = Saved("moved");
        EXPECT_TRUE(now != last) << "the star stayed where it was";
        last = now;
        panel = Open(kLayerKeys, kLayerPanel);
        ASSERT_FALSE(panel.empty());
    }

    const auto expectRowsChange = [&](const char* pszWhat, const std::function<void()>& act) {
        const QImage shown = Screen();
        act();
        EXPECT_GT(ChangedPixels(shown, Screen(), OnScreen(panel, kLayerRows)), 0) << pszWhat;
    };
    expectRowsChange("the current layer's marker stayed", [&] { clickRow(kCurrentColumn, kBackgroundRow); });
    expectRowsChange("the dragged row stayed", [&] {
        const WindowGeometry g = X().Geometry(panel);
        X().Drag(g.x + kNameColumn, g.y + kBackgroundRow, g.x + kNameColumn, g.y + kFrontRow);
    });
    expectRowsChange("Create made no row", [&] {
        ClickIn(panel, kLayerMenu);
        ClickIn(panel, kLayerCreate);
    });
    Close(kLayerKeys, kLayerPanel, panel);
    EXPECT_TRUE(Saved("reordered") != last) << "the new layer and the order were not kept";
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

} // namespace panelsweep
