// GDI objects: selection, ownership and lifetime of handles, stock objects, pens, bitmaps
// in memory DCs, regions and device capabilities.
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/rgn.h"
#include "platform/gdi/screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Pins a known screen before each test and unpins it afterwards. The device capability and font
// height numbers below depend on these values: a 12-point font at 120 dpi, for example, is 12 *
// 120 / 72 = 20 pixels high.
class PinnedScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ScreenMetrics screen;
        screen.nWidth = 1280;
        screen.nHeight = 1024;
        screen.nDpiX = screen.nDpiY = 120;
        platform::PinScreenMetrics(&screen);
    }
    void TearDown() override { platform::PinScreenMetrics(nullptr); }
};

using GdiObjects = PinnedScreen;

TEST_F(GdiObjects, SelectObjectReturnsThePreviousObject)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CPen pen(PS_SOLID, 0, RGB(1, 2, 3));
    CBrush brush(RGB(4, 5, 6));
    // The comparisons below are between wrapper pointers, not handles, so they also require
    // FromHandle to give the same wrapper for the same stock handle as the DC gives back.
    CPen* pStockPen = CPen::FromHandle(static_cast<HPEN>(GetStockObject(BLACK_PEN)));
    ASSERT_NE(pStockPen, nullptr);
    EXPECT_EQ(dc.SelectObject(&pen), pStockPen);
    EXPECT_EQ(dc.GetCurrentPen(), &pen);
    EXPECT_EQ(dc.SelectObject(pStockPen), &pen);
    // A fresh memory DC starts with the black stock pen and the white stock brush, so the first
    // selection of each kind returns a stock wrapper. The null brush chosen next pushes the local
    // brush out again, and neither local object is still selected when it is destroyed.
    EXPECT_EQ(dc.SelectObject(&brush), CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))));
    EXPECT_EQ(dc.SelectStockObject(NULL_BRUSH), &brush);
    // A pen is not a brush.
    EXPECT_EQ(CBrush::FromHandle(static_cast<HBRUSH>(static_cast<HGDIOBJ>(pen.m_hObject))), nullptr);
    // A pen without a handle has nothing to select. The call answers null, which a caller must not
    // take for a previous object.
    CPen empty;
    EXPECT_EQ(dc.SelectObject(&empty), nullptr);
}

TEST_F(GdiObjects, StockObjectsAreNeverDeleted)
{
    HGDIOBJ hWhite = GetStockObject(WHITE_BRUSH);
    // Deleting a stock object reports success but changes nothing: the handle keeps its type, and
    // later GetStockObject calls still return the same value.
    EXPECT_TRUE(DeleteObject(hWhite));
    EXPECT_EQ(GetObjectType(hWhite), OBJ_BRUSH);
    {
        // The wrapper's destructor runs at the end of this scope with a stock handle inside. The
        // check after the scope shows that ordinary wrapper cleanup does not take the shared brush
        // with it.
        CBrush stock;
        EXPECT_TRUE(stock.CreateStockObject(WHITE_BRUSH));
    }
    EXPECT_EQ(GetObjectType(hWhite), OBJ_BRUSH);
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), hWhite);
    LOGBRUSH lb;
    // GetObject returns the number of bytes it filled in, so the full structure size means
    // success.
    EXPECT_EQ(GetObject(GetStockObject(NULL_BRUSH), sizeof(lb), &lb), int(sizeof(lb)));
    EXPECT_EQ(lb.lbStyle, BS_NULL);
    LOGPEN lp;
    GetObject(GetStockObject(WHITE_PEN), sizeof(lp), &lp);
    EXPECT_EQ(lp.lopnColor, RGB(255, 255, 255));
    // Stock numbers have a gap: NULL_PEN is 8 and OEM_FIXED_FONT is 10, so 9 names no object.
    EXPECT_EQ(GetStockObject(9), nullptr);
}

TEST_F(GdiObjects, StaleHandlesAreRefused)
{
    HPEN h = CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    EXPECT_EQ(GetObjectType(h), OBJ_PEN);
    EXPECT_TRUE(DeleteObject(h));
    // Type 0 means that the value is no live handle. The variable h still holds the old number,
    // and every further use of it here must fail: a second delete, a wrapper lookup and an attach.
    EXPECT_EQ(GetObjectType(h), 0u);
    EXPECT_FALSE(DeleteObject(h));
    EXPECT_EQ(CPen::FromHandle(h), nullptr);
    CPen pen;
    EXPECT_FALSE(pen.Attach(h));
    // The address of a C++ object was never given out as a handle, so the lookup has to answer
    // null for it.
    EXPECT_EQ(CDC::FromHandle(reinterpret_cast<HDC>(&pen)), nullptr);

    // Deleting the handle behind a wrapper leaves the wrapper empty, not dangling.
    CPen owned(PS_SOLID, 0, RGB(0, 0, 0));
    // The deletion goes by the raw handle, past the wrapper. The wrapper's member must become null
    // as well, or its destructor would later delete a handle it no longer owns.
    EXPECT_TRUE(DeleteObject(owned.m_hObject));
    EXPECT_EQ(owned.m_hObject, nullptr);
}

TEST_F(GdiObjects, AnObjectDeletedWhileSelectedLivesUntilDeselected)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(8, 8, 1, 32, nullptr));
    dc.SelectObject(&bitmap);
    // The pen is on the heap so that it can be destroyed while the DC still has it selected. Its
    // handle is copied out first, because the wrapper cannot be read after the delete.
    auto* pPen = new CPen(PS_SOLID, 0, RGB(0, 0, 255));
    dc.SelectObject(pPen);
    HGDIOBJ h = pPen->m_hObject;
    delete pPen;
    EXPECT_EQ(GetObjectType(h), 0u);
    dc.MoveTo(0, 1);
    dc.LineTo(5, 1);
    // The handle died at once, yet the DC goes on drawing with the pen's blue: pixel (2, 1) lies
    // on the line from x = 0 up to, but not including, x = 5.
    EXPECT_EQ(dc.GetPixel(2, 1), RGB(0, 0, 255));
    // Its handle is gone, so the previous object comes back as null.
    EXPECT_EQ(dc.SelectStockObject(BLACK_PEN), nullptr);
}

TEST_F(GdiObjects, ABitmapIsInOneMemoryDCAtATime)
{
    CDC first, second;
    ASSERT_TRUE(first.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(second.CreateCompatibleDC(&first));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(4, 4, 1, 32, nullptr));
    CBitmap* pDefault = first.SelectObject(&bitmap);
    ASSERT_NE(pDefault, nullptr);
    // The first DC still holds the bitmap, so the second is refused. Putting the default bitmap
    // back into the first DC releases it, and the same call then succeeds.
    EXPECT_EQ(second.SelectObject(&bitmap), nullptr);
    EXPECT_EQ(first.SelectObject(pDefault), &bitmap);
    EXPECT_NE(second.SelectObject(&bitmap), nullptr);
    // Only memory DCs hold bitmaps; deleting the DC lets the bitmap go.
    EXPECT_TRUE(second.DeleteDC());
    EXPECT_NE(first.SelectObject(&bitmap), nullptr);
}

TEST_F(GdiObjects, CompatibleBitmapsFollowWhatTheDCHolds)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    BITMAP bm;
    // A new memory DC is never without a bitmap: it starts with a default one of 1 x 1 pixel and 1
    // bit, and CreateCompatibleBitmap copies that depth.
    CBitmap* pDefault = dc.GetCurrentBitmap();
    ASSERT_NE(pDefault, nullptr);
    pDefault->GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);

    // The classic trap: compatible with a fresh memory DC means monochrome.
    CBitmap mono;
    ASSERT_TRUE(mono.CreateCompatibleBitmap(&dc, 17, 3));
    mono.GetBitmap(&bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // Bitmap rows are padded to whole 16-bit words: 17 pixels at 1 bit need 17 bits, which take
    // two words, or 4 bytes.
    EXPECT_EQ(bm.bmWidthBytes, 4);

    CBitmap colour;
    ASSERT_TRUE(colour.CreateBitmap(17, 3, 1, 32, nullptr));
    dc.SelectObject(&colour);
    CBitmap compatible;
    ASSERT_TRUE(compatible.CreateCompatibleBitmap(&dc, 5, 5));
    compatible.GetBitmap(&bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // With a 32-bit bitmap selected, the same DC now yields 32-bit bitmaps: 5 pixels of 4 bytes
    // make 20 bytes a row.
    EXPECT_EQ(bm.bmWidthBytes, 20);

    // A negative width and a depth of 8 bits are both refused with null; the second call has a
    // valid size, so its depth is what fails.
    EXPECT_EQ(CreateBitmap(-1, 5, 1, 32, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(4, 4, 1, 8, "data"), nullptr);
}

TEST_F(GdiObjects, DrawingOnAMonochromeBitmapMapsColoursToBlackAndWhite)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    const BYTE bits[] = {0xF0, 0x00, 0x0F, 0x00}; // two rows of 8 pixels, padded to 16 bits
    CBitmap mono;
    ASSERT_TRUE(mono.CreateBitmap(8, 2, 1, 1, bits));
    dc.SelectObject(&mono);
    // The highest bit is the leftmost pixel and a set bit is white. Row 0 is 0xF0, so pixels 0 to
    // 3 are white and 4 to 7 black; row 1 is 0x0F, the reverse.
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(4, 0), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(4, 1), RGB(255, 255, 255));
    // SetPixel returns the colour that was really stored, not the one asked for: dark red ends up
    // black and yellow ends up white.
    EXPECT_EQ(dc.SetPixel(0, 0, RGB(200, 0, 0)), RGB(0, 0, 0));
    EXPECT_EQ(dc.SetPixel(1, 0, RGB(255, 255, 0)), RGB(255, 255, 255));

    // Blitted onto colour, black takes the text colour and white the background colour.
    CDC colourDC;
    ASSERT_TRUE(colourDC.CreateCompatibleDC(nullptr));
    CBitmap colour;
    ASSERT_TRUE(colour.CreateBitmap(8, 2, 1, 32, nullptr));
    colourDC.SelectObject(&colour);
    // The two colours are set on the destination DC, which is where a blit from monochrome looks
    // them up. Source pixel 1 is white and turns blue, the background colour; pixel 4 is black and
    // turns red, the text colour.
    colourDC.SetTextColor(RGB(255, 0, 0));
    colourDC.SetBkColor(RGB(0, 0, 255));
    EXPECT_TRUE(colourDC.BitBlt(0, 0, 8, 2, &dc, 0, 0, SRCCOPY));
    EXPECT_EQ(colourDC.GetPixel(1, 0), RGB(0, 0, 255));
    EXPECT_EQ(colourDC.GetPixel(4, 0), RGB(255, 0, 0));
}

TEST_F(GdiObjects, InvertingBlitsTwiceGiveBackThePixels)
{
    CDC dc, src;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(src.CreateCompatibleDC(nullptr));
    CBitmap target, source;
    ASSERT_TRUE(target.CreateBitmap(6, 6, 1, 32, nullptr));
    ASSERT_TRUE(source.CreateBitmap(6, 6, 1, 32, nullptr));
    dc.SelectObject(&target);
    src.SelectObject(&source);
    // Pixel i lies at column i % 6 and row i / 6. The factors keep every channel within 0 to 255
    // up to i = 35, where the target gets RGB(245, 80, 105), and make all pixels of a bitmap
    // differ, so a misplaced copy shows.
    for (int i = 0; i < 36; ++i) {
        dc.SetPixel(i % 6, i / 6, RGB(i * 7, 255 - i * 5, i * 3));
        src.SetPixel(i % 6, i / 6, RGB(i * 2, i * 5, 200 - i));
    }
    // Reads the target row by row, so the pixel (x, y) is at index y * 6 + x; before[34], used
    // below, is the pixel (4, 5).
    auto snapshot = [&] {
        std::vector<COLORREF> v;
        for (int i = 0; i < 36; ++i)
            v.push_back(dc.GetPixel(i % 6, i / 6));
        return v;
    };
    const std::vector<COLORREF> before = snapshot();
    // All three operations are exclusive ors, with ones, with the source or with the brush, so a
    // second run undoes the first. PATINVERT changes something here because the DC still has its
    // white default brush; a black one would leave the pixels as they were.
    for (DWORD rop : {DSTINVERT, SRCINVERT, PATINVERT}) {
        SCOPED_TRACE(testing::Message() << "rop " << std::hex << rop);
        EXPECT_TRUE(dc.BitBlt(1, 1, 4, 4, &src, 0, 0, rop));
        EXPECT_NE(snapshot(), before);
        // The blit covers columns and rows 1 to 4, so the pixel (0, 0) outside it must stay.
        EXPECT_EQ(dc.GetPixel(0, 0), before[0]);
        dc.BitBlt(1, 1, 4, 4, &src, 0, 0, rop);
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_FALSE(dc.BitBlt(0, 0, 2, 2, &src, 0, 0, 0x12345678));
    // Copying a part of a bitmap onto itself.
    EXPECT_TRUE(dc.BitBlt(1, 0, 5, 6, &dc, 0, 0, SRCCOPY));
    // Source and target overlap by one column. The result must be as if the source had been read
    // in full before writing; a plain left-to-right copy in place would smear column 0 over the
    // whole row.
    EXPECT_EQ(dc.GetPixel(1, 0), before[0]);
    EXPECT_EQ(dc.GetPixel(5, 5), before[34]);
    // A source running past its bitmap gives only what exists.
    const COLORREF corner = dc.GetPixel(4, 4);
    // From (3, 3) the 6 x 6 source has just 3 x 3 pixels left, so columns and rows 0 to 2 are
    // written. The target pixel (4, 4) would need source (7, 7), which does not exist, and keeps
    // its colour.
    EXPECT_TRUE(dc.BitBlt(0, 0, 6, 6, &src, 3, 3, SRCCOPY));
    EXPECT_EQ(dc.GetPixel(0, 0), src.GetPixel(3, 3));
    EXPECT_EQ(dc.GetPixel(2, 2), src.GetPixel(5, 5));
    EXPECT_EQ(dc.GetPixel(4, 4), corner);
}

TEST_F(GdiObjects, ExtCreatePenRefusesWhatWindowsRefuses)
{
    LOGBRUSH solid;
    solid.lbStyle = BS_SOLID;
    LOGBRUSH hatched;
    hatched.lbStyle = BS_HATCHED;
    hatched.lbHatch = HS_DIAGCROSS;
    const DWORD dashes[] = {4, 2, 1};
    // One ExtCreatePen call and whether it must succeed. Each refused row breaks one rule: a
    // cosmetic pen is 1 wide and has a solid brush, PS_ALTERNATE is cosmetic, PS_USERSTYLE needs
    // dash lengths and other styles take none, the style number must exist, and a brush must be
    // given.
    struct Case {
        DWORD style;
        DWORD width;
        const LOGBRUSH* brush;
        DWORD count;
        const DWORD* lengths;
        bool ok;
    } cases[] = {
        {PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, 5, &solid, 0, nullptr, true},
        {PS_GEOMETRIC | PS_USERSTYLE, 2, &hatched, 3, dashes, true},
        {PS_COSMETIC | PS_ALTERNATE, 1, &solid, 0, nullptr, true},
        {PS_COSMETIC | PS_SOLID, 2, &solid, 0, nullptr, false},
        {PS_COSMETIC | PS_SOLID, 1, &hatched, 0, nullptr, false},
        {PS_GEOMETRIC | PS_ALTERNATE, 1, &solid, 0, nullptr, false},
        {PS_GEOMETRIC | PS_USERSTYLE, 1, &solid, 0, dashes, false},
        {PS_GEOMETRIC | PS_SOLID, 1, &solid, 3, dashes, false},
        {PS_GEOMETRIC | 9, 1, &solid, 0, nullptr, false},
        {PS_GEOMETRIC | PS_SOLID, 1, nullptr, 0, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << std::hex << c.style);
        HPEN h = ExtCreatePen(c.style, c.width, c.brush, c.count, c.lengths);
        EXPECT_EQ(h != nullptr, c.ok);
        if (h != nullptr) {
            // The handle has a type of its own, so code that tests for OBJ_PEN alone does not
            // recognise these pens.
            EXPECT_EQ(GetObjectType(h), OBJ_EXTPEN);
            DeleteObject(h);
        }
    }
    CPen pen(PS_DASH, 0, RGB(9, 8, 7));
    LOGPEN lp;
    pen.GetLogPen(&lp);
    EXPECT_EQ(lp.lopnStyle, PS_DASH);
    EXPECT_EQ(lp.lopnWidth.x, 0);
    EXPECT_EQ(lp.lopnColor, RGB(9, 8, 7));
    // CreatePen has no parameter for dash lengths, so it cannot make a user style. Hatch styles
    // run from 0 to 5, which makes 6 the first invalid one.
    EXPECT_EQ(CreatePen(PS_USERSTYLE, 0, 0), nullptr);
    EXPECT_EQ(CreateHatchBrush(6, 0), nullptr);
}

TEST_F(GdiObjects, RegionsHoldDevicePixels)
{
    CRgn a, b, result;
    ASSERT_TRUE(a.CreateRectRgn(10, 10, 0, 0)); // normalized
    ASSERT_TRUE(b.CreateRectRgn(5, 5, 15, 15));
    // CombineRgn writes into an existing region and does not create one, so the result starts as
    // an empty rectangle.
    ASSERT_TRUE(result.CreateRectRgn(0, 0, 0, 0));
    // The swapped corners become (0, 0) to (10, 10). The left and top edges belong to the region,
    // the right and bottom ones do not, so x = 10 is outside.
    EXPECT_TRUE(a.PtInRegion(0, 0));
    EXPECT_FALSE(a.PtInRegion(10, 5));
    // The return value tells the shape. The union of two squares shifted diagonally is no
    // rectangle and so complex; their intersection is the single rectangle (5, 5) to (10, 10).
    EXPECT_EQ(result.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
    EXPECT_EQ(result.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
    CRect box;
    EXPECT_EQ(result.GetRgnBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(5, 5, 10, 10));
    // An empty result is a success with its own code, NULLREGION; a missing second operand gives
    // ERROR.
    EXPECT_EQ(result.CombineRgn(&a, &a, RGN_DIFF), NULLREGION);
    EXPECT_EQ(result.CombineRgn(&a, nullptr, RGN_OR), ERROR);
    EXPECT_EQ(result.CopyRgn(&b), SIMPLEREGION);
    EXPECT_EQ(result.OffsetRgn(100, 0), SIMPLEREGION);
    EXPECT_TRUE(result.PtInRegion(105, 5));
    // The moved region starts at x = 105 and the probe ends before 105. They share row 5 but no
    // column, and touching edges do not count as overlap.
    const CRect probe(0, 0, 105, 6);
    EXPECT_FALSE(result.RectInRegion(&probe));

    // A polygon region is what filling the polygon paints.
    const POINT triangle[] = {{2, 2}, {30, 8}, {9, 25}};
    CRgn polygon;
    ASSERT_TRUE(polygon.CreatePolygonRgn(triangle, 3, ALTERNATE));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(32, 32, 1, 32, nullptr));
    dc.SelectObject(&bitmap);
    // Painted pixels are recognised by pure white, so edges must not be blended, no pen may add an
    // outline and the bitmap must not start out white.
    dc.SetAntialias(FALSE);
    dc.SelectStockObject(NULL_PEN);
    dc.SelectStockObject(WHITE_BRUSH);
    dc.Polygon(triangle, 3);
    int inside = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool painted = dc.GetPixel(x, y) == RGB(255, 255, 255);
            EXPECT_EQ(polygon.PtInRegion(x, y) != FALSE, painted) << x << "," << y;
            inside += painted;
        }
    // Guards against a match between an empty region and an empty picture. The triangle's area is
    // (28 * 23 - 6 * 7) / 2 = 301, so more than 100 pixels is a loose lower bound.
    EXPECT_GT(inside, 100);
    CRgn bad;
    EXPECT_FALSE(bad.CreatePolygonRgn(triangle, 1, ALTERNATE));
    EXPECT_FALSE(bad.CreatePolygonRgn(triangle, 3, 7));
}

TEST_F(GdiObjects, DeviceCapsComeFromThePinnedScreen)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 120);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 120);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 1280);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 1024);
    // The width in millimetres follows from the pinned pixels and resolution: 1280 * 25.4 / 120 =
    // 270.9, rounded to 271.
    EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 271);
    // The depth reported is the screen's, although the bitmap in this fresh DC has 1 bit a pixel.
    EXPECT_EQ(dc.GetDeviceCaps(BITSPIXEL), 32);
    EXPECT_EQ(dc.GetDeviceCaps(PLANES), 1);
    EXPECT_EQ(dc.GetDeviceCaps(NUMCOLORS), -1);
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_NE(dc.GetDeviceCaps(RASTERCAPS) & RC_BITBLT, 0);
    EXPECT_FALSE(dc.IsPrinting());
    EXPECT_EQ(dc.GetWindow(), nullptr);

    // Point sizes become logical heights through the DC's resolution and mapping.
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(120, "Arial", &dc));
    LOGFONT lf;
    font.GetLogFont(&lf);
    // The size is given in tenths of a point: 120 is 12 points, or 20 pixels at 120 dpi. The minus
    // sign asks for a character height rather than a cell height.
    EXPECT_EQ(lf.lfHeight, -20);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    // A twip is a twentieth of a point, so the same 12 points become 240 logical units whatever
    // the resolution.
    dc.SetMapMode(MM_TWIPS);
    CFont twips;
    twips.CreatePointFont(120, "Arial", &dc);
    twips.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -240);
}

// Rows read back as 24-bit pixels, several at a time where the row allows: every width from
// one to eleven pixels (the ones before and after each group of four), each pixel's blue,
// green and red bytes in order, the row's padding left as it was.
TEST_F(GdiObjects, RowsReadBackAsBlueGreenRedBytesAtEveryWidth)
{
    for (int nWidth = 1; nWidth <= 11; ++nWidth) {
        CBitmap bitmap;
        std::vector<DWORD> pixels(size_t(nWidth) * 2);
        // Gives the three colour bytes of a pixel different values and sets the top byte, which
        // must not reach the output. Pixel 0 is 0xA0010203 and reads back as 03 02 01; pixel 1 is
        // 0xA0120406 and reads back as 06 04 12.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = DWORD(0xA0000000u | (0x010203u * DWORD(i + 1)) | (DWORD(i) << 20));
        ASSERT_TRUE(bitmap.CreateBitmap(nWidth, 2, 1, 32, pixels.data()));
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = nWidth;
        // A negative height asks for the top row first, so that row y of the output is row y of
        // the pixels above.
        info.bmiHeader.biHeight = -2;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        // Rows are padded to 4 bytes: 5 pixels take 15 bytes and a stride of 16, while 4 pixels
        // take 12 and need no padding.
        const size_t nStride = (size_t(nWidth) * 3 + 3) / 4 * 4;
        // The filler byte makes stray writes visible, and the 4 extra bytes catch a wide write
        // that runs past the last row.
        std::vector<BYTE> rows(nStride * 2 + 4, 0x5A);
        EXPECT_EQ(GetDIBits(nullptr, HBITMAP(bitmap.GetSafeHandle()), 0, 2, rows.data(), &info, DIB_RGB_COLORS), 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < nWidth; ++x) {
                const DWORD c = pixels[size_t(y) * size_t(nWidth) + size_t(x)];
                const BYTE* p = rows.data() + size_t(y) * nStride + size_t(x) * 3;
                EXPECT_EQ(p[0], BYTE(c)) << nWidth << " " << x;
                EXPECT_EQ(p[1], BYTE(c >> 8)) << nWidth << " " << x;
                EXPECT_EQ(p[2], BYTE(c >> 16)) << nWidth << " " << x;
            }
        for (size_t i = size_t(nWidth) * 3; i < nStride; ++i)
            EXPECT_EQ(rows[nStride + i], 0x5A) << nWidth;
        EXPECT_EQ(rows[nStride * 2], 0x5A);
    }
}

} // namespace
