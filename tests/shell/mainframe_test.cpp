/*
 * Checks the main window from its text helpers up to the running frame. The plain tests call the
 * position, placement and image button code directly, while those on MainFrameTest start the whole
 * program and drive its bars with mouse, menu and idle passes. Some of them stop the program and
 * start it again: closing writes the window placement and bar layout to the profile, and the next
 * start must read them back. Pointers to the frame or its bars therefore last only until Stop.
 */
#include "Dudoviza/frame/imagebutton.h"
#include "Dudoviza/frame/positiontext.h"
#include "Dudoviza/frame/windowplacement.h"
#include "Dudoviza/frame/commandids.h"
#include "platform/ui/icon.h"

#include "platform/core/profile.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/core/stringtable.h"
#include "platform/ui/winapp.h"
#include "platform/ui/barstate.h"
#include "platform/ui/dockbar.h"
#include "platform/ui/testing/bardriver.h"
#include "tests/shell/programtest.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>

// Coordinates come in as points and are shown in the unit the index chooses, with four decimals
// kept even when they are zeros.
TEST(PositionTextTest, NumbersTrimmedInTheSettingsUnit)
{
    // The unit's name depends on the language, which is a program-wide setting, so it is fixed
    // here and given back to the locale at the end.
    platform::SetLanguage(platform::Language::English);
    struct Case {
        double x, y;
        int nUnitIndex;
        const char* text;
    };
    // Dividing by the points in a unit gives the text: 72 / 72 = 1 and -36 / 72 = -0.5 for inches,
    // 12 / 12 = 1 for picas. Index 0 leaves the numbers as they are.
    const Case cases[] = {
        {72.0, 144.0, 0, "Position(72.0000,144.0000)pound"},
        {72.0, -36.0, 3, "Position(1.0000,-0.5000)inch"},
        {0.0, 0.0, 1, "Position(0.0000,0.0000)mm"},
        {-1e7, 1e7, 0, "Position(-10000000.0000,10000000.0000)pound"},
        {12.0, 0.0, 5, "Position(1.0000,0.0000)PICA"},
        // An index outside the lists counts as points.
        {1.5, 2.5, 9, "Position(1.5000,2.5000)pound"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(FormatPositionText(c.x, c.y, c.nUnitIndex), c.text);
    platform::SetLanguage(platform::Language::Chinese);
    EXPECT_STREQ(FormatPositionText(0.0, 0.0, 2), "Position(0.0000,0.0000)厘米");
    platform::UseLocaleLanguage();
}

// The text holds flags, show command, minimised point, maximised point and normal rectangle, in
// that order: 1 + 1 + 2 + 2 + 4 = 10 numbers.
TEST(WindowPlacementTest, ExactlyTenFieldsMakeAPlacement)
{
    WINDOWPLACEMENT wp;
    wp.flags = WPF_RESTORETOMAXIMIZED;
    wp.showCmd = 3;
    wp.ptMinPosition = {-1, -1};
    wp.ptMaxPosition = {-8, -30};
    wp.rcNormalPosition = {22, 29, 1222, 829};
    EXPECT_STREQ(FormatWindowPlacement(wp), "2,3,-1,-1,-8,-30,22,29,1222,829");

    WINDOWPLACEMENT read;
    ASSERT_TRUE(ParseWindowPlacement("2,3,-1,-1,-8,-30,22,29,1222,829", read));
    // The length is not in the text, so the parser fills it in: eleven four-byte fields, itself
    // included, make 44.
    EXPECT_EQ(read.length, 44u);
    EXPECT_STREQ(FormatWindowPlacement(read), "2,3,-1,-1,-8,-30,22,29,1222,829");

    WINDOWPLACEMENT untouched;
    // A value none of the strings contains, so a parser that wrote its output before finding the
    // error would show.
    untouched.showCmd = 77;
    // In turn: nothing at all, nine numbers, ten fields with one that is no number, and a plain
    // word.
    for (const char* bad : {"", "2,3,-1,-1,-8,-30,22,29,1222", "2,3,-1,-1,x,-30,22,29,1222,829", "maximised"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseWindowPlacement(bad, untouched));
        EXPECT_EQ(untouched.showCmd, 77u);
    }
}

TEST(WindowPlacementTest, KeptInTheProfileSettingsSection)
{
    testsupport::TempDir dir;
    // The profile is pointed at a file in a temporary directory, so the test neither reads nor
    // changes real settings.
    platform::SetAppProfilePath(dir.file("p.ini").c_str());
    CWinApp app("Vellumet");
    WINDOWPLACEMENT wp;
    // Nothing has been saved yet, and a missing entry is answered with FALSE.
    EXPECT_FALSE(LoadWindowPlacement(&wp));
    wp.showCmd = 1;
    wp.rcNormalPosition = {10, 20, 300, 400};
    SaveWindowPlacement(&wp);
    // The whole file is compared, so a stray section or key would fail too. The fields not set
    // above are written as 0.
    EXPECT_EQ(testsupport::ReadFileBytes(dir.file("p.ini")), "[Settings]\nWindowPos=0,1,0,0,0,0,10,20,300,400\n");
    WINDOWPLACEMENT read;
    ASSERT_TRUE(LoadWindowPlacement(&read));
    EXPECT_EQ(read.rcNormalPosition.right, 300);
    platform::SetAppProfilePath("");
}

// ---------------------------------------------------------------------------- the frame

namespace {

using programtest::ProgramTest;

// The first n button ids; a bar with more buttons gives one more.
std::vector<UINT> ButtonIds(const CToolBar& bar, size_t n)
{
    std::vector<UINT> ids;
    for (size_t i = 0; i < n; ++i)
        ids.push_back(bar.GetItemID(static_cast<int>(i)));
    CRect rcAfter;
    // Asks for the place of a button just past the expected ones; an empty rectangle means there
    // is none.
    bar.GetItemRect(static_cast<int>(n), &rcAfter);
    if (!rcAfter.IsRectEmpty())
        ids.push_back(bar.GetItemID(static_cast<int>(n)));
    return ids;
}

// The id of the dock bar holding this bar, which names the side, or 0 when no dock bar holds it.
UINT DockSideOf(const CControlBar& bar)
{
    return bar.m_pDockBar != nullptr ? static_cast<UINT>(bar.m_pDockBar->GetDlgCtrlID()) : 0;
}

CString TitleOf(const CWnd& wnd)
{
    CString str;
    wnd.GetWindowText(str);
    return str;
}

class MainFrameTest : public ProgramTest {};

} // namespace

TEST_F(MainFrameTest, BarsHoldTheirButtonsTitlesAndPlaces)
{
    ASSERT_TRUE(Start());
    CMainFrame* pFrame = Frame();
    ASSERT_NE(pFrame, nullptr);
    // One bar with what it should hold: button ids from left to right, 0 standing for a separator,
    // its title and the side it is docked on at first start.
    struct Case {
        CToolBar* pBar;
        std::vector<UINT> ids;
        const char* title;
        UINT nDockSide;
    };
    const Case cases[] = {
        // The standard bar ends with the context help button.
        {&pFrame->m_wndToolBar, {57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 57664, 57669}, "标准",
         AFX_IDW_DOCKBAR_TOP},
        {&pFrame->m_wndPaletteBar,
         {32800, 32818, 32787, 32790, 32784, 32797, 32872, 32894, 32878, 32802, 32845, 32917, 32807, 32895, 0,
          32772, 32791, 32796, 32776, 32798, 32781, 32793, 32794, 32808, 32803},
         "图形", AFX_IDW_DOCKBAR_TOP},
        {&pFrame->m_wndTextBar, {1552, 0, 1550, 0, 0, 1580, 1582, 1584, 1586}, "文本", AFX_IDW_DOCKBAR_TOP},
        {&pFrame->m_wndAlignBar,
         {32934, 32849, 32861, 32850, 32852, 32868, 32851, 32854, 32853, 32855, 32856, 32858, 32869, 32860},
         "对齐", AFX_IDW_DOCKBAR_LEFT},
        {&pFrame->m_wndZoomBar, {40583, 40493, 40500, 40498, 40503, 40495}, "缩放", AFX_IDW_DOCKBAR_TOP},
        {&pFrame->m_wndSnapBar, {32886, 32887, 32885}, "视图", AFX_IDW_DOCKBAR_TOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A missing, extra or misplaced button makes the two lists differ, since ButtonIds adds
        // one id more when the bar is longer than expected.
        EXPECT_EQ(ButtonIds(*c.pBar, c.ids.size()), c.ids);
        EXPECT_STREQ(TitleOf(*c.pBar), c.title);
        EXPECT_EQ(DockSideOf(*c.pBar), c.nDockSide);
        // Comparing the masked bits with the whole mask asks for every side; a plain non-zero test
        // would pass with just one.
        EXPECT_EQ(c.pBar->m_dwDockStyle & CBRS_ALIGN_ANY, CBRS_ALIGN_ANY);
        EXPECT_TRUE(c.pBar->IsVisible());
    }
    // The view bar floats several to a frame and has borders on every side.
    const DWORD dwSnap = pFrame->m_wndSnapBar.GetBarStyle();
    EXPECT_EQ(dwSnap & (CBRS_FLOAT_MULTI | CBRS_BORDER_ANY), CBRS_FLOAT_MULTI | CBRS_BORDER_ANY);
    // Status bar: three panes, then the key indicators.
    CStatusBar& status = pFrame->m_wndStatusBar;
    // The indicators follow the three panes at 0 to 2, so they are read at 3 to 5.
    ASSERT_EQ(status.GetCount(), 6);
    EXPECT_EQ(status.GetItemID(3), 59137u);
    EXPECT_EQ(status.GetItemID(4), 59138u);
    EXPECT_EQ(status.GetItemID(5), 59139u);
    // The caption shows the application icon; setting another answers the one it replaces.
    const HICON hAppIcon = pFrame->GetIcon(FALSE);
    EXPECT_EQ(platform::ui::GetIconResourceId(hAppIcon), IDI_VELLUMET);
    EXPECT_EQ(pFrame->GetIcon(TRUE), nullptr);
    // The icon is taken off and put back: the first call answers the icon, the second answers null
    // because none was left.
    EXPECT_EQ(pFrame->SetIcon(nullptr, FALSE), hAppIcon);
    EXPECT_EQ(pFrame->SetIcon(hAppIcon, FALSE), nullptr);
}

// A button marked as wrapped ends its row, so the column count can be read from the button styles.
TEST_F(MainFrameTest, PaletteToolsAreOneRadioGroupInTwoColumns)
{
    ASSERT_TRUE(Start());
    CPaletteBar& palette = Frame()->m_wndPaletteBar;
    EXPECT_EQ(palette.m_nColumns, 2u);
    // 25 places: 14 tools, a separator at index 14, and 10 more buttons.
    for (int i = 0; i < 25; ++i) {
        SCOPED_TRACE(i);
        const UINT nStyle = palette.GetButtonStyle(i);
        // Only the tools before the separator belong to the radio group.
        EXPECT_EQ((nStyle & TBBS_CHECKGROUP) == TBBS_CHECKGROUP, i < 14);
        // With two columns the odd indexes end their rows: 1, 3, 5 and so on.
        EXPECT_EQ((nStyle & TBBS_WRAPPED) != 0, (i + 1) % 2 == 0);
        // Just one button starts out pressed in, the first tool of the bar.
        EXPECT_EQ((nStyle & TBBS_CHECKED) != 0, palette.GetItemID(i) == 32800u);
    }
    // With three columns the first row ends at index 2, and the old row end at index 1 must have
    // been cleared.
    palette.SetColumns(3);
    EXPECT_NE(palette.GetButtonStyle(2) & TBBS_WRAPPED, 0u);
    EXPECT_EQ(palette.GetButtonStyle(1) & TBBS_WRAPPED, 0u);
}

TEST_F(MainFrameTest, RightClickOnAnyBarOpensTheBarsMenu)
{
    ASSERT_TRUE(Start());
    CMainFrame* pFrame = Frame();
    platform::ui::CBarDriver bars(Driver());
    CControlBar* const allBars[] = {&pFrame->m_wndToolBar, &pFrame->m_wndPaletteBar, &pFrame->m_wndTextBar,
                                    &pFrame->m_wndAlignBar, &pFrame->m_wndZoomBar,    &pFrame->m_wndSnapBar,
                                    &pFrame->m_wndStatusBar};
    for (CControlBar* pBar : allBars) {
        SCOPED_TRACE(TitleOf(*pBar));
        // The choice is set before the click because the menu opens and closes while the click is
        // handled. 0 chooses no bar, so all bars are still shown for the next round.
        bars.ChooseFromNextPopup(0);
        Driver().RButtonDown(pBar, CPoint(2, 2));
        Driver().RButtonUp(pBar, CPoint(2, 2));
        const platform::ui::MenuSnapshot& menu = bars.LastPopup();
        // The items can be asked for their checks only if the menu that came up is the bars' menu,
        // so one of them is looked up first.
        ASSERT_NE(menu.Find(33864), nullptr);
        for (UINT nID : {33864u, 33865u, 33866u, 33867u, 33930u, 33929u})
            EXPECT_TRUE(menu.IsChecked(nID)) << nID;
    }
    // Choosing a bar's item hides it; the next menu shows it unchecked and brings it back.
    bars.ChooseFromNextPopup(33867);
    Driver().RButtonDown(&pFrame->m_wndToolBar, CPoint(2, 2));
    Driver().Pump();
    EXPECT_FALSE(pFrame->m_wndAlignBar.IsVisible());
    bars.ChooseFromNextPopup(33867);
    Driver().RButtonDown(&pFrame->m_wndToolBar, CPoint(2, 2));
    Driver().Pump();
    // LastPopup is the menu as it was when it opened, so it still shows the item unchecked
    // although the choice has since brought the bar back.
    EXPECT_FALSE(bars.LastPopup().IsChecked(33867));
    EXPECT_TRUE(pFrame->m_wndAlignBar.IsVisible());
}

// Each bar of the program, after the idle pass and after its buttons change looks, shows what
// painting every button anew from its image draws.
TEST_F(MainFrameTest, EveryBarRepaintsItsButtonsAsAFreshPaintDraws)
{
    ASSERT_TRUE(Start());
    CMainFrame* pFrame = Frame();
    platform::ui::CBarDriver bars(Driver());
    CToolBar* const allBars[] = {&pFrame->m_wndToolBar, &pFrame->m_wndPaletteBar, &pFrame->m_wndTextBar,
                                 &pFrame->m_wndAlignBar, &pFrame->m_wndZoomBar,    &pFrame->m_wndSnapBar};
    // The idle pass settles which buttons are enabled or checked, and pumping then paints them, so
    // the first comparison sees the bars at rest.
    bars.IdleUpdate();
    Driver().Pump();
    // Only these bits are replaced below; the others, such as row ends and group membership, must
    // survive or the bar's layout would change.
    constexpr UINT kLookBits = TBBS_DISABLED | TBBS_CHECKED | TBBS_PRESSED;
    const UINT looks[] = {TBBS_DISABLED, TBBS_CHECKED, TBBS_CHECKED | TBBS_DISABLED, TBBS_PRESSED, 0};
    for (CToolBar* pBar : allBars) {
        SCOPED_TRACE(TitleOf(*pBar));
        EXPECT_EQ(Driver().SurfaceImage(pBar), bars.FreshBarImage(pBar));
        // Round by round every button takes the next look, its neighbours others.
        const int nCount = static_cast<CControlBar*>(pBar)->GetCount();
        for (size_t nRound = 0; nRound < std::size(looks); ++nRound) {
            for (int i = 0; i < nCount; ++i) {
                const UINT nStyle = pBar->GetButtonStyle(i);
                // The look moves on by one per button and per round: in round 0 button 0 is
                // disabled and button 1 checked, in round 1 button 0 is checked. The five looks
                // differ, so neighbours differ too, and after five rounds each button has had
                // every look.
                const UINT nLook = looks[(nRound + static_cast<size_t>(i)) % std::size(looks)];
                if (!(nStyle & TBBS_SEPARATOR))
                    pBar->SetButtonStyle(i, (nStyle & ~kLookBits) | nLook);
            }
            Driver().Pump();
            // The surface was painted from the style changes alone, while the fresh image draws
            // all buttons anew; a button that missed its repaint would differ.
            EXPECT_EQ(Driver().SurfaceImage(pBar), bars.FreshBarImage(pBar)) << nRound;
        }
    }
}

TEST_F(MainFrameTest, PositionShowsInTheWidenedPane)
{
    ASSERT_TRUE(Start());
    platform::SetLanguage(platform::Language::English);
    // Index 3 is inches, so 72 and -36 points must read 1 and -0.5.
    App().m_nUnitIndex = 3;
    Frame()->ShowPosition(72.0, -36.0);
    EXPECT_STREQ(Frame()->m_wndStatusBar.GetPaneText(1), "Position(1.0000,-0.5000)inch");
    platform::UseLocaleLanguage();
}

TEST_F(MainFrameTest, ClosingKeepsPlacementAndBarLayoutForTheNextStart)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Frame()->IsZoomed());
    // Hides one bar, so that the next start has a change from the default layout to show.
    Frame()->ShowControlBar(&Frame()->m_wndZoomBar, FALSE, FALSE);
    // The profile is read only after the program has stopped, as placement and layout are written
    // on closing.
    Stop();
    CString strPlacement = platform::AppProfile().GetProfileString("Settings", "WindowPos");
    WINDOWPLACEMENT wp;
    ASSERT_TRUE(ParseWindowPlacement(strPlacement, wp)) << strPlacement;
    EXPECT_EQ(wp.flags, WPF_RESTORETOMAXIMIZED);
    // The bracket is left open, so any section whose name begins with General counts.
    EXPECT_NE(ProfileText().find("[General"), std::string::npos);

    ASSERT_TRUE(Start());
    // The hidden bar stays hidden and another stays shown, so the layout is kept bar by bar.
    EXPECT_FALSE(Frame()->m_wndZoomBar.IsVisible());
    EXPECT_TRUE(Frame()->m_wndAlignBar.IsVisible());
    Stop();

    // A placement that is not ten fields is passed over.
    platform::AppProfile().WriteProfileString("Settings", "WindowPos", "2,3,-1,-1,-8,-30,22,29,1222");
    ASSERT_TRUE(Start());
    EXPECT_NE(Frame(), nullptr);
}

TEST_F(MainFrameTest, BarsDraggedByTheMouseKeepTheirPlaceForTheNextStart)
{
    ASSERT_TRUE(Start());
    CMainFrame* pFrame = Frame();
    // A press on the bar's gripper, moves to a screen point in steps, the release there.
    auto drag = [this](CControlBar& bar, CPoint ptScreen) {
        const CPoint ptGrip = bar.GetGripperRect().CenterPoint();
        // In a lambda a failed assertion leaves only the lambda; the test itself goes on to its
        // next check.
        ASSERT_FALSE(bar.GetGripperRect().IsRectEmpty());
        CPoint ptFrom = ptGrip;
        bar.ClientToScreen(&ptFrom);
        Driver().LButtonDown(&bar, ptGrip);
        for (int i = 1; i <= 4; ++i) {
            // Quarter steps from the grip to the target, the fourth landing exactly on it.
            // Multiplying before dividing matters in whole numbers: 100 * 1 / 4 is 25, but 1 / 4
            // first would give 0.
            CPoint pt(ptFrom.x + (ptScreen.x - ptFrom.x) * i / 4, ptFrom.y + (ptScreen.y - ptFrom.y) * i / 4);
            // The bar may move during the drag, so each screen point is turned into the bar's
            // coordinates afresh.
            bar.ScreenToClient(&pt);
            Driver().MouseMove(&bar, pt, MK_LBUTTON);
        }
        bar.ScreenToClient(&ptScreen);
        Driver().LButtonUp(&bar, ptScreen);
        Driver().Pump();
    };
    const CRect area = pFrame->GetLayoutArea();
    // A point just inside the left edge, where a dropped bar docks on that side.
    CPoint ptLeft(area.left + 4, area.bottom - 120);
    pFrame->ClientToScreen(&ptLeft);
    drag(pFrame->m_wndToolBar, ptLeft);
    EXPECT_EQ(DockSideOf(pFrame->m_wndToolBar), AFX_IDW_DOCKBAR_LEFT);
    EXPECT_FALSE(pFrame->m_wndToolBar.IsHorz());
    // The middle of the frame is far from every edge, so a bar dropped there floats.
    CPoint ptMiddle = area.CenterPoint();
    pFrame->ClientToScreen(&ptMiddle);
    drag(pFrame->m_wndZoomBar, ptMiddle);
    ASSERT_TRUE(pFrame->m_wndZoomBar.IsFloating());
    CRect rectFloating;
    // A floating bar also sits in a dock bar, whose parent is the small window around it; that
    // window's place is what the profile keeps.
    pFrame->m_wndZoomBar.m_pDockBar->GetParent()->GetWindowRect(&rectFloating);
    EXPECT_TRUE(rectFloating.PtInRect(ptMiddle));
    // The ids are taken now because the bars are gone after Stop, while the saved state is
    // searched by id.
    const UINT nStandardID = static_cast<UINT>(pFrame->m_wndToolBar.GetDlgCtrlID());
    const UINT nZoomID = static_cast<UINT>(pFrame->m_wndZoomBar.GetDlgCtrlID());
    Stop();

    // The layout kept in the profile says so.
    CDockState state;
    state.LoadState("General");
    const CControlBarInfo* pZoom = state.Find(nZoomID);
    ASSERT_NE(pZoom, nullptr);
    EXPECT_TRUE(pZoom->m_bFloating);
    EXPECT_EQ(pZoom->m_pointPos, rectFloating.TopLeft());
    // Each side's dock bar has its own record, and the list in it names the bars docked there.
    const CControlBarInfo* pLeft = state.Find(AFX_IDW_DOCKBAR_LEFT);
    ASSERT_NE(pLeft, nullptr);
    EXPECT_NE(std::find(pLeft->m_arrBarID.begin(), pLeft->m_arrBarID.end(), nStandardID), pLeft->m_arrBarID.end());

    ASSERT_TRUE(Start());
    // The old pointer belonged to the run that was stopped, so the frame is fetched again.
    pFrame = Frame();
    EXPECT_EQ(DockSideOf(pFrame->m_wndToolBar), AFX_IDW_DOCKBAR_LEFT);
    ASSERT_TRUE(pFrame->m_wndZoomBar.IsFloating());
    CRect rectAgain;
    pFrame->m_wndZoomBar.m_pDockBar->GetParent()->GetWindowRect(&rectAgain);
    EXPECT_EQ(rectAgain.TopLeft(), rectFloating.TopLeft());
}

// ---------------------------------------------------------------------------- image button

TEST(ImageButtonTest, LayoutPlacesImageAndText)
{
    const CRect button(0, 0, 100, 30);
    struct Case {
        CSize sizeImage, sizeText;
        BOOL bAuto;
        CPoint ptImage, ptText;
        CPoint wantImage, wantText;
    };
    const CPoint centred(kImageButtonCentred, kImageButtonCentred);
    // In the first row the image is at the margin 4 and at height (30 - 16) / 2 = 7. Image and
    // both margins take 4 + 16 + 4 = 24, leaving 76 of the width, so a text 40 wide starts at 24 +
    // 18 = 42. Alone, the image starts at (100 - 16) / 2 = 42 and the text at (100 - 40) / 2 = 30.
    const Case cases[] = {
        // Image at the left margin, text centred in what is left of the image and margins.
        {{16, 16}, {40, 10}, TRUE, {}, {}, {4, 7}, {24 + (76 - 40) / 2, 10}},
        // No text: the image is centred.
        {{16, 16}, {0, 0}, TRUE, {}, {}, {42, 7}, {}},
        // No image: the text is centred in the whole button.
        {{0, 0}, {40, 10}, TRUE, {}, {}, {}, {30, 10}},
        // Explicit positions; -1 centres along that axis.
        {{16, 16}, {40, 10}, FALSE, {3, kImageButtonCentred}, {kImageButtonCentred, 2}, {3, 7}, {30, 2}},
        {{16, 16}, {40, 10}, FALSE, centred, centred, {42, 7}, {30, 10}},
    };
    for (const Case& c : cases) {
        const ImageButtonLayout layout = LayoutImageButton(button, c.sizeImage, c.sizeText, c.bAuto, c.ptImage,
                                                           c.ptText, 4, 4);
        // A part of no width has no meaningful place, so the empty points in the table are not
        // compared.
        if (c.sizeImage.cx > 0) {
            EXPECT_EQ(layout.ptImage.x, c.wantImage.x);
            EXPECT_EQ(layout.ptImage.y, c.wantImage.y);
        }
        if (c.sizeText.cx > 0) {
            EXPECT_EQ(layout.ptText.x, c.wantText.x);
            EXPECT_EQ(layout.ptText.y, c.wantText.y);
        }
    }
    // The focus frame lies 3 inside the button on each side, but only 2 inside in the lowest one,
    // of height 10.
    EXPECT_EQ(ImageButtonFocusRect(CRect(0, 0, 60, 24)), CRect(3, 3, 57, 21));
    EXPECT_EQ(ImageButtonFocusRect(CRect(0, 0, 60, 12)), CRect(3, 3, 57, 9));
    EXPECT_EQ(ImageButtonFocusRect(CRect(0, 0, 60, 10)), CRect(2, 2, 58, 8));
}

TEST(ImageButtonTest, CornerMarkIsATriangleShiftedWhenPressed)
{
    platform::ui::CTestDriver driver;
    CImageButton button;
    EXPECT_FALSE(button.SetCornerMark(TRUE, RGB(255, 0, 0)));
    // The setter answers the margin it replaces, so 4 is the one a new button has.
    EXPECT_EQ(button.SetImageMargin(6), 4);
    for (const BOOL bPressed : {FALSE, TRUE}) {
        SCOPED_TRACE(bPressed);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        // At 32 bits a pixel the colours are kept exactly, so pixels can be compared with pure
        // red.
        bitmap.CreateBitmap(40, 24, 1, 32, nullptr);
        // The old bitmap is remembered and selected again at the end of the round, as a bitmap
        // should not be destroyed while a device context still holds it.
        CBitmap* pOld = dc.SelectObject(&bitmap);
        DRAWITEMSTRUCT dis;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = bPressed ? ODS_SELECTED : 0;
        dis.hDC = dc.GetSafeHdc();
        dis.rcItem = CRect(0, 0, 40, 24);
        button.DrawItem(&dis);
        // The mark starts one pixel in from the corner, and a pressed button moves it one further
        // both ways, to 2.
        const int x0 = 1 + (bPressed ? 1 : 0);
        const int y0 = x0;
        // Line i runs from x0 to x0 + 7 - i, its end left out as lines end: the last is empty.
        for (int i = 0; i < 8; ++i) {
            if (i < 7) {
                EXPECT_EQ(dc.GetPixel(x0, y0 + i), RGB(255, 0, 0)) << i;
                EXPECT_EQ(dc.GetPixel(x0 + 6 - i, y0 + i), RGB(255, 0, 0)) << i;
            }
            EXPECT_NE(dc.GetPixel(x0 + 7 - i, y0 + i), RGB(255, 0, 0)) << i;
        }
        EXPECT_EQ(button.m_nLastState, dis.itemState);
        dc.SelectObject(pOld);
    }
}
