// The roll-up sheet: a modeless property sheet with the panels' caption strip, which hides
// on close, cannot be resized by its frame unless allowed, and deletes its pages when its
// window goes.
#include "Dudoviza/panels/rollsheet.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/message.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform::ui;

constexpr UINT IDD_SHEETPAGE_A = 9161;
constexpr UINT IDD_SHEETPAGE_B = 9162;

const DLGITEMDEF kPageItems[] = {
    {.nID = 1226, .kind = DlgItemKind::Edit, .pszEnglish = "Width:", .pszChinese = "宽度:"},
};
const DLGTEMPLATEDEF kSheetPages[] = {
    {.nID = IDD_SHEETPAGE_A, .pszEnglish = "Line", .pszChinese = "线", .pItems = kPageItems,
     .nItems = std::size(kPageItems)},
    {.nID = IDD_SHEETPAGE_B, .pszEnglish = "Fill", .pszChinese = "填充", .pItems = kPageItems,
     .nItems = std::size(kPageItems)},
};

// The order in which pages were deleted.
std::vector<std::string> g_deleted;

// Each page writes its name to the global list from its destructor, so a test can tell which pages
// are gone, and in what order, without touching a deleted object.
class CNamedPage : public CPropertyPage {
public:
    CNamedPage(UINT nIDTemplate, const char* pszName) : CPropertyPage(nIDTemplate), m_strName(pszName) {}
    ~CNamedPage() override { g_deleted.push_back(m_strName); }
    std::string m_strName;
};

class RollSheet : public ::testing::Test {
protected:
    // The list of deleted pages is a global and outlives the fixture, so it is cleared before new
    // pages exist; otherwise names left by an earlier test would be counted here. The templates
    // are registered before the pages that refer to them by number.
    void SetUp() override
    {
        RegisterDialogTemplates(kSheetPages);
        g_deleted.clear();
        ASSERT_TRUE(m_driver.CreateTopLevel(&m_owner, CRect(0, 0, 400, 300)));
        // The pages are made with new and have no delete in the fixture: the sheet takes ownership
        // and deletes them when its window is destroyed.
        m_sheet.AddOwnedPage(new CNamedPage(IDD_SHEETPAGE_A, "line"));
        m_sheet.AddOwnedPage(new CNamedPage(IDD_SHEETPAGE_B, "fill"));
        ASSERT_TRUE(m_sheet.Create(&m_owner));
        m_sheet.ShowPanel();
        m_driver.Pump();
    }
    CSize SheetSize()
    {
        CRect rc;
        m_sheet.GetWindowRect(&rc);
        return CSize(rc.Width(), rc.Height());
    }
    // Slot 0 is the close button, 1 the roll button and any other number the pin. The rectangles
    // are fetched again for each click, because the strip's width may have changed since the last
    // one.
    void ClickSlot(int nSlot)
    {
        CRect rcClose, rcRoll, rcPin;
        m_sheet.GetButtonSlots(rcClose, rcRoll, rcPin);
        const CRect& rc = nSlot == 0 ? rcClose : nSlot == 1 ? rcRoll : rcPin;
        m_driver.Click(&m_sheet, rc.CenterPoint());
        m_driver.Pump();
    }

    // Members are destroyed in reverse order, so the sheet goes first, then its owner window, and
    // the driver outlives both.
    CTestDriver m_driver;
    CWnd m_owner;
    CRollSheet m_sheet{"Attributes"};
};

TEST_F(RollSheet, StartsPinnedAndUnrolledWithItsPagesBelowTheStrip)
{
    EXPECT_TRUE(m_sheet.m_bInitialized);
    EXPECT_FALSE(m_sheet.m_bRolledUp);
    EXPECT_TRUE(m_sheet.m_bPinned);
    EXPECT_FALSE(m_sheet.m_bResizable);
    EXPECT_EQ(m_sheet.m_sizeFull, SheetSize());
    EXPECT_EQ(m_sheet.GetDlgItem(IDOK), nullptr);
    CRect rcTabs;
    // The tab control's rectangle comes in screen coordinates and is turned into the sheet's
    // client coordinates, where it can be compared with the height of the strip.
    DialogItem(&m_sheet, AFX_IDC_TAB_CONTROL)->GetWindowRect(&rcTabs);
    m_sheet.ScreenToClient(&rcTabs);
    EXPECT_GE(rcTabs.top, CRollSheet::CaptionStripHeight());
}

TEST_F(RollSheet, RollsUpToItsStripAndBackAndTogglesThePin)
{
    const CSize full = SheetSize();
    ClickSlot(1);
    EXPECT_TRUE(m_sheet.IsRolledUp());
    EXPECT_EQ(SheetSize(), CSize(full.cx, CRollSheet::CaptionStripHeight()));
    ClickSlot(1);
    EXPECT_FALSE(m_sheet.IsRolledUp());
    EXPECT_EQ(SheetSize(), full);
    ClickSlot(2);
    EXPECT_FALSE(m_sheet.m_bPinned);
}

TEST_F(RollSheet, CloseHidesTheSheetAndKeepsItsPages)
{
    ClickSlot(0);
    EXPECT_NE(m_sheet.m_hWnd, nullptr);
    EXPECT_FALSE(m_sheet.IsWindowVisible());
    EXPECT_EQ(m_sheet.GetPageCount(), 2);
    EXPECT_TRUE(g_deleted.empty());

    // Unpinned, it hides as soon as another window is activated.
    m_sheet.ShowPanel();
    // The sheet is still pinned here, so a single click unpins it; a second would pin it again and
    // the sheet would stay visible.
    ClickSlot(2);
    m_owner.SetActiveWindow();
    m_driver.Pump();
    EXPECT_NE(m_sheet.m_hWnd, nullptr);
    EXPECT_FALSE(m_sheet.IsWindowVisible());
}

TEST_F(RollSheet, SizingBordersGiveNoHitUntilResizingIsAllowed)
{
    CRect rc;
    m_sheet.GetWindowRect(&rc);
    // The right and bottom of a window rectangle lie one past its last pixel, hence the -1. The
    // offsets of 40 and 20 keep the side points away from the corners, which have hit codes of
    // their own.
    const struct {
        CPoint pt;
        UINT nBorder;
    } cases[] = {
        {CPoint(rc.left, rc.top + 40), HTLEFT},
        {CPoint(rc.right - 1, rc.top + 40), HTRIGHT},
        {CPoint(rc.left + 20, rc.top), HTTOP},
        {CPoint(rc.left + 20, rc.bottom - 1), HTBOTTOM},
        {CPoint(rc.left, rc.top), HTTOPLEFT},
        {CPoint(rc.right - 1, rc.top), HTTOPRIGHT},
        {CPoint(rc.left, rc.bottom - 1), HTBOTTOMLEFT},
        {CPoint(rc.right - 1, rc.bottom - 1), HTBOTTOMRIGHT},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m_sheet.OnNcHitTest(c.pt), HTNOWHERE) << c.nBorder;
        m_sheet.m_bResizable = TRUE;
        EXPECT_EQ(m_sheet.OnNcHitTest(c.pt), c.nBorder);
        // The flag goes back to FALSE so that the next point is first tested with resizing off,
        // and so that the caption and client checks after the loop also run on a sheet of fixed
        // size.
        m_sheet.m_bResizable = FALSE;
    }
    EXPECT_EQ(m_sheet.OnNcHitTest(CPoint(rc.left + 20, rc.top + CRollSheet::CaptionStripHeight() / 2)), HTCAPTION);
    EXPECT_EQ(m_sheet.OnNcHitTest(rc.CenterPoint()), HTCLIENT);
}

TEST_F(RollSheet, DestroyingTheWindowDeletesItsPagesLastFirst)
{
    m_sheet.DestroyWindow();
    EXPECT_EQ(g_deleted, (std::vector<std::string>{"fill", "line"}));
    EXPECT_EQ(m_sheet.m_arPages.GetSize(), 0);
    EXPECT_EQ(m_sheet.GetPageCount(), 0);
    EXPECT_EQ(m_driver.Unanswered(), 0);
}

} // namespace
