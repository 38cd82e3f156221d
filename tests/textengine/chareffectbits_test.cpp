// Characters drawn from their one-bit glyph bitmaps: weight, outline, 3D, hollow, mirroring and
// quarter turns, each checked pixel for pixel against a reference made from the same bitmap
// with QImage; the glyph buffer of a glyph larger than its cell; the working block's size.
#include "outside/quillan2/glyphraster.h"
#include "outside/quillan2/tarvooutput.h"
#include "outside/quillan2/tarvopath.h"
#include "platform/core/folders.h"
#include "platform/gdi/font.h"
#include "platform/gdi/screen.h"
#include "tests/support/tempdir.h"
#include "tests/textengine/effectcanvas.h"
#include "textengine/display/chareffectbits.h"
#include "textengine/include/dispinfo.h"

#include <QTransform>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>

namespace {

constexpr int kBitsCanvas = 160;
constexpr int kBitsX = 50, kBitsY = 40;
constexpr COLORREF kBitsInk = RGB(200, 30, 60);

QRgb BitsRgb(COLORREF c)
{
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

QRgb BitsRgb(COLOR_ITEM c)
{
    return BitsRgb(CMYKtoRGB(c));
}

COLOR_ITEM BitsCmyk(BYTE c, BYTE m, BYTE y, BYTE k)
{
    COLOR_ITEM item;
    item.C = c;
    item.M = m;
    item.Y = y;
    item.K = k;
    return item;
}

// The glyph drawn by DrawEffectBits on a white canvas whose text colour is black (which the
// blits must not let show) and whose background colour is the ink.
QImage DrawBits(const GlyphMask& glyph, const FONT& font, int w, int h, int skew = 0, int rotation = 0,
            COLORREF ink = kBitsInk, COLORREF paper = RGB(255, 255, 255))
{
    EffectCanvas canvas(kBitsCanvas, kBitsCanvas);
    canvas.Fill(paper);
    canvas.dc.SetTextColor(RGB(0, 0, 0));
    canvas.dc.SetBkColor(ink);
    const std::vector<BYTE> bits = glyph.ByteRows();
    DrawEffectBits(canvas.dc, kBitsX, kBitsY, w, h, bits.data(), &font, skew, rotation, nullptr);
    return canvas.Image();
}

QImage DrawBits(const GlyphMask& glyph, const FONT& font)
{
    return DrawBits(glyph, font, glyph.w, glyph.h);
}

// The eight star offsets of a thickening by b and c, and the glyph itself.
std::vector<QPoint> StarAndCentre(int b, int c)
{
    const int l = b / 2, r = (b + 1) / 2, u = c / 2, d = (c + 1) / 2;
    return {{0, 0}, {-l, 0}, {-l, -u}, {0, -u}, {r, -u}, {r, 0}, {r, d}, {0, d}, {-l, d}};
}

const GlyphMask& BitsRing()
{
    static const GlyphMask ring = GlyphMask::Ring(30, 36, 5);
    return ring;
}

TEST(CharEffectBits, APlainGlyphTakesTheBackgroundColourAndLeavesTheRest)
{
    FONT plain;
    QImage expected = BlankImage(kBitsCanvas, kBitsCanvas);
    Stamp(expected, BitsRing(), kBitsX, kBitsY, BitsRgb(kBitsInk));
    EXPECT_EQ(DifferentPixels(DrawBits(BitsRing(), plain), expected), 0);
    // The printing path lays the same pixels down as a one-bit picture.
    EffectCanvas probe(1, 1);
    SetPrinting(TRUE, probe.dc);
    const QImage printed = DrawBits(BitsRing(), plain);
    SetPrinting(FALSE, probe.dc);
    EXPECT_EQ(DifferentPixels(printed, expected), 0);
}

TEST(CharEffectBits, WeightThickensByTheStarOfOffsetsOrThins)
{
    const GlyphMask big = GlyphMask::Ring(100, 100, 12);
    FONT heavy;
    heavy.SetWeight(3);  // level 3: 4 per cent, 4 pixels on 100
    QImage expected = BlankImage(kBitsCanvas, kBitsCanvas);
    for (const QPoint& o : StarAndCentre(4, 4))
        Stamp(expected, big, 20 + o.x(), 20 + o.y(), BitsRgb(kBitsInk));
    EffectCanvas canvas(kBitsCanvas, kBitsCanvas);
    canvas.dc.SetBkColor(kBitsInk);
    const std::vector<BYTE> bits = big.ByteRows();
    DrawEffectBits(canvas.dc, 20, 20, 100, 100, bits.data(), &heavy, 0, 0, nullptr);
    EXPECT_EQ(DifferentPixels(canvas.Image(), expected), 0);

    // Level 0 on a glyph under 100 pixels: 1 per cent rounds to nothing, thin or thick.
    for (WORD weight : {WORD(0x0008), WORD(0x0004)}) {
        FONT light;
        light.SetWeight(weight);
        QImage same = BlankImage(kBitsCanvas, kBitsCanvas);
        Stamp(same, BitsRing(), kBitsX, kBitsY, BitsRgb(kBitsInk));
        EXPECT_EQ(DifferentPixels(DrawBits(BitsRing(), light), same), 0) << "weight " << light.GetWeight();
    }
}

TEST(CharEffectBits, OutlinesAreRingsOfTheThickenedGlyphUnderIt)
{
    // Single: a ring of width 6 thickened by 3 pixels each way in the first colour.
    FONT single;
    single.m_Outline.m_wWidth = 6;
    single.m_Outline.m_FirstColor = BitsCmyk(0, 255, 255, 0);
    QImage expected = BlankImage(kBitsCanvas, kBitsCanvas);
    for (const QPoint& o : StarAndCentre(6, 6))
        Stamp(expected, BitsRing(), kBitsX + o.x(), kBitsY + o.y(), BitsRgb(single.m_Outline.m_FirstColor));
    Stamp(expected, BitsRing(), kBitsX, kBitsY, BitsRgb(kBitsInk));
    EXPECT_EQ(DifferentPixels(DrawBits(BitsRing(), single), expected), 0);

    // Double: the outer ring thickened by the whole width in the second colour, the inner by
    // what the second width leaves.
    FONT twice = single;
    twice.m_Outline.m_wWidth = 10;
    twice.m_Outline.m_wFlags = 0x8000 | 4;
    twice.m_Outline.m_SecondColor = BitsCmyk(255, 0, 0, 0);
    expected = BlankImage(kBitsCanvas, kBitsCanvas);
    for (const QPoint& o : StarAndCentre(10, 10))
        Stamp(expected, BitsRing(), kBitsX + o.x(), kBitsY + o.y(), BitsRgb(twice.m_Outline.m_SecondColor));
    for (const QPoint& o : StarAndCentre(6, 6))
        Stamp(expected, BitsRing(), kBitsX + o.x(), kBitsY + o.y(), BitsRgb(twice.m_Outline.m_FirstColor));
    Stamp(expected, BitsRing(), kBitsX, kBitsY, BitsRgb(kBitsInk));
    EXPECT_EQ(DifferentPixels(DrawBits(BitsRing(), twice), expected), 0);
}

TEST(CharEffectBits, ThreeDCopiesRunFromTheFarthestInward)
{
    const COLOR_ITEM c1 = BitsCmyk(0, 0, 255, 0), c2 = BitsCmyk(0, 200, 0, 0), c3 = BitsCmyk(0, 0, 0, 255);
    struct Case {
        const char* name;
        WORD mode;
        std::function<void(QImage&)> reference;
    } cases[] = {
        {"one colour, third colour at the back", WORD(5 | 0x4000),
         [&](QImage& e) {
             Stamp(e, BitsRing(), kBitsX + 5, kBitsY + 5, BitsRgb(c3));
             for (int i = 4; i >= 1; --i)
                 Stamp(e, BitsRing(), kBitsX + i, kBitsY + i, BitsRgb(c1));
         }},
        {"shadow, left and up", WORD(5 | 0x0800 | 0x3000),
         [&](QImage& e) { Stamp(e, BitsRing(), kBitsX - 5, kBitsY - 5, BitsRgb(c2)); }},
        {"gradient from the far colour", WORD(4 | 0x8000 | 0x2000),
         [&](QImage& e) {
             // Copy i of d = 4: the far colour, then a quarter of the way to the near one each.
             for (int i = 4, step = 0; i >= 1; --i, ++step) {
                 COLOR_ITEM c = c2;
                 c.M = BYTE((c2.M * 100 + step * ((c1.M - c2.M) * 100 / 4)) / 100);
                 c.Y = BYTE((c2.Y * 100 + step * ((c1.Y - c2.Y) * 100 / 4)) / 100);
                 Stamp(e, BitsRing(), kBitsX - i, kBitsY + i, BitsRgb(c));
             }
         }},
    };
    for (const Case& c : cases) {
        FONT font;
        font.m_Dim3.m_wMode = c.mode;
        font.m_Dim3.m_Color1 = c1;
        font.m_Dim3.m_Color2 = c2;
        font.m_Dim3.m_Color3 = c3;
        QImage expected = BlankImage(kBitsCanvas, kBitsCanvas);
        c.reference(expected);
        Stamp(expected, BitsRing(), kBitsX, kBitsY, BitsRgb(kBitsInk));
        EXPECT_EQ(DifferentPixels(DrawBits(BitsRing(), font), expected), 0) << c.name;
    }
}

TEST(CharEffectBits, QuarterTurnsKeepTheCentreAndHalfTurnsReplaceTwoFlips)
{
    const GlyphMask glyph = GlyphMask::FromRows({
        "1111111111111111111111",
        "1100000000000000000000",
        "1100000000000000000000",
        "1111111111110000000000",
        "1100000000000000000000",
        "1100000000000000000000",
        "1100000000000000000000",
        "1100000000000000000000",
    });
    for (int turn : {90, 180, 270}) {
        FONT font;
        font.SetRotate(WORD(turn));
        // Counter-clockwise on the screen, about the glyph's centre.
        const GlyphMask turned = GlyphMask::FromImage(glyph.Image().transformed(QTransform().rotate(-turn)));
        QImage expected = BlankImage(kBitsCanvas, kBitsCanvas);
        Stamp(expected, turned, kBitsX - (turned.w - glyph.w) / 2, kBitsY - (turned.h - glyph.h) / 2, BitsRgb(kBitsInk));
        EXPECT_EQ(DifferentPixels(DrawBits(glyph, font), expected), 0) << turn;
    }
    FONT plain;
    EXPECT_EQ(DifferentPixels(DrawBits(glyph, plain, -glyph.w, -glyph.h), DrawBits(glyph, plain, glyph.w, glyph.h, 0, 180)), 0);
    // One flip alone mirrors the glyph, and the box moves left by its width.
    QImage flipped = BlankImage(kBitsCanvas, kBitsCanvas);
    Stamp(flipped, GlyphMask::FromImage(glyph.Image().mirrored(true, false)), kBitsX - glyph.w, kBitsY, BitsRgb(kBitsInk));
    EXPECT_EQ(DifferentPixels(DrawBits(glyph, plain, -glyph.w, glyph.h), flipped), 0);
}

// Record n of the shipped pattern file.
std::vector<BYTE> ShadeRecord(int n)
{
    std::ifstream in((GetCurrentPath() + SHADE_FILENAME).c_str(), std::ios::binary);
    std::vector<BYTE> record(SHADE_RECORDBYTES);
    in.seekg(n * SHADE_RECORDBYTES);
    in.read(reinterpret_cast<char*>(record.data()), SHADE_RECORDBYTES);
    EXPECT_EQ(in.gcount(), SHADE_RECORDBYTES) << "record " << n;
    return record;
}

GlyphMask Shaded(const GlyphMask& glyph, const std::vector<BYTE>& pattern)
{
    GlyphMask m = glyph;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (pattern[size_t(y % 8)] & (0x80 >> (x % 8)))
                m.ink[size_t(y * m.w + x)] = false;
    return m;
}

TEST(CharEffectBits, HollowBodiesTakeTheirPatternAndNarrowGlyphsTheNarrowOne)
{
    const GlyphMask narrow = GlyphMask::Ring(16, 30, 6), wide = GlyphMask::Ring(40, 30, 8);
    struct Case {
        const char* name;
        const GlyphMask& glyph;
        WORD hollow;
        int record;  // -1: stays solid
    } cases[] = {
        {"narrow glyph", narrow, 3, SHADE_NARROWRECORD},
        {"wide glyph", wide, 3, 3},
        {"record past the file's end", wide, 5000, -1},
    };
    for (const Case& c : cases) {
        FONT font;
        font.SetHollow(c.hollow);
        QImage expected = BlankImage(kBitsCanvas, kBitsCanvas);
        Stamp(expected, c.record < 0 ? c.glyph : Shaded(c.glyph, ShadeRecord(c.record)), kBitsX, kBitsY, BitsRgb(kBitsInk));
        EXPECT_EQ(DifferentPixels(DrawBits(c.glyph, font), expected), 0) << c.name;
    }
    // Without the pattern file hollow glyphs stay solid.
    {
        FONT font;
        font.SetHollow(3);
        const CString shipped = platform::GetProgramFolder();
        testsupport::TempDir empty;
        platform::SetProgramFolder(CString(empty.path()));
        const QImage drawn = DrawBits(wide, font);
        platform::SetProgramFolder(shipped);
        QImage expected = BlankImage(kBitsCanvas, kBitsCanvas);
        Stamp(expected, wide, kBitsX, kBitsY, BitsRgb(kBitsInk));
        EXPECT_EQ(DifferentPixels(drawn, expected), 0);
    }
    // A white character on grey: the glyph knocked out in white, its pattern in black.
    FONT font;
    font.SetHollow(3);
    const COLORREF grey = RGB(128, 128, 128);
    QImage expected = BlankImage(kBitsCanvas, kBitsCanvas, BitsRgb(grey));
    Stamp(expected, wide, kBitsX, kBitsY, 0xFFFFFFFF);
    Stamp(expected, Shaded(wide, ShadeRecord(3)), kBitsX, kBitsY, 0xFF000000);
    EXPECT_EQ(DifferentPixels(DrawBits(wide, font, wide.w, wide.h, 0, 0, RGB(255, 255, 255), grey), expected), 0);
}

TEST(CharEffectBits, HollowContourRingsTheShadedBody)
{
    // 50 pixels: a 2-pixel ring (4 per cent) outside the ink, padded by 1 pixel each way.
    const GlyphMask glyph = GlyphMask::Ring(50, 50, 10);
    FONT font;
    font.SetHollow(0x8000 | 3);
    QImage expected = BlankImage(kBitsCanvas, kBitsCanvas);
    for (const QPoint& o : StarAndCentre(2, 2))
        Stamp(expected, glyph, kBitsX + o.x(), kBitsY + o.y(), BitsRgb(kBitsInk));
    // The pattern is anchored at the padded bitmap's corner, one pixel up and left.
    const std::vector<BYTE> pattern = ShadeRecord(3);
    for (int y = 0; y < glyph.h; ++y)
        for (int x = 0; x < glyph.w; ++x)
            if (glyph.At(x, y) && (pattern[size_t((y + 1) % 8)] & (0x80 >> ((x + 1) % 8))))
                expected.setPixel(kBitsX + x, kBitsY + y, 0xFFFFFFFF);
    EXPECT_EQ(DifferentPixels(DrawBits(glyph, font), expected), 0);
}

TEST(CharEffectBits, BlitsWidenOddRowsToWords)
{
    for (int w : {9, 17}) {
        const GlyphMask glyph = GlyphMask::Ring(w, 5, 1);
        std::vector<BYTE> bits = glyph.ByteRows(size_t(5 * 2));  // room for the wider rows
        EffectCanvas canvas(kBitsCanvas, kBitsCanvas);
        canvas.dc.SetBkColor(kBitsInk);
        BlitBits(canvas.dc, 3, 4, w, 5, SRCAND, bits.data(), TRUE);
        QImage expected = BlankImage(kBitsCanvas, kBitsCanvas);
        Stamp(expected, glyph, 3, 4, BitsRgb(kBitsInk));
        EXPECT_EQ(DifferentPixels(canvas.Image(), expected), 0) << w;
    }
}

TEST(CharEffectBits, TheWorkingBlockFollowsTheGrowthOfEveryStep)
{
    EffectCanvas canvas(1, 1);
    struct Case {
        const char* name;
        std::function<void(FONT&)> set;
        int w, h;
        size_t bytes;
    } cases[] = {
        {"plain", [](FONT&) {}, 20, 10, 4 * 10},
        {"weight level 3", [](FONT& f) { f.SetWeight(3); }, 100, 50, 14 * 54},
        {"quarter turn", [](FONT& f) { f.SetRotate(90); }, 40, 10, 2 * 40},
        {"outline 3", [](FONT& f) { f.m_Outline.m_wWidth = 3; }, 20, 10, 4 * 16},
        {"hollow", [](FONT& f) { f.SetHollow(1); }, 100, 50, 14 * 52},
    };
    for (const Case& c : cases) {
        FONT font;
        c.set(font);
        EXPECT_EQ(EstimateEffectBytes(canvas.dc, &font, c.w, c.h, 0, 0), c.bytes) << c.name;
    }
}

class EffectCharTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ScreenMetrics screen;
        platform::PinScreenMetrics(&screen);
    }
    void TearDown() override { platform::PinScreenMetrics(nullptr); }
};

TEST_F(EffectCharTest, AGlyphLargerThanItsCellIsDrawnWhole)
{
    // A wide glyph in a cell of a few pixels: the buffer holds the glyph, not the cell.
    EffectCanvas canvas(kBitsCanvas, kBitsCanvas);
    LOGFONT lf;
    lf.lfHeight = -90;
    std::strcpy(lf.lfFaceName, "Liberation Sans");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    canvas.dc.SelectObject(&font);
    canvas.dc.SetBkColor(kBitsInk);
    GLYPHMETRICS gm;
    const DWORD need = TarvoGetGlyphOutline(canvas.dc, 'W', GGO_BITMAP, &gm, nullptr, 0, nullptr);
    ASSERT_NE(need, GDI_ERROR);
    std::vector<BYTE> bits(need);
    ASSERT_EQ(TarvoGetGlyphOutline(canvas.dc, 'W', GGO_BITMAP, &gm, nullptr, need, bits.data()), need);
    int inkBits = 0;
    for (BYTE b : bits)
        inkBits += __builtin_popcount(b);
    LocalInfo info;
    info.nCellWidth = 4;
    info.nCellHeight = 4;
    DISPINFO disp;
    DrawEffectChar(canvas.dc, 20, 100, 'W', &info, &disp);
    const QImage image = canvas.Image();
    int drawn = 0;
    for (int y = 0; y < kBitsCanvas; ++y)
        for (int x = 0; x < kBitsCanvas; ++x)
            drawn += (image.pixel(x, y) & 0xFFFFFF) == (BitsRgb(kBitsInk) & 0xFFFFFF);
    EXPECT_GT(inkBits, 500);
    EXPECT_EQ(drawn, inkBits);
}

} // namespace
