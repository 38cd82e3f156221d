// In the running program: the text bar on the main frame, its boxes over their separators
// while it lies horizontally and hidden while it stands vertically, and the text attribute
// commands it sends to the view, over the open text's selection or whole selected texts.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/frame/childframe.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaapp.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/text/textsettings.h"
#include "Dudoviza/text/texttoolbar.h"
#include "platform/gdi/fontcatalog.h"
#include "platform/ui/dockbar.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/testing/bardriver.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/programtest.h"
#include "tests/text/textcells.h"

#include <QImage>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

using programtest::ProgramTest;
namespace ui = platform::ui;

constexpr RECT kTypesetRect{0, 0, TEXTITEM_TYPESETEXTENT, TEXTITEM_TYPESETEXTENT};

class TextBarInProgram : public ProgramTest {
protected:
    COrvantaView* ActiveView()
    {
        CMDIChildWnd* pChild = Frame() != nullptr ? Frame()->MDIGetActive() : nullptr;
        return pChild != nullptr ? dynamic_cast<COrvantaView*>(pChild->GetActiveView()) : nullptr;
    }
    CTextToolBar& Bar() { return Frame()->m_wndTextBar; }
    CTextSettings& Settings() { return App().m_TextSettings; }

    // A typeset text of the current settings in the drawing.
    CTextItem* AddText(COrvantaView* pView, const char* pszText)
    {
        auto* pText = new CTextItem;
        pText->InitNewText(Settings());
        pText->m_nSelStart = pText->m_nSelEnd = pText->m_nCaret = 2; // before the paragraph end
        pText->InsertText(pszText);
        pText->Typeset(kTypesetRect);
        pText->CalcTextExtent();
        pText->m_Matrix.SetMatrix(1, 0, 100, 0, 1, 400);
        pText->InvalidateBounds();
        pView->AddNewItem(pText);
        return pText;
    }
    void OpenText(COrvantaView* pView, CTextItem* pText)
    {
        pView->m_TextEdit.m_bEditing = 1;
        pView->m_TextEdit.m_pTextItem = pText;
    }
    void CloseText(COrvantaView* pView)
    {
        pView->m_TextEdit.m_bEditing = 0;
        pView->m_TextEdit.m_pTextItem = nullptr;
    }
    // Selects from the first character ch1 up to the first character ch2 (caret there).
    void Select(CTextItem* pText, char ch1, char ch2)
    {
        pText->m_nSelStart = IndexOfChar(*pText, BYTE(ch1));
        pText->m_nSelEnd = pText->m_nCaret = IndexOfChar(*pText, BYTE(ch2));
    }
    // The value of the first command of a code inside [a, b), or -1.
    static int CommandIn(const CTextItem& text, WORD code, int a, int b)
    {
        const Cells cells = GetCells(text);
        for (int i = std::max(a, 0); i < b && i < int(cells.size()); ++i)
            if (cells[size_t(i)].code == code)
                return cells[size_t(i)].value;
        return -1;
    }
    CString SizeText()
    {
        CString str;
        Bar().m_wndSizeBox.GetWindowText(str);
        return str;
    }
    int SizeEntry(const char* pszSize) { return Bar().m_wndSizeBox.FindStringExact(-1, pszSize); }
    void DockAt(UINT nDockBar)
    {
        Frame()->DockControlBar(&Bar(), nDockBar);
        Frame()->RecalcLayout();
        Driver().Pump();
    }
};

TEST_F(TextBarInProgram, TheBarListsTheInstalledFontsAndTheSizes)
{
    ASSERT_TRUE(Start());
    CTextToolBar& bar = Bar();
    ASSERT_NE(bar.GetSafeHwnd(), nullptr);
    // Making the bar hid the built-in tables: the box lists enumerated and GB2312 fonts.
    EXPECT_EQ(CTextDefStyle::m_nChineseStyles, 0);
    EXPECT_EQ(CTextDefStyle::m_nLatinLibStyles, 0);
    EXPECT_EQ(bar.m_wndFontBox.GetCount(), CTextDefStyle::m_nFontStyles + CTextDefStyle::m_nGBStyles);
    // The default face, Arial, shows as its installed stand-in.
    const int nSel = bar.m_wndFontBox.GetCurSel();
    ASSERT_GE(nSel, 0) << "the font box starts blank";
    CString strFont;
    bar.m_wndFontBox.GetLBText(nSel, strFont);
    auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return text;
    };
    const std::string standIn = lower(std::string(MapFaceName("Arial")));
    EXPECT_EQ(lower(std::string(strFont)).substr(0, standIn.size()), standIn);
    EXPECT_EQ(bar.m_wndSizeBox.GetCount(), 16);
    EXPECT_EQ(SizeText(), "10.5");
    for (UINT nID : {ID_TEXT_BOLD, ID_TEXT_ITALIC, ID_TEXT_SUPERSCRIPT, ID_TEXT_SUBSCRIPT})
        EXPECT_NE(bar.GetButtonStyle(bar.CommandToIndex(nID)) & TBBS_CHECKBOX, 0u) << nID;
    // The font box at its separator's left edge; the size box 8 pixels right of its own.
    CRect rcFontPlace, rcSizePlace, rcFont, rcSize;
    bar.GetItemRect(0, &rcFontPlace);
    bar.GetItemRect(2, &rcSizePlace);
    EXPECT_EQ(rcFontPlace.Width(), 175);
    EXPECT_EQ(rcSizePlace.Width(), 75);
    bar.m_wndFontBox.GetWindowRect(&rcFont);
    bar.m_wndSizeBox.GetWindowRect(&rcSize);
    bar.ScreenToClient(&rcFont);
    bar.ScreenToClient(&rcSize);
    EXPECT_EQ(rcFont.left, rcFontPlace.left);
    EXPECT_EQ(rcSize.left, rcSizePlace.left + 8);
    EXPECT_TRUE(bar.m_wndFontBox.IsWindowVisible());
}

TEST_F(TextBarInProgram, DockedVerticallyTheBoxesGiveWayToButtons)
{
    ASSERT_TRUE(Start());
    CTextToolBar& bar = Bar();
    ui::CBarDriver bars(Driver());
    EXPECT_TRUE(Driver().SavePng(&bar, "textbar_horizontal.png"));
    DockAt(AFX_IDW_DOCKBAR_LEFT);
    EXPECT_TRUE(bar.IsVertical());
    EXPECT_FALSE(bar.m_wndFontBox.IsWindowVisible());
    EXPECT_FALSE(bar.m_wndSizeBox.IsWindowVisible());
    EXPECT_EQ(bar.GetItemID(0), ID_TEXTBAR_FIND);
    EXPECT_EQ(bar.GetItemID(2), ID_TEXTBAR_SIZEPLACE);
    bars.IdleUpdate();
    EXPECT_FALSE(bars.IsButtonEnabled(&bar, ID_TEXTBAR_FIND));
    EXPECT_FALSE(bars.IsButtonEnabled(&bar, ID_TEXTBAR_SIZEPLACE));
    CRect rcBar;
    bar.GetWindowRect(&rcBar);
    EXPECT_GT(rcBar.Height(), rcBar.Width());
    EXPECT_TRUE(Driver().SavePng(&bar, "textbar_vertical.png"));
    DockAt(AFX_IDW_DOCKBAR_TOP);
    EXPECT_FALSE(bar.IsVertical());
    EXPECT_TRUE(bar.m_wndFontBox.IsWindowVisible());
    EXPECT_TRUE(bar.m_wndSizeBox.IsWindowVisible());
    EXPECT_EQ(bar.GetItemID(0), IDC_TEXTBAR_FONTNAME);
}

TEST_F(TextBarInProgram, TheBarShowsTheSettings)
{
    ASSERT_TRUE(Start());
    CTextSettings s;
    struct SizeCase {
        int nSize;
        const char* pszShown;
    };
    for (const SizeCase& c : {SizeCase{42, "10.50"}, SizeCase{40, "10"}, SizeCase{5, "1.25"}}) {
        s.m_nXSize = c.nSize;
        UpdateTextToolBar(s, &Bar());
        EXPECT_EQ(SizeText(), c.pszShown);
    }
    ui::CBarDriver bars(Driver());
    s.m_bBold = 1;
    s.m_nScript = kScriptSub;
    UpdateTextToolBar(s, &Bar());
    EXPECT_TRUE(bars.IsButtonChecked(&Bar(), ID_TEXT_BOLD));
    EXPECT_FALSE(bars.IsButtonChecked(&Bar(), ID_TEXT_ITALIC));
    EXPECT_TRUE(bars.IsButtonChecked(&Bar(), ID_TEXT_SUBSCRIPT));
    // A position the buttons cannot show leaves them as they are.
    s.m_nScript = 7;
    UpdateTextToolBar(s, &Bar());
    EXPECT_TRUE(bars.IsButtonChecked(&Bar(), ID_TEXT_SUBSCRIPT));
    EXPECT_FALSE(bars.IsButtonChecked(&Bar(), ID_TEXT_SUPERSCRIPT));
}

TEST_F(TextBarInProgram, TheSizeBoxSetsTheSizeInQuarterPoints)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(ActiveView(), nullptr);
    ui::ChooseComboItem(&Bar(), IDC_TEXTBAR_FONTSIZE, SizeEntry("8"));
    EXPECT_EQ(Settings().m_nXSize, 32);
    EXPECT_EQ(Settings().m_nYSize, 32);
    ui::ChooseComboItem(&Bar(), IDC_TEXTBAR_FONTSIZE, SizeEntry("72"));
    EXPECT_EQ(Settings().m_nXSize, 288);
    // Typed sizes: the smallest is one point; text that is no number changes nothing.
    Bar().m_wndSizeBox.SetWindowText("");
    ui::EnterText(Driver(), &Bar(), IDC_TEXTBAR_FONTSIZE, "0.5");
    EXPECT_EQ(Settings().m_nXSize, 4);
    EXPECT_EQ(Settings().m_nYSize, 4);
    EXPECT_EQ(SizeText(), "1.0");
    Bar().m_wndSizeBox.SetWindowText("");
    ui::EnterText(Driver(), &Bar(), IDC_TEXTBAR_FONTSIZE, "abc");
    EXPECT_EQ(Settings().m_nXSize, 4);
    Bar().m_wndSizeBox.SetWindowText("");
    ui::EnterText(Driver(), &Bar(), IDC_TEXTBAR_FONTSIZE, "13.3");
    EXPECT_EQ(Settings().m_nXSize, 53);
}

TEST_F(TextBarInProgram, TheBarRestylesTheSelectedCharactersAndFollowsTheCaret)
{
    ASSERT_TRUE(Start());
    COrvantaView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    ui::CBarDriver bars(Driver());
    CTextItem* pText = AddText(pView, "Hello World");
    OpenText(pView, pText);
    const CSize before = pText->GetTextSize();
    const INT_PTR nUndoRecords = pView->GetDocument()->GetUndoManager().m_UndoList.GetCount();

    Select(pText, 'l', ' ');
    ui::ChooseComboItem(&Bar(), IDC_TEXTBAR_FONTSIZE, SizeEntry("24"));
    EXPECT_EQ(Settings().m_nXSize, 96);
    // The characters grew and stay selected.
    EXPECT_EQ(VisibleText(*pText), "He^llo| World~");
    EXPECT_EQ(CommandIn(*pText, TC_XSIZE, 0, IndexOfChar(*pText, 'l')), 96);
    EXPECT_GT(pText->GetTextSize().cy, before.cy);
    bars.ClickButton(&Bar(), ID_TEXT_BOLD);
    EXPECT_EQ(Settings().m_bBold, 1);
    EXPECT_EQ(VisibleText(*pText), "He^llo| World~");
    EXPECT_NE(CommandIn(*pText, TC_WEIGHT, 0, IndexOfChar(*pText, 'l')), -1);
    // No undo step for attributes.
    EXPECT_EQ(pView->GetDocument()->GetUndoManager().m_UndoList.GetCount(), nUndoRecords);

    // The caret in the plain text: the bar shows 10.5 points, not bold.
    pText->m_nSelStart = pText->m_nSelEnd = pText->m_nCaret = IndexOfChar(*pText, 'W') + 1;
    pView->SyncTextAttribs(pText);
    EXPECT_EQ(Settings().m_nXSize, 42);
    EXPECT_EQ(Settings().m_bBold, 0);
    EXPECT_EQ(SizeText(), "10.50");
    EXPECT_FALSE(bars.IsButtonChecked(&Bar(), ID_TEXT_BOLD));
    // Back in the restyled characters.
    pText->m_nSelStart = pText->m_nSelEnd = pText->m_nCaret = IndexOfChar(*pText, 'o');
    pView->SyncTextAttribs(pText);
    EXPECT_EQ(SizeText(), "24");
    EXPECT_TRUE(bars.IsButtonChecked(&Bar(), ID_TEXT_BOLD));

    // With only a caret Italic changes the setting alone.
    const Cells cells = GetCells(*pText);
    bars.ClickButton(&Bar(), ID_TEXT_ITALIC);
    EXPECT_EQ(Settings().m_bItalic, 1);
    EXPECT_EQ(GetCells(*pText), cells);

    // Superscript while Subscript is down releases it.
    bars.ClickButton(&Bar(), ID_TEXT_SUBSCRIPT);
    EXPECT_EQ(Settings().m_nScript, kScriptSub);
    bars.ClickButton(&Bar(), ID_TEXT_SUPERSCRIPT);
    EXPECT_EQ(Settings().m_nScript, kScriptSuper);
    EXPECT_FALSE(bars.IsButtonChecked(&Bar(), ID_TEXT_SUBSCRIPT));
    CloseText(pView);
}

TEST_F(TextBarInProgram, WithoutAnOpenTextTheBoxesRestyleEverySelectedText)
{
    ASSERT_TRUE(Start());
    COrvantaView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    CTextItem* pFirst = AddText(pView, "one");
    CTextItem* pSecond = AddText(pView, "two");
    Driver().SendCommand(pView, ID_EDIT_SELECTALL);
    ASSERT_EQ(pView->GetCurrentDrawing()->m_SelectedList.GetCount(), 2);
    ASSERT_GT(CTextDefStyle::m_nFontStyles, 1);
    // The second Latin font of the box.
    CString strFont;
    Bar().m_wndFontBox.GetLBText(1, strFont);
    ui::ChooseComboItem(&Bar(), IDC_TEXTBAR_FONTNAME, 1);
    EXPECT_EQ(Settings().m_strLatinFont, strFont);
    for (CTextItem* pText : {pFirst, pSecond}) {
        pText->m_nSelStart = pText->m_nSelEnd = pText->m_nCaret = IndexOfChar(*pText, 'o') + 1;
        CTextSettings s;
        pText->SyncAttribsFromCaret(s, nullptr);
        EXPECT_EQ(s.m_strLatinFont, strFont);
    }
    // The bold button only changes the setting without an open text.
    const Cells cells = GetCells(*pFirst);
    ui::CBarDriver(Driver()).ClickButton(&Bar(), ID_TEXT_BOLD);
    EXPECT_EQ(GetCells(*pFirst), cells);
}

} // namespace
