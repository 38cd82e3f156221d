// A dialog described as the program describes its dialogs (a table of controls with English
// and Chinese captions, members, checks, defaults and profile keys), driven end to end: the
// defaults shown, a value out of range refused with the standard prompt, OK writing the
// members and the profile.
#include "platform/core/profile.h"
#include "platform/core/stringtable.h"
#include "platform/ui/dialog.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/edit.h"
#include "platform/ui/spinbutton.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::ui;

// Runs a sample dialog through its whole life: values come from the profile or the defaults, pass
// through DoDataExchange to the controls, and return to the members and the profile on OK. The
// tables describe the controls, CSampleArrayDlg supplies the behaviour, and the fixture gives each
// test its own profile file and a known language. A test first queues a callback with AnswerDialog
// and then calls DoModal, which runs it against the open dialog. Results are copied into locals
// inside the callback and are mostly checked after DoModal returns.
constexpr UINT IDD_SAMPLE = 9135;

// | Id   | Kind          | Label (English / Chinese)           | Member            | Check on OK    | Default | Profile key
// | 1106 | edit          | "Num:" / "复制个数:"                | m_nNum            | 1 to 2147483647 | 30     | "m_nNum"
// | 1124 | up-down       | -                                   | steps m_nNum, never below 1 (range 0 to 100)
// | 1084 | edit          | "Rotation:" / "旋转角度:"           | m_fAngle          | -180.0 to 180.0 | 12.0   | "m_fAngle"
// | 1126 | check box     | "Rotate" / "复制的同时旋转对象"     | m_bRotate         | -              | FALSE   | "m_bRotate"
// | 1046 | radio (group) | "Up" / "曲线上方"                   | m_nPosition = 0   | -              | 0       | "m_nPosition"
// | 1144 | radio         | "Middle" / "曲线"                   | m_nPosition = 1
// | 1147 | radio         | "Down" / "曲线下方"                 | m_nPosition = 2
// | 1205 | drop-down list| "Unit:" / "单位:"                   | m_nLastUnitIndex  | -              | 0       | "m_nLastUnitIndex"
const DLGITEMDEF kSampleItems[] = {
    {.nID = 1106, .kind = DlgItemKind::Edit, .pszEnglish = "Num:", .pszChinese = "复制个数:"},
    {.nID = 1124, .kind = DlgItemKind::UpDown},
    {.nID = 1084, .kind = DlgItemKind::Edit, .pszEnglish = "Rotation:", .pszChinese = "旋转角度:"},
    {.nID = 1126, .kind = DlgItemKind::CheckBox, .pszEnglish = "Rotate", .pszChinese = "复制的同时旋转对象"},
    {.nID = IDC_STATIC, .kind = DlgItemKind::GroupBox, .pszEnglish = "Position", .pszChinese = "图元位置"},
    {.nID = 1046, .kind = DlgItemKind::RadioButton, .pszEnglish = "Up", .pszChinese = "曲线上方", .dwStyle = WS_GROUP},
    {.nID = 1144, .kind = DlgItemKind::RadioButton, .pszEnglish = "Middle", .pszChinese = "曲线"},
    {.nID = 1147, .kind = DlgItemKind::RadioButton, .pszEnglish = "Down", .pszChinese = "曲线下方"},
    {.kind = DlgItemKind::GroupEnd},
    {.nID = 1205, .kind = DlgItemKind::ComboBox, .pszEnglish = "Unit:", .pszChinese = "单位:", .dwStyle = WS_GROUP,
     .pszItemsEnglish = "pound\nmm\ncm\ninch\ndegree\nPICA", .pszItemsChinese = "磅\n毫米\n厘米\n英寸\n级\nPICA"},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK", .pszChinese = "确定"},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel", .pszChinese = "取消"},
};
// Holds only a pointer to the item table, so that table must live as long as the template is in
// use; both are static here.
const DLGTEMPLATEDEF kSampleDialogs[] = {
    {.nID = IDD_SAMPLE, .pszEnglish = "Array Circularly", .pszChinese = "绕园排列", .pItems = kSampleItems,
     .nItems = std::size(kSampleItems)},
};

// One DoDataExchange serves both directions: UpdateData(FALSE) shows the members, and
// UpdateData(TRUE) reads and checks the controls.
class CSampleArrayDlg : public CDialog {
public:
    CSampleArrayDlg() : CDialog(IDD_SAMPLE) {}

    int m_nNum = 0;
    double m_fAngle = 0;
    BOOL m_bRotate = FALSE;
    int m_nPosition = 0;
    int m_nLastUnitIndex = 0;
    CSpinButtonCtrl m_spinNum;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Attaches m_spinNum to its control during the first exchange; until then the member has
        // no window to act on.
        DDX_Control(pDX, 1124, m_spinNum);
        DDX_Text(pDX, 1106, m_nNum);
        // A range check must directly follow the DDX call for its field, because a failure puts
        // the focus on the control exchanged last.
        DDV_MinMaxInt(pDX, m_nNum, 1, 2147483647);
        DDX_Text(pDX, 1084, m_fAngle);
        DDV_MinMaxDouble(pDX, m_fAngle, -180.0, 180.0);
        DDX_Check(pDX, 1126, m_bRotate);
        // Names only the first button of the group. The value is the place within the group, so
        // 1046, 1144 and 1147 give 0, 1 and 2.
        DDX_Radio(pDX, 1046, m_nPosition);
        DDX_CBIndex(pDX, 1205, m_nLastUnitIndex);
    }

    BOOL OnInitDialog() override
    {
        CProfile& profile = platform::AppProfile();
        const CString strNum = profile.GetProfileString("CSampleArrayDlg", "m_nNum");
        // Reading the number as a string lets a missing key be told from a stored one; an empty
        // result selects the default.
        m_nNum = strNum.IsEmpty() ? 30 : atoi(strNum);
        const CString strAngle = profile.GetProfileString("CSampleArrayDlg", "m_fAngle");
        m_fAngle = strAngle.IsEmpty() ? 12.0 : atof(strAngle);
        // Only the exact text "TRUE", as OnOK writes it, turns the option on.
        m_bRotate = profile.GetProfileString("CSampleArrayDlg", "m_bRotate", "FALSE") == "TRUE";
        m_nPosition = static_cast<int>(profile.GetProfileInt("CSampleArrayDlg", "m_nPosition", 0));
        m_nLastUnitIndex = static_cast<int>(profile.GetProfileInt("CSampleArrayDlg", "m_nLastUnitIndex", 0));
        // The base class copies the members into the controls, so they must have their values
        // before this call.
        CDialog::OnInitDialog();
        // Has to come after the base call, whose exchange attaches m_spinNum to its window.
        m_spinNum.SetRange(0, 100);
        return TRUE;
    }

    void OnOK() override
    {
        // On a refused value the user has already been prompted. Returning here leaves the dialog
        // open and the profile untouched.
        if (!UpdateData(TRUE))
            return;
        CProfile& profile = platform::AppProfile();
        CString str;
        str.Format("%d", m_nNum);
        profile.WriteProfileString("CSampleArrayDlg", "m_nNum", str);
        // Exponent form keeps six digits after the point: -45.5 is stored as "-4.550000e+01",
        // which atof reads back as -45.5.
        str.Format("%e", m_fAngle);
        profile.WriteProfileString("CSampleArrayDlg", "m_fAngle", str);
        profile.WriteProfileString("CSampleArrayDlg", "m_bRotate", m_bRotate ? "TRUE" : "FALSE");
        profile.WriteProfileInt("CSampleArrayDlg", "m_nPosition", m_nPosition);
        profile.WriteProfileInt("CSampleArrayDlg", "m_nLastUnitIndex", m_nLastUnitIndex);
        // Ends the dialog directly; calling CDialog::OnOK instead would run the exchange a second
        // time.
        EndDialog(IDOK);
    }

    // The up-down control's own position is not used: each arrow steps the count.
    void OnDeltaposNum(NMHDR* pNMHDR, LRESULT* pResult)
    {
        // Brings in the text now in the field, so that the step starts from what the user sees and
        // not from an older member value.
        UpdateData(TRUE);
        m_nNum += reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
        // Keeps the count within the lower limit that DoDataExchange checks: stepping down from 1
        // gives 0, which becomes 1 again.
        if (m_nNum < 1)
            m_nNum = 1;
        // Shows the new count. This rewrites the other fields too, which is why their texts were
        // read in first.
        UpdateData(FALSE);
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};

// The control sends UDN_DELTAPOS to its parent before it moves, so the dialog handles the step
// itself.
BEGIN_MESSAGE_MAP(CSampleArrayDlg, CDialog)
    ON_NOTIFY(UDN_DELTAPOS, 1124, OnDeltaposNum)
END_MESSAGE_MAP()

class DialogExchange : public ::testing::Test {
protected:
    // The template must be registered before a dialog is opened by its id. The profile path points
    // into this test's own directory, so values stored by one test are not seen by the next.
    void SetUp() override
    {
        platform::ui::RegisterDialogTemplates(kSampleDialogs);
        platform::SetAppProfilePath(CString(m_dir.file("Vellumet.ini")));
        platform::SetLanguage(platform::Language::English);
    }
    // The path and the language are process-wide and would carry over into later tests. This runs
    // before m_dir is destroyed.
    void TearDown() override
    {
        platform::SetAppProfilePath(CString());
        platform::UseLocaleLanguage();
    }
    // Reads through the same profile object and section that the dialog uses, so it sees what OnOK
    // wrote.
    CString Stored(LPCTSTR lpszKey) { return platform::AppProfile().GetProfileString("CSampleArrayDlg", lpszKey); }

    testsupport::TempDir m_dir;
    CTestDriver m_driver;
};

TEST_F(DialogExchange, FirstOpeningShowsTheDefaultsAndCancelWritesNothing)
{
    CString strNum, strAngle;
    // The starting values differ from the expected ones, so a callback that never ran cannot pass.
    // The unit starts at -2 because -1 already means "no selection" for a combo box.
    int nRotate = -1, nUnit = -2, nUp = -1, nFocus = 0;
    DWORD dwSel = 0;
    // Only queued here; it runs inside DoModal below. The locals captured by reference must
    // therefore stay alive until DoModal returns.
    m_driver.AnswerDialog([&](CWnd* pDlg) {
        // The first field has the focus with its text selected.
        if (CWnd* pFocus = CWnd::GetFocus()) {
            nFocus = pFocus->GetDlgCtrlID();
            dwSel = static_cast<DWORD>(pFocus->SendMessage(EM_GETSEL));
        }
        strNum = m_driver.GetItemText(pDlg, 1106);
        strAngle = m_driver.GetItemText(pDlg, 1084);
        nRotate = m_driver.GetCheck(pDlg, 1126);
        nUp = m_driver.GetCheck(pDlg, 1046);
        nUnit = GetCurSel(pDlg, 1205);
        ClickButtonWithMouse(m_driver, pDlg, IDCANCEL);
    });
    CSampleArrayDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(nFocus, 1106);
    // EM_GETSEL packs the start in the low word and the end in the high word. All of "30" selected
    // is 0 to 2.
    EXPECT_EQ(dwSel, static_cast<DWORD>(MAKELONG(0, 2)));
    EXPECT_EQ(strNum, "30");
    EXPECT_EQ(strAngle, "12");
    EXPECT_EQ(nRotate, BST_UNCHECKED);
    EXPECT_EQ(nUp, BST_CHECKED);
    EXPECT_EQ(nUnit, 0);
    // The dialog itself is the only entry, so Cancel raised no prompt.
    EXPECT_EQ(m_driver.Transcript().size(), 1u);
    EXPECT_EQ(m_driver.Transcript()[0].strTitle, "Array Circularly");
    EXPECT_TRUE(Stored("m_nNum").IsEmpty());
}

TEST_F(DialogExchange, OutOfRangeValueIsRefusedWithTheStandardPromptAndTheFieldSelected)
{
    bool bOpenAfterRefusal = false;
    CString strFocusText;
    DWORD dwSel = 0;
    m_driver.AnswerDialog([&](CWnd* pDlg) {
        EnterText(m_driver, pDlg, 1084, "200");
        // The answer has to be queued before the click, since the message box opens and closes
        // within that click.
        m_driver.AnswerMessageBox(IDOK);
        ClickButtonWithMouse(m_driver, pDlg, IDOK);
        // The window alone proves little, as it exists until DoModal unwinds. EndDialog clears
        // WF_CONTINUEMODAL, so the flag shows that the dialog was not ended.
        bOpenAfterRefusal = IsWindow(pDlg->m_hWnd) && (pDlg->m_nFlags & WF_CONTINUEMODAL);
        if (CWnd* pFocus = CWnd::GetFocus()) {
            pFocus->GetWindowText(strFocusText);
            dwSel = static_cast<DWORD>(pFocus->SendMessage(EM_GETSEL));
        }
        EnterText(m_driver, pDlg, 1084, "-45.5");
        m_driver.ClickButton(pDlg, 1126);
        m_driver.ClickButton(pDlg, 1147);
        ChooseComboItem(pDlg, 1205, 3);
        ClickButtonWithMouse(m_driver, pDlg, IDOK);
    });
    CSampleArrayDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // One entry for the dialog and one for the refusal; the second OK added no prompt.
    ASSERT_EQ(m_driver.Transcript().size(), 2u);
    EXPECT_EQ(m_driver.Transcript()[1].kind, ShownPrompt::MessageBox);
    EXPECT_EQ(m_driver.Transcript()[1].strText, "Please enter a number between -180 and 180.");
    EXPECT_TRUE(bOpenAfterRefusal);
    EXPECT_EQ(strFocusText, "200");
    // The refused text stays in the field with its three characters selected, ready to be typed
    // over.
    EXPECT_EQ(dwSel, static_cast<DWORD>(MAKELONG(0, 3)));

    EXPECT_EQ(dlg.m_nNum, 30);
    EXPECT_DOUBLE_EQ(dlg.m_fAngle, -45.5);
    EXPECT_TRUE(dlg.m_bRotate);
    // 1147 is the third button of its group, hence index 2.
    EXPECT_EQ(dlg.m_nPosition, 2);
    EXPECT_EQ(dlg.m_nLastUnitIndex, 3);
    EXPECT_EQ(Stored("m_fAngle"), "-4.550000e+01");
    EXPECT_EQ(Stored("m_bRotate"), "TRUE");
    EXPECT_EQ(Stored("m_nPosition"), "2");

    // The next opening starts from what was stored.
    CString strAngle;
    int nDown = 0;
    // A new dialog object starts with zeroed members, so what this callback sees can only have
    // come from the profile.
    m_driver.AnswerDialog([&](CWnd* pDlg) {
        strAngle = m_driver.GetItemText(pDlg, 1084);
        nDown = m_driver.GetCheck(pDlg, 1147);
        static_cast<CDialog*>(pDlg)->EndDialog(IDCANCEL);
    });
    CSampleArrayDlg again;
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_EQ(strAngle, "-45.5");
    EXPECT_EQ(nDown, BST_CHECKED);
}

TEST_F(DialogExchange, TextThatIsNoNumberGetsTheNumberPromptInTheInterfaceLanguage)
{
    struct Case {
        platform::Language language;
        const char* pszTyped;
        UINT nField;
        const char* pszPrompt;
    };
    // Text that does not parse and a number out of range get different prompts. "99999999999" does
    // not fit an int, so it fails as no integer, while "0" parses and then fails the check for 1
    // or more.
    const Case cases[] = {
        {platform::Language::English, "abc", 1106, "Please enter an integer."},
        {platform::Language::English, "", 1106, "Please enter an integer."},
        {platform::Language::English, "99999999999", 1106, "Please enter an integer."},
        {platform::Language::English, "0", 1106, "Please enter an integer between 1 and 2147483647."},
        {platform::Language::English, "1..2", 1084, "Please enter a number."},
        {platform::Language::Chinese, "abc", 1106, "请输入一个整数。"},
        {platform::Language::Chinese, "181", 1084, "请输入一个介于 -180 和 180 之间的数字。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszTyped);
        platform::SetLanguage(c.language);
        // Without this the entries of earlier cases would add up and the count of two below would
        // hold only for the first case.
        m_driver.ClearTranscript();
        m_driver.AnswerDialog([&](CWnd* pDlg) {
            EnterText(m_driver, pDlg, c.nField, c.pszTyped);
            m_driver.AnswerMessageBox(IDOK);
            m_driver.ClickButton(pDlg, IDOK);
            // The refusal left the dialog open, so it is closed by hand; otherwise DoModal would
            // not return.
            static_cast<CDialog*>(pDlg)->EndDialog(IDCANCEL);
        });
        CSampleArrayDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        ASSERT_EQ(m_driver.Transcript().size(), 2u);
        EXPECT_EQ(m_driver.Transcript()[1].strText, c.pszPrompt);
        // The cases share one profile, so a refused OK that wrote anything would also alter the
        // next case's starting values.
        EXPECT_TRUE(Stored("m_nNum").IsEmpty());
    }
}

TEST_F(DialogExchange, ChineseTemplateTextsFollowTheLanguage)
{
    // Set before the dialog is created, so its caption and control texts are made in Chinese.
    platform::SetLanguage(platform::Language::Chinese);
    CString strTitle, strRotate, strUnit;
    m_driver.AnswerDialog([&](CWnd* pDlg) {
        pDlg->GetWindowText(strTitle);
        strRotate = m_driver.GetItemText(pDlg, 1126);
        static_cast<CDialog*>(pDlg)->EndDialog(IDCANCEL);
    });
    CSampleArrayDlg dlg;
    dlg.DoModal();
    EXPECT_EQ(strTitle, "绕园排列");
    EXPECT_EQ(strRotate, "复制的同时旋转对象");
}

TEST_F(DialogExchange, UpDownStepsTheCountWhateverItsOwnRange)
{
    std::vector<CString> shown;
    m_driver.AnswerDialog([&](CWnd* pDlg) {
        StepSpin(pDlg, 1124, +1);
        shown.push_back(m_driver.GetItemText(pDlg, 1106));
        // Changes the text behind the dialog's back; the step gives the right result only if the
        // handler reads the field again.
        m_driver.SetItemText(pDlg, 1106, "1");
        StepSpin(pDlg, 1124, -1);
        shown.push_back(m_driver.GetItemText(pDlg, 1106));
        m_driver.SetItemText(pDlg, 1106, "100");
        StepSpin(pDlg, 1124, +1);
        StepSpin(pDlg, 1124, +1);
        shown.push_back(m_driver.GetItemText(pDlg, 1106));
        static_cast<CDialog*>(pDlg)->EndDialog(IDCANCEL);
    });
    CSampleArrayDlg dlg;
    dlg.DoModal();
    // 30 + 1 is 31; 1 - 1 is held at 1; 100 + 1 + 1 is 102, past the control's own upper limit of
    // 100.
    EXPECT_EQ(shown, (std::vector<CString>{"31", "1", "102"}));
}

TEST_F(DialogExchange, EnterPressesOkAndEscapeCancelsThroughTheDialogsOwnHandlers)
{
    m_driver.AnswerDialog([&](CWnd* pDlg) {
        EnterText(m_driver, pDlg, 1106, "7");
        // The key goes to the edit control and not to the dialog, so this also tests that Enter is
        // turned into OK on its way there.
        m_driver.PressKey(DialogItem(pDlg, 1106), VK_RETURN);
    });
    CSampleArrayDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nNum, 7);

    // Escape takes the same path and ends in IDCANCEL.
    m_driver.AnswerDialog([&](CWnd* pDlg) { m_driver.PressKey(DialogItem(pDlg, 1106), VK_ESCAPE); });
    CSampleArrayDlg cancelled;
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

TEST_F(DialogExchange, LaidOutFormKeepsControlsApartWithOkAndCancelAtTheBottomRight)
{
    CRect rcClient, rcOk, rcCancel, rcNum, rcSpin;
    std::vector<CRect> rects;
    m_driver.AnswerDialog([&](CWnd* pDlg) {
        pDlg->GetClientRect(&rcClient);
        auto place = [&](UINT nID) {
            CRect rc;
            DialogItem(pDlg, nID)->GetWindowRect(&rc);
            // Converted to client coordinates so that the places can be compared with rcClient and
            // with one another.
            pDlg->ScreenToClient(&rc);
            return rc;
        };
        rcOk = place(IDOK);
        rcCancel = place(IDCANCEL);
        rcNum = place(1106);
        rcSpin = place(1124);
        // Listed from top to bottom of the form. The order matters: rects.back() is the combo box,
        // and OK is expected below it. The up-down control is left out because its place is
        // checked separately.
        for (UINT nID : {1106u, 1084u, 1126u, 1046u, 1144u, 1147u, 1205u})
            rects.push_back(place(nID));
        static_cast<CDialog*>(pDlg)->EndDialog(IDCANCEL);
    });
    CSampleArrayDlg dlg;
    dlg.DoModal();
    EXPECT_LT(rcOk.right, rcCancel.left);
    EXPECT_GT(rcCancel.right, rcClient.right - 20);
    EXPECT_GT(rcOk.top, rects.back().bottom);
    // The up-down control sits on its buddy's right edge.
    EXPECT_EQ(rcSpin.left, rcNum.right);
    EXPECT_EQ(rcSpin.top, rcNum.top);
    // Starting j after i compares each pair once and never a rectangle with itself: 21 pairs for 7
    // controls. Rectangles that merely touch do not count as overlapping.
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
            CRect overlap;
            EXPECT_FALSE(overlap.IntersectRect(&rects[i], &rects[j])) << i << " " << j;
        }
}

} // namespace
