// Shades: the brush a shade kind selects (kept in the shade between calls) and the polygon
// fill with patterns and gradients.
#include "outside/quillan2/shadebrush.h"
#include "outside/quillan2/tarvooutput.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/patternbrush.h"

#include <gtest/gtest.h>

namespace shadefill_test {

namespace {

constexpr int kSide = 64;
constexpr COLORREF kUnder = RGB(0, 200, 0);

COLOR_ITEM Cmyk(BYTE c, BYTE m, BYTE y, BYTE k)
{
    COLOR_ITEM item;
    item.C = c;
    item.M = m;
    item.Y = y;
    item.K = k;
    return item;
}

SHADETYPE ShadeOfKind(int nKind, COLOR_ITEM a = Cmyk(0, 255, 255, 0), COLOR_ITEM b = Cmyk(255, 255, 0, 0))
{
    SHADETYPE shade;
    shade.SetType(WORD((shade.GetType() & ~SHADEKIND_MASK) | nKind));
    shade.SetColor1(a);
    shade.SetColor2(b);
    return shade;
}

class ShadeCanvas {
public:
    ShadeCanvas()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(kSide, kSide, 1, 32, nullptr);
        dc.SelectObject(&bitmap);
        CBrush under(kUnder);
        const RECT all{0, 0, kSide, kSide};
        dc.FillRect(&all, &under);
    }
    CDC dc;
    CBitmap bitmap;
};

// A triangle well inside the canvas: its left edge is vertical, its right edge slants.
constexpr POINT kTriangle[3] = {{8, 8}, {8, 56}, {56, 56}};
bool InTriangle(int x, int y)
{
    return x >= 10 && y <= 54 && x < y - 2;
}
bool OutsideTriangle(int x, int y)
{
    return x < 6 || y > 58 || x > y + 2;
}

} // namespace

TEST(ShadeBrush, PatternKindsKeepTheirPatternInTheShade)
{
    ShadeCanvas canvas;
    SHADETYPE shade = ShadeOfKind(9);
    HGDIOBJ hStock = GetStockObject(WHITE_BRUSH);
    HBRUSH hOld = SelectShadeBrush(canvas.dc, &shade);
    EXPECT_EQ(hOld, hStock);
    HANDLE hCache = shade.GetCache();
    ASSERT_NE(hCache, nullptr);
    // The selected brush draws the pattern's ink in the text colour, its gaps in the background.
    BYTE ink[PATTERNBRUSH_SIZE], rows[PATTERNBRUSH_SIZE];
    ASSERT_TRUE(GetShadePattern(9, ink));
    HGDIOBJ hMine = canvas.dc.SelectObject(CBrush::FromHandle(hOld))->m_hObject;
    ASSERT_TRUE(GetPatternBrushRows(static_cast<HBRUSH>(hMine), rows));
    for (int y = 0; y < PATTERNBRUSH_SIZE; ++y)
        EXPECT_EQ(rows[y], BYTE(~ink[y])) << y;
    EXPECT_TRUE(DeleteObject(hMine));

    // The next brush comes from the kept pattern; a copy of the shade keeps none, and a new
    // kind makes its own.
    hOld = SelectShadeBrush(canvas.dc, &shade);
    EXPECT_EQ(shade.GetCache(), hCache);
    DeleteObject(canvas.dc.SelectObject(CBrush::FromHandle(hOld))->m_hObject);
    SHADETYPE copy = shade;
    EXPECT_EQ(copy.GetCache(), nullptr);
    shade.SetType(WORD((shade.GetType() & ~SHADEKIND_MASK) | 10));
    hOld = SelectShadeBrush(canvas.dc, &shade);
    hMine = canvas.dc.SelectObject(CBrush::FromHandle(hOld))->m_hObject;
    ASSERT_TRUE(GetPatternBrushRows(static_cast<HBRUSH>(hMine), rows));
    ASSERT_TRUE(GetShadePattern(10, ink));
    EXPECT_EQ(rows[0], BYTE(~ink[0]));
    DeleteObject(hMine);
    // The kept pattern dies with the shade's cache.
    shade.FreeCache();
    EXPECT_EQ(GetObjectType(hCache), 0u);
}

TEST(ShadeBrush, OtherKindsSelectASolidBrushOfTheFirstColour)
{
    ShadeCanvas canvas;
    for (int nKind : {0, SHADEKIND_GRADIENTX, 0x1FF}) {
        SHADETYPE shade = ShadeOfKind(nKind);
        HBRUSH hOld = SelectShadeBrush(canvas.dc, &shade);
        HGDIOBJ hMine = canvas.dc.SelectObject(CBrush::FromHandle(hOld))->m_hObject;
        LOGBRUSH lb;
        ASSERT_EQ(GetObject(hMine, sizeof(lb), &lb), int(sizeof(lb)));
        EXPECT_EQ(lb.lbStyle, BS_SOLID) << nKind;
        EXPECT_EQ(lb.lbColor, CMYKtoRGB(shade.GetColor1())) << nKind;
        EXPECT_EQ(shade.GetCache(), nullptr);
        DeleteObject(hMine);
    }
    EXPECT_EQ(SelectShadeBrush(canvas.dc, nullptr), nullptr);
}

TEST(PolyGradShade, PatternsDrawTheirInkOnlyInsideThePolygon)
{
    ShadeCanvas canvas;
    SHADETYPE shade = ShadeOfKind(5);  // half: alternate pixels
    const COLORREF ink = CMYKtoRGB(shade.GetColor1());
    const COLORREF oldText = canvas.dc.SetTextColor(RGB(1, 2, 3));
    EXPECT_EQ(shade.PolyGradShade(canvas.dc, nullptr, kTriangle, 3, 0, 0, nullptr, nullptr, nullptr), 1);
    int nInk = 0, nGap = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const COLORREF c = canvas.dc.GetPixel(x, y);
            if (OutsideTriangle(x, y)) {
                ASSERT_EQ(c, kUnder) << x << "," << y;
            } else if (InTriangle(x, y)) {
                // Ink where the pattern's bit is set, the green beneath everywhere else.
                const bool bInk = ((x + y) % 2) == 0;
                ASSERT_EQ(c, bInk ? ink : kUnder) << x << "," << y;
                (bInk ? nInk : nGap) += 1;
            }
        }
    EXPECT_GT(nInk, 300);
    EXPECT_GT(nGap, 300);
    // The DC's colours and mix mode are as they were.
    EXPECT_EQ(canvas.dc.GetTextColor(), RGB(1, 2, 3));
    EXPECT_EQ(canvas.dc.GetROP2(), R2_COPYPEN);
    canvas.dc.SetTextColor(oldText);
}

TEST(PolyGradShade, GradientsRunAlongTheirTurnedAxisClippedToThePolygon)
{
    const COLOR_ITEM white = Cmyk(0, 0, 0, 0), black = Cmyk(0, 0, 0, 255);
    struct Case {
        int nKind;
        int nRotation;
        bool bDarkensDownwards;  // else to the right
    } cases[] = {
        {SHADEKIND_GRADIENTX, 0, false},
        {SHADEKIND_GRADIENTY, 0, true},
        // A quarter turn carries the x gradient onto the vertical.
        {SHADEKIND_GRADIENTX, 270, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nKind << " " << c.nRotation);
        ShadeCanvas canvas;
        SHADETYPE shade = ShadeOfKind(c.nKind, white, black);
        const RECT rc{8, 8, 57, 57};
        ASSERT_EQ(shade.PolyGradShade(canvas.dc, &rc, kTriangle, 3, c.nRotation, 0, &rc, nullptr, nullptr), 1);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (OutsideTriangle(x, y)) {
                    ASSERT_EQ(canvas.dc.GetPixel(x, y), kUnder) << x << "," << y;
                }
        // Sampled along the axis inside the triangle, the grey darkens steadily.
        int last = 256;
        for (int t = 12; t <= 50; t += 6) {
            const COLORREF px = c.bDarkensDownwards ? canvas.dc.GetPixel(12, t + 4) : canvas.dc.GetPixel(t, 54);
            ASSERT_EQ(GetRValue(px), GetGValue(px));
            EXPECT_LT(int(GetRValue(px)), last) << t;
            last = GetRValue(px);
        }
    }
}

TEST(PolyGradShade, NothingToDrawIsReported)
{
    ShadeCanvas canvas;
    SHADETYPE none = ShadeOfKind(0), pattern = ShadeOfKind(3);
    EXPECT_EQ(none.PolyGradShade(canvas.dc, nullptr, kTriangle, 3, 0, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(pattern.PolyGradShade(canvas.dc, nullptr, kTriangle, 2, 0, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(pattern.PolyGradShade(nullptr, nullptr, kTriangle, 3, 0, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(canvas.dc.GetPixel(20, 40), kUnder);
}

} // namespace shadefill_test
