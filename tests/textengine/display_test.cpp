#include "outside/quillan2/tarvooutput.h"
#include "outside/quillan2/systemfonts.h"
#include "outside/quillanrecords/fontsize.h"
#include "platform/core/globalmem.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/ui/message.h"
#include "platform/gdi/rgn.h"
#include "platform/gdi/screen.h"
#include "platform/gdi/textmetrics.h"
#include "tests/textengine/textcells.h"
#include "textengine/display/textengineapp.h"
#include "textengine/include/dispinfo.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTransform>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Engine units per inch, and the font size of the tests: 24 points.
constexpr int kUnitsPerInch = 742;
constexpr WORD kSize = 96;
constexpr int kW = 480;
constexpr int kH = 120;
constexpr WORD kLineBaseline = 60;

void NeedGuiApplication()
{
    // The one application object of the process, as the program makes it: a text message box
    // of a later test needs widgets.
    platform::ui::EnsureApplication();
}

// A Latin font id of the TrueType library: its face is the Latin default.
constexpr WORD kLatinFont = 1;

// One formatted line: its record, the font, the baseline, the characters at their x, the end.
Cells OneLine(const std::vector<std::pair<WORD, WORD>>& chars, WORD font = kLatinFont)
{
    Cells c = {Cmd(TC_LINERECORD, kLineBaseline), TEXT{0, 250}, TEXT{0, 2000},
               Cmd(TC_LINERECORD_END, WORD(6 + chars.size()))};
    c.push_back(Cmd(TC_FONT, font));
    c.push_back(Cmd(TC_YPOS, 0));
    for (const auto& [x, code] : chars)
        c.push_back(ChAt(x, code));
    c.push_back(Cmd(TC_TEXTEND));
    return c;
}

LINEENV Environment()
{
    LINEENV env;
    env.m_SimpleFont.SetXSize(kSize);
    env.m_SimpleFont.SetYSize(kSize);
    return env;
}

// A white memory DC whose logical unit is the engine's, at the given resolution.
class EngineCanvas {
public:
    explicit EngineCanvas(int dpi) : m_dpi(dpi)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(kW, kH, 1, 32, nullptr);
        dc.SelectObject(&bitmap);
        CBrush white(RGB(255, 255, 255));
        const CRect all(0, 0, kW, kH);
        dc.FillRect(&all, &white);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(kUnitsPerInch, kUnitsPerInch);
        dc.SetViewportExt(dpi, dpi);
    }
    double Scale() const { return double(m_dpi) / kUnitsPerInch; }
    QImage Image()
    {
        BITMAPINFO bmi;
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = kW;
        bmi.bmiHeader.biHeight = -kH;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        QImage image(kW, kH, QImage::Format_RGB32);
        GetDIBits(dc, bitmap, 0, kH, image.bits(), &bmi, DIB_RGB_COLORS);
        return image;
    }
    CDC dc;
    CBitmap bitmap;

private:
    int m_dpi;
};

struct Drawn {
    HGLOBAL h;
    DISPINFO info;
};

DISPINFO InfoFor(const CellBlock& cells, int n)
{
    DISPINFO d;
    d.hCells = cells.Handle();
    d.nEnd = n;
    d.nTextEnd = n;
    d.box.left = 40;
    d.box.top = 20;
    d.box.right = 3400;
    d.box.bottom = 800;
    return d;
}

// The same characters drawn by Qt from the same font file at the cells' positions.
QImage Oracle(const char* family, const std::vector<std::pair<WORD, WORD>>& chars, double scale, const DISPINFO& d,
              const QTransform& extra = QTransform())
{
    QImage image(kW, kH, QImage::Format_RGB32);
    image.fill(Qt::white);
    SYSTEMFONT font;
    EXPECT_TRUE(FindSystemFont(family, font));
    const int em = CFONTSIZE::CalcInSize(kSize);
    QRawFont raw(QString::fromUtf8(font.strFile.c_str()), std::lround(em * scale));
    const int offset = 204 * em / 256;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(extra);
    for (const auto& [x, code] : chars) {
        const char32_t ch = TarvoCharOf(code, false);
        const QString s = QString::fromUcs4(&ch, 1);
        const QList<quint32> glyphs = raw.glyphIndexesForString(s);
        const QPointF at((d.box.left + x) * scale, (d.box.top + kLineBaseline + offset) * scale);
        if (extra.isIdentity()) {
            QGlyphRun run;
            run.setRawFont(raw);
            run.setGlyphIndexes({glyphs.value(0)});
            run.setPositions({at});
            painter.drawGlyphRun(QPointF(0, 0), run);
        } else {
            painter.fillPath(raw.pathForGlyph(glyphs.value(0)).translated(at), Qt::black);
        }
    }
    return image;
}

bool Ink(QRgb c)
{
    return qGray(c) < 128;
}

// Intersection over union of the dark pixels of two images.
double InkIoU(const QImage& a, const QImage& b, int* pInkA = nullptr)
{
    int both = 0, either = 0, inkA = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool ia = Ink(a.pixel(x, y)), ib = Ink(b.pixel(x, y));
            both += ia && ib;
            either += ia || ib;
            inkA += ia;
        }
    if (pInkA != nullptr)
        *pInkA = inkA;
    return either == 0 ? 1.0 : double(both) / either;
}

} // namespace

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NeedGuiApplication();
        platform::ScreenMetrics screen;
        platform::PinScreenMetrics(&screen);
    }
    void TearDown() override { platform::PinScreenMetrics(nullptr); }
};

TEST_F(DisplayTest, LatinAndChineseMatchTheFontsGlyphs)
{
    struct Case {
        const char* family;
        WORD font;  // the font command: library << 11 | id
        std::vector<std::pair<WORD, WORD>> chars;
        int dpi;
    } cases[] = {
        {"Liberation Sans", 1, {{0, 'H'}, {180, 'e'}, {320, 'g'}, {470, 'Q'}}, 96},
        {"Liberation Sans", 1, {{0, 'A'}, {200, 'x'}, {330, '&'}}, 300},
        {"AR PL UMing CN", 1 << 11, {{0, 0xD6D0}, {260, 0xCEC4}, {520, 'A'}}, 96},
    };
    for (const Case& c : cases) {
        EngineCanvas canvas(c.dpi);
        const Cells cells = OneLine(c.chars, c.font);
        CellBlock block(cells);
        DISPINFO d = InfoFor(block, int(cells.size()));
        LINEENV env = Environment();
        DispPdl(canvas.dc, &d, &env, nullptr, 0, nullptr);
        int ink = 0;
        const double iou = InkIoU(canvas.Image(), Oracle(c.family, c.chars, canvas.Scale(), d), &ink);
        EXPECT_GT(ink, 50) << c.family;
        EXPECT_GE(iou, 0.9) << c.family << " at " << c.dpi;
    }
}

namespace {

// Lines as the formatter writes them for typed paragraphs: a record each, the font, and a
// vertical offset only where one is given.
struct LineSpec {
    WORD baseline;
    int yOffset;  // kNoOffset: the line has no vertical offset cell
    WORD x;
};
constexpr int kNoOffset = -1;

Cells Lines(const std::vector<LineSpec>& lines)
{
    Cells c;
    for (const LineSpec& l : lines) {
        const WORD count = WORD(4 + 1 + (l.yOffset == kNoOffset ? 0 : 1) + 1);
        c.insert(c.end(), {Cmd(TC_LINERECORD, l.baseline), TEXT{0, 250}, TEXT{0, 2000}, Cmd(TC_LINERECORD_END, count)});
        c.push_back(Cmd(TC_FONT, kLatinFont));
        if (l.yOffset != kNoOffset)
            c.push_back(Cmd(TC_YPOS, WORD(l.yOffset)));
        c.push_back(ChAt(l.x, 'H'));
    }
    c.push_back(Cmd(TC_TEXTEND));
    return c;
}

// The first row with ink between two columns, or -1.
int InkTop(const QImage& image, int x0, int x1)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = x0; x < x1; ++x)
            if (Ink(image.pixel(x, y)))
                return y;
    return -1;
}

} // namespace

TEST_F(DisplayTest, EachLineStandsOnItsOwnBaseline)
{
    // Line 1's letter at the left, line 2's well to the right, so that each is measured alone.
    constexpr WORD kFirst = 0x56, kSecond = 0xC2, kRightX = 1200;
    constexpr int kSplit = 100;  // pixels: between the two letters at 96 dpi
    struct Case {
        const char* what;
        int y1, y2;
    } cases[] = {
        {"no vertical offsets", kNoOffset, kNoOffset},
        {"the first line's offset moves with the line", 30, kNoOffset},
        {"an offset in the second line still places it", kNoOffset, 20},
    };
    for (const Case& c : cases) {
        EngineCanvas canvas(96);
        const Cells cells = Lines({{kFirst, c.y1, 0}, {kSecond, c.y2, kRightX}});
        CellBlock block(cells);
        DISPINFO d = InfoFor(block, int(cells.size()));
        LINEENV env = Environment();
        DispPdl(canvas.dc, &d, &env, nullptr, 0, nullptr);
        const QImage image = canvas.Image();
        const int top1 = InkTop(image, 0, kSplit), top2 = InkTop(image, kSplit, kW);
        ASSERT_GE(top1, 0) << c.what;
        ASSERT_GE(top2, 0) << c.what;
        // An offset is relative to its line: a line without one keeps the previous line's offset
        // on its own baseline, and a first line without one starts at the text's top.
        const int y1 = c.y1 == kNoOffset ? 0 : kFirst + c.y1;
        const int y2 = c.y2 == kNoOffset ? y1 + (kSecond - kFirst) : kSecond + c.y2;
        EXPECT_NEAR(top2 - top1, (y2 - y1) * canvas.Scale(), 1.5) << c.what;

        // The outlines of the text follow the same baselines: the lower letter's foot is on
        // the second line.
        void* hPoints = nullptr;
        void* hTypes = nullptr;
        DISPINFO dp = InfoFor(block, int(cells.size()));
        const int n = GetTextPath(canvas.dc, &dp, &env, hPoints, hTypes);
        ASSERT_GT(n, 0) << c.what;
        const auto* points = static_cast<const POINT*>(GlobalLock(hPoints));
        LONG maxY = -(1 << 30);
        for (int i = 0; i < n; ++i)
            maxY = std::max(maxY, points[i].y);
        GlobalUnlock(hPoints);
        GlobalFree(hPoints);
        GlobalFree(hTypes);
        const int em = CFONTSIZE::CalcInSize(kSize);
        EXPECT_NEAR(maxY, dp.box.top + std::max(y1, y2) + 204 * em / 256, 2) << c.what;
    }
}

TEST_F(DisplayTest, TransformedBoxesDrawAboutTheBoxCentre)
{
    struct Case {
        int rotation, skew;
        float xScale, yScale;
    } cases[] = {{20, 0, 1.0f, 1.0f}, {0, 15, 1.0f, 1.0f}, {0, 0, 1.5f, 0.75f}, {-35, 10, 1.25f, 1.25f}};
    const std::vector<std::pair<WORD, WORD>> chars = {{0, 'L'}, {200, 'T'}, {380, 'k'}};
    for (const Case& c : cases) {
        EngineCanvas canvas(96);
        const Cells cells = OneLine(chars);
        CellBlock block(cells);
        DISPINFO d = InfoFor(block, int(cells.size()));
        d.box.right = 1000;
        d.box.bottom = 500;
        d.nRotation = c.rotation;
        d.nSkew = c.skew;
        d.fXScale = c.xScale;
        d.fYScale = c.yScale;
        LINEENV env = Environment();
        DispPdl(canvas.dc, &d, &env, nullptr, 0, nullptr);
        const double s = canvas.Scale();
        const QPointF centre((d.box.left / 2 + d.box.right / 2) * s, (d.box.top / 2 + d.box.bottom / 2) * s);
        // Scale, then skew, then rotation, each about the centre; Qt turns the other way.
        QTransform m;
        m.rotate(-c.rotation);
        m.shear(std::tan(c.skew * M_PI / 180), 0);
        m.scale(c.xScale, c.yScale);
        const QTransform about = QTransform::fromTranslate(-centre.x(), -centre.y()) * m
            * QTransform::fromTranslate(centre.x(), centre.y());
        int ink = 0;
        EXPECT_GE(InkIoU(canvas.Image(), Oracle("Liberation Sans", chars, s, d, about), &ink), 0.85)
            << c.rotation << " " << c.skew << " " << c.xScale;
        EXPECT_GT(ink, 50);
    }
}

TEST_F(DisplayTest, TextPathHoldsEachGlyphsOutlineAndRefusesGlyphsWithout)
{
    EngineCanvas canvas(96);
    LINEENV env = Environment();
    void* hPoints = nullptr;
    void* hTypes = nullptr;
    // A placeholder has no outline: the text cannot become curves without losing it, so none
    // are handed over.
    const Cells withPlaceholder = OneLine({{0, 'o'}, {150, 0xFFFF}, {200, 'i'}});
    CellBlock placeholderBlock(withPlaceholder);
    DISPINFO dp = InfoFor(placeholderBlock, int(withPlaceholder.size()));
    EXPECT_EQ(GetTextPath(canvas.dc, &dp, &env, hPoints, hTypes), 0);
    EXPECT_EQ(hPoints, nullptr);
    EXPECT_EQ(hTypes, nullptr);

    const std::vector<std::pair<WORD, WORD>> chars = {{0, 'o'}, {200, 'i'}, {300, ' '}};
    const Cells cells = OneLine(chars);
    CellBlock block(cells);
    DISPINFO d = InfoFor(block, int(cells.size()));
    const int n = GetTextPath(canvas.dc, &d, &env, hPoints, hTypes);
    ASSERT_GT(n, 0);
    ASSERT_NE(hPoints, nullptr);

    // FreeType's own outline of the two glyphs: the same number of contours.
    SYSTEMFONT font;
    ASSERT_TRUE(FindSystemFont("Liberation Sans", font));
    FT_Library lib;
    FT_Face face;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    ASSERT_EQ(FT_New_Face(lib, font.strFile, font.nFaceIndex, &face), 0);
    int contours = 0;
    for (char32_t ch : {U'o', U'i'}) {
        FT_Load_Char(face, ch, FT_LOAD_NO_SCALE);
        contours += face->glyph->outline.n_contours;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    const auto* types = static_cast<const BYTE*>(GlobalLock(hTypes));
    const auto* points = static_cast<const POINT*>(GlobalLock(hPoints));
    int moves = 0;
    LONG minY = 1 << 30, maxY = -(1 << 30);
    for (int i = 0; i < n; ++i) {
        moves += (types[i] & ~PT_CLOSEFIGURE) == PT_MOVETO;
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    EXPECT_EQ(moves, contours);
    // The glyphs stand on the baseline: line baseline plus the library's offset.
    const int em = CFONTSIZE::CalcInSize(kSize);
    const int baseline = d.box.top + kLineBaseline + 204 * em / 256;
    EXPECT_NEAR(maxY, baseline, 2);
    EXPECT_LT(minY, baseline - em / 2);
    GlobalUnlock(hTypes);
    GlobalUnlock(hPoints);
    GlobalFree(hPoints);
    GlobalFree(hTypes);

    // Spaces alone give nothing, and nothing to free.
    const Cells spaces = OneLine({{0, ' '}, {100, 0xA1A1}});
    CellBlock spaceBlock(spaces);
    DISPINFO ds = InfoFor(spaceBlock, int(spaces.size()));
    EXPECT_EQ(GetTextPath(canvas.dc, &ds, &env, hPoints, hTypes), 0);
    EXPECT_EQ(hPoints, nullptr);
    EXPECT_EQ(hTypes, nullptr);
}

TEST_F(DisplayTest, DamagedObjectCountsAreTakenAsOneCell)
{
    EngineCanvas canvas(96);
    for (WORD count : {WORD(0), WORD(2), WORD(0x7FFE)}) {
        Cells cells = OneLine({{0, 'A'}});
        cells.insert(cells.end() - 1, Cmd(TC_DATAOBJECT, count));
        CellBlock block(cells);
        DISPINFO d = InfoFor(block, int(cells.size()));
        LINEENV env = Environment();
        DispPdl(canvas.dc, &d, &env, nullptr, 0, nullptr);
    }
    SUCCEED();
}

TEST(DisplayGeometryTest, PointFunctionsRoundAsTheDisplayDoes)
{
    const POINT c{1000, 2000};
    const POINT r = RotatePoint(c, POINT{1100, 2000}, 90);
    EXPECT_EQ(r.x, 1000);
    EXPECT_EQ(r.y, 1901);  // (-1000000 + 5000) / 10000 truncates to -99
    const POINT same = RotatePoint(c, POINT{1234, 2077}, 0);
    EXPECT_EQ(same.x, 1234);
    EXPECT_EQ(same.y, 2077);
    EXPECT_EQ(UorDSkewPoint(5, POINT{7, 5}, 30).x, 7);
    EXPECT_EQ(UorDSkewPoint(5, POINT{-3, 5}, 30).x, -2);
    EXPECT_EQ(LorRSkewPoint(4, POINT{4, -3}, 30).y, -2);
    // A right angle has no tangent: it is taken as 89 degrees, never divided by 0.
    EXPECT_GT(UorDSkewPoint(0, POINT{0, 10}, 90).x, 500);
    EXPECT_LT(UorDSkewPoint(0, POINT{0, 10}, -90).x, -500);
}

TEST(DisplayPrintingTest, PrintingTwiceKeepsTheScreensOperation)
{
    GetTextEngineApp();
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    const DWORD screen = charRasterOp;
    SetPrinting(1, dc);
    charRasterOp = 0x12345678;  // what the printer's drawing left
    SetPrinting(1, dc);
    SetPrinting(0, dc);
    EXPECT_EQ(charRasterOp, screen);
    EXPECT_EQ(GetPrinting(), 0);
}

namespace {

// Two lines, each with its record, font and baseline, so that either can be drawn alone.
Cells TwoLines()
{
    Cells c;
    for (WORD base : {WORD(60), WORD(400)}) {
        const Cells line = {Cmd(TC_LINERECORD, base), TEXT{0, 250}, TEXT{0, 2000},
                            Cmd(TC_LINERECORD_END, 9), Cmd(TC_FONT, kLatinFont), Cmd(TC_YPOS, 0),
                            ChAt(0, 'M'), ChAt(250, 'W'), ChAt(500, 'E')};
        c.insert(c.end(), line.begin(), line.end());
    }
    c.push_back(Cmd(TC_TEXTEND));
    return c;
}

// The rows that hold ink.
std::pair<int, int> InkRows(const QImage& image)
{
    int top = kH, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Ink(image.pixel(x, y))) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return {top, bottom};
}

} // namespace

TEST_F(DisplayTest, AClipOverOneLineDrawsThatLineAlone)
{
    const Cells cells = TwoLines();
    CellBlock block(cells);
    LINEENV env = Environment();
    EngineCanvas whole(96), clipped(96);
    DISPINFO d = InfoFor(block, int(cells.size()));
    DispPdl(whole.dc, &d, &env, nullptr, 0, nullptr);
    // Only the second line's band, in device pixels.
    CRgn band;
    band.CreateRectRgn(0, 60, kW, kH);
    clipped.dc.SelectClipRgn(&band);
    DISPINFO d2 = InfoFor(block, int(cells.size()));
    DispPdl(clipped.dc, &d2, &env, nullptr, 0, nullptr);
    clipped.dc.SelectClipRgn(nullptr);
    const auto [wholeTop, wholeBottom] = InkRows(whole.Image());
    const auto [top, bottom] = InkRows(clipped.Image());
    EXPECT_LT(wholeTop, 30);
    EXPECT_GE(top, 60);
    EXPECT_EQ(bottom, wholeBottom);
    // The second line in its own font: the same pixels in the band as the whole drawing.
    const QImage a = whole.Image().copy(0, 60, kW, kH - 60), b = clipped.Image().copy(0, 60, kW, kH - 60);
    EXPECT_EQ(a, b);
}

TEST_F(DisplayTest, ClipPathFilledCoversTheDrawnText)
{
    const std::vector<std::pair<WORD, WORD>> chars = {{0, 'B'}, {200, 'o'}, {360, 'x'}};
    const Cells cells = OneLine(chars);
    CellBlock block(cells);
    LINEENV env = Environment();
    EngineCanvas drawn(96), filled(96);
    DISPINFO d = InfoFor(block, int(cells.size()));
    DispPdl(drawn.dc, &d, &env, nullptr, 0, nullptr);
    DISPINFO d2 = InfoFor(block, int(cells.size()));
    filled.dc.BeginPath();
    DispTextClipPath(filled.dc, &d2, &env);
    filled.dc.EndPath();
    CBrush black(RGB(0, 0, 0));
    CBrush* pOld = filled.dc.SelectObject(&black);
    filled.dc.SetPolyFillMode(WINDING);
    filled.dc.FillPath();
    filled.dc.SelectObject(pOld);
    int ink = 0;
    EXPECT_GE(InkIoU(filled.Image(), drawn.Image(), &ink), 0.85);
    EXPECT_GT(ink, 50);
}

TEST_F(DisplayTest, VerticalLayoutRunsDownAColumnFromTheRight)
{
    EngineCanvas canvas(96);
    const std::vector<std::pair<WORD, WORD>> chars = {{0, 0xD6D0}, {260, 0xCEC4}, {520, 0xD7D6}};
    const Cells cells = OneLine(chars, 1 << 11);
    CellBlock block(cells);
    DISPINFO d = InfoFor(block, int(cells.size()));
    d.box.right = 3000;
    d.dwFlags = DISPFLAG_VERTICAL;
    LINEENV env = Environment();
    DispPdl(canvas.dc, &d, &env, nullptr, 0, nullptr);
    const QImage image = canvas.Image();
    int left = kW, right = -1, top = kH, bottom = -1;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (Ink(image.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0);
    // Three characters one above the other, in the column the line's baseline gives at the
    // box's right.
    EXPECT_GT(bottom - top, 2 * (right - left));
    EXPECT_GT(left, int(2500 * canvas.Scale()));
}

namespace {

QRect InkBox(const QImage& image, int* pInk)
{
    int left = kW, right = -1, top = kH, bottom = -1;
    *pInk = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (Ink(image.pixel(x, y))) {
                ++*pInk;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect DrawnInk(const LINEENV& start, int* pInk = nullptr)
{
    int ink = 0;
    EngineCanvas canvas(96);
    const Cells cells = OneLine({{300, 0xD6D0}}, 1 << 11);
    CellBlock block(cells);
    DISPINFO d = InfoFor(block, int(cells.size()));
    LINEENV env = start;
    DispPdl(canvas.dc, &d, &env, nullptr, 0, nullptr);
    return InkBox(canvas.Image(), pInk != nullptr ? pInk : &ink);
}

} // namespace

TEST_F(DisplayTest, EmphasisMarksAndOwnFramesSurroundTheCharacter)
{
    const LINEENV plainEnv = Environment();
    const QRect plain = DrawnInk(plainEnv);
    ASSERT_TRUE(plain.isValid());

    LINEENV above = plainEnv;
    above.m_SimpleFont.SetEmphasis2(TRUE);
    const QRect marked = DrawnInk(above);
    EXPECT_LT(marked.top(), plain.top() - 2);
    EXPECT_EQ(marked.bottom(), plain.bottom());

    LINEENV below = plainEnv;
    below.m_SimpleFont.SetEmphasis1(TRUE);
    EXPECT_GT(DrawnInk(below).bottom(), plain.bottom() + 2);

    // A frame of its own (a fancy pattern) is drawn inside the character's em box, the
    // character centred in it: more ink, and none beyond the em box's columns.
    LINEENV framed = plainEnv;
    framed.m_Line.SetPattern(12);
    int framedInk = 0, plainInk = 0;
    const QRect frame = DrawnInk(framed, &framedInk);
    DrawnInk(plainEnv, &plainInk);
    EXPECT_GT(framedInk, plainInk + plainInk / 5);
    const double s = 96.0 / kUnitsPerInch;
    EXPECT_GE(frame.left(), int((40 + 300) * s));
    EXPECT_LE(frame.right(), int((40 + 300 + CFONTSIZE::CalcInSize(kSize)) * s) + 1);
}

TEST_F(DisplayTest, ACharacterRuleStretchesItsCharacterAlongTheRule)
{
    struct Case {
        WORD x1, y1, x2, y2;
    } cases[] = {{200, 0, 200, 600}, {100, 300, 2000, 300}};
    for (const Case& c : cases) {
        EngineCanvas canvas(96);
        Cells cells = OneLine({{2600, 0xD6D0}}, 1 << 11);
        // A full-width parenthesis as the rule's kind, at the size it is drawn in.
        const Cells rule = {Cmd(TC_DRAWELEMENT), TEXT{0xA3A8, 42}, TEXT{c.x1, c.y1}, TEXT{c.x2, c.y2}};
        cells.insert(cells.end() - 1, rule.begin(), rule.end());
        CellBlock block(cells);
        DISPINFO d = InfoFor(block, int(cells.size()));
        // The line's one character stands right of x 2600; the rule is what lies left of it.
        d.box.left = 0;
        LINEENV env = Environment();
        DispPdl(canvas.dc, &d, &env, nullptr, 0, nullptr);
        const QImage image = canvas.Image();
        const double s = canvas.Scale();
        int top = kH, bottom = -1, left = kW, right = -1;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < int(2500 * s); ++x)
                // Any touched pixel: the stretched ends of a parenthesis taper to a hairline.
                if (qGray(image.pixel(x, y)) < 250) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        const double y1 = (d.box.top + kLineBaseline + c.y1) * s, y2 = (d.box.top + kLineBaseline + c.y2) * s;
        if (c.x1 == c.x2) {
            EXPECT_NEAR(top, y1, 2);
            EXPECT_NEAR(bottom, y2, 2);
        } else {
            EXPECT_NEAR(left, c.x1 * s, 2);
            EXPECT_NEAR(right, c.x2 * s, 2);
        }
    }
}
