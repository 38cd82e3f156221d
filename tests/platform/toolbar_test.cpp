// Tool bars: their buttons from resources, command updates, clicks, check groups, wrapped
// rows and columns, tips and fly-by prompts, the pop-up menu a right click opens, and
// repaints from the images kept.
#include "barfixture.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/ui/barpaint.h"
#include "platform/ui/menu.h"
#include "platform/ui/testing/bardriver.h"

#include <QImage>

#include <cstdint>
#include <vector>

namespace toolbartest {

using namespace barfixture;

using ToolBarTest = BarTest;

constexpr UINT IDR_PAINTED = 7211;
constexpr COLORREF kInk = RGB(0, 0, 160);
constexpr COLORREF kLight = RGB(255, 255, 192);
constexpr int kPaintedSize = 8;

// Painted at half the bar's image size and scaled up, as the program's images are drawn: dark
// ink (embossed when greyed) with a black edge, and a light picture that greying leaves out.
const RESIMAGEDEF kPaintedImages[] = {
    {.cx = kPaintedSize, .cy = kPaintedSize, .pfnPaint = [](CDC* pDC, const RECT& rect) {
         platform::ui::FillSolid(pDC, CRect(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1), kInk);
         platform::ui::FillSolid(pDC, CRect(rect.left, rect.top, rect.right, rect.top + 1), RGB(0, 0, 0));
     }},
    {.cx = kPaintedSize, .cy = kPaintedSize, .pfnPaint = [](CDC* pDC, const RECT& rect) {
         platform::ui::FillSolid(pDC, CRect(rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2), kLight);
         pDC->SetPixel(rect.left + 1, rect.top + 1, RGB(0, 0, 0));
     }},
    {.cx = kPaintedSize, .cy = kPaintedSize, .pfnPaint = [](CDC* pDC, const RECT& rect) {
         platform::ui::FillSolid(pDC, CRect(rect.left, rect.top + 3, rect.right, rect.top + 5), kInk);
     }},
};
// Laid out as the fixture's tool bar: two buttons, a separator, two more (the last without
// an image).
const UINT kPaintedIDs[] = {ID_PAL_SELECT, ID_PAL_LINE, 0, ID_PAL_RECT, ID_PAL_CIRCLE};
const TOOLBARTEMPLATEDEF kPaintedBar[] = {
    {.nID = IDR_PAINTED, .cxImage = 16, .cyImage = 15, .pIDs = kPaintedIDs, .nIDs = std::size(kPaintedIDs),
     .pImages = kPaintedImages, .nImages = std::size(kPaintedImages)},
};

void RegisterPaintedBar()
{
    static const bool bDone = [] {
        platform::ui::RegisterToolBarTemplates(kPaintedBar);
        return true;
    }();
    (void)bDone;
}

COLORREF PixelAt(const QImage& image, CPoint pt)
{
    const QRgb rgb = image.pixel(pt.x, pt.y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

TEST_F(ToolBarTest, LoadsButtonsAndSeparatorsFromItsResource)
{
    CToolBar& bar = m_pFrame->m_wndTools;
    EXPECT_EQ(static_cast<CControlBar&>(bar).GetCount(), 5);
    EXPECT_EQ(bar.CommandToIndex(ID_TOOL_HANDLED), 0);
    EXPECT_EQ(bar.CommandToIndex(ID_TOOL_NOBODY), 3);
    EXPECT_EQ(bar.CommandToIndex(0), -1); // separators are not commands
    EXPECT_EQ(bar.GetButtonStyle(2) & TBBS_SEPARATOR, TBBS_SEPARATOR);
    EXPECT_EQ(bar.m_sizeImage, CSize(16, 15));
    EXPECT_EQ(bar.m_sizeButton, CSize(23, 22));
    CRect first, second;
    bar.GetItemRect(0, &first);
    bar.GetItemRect(1, &second);
    EXPECT_EQ(second.left, first.right);
    EXPECT_EQ(first.Size(), CSize(23, 22));
    EXPECT_FALSE(bar.LoadToolBar(9999));
}

TEST_F(ToolBarTest, IdleUpdatesEnableAndCheckButtonsAlongTheFramesRoute)
{
    CToolBar& bar = m_pFrame->m_wndTools;
    m_bars.IdleUpdate();
    // A command handler without an update handler leaves the button enabled; without any
    // handler the idle update disables it, as menus of the frame are.
    EXPECT_TRUE(m_bars.IsButtonEnabled(&bar, ID_TOOL_HANDLED));
    EXPECT_FALSE(m_bars.IsButtonEnabled(&bar, ID_TOOL_DISABLED));
    EXPECT_FALSE(m_bars.IsButtonEnabled(&bar, ID_TOOL_NOBODY));
    EXPECT_TRUE(m_bars.IsButtonChecked(&bar, ID_TOOL_CHECKED));
    EXPECT_FALSE(m_bars.IsButtonChecked(&bar, ID_TOOL_HANDLED));

    // What the image shows follows: the red square of an enabled button, none when disabled.
    m_driver.Pump();
    const QImage image = m_driver.SurfaceImage(&bar);
    const CPoint enabled = m_bars.ButtonCenter(&bar, ID_TOOL_HANDLED);
    const CPoint disabled = m_bars.ButtonCenter(&bar, ID_TOOL_DISABLED);
    EXPECT_EQ(image.pixel(enabled.x, enabled.y) & 0xFFFFFF, 0xFF0000u);
    EXPECT_NE(image.pixel(disabled.x, disabled.y) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(ToolBarTest, ClicksSendCommandsToTheFrameOnlyFromEnabledButtons)
{
    CToolBar& bar = m_pFrame->m_wndTools;
    m_bars.IdleUpdate();
    m_bars.ClickButton(&bar, ID_TOOL_HANDLED);
    m_bars.ClickButton(&bar, ID_TOOL_DISABLED);
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{ID_TOOL_HANDLED});

    // Released away from the button: no command.
    m_pFrame->m_commands.clear();
    m_driver.LButtonDown(&bar, m_bars.ButtonCenter(&bar, ID_TOOL_HANDLED));
    m_driver.LButtonUp(&bar, m_bars.ButtonCenter(&bar, ID_TOOL_CHECKED));
    m_driver.Pump();
    EXPECT_TRUE(m_pFrame->m_commands.empty());
    EXPECT_EQ(bar.GetButtonStyle(0) & TBBS_PRESSED, 0u);

    // A double click on a button is two clicks; the bar stays docked.
    const CPoint pt = m_bars.ButtonCenter(&bar, ID_TOOL_HANDLED);
    m_driver.Click(&bar, pt);
    m_driver.LButtonDblClk(&bar, pt);
    m_driver.LButtonUp(&bar, pt);
    m_driver.Pump();
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(m_pFrame->m_commands, (std::vector<UINT>{ID_TOOL_HANDLED, ID_TOOL_HANDLED}));
}

TEST_F(ToolBarTest, ACheckGroupKeepsOneButtonChecked)
{
    CToolBar& bar = m_pFrame->m_wndPalette;
    m_bars.ClickButton(&bar, ID_PAL_LINE);
    m_bars.ClickButton(&bar, ID_PAL_CIRCLE);
    EXPECT_FALSE(m_bars.IsButtonChecked(&bar, ID_PAL_LINE));
    EXPECT_TRUE(m_bars.IsButtonChecked(&bar, ID_PAL_CIRCLE));
    EXPECT_FALSE(m_bars.IsButtonChecked(&bar, ID_PAL_SELECT));
    // Clicking the checked one keeps it checked; buttons after the separator are no part of it.
    m_bars.ClickButton(&bar, ID_PAL_CIRCLE);
    m_bars.ClickButton(&bar, ID_PAL_GROUP);
    EXPECT_TRUE(m_bars.IsButtonChecked(&bar, ID_PAL_CIRCLE));
    EXPECT_FALSE(m_bars.IsButtonChecked(&bar, ID_PAL_GROUP));
    // A check box toggles.
    bar.SetButtonStyle(bar.CommandToIndex(ID_PAL_SNAP), TBBS_CHECKBOX);
    m_bars.ClickButton(&bar, ID_PAL_SNAP);
    EXPECT_TRUE(m_bars.IsButtonChecked(&bar, ID_PAL_SNAP));
    m_bars.ClickButton(&bar, ID_PAL_SNAP);
    EXPECT_FALSE(m_bars.IsButtonChecked(&bar, ID_PAL_SNAP));
    const std::vector<UINT> expected{ID_PAL_LINE, ID_PAL_CIRCLE, ID_PAL_CIRCLE, ID_PAL_GROUP, ID_PAL_SNAP, ID_PAL_SNAP};
    EXPECT_EQ(m_pFrame->m_commands, expected);
}

TEST_F(ToolBarTest, WrappedButtonsMakeColumnsOnlyWhileADynamicBarFloats)
{
    CToolBar& bar = m_pFrame->m_wndPalette;
    const CSize button = bar.m_sizeButton;
    // Two columns, as the palette sets them: every second button ends its row.
    for (int i = 0; i < 7; ++i) {
        const UINT nStyle = bar.GetButtonStyle(i) & ~TBBS_WRAPPED;
        bar.SetButtonStyle(i, (i + 1) % 2 == 0 ? nStyle | TBBS_WRAPPED : nStyle);
    }
    auto rectOf = [&](int i) {
        CRect rect;
        bar.GetItemRect(i, &rect);
        return rect;
    };
    auto windowSize = [&] {
        CRect rect;
        bar.GetWindowRect(&rect);
        return rect.Size();
    };

    // Floating, the wraps make two columns.
    m_pFrame->FloatControlBar(&bar, CPoint(400, 300));
    ASSERT_TRUE(bar.IsFloating());
    EXPECT_EQ(rectOf(1).top, rectOf(0).top);
    EXPECT_EQ(rectOf(1).left, rectOf(0).right);
    EXPECT_EQ(rectOf(2).left, rectOf(0).left);
    EXPECT_EQ(rectOf(2).top, rectOf(0).top + button.cy);
    EXPECT_EQ(rectOf(3).top, rectOf(2).top);
    const CSize floating = bar.CalcFixedLayout(FALSE, TRUE);
    EXPECT_GE(floating.cx, 2 * button.cx);
    EXPECT_LT(floating.cx, 3 * button.cx);

    // Docked on top it is one row, no taller than a button, and so is the top dock row.
    m_pFrame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    m_pFrame->RecalcLayout();
    ASSERT_FALSE(bar.IsFloating());
    for (int i = 1; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rectOf(i).top, rectOf(0).top);
        EXPECT_GE(rectOf(i).left, rectOf(i - 1).right);
    }
    EXPECT_LT(windowSize().cy, 2 * button.cy);
    EXPECT_GT(windowSize().cx, 6 * button.cx);
    CRect dockRect;
    m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP)->GetWindowRect(&dockRect);
    CRect toolsRect;
    m_pFrame->m_wndTools.GetWindowRect(&toolsRect);
    EXPECT_LE(dockRect.Height(), toolsRect.Height() + windowSize().cy);

    // Docked on the left it is one column.
    m_pFrame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
    m_pFrame->RecalcLayout();
    for (int i = 1; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rectOf(i).left, rectOf(0).left);
        EXPECT_GE(rectOf(i).top, rectOf(i - 1).bottom);
    }
    EXPECT_LT(windowSize().cx, 2 * button.cx);
    EXPECT_GT(windowSize().cy, 6 * button.cy);

    // The layout never touches the stored wraps.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ((bar.GetButtonStyle(i) & TBBS_WRAPPED) != 0, (i + 1) % 2 == 0) << i;

    // A bar of fixed size keeps its wrapped columns where it docks.
    bar.SetBarStyle(bar.GetBarStyle() & ~CBRS_SIZE_DYNAMIC);
    EXPECT_EQ(rectOf(2).left, rectOf(0).left);
    EXPECT_EQ(rectOf(2).top, rectOf(0).top + button.cy);
    EXPECT_EQ(rectOf(1).left, rectOf(0).right);
}

TEST_F(ToolBarTest, ADynamicBarDockedOnTopBreaksItsRowOnlyWhereTheSideEnds)
{
    CToolBar& bar = m_pFrame->m_wndPalette;
    const CSize button = bar.m_sizeButton;
    // Wraps that would make two columns; on top they count for nothing.
    for (int i = 1; i < 7; i += 2)
        bar.SetButtonStyle(i, bar.GetButtonStyle(i) | TBBS_WRAPPED);
    m_pFrame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    const DWORD nTop = LM_HORZ | LM_HORZDOCK;
    const CSize oneRow = bar.CalcDynamicLayout(32767, nTop);
    const int cyBorders = oneRow.cy - button.cy;
    const int cxBorders = oneRow.cx - (6 * button.cx + 8);
    // The buttons: four, a separator, two.
    const struct {
        int nLength;
        int nRows;
    } cases[] = {
        {oneRow.cx, 1},
        {oneRow.cx - 1, 2},               // the last button goes to a second row
        {4 * button.cx + cxBorders, 2},   // the break falls on the separator, which goes
        {2 * button.cx + cxBorders, 3},
        {1, 6},                           // at least one button a row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nLength);
        EXPECT_EQ(bar.CalcDynamicLayout(c.nLength, nTop).cy, c.nRows * button.cy + cyBorders);
    }
    // Measuring alone leaves the bar as it is; the dock's committed length lays it out.
    CRect r0, r6;
    bar.GetItemRect(6, &r6);
    bar.GetItemRect(0, &r0);
    EXPECT_EQ(r6.top, r0.top);
    bar.CalcDynamicLayout(4 * button.cx + cxBorders, nTop | LM_COMMIT);
    bar.GetItemRect(5, &r6);
    EXPECT_EQ(r6.left, r0.left);
    EXPECT_EQ(r6.top, r0.top + button.cy);

    // A narrow frame gives its top side's length: the palette takes two rows there.
    m_pFrame->MoveWindow(20, 20, 4 * button.cx + 40, 400);
    m_pFrame->RecalcLayout();
    CRect window;
    bar.GetWindowRect(&window);
    EXPECT_GT(window.Height(), button.cy + cyBorders);
    m_pFrame->MoveWindow(20, 20, 600, 400);
    m_pFrame->RecalcLayout();
    bar.GetWindowRect(&window);
    EXPECT_EQ(window.Height(), button.cy + cyBorders);
}

TEST_F(ToolBarTest, HoveringShowsThePromptInTheStatusBarAndTheTip)
{
    CToolBar& bar = m_pFrame->m_wndTools;
    m_bars.HoverButton(&bar, ID_TOOL_HANDLED);
    EXPECT_EQ(m_pFrame->m_wndStatus.GetPaneText(0), "Runs the handled tool");
    m_driver.PumpFor(1500);
    EXPECT_EQ(m_driver.ShownToolTip(), "Handled tool");
}

// Whatever a change of state repaints from the images the bar keeps is what painting every
// button from its definition draws.
TEST_F(ToolBarTest, StateChangesRepaintWhatAFreshPaintDraws)
{
    RegisterPaintedBar();
    CToolBar& palette = m_pFrame->m_wndPalette;
    ASSERT_TRUE(palette.LoadToolBar(IDR_PAINTED));
    m_pFrame->RecalcLayout();
    m_driver.Pump();
    // Both bars: buttons 0, 1, 3 and 4, a separator at 2.
    const struct {
        const char* pszWhat;
        int nIndex;
        UINT nSet;
        UINT nClear;
    } steps[] = {
        {"greyed", 0, TBBS_DISABLED, 0},
        {"checked", 1, TBBS_CHECKED, 0},
        {"pressed", 3, TBBS_PRESSED, 0},
        {"indeterminate", 4, TBBS_INDETERMINATE, 0},
        {"greyed and checked", 1, TBBS_DISABLED, 0},
        {"checked, greyed", 0, TBBS_CHECKED, 0},
        {"enabled again", 0, 0, TBBS_DISABLED | TBBS_CHECKED},
        {"released", 3, 0, TBBS_PRESSED},
        {"unchecked", 1, 0, TBBS_CHECKED | TBBS_DISABLED},
        {"plain", 4, 0, TBBS_INDETERMINATE},
    };
    for (CToolBar* pBar : {&m_pFrame->m_wndTools, &palette}) {
        QImage before = m_driver.SurfaceImage(pBar);
        for (const auto& step : steps) {
            SCOPED_TRACE(::testing::Message() << pBar->GetItemID(0) << ": " << step.pszWhat);
            pBar->SetButtonStyle(step.nIndex, (pBar->GetButtonStyle(step.nIndex) | step.nSet) & ~step.nClear);
            m_driver.Pump();
            const QImage shown = m_driver.SurfaceImage(pBar);
            EXPECT_NE(shown, before);
            EXPECT_EQ(shown, m_bars.FreshBarImage(pBar));
            // The looks copied are the pixels the button's parts draw.
            EXPECT_EQ(shown, m_bars.BarImageFromParts(pBar));
            before = shown;
        }
        // The mouse over a button raises it.
        m_driver.MouseMove(pBar, m_bars.ButtonCenter(pBar, pBar->GetItemID(3)));
        m_driver.Pump();
        const QImage raised = m_driver.SurfaceImage(pBar);
        EXPECT_EQ(raised, m_bars.FreshBarImage(pBar));
        EXPECT_EQ(raised, m_bars.BarImageFromParts(pBar));
        m_driver.MouseMove(pBar, CPoint(0, 0));
        m_driver.Pump();

        // Every look shown once is kept: greying and enabling again renders nothing more, and
        // each time shows what the parts draw.
        for (int i = 0; i < 2; ++i) {
            pBar->SetButtonStyle(0, pBar->GetButtonStyle(0) | TBBS_DISABLED);
            m_driver.Pump();
            const size_t nKept = m_bars.KeptImageCount(pBar);
            const size_t nLooks = m_bars.KeptLookCount(pBar);
            pBar->SetButtonStyle(0, pBar->GetButtonStyle(0) & ~TBBS_DISABLED);
            m_driver.Pump();
            EXPECT_EQ(m_bars.KeptImageCount(pBar), nKept);
            EXPECT_EQ(m_bars.KeptLookCount(pBar), nLooks);
            const QImage enabled = m_driver.SurfaceImage(pBar);
            EXPECT_EQ(enabled, m_bars.BarImageFromParts(pBar));
        }
    }
    EXPECT_GT(m_bars.KeptImageCount(&palette), 0u);
    EXPECT_GT(m_bars.KeptLookCount(&palette), 0u);

    // Another size: the kept images and looks go, the new size draws as freshly as the first.
    palette.SetSizes(CSize(31, 30), CSize(24, 23));
    EXPECT_EQ(m_bars.KeptImageCount(&palette), 0u);
    EXPECT_EQ(m_bars.KeptLookCount(&palette), 0u);
    palette.SetButtonStyle(1, palette.GetButtonStyle(1) | TBBS_DISABLED);
    m_pFrame->RecalcLayout();
    m_driver.Pump();
    const QImage bigger = m_driver.SurfaceImage(&palette);
    EXPECT_EQ(bigger, m_bars.FreshBarImage(&palette));
    EXPECT_EQ(bigger, m_bars.BarImageFromParts(&palette));
    EXPECT_EQ(PixelAt(bigger, m_bars.ButtonCenter(&palette, ID_PAL_SELECT)), kInk);

    // Images larger than their buttons overhang the neighbours a change repaints.
    palette.SetSizes(CSize(12, 12), CSize(24, 23));
    m_pFrame->RecalcLayout();
    m_driver.Pump();
    for (UINT nLook : {TBBS_PRESSED, TBBS_DISABLED, 0u}) {
        palette.SetButtonStyle(0, (palette.GetButtonStyle(0) & ~(TBBS_PRESSED | TBBS_DISABLED)) | nLook);
        m_driver.Pump();
        const QImage shown = m_driver.SurfaceImage(&palette);
        EXPECT_EQ(shown, m_bars.FreshBarImage(&palette)) << nLook;
        EXPECT_EQ(shown, m_bars.BarImageFromParts(&palette)) << nLook;
    }
}

// A bar whose images are replaced (a strip, another resource) never shows the images it
// kept before.
TEST_F(ToolBarTest, ReplacedImagesAreNeverServedFromTheKeptOnes)
{
    RegisterPaintedBar();
    CToolBar& bar = m_pFrame->m_wndPalette;
    ASSERT_TRUE(bar.LoadToolBar(IDR_PAINTED));
    m_pFrame->RecalcLayout();
    m_driver.Pump();
    const CPoint first = m_bars.ButtonCenter(&bar, ID_PAL_SELECT);
    EXPECT_EQ(PixelAt(m_driver.SurfaceImage(&bar), first), kInk);
    EXPECT_GT(m_bars.KeptImageCount(&bar), 0u);

    // A strip of green images at the same size.
    constexpr int kStripImages = 3;
    const std::vector<std::uint32_t> green(static_cast<size_t>(16 * kStripImages * 15), 0x0000FF00);
    ASSERT_TRUE(bar.SetBitmap(::CreateBitmap(16 * kStripImages, 15, 1, 32, green.data())));
    EXPECT_EQ(m_bars.KeptImageCount(&bar), 0u);
    m_driver.Pump();
    EXPECT_EQ(PixelAt(m_driver.SurfaceImage(&bar), first), RGB(0, 255, 0));

    // Resources of the same image size, one after the other: each shows its own images.
    const struct {
        UINT nResource;
        COLORREF crFirst;
    } loads[] = {{IDR_TOOLS, kImageRed}, {IDR_PAINTED, kInk}, {IDR_TOOLS, kImageRed}};
    for (const auto& load : loads) {
        SCOPED_TRACE(load.nResource);
        ASSERT_TRUE(bar.LoadToolBar(load.nResource));
        m_driver.Pump();
        const QImage shown = m_driver.SurfaceImage(&bar);
        EXPECT_EQ(PixelAt(shown, m_bars.ButtonCenter(&bar, bar.GetItemID(0))), load.crFirst);
        EXPECT_EQ(shown, m_bars.FreshBarImage(&bar));
    }
}

// The program's frames open a bar menu on a right click on any bar.
class CMenuFrame : public CBarFrame {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
        if (pMsg->message == WM_RBUTTONDOWN && pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CControlBar))) {
            CMenu menu;
            menu.CreatePopupMenu();
            menu.AppendMenu(MF_STRING, ID_BAR_TOOLS, "&Tools");
            menu.AppendMenu(MF_STRING, ID_BAR_PALETTE, "&Palette");
            CPoint pt(static_cast<DWORD>(pMsg->lParam));
            pWnd->ClientToScreen(&pt);
            menu.TrackPopupMenu(TPM_RIGHTBUTTON, pt.x, pt.y, this);
            return TRUE;
        }
        return CBarFrame::PreTranslateMessage(pMsg);
    }
};

TEST(ToolBarMenuTest, RightClickOnABarOpensAMenuThatChecksAndTogglesBars)
{
    RegisterBarResources();
    platform::ui::CTestDriver driver;
    platform::ui::CBarDriver bars(driver);
    auto* pFrame = new CMenuFrame;
    ASSERT_TRUE(pFrame->CreateWithBars(CRect(20, 20, 620, 420)));
    driver.Pump();
    pFrame->ShowControlBar(&pFrame->m_wndPalette, FALSE, FALSE);

    bars.ChooseFromNextPopup(ID_BAR_PALETTE);
    driver.RButtonDown(&pFrame->m_wndTools, CPoint(2, 2));
    driver.RButtonUp(&pFrame->m_wndTools, CPoint(2, 2));
    driver.Pump();
    // The items showed which bars were visible; the choice showed the hidden palette.
    EXPECT_TRUE(bars.LastPopup().IsChecked(ID_BAR_TOOLS));
    EXPECT_FALSE(bars.LastPopup().IsChecked(ID_BAR_PALETTE));
    EXPECT_TRUE(pFrame->m_wndPalette.IsWindowVisible());
    EXPECT_EQ(driver.Unanswered(), 0);
    pFrame->DestroyWindow();
    driver.Pump();
}

} // namespace toolbartest
