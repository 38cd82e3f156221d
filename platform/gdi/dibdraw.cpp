#include "platform/gdi/dibdraw.h"

#include "platform/gdi/dcaccess.h"
#include "platform/gdi/monodib.h"

#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace platform::gdi;

namespace {

constexpr int kDibBitCount = 24;
// Four bytes a pixel: blue, green, red and a byte that is not read.
constexpr int kDibQuadBitCount = 32;

// nCount pixels of a row, blue green red, as opaque RGB32. Each pixel but the last is read as
// four bytes, the fourth the next pixel's, and that byte replaced by the opaque alpha.
void BgrToRgb32(const BYTE* pSrc, QRgb* pOut, int nCount)
{
    constexpr std::uint32_t kColourBits = 0x00FFFFFFu;
    constexpr std::uint32_t kOpaque = 0xFF000000u;
    int x = 0;
    for (; x + 1 < nCount; ++x) {
        std::uint32_t v;
        std::memcpy(&v, pSrc + 3 * x, sizeof(v));
        pOut[x] = (qFromLittleEndian(v) & kColourBits) | kOpaque;
    }
    if (x < nCount)
        pOut[x] = qRgb(pSrc[3 * x + 2], pSrc[3 * x + 1], pSrc[3 * x]);
}

// nCount pixels of a row, blue green red and a byte not read, as opaque RGB32: on a
// little-endian word the three colour bytes already lie where RGB32 has them.
void BgrxToRgb32(const BYTE* pSrc, QRgb* pOut, int nCount)
{
    constexpr std::uint32_t kOpaque = 0xFF000000u;
    for (int x = 0; x < nCount; ++x) {
        std::uint32_t v;
        std::memcpy(&v, pSrc + 4 * x, sizeof(v));
        pOut[x] = qFromLittleEndian(v) | kOpaque;
    }
}

bool IsColourDibBitCount(int nBitCount)
{
    return nBitCount == kDibBitCount || nBitCount == kDibQuadBitCount;
}

qsizetype DibStride(int nWidth, int nBitCount)
{
    return (qsizetype(nWidth) * nBitCount + 31) / 32 * 4;
}

// One row of a colour picture from pixel nFirst on, as opaque RGB32.
void DibRowToRgb32(const BYTE* pRow, int nBitCount, int nFirst, QRgb* pOut, int nCount)
{
    if (nBitCount == kDibQuadBitCount)
        BgrxToRgb32(pRow + qsizetype(nFirst) * 4, pOut, nCount);
    else
        BgrToRgb32(pRow + qsizetype(nFirst) * 3, pOut, nCount);
}

// The picture's rows as an image, top row first; null image for data this layer does not draw.
QImage DibImage(const void* lpBits, const BITMAPINFO* lpbmi)
{
    if (lpBits == nullptr || lpbmi == nullptr)
        return QImage();
    const BITMAPINFOHEADER& h = lpbmi->bmiHeader;
    if (h.biBitCount == kMonoDibBitCount)
        return MonoDibImage(lpBits, lpbmi);
    if (!IsColourDibBitCount(h.biBitCount) || h.biCompression != BI_RGB || h.biWidth <= 0 || h.biHeight == 0)
        return QImage();
    const int nWidth = h.biWidth, nHeight = std::abs(h.biHeight);
    const qsizetype nStride = DibStride(nWidth, h.biBitCount);
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const BYTE* pBits = static_cast<const BYTE*>(lpBits);
    for (int y = 0; y < nHeight; ++y) {
        const int nRow = h.biHeight > 0 ? nHeight - 1 - y : y;
        DibRowToRgb32(pBits + nStride * nRow, h.biBitCount, 0, reinterpret_cast<QRgb*>(image.scanLine(y)), nWidth);
    }
    return image;
}

// A picture on a printer DC's page, as a picture of the page description: only copying is
// possible on paper (anything else is noted for the caller).
bool DrawOnPaper(DeviceContext* p, const QImage& piece, const QRect& dest, const QRegion& visible,
                 QPainter::CompositionMode mode)
{
    if (mode != QPainter::CompositionMode_Source && mode != QPainter::CompositionMode_SourceOver) {
        p->m_bPixelOpRefused = true;
        return true;
    }
    QPainter* pPainter = p->PainterOnTarget(&visible, QPainter::RenderHints());
    if (pPainter == nullptr)
        return false;
    pPainter->drawImage(QRectF(dest), piece);
    p->EndCall();
    return true;
}

// Draws the part of the image (top-row-first coordinates) onto the device rectangle from a
// to b (device points, either order), mirrored where b lies left of or above a, combined with
// the destination as mode says.
bool DrawDevice(DeviceContext* p, const QImage& image, const QRect& source, QPoint a, QPoint b,
                QPainter::CompositionMode mode)
{
    p->EndPainting();
    QImage* pTarget = p->Target();
    if (pTarget == nullptr && !p->IsPrinter())
        return false;
    const QRect dest = QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                             QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
    const QRegion visible = p->Visible() & dest;
    if (dest.isEmpty() || visible.isEmpty())
        return true;
    QImage piece = image.copy(source).mirrored(b.x() < a.x(), b.y() < a.y());
    if (p->IsPrinter())
        return DrawOnPaper(p, piece, dest, visible, mode);
    QPainter painter;
    if (!painter.begin(pTarget))
        return false;
    painter.setClipRegion(visible);
    painter.setCompositionMode(mode);
    painter.drawImage(dest, piece);
    return true;
}

// Whether every pixel of the rectangle may be drawn. (QRegion::contains(QRect) answers whether
// the two overlap, which would let a row that runs out of the clip be copied whole.)
bool CoversRect(const QRegion& visible, const QRect& rect)
{
    if (visible.rectCount() == 1)
        return visible.boundingRect().contains(rect);
    return QRegion(rect).subtracted(visible).isEmpty();
}

// A 1:1 copy of picture rows into a colour target where all of them may be drawn: straight
// into its pixels, without a painter (a picture drawn a row at a time makes one call a row).
bool CopyRowsDirect(DeviceContext* p, const BYTE* pBits, const BITMAPINFOHEADER& h, const QRect& source, QPoint at)
{
    QImage* pTarget = p->Target();
    if (pTarget == nullptr || p->IsMonochrome() ||
        (pTarget->format() != QImage::Format_RGB32 && pTarget->format() != QImage::Format_ARGB32))
        return false;
    const QRect dest(at, source.size());
    if (!CoversRect(p->Visible(), dest))
        return false;
    p->EndPainting();
    const int nHeight = std::abs(h.biHeight);
    const qsizetype nStride = DibStride(h.biWidth, h.biBitCount);
    // The target's rows are found from its first: asking the image for each row checks every
    // time whether its pixels are shared, which costs as much as a button's short rows.
    uchar* const pFirstRow = pTarget->bits();
    const qsizetype nTargetStride = pTarget->bytesPerLine();
    for (int y = 0; y < source.height(); ++y) {
        const int nImageRow = source.top() + y;
        const int nRow = h.biHeight > 0 ? nHeight - 1 - nImageRow : nImageRow;
        auto* pOut = reinterpret_cast<QRgb*>(pFirstRow + nTargetStride * (dest.top() + y)) + dest.left();
        DibRowToRgb32(pBits + nStride * nRow, h.biBitCount, source.left(), pOut, source.width());
    }
    return true;
}

} // namespace

int SetStretchBltMode(HDC hdc, int nMode)
{
    if (nMode < BLACKONWHITE || nMode > HALFTONE)
        return 0;
    return ExchangeState(hdc, &DcState::nStretchMode, nMode, 0);
}

int GetStretchBltMode(HDC hdc)
{
    return ReadState(hdc, &DcState::nStretchMode, 0);
}

int StretchDIBits(HDC hdc, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc, int nSrcWidth,
                  int nSrcHeight, const void* lpBits, const BITMAPINFO* lpbmi, UINT /*iUsage*/, DWORD dwRop)
{
    DeviceContext* p = Impl(hdc);
    QPainter::CompositionMode mode;
    if (p == nullptr || !DibCompositionMode(dwRop, &mode) || nSrcWidth == 0 || nSrcHeight == 0)
        return 0;
    const QImage image = DibImage(lpBits, lpbmi);
    if (image.isNull())
        return 0;
    // Source y counts from the bottom row; the image runs top row first.
    int x0 = xSrc, x1 = xSrc + nSrcWidth, y0 = ySrc, y1 = ySrc + nSrcHeight;
    bool bFlipX = false, bFlipY = false;
    if (x1 < x0) {
        std::swap(x0, x1);
        bFlipX = true;
    }
    if (y1 < y0) {
        std::swap(y0, y1);
        bFlipY = true;
    }
    const QRect source(x0, image.height() - y1, x1 - x0, y1 - y0);
    if (!image.rect().contains(source))
        return 0;
    const POINT a = p->m_state.mapping.LPtoDP(POINT{xDest, yDest});
    const POINT b = p->m_state.mapping.LPtoDP(POINT{xDest + nDestWidth, yDest + nDestHeight});
    QPoint qa(a.x, a.y), qb(b.x, b.y);
    if (bFlipX)
        std::swap(qa.rx(), qb.rx());
    if (bFlipY)
        std::swap(qa.ry(), qb.ry());
    return DrawDevice(p, image, source, qa, qb, mode) ? std::abs(nSrcHeight) : 0;
}

int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD dwWidth, DWORD dwHeight, int xSrc, int ySrc,
                      UINT uStartScan, UINT cScanLines, const void* lpBits, const BITMAPINFO* lpbmi, UINT /*uUsage*/)
{
    DeviceContext* p = Impl(hdc);
    if (p == nullptr || dwWidth == 0 || dwHeight == 0 || cScanLines == 0)
        return 0;
    if (lpBits == nullptr || lpbmi == nullptr || !IsColourDibBitCount(lpbmi->bmiHeader.biBitCount) ||
        lpbmi->bmiHeader.biCompression != BI_RGB || lpbmi->bmiHeader.biWidth <= 0 || lpbmi->bmiHeader.biHeight == 0)
        return 0;
    const QRect picture(0, 0, lpbmi->bmiHeader.biWidth, std::abs(lpbmi->bmiHeader.biHeight));
    // The rows given are uStartScan .. uStartScan + cScanLines - 1 from the bottom.
    const int nBottom = int(uStartScan), nTop = int(uStartScan + cScanLines);
    const int y0 = std::max(ySrc, nBottom), y1 = std::min(ySrc + int(dwHeight), nTop);
    if (y1 <= y0)
        return 0;
    const QRect source(xSrc, picture.height() - (y1 - nBottom), int(dwWidth), y1 - y0);
    if (!picture.contains(source))
        return 0;
    const POINT a = p->m_state.mapping.LPtoDP(POINT{xDest, yDest});
    const QPoint qa(a.x, a.y + (ySrc + int(dwHeight) - y1));
    if (CopyRowsDirect(p, static_cast<const BYTE*>(lpBits), lpbmi->bmiHeader, source, qa))
        return y1 - y0;
    const QImage image = DibImage(lpBits, lpbmi);
    if (image.isNull())
        return 0;
    return DrawDevice(p, image, source, qa, qa + QPoint(source.width(), source.height()),
                      QPainter::CompositionMode_Source)
               ? y1 - y0
               : 0;
}
