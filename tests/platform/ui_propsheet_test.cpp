// A property sheet shaped like the program's tool sheet: a caption of its own, pages on
// laid-out templates with English and Chinese captions, the page to open chosen by the
// caller, values preset before the sheet runs and taken over after OK.
#include "platform/core/profile.h"
#include "platform/core/stringtable.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/propertysheet.h"
#include "platform/ui/spinbutton.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform::ui;

// Runs property sheets built from two page templates and checks page creation, validation, OK,
// Cancel, Apply, the keyboard and modeless use. The fixture registers the templates and sets the
// profile and language before a test makes its sheet. Modal tests queue a lambda with AnswerDialog
// before DoModal, which blocks until the lambda has closed the sheet; what the lambda saw is kept
// in locals and checked afterwards. The pages append to the shared g_log, whose order shows when a
// page was made, left, accepted or reset.
constexpr UINT IDD_RECTPAGE = 9222;
constexpr UINT IDD_SPIRALPAGE = 9232;

// Page "Rectangle" / "矩形": m_nRoundCorner, radio group 1034 "Convex" (0), 1544 "Concave"
// (1), read from the profile "矩形参数" / "园角" when the page opens.
const DLGITEMDEF kRectItems[] = {
    {.nID = IDC_STATIC, .kind = DlgItemKind::GroupBox, .pszEnglish = "Corners", .pszChinese = "圆角设置"},
    {.nID = 1034, .kind = DlgItemKind::RadioButton, .pszEnglish = "Convex", .pszChinese = "凸角", .dwStyle = WS_GROUP},
    {.nID = 1544, .kind = DlgItemKind::RadioButton, .pszEnglish = "Concave", .pszChinese = "凹角"},
    {.kind = DlgItemKind::GroupEnd},
};
// Page "Spiral Curves" / "螺旋线": m_RingNum (UINT, edit 1312 with the spin 1324 beside it,
// each arrow one ring more or less, never below 1), m_bClockwise (radio 1068 "Clockwise"
// sets 1, 1080 "Counterclockwise" 0; not exchanged).
const DLGITEMDEF kSpiralItems[] = {
    {.nID = 1312, .kind = DlgItemKind::Edit, .pszEnglish = "Num of rings", .pszChinese = "圈数:"},
    {.nID = 1324, .kind = DlgItemKind::UpDown},
    {.nID = 1068, .kind = DlgItemKind::RadioButton, .pszEnglish = "Clockwise", .pszChinese = "顺时针", .dwStyle = WS_GROUP},
    {.nID = 1080, .kind = DlgItemKind::RadioButton, .pszEnglish = "Counterclockwise", .pszChinese = "逆时针"},
};
// A page finds its template by nID, so the id here must be the one its constructor passes to
// CPropertyPage. The template's caption becomes the text of the tab.
const DLGTEMPLATEDEF kPages[] = {
    {.nID = IDD_RECTPAGE, .pszEnglish = "Rectangle", .pszChinese = "矩形", .pItems = kRectItems,
     .nItems = std::size(kRectItems)},
    {.nID = IDD_SPIRALPAGE, .pszEnglish = "Spiral Curves", .pszChinese = "螺旋线", .pItems = kSpiralItems,
     .nItems = std::size(kSpiralItems)},
};

// What the pages were told, in order.
std::vector<std::string> g_log;

// Loads its value from the profile whenever its window is made, so a value put into m_nRoundCorner
// before the sheet runs is overwritten.
class CSampleRectPage : public CPropertyPage {
public:
    CSampleRectPage() : CPropertyPage(IDD_RECTPAGE) {}
    int m_nRoundCorner = 0;

protected:
    // The id has to be that of the button with WS_GROUP, because the index is counted from there
    // to the end of the group.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Radio(pDX, 1034, m_nRoundCorner); }
    BOOL OnInitDialog() override
    {
        g_log.push_back("rect init");
        // Read before the base call, whose data exchange checks the radio button for the member.
        // Read after it, a stored 1 would not show as Concave.
        m_nRoundCorner = static_cast<int>(platform::AppProfile().GetProfileInt("矩形参数", "园角", 0));
        return CPropertyPage::OnInitDialog();
    }
    void OnOK() override { g_log.push_back("rect ok"); }
    void OnCancel() override { g_log.push_back("rect cancel"); }
};

// The ring count goes through data exchange, the direction does not: the two click handlers set
// m_bClockwise directly. Typed rings therefore reach m_RingNum only when data is exchanged, while
// a click on a direction changes the member at once, even if the sheet is cancelled later.
class CSampleSpiralPage : public CPropertyPage {
public:
    CSampleSpiralPage() : CPropertyPage(IDD_SPIRALPAGE) {}
    // Being unsigned, it makes DDX_Text refuse "abc" with the prompt for a positive integer.
    UINT m_RingNum = 8;
    int m_bClockwise = 1;
    CSpinButtonCtrl m_spinRings;
    // Marks the page changed whenever the ring count is edited.
    bool m_bMarkChanges = false;
    bool m_bRefuseApply = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, 1324, m_spinRings);
        DDX_Text(pDX, 1312, m_RingNum);
    }
    BOOL OnInitDialog() override
    {
        g_log.push_back("spiral init");
        // The base call runs DoDataExchange, which attaches m_spinRings. SetRange needs the
        // attached control, so it has to come after.
        CPropertyPage::OnInitDialog();
        // The direction is in no data exchange, so its button is checked by hand; a value other
        // than 1 shows as Counterclockwise.
        CheckRadioButton(1068, 1080, m_bClockwise == 1 ? 1068 : 1080);
        m_spinRings.SetRange(0, 100);
        return TRUE;
    }
    BOOL OnSetActive() override
    {
        g_log.push_back("spiral set active");
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        // Logged before the base call, so an attempt to leave is recorded even when it is refused.
        // The base reads the controls through data exchange and answers FALSE for a bad value,
        // which keeps the page active.
        g_log.push_back("spiral kill active");
        return CPropertyPage::OnKillActive();
    }
    // The base OnApply is what calls OnOK, so a refusing page logs no "spiral ok".
    BOOL OnApply() override { return m_bRefuseApply ? FALSE : CPropertyPage::OnApply(); }
    // No values are read here: OnKillActive has already taken them from the controls.
    void OnOK() override { g_log.push_back("spiral ok"); }
    void OnCancel() override { g_log.push_back("spiral cancel"); }

    void OnClockwise() { m_bClockwise = 1; }
    void OnCounterclockwise() { m_bClockwise = 0; }
    void OnRingsChanged()
    {
        // SetModified is what enables the Apply button of the sheet.
        if (m_bMarkChanges)
            SetModified(TRUE);
    }
    // One ring per arrow, whatever the field says; never fewer than one.
    void OnDeltaposRings(NMHDR* pNMHDR, LRESULT* pResult)
    {
        const int nDelta = reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
        // Only the sign of iDelta counts, so a delta of 5 also adds one ring. A step down from 1
        // gives 0, which the check below lifts back to 1.
        m_RingNum = nDelta > 0 ? m_RingNum + 1 : m_RingNum - 1;
        if (m_RingNum == 0)
            m_RingNum = 1;
        UpdateData(FALSE);
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};

// UDN_DELTAPOS comes before the spin button changes its position, so the handler can do its own
// counting from m_RingNum.
BEGIN_MESSAGE_MAP(CSampleSpiralPage, CPropertyPage)
    ON_CONTROL(BN_CLICKED, 1068, OnClockwise)
    ON_CONTROL(BN_CLICKED, 1080, OnCounterclockwise)
    ON_CONTROL(EN_CHANGE, 1312, OnRingsChanged)
    ON_NOTIFY(UDN_DELTAPOS, 1324, OnDeltaposRings)
END_MESSAGE_MAP()

class CSampleToolsSheet : public CPropertySheet {
public:
    // As the program's tool sheet: its own caption, no owner, no Help; Apply only on request.
    explicit CSampleToolsSheet(bool bApply = false) : CPropertySheet("工具属性", nullptr, 0)
    {
        // The order of these calls gives the indexes used by the tests: 0 is the rectangle page, 1
        // the spiral page.
        AddPage(&m_rectPage);
        AddPage(&m_spiralPage);
        // The flags have to be settled before DoModal or Create, which make the buttons by them.
        if (!bApply)
            m_psh.dwFlags |= PSH_NOAPPLYNOW;
        m_psh.dwFlags &= ~PSH_HASHELP;
        EnableStackedTabs(FALSE);
    }
    // The pages are members of the sheet, so their values can be preset before their windows exist
    // and read after those are gone.
    CSampleRectPage m_rectPage;
    CSampleSpiralPage m_spiralPage;
};

CString TabText(CWnd* pSheet, int nItem)
{
    // GetItem fills a buffer supplied by the caller, so the mask, pointer and size are set first.
    // There is room for 63 bytes and the end mark, and the CString returned copies them before the
    // buffer goes.
    char sz[64] = "";
    TCITEM item;
    item.mask = TCIF_TEXT;
    item.pszText = sz;
    item.cchTextMax = sizeof sz;
    static_cast<CTabCtrl*>(DialogItem(pSheet, AFX_IDC_TAB_CONTROL))->GetItem(nItem, &item);
    return CString(sz);
}

class PropertySheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterDialogTemplates(kPages);
        platform::SetAppProfilePath(CString(m_dir.file("Vellumet.ini")));
        platform::SetLanguage(platform::Language::English);
        // The log is global and outlives a test; entries left by an earlier one would spoil the
        // comparisons.
        g_log.clear();
    }
    void TearDown() override
    {
        // The profile path, the language and the pinned keys outlive the fixture. TearDown runs
        // even after a failed ASSERT in the test, so a Shift or Ctrl left pinned does not reach
        // the next one.
        platform::SetAppProfilePath(CString());
        platform::UseLocaleLanguage();
        UnpinKeyStates();
    }
    testsupport::TempDir m_dir;
    CTestDriver m_driver;
};

TEST_F(PropertySheet, OpensOnTheChosenPageAndTakesTheValuesOfEveryPageShownOnOk)
{
    // Must be stored before the rectangle page gets its window, which here happens at the click on
    // its tab.
    platform::AppProfile().WriteProfileInt("矩形参数", "园角", 1);
    CSampleToolsSheet sheet;
    sheet.m_spiralPage.m_RingNum = 7;
    sheet.m_spiralPage.m_bClockwise = 0;
    // Before DoModal this only chooses the page to open; page 0 has no window until its tab is
    // clicked.
    sheet.SetActivePage(1);

    std::vector<CString> tabs;
    CString strRings, strRevisited;
    // The starting values differ from the expected ones, so the checks fail if the lambda never
    // runs.
    int nCounter = -1, nConcave = -1;
    bool bRectMadeLate = false, bApply = true, bHelp = true;
    m_driver.AnswerDialog([&](CWnd* pSheet) {
        tabs = {TabText(pSheet, 0), TabText(pSheet, 1)};
        bApply = pSheet->GetDlgItem(ID_APPLY_NOW) != nullptr;
        bHelp = pSheet->GetDlgItem(IDHELP) != nullptr;
        bRectMadeLate = sheet.m_rectPage.m_hWnd == nullptr;
        CWnd* pSpiral = sheet.GetActivePage();
        strRings = m_driver.GetItemText(pSpiral, 1312);
        nCounter = m_driver.GetCheck(pSpiral, 1080);
        // The text typed is read when the page is left and shown as the member when it is back.
        EnterText(m_driver, pSpiral, 1312, "0012");
        ClickTab(m_driver, pSheet, AFX_IDC_TAB_CONTROL, 0);
        nConcave = m_driver.GetCheck(sheet.GetActivePage(), 1544);
        // The click changes only the button. The member goes from the stored 1 to 0 when the next
        // tab click leaves the page.
        m_driver.ClickButton(sheet.GetActivePage(), 1034);
        ClickTab(m_driver, pSheet, AFX_IDC_TAB_CONTROL, 1);
        strRevisited = m_driver.GetItemText(pSpiral, 1312);
        // Leaving the page has put 12 into m_RingNum, so one step up gives the 13 expected below.
        StepSpin(pSpiral, 1324, +1);
        // Turns the preset 0 into 1 through OnClockwise.
        m_driver.ClickButton(pSpiral, 1068);
        ClickButtonWithMouse(m_driver, pSheet, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);

    // The sheet is the one prompt shown: no message box came up on the way.
    ASSERT_EQ(m_driver.Transcript().size(), 1u);
    EXPECT_EQ(m_driver.Transcript()[0].strTitle, "工具属性");
    EXPECT_EQ(tabs, (std::vector<CString>{"Rectangle", "Spiral Curves"}));
    EXPECT_FALSE(bApply);
    EXPECT_FALSE(bHelp);
    EXPECT_TRUE(bRectMadeLate);
    EXPECT_EQ(strRings, "7");
    EXPECT_EQ(nCounter, BST_CHECKED);
    EXPECT_EQ(nConcave, BST_CHECKED);
    EXPECT_EQ(strRevisited, "12");
    EXPECT_EQ(sheet.m_spiralPage.m_RingNum, 13u);
    EXPECT_EQ(sheet.m_spiralPage.m_bClockwise, 1);
    EXPECT_EQ(sheet.m_rectPage.m_nRoundCorner, 0);
    // The spiral page opens, is left for the rectangle page, comes back, and is left again by OK.
    // There is one "spiral init" because coming back shows the same window. Only after the active
    // page has been left does OnOK reach the pages, in page order.
    EXPECT_EQ(g_log, (std::vector<std::string>{"spiral init", "spiral set active", "spiral kill active", "rect init",
                                               "spiral set active", "spiral kill active", "rect ok", "spiral ok"}));
}

TEST_F(PropertySheet, PageWithABadValueKeepsTheSheetOnItWithTheStandardPrompt)
{
    CSampleToolsSheet sheet;
    sheet.SetActivePage(1);
    int nActiveAfterTab = -1, nTabAfterTab = -1;
    bool bRectMade = true, bOpenAfterOk = false;
    CString strFocus;
    DWORD dwSel = 0;
    m_driver.AnswerDialog([&](CWnd* pSheet) {
        CWnd* pSpiral = sheet.GetActivePage();
        EnterText(m_driver, pSpiral, 1312, "abc");
        // Queued before the click, because the message box is modal and holds up ClickTab until it
        // is answered.
        m_driver.AnswerMessageBox(IDOK);
        ClickTab(m_driver, pSheet, AFX_IDC_TAB_CONTROL, 0);
        nActiveAfterTab = sheet.GetActiveIndex();
        // The tab control keeps a selection of its own, so it is read beside the active index: a
        // refused change must leave both at 1.
        nTabAfterTab = sheet.GetTabControl()->GetCurSel();
        bRectMade = sheet.m_rectPage.m_hWnd != nullptr;
        if (CWnd* pFocus = CWnd::GetFocus()) {
            strFocus.Format("%d", pFocus->GetDlgCtrlID());
            dwSel = static_cast<DWORD>(pFocus->SendMessage(EM_GETSEL));
        }
        // OK validates the active page as leaving it does, so the second prompt needs an answer of
        // its own.
        m_driver.AnswerMessageBox(IDOK);
        ClickButtonWithMouse(m_driver, pSheet, IDOK);
        // A modal loop can be told to end while the window still exists, so both are checked.
        bOpenAfterOk = IsWindow(pSheet->m_hWnd) && pSheet->ContinueModal();
        // Enter in the field presses OK.
        EnterText(m_driver, pSpiral, 1312, "12");
        m_driver.PressKey(DialogItem(pSpiral, 1312), VK_RETURN);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // Entry 0 is the sheet; 1 and 2 are the message boxes from the tab click and from OK.
    ASSERT_EQ(m_driver.Transcript().size(), 3u);
    EXPECT_EQ(m_driver.Transcript()[1].strText, "Please enter a positive integer.");
    EXPECT_EQ(m_driver.Transcript()[2].strText, "Please enter a positive integer.");
    EXPECT_EQ(nActiveAfterTab, 1);
    EXPECT_EQ(nTabAfterTab, 1);
    EXPECT_FALSE(bRectMade);
    EXPECT_EQ(strFocus, "1312");
    // EM_GETSEL packs the start into the low word and the end into the high word; 0 and 3 span the
    // whole of "abc", so typing replaces it.
    EXPECT_EQ(dwSel, static_cast<DWORD>(MAKELONG(0, 3)));
    EXPECT_TRUE(bOpenAfterOk);
    EXPECT_EQ(sheet.m_spiralPage.m_RingNum, 12u);
    // Zero means that both queued answers were used up.
    EXPECT_EQ(m_driver.Unanswered(), 0);
}

TEST_F(PropertySheet, CancelTakesNothingAndResetsOnlyThePagesThatWereMade)
{
    CSampleToolsSheet sheet;
    sheet.SetActivePage(1);
    m_driver.AnswerDialog([&](CWnd*) {
        EnterText(m_driver, sheet.GetActivePage(), 1312, "20");
        m_driver.PressKey(CWnd::GetFocus(), VK_ESCAPE);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // The 20 never left the field: Cancel exchanges no data, so the member keeps its initial 8.
    EXPECT_EQ(sheet.m_spiralPage.m_RingNum, 8u);
    // There is no "spiral kill active", since Cancel skips validation, and no "rect cancel", since
    // that page never had a window.
    EXPECT_EQ(g_log, (std::vector<std::string>{"spiral init", "spiral set active", "spiral cancel"}));

    // The same sheet runs again from the start, its pages made anew.
    g_log.clear();
    m_driver.AnswerDialog([&](CWnd* pSheet) { ClickButtonWithMouse(m_driver, pSheet, IDCANCEL); });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(g_log, (std::vector<std::string>{"spiral init", "spiral set active", "spiral cancel"}));
}

TEST_F(PropertySheet, ApplyFollowsTheChangedPagesAndAppliesWithoutClosing)
{
    CSampleToolsSheet sheet(true);
    std::vector<BOOL> enabled;
    bool bOpenAfterApply = false, bOpenAfterRefusal = false;
    UINT nRingsAfterApply = 0;
    m_driver.AnswerDialog([&](CWnd* pSheet) {
        // The sheet has opened on page 0, so after this click both pages are made and both take
        // part in Apply.
        ClickTab(m_driver, pSheet, AFX_IDC_TAB_CONTROL, 1);
        enabled.push_back(IsItemEnabled(pSheet, ID_APPLY_NOW));
        sheet.m_spiralPage.m_bMarkChanges = true;
        EnterText(m_driver, sheet.GetActivePage(), 1312, "5");
        enabled.push_back(IsItemEnabled(pSheet, ID_APPLY_NOW));
        // Drops the entries from opening and changing pages, so that the log starts with Apply.
        g_log.clear();
        ClickButtonWithMouse(m_driver, pSheet, ID_APPLY_NOW);
        bOpenAfterApply = IsWindow(pSheet->m_hWnd) && pSheet->ContinueModal();
        nRingsAfterApply = sheet.m_spiralPage.m_RingNum;
        enabled.push_back(IsItemEnabled(pSheet, ID_APPLY_NOW));
        // A page that refuses to apply keeps the sheet open.
        sheet.m_spiralPage.m_bRefuseApply = true;
        ClickButtonWithMouse(m_driver, pSheet, IDOK);
        bOpenAfterRefusal = IsWindow(pSheet->m_hWnd) && pSheet->ContinueModal();
        sheet.m_spiralPage.m_bRefuseApply = false;
        ClickButtonWithMouse(m_driver, pSheet, IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // Read before the edit, after typing 5, and after Apply, which clears the mark of the changed
    // page.
    EXPECT_EQ(enabled, (std::vector<BOOL>{FALSE, TRUE, FALSE}));
    EXPECT_TRUE(bOpenAfterApply);
    EXPECT_EQ(nRingsAfterApply, 5u);
    EXPECT_TRUE(bOpenAfterRefusal);
    // The first three entries are Apply. The next two are the refused OK, which stops at the
    // spiral page although the rectangle page before it has already been accepted. The last two
    // are Cancel, which resets both pages.
    EXPECT_EQ(g_log, (std::vector<std::string>{"spiral kill active", "rect ok", "spiral ok", "spiral kill active",
                                               "rect ok", "rect cancel", "spiral cancel"}));
}

TEST_F(PropertySheet, KeyboardTabsThroughTheShownPageAndCtrlTabChangesPages)
{
    CSampleToolsSheet sheet;
    sheet.SetActivePage(1);
    std::vector<int> focus;
    std::vector<int> active;
    m_driver.AnswerDialog([&](CWnd* pSheet) {
        // Gives 0 when nothing has the focus, so that the comparison fails instead of a null
        // pointer being used.
        auto focusId = [] { return CWnd::GetFocus() != nullptr ? CWnd::GetFocus()->GetDlgCtrlID() : 0; };
        focus.push_back(focusId());
        m_driver.PressKey(nullptr, VK_TAB);
        focus.push_back(focusId());
        // Shift counts as held until it is released below, so Tab goes backwards: first from field
        // 1312 to the tabs, then round the end to Cancel.
        PinKeyState(VK_SHIFT, true);
        m_driver.PressKey(nullptr, VK_TAB);
        focus.push_back(focusId());
        m_driver.PressKey(nullptr, VK_TAB);
        focus.push_back(focusId());
        PinKeyState(VK_SHIFT, false);
        // With Ctrl held, Tab goes from the last page, 1, round to page 0, and Page Down goes on
        // to page 1 again.
        PinKeyState(VK_CONTROL, true);
        m_driver.PressKey(nullptr, VK_TAB);
        active.push_back(sheet.GetActiveIndex());
        m_driver.PressKey(nullptr, VK_NEXT);
        active.push_back(sheet.GetActiveIndex());
        PinKeyState(VK_CONTROL, false);
        // The arrows move between the tabs while the tabs have the focus.
        m_driver.PressKey(DialogItem(pSheet, AFX_IDC_TAB_CONTROL), VK_LEFT);
        active.push_back(sheet.GetActiveIndex());
        static_cast<CDialog*>(pSheet)->EndDialog(IDCANCEL);
    });
    sheet.DoModal();
    // The tabs first, the shown page's controls right after them, OK and Cancel last.
    const int nTabs = static_cast<int>(AFX_IDC_TAB_CONTROL);
    EXPECT_EQ(focus, (std::vector<int>{nTabs, 1312, nTabs, IDCANCEL}));
    EXPECT_EQ(active, (std::vector<int>{0, 1, 0}));
}

TEST_F(PropertySheet, ChineseTabsAndButtonsFollowTheLanguage)
{
    // Replaces the English of SetUp before the sheet is made. OK, Cancel and Apply stand in no
    // template here, yet their texts must follow the language too.
    platform::SetLanguage(platform::Language::Chinese);
    CSampleToolsSheet sheet(true);
    std::vector<CString> texts;
    m_driver.AnswerDialog([&](CWnd* pSheet) {
        texts = {TabText(pSheet, 0), TabText(pSheet, 1), m_driver.GetItemText(pSheet, IDOK),
                 m_driver.GetItemText(pSheet, IDCANCEL), m_driver.GetItemText(pSheet, ID_APPLY_NOW)};
        static_cast<CDialog*>(pSheet)->EndDialog(IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_EQ(texts, (std::vector<CString>{"矩形", "螺旋线", "确定", "取消", "应用(&A)"}));
}

} // namespace

// A modeless sheet: made with Create, shown at once with no buttons of its own, its owner
// still enabled; the pages are asked as in the modal sheet, and the close request (Escape
// or the window's close) resets the pages shown and destroys it.
TEST_F(PropertySheet, ModelessSheetShowsAtOnceWithoutButtonsAndGoesOnClose)
{
    CWnd owner;
    ASSERT_TRUE(m_driver.CreateTopLevel(&owner, CRect(0, 0, 300, 200), WS_POPUP | WS_VISIBLE));
    // Apply is requested, so its absence below comes from the sheet being modeless and not from
    // PSH_NOAPPLYNOW.
    CSampleToolsSheet sheet(true);
    ASSERT_TRUE(sheet.Create(&owner));
    EXPECT_TRUE(sheet.IsModeless());
    EXPECT_TRUE(sheet.IsWindowVisible());
    EXPECT_TRUE(owner.IsWindowEnabled());
    for (UINT nID : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL), ID_APPLY_NOW})
        EXPECT_EQ(sheet.GetDlgItem(nID), nullptr) << nID;
    // The sheet ends below the page frame, with no row of buttons.
    CRect rcClient;
    sheet.GetClientRect(&rcClient);
    CRect rcPage;
    sheet.GetActivePage()->GetWindowRect(&rcPage);
    // GetWindowRect gives screen coordinates, which must be turned into the sheet's client
    // coordinates before the two bottoms are compared.
    sheet.ScreenToClient(&rcPage);
    EXPECT_LT(rcClient.bottom - rcPage.bottom, 20);

    // Create has shown page 0 and this makes page 1, so the close below resets both pages.
    EXPECT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(m_driver.GetItemText(sheet.GetActivePage(), 1312), "8");

    g_log.clear();
    // The sheet goes on the key going down.
    m_driver.KeyDown(sheet.GetActivePage()->GetDlgItem(1312), VK_ESCAPE);
    EXPECT_EQ(sheet.m_hWnd, nullptr);
    EXPECT_EQ(g_log, (std::vector<std::string>{"rect cancel", "spiral cancel"}));
    EXPECT_EQ(sheet.m_spiralPage.m_hWnd, nullptr);
    EXPECT_EQ(m_driver.Unanswered(), 0);

    // Made again, it opens on the page asked for, and the close request ends it too.
    sheet.SetActivePage(0);
    ASSERT_TRUE(sheet.Create(&owner));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    // Sent, not posted, so the sheet is already gone when the next line looks at it.
    sheet.SendMessage(WM_CLOSE);
    EXPECT_EQ(sheet.m_hWnd, nullptr);
    owner.DestroyWindow();
}

// Pages taken out of a sheet (open or not) lose their tab and their window, not their object.
TEST_F(PropertySheet, RemovePageTakesItsTabAndShowsTheNextPage)
{
    CSampleToolsSheet sheet;
    ASSERT_TRUE(sheet.Create());
    // The page removed is the active one. The spiral page moves from index 1 to 0, gets its window
    // and is shown.
    sheet.RemovePage(&sheet.m_rectPage);
    EXPECT_EQ(sheet.GetPageCount(), 1);
    EXPECT_EQ(sheet.m_rectPage.m_hWnd, nullptr);
    EXPECT_EQ(sheet.GetActivePage(), &sheet.m_spiralPage);
    EXPECT_TRUE(sheet.m_spiralPage.IsWindowVisible());
    EXPECT_EQ(TabText(&sheet, 0), "Spiral Curves");
    sheet.DestroyWindow();
    // Removes by index from a sheet without a window; index 0 is the spiral page by now.
    sheet.RemovePage(0);
    EXPECT_EQ(sheet.GetPageCount(), 0);
}
