// Where formatted text's ink lands: the formatter's output drawn by the display into an image,
// judged by the rows and columns that take ink, not by the cells the formatter wrote.
#include "outside/quillanrecords/fontsize.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/screen.h"
#include "platform/ui/message.h"
#include "tests/textengine/support/testhost.h"
#include "textengine/display/textengineapp.h"
#include "textengine/include/commands.h"
#include "textengine/include/dispinfo.h"

#include <QImage>
#include <QLineF>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kUnitsPerInch = 742;
constexpr WORD kSize = 96;          // 24 points
constexpr WORD kHan = 0xD6D0;       // an ideograph
constexpr WORD kHanLibrary = 1;

// A white memory DC whose logical unit is the engine's, at the given resolution.
class InkCanvas {
public:
    InkCanvas(int w, int h, int dpi) : m_w(w), m_h(h), m_dpi(dpi)
    {
        dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(w, h, 1, 32, nullptr);
        dc.SelectObject(&m_bitmap);
        CBrush white(RGB(255, 255, 255));
        const CRect all(0, 0, w, h);
        dc.FillRect(&all, &white);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(kUnitsPerInch, kUnitsPerInch);
        dc.SetViewportExt(dpi, dpi);
    }
    double Scale() const { return double(m_dpi) / kUnitsPerInch; }
    int Px(int units) const { return int(units * Scale()); }
    QImage Image()
    {
        BITMAPINFO bmi;
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = m_w;
        bmi.bmiHeader.biHeight = -m_h;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        QImage image(m_w, m_h, QImage::Format_RGB32);
        GetDIBits(dc, m_bitmap, 0, m_h, image.bits(), &bmi, DIB_RGB_COLORS);
        return image;
    }
    CDC dc;

private:
    CBitmap m_bitmap;
    int m_w, m_h, m_dpi;
};

bool Ink(QRgb c) { return qGray(c) < 128; }

// The ink between two columns: its rows and columns, empty when there is none.
QRect InkIn(const QImage& image, int x0, int x1, int y0 = 0, int y1 = -1)
{
    if (y1 < 0)
        y1 = image.height();
    int left = x1, right = -1, top = y1, bottom = -1;
    for (int y = std::max(y0, 0); y < std::min(y1, image.height()); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, image.width()); ++x)
            if (Ink(image.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The rows that hold ink anywhere.
std::vector<bool> InkRows(const QImage& image)
{
    std::vector<bool> rows(size_t(image.height()), false);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Ink(image.pixel(x, y))) {
                rows[size_t(y)] = true;
                break;
            }
    return rows;
}

LINEENV InkEnv()
{
    LINEENV env = TestHost::ProgramLineEnv();
    env.m_SimpleFont.SetXSize(kSize);
    env.m_SimpleFont.SetYSize(kSize);
    return env;
}

// The formatted cells drawn from the block's start environment, from cell nFirst on.
// A turned or skewed box turns about its centre: the tests that turn it give a small box.
void Draw(InkCanvas& canvas, const Cells& out, const LINEENV& start, int nFirst = 0, int nRotation = 0, int nSkew = 0,
          int nBox = 4000)
{
    CellBlock block(out);
    DISPINFO d;
    d.hCells = block.Handle();
    d.nFirst = nFirst;
    d.nEnd = block.Length();
    d.nTextEnd = block.Length();
    d.box = RECT{0, 0, nBox, nBox};
    d.nRotation = nRotation;
    d.nSkew = nSkew;
    LINEENV env = start;
    DispPdl(canvas.dc, &d, &env, nullptr, 0, nullptr);
}

// The x of every character cell of the output, in order.
std::vector<int> CharXs(const Cells& out)
{
    std::vector<int> xs;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i].code == TC_LINERECORD)
            i += LINERECORD_CELLS - 1;
        else if (!IsCmt(out[i].code))
            xs.push_back(out[i].code);
    }
    return xs;
}

class TextInkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ui::EnsureApplication();
        platform::PinScreenMetrics(&m_screen);
    }
    void TearDown() override { platform::PinScreenMetrics(nullptr); }
    platform::ScreenMetrics m_screen;
};

} // namespace

// "H, superscript H, H, subscript H, H": the superscript above the base line, the subscript
// below it, the two scripts half an em height apart; an 0x8A0D moves the ink by its value.
TEST_F(TextInkTest, ScriptsAndVerticalOffsetsMoveTheInk)
{
    const Cells source = {Ch('H'), Cmd(TC_SUPERSCRIPT, 1), Ch('H'), Cmd(TC_SUPERSCRIPT, 0), Ch('H'),
                          Cmd(TC_SUBSCRIPT, 1),     Ch('H'), Cmd(TC_SUBSCRIPT, 0),     Ch('H'),
                          Cmd(TC_YOFFSET, 200),     Ch('H')};
    const LINEENV env = InkEnv();
    const TYPESETRUN run = TestHost::Typeset(source, RECT{0, 0, 4000, 4000}, env);
    const std::vector<int> xs = CharXs(run.out);
    ASSERT_EQ(xs.size(), 6u);
    InkCanvas canvas(600, 300, 400);
    Draw(canvas, run.out, env);
    const QImage image = canvas.Image();
    std::vector<QRect> ink;
    for (size_t i = 0; i < xs.size(); ++i) {
        // The last two thirds of each character's advance: a script's glyph reaches past its
        // smaller advance into the start of the next character's.
        const int x1 = i + 1 < xs.size() ? xs[i + 1] : xs[i] + 250;
        ink.push_back(InkIn(image, canvas.Px(xs[i] + (x1 - xs[i]) / 3), canvas.Px(x1)));
        ASSERT_TRUE(ink.back().isValid()) << i;
    }
    const QRect &base = ink[0], &sup = ink[1], &sub = ink[3];
    EXPECT_EQ(ink[2].bottom(), base.bottom());
    EXPECT_EQ(ink[4].bottom(), base.bottom());
    // The raised character's foot well above the base line, the lowered one's below it.
    EXPECT_LT(sup.bottom(), base.bottom() - base.height() / 4);
    EXPECT_GT(sub.bottom(), base.bottom() + 2);
    // The tops of the two scripts lie H/2 - H x S1/256 + W x S1/256 apart (the character
    // offsets of a subscript and a superscript in horizontal layout).
    WORDATTR attr;
    CFONTSIZE().SetAttr(FALSE, &env, &attr);
    const int h = int(attr.m_nEmHeight), w = int(attr.m_nLineHeight), s1 = env.m_SimpleFont.GetBaseRatio();
    EXPECT_NEAR(sub.top() - sup.top(), (h / 2 - h * s1 / 256 + w * s1 / 256) * canvas.Scale(), 2);
    // The vertical offset moves the last character down by its value.
    EXPECT_NEAR(ink[5].top() - base.top(), 200 * canvas.Scale(), 1.5);
}

// A line carried over by the line break sits where a line broken by hand does.
TEST_F(TextInkTest, SoftWrappedLinesSitAtTheHardBrokenPitch)
{
    const LINEENV env = InkEnv();
    Cells soft;
    for (int i = 0; i < 27; ++i)
        soft.push_back(Ch(kHan));
    const TYPESETRUN wrapped = TestHost::Typeset(soft, RECT{0, 0, 1000, 4000}, env);
    // The same characters with a line end wherever the wrapped text broke.
    Cells hard;
    int line = -1;
    for (size_t i = 0; i < wrapped.out.size(); ++i) {
        if (wrapped.out[i].code == TC_LINERECORD) {
            if (++line > 0)
                hard.push_back(Cmd(TC_LINEEND));
            i += LINERECORD_CELLS - 1;
        } else if (!IsCmt(wrapped.out[i].code)) {
            hard.push_back(Ch(wrapped.out[i].value));
        }
    }
    ASSERT_GE(line, 2) << "the text wraps into three lines at least";
    const TYPESETRUN broken = TestHost::Typeset(hard, RECT{0, 0, 1000, 4000}, env);
    InkCanvas a(200, 600, 96), b(200, 600, 96);
    Draw(a, wrapped.out, env);
    Draw(b, broken.out, env);
    const std::vector<bool> rowsA = InkRows(a.Image()), rowsB = InkRows(b.Image());
    EXPECT_EQ(std::count(rowsA.begin(), rowsA.end(), true), std::count(rowsB.begin(), rowsB.end(), true));
    EXPECT_EQ(rowsA, rowsB);
}

// A start mark delayed to the next character stands at that character: drawn from the mark
// on, the text shows the characters after it and none before.
TEST_F(TextInkTest, ADelayedMarkSelectsTheNextCharacter)
{
    const LINEENV env = InkEnv();
    const Cells source = {Ch('A'), Ch('B'), Cmd(TC_POSMARK, POSMARK_START | POSMARK_DELAYED), Ch('C'), Ch('D')};
    const TYPESETRUN run = TestHost::Typeset(source, RECT{0, 0, 4000, 4000}, env);
    ASSERT_TRUE(run.marks.Start.dwFlags & OPMARK_PLACED);
    const std::vector<int> xs = CharXs(run.out);
    ASSERT_EQ(xs.size(), 4u);
    InkCanvas canvas(600, 300, 96);
    Draw(canvas, run.out, env, run.marks.Start.nIndex);
    const QImage image = canvas.Image();
    EXPECT_FALSE(InkIn(image, 0, canvas.Px(xs[2]) - 1).isValid());
    const QRect c = InkIn(image, canvas.Px(xs[2]), canvas.Px(xs[3]));
    ASSERT_TRUE(c.isValid());
    EXPECT_LE(c.left(), canvas.Px(xs[2]) + 3);
    EXPECT_TRUE(InkIn(image, canvas.Px(xs[3]), image.width()).isValid());
}

// Two lines of a stack whose across-lines marks (kind 1, then kind 2) stand after different
// widths: the characters after the marks are drawn in one column.
TEST_F(TextInkTest, AStacksAcrossLinesMarksStandInOneColumn)
{
    const LINEENV env = InkEnv();
    const Cells source = {Cmd(TC_STACKBOX, 0), Cmd(TC_BOXPARAM, 2),
                          Ch(kHan), Ch(kHan), Ch(kHan), Cmd(TC_ACROSSMARK, 1), Ch('I'), Cmd(TC_ARGEND),
                          Ch(kHan), Cmd(TC_ACROSSMARK, 2), Ch('I'), Cmd(TC_ARGEND),
                          Cmd(TC_STACKBOX_END)};
    const TYPESETRUN run = TestHost::Typeset(source, RECT{0, 0, 4000, 4000}, env);
    InkCanvas canvas(600, 400, 96);
    Draw(canvas, run.out, env);
    const QImage image = canvas.Image();
    const QRect all = InkIn(image, 0, image.width());
    ASSERT_TRUE(all.isValid());
    // The stack's two rows: the upper and the lower half of its ink; each row's last glyph is
    // the I, the rightmost ink of the row.
    const int mid = all.top() + all.height() / 2;
    const QRect upper = InkIn(image, 0, image.width(), all.top(), mid);
    const QRect lower = InkIn(image, 0, image.width(), mid, all.bottom() + 1);
    ASSERT_TRUE(upper.isValid());
    ASSERT_TRUE(lower.isValid());
    EXPECT_NEAR(upper.right(), lower.right(), 1);
    // The lower row moved right to meet the upper one.
    EXPECT_GT(lower.left(), upper.left() + canvas.Px(CFONTSIZE::CalcInSize(kSize)));
}

namespace {

// One line holding a rule of the kind and width from (x, y1) to (x, y2) about its baseline.
Cells RuleLine(WORD wKind, WORD wWidth, int x, int y1, int y2)
{
    return {Cmd(TC_LINERECORD, 1000), TEXT{WORD(-200), 200}, TEXT{0, 3000}, Cmd(TC_LINERECORD_END, 8),
            Cmd(TC_DRAWELEMENT), TEXT{wKind, wWidth}, TEXT{WORD(x), WORD(y1)}, TEXT{WORD(x), WORD(y2)},
            Cmd(TC_TEXTEND)};
}

QPointF InkCentre(const QImage& image, int* pInk)
{
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Ink(image.pixel(x, y))) {
                sx += x;
                sy += y;
                ++n;
            }
    *pInk = n;
    return n == 0 ? QPointF() : QPointF(sx / n, sy / n);
}

} // namespace

// Bracket rules (kinds 50-57) of a turned or skewed box stand where a plain rule of the same
// box goes: their pieces follow the box's mapping, not only their ends' scale.
TEST_F(TextInkTest, BracketRulesTurnAndSkewWithTheBox)
{
    const LINEENV env = InkEnv();
    struct Mapping {
        int rotation, skew;
    } mappings[] = {{90, 0}, {0, 30}};
    for (const Mapping& m : mappings) {
        InkCanvas plain(450, 450, 96);
        Draw(plain, RuleLine(1, 96, 600, -500, 500), env, 0, m.rotation, m.skew, 2000);
        int plainInk = 0;
        const QPointF expected = InkCentre(plain.Image(), &plainInk);
        ASSERT_GT(plainInk, 50);
        for (WORD kind = 50; kind <= 57; ++kind) {
            InkCanvas canvas(450, 450, 96);
            Draw(canvas, RuleLine(kind, 96, 600, -500, 500), env, 0, m.rotation, m.skew, 2000);
            int ink = 0;
            const QPointF centre = InkCentre(canvas.Image(), &ink);
            ASSERT_GT(ink, 30) << kind << " at " << m.rotation << "/" << m.skew;
            // Within a third of the pieces' size of the plain rule's middle.
            EXPECT_LT(QLineF(centre, expected).length(), canvas.Px(CFONTSIZE::CalcInSize(96)) / 3.0)
                << kind << " at " << m.rotation << "/" << m.skew;
        }
    }
}

// A character frame whose pattern is a double-byte character is drawn with that character:
// two characters give two different frames, both more than twice the ink of a hairline frame,
// in an upright box and in a turned one.
TEST_F(TextInkTest, CharacterPatternsDrawTheirCharacterAlongTheFrame)
{
    const LINEENV env = InkEnv();
    const Cells source = {Ch(kHan)};
    const TYPESETRUN run = TestHost::Typeset(source, RECT{0, 0, 4000, 4000}, env);
    // A pattern number that no pattern file holds draws the hairline frame.
    constexpr WORD kNoSuchPattern = 0x7FFF;
    for (int rotation : {0, 30}) {
        auto frameInk = [&](WORD wPattern, QImage* pImage) {
            LINEENV framed = env;
            framed.m_Line.SetPattern(wPattern);
            InkCanvas canvas(500, 500, 300);
            Draw(canvas, run.out, framed, 0, rotation, 0, 800);
            *pImage = canvas.Image();
            int ink = 0;
            InkCentre(*pImage, &ink);
            return ink;
        };
        QImage bare, hairline, first, second;
        const int bareInk = frameInk(0, &bare);
        const int hairlineInk = frameInk(kNoSuchPattern, &hairline) - bareInk;
        const int firstInk = frameInk(0xB0A1, &first) - bareInk;
        const int secondInk = frameInk(0xC8CB, &second) - bareInk;
        ASSERT_GT(bareInk, 30) << rotation;
        EXPECT_GT(firstInk, 2 * std::max(hairlineInk, 1)) << rotation;
        EXPECT_GT(secondInk, 2 * std::max(hairlineInk, 1)) << rotation;
        int differ = 0;
        for (int y = 0; y < first.height(); ++y)
            for (int x = 0; x < first.width(); ++x)
                differ += Ink(first.pixel(x, y)) != Ink(second.pixel(x, y));
        EXPECT_GT(differ, std::min(firstInk, secondInk) / 4) << rotation;
    }
}

namespace {

// Changes between ink and paper along the rows and along the columns of the image.
void Transitions(const QImage& image, int* pAlongRows, int* pAlongColumns)
{
    *pAlongRows = *pAlongColumns = 0;
    for (int y = 1; y < image.height(); ++y)
        for (int x = 1; x < image.width(); ++x) {
            const bool ink = Ink(image.pixel(x, y));
            *pAlongRows += ink != Ink(image.pixel(x - 1, y));
            *pAlongColumns += ink != Ink(image.pixel(x, y - 1));
        }
}

} // namespace

// A pattern of level lines turns with its text, as a background box's shade and as each
// character's own shade: in a box turned a quarter the lines stand upright. (The text is one
// level stroke, which turns the same way.)
TEST_F(TextInkTest, ShadePatternsTurnWithTheText)
{
    constexpr WORD kOneStroke = 0xD2BB;
    constexpr WORD kLevelLines = 0x9209;  // a shade of pattern kind 9
    struct Case {
        const char* what;
        bool box;
    } cases[] = {{"background box", true}, {"character shade", false}};
    for (const Case& c : cases) {
        LINEENV env = InkEnv();
        env.m_SimpleFont.SetBoxFlag(c.box);
        env.m_SimpleFont.SetBoxSquare(TRUE);
        env.m_Shade.SetType(kLevelLines);
        const TYPESETRUN run =
            TestHost::Typeset({Ch(kOneStroke), Ch(kOneStroke), Ch(kOneStroke)}, RECT{0, 0, 4000, 4000}, env);
        for (int rotation : {0, 90}) {
            InkCanvas canvas(500, 500, 96);
            Draw(canvas, run.out, env, 0, rotation, 0, 800);
            int alongRows = 0, alongColumns = 0;
            Transitions(canvas.Image(), &alongRows, &alongColumns);
            ASSERT_GT(alongRows + alongColumns, 100) << c.what << " " << rotation;
            if (rotation == 0)
                EXPECT_GT(alongColumns, 2 * alongRows) << c.what;
            else
                EXPECT_GT(alongRows, 2 * alongColumns) << c.what;
        }
    }
}

namespace {

// Every kind of math box over the arguments given: each argument of the box is the same cells.
struct INKBOX {
    const char* what;
    Cells (*make)(const Cells& a);
};
const INKBOX kInkBoxes[] = {
    {"fraction", [](const Cells& a) { return BoxCells(TC_MATHBOX, 0, {a, a}); }},
    {"radical", [](const Cells& a) { return BoxCells(TC_RADICALBOX, 0, {a, a}); }},
    {"superscript", [](const Cells& a) { return BoxCells(TC_SUPERSCRIPTBOX, 0, {a}); }},
    {"subscript", [](const Cells& a) { return BoxCells(TC_SUBSCRIPTBOX, 0, {a}); }},
    {"script over", [](const Cells& a) { return BoxCells(TC_OVERSCRIPTBOX, 0, {a, a}); }},
    {"script under", [](const Cells& a) { return BoxCells(TC_UNDERSCRIPTBOX, 0xFE01, {a, a}); }},
    {"rule over", [](const Cells& a) { return BoxCells(TC_OVERLINEBOX, 1, {a}); }},
    {"arrow under", [](const Cells& a) { return BoxCells(TC_UNDERLINEBOX, 0xA1FA, {a}); }},
    {"graded accent", [](const Cells& a) { return BoxCells(TC_ACCENTBOX, 48000, {a}, {Cmd(TC_BOXPARAM, 0)}); }},
    {"accent", [](const Cells& a) { return BoxCells(TC_ACCENTBOX, 0xA1AB, {a}, {Cmd(TC_BOXPARAM, 0)}); }},
    {"matrix", [](const Cells& a) { return MatrixCells(2, a); }},
    {"stack", [](const Cells& a) { return BoxCells(TC_STACKBOX, 0, {a, a}, {Cmd(TC_BOXPARAM, 2)}); }},
    {"integral", [](const Cells& a) {
         return BoxCells(TC_INTEGRALBOX, 1 << 8, {a, a}, {Cmd(TC_BOXPARAM), Cmd(TC_BOXPARAM)});
     }},
    {"operator", [](const Cells& a) {
         return BoxCells(TC_OPERATORBOX, 0xA1C6, {a, a}, {Cmd(TC_BOXPARAM), Cmd(TC_BOXPARAM)});
     }},
    {"drop capital", [](const Cells& a) { return BoxCells(TC_DROPCAPBOX, 2, {a}); }},
};

// The ink of one glyph: how many pixels and how wide and high they reach.
struct GLYPHINK {
    int pixels = 0;
    QRect rect;
};

QImage InkOf(const Cells& source, const LINEENV& env)
{
    InkCanvas canvas(1000, 500, 150);
    if (!source.empty())
        Draw(canvas, TestHost::Typeset(source, RECT{0, 0, 4000, 4000}, env).out, env);
    return canvas.Image();
}

// The ink that the text's last character adds to the rest of it.
GLYPHINK LastGlyphInk(const Cells& source, const LINEENV& env)
{
    const QImage all = InkOf(source, env);
    const QImage rest = InkOf(Cells(source.begin(), source.end() - 1), env);
    GLYPHINK g;
    int left = all.width(), right = -1, top = all.height(), bottom = -1;
    for (int y = 0; y < all.height(); ++y)
        for (int x = 0; x < all.width(); ++x)
            if (Ink(all.pixel(x, y)) && !Ink(rest.pixel(x, y))) {
                ++g.pixels;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right >= 0)
        g.rect = QRect(QPoint(left, top), QPoint(right, bottom));
    return g;
}

} // namespace

// The text after a box is drawn in the face it had before the box, whatever the box's
// arguments took: in "H [中/中] H" the second H is drawn as an H alone is, in
// "中 [H/x] 中" the second 中 as a 中 alone.
TEST_F(TextInkTest, TheTextAfterABoxKeepsItsFace)
{
    const LINEENV env = InkEnv();
    struct Around {
        const char* what;
        WORD ch;
        Cells arg;
    } arounds[] = {{" after H, of Han", 'H', {Ch(kHan), Ch(kHan)}},
                   {" after a Han, of Latin", kHan, {Ch('H'), Ch('x')}},
                   {" after a Han, of both", kHan, {Ch('H'), Ch(kHan)}}};
    for (const Around& a : arounds) {
        const GLYPHINK before = LastGlyphInk({Ch(a.ch)}, env);
        for (const INKBOX& box : kInkBoxes) {
            const GLYPHINK after = LastGlyphInk(Joined({{Ch(a.ch)}, box.make(a.arg), {Ch(a.ch)}}), env);
            const std::string what = std::string(box.what) + a.what;
            ASSERT_GT(before.pixels, 50) << what;
            // Within what the glyph's place on the pixel grid changes; another face, or the
            // missing-glyph box, differs by a third or more.
            EXPECT_NEAR(after.pixels, before.pixels, before.pixels / 6) << what;
            EXPECT_NEAR(after.rect.width(), before.rect.width(), 2) << what;
            EXPECT_NEAR(after.rect.height(), before.rect.height(), 2) << what;
        }
    }
}

// A character with a phonetic annotation that opens a line stands on that line, as the
// same character after it does: at the text's start, and after a line whose last character
// was raised.
TEST_F(TextInkTest, AnAnnotatedCharacterOpeningALineStandsOnIt)
{
    const LINEENV env = InkEnv();
    constexpr WORD kPinyinA = 0xA3E1, kPinyinI = 0xA3E9, kZhuyin = 0xA8C5;
    constexpr int kPinyin = 3, kZhuyinKind = 1;
    struct Case {
        const char* what;
        int kind, position;
        WORD phonetic;
    } cases[] = {{"pinyin above", kPinyin, 3, kPinyinA},
                 {"pinyin below", kPinyin, 1, kPinyinI},
                 {"zhuyin above", kZhuyinKind, 3, kZhuyin},
                 {"pinyin across", kPinyin, 0, kPinyinA}};
    const Cells raisedLine = {Ch(kHan), Cmd(TC_YOFFSET, WORD(-300)), Ch(kHan), Cmd(TC_YOFFSET, 0), Cmd(TC_LINEEND)};
    for (const Case& c : cases) {
        for (const bool second : {false, true}) {
            const WORD mark = WORD(c.kind | c.position << 2);
            const Cells line = {Cmd(TC_RUNMARK, mark), Ch(kHan), Ch(c.phonetic), Cmd(TC_RUNMARK, 0), Ch(kHan)};
            const Cells source = second ? Joined({raisedLine, line}) : line;
            const TYPESETRUN run = TestHost::Typeset(source, RECT{0, 0, 4000, 4000}, env);
            const std::vector<int> xs = CharXs(run.out);
            const size_t first = second ? 2 : 0;
            ASSERT_GE(xs.size(), first + 3) << c.what;
            InkCanvas canvas(800, 700, 96);
            Draw(canvas, run.out, env);
            const QImage image = canvas.Image();
            const int em = CFONTSIZE::CalcInSize(kSize);
            // Below the first line's ink when there is one.
            const int y0 = second ? InkIn(image, 0, image.width()).top() + canvas.Px(em) + 4 : 0;
            const QRect annotated = InkIn(image, canvas.Px(xs[first]), canvas.Px(xs[first] + em), y0);
            const QRect plain = InkIn(image, canvas.Px(xs.back()), canvas.Px(xs.back() + em), y0);
            const std::string what = std::string(c.what) + (second ? " on the second line" : "");
            ASSERT_TRUE(annotated.isValid()) << what;
            ASSERT_TRUE(plain.isValid()) << what;
            // The annotation shares the base's columns above or below it, not both.
            if (c.position == 1)
                EXPECT_NEAR(annotated.top(), plain.top(), 1) << what;
            else
                EXPECT_NEAR(annotated.bottom(), plain.bottom(), 1) << what;
        }
    }
}
