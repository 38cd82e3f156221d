// A frame with a status bar, two tool bars and a dialog bar around a plain pane, as the
// program's main frame has them; and the resources those bars are made from.
#pragma once

#include "platform/core/profile.h"
#include "platform/core/stringtable.h"
#include "platform/ui/dialogbar.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/framewnd.h"
#include "platform/ui/statusbar.h"
#include "platform/ui/testing/bardriver.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/winapp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace barfixture {

// Commands.
constexpr UINT ID_TOOL_HANDLED = 41001;  // a command handler, no update handler
constexpr UINT ID_TOOL_DISABLED = 41002; // an update handler that disables it
constexpr UINT ID_TOOL_NOBODY = 41003;   // no handler at all
constexpr UINT ID_TOOL_CHECKED = 41004;  // an update handler that checks it
constexpr UINT ID_PAL_SELECT = 41010;    // the palette: a check group of four, then two more
constexpr UINT ID_PAL_LINE = 41011;
constexpr UINT ID_PAL_RECT = 41012;
constexpr UINT ID_PAL_CIRCLE = 41013;
constexpr UINT ID_PAL_GROUP = 41014;
constexpr UINT ID_PAL_SNAP = 41015;
constexpr UINT ID_DLG_EDIT = 41020;
constexpr UINT ID_DLG_BUTTON = 41021;
// Resources and bar ids.
constexpr UINT IDR_TOOLS = 7201;
constexpr UINT IDR_PALETTE = 7202;
constexpr UINT IDD_DLGBAR = 7203;
// The program's own bars take ids from AFX_IDW_CONTROLBAR_FIRST + 32 on: the ones below are
// the frame's (AFX_IDW_STATUS_BAR is AFX_IDW_TOOLBAR + 1).
constexpr UINT ID_BAR_TOOLS = AFX_IDW_TOOLBAR;
constexpr UINT ID_BAR_PALETTE = AFX_IDW_CONTROLBAR_FIRST + 32;
constexpr UINT ID_BAR_DIALOG = AFX_IDW_CONTROLBAR_FIRST + 33;

// The red of the first tool's image.
constexpr COLORREF kImageRed = RGB(255, 0, 0);

void RegisterBarResources();

class CBarFrame : public CFrameWnd {
public:
    CStatusBar m_wndStatus;
    CToolBar m_wndTools;
    CToolBar m_wndPalette;
    CDialogBar m_wndDialog;
    CWnd m_wndPane;
    std::vector<UINT> m_commands;

    // Makes the window and its bars: the status bar, the tool bar docked on top, the palette
    // on the left, the dialog bar fixed to the top. FALSE when anything fails.
    BOOL CreateWithBars(const CRect& rect);

    void OnCommandLogged(UINT nID) { m_commands.push_back(nID); }
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    BOOL OnToggleBar(UINT nID) { return OnBarCheck(nID); }
    void OnUpdateToggleBar(CCmdUI* pCmdUI) { OnUpdateControlBarMenu(pCmdUI); }
    DECLARE_MESSAGE_MAP()
};

// A driver, the bar driver and a shown frame with bars, made anew for each test; the frame
// is the application's main window while the test runs.
class BarTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Destroys the frame (as closing it would) and makes a new one: a restart of the window.
    void Recreate();
    CRect PaneRect();

    platform::ui::CTestDriver m_driver;
    platform::ui::CBarDriver m_bars{m_driver};
    CBarFrame* m_pFrame = nullptr;

private:
    void DestroyFrame();
};

// A bar test whose frame keeps its bar state in a profile file of its own, removed before and
// after the test so that every test starts with nothing saved.
class ProfiledBarTest : public BarTest {
protected:
    explicit ProfiledBarTest(const char* pszFileName) : m_strProfile(::testing::TempDir() + pszFileName) {}
    void SetUp() override
    {
        std::remove(m_strProfile.c_str());
        platform::SetAppProfilePath(m_strProfile.c_str());
        BarTest::SetUp();
    }
    void TearDown() override
    {
        BarTest::TearDown();
        platform::SetAppProfilePath("");
        std::remove(m_strProfile.c_str());
    }

    std::string m_strProfile;
};

} // namespace barfixture
