// The window side of the library general: the colour dialog returns whole colour records,
// and the editable list control edits cells in place with its parent able to refuse.
// Both write a picture of themselves under the build folder for a look by eye.
#include "outside/generalui/colordlg.h"
#include "outside/generalui/listctrlex.h"
#include "platform/core/stringtable.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace platform::ui;

// Builds a complete record the way the tests need it: the tint is always 100, and the cached
// screen colour is worked out last, once the name, model and all four components are in place.
COLORSTRUCT Named(const char* pszName, SHORT nModel, SHORT a, SHORT b, SHORT c, SHORT d)
{
    COLORSTRUCT color;
    std::memset(color.szName, 0, sizeof(color.szName));
    // At most size - 1 characters are copied, so the zero left in the last byte ends even a name
    // that is too long.
    std::strncpy(color.szName, pszName, sizeof(color.szName) - 1);
    color.nModel = nModel;
    color.nTint = 100;
    color.nValue[0] = a;
    color.nValue[1] = b;
    color.nValue[2] = c;
    color.nValue[3] = d;
    color.crCached = GetColorRGB(&color);
    return color;
}

// English is set because one test compares the text of a message word for word, and TearDown gives
// the language back to the locale. The list order matters too: Gold is at index 2 and is also the
// tail.
class GeneralColorDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetLanguage(platform::Language::English);
        m_list.AddTail(Named("Red", COLOR_MODEL_RGB, 255, 0, 0, 0));
        m_list.AddTail(Named("Spot", COLOR_MODEL_SEPARATION, 0, 128, 255, 0));
        m_list.AddTail(Named("Gold", COLOR_MODEL_CMYK, 0, 40, 200, 30));
    }
    void TearDown() override { platform::UseLocaleLanguage(); }

    CTestDriver m_driver;
    CColorList m_list;
};

TEST_F(GeneralColorDialog, UntouchedColourComesBackWholeAndCancelLeavesIt)
{
    // This shares the name "Spot" with a list entry but has components 0, 0, 0, 255 instead of 0,
    // 128, 255, 0. A dialog that swapped in the list's record by name would fail the byte
    // comparison.
    const COLORSTRUCT start = Named("Spot", COLOR_MODEL_SEPARATION, 0, 0, 0, 255);
    // The answer has to be queued before DoModal, which does not return until the dialog has
    // ended.
    m_driver.AnswerDialog(IDOK);
    CTeskColorDlg dlg(&m_list, &start);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    COLORSTRUCT out;
    dlg.GetColor(&out);
    EXPECT_EQ(std::memcmp(out.GetData(), start.GetData(), COLOR_DESCRIPTION_SIZE), 0);

    m_driver.AnswerDialog([&](CWnd* pDlg) {
        m_driver.ClickButton(pDlg, 2611);
        static_cast<CDialog*>(pDlg)->EndDialog(IDCANCEL);
    });
    CTeskColorDlg cancelled(&m_list, &start);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

TEST_F(GeneralColorDialog, EditedComponentsAndAPickedSwatchGiveTheirRecords)
{
    const COLORSTRUCT start = Named("", COLOR_MODEL_RGB, 10, 20, 30, 0);
    m_driver.AnswerDialog([&](CWnd* pDlg) {
        // From 10, 20, 30 the typed text makes the first component 200 and one spin step makes the
        // second 21. The third is left alone, so the result is 200, 21, 30 and the cached colour
        // must follow it.
        EnterText(m_driver, pDlg, 2621, "200");
        StepSpin(pDlg, 2642, +1);
        EnterText(m_driver, pDlg, 2650, "Mine");
        ClickButtonWithMouse(m_driver, pDlg, IDOK);
    });
    CTeskColorDlg dlg(&m_list, &start);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    COLORSTRUCT out;
    dlg.GetColor(&out);
    EXPECT_STREQ(out.szName, "Mine");
    EXPECT_EQ(out.nModel, COLOR_MODEL_RGB);
    EXPECT_EQ(out.nValue[0], 200);
    EXPECT_EQ(out.nValue[1], 21);
    EXPECT_EQ(out.nValue[2], 30);
    EXPECT_EQ(out.GetCachedRGB(), RGB(200, 21, 30));

    // A swatch gives the list's record as it is; CMYK shows four components.
    bool bFourthShown = false;
    m_driver.AnswerDialog([&](CWnd* pDlg) {
        auto* pSwatches = DialogItem(pDlg, 2610);
        // Swatch indices start at 0, so 2 is Gold, the CMYK record at the tail of the list that
        // the result is compared with below.
        const CRect rc = static_cast<CColorSwatches*>(pSwatches)->SwatchRect(2);
        m_driver.Click(pSwatches, rc.CenterPoint());
        // The visibility is read while the dialog is still open and kept for the check after
        // DoModal.
        bFourthShown = IsItemVisible(pDlg, 2624) != FALSE;
        m_driver.SavePng(pDlg, "colordlg.png");
        ClickButtonWithMouse(m_driver, pDlg, IDOK);
    });
    CTeskColorDlg picked(&m_list, &start);
    ASSERT_EQ(picked.DoModal(), IDOK);
    picked.GetColor(&out);
    EXPECT_EQ(std::memcmp(out.GetData(), m_list.GetTail().GetData(), COLOR_DESCRIPTION_SIZE), 0);
    EXPECT_TRUE(bFourthShown);
}

TEST_F(GeneralColorDialog, ComponentOutOfRangeIsRefused)
{
    const COLORSTRUCT start = Named("", COLOR_MODEL_CMYK, 0, 0, 0, 255);
    m_driver.AnswerDialog([&](CWnd* pDlg) {
        // 300 is above the upper limit of 255, so OK has to be refused. The answer for the message
        // box is queued before the click, because the box comes up while the click is being
        // handled.
        m_driver.SetItemText(pDlg, 2622, "300");
        m_driver.AnswerMessageBox(IDOK);
        m_driver.ClickButton(pDlg, IDOK);
        // The refused OK leaves the dialog running, so the script must end it itself. Getting
        // IDCANCEL from DoModal shows that the OK click did not close it.
        static_cast<CDialog*>(pDlg)->EndDialog(IDCANCEL);
    });
    CTeskColorDlg dlg(&m_list, &start);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Entry 0 is the dialog itself and entry 1 the message box shown over it.
    ASSERT_EQ(m_driver.Transcript().size(), 2u);
    EXPECT_EQ(m_driver.Transcript()[1].strText, "Please enter an integer between 0 and 255.");
}

// A parent that records the list's messages and refuses texts that start with '!'.
class CListParent : public CWnd {
public:
    std::vector<std::pair<UINT, CString>> log;
    // The wParam carries a pointer to the LVITEM with row, column and new text. The edit is logged
    // before it is judged, so a refused one appears as well, for example "0,0,!no". Returning 1
    // refuses the text and 0 accepts it.
    LRESULT OnEndEdit(WPARAM wParam, LPARAM)
    {
        const auto* pItem = reinterpret_cast<const LVITEM*>(wParam);
        CString str;
        str.Format("%d,%d,%s", pItem->iItem, pItem->iSubItem, pItem->pszText);
        log.emplace_back(WM_LISTEX_ENDEDIT, str);
        return pItem->pszText[0] == '!' ? 1 : 0;
    }
    // Serves three messages whose wParam is a row. The id is taken from the message being handled,
    // which lets the log tell select, add and delete apart.
    LRESULT OnRow(WPARAM wParam, LPARAM)
    {
        CString str;
        str.Format("%d", static_cast<int>(wParam));
        log.emplace_back(static_cast<UINT>(GetCurrentMessage()->message), str);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListParent, CWnd)
    ON_MESSAGE(WM_LISTEX_ENDEDIT, OnEndEdit)
    ON_MESSAGE(WM_LISTEX_SELECT, OnRow)
    ON_MESSAGE(WM_LISTEX_ADDROW, OnRow)
    ON_MESSAGE(WM_LISTEX_DELETEROW, OnRow)
END_MESSAGE_MAP()

TEST(GeneralListCtrlEx, CellEditsReachTheParentWhichMayRefuse)
{
    CTestDriver driver;
    CListParent parent;
    ASSERT_TRUE(driver.CreateTopLevel(&parent, CRect(0, 0, 320, 200)));
    CListCtrlEx list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, CRect(10, 10, 310, 190), &parent, 100));
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 120);
    list.InsertColumn(1, "Width", LVCFMT_RIGHT, 80);
    for (int i = 0; i < 3; ++i) {
        CString str;
        str.Format("Line %d", i + 1);
        list.InsertItem(i, str);
        str.Format("%d.0", i + 1);
        list.SetItemText(i, 1, str);
    }
    driver.Pump();

    CRect rc;
    list.GetSubItemRect(1, 1, LVIR_LABEL, rc);
    // The single click selects row 1 and gives the first log entry; the double click then opens
    // the editor on the cell.
    driver.Click(&list, rc.CenterPoint());
    driver.LButtonDblClk(&list, rc.CenterPoint());
    ASSERT_TRUE(list.IsEditing());
    // No window is named here, so the keys go to the open cell editor and not to the list.
    driver.TypeText(nullptr, "2.5");
    driver.Pump();
    driver.SavePng(&parent, "listctrlex.png");
    driver.PressKey(nullptr, VK_RETURN);
    EXPECT_FALSE(list.IsEditing());
    EXPECT_EQ(list.GetItemText(1, 1), "2.5");

    ASSERT_TRUE(list.EditCell(0, 0));
    driver.TypeText(nullptr, "!no");
    driver.PressKey(nullptr, VK_RETURN);
    EXPECT_EQ(list.GetItemText(0, 0), "Line 1");

    ASSERT_TRUE(list.EditCell(2, 0));
    driver.TypeText(nullptr, "dropped");
    driver.PressKey(nullptr, VK_ESCAPE);
    EXPECT_EQ(list.GetItemText(2, 0), "Line 3");

    // The row keys belong to the list itself, so it takes the focus back after the last cell
    // editor.
    list.SetFocus();
    driver.PressKey(&list, VK_INSERT);
    driver.PressKey(&list, VK_DELETE);
    // The order counts as well as the content. The edit left with Escape has no entry, since the
    // parent is not asked about it. With row 1 selected, Insert reports row 2, the place after it,
    // and Delete reports row 1.
    const std::vector<std::pair<UINT, CString>> expected = {
        {WM_LISTEX_SELECT, "1"}, {WM_LISTEX_ENDEDIT, "1,1,2.5"}, {WM_LISTEX_ENDEDIT, "0,0,!no"},
        {WM_LISTEX_ADDROW, "2"}, {WM_LISTEX_DELETEROW, "1"}};
    EXPECT_EQ(parent.log, expected);
    EXPECT_EQ(list.GetItemCount(), 3);
}

} // namespace
