/*
 * Expands a one-bit picture into a 32-bit image and turns a raster operation into the painter mode
 * that draws it. The header is checked before the table or the bits are read, but no buffer length
 * is passed in: the caller must supply whole padded rows for the full height.
 */
#include "platform/gdi/monodib.h"

#include <cstdlib>

namespace platform::gdi {

namespace {

constexpr DWORD kMonoDibColours = 2;

QRgb TableColour(const BITMAPINFO* lpbmi, int nIndex)
{
    // The table follows the header and may be longer than the structure declares.
    const BYTE* pTable = reinterpret_cast<const BYTE*>(lpbmi) + lpbmi->bmiHeader.biSize;
    // An entry is four bytes: blue, green, red and one that is not read. qRgb makes the colour
    // opaque.
    const BYTE* q = pTable + 4 * nIndex;
    return qRgb(q[2], q[1], q[0]);
}

} // namespace

QImage MonoDibImage(const void* lpBits, const BITMAPINFO* lpbmi)
{
    if (lpBits == nullptr || lpbmi == nullptr)
        return QImage();
    const BITMAPINFOHEADER& h = lpbmi->bmiHeader;
    if (h.biBitCount != kMonoDibBitCount || h.biCompression != BI_RGB || h.biWidth <= 0 || h.biHeight == 0 ||
        h.biSize < sizeof(BITMAPINFOHEADER) || (h.biClrUsed != 0 && h.biClrUsed != kMonoDibColours))
        return QImage();
    const int nWidth = h.biWidth, nHeight = std::abs(h.biHeight);
    // Rows are padded to whole 32-bit units: a width of 33 gives 64 / 32 * 4 = 8 bytes. The
    // qsizetype also keeps the row offset below out of int arithmetic.
    const qsizetype nStride = (qsizetype(nWidth) + 31) / 32 * 4;
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const QRgb colours[2] = {TableColour(lpbmi, 0), TableColour(lpbmi, 1)};
    const BYTE* pBits = static_cast<const BYTE*>(lpBits);
    for (int y = 0; y < nHeight; ++y) {
        // A positive height means the bottom row is stored first, so with 10 rows y = 0 reads row
        // 9.
        const int nRow = h.biHeight > 0 ? nHeight - 1 - y : y;
        const BYTE* pSrc = pBits + nStride * nRow;
        QRgb* pOut = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Pixel 10, for example, is in byte 1, shifted right by 7 - 2 = 5.
        for (int x = 0; x < nWidth; ++x)
            pOut[x] = colours[(pSrc[x / 8] >> (7 - x % 8)) & 1];
    }
    return image;
}

bool DibCompositionMode(DWORD dwRop, QPainter::CompositionMode* pMode)
{
    switch (dwRop) {
    case SRCCOPY: *pMode = QPainter::CompositionMode_Source; return true;
    case SRCAND: *pMode = QPainter::RasterOp_SourceAndDestination; return true;
    case SRCPAINT: *pMode = QPainter::RasterOp_SourceOrDestination; return true;
    // The mode is left unset here, so the caller must test the result before using it.
    default: return false;
    }
}

} // namespace platform::gdi
