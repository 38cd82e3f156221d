// Selection frames (Rectangle outlined by a one-pixel pen under an inverting raster operation,
// with a null brush) are XORed straight into the image. They must give, byte for byte, what
// the painter draws for the same figure (a Rectangle inside a path bracket, which is always
// stroked by the painter), over noise, for a table of rectangles (tiny, level, upright,
// reversed, reaching past the image, out of sight), every cosmetic dash style, each inverting
// operation with opaque and transparent gaps, clip regions and a scaled, flipped mapping; and
// drawn twice they give every pixel back.
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objecttable.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/rgn.h"
#include "tests/platform/noiseimage.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace xorframe_test {

namespace {

constexpr int kW = 40;
constexpr int kH = 30;

const CRect kRects[] = {
    {5, 4, 31, 22},    // an ordinary frame
    {31, 22, 5, 4},    // corners given the other way round
    {5, 22, 31, 4},    // and crosswise
    {6, 6, 7, 7},      // one pixel
    {6, 6, 8, 8},      // two by two
    {6, 6, 8, 9},      // two wide, three high
    {6, 6, 6, 6},      // empty
    {3, 9, 30, 9},     // level: no height
    {3, 9, 30, 10},    // one row
    {3, 9, 30, 11},    // two rows
    {3, 9, 5, 9},      // level, two pixels wide
    {3, 9, 4, 9},      // level, one pixel wide
    {12, 2, 12, 27},   // upright: no width
    {12, 2, 13, 27},   // one column
    {-9, 5, 20, 18},   // past the left edge
    {15, -7, 52, 24},  // past the top and right edges
    {2, 3, 38, 45},    // past the bottom edge
    {-20, -20, -4, -6}, // out of sight
    {-5, -5, kW + 5, kH + 5}, // round the whole image
    {0, 0, kW, kH},    // the whole image
};

struct PenCase {
    int nStyle;
    int nWidth;
    bool bCosmeticExt; // made by the extended call (PS_ALTERNATE, user styles)
};
const PenCase kPens[] = {
    {PS_SOLID, 1, false},      {PS_DASH, 1, false},       {PS_DOT, 0, false},
    {PS_DASHDOT, 1, false},    {PS_DASHDOTDOT, 0, false}, {PS_ALTERNATE, 1, true},
    {PS_USERSTYLE, 1, true},   {PS_DASH, 0, false},
};
const int kRops[] = {R2_XORPEN, R2_NOTXORPEN, R2_NOT};

enum class Clip { None, Box, BoxWithHole };
const Clip kClips[] = {Clip::None, Clip::Box, Clip::BoxWithHole};

std::unique_ptr<CPen> MakePen(const PenCase& c, COLORREF colour)
{
    auto pen = std::make_unique<CPen>();
    if (!c.bCosmeticExt) {
        pen->CreatePen(c.nStyle, c.nWidth, colour);
        return pen;
    }
    const LOGBRUSH lb{BS_SOLID, colour, 0};
    static const DWORD kUserStyle[] = {2, 5, 3};
    if (c.nStyle == PS_USERSTYLE)
        pen->CreatePen(PS_COSMETIC | PS_USERSTYLE, 1, &lb, 3, kUserStyle);
    else
        pen->CreatePen(PS_COSMETIC | c.nStyle, 1, &lb);
    return pen;
}

// A memory DC on a colour bitmap of noise.
struct Board {
    CDC dc;
    CBitmap bitmap;
    Board()
    {
        rastertest::NeedGui();
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(kW, kH, 1, 32, nullptr);
        dc.SelectObject(&bitmap);
    }
    QImage& Image()
    {
        dc.GetPixel(0, 0); // ends the drawing pass, so the pixels may be read and written
        return platform::gdi::FindBitmap(bitmap.m_hObject)->image;
    }
    std::vector<QRgb> Pixels()
    {
        const QImage& image = Image();
        std::vector<QRgb> out;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                out.push_back(reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]);
        return out;
    }
};

struct FrameCase {
    CRect rect;
    PenCase pen;
    int nRop2;
    int nBkMode;
    Clip clip;
    bool bMapped;
};

std::vector<FrameCase> AllCases()
{
    std::vector<FrameCase> cases;
    size_t n = 0;
    for (const CRect& rect : kRects)
        for (const PenCase& pen : kPens)
            for (const Clip clip : kClips)
                for (const bool bMapped : {false, true}) {
                    // The operation and the gaps' mode take turns rather than multiplying the table.
                    cases.push_back({rect, pen, kRops[n % 3], (n / 3) % 2 == 0 ? OPAQUE : TRANSPARENT, clip, bMapped});
                    ++n;
                }
    return cases;
}

// Draws the case's frame on the board as the program does (bInPath: the figure recorded in a
// path bracket and stroked from it, which goes to the painter), after a solid line that waits
// to be drawn with the next strokes of its pen.
void DrawFrame(Board& board, const FrameCase& c, bool bInPath)
{
    CDC& dc = board.dc;
    const int nSaved = dc.SaveDC();
    CPen line(PS_SOLID, 1, RGB(10, 200, 30));
    dc.SelectObject(&line);
    dc.MoveTo(0, 11);
    dc.LineTo(kW, 16);
    if (c.bMapped) {
        // Half again as large and upside down about the middle of the image.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(2, 2);
        dc.SetViewportExt(3, -3);
        dc.SetViewportOrg(kW / 4, kH * 3 / 4);
    }
    if (c.clip != Clip::None) {
        CRgn box;
        box.CreateRectRgn(4, 3, 33, 26);
        dc.SelectClipRgn(&box);
        if (c.clip == Clip::BoxWithHole) {
            CRgn hole;
            hole.CreateRectRgn(8, 7, 18, 12);
            dc.SelectClipRgn(&hole, RGN_DIFF);
        }
    }
    const std::unique_ptr<CPen> pen = MakePen(c.pen, RGB(255, 255, 0));
    dc.SelectObject(pen.get());
    dc.SelectStockObject(NULL_BRUSH);
    dc.SetROP2(c.nRop2);
    dc.SetBkMode(c.nBkMode);
    dc.SetBkColor(RGB(0x35, 0x9A, 0xC4));
    if (bInPath) {
        dc.BeginPath();
        dc.Rectangle(&c.rect);
        dc.EndPath();
        dc.StrokePath();
    } else {
        dc.Rectangle(&c.rect);
    }
    dc.RestoreDC(nSaved);
}

std::string Describe(const FrameCase& c)
{
    return "rect " + std::to_string(c.rect.left) + "," + std::to_string(c.rect.top) + "," +
           std::to_string(c.rect.right) + "," + std::to_string(c.rect.bottom) + " style " +
           std::to_string(c.pen.nStyle) + " rop " + std::to_string(c.nRop2) + " bk " + std::to_string(c.nBkMode) +
           " clip " + std::to_string(int(c.clip)) + (c.bMapped ? " mapped" : "");
}

} // namespace

TEST(XorFrame, GivesThePaintersPixels)
{
    Board direct, painted;
    std::mt19937 random(72);
    size_t nChanged = 0;
    for (const FrameCase& c : AllCases()) {
        const QImage noise = rastertest::Noise(random, kW, kH, QImage::Format_RGB32);
        direct.Image() = noise.copy();
        painted.Image() = noise.copy();
        DrawFrame(direct, c, false);
        DrawFrame(painted, c, true);
        const std::vector<QRgb> want = painted.Pixels();
        EXPECT_EQ(direct.Pixels(), want) << Describe(c);
        // The case shows something beyond the line beneath the frame.
        Board lineOnly;
        lineOnly.Image() = noise.copy();
        FrameCase none = c;
        none.rect = CRect(-100, -100, -90, -90);
        DrawFrame(lineOnly, none, true);
        if (lineOnly.Pixels() != want)
            ++nChanged;
    }
    EXPECT_GT(nChanged, AllCases().size() / 2);
}

TEST(XorFrame, DrawnTwiceGivesEveryPixelBack)
{
    Board board;
    std::mt19937 random(73);
    for (FrameCase c : AllCases()) {
        board.Image() = rastertest::Noise(random, kW, kH, QImage::Format_RGB32);
        // Without the line beneath: only the frames are drawn.
        const std::vector<QRgb> before = board.Pixels();
        CDC& dc = board.dc;
        const int nSaved = dc.SaveDC();
        const std::unique_ptr<CPen> pen = MakePen(c.pen, RGB(255, 255, 0));
        dc.SelectObject(pen.get());
        dc.SelectStockObject(NULL_BRUSH);
        dc.SetROP2(c.nRop2);
        dc.SetBkMode(c.nBkMode);
        dc.Rectangle(&c.rect);
        dc.Rectangle(&c.rect);
        dc.RestoreDC(nSaved);
        EXPECT_EQ(board.Pixels(), before) << Describe(c);
    }
}

} // namespace xorframe_test
