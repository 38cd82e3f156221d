// Picks and selection clicks with a real mouse. The panels that take an object of the drawing by
// a pick button and a click on it (Deformation around a Curve, Array around Curves, Fish Eyes)
// take the object clicked, without asking again, and their Apply changes the drawing, which
// Undo gives back. The Select tool selects a one-pixel outline clicked a couple of pixels beside
// it. Clip, with the clip item itself among the selected items, keeps that item's outline whole.
#include "tests/realinput/dialogsweep.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace dialogsweep {

namespace {

// The question a pick asks when the click hit nothing comes in a message box of the program's
// name.
constexpr char kMessageBox[] = "^Vellumet$";
// The message box comes at once after a click that missed; a pick that hit brings none.
constexpr int kMissSeconds = 2;

// Points of the showcase drawing in the main window, clear of every panel: the blue circle's
// left edge and its centre, the gold star's top point, a point on the wave and one on the left
// side of the rectangle round the page.
constexpr Spot kCircleLeft{470, 348};
constexpr Spot kInCircle{522, 348};
constexpr Spot kStarPoint{655, 311};
constexpr Spot kOnTheWave{600, 748};
constexpr Spot kFrameLeft{423, 581};
// The blue circle's box (its stroke is 4 points wide), clear of the other items.
constexpr Box kCircleBox{440, 290, 560, 405};

enum class At { Panel, Drawing };

struct PickStep {
    At at;
    Spot spot;
};
constexpr int kMostSteps = 5;

struct PickPanelRow {
    const char* pszName;
    const char* pszKeys;
    const char* pszWindow;
    // A click with the Select tool before the panel opens (the item its Apply works on), and
    // whether everything is selected instead.
    Spot select;
    bool bSelectAll;
    std::array<PickStep, kMostSteps> steps;
};

const PickPanelRow kPickPanels[] = {
    // The unit is the wave (an open figure), the path the rectangle round the page, long enough
    // for copies of it; Apply lays the wave along it.
    {"Deformation around a Curve", "ctrl+e", "^(Deformation around a curve|沿曲线变形)$", {0, 0}, false,
     {{{At::Panel, {83, 52}}, {At::Drawing, kOnTheWave}, {At::Panel, {86, 92}}, {At::Drawing, kFrameLeft},
       {At::Panel, {85, 136}}}}},
    // The star, selected, is laid in copies round the circle picked as the curve.
    {"Array around Curves", "ctrl+i", "^(Array around curves|沿曲线排列)$", kStarPoint, false,
     {{{At::Panel, {50, 52}}, {At::Drawing, kCircleLeft}, {At::Panel, {193, 287}}}}},
    // The circle is the lens's region; Apply distorts everything selected.
    {"Fish Eyes", "alt+c e", "^(fisheye|鱼眼变换对话框)$", {0, 0}, true,
     {{{At::Panel, {63, 160}}, {At::Drawing, kCircleLeft}, {At::Panel, {184, 160}}}}},
};

// Screenshots are taken until two in a row show the drawing alike: on a loaded machine the
// program may still be painting what the last click did.
constexpr int kSettleTries = 20;

class SettledSweep : public DialogSweep {
protected:
    QImage SettledScreen()
    {
        QImage last = Screen();
        for (int i = 0; i < kSettleTries; ++i) {
            QImage next = Screen();
            if (ChangedPixels(last, next, kDrawingArea) == 0)
                return next;
            last = next;
        }
        return last;
    }
    // The ink of a box of the main window, as the screen shows it once painted.
    int InkIn(const Box& box)
    {
        const WindowGeometry main = m_session.MainGeometry();
        return realinput::InkOf(SettledScreen().copy(main.x + box.left, main.y + box.top, box.right - box.left,
                                                     box.bottom - box.top))
            .nPixels;
    }
};

class PickSweep : public SettledSweep {
protected:
    std::string SampleDrawingArguments() const override { return std::string(); }

    // A click in the drawing for a pick; a message box that comes asks whether to pick again:
    // the click missed.
    void PickAt(Spot spot)
    {
        m_session.ClickMain(spot.x, spot.y);
        const std::string box = X().WaitForWindow(kMessageBox, kMissSeconds);
        EXPECT_TRUE(box.empty()) << "the pick at " << spot.x << ", " << spot.y << " hit nothing";
        if (!box.empty())
            X().Key("Escape");
    }
};

} // namespace

TEST_F(PickSweep, PanelPicksTakeTheObjectClickedAndApplyChangesTheDrawing)
{
    const std::string before = Saved("before");
    for (const PickPanelRow& row : kPickPanels) {
        SCOPED_TRACE(row.pszName);
        if (row.bSelectAll)
            X().Key("ctrl+a");
        else if (row.select.x != 0)
            m_session.ClickMain(row.select.x, row.select.y);
        const std::string window = Open(row.pszKeys, row.pszWindow);
        ASSERT_FALSE(window.empty()) << "it never opened";
        for (const PickStep& step : row.steps) {
            if (step.at == At::Panel && step.spot.x != 0)
                ClickIn(window, step.spot);
            else if (step.at == At::Drawing)
                PickAt(step.spot);
        }
        CloseByCloseBox(DialogRow{row.pszName, row.pszKeys, row.pszWindow, Kind::Panel}, window);
        ASSERT_TRUE(X().WaitForWindowGone(row.pszWindow)) << "its close box left it open";
        ExpectChangedThenUndone(before, row.pszName);
        // What the next row selects is all it works on.
        m_session.ClickMain(kFreePaper.x, kFreePaper.y, realinput::CXSession::kRightButton);
    }
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// Clip with everything selected, the circle picked as the clip and its inside cut away: the
// circle, on the cut itself, keeps its whole round on the screen, and Undo gives the drawing
// back.
constexpr char kClipKeys[] = "ctrl+k";
constexpr char kClipPanel[] = "^(Clip|剪裁)$";
constexpr Spot kClipPick{49, 50};
constexpr Spot kClipOff{60, 121};
// At least this share of the circle's ink stays, in tenths.
constexpr int kKeptTenths = 9;
constexpr int kTenths = 10;

TEST_F(PickSweep, ClipKeepsTheClipItemsOwnOutlineWhole)
{
    const std::string before = Saved("before");
    const int nInk = InkIn(kCircleBox);
    ASSERT_GT(nInk, 0);
    X().Key("ctrl+a");
    const std::string window = Open(kClipKeys, kClipPanel);
    ASSERT_FALSE(window.empty());
    ClickIn(window, kClipPick);
    PickAt(kCircleLeft);
    ClickIn(window, kClipOff);
    m_session.ClickMain(kInCircle.x, kInCircle.y);
    CloseByCloseBox(DialogRow{"Clip", kClipKeys, kClipPanel, Kind::Panel}, window);
    ASSERT_TRUE(X().WaitForWindowGone(kClipPanel));
    // The result's selection marks go with the selection.
    m_session.ClickMain(kFreePaper.x, kFreePaper.y, realinput::CXSession::kRightButton);
    const int nKept = InkIn(kCircleBox);
    EXPECT_GE(nKept * kTenths, nInk * kKeptTenths) << "the circle lost part of its round: " << nKept << " of " << nInk;
    ExpectChangedThenUndone(before, "clip");
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// The Select tool on the random paths: a click two pixels beside a one-pixel outline selects
// its item (its selection marks appear), and the right button clears the selection again.
// Outline pixels are found on rows of the page, away from crossings and from the page's edges.
constexpr int kProbeRows[] = {300, 420, 520, 600, 700};
constexpr int kBeside = 2;
// An outline pixel this far from any other ink of its row is alone: no crossing, no corner.
constexpr int kAloneWithin = 12;
// The page's edges lie this far inside the drawing's box at most; outline pixels are looked
// for between them.
constexpr int kPageLeft = 400;
constexpr int kPageRight = 910;
constexpr int kMostProbes = 12;

bool IsInk(const QImage& screen, int x, int y)
{
    return qGray(screen.pixel(x, y)) < realinput::kGreyBelowIsInk;
}

// The sweep's drawing of random paths.
class ThinOutlines : public SettledSweep {};

TEST_F(ThinOutlines, SelectToolSelectsAThinOutlineClickedBesideIt)
{
    const WindowGeometry main = m_session.MainGeometry();
    // Nothing selected: the right button clears the selection.
    m_session.ClickMain(kFreePaper.x, kFreePaper.y, realinput::CXSession::kRightButton);
    const QImage shown = SettledScreen();
    ASSERT_FALSE(shown.isNull());
    std::vector<Spot> outline;
    for (int y : kProbeRows) {
        const int yScreen = main.y + y;
        for (int x = main.x + kPageLeft + kAloneWithin; x < main.x + kPageRight - kAloneWithin; ++x) {
            if (!IsInk(shown, x, yScreen))
                continue;
            bool bAlone = true;
            for (int dx = -kAloneWithin; dx <= kAloneWithin && bAlone; ++dx)
                bAlone = dx == 0 || !IsInk(shown, x + dx, yScreen);
            if (bAlone)
                outline.push_back(Spot{x - main.x, y});
        }
    }
    ASSERT_GE(outline.size(), 4u) << "the random paths cross too few rows";
    if (outline.size() > kMostProbes)
        outline.resize(kMostProbes);
    for (const Spot& spot : outline) {
        SCOPED_TRACE(std::to_string(spot.x) + ", " + std::to_string(spot.y));
        m_session.ClickMain(spot.x + kBeside, spot.y);
        EXPECT_GT(ChangedPixels(shown, SettledScreen(), kDrawingArea), 0)
            << "the click beside the outline selected nothing";
        m_session.ClickMain(kFreePaper.x, kFreePaper.y, realinput::CXSession::kRightButton);
        EXPECT_EQ(ChangedPixels(shown, SettledScreen(), kDrawingArea), 0) << "the right button left the selection";
    }
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

} // namespace dialogsweep
