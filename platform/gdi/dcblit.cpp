#include "platform/gdi/dc.h"

#include "platform/gdi/dcaccess.h"

#include <QPainter>

using namespace platform::gdi;

// ---- Block transfers -----------------------------------------------------------------

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    DeviceContext* p = Impl(this);
    if (p == nullptr)
        return FALSE;
    const QRect rect = DeviceRect(p, x, y, x + nWidth, y + nHeight);
    if (rect.isEmpty())
        return dwRop == PATCOPY || dwRop == PATINVERT || dwRop == DSTINVERT || dwRop == BLACKNESS || dwRop == WHITENESS;
    return p->PatBltDevice(rect, p->m_state.brush.as<BrushObject>(), dwRop);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    DeviceContext* p = Impl(this);
    if (p == nullptr)
        return FALSE;
    QPainter::CompositionMode mode;
    switch (dwRop) {
    case PATCOPY:
    case PATINVERT:
    case DSTINVERT:
    case BLACKNESS:
    case WHITENESS: return PatBlt(x, y, nWidth, nHeight, dwRop);
    case SRCCOPY: mode = QPainter::CompositionMode_Source; break;
    case SRCPAINT: mode = QPainter::RasterOp_SourceOrDestination; break;
    case SRCAND: mode = QPainter::RasterOp_SourceAndDestination; break;
    case SRCINVERT: mode = QPainter::RasterOp_SourceXorDestination; break;
    case SRCERASE: mode = QPainter::RasterOp_SourceAndNotDestination; break;
    case NOTSRCCOPY: mode = QPainter::RasterOp_NotSource; break;
    case NOTSRCERASE: mode = QPainter::RasterOp_NotSourceAndNotDestination; break;
    case MERGEPAINT: mode = QPainter::RasterOp_NotSourceOrDestination; break;
    // --- one-bit glyph blits ---
    case DSTANDNOTSRC: mode = QPainter::RasterOp_NotSourceAndDestination; break;
    default: return FALSE;
    }
    DeviceContext* pSrc = pSrcDC != nullptr ? Impl(pSrcDC->m_hDC) : nullptr;
    // A block transfer reads and writes whole pixels with a painter of its own.
    p->EndPainting();
    if (pSrc != nullptr)
        pSrc->EndPainting();
    QImage* pSrcImage = pSrc != nullptr ? pSrc->Target() : nullptr;
    QImage* pImage = p->Target();
    if (pSrcImage == nullptr)
        return FALSE;
    const QRect dest = DeviceRect(p, x, y, x + nWidth, y + nHeight);
    const QRect source = DeviceRect(pSrc, xSrc, ySrc, xSrc + nWidth, ySrc + nHeight);
    const QRegion visible = p->Visible() & dest;
    if ((pImage == nullptr && !p->IsPrinter()) || dest.isEmpty() || source.isEmpty() || visible.isEmpty())
        return TRUE;
    // Paper keeps no pixels to combine with: only a copy is drawn there.
    if (p->IsPrinter() && mode != QPainter::CompositionMode_Source) {
        p->m_bPixelOpRefused = true;
        return TRUE;
    }
    // Only the part of the source that exists is read, and its place in the destination
    // scaled when the two sizes differ. A copy: the source may be the destination itself.
    const QRect part = source & pSrcImage->rect();
    if (part.isEmpty())
        return TRUE;
    const double sx = double(dest.width()) / source.width(), sy = double(dest.height()) / source.height();
    const QRectF target(dest.left() + (part.left() - source.left()) * sx, dest.top() + (part.top() - source.top()) * sy,
                        part.width() * sx, part.height() * sy);
    QImage piece = pSrcImage->copy(part);
    const bool bSrcMono = pSrc->IsMonochrome(), bDestMono = p->IsMonochrome();
    if (bSrcMono != bDestMono) {
        // Monochrome to colour: black takes the text colour, white the background colour.
        // Colour to monochrome: the source's background colour becomes white, the rest black.
        const QRgb fg = p->DeviceColor(p->m_state.crText).rgb(), bg = p->DeviceColor(p->m_state.crBk).rgb();
        const QRgb srcBk = 0xFF000000 | qRgb(GetRValue(pSrc->m_state.crBk), GetGValue(pSrc->m_state.crBk),
                                             GetBValue(pSrc->m_state.crBk));
        for (int row = 0; row < piece.height(); ++row) {
            QRgb* line = reinterpret_cast<QRgb*>(piece.scanLine(row));
            for (int col = 0; col < piece.width(); ++col) {
                const QRgb px = line[col] | 0xFF000000;
                if (bSrcMono)
                    line[col] = (px & 0x00FFFFFF) != 0 ? bg : fg;
                else
                    line[col] = px == srcBk ? 0xFFFFFFFF : 0xFF000000;
            }
        }
    }
    if (p->IsPrinter()) {
        PaintCall painter(*p, visible);
        if (painter)
            painter->drawImage(target, piece);
        return TRUE;
    }
    QPainter painter;
    if (!painter.begin(pImage))
        return FALSE;
    painter.setClipRegion(visible);
    painter.setCompositionMode(mode);
    painter.drawImage(target, piece);
    return TRUE;
}
