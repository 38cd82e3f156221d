#include "platform/gdi/patternbrush.h"

#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/devicecontext.h"
#include "platform/gdi/figures.h"
#include "platform/gdi/objecttable.h"
#include "platform/gdi/patterntile.h"

#include <QImage>
#include <QPainterPath>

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
constexpr QRgb kAllBits = 0xffffffff;

// What one pass does to a pixel, bit by bit: d becomes (d & keep) ^ flip.
struct BitFold {
    QRgb keep = kAllBits;
    QRgb flip = 0;
};

// A raster operation's code less one is its truth table: bit (2·pen + destination) is the
// result for that pen bit and destination bit.
bool FoldOf(int nRop2, QRgb pen, BitFold& fold)
{
    if (nRop2 < R2_BLACK || nRop2 > R2_WHITE)
        return false;
    const int table = nRop2 - R2_BLACK;
    auto all = [table](int entry) { return (table >> entry & 1) != 0 ? kAllBits : QRgb(0); };
    // With the destination bit clear, and set.
    const QRgb clear = (pen & all(2)) | (~pen & all(0));
    const QRgb set = (pen & all(3)) | (~pen & all(1));
    // Then the pixel is made opaque again.
    fold.keep = (clear ^ set) & ~kOpaque;
    fold.flip = (clear & ~kOpaque) | kOpaque;
    return true;
}

// One pass after the folded ones.
BitFold Then(const BitFold& first, const BitFold& next)
{
    return BitFold{first.keep & next.keep, (first.flip & next.keep) ^ next.flip};
}

// The folds of every row and column of the pattern; false when an operation is unknown. A
// pass folds one way where the pattern's bit is clear (the text colour) and another where it
// is set (the background colour).
bool FoldPasses(const LOGBRUSH& lb, const PatternPass* pPasses, int nPasses,
                BitFold folds[PATTERNBRUSH_SIZE][PATTERNBRUSH_SIZE])
{
    BitFold clear, set;
    for (int i = 0; i < nPasses; ++i) {
        BitFold onText, onBk;
        if (!FoldOf(pPasses[i].nRop2, pPasses[i].text, onText) || !FoldOf(pPasses[i].nRop2, pPasses[i].bk, onBk))
            return false;
        clear = i == 0 ? onText : Then(clear, onText);
        set = i == 0 ? onBk : Then(set, onBk);
    }
    BYTE rows[PATTERNBRUSH_SIZE];
    UnpackPatternRows(lb.lbHatch, rows);
    for (int y = 0; y < PATTERNBRUSH_SIZE; ++y)
        for (int x = 0; x < PATTERNBRUSH_SIZE; ++x)
            folds[y][x] = (rows[y] & (0x80 >> x)) != 0 ? set : clear;
    return true;
}

} // namespace

bool PatternPassesTile(const LOGBRUSH& lb, const PatternPass* pPasses, int nPasses, QImage& tile)
{
    BitFold folds[PATTERNBRUSH_SIZE][PATTERNBRUSH_SIZE];
    if (!FoldPasses(lb, pPasses, nPasses, folds))
        return false;
    tile = QImage(PATTERNBRUSH_SIZE, PATTERNBRUSH_SIZE, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < PATTERNBRUSH_SIZE; ++y) {
        auto* out = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < PATTERNBRUSH_SIZE; ++x) {
            const BitFold& f = folds[y][x];
            // A pixel kept as it is is clear in the tile, one replaced is opaque; a pass that
            // mixes with what is there cannot be a tile laid over it.
            if (f.keep == 0)
                out[x] = f.flip;
            else if (f.keep == ~kOpaque && f.flip == kOpaque)
                out[x] = 0;
            else
                return false;
        }
    }
    return true;
}

bool FillPatternRect(QImage& image, const QRect& rect, const LOGBRUSH& lb, const PatternPass* pPasses, int nPasses)
{
    BitFold folds[PATTERNBRUSH_SIZE][PATTERNBRUSH_SIZE];
    if (!FoldPasses(lb, pPasses, nPasses, folds))
        return false;
    const int n = rect.width();
    for (int y = rect.top(); y <= rect.bottom() && n > 0; ++y) {
        // The row's folds from the rectangle's first column on, so that whole groups of eight
        // pixels take them in order (a loop the compiler widens).
        QRgb keep[PATTERNBRUSH_SIZE], flip[PATTERNBRUSH_SIZE];
        const BitFold* row = folds[y & (PATTERNBRUSH_SIZE - 1)];
        for (int k = 0; k < PATTERNBRUSH_SIZE; ++k) {
            const BitFold& f = row[(rect.left() + k) & (PATTERNBRUSH_SIZE - 1)];
            keep[k] = f.keep;
            flip[k] = f.flip;
        }
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y)) + rect.left();
        int i = 0;
        for (; i + PATTERNBRUSH_SIZE <= n; i += PATTERNBRUSH_SIZE)
            for (int k = 0; k < PATTERNBRUSH_SIZE; ++k)
                out[i + k] = (out[i + k] & keep[k]) ^ flip[k];
        for (int k = 0; i < n; ++i, ++k)
            out[i] = (out[i] & keep[k]) ^ flip[k];
    }
    return true;
}

bool FillPatternRect(QImage& image, const QRect& rect, const LOGBRUSH& lb, QRgb text, QRgb bk, int nRop2)
{
    const PatternPass pass{text, bk, nRop2};
    return FillPatternRect(image, rect, lb, &pass, 1);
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

namespace {

// The passes as one walk over a pattern box, where the DC allows it.
bool FillPatternPassesAtOnce(DeviceContext& dc, const POINT* lpPoints, int nCount, const PATTERNPASS* pPasses,
                             int nPasses)
{
    const auto* pBrush = dc.m_state.brush.as<BrushObject>();
    if (pBrush == nullptr || pBrush->lb.lbStyle != BS_PATTERN || dc.m_pathState == DeviceContext::PathState::Open)
        return false;
    // The corners as an unsmoothed fill rounds them (a smoothed pass is refused); a box has
    // four, or five with the first again.
    constexpr int kMostBoxPoints = 5;
    if (nCount > kMostBoxPoints)
        return false;
    QPointF corners[kMostBoxPoints];
    for (int i = 0; i < nCount; ++i)
        corners[i] = dc.ToDevice(lpPoints[i], pPasses[0].nRop2);
    return dc.FillPatternBox(corners, nCount, pBrush->lb, pPasses, nPasses);
}

// The passes as one tile laid over the polygon by the painter, where they allow it.
bool LayPatternPassesAtOnce(DeviceContext& dc, const POINT* lpPoints, int nCount, const PATTERNPASS* pPasses,
                            int nPasses)
{
    const auto* pBrush = dc.m_state.brush.as<BrushObject>();
    if (pBrush == nullptr || pBrush->lb.lbStyle != BS_PATTERN || dc.m_pathState == DeviceContext::PathState::Open)
        return false;
    // The figure as Polygon makes it, unsmoothed.
    QPainterPath figure;
    figure.moveTo(dc.ToDevice(lpPoints[0], pPasses[0].nRop2));
    for (int i = 1; i < nCount; ++i)
        figure.lineTo(dc.ToDevice(lpPoints[i], pPasses[0].nRop2));
    figure.closeSubpath();
    figure.setFillRule(FillRuleOf(dc.m_state.nPolyFillMode));
    return dc.LayPatternPasses(figure, pBrush->lb, pPasses, nPasses);
}

} // namespace

BOOL PolygonPatternPasses(HDC hdc, const POINT* lpPoints, int nCount, const PATTERNPASS* pPasses, int nPasses)
{
    DeviceContext* p = DeviceContext::Find(hdc);
    CDC* pDC = CDC::FromHandle(hdc);
    if (p == nullptr || pDC == nullptr || lpPoints == nullptr || nCount < 2 || pPasses == nullptr || nPasses < 1)
        return FALSE;
    if (FillPatternPassesAtOnce(*p, lpPoints, nCount, pPasses, nPasses) ||
        LayPatternPassesAtOnce(*p, lpPoints, nCount, pPasses, nPasses))
        return TRUE;
    const COLORREF oldText = pDC->GetTextColor(), oldBk = pDC->GetBkColor();
    const int nOldRop = pDC->GetROP2();
    CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
    for (int i = 0; i < nPasses; ++i) {
        pDC->SetTextColor(pPasses[i].crText);
        pDC->SetBkColor(pPasses[i].crBk);
        pDC->SetROP2(pPasses[i].nRop2);
        pDC->Polygon(lpPoints, nCount);
    }
    if (pOldPen != nullptr)
        pDC->SelectObject(pOldPen);
    pDC->SetROP2(nOldRop);
    pDC->SetTextColor(oldText);
    pDC->SetBkColor(oldBk);
    return TRUE;
}
