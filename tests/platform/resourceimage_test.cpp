// Bitmaps and icons by resource id, drawn anew from palette rows, PNG bytes or a paint
// function.
#include "platform/core/stringtable.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/ui/bitmapresource.h"
#include "platform/ui/icon.h"
#include "platform/ui/message.h"
#include "platform/ui/resimagecache.h"
#include "platform/ui/syscolor.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace resourceimagetest {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
// Each character is looked up in the key string, and its position there picks the colour: '.' is
// entry 0, CLR_NONE, which means transparent, and 'r' is entry 1, red.
const char* const kRows[] = {"r..", "rr.", "rrr"};
const COLORREF kColours[] = {CLR_NONE, kRed};
// The definition holds pointers to the rows and colours, so those arrays have to live as long as
// it is used.
const RESIMAGEDEF kTriangle{.cx = 3, .cy = 3, .ppRows = kRows, .pszKeys = ".r", .pColors = kColours};

// The pixels of a bitmap, row by row.
std::vector<COLORREF> Pixels(HBITMAP hbm, int cx, int cy)
{
    // A bitmap's pixels are read through a memory DC that has it selected. The pixel at x, y lands
    // at index y * cx + x, so index 4 of a 3 by 3 image is its centre.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dc.SelectObject(CBitmap::FromHandle(hbm));
    std::vector<COLORREF> pixels;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            pixels.push_back(dc.GetPixel(x, y));
    // The bitmap must leave the DC before the caller deletes it, as GDI does not delete a selected
    // bitmap.
    dc.SelectObject(pOld);
    return pixels;
}

TEST(ResourceImageTest, BitmapsComeFromRowsPngOrPainting)
{
    platform::ui::EnsureApplication();
    // LoadBitmap takes no background colour; transparent pixels come out in the button face
    // colour.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    ASSERT_TRUE(platform::ui::RegisterBitmapResource(7301, kTriangle));
    HBITMAP hbm = LoadBitmap(nullptr, MAKEINTRESOURCE(7301));
    ASSERT_NE(hbm, nullptr);
    EXPECT_EQ(Pixels(hbm, 3, 3), (std::vector<COLORREF>{kRed, face, face, kRed, kRed, face, kRed, kRed, kRed}));
    DeleteObject(hbm);

    // The same picture as PNG bytes, scaled to the size asked for.
    QImage image(1, 2, QImage::Format_ARGB32);
    // The upper pixel is opaque blue and the lower one fully transparent, so the render shows both
    // the image and the background.
    image.setPixel(0, 0, qRgb(0, 0, 255));
    image.setPixel(0, 1, qRgba(0, 0, 0, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    // Only a pointer to the encoded bytes is stored, so png has to stay alive and unchanged while
    // the definition is in use.
    const RESIMAGEDEF pngDef{.pPng = reinterpret_cast<const unsigned char*>(png.constData()),
                             .nPngBytes = static_cast<size_t>(png.size())};
    ASSERT_TRUE(platform::ui::RegisterBitmapResource(7302, pngDef));
    // The background is given here, so the transparent pixel turns green instead of the face
    // colour.
    hbm = platform::ui::RenderBitmapResource(7302, 1, 2, kGreen);
    EXPECT_EQ(Pixels(hbm, 1, 2), (std::vector<COLORREF>{kBlue, kGreen}));
    DeleteObject(hbm);

    // The function paints only the right pixel; the left one shows that the background was filled
    // in beforehand.
    const RESIMAGEDEF painted{.cx = 2, .cy = 1, .pfnPaint = [](CDC* pDC, const RECT&) { pDC->SetPixel(1, 0, kGreen); }};
    ASSERT_TRUE(platform::ui::RegisterBitmapResource(7303, painted));
    hbm = LoadBitmap(nullptr, MAKEINTRESOURCE(7303));
    EXPECT_EQ(Pixels(hbm, 2, 1), (std::vector<COLORREF>{face, kGreen}));
    DeleteObject(hbm);

    // Mapping colours, as image buttons do for their face colour.
    COLORMAP map[] = {{kRed, kGreen}};
    // The last argument is the number of colour pairs. Pixel 0 of the triangle is red, so the
    // mapping has to turn it green.
    hbm = CreateMappedBitmap(nullptr, 7301, 0, map, 1);
    EXPECT_EQ(Pixels(hbm, 3, 3)[0], kGreen);
    DeleteObject(hbm);
}

// An id's pixels are decoded once and kept: renders at every size and background match a
// render of the definition itself, and an id registered again renders its new image.
TEST(ResourceImageTest, AnIdRendersItsLatestDefinition)
{
    platform::ui::EnsureApplication();
    ASSERT_TRUE(platform::ui::RegisterBitmapResource(7320, kTriangle));
    struct Size {
        int cx, cy;
        COLORREF crBack;
    };
    // The first size and background come again at the end, so a render in between at another size
    // must not have altered the kept pixels.
    for (const Size& s : {Size{3, 3, CLR_NONE}, Size{7, 5, kGreen}, Size{3, 3, CLR_NONE}}) {
        HBITMAP byId = platform::ui::RenderBitmapResource(7320, s.cx, s.cy, s.crBack);
        // This render goes straight from the definition and bypasses the id, which makes it the
        // reference.
        HBITMAP fresh = platform::ui::RenderResourceImage(kTriangle, s.cx, s.cy, s.crBack);
        EXPECT_EQ(Pixels(byId, s.cx, s.cy), Pixels(fresh, s.cx, s.cy)) << s.cx << " x " << s.cy;
        DeleteObject(byId);
        DeleteObject(fresh);
    }
    const char* const kBlueRows[] = {"bbb", "b.b", "bbb"};
    const COLORREF kBlues[] = {CLR_NONE, kBlue};
    const RESIMAGEDEF ring{.cx = 3, .cy = 3, .ppRows = kBlueRows, .pszKeys = ".b", .pColors = kBlues};
    ASSERT_TRUE(platform::ui::RegisterBitmapResource(7320, ring));
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    HBITMAP hbm = LoadBitmap(nullptr, MAKEINTRESOURCE(7320));
    // Only the centre of the ring is transparent. The triangle would give red pixels here, so this
    // shows that the second registration replaced the first.
    EXPECT_EQ(Pixels(hbm, 3, 3), (std::vector<COLORREF>{kBlue, kBlue, kBlue, kBlue, face, kBlue, kBlue, kBlue, kBlue}));
    DeleteObject(hbm);
    COLORMAP map[] = {{kBlue, kRed}};
    hbm = CreateMappedBitmap(nullptr, 7320, 0, map, 1);
    EXPECT_EQ(Pixels(hbm, 3, 3)[0], kRed);
    DeleteObject(hbm);
}

TEST(ResourceImageTest, UnusableDefinitionsAreRefused)
{
    const char* const shortRows[] = {"r..", "rr"};
    const char* const badKey[] = {"r..", "rx.", "rrr"};
    const unsigned char notPng[] = {1, 2, 3};
    // In turn: a second row of two characters where the width is 3, a character that is not among
    // the keys, bytes that are no PNG, and a definition with no image source at all.
    const RESIMAGEDEF cases[] = {
        {.cx = 3, .cy = 2, .ppRows = shortRows, .pszKeys = ".r", .pColors = kColours},
        {.cx = 3, .cy = 3, .ppRows = badKey, .pszKeys = ".r", .pColors = kColours},
        {.pPng = notPng, .nPngBytes = sizeof(notPng)},
        {},
    };
    for (const RESIMAGEDEF& def : cases)
        EXPECT_FALSE(platform::ui::RegisterBitmapResource(7310, def));
    // A refused definition leaves nothing under its id, so loading gives null.
    EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(7310)), nullptr);
}

// A kept render is the one a fresh render gives, for every key; a definition changed where it
// lies is rendered anew.
TEST(ResourceImageTest, KeptRendersMatchFreshOnesAndFollowTheirDefinition)
{
    platform::ui::EnsureApplication();
    const COLORREF kLight = GetSysColor(COLOR_3DLIGHT);
    RESIMAGEDEF def = kTriangle;
    struct Case {
        int cx, cy;
        COLORREF crBack;
        BOOL bDisabled;
    };
    // The first case differs from the second only in the disabled state, from the third only in
    // the background and from the fourth only in size. A key that left out one of these would
    // return the wrong bitmap.
    const Case cases[] = {
        {3, 3, CLR_NONE, FALSE}, {3, 3, CLR_NONE, TRUE}, {3, 3, kLight, FALSE},
        {7, 5, CLR_NONE, FALSE}, {7, 5, kLight, TRUE},
    };
    platform::ui::CResourceImageCache cache;
    std::vector<HBITMAP> kept;
    for (const Case& c : cases) {
        HBITMAP hbm = cache.Render(def, c.cx, c.cy, c.crBack, c.bDisabled);
        ASSERT_NE(hbm, nullptr);
        HBITMAP fresh = platform::ui::RenderResourceImage(def, c.cx, c.cy, c.crBack, c.bDisabled);
        EXPECT_EQ(Pixels(hbm, c.cx, c.cy), Pixels(fresh, c.cx, c.cy)) << c.cx << " x " << c.cy << " " << c.bDisabled;
        // The fresh bitmap is the test's to delete. The cached one is not deleted, because the
        // cache hands out the same handle again below.
        DeleteObject(fresh);
        kept.push_back(hbm);
    }
    EXPECT_EQ(cache.GetCount(), std::size(cases));
    // Asked again: the same bitmaps, nothing rendered anew.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cache.Render(def, cases[i].cx, cases[i].cy, cases[i].crBack, cases[i].bDisabled), kept[i]);
    // An unchanged count of five shows that the second round added no entries.
    EXPECT_EQ(cache.GetCount(), std::size(cases));

    // Another image at the same address: its own pixels, not the former render's.
    const char* const kBlueRows[] = {"bbb", "b.b", "bbb"};
    const COLORREF kBlues[] = {CLR_NONE, kBlue};
    // Assigning over def keeps its address. A cache that went by address alone would return the
    // triangle, whose pixel 0 is red, not blue.
    def = RESIMAGEDEF{.cx = 3, .cy = 3, .ppRows = kBlueRows, .pszKeys = ".b", .pColors = kBlues};
    HBITMAP hbm = cache.Render(def, 3, 3, CLR_NONE, FALSE);
    EXPECT_EQ(Pixels(hbm, 3, 3)[0], kBlue);
    EXPECT_EQ(Pixels(hbm, 3, 3)[4], GetSysColor(COLOR_BTNFACE));

    // An unusable definition gives nothing; dropping everything leaves the cache empty.
    EXPECT_EQ(cache.Render(RESIMAGEDEF{}, 3, 3, CLR_NONE, FALSE), nullptr);
    // The handles collected above are not used after this call.
    cache.RemoveAll();
    EXPECT_EQ(cache.GetCount(), 0u);
}

TEST(ResourceImageTest, IconsDrawTheirOpaquePixelsAtTheSizeAsked)
{
    platform::ui::EnsureApplication();
    ASSERT_TRUE(platform::ui::RegisterIconImageResource(7320, kTriangle));
    // Any module's instance asks for the program's icons.
    const platform::StringTableEntry entry[] = {{7320, "Triangle", nullptr}};
    // The string table is registered to obtain a module handle; its text plays no part in the
    // checks.
    const HINSTANCE hModule = platform::RegisterStringTable("resourceimagetest", entry);
    const HICON hIcon = LoadIcon(hModule, MAKEINTRESOURCE(7320));
    ASSERT_NE(hIcon, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    // One 32-bit value for each of the 6 by 6 pixels. Bitmap bits hold blue in the lowest byte,
    // whereas a COLORREF holds red there, so this is the same colour as kBlue.
    std::vector<std::uint32_t> blue(36, 0x000000FF);
    ASSERT_TRUE(bitmap.CreateBitmap(6, 6, 1, 32, blue.data()));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // Drawn at twice its size, each icon pixel covers 2 by 2 target pixels. Target (5, 0) falls on
    // icon pixel (2, 0), which is transparent, and (5, 5) on (2, 2), which is red.
    EXPECT_TRUE(DrawIconEx(dc.m_hDC, 0, 0, hIcon, 6, 6, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(dc.GetPixel(0, 0), kRed);
    EXPECT_EQ(dc.GetPixel(5, 0), kBlue); // transparent: what was there stays
    EXPECT_EQ(dc.GetPixel(5, 5), kRed);
    // The local bitmap is destroyed before the DC, being declared after it, so it has to be
    // deselected first.
    dc.SelectObject(pOld);
}

} // namespace resourceimagetest
