/*
 * Builds the window the bar tests run against: templates for two tool bars and a dialog bar, their
 * strings, and a frame that joins them. SetUp registers these resources before it makes a frame,
 * because the bars load their templates by id. The frame's message map sends the bars' commands to
 * a log and toggles two of the bars. Recreate makes the first frame as well as every later one,
 * and DestroyFrame clears the pointer so that it can be called with no frame there.
 */
#include "barfixture.h"

#include "platform/core/profile.h"
#include "platform/ui/keystate.h"

namespace barfixture {

namespace {

// The keys ".r" stand in the same order as kColours, so '.' pairs with CLR_NONE and 'r' with
// kImageRed: a 2 by 2 red square inside a clear edge one pixel wide.
const char* const kRedRows[] = {"....", ".rr.", ".rr.", "...."};
const COLORREF kColours[] = {CLR_NONE, kImageRed};
constexpr int kImageSize = 4;
const RESIMAGEDEF kToolImages[] = {
    {.cx = kImageSize, .cy = kImageSize, .ppRows = kRedRows, .pszKeys = ".r", .pColors = kColours},
    {.cx = kImageSize, .cy = kImageSize, .ppRows = kRedRows, .pszKeys = ".r", .pColors = kColours},
};
const UINT kToolIDs[] = {ID_TOOL_HANDLED, ID_TOOL_DISABLED, 0, ID_TOOL_NOBODY, ID_TOOL_CHECKED};
// Order matters here: CreateWithBars gives the buttons at indices 0 to 3 the check group style, so
// the four exclusive commands must stay in front. The 0 is a separator.
const UINT kPaletteIDs[] = {ID_PAL_SELECT, ID_PAL_LINE, ID_PAL_RECT, ID_PAL_CIRCLE, 0, ID_PAL_GROUP, ID_PAL_SNAP};
const TOOLBARTEMPLATEDEF kToolBars[] = {
    {.nID = IDR_TOOLS, .cxImage = 16, .cyImage = 15, .pIDs = kToolIDs, .nIDs = std::size(kToolIDs),
     .pImages = kToolImages, .nImages = std::size(kToolImages)},
    {.nID = IDR_PALETTE, .cxImage = 16, .cyImage = 16, .pIDs = kPaletteIDs, .nIDs = std::size(kPaletteIDs)},
};
const platform::StringTableEntry kStrings[] = {
    {ID_TOOL_HANDLED, "Runs the handled tool\nHandled tool", "运行\n处理"},
    {ID_PAL_SELECT, "Selects objects\nSelect", nullptr},
};
const DLGITEMDEF kDialogItems[] = {
    {.nID = ID_DLG_EDIT, .kind = DlgItemKind::Edit, .x = 4, .y = 2, .cx = 60, .cy = 12},
    {.nID = ID_DLG_BUTTON, .kind = DlgItemKind::PushButton, .pszEnglish = "Go", .x = 70, .y = 2, .cx = 30, .cy = 12},
};
// nItems is written by hand and has to follow the length of kDialogItems.
const DLGTEMPLATEDEF kDialogs[] = {
    {.nID = IDD_DLGBAR, .pszEnglish = "Bar", .pItems = kDialogItems, .nItems = 2, .dwStyle = WS_CHILD, .cx = 120, .cy = 16},
};

} // namespace

void RegisterBarResources()
{
    // Each SetUp comes through here, but a static local is initialised once, so the templates and
    // strings are registered on the first call only.
    static const bool bDone = [] {
        platform::ui::RegisterToolBarTemplates(kToolBars);
        platform::RegisterStringTable("bartest", kStrings);
        platform::ui::RegisterDialogTemplates(kDialogs);
        return true;
    }();
    (void)bDone;
}

// Ranges of a single id are used because a range handler receives the id, which OnCommandLogged
// needs for its log.
BEGIN_MESSAGE_MAP(CBarFrame, CFrameWnd)
    ON_COMMAND_RANGE(ID_TOOL_HANDLED, ID_TOOL_HANDLED, OnCommandLogged)
    ON_COMMAND_RANGE(ID_TOOL_DISABLED, ID_TOOL_DISABLED, OnCommandLogged)
    ON_COMMAND_RANGE(ID_TOOL_CHECKED, ID_TOOL_CHECKED, OnCommandLogged)
    ON_COMMAND_RANGE(ID_PAL_SELECT, ID_PAL_SNAP, OnCommandLogged)
    ON_COMMAND_RANGE(ID_DLG_BUTTON, ID_DLG_BUTTON, OnCommandLogged)
    ON_UPDATE_COMMAND_UI(ID_TOOL_DISABLED, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(ID_TOOL_CHECKED, OnUpdateChecked)
    ON_COMMAND_EX(ID_BAR_TOOLS, OnToggleBar)
    ON_COMMAND_EX(ID_BAR_PALETTE, OnToggleBar)
    ON_UPDATE_COMMAND_UI(ID_BAR_TOOLS, OnUpdateToggleBar)
    ON_UPDATE_COMMAND_UI(ID_BAR_PALETTE, OnUpdateToggleBar)
END_MESSAGE_MAP()

BOOL CBarFrame::CreateWithBars(const CRect& rect)
{
    if (!Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW, rect))
        return FALSE;
    // The 10 by 10 rectangle is only a start: the child with the id AFX_IDW_PANE_FIRST gets the
    // room the bars leave at each layout.
    if (!m_wndPane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST))
        return FALSE;
    const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAP, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    if (!m_wndStatus.Create(this) || !m_wndStatus.SetIndicators(indicators, 4))
        return FALSE;
    const DWORD dwBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    if (!m_wndTools.Create(this, dwBarStyle, ID_BAR_TOOLS) || !m_wndTools.LoadToolBar(IDR_TOOLS))
        return FALSE;
    if (!m_wndPalette.Create(this, dwBarStyle, ID_BAR_PALETTE) || !m_wndPalette.LoadToolBar(IDR_PALETTE))
        return FALSE;
    if (!m_wndDialog.Create(this, IDD_DLGBAR, CBRS_TOP, ID_BAR_DIALOG))
        return FALSE;
    // Styles can be set only now, since LoadToolBar is what creates the buttons.
    for (int i = 0; i < 4; ++i)
        m_wndPalette.SetButtonStyle(i, TBBS_CHECKGROUP);
    m_wndTools.SetWindowText("Tools");
    m_wndPalette.SetWindowText("Palette");
    EnableDocking(CBRS_ALIGN_ANY);
    m_wndTools.EnableDocking(CBRS_ALIGN_ANY);
    m_wndPalette.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndTools, AFX_IDW_DOCKBAR_TOP);
    DockControlBar(&m_wndPalette, AFX_IDW_DOCKBAR_LEFT);
    ShowWindow(SW_SHOW);
    RecalcLayout();
    return TRUE;
}

void BarTest::SetUp()
{
    RegisterBarResources();
    platform::SetLanguage(platform::Language::English);
    Recreate();
}

void BarTest::TearDown()
{
    DestroyFrame();
    platform::ui::UnpinKeyStates();
}

void BarTest::DestroyFrame()
{
    if (m_pFrame == nullptr)
        return;
    // Not the main window any more, so that its end does not end the test's loop.
    AfxGetApp()->m_pMainWnd = nullptr;
    // The frame deletes itself when its window is destroyed, so the pointer is dropped without a
    // delete.
    m_pFrame->DestroyWindow();
    m_pFrame = nullptr;
    m_driver.Pump();
}

void BarTest::Recreate()
{
    DestroyFrame();
    m_pFrame = new CBarFrame;
    ASSERT_TRUE(m_pFrame->CreateWithBars(CRect(20, 20, 620, 420)));
    AfxGetApp()->m_pMainWnd = m_pFrame;
    m_driver.Pump();
}

CRect BarTest::PaneRect()
{
    CRect rect;
    m_pFrame->m_wndPane.GetWindowRect(&rect);
    m_pFrame->ScreenToClient(&rect);
    return rect;
}

} // namespace barfixture
