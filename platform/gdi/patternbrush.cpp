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
