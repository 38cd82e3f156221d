// The font dialog and the font variant and attribute dialogs driven as a user drives them: the
// record each hands back, the unit list and its codes, sizes kept to quarter points and their
// range, the typed font setting, the owner-drawn library list, the refusal while the
// fancy-border dialog works for the attribute dialog, the packing of every variant effect and
// the switches between them, and lengths converted for a host that registered no environment.
#include "outside/quillan2/cmykcolordlg.h"
#include "outside/quillan2/customcolor.h"
#include "outside/quillan2/fontstyles.h"
#include "outside/quillan2/lineunits.h"
#include "outside/quillan2/shadedlg.h"
#include "platform/core/stringtable.h"
#include "platform/ui/combobox.h"
#include "platform/ui/listbox.h"
#include "platform/ui/message.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/wnd.h"
#include "textengine/display/fontdlg.h"
#include "textengine/display/fontdlgresources.h"
#include "textengine/display/fontnumber.h"
#include "textengine/display/textenginestate.h"
#include "textengine/include/fontdialogs.h"
#include "textengine/include/globalenv.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

namespace {

namespace ui = platform::ui;

// The two Song fonts are registered under the same names, and the TRUE passed to AddStyle tells
// kSongTraditional apart. A lookup by name therefore needs something more to choose between 10 and
// 12.
constexpr WORD kSong = 10;
constexpr WORD kSongTraditional = 12;
constexpr WORD kHei = 11;
constexpr WORD kTimes = 1;
constexpr WORD kHelvetica = 2;

// Gives each test a small style library and a font record at 10.5 pt, and runs the modal dialog
// entries. Run queues a handler with the driver before it calls the entry, because the entry does
// not return until the dialog has ended. Tests work on copies of m_font, so each row of a table
// starts from the same record.
class FontDialogs : public ::testing::Test {
public:
    void SetUp() override
    {
        // Captions such as "inch" are compared as text, so the language must not depend on the
        // machine.
        platform::SetLanguage(platform::Language::English);
        m_styles.AddStyle(STYLELIB_LATIN, kTimes, "Times", "TIMES-ROMAN", "DejaVu Serif");
        m_styles.AddStyle(STYLELIB_LATIN, kHelvetica, "Helvetica", "HELVETICA", "DejaVu Sans");
        m_styles.AddStyle(STYLELIB_CHINESE, kSong, "宋体", "SONG", "DejaVu Sans");
        m_styles.AddStyle(STYLELIB_CHINESE, kHei, "黑体", "HEI", "DejaVu Sans");
        m_styles.AddStyle(STYLELIB_CHINESE, kSongTraditional, "宋体", "SONG", "DejaVu Sans", TRUE);
        m_styles.AddStyle(6, 3, "Symbol", "SYMBOL", "DejaVu Sans");
        m_font.m_SimpleFont.SetFontLib(STYLELIB_CHINESE);
        m_font.m_SimpleFont.SetLibFont(STYLELIB_CHINESE, kSong);
        m_font.m_SimpleFont.SetLibFont(STYLELIB_LATIN, kTimes);
        // Sizes are stored in quarter points: 42 / 4 = 10.5 pt.
        m_font.m_SimpleFont.SetXSize(42);
        m_font.m_SimpleFont.SetYSize(42);
        Globals() = CDialogGlobals();
    }
    void TearDown() override
    {
        // Some tests put the address of a local GLOBALENV in this shared state. That object is
        // gone by the time TearDown runs, so the pointer has to be dropped before another test
        // opens a dialog.
        Globals() = CDialogGlobals();
        platform::UseLocaleLanguage();
    }
    static CDialogGlobals& Globals() { return GetTextEngineState().Dialogs(); }

    // Runs a dialog entry; act drives the dialog and should end it (a dialog it leaves open is
    // cancelled).
    int Run(const std::function<int()>& entry, const std::function<void(CWnd*)>& act)
    {
        // The handler holds act by reference, which works because entry runs it before Run
        // returns. A failed ASSERT inside act leaves only act; the check after it still closes the
        // dialog, so entry can return.
        m_driver.AnswerDialog([&](CWnd* p) {
            act(p);
            if (StillOpen(p))
                m_driver.ClickButton(p, IDCANCEL);
        });
        return entry();
    }
    int RunFont(FONT& font, int nType, const std::function<void(CWnd*)>& act, GLOBALENV* pEnv = nullptr)
    {
        return Run([&] { return DlgGetFont(nullptr, &font, &m_styles, pEnv, nullptr, nType, 0); }, act);
    }
    int RunVar(FONT& font, const std::function<void(CWnd*)>& act)
    {
        return Run([&] { return DlgGetFontVar(nullptr, &font, nullptr); }, act);
    }
    // Ending a modal dialog clears this flag while the window still exists, so a handler can ask
    // right after a click whether that click closed the dialog.
    static bool StillOpen(CWnd* p) { return (p->m_nFlags & WF_CONTINUEMODAL) != 0; }
    CString Text(CWnd* p, UINT nID) { return m_driver.GetItemText(p, nID); }
    void Set(CWnd* p, UINT nID, const char* psz) { m_driver.SetItemText(p, nID, psz); }
    // OK; true when the dialog took it.
    bool Ok(CWnd* p)
    {
        m_driver.ClickButton(p, IDOK);
        return !StillOpen(p);
    }
    // A user's choice in a list box: the selection and the list's notification.
    static void ChooseListItem(CWnd* p, int nID, int nIndex, UINT nCode = LBN_SELCHANGE)
    {
        auto* pList = static_cast<CListBox*>(p->GetDlgItem(nID));
        pList->SetCurSel(nIndex);
        // SetCurSel changes the selection without telling the parent, so the message a real click
        // would cause is sent by hand. Without it the dialog would not react to the choice.
        p->SendMessage(WM_COMMAND, MAKEWPARAM(nID, nCode), LPARAM(pList->GetSafeHwnd()));
    }
    // A press and release of the mouse on a spin bar's upper arrow.
    void ClickUpArrow(CWnd* p, int nBar) { m_driver.Click(p->GetDlgItem(nBar), CPoint(1, 1)); }

    ui::CTestDriver m_driver;
    FONTSTYLES m_styles;
    FONT m_font;
};

TEST(FontStyles, CheckValidFontCorrectsBadValues)
{
    // The first two rows stay within the limits and come back unchanged: library 0 to 31, font id
    // up to 2047, size 2 to 30915. The other two go past them, and each bad field gets its own
    // default: library 1, id 0, size 42.
    const struct {
        int nLib;
        WORD wId, wX, wY;
        int nLibOut;
        WORD wIdOut, wXOut, wYOut;
    } cases[] = {{0, 5, 42, 60, 0, 5, 42, 60},      {31, 2047, 2, 30915, 31, 2047, 2, 30915},
                 {32, 2048, 1, 30916, 1, 0, 42, 42}, {-1, 0xFFFF, 0, 0xFFFF, 1, 0, 42, 42}};
    for (const auto& c : cases) {
        FONT font;
        font.m_SimpleFont.SetFontLib(c.nLib);
        // Library 7 is not the current library in any row, so this shows that the ids of other
        // libraries are checked as well.
        font.m_SimpleFont.SetLibFont(7, c.wId);
        font.m_SimpleFont.SetXSize(c.wX);
        font.m_SimpleFont.SetYSize(c.wY);
        CheckValidFont(&font);
        EXPECT_EQ(font.m_SimpleFont.GetFontLib(), c.nLibOut) << c.nLib;
        EXPECT_EQ(font.m_SimpleFont.GetLibFont(7), c.wIdOut) << c.nLib;
        EXPECT_EQ(font.m_SimpleFont.GetXSize(), c.wXOut) << c.nLib;
        EXPECT_EQ(font.m_SimpleFont.GetYSize(), c.wYOut) << c.nLib;
    }
    platform::SetLanguage(platform::Language::Chinese);
    CString caption;
    // Library 31 has a name of its own, while 9 gets the general word with its number appended.
    StyleToName(caption, 31);
    EXPECT_STREQ(caption, "汉字");
    StyleToName(caption, 9);
    EXPECT_STREQ(caption, "字库9");
    // This test uses no fixture that would restore the language, so it does so itself for the
    // tests that follow.
    platform::UseLocaleLanguage();
}

TEST_F(FontDialogs, UnitListEntriesAndCodes)
{
    // The position in this array is the position in the combo box, and the loop checks the
    // conversion in both directions against it.
    const int codes[] = {LINEUNIT_POINT, LINEUNIT_MM, LINEUNIT_INCH, LINEUNIT_CM, LINEUNIT_Q, LINEUNIT_PICA};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(FontUnitFromIndex(i), codes[i]);
        EXPECT_EQ(FontIndexFromUnit(codes[i]), i);
    }
    FONT font = m_font;
    RunFont(font, FONTDLG_FULL, [&](CWnd* p) {
        auto* pUnits = static_cast<CComboBox*>(p->GetDlgItem(IDC_FONT_UNIT));
        ASSERT_EQ(pUnits->GetCount(), 6);
        CString caption;
        pUnits->GetLBText(2, caption);
        EXPECT_STREQ(caption, "inch");
        // 10.5 pt in millimetres, and back to the same quarter points.
        ui::ChooseComboItem(p, IDC_FONT_UNIT, FontIndexFromUnit(LINEUNIT_MM));
        // Exactly 10.5 pt would be 3.70417 mm. The size is first rounded to whole line units,
        // about 742 to the inch, which gives 108 units or 3.69704 mm.
        EXPECT_STREQ(Text(p, IDC_FONT_XSIZE), "3.69704");
        ui::ChooseComboItem(p, IDC_FONT_UNIT, FontIndexFromUnit(LINEUNIT_Q));
        // A Q is a quarter of a millimetre, so 3.69704 mm reads as about 14.79.
        EXPECT_NEAR(std::strtod(Text(p, IDC_FONT_YSIZE), nullptr), 14.79, 0.01);
        EXPECT_TRUE(Ok(p));
    });
    // 108 line units are 10.48 pt, or 41.9 quarter points, which round to 42 again, so the detour
    // through other units loses nothing.
    EXPECT_EQ(font.m_SimpleFont.GetXSize(), 42);
    EXPECT_EQ(font.m_SimpleFont.GetYSize(), 42);
}

TEST_F(FontDialogs, OpensOnTheRecord)
{
    FONT font = m_font;
    // No font is registered for library 31. The dialog opens on the Chinese library instead, and
    // OK writes that library back although the user changed nothing.
    font.m_SimpleFont.SetFontLib(31);
    const int nResult = RunFont(font, FONTDLG_FULL, [&](CWnd* p) {
        EXPECT_EQ(m_driver.GetCheck(p, IDC_FONT_BOTHSIZES), BST_CHECKED);
        EXPECT_EQ(ui::GetCurSel(p, IDC_FONT_SIZELIST), 14);  // 五号, the first entry of 42
        EXPECT_STREQ(Text(p, IDC_FONT_XSIZE), "10.5");
        EXPECT_STREQ(Text(p, IDC_FONT_YSIZE), "10.5");
        EXPECT_FALSE(ui::IsItemVisible(p, IDC_FONT_TRADITIONAL));
        EXPECT_FALSE(ui::IsItemVisible(p, IDC_FONT_MATCH));
        EXPECT_FALSE(ui::IsItemEnabled(p, IDC_FONT_ATTRIB));  // no host environment
        EXPECT_EQ(ui::GetCurSel(p, IDC_FONT_TYPELIST), 1);  // libraries 0, 1, 6
        CString name;
        auto* pStyles = static_cast<CListBox*>(p->GetDlgItem(IDC_FONT_STYLELIST));
        EXPECT_EQ(pStyles->GetCount(), 2);  // the traditional 宋体 is the same entry
        pStyles->GetText(pStyles->GetCurSel(), name);
        EXPECT_STREQ(name, "宋体");
        EXPECT_TRUE(Ok(p));
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(font.m_SimpleFont.GetFontLib(), STYLELIB_CHINESE);
}

TEST_F(FontDialogs, SizesAreQuarterPointsFrom2To30915)
{
    // The size is rounded to line units and then to quarter points, and the result must lie
    // between 2 and 30915. 0.3 pt becomes 3 units and then 1 quarter point, which is refused; 0.5
    // pt becomes 5 units and then 2, which is accepted. Taken directly, 12.1 pt would be 48
    // quarter points, but by way of 125 units it becomes 49.
    const struct {
        const char* pszX;
        bool bAccepted;
        WORD wSize;
    } cases[] = {// A typed size goes through line units: 12.1 pt is 125 of them, 12.13 pt.
                 {"10.5", true, 42}, {"0.3", false, 0}, {"0.5", true, 2},    {"7728.75", true, 30915},
                 {"7729", false, 0}, {"12", true, 48},   {"12.1", true, 49},   {"abc", false, 0}};
    for (const auto& c : cases) {
        FONT font = m_font;
        const int nResult = RunFont(font, FONTDLG_SIZE, [&](CWnd* p) {
            // With this radio button checked the Y field no longer follows X, so Y has to stay 42
            // in every row.
            m_driver.ClickButton(p, IDC_FONT_XSIZEONLY);
            Set(p, IDC_FONT_XSIZE, c.pszX);
            EXPECT_EQ(Ok(p), c.bAccepted) << c.pszX;
        });
        // After a refused OK the dialog is still open and Run cancels it, hence IDCANCEL and an
        // unchanged record.
        EXPECT_EQ(nResult, c.bAccepted ? IDOK : IDCANCEL) << c.pszX;
        EXPECT_EQ(font.m_SimpleFont.GetXSize(), c.bAccepted ? c.wSize : 42) << c.pszX;
        EXPECT_EQ(font.m_SimpleFont.GetYSize(), 42);
    }
}

TEST_F(FontDialogs, SizeFieldsMirrorAndSpin)
{
    FONT font = m_font;
    RunFont(font, FONTDLG_SIZE, [&](CWnd* p) {
        // The two sizes start equal and their fields are linked, so an entry in either one is
        // copied to the other.
        ui::EnterText(m_driver, p, IDC_FONT_XSIZE, "12");
        EXPECT_STREQ(Text(p, IDC_FONT_YSIZE), "12");
        ui::EnterText(m_driver, p, IDC_FONT_YSIZE, "9");
        EXPECT_STREQ(Text(p, IDC_FONT_XSIZE), "9");
        ClickUpArrow(p, IDC_FONT_XSPIN);
        EXPECT_STREQ(Text(p, IDC_FONT_XSIZE), "9.25");
        EXPECT_STREQ(Text(p, IDC_FONT_YSIZE), "9.25");
        // One size alone; the spin never goes below its step.
        m_driver.ClickButton(p, IDC_FONT_YSIZEONLY);
        // 0.25 pt is less than OK would accept. It is there for the spin to stop at, and the size
        // list replaces it before OK is pressed.
        Set(p, IDC_FONT_YSIZE, "0.25");
        ui::ScrollItem(p, IDC_FONT_YSPIN, SB_LINEDOWN);
        EXPECT_STREQ(Text(p, IDC_FONT_YSIZE), "0.25");
        EXPECT_STREQ(Text(p, IDC_FONT_XSIZE), "9.25");
        // The size list sets the size of the radio checked.
        ChooseListItem(p, IDC_FONT_SIZELIST, 0);
        EXPECT_STREQ(Text(p, IDC_FONT_YSIZE), "72");
        EXPECT_STREQ(Text(p, IDC_FONT_XSIZE), "9.25");
        EXPECT_TRUE(Ok(p));
    });
    // 9.25 pt is 37 quarter points, and 72 pt is 288.
    EXPECT_EQ(font.m_SimpleFont.GetXSize(), 37);
    EXPECT_EQ(font.m_SimpleFont.GetYSize(), 288);
}

TEST_F(FontDialogs, AUnitChangeKeepsTooSmallSizes)
{
    FONT font = m_font;
    RunFont(font, FONTDLG_SIZE, [&](CWnd* p) {
        m_driver.ClickButton(p, IDC_FONT_XSIZEONLY);
        Set(p, IDC_FONT_XSIZE, "1");
        // The unit change brings up a modal message, so the answer has to be queued before the
        // unit is chosen.
        m_driver.AnswerMessageBox(IDOK);
        ui::ChooseComboItem(p, IDC_FONT_UNIT, FontIndexFromUnit(LINEUNIT_INCH));
        // The typed text is left as it was instead of being converted, but the new unit stays
        // chosen.
        EXPECT_STREQ(Text(p, IDC_FONT_XSIZE), "1");
        // back() on an empty transcript would be undefined. A failure here leaves the handler, and
        // Run then cancels the dialog.
        ASSERT_FALSE(m_driver.Transcript().empty());
        EXPECT_EQ(m_driver.Transcript().back().kind, ui::ShownPrompt::MessageBox);
        // Now taken in inches.
        EXPECT_TRUE(Ok(p));
    });
    // 1 inch is 72 pt, or 288 quarter points. Read in the old unit it would have been 4.
    EXPECT_EQ(font.m_SimpleFont.GetXSize(), 288);
}

TEST_F(FontDialogs, TypedFontSettings)
{
    // In "5,4" the number before the comma sets Y and the one after it X: size 5 is 42 quarter
    // points and size 4 is 56. A single number sets both, and a part left out keeps the record's
    // value. Names match in either case, and the f: prefix picks the traditional Song. The refused
    // rows have an unknown size, a missing second size and an unknown font.
    const struct {
        const char* pszText;
        bool bAccepted;
        int nLib;
        WORD wX, wY;
        WORD wChineseId;
    } cases[] = {
        {"W:", true, STYLELIB_FOREIGN, 42, 42, kSong},
        {"5,4", true, STYLELIB_CHINESE, 56, 42, kSong},
        {"0\"", true, STYLELIB_CHINESE, 144, 144, kSong},
        {"f:3song", true, STYLELIB_CHINESE, 64, 64, kSongTraditional},
        {"H:Hei", true, STYLELIB_CHINESE, 42, 42, kHei},
        {"9", false, 0, 0, 0, 0},
        {"5,", false, 0, 0, 0, 0},
        {"H:NOSUCH", false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        FONT font = m_font;
        RunFont(font, FONTDLG_FULL, [&](CWnd* p) {
            Set(p, IDC_FONT_NUMBER, c.pszText);
            EXPECT_EQ(Ok(p), c.bAccepted) << c.pszText;
        });
        const SIMPLEFONT& f = font.m_SimpleFont;
        // Refused rows carry no real values in their last columns, so only the untouched Chinese
        // font id is compared.
        if (!c.bAccepted) {
            EXPECT_EQ(f.GetLibFont(STYLELIB_CHINESE), kSong) << c.pszText;
            continue;
        }
        EXPECT_EQ(f.GetFontLib(), c.nLib) << c.pszText;
        EXPECT_EQ(f.GetXSize(), c.wX) << c.pszText;
        EXPECT_EQ(f.GetYSize(), c.wY) << c.pszText;
        EXPECT_EQ(f.GetLibFont(STYLELIB_CHINESE), c.wChineseId) << c.pszText;
    }
    // The extra character leaves room for the terminating zero.
    char target[SIZESTR_MAX + 1];
    char source[] = "00\"7,5";
    // Copying stops at the comma, and the result counts the four characters before it without the
    // terminating zero.
    EXPECT_EQ(GetSizeStr(source, target), 4);
    EXPECT_STREQ(target, "00\"7");
}

TEST_F(FontDialogs, LibraryAndFontLists)
{
    FONT font = m_font;
    RunFont(font, FONTDLG_STYLE, [&](CWnd* p) {
        // The owner-drawn list: an item per library, drawn with its caption and kept font.
        auto* pTypes = static_cast<CListBox*>(p->GetDlgItem(IDC_FONT_TYPELIST));
        ASSERT_EQ(pTypes->GetCount(), 3);
        EXPECT_GT(pTypes->GetItemHeight(0), 20);
        // Index 0 is the Latin library. Changing the library refills the style list and selects
        // the font the record holds for that library, here Times.
        ChooseListItem(p, IDC_FONT_TYPELIST, 0);
        auto* pStyles = static_cast<CListBox*>(p->GetDlgItem(IDC_FONT_STYLELIST));
        ASSERT_EQ(pStyles->GetCount(), 2);
        EXPECT_EQ(ui::GetCurSel(p, IDC_FONT_STYLELIST), pStyles->FindStringExact(-1, "Times"));
        // The index is looked up by name, so the test does not depend on the order of the list.
        ChooseListItem(p, IDC_FONT_STYLELIST, pStyles->FindStringExact(-1, "Helvetica"));
        EXPECT_TRUE(Ok(p));
    });
    EXPECT_EQ(font.m_SimpleFont.GetFontLib(), STYLELIB_LATIN);
    EXPECT_EQ(font.m_SimpleFont.GetLibFont(STYLELIB_LATIN), kHelvetica);
    // The record keeps a font id for each library, so choosing a Latin font leaves the Chinese one
    // alone.
    EXPECT_EQ(font.m_SimpleFont.GetLibFont(STYLELIB_CHINESE), kSong);
}

TEST_F(FontDialogs, HostUnitAndRefusal)
{
    GLOBALENV host;
    host.m_Msr.SetUnit(MSR_FONTSIZE, LINEUNIT_PICA);
    Globals().m_pHostEnv = &host;
    FONT font = m_font;
    // Neither this handler nor the next one presses OK. Run cancels both dialogs, so font still
    // holds 10.5 pt for the second.
    RunFont(
        font, FONTDLG_FULL,
        [&](CWnd* p) {
            EXPECT_EQ(ui::GetCurSel(p, IDC_FONT_UNIT), FontIndexFromUnit(LINEUNIT_PICA));
            EXPECT_TRUE(ui::IsItemEnabled(p, IDC_FONT_ATTRIB));
        },
        &host);
    // A unit the list does not offer leaves the sizes in points.
    host.m_Msr.SetUnit(MSR_FONTSIZE, LINEUNIT_UNUSED);
    RunFont(font, FONTDLG_SIZE, [&](CWnd* p) {
        EXPECT_EQ(ui::GetCurSel(p, IDC_FONT_UNIT), 0);
        EXPECT_STREQ(Text(p, IDC_FONT_XSIZE), "10.5");
    });
    // While the fancy-border dialog works for the attribute dialog no font dialog opens.
    Globals().m_bFancyFromAttr = TRUE;
    m_driver.ClearTranscript();
    // IDCANCEL could also come from a dialog that was opened and cancelled. No answer is queued,
    // and the empty transcript is what shows that nothing appeared.
    EXPECT_EQ(DlgGetFont(nullptr, &font, &m_styles, &host, nullptr, FONTDLG_FULL, 0), IDCANCEL);
    EXPECT_TRUE(m_driver.Transcript().empty());
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
}

TEST_F(FontDialogs, VariantEffectsAsStored)
{
    // Fields a row does not name stay 0, so each row also checks that its effect leaves the others
    // unset. Naming fields inside the braces needs C++20.
    struct Expected {
        WORD wHollow = 0, wOutlineWidth = 0, wOutlineFlags = 0, wMode = 0, wSlant = 0, wRotate = 0, wWeight = 0;
    };
    // The actions capture nothing and receive the fixture as a parameter. Hollow and the outline's
    // flags add 0x8000 for a border to a number: mesh 5 gives 0x8005 and thickness 10 gives
    // 0x800A. Rotation is stored as 360 less the angle, so 90 becomes 270 and 0 becomes 360, which
    // leaves 0 to mean no rotation.
    const struct {
        const char* pszCase;
        std::function<void(FontDialogs&, CWnd*)> act;
        bool bAccepted;
        Expected expected;
    } cases[] = {
        {"hollow without border, mesh 0", [](FontDialogs& t, CWnd* p) {
             t.m_driver.ClickButton(p, IDC_VAR_HOLLOW);
             // Switching hollow on also switches its border on, so this click takes the border
             // off. Mesh 0 without a border then stores 0, the same as no hollow at all.
             t.m_driver.ClickButton(p, IDC_VAR_HOLLOWBORDER);
         }, true, {}},
        {"hollow with border, mesh 5", [](FontDialogs& t, CWnd* p) {
             t.m_driver.ClickButton(p, IDC_VAR_HOLLOW);
             t.Set(p, IDC_VAR_MESH, "5");
         }, true, {.wHollow = 0x8005}},
        {"mesh 33", [](FontDialogs& t, CWnd* p) {
             t.m_driver.ClickButton(p, IDC_VAR_HOLLOW);
             t.Set(p, IDC_VAR_MESH, "33");
         }, false, {}},
        {"rotation 0", [](FontDialogs& t, CWnd* p) { t.m_driver.ClickButton(p, IDC_VAR_ROTATE); }, true,
         {.wRotate = 360}},
        {"rotation 90", [](FontDialogs& t, CWnd* p) {
             t.m_driver.ClickButton(p, IDC_VAR_ROTATE);
             t.Set(p, IDC_VAR_ROTATEANGLE, "90");
         }, true, {.wRotate = 270}},
        {"weight 1 thicker", [](FontDialogs& t, CWnd* p) { t.m_driver.ClickButton(p, IDC_VAR_WEIGHT); }, true,
         {.wWeight = 0x2008}},
        {"weight 4 thinner", [](FontDialogs& t, CWnd* p) {
             t.m_driver.ClickButton(p, IDC_VAR_WEIGHT);
             t.m_driver.ClickButton(p, IDC_VAR_THINNER);
             t.Set(p, IDC_VAR_WEIGHTLEVEL, "4");
         }, true, {.wWeight = 0x200F}},
        {"weight 5", [](FontDialogs& t, CWnd* p) {
             t.m_driver.ClickButton(p, IDC_VAR_WEIGHT);
             t.Set(p, IDC_VAR_WEIGHTLEVEL, "5");
         }, false, {}},
        {"slant 30 right", [](FontDialogs& t, CWnd* p) {
             t.m_driver.ClickButton(p, IDC_VAR_SLANT);
             t.m_driver.ClickButton(p, IDC_VAR_SLANTRIGHT);
             // The angle sits in the low five bits with the direction just above it: 30 is 0x1E,
             // and 0x20 for the right makes 0x3E. An angle of 31 would still fit the bits, but the
             // dialog refuses it below.
             t.Set(p, IDC_VAR_SLANTANGLE, "30");
         }, true, {.wSlant = 0x283E}},
        {"slant 31", [](FontDialogs& t, CWnd* p) {
             t.m_driver.ClickButton(p, IDC_VAR_SLANT);
             t.Set(p, IDC_VAR_SLANTANGLE, "31");
         }, false, {}},
        {"3D as switched on", [](FontDialogs& t, CWnd* p) { t.m_driver.ClickButton(p, IDC_VAR_3D); }, true,
         {.wMode = 0xC01D}},
        {"3D 2047 left up, border, gradient", [](FontDialogs& t, CWnd* p) {
             t.m_driver.ClickButton(p, IDC_VAR_3D);
             // Item 0 of the unit list is the line unit, so the typed number is stored without
             // conversion. The width has eleven bits: 2047 is 0x7FF and fills them, while 2048,
             // refused further down, would not fit.
             ui::ChooseComboItem(p, IDC_VAR_UNITLIST, 0);
             t.Set(p, IDC_VAR_3DWIDTH, "2047");
             t.m_driver.ClickButton(p, IDC_VAR_DIRLAST);
             t.m_driver.ClickButton(p, IDC_VAR_3DBORDER);
             t.m_driver.ClickButton(p, IDC_VAR_GRADIENT);
         }, true, {.wMode = 0x37FF}},
        {"3D double shadow, left down", [](FontDialogs& t, CWnd* p) {
             t.m_driver.ClickButton(p, IDC_VAR_3D);
             t.m_driver.ClickButton(p, IDC_VAR_DIRFIRST + 1);
             t.m_driver.ClickButton(p, IDC_VAR_DOUBLESHADOW);
         }, true, {.wMode = 0xE81D}},
        {"3D 2048", [](FontDialogs& t, CWnd* p) {
             t.m_driver.ClickButton(p, IDC_VAR_3D);
             ui::ChooseComboItem(p, IDC_VAR_UNITLIST, 0);
             t.Set(p, IDC_VAR_3DWIDTH, "2048");
         }, false, {}},
        {"outline as switched on", [](FontDialogs& t, CWnd* p) { t.m_driver.ClickButton(p, IDC_VAR_OUTLINE); }, true,
         {.wOutlineWidth = 29}},
        {"outline with border 10", [](FontDialogs& t, CWnd* p) {
             t.m_driver.ClickButton(p, IDC_VAR_OUTLINE);
             ui::ChooseComboItem(p, IDC_VAR_UNITLIST, 0);
             t.m_driver.ClickButton(p, IDC_VAR_OUTLINEBORDER);
             t.Set(p, IDC_VAR_BORDERTHICKNESS, "10");
         }, true, {.wOutlineWidth = 29, .wOutlineFlags = 0x800A}},
        {"outline border left empty", [](FontDialogs& t, CWnd* p) {
             t.m_driver.ClickButton(p, IDC_VAR_OUTLINE);
             // Nothing is typed for the thickness after this click, and OK refuses a border
             // without one.
             t.m_driver.ClickButton(p, IDC_VAR_OUTLINEBORDER);
         }, false, {}},
    };
    for (const auto& c : cases) {
        FONT font = m_font;
        const int nResult = RunVar(font, [&](CWnd* p) {
            c.act(*this, p);
            if (!c.bAccepted)
                m_driver.AnswerMessageBox(IDOK);  // the bad entry's message
            EXPECT_EQ(Ok(p), c.bAccepted) << c.pszCase;
        });
        // The dialog itself is one entry and the message about a bad value the second. The
        // transcript is cleared after each row so that the counts do not add up.
        EXPECT_EQ(m_driver.Transcript().size(), c.bAccepted ? 1u : 2u) << c.pszCase;
        m_driver.ClearTranscript();
        EXPECT_EQ(nResult, c.bAccepted ? IDOK : IDCANCEL) << c.pszCase;
        // A refused row is compared with zeros, because the record must stay as m_font had it,
        // with no effects. The conditional yields a temporary, which the reference keeps alive to
        // the end of the loop body.
        const Expected& e = c.bAccepted ? c.expected : Expected{};
        EXPECT_EQ(font.GetHollow(), e.wHollow) << c.pszCase;
        EXPECT_EQ(font.m_Outline.GetWidth(), e.wOutlineWidth) << c.pszCase;
        EXPECT_EQ(font.m_Outline.GetFlags(), e.wOutlineFlags) << c.pszCase;
        EXPECT_EQ(font.m_Dim3.GetMode(), e.wMode) << c.pszCase;
        EXPECT_EQ(font.GetSlant(), e.wSlant) << c.pszCase;
        EXPECT_EQ(font.GetRotate(), e.wRotate) << c.pszCase;
        EXPECT_EQ(font.GetWeight(), e.wWeight) << c.pszCase;
    }
}

TEST_F(FontDialogs, VariantReopensWhatItStored)
{
    FONT font = m_font;
    // The stored words have to be turned back into what the user typed: 360 shows as 0, 0x283E as
    // 30 to the right, and 0x200F as level 4 thinner. OK without any change must then store the
    // same words again.
    font.SetRotate(360);
    font.SetSlant(0x283E);
    font.SetWeight(0x200F);
    RunVar(font, [&](CWnd* p) {
        EXPECT_EQ(m_driver.GetCheck(p, IDC_VAR_ROTATE), BST_CHECKED);
        EXPECT_STREQ(Text(p, IDC_VAR_ROTATEANGLE), "0");
        EXPECT_EQ(m_driver.GetCheck(p, IDC_VAR_SLANTRIGHT), BST_CHECKED);
        EXPECT_STREQ(Text(p, IDC_VAR_SLANTANGLE), "30");
        EXPECT_EQ(m_driver.GetCheck(p, IDC_VAR_THINNER), BST_CHECKED);
        EXPECT_STREQ(Text(p, IDC_VAR_WEIGHTLEVEL), "4");
        EXPECT_EQ(m_driver.GetCheck(p, IDC_VAR_HOLLOW), BST_UNCHECKED);
        EXPECT_FALSE(ui::IsItemEnabled(p, IDC_VAR_MESH));
        // Weight excludes outline and 3D.
        EXPECT_FALSE(ui::IsItemEnabled(p, IDC_VAR_OUTLINE));
        EXPECT_FALSE(ui::IsItemEnabled(p, IDC_VAR_3D));
        EXPECT_TRUE(Ok(p));
    });
    EXPECT_EQ(font.GetRotate(), 360);
    EXPECT_EQ(font.GetSlant(), 0x283E);
    EXPECT_EQ(font.GetWeight(), 0x200F);
}

TEST_F(FontDialogs, VariantSwitches)
{
    FONT font = m_font;
    // This is the mode the dialog stores when 3D is merely switched on, so it opens with 3D active
    // and the two effects that 3D excludes disabled.
    font.m_Dim3.SetMode(0xC01D);
    RunVar(font, [&](CWnd* p) {
        EXPECT_FALSE(ui::IsItemEnabled(p, IDC_VAR_OUTLINE));
        EXPECT_FALSE(ui::IsItemEnabled(p, IDC_VAR_WEIGHT));
        // The gradient takes the double shadow away, and the double shadow the border and gradient.
        EXPECT_TRUE(ui::IsItemEnabled(p, IDC_VAR_DOUBLESHADOW));
        m_driver.ClickButton(p, IDC_VAR_GRADIENT);
        EXPECT_FALSE(ui::IsItemEnabled(p, IDC_VAR_DOUBLESHADOW));
        // The second click switches the gradient off again. Without it the double shadow would
        // still be disabled when it is clicked next.
        m_driver.ClickButton(p, IDC_VAR_GRADIENT);
        m_driver.ClickButton(p, IDC_VAR_DOUBLESHADOW);
        EXPECT_FALSE(ui::IsItemEnabled(p, IDC_VAR_3DBORDER));
        EXPECT_FALSE(ui::IsItemEnabled(p, IDC_VAR_GRADIENT));
        // Switching the 3D off frees the other two.
        m_driver.ClickButton(p, IDC_VAR_3D);
        EXPECT_TRUE(ui::IsItemEnabled(p, IDC_VAR_OUTLINE));
        EXPECT_TRUE(ui::IsItemEnabled(p, IDC_VAR_WEIGHT));
        EXPECT_FALSE(ui::IsItemVisible(p, IDC_VAR_3DUNIT));
        // The exclusion works from either side: the outline could be chosen only once 3D was off,
        // and now it disables 3D in turn.
        m_driver.ClickButton(p, IDC_VAR_OUTLINE);
        EXPECT_FALSE(ui::IsItemEnabled(p, IDC_VAR_3D));
        EXPECT_TRUE(ui::IsItemVisible(p, IDC_VAR_OUTLINEUNIT));
        EXPECT_TRUE(Ok(p));
    });
    // An effect that is switched off is stored as 0, whatever it held when the dialog opened. The
    // outline gets its starting width of 29 line units.
    EXPECT_EQ(font.m_Dim3.GetMode(), 0);
    EXPECT_EQ(font.m_Outline.GetWidth(), 29);
}

// A host that registered no environment: lengths convert with the default one, in millimetres.
TEST_F(FontDialogs, VariantWithoutHostEnvironment)
{
    ASSERT_EQ(Globals().m_pHostEnv, nullptr);
    FONT font = m_font;
    font.m_Dim3.SetMode(0xC01D);
    RunVar(font, [&](CWnd* p) {
        EXPECT_STREQ(Text(p, IDC_VAR_3DUNIT), "mm");
        // The low bits of 0xC01D, 0x1D, are a width of 29 line units, which is 0.99 mm.
        EXPECT_STREQ(Text(p, IDC_VAR_3DWIDTH), "0.99");
        ui::ChooseComboItem(p, IDC_VAR_UNITLIST, 0);
        EXPECT_STREQ(Text(p, IDC_VAR_3DWIDTH), "29");
        Set(p, IDC_VAR_3DWIDTH, "100");
        // Item 3 is the inch, and 100 line units are 0.1348 of it.
        ui::ChooseComboItem(p, IDC_VAR_UNITLIST, 3);
        EXPECT_STREQ(Text(p, IDC_VAR_3DWIDTH), "0.1348");
        EXPECT_TRUE(Ok(p));
    });
    // 0x64 is the 100 typed above. The text 0.1348 is short, but it still rounds to 100 units, and
    // the bits above the width are kept.
    EXPECT_EQ(font.m_Dim3.GetMode(), 0xC064);
    // A registered host's length unit is the list's first choice.
    GLOBALENV host;
    host.m_Msr.SetUnit(MSR_LENGTH, LINEUNIT_POINT);
    Globals().m_pHostEnv = &host;
    // The variant entry takes no environment argument, so the unit can reach it only through the
    // shared state set above.
    RunVar(font, [&](CWnd* p) { EXPECT_STREQ(Text(p, IDC_VAR_3DUNIT), "pt"); });
}

TEST_F(FontDialogs, EdgeDistanceInTheHostsUnits)
{
    GLOBALENV host;
    host.m_Msr.SetUnit(MSR_LENGTH, LINEUNIT_POINT);
    host.m_nLayout[GLOBALENV_SECOND] = 1;
    // Here the environment is passed as an argument and the shared state has no host. 2 pt is 20.6
    // line units and is stored as 21. 198.7 pt rounds to 2048, the largest distance accepted, and
    // 198.8 pt to 2049, which is refused. Negative numbers and text after the number are refused
    // too.
    const struct {
        GLOBALENV* pEnv;
        const char* pszShown;
        const char* pszUnit;
        const char* pszTyped;
        bool bAccepted;
        WORD wStored;
    } cases[] = {
        {&host, "2.8", "pt", "2", true, 21},
        {&host, "2.8", "pt", "198.7", true, 2048},
        {&host, "2.8", "pt", "198.8", false, 29},
        {nullptr, "0.99", "mm", "1", true, 29},  // no environment: the default one, in millimetres
        {nullptr, "0.99", "mm", "-1", false, 29},
        {nullptr, "0.99", "mm", "1 mm", false, 29},
    };
    for (const auto& c : cases) {
        FONT font = m_font;
        font.SetEdgeDistance(29);
        const int nResult = Run([&] { return DlgGetFontAttr(nullptr, &font, c.pEnv, nullptr, 0); },
                                [&](CWnd* p) {
                                    EXPECT_STREQ(Text(p, IDC_ATT_EDGEDISTANCE), c.pszShown);
                                    EXPECT_STREQ(Text(p, IDC_ATT_UNITNAME), c.pszUnit);
                                    Set(p, IDC_ATT_EDGEDISTANCE, c.pszTyped);
                                    if (!c.bAccepted)
                                        m_driver.AnswerMessageBox(IDOK);
                                    EXPECT_EQ(Ok(p), c.bAccepted) << c.pszTyped;
                                });
        // The accepted 1 mm also stores 29, the value the record began with, so the return value
        // is what tells that row from a refused one.
        EXPECT_EQ(nResult, c.bAccepted ? IDOK : IDCANCEL) << c.pszTyped;
        EXPECT_EQ(font.GetEdgeDistance(), c.wStored) << c.pszTyped;
    }
}

// Colour buttons need the host's colour table: without one they stay hidden and inert.
TEST_F(FontDialogs, VariantColoursAndMeshType)
{
    FONT font = m_font;
    font.m_Dim3.SetMode(0x0C1D);  // border, gradient and double shadow
    RunVar(font, [&](CWnd* p) {
        for (int nID : {IDC_VAR_3DCOLOR1, IDC_VAR_3DCOLOR2, IDC_VAR_3DCOLOR3, IDC_VAR_OUTLINECOLOR1})
            EXPECT_FALSE(ui::IsItemVisible(p, nID)) << nID;
        EXPECT_TRUE(Ok(p));
    });
    CUSTOM_COLOR colors;
    // Starting again from m_font drops the 3D effect, which would exclude the outline needed here.
    font = m_font;
    font.m_Outline.SetWidth(29);
    // A colour table is passed this time, so the entry is called directly instead of through
    // RunVar. Nothing cancels a dialog left open, and the handler has to end it itself.
    m_driver.AnswerDialog([&](CWnd* p) {
        EXPECT_TRUE(ui::IsItemVisible(p, IDC_VAR_OUTLINECOLOR1));
        EXPECT_FALSE(ui::IsItemVisible(p, IDC_VAR_OUTLINECOLOR2));
        EXPECT_FALSE(ui::IsItemVisible(p, IDC_VAR_3DCOLOR1));
        // The colour dialog opens and closes inside the click on its button, so its handler must
        // be queued before that click.
        m_driver.AnswerDialog([&](CWnd* pColor) {
            Set(pColor, IDC_CMYK_C, "10");
            Set(pColor, IDC_CMYK_K, "20");
            m_driver.ClickButton(pColor, IDOK);
        });
        m_driver.ClickButton(p, IDC_VAR_OUTLINECOLOR1);
        // The mesh type chosen from the shade kinds.
        m_driver.ClickButton(p, IDC_VAR_HOLLOW);
        Set(p, IDC_VAR_MESH, "5");
        m_driver.AnswerDialog([&](CWnd* pShade) {
            ui::ChooseComboItem(pShade, IDC_SHADE_KIND, 7);
            m_driver.ClickButton(pShade, IDOK);
        });
        m_driver.ClickButton(p, IDC_VAR_MESHTYPE);
        // The kind chosen in the shade dialog replaces the typed mesh, 5 becoming 7. With the
        // border that hollow switches on, 0x8007 is stored.
        EXPECT_STREQ(Text(p, IDC_VAR_MESH), "7");
        EXPECT_TRUE(Ok(p));
    });
    EXPECT_EQ(DlgGetFontVar(nullptr, &font, &colors), IDOK);
    EXPECT_EQ(font.m_Outline.GetFirstColor().C, 10);
    EXPECT_EQ(font.m_Outline.GetFirstColor().K, 20);
    EXPECT_EQ(font.GetHollow(), 0x8007);
}

// The character's own shade is chosen on a copy: cancelling leaves the record's shade whole.
TEST_F(FontDialogs, AttributeShade)
{
    // The attribute dialog is accepted in both rounds, so any difference comes from the button
    // pressed in the shade dialog.
    for (UINT nShadeButton : {IDCANCEL, IDOK}) {
        FONT font = m_font;
        font.m_Shade.SetType(0x9203);
        const int nResult = Run([&] { return DlgGetFontAttr(nullptr, &font, nullptr, nullptr, 0); },
                                [&](CWnd* p) {
                                    m_driver.AnswerDialog([&](CWnd* pShade) {
                                        Set(pShade, IDC_SHADE_PARAM1, "100");
                                        m_driver.ClickButton(pShade, nShadeButton);
                                    });
                                    m_driver.ClickButton(p, IDC_ATT_SHADE);
                                    EXPECT_TRUE(Ok(p));
                                });
        EXPECT_EQ(nResult, IDOK);
        LONG lParam1 = 0, lParam2 = 0;
        font.m_Shade.GetParams(&lParam1, &lParam2);
        // 64 is the first parameter the shade has when only its type has been set.
        EXPECT_EQ(lParam1, nShadeButton == IDOK ? 100 : 64);
        EXPECT_EQ(font.m_Shade.GetType(), 0x9203);
    }
}

// The full dialog's buttons open the variant and attribute dialogs on its working copy, which
// reaches the caller only when the font dialog is accepted.
TEST_F(FontDialogs, VariantAndAttributesFromTheFontDialog)
{
    // Without an environment the attribute button would be disabled, so the test passes one with
    // its default units.
    GLOBALENV host;
    for (UINT nLast : {IDOK, IDCANCEL}) {
        FONT font = m_font;
        m_driver.AnswerDialog([&](CWnd* p) {
            m_driver.AnswerDialog([&](CWnd* pVar) {
                m_driver.ClickButton(pVar, IDC_VAR_SLANT);
                EXPECT_TRUE(Ok(pVar));
            });
            m_driver.ClickButton(p, IDC_FONT_VARIANT);
            m_driver.AnswerDialog([&](CWnd* pAtt) {
                Set(pAtt, IDC_ATT_EDGEDISTANCE, "2");
                EXPECT_TRUE(Ok(pAtt));
            });
            m_driver.ClickButton(p, IDC_FONT_ATTRIB);
            m_driver.ClickButton(p, nLast);
        });
        EXPECT_EQ(DlgGetFont(nullptr, &font, &m_styles, &host, nullptr, FONTDLG_FULL, 0), int(nLast));
        // 0x2801 is the slant stored when the effect is switched on and no angle is typed. The
        // edge distance of 2 is in millimetres, the default unit: 58.4 line units, stored as 58.
        // After IDCANCEL both stay 0 although the inner dialogs were accepted.
        EXPECT_EQ(font.GetSlant(), nLast == IDOK ? 0x2801 : 0);
        EXPECT_EQ(font.GetEdgeDistance(), nLast == IDOK ? 58 : 0);
    }
}

// Each dialog as a new user sees it: an image of the window with its texts drawn. The images
// go to the folder VELLUMET_DIALOG_PNGS names, when it is set.
TEST_F(FontDialogs, DialogImages)
{
    // The Chinese captions are the ones drawn in the images; TearDown goes back to the language of
    // the locale.
    platform::SetLanguage(platform::Language::Chinese);
    const char* pszFolder = std::getenv("VELLUMET_DIALOG_PNGS");
    auto shoot = [&](CWnd* p, const char* pszName) {
        // Painting that is still waiting has to be done before the window is grabbed, or the image
        // could lack controls.
        m_driver.Pump();
        const QImage image = m_driver.GrabImage(p);
        CRect client;
        p->GetClientRect(&client);
        EXPECT_GE(image.width(), client.Width()) << pszName;
        EXPECT_GE(image.height(), client.Height()) << pszName;
        // A dialog whose texts failed to draw would be almost entirely light, so counting pixels
        // darker than grey 100 is a rough check that works without reading the captions.
        int nDark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                nDark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        EXPECT_GT(nDark, 200) << pszName;
        if (pszFolder != nullptr) {
            // QImage::save does not create folders, so naming one that does not exist fails the
            // test.
            EXPECT_TRUE(image.save(QString::fromUtf8((std::string(pszFolder) + "/" + pszName + ".png").c_str())));
        }
    };
    GLOBALENV host;
    // The handlers only take a picture and leave the dialog open for Run to cancel. Using the
    // names bound here inside a lambda that captures by reference needs C++20.
    for (const auto& [nType, pszName] : {std::pair{FONTDLG_FULL, "font"}, std::pair{FONTDLG_SIZE, "fontsize"},
                                         std::pair{FONTDLG_STYLE, "fontstyle"}}) {
        FONT font = m_font;
        RunFont(font, nType, [&](CWnd* p) { shoot(p, pszName); }, &host);
    }
    FONT font = m_font;
    // With 3D and slant set, the picture of the variant dialog shows these effects in use and not
    // just its empty state.
    font.m_Dim3.SetMode(0x101D);
    font.SetSlant(0x2805);
    RunVar(font, [&](CWnd* p) { shoot(p, "fontvar"); });
    Run([&] { return DlgGetFontAttr(nullptr, &font, &host, nullptr, 0); }, [&](CWnd* p) { shoot(p, "fontatt"); });
}

} // namespace
