// In the running program: Characteristic opens the character sheet on the current settings;
// OK takes what changed into the settings and the bar, restyles the open text's selection,
// puts changed spacings into its line environment, and records no undo step.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaapp.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/text/textattribdlg.h"
#include "Dudoviza/text/textattribresources.h"
#include "Dudoviza/text/textsettings.h"
#include "Dudoviza/text/texttoolbar.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/propertysheet.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/programtest.h"
#include "tests/text/textcells.h"

#include <algorithm>
#include <functional>

namespace {

using programtest::ProgramTest;
namespace ui = platform::ui;

constexpr RECT kSheetTypesetRect{0, 0, TEXTITEM_TYPESETEXTENT, TEXTITEM_TYPESETEXTENT};

class CharacteristicInProgram : public ProgramTest {
protected:
    COrvantaView* ActiveView()
    {
        CMDIChildWnd* pChild = Frame() != nullptr ? Frame()->MDIGetActive() : nullptr;
        return pChild != nullptr ? dynamic_cast<COrvantaView*>(pChild->GetActiveView()) : nullptr;
    }
    CTextSettings& Settings() { return App().m_TextSettings; }

    CTextItem* AddText(COrvantaView* pView, const char* pszText, double y)
    {
        auto* pText = new CTextItem;
        pText->InitNewText(Settings());
        pText->m_nSelStart = pText->m_nSelEnd = pText->m_nCaret = 2;
        pText->InsertText(pszText);
        pText->Typeset(kSheetTypesetRect);
        pText->CalcTextExtent();
        pText->m_Matrix.SetMatrix(1, 0, 100, 0, 1, y);
        pText->InvalidateBounds();
        pView->AddNewItem(pText);
        return pText;
    }
    INT_PTR UndoRecords(COrvantaView* pView) { return pView->GetDocument()->GetUndoManager().m_UndoList.GetCount(); }
    // The value of the first command of a code in [a, b), or -1.
    static int CommandIn(const CTextItem& text, WORD code, int a, int b)
    {
        const Cells cells = GetCells(text);
        for (int i = std::max(a, 0); i < b && i < int(cells.size()); ++i)
            if (cells[size_t(i)].code == code)
                return cells[size_t(i)].value;
        return -1;
    }
    // Chooses Characteristic from the menu; act works on the sheet, which then ends with nButton.
    void RunCharacteristic(const std::function<void(CTextAttribDlg&, CWnd*)>& act, UINT nButton = IDOK)
    {
        Driver().AnswerDialog([&](CWnd* pSheet) {
            auto* pDlg = dynamic_cast<CTextAttribDlg*>(pSheet);
            ASSERT_NE(pDlg, nullptr);
            act(*pDlg, pSheet);
            Driver().ClickButton(pSheet, nButton);
        });
        ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_TEXT_CHARACTERISTIC));
        EXPECT_EQ(Driver().Unanswered(), 0);
    }
    // Large bold letters and a line spacing one step wider.
    void Restyle(CTextAttribDlg& sheet, CWnd* pSheet)
    {
        CWnd* p = &sheet.m_FontPage;
        ui::ChooseComboItem(p, IDC_TEXTATTR_NAMEDSIZE, 19); // 72 points
        ui::ClickButtonWithMouse(Driver(), p, IDC_TEXTATTR_BOLD);
        ui::ClickTab(Driver(), pSheet, AFX_IDC_TAB_CONTROL, 1);
        Driver().Pump();
        ui::StepSpin(&sheet.m_AttriPage, IDC_TEXTATTR_LINESPIN, +1);
    }
};

} // namespace

TEST_F(CharacteristicInProgram, RestylesTheOpenTextsSelectionWithoutAnUndoStep)
{
    ASSERT_TRUE(Start());
    COrvantaView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    CTextItem* pText = AddText(pView, "Hello World", 400);
    pView->m_TextEdit.m_bEditing = 1;
    pView->m_TextEdit.m_pTextItem = pText;
    pText->m_nSelStart = IndexOfChar(*pText, 'W');
    pText->m_nSelEnd = pText->m_nCaret = IndexOfChar(*pText, 'd') + 1;
    const CSize before = pText->GetTextSize();
    const LONG lineGapBefore = pText->m_LineEnv.m_nLineGap;
    const INT_PTR nUndo = UndoRecords(pView);

    RunCharacteristic([&](CTextAttribDlg& sheet, CWnd* pSheet) { Restyle(sheet, pSheet); });

    EXPECT_EQ(Settings().m_nXSize, 288);
    EXPECT_EQ(Settings().m_nYSize, 288);
    EXPECT_EQ(Settings().m_bBold, 1);
    EXPECT_EQ(Settings().m_nLineSpace, 10);
    // Only the selected word changed; the caret stays after it (the new spacing is set again
    // from a mark at the caret, which leaves no selection).
    EXPECT_EQ(VisibleText(*pText), "Hello World|~");
    const int w = IndexOfChar(*pText, 'W');
    EXPECT_EQ(CommandIn(*pText, TC_XSIZE, IndexOfChar(*pText, ' '), w), 288);
    EXPECT_NE(CommandIn(*pText, TC_WEIGHT, IndexOfChar(*pText, ' '), w), -1);
    EXPECT_EQ(CommandIn(*pText, TC_XSIZE, IndexOfChar(*pText, 'H'), IndexOfChar(*pText, 'o')), -1);
    // The line spacing went into the text's line environment.
    EXPECT_NE(lineGapBefore, 10);
    EXPECT_EQ(pText->m_LineEnv.m_nLineGap, 10);
    EXPECT_GT(pText->GetTextSize().cy, before.cy);
    EXPECT_EQ(UndoRecords(pView), nUndo);
    // The bar shows the new settings.
    CString strSize;
    Frame()->m_wndTextBar.m_wndSizeBox.GetWindowText(strSize);
    EXPECT_EQ(std::strtod(strSize, nullptr), 72.0);

    // The same values again change nothing more.
    const Cells cells = GetCells(*pText);
    RunCharacteristic([&](CTextAttribDlg&, CWnd*) {});
    EXPECT_EQ(GetCells(*pText), cells);
}

TEST_F(CharacteristicInProgram, WithoutAnOpenTextOnlyTheSettingsChange)
{
    ASSERT_TRUE(Start());
    COrvantaView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    CTextItem* pFirst = AddText(pView, "One", 400);
    CTextItem* pSecond = AddText(pView, "Two", 300);
    Driver().SendCommand(pView, ID_EDIT_SELECTALL);
    ASSERT_EQ(pView->GetCurrentDrawing()->m_SelectedList.GetCount(), 2);
    const Cells first = GetCells(*pFirst), second = GetCells(*pSecond);

    // Cancel keeps even the settings.
    RunCharacteristic([&](CTextAttribDlg& sheet, CWnd* pSheet) { Restyle(sheet, pSheet); }, IDCANCEL);
    EXPECT_EQ(Settings().m_nXSize, 42);
    EXPECT_EQ(Settings().m_bBold, 0);

    RunCharacteristic([&](CTextAttribDlg& sheet, CWnd* pSheet) { Restyle(sheet, pSheet); });
    EXPECT_EQ(Settings().m_nXSize, 288);
    EXPECT_EQ(Settings().m_bBold, 1);
    EXPECT_EQ(GetCells(*pFirst), first);
    EXPECT_EQ(GetCells(*pSecond), second);
    // A new text starts from them.
    CTextItem* pNew = AddText(pView, "Three", 200);
    EXPECT_EQ(CommandIn(*pNew, TC_XSIZE, 0, pNew->m_nTextLen), 288);
    EXPECT_EQ(pNew->m_LineEnv.m_nLineGap, 10);
}
