// The multi-line edit: its lines and byte positions as the program reads them ("\r\n" line
// ends), scrolling by lines, and Enter, which is the edit's only with ES_WANTRETURN.
#include "platform/ui/dialog.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/edit.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform::ui;

// Runs a multi-line edit in two settings. The fixture puts a bare edit on a top-level window, and
// two tests set its text and read lines, selection and scroll position back. The third test leaves
// that edit alone and builds modeless dialogs from the templates registered in SetUp, typing into
// their edit through the test driver.
constexpr UINT IDC_TABLE = 1401;
constexpr UINT IDD_TABLE_WANTRETURN = 9171;
constexpr UINT IDD_TABLE_PLAIN = 9172;

const DLGITEMDEF kWantReturnItems[] = {
    {.nID = IDC_TABLE, .kind = DlgItemKind::Edit, .dwStyle = ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK", .pszChinese = "确定"},
};
// Differs from the list above only in lacking ES_WANTRETURN, so a different outcome for Enter can
// come only from that style.
const DLGITEMDEF kPlainItems[] = {
    {.nID = IDC_TABLE, .kind = DlgItemKind::Edit, .dwStyle = ES_MULTILINE | ES_AUTOVSCROLL},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK", .pszChinese = "确定"},
};
const DLGTEMPLATEDEF kTables[] = {
    {.nID = IDD_TABLE_WANTRETURN, .pszEnglish = "Table", .pszChinese = "表", .pItems = kWantReturnItems,
     .nItems = std::size(kWantReturnItems)},
    {.nID = IDD_TABLE_PLAIN, .pszEnglish = "Table", .pszChinese = "表", .pItems = kPlainItems,
     .nItems = std::size(kPlainItems)},
};

class CTableDialog : public CDialog {
public:
    int m_nOK = 0;

protected:
    // The base OnOK is not called, so the dialog stays open after Enter and the test can go on
    // typing.
    void OnOK() override { ++m_nOK; }
};

class MultiLineEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterDialogTemplates(kTables);
        ASSERT_TRUE(m_driver.CreateTopLevel(&m_parent, CRect(0, 0, 300, 200)));
        ASSERT_TRUE(m_edit.Create(WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL,
                                  CRect(10, 10, 200, 80), &m_parent, IDC_TABLE));
    }
    // nMax must not exceed the 64 bytes of sz. The string is built from the returned count because
    // GetLine need not write a terminator.
    std::string Line(int nLine, int nMax = 64)
    {
        char sz[64] = "";
        const int n = m_edit.GetLine(nLine, sz, nMax);
        return std::string(sz, static_cast<size_t>(n));
    }
    // Declared first, so the driver is constructed before the windows and destroyed after them.
    CTestDriver m_driver;
    CWnd m_parent;
    CEdit m_edit;
};

TEST_F(MultiLineEdit, LinesAndPositionsAreBytesOfTheTextWithWindowsLineEnds)
{
    m_edit.SetWindowText("x = 1\r\n半径 2\r\n\r\nend");
    CString strText;
    m_edit.GetWindowText(strText);
    EXPECT_EQ(strText, "x = 1\r\n半径 2\r\n\r\nend");
    EXPECT_EQ(m_edit.GetWindowTextLength(), 22);
    EXPECT_EQ(m_edit.GetLineCount(), 4);

    const struct {
        int nLine, nIndex, nLength;
        std::string text;
    } lines[] = {{0, 0, 5, "x = 1"}, {1, 7, 8, "半径 2"}, {2, 17, 0, ""}, {3, 19, 3, "end"}};
    for (const auto& l : lines) {
        EXPECT_EQ(m_edit.LineIndex(l.nLine), l.nIndex) << l.nLine;
        EXPECT_EQ(m_edit.LineLength(l.nIndex), l.nLength) << l.nLine;
        EXPECT_EQ(m_edit.LineFromChar(l.nIndex + l.nLength), l.nLine) << l.nLine;
        EXPECT_EQ(Line(l.nLine), l.text) << l.nLine;
    }
    EXPECT_EQ(m_edit.LineIndex(4), -1);
    EXPECT_EQ(Line(4), "");
    // A buffer shorter than the line gets what fits, without a terminator.
    EXPECT_EQ(Line(3, 2), "en");

    // The selection in bytes across a line end; the caret's line for -1.
    m_edit.SetSel(10, 20);
    int nStart = -1, nEnd = -1;
    m_edit.GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 10);
    EXPECT_EQ(nEnd, 20);
    EXPECT_EQ(m_edit.LineFromChar(-1), 1);
    EXPECT_EQ(m_edit.LineIndex(-1), 7);
    // Byte 10 follows the first Chinese character (7 + 3) and byte 20 follows the "e" of "end", so
    // that character and "nd" survive around the new text.
    m_edit.ReplaceSel("3\r\nnew");
    m_edit.GetWindowText(strText);
    EXPECT_EQ(strText, "x = 1\r\n半3\r\nnewnd");
    EXPECT_EQ(m_edit.GetLineCount(), 3);
}

TEST_F(MultiLineEdit, ScrollsByLines)
{
    CString strText;
    for (int i = 0; i < 40; ++i)
        strText += "row\r\n";
    m_edit.SetWindowText(strText);
    EXPECT_EQ(m_edit.GetFirstVisibleLine(), 0);
    m_edit.LineScroll(5);
    EXPECT_EQ(m_edit.GetFirstVisibleLine(), 5);
    m_edit.LineScroll(-2);
    EXPECT_EQ(m_edit.GetFirstVisibleLine(), 3);
    // Moving the caret to the end and asking for it brings the last lines into view.
    m_edit.SetSel(strText.GetLength(), strText.GetLength());
    m_edit.SendMessage(EM_SCROLLCARET);
    // The text has 41 lines, the last one empty. The loose bound avoids depending on the font's
    // height.
    EXPECT_GT(m_edit.GetFirstVisibleLine(), 20);
}

TEST_F(MultiLineEdit, EnterStartsALineOnlyWithWantReturn)
{
    for (const UINT nIDD : {IDD_TABLE_WANTRETURN, IDD_TABLE_PLAIN}) {
        CTableDialog dlg;
        ASSERT_TRUE(dlg.Create(nIDD, &m_parent));
        dlg.ShowWindow(SW_SHOW);
        CWnd* pEdit = dlg.GetDlgItem(IDC_TABLE);
        pEdit->SetFocus();
        m_driver.TypeText(pEdit, "ab");
        m_driver.PressKey(pEdit, VK_RETURN);
        // The "c" shows where Enter left the caret: on a new line, or still behind "ab".
        m_driver.TypeText(pEdit, "c");
        CString strText;
        pEdit->GetWindowText(strText);
        const bool bWantReturn = nIDD == IDD_TABLE_WANTRETURN;
        EXPECT_EQ(strText, bWantReturn ? "ab\r\nc" : "abc") << nIDD;
        EXPECT_EQ(dlg.m_nOK, bWantReturn ? 0 : 1) << nIDD;
        dlg.DestroyWindow();
    }
}

} // namespace
