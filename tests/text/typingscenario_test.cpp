// Typing in the running program: the text tool pressed on empty paper, Latin typed and Chinese
// committed by the input method, the keys that edit, the mouse that selects, and the Edit
// menu and Fill on the open text.
#include "tests/text/textcells.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undokinds.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "outside/general/colorstruct.h"
#include "platform/core/globalmem.h"
#include "platform/core/textcodec.h"
#include "platform/ui/caret.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/mdichildwnd.h"
#include "tests/items/itemtest.h"
#include "tests/shell/programtest.h"
#include "tests/support/assertwatch.h"
#include "textengine/include/envcommands.h"

#include <cstring>
#include <functional>
#include <string>
#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using programtest::ProgramTest;

constexpr WORD kBlackCM = 0x0000;
constexpr WORD kBlackYK = 0x00FF;
// The colour words a text made by Paste takes, as an imported text file's text does.
constexpr WORD kPastedCM = 255;
constexpr WORD kPastedYK = 255;
// A point just right of a caret and below its line's top, in engine units (1/742 inch).
constexpr int kInsideCaret = 10;
constexpr int kBelowLineTop = 100;
// 48 points, in quarter points.
constexpr int kLargeSize = 192;

std::string ClipboardText()
{
    std::string text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE hMem = GetClipboardData(CF_TEXT)) {
        if (const auto* p = static_cast<const char*>(GlobalLock(hMem))) {
            text.assign(p, strnlen(p, GlobalSize(hMem)));
            GlobalUnlock(hMem);
        }
    }
    CloseClipboard();
    return text;
}

// The text as the user reads it (UTF-8), paragraphs ended by '\n', the last one not.
std::string Utf8Text(const CTextItem& item)
{
    std::string gbk;
    CLockedCells cells(item.m_hText);
    for (int i = 0; cells && i < item.m_nTextLen; ++i) {
        if (item.IsParagraphEnd(cells.Get(), i)) {
            gbk += '\n';
        } else if (item.IsCharCell(cells.Get(), i)) {
            const WORD v = cells[i].value;
            if (v > 0xFF)
                gbk += char(v >> 8);
            gbk += char(v & 0xFF);
        }
    }
    if (!gbk.empty() && gbk.back() == '\n')
        gbk.pop_back();
    return platform::Utf8FromGb18030(gbk);
}

class TypingScenario : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(Start());
        CMDIChildWnd* pChild = Frame() != nullptr ? Frame()->MDIGetActive() : nullptr;
        m_pView = pChild != nullptr ? dynamic_cast<COrvantaView*>(pChild->GetActiveView()) : nullptr;
        ASSERT_NE(m_pView, nullptr);
        ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_TOOL_TEXT));
        ASSERT_EQ(CDrawTool::s_nCurrentShape, kShapeText);
    }
    void TearDown() override
    {
        // The clipboard's last block would outlive the test.
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
        CDrawTool::s_nCurrentShape = kShapeSelect;
        ProgramTest::TearDown();
    }

    std::vector<CTextItem*> Texts() const
    {
        std::vector<CTextItem*> texts;
        for (CLayer* pLayer : m_pView->GetCurrentDrawing()->m_LayerList)
            for (const CGExtItem& link : pLayer->m_Graphes.m_ItemList)
                if (auto* pText = dynamic_cast<CTextItem*>(link.m_pItem))
                    texts.push_back(pText);
        return texts;
    }
    CUndoManager& Undo() const { return m_pView->GetDocument()->GetUndoManager(); }
    int UndoCount() const { return int(Undo().m_UndoList.GetCount()); }
    int LastUndoKind() const { return Undo().m_UndoList.GetTail()->m_nKind; }
    BOOL Command(UINT nID) { return Driver().ChooseMenuCommand(Frame(), nID); }
    // Where the caret stands before character cell i of the text, in client pixels (inside
    // the line, just right of the caret).
    CPoint ClientOfCell(const CTextItem& item, int i) const
    {
        CLockedCells cells(item.m_hText);
        const int x = item.GetCaretX(cells.Get(), i) + kInsideCaret;
        const int y = item.GetCaretTop(cells.Get(), i) + kBelowLineTop;
        return m_pView->DocToClient(item.TextToDoc(x, y));
    }

    COrvantaView* m_pView = nullptr;
};

TEST_F(TypingScenario, TypeLatinAndChineseEditWithKeysCopyCutAndPaste)
{
    const CPoint press(160, 140);
    Driver().Click(m_pView, press);
    EXPECT_TRUE(m_pView->m_TextEdit.m_bEditing);
    EXPECT_EQ(m_pView->m_TextEdit.m_pTextItem, nullptr);
    CPoint caret;
    ASSERT_TRUE(GetCaretPos(&caret));
    EXPECT_EQ(caret, press) << "the new-text caret stands where the tool was pressed";
    const int nUndoBefore = UndoCount();

    Driver().TypeText(m_pView, "Ab");
    ASSERT_EQ(Texts().size(), 1u);
    CTextItem& text = *Texts()[0];
    EXPECT_EQ(m_pView->GetOpenText(), &text);
    EXPECT_EQ(Utf8Text(text), "Ab");
    EXPECT_EQ(UndoCount(), nUndoBefore + 1);
    EXPECT_EQ(LastUndoKind(), UNDO_CREATE);
    EXPECT_TRUE(m_pView->GetDocument()->IsModified());
    const CFPoint origin = m_pView->ClientToDoc(press);
    EXPECT_NEAR(text.m_Matrix.tx, origin.x, 1e-9);
    EXPECT_NEAR(text.m_Matrix.ty, origin.y, 1e-9);

    Driver().CommitInputMethod(m_pView, "中文");
    EXPECT_EQ(Utf8Text(text), "Ab中文");
    // GBK holds no form of this character: refused with a beep, the text unchanged.
    Driver().CommitInputMethod(m_pView, "\xF0\x9F\x98\x80");
    EXPECT_EQ(Driver().Beeps(), 1);
    EXPECT_EQ(Utf8Text(text), "Ab中文");

    Driver().PressKey(m_pView, VK_LEFT);
    Driver().PressKey(m_pView, VK_BACK);
    EXPECT_EQ(Utf8Text(text), "Ab文");
    Driver().PressKey(m_pView, VK_DELETE); // Erase: the character after the caret
    EXPECT_EQ(Utf8Text(text), "Ab");
    Driver().PressKey(m_pView, VK_RETURN);
    Driver().TypeText(m_pView, "cd");
    EXPECT_EQ(Utf8Text(text), "Ab\ncd");
    EXPECT_EQ(UndoCount(), nUndoBefore + 1) << "typing into the text records nothing more";

    // Select "cd", copy it, cut it and paste it back at the caret.
    Driver().PressKey(m_pView, VK_HOME);
    Driver().KeyDown(m_pView, VK_END, 1, MK_SHIFT);
    Driver().KeyUp(m_pView, VK_END, MK_SHIFT);
    EXPECT_TRUE(Command(ID_EDIT_COPY));
    EXPECT_EQ(ClipboardText(), "cd");
    EXPECT_TRUE(Command(ID_EDIT_CUT));
    EXPECT_EQ(Utf8Text(text), "Ab\n");
    EXPECT_TRUE(Command(ID_EDIT_PASTE));
    EXPECT_EQ(Utf8Text(text), "Ab\ncd");
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(text.m_nSelStart, text.m_nSelEnd) << "nothing stays selected after the paste";
    // The caret stands after the pasted text: typing goes on from there, and a second paste
    // follows the first.
    Driver().TypeText(m_pView, "e");
    EXPECT_EQ(Utf8Text(text), "Ab\ncde");
    EXPECT_TRUE(Command(ID_EDIT_PASTE));
    Driver().TypeText(m_pView, "f");
    EXPECT_EQ(Utf8Text(text), "Ab\ncdecdf");

    // With no text open, the copied text becomes a text object of its own, in the colour
    // words of an imported text file.
    Driver().PressKey(m_pView, VK_HOME);
    Driver().KeyDown(m_pView, VK_END, 1, MK_SHIFT);
    Driver().KeyUp(m_pView, VK_END, MK_SHIFT);
    Driver().PressKey(m_pView, VK_DELETE);
    EXPECT_TRUE(Command(ID_EDIT_PASTE));
    EXPECT_EQ(Utf8Text(text), "Ab\ncd");
    Driver().PressKey(m_pView, VK_HOME);
    Driver().KeyDown(m_pView, VK_END, 1, MK_SHIFT);
    Driver().KeyUp(m_pView, VK_END, MK_SHIFT);
    EXPECT_TRUE(Command(ID_EDIT_COPY));
    EXPECT_TRUE(Command(ID_TOOL_SELECT));
    EXPECT_EQ(m_pView->GetOpenText(), nullptr);
    const int nUndoBeforePaste = UndoCount();
    EXPECT_TRUE(Command(ID_EDIT_PASTE));
    ASSERT_EQ(Texts().size(), 2u);
    const CTextItem& pasted = *Texts()[1];
    EXPECT_EQ(Utf8Text(pasted), ClipboardText());
    EXPECT_EQ(Utf8Text(pasted), "cd");
    for (const auto& colour : CharacterColours(pasted))
        EXPECT_EQ(colour, std::make_pair(kPastedCM, kPastedYK));
    EXPECT_EQ(UndoCount(), nUndoBeforePaste + 1);
    EXPECT_EQ(LastUndoKind(), UNDO_CREATE);
}

TEST_F(TypingScenario, DragSelectsCharactersThatFillColoursAndEraseDeletes)
{
    // Large characters, so that a pixel of the page shown whole is well inside one.
    CTextSettings& settings = COrvantaView::TypingTextSettings();
    settings.m_nXSize = settings.m_nYSize = kLargeSize;
    Driver().Click(m_pView, CPoint(120, 200));
    Driver().TypeText(m_pView, "abcd");
    ASSERT_EQ(Texts().size(), 1u);
    CTextItem& text = *Texts()[0];
    // Another object, selected, whose red fill the colour dialog starts from.
    auto* pOther = new CTextItem;
    pOther->SetText("zz", kBlackCM, kBlackYK, COrvantaView::TypingTextSettings());
    pOther->m_Matrix.Translate(300, 600);
    SetColorCMYK(&pOther->m_FillStruct.m_Color, "red", 0, 255, 255, 0);
    m_pView->AddNewItem(pOther);
    m_pView->GetCurrentDrawing()->m_SelectedList.AddSelectedItem(CGExtItem(pOther));

    // Press on "b", drag to "d": the tool opens the text and selects "bc".
    const int b = IndexOfChar(text, 'b'), d = IndexOfChar(text, 'd');
    ASSERT_GE(b, 0);
    Driver().LButtonDown(m_pView, ClientOfCell(text, b));
    EXPECT_EQ(m_pView->GetOpenText(), &text);
    Driver().MouseMove(m_pView, ClientOfCell(text, d), MK_LBUTTON);
    Driver().LButtonUp(m_pView, ClientOfCell(text, d));
    EXPECT_EQ(std::min(text.m_nSelStart, text.m_nSelEnd), b);
    EXPECT_EQ(std::max(text.m_nSelStart, text.m_nSelEnd), d);

    const int nUndo = UndoCount();
    Driver().AnswerDialog(IDOK);
    EXPECT_TRUE(Command(ID_FILL));
    const auto red = std::make_pair(WORD(0x00FF), WORD(0xFF00));
    const std::vector<std::pair<WORD, WORD>> want = {{kBlackCM, kBlackYK}, red, red, {kBlackCM, kBlackYK}};
    EXPECT_EQ(CharacterColours(text), want);
    EXPECT_EQ(pOther->m_FillStruct.m_nKind, 0) << "the selected object is not filled";
    EXPECT_EQ(UndoCount(), nUndo);

    // Erase takes the selected characters, then, without a selection, the one after the
    // caret; the selected object stays.
    EXPECT_TRUE(Command(ID_ERASE));
    EXPECT_EQ(Utf8Text(text), "ad");
    EXPECT_TRUE(Command(ID_ERASE));
    EXPECT_EQ(Utf8Text(text), "a");
    EXPECT_EQ(Texts().size(), 2u);
    EXPECT_EQ(UndoCount(), nUndo);
}

TEST_F(TypingScenario, TheInputMethodOpensItsCandidatesBesideTheCaret)
{
    // Before the text exists: the window's caret, where the tool was pressed.
    const CPoint press(160, 140);
    Driver().Click(m_pView, press);
    const CRect newCaret = Driver().QueryInputCursor(m_pView);
    EXPECT_EQ(newCaret.TopLeft(), press);
    EXPECT_GT(newCaret.Height(), 0);

    // In the open text: wherever the text's own caret goes, after characters typed, committed
    // or erased, after the keys and on the next line.
    Driver().TypeText(m_pView, "Ab");
    ASSERT_EQ(Texts().size(), 1u);
    CTextItem& text = *Texts()[0];
    const auto expectAtCaret = [&](const char* what) {
        const CRect r = Driver().QueryInputCursor(m_pView);
        const CPoint inside = ClientOfCell(text, text.m_nCaret);
        EXPECT_LE(r.left, inside.x) << what;
        EXPECT_GE(r.left, inside.x - 3) << what;
        EXPECT_LE(r.top, inside.y) << what;
        EXPECT_GE(r.bottom, inside.y) << what;
        return r;
    };
    const CRect afterAb = expectAtCaret("typed");
    EXPECT_GT(afterAb.left, press.x);
    Driver().CommitInputMethod(m_pView, "中文");
    const CRect afterChinese = expectAtCaret("committed");
    EXPECT_GT(afterChinese.left, afterAb.left);
    Driver().PressKey(m_pView, VK_LEFT);
    EXPECT_LT(expectAtCaret("left").left, afterChinese.left);
    Driver().PressKey(m_pView, VK_BACK);
    expectAtCaret("erased");
    Driver().PressKey(m_pView, VK_END);
    Driver().PressKey(m_pView, VK_RETURN);
    EXPECT_GT(expectAtCaret("next line").top, afterAb.bottom - 2);
}

// A Chinese character committed between two letters prints as the same three characters typed
// in order: its ink lies between them, on their baseline, and the letter after it moves right.
TEST_F(TypingScenario, AChineseCharacterTypedBetweenLettersPrintsInLine)
{
    CTextSettings& settings = COrvantaView::TypingTextSettings();
    const CTextSettings saved = settings;
    settings.m_nXSize = settings.m_nYSize = kLargeSize;
    const auto typeText = [this](CPoint at, const std::function<void()>& keys) {
        Driver().Click(m_pView, at);
        keys();
        Driver().Click(m_pView, CPoint(400, 20)); // ends the editing
    };
    typeText(CPoint(120, 150), [this] { Driver().TypeText(m_pView, "ab"); });
    typeText(CPoint(120, 250), [this] {
        Driver().TypeText(m_pView, "ab");
        Driver().PressKey(m_pView, VK_LEFT);
        Driver().CommitInputMethod(m_pView, "中");
    });
    typeText(CPoint(120, 350), [this] {
        Driver().TypeText(m_pView, "a");
        Driver().CommitInputMethod(m_pView, "中");
        Driver().TypeText(m_pView, "b");
    });
    settings = saved;
    ASSERT_EQ(Texts().size(), 3u);
    CTextItem& plain = *Texts()[0];
    CTextItem& mid = *Texts()[1];
    CTextItem& inOrder = *Texts()[2];
    EXPECT_EQ(Utf8Text(mid), "a中b");
    EXPECT_EQ(Utf8Text(inOrder), "a中b");

    constexpr int kPageW = 600, kPageH = 200;
    // Half the width of a 48-point Chinese character at Ghostscript's 72 dpi.
    constexpr int kHalfLargeCharPixels = 24;
    constexpr double kLeft = 20, kTop = 150;
    testsupport::TempDir dir;
    const auto printed = [&](CTextItem& item) {
        item.m_Matrix.tx = kLeft;
        item.m_Matrix.ty = kTop;
        item.InvalidateBounds();
        return itemtest::GhostscriptMask(dir, item, kPageW, kPageH);
    };
    const std::vector<bool> ab = printed(plain), typedMid = printed(mid), typedInOrder = printed(inOrder);
    const auto inkColumns = [](const std::vector<bool>& mask) {
        int first = kPageW, last = -1, count = 0;
        for (int y = 0; y < kPageH; ++y)
            for (int x = 0; x < kPageW; ++x)
                if (mask[size_t(y * kPageW + x)]) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                    ++count;
                }
        return std::make_tuple(first, last, count);
    };
    const auto [abFirst, abLast, abCount] = inkColumns(ab);
    const auto [midFirst, midLast, midCount] = inkColumns(typedMid);
    ASSERT_GT(abCount, 0);
    EXPECT_EQ(midFirst, abFirst);
    EXPECT_GT(midLast, abLast + kHalfLargeCharPixels) << "the letter after the character moves right by its width";
    EXPECT_GT(midCount, abCount);
    EXPECT_EQ(typedMid, typedInOrder) << "typed between the letters, it prints as typed in order";
}

TEST_F(TypingScenario, AnEmptiedTextGoesWhenEditingEndsAndALockedLayerTakesNone)
{
    Driver().Click(m_pView, CPoint(120, 200));
    Driver().TypeText(m_pView, "x");
    ASSERT_EQ(Texts().size(), 1u);
    Driver().PressKey(m_pView, VK_BACK);
    Driver().Click(m_pView, CPoint(400, 300)); // ends the editing
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(LastUndoKind(), UNDO_DELETE);
    EXPECT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_EQ(Texts().size(), 1u) << "the deletion is undoable";

    CLayer* pLayer = m_pView->GetDocument()->GetCurrentLayer();
    ASSERT_NE(pLayer, nullptr);
    pLayer->m_bLocked = 1;
    Driver().Click(m_pView, CPoint(200, 300));
    Driver().AnswerMessageBox(IDOK);
    Driver().TypeText(m_pView, "y");
    ASSERT_FALSE(Driver().Transcript().empty());
    EXPECT_EQ(Driver().Transcript().back().strText,
              CString("当前图层\"") + pLayer->GetName() + "\"被锁住或不可见!");
    EXPECT_EQ(Texts().size(), 1u);
}

} // namespace

// Typing on past the height a text box can take: the Enter that would push text out of the
// box is refused with the "text too long" message, and every character typed stays in sight.
TEST_F(TypingScenario, TypingPastTheTextBoxIsRefusedWithTheTooLongMessage)
{
    CTextSettings& settings = COrvantaView::TypingTextSettings();
    const CTextSettings saved = settings;
    settings.m_nXSize = settings.m_nYSize = 4 * 72;
    Driver().Click(m_pView, CPoint(120, 200));
    Driver().ClearTranscript();
    constexpr int kLines = 60;
    for (int i = 0; i < kLines; ++i) {
        Driver().TypeText(m_pView, "A");
        Driver().PressKey(m_pView, VK_RETURN);
    }
    settings = saved;
    ASSERT_EQ(Texts().size(), 1u);
    const CTextItem& text = *Texts()[0];
    EXPECT_EQ(text.m_nOverflowLen, 0) << "nothing lies beyond the box unseen";
    CString strTooLong;
    ASSERT_TRUE(strTooLong.LoadString(IDS_TEXT_TOO_LONG));
    const auto& shown = Driver().Transcript();
    const long nRefused = std::count_if(shown.begin(), shown.end(), [&](const auto& p) { return p.strText == strTooLong; });
    EXPECT_GT(nRefused, 0);
    const std::string typed = Utf8Text(text);
    EXPECT_EQ(std::count(typed.begin(), typed.end(), 'A'), kLines);
    EXPECT_EQ(std::count(typed.begin(), typed.end(), '\n') + nRefused, kLines);
}

// Delete at the end of the open text, after each way the caret gets there, deletes nothing and
// breaks no precondition of the cell operations; the caret stays at the end, where the next
// letter goes. A selection reaching the end goes with Delete.
TEST_F(TypingScenario, DeleteAtTheEndOfTheOpenTextDeletesNothing)
{
    CTextSettings& settings = COrvantaView::TypingTextSettings();
    const CTextSettings saved = settings;
    const auto extendToEnd = [this] {
        Driver().KeyDown(m_pView, VK_END, 1, MK_SHIFT);
        Driver().KeyUp(m_pView, VK_END, MK_SHIFT);
    };
    CString strTooLong;
    ASSERT_TRUE(strTooLong.LoadString(IDS_TEXT_TOO_LONG));
    const auto refused = [&] { return !Driver().Transcript().empty() && Driver().Transcript().back().strText == strTooLong; };
    constexpr int kMostLines = 100;
    struct Case {
        const char* pszWay;
        std::function<void()> lead; // after "ab" typed, before the Delete
        const char* pszDeleted;     // the text after the Delete; none: as before it
    };
    const Case cases[] = {
        {"typed", [] {}, nullptr},
        {"End", [this] { Driver().PressKey(m_pView, VK_END); }, nullptr},
        {"a Chinese last character", [this] { Driver().CommitInputMethod(m_pView, "中"); }, nullptr},
        {"an empty last paragraph", [this] { Driver().PressKey(m_pView, VK_RETURN); }, nullptr},
        {"Backspace", [this] { Driver().PressKey(m_pView, VK_BACK); }, nullptr},
        {"a paste at the end",
         [&] {
             Driver().PressKey(m_pView, VK_HOME);
             extendToEnd();
             Command(ID_EDIT_COPY);
             Driver().PressKey(m_pView, VK_END);
             Command(ID_EDIT_PASTE);
         },
         nullptr},
        {"a selection reaching the end",
         [&] {
             Driver().PressKey(m_pView, VK_LEFT);
             extendToEnd();
         },
         "a"},
        // Last: its large lines reach down over the places of the others.
        {"an Enter refused as too long: the old cells come back",
         [&] {
             // Large lines from a large letter on.
             settings.m_nXSize = settings.m_nYSize = 4 * 72;
             Driver().TypeText(m_pView, "A");
             Driver().ClearTranscript();
             for (int i = 0; i < kMostLines && !refused(); ++i)
                 Driver().PressKey(m_pView, VK_RETURN);
             EXPECT_TRUE(refused());
             // Room for the letter typed after the Delete.
             Driver().PressKey(m_pView, VK_BACK);
         },
         nullptr},
    };
    int nPlace = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWay);
        constexpr int kPlaceLeft = 60, kPlaceStep = 60, kPlaceTop = 150;
        Driver().Click(m_pView, CPoint(kPlaceLeft + kPlaceStep * nPlace++, kPlaceTop));
        Driver().TypeText(m_pView, "ab");
        c.lead();
        CTextItem* pText = m_pView->GetOpenText();
        ASSERT_NE(pText, nullptr);
        const std::string deleted = c.pszDeleted != nullptr ? c.pszDeleted : Utf8Text(*pText);
        testsupport::AssertWatch watch;
        Driver().PressKey(m_pView, VK_DELETE);
        EXPECT_EQ(watch.Fired(), 0);
        EXPECT_EQ(Utf8Text(*pText), deleted);
        Driver().TypeText(m_pView, "z");
        EXPECT_EQ(watch.Fired(), 0);
        EXPECT_EQ(Utf8Text(*pText), deleted + "z");
        Driver().Click(m_pView, CPoint(400, 20)); // ends the editing
        settings = saved;
    }
}
