// The MDI frame's menu bar and keys follow the active document window: the template's shared
// menu and keys while one is active, the frame's own when none is.
#include "platform/core/profile.h"
#include "platform/core/stringtable.h"
#include "platform/ui/accelerator.h"
#include "platform/ui/docmanager.h"
#include "platform/ui/doctemplate.h"
#include "platform/ui/document.h"
#include "platform/ui/keystate.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/mdiframewnd.h"
#include "platform/ui/menu.h"
#include "platform/ui/menutemplate.h"
#include "platform/ui/testing/bardriver.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/view.h"
#include "platform/ui/winapp.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

constexpr UINT IDR_MENUMAIN = 7200;
constexpr UINT IDR_MENUDOC = 7201;
// F4 means one command without a document and another with one.
constexpr UINT ID_MAIN_KEY = 41101;
constexpr UINT ID_DOC_KEY = 41102;

const MENUITEMDEF kMainMenu[] = {
    {.nDepth = 0, .nFlags = MF_POPUP, .pszEnglish = "&File"},
    {.nDepth = 1, .nID = ID_FILE_NEW, .pszEnglish = "&New"},
    {.nDepth = 0, .nFlags = MF_POPUP, .pszEnglish = "&Help"},
    {.nDepth = 1, .nID = ID_MAIN_KEY, .pszEnglish = "&About"},
};
const MENUITEMDEF kDocMenu[] = {
    {.nDepth = 0, .nFlags = MF_POPUP, .pszEnglish = "&File"},
    {.nDepth = 1, .nID = ID_FILE_NEW, .pszEnglish = "&New"},
    {.nDepth = 1, .nID = ID_FILE_CLOSE, .pszEnglish = "&Close"},
    {.nDepth = 0, .nFlags = MF_POPUP, .pszEnglish = "&Edit"},
    {.nDepth = 1, .nID = ID_DOC_KEY, .pszEnglish = "&Refresh"},
    {.nDepth = 0, .nFlags = MF_POPUP, .pszEnglish = "&Window"},
    {.nDepth = 1, .nID = ID_WINDOW_NEW, .pszEnglish = "&New Window"},
    {.nDepth = 1, .nID = ID_WINDOW_CASCADE, .pszEnglish = "&Cascade"},
    {.nDepth = 0, .nFlags = MF_POPUP, .pszEnglish = "&Help"},
    {.nDepth = 1, .nID = ID_MAIN_KEY, .pszEnglish = "&About"},
};
const MENUTEMPLATEDEF kMenus[] = {
    {.nID = IDR_MENUMAIN, .pItems = kMainMenu, .nItems = std::size(kMainMenu)},
    {.nID = IDR_MENUDOC, .pItems = kDocMenu, .nItems = std::size(kDocMenu)},
};
const ACCEL kMainKeys[] = {{FVIRTKEY, VK_F4, ID_MAIN_KEY}};
const ACCEL kDocKeys[] = {{FVIRTKEY, VK_F4, ID_DOC_KEY}};
const ACCELTABLEDEF kKeyTables[] = {
    {.nID = IDR_MENUMAIN, .pEntries = kMainKeys, .nEntries = 1},
    {.nID = IDR_MENUDOC, .pEntries = kDocKeys, .nEntries = 1},
};
const platform::StringTableEntry kTexts[] = {
    {IDR_MENUMAIN, "Menu Test", nullptr},
    {IDR_MENUDOC, "\nMenuDoc\nMenuDoc\nMenu Files (*.mnu)\n.mnu\nMenu.Document\nMenu Document", nullptr},
};

void RegisterMenuTestResources()
{
    static const bool bDone = [] {
        platform::ui::RegisterMenuTemplates(kMenus);
        platform::ui::RegisterAcceleratorTables(kKeyTables);
        return true;
    }();
    (void)bDone;
}

class CMenuTestDoc : public CDocument {
    DECLARE_DYNCREATE(CMenuTestDoc)
};
IMPLEMENT_DYNCREATE(CMenuTestDoc, CDocument)

class CMenuTestView : public CView {
    DECLARE_DYNCREATE(CMenuTestView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CMenuTestView, CView)

class CMenuTestChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CMenuTestChild)
};
IMPLEMENT_DYNCREATE(CMenuTestChild, CMDIChildWnd)

// Takes both key commands and translates keys with the frame's table, as the program's
// main frame does.
class CMenuTestMain : public CMDIFrameWnd {
public:
    std::vector<UINT> m_commands;
    BOOL OnKeyCommand(UINT nID)
    {
        m_commands.push_back(nID);
        return TRUE;
    }
    // F4 as the frame's key handling sees it; TRUE when it became a command.
    BOOL PressF4()
    {
        MSG msg{};
        msg.hwnd = m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_F4;
        return platform::ui::TranslateFrameAccelerator(this, &msg);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMenuTestMain, CMDIFrameWnd)
    ON_COMMAND_EX(ID_MAIN_KEY, OnKeyCommand)
    ON_COMMAND_EX(ID_DOC_KEY, OnKeyCommand)
END_MESSAGE_MAP()

class CMenuTestApp : public CWinApp {
public:
    CMenuTestApp() : CWinApp("MdiMenuTest") {}
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMenuTestApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
END_MESSAGE_MAP()

class UiMdiMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetAppProfilePath(CString(m_dir.file("app.ini")));
        platform::RegisterStringTable("mdimenu_test", kTexts);
        RegisterMenuTestResources();
        pTemplate = new CMultiDocTemplate(IDR_MENUDOC, RUNTIME_CLASS(CMenuTestDoc), RUNTIME_CLASS(CMenuTestChild),
                                          RUNTIME_CLASS(CMenuTestView));
        app.AddDocTemplate(pTemplate);
        pMain = new CMenuTestMain;
        ASSERT_TRUE(driver.LoadMainFrame(pMain, IDR_MENUMAIN));
        ASSERT_NE(pMain->m_hMenuDefault, nullptr);
        ASSERT_NE(pTemplate->m_hMenuShared, nullptr);
        ASSERT_NE(pTemplate->m_hAccelTable, nullptr);
    }
    void TearDown() override
    {
        app.m_pMainWnd = nullptr;
        platform::SetAppProfilePath(CString());
    }

    HMENU Bar() const { return ::GetMenu(pMain->m_hWnd); }
    // The frame shows the doc menu with its Window pop-up, and F4 sends the doc's command,
    // or it shows its own menu and F4 sends its own.
    void ExpectDocumentMenu(bool bDocument)
    {
        const HMENU hExpected = bDocument ? pTemplate->m_hMenuShared : pMain->m_hMenuDefault;
        EXPECT_EQ(Bar(), hExpected);
        EXPECT_TRUE(platform::ui::HasMenuBar(pMain));
        EXPECT_EQ(pMain->GetWindowMenu(), bDocument ? ::GetSubMenu(pTemplate->m_hMenuShared, 2) : nullptr);
        pMain->m_commands.clear();
        EXPECT_TRUE(pMain->PressF4());
        EXPECT_EQ(pMain->m_commands, std::vector<UINT>{bDocument ? ID_DOC_KEY : ID_MAIN_KEY});
    }

    testsupport::TempDir m_dir;
    CMenuTestApp app;
    platform::ui::CTestDriver driver;
    CMenuTestMain* pMain = nullptr;
    CMultiDocTemplate* pTemplate = nullptr;
};

TEST_F(UiMdiMenu, TheMenuAndKeysFollowTheActiveDocumentWindow)
{
    {
        SCOPED_TRACE("no document");
        ExpectDocumentMenu(false);
    }
    driver.ChooseMenuCommand(pMain, ID_FILE_NEW);
    ASSERT_EQ(pMain->GetMDIChildCount(), 1);
    {
        SCOPED_TRACE("one document");
        ExpectDocumentMenu(true);
    }
    driver.ChooseMenuCommand(pMain, ID_FILE_NEW);
    ASSERT_EQ(pMain->GetMDIChildCount(), 2);
    pMain->MDIGetActive()->SendMessage(WM_CLOSE);
    ASSERT_EQ(pMain->GetMDIChildCount(), 1);
    {
        SCOPED_TRACE("one of two closed");
        ExpectDocumentMenu(true);
    }
    pMain->MDIGetActive()->SendMessage(WM_CLOSE);
    ASSERT_EQ(pMain->GetMDIChildCount(), 0);
    {
        SCOPED_TRACE("all closed");
        ExpectDocumentMenu(false);
    }
    // The bar shown comes back without being rebuilt: both menus outlive the switching.
    EXPECT_TRUE(::IsMenu(pTemplate->m_hMenuShared));
    EXPECT_TRUE(::IsMenu(pMain->m_hMenuDefault));
}

TEST_F(UiMdiMenu, MenusShownAsTheBarAreOwnedByTheirTemplateAndFrameAlone)
{
    driver.ChooseMenuCommand(pMain, ID_FILE_NEW);
    const HMENU hShared = pTemplate->m_hMenuShared;
    ASSERT_EQ(Bar(), hShared);
    {
        // A CMenu that holds the bar for a moment leaves it alive.
        CMenu menu;
        menu.Attach(Bar());
    }
    EXPECT_TRUE(::IsMenu(hShared));
    EXPECT_EQ(Bar(), hShared);

    // A template destroys its shared menu when it goes.
    auto* pOther = new CMultiDocTemplate(IDR_MENUDOC, RUNTIME_CLASS(CMenuTestDoc), RUNTIME_CLASS(CMenuTestChild),
                                         RUNTIME_CLASS(CMenuTestView));
    pOther->LoadTemplate();
    const HMENU hOther = pOther->m_hMenuShared;
    ASSERT_NE(hOther, nullptr);
    EXPECT_NE(hOther, hShared); // each template owns its own copy
    delete pOther;
    EXPECT_FALSE(::IsMenu(hOther));
    EXPECT_TRUE(::IsMenu(hShared));
}

TEST_F(UiMdiMenu, TheWindowMenuListsTheDocumentWindowsAndActivatesTheChosenOne)
{
    platform::ui::CBarDriver bars(driver);
    driver.ChooseMenuCommand(pMain, ID_FILE_NEW);
    driver.ChooseMenuCommand(pMain, ID_FILE_NEW);
    CMDIChildWnd* pFirst = pMain->GetMDIChild(0);
    CMDIChildWnd* pSecond = pMain->GetMDIChild(1);
    ASSERT_EQ(pMain->MDIGetActive(), pSecond);
    constexpr int kWindowMenu = 2;
    platform::ui::MenuSnapshot menu = bars.OpenMenuBarPopup(pMain, kWindowMenu);
    // The Window menu's own items, a separator, then one item per window, the active checked.
    ASSERT_EQ(menu.items.size(), 5u);
    EXPECT_EQ(menu.items[2].nID, 0u);
    EXPECT_EQ(menu.items[3].nID, AFX_IDM_FIRST_MDICHILD);
    EXPECT_EQ(menu.items[3].strText, "&1 MenuDoc1");
    EXPECT_FALSE(menu.items[3].bChecked);
    EXPECT_EQ(menu.items[4].strText, "&2 MenuDoc2");
    EXPECT_TRUE(menu.items[4].bChecked);

    // Chosen, the first window comes to the front, also from minimised.
    pFirst->MDIMinimize();
    bars.ChooseMenuBarItem(pMain, AFX_IDM_FIRST_MDICHILD);
    driver.Pump();
    EXPECT_EQ(pMain->MDIGetActive(), pFirst);
    EXPECT_FALSE(pFirst->IsMDIMinimized());
    // Opened again, the list follows: one window closed, the other checked.
    pSecond->SendMessage(WM_CLOSE);
    driver.Pump();
    menu = bars.OpenMenuBarPopup(pMain, kWindowMenu);
    ASSERT_EQ(menu.items.size(), 4u);
    EXPECT_EQ(menu.items[3].strText, "&1 MenuDoc1");
    EXPECT_TRUE(menu.items[3].bChecked);
}

} // namespace
