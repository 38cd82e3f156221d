/*
 * Turns image definitions into 32-bit bitmaps or draws them on a DC. A definition is first decoded
 * to an ARGB image, then scaled, then either laid over a background colour or embossed, and
 * finally copied into a new bitmap. Registered images sit in one table by id and keep their
 * decoded pixels after the first render, while definitions passed in directly are decoded on each
 * call. An empty image stands for failure along the whole path and ends as a null handle or FALSE.
 */
#include "platform/ui/bitmapresource.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/ui/resimage.h"
#include "platform/ui/syscolor.h"

#include <QImage>
#include <QPainter>

#include <cstring>
#include <map>
#include <vector>

namespace {

constexpr int kBitsPerPixel = 32;
// GetDIBits' colour usage: plain RGB values.
constexpr UINT kRgbColors = 0;
constexpr int kBytesPerPixel = 4;

// A registered image with its pixels, decoded on its first render: every drawing window that
// opens makes its panels, and each panel loads its bitmaps again, so that decoding the rows of
// palette characters every time would cost more than the window itself.
struct RegisteredImage {
    // Only the pointers to rows, colours and PNG bytes are copied. The data behind them must
    // outlive the registration, because decoding waits until the first render.
    RESIMAGEDEF definition;
    // Null until the first render and again after the id is registered anew.
    QImage decoded;
};

std::map<UINT, RegisteredImage>& BitmapResources()
{
    static std::map<UINT, RegisteredImage> images;
    return images;
}

QRgb ToQRgb(COLORREF cr)
{
    return qRgb(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

COLORREF FromQRgb(QRgb rgb)
{
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

QImage ImageFromPaletteRows(const RESIMAGEDEF& def)
{
    // ppRows itself is checked by ImageOf before it calls here.
    if (def.cx <= 0 || def.cy <= 0 || def.pszKeys == nullptr || def.pColors == nullptr)
        return {};
    const size_t nKeys = std::strlen(def.pszKeys);
    QImage image(def.cx, def.cy, QImage::Format_ARGB32);
    for (int y = 0; y < def.cy; ++y) {
        const char* pszRow = def.ppRows[y];
        // A row must have exactly cx characters; one that is shorter or longer rejects the whole
        // image.
        if (pszRow == nullptr || std::strlen(pszRow) != static_cast<size_t>(def.cx))
            return {};
        for (int x = 0; x < def.cx; ++x) {
            // The search length leaves out the terminating null. With keys ".X" the character X is
            // found at index 1 and takes pColors[1].
            const char* pKey = static_cast<const char*>(std::memchr(def.pszKeys, pszRow[x], nKeys));
            if (pKey == nullptr)
                return {};
            const COLORREF cr = def.pColors[pKey - def.pszKeys];
            // CLR_NONE becomes alpha 0, while every other colour gets full alpha from qRgb.
            image.setPixel(x, y, cr == CLR_NONE ? qRgba(0, 0, 0, 0) : ToQRgb(cr));
        }
    }
    return image;
}

// Draws the paint function's picture into a memory DC over the button face and reads it back.
QImage ImageFromPaintFunction(const RESIMAGEDEF& def)
{
    if (def.cx <= 0 || def.cy <= 0)
        return {};
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return {};
    CBitmap bitmap;
    // The bitmap starts out filled with the button face, so whatever the paint function leaves
    // untouched shows that colour. COLORREF keeps red in its low byte and these pixels keep it in
    // the third, hence the shifts: RGB(212, 208, 200) becomes 0xFFD4D0C8.
    std::vector<std::uint32_t> face(static_cast<size_t>(def.cx) * static_cast<size_t>(def.cy),
                                    0xFF000000 | GetRValue(GetSysColor(COLOR_BTNFACE)) << 16 |
                                        GetGValue(GetSysColor(COLOR_BTNFACE)) << 8 | GetBValue(GetSysColor(COLOR_BTNFACE)));
    if (!bitmap.CreateBitmap(def.cx, def.cy, 1, kBitsPerPixel, face.data()))
        return {};
    CBitmap* pOld = dc.SelectObject(&bitmap);
    const RECT rect{0, 0, def.cx, def.cy};
    def.pfnPaint(&dc, rect);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = def.cx;
    // A negative height asks for rows from top to bottom, the order QImage stores them in.
    info.bmiHeader.biHeight = -def.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = kBitsPerPixel;
    // At 32 bits per pixel neither side pads its rows, so GetDIBits can write straight into the
    // image.
    QImage image(def.cx, def.cy, QImage::Format_RGB32);
    const int nRows = GetDIBits(dc.m_hDC, static_cast<HBITMAP>(bitmap.m_hObject), 0, static_cast<UINT>(def.cy),
                                image.bits(), &info, kRgbColors);
    // The old bitmap goes back into the DC before the local bitmap and DC are destroyed.
    dc.SelectObject(pOld);
    // The RGB32 format ignores the fourth byte, so after the conversion each painted pixel is
    // opaque. A short read counts as failure.
    return nRows == def.cy ? image.convertToFormat(QImage::Format_ARGB32) : QImage();
}

QImage ImageOf(const RESIMAGEDEF& def)
{
    // The first form present decides. Rows that turn out to be malformed fail the definition
    // without trying its PNG bytes or paint function.
    if (def.ppRows != nullptr)
        return ImageFromPaletteRows(def);
    if (def.pPng != nullptr && def.nPngBytes > 0) {
        QImage image = QImage::fromData(def.pPng, static_cast<int>(def.nPngBytes), "PNG");
        return image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32);
    }
    if (def.pfnPaint != nullptr)
        return ImageFromPaintFunction(def);
    return {};
}

QImage Scaled(const QImage& image, int cx, int cy)
{
    // A zero or negative size means the image's own size.
    if (cx <= 0 || cy <= 0 || (image.width() == cx && image.height() == cy))
        return image;
    return image.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The shape of a disabled button's image: opaque, not-light pixels in the highlight colour
// offset by one pixel, then in the shadow colour.
QImage Embossed(const QImage& image, QRgb back)
{
    QImage out(image.size(), QImage::Format_ARGB32);
    out.fill(back);
    const QRgb highlight = ToQRgb(GetSysColor(COLOR_BTNHIGHLIGHT));
    const QRgb shadow = ToQRgb(GetSysColor(COLOR_BTNSHADOW));
    // Ink is at least half opaque, darker than gray 192 and different from the background: an
    // opaque gray of 128 counts, one of 200 does not.
    auto isInk = [&](int x, int y) {
        const QRgb p = image.pixel(x, y);
        return qAlpha(p) >= 128 && qGray(p) < 192 && p != back;
    };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Ink in the last row or column has no room for its highlight and gets only the
            // shadow.
            if (isInk(x, y) && x + 1 < out.width() && y + 1 < out.height())
                out.setPixel(x + 1, y + 1, highlight);
        }
    }
    // This pass runs over the finished highlights, so where both fall on one pixel the shadow
    // wins. With ink at (0, 0) and (1, 1), the highlight at (1, 1) is overwritten.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isInk(x, y))
                out.setPixel(x, y, shadow);
        }
    }
    return out;
}

HBITMAP BitmapFromImage(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // Rows are packed without gaps, as CreateBitmap expects for 32-bit pixels. GDI copies the
    // bits, so the vector may go when the function returns, and the caller owns the handle.
    std::vector<std::uint32_t> bits(static_cast<size_t>(rgb.width()) * static_cast<size_t>(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        std::memcpy(bits.data() + static_cast<size_t>(y) * static_cast<size_t>(rgb.width()), rgb.constScanLine(y),
                    static_cast<size_t>(rgb.width()) * kBytesPerPixel);
    }
    return ::CreateBitmap(rgb.width(), rgb.height(), 1, kBitsPerPixel, bits.data());
}

QImage OverBackground(const QImage& image, QRgb back)
{
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(back);
    QPainter painter(&out);
    // Drawing blends by alpha: a transparent pixel leaves the background, and a half transparent
    // one mixes with it.
    painter.drawImage(0, 0, image);
    return out;
}

COLORREF ButtonFaceOr(COLORREF cr)
{
    return cr == CLR_NONE ? GetSysColor(COLOR_BTNFACE) : cr;
}

// The registered image of the id, decoded once; null when the id has none.
const QImage* RegisteredImageOf(UINT nID)
{
    auto it = BitmapResources().find(nID);
    if (it == BitmapResources().end())
        return nullptr;
    RegisteredImage& registered = it->second;
    // Decoding happens here once per registration. The returned pointer refers to a map entry,
    // which stays in place when other ids are added, but registering the same id again replaces
    // the pixels behind it.
    if (registered.decoded.isNull())
        registered.decoded = ImageOf(registered.definition);
    return &registered.decoded;
}

// A bitmap of decoded pixels at cx × cy over crBack, or embossed as a disabled button shows it.
HBITMAP RenderDecodedImage(const QImage& source, int cx, int cy, COLORREF crBack, BOOL bDisabled)
{
    if (source.isNull())
        return nullptr;
    const QImage scaled = Scaled(source, cx, cy);
    const QRgb back = ToQRgb(ButtonFaceOr(crBack));
    // Embossing works on the scaled image, so its offset stays one pixel at any size.
    return BitmapFromImage(bDisabled ? Embossed(scaled, back) : OverBackground(scaled, back));
}

} // namespace

namespace platform::ui {

BOOL IsUsableImage(const RESIMAGEDEF& image)
{
    // Decodes the whole image just to test it; the result is dropped.
    return !ImageOf(image).isNull();
}

BOOL RegisterBitmapResource(UINT nID, const RESIMAGEDEF& image)
{
    if (!IsUsableImage(image))
        return FALSE;
    // The empty image discards pixels decoded for an earlier definition of this id. Bitmaps
    // already rendered from it are separate copies and stay as they are.
    BitmapResources()[nID] = RegisteredImage{image, QImage()};
    return TRUE;
}

HBITMAP RenderResourceImage(const RESIMAGEDEF& image, int cx, int cy, COLORREF crBack, BOOL bDisabled)
{
    return RenderDecodedImage(ImageOf(image), cx, cy, crBack, bDisabled);
}

HBITMAP RenderBitmapResource(UINT nID, int cx, int cy, COLORREF crTransparent)
{
    const QImage* pSource = RegisteredImageOf(nID);
    return pSource != nullptr ? RenderDecodedImage(*pSource, cx, cy, crTransparent, FALSE) : nullptr;
}

QImage ResourceImageOf(const RESIMAGEDEF& image)
{
    return ImageOf(image);
}

void DrawImageOpaquePixels(CDC* pDC, const QImage& image, const RECT& rect)
{
    // A rect without width or height draws the image at its own size from the rect's top left
    // corner.
    const QImage scaled = Scaled(image, rect.right - rect.left, rect.bottom - rect.top);
    // Opaque pixels only: transparent ones keep what the DC shows.
    for (int y = 0; y < scaled.height(); ++y) {
        for (int x = 0; x < scaled.width(); ++x) {
            const QRgb p = scaled.pixel(x, y);
            // There is no blending here: alpha 128 and above is drawn in full, anything below is
            // skipped.
            if (qAlpha(p) >= 128)
                pDC->SetPixel(rect.left + x, rect.top + y, FromQRgb(p));
        }
    }
}

BOOL DrawResourceImage(CDC* pDC, const RESIMAGEDEF& image, const RECT& rect)
{
    const QImage source = ImageOf(image);
    if (pDC == nullptr || source.isNull())
        return FALSE;
    DrawImageOpaquePixels(pDC, source, rect);
    return TRUE;
}

} // namespace platform::ui

HBITMAP LoadBitmap(HINSTANCE /*hInstance*/, LPCTSTR lpBitmapName)
{
    // Only numeric ids are supported. Null also passes IS_INTRESOURCE, so it needs its own test.
    if (lpBitmapName == nullptr || !IS_INTRESOURCE(lpBitmapName))
        return nullptr;
    const UINT nID = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(lpBitmapName));
    return platform::ui::RenderBitmapResource(nID, 0, 0, CLR_NONE);
}

HBITMAP CreateMappedBitmap(HINSTANCE /*hInstance*/, INT_PTR idBitmap, UINT /*wFlags*/, LPCOLORMAP lpColorMap,
                           int iNumMaps)
{
    const QImage* pSource = RegisteredImageOf(static_cast<UINT>(idBitmap));
    if (pSource == nullptr)
        return nullptr;
    // Flattening comes first, so transparent pixels already have the button face colour and can be
    // remapped like the rest.
    QImage image = OverBackground(*pSource, ToQRgb(GetSysColor(COLOR_BTNFACE)));
    if (image.isNull())
        return nullptr;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const COLORREF cr = FromQRgb(image.pixel(x, y));
            for (int i = 0; lpColorMap != nullptr && i < iNumMaps; ++i) {
                if (lpColorMap[i].from == cr) {
                    image.setPixel(x, y, ToQRgb(lpColorMap[i].to));
                    // The first matching pair wins and the new colour isn't looked up again: with
                    // A to B and B to C, a pixel of A ends as B.
                    break;
                }
            }
        }
    }
    return BitmapFromImage(image);
}
