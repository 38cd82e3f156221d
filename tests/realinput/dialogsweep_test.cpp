// Every dialog and panel the program opens from its keys and menus, once with a real keyboard
// and mouse, under a window manager: opened by its command, closed by Escape, opened again and
// closed by its close box; while a modal dialog runs, a click on the main window's File menu
// opens nothing. The drawing saved after the sweep has the bytes it had before it, and the
// program printed nothing on the way. Then each dialog's buttons are pressed with the mouse
// where they are on the screen: Cancel leaves the drawing as it was, OK changes it and Undo
// takes the change back; the commands that make something without a dialog of their own (the
// wall, the contours of a picture, clipping by a curve) are judged the same way. Last, the
// roll-up panels' own buttons: their pick buttons take an object clicked in the drawing and their
// Apply changes the drawing, which Undo gives back.
#include "tests/realinput/dialogsweep.h"

#include <gtest/gtest.h>

namespace dialogsweep {

const DialogRow kDialogs[] = {
    {"Parameters", "F2", "^(Parameters|参数设置)$", Kind::Modal},
    {"Positions", "F3", "^(Transformation-Positon|对象位置)$", Kind::Modal},
    {"Size", "F4", "^(Transformation-Size|对象尺寸)$", Kind::Modal},
    {"Export", "F9", "^(输出|Export)$", Kind::Modal},
    {"Print", "ctrl+p", "^(Print|打印)$", Kind::Modal},
    {"Bar Codes", "ctrl+t", "^(Barcodes|条形码)", Kind::Modal},
    {"Grid Setup", "alt+l Up Up Return", "^(Grid Setup|网格设置)$", Kind::Modal},
    {"Guideline Setup", "alt+l Up Return", "^(Guideline setup|辅助线设置)$", Kind::Modal},
    {"Layer Manager", "alt+l Return", "^(Layer Manag|图层管理)", Kind::Panel},
    {"Blend", "ctrl+h", "^Blend$", Kind::Panel},
    {"Envelope", "F11", "^(Envelope|包络变形)$", Kind::Panel},
    {"Deformation around a Curve", "ctrl+e", "^(Deformation around a curve|沿曲线变形)$", Kind::Panel},
    {"Contour", "ctrl+m", "^Contour$", Kind::Panel},
    {"Fill with Curves", "F12", "^(Fill with curves|曲线填充)$", Kind::Panel},
    {"Clip", "ctrl+k", "^(Clip|剪裁)$", Kind::Panel},
};
// The commands of the File, Edit, Transform and Arrange menus that open a dialog, reached through
// the menus by keys. A mnemonic only one item of its menu has chooses that item at once; one that
// several items share marks the next of them, which Return chooses. Items without a mnemonic are
// counted from the end nearer to them, where every item is enabled while something is selected
// (the menus pass over greyed items).
const DialogRow kMenuDialogs[] = {
    {"Rotate", "alt+t r Return", "^(Rotation|对象旋转)$", Kind::Modal},
    {"Skew", "alt+t k", "^(Transformation-Skew|对象偏斜)$", Kind::Modal},
    {"Fill", "alt+t f", "^(Colour|颜色)$", Kind::Modal},
    {"Stroke", "ctrl+s", "^(Outline Dialog|勾画轮廓)$", Kind::Modal},
    {"Characteristic", "alt+t Up Return", "^字符特性$", Kind::Modal},
    {"MultiCopy", "alt+e Up Up Return", "^(MultiCopy|多重复制)$", Kind::Modal},
    {"Page Setup", "alt+f p Return", "^(Page Setup|页面设置)$", Kind::Modal},
    {"Array around a Circle", "alt+a Up Up Up Up Return", "^(Array Circularly|绕园排列)$", Kind::Modal},
    {"Array around an Ellipse", "alt+a Up Up Up Return", "^(Array around an Ellipse|绕椭圆排列)$", Kind::Modal},
    {"Array", "alt+a Up Up Return", "^(Rectangle Array|矩阵排列)$", Kind::Modal},
    {"Array around Curves", "ctrl+i", "^(Array around curves|沿曲线排列)$", Kind::Panel},
    {"About", "alt+h Up Return", "^(ABOUT VELLUMET|关于 VELLUMET)$", Kind::Modal},
};
// The Effects menu's dialogs and panels.
const DialogRow kEffectsDialogs[] = {
    {"Relief with Curves", "alt+c r Return", "^Relief with Curves$", Kind::Panel},
    {"Generator", "alt+c g Return", "^(Fractal Generator|分形发生器)$", Kind::PanelEscapeIsAButton},
    {"Filter", "alt+c t", "^Filter$", Kind::Panel},
    {"Fish Eyes", "alt+c e", "^(fisheye|鱼眼变换对话框)$", Kind::Panel},
    {"Image Info", "alt+c i", "^(Images' Infomation|版面图象信息)$", Kind::Modal},
    {"Fill with Lines", "ctrl+u", "^(Interlacement|交错直线)$", Kind::Modal},
    {"Linear Relief", "alt+c n", "^(Linear Relief|直线浮雕)$", Kind::Modal},
    {"L-System", "alt+c Up Up Up Return", "^(Fractal|分形)$", Kind::Modal},
};
const ButtonRow kTransformButtonDialogs[] = {
    {"Rotate", "alt+t r Return", "^(Rotation|对象旋转)$", {123, 283}, {210, 283}, AfterOk::Transforms, "9 0"},
    {"Skew", "alt+t k", "^(Transformation-Skew|对象偏斜)$", {58, 254}, {145, 254},
     AfterOk::Transforms, "1 0"},
    {"Fill", "alt+t f", "^(Colour|颜色)$", {216, 324}, {302, 324}, AfterOk::Changes},
    // The round corner, which the random paths do not have.
    {"Stroke", "ctrl+s", "^(Outline Dialog|勾画轮廓)$", {88, 377}, {175, 377}, AfterOk::Changes, nullptr, {28, 126}},
    {"MultiCopy", "alt+e Up Up Return", "^(MultiCopy|多重复制)$", {74, 662}, {160, 662}, AfterOk::Changes},
    {"Characteristic", "alt+t Up Return", "^字符特性$", {440, 341}, {521, 341}, AfterOk::Nothing},
};
const ButtonRow kEffectsButtonDialogs[] = {
    {"Array around a Circle", "alt+a Up Up Up Up Return", "^(Array Circularly|绕园排列)$", {91, 426}, {190, 426},
     AfterOk::PickThenChanges},
    {"Array around an Ellipse", "alt+a Up Up Up Return", "^(Array around an Ellipse|绕椭圆排列)$", {86, 369},
     {190, 369}, AfterOk::PickEscaped},
    {"Array", "alt+a Up Up Return", "^(Rectangle Array|矩阵排列)$", {133, 599}, {219, 599}, AfterOk::Changes},
    {"Image Info", "alt+c i", "^(Images' Infomation|版面图象信息)$", {374, 281}, {459, 281}, AfterOk::Nothing},
    {"Fill with Lines", "ctrl+u", "^(Interlacement|交错直线)$", {90, 310}, {175, 310}, AfterOk::Changes},
    {"L-System", "alt+c Up Up Up Return", "^(Fractal|分形)$", {147, 146}, {233, 146}, AfterOk::Changes},
    // Last: the relief takes the place of the selection.
    {"Linear Relief", "alt+c n", "^(Linear Relief|直线浮雕)$", {90, 176}, {175, 176}, AfterOk::Changes},
};

TEST_F(DialogSweep, EveryDialogOpensAndClosesByEscapeAndItsCloseBoxLeavingTheDrawing)
{
    ASSERT_TRUE(SaveAs("before.vlm"));
    // Dialogs that work on objects open on the whole drawing.
    X().Key("ctrl+a");
    Sweep(kDialogs);
    ASSERT_TRUE(SaveAs("after.vlm"));
    EXPECT_EQ(testsupport::ReadFileBytes(m_session.File("after.vlm")),
              testsupport::ReadFileBytes(m_session.File("before.vlm")));
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

TEST_F(DialogSweep, TheMenusDialogsOpenAndCloseByEscapeAndTheirCloseBoxLeavingTheDrawing)
{
    const std::string before = Saved("before");
    X().Key("ctrl+a");
    Sweep(kMenuDialogs);
    EXPECT_TRUE(Saved("after") == before);
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

TEST_F(DialogSweep, TheEffectsDialogsAndPanelsOpenAndCloseByEscapeAndTheirCloseBoxLeavingTheDrawing)
{
    const std::string before = Saved("before");
    X().Key("ctrl+a");
    Sweep(kEffectsDialogs);
    EXPECT_TRUE(Saved("after") == before);
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// Cancel with the mouse leaves the drawing as it was; OK (after a value typed or a control
// clicked, where the defaults would change nothing) changes it, and Undo takes it back.
TEST_F(DialogSweep, CancelLeavesTheDrawingAndOkChangesItInTheTransformAndEditDialogs)
{
    PressCancelThenOk(kTransformButtonDialogs);
}

TEST_F(DialogSweep, CancelLeavesTheDrawingAndOkChangesItInTheArrayAndEffectsDialogs)
{
    PressCancelThenOk(kEffectsButtonDialogs);
}

// Page Setup's Landscape button turns the page picture at once; Cancel keeps the page, OK
// stores the new one in the drawing. The Operator's Window opens over the drawing and its
// close button takes it away again, leaving the drawing painted as before. The About box's
// OK closes it.
TEST_F(DialogSweep, PageSetupOperatorsWindowAndAboutAnswerTheirButtons)
{
    const std::string before = Saved("before");
    std::string window = Open(kPageSetupKeys, kPageSetupDialog);
    ASSERT_FALSE(window.empty());
    const WindowGeometry g = X().Geometry(window);
    const Box picture{g.x + kPagePicture.left, g.y + kPagePicture.top, g.x + kPagePicture.right,
                      g.y + kPagePicture.bottom};
    const QImage portrait = Screen();
    ClickIn(window, kLandscape);
    EXPECT_GT(ChangedPixels(portrait, Screen(), picture), 0) << "the page picture did not turn";
    ClickIn(window, kPageSetupCancel);
    ASSERT_TRUE(X().WaitForWindowGone(kPageSetupDialog));
    EXPECT_TRUE(Saved("cancelled") == before);

    X().Key("ctrl+a");
    const QImage drawing = Screen();
    X().Key(kOperatorKeys);
    const QImage withBar = Screen();
    EXPECT_GT(ChangedPixels(drawing, withBar, kOperatorBar), 0) << "the Operator's Window did not open";
    m_session.ClickMain(kOperatorClose.x, kOperatorClose.y);
    X().MoveMouse(0, CXSession::kScreenHeight - 1);
    EXPECT_EQ(ChangedPixels(drawing, Screen(), kOperatorBar), 0) << "the Operator's Window stayed";

    window = Open(kAboutKeys, kAboutBox);
    ASSERT_FALSE(window.empty());
    ClickIn(window, kAboutOk);
    EXPECT_TRUE(X().WaitForWindowGone(kAboutBox));

    window = Open(kPageSetupKeys, kPageSetupDialog);
    ASSERT_FALSE(window.empty());
    ClickIn(window, kLandscape);
    ClickIn(window, kPageSetupOk);
    ASSERT_TRUE(X().WaitForWindowGone(kPageSetupDialog));
    EXPECT_TRUE(Saved("landscape") != before) << "OK kept the old page";
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// The commands that make something without a dialog of their own, or after a line or a picture
// is chosen: the dragon curve on a line, whose dialog's Cancel makes nothing and OK makes the
// curve; the wall; the contours and the line patterns of a picture chosen in the picture
// chooser; clipping the selection by a curve picked in the drawing.
TEST_F(DialogSweep, GeneratorsMakeTheirObjectsAndUndoTakesThemBack)
{
    // A line drawn with the Line tool and picked alone with the selection band (a click at each
    // of its corners) is the dragon's first step; first, while nothing else is selected.
    m_session.ClickMain(kLineTool.x, kLineTool.y);
    m_session.ClickMain(kLineStart.x, kLineStart.y);
    m_session.ClickMain(kLineEnd.x, kLineEnd.y);
    m_session.ClickMain(kSelectTool.x, kSelectTool.y);
    m_session.ClickMain(kAroundTheLine.left, kAroundTheLine.top);
    const WindowGeometry main = m_session.MainGeometry();
    X().MoveMouse(main.x + kOnTheLine.x, main.y + kOnTheLine.y);
    m_session.ClickMain(kAroundTheLine.right, kAroundTheLine.bottom);
    const std::string withLine = Saved("line");
    std::string window = Open(kDragonKeys, kDragonDialog);
    ASSERT_FALSE(window.empty()) << "the line was not taken as the first step";
    ClickIn(window, kDragonCancel);
    ASSERT_TRUE(X().WaitForWindowGone(kDragonDialog));
    EXPECT_TRUE(Saved("dragon-cancelled") == withLine);
    window = Open(kDragonKeys, kDragonDialog);
    ASSERT_FALSE(window.empty());
    ClickIn(window, kDragonOk);
    ASSERT_TRUE(X().WaitForWindowGone(kDragonDialog));
    ExpectChangedThenUndone(withLine, "dragon");

    const std::string picture = WritePicture();
    const std::string before = Saved("before");

    X().Key(kWallKeys);
    ExpectChangedThenUndone(before, "wall");

    // The Effects menu's last items are counted from its end, where Patterns and Reliefs from
    // Images are enabled only while something is selected.
    X().Key("ctrl+a");
    ASSERT_TRUE(ChoosePicture(kContoursKeys, picture));
    ExpectChangedThenUndone(before, "contours");

    X().Key("ctrl+a");
    ASSERT_TRUE(ChoosePicture(kMorePatternsKeys, picture));
    window = X().WaitForWindowWithKeyboard(kMultiLineDialog);
    ASSERT_FALSE(window.empty());
    X().Key("Escape");
    ASSERT_TRUE(X().WaitForWindowGone(kMultiLineDialog)) << "Escape left the pattern settings open";
    EXPECT_TRUE(Saved("patterns-escaped") == before);
    X().Key("ctrl+a");
    ASSERT_TRUE(ChoosePicture(kMorePatternsKeys, picture));
    window = X().WaitForWindow(kMultiLineDialog);
    ASSERT_FALSE(window.empty());
    ClickIn(window, kMultiLineOk);
    ASSERT_TRUE(X().WaitForWindowGone(kMultiLineDialog));
    ExpectChangedThenUndone(before, "patterns");

    // Escape ends the pick of the clipping curve; a click on a path clips by it.
    X().Key("ctrl+a");
    X().Key(kClipByCurvesKeys);
    X().Key("Escape");
    EXPECT_TRUE(Saved("clip-escaped") == before);
    X().Key("ctrl+a");
    X().Key(kClipByCurvesKeys);
    m_session.ClickMain(kOnAPath.x, kOnAPath.y);
    ExpectChangedThenUndone(before, "clip");

    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// The roll-up panels' own buttons, on the showcase drawing: a blue circle on the first layer and,
// on the current one, a gold star, a wave and a group of rectangles. A step is a click at a point
// of the panel (a pick button, Apply) or of the main window (the object a pick takes).
enum class In { Panel, Drawing };

struct PanelClick {
    In in;
    Spot spot;
};

// The circle's centre, in the main window.
constexpr Spot kCircleCentre{522, 348};
constexpr int kMostPanelClicks = 5;

struct PanelButtonRow {
    const char* pszName;
    const char* pszKeys;
    const char* pszWindow;
    // Whether everything is selected before the panel opens (its Apply works on the selection).
    bool bSelectAll;
    std::array<PanelClick, kMostPanelClicks> clicks;
};

const PanelButtonRow kPanelButtons[] = {
    // Start picks the circle, End the star; Apply blends them. Unused clicks stay at the
    // panel's corner and are passed over.
    {"Blend", "ctrl+h", "^Blend$", false,
     {{{In::Panel, {31, 135}}, {In::Drawing, kCircleEdge}, {In::Panel, {78, 135}}, {In::Drawing, kStarTop},
       {In::Panel, {207, 179}}}}},
    // Apply draws contours round the selection.
    {"Contour", "ctrl+m", "^Contour$", true, {{{In::Panel, {134, 140}}}}},
    // The pick button takes the circle as the clipping path; Clip off then asks for the side
    // to keep, a click inside it.
    {"Clip", "ctrl+k", "^(Clip|剪裁)$", true,
     {{{In::Panel, {49, 50}}, {In::Drawing, kCircleEdge}, {In::Panel, {60, 121}}, {In::Drawing, kCircleCentre}}}},
    // The panel takes the selection as it changes: a click on the selected star, then Apply
    // distorts the selection.
    {"Filter", "alt+c t", "^Filter$", true, {{{In::Drawing, kStarTop}, {In::Panel, {123, 306}}}}},
};

class PanelButtons : public DialogSweep {
protected:
    std::string SampleDrawingArguments() const override { return std::string(); }
};

// Each panel's pick buttons take the object clicked in the drawing and its Apply changes the
// drawing; Undo gives back the drawing's bytes. The panel closes by its close box.
TEST_F(PanelButtons, PicksAndApplyChangeTheDrawingAndUndoTakesItBack)
{
    const std::string before = Saved("before");
    for (const PanelButtonRow& row : kPanelButtons) {
        SCOPED_TRACE(row.pszName);
        if (row.bSelectAll)
            X().Key("ctrl+a");
        const std::string window = Open(row.pszKeys, row.pszWindow);
        ASSERT_FALSE(window.empty()) << "it never opened";
        for (const PanelClick& click : row.clicks) {
            if (click.in == In::Panel && click.spot.x != 0)
                ClickIn(window, click.spot);
            else if (click.in == In::Drawing)
                m_session.ClickMain(click.spot.x, click.spot.y);
        }
        CloseByCloseBox(DialogRow{row.pszName, row.pszKeys, row.pszWindow, Kind::Panel}, window);
        ASSERT_TRUE(X().WaitForWindowGone(row.pszWindow)) << "its close box left it open";
        ExpectChangedThenUndone(before, row.pszName);
    }
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// Fill with Curves' ">>" button widens the panel to show its preview beside its controls, and
// pressed again narrows it back, without a word on the program's output.
constexpr char kFillWithCurvesKeys[] = "F12";
constexpr char kFillWithCurves[] = "^(Fill with curves|曲线填充)$";
constexpr Spot kWideButton{205, 130};

TEST_F(PanelButtons, FillWithCurvesWideButtonWidensAndNarrowsThePanel)
{
    const std::string window = Open(kFillWithCurvesKeys, kFillWithCurves);
    ASSERT_FALSE(window.empty());
    const int nNarrow = X().Geometry(window).width;
    ClickIn(window, kWideButton);
    // The program has resized it once idle; the polls wait for the X server's word of it.
    ASSERT_TRUE(m_session.WaitForIdle());
    for (int i = 0; i < kFocusPolls && X().Geometry(window).width == nNarrow; ++i)
        X().Run("sleep 0.1");
    EXPECT_GT(X().Geometry(window).width, nNarrow) << ">> left the panel narrow";
    ClickIn(window, kWideButton);
    ASSERT_TRUE(m_session.WaitForIdle());
    for (int i = 0; i < kFocusPolls && X().Geometry(window).width != nNarrow; ++i)
        X().Run("sleep 0.1");
    EXPECT_EQ(X().Geometry(window).width, nNarrow) << "pressed again, it stayed wide";
    CloseByCloseBox(DialogRow{"Fill with Curves", kFillWithCurvesKeys, kFillWithCurves, Kind::Panel}, window);
    EXPECT_TRUE(X().WaitForWindowGone(kFillWithCurves));
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

} // namespace dialogsweep
