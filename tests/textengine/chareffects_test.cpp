// The effect passes of a character's outline against QPainter drawing the same font file's
// glyph path at the same place: the outline ring as a stroke of width w·k, the extrusion as the
// union of the moved fills, weight as a stroke of (2·level + 1)·k; the number of extrusion
// layers; the replay of PolyDraw arrays.
#include "outside/quillan2/systemfonts.h"
#include "outside/quillan2/tarvooutput.h"
#include "platform/gdi/font.h"
#include "platform/gdi/screen.h"
#include "tests/textengine/effectcanvas.h"
#include "textengine/display/chareffects.h"
#include "textengine/display/displaycore.h"
#include "textengine/include/polydraw.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRawFont>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>

namespace {

constexpr int kEffectEm = 64;
constexpr int kEffectW = 220, kEffectH = 170;
constexpr int kEffectX = 60, kEffectY = 30, kEffectOffset = 70;  // the baseline at (60, 100)
constexpr WORD kEffectCode = 'R';

QRgb EffectRgb(COLORREF c)
{
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

COLOR_ITEM EffectCmyk(BYTE c, BYTE m, BYTE y, BYTE k)
{
    COLOR_ITEM item;
    item.C = c;
    item.M = m;
    item.Y = y;
    item.K = k;
    return item;
}

class CharEffectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NeedQtFontApplication();
        platform::ScreenMetrics screen;
        platform::PinScreenMetrics(&screen);
    }
    void TearDown() override { platform::PinScreenMetrics(nullptr); }

    // The character drawn with the font's effects, unsmoothed, in black on white.
    QImage Paint(const FONT& font, const std::function<void(DISPINFO&)>& setDisp = nullptr)
    {
        EffectCanvas canvas(kEffectW, kEffectH);
        canvas.dc.SetAntialias(FALSE);
        LOGFONT lf;
        lf.lfHeight = -kEffectEm;
        std::strcpy(lf.lfFaceName, "Liberation Sans");
        CFont cfont;
        cfont.CreateFontIndirect(&lf);
        canvas.dc.SelectObject(&cfont);
        canvas.dc.SetTextColor(RGB(0, 0, 0));
        LocalInfo info;
        info.font = font;
        info.bSimple = 1;
        DISPINFO disp;
        if (setDisp)
            setDisp(disp);
        PaintCharEffects(canvas.dc, kEffectX, kEffectY, kEffectCode, &info, &disp, kEffectOffset);
        return canvas.Image();
    }
    // The glyph's path from the same file, at the baseline point.
    static QPainterPath GlyphPath()
    {
        SYSTEMFONT file;
        EXPECT_TRUE(FindSystemFont("Liberation Sans", file));
        const QRawFont raw(QString::fromUtf8(file.strFile.c_str()), kEffectEm);
        const quint32 glyph = raw.glyphIndexesForString(QStringLiteral("R")).value(0);
        return raw.pathForGlyph(glyph).translated(kEffectX, kEffectY + kEffectOffset);
    }
    static QImage Oracle(const std::function<void(QPainter&)>& paint)
    {
        QImage image = BlankImage(kEffectW, kEffectH);
        QPainter painter(&image);
        paint(painter);
        return image;
    }
};

// Intersection over union of the pixels of one colour in two images.
double ColourIoU(const QImage& a, const QImage& b, QRgb colour, int* pCount = nullptr)
{
    int both = 0, either = 0, count = 0;
    for (int y = 0; y < kEffectH; ++y)
        for (int x = 0; x < kEffectW; ++x) {
            const bool ia = (a.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
            const bool ib = (b.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
            both += ia && ib;
            either += ia || ib;
            count += ia;
        }
    if (pCount != nullptr)
        *pCount = count;
    return either == 0 ? 1.0 : double(both) / either;
}

QPainterPath StrokeOf(const QPainterPath& path, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(path);
}

TEST_F(CharEffectsTest, EachEffectMatchesQPainterOnTheSameGlyphPath)
{
    const QPainterPath glyph = GlyphPath();
    const COLOR_ITEM red = EffectCmyk(0, 255, 255, 0), blue = EffectCmyk(255, 255, 0, 0);
    struct Case {
        const char* name;
        std::function<void(FONT&)> set;
        QRgb colour;  // the colour whose pixels are compared
        std::function<void(QPainter&)> oracle;
        // Thinning leaves strokes of a few pixels, whose edges weigh more; without it the
        // overlap would be about 0.6.
        double minIoU = 0.85;
    } cases[] = {
        {"plain body", [](FONT&) {}, 0xFF000000, [&](QPainter& p) { p.fillPath(glyph, Qt::black); }},
        {"outline ring of width 8",
         [&](FONT& f) {
             f.m_Outline.m_wWidth = 8;
             f.m_Outline.m_FirstColor = red;
         },
         EffectRgb(CMYKtoRGB(red)),
         [&](QPainter& p) {
             p.fillPath(StrokeOf(glyph, 8), QColor(EffectRgb(CMYKtoRGB(red))));
             p.fillPath(glyph, Qt::black);
         }},
        {"extrusion 20 deep, one colour",
         [&](FONT& f) {
             f.m_Dim3.m_wMode = 20 | 0x4000 | 0x8000;
             f.m_Dim3.m_Color1 = blue;
         },
         EffectRgb(CMYKtoRGB(blue)),
         [&](QPainter& p) {
             for (int i = 20; i >= 1; --i)
                 p.fillPath(glyph.translated(i, i), QColor(EffectRgb(CMYKtoRGB(blue))));
             p.fillPath(glyph, Qt::black);
         }},
        {"thickened, level 3", [](FONT& f) { f.SetWeight(3); }, 0xFF000000,
         [&](QPainter& p) {
             p.fillPath(StrokeOf(glyph, 7), Qt::black);
             p.fillPath(glyph, Qt::black);
         }},
        {"thinned, level 1", [](FONT& f) { f.SetWeight(0x0004 | 1); }, 0xFF000000,
         [&](QPainter& p) {
             p.fillPath(glyph, Qt::black);
             p.fillPath(StrokeOf(glyph, 3), Qt::white);
         },
         0.75},
    };
    for (const Case& c : cases) {
        FONT font;
        c.set(font);
        int count = 0;
        const double iou = ColourIoU(Paint(font), Oracle(c.oracle), c.colour, &count);
        EXPECT_GT(count, 100) << c.name;
        EXPECT_GE(iou, c.minIoU) << c.name;
    }
}

TEST_F(CharEffectsTest, OutlineSelectorAndWidthChooseTheRings)
{
    const COLOR_ITEM inner = EffectCmyk(0, 255, 255, 0), band = EffectCmyk(255, 0, 255, 0);
    FONT font;
    font.m_Outline.m_wWidth = 6;
    font.m_Outline.m_wFlags = 6;
    font.m_Outline.m_FirstColor = inner;
    font.m_Outline.m_SecondColor = band;
    auto colours = [&](const FONT& f, DWORD selector) {
        const QImage image = Paint(f, [&](DISPINFO& d) { d.dwFlags |= selector << DISPFLAG_OUTLINESHIFT; });
        int nInner = 0, nBand = 0;
        for (int y = 0; y < kEffectH; ++y)
            for (int x = 0; x < kEffectW; ++x) {
                nInner += (image.pixel(x, y) & 0xFFFFFF) == (EffectRgb(CMYKtoRGB(inner)) & 0xFFFFFF);
                nBand += (image.pixel(x, y) & 0xFFFFFF) == (EffectRgb(CMYKtoRGB(band)) & 0xFFFFFF);
            }
        return std::make_pair(nInner > 0, nBand > 0);
    };
    EXPECT_EQ(colours(font, 0), std::make_pair(true, true));
    EXPECT_EQ(colours(font, 1), std::make_pair(true, false));
    EXPECT_EQ(colours(font, 2), std::make_pair(false, false));
    FONT noWidth = font;
    noWidth.m_Outline.m_wWidth = 0;
    EXPECT_EQ(colours(noWidth, 0), std::make_pair(false, false));
}

TEST_F(CharEffectsTest, ExtrusionLayersGradeFromTheFarColour)
{
    // 20 device pixels at 96 per inch: 20 layers, the farthest in the third colour and the
    // others each a colour of their own on the way from the far colour to the near one.
    FONT font;
    font.m_Dim3.m_wMode = 20;
    font.m_Dim3.m_Color1 = EffectCmyk(0, 0, 0, 0);
    font.m_Dim3.m_Color2 = EffectCmyk(0, 240, 0, 0);
    font.m_Dim3.m_Color3 = EffectCmyk(255, 0, 0, 0);
    const QImage image = Paint(font);
    std::set<QRgb> colours;
    for (int y = 0; y < kEffectH; ++y)
        for (int x = 0; x < kEffectW; ++x)
            colours.insert(image.pixel(x, y) & 0xFFFFFF);
    colours.erase(0xFFFFFF);
    colours.erase(0x000000);
    EXPECT_EQ(colours.size(), 20u);
    EXPECT_TRUE(colours.count(EffectRgb(CMYKtoRGB(font.m_Dim3.m_Color3)) & 0xFFFFFF));
    EXPECT_TRUE(colours.count(EffectRgb(CMYKtoRGB(EffectCmyk(0, 240 - 19 * 240 / 20, 0, 0))) & 0xFFFFFF));

    EXPECT_EQ(ExtrusionLayers(20, 5, 96), 20);
    EXPECT_EQ(ExtrusionLayers(-375, 0, 300), DIM3_MAXLAYERS);  // 1.25 inches
    EXPECT_EQ(ExtrusionLayers(0, 2, 300), 1);
}

TEST_F(CharEffectsTest, HollowBodiesArePatternedAndThinningBelowAUnitDrawsNothing)
{
    FONT plain, hollow;
    hollow.SetHollow(5);
    int solid = 0, patterned = 0;
    ColourIoU(Paint(plain), Paint(plain), 0xFF000000, &solid);
    ColourIoU(Paint(hollow), Paint(hollow), 0xFF000000, &patterned);
    EXPECT_GT(patterned, solid / 5);
    EXPECT_LT(patterned, solid * 4 / 5);
    // With a contour the edge is stroked in the text colour: more ink than without.
    hollow.SetHollow(0x8000 | 5);
    int contoured = 0;
    ColourIoU(Paint(hollow), Paint(hollow), 0xFF000000, &contoured);
    EXPECT_GT(contoured, patterned);
    // The pen of thinning is trunc(k) wide: nothing at half size.
    FONT thin;
    thin.SetWeight(0x0004);
    auto half = [](DISPINFO& d) { d.fXScale = d.fYScale = 0.5f; };
    EXPECT_EQ(DifferentPixels(Paint(thin, half), Paint(plain, half)), 0);
    EXPECT_NE(DifferentPixels(Paint(thin), Paint(plain)), 0);
}

TEST(PolyDrawReplay, StopsAtABrokenBezierAfterDrawingWhatCameBefore)
{
    EffectCanvas canvas(40, 40);
    canvas.dc.SetAntialias(FALSE);
    const POINT points[] = {{5, 5}, {30, 5}, {30, 30}, {5, 30}};
    const BYTE good[] = {PT_MOVETO, PT_LINETO, PT_BEZIERTO, PT_BEZIERTO};
    EXPECT_EQ(_PolyDraw(canvas.dc, points, good, 2), 1);
    EXPECT_EQ(_PolyDraw(canvas.dc, points, good, 4), 0);  // two Bezier points of three
    const BYTE bad[] = {PT_MOVETO, 0, PT_LINETO, PT_LINETO};
    EXPECT_EQ(_PolyDraw(canvas.dc, points, bad, 4), 0);
    canvas.dc.BeginPath();
    _PolyDraw(canvas.dc, points, good, 4);
    canvas.dc.EndPath();
    canvas.dc.StrokePath();
    const QImage image = canvas.Image();
    EXPECT_EQ(image.pixel(15, 5) & 0xFFFFFF, 0u);          // the line before the break
    EXPECT_EQ(image.pixel(30, 20) & 0xFFFFFF, 0xFFFFFFu);  // nothing after it
}

} // namespace
