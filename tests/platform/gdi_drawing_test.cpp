// Device context drawing, read back pixel by pixel: GDI's pixel rules, fill modes, dashes,
// raster operations, mappings, paths, clipping and saved states.
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dibdraw.h"
#include "platform/gdi/mapping.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/rgn.h"
#include "platform/gdi/screen.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kW = 64;
constexpr int kH = 48;
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

// A memory DC on a white 64 x 48 colour bitmap, unsmoothed so that pixels are exact.
class Canvas : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ScreenMetrics screen;
        platform::PinScreenMetrics(&screen);
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(bitmap.CreateBitmap(kW, kH, 1, 32, nullptr));
        ASSERT_NE(dc.SelectObject(&bitmap), nullptr);
        dc.SetAntialias(FALSE);
        Clear(kWhite);
    }
    void TearDown() override { platform::PinScreenMetrics(nullptr); }

    void Clear(COLORREF color)
    {
        CBrush brush(color);
        const CRect all(0, 0, kW, kH);
        InDevice([&] { dc.FillRect(&all, &brush); });
    }
    // Runs f in MM_TEXT without clip, whatever the DC's state, and puts the state back.
    template <class F> void InDevice(F f)
    {
        const int saved = dc.SaveDC();
        dc.SetMapMode(MM_TEXT);
        dc.SetWindowOrg(0, 0);
        dc.SetViewportOrg(0, 0);
        dc.SelectClipRgn(nullptr);
        f();
        dc.RestoreDC(saved);
    }
    COLORREF Pixel(int x, int y)
    {
        COLORREF c = CLR_INVALID;
        InDevice([&] { c = dc.GetPixel(x, y); });
        return c;
    }
    // '#' for a dark pixel, '.' for a light one, 'o' for anything else.
    std::string Row(int y, int x0, int x1)
    {
        std::string s;
        for (int x = x0; x < x1; ++x) {
            const COLORREF c = Pixel(x, y);
            s += c == kBlack ? '#' : c == kWhite ? '.' : 'o';
        }
        return s;
    }
    std::string Column(int x, int y0, int y1)
    {
        std::string s;
        for (int y = y0; y < y1; ++y)
            s += Pixel(x, y) == kBlack ? '#' : Pixel(x, y) == kWhite ? '.' : 'o';
        return s;
    }
    std::vector<COLORREF> Snapshot()
    {
        std::vector<COLORREF> v;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                v.push_back(Pixel(x, y));
        return v;
    }
    int CountNot(COLORREF color)
    {
        int n = 0;
        for (COLORREF c : Snapshot())
            n += c != color;
        return n;
    }
    // Fills the canvas with stripes of different colours, so that inverting operations have
    // something to change.
    void Stripes()
    {
        for (int i = 0; i < 8; ++i) {
            CBrush brush(RGB(30 * i, 255 - 20 * i, (70 * i) % 256));
            const CRect r(i * 8, 0, i * 8 + 8, kH);
            InDevice([&] { dc.FillRect(&r, &brush); });
        }
    }

    CBitmap bitmap;
    CDC dc;
};

std::vector<POINT> Star(int cx, int cy, int r)
{
    std::vector<POINT> pts;
    for (int i = 0; i < 5; ++i) {
        const double a = -std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
        pts.push_back(POINT{static_cast<LONG>(std::lround(cx + r * std::cos(a))),
                            static_cast<LONG>(std::lround(cy + r * std::sin(a)))});
    }
    return pts;
}

// ---- Pixel rules ---------------------------------------------------------------------

TEST_F(Canvas, RectanglesLeaveOutTheirRightAndBottomEdges)
{
    dc.SelectStockObject(NULL_BRUSH);
    EXPECT_TRUE(dc.Rectangle(2, 2, 8, 6));
    EXPECT_EQ(Row(2, 0, 10), "..######..");
    EXPECT_EQ(Row(3, 0, 10), "..#....#..");
    EXPECT_EQ(Row(5, 0, 10), "..######..");
    EXPECT_EQ(Row(6, 0, 10), "..........");

    // FillRect covers [left, right) x [top, bottom); with a null pen Rectangle fills one
    // pixel less each way.
    CBrush black(kBlack);
    const CRect r(10, 2, 14, 6);
    dc.FillRect(&r, &black);
    EXPECT_EQ(Row(2, 9, 15), ".####.");
    EXPECT_EQ(Column(10, 1, 7), ".####.");
    dc.SelectStockObject(NULL_PEN);
    dc.SelectStockObject(BLACK_BRUSH);
    dc.Rectangle(20, 2, 24, 6);
    EXPECT_EQ(Row(2, 19, 25), ".###..");
    EXPECT_EQ(Column(20, 1, 7), ".###..");
}

TEST_F(Canvas, LineToLeavesOutItsLastPixelAndMovesTheCurrentPosition)
{
    dc.MoveTo(2, 1);
    EXPECT_TRUE(dc.LineTo(8, 1));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(8, 1));
    EXPECT_EQ(Row(1, 0, 10), "..######..");
    dc.LineTo(8, 5);
    EXPECT_EQ(Column(8, 0, 7), ".####..");
    EXPECT_EQ(Row(1, 0, 10), "..#######.");
}

TEST_F(Canvas, FrameAndFocusRectangles)
{
    CBrush black(kBlack);
    const CRect frame(2, 2, 7, 6);
    dc.FrameRect(&frame, &black);
    EXPECT_EQ(Row(2, 0, 8), "..#####.");
    EXPECT_EQ(Row(3, 0, 8), "..#...#.");
    EXPECT_EQ(Row(5, 0, 8), "..#####.");

    // A dotted frame of inverted pixels; the second call removes it.
    const CRect focus(10, 10, 20, 16);
    dc.DrawFocusRect(&focus);
    EXPECT_EQ(Row(10, 10, 20), "#.#.#.#.#.");
    EXPECT_EQ(Column(10, 10, 16), "#.#.#.");
    EXPECT_EQ(Row(12, 10, 20), "#.........");
    dc.DrawFocusRect(&focus);
    EXPECT_EQ(Row(10, 10, 20), "..........");
    EXPECT_EQ(Column(10, 10, 16), "......");
}

// A raised edge: the left and top sides in the first colour, the right and bottom ones in the
// second, pixel for pixel as the two pens' four lines that the owner-drawn buttons and the
// property sheet drew it with, smoothed or not; the pen and the current position stay.
TEST_F(Canvas, Draw3dRectDrawsTheEdgeOfTheTwoPensLines)
{
    const COLORREF kGrey = RGB(128, 128, 128);
    const CRect rc(2, 2, 8, 6);
    auto byHand = [&] {
        CPen light(PS_SOLID, 1, kGrey);
        CPen dark(PS_SOLID, 1, kBlack);
        CPen* pOld = dc.SelectObject(&light);
        dc.MoveTo(rc.left, rc.bottom - 1);
        dc.LineTo(rc.left, rc.top);
        dc.LineTo(rc.right - 1, rc.top);
        dc.SelectObject(&dark);
        dc.LineTo(rc.right - 1, rc.bottom - 1);
        dc.LineTo(rc.left, rc.bottom - 1);
        dc.SelectObject(pOld);
    };
    auto row = [&](int y) {
        std::string s;
        for (int x = 1; x < 9; ++x) {
            const COLORREF c = Pixel(x, y);
            s += c == kBlack ? '#' : c == kWhite ? '.' : c == kGrey ? 'g' : 'o';
        }
        return s;
    };
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    dc.SelectObject(&red);
    for (BOOL bSmooth : {FALSE, TRUE}) {
        dc.SetAntialias(bSmooth);
        Clear(kWhite);
        byHand();
        const std::vector<COLORREF> expected = Snapshot();
        Clear(kWhite);
        dc.MoveTo(30, 30);
        dc.Draw3dRect(&rc, kGrey, kBlack);
        EXPECT_EQ(Snapshot(), expected) << bSmooth;
        EXPECT_EQ(row(1), "........") << bSmooth;
        EXPECT_EQ(row(3), ".g....#.") << bSmooth;
        EXPECT_EQ(row(4), ".g....#.") << bSmooth;
        EXPECT_EQ(row(6), "........") << bSmooth;
        EXPECT_EQ(dc.GetCurrentPosition(), CPoint(30, 30));
        EXPECT_EQ(dc.GetCurrentPen()->m_hObject, red.m_hObject);
        // The same edge by origin and size.
        Clear(kWhite);
        dc.Draw3dRect(rc.left, rc.top, rc.Width(), rc.Height(), kGrey, kBlack);
        EXPECT_EQ(Snapshot(), expected) << bSmooth;
    }
    dc.SelectStockObject(BLACK_PEN);
    dc.SetAntialias(FALSE);
}

TEST_F(Canvas, SetPixelAndGetPixelFollowTheMappingAndTheClip)
{
    EXPECT_EQ(dc.SetPixel(3, 4, RGB(10, 20, 30)), RGB(10, 20, 30));
    EXPECT_EQ(Pixel(3, 4), RGB(10, 20, 30));
    dc.SetViewportOrg(10, 10);
    dc.SetPixel(1, 1, kBlack);
    EXPECT_EQ(Pixel(11, 11), kBlack);
    EXPECT_EQ(dc.GetPixel(-7, -6), RGB(10, 20, 30));
    dc.IntersectClipRect(0, 0, 5, 5);
    EXPECT_EQ(dc.SetPixel(6, 6, kBlack), CLR_INVALID);
    EXPECT_EQ(dc.GetPixel(-7, -6), CLR_INVALID);
    EXPECT_EQ(Pixel(16, 16), kWhite);
}

// ---- Fill modes ----------------------------------------------------------------------

TEST_F(Canvas, AlternateLeavesTheMiddleOfASelfOverlappingStarEmptyAndWindingFillsIt)
{
    const std::vector<POINT> star = Star(32, 24, 20);
    struct Case {
        int mode;
        bool viaPath;
    } cases[] = {{ALTERNATE, false}, {WINDING, false}, {ALTERNATE, true}, {WINDING, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.viaPath ? " path" : " polygon"));
        Clear(kWhite);
        dc.SelectStockObject(NULL_PEN);
        dc.SelectStockObject(BLACK_BRUSH);
        EXPECT_EQ(dc.SetPolyFillMode(c.mode) != 0, true);
        if (c.viaPath) {
            dc.BeginPath();
            dc.Polygon(star.data(), 5);
            dc.EndPath();
            EXPECT_TRUE(dc.FillPath());
        } else {
            EXPECT_TRUE(dc.Polygon(star.data(), 5));
        }
        EXPECT_EQ(Pixel(32, 24), c.mode == WINDING ? kBlack : kWhite);
        EXPECT_EQ(Pixel(32, 9), kBlack); // the top point
        EXPECT_EQ(Pixel(2, 2), kWhite);
    }
}

// ---- Pens ----------------------------------------------------------------------------

TEST_F(Canvas, DashedLinesFollowTheCosmeticPatternWithBackgroundGapsWhenOpaque)
{
    CPen dash(PS_DASH, 0, kBlack);
    dc.SelectObject(&dash);
    dc.SetBkMode(TRANSPARENT);
    dc.MoveTo(0, 2);
    dc.LineTo(60, 2);
    EXPECT_EQ(Row(2, 0, 48), std::string(18, '#') + std::string(6, '.') + std::string(18, '#') + std::string(6, '.'));

    CPen dot(PS_DOT, 0, kBlack);
    dc.SelectObject(&dot);
    dc.MoveTo(0, 4);
    dc.LineTo(13, 4);
    EXPECT_EQ(Row(4, 0, 14), "###...###...#.");

    dc.SelectObject(&dash);
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(RGB(255, 0, 0));
    dc.MoveTo(0, 6);
    dc.LineTo(30, 6);
    EXPECT_EQ(Pixel(17, 6), kBlack);
    EXPECT_EQ(Pixel(18, 6), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(23, 6), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(24, 6), kBlack);
    EXPECT_EQ(Pixel(30, 6), kWhite);
    dc.SelectStockObject(BLACK_PEN);
}

TEST_F(Canvas, GeometricPensScaleWithTheMappingAndCosmeticPensStayOnePixel)
{
    // Two device pixels per logical unit.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(2, 2);
    LOGBRUSH lb;
    lb.lbStyle = BS_SOLID;
    lb.lbColor = kBlack;
    const DWORD lengths[] = {5, 3};
    CPen pen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 2, &lb, 2, lengths);
    ASSERT_NE(pen.m_hObject, nullptr);
    dc.SelectObject(&pen);
    dc.SetBkMode(TRANSPARENT);
    dc.MoveTo(0, 10);
    dc.LineTo(30, 10);
    // 10 on, 6 off, in a line 4 pixels wide around y = 20.
    EXPECT_EQ(Row(19, 0, 32), std::string(10, '#') + std::string(6, '.') + std::string(10, '#') + std::string(6, '.'));
    EXPECT_EQ(Column(4, 16, 24), "..####..");

    CPen cosmetic(PS_COSMETIC | PS_SOLID, 1, &lb);
    dc.SelectObject(&cosmetic);
    dc.MoveTo(0, 15);
    dc.LineTo(30, 15);
    EXPECT_EQ(Column(4, 28, 33), "..#..");
    dc.SelectStockObject(BLACK_PEN);
}

TEST_F(Canvas, WideCreatePenDrawsSolidAndOnePixelPenStaysThin)
{
    CPen wide(PS_DASH, 3, kBlack);
    dc.SelectObject(&wide);
    dc.MoveTo(4, 10);
    dc.LineTo(40, 10);
    EXPECT_EQ(Row(10, 5, 39), std::string(34, '#'));
    EXPECT_EQ(Column(20, 8, 13), ".###.");

    CPen thin(PS_SOLID, 1, kBlack);
    dc.SelectObject(&thin);
    dc.MoveTo(4, 20);
    dc.LineTo(10, 20);
    EXPECT_EQ(Row(20, 3, 11), ".######.");
    EXPECT_EQ(Column(6, 19, 22), ".#.");
    dc.SelectStockObject(BLACK_PEN);
}

// A memory DC keeps its painter for a drawing pass and takes an equal pen again; reading a
// pixel ends the pass. Pens that differ in colour, style, width, miter limit, smoothing or
// raster operation, made one after another at the same address, draw the same pixels
// whether the pass runs through or is ended after every stroke.
TEST_F(Canvas, StrokesInOnePassDrawAsStrokesEachInAPassOfTheirOwn)
{
    auto draw = [&](bool bEndEachPass) {
        Clear(kWhite);
        dc.SetAntialias(FALSE);
        auto stroke = [&](const std::vector<POINT>& pts) {
            dc.BeginPath();
            dc.MoveTo(pts.front());
            for (size_t i = 1; i < pts.size(); ++i)
                dc.LineTo(pts[i]);
            dc.EndPath();
            dc.StrokePath();
            if (bEndEachPass)
                Pixel(0, 0);
        };
        const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 160, 0)};
        for (int i = 0; i < 3; ++i) {
            CPen pen(PS_SOLID, 1, colours[i]);
            dc.SelectObject(&pen);
            stroke({{2, 2 + 2 * i}, {60, 2 + 2 * i}});
            dc.SelectStockObject(BLACK_PEN);
        }
        LOGBRUSH lb{BS_SOLID, RGB(90, 0, 90), 0};
        for (float limit : {10.0f, 1.0f}) {
            CPen wide(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, 5, &lb);
            dc.SelectObject(&wide);
            dc.SetMiterLimit(limit);
            const int x = limit > 1.0f ? 6 : 34;
            stroke({{x, 30}, {x + 10, 14}, {x + 20, 30}});
            dc.SelectStockObject(BLACK_PEN);
        }
        dc.SetMiterLimit(10.0f);
        for (int style : {PS_DASH, PS_SOLID, PS_DASH}) {
            CPen pen(style, 1, kBlack);
            dc.SelectObject(&pen);
            const int y = style == PS_SOLID ? 36 : 34;
            stroke({{2, y}, {60, y}});
            dc.SelectStockObject(BLACK_PEN);
        }
        dc.SetROP2(R2_NOTXORPEN);
        stroke({{2, 38}, {60, 38}});
        dc.SetROP2(R2_COPYPEN);
        stroke({{2, 40}, {60, 40}});
        dc.SetAntialias(TRUE);
        stroke({{2, 42}, {60, 46}});
        dc.SetAntialias(FALSE);
        stroke({{2, 46}, {60, 42}});
        return Snapshot();
    };
    const std::vector<COLORREF> endedEachTime = draw(true);
    const std::vector<COLORREF> onePass = draw(false);
    EXPECT_EQ(onePass, endedEachTime);
    EXPECT_EQ(Pixel(30, 2), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(30, 4), RGB(0, 0, 255));
    EXPECT_EQ(Pixel(30, 6), RGB(0, 160, 0));
    EXPECT_EQ(Pixel(20, 36), kBlack);
    // The limit cuts the second corner's point off.
    EXPECT_NE(Pixel(16, 11), Pixel(44, 11));
}

// Strokes of one solid pen wait in a memory DC and are drawn together. Many random figures
// (open and closed, lines and curves, overlapping, crossing the edges) in runs of one pen,
// with pens that may wait (thin, one-pixel geometric with each cap, wide) and pens and calls
// that may not (dashes, XOR, smoothing, fills, clipping) mixed in, give the pixels of the
// same calls with every stroke drawn on its own. (One stroke of all the figures of a run
// would not: a one-pixel line turning back along the line before it gains a pixel, even
// when the line before it belongs to another figure.)
TEST_F(Canvas, GatheredStrokesDrawAsStrokesOneByOne)
{
    LOGBRUSH solid{BS_SOLID, RGB(0, 90, 200), 0};
    std::vector<std::unique_ptr<CPen>> pens;
    pens.push_back(std::make_unique<CPen>(PS_SOLID, 1, kBlack));
    pens.push_back(std::make_unique<CPen>(PS_SOLID, 1, RGB(200, 0, 0)));
    pens.push_back(std::make_unique<CPen>(PS_SOLID, 0, RGB(0, 150, 0)));
    for (int cap : {PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE, PS_ENDCAP_FLAT})
        pens.push_back(std::make_unique<CPen>(PS_GEOMETRIC | PS_SOLID | cap | PS_JOIN_MITER, 1, &solid));
    pens.push_back(std::make_unique<CPen>(PS_DASH, 1, RGB(120, 0, 120)));
    pens.push_back(std::make_unique<CPen>(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND, 4, &solid));
    CBrush fill(RGB(250, 200, 0));

    auto draw = [&](bool bOneByOne) {
        Clear(kWhite);
        std::mt19937 random(20261214);
        auto coord = [&](int nMax) { return int(random() % unsigned(nMax + 16)) - 8; };
        size_t nPen = 0;
        for (int i = 0; i < 400; ++i) {
            const unsigned choice = random() % 100;
            // Runs of strokes with one pen, as a picture draws them.
            if (random() % 4 == 0)
                nPen = random() % pens.size();
            dc.SelectObject(pens[nPen].get());
            dc.SetROP2(choice < 6 ? R2_XORPEN : R2_COPYPEN);
            dc.SetAntialias(choice >= 6 && choice < 10);
            if (choice >= 10 && choice < 14)
                dc.IntersectClipRect(coord(kW / 2), coord(kH / 2), kW - coord(kW / 2), kH - coord(kH / 2));
            else if (choice < 18)
                dc.SelectClipRgn(nullptr);
            dc.BeginPath();
            dc.MoveTo(coord(kW), coord(kH));
            const int nSegments = 1 + int(random() % 4);
            for (int k = 0; k < nSegments; ++k) {
                if (random() % 3 == 0) {
                    const POINT curve[3] = {{coord(kW), coord(kH)}, {coord(kW), coord(kH)}, {coord(kW), coord(kH)}};
                    dc.PolyBezierTo(curve, 3);
                } else {
                    dc.LineTo(coord(kW), coord(kH));
                }
            }
            if (random() % 2 == 0)
                dc.CloseFigure();
            dc.EndPath();
            if (choice >= 18 && choice < 26) {
                CBrush* pOld = dc.SelectObject(&fill);
                dc.StrokeAndFillPath();
                dc.SelectObject(pOld);
            } else {
                dc.StrokePath();
            }
            if (bOneByOne)
                Pixel(0, 0);
        }
        dc.SetROP2(R2_COPYPEN);
        dc.SetAntialias(FALSE);
        dc.SelectClipRgn(nullptr);
        dc.SelectStockObject(BLACK_PEN);
        return Snapshot();
    };
    const std::vector<COLORREF> oneByOne = draw(true);
    const std::vector<COLORREF> gathered = draw(false);
    EXPECT_EQ(gathered, oneByOne);
    EXPECT_GT(CountNot(kWhite), kW * kH / 4);
}

// A DC takes over the memory of the last DC that went (its recorded path, its gathered
// strokes), so that a window's paint finds last paint's memory again: nothing of what that DC
// left behind (a path recorded and never ended, strokes and points waiting, the fill rule it
// set) reaches the next one's pixels, which are those of a DC made with memory of its own.
TEST(GdiDcMemory, ADcMadeAfterOneThatLeftWorkBehindDrawsAsADcWithMemoryOfItsOwn)
{
    platform::ScreenMetrics screen;
    platform::PinScreenMetrics(&screen);
    LOGBRUSH solid{BS_SOLID, RGB(0, 90, 200), 0};
    CPen thin(PS_SOLID, 1, RGB(200, 0, 0));
    CPen wide(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND, 3, &solid);
    CBrush fill(RGB(250, 200, 0));
    // Smoothed and unsmoothed lines, curves and fills, each from its own path bracket; first a
    // stroke and a fill of a path never recorded, which draw nothing.
    auto draw = [&](CDC& dc, int nStrokes) {
        dc.StrokePath();
        dc.FillPath();
        std::mt19937 random(20261217);
        auto coord = [&](int nMax) { return int(random() % unsigned(nMax + 16)) - 8; };
        for (int i = 0; i < nStrokes; ++i) {
            dc.SelectObject(i % 5 == 0 ? &wide : &thin);
            dc.SetAntialias(i % 3 != 0);
            dc.BeginPath();
            dc.MoveTo(coord(kW), coord(kH));
            if (i % 4 == 0) {
                const POINT curve[3] = {{coord(kW), coord(kH)}, {coord(kW), coord(kH)}, {coord(kW), coord(kH)}};
                dc.PolyBezierTo(curve, 3);
            }
            dc.LineTo(coord(kW), coord(kH));
            dc.LineTo(coord(kW), coord(kH));
            dc.EndPath();
            if (i % 7 == 0) {
                CBrush* pOld = dc.SelectObject(&fill);
                dc.FillPath();
                dc.SelectObject(pOld);
            } else {
                dc.StrokePath();
            }
        }
        dc.SelectStockObject(BLACK_PEN);
    };
    struct Picture {
        CDC dc;
        CBitmap bitmap;
        Picture()
        {
            dc.CreateCompatibleDC(nullptr);
            bitmap.CreateBitmap(kW, kH, 1, 32, nullptr);
            dc.SelectObject(&bitmap);
            dc.PatBlt(0, 0, kW, kH, WHITENESS);
        }
        ~Picture() { dc.SelectStockObject(BLACK_PEN); }
        std::vector<COLORREF> Pixels()
        {
            std::vector<COLORREF> v;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    v.push_back(dc.GetPixel(x, y));
            return v;
        }
    };
    constexpr int kStrokes = 300;
    std::vector<COLORREF> expected;
    {
        // While one DC holds the memory kept, the next makes its own.
        Picture holder;
        Picture own;
        draw(own.dc, kStrokes);
        expected = own.Pixels();
    }
    {
        // Many strokes, a winding fill rule, and a path left open with its points waiting.
        Picture leaving;
        draw(leaving.dc, 2 * kStrokes);
        leaving.dc.SetPolyFillMode(WINDING);
        leaving.dc.BeginPath();
        leaving.dc.MoveTo(3, 3);
        leaving.dc.LineTo(60, 40);
        leaving.dc.LineTo(5, 44);
    }
    Picture next;
    draw(next.dc, kStrokes);
    EXPECT_EQ(next.Pixels(), expected);
    platform::PinScreenMetrics(nullptr);
}

// Paths of lines stroked with one-pixel pens (thin, and geometric with every cap and join)
// are drawn from their points without a QPainterPath: unsmoothed as polylines of whole
// pixels, smoothed (at a zoom that puts points between pixels) written straight into the
// image. Random figures (repeated points, closed or not, ending where they begin, several
// figures in one path, points off the canvas), made by MoveTo and LineTo or by PolyDraw, give
// the pixels of QPainter stroking the same paths, as the DC used to draw them.
TEST_F(Canvas, OnePixelLinePathsLightThePixelsOfTheirPaths)
{
    struct PenCase {
        std::unique_ptr<CPen> pen;
        QPen qpen;
        bool bThin = false;
    };
    std::vector<PenCase> pens;
    const COLORREF colors[] = {RGB(200, 0, 0), RGB(0, 120, 0), RGB(0, 0, 220), RGB(90, 60, 0)};
    pens.push_back({std::make_unique<CPen>(PS_SOLID, 1, colors[0]), QPen(QColor(200, 0, 0), 0.0), true});
    pens.push_back({std::make_unique<CPen>(PS_SOLID, 0, colors[1]), QPen(QColor(0, 120, 0), 0.0), true});
    for (PenCase& thin : pens) {
        thin.qpen.setCapStyle(Qt::FlatCap);
        thin.qpen.setJoinStyle(Qt::MiterJoin);
    }
    const std::pair<int, Qt::PenCapStyle> caps[] = {
        {PS_ENDCAP_ROUND, Qt::RoundCap}, {PS_ENDCAP_SQUARE, Qt::SquareCap}, {PS_ENDCAP_FLAT, Qt::FlatCap}};
    const std::pair<int, Qt::PenJoinStyle> joins[] = {
        {PS_JOIN_MITER, Qt::SvgMiterJoin}, {PS_JOIN_BEVEL, Qt::BevelJoin}, {PS_JOIN_ROUND, Qt::RoundJoin}};
    for (int i = 0; i < 3; ++i) {
        const COLORREF color = colors[2 + i % 2];
        LOGBRUSH lb{BS_SOLID, color, 0};
        QPen qpen(QColor(GetRValue(color), GetGValue(color), GetBValue(color)), 1.0);
        qpen.setCapStyle(caps[i].second);
        qpen.setJoinStyle(joins[(i + 1) % 3].second);
        qpen.setMiterLimit(10.0);
        pens.push_back(
            {std::make_unique<CPen>(PS_GEOMETRIC | PS_SOLID | caps[i].first | joins[(i + 1) % 3].first, 1, &lb), qpen});
    }
    // The pen Qt strokes a path with as the DC does: a smoothed thin pen is a pixel wide with
    // square ends, moved half a pixel as every smoothed stroke.
    auto qtPen = [](const PenCase& pen, bool bSmooth) {
        QPen qpen = pen.qpen;
        if (bSmooth && pen.bThin) {
            qpen.setWidthF(1.0);
            qpen.setCapStyle(Qt::SquareCap);
        }
        return qpen;
    };
    // Smoothed, four logical units are three pixels.
    constexpr int kLogical = 4, kDevice = 3;

    dc.SetMiterLimit(10.0f);
    for (const bool bSmooth : {false, true}) {
        SCOPED_TRACE(bSmooth ? "smoothed" : "unsmoothed");
        Clear(kWhite);
        dc.SetAntialias(bSmooth);
        const int nSaved = dc.SaveDC();
        const int nReach = bSmooth ? kLogical : 1, nOf = bSmooth ? kDevice : 1;
        const double scale = double(nOf) / nReach;
        if (bSmooth) {
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(nReach, nReach);
            dc.SetViewportExt(nOf, nOf);
        }
        QImage expected(kW, kH, QImage::Format_RGB32);
        expected.fill(Qt::white);
        std::mt19937 random(20261215);
        auto coord = [&](int nMax) { return (int(random() % unsigned(nMax + 16)) - 8) * nReach / nOf; };
        for (int nRound = 0; nRound < 4; ++nRound) {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing, bSmooth);
            painter.setClipRect(expected.rect());
            if (bSmooth)
                painter.translate(0.5, 0.5);
            for (int i = 0; i < 60; ++i) {
                const PenCase& pen = pens[random() % pens.size()];
                QPainterPath path;
                std::vector<POINT> points;
                std::vector<BYTE> types;
                const bool bPolyDraw = random() % 2 == 0;
                auto put = [&](POINT pt, BYTE type) {
                    const QPointF device(pt.x * scale, pt.y * scale);
                    if (type == PT_MOVETO)
                        path.moveTo(bSmooth ? device : device.toPoint());
                    else
                        path.lineTo(bSmooth ? device : device.toPoint());
                    if (bPolyDraw) {
                        points.push_back(pt);
                        types.push_back(type);
                    } else if (type == PT_MOVETO) {
                        dc.MoveTo(pt);
                    } else {
                        dc.LineTo(pt);
                    }
                };
                dc.SelectObject(pen.pen.get());
                dc.BeginPath();
                const int nFigures = random() % 5 == 0 ? 2 : 1;
                for (int f = 0; f < nFigures; ++f) {
                    POINT pt{coord(kW), coord(kH)};
                    const POINT start = pt;
                    put(pt, PT_MOVETO);
                    const int nLines = int(random() % 6);
                    for (int k = 0; k < nLines; ++k) {
                        const unsigned step = random() % 8;
                        // The same point again, back to the start, or anywhere.
                        if (step >= 2)
                            pt = step == 2 ? start : POINT{coord(kW), coord(kH)};
                        put(pt, PT_LINETO);
                    }
                    if (random() % 2 == 0) {
                        path.closeSubpath();
                        if (!bPolyDraw)
                            dc.CloseFigure();
                        else if (types.back() != PT_MOVETO)
                            types.back() |= PT_CLOSEFIGURE;
                    }
                }
                if (bPolyDraw)
                    dc.PolyDraw(points.data(), types.data(), int(points.size()));
                dc.EndPath();
                dc.StrokePath();
                painter.strokePath(path, qtPen(pen, bSmooth));
            }
            painter.end();
            const std::vector<COLORREF> drawn = Snapshot();
            int nDiffering = 0, nInk = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const QRgb c = expected.pixel(x, y);
                    nDiffering += drawn[size_t(y) * kW + x] != RGB(qRed(c), qGreen(c), qBlue(c));
                    nInk += drawn[size_t(y) * kW + x] != kWhite;
                }
            EXPECT_EQ(nDiffering, 0) << "round " << nRound;
            EXPECT_GT(nInk, kW * kH / 8);
        }
        dc.RestoreDC(nSaved);
    }
    dc.SetAntialias(FALSE);
    dc.SelectStockObject(BLACK_PEN);
}

// Smoothed MoveTo and LineTo runs of one pen draw as the figure Polyline draws from the same
// points (thin and round pens), the smoothed ends where two lines meet blended once, or, for
// pens with other ends, as one stroke of the separate lines (PolyDraw with a move before each
// line), keeping their ends. A move starts a new figure.
TEST_F(Canvas, SmoothedLineRunsDrawAsOneFigure)
{
    LOGBRUSH solid{BS_SOLID, RGB(0, 90, 200), 0};
    struct Case {
        const char* name;
        std::unique_ptr<CPen> pen;
        bool bConnected;
    };
    std::vector<Case> cases;
    cases.push_back({"thin", std::make_unique<CPen>(PS_SOLID, 1, RGB(200, 0, 0)), true});
    cases.push_back({"round", std::make_unique<CPen>(PS_SOLID, 5, RGB(0, 120, 0)), true});
    cases.push_back({"flat miter",
                     std::make_unique<CPen>(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, 5, &solid),
                     false});
    const std::vector<POINT> run = {{4, 6}, {40, 9}, {44, 40}, {10, 30}, {4, 6}};
    const std::vector<POINT> after = {{50, 4}, {60, 44}};
    dc.SetAntialias(TRUE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto lines = [&] {
            Clear(kWhite);
            dc.SelectObject(c.pen.get());
            dc.MoveTo(run[0]);
            for (size_t i = 1; i < run.size(); ++i)
                dc.LineTo(run[i]);
            dc.MoveTo(after[0]);
            dc.LineTo(after[1]);
            return Snapshot();
        };
        auto figure = [&] {
            Clear(kWhite);
            dc.SelectObject(c.pen.get());
            if (c.bConnected) {
                dc.Polyline(run.data(), int(run.size()));
            } else {
                std::vector<POINT> pts;
                std::vector<BYTE> types;
                for (size_t i = 1; i < run.size(); ++i) {
                    pts.insert(pts.end(), {run[i - 1], run[i]});
                    types.insert(types.end(), {BYTE(PT_MOVETO), BYTE(PT_LINETO)});
                }
                dc.PolyDraw(pts.data(), types.data(), int(pts.size()));
            }
            dc.Polyline(after.data(), int(after.size()));
            return Snapshot();
        };
        const std::vector<COLORREF> expected = figure();
        EXPECT_EQ(lines(), expected);
        if (!c.bConnected)
            continue;
        // Drawn apart, the lines blend their meeting ends twice: the run is not just lines.
        Clear(kWhite);
        for (size_t i = 1; i < run.size(); ++i) {
            dc.MoveTo(run[i - 1]);
            dc.LineTo(run[i]);
            Pixel(0, 0);
        }
        dc.Polyline(after.data(), int(after.size()));
        EXPECT_NE(Snapshot(), expected);
    }
    dc.SetAntialias(FALSE);
    dc.SelectStockObject(BLACK_PEN);
}

// ---- Raster operations ---------------------------------------------------------------

TEST_F(Canvas, InvertingRasterOperationsDrawnTwiceGiveBackEveryPixel)
{
    dc.SetAntialias(TRUE); // smoothing must not apply to these operations
    Stripes();
    const std::vector<COLORREF> before = Snapshot();
    LOGBRUSH lb;
    lb.lbStyle = BS_SOLID;
    lb.lbColor = RGB(200, 60, 10);
    CPen wide(PS_GEOMETRIC | PS_JOIN_MITER | PS_ENDCAP_SQUARE, 5, &lb);
    CPen dotted(PS_DOT, 0, RGB(0, 0, 255));
    CBrush hatch(HS_DIAGCROSS, RGB(0, 128, 0));
    const std::vector<POINT> star = Star(32, 24, 18);
    const POINT curve[] = {{50, 5}, {60, 40}, {5, 45}};

    auto drawAll = [&] {
        dc.SelectObject(&wide);
        dc.SelectObject(&hatch);
        dc.SetPolyFillMode(WINDING);
        dc.Polygon(star.data(), 5);
        dc.Ellipse(3, 3, 25, 19);
        dc.SelectObject(&dotted);
        dc.SetBkMode(OPAQUE);
        dc.MoveTo(0, 30);
        dc.LineTo(63, 2);
        dc.BeginPath();
        dc.MoveTo(5, 5);
        dc.PolyBezierTo(curve, 3);
        dc.CloseFigure();
        dc.EndPath();
        dc.StrokeAndFillPath();
        dc.Arc(10, 10, 40, 40, 40, 25, 10, 25);
    };
    for (int rop : {R2_NOT, R2_XORPEN, R2_NOTXORPEN}) {
        SCOPED_TRACE(testing::Message() << "rop " << rop);
        dc.SetROP2(rop);
        drawAll();
        EXPECT_NE(Snapshot(), before);
        drawAll();
        EXPECT_EQ(Snapshot(), before);
    }
    dc.SetROP2(R2_COPYPEN);
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(WHITE_BRUSH);
}

TEST_F(Canvas, RasterOperationsCombinePenAndScreenAsDefined)
{
    const COLORREF screen = RGB(0x12, 0x34, 0x56);
    const COLORREF pen = RGB(0xF0, 0x0F, 0x33);
    struct Case {
        int rop;
        COLORREF expected;
    } cases[] = {
        {R2_COPYPEN, pen},
        {R2_XORPEN, RGB(0x12 ^ 0xF0, 0x34 ^ 0x0F, 0x56 ^ 0x33)},
        {R2_NOTXORPEN, RGB(~(0x12 ^ 0xF0) & 0xFF, ~(0x34 ^ 0x0F) & 0xFF, ~(0x56 ^ 0x33) & 0xFF)},
        {R2_NOT, RGB(0xED, 0xCB, 0xA9)},
        {R2_MASKPEN, RGB(0x12 & 0xF0, 0x34 & 0x0F, 0x56 & 0x33)},
        {R2_MERGEPEN, RGB(0x12 | 0xF0, 0x34 | 0x0F, 0x56 | 0x33)},
        {R2_BLACK, kBlack},
        {R2_WHITE, kWhite},
        {R2_NOP, screen},
    };
    CPen p(PS_SOLID, 0, pen);
    dc.SelectObject(&p);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rop " << c.rop);
        Clear(screen);
        dc.SetROP2(c.rop);
        dc.MoveTo(0, 5);
        dc.LineTo(10, 5);
        EXPECT_EQ(Pixel(4, 5), c.expected);
    }
    dc.SetROP2(R2_COPYPEN);
    dc.SelectStockObject(BLACK_PEN);
}

TEST_F(Canvas, SmoothingIsOnByDefaultForCopyOnly)
{
    CDC fresh;
    ASSERT_TRUE(fresh.CreateCompatibleDC(&dc));
    EXPECT_TRUE(fresh.GetAntialias());

    dc.SetAntialias(TRUE);
    dc.MoveTo(2, 2);
    dc.LineTo(60, 30);
    auto greys = [&] {
        int n = 0;
        for (COLORREF c : Snapshot())
            n += c != kWhite && c != kBlack;
        return n;
    };
    EXPECT_GT(greys(), 0);
    Clear(kWhite);
    dc.SetROP2(R2_NOTXORPEN);
    dc.MoveTo(2, 2);
    dc.LineTo(60, 30);
    EXPECT_EQ(greys(), 0);
    EXPECT_GT(CountNot(kWhite), 0);
    dc.SetROP2(R2_COPYPEN);

    // Straight one-pixel lines stay sharp when smoothed, dashes and gaps included.
    Clear(kWhite);
    dc.MoveTo(2, 40);
    dc.LineTo(60, 40);
    EXPECT_EQ(Row(40, 2, 60), std::string(58, '#'));
    EXPECT_EQ(Row(39, 2, 60), std::string(58, '.'));
    CPen dash(PS_DASH, 0, kBlack);
    dc.SelectObject(&dash);
    dc.SetBkColor(RGB(255, 0, 0));
    dc.MoveTo(0, 20);
    dc.LineTo(48, 20);
    std::string expected = std::string(18, '#') + std::string(6, 'o') + std::string(18, '#') + std::string(6, 'o');
    EXPECT_EQ(Row(20, 0, 48), expected);
    EXPECT_EQ(Pixel(20, 20), RGB(255, 0, 0));
    EXPECT_EQ(Row(19, 0, 48), std::string(48, '.'));
    dc.SelectStockObject(BLACK_PEN);
}

// ---- Mapping -------------------------------------------------------------------------

TEST_F(Canvas, IsotropicMappingWithNegativeYExtentRoundTripsAndPlacesShapes)
{
    // The view's mapping: one unit a pixel, y up, logical (0, 0) at device (10, 40).
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(kW, -kH);
    dc.SetViewportExt(kW, kH);
    dc.SetViewportOrg(10, 40);
    EXPECT_EQ(dc.GetViewportExt(), CSize(kW, kH));
    POINT pt{5, 20};
    dc.LPtoDP(&pt);
    EXPECT_EQ(pt.x, 15);
    EXPECT_EQ(pt.y, 20);
    for (int y = -50; y <= 50; y += 7)
        for (int x = -50; x <= 50; x += 9) {
            POINT p{x, y};
            dc.LPtoDP(&p);
            dc.DPtoLP(&p);
            EXPECT_EQ(p.x, x);
            EXPECT_EQ(p.y, y);
        }

    // A rectangle of logical (0, 0)-(10, 20) lands above the origin on the device.
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(0, 0, 10, 20);
    EXPECT_EQ(Row(20, 9, 21), ".##########.");
    EXPECT_EQ(Row(39, 9, 21), ".##########.");
    EXPECT_EQ(Column(10, 19, 41), "." + std::string(20, '#') + ".");
    EXPECT_EQ(Pixel(15, 30), kWhite);
}

TEST_F(Canvas, IsotropicExtentsShrinkToEqualScalesKeepingSigns)
{
    EXPECT_EQ(dc.SetMapMode(MM_ISOTROPIC), MM_TEXT);
    // It starts from the 0.1 mm mode.
    EXPECT_EQ(dc.GetWindowExt(), CSize(254, 254));
    EXPECT_EQ(dc.GetViewportExt(), CSize(96, -96));
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(400, -200);
    EXPECT_EQ(dc.GetViewportExt(), CSize(200, -200));
    dc.SetViewportExt(-300, 600);
    EXPECT_EQ(dc.GetViewportExt(), CSize(-300, 300));
    // Asking for the mode again keeps the extents; a zero extent is refused.
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(0, 5);
    EXPECT_EQ(dc.GetWindowExt(), CSize(100, 100));
    EXPECT_EQ(dc.GetViewportExt(), CSize(-300, 300));
}

TEST_F(Canvas, MappingModesAndRounding)
{
    // MM_TEXT ignores extents.
    dc.SetWindowExt(5, 5);
    EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1));

    // Twips keep their scale when the mode becomes anisotropic.
    dc.SetMapMode(MM_TWIPS);
    dc.SetMapMode(MM_ANISOTROPIC);
    POINT p{1440, 720};
    dc.LPtoDP(&p);
    EXPECT_EQ(p.x, 96);
    EXPECT_EQ(p.y, -48);

    // Half a device pixel rounds up, also below zero.
    dc.SetWindowExt(2, 2);
    dc.SetViewportExt(5, 5);
    POINT pts[] = {{1, -1}, {3, -3}};
    dc.LPtoDP(pts, 2);
    EXPECT_EQ(pts[0].x, 3);
    EXPECT_EQ(pts[0].y, -2);
    EXPECT_EQ(pts[1].x, 8);
    EXPECT_EQ(pts[1].y, -7);

    // Sizes scale by the extents' magnitudes.
    dc.SetViewportExt(5, -5);
    SIZE s{4, 4};
    dc.LPtoDP(&s);
    EXPECT_EQ(s.cx, 10);
    EXPECT_EQ(s.cy, 10);
    dc.DPtoLP(&s);
    EXPECT_EQ(s.cx, 4);

    // Huge coordinates saturate instead of overflowing.
    POINT far{2147483000, -2147483000};
    dc.LPtoDP(&far);
    EXPECT_EQ(far.x, 2147483647);
    EXPECT_EQ(far.y, 2147483647);
    dc.MoveTo(-2147483000, 5);
    EXPECT_TRUE(dc.LineTo(2147483000, 5));
}

// ---- Paths ---------------------------------------------------------------------------

TEST_F(Canvas, PathBracketWithPolyBezierToAndCloseFigure)
{
    const POINT curve[] = {{30, 0}, {50, 20}, {50, 40}};
    auto buildPath = [&](bool close) {
        dc.BeginPath();
        dc.MoveTo(10, 10);
        dc.PolyBezierTo(curve, 3);
        EXPECT_EQ(dc.GetCurrentPosition(), CPoint(50, 40));
        dc.LineTo(10, 40);
        if (close) {
            EXPECT_TRUE(dc.CloseFigure());
        }
        EXPECT_TRUE(dc.EndPath());
    };
    // Nothing is drawn while the path is built.
    buildPath(true);
    EXPECT_EQ(CountNot(kWhite), 0);
    EXPECT_TRUE(dc.StrokePath());
    EXPECT_EQ(Pixel(10, 25), kBlack); // the closing line
    EXPECT_EQ(Pixel(30, 40), kBlack); // the line back
    EXPECT_EQ(Pixel(25, 25), kWhite); // inside, not filled

    Clear(kWhite);
    buildPath(false);
    dc.StrokePath();
    EXPECT_EQ(Pixel(10, 25), kWhite);
    EXPECT_EQ(Pixel(30, 40), kBlack);

    // Filling closes open figures.
    Clear(kWhite);
    buildPath(false);
    dc.SelectStockObject(NULL_PEN);
    dc.SelectStockObject(BLACK_BRUSH);
    EXPECT_TRUE(dc.StrokeAndFillPath());
    EXPECT_EQ(Pixel(25, 25), kBlack);
    EXPECT_EQ(Pixel(55, 10), kWhite);

    // A path is used once; without EndPath there is none to use.
    EXPECT_FALSE(dc.FillPath());
    dc.BeginPath();
    dc.MoveTo(0, 0);
    dc.LineTo(10, 10);
    EXPECT_FALSE(dc.StrokePath());
    EXPECT_TRUE(dc.AbortPath());
    EXPECT_FALSE(dc.EndPath());
    EXPECT_FALSE(dc.CloseFigure());
}

TEST_F(Canvas, FullArcInAPathIsACircle)
{
    dc.SelectStockObject(NULL_PEN);
    dc.SelectStockObject(BLACK_BRUSH);
    dc.BeginPath();
    dc.Arc(12, 4, 52, 44, 52, 24, 52, 24);
    dc.CloseFigure();
    dc.EndPath();
    dc.FillPath();
    EXPECT_EQ(Pixel(32, 24), kBlack);
    EXPECT_EQ(Pixel(14, 24), kBlack);
    EXPECT_EQ(Pixel(13, 5), kWhite);
    EXPECT_EQ(Pixel(50, 42), kWhite);

    // A quarter arc, counterclockwise on the screen from the right to the top.
    Clear(kWhite);
    dc.SelectStockObject(BLACK_PEN);
    dc.Arc(12, 4, 52, 44, 60, 24, 32, 0);
    EXPECT_EQ(Pixel(32, 4), kBlack);
    EXPECT_EQ(Pixel(32, 43), kWhite);
    EXPECT_EQ(CountNot(kWhite) > 20, true);
}

TEST_F(Canvas, PolyDrawFollowsPointTypesAndRefusesABadSequence)
{
    const POINT pts[] = {{5, 5}, {25, 5}, {25, 25}, {30, 30}, {35, 35}, {40, 30}};
    const BYTE types[] = {PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE, PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO};
    EXPECT_FALSE(dc.PolyDraw(pts, types, 6)); // a Bezier needs three points
    EXPECT_EQ(CountNot(kWhite), 0);
    const BYTE good[] = {PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
    EXPECT_TRUE(dc.PolyDraw(pts, good, 3));
    EXPECT_EQ(Pixel(15, 15), kBlack); // on the closing diagonal
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(25, 25));
    const BYTE moveClose[] = {PT_MOVETO | PT_CLOSEFIGURE};
    EXPECT_FALSE(dc.PolyDraw(pts, moveClose, 1));
    EXPECT_FALSE(dc.PolyBezier(pts, 3));
    EXPECT_FALSE(dc.PolyBezierTo(pts, 2));
    EXPECT_FALSE(dc.Polyline(pts, 1));
}

// Every mapped point is rounded half up into int's range, as the floor of the value plus a
// half: at and beside each half, at the ends of the range and beyond it, for infinities, NaN
// and random values of every size.
TEST(GdiRounding, RoundToIntIsTheFloorOfValuePlusAHalfHeldInRange)
{
    const auto reference = [](double value) {
        const double r = std::floor(value + 0.5);
        if (!(r > INT_MIN))
            return INT_MIN;
        if (r >= INT_MAX)
            return INT_MAX;
        return static_cast<int>(r);
    };
    std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994,
                                  -0.49999999999999994, 1e-300, -1e-300, double(INT_MAX), double(INT_MAX) - 0.5,
                                  double(INT_MAX) - 0.6, double(INT_MAX) + 0.5, double(INT_MIN), double(INT_MIN) - 0.5,
                                  double(INT_MIN) + 0.4, double(INT_MIN) + 0.5, double(INT_MIN) + 0.6, 1e10, -1e10,
                                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::lowest(), std::numeric_limits<double>::denorm_min()};
    for (double v : std::vector<double>(values)) {
        values.push_back(std::nextafter(v, 0.0));
        values.push_back(std::nextafter(v, std::numeric_limits<double>::infinity()));
        values.push_back(std::nextafter(v, -std::numeric_limits<double>::infinity()));
    }
    std::mt19937_64 random(20261218);
    for (int i = 0; i < 20000; ++i) {
        const double scale = std::ldexp(1.0, int(random() % 40) - 6);
        values.push_back((double(random() % 2000001) - 1000000.0) / 1000.0 * scale);
    }
    for (double v : values)
        EXPECT_EQ(platform::gdi::RoundToInt(v), reference(v)) << v;
}

// Lines given to PolyDraw inside a path are recorded straight as the moves, lines and closes
// MoveTo, LineTo and CloseFigure record: random runs of points in one or two calls (closed
// lines after closed lines, a line with no figure open, points off the canvas), under mappings
// that scale by fractions and move the origin, stroked with a thin and a wide pen, light
// exactly the pixels of the same points recorded call by call; smoothed, the same holds
// through the general route.
TEST_F(Canvas, PolyDrawLinesDrawAsTheSameMovesLinesAndCloses)
{
    CDC other;
    CBitmap otherBitmap;
    ASSERT_TRUE(other.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(otherBitmap.CreateBitmap(kW, kH, 1, 32, nullptr));
    other.SelectObject(&otherBitmap);
    const CRect all(0, 0, kW, kH);
    CBrush white(kWhite);
    CPen thin(PS_SOLID, 0, RGB(0, 0, 200));
    LOGBRUSH lb{BS_SOLID, RGB(160, 0, 0), 0};
    CPen wide(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, 3, &lb);
    struct Mapping {
        int nMode;
        CSize window, viewport;
        CPoint windowOrg, viewportOrg;
    } const mappings[] = {{MM_TEXT, {1, 1}, {1, 1}, {0, 0}, {0, 0}},
                          {MM_ANISOTROPIC, {7, 5}, {3, 4}, {-5, 3}, {2, -1}},
                          {MM_ANISOTROPIC, {10, -10}, {13, 9}, {0, 40}, {1, 2}}};
    std::mt19937 random(20261216);
    auto coord = [&](int nMax) { return LONG(int(random() % unsigned(nMax + 24)) - 12); };
    int nRuns = 0;
    for (const Mapping& m : mappings) {
        for (int nRound = 0; nRound < 40; ++nRound) {
            const BOOL bSmooth = nRound % 8 == 7;
            CPen* pPen = nRound % 3 == 0 ? &wide : &thin;
            // The points: moves, lines and closed lines in random order.
            std::vector<POINT> pts;
            std::vector<BYTE> types;
            const int nPoints = 1 + int(random() % 12);
            for (int i = 0; i < nPoints; ++i) {
                pts.push_back(POINT{coord(kW), coord(kH)});
                const unsigned kind = random() % 6;
                types.push_back(kind == 0 ? PT_MOVETO : kind == 1 ? BYTE(PT_LINETO | PT_CLOSEFIGURE) : PT_LINETO);
            }
            const POINT from{coord(kW), coord(kH)};
            for (CDC* pDC : {&dc, &other}) {
                pDC->SetAntialias(bSmooth);
                pDC->SetMapMode(MM_TEXT);
                pDC->FillRect(&all, &white);
                pDC->SetMapMode(m.nMode);
                pDC->SetWindowExt(m.window);
                pDC->SetViewportExt(m.viewport);
                pDC->SetWindowOrg(m.windowOrg);
                pDC->SetViewportOrg(m.viewportOrg);
                pDC->SelectObject(pPen);
                pDC->MoveTo(from);
                pDC->BeginPath();
            }
            // One call, or the points split over two.
            const int nSplit = random() % 2 == 0 ? nPoints : int(random() % unsigned(nPoints + 1));
            ASSERT_TRUE(dc.PolyDraw(pts.data(), types.data(), nSplit));
            ASSERT_TRUE(dc.PolyDraw(pts.data() + nSplit, types.data() + nSplit, nPoints - nSplit));
            for (int i = 0; i < nPoints; ++i) {
                if (types[i] == PT_MOVETO) {
                    other.MoveTo(pts[i]);
                    continue;
                }
                other.LineTo(pts[i]);
                if ((types[i] & PT_CLOSEFIGURE) != 0)
                    other.CloseFigure();
            }
            EXPECT_EQ(dc.GetCurrentPosition(), other.GetCurrentPosition());
            for (CDC* pDC : {&dc, &other}) {
                pDC->EndPath();
                pDC->StrokePath();
            }
            dc.SetMapMode(MM_TEXT);
            other.SetMapMode(MM_TEXT);
            int nDiffering = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    nDiffering += dc.GetPixel(x, y) != other.GetPixel(x, y);
            EXPECT_EQ(nDiffering, 0) << "mapping " << m.nMode << " round " << nRound;
            nRuns += CountNot(kWhite) > 0;
        }
    }
    EXPECT_GT(nRuns, 60);
    dc.SelectStockObject(BLACK_PEN);
    other.SelectStockObject(BLACK_PEN);
}

// A picture selects a pen for each item and strokes with it: what a DC remembers of the pens
// and handles it was given follows every change. A pen deleted and another made does not
// draw as the first; a geometric pen widens with the mapping and its joins follow the miter
// limit; a wrapper whose handle was deleted by its handle selects nothing; a DC deleted by
// its handle answers nothing through the CDC that held it.
TEST_F(Canvas, PensAndHandlesRememberedForStrokesFollowEveryChange)
{
    auto stroke = [&](int y) {
        dc.BeginPath();
        dc.MoveTo(4, y);
        dc.LineTo(40, y);
        dc.EndPath();
        dc.StrokePath();
    };
    auto* pRed = new CPen(PS_SOLID, 0, RGB(255, 0, 0));
    dc.SelectObject(pRed);
    stroke(4);
    dc.SelectStockObject(BLACK_PEN);
    delete pRed;
    for (int i = 0; i < 8; ++i) {
        CPen blue(PS_SOLID, 0, RGB(0, 0, 255));
        dc.SelectObject(&blue);
        stroke(6 + 2 * (i % 2));
        dc.SelectStockObject(BLACK_PEN);
        EXPECT_EQ(Pixel(10, 6 + 2 * (i % 2)), RGB(0, 0, 255)) << i;
    }
    EXPECT_EQ(Pixel(10, 4), RGB(255, 0, 0));

    // The same geometric pen, one unit wide, at one and at three pixels a unit.
    LOGBRUSH lb{BS_SOLID, RGB(0, 128, 0), 0};
    CPen green(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 1, &lb);
    dc.SelectObject(&green);
    stroke(14);
    EXPECT_EQ(Column(10, 12, 17), "..o..");
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(3, 3);
    stroke(8); // about device row 24, three pixels wide
    dc.SetMapMode(MM_TEXT);
    const std::string wider = Column(20, 16, 32);
    EXPECT_EQ(std::count(wider.begin(), wider.end(), 'o'), 3) << wider;
    dc.SelectStockObject(BLACK_PEN);

    // Deleted by its handle while its wrapper lives: the wrapper selects nothing.
    CPen pen(PS_SOLID, 0, RGB(0, 0, 255));
    EXPECT_NE(dc.SelectObject(&pen), nullptr);
    dc.SelectStockObject(BLACK_PEN);
    const HGDIOBJ hPen = pen.m_hObject;
    EXPECT_TRUE(::DeleteObject(hPen));
    EXPECT_EQ(pen.m_hObject, nullptr);
    EXPECT_EQ(dc.SelectObject(&pen), nullptr);
    EXPECT_TRUE(pen.CreatePen(PS_SOLID, 0, RGB(0, 0, 255)));
    EXPECT_NE(dc.SelectObject(&pen), nullptr);
    dc.SelectStockObject(BLACK_PEN);

    // A DC used through its CDC, then deleted by its handle.
    CDC owner;
    ASSERT_TRUE(owner.CreateCompatibleDC(nullptr));
    EXPECT_EQ(owner.SetROP2(R2_NOT), R2_COPYPEN);
    const HDC hDC = owner.m_hDC;
    EXPECT_TRUE(::DeleteDC(hDC));
    EXPECT_EQ(owner.m_hDC, nullptr);
    EXPECT_EQ(owner.GetROP2(), 0);
    // A raw handle put back into a CDC that no longer owns it is looked up, and refused.
    owner.m_hDC = hDC;
    EXPECT_EQ(owner.GetROP2(), 0);
    EXPECT_EQ(owner.SetROP2(R2_NOT), 0);
    owner.m_hDC = nullptr;
}

// ---- Clipping ------------------------------------------------------------------------

TEST_F(Canvas, IntersectClipRectLimitsDrawingAndAnswersQueries)
{
    EXPECT_EQ(dc.IntersectClipRect(10, 10, 20, 20), SIMPLEREGION);
    CBrush black(kBlack);
    const CRect all(0, 0, kW, kH);
    dc.FillRect(&all, &black);
    EXPECT_EQ(Row(10, 8, 22), "..##########..");
    EXPECT_EQ(Column(10, 8, 22), "..##########..");
    EXPECT_TRUE(dc.PtVisible(10, 10));
    EXPECT_FALSE(dc.PtVisible(20, 20));
    CRect box;
    EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(10, 10, 20, 20));
    const CRect touching(0, 0, 10, 10), overlapping(0, 0, 11, 11);
    EXPECT_FALSE(dc.RectVisible(&touching));
    EXPECT_TRUE(dc.RectVisible(&overlapping));

    EXPECT_EQ(dc.ExcludeClipRect(12, 12, 14, 14), COMPLEXREGION);
    EXPECT_FALSE(dc.PtVisible(13, 13));
    EXPECT_EQ(dc.IntersectClipRect(30, 30, 40, 40), NULLREGION);
    EXPECT_EQ(dc.GetClipBox(&box), NULLREGION);
    EXPECT_EQ(dc.SelectClipRgn(nullptr), SIMPLEREGION);
    EXPECT_TRUE(dc.PtVisible(63, 47));
    EXPECT_FALSE(dc.PtVisible(64, 47));
}

TEST_F(Canvas, ClipInAFlippedMappingIsAnsweredInLogicalUnits)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, -1);
    dc.SetViewportExt(1, 1);
    dc.SetViewportOrg(0, 40);
    dc.IntersectClipRect(5, 5, 15, 25);
    EXPECT_TRUE(dc.PtVisible(5, 6));
    EXPECT_FALSE(dc.PtVisible(5, 5)); // device row 35 is the excluded bottom edge
    CRect box;
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(5, 5, 15, 25));
}

TEST_F(Canvas, SelectClipPathClipsToExactlyThePixelsAFillWouldPaint)
{
    const std::vector<POINT> star = Star(32, 24, 20);
    for (int mode : {ALTERNATE, WINDING}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        dc.SetPolyFillMode(mode);
        Clear(kWhite);
        dc.SelectStockObject(NULL_PEN);
        dc.SelectStockObject(BLACK_BRUSH);
        dc.BeginPath();
        dc.Polygon(star.data(), 5);
        dc.EndPath();
        dc.FillPath();
        const std::vector<COLORREF> filled = Snapshot();

        Clear(kWhite);
        dc.BeginPath();
        dc.Polygon(star.data(), 5);
        dc.EndPath();
        EXPECT_TRUE(dc.SelectClipPath(RGN_COPY));
        EXPECT_EQ(dc.PtVisible(32, 24), mode == WINDING);
        CBrush black(kBlack);
        const CRect all(0, 0, kW, kH);
        dc.FillRect(&all, &black);
        EXPECT_EQ(Snapshot(), filled);
        dc.SelectClipRgn(nullptr);
    }
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(WHITE_BRUSH);
}

TEST_F(Canvas, ClipRegionsCombine)
{
    CRgn left, right;
    left.CreateRectRgn(0, 0, 20, 48);
    right.CreateRectRgn(40, 0, 64, 48);
    EXPECT_EQ(dc.SelectClipRgn(&left), SIMPLEREGION);
    EXPECT_EQ(dc.SelectClipRgn(&right, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(dc.PtVisible(5, 5));
    EXPECT_FALSE(dc.PtVisible(30, 5));
    EXPECT_TRUE(dc.PtVisible(50, 5));
    // The DC keeps its own copy.
    left.SetRectRgn(0, 0, 1, 1);
    EXPECT_TRUE(dc.PtVisible(5, 5));
    EXPECT_EQ(dc.SelectClipRgn(nullptr, RGN_AND), ERROR);
}

// Picture rows set into the device 1:1, one row at a time as the scan conversion of a turned
// picture sets them, and as one block: a row that runs out of the clip keeps to it, under a
// clip box and under a clip of two pieces, and every pixel keeps its colour, the last of a row
// included.
// Pictures of three bytes a pixel and of four (whose fourth byte is not read) alike; a block
// wholly inside the clip is copied straight into the pixels, the others through a painter.
TEST_F(Canvas, SetDIBitsToDeviceKeepsToTheClipAndTheColours)
{
    for (const int nBitCount : {24, 32}) {
        SCOPED_TRACE(nBitCount);
        constexpr int kDibW = 30, kDibH = 14;
        const int nStride = (kDibW * nBitCount + 31) / 32 * 4;
        std::vector<BYTE> bits(size_t(nStride) * kDibH);
        const auto colourAt = [](int x, int row) { return RGB(40 + 7 * x, 200 - 9 * row, 3 * x + 5 * row); };
        for (int row = 0; row < kDibH; ++row)
            for (int x = 0; x < kDibW; ++x) {
                const COLORREF c = colourAt(x, row);
                BYTE* p = bits.data() + size_t(row) * nStride + size_t(x) * (nBitCount / 8);
                p[0] = GetBValue(c);
                p[1] = GetGValue(c);
                p[2] = GetRValue(c);
                if (nBitCount == 32)
                    p[3] = 0x5A;
            }
        const auto header = [&](int nHeight) {
            BITMAPINFO bmi{};
            bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
            bmi.bmiHeader.biWidth = kDibW;
            bmi.bmiHeader.biHeight = nHeight;
            bmi.bmiHeader.biPlanes = 1;
            bmi.bmiHeader.biBitCount = WORD(nBitCount);
            bmi.bmiHeader.biCompression = BI_RGB;
            return bmi;
        };
        constexpr int xAt = 5, yAt = 8;
        struct Case {
            const char* name;
            bool bClipped;
            bool bTwoPieces;
            bool bRowByRow;
        };
        const Case cases[] = {{"box, rows", true, false, true},
                              {"box, block", true, false, false},
                              {"two pieces, rows", true, true, true},
                              {"no clip, block", false, false, false}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Clear(kWhite);
            dc.SelectClipRgn(nullptr);
            if (c.bClipped)
                dc.IntersectClipRect(10, 10, 20, 20);
            if (c.bTwoPieces)
                dc.ExcludeClipRect(14, 0, 16, kH);
            if (c.bRowByRow) {
                // Top-down rows: picture row r at device row yAt + r.
                for (int row = 0; row < kDibH; ++row) {
                    const BITMAPINFO bmi = header(-1);
                    SetDIBitsToDevice(dc.GetSafeHdc(), xAt, yAt + row, kDibW, 1, 0, 0, 0, 1,
                                      bits.data() + size_t(row) * nStride, &bmi, DIB_RGB_COLORS);
                }
            } else {
                const BITMAPINFO bmi = header(-kDibH);
                SetDIBitsToDevice(dc.GetSafeHdc(), xAt, yAt, kDibW, kDibH, 0, 0, 0, kDibH, bits.data(), &bmi,
                                  DIB_RGB_COLORS);
            }
            dc.SelectClipRgn(nullptr);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const bool bInPicture = x >= xAt && x < xAt + kDibW && y >= yAt && y < yAt + kDibH;
                    const bool bInClip = c.bClipped ? x >= 10 && x < 20 && y >= 10 && y < 20 &&
                                                          !(c.bTwoPieces && x >= 14 && x < 16)
                                                    : bInPicture;
                    const COLORREF want = bInClip ? colourAt(x - xAt, y - yAt) : kWhite;
                    ASSERT_EQ(Pixel(x, y), want) << x << ", " << y;
                }
        }
        // A picture's last pixel ends its row: read alone, it takes no byte past it.
        Clear(kWhite);
        dc.SelectClipRgn(nullptr);
        const BITMAPINFO bmi = header(-1);
        SetDIBitsToDevice(dc.GetSafeHdc(), 0, 0, 1, 1, kDibW - 1, 0, 0, 1, bits.data(), &bmi, DIB_RGB_COLORS);
        EXPECT_EQ(Pixel(0, 0), colourAt(kDibW - 1, 0));
    }
}

// ---- Saved states --------------------------------------------------------------------

TEST_F(Canvas, RestoreDCBringsBackSavedStatesByNumberAndRelatively)
{
    CPen red(PS_SOLID, 0, RGB(255, 0, 0));
    CPen blue(PS_SOLID, 0, RGB(0, 0, 255));
    const int first = dc.SaveDC();
    EXPECT_EQ(first, 1);
    dc.SelectObject(&red);
    dc.SetROP2(R2_XORPEN);
    dc.SetViewportOrg(5, 5);
    dc.IntersectClipRect(0, 0, 10, 10);
    EXPECT_EQ(dc.SaveDC(), 2);
    dc.SelectObject(&blue);
    dc.SetROP2(R2_NOT);
    dc.SetMapMode(MM_TWIPS);

    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetCurrentPen(), &red);
    EXPECT_EQ(dc.GetROP2(), R2_XORPEN);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(5, 5));
    EXPECT_FALSE(dc.PtVisible(12, 12));

    EXPECT_EQ(dc.SaveDC(), 2);
    EXPECT_TRUE(dc.RestoreDC(first));
    EXPECT_EQ(dc.GetCurrentPen(), CPen::FromHandle(static_cast<HPEN>(GetStockObject(BLACK_PEN))));
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
    EXPECT_TRUE(dc.PtVisible(12, 12));
    EXPECT_FALSE(dc.RestoreDC(1)); // already gone
    EXPECT_FALSE(dc.RestoreDC(-1));
    EXPECT_FALSE(dc.RestoreDC(0));

    // What the restored state draws with.
    dc.MoveTo(0, 3);
    dc.LineTo(4, 3);
    EXPECT_EQ(Pixel(1, 3), kBlack);
}

TEST_F(Canvas, APenDeletedWhileSavedStillDrawsAfterRestore)
{
    auto* pPen = new CPen(PS_SOLID, 0, RGB(0, 0, 255));
    dc.SelectObject(pPen);
    dc.SaveDC();
    dc.SelectStockObject(BLACK_PEN);
    delete pPen; // the saved state still holds the object
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetCurrentPen(), nullptr); // its handle died with the wrapper
    dc.MoveTo(0, 3);
    dc.LineTo(4, 3);
    EXPECT_EQ(Pixel(1, 3), RGB(0, 0, 255));
    EXPECT_EQ(dc.SelectStockObject(BLACK_PEN), nullptr);
    dc.MoveTo(0, 5);
    dc.LineTo(4, 5);
    EXPECT_EQ(Pixel(1, 5), kBlack);
}

} // namespace
