// Monochrome pattern brushes: coloured by the DC's text and background colours when they are
// drawn, tiled from the device origin, whichever call fills with them.
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/patternbrush.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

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

// A box is laid down pixel by pixel; any other shape is composed by the painter. Under every
// raster operation, over noise, a box gives the pixels of the same box drawn as a polygon
// with an extra point on one side, also where it reaches past the bitmap, with the corners in
// either order, and under a clip.
TEST(PatternBrush, BoxesUnderEveryRasterOperationAsThePainterDrawsThem)
{
    const std::vector<std::vector<POINT>> boxes = {
        {{3, 5}, {3, 19}, {21, 19}, {21, 5}}, {{-4, 20}, {30, 20}, {30, 9}, {-4, 9}}, {{6, 6}, {6, 6}, {6, 6}, {6, 6}}};
    for (int nRop2 = R2_BLACK; nRop2 <= R2_WHITE; ++nRop2)
        for (size_t b = 0; b < boxes.size(); ++b)
            for (bool bClip : {false, true}) {
                SCOPED_TRACE(testing::Message() << "rop " << nRop2 << " box " << b << " clip " << bClip);
                auto draw = [&](bool bExtraPoint) {
                    PatternCanvas canvas;
                    for (int y = 0; y < kSide; ++y)
                        for (int x = 0; x < kSide; ++x)
                            canvas.dc.SetPixel(x, y, RGB(x * 11 ^ y * 7, x * y * 3, 255 - x * 9 - y));
                    CBrush brush;
                    EXPECT_TRUE(brush.Attach(CreateMonoPatternBrush(kRows)));
                    canvas.dc.SelectObject(&brush);
                    canvas.dc.SelectStockObject(NULL_PEN);
                    canvas.dc.SetAntialias(FALSE);
                    canvas.dc.SetROP2(nRop2);
                    if (bClip)
                        canvas.dc.IntersectClipRect(4, 2, 17, 15);
                    std::vector<POINT> pts = boxes[b];
                    if (bExtraPoint)
                        pts.insert(pts.begin() + 1, POINT{(pts[0].x + pts[1].x) / 2, (pts[0].y + pts[1].y) / 2});
                    canvas.dc.Polygon(pts.data(), int(pts.size()));
                    canvas.dc.SelectStockObject(WHITE_BRUSH);
                    std::vector<COLORREF> pixels;
                    for (int y = 0; y < kSide; ++y)
                        for (int x = 0; x < kSide; ++x)
                            pixels.push_back(canvas.dc.GetPixel(x, y));
                    return pixels;
                };
                EXPECT_EQ(draw(false), draw(true));
            }
}

// Passes of one pattern folded into one walk over a box give, for every pair of raster
// operations in random colours over noise, the pixels of the same passes drawn one by one by
// the painter (a polygon with an extra point); a shape that is no box, and a clipped box, are
// drawn pass by pass. The DC's colours and mix mode are left as they were.
TEST(PatternBrush, PassesInOneWalkAsThePainterDrawsThemOneByOne)
{
    std::mt19937 random(77);
    const std::vector<POINT> box = {{-3, 5}, {-3, 19}, {21, 19}, {21, 5}};
    const std::vector<POINT> notch = {{2, 2}, {2, 20}, {20, 20}, {20, 10}, {12, 2}};
    auto noise = [](PatternCanvas& canvas) {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                canvas.dc.SetPixel(x, y, RGB(x * 11 ^ y * 7, x * y * 3, 255 - x * 9 - y));
    };
    auto pixels = [](PatternCanvas& canvas) {
        std::vector<COLORREF> out;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                out.push_back(canvas.dc.GetPixel(x, y));
        return out;
    };
    auto draw = [&](const PATTERNPASS* passes, int nShape, bool bAtOnce) {
        const std::vector<POINT>& shape = nShape == 1 ? notch : box;
        PatternCanvas canvas;
        noise(canvas);
        CBrush brush;
        EXPECT_TRUE(brush.Attach(CreateMonoPatternBrush(kRows)));
        canvas.dc.SelectObject(&brush);
        canvas.dc.SetAntialias(FALSE);
        if (nShape == 2)
            canvas.dc.IntersectClipRect(4, 2, 17, 15);
        if (bAtOnce) {
            canvas.dc.SetROP2(R2_NOTXORPEN);
            EXPECT_TRUE(PolygonPatternPasses(canvas.dc, shape.data(), int(shape.size()), passes, 2));
            EXPECT_EQ(canvas.dc.GetROP2(), R2_NOTXORPEN);
            EXPECT_EQ(canvas.dc.GetTextColor(), kText);
            EXPECT_EQ(canvas.dc.GetBkColor(), kBack);
        } else {
            std::vector<POINT> pts = shape;
            pts.insert(pts.begin() + 1, POINT{pts[0].x, (pts[0].y + pts[1].y) / 2});
            canvas.dc.SelectStockObject(NULL_PEN);
            for (int i = 0; i < 2; ++i) {
                canvas.dc.SetTextColor(passes[i].crText);
                canvas.dc.SetBkColor(passes[i].crBk);
                canvas.dc.SetROP2(passes[i].nRop2);
                canvas.dc.Polygon(pts.data(), int(pts.size()));
            }
        }
        canvas.dc.SelectStockObject(WHITE_BRUSH);
        return pixels(canvas);
    };
    for (int first = R2_BLACK; first <= R2_WHITE; ++first)
        for (int second = R2_BLACK; second <= R2_WHITE; ++second) {
            const PATTERNPASS passes[] = {{COLORREF(random() & 0xffffff), COLORREF(random() & 0xffffff), first},
                                          {COLORREF(random() & 0xffffff), COLORREF(random() & 0xffffff), second}};
            const int nShape = int(random() % 3);
            SCOPED_TRACE(testing::Message() << "rops " << first << "," << second << " shape " << nShape);
            ASSERT_EQ(draw(passes, nShape, true), draw(passes, nShape, false));
        }
    // A transparent pattern (the ink cleared, then coloured in) on each shape.
    const PATTERNPASS transparent[] = {{RGB(0, 0, 0), RGB(255, 255, 255), R2_MASKPEN},
                                       {RGB(200, 30, 90), RGB(0, 0, 0), R2_MERGEPEN}};
    for (int nShape = 0; nShape < 3; ++nShape)
        EXPECT_EQ(draw(transparent, nShape, true), draw(transparent, nShape, false)) << "shape " << nShape;
    PatternCanvas canvas;
    EXPECT_FALSE(PolygonPatternPasses(canvas.dc, box.data(), int(box.size()), nullptr, 2));
    EXPECT_FALSE(PolygonPatternPasses(nullptr, box.data(), int(box.size()), nullptr, 0));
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
