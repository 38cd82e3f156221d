// Typing into a text that already has letters, with a real keyboard and mouse: a Chinese
// character typed (as a Unicode key) between two letters prints as the same three characters
// typed in order, whichever way the caret got between them (the Left key, a click in the open
// text, a click in a closed text, a click in a text of a drawing opened from its file), whatever
// the size, and also when the character comes from Qt's input method (a compose sequence), in
// PostScript, EPS, BMP and a print into a PDF file. Delete at the end of an open text, whatever
// led there, deletes nothing and trips nothing.
#include "tests/realinput/programsession.h"
#include "tests/realinput/screenpixels.h"

#include "tests/support/ghostscript.h"
#include "tests/support/tempdir.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

// A namespace of its own: the suite is built as one unit with the guide's walk.
namespace typingwalk {
namespace {

using realinput::CProgramSession;
using realinput::CXSession;
using realinput::ExportType;
using realinput::Ink;
using realinput::InkOf;
using realinput::kChineseKeysym;
using realinput::kGreyBelowIsInk;
using realinput::kSelectTool;
using realinput::kSizeBox;
using realinput::kTextTool;
using realinput::Spot;
using realinput::WindowGeometry;

// Points of the main window: the places the texts are typed at, well apart.
constexpr Spot kMarkPlace{500, 180};
constexpr Spot kMidTypedPlace{500, 300};
constexpr Spot kInOrderPlace{500, 500};

// Fine enough that no stroke of a 10.5-point Chinese character is thinner than a pixel: the
// BMP export's scan conversion drops such strokes where they fall between pixel centres.
constexpr int kExportDpi = 300;

// The screen round the place a text is typed: where its letters show.
constexpr int kTextReachLeft = 10;
constexpr int kTextReachRight = 400;
constexpr int kTextReachUp = 10;
constexpr int kTextReachDown = 120;

// The compose key, which gives the Chinese character through the input method.
constexpr char kComposeKeysym[] = "Multi_key";

// Rows without ink that part one line of text from the next.
constexpr int kBandGapRows = 8;
// The edges of ink fall on whole pixels, and the two texts lie at different fractions of one.
constexpr int kEdgeNear = 2;
constexpr int kInkPercentNear = 8;

bool IsInk(const QImage& grey, int x, int y)
{
    return grey.constScanLine(y)[x] < kGreyBelowIsInk;
}

// The ink of each line of a picture, top to bottom: lines part where kBandGapRows rows in a row
// have no ink.
std::vector<Ink> InkLines(const QImage& picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    std::vector<Ink> lines;
    int start = -1, blank = 0;
    for (int y = 0; y <= grey.height(); ++y) {
        const bool bInk = y < grey.height() && InkOf(grey, y, y + 1).nPixels > 0;
        if (bInk) {
            start = start < 0 ? y : start;
            blank = 0;
        } else if (start >= 0 && (++blank >= kBandGapRows || y == grey.height())) {
            lines.push_back(InkOf(grey, start, y));
            start = -1;
        }
    }
    return lines;
}

std::string Describe(const std::vector<Ink>& lines)
{
    std::string text;
    for (const Ink& ink : lines)
        text += " (" + std::to_string(ink.left) + ", " + std::to_string(ink.top) + ") " + std::to_string(ink.Width()) +
                " x " + std::to_string(ink.Height());
    return text;
}

// Below the topmost line (a mark above the texts: the EPS bounding box and the BMP picture end
// at the text box's top, which the tops of some Chinese characters rise above), the first line
// prints as the second: as wide, as high, as much ink. A character set raised without width
// would leave the first narrower by a character and higher.
void ExpectSameLines(const QImage& picture, const std::string& what)
{
    ASSERT_FALSE(picture.isNull()) << what << ": nothing to read";
    const std::vector<Ink> lines = InkLines(picture);
    ASSERT_EQ(lines.size(), 3u) << what << ": the mark and the two texts, one line each:" << Describe(lines);
    const Ink& mid = lines[1];
    const Ink& inOrder = lines[2];
    EXPECT_NEAR(mid.Width(), inOrder.Width(), kEdgeNear) << what << Describe(lines);
    EXPECT_NEAR(mid.Height(), inOrder.Height(), kEdgeNear) << what << Describe(lines);
    EXPECT_NEAR(mid.nPixels, inOrder.nPixels, inOrder.nPixels * kInkPercentNear / 100) << what;
}

// A PostScript or PDF file as Ghostscript renders its first page.
QImage RenderedPage(const std::string& strFile)
{
    testsupport::TempDir dir;
    int w = 0, h = 0;
    std::vector<unsigned char> grey = testsupport::RenderFileGrey(dir, strFile, kExportDpi, w, h);
    if (grey.empty())
        return {};
    return QImage(grey.data(), w, h, w, QImage::Format_Grayscale8).copy();
}

// How the caret gets between the two letters before the Chinese character is typed.
enum class CaretWay { LeftKey, ClickInOpenText, ClickInClosedText, ClickInOpenedDrawing };

struct TypingCase {
    CaretWay way;
    // The size typed into the Text bar's size box first; empty for the first start's.
    const char* pszSize;
    // The character comes from Qt's input method (a compose sequence), not as a Unicode key.
    bool bInputMethod;
    const char* pszName;
};

const TypingCase kTypingCases[] = {
    {CaretWay::LeftKey, "", false, "LeftKey"},
    {CaretWay::LeftKey, "36", false, "LeftKeyAt36Points"},
    {CaretWay::LeftKey, "36", true, "LeftKeyThroughTheInputMethod"},
    {CaretWay::ClickInOpenText, "36", false, "ClickInTheOpenText"},
    {CaretWay::ClickInClosedText, "36", false, "ClickInTheClosedText"},
    {CaretWay::ClickInOpenedDrawing, "36", false, "ClickInADrawingOpenedFromItsFile"},
};

// The compose sequence that gives the character through the input method, and the table
// that says so (the locale's own table first).
constexpr char kComposeKeys[] = "Multi_key z h";
constexpr char kComposeTable[] = "include \"%L\"\n<Multi_key> <z> <h> : \"中\"\n";

class TypingWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!CXSession::ToolsPresent(false))
            GTEST_SKIP() << "Xvfb, xdotool or xclip is not installed";
        ASSERT_TRUE(Start({}));
    }
    // The program on a server whose keyboard has keys of its own for the Chinese character and
    // the compose key, as the user's keyboard or input method has.
    bool Start(const std::vector<std::string>& arguments)
    {
        const bool bStarted = m_session.Start(false, arguments);
        EXPECT_TRUE(bStarted) << m_session.Error();
        const bool bKeys = bStarted && X().GiveKeys({kChineseKeysym, kComposeKeysym});
        EXPECT_TRUE(bKeys) << "the keyboard took no new keys";
        // The program reads the new keyboard mapping before the first key.
        const bool bIdle = bKeys && m_session.WaitForIdle();
        EXPECT_TRUE(bIdle || !bKeys) << "the program never became idle";
        return bIdle;
    }
    void TearDown() override
    {
        if (HasFailure())
            std::cerr << "The program printed:\n" << m_session.ProgramOutput() << '\n';
        m_session.Stop();
    }

    const CXSession& X() { return m_session.X(); }
    WindowGeometry Main() const { return m_session.MainGeometry(); }
    void Click(Spot spot) { m_session.ClickMain(spot.x, spot.y); }
    // A letter above the texts compared, so that neither of them is the drawing's top.
    void TypeMark()
    {
        Click(kTextTool);
        Click(kMarkPlace);
        X().Type("x");
    }
    // The Text tool, with the size typed into the Text bar's box when one is given.
    void TextToolAtSize(const std::string& size)
    {
        Click(kTextTool);
        if (size.empty())
            return;
        m_session.Retype(Main(), kSizeBox, size);
        X().Key("Return");
    }
    // The screen once the program has painted what the last input did, in grey.
    QImage Screen(const std::string& name)
    {
        EXPECT_TRUE(m_session.WaitForIdle()) << "the program never became idle";
        const std::string file = m_session.File(name);
        EXPECT_TRUE(X().Screenshot(file));
        return QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_Grayscale8);
    }
    // The point of the main window between the first two letters of the text typed at the
    // place, as the screen shows them: the middle of the first run of columns without ink after
    // the first letter's, half way down the letters.
    Spot BetweenFirstTwoLetters(const QImage& screen, Spot place)
    {
        const int left = Main().x + place.x - kTextReachLeft, right = Main().x + place.x + kTextReachRight;
        const int top = Main().y + place.y - kTextReachUp, bottom = Main().y + place.y + kTextReachDown;
        std::vector<bool> columns(size_t(right - left), false);
        int inkTop = bottom, inkBottom = top;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (IsInk(screen, x, y)) {
                    columns[size_t(x - left)] = true;
                    inkTop = std::min(inkTop, y);
                    inkBottom = std::max(inkBottom, y);
                }
        size_t x = 0;
        while (x < columns.size() && !columns[x])
            ++x;
        while (x < columns.size() && columns[x])
            ++x;
        const size_t gapStart = x;
        while (x < columns.size() && !columns[x])
            ++x;
        return {left + int(gapStart + x) / 2 - Main().x, (inkTop + inkBottom) / 2 - Main().y};
    }
    // A click between the first two letters of the text at the place, and a wait until the
    // screen shows the caret there (the program has taken the click) before the next key.
    void ClickBetweenFirstTwoLetters(Spot place)
    {
        constexpr int kCaretWaits = 10;
        const QImage before = Screen("letters.png");
        Click(BetweenFirstTwoLetters(before, place));
        for (int i = 0; i < kCaretWaits && Screen("caret.png") == before; ++i) {
        }
    }
    bool SaveAs(const std::string& name)
    {
        if (!m_session.WaitForMainFocus())
            return false;
        X().Key("alt+f");
        X().Key("a");
        return m_session.AnswerFileDialog(realinput::kFileDialog, m_session.File(name));
    }
    // The program's reports of a broken precondition.
    bool AssertionFired() const { return m_session.ProgramOutput().find("assertion failed") != std::string::npos; }

    CProgramSession m_session;
};

void PrintTo(const TypingCase& c, std::ostream* os)
{
    *os << c.pszName;
}

size_t Occurrences(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// What an outside client (xev) receives from the keys the session gives, typed as the walks
// type them: 中 and the compose key arrive as their own keysyms, and the keyboard's mapping
// never changes under the client. A key bound only for the moment of its press is unbound
// again before a loaded program reads it, which then gets a key without a character.
TEST(TypingKeys, TheSessionsKeysReachAClientWithoutTheKeyboardChanging)
{
    constexpr char kClientName[] = "^Event Tester$";
    constexpr int kEventPolls = 100;
    constexpr size_t kKeysTyped = 2;
    if (!CXSession::ToolsPresent(false))
        GTEST_SKIP() << "Xvfb, xdotool or xclip is not installed";
    testsupport::TempDir dir;
    CXSession x;
    ASSERT_TRUE(x.Start(false, dir.file("x.log"))) << x.Error();
    int nExit = -1;
    x.Run("command -v xev", &nExit);
    if (nExit != 0)
        GTEST_SKIP() << "xev is not installed";
    ASSERT_TRUE(x.GiveKeys({kChineseKeysym, kComposeKeysym}));
    const std::string events = dir.file("xev.log");
    x.Run("xev -event keyboard > " + realinput::Quoted(events) + " 2>&1 &");
    const std::string client = x.WaitForWindow(kClientName);
    ASSERT_FALSE(client.empty()) << "xev showed no window";
    x.Run("xdotool windowfocus --sync " + client);
    x.Type("中");
    x.Key(kComposeKeysym);
    // Each key's release is the last event it gives.
    std::string log;
    for (int i = 0; i < kEventPolls && Occurrences(log, "KeyRelease") < kKeysTyped; ++i) {
        x.Run("sleep 0.1");
        log = testsupport::ReadFileBytes(events);
    }
    for (const char* pszKeysym : {"0x1004e2d, U4E2D", "0xff20, Multi_key"})
        EXPECT_NE(log.find(std::string("keysym ") + pszKeysym), std::string::npos) << log;
    EXPECT_EQ(log.find("MappingNotify"), std::string::npos) << log;
}

class ChineseBetweenLetters : public TypingWalk, public ::testing::WithParamInterface<TypingCase> {
protected:
    void SetUp() override
    {
        if (GetParam().bInputMethod) {
            const std::string table = m_session.File("XCompose");
            std::ofstream(table) << kComposeTable;
            m_session.SetProgramEnvironment("QT_IM_MODULE", "compose");
            m_session.SetProgramEnvironment("XCOMPOSEFILE", table);
        }
        TypingWalk::SetUp();
    }
    void TypeChinese()
    {
        if (GetParam().bInputMethod)
            X().Key(kComposeKeys);
        else
            X().Type("中");
    }
};

// "ab" typed, the caret put between the letters, 中 typed there: the PostScript, the EPS, the
// BMP picture and the printed PDF each show "a中b" as the same text typed in order beneath it.
TEST_P(ChineseBetweenLetters, PrintsAsTheTextTypedInOrder)
{
    const TypingCase& c = GetParam();
    TypeMark();
    TextToolAtSize(c.pszSize);
    Click(kMidTypedPlace);
    X().Type("ab");
    switch (c.way) {
    case CaretWay::LeftKey:
        X().Key("Left");
        break;
    case CaretWay::ClickInOpenText:
        ClickBetweenFirstTwoLetters(kMidTypedPlace);
        break;
    case CaretWay::ClickInClosedText:
        Click(kSelectTool);
        Click(kTextTool);
        ClickBetweenFirstTwoLetters(kMidTypedPlace);
        break;
    case CaretWay::ClickInOpenedDrawing: {
        Click(kSelectTool);
        const std::string drawing = m_session.File("ab.vlm");
        ASSERT_TRUE(SaveAs("ab.vlm"));
        m_session.Stop();
        ASSERT_TRUE(Start({drawing}));
        Click(kTextTool);
        ClickBetweenFirstTwoLetters(kMidTypedPlace);
        break;
    }
    }
    TypeChinese();
    Click(kSelectTool);
    TextToolAtSize(c.pszSize);
    Click(kInOrderPlace);
    X().Type("a中b");
    Click(kSelectTool);

    ASSERT_TRUE(m_session.Export(ExportType::PostScript, "typed.ps"));
    ExpectSameLines(RenderedPage(m_session.File("typed.ps")), "PostScript");
    ASSERT_TRUE(m_session.Export(ExportType::Eps, "typed.eps"));
    ExpectSameLines(RenderedPage(m_session.File("typed.eps")), "EPS");
    ASSERT_TRUE(m_session.Export(ExportType::Bmp, "typed.bmp", kExportDpi));
    ExpectSameLines(QImage(QString::fromStdString(m_session.File("typed.bmp"))), "BMP");
    ASSERT_TRUE(m_session.PrintToPdf("typed.pdf"));
    ExpectSameLines(RenderedPage(m_session.File("typed.pdf")), "PDF");
    EXPECT_FALSE(AssertionFired());
}

INSTANTIATE_TEST_SUITE_P(RealInput, ChineseBetweenLetters, ::testing::ValuesIn(kTypingCases),
                         [](const ::testing::TestParamInfo<TypingCase>& info) { return info.param.pszName; });

// Delete at the end of the open text after each of the ways there: typing, End, a Chinese last
// character, an empty last paragraph, Backspace, a paste at the end; and with a selection
// reaching the end, which it deletes. Otherwise each deletes nothing: the letter typed last
// follows the text, which prints as the same text typed straight.
TEST_F(TypingWalk, DeleteAtTheEndOfTheOpenTextDeletesNothing)
{
    struct Step {
        const char* pszKeys;  // keys before the Delete
        const char* pszTyped; // text typed before the Delete
    };
    const Step steps[] = {
        {"", "ab"},
        {"Home End", ""},
        {"", "中"},
        {"Return", ""},
        {"BackSpace", ""},
        {"shift+Home", ""},
        {"", "cd"},
        {"shift+Home ctrl+c End ctrl+v", ""},
    };
    TypeMark();
    Click(kMidTypedPlace);
    for (const Step& step : steps) {
        if (*step.pszKeys != '\0')
            X().Key(step.pszKeys);
        if (*step.pszTyped != '\0')
            X().Type(step.pszTyped);
        X().Key("Delete");
        EXPECT_FALSE(AssertionFired()) << "Delete after '" << step.pszKeys << step.pszTyped << "'";
    }
    X().Type("e");
    Click(kSelectTool);
    // The same text typed straight: the selection took "ab中", "cd" was pasted after itself.
    Click(kTextTool);
    Click(kInOrderPlace);
    X().Type("cdcde");
    Click(kSelectTool);
    ASSERT_TRUE(m_session.Export(ExportType::Bmp, "deleted.bmp", kExportDpi));
    ExpectSameLines(QImage(QString::fromStdString(m_session.File("deleted.bmp"))), "BMP");
}

} // namespace
} // namespace typingwalk
