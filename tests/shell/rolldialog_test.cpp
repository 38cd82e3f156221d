// The roll-up panel base: rolling to the caption strip and back, pinning, and closing by
// the button, by OK when unpinned and by losing activation when unpinned.
#include "Dudoviza/panels/rolldialog.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/message.h"
#include "platform/ui/testing/testdriver.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::ui;

constexpr UINT IDD_PANEL = 9151;

const DLGITEMDEF kPanelItems[] = {
    {.nID = 1225, .kind = DlgItemKind::Edit, .pszEnglish = "Steps:", .pszChinese = "步数:"},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "&Apply", .pszChinese = "应用"},
};
const DLGTEMPLATEDEF kPanelDialogs[] = {
    {.nID = IDD_PANEL, .pszEnglish = "Contour", .pszChinese = "等距线", .pItems = kPanelItems,
     .nItems = std::size(kPanelItems), .dwStyle = WS_POPUP},
};

class CTestPanel : public CRollDialog {
public:
    CTestPanel() : CRollDialog(IDD_PANEL, nullptr) {}
    int m_nSteps = 5;
    int m_nApplied = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 1225, m_nSteps); }
    void OnOK() override
    {
        ++m_nApplied;
        CRollDialog::OnOK();
    }
};

class RollDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterDialogTemplates(kPanelDialogs);
        ASSERT_TRUE(m_driver.CreateTopLevel(&m_owner, CRect(0, 0, 400, 300)));
        OpenPanel();
    }
    void OpenPanel()
    {
        if (m_panel.m_hWnd == nullptr) {
            ASSERT_TRUE(m_panel.Create(IDD_PANEL, &m_owner));
        }
        m_panel.ShowPanel();
        m_driver.Pump();
    }
    CSize PanelSize()
    {
        CRect rc;
        m_panel.GetWindowRect(&rc);
        return CSize(rc.Width(), rc.Height());
    }
    // A click on the middle of a caption button's picture (or, with an offset, beside it).
    void ClickSlot(int nSlot, CPoint offset = CPoint(0, 0))
    {
        CRect rcClose, rcRoll, rcPin;
        m_panel.GetButtonSlots(rcClose, rcRoll, rcPin);
        const CRect& rc = nSlot == 0 ? rcClose : nSlot == 1 ? rcRoll : rcPin;
        m_driver.Click(&m_panel, rc.CenterPoint() + offset);
        m_driver.Pump();
    }

    CTestDriver m_driver;
    CWnd m_owner;
    CTestPanel m_panel;
};

TEST_F(RollDialog, RollsUpToTheCaptionStripAndBackKeepingTheCurrentWidth)
{
    const CSize full = PanelSize();
    EXPECT_TRUE(m_panel.m_bInitialized);
    EXPECT_FALSE(m_panel.IsRolledUp());
    ClickSlot(1);
    EXPECT_TRUE(m_panel.IsRolledUp());
    EXPECT_EQ(PanelSize(), CSize(full.cx, CRollDialog::CaptionStripHeight()));
    EXPECT_EQ(m_panel.m_sizeFull, full);
    EXPECT_TRUE(m_panel.IsWindowVisible());

    // Unrolling restores the height recorded at roll time but keeps a width changed since.
    m_panel.SetWindowPos(nullptr, 0, 0, full.cx + 40, CRollDialog::CaptionStripHeight(), SWP_NOMOVE | SWP_NOZORDER);
    ClickSlot(1);
    EXPECT_FALSE(m_panel.IsRolledUp());
    EXPECT_EQ(PanelSize(), CSize(full.cx + 40, full.cy));

    // ShowPanel on a rolled-up panel restores width and height.
    ClickSlot(1);
    m_panel.SetWindowPos(nullptr, 0, 0, full.cx + 80, CRollDialog::CaptionStripHeight(), SWP_NOMOVE | SWP_NOZORDER);
    m_panel.ShowPanel();
    EXPECT_FALSE(m_panel.IsRolledUp());
    EXPECT_EQ(PanelSize(), CSize(full.cx + 40, full.cy));
}

TEST_F(RollDialog, OkClosesOnlyAnUnpinnedPanel)
{
    EXPECT_TRUE(m_panel.m_bPinned);
    EnterText(m_driver, &m_panel, 1225, "7");
    ClickButtonWithMouse(m_driver, &m_panel, IDOK);
    EXPECT_EQ(m_panel.m_nApplied, 1);
    EXPECT_EQ(m_panel.m_nSteps, 7);
    EXPECT_NE(m_panel.m_hWnd, nullptr);

    ClickSlot(2);
    EXPECT_FALSE(m_panel.m_bPinned);
    ClickButtonWithMouse(m_driver, &m_panel, IDOK);
    EXPECT_EQ(m_panel.m_nApplied, 2);
    EXPECT_EQ(m_panel.m_hWnd, nullptr);
    // The object stays; a new window opens pinned and unrolled again.
    EXPECT_EQ(m_panel.m_nSteps, 7);
    OpenPanel();
    EXPECT_TRUE(m_panel.m_bPinned);
    EXPECT_EQ(m_driver.GetItemText(&m_panel, 1225), "7");
}

TEST_F(RollDialog, UnpinnedPanelClosesWhenAnotherWindowIsActivated)
{
    m_owner.SetActiveWindow();
    m_driver.Pump();
    EXPECT_NE(m_panel.m_hWnd, nullptr); // pinned: stays

    m_panel.ShowPanel();
    ClickSlot(2);
    ASSERT_FALSE(m_panel.m_bPinned);
    m_owner.SetActiveWindow();
    m_driver.Pump();
    EXPECT_EQ(m_panel.m_hWnd, nullptr);
}

TEST_F(RollDialog, CloseButtonDestroysTheWindowOnly)
{
    ClickSlot(0);
    EXPECT_EQ(m_panel.m_hWnd, nullptr);
    OpenPanel();
    EXPECT_NE(m_panel.m_hWnd, nullptr);
}

TEST_F(RollDialog, TheWholePinSlotTogglesButOnlyTheRollPictureRolls)
{
    CRect rcClose, rcRoll, rcPin;
    m_panel.GetButtonSlots(rcClose, rcRoll, rcPin);
    // Just inside the slot's left edge, outside the 16-pixel picture.
    const CPoint edge(-(rcPin.Width() / 2) + 0, 0);
    ASSERT_GT(rcPin.Width(), 16);
    ClickSlot(2, edge);
    EXPECT_FALSE(m_panel.m_bPinned);
    ClickSlot(1, edge);
    EXPECT_FALSE(m_panel.IsRolledUp());
    EXPECT_NE(m_panel.m_hWnd, nullptr);
}

} // namespace
