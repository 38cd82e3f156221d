// The background-box dialog and the shade-and-stroke hub through the dialog driver: what the
// box flags, angle, colour and shade become on OK, the angle edit's checks, the colour button
// left blank without a border line, the shade type word kept by the hub, and the two resets.
#include "outside/quillan2/shadedlg.h"
#include "platform/core/stringtable.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"
#include "textengine/display/addshadedlg.h"
#include "textengine/display/enginetexts.h"
#include "textengine/display/linecolorbutton.h"
#include "textengine/display/shadestrokedlg.h"
#include "textengine/include/decorationdialogs.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <set>

using platform::ui::CTestDriver;
using platform::ui::EnterText;

namespace {

// Full magenta and yellow, no cyan or black; the colour button test looks for it on screen as
// pixel 0xFF0000.
constexpr COLOR_ITEM kRed{0, 255, 255, 0};

// Drives the box dialog on m_font, which a test fills beforehand and reads back afterwards. m_font
// keeps its contents between two runs of the same test, so a second Run opens on what the first
// one left.
class BoxShadeDialog : public ::testing::Test {
protected:
    void SetUp() override { platform::SetLanguage(platform::Language::Chinese); }
    void TearDown() override { platform::UseLocaleLanguage(); }

    // The answer is queued before the dialog is opened, because DlgGetAddShade returns only after
    // the queued callback has pressed nButton. The callback holds act by reference, so it has to
    // run before Run returns.
    void Run(const std::function<void(CWnd*)>& act, UINT nButton = IDOK)
    {
        m_driver.AnswerDialog([&, nButton](CWnd* p) {
            act(p);
            m_driver.ClickButton(p, nButton);
        });
        DlgGetAddShade(&m_font, nullptr);
    }

    CTestDriver m_driver;
    FONT m_font;
};

} // namespace

TEST_F(BoxShadeDialog, OkWritesTheBoxFlagsFromShadeAndLine)
{
    const struct {
        const char* pszCase;
        bool bShadeOn;
        int nLineButton;
        bool bBoxOn;
    } cases[] = {
        {"shade off, no line: the box goes", false, IDC_ADDSHADE_NOLINE, false},
        {"shade off, a single line", false, IDC_ADDSHADE_SINGLELINE, true},
        {"a shade without a line", true, IDC_ADDSHADE_NOLINE, true},
    };
    for (const auto& c : cases) {
        // A fresh record per case, so that flags written by the previous OK can't decide this one.
        m_font = FONT();
        // Box and shade both start on; from here a click on the shade button switches the shade
        // off, which is why the case with a shade leaves that button alone.
        m_font.m_SimpleFont.SetBoxFlag(TRUE);
        m_font.m_Shade.SetType(0x9205);
        Run([&](CWnd* p) {
            if (!c.bShadeOn)
                m_driver.ClickButton(p, IDC_ADDSHADE_SHADEON);
            m_driver.ClickButton(p, c.nLineButton);
        });
        EXPECT_EQ(bool(m_font.m_SimpleFont.GetBoxFlag()), c.bBoxOn) << c.pszCase;
        EXPECT_EQ(bool(m_font.m_SimpleFont.GetBoxLine()), c.nLineButton == IDC_ADDSHADE_SINGLELINE) << c.pszCase;
        // Without the shade the record takes a fresh one, which has none.
        EXPECT_EQ(bool(m_font.m_Shade.HasShade()), c.bShadeOn) << c.pszCase;
    }
}

// The edit shows the stored angle modulo 91, so 95 opens as 95 - 91 = 4. OK on a rectangle must
// not write that 4 back.
TEST_F(BoxShadeDialog, TheAngleOpensModNinetyOneAndIsWrittenOnlyForRoundedBoxes)
{
    m_font.m_SimpleFont.SetBoxSquare(TRUE);
    m_font.m_SimpleFont.SetBoxAngle(95);
    Run([&](CWnd* p) { EXPECT_EQ(m_driver.GetItemText(p, IDC_ADDSHADE_ANGLE), "4"); });
    EXPECT_EQ(m_font.m_SimpleFont.GetBoxAngle(), 95); // a rectangle keeps the word

    // Opens on the same record, still holding 95; choosing the rounded box makes OK store the
    // typed 30.
    Run([&](CWnd* p) {
        m_driver.ClickButton(p, IDC_ADDSHADE_ROUNDED);
        EnterText(m_driver, p, IDC_ADDSHADE_ANGLE, "30");
    });
    EXPECT_FALSE(m_font.m_SimpleFont.GetBoxSquare());
    EXPECT_EQ(m_font.m_SimpleFont.GetBoxAngle(), 30);
}

TEST_F(BoxShadeDialog, AnAngleAboveNinetyIsRefusedAndResetsTheTypedAngle)
{
    m_font.m_SimpleFont.SetBoxSquare(FALSE);
    CAddShadeDlg* pSeen = nullptr;
    Run(
        [&](CWnd* p) {
            pSeen = dynamic_cast<CAddShadeDlg*>(p);
            EnterText(m_driver, p, IDC_ADDSHADE_ANGLE, "99");
            // A failed ASSERT leaves just this lambda, so Run still presses Cancel and the dialog
            // closes.
            ASSERT_NE(pSeen, nullptr);
            // 99 is over the limit of 90: the typed angle falls back to 0 instead of being clamped
            // to 90.
            EXPECT_EQ(pSeen->m_nTypedAngle, 0);
        },
        IDCANCEL);
    // Guards the back() below, which is undefined on an empty transcript.
    ASSERT_FALSE(m_driver.Transcript().empty());
    EXPECT_EQ(m_driver.Transcript().back().strText, EngineText(IDS_BADVALUE));
}

TEST_F(BoxShadeDialog, TheBorderColourButtonIsBlankWithoutALine)
{
    m_font.m_SimpleFont.SetBoxColor(kRed);
    // Collects the distinct colours inside the button from a picture of the whole dialog. The
    // button's screen rectangle is first moved into the dialog's client coordinates to match the
    // picture, and the mask drops alpha so that plain RGB values compare.
    auto colours = [&](CWnd* p) {
        CWnd* pButton = p->GetDlgItem(IDC_ADDSHADE_LINECOLOR);
        const QImage image = m_driver.GrabImage(p);
        CRect rc;
        pButton->GetWindowRect(&rc);
        p->ScreenToClient(&rc);
        std::set<QRgb> seen;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                seen.insert(image.pixel(x, y) & 0xFFFFFF);
        return seen;
    };
    // The same open dialog is checked both ways, so the button has to follow the line choice at
    // once; Cancel suffices because the record isn't examined.
    Run(
        [&](CWnd* p) {
            m_driver.ClickButton(p, IDC_ADDSHADE_NOLINE);
            EXPECT_FALSE(colours(p).count(0xFF0000));
            m_driver.ClickButton(p, IDC_ADDSHADE_SINGLELINE);
            EXPECT_TRUE(colours(p).count(0xFF0000));
        },
        IDCANCEL);
}

// The low nine bits of the type hold the kind and the rest are kept: 0x9201 splits into kind 1 and
// 0x9200, and only the kind may change.
TEST_F(BoxShadeDialog, AChosenShadeReplacesTheRecordsOnOk)
{
    m_font.m_SimpleFont.SetBoxFlag(TRUE);
    m_font.m_Shade.SetType(0x9201);
    Run([&](CWnd* p) {
        // Queued before the click below, since that click opens the nested shade dialog.
        m_driver.AnswerDialog([&](CWnd* pShade) {
            platform::ui::ChooseComboItem(pShade, IDC_SHADE_KIND, ShadeListIndexOfKind(SHADEKIND_SOLID));
            m_driver.ClickButton(pShade, IDOK);
        });
        m_driver.ClickButton(p, IDC_ADDSHADE_SHADEKIND);
    });
    EXPECT_EQ(m_font.m_Shade.GetType() & 0x1FF, SHADEKIND_SOLID);
    EXPECT_EQ(m_font.m_Shade.GetType() & ~0x1FF, 0x9200);
}

// ---- The hub

namespace {

class ShadeStrokeHub : public BoxShadeDialog {
protected:
    // Like Run, but for the hub, and it passes on the hub's result so that tests can tell OK from
    // Cancel.
    int RunHub(const std::function<void(CWnd*)>& act, UINT nButton = IDOK)
    {
        m_driver.AnswerDialog([&, nButton](CWnd* p) {
            act(p);
            m_driver.ClickButton(p, nButton);
        });
        return DlgGetFontShadeAndStroke(nullptr, &m_font, nullptr, nullptr, 0);
    }
};

} // namespace

// With the box flag off, the box dialog is shown type 0 in place of the stored 0x9207. Cancelling
// it and then accepting the hub must bring back 0x9207, not leave the 0.
TEST_F(ShadeStrokeHub, AnOffBoxKeepsItsShadeTypeWhenTheShadeDialogIsCancelled)
{
    m_font.m_SimpleFont.SetBoxFlag(FALSE);
    m_font.m_Shade.SetType(0x9207);
    EXPECT_EQ(RunHub([&](CWnd* p) {
                  m_driver.AnswerDialog([&](CWnd* pBox) {
                      // The box dialog opens without a shade.
                      EXPECT_EQ(dynamic_cast<CAddShadeDlg*>(pBox)->m_Shade.GetType(), 0);
                      m_driver.ClickButton(pBox, IDCANCEL);
                  });
                  m_driver.ClickButton(p, IDC_SHADESTROKE_BOXSHADE);
              }),
              IDOK);
    EXPECT_EQ(m_font.m_Shade.GetType(), 0x9207);
}

// On OK the pattern 12 becomes 0 if the added line is on and stays 12 if it is off; Cancel leaves
// it at 12 even with the line on.
TEST_F(ShadeStrokeHub, AcceptingClearsTheFramePatternOnlyForAnAddedLine)
{
    for (bool bLine : {true, false}) {
        m_font = FONT();
        m_font.m_SimpleFont.SetAddLineFlag(bLine);
        m_font.m_Line.SetPattern(12);
        EXPECT_EQ(RunHub([](CWnd*) {}), IDOK);
        EXPECT_EQ(m_font.m_Line.GetPattern(), bLine ? 0 : 12) << bLine;
    }
    // The loop ended with the flag off, so it is switched on again; otherwise Cancel would prove
    // nothing here.
    m_font.m_SimpleFont.SetAddLineFlag(TRUE);
    m_font.m_Line.SetPattern(12);
    EXPECT_EQ(RunHub([](CWnd*) {}, IDCANCEL), IDCANCEL);
    EXPECT_EQ(m_font.m_Line.GetPattern(), 12);
}

// Calls the two resets directly, without a dialog, on one font seeded with values that differ from
// most of the expected defaults.
TEST(DecorationDefaults, TheResetsTurnLineAndBoxOff)
{
    FONT font;
    font.m_SimpleFont.SetAddLineFlag(TRUE);
    font.m_Line.SetKind(2);
    font.m_Line.SetWidth(40);
    font.m_Line.SetPosition(2);
    font.m_Line.SetOffset(-5);
    font.m_Line.SetPattern(9);
    SetAsDefaultStroke(&font);
    EXPECT_FALSE(font.m_SimpleFont.GetAddLineFlag());
    EXPECT_EQ(font.m_Line.GetKind(), 1);
    EXPECT_EQ(font.m_Line.GetWidth(), 2);
    EXPECT_EQ(font.m_Line.GetPosition(), 0);
    EXPECT_EQ(font.m_Line.GetDoubleGap(), 4);
    EXPECT_EQ(font.m_Line.GetOffset(), 0);
    EXPECT_EQ(font.m_Line.GetPattern(), 9); // the frame is no part of the added line

    font.m_SimpleFont.SetBoxFlag(TRUE);
    font.m_SimpleFont.SetBoxSquare(FALSE);
    font.m_SimpleFont.SetBoxAngle(30);
    font.m_Shade.SetType(0x9205);
    font.m_Shade.SetColor1(kRed);
    font.m_Shade.SetParams(1, 2);
    SetAsDefaultBkShade(&font);
    // Compares the top four flag bits together: bits 13 to 15 set, bit 12 clear.
    EXPECT_EQ(font.m_SimpleFont.GetFlagWord() & 0xF000, 0xE000);
    EXPECT_EQ(font.m_SimpleFont.GetBoxAngle(), 0);
    EXPECT_EQ(font.m_Shade.GetType(), 0);
    EXPECT_EQ(font.m_Shade.GetLevel(), 0);
    // Starting at 0 shows that both 64s come from GetParams, and the seeded 1 and 2 that the reset
    // put them there.
    LONG l1 = 0, l2 = 0;
    font.m_Shade.GetParams(&l1, &l2);
    EXPECT_EQ(l1, 64);
    EXPECT_EQ(l2, 64);
    EXPECT_EQ(font.m_Shade.GetColor1(), COLOR_ITEM());
}
