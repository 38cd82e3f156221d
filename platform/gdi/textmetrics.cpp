/*
 * Measures and draws text with the font selected into a DC, and fills bitmaps from raw bits. Both
 * text calls start from the selected LOGFONT and the DC's mapping: GetTextMetrics divides device
 * measures back into logical units, while DrawCharacterRun turns logical points into device
 * positions and either adds outlines to an open path or paints glyphs. Both fail without a GUI
 * application, whereas CreateIC and SetBitmapBits do not ask for one.
 */
#include "platform/gdi/textmetrics.h"

#include "platform/gdi/dcaccess.h"
#include "platform/gdi/figures.h"
#include "platform/gdi/fontrealize.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>

#include <cmath>
#include <cstring>
#include <strings.h>
#include <vector>

using namespace platform::gdi;

namespace {

// Driver names are compared without regard to case, as the window system does.
constexpr const char* kDisplayDriver = "DISPLAY";

bool HaveWindowSystem()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// A DC without a font object answers with a default LOGFONT.
LOGFONT SelectedLogFont(const DeviceContext* p)
{
    const auto* pFont = p->m_state.font.as<FontObject>();
    return pFont != nullptr ? pFont->lf : LOGFONT();
}

// The scale is device pixels per logical unit and must not be 0: 24 pixels at a scale of 2 give 12
// units.
LONG ToLogical(double device, double scale)
{
    return LONG(std::lround(device / scale));
}

} // namespace

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* ptm)
{
    DeviceContext* p = Impl(hdc);
    if (p == nullptr || ptm == nullptr || !HaveWindowSystem())
        return FALSE;
    const LOGFONT lf = SelectedLogFont(p);
    // A mapping whose y axis points up has a negative scale; without fabs the heights would come
    // out negative.
    const double sx = std::fabs(p->m_state.mapping.ScaleX()), sy = std::fabs(p->m_state.mapping.ScaleY());
    const QFont font = RealizeSelectedFont(p, sx, sy);
    const QFontMetricsF fm(font);
    *ptm = TEXTMETRIC();
    ptm->tmAscent = ToLogical(fm.ascent(), sy);
    ptm->tmDescent = ToLogical(fm.descent(), sy);
    // Added from the rounded parts so that the sum holds exactly: 10.4 and 3.4 give 10 + 3 = 13,
    // where rounding 13.8 would give 14.
    ptm->tmHeight = ptm->tmAscent + ptm->tmDescent;
    // The character height is the em: what the cell holds above it is the internal leading.
    ptm->tmInternalLeading = std::max<LONG>(0, ptm->tmHeight - ToLogical(font.pixelSize(), sy));
    ptm->tmExternalLeading = ToLogical(std::max(0.0, fm.leading()), sy);
    ptm->tmAveCharWidth = ToLogical(fm.averageCharWidth(), sx);
    ptm->tmMaxCharWidth = ToLogical(fm.maxWidth(), sx);
    // From here on the values are those asked for in the LOGFONT, not those of the font Qt found;
    // a weight of 0 is reported as FW_NORMAL.
    ptm->tmWeight = lf.lfWeight > 0 ? lf.lfWeight : FW_NORMAL;
    ptm->tmItalic = lf.lfItalic;
    ptm->tmUnderlined = lf.lfUnderline;
    ptm->tmStruckOut = lf.lfStrikeOut;
    ptm->tmPitchAndFamily = lf.lfPitchAndFamily;
    ptm->tmCharSet = lf.lfCharSet;
    return TRUE;
}

HDC CreateIC(LPCTSTR lpszDriver, LPCTSTR, LPCTSTR, const void*)
{
    if (lpszDriver == nullptr || strcasecmp(lpszDriver, kDisplayDriver) != 0)
        return nullptr;
    // A memory DC on its first one-pixel bitmap measures as the display does; nothing is
    // drawn on it that anyone reads.
    return DeviceContext::Add(std::make_unique<DeviceContext>(DcKind::Memory, nullptr));
}

LONG SetBitmapBits(HBITMAP hbm, DWORD cb, const void* pvBits)
{
    BitmapObject* pBitmap = FindBitmap(hbm);
    if (pBitmap == nullptr || pvBits == nullptr)
        return 0;
    // Drawing that still waits in the DC holding this bitmap must land before the new bits, not
    // over them.
    if (pBitmap->pSelectedInto != nullptr)
        pBitmap->pSelectedInto->EndPainting();
    QImage& image = pBitmap->image;
    const int bits = pBitmap->nBitsPixel == 1 ? 1 : 32;
    // Rows are padded to whole 16-bit words: 17 one-bit pixels take (17 + 15) / 16 = 2 words, 4
    // bytes.
    const int stride = ((image.width() * bits + 15) / 16) * 2;
    const auto* pBytes = static_cast<const BYTE*>(pvBits);
    // Only whole rows are taken: 10 bytes at a stride of 4 set 2 rows and return 8, and later rows
    // keep their pixels. An image without width would otherwise divide by 0.
    const int rows = stride > 0 ? std::min<int>(image.height(), int(cb / DWORD(stride))) : 0;
    for (int y = 0; y < rows; ++y) {
        const BYTE* row = pBytes + size_t(y) * stride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The image holds 32-bit pixels even for a one-bit bitmap. Pixel 10 of a one-bit row
            // is read from byte 1 with mask 0x20; 32-bit pixels come as blue, green, red and an
            // ignored byte.
            if (bits == 1)
                out[x] = (row[x / 8] & (0x80 >> (x % 8))) != 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            else
                out[x] = qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
        }
    }
    return LONG(rows * stride);
}

BOOL DrawCharacterRun(HDC hdc, const POINT* pPoints, const char32_t* pChars, int nCount)
{
    DeviceContext* p = Impl(hdc);
    if (p == nullptr || nCount < 0 || (nCount > 0 && (pPoints == nullptr || pChars == nullptr)))
        return FALSE;
    // An empty run succeeds even without a window system, since no font is needed.
    if (nCount == 0)
        return TRUE;
    if (!HaveWindowSystem())
        return FALSE;
    const LOGFONT lf = SelectedLogFont(p);
    const QRawFont raw = QRawFont::fromFont(RealizeFont(lf, p->m_state.mapping.ScaleX(), p->m_state.mapping.ScaleY()));
    if (!raw.isValid())
        return FALSE;
    // Kept parallel to pChars: a character for which Qt returns no glyph gets index 0, so later
    // glyphs stay matched to their points.
    std::vector<quint32> glyphs(nCount);
    // UCS-4 characters go to Qt as UTF-16, one or two units each; each gives one glyph.
    for (int i = 0; i < nCount; ++i)
        glyphs[i] = raw.glyphIndexesForString(QString::fromUcs4(&pChars[i], 1)).value(0);
    std::vector<QPointF> positions(nCount);
    for (int i = 0; i < nCount; ++i)
        positions[i] = p->ToDevice(pPoints[i].x, pPoints[i].y, R2_COPYPEN);
    // Escapement counts tenths of a degree counterclockwise, while Qt turns clockwise for positive
    // angles: 900 becomes -90, text running upwards.
    const double angle = -lf.lfEscapement / 10.0;

    Figures figures(p);
    // Inside a path bracket the outlines are only recorded, and the return comes before a painter
    // is made, so nothing is painted.
    if (figures.Recording()) {
        for (int i = 0; i < nCount; ++i) {
            QTransform place;
            // The transform applies the later call first: the glyph turns about its own origin and
            // is then moved to its point.
            place.translate(positions[i].x(), positions[i].y());
            place.rotate(angle);
            figures.AddClosed(place.map(raw.pathForGlyph(glyphs[i])));
        }
        return TRUE;
    }
    PaintCall painter(*p, R2_COPYPEN);
    if (!painter)
        return TRUE;
    painter->setPen(p->DeviceColor(p->m_state.crText));
    // Unturned text needs no transform per glyph and goes out in a single call.
    if (angle == 0.0) {
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(QList<quint32>(glyphs.begin(), glyphs.end()));
        run.setPositions(QList<QPointF>(positions.begin(), positions.end()));
        painter->drawGlyphRun(QPointF(0, 0), run);
        return TRUE;
    }
    // Turned characters each turn about their own origin.
    const QTransform base = painter->transform();
    for (int i = 0; i < nCount; ++i) {
        // Starts from base each time, so that moves and turns do not add up from one character to
        // the next.
        QTransform place(base);
        place.translate(positions[i].x(), positions[i].y());
        place.rotate(angle);
        painter->setTransform(place);
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes({glyphs[i]});
        run.setPositions({QPointF(0, 0)});
        painter->drawGlyphRun(QPointF(0, 0), run);
    }
    // The painter may stay open after this call during a drawing pass, and later drawing must not
    // inherit the last character's transform.
    painter->setTransform(base);
    return TRUE;
}
