// Monochrome pattern brushes: coloured by the DC's text and background colours when they are
// drawn, tiled from the device origin, whichever call fills with them.
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/patternbrush.h"

#include <gtest/gtest.h>

namespace patternbrush_test {

namespace {

constexpr int kSide = 24;
constexpr BYTE kRows[PATTERNBRUSH_SIZE] = {0x81, 0x42, 0x24, 0x18, 0xF0, 0x0F, 0xAA, 0x01};
constexpr COLORREF kText = RGB(200, 10, 20);
constexpr COLORREF kBack = RGB(10, 30, 220);
constexpr COLORREF kUnder = RGB(0, 255, 0);

class PatternCanvas {
public:
    PatternCanvas()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(kSide, kSide, 1, 32, nullptr);
        dc.SelectObject(&bitmap);
        CBrush under(kUnder);
        const RECT all{0, 0, kSide, kSide};
        dc.FillRect(&all, &under);
        dc.SetTextColor(kText);
        dc.SetBkColor(kBack);
    }
    // The colour the pattern gives the device pixel (x, y).
    static COLORREF Expected(int x, int y)
    {
        return (kRows[y % PATTERNBRUSH_SIZE] & (0x80 >> (x % PATTERNBRUSH_SIZE))) != 0 ? kBack : kText;
    }
    // Every pixel of the rectangle has the pattern's colour, every other pixel is untouched.
    void ExpectPatternIn(const RECT& rc)
    {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const bool inside = x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
                ASSERT_EQ(dc.GetPixel(x, y), inside ? Expected(x, y) : kUnder) << x << "," << y;
            }
    }
    CDC dc;
    CBitmap bitmap;
};

} // namespace

TEST(PatternBrush, FillsInTheDcColoursAlignedToTheDeviceOrigin)
{
    const RECT rc{3, 5, 21, 19};
    for (int how = 0; how < 3; ++how) {
        PatternCanvas canvas;
        CBrush brush;
        ASSERT_TRUE(brush.Attach(CreateMonoPatternBrush(kRows)));
        switch (how) {
        case 0: canvas.dc.FillRect(&rc, &brush); break;
        case 1: {
            CBrush* pOld = canvas.dc.SelectObject(&brush);
            canvas.dc.PatBlt(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, PATCOPY);
            canvas.dc.SelectObject(pOld);
            break;
        }
        default: {
            // Both colours are drawn even in transparent mode, and a later change of the DC's
            // colours colours the same brush anew.
            canvas.dc.SetBkMode(TRANSPARENT);
            canvas.dc.SetTextColor(RGB(1, 1, 1));
            canvas.dc.FillRect(&rc, &brush);
            canvas.dc.SetTextColor(kText);
            canvas.dc.FillRect(&rc, &brush);
            break;
        }
        }
        SCOPED_TRACE(how);
        canvas.ExpectPatternIn(rc);
    }
}

TEST(PatternBrush, InvertingTwiceRestoresThePicture)
{
    PatternCanvas canvas;
    CBrush brush;
    ASSERT_TRUE(brush.Attach(CreateMonoPatternBrush(kRows)));
    canvas.dc.SelectObject(&brush);
    canvas.dc.PatBlt(2, 2, 17, 13, PATINVERT);
    EXPECT_NE(canvas.dc.GetPixel(2, 2), kUnder);
    canvas.dc.PatBlt(2, 2, 17, 13, PATINVERT);
    canvas.ExpectPatternIn(RECT{0, 0, 0, 0});
    canvas.dc.SelectStockObject(WHITE_BRUSH);
}

TEST(PatternBrush, MadeFromAMonochromeBitmapOnly)
{
    // One-bit rows padded to 16 bits; a set bit is white.
    BYTE bits[PATTERNBRUSH_SIZE * 2] = {};
    for (int y = 0; y < PATTERNBRUSH_SIZE; ++y)
        bits[2 * y] = kRows[y];
    CBitmap mono, colour, small;
    ASSERT_TRUE(mono.CreateBitmap(PATTERNBRUSH_SIZE, PATTERNBRUSH_SIZE, 1, 1, bits));
    ASSERT_TRUE(colour.CreateBitmap(PATTERNBRUSH_SIZE, PATTERNBRUSH_SIZE, 1, 32, nullptr));
    ASSERT_TRUE(small.CreateBitmap(4, 4, 1, 1, nullptr));
    HBRUSH hBrush = CreatePatternBrush(mono);
    ASSERT_NE(hBrush, nullptr);
    BYTE rows[PATTERNBRUSH_SIZE] = {};
    ASSERT_TRUE(GetPatternBrushRows(hBrush, rows));
    for (int y = 0; y < PATTERNBRUSH_SIZE; ++y)
        EXPECT_EQ(rows[y], kRows[y]) << y;
    LOGBRUSH lb;
    ASSERT_EQ(GetObject(hBrush, sizeof(lb), &lb), int(sizeof(lb)));
    EXPECT_EQ(lb.lbStyle, BS_PATTERN);
    EXPECT_TRUE(DeleteObject(hBrush));

    EXPECT_EQ(CreatePatternBrush(colour), nullptr);
    EXPECT_EQ(CreatePatternBrush(small), nullptr);
    CBrush solid(RGB(1, 2, 3));
    EXPECT_FALSE(GetPatternBrushRows(solid, rows));
}

} // namespace patternbrush_test
