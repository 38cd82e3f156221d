/*
 * Draws and measures text with Qt. A LOGFONT becomes a QFont sized in device pixels, and the
 * selected font object keeps the last one made, so drawing and measuring share it. TextOut places
 * the text by a transform about the reference point, then paints it or records its outline as a
 * figure; GetTextExtent divides the pixel measures back into logical units.
 */
#include "platform/gdi/dc.h"

#include "platform/gdi/dcaccess.h"
#include "platform/gdi/figures.h"
#include "platform/gdi/fontrealize.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace platform::gdi;

namespace {

// False before any application object exists, and also under a plain QCoreApplication, which fails
// the cast.
bool HaveGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

// The Qt font of a LOGFONT drawn at the given device pixels per logical unit.
QFont platform::gdi::RealizeFont(const LOGFONT& lf, double scaleX, double scaleY)
{
    QFont font;
    // The bounded length keeps a name that fills the whole array, with no terminator, from being
    // read past its end.
    const QString face = QString::fromUtf8(lf.lfFaceName, static_cast<int>(strnlen(lf.lfFaceName, LF_FACESIZE)));
    if (!face.isEmpty())
        font.setFamily(face);
    switch (lf.lfPitchAndFamily & 0xF0) {
    case FF_ROMAN: font.setStyleHint(QFont::Serif); break;
    case FF_SWISS: font.setStyleHint(QFont::SansSerif); break;
    case FF_MODERN: font.setStyleHint(QFont::TypeWriter); break;
    default: break;
    }
    // Pixel sizes are kept to what a font engine can render.
    auto pixels = [](double size) { return static_cast<int>(std::lround(std::clamp(size, 1.0, 32767.0))); };
    // The sign only selects cell or character height, so it is dropped here: -12 at a scale of 2
    // gives 24 pixels. Zero gives 16 pixels at any scale.
    const double height = lf.lfHeight == 0 ? 16.0 : std::fabs(double(lf.lfHeight)) * std::fabs(scaleY);
    font.setPixelSize(pixels(height));
    if (lf.lfHeight > 0) {
        // A positive height is the whole cell; the character height is what is left.
        const QFontMetricsF fm(font);
        // For a height of 20 whose font measures 25 from ascent to descent, the size becomes 20 *
        // 20 / 25 = 16.
        const double cell = fm.ascent() + fm.descent();
        if (cell > 0)
            font.setPixelSize(pixels(height * font.pixelSize() / cell));
    }
    if (lf.lfWeight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp<LONG>(lf.lfWeight, 1, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    if (lf.lfQuality == NONANTIALIASED_QUALITY)
        font.setStyleStrategy(QFont::NoAntialias);
    if (lf.lfWidth != 0) {
        // Measured after weight and slant are set, since they can change the widths, and before
        // any stretch, so the ratio is to the natural width. A wanted 12 against an average of 10
        // gives a stretch of 120 percent.
        const double average = QFontMetricsF(font).averageCharWidth();
        if (average > 0) {
            const double wanted = std::fabs(double(lf.lfWidth)) * std::fabs(scaleX);
            font.setStretch(static_cast<int>(std::lround(std::clamp(100.0 * wanted / average, 1.0, 4000.0))));
        }
    }
    return font;
}

QFont platform::gdi::RealizeSelectedFont(const DeviceContext* p, double scaleX, double scaleY)
{
    auto* pFont = p->m_state.font.as<FontObject>();
    if (pFont == nullptr)
        return RealizeFont(LOGFONT(), scaleX, scaleY);
    // One realization is kept per font object, for one pair of scales. A change to lf alone is not
    // noticed here; bRealized has to be cleared for it to take effect.
    if (!pFont->bRealized || pFont->realizedScaleX != scaleX || pFont->realizedScaleY != scaleY) {
        pFont->realized = RealizeFont(pFont->lf, scaleX, scaleY);
        pFont->realizedScaleX = scaleX;
        pFont->realizedScaleY = scaleY;
        pFont->bRealized = true;
    }
    return pFont->realized;
}

// ---- Text ----------------------------------------------------------------------------

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    DeviceContext* p = Impl(this);
    if (p == nullptr || nCount < 0 || (lpszString == nullptr && nCount > 0))
        return FALSE;
    if (nCount == 0)
        return TRUE;
    // Fonts need the application object of the window system.
    if (!HaveGuiApplication())
        return FALSE;
    const auto* pFont = p->m_state.font.as<FontObject>();
    const LOGFONT lf = pFont != nullptr ? pFont->lf : LOGFONT();
    const QFont font = RealizeSelectedFont(p, p->m_state.mapping.ScaleX(), p->m_state.mapping.ScaleY());
    // nCount counts UTF-8 bytes, not characters.
    const QString text = QString::fromUtf8(lpszString, nCount);
    const QFontMetricsF fm(font);
    const UINT align = p->m_state.nTextAlign;
    const bool bUpdateCP = (align & TA_UPDATECP) != 0;
    // The advance places centred and right-aligned text, fills an opaque background and moves
    // the current position; text set from its left end needs none of that.
    const bool bNeedsWidth = (align & (TA_CENTER | TA_RIGHT)) != 0 || bUpdateCP || p->m_state.nBkMode == OPAQUE;
    const double width = bNeedsWidth ? fm.horizontalAdvance(text) : 0.0;
    const CPoint ref = bUpdateCP ? p->m_state.ptCurrent : CPoint(x, y);
    // R2_COPYPEN matches the painter below, so the origin is rounded to whole pixels exactly when
    // the text is drawn unsmoothed.
    const QPointF origin = p->ToDevice(ref.x, ref.y, R2_COPYPEN);

    // Offsets from the reference point to the left end of the baseline.
    double dx = 0;
    // TA_CENTER contains the TA_RIGHT bit, as TA_BASELINE contains TA_BOTTOM, so the full masks
    // are compared first.
    if ((align & TA_CENTER) == TA_CENTER)
        dx = -width / 2;
    else if (align & TA_RIGHT)
        dx = -width;
    double dy = fm.ascent();
    if ((align & TA_BASELINE) == TA_BASELINE)
        dy = 0;
    else if (align & TA_BOTTOM)
        dy = -fm.descent();
    // Points are rotated first and moved second, which turns the text about the reference point.
    // Escapement is in tenths of a degree counterclockwise, while Qt turns clockwise on a downward
    // y axis: 900 becomes -90 and the text runs upwards.
    QTransform place;
    place.translate(origin.x(), origin.y());
    place.rotate(-lf.lfEscapement / 10.0);

    Figures figures(p);
    if (figures.Recording()) {
        QPainterPath outline;
        outline.addText(QPointF(dx, dy), font, text);
        figures.AddClosed(place.map(outline));
    } else {
        // Text is drawn in its colours whatever the raster operation.
        if (PaintCall painter(*p, R2_COPYPEN); painter) {
            painter->setTransform(place);
            if (p->m_state.nBkMode == OPAQUE)
                painter->fillRect(QRectF(dx, dy - fm.ascent(), width, fm.ascent() + fm.descent()),
                                  p->DeviceColor(p->m_state.crBk));
            painter->setFont(font);
            painter->setPen(p->DeviceColor(p->m_state.crText));
            painter->drawText(QPointF(dx, dy), text);
        }
    }
    if (bUpdateCP) {
        const QPointF end = place.map(QPointF(dx + width, 0));
        // Both ends are taken at height 0, not dy, so the position stays on the reference line and
        // the next text with the same alignment continues this one.
        const QPointF start = place.map(QPointF(dx, 0));
        // Right-aligned text grows leftwards, so the position moves to its left end.
        const bool bForward = (align & TA_CENTER) != TA_RIGHT;
        double lx, ly;
        p->m_state.mapping.ToLogical(bForward ? end.x() : start.x(), bForward ? end.y() : start.y(), lx, ly);
        p->m_state.ptCurrent = CPoint(RoundToInt(lx), RoundToInt(ly));
    }
    return TRUE;
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    DeviceContext* p = Impl(this);
    if (p == nullptr || nCount < 0 || (lpszString == nullptr && nCount > 0) || !HaveGuiApplication())
        return CSize();
    // Magnitudes keep the extent positive when an axis is flipped. Escapement is not applied: the
    // width runs along the baseline.
    const double sx = std::fabs(p->m_state.mapping.ScaleX()), sy = std::fabs(p->m_state.mapping.ScaleY());
    const QFontMetricsF fm(RealizeSelectedFont(p, sx, sy));
    const double width = fm.horizontalAdvance(QString::fromUtf8(lpszString, nCount));
    return CSize(RoundToInt(width / sx), RoundToInt((fm.ascent() + fm.descent()) / sy));
}
