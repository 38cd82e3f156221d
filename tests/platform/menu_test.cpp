// Menus: templates in both languages, item states, command updates, pop-up menus chosen
// through the modal script, menu bars and accelerators.
#include "platform/core/stringtable.h"
#include "platform/ui/accelerator.h"
#include "platform/ui/button.h"
#include "platform/ui/edit.h"
#include "platform/ui/framewnd.h"
#include "platform/ui/keystate.h"
#include "platform/ui/menu.h"
#include "platform/ui/menutemplate.h"
#include "platform/ui/testing/bardriver.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/wnd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace menutest {

constexpr UINT ID_MENU_MAIN = 7112;
constexpr UINT ID_MENU_BROKEN = 7113;
constexpr UINT ID_NEW = 57600;
constexpr UINT ID_OPEN = 57601;
constexpr UINT ID_EXIT = 57665;
constexpr UINT ID_GRID = 32886;
constexpr UINT ID_RULERS = 32885;
constexpr UINT ID_ZOOM_IN = 40583;
constexpr UINT ID_ZOOM_OUT = 40493;
// What GetMenuItemID gives for an item that opens a pop-up, since such an item has no command id
// of its own.
constexpr UINT kPopup = 0xFFFFFFFF;

// The tree is written flat: an item belongs to the nearest pop-up above it that is one level
// shallower. Zoom In and Zoom Out at depth 2 fall into Zoom, and Rulers, back at depth 1, falls
// into View after it. So the order of rows matters as much as nDepth. Rulers has no Chinese text,
// to test that the English is then shown.
const MENUITEMDEF kMainItems[] = {
    {.nDepth = 0, .nFlags = MF_POPUP, .pszEnglish = "&File", .pszChinese = "文件(&F)"},
    {.nDepth = 1, .nID = ID_NEW, .pszEnglish = "&New\tCtrl+N", .pszChinese = "新建(&N)\tCtrl+N"},
    {.nDepth = 1, .nID = ID_OPEN, .pszEnglish = "&Open...", .pszChinese = "打开(&O)..."},
    {.nDepth = 1, .nFlags = MF_SEPARATOR},
    {.nDepth = 1, .nID = ID_EXIT, .pszEnglish = "E&xit", .pszChinese = "退出(&X)"},
    {.nDepth = 0, .nFlags = MF_POPUP, .pszEnglish = "&View", .pszChinese = "查看(&V)"},
    {.nDepth = 1, .nID = ID_GRID, .pszEnglish = "&Grids", .pszChinese = "网格(&G)"},
    {.nDepth = 1, .nFlags = MF_POPUP, .pszEnglish = "&Zoom", .pszChinese = "缩放(&Z)"},
    {.nDepth = 2, .nID = ID_ZOOM_IN, .pszEnglish = "Zoom &In", .pszChinese = "放大(&I)"},
    {.nDepth = 2, .nID = ID_ZOOM_OUT, .pszEnglish = "Zoom &Out", .pszChinese = "缩小(&O)"},
    {.nDepth = 1, .nID = ID_RULERS, .pszEnglish = "&Rulers", .pszChinese = nullptr},
};
// A child two levels below its pop-up.
const MENUITEMDEF kBrokenItems[] = {
    {.nDepth = 0, .nFlags = MF_POPUP, .pszEnglish = "&File"},
    {.nDepth = 2, .nID = ID_NEW, .pszEnglish = "&New"},
};
const MENUTEMPLATEDEF kMenus[] = {
    {.nID = ID_MENU_MAIN, .pItems = kMainItems, .nItems = std::size(kMainItems), .pszName = "TestMain"},
};
// Kept in a table of its own so that the refusal of this menu cannot touch the good one in kMenus.
const MENUTEMPLATEDEF kBrokenMenus[] = {{.nID = ID_MENU_BROKEN, .pItems = kBrokenItems, .nItems = 2}};

// Each test that loads the main menu calls this first, so that it can also be run alone.
void RegisterTestMenus()
{
    // A static initialiser runs once in the process, so the templates are registered a single time
    // however many tests ask for them.
    static const bool bDone = [] {
        platform::ui::RegisterMenuTemplates(kMenus);
        return true;
    }();
    (void)bDone;
}

// Sets or clears environment variables for one test and puts them back afterwards.
class ScopedEnvironment {
public:
    // A null pszValue clears the variable. The state before the call is saved each time, even when
    // the same name is set again.
    void Set(const char* pszName, const char* pszValue)
    {
        // The old value is copied into m_saved before the variable is changed, because setenv and
        // unsetenv may invalidate the pointer that getenv returned.
        const char* pszOld = std::getenv(pszName);
        m_saved.push_back({pszName, pszOld != nullptr, pszOld != nullptr ? pszOld : ""});
        if (pszValue == nullptr)
            unsetenv(pszName);
        else
            setenv(pszName, pszValue, 1);
    }
    ~ScopedEnvironment()
    {
        // Newest first, so that a name set twice ends with its first value. If LANG was A and was
        // set to B and then C, the saved values are A, B; going back restores B and then A, where
        // going forward would leave B.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->bSet)
                setenv(it->strName.c_str(), it->strValue.c_str(), 1);
            else
                unsetenv(it->strName.c_str());
        }
        // Putting the variables back does not undo a language already picked from them by
        // UseLocaleLanguage. The language is set to English whatever it was before, so a test that
        // follows the Chinese case starts in English.
        platform::SetLanguage(platform::Language::English);
    }

private:
    // bSet keeps a variable that was not there apart from one that was there but empty; strValue
    // is empty for both.
    struct Saved {
        std::string strName;
        bool bSet;
        std::string strValue;
    };
    std::vector<Saved> m_saved;
};

// Reads by position, so that items without a command id, such as pop-ups, can be read too. The
// text comes with its ampersand and with the key after the tab.
CString ItemText(CMenu& menu, UINT nPos)
{
    CString str;
    menu.GetMenuString(nPos, str, MF_BYPOSITION);
    return str;
}

TEST(MenuTest, TemplatesLoadInTheLanguageOfTheLocale)
{
    RegisterTestMenus();
    struct Case {
        const char* pszLang;
        const char* pszFile;
        const char* pszNew;
        const char* pszZoomOut;
        const char* pszRulers;
    };
    // The last column is the same in both rows: Rulers has no Chinese text and falls back to the
    // English.
    const Case cases[] = {
        {"en_US.UTF-8", "&File", "&New\tCtrl+N", "Zoom &Out", "&Rulers"},
        {"zh_CN.UTF-8", "文件(&F)", "新建(&N)\tCtrl+N", "缩小(&O)", "&Rulers"},
    };
    for (const Case& c : cases) {
        // Made inside the loop, so each language's variables are put back before the next case
        // sets its own.
        ScopedEnvironment env;
        // These three take precedence over LANG when a locale is looked up, so they are cleared;
        // otherwise a setting of the machine running the test could decide the language.
        env.Set("LANGUAGE", nullptr);
        env.Set("LC_ALL", nullptr);
        env.Set("LC_MESSAGES", nullptr);
        env.Set("LANG", c.pszLang);
        platform::UseLocaleLanguage();
        SCOPED_TRACE(c.pszLang);

        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(ID_MENU_MAIN));
        ASSERT_EQ(menu.GetMenuItemCount(), 2);
        EXPECT_EQ(menu.GetMenuItemID(0), kPopup);
        EXPECT_EQ(ItemText(menu, 0), c.pszFile);
        CMenu* pFile = menu.GetSubMenu(0);
        ASSERT_NE(pFile, nullptr);
        // New, Open, the separator and Exit: a separator takes up a position, which is why Exit is
        // at 3 below.
        ASSERT_EQ(pFile->GetMenuItemCount(), 4);
        EXPECT_EQ(pFile->GetMenuItemID(0), ID_NEW);
        EXPECT_EQ(ItemText(*pFile, 0), c.pszNew);
        EXPECT_EQ(pFile->GetMenuItemID(2), 0u); // the separator
        EXPECT_EQ(pFile->GetMenuItemID(3), ID_EXIT);
        // The nested pop-up and the item after it, at the right levels.
        CMenu* pView = menu.GetSubMenu(1);
        ASSERT_NE(pView, nullptr);
        // Grids, Zoom and Rulers. The two items inside Zoom are not counted here; a reader that
        // flattened the levels would give 5.
        ASSERT_EQ(pView->GetMenuItemCount(), 3);
        CMenu* pZoom = pView->GetSubMenu(1);
        ASSERT_NE(pZoom, nullptr);
        EXPECT_EQ(ItemText(*pZoom, 1), c.pszZoomOut);
        EXPECT_EQ(ItemText(*pView, 2), c.pszRulers);
    }
}

TEST(MenuTest, LoadsByNameAndRefusesMalformedOrUnknownMenus)
{
    RegisterTestMenus();
    CMenu byName;
    EXPECT_TRUE(byName.LoadMenu("TestMain"));
    // The New item jumps from depth 0 to depth 2 with no pop-up at depth 1 to hold it.
    // Registration reports this, and the load below must fail too, so no half-built menu can be
    // had by its id.
    EXPECT_FALSE(platform::ui::RegisterMenuTemplates(kBrokenMenus));
    CMenu broken;
    EXPECT_FALSE(broken.LoadMenu(ID_MENU_BROKEN));
    CMenu unknown;
    EXPECT_FALSE(unknown.LoadMenu(999));
    EXPECT_EQ(unknown.m_hMenu, nullptr);
}

TEST(MenuTest, ItemStatesByCommandReachIntoPopups)
{
    RegisterTestMenus();
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(ID_MENU_MAIN));
    // By command the nested item is found; the result is the state before.
    EXPECT_EQ(menu.CheckMenuItem(ID_ZOOM_IN, MF_CHECKED), MF_UNCHECKED);
    // Without MF_BYPOSITION the first argument is a command id, as MF_BYCOMMAND is zero. This call
    // clears the check mark set just above and so returns MF_CHECKED.
    EXPECT_EQ(menu.CheckMenuItem(ID_ZOOM_IN, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(menu.EnableMenuItem(ID_OPEN, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(menu.GetMenuState(ID_OPEN, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    // An id found at no level gives all bits set, which cannot be mistaken for MF_UNCHECKED, the
    // zero returned for an item that was not checked.
    EXPECT_EQ(menu.CheckMenuItem(12345, MF_CHECKED), 0xFFFFFFFFu);
    // A pop-up's state carries its item count in the high byte.
    EXPECT_EQ(menu.GetMenuState(1, MF_BYPOSITION) >> 8, 3u);

    CMenu* pZoom = menu.GetSubMenu(1)->GetSubMenu(1);
    // The range runs from the lower id, 40493 (Zoom Out), to the higher, 40583 (Zoom In), the
    // reverse of their order in the menu. Choosing Zoom Out must also clear every other item of
    // the range, here Zoom In.
    EXPECT_TRUE(pZoom->CheckMenuRadioItem(ID_ZOOM_OUT, ID_ZOOM_IN, ID_ZOOM_OUT, MF_BYCOMMAND));
    EXPECT_EQ(pZoom->GetMenuState(ID_ZOOM_IN, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(pZoom->GetMenuState(ID_ZOOM_OUT, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);

    // Removing keeps a pop-up's menu alive, deleting destroys it.
    CMenu* pFile = menu.GetSubMenu(0);
    // The handle is kept because the checks below go on after the item, and at last the menu
    // itself, has gone.
    const HMENU hFile = pFile->m_hMenu;
    EXPECT_TRUE(menu.RemoveMenu(0, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(hFile));
    // With MF_POPUP the id argument carries the menu handle. This hands the removed pop-up back to
    // the bar, so that the DeleteMenu that follows destroys it along with its item.
    EXPECT_TRUE(menu.InsertMenu(0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), "&File"));
    EXPECT_TRUE(menu.DeleteMenu(0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(hFile));
    // The count went from 2 to 1 on removal, to 2 on insertion and to 1 on deletion; View is what
    // remains.
    EXPECT_EQ(menu.GetMenuItemCount(), 1);
}

// A command target with an update handler for the grid, a command handler only for Open,
// and nothing for Exit.
class CUpdateTarget : public CWnd {
public:
    int m_nOpened = 0;
    void OnOpen() { ++m_nOpened; }
    // Does nothing when called; it is there so that New has a command handler as well as an update
    // handler.
    void OnNew() {}
    // Sets two states at once, so that the test can tell that graying an item and checking it do
    // not replace each other.
    void OnUpdateGrid(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(1);
    }
    // The new text replaces the whole string, including the tab and Ctrl+N of the template.
    void OnUpdateNew(CCmdUI* pCmdUI) { pCmdUI->SetText("&New drawing"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CUpdateTarget, CWnd)
    ON_COMMAND(ID_OPEN, OnOpen)
    ON_COMMAND(ID_NEW, OnNew)
    ON_UPDATE_COMMAND_UI(ID_GRID, OnUpdateGrid)
    ON_UPDATE_COMMAND_UI(ID_NEW, OnUpdateNew)
END_MESSAGE_MAP()

TEST(MenuTest, CommandUpdatesSetItemsAndLeaveUnhandledOnesEnabledUnlessAsked)
{
    RegisterTestMenus();
    CUpdateTarget target;
    for (const BOOL bDisableIfNoHndler : {FALSE, TRUE}) {
        SCOPED_TRACE(bDisableIfNoHndler);
        // Loaded afresh in each pass, since the update changes the items and the states of the
        // first pass would otherwise show in the second.
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(ID_MENU_MAIN));
        // An update covers the one menu it is given, so File and View are each updated in turn.
        platform::ui::UpdateMenuCmdUI(menu.GetSubMenu(0), &target, bDisableIfNoHndler);
        platform::ui::UpdateMenuCmdUI(menu.GetSubMenu(1), &target, bDisableIfNoHndler);
        const platform::ui::MenuSnapshot file = platform::ui::CBarDriver::Snapshot(menu.GetSubMenu(0));
        const platform::ui::MenuSnapshot view = platform::ui::CBarDriver::Snapshot(menu.GetSubMenu(1));
        EXPECT_TRUE(file.IsEnabled(ID_OPEN));
        // Nothing in the target's map names Exit. It stays enabled in the first pass and is grayed
        // in the second; Open, which has a command handler, is enabled in both.
        EXPECT_EQ(file.IsEnabled(ID_EXIT), !bDisableIfNoHndler);
        EXPECT_EQ(file.Find(ID_NEW)->strText, "&New drawing");
        EXPECT_FALSE(view.IsEnabled(ID_GRID));
        EXPECT_TRUE(view.IsChecked(ID_GRID));
        // Items inside a closed pop-up wait for it to open.
        EXPECT_EQ(menu.GetMenuState(ID_ZOOM_IN, MF_BYCOMMAND) & MF_GRAYED, 0u);
    }
}

TEST(MenuTest, TrackPopupMenuIsAnsweredByTheScriptAndSendsTheCommandAfterwards)
{
    RegisterTestMenus();
    platform::ui::CTestDriver driver;
    platform::ui::CBarDriver bars(driver);
    CUpdateTarget owner;
    ASSERT_TRUE(driver.CreateTopLevel(&owner, CRect(10, 10, 210, 160)));
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(ID_MENU_MAIN));
    CMenu* pFile = menu.GetSubMenu(0);

    // The answer has to be queued before TrackPopupMenu is called, because that call does not
    // return until the menu has been answered.
    bars.ChooseFromNextPopup(ID_OPEN);
    EXPECT_TRUE(pFile->TrackPopupMenu(TPM_RIGHTBUTTON, 30, 40, &owner));
    // The command arrives through the queue, after the menu has gone.
    EXPECT_EQ(owner.m_nOpened, 0);
    driver.Pump();
    EXPECT_EQ(owner.m_nOpened, 1);
    ASSERT_FALSE(driver.Transcript().empty());
    EXPECT_EQ(driver.Transcript().back().strTitle, kTrackPopupTitle);
    EXPECT_EQ(bars.LastPopup().items.size(), 4u);

    // Dismissed: nothing is sent. Returned: the id comes back instead of a command.
    bars.ChooseFromNextPopup(0);
    EXPECT_FALSE(pFile->TrackPopupMenu(TPM_RIGHTBUTTON, 30, 40, &owner));
    bars.ChooseFromNextPopup(ID_OPEN);
    // TPM_RETURNCMD turns the result from a yes or no into the chosen id itself.
    EXPECT_EQ(pFile->TrackPopupMenu(TPM_RETURNCMD, 30, 40, &owner), static_cast<BOOL>(ID_OPEN));
    driver.Pump();
    // Still 1 from the first menu: after the pump, neither the dismissed menu nor the one that
    // returned its id has sent a command.
    EXPECT_EQ(owner.m_nOpened, 1);
    EXPECT_EQ(driver.Unanswered(), 0);
}

TEST(MenuTest, MenuBarBelongsToItsWindow)
{
    RegisterTestMenus();
    platform::ui::CTestDriver driver;
    CUpdateTarget owner;
    ASSERT_TRUE(driver.CreateTopLevel(&owner, CRect(10, 10, 210, 160), WS_OVERLAPPEDWINDOW));
    CRect before;
    owner.GetClientRect(&before);
    {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(ID_MENU_MAIN));
        EXPECT_TRUE(owner.SetMenu(&menu));
        // The window's menu outlives the object that loaded it.
    }
    CMenu* pBar = owner.GetMenu();
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetMenuItemCount(), 2);
    EXPECT_TRUE(platform::ui::HasMenuBar(&owner));
    CRect after;
    owner.GetClientRect(&after);
    // The menu bar takes nothing from the client area, so coordinates inside the window are the
    // same with and without it.
    EXPECT_EQ(after, before);

    EXPECT_TRUE(owner.SetMenu(nullptr));
    EXPECT_EQ(owner.GetMenu(), nullptr);
    EXPECT_FALSE(platform::ui::HasMenuBar(&owner));
}

// ---------------------------------------------------------------------------- A frame's menus

class CMenuFrame : public CFrameWnd {
public:
    // A list rather than a counter, so that one comparison shows both which commands arrived and
    // how many.
    std::vector<UINT> m_commands;
    void OnOpen() { m_commands.push_back(ID_OPEN); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMenuFrame, CFrameWnd)
    ON_COMMAND(ID_OPEN, OnOpen)
END_MESSAGE_MAP()

TEST(MenuTest, AFrameDisablesWhatNobodyHandlesInItsMenusAndKeys)
{
    RegisterTestMenus();
    platform::ui::CTestDriver driver;
    platform::ui::CBarDriver bars(driver);
    auto* pFrame = new CMenuFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, "Menus", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    // The menu is loaded as a bare handle and only wrapped for the call, so no local CMenu object
    // owns it.
    pFrame->SetMenu(CMenu::FromHandle(LoadMenu(nullptr, MAKEINTRESOURCE(ID_MENU_MAIN))));
    EXPECT_TRUE(platform::ui::HasMenuBar(pFrame));
    // Opening the pop-up is what runs the command updates. The frame handles Open and nothing
    // handles Exit, so Exit comes back disabled.
    platform::ui::MenuSnapshot file = bars.OpenMenuBarPopup(pFrame, 0);
    EXPECT_TRUE(file.IsEnabled(ID_OPEN));
    EXPECT_FALSE(file.IsEnabled(ID_EXIT));

    // A key of a disabled item is taken but sends nothing; an enabled one sends its command.
    ACCEL keys[] = {{FVIRTKEY, VK_F1, ID_OPEN}, {FVIRTKEY, VK_F4, ID_EXIT}};
    platform::ui::SetFrameAccelerators(pFrame, CreateAcceleratorTable(keys, 2));
    for (const UINT nKey : {VK_F1, VK_F4}) {
        MSG msg;
        msg.hwnd = pFrame->m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = nKey;
        EXPECT_TRUE(platform::ui::TranslateFrameAccelerator(pFrame, &msg));
    }
    // Both keys were taken, but only F1 led to a command. F4 belongs to Exit, which is disabled,
    // and it is swallowed without reaching a handler.
    EXPECT_EQ(pFrame->m_commands, std::vector<UINT>{ID_OPEN});

    // Without automatic disabling a fresh menu keeps its items as they are.
    pFrame->m_bAutoMenuEnable = FALSE;
    // Fetched before the menu is replaced. SetMenu leaves the old menu alive, so the test has to
    // destroy it, and DestroyMenu succeeding shows that it still existed.
    const HMENU hOld = ::GetMenu(pFrame->m_hWnd);
    pFrame->SetMenu(CMenu::FromHandle(LoadMenu(nullptr, MAKEINTRESOURCE(ID_MENU_MAIN))));
    EXPECT_TRUE(DestroyMenu(hOld));
    file = bars.OpenMenuBarPopup(pFrame, 0);
    EXPECT_TRUE(file.IsEnabled(ID_EXIT));
    pFrame->DestroyWindow();
    driver.Pump();
}

// ---------------------------------------------------------------------------- Accelerators

constexpr UINT ID_ACCEL_TABLE = 7109;
// Entries with FVIRTKEY name a key and are compared with key-down messages; the plus sign, without
// it, names a character and is compared with WM_CHAR. The two N entries differ only in FSHIFT.
const ACCEL kKeys[] = {
    {FCONTROL | FVIRTKEY, 'N', ID_NEW},
    {FCONTROL | FSHIFT | FVIRTKEY, 'N', ID_OPEN},
    {FVIRTKEY, VK_DELETE, ID_EXIT},
    {0, '+', ID_ZOOM_IN},
    {FVIRTKEY, VK_F1, ID_GRID},
};
const ACCELTABLEDEF kTables[] = {{.nID = ID_ACCEL_TABLE, .pEntries = kKeys, .nEntries = std::size(kKeys)}};

class CCommandLog : public CWnd {
public:
    std::vector<std::pair<UINT, UINT>> m_commands; // id, source
    // Takes every command before the message map sees it and returns TRUE to end its routing. The
    // high word of wParam tells the source: 1 for an accelerator, 0 for a menu.
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        m_commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    void OnUpdateGrid(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCommandLog, CWnd)
    ON_UPDATE_COMMAND_UI(ID_GRID, OnUpdateGrid)
END_MESSAGE_MAP()

TEST(AcceleratorTest, KeysWithTheirModifiersSendTheirCommands)
{
    static const bool bRegistered = [] {
        platform::ui::RegisterAcceleratorTables(kTables);
        return true;
    }();
    (void)bRegistered;
    platform::ui::CTestDriver driver;
    CCommandLog wnd;
    ASSERT_TRUE(driver.CreateTopLevel(&wnd, CRect(0, 0, 100, 100)));
    const HACCEL hAccel = LoadAccelerators(nullptr, MAKEINTRESOURCE(ID_ACCEL_TABLE));
    ASSERT_NE(hAccel, nullptr);
    // Loading the same table again gives the same handle, not a second copy.
    EXPECT_EQ(LoadAccelerators(nullptr, MAKEINTRESOURCE(ID_ACCEL_TABLE)), hAccel);

    struct Case {
        UINT message;
        WPARAM key;
        bool bCtrl, bShift;
        UINT nCommand; // 0: not taken
    };
    // Modifiers must match exactly for keys: Ctrl+Delete is not taken, as the Delete entry has no
    // FCONTROL. For a character Shift is ignored, since it may be needed to type it, so the plus
    // sign is taken with Shift down. Releasing a key sends nothing.
    const Case cases[] = {
        {WM_KEYDOWN, 'N', true, false, ID_NEW},
        {WM_KEYDOWN, 'N', true, true, ID_OPEN},
        {WM_KEYDOWN, 'N', false, false, 0},
        {WM_KEYDOWN, VK_DELETE, false, false, ID_EXIT},
        {WM_KEYDOWN, VK_DELETE, true, false, 0},
        {WM_CHAR, '+', false, true, ID_ZOOM_IN},
        {WM_KEYUP, 'N', true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        // The message itself does not say which modifiers are down; translation reads them from
        // the key state, so they are pinned before each case.
        platform::ui::PinKeyState(VK_CONTROL, c.bCtrl);
        platform::ui::PinKeyState(VK_SHIFT, c.bShift);
        wnd.m_commands.clear();
        MSG msg;
        msg.hwnd = wnd.m_hWnd;
        msg.message = c.message;
        msg.wParam = c.key;
        EXPECT_EQ(TranslateAccelerator(wnd.m_hWnd, hAccel, &msg) != FALSE, c.nCommand != 0);
        if (c.nCommand != 0) {
            ASSERT_EQ(wnd.m_commands.size(), 1u);
            EXPECT_EQ(wnd.m_commands[0].first, c.nCommand);
            EXPECT_EQ(wnd.m_commands[0].second, 1u);
        } else {
            EXPECT_TRUE(wnd.m_commands.empty());
        }
    }
    // Pinned states outlast the test's own objects, so they are released here for the tests that
    // follow.
    platform::ui::UnpinKeyStates();
}

// A frame's keys never take a key that the focused edit field uses: characters, Backspace,
// Delete and Ctrl+A, C, V, X, Z go to the field; function keys and keys of other windows
// still send their commands.
TEST(AcceleratorTest, AFrameLeavesTheKeysOfAnEditFieldToTheField)
{
    platform::ui::CTestDriver driver;
    CCommandLog frame;
    ASSERT_TRUE(driver.CreateTopLevel(&frame, CRect(0, 0, 200, 100)));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 150, 30), &frame, 1001));
    CButton button;
    ASSERT_TRUE(button.Create("OK", WS_CHILD | WS_VISIBLE, CRect(10, 40, 80, 60), &frame, 1002));
    // Q is there twice, as a key and as a character, because typing it gives both a WM_KEYDOWN and
    // a WM_CHAR, and the field must keep both.
    ACCEL keys[] = {{FCONTROL | FVIRTKEY, 'A', ID_NEW},   {FCONTROL | FVIRTKEY, 'Z', ID_NEW},
                    {FCONTROL | FVIRTKEY, 'V', ID_NEW},   {FVIRTKEY, VK_DELETE, ID_EXIT},
                    {FVIRTKEY, VK_BACK, ID_EXIT},         {FVIRTKEY, VK_F1, ID_OPEN},
                    {FVIRTKEY, 'Q', ID_OPEN},             {0, 'q', ID_OPEN}};
    const HACCEL hAccel = CreateAcceleratorTable(keys, static_cast<int>(std::size(keys)));
    platform::ui::SetFrameAccelerators(&frame, hAccel);

    struct Case {
        CWnd* pTarget;
        UINT message;
        WPARAM key;
        bool bCtrl;
        bool bTaken;
    };
    // The same keys go to both children. Ctrl+A, Delete and the character q are left to the edit
    // field but taken when the button is the target; F1 is taken even from the field, which has no
    // use for it.
    const Case cases[] = {
        {&edit, WM_KEYDOWN, 'A', true, false},     {&edit, WM_KEYDOWN, 'Z', true, false},
        {&edit, WM_KEYDOWN, 'V', true, false},     {&edit, WM_KEYDOWN, VK_DELETE, false, false},
        {&edit, WM_KEYDOWN, VK_BACK, false, false}, {&edit, WM_KEYDOWN, 'Q', false, false},
        {&edit, WM_CHAR, 'q', false, false},       {&edit, WM_KEYDOWN, VK_F1, false, true},
        {&button, WM_KEYDOWN, 'A', true, true},    {&button, WM_KEYDOWN, VK_DELETE, false, true},
        {&button, WM_CHAR, 'q', false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.pTarget == &edit ? "edit " : "button ") << c.message << " " << c.key);
        platform::ui::PinKeyState(VK_CONTROL, c.bCtrl);
        MSG msg;
        msg.hwnd = c.pTarget->m_hWnd;
        msg.message = c.message;
        msg.wParam = c.key;
        EXPECT_EQ(platform::ui::TranslateFrameAccelerator(&frame, &msg) != FALSE, c.bTaken);
    }
    platform::ui::UnpinKeyStates();
    // The frame lets go of the table before its handle is destroyed, so it never holds a dead one.
    platform::ui::SetFrameAccelerators(&frame, nullptr);
    DestroyAcceleratorTable(hAccel);
}

TEST(AcceleratorTest, TextNamesModifiersAndKeys)
{
    // The command id is 0 throughout, since the text depends only on the flags and the key. Ctrl
    // comes before Shift, and a plain character stands for itself.
    const std::pair<ACCEL, const char*> cases[] = {
        {{FCONTROL | FVIRTKEY, 'N', 0}, "Ctrl+N"},
        {{FCONTROL | FSHIFT | FVIRTKEY, 'Z', 0}, "Ctrl+Shift+Z"},
        {{FVIRTKEY, VK_DELETE, 0}, "Del"},
        {{FALT | FVIRTKEY, VK_F4, 0}, "Alt+F4"},
        {{0, '+', 0}, "+"},
    };
    for (const auto& [accel, pszText] : cases)
        EXPECT_EQ(platform::ui::AcceleratorText(accel), pszText);
}

} // namespace menutest
