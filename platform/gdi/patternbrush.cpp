#include "platform/gdi/patternbrush.h"

#include "platform/gdi/brush.h"
#include "platform/gdi/objecttable.h"
#include "platform/gdi/patterntile.h"

#include <QImage>

using namespace platform::gdi;

namespace platform::gdi {

ULONG_PTR PackPatternRows(const BYTE rows[8])
{
    ULONG_PTR packed = 0;
    for (int i = 0; i < PATTERNBRUSH_SIZE; ++i)
        packed |= static_cast<ULONG_PTR>(rows[i]) << (8 * i);
    return packed;
}

void UnpackPatternRows(ULONG_PTR packed, BYTE rows[8])
{
    for (int i = 0; i < PATTERNBRUSH_SIZE; ++i)
        rows[i] = static_cast<BYTE>(packed >> (8 * i));
}

QBrush PatternTileBrush(const LOGBRUSH& lb, const QColor& text, const QColor& bk)
{
    BYTE rows[PATTERNBRUSH_SIZE];
    UnpackPatternRows(lb.lbHatch, rows);
    QImage tile(PATTERNBRUSH_SIZE, PATTERNBRUSH_SIZE, QImage::Format_RGB32);
    const QRgb ink = text.rgb(), gap = bk.rgb();
    for (int y = 0; y < PATTERNBRUSH_SIZE; ++y) {
        auto* out = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < PATTERNBRUSH_SIZE; ++x)
            out[x] = (rows[y] & (0x80 >> x)) != 0 ? gap : ink;
    }
    return QBrush(tile);
}

namespace {

// Every pixel of an RGB32 image is opaque, whatever the operation does to the other bits.
constexpr QRgb kOpaque = 0xff000000;

template <class Op> void FillPatternRows(QImage& image, const QRect& rect, const BYTE rows[8], QRgb text, QRgb bk, Op op)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        // One row of the pattern, repeated from the device origin.
        QRgb tile[PATTERNBRUSH_SIZE];
        const BYTE bits = rows[y & (PATTERNBRUSH_SIZE - 1)];
        for (int x = 0; x < PATTERNBRUSH_SIZE; ++x)
            tile[x] = (bits & (0x80 >> x)) != 0 ? bk : text;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x)
            out[x] = op(tile[x & (PATTERNBRUSH_SIZE - 1)], out[x]) | kOpaque;
    }
}

} // namespace

bool FillPatternRect(QImage& image, const QRect& rect, const LOGBRUSH& lb, QRgb text, QRgb bk, int nRop2)
{
    BYTE rows[PATTERNBRUSH_SIZE];
    UnpackPatternRows(lb.lbHatch, rows);
    auto fill = [&](auto op) {
        FillPatternRows(image, rect, rows, text, bk, op);
        return true;
    };
    switch (nRop2) {
    case R2_BLACK: return fill([](QRgb, QRgb) { return QRgb(0); });
    case R2_NOTMERGEPEN: return fill([](QRgb s, QRgb d) { return ~(s | d); });
    case R2_MASKNOTPEN: return fill([](QRgb s, QRgb d) { return ~s & d; });
    case R2_NOTCOPYPEN: return fill([](QRgb s, QRgb) { return ~s; });
    case R2_MASKPENNOT: return fill([](QRgb s, QRgb d) { return s & ~d; });
    case R2_NOT: return fill([](QRgb, QRgb d) { return ~d; });
    case R2_XORPEN: return fill([](QRgb s, QRgb d) { return s ^ d; });
    case R2_NOTMASKPEN: return fill([](QRgb s, QRgb d) { return ~(s & d); });
    case R2_MASKPEN: return fill([](QRgb s, QRgb d) { return s & d; });
    case R2_NOTXORPEN: return fill([](QRgb s, QRgb d) { return ~(s ^ d); });
    case R2_MERGENOTPEN: return fill([](QRgb s, QRgb d) { return ~s | d; });
    case R2_COPYPEN: return fill([](QRgb s, QRgb) { return s; });
    case R2_MERGEPENNOT: return fill([](QRgb s, QRgb d) { return s | ~d; });
    case R2_MERGEPEN: return fill([](QRgb s, QRgb d) { return s | d; });
    case R2_WHITE: return fill([](QRgb, QRgb) { return QRgb(0xffffffff); });
    default: return false;
    }
}

} // namespace platform::gdi

HBRUSH CreateMonoPatternBrush(const BYTE rows[PATTERNBRUSH_SIZE])
{
    if (rows == nullptr)
        return nullptr;
    LOGBRUSH lb;
    lb.lbStyle = BS_PATTERN;
    lb.lbColor = 0;
    lb.lbHatch = PackPatternRows(rows);
    return CreateBrushIndirect(&lb);
}

HBRUSH CreatePatternBrush(HBITMAP hBitmap)
{
    const BitmapObject* p = FindBitmap(hBitmap);
    if (p == nullptr || p->nBitsPixel != 1 || p->image.width() < PATTERNBRUSH_SIZE ||
        p->image.height() < PATTERNBRUSH_SIZE)
        return nullptr;
    BYTE rows[PATTERNBRUSH_SIZE] = {};
    for (int y = 0; y < PATTERNBRUSH_SIZE; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(p->image.constScanLine(y));
        for (int x = 0; x < PATTERNBRUSH_SIZE; ++x)
            if (qGray(in[x]) >= 128)
                rows[y] |= static_cast<BYTE>(0x80 >> x);
    }
    return CreateMonoPatternBrush(rows);
}

BOOL GetPatternBrushRows(HBRUSH hBrush, BYTE rows[PATTERNBRUSH_SIZE])
{
    const BrushObject* p = FindBrush(hBrush);
    if (p == nullptr || p->lb.lbStyle != BS_PATTERN || rows == nullptr)
        return FALSE;
    UnpackPatternRows(p->lb.lbHatch, rows);
    return TRUE;
}
