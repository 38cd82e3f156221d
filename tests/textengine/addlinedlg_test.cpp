// The added-line dialog through the dialog driver: which values it refuses against the sample
// box, what OK writes into the FONT, and the defaults it keeps in the engine profile's section
// TEXTADDLINE (numbers in the C form whatever the locale); the host registration it converts
// lengths with.
#include "outside/quillan2/tarvopath.h"
#include "platform/core/profile.h"
#include "platform/core/stringtable.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/support/commalocale.h"
#include "tests/support/tempdir.h"
#include "textengine/display/addlinedlg.h"
#include "textengine/display/enginetexts.h"
#include "textengine/display/linecolorbutton.h"
#include "textengine/include/decorationdialogs.h"
#include "textengine/include/globalenv.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>

using platform::ui::CTestDriver;
using platform::ui::EnterText;

namespace {

// 10.5 points: the sample box's size is 37 tenths of a millimetre.
constexpr WORD kSize = 42;

class AddLineDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetLanguage(platform::Language::Chinese);
        SetProfileName(m_dir.file("tarvo.ini").c_str());
        InitTarvoword(nullptr, nullptr);
        m_font.m_SimpleFont.SetYSize(kSize);
        m_font.m_SimpleFont.SetXSize(kSize);
    }
    void TearDown() override
    {
        SetProfileName("");
        platform::UseLocaleLanguage();
    }

    // Opens the dialog on m_font, acts, then presses nButton (IDOK or IDCANCEL).
    void Run(const std::function<void(CWnd*)>& act, UINT nButton = IDOK)
    {
        m_driver.AnswerDialog([&, nButton](CWnd* p) {
            act(p);
            m_driver.ClickButton(p, nButton);
            if (p->ContinueModal())
                m_driver.ClickButton(p, IDCANCEL);
        });
        DlgGetAddLine(&m_font, nullptr);
    }
    // The messages shown so far.
    int Refusals() const
    {
        int n = 0;
        for (const auto& prompt : m_driver.Transcript())
            n += prompt.strText == EngineText(IDS_BADVALUE);
        return n;
    }
    CString Profile(LPCTSTR lpszKey) const
    {
        char sz[32] = {};
        GetPrivateProfileString(ADDLINE_SECTION, lpszKey, "(none)", sz, sizeof sz, GetTarvoPath());
        return CString(sz);
    }

    testsupport::TempDir m_dir;
    CTestDriver m_driver;
    FONT m_font;
};

void SetLine(FONT& font, BYTE byKind, BYTE byPosition, LONG lOffset = 0)
{
    font.m_SimpleFont.SetAddLineFlag(TRUE);
    font.m_Line.SetKind(byKind);
    font.m_Line.SetPosition(byPosition);
    font.m_Line.SetWidth(3);
    font.m_Line.SetOffset(lOffset);
}

} // namespace

// Values typed into the edits, checked against the sample box as the user types and on OK.
TEST_F(AddLineDialog, RefusesValuesOutsideTheSampleBoxOrAByteOfWidth)
{
    const struct {
        const char* pszCase;
        BYTE byKind, byPosition;
        int nEdit;
        const char* pszText;
        bool bAccepted;
    } cases[] = {
        {"8.8 mm is too wide for the width byte", 1, 3, IDC_ADDLINE_WIDTH, "8.8", false},
        {"8.7 mm still fits", 1, 3, IDC_ADDLINE_WIDTH, "8.7", true},
        {"a top line moved above the box", 1, 1, IDC_ADDLINE_OFFSET, "-2.5", false},
        {"the same offset under the text", 1, 3, IDC_ADDLINE_OFFSET, "-2.5", true},
        {"a top line at the box's edge", 1, 1, IDC_ADDLINE_OFFSET, "-2", true},
        {"a width may not be negative", 1, 3, IDC_ADDLINE_WIDTH, "-1", false},
        {"two dots", 1, 3, IDC_ADDLINE_OFFSET, "1.2.3", false},
        {"a double line whose gap leaves the box", 2, 2, IDC_ADDLINE_GAP, "200", false},
        {"a double line within it", 2, 2, IDC_ADDLINE_GAP, "1", true},
    };
    for (const auto& c : cases) {
        m_font = FONT();
        m_font.m_SimpleFont.SetYSize(kSize);
        SetLine(m_font, c.byKind, c.byPosition);
        m_driver.ClearTranscript();
        Run([&](CWnd* p) { EnterText(m_driver, p, UINT(c.nEdit), c.pszText); });
        EXPECT_EQ(Refusals() == 0, c.bAccepted) << c.pszCase;
        if (c.bAccepted) {
            EXPECT_EQ(m_font.m_Line.GetKind(), c.byKind) << c.pszCase;
        }
    }
}

// Each switch checks the values as they stand. The record's offset of 100 line units
// (3.42 mm) puts a bottom line 58 sample units under the bottom line, below the sample box of a
// 10.5 pt character (37 tenths of a millimetre: the box reaches 64 units under the middle, the
// bottom line lies at 32), so the switch to a double line is refused once; at the top the same
// offset lies inside the box, and the values typed next are taken without a message.
TEST_F(AddLineDialog, OkWritesTheLineAndSlantsKeepTheStoredOffset)
{
    SetLine(m_font, 1, 3, 100);
    Run([&](CWnd* p) {
        m_driver.ClickButton(p, IDC_ADDLINE_DOUBLE);
        EXPECT_EQ(Refusals(), 1);
        m_driver.ClickButton(p, IDC_ADDLINE_TOP);
        EXPECT_EQ(Refusals(), 1);
        EnterText(m_driver, p, IDC_ADDLINE_WIDTH, "0.5");
        EnterText(m_driver, p, IDC_ADDLINE_OFFSET, "0");
        EnterText(m_driver, p, IDC_ADDLINE_GAP, "2");
    });
    EXPECT_EQ(Refusals(), 1);
    EXPECT_TRUE(m_font.m_SimpleFont.GetAddLineFlag());
    EXPECT_EQ(m_font.m_Line.GetKind(), ADDLINETYPE_DOUBLE);
    EXPECT_EQ(m_font.m_Line.GetPosition(), ADDLINEPOS_TOP);
    EXPECT_EQ(m_font.m_Line.GetWidth(), 15); // 0.5 mm in line units
    EXPECT_EQ(m_font.m_Line.GetOffset(), 0);
    EXPECT_EQ(m_font.m_Line.GetDoubleGap(), 2);

    // An offset the box holds: the same switch shows nothing.
    m_driver.ClearTranscript();
    SetLine(m_font, 1, 3, 0);
    Run([&](CWnd* p) { m_driver.ClickButton(p, IDC_ADDLINE_DOUBLE); });
    EXPECT_EQ(Refusals(), 0);
    EXPECT_EQ(m_font.m_Line.GetKind(), ADDLINETYPE_DOUBLE);

    // A slant stores no offset: the record's stays.
    SetLine(m_font, 1, 3, 100);
    Run([&](CWnd* p) {
        m_driver.ClickButton(p, IDC_ADDLINE_SLANT);
        m_driver.ClickButton(p, IDC_ADDLINE_CROSS);
    });
    EXPECT_EQ(m_font.m_Line.GetPosition(), ADDLINEPOS_CROSS);
    EXPECT_EQ(m_font.m_Line.GetOffset(), 100);

    // No line: the flag and the kind go.
    Run([&](CWnd* p) { m_driver.ClickButton(p, IDC_ADDLINE_NONE); });
    EXPECT_FALSE(m_font.m_SimpleFont.GetAddLineFlag());
    EXPECT_EQ(m_font.m_Line.GetKind(), 0);
}

TEST_F(AddLineDialog, AnOffLineOpensWithKindNoneEvenWhenCancelled)
{
    m_font.m_SimpleFont.SetAddLineFlag(FALSE);
    m_font.m_Line.SetKind(2);
    Run([&](CWnd* p) { EXPECT_EQ(m_driver.GetCheck(p, IDC_ADDLINE_NONE), BST_CHECKED); }, IDCANCEL);
    EXPECT_EQ(m_font.m_Line.GetKind(), 0);
}

// A character of no height gives the sample box no size: every line is refused, and nothing
// divides by it.
TEST_F(AddLineDialog, ACharacterOfNoHeightIsRefusedNotDividedBy)
{
    SetLine(m_font, 1, 3);
    m_font.m_SimpleFont.SetYSize(0);
    Run([](CWnd*) {});
    EXPECT_GE(Refusals(), 1);
    EXPECT_EQ(m_font.m_Line.GetWidth(), 3); // cancelled after the refusal
}

TEST_F(AddLineDialog, SavingLineTypeNoneClearsTheSectionFirst)
{
    WritePrivateProfileString(ADDLINE_SECTION, ADDLINE_KEY_GAP, "7", GetTarvoPath());
    m_font.m_SimpleFont.SetAddLineFlag(FALSE);
    Run([&](CWnd* p) { m_driver.ClickButton(p, IDC_ADDLINE_SAVEDEFAULTS); }, IDCANCEL);
    EXPECT_EQ(Profile(ADDLINE_KEY_GAP), "(none)");
    EXPECT_EQ(Profile(ADDLINE_KEY_TYPE), "0");
    EXPECT_EQ(Profile(ADDLINE_KEY_COLOR), "255"); // black
    ASSERT_FALSE(m_driver.Transcript().empty());
    EXPECT_EQ(m_driver.Transcript().back().strText, EngineText(IDS_DEFAULTSSAVED));
}

TEST_F(AddLineDialog, LoadingFromAnEmptyProfileTurnsTheLineOffAndKeepsThePosition)
{
    SetLine(m_font, 2, 1, 0);
    Run([&](CWnd* p) {
        m_driver.ClickButton(p, IDC_ADDLINE_LOADDEFAULTS);
        EXPECT_EQ(m_driver.GetCheck(p, IDC_ADDLINE_NONE), BST_CHECKED);
        EXPECT_EQ(m_driver.GetCheck(p, IDC_ADDLINE_TOP), BST_CHECKED);
    });
    EXPECT_FALSE(m_font.m_SimpleFont.GetAddLineFlag());
}

// The packed colour is a signed number: cyan from 128 up writes it negative, and it reads
// back to the same colour, in a comma locale too.
TEST_F(AddLineDialog, TheDefaultsRoundTripThroughTheProfile)
{
    for (bool bComma : {false, true}) {
        std::unique_ptr<testsupport::CommaLocale> locale;
        if (bComma)
            locale = std::make_unique<testsupport::CommaLocale>(LC_ALL);
        const COLOR_ITEM colour{200, 10, 20, 30};
        SetLine(m_font, 2, 2, 0);
        m_font.m_Line.SetColor(colour);
        m_font.m_Line.SetDoubleGap(1);
        Run([&](CWnd* p) { m_driver.ClickButton(p, IDC_ADDLINE_SAVEDEFAULTS); }, IDCANCEL);
        EXPECT_EQ(Profile(ADDLINE_KEY_COLOR), "-938863586") << bComma;
        EXPECT_EQ(Profile(ADDLINE_KEY_TYPE), "2");
        EXPECT_EQ(Profile(ADDLINE_KEY_POSITION), "2");
        EXPECT_EQ(Profile(ADDLINE_KEY_SIZE), "3");

        FONT loaded;
        loaded.m_SimpleFont.SetYSize(kSize);
        m_font = loaded;
        Run([&](CWnd* p) { m_driver.ClickButton(p, IDC_ADDLINE_LOADDEFAULTS); });
        EXPECT_EQ(m_font.m_Line.GetColor(), colour) << bComma;
        EXPECT_EQ(m_font.m_Line.GetKind(), ADDLINETYPE_DOUBLE);
        EXPECT_EQ(m_font.m_Line.GetPosition(), ADDLINEPOS_MIDDLE);
        EXPECT_EQ(m_font.m_Line.GetWidth(), 3);
        EXPECT_EQ(m_font.m_Line.GetDoubleGap(), 1);
    }
}

// Lengths are shown through the registered environment; a host that registered none gets
// the default one, in millimetres.
TEST_F(AddLineDialog, LengthsShowInMillimetresWithoutARegisteredEnvironment)
{
    SetLine(m_font, 1, 3, 742); // an inch
    Run([&](CWnd* p) { EXPECT_EQ(m_driver.GetItemText(p, IDC_ADDLINE_OFFSET).Left(4), "25.4"); }, IDCANCEL);
}
