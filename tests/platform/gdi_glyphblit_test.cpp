// The block transfers that lay one-bit glyphs onto colour: a monochrome memory DC blitted with
// SRCPAINT, SRCAND and D AND NOT S, and one-bit bottom-up pictures drawn with StretchDIBits.
// Every result is checked pixel by pixel against the bitwise operation itself.
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dibdraw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int kBlitW = 19, kBlitH = 7;

// A colour memory DC filled with noise, so that every bit of every channel takes part.
struct NoiseTarget {
    CDC dc;
    CBitmap bitmap;
    explicit NoiseTarget(unsigned seed)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(kBlitW, kBlitH, 1, 32, nullptr);
        dc.SelectObject(&bitmap);
        std::mt19937 rng(seed);
        for (int y = 0; y < kBlitH; ++y)
            for (int x = 0; x < kBlitW; ++x)
                dc.SetPixel(x, y, rng() & 0xFFFFFF);
    }
    std::vector<COLORREF> Pixels()
    {
        std::vector<COLORREF> v;
        for (int y = 0; y < kBlitH; ++y)
            for (int x = 0; x < kBlitW; ++x)
                v.push_back(dc.GetPixel(x, y));
        return v;
    }
};

// The ink of the glyph used throughout: a pseudo-random pattern, set where ink is.
bool Ink(int x, int y)
{
    return ((x * 7 + y * 13) % 5) < 2;
}

using Combine = std::function<COLORREF(COLORREF src, COLORREF dst)>;

struct RopCase {
    DWORD rop;
    Combine combine;
};

const RopCase kRops[] = {
    {SRCPAINT, [](COLORREF s, COLORREF d) { return s | d; }},
    {SRCAND, [](COLORREF s, COLORREF d) { return s & d; }},
    {DSTANDNOTSRC, [](COLORREF s, COLORREF d) { return d & ~s & 0xFFFFFF; }},
};

TEST(GlyphBlits, MonochromeSourcesCombineExactlyWithColour)
{
    // Word rows, a set bit white: the ink white on black as the glyph blits load it.
    const int nRowBytes = (kBlitW + 15) / 16 * 2;
    std::vector<BYTE> bits(size_t(nRowBytes * kBlitH));
    for (int y = 0; y < kBlitH; ++y)
        for (int x = 0; x < kBlitW; ++x)
            if (Ink(x, y))
                bits[size_t(y * nRowBytes + x / 8)] |= BYTE(0x80 >> (x % 8));
    CDC mono;
    ASSERT_TRUE(mono.CreateCompatibleDC(nullptr));
    CBitmap glyph;
    ASSERT_TRUE(glyph.CreateBitmap(kBlitW, kBlitH, 1, 1, nullptr));
    ASSERT_EQ(SetBitmapBits(glyph, DWORD(bits.size()), bits.data()), LONG(bits.size()));
    mono.SelectObject(&glyph);

    const COLORREF text = RGB(0x12, 0xF0, 0x5A), back = RGB(0xC3, 0x3C, 0x99);
    for (const RopCase& c : kRops) {
        SCOPED_TRACE(testing::Message() << "rop " << std::hex << c.rop);
        NoiseTarget target(unsigned(c.rop));
        target.dc.SetTextColor(text);
        target.dc.SetBkColor(back);
        const std::vector<COLORREF> before = target.Pixels();
        ASSERT_TRUE(target.dc.BitBlt(0, 0, kBlitW, kBlitH, &mono, 0, 0, c.rop));
        const std::vector<COLORREF> after = target.Pixels();
        for (int y = 0; y < kBlitH; ++y)
            for (int x = 0; x < kBlitW; ++x) {
                // White (ink) takes the background colour, black the text colour.
                const COLORREF src = Ink(x, y) ? back : text;
                ASSERT_EQ(after[size_t(y * kBlitW + x)], c.combine(src, before[size_t(y * kBlitW + x)]))
                    << "pixel " << x << "," << y;
            }
    }
}

// A one-bit picture of the glyph, bottom row first, rows padded to four bytes, in a block
// with room for a full table of colours as printing builds it.
struct MonoPicture {
    std::vector<BYTE> info = std::vector<BYTE>(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    std::vector<BYTE> bits;
    MonoPicture()
    {
        BITMAPINFOHEADER h;
        h.biSize = sizeof(BITMAPINFOHEADER);
        h.biWidth = kBlitW;
        h.biHeight = kBlitH;
        h.biPlanes = 1;
        h.biBitCount = 1;
        h.biCompression = BI_RGB;
        h.biSizeImage = DWORD((kBlitW + 31) / 32 * 4 * kBlitH);
        h.biClrUsed = 2;
        std::memcpy(info.data(), &h, sizeof(h));
        const int nStride = (kBlitW + 31) / 32 * 4;
        bits.resize(size_t(nStride * kBlitH));
        for (int y = 0; y < kBlitH; ++y)
            for (int x = 0; x < kBlitW; ++x)
                if (Ink(x, y))
                    bits[size_t((kBlitH - 1 - y) * nStride + x / 8)] |= BYTE(0x80 >> (x % 8));
    }
    void SetColour(int nIndex, COLORREF c)
    {
        RGBQUAD q;
        q.rgbRed = GetRValue(c);
        q.rgbGreen = GetGValue(c);
        q.rgbBlue = GetBValue(c);
        std::memcpy(info.data() + sizeof(BITMAPINFOHEADER) + nIndex * sizeof(RGBQUAD), &q, sizeof(q));
    }
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
    int Draw(CDC& dc, DWORD rop) const
    {
        return StretchDIBits(dc, 0, 0, kBlitW, kBlitH, 0, 0, kBlitW, kBlitH, bits.data(), Info(), DIB_RGB_COLORS, rop);
    }
};

TEST(GlyphBlits, OneBitPicturesDrawThroughTheirColourTable)
{
    const COLORREF zero = RGB(0xA5, 0x0F, 0x77), one = RGB(0x3C, 0xE1, 0x18);
    MonoPicture picture;
    picture.SetColour(0, zero);
    picture.SetColour(1, one);
    const std::pair<DWORD, Combine> cases[] = {
        {SRCCOPY, [](COLORREF s, COLORREF) { return s; }},
        {SRCAND, [](COLORREF s, COLORREF d) { return s & d; }},
        {SRCPAINT, [](COLORREF s, COLORREF d) { return s | d; }},
    };
    for (const auto& [rop, combine] : cases) {
        SCOPED_TRACE(testing::Message() << "rop " << std::hex << rop);
        NoiseTarget target(unsigned(rop) + 1);
        const std::vector<COLORREF> before = target.Pixels();
        ASSERT_EQ(picture.Draw(target.dc, rop), kBlitH);
        const std::vector<COLORREF> after = target.Pixels();
        for (int y = 0; y < kBlitH; ++y)
            for (int x = 0; x < kBlitW; ++x)
                ASSERT_EQ(after[size_t(y * kBlitW + x)], combine(Ink(x, y) ? one : zero, before[size_t(y * kBlitW + x)]))
                    << "pixel " << x << "," << y;
    }
}

TEST(GlyphBlits, TwoPassesLayTheInkInOneColourAndLeaveTheRest)
{
    // Black ink through SRCAND, then the colour ORed in: what printing a glyph does.
    const COLORREF ink = RGB(0x20, 0x80, 0xE0);
    NoiseTarget target(7);
    const std::vector<COLORREF> before = target.Pixels();
    MonoPicture picture;
    picture.SetColour(0, RGB(255, 255, 255));
    picture.SetColour(1, RGB(0, 0, 0));
    ASSERT_EQ(picture.Draw(target.dc, SRCAND), kBlitH);
    picture.SetColour(0, RGB(0, 0, 0));
    picture.SetColour(1, ink);
    ASSERT_EQ(picture.Draw(target.dc, SRCPAINT), kBlitH);
    const std::vector<COLORREF> after = target.Pixels();
    for (int y = 0; y < kBlitH; ++y)
        for (int x = 0; x < kBlitW; ++x)
            ASSERT_EQ(after[size_t(y * kBlitW + x)], Ink(x, y) ? ink : before[size_t(y * kBlitW + x)]);
}

TEST(GlyphBlits, PicturesThisLayerCannotDrawAreRefused)
{
    NoiseTarget target(3);
    MonoPicture picture;
    EXPECT_EQ(picture.Draw(target.dc, SRCINVERT), 0);
    auto* pHeader = reinterpret_cast<BITMAPINFOHEADER*>(picture.info.data());
    pHeader->biClrUsed = 5;
    EXPECT_EQ(picture.Draw(target.dc, SRCCOPY), 0);
    pHeader->biClrUsed = 0;  // 0 means the full two colours
    EXPECT_EQ(picture.Draw(target.dc, SRCCOPY), kBlitH);
}

} // namespace
