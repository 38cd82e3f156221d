// The one-bit glyph read: the bitmap against Qt's fill of the same font file's glyph path, its
// metrics, the buffer it is told, and the DC's mapping.
#include "outside/quillan2/glyphraster.h"
#include "outside/quillan2/systemfonts.h"
#include "platform/gdi/font.h"
#include "tests/textengine/effectcanvas.h"

#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kRasterEm = 60;

struct FontedCanvas {
    EffectCanvas canvas{8, 8};
    CFont font;
    explicit FontedCanvas(int nHeight = -kRasterEm)
    {
        LOGFONT lf;
        // A negative height asks GDI for the em height instead of the cell height, which makes it
        // comparable with the pixel size given to QRawFont.
        lf.lfHeight = nHeight;
        std::strcpy(lf.lfFaceName, "Liberation Sans");
        font.CreateFontIndirect(&lf);
        canvas.dc.SelectObject(&font);
    }
};

struct GlyphRead {
    GLYPHMETRICS gm;
    std::vector<BYTE> bits;
};

GlyphRead ReadGlyph(CDC& dc, WORD code)
{
    GlyphRead r;
    // The first call has no buffer and returns the bytes needed; the second fills a buffer of just
    // that size. A glyph without ink needs none, so the second call is skipped.
    const DWORD need = TarvoGetGlyphOutline(dc, code, GGO_BITMAP, &r.gm, nullptr, 0, nullptr);
    EXPECT_NE(need, GDI_ERROR);
    r.bits.resize(need);
    if (need > 0) {
        EXPECT_EQ(TarvoGetGlyphOutline(dc, code, GGO_BITMAP, &r.gm, nullptr, need, r.bits.data()), need);
    }
    return r;
}

TEST(GlyphRaster, TheBitmapIsTheFontsGlyphFilledAtPixelCentres)
{
    FontedCanvas f;
    SYSTEMFONT file;
    ASSERT_TRUE(FindSystemFont("Liberation Sans", file));
    const QRawFont raw(QString::fromUtf8(file.strFile.c_str()), kRasterEm);
    for (char ch : {'g', 'Q', '&'}) {
        SCOPED_TRACE(ch);
        const GlyphRead r = ReadGlyph(f.canvas.dc, WORD(ch));
        // Rows are padded to whole bytes here, unlike the DWORD-aligned rows of GDI's own
        // GetGlyphOutline; the size check below holds the bitmap to that.
        const int w = int(r.gm.gmBlackBoxX), h = int(r.gm.gmBlackBoxY), rb = (w + 7) / 8;
        ASSERT_GT(w, 10);
        EXPECT_EQ(r.bits.size(), size_t(rb * h));
        // Qt's fill of the same path, pen at (40, 100), unsmoothed.
        QImage oracle = BlankImage(200, 160);
        {
            QPainter painter(&oracle);
            const quint32 glyph = raw.glyphIndexesForString(QString(QChar(ch))).value(0);
            painter.fillPath(raw.pathForGlyph(glyph).translated(40, 100), Qt::black);
        }
        QImage ours = BlankImage(200, 160);
        // The glyph origin is measured from the pen with y upwards, while image rows run
        // downwards, hence the minus sign for the top.
        const int left = 40 + r.gm.gmptGlyphOrigin.x, top = 100 - r.gm.gmptGlyphOrigin.y;
        int both = 0, either = 0;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 200; ++x) {
                const int bx = x - left, by = y - top;
                // The box is tested before the bits are indexed, and pixels outside it count as
                // clear.
                const bool a = bx >= 0 && by >= 0 && bx < w && by < h && (r.bits[size_t(by * rb + bx / 8)] & (0x80 >> (bx % 8)));
                const bool b = qGray(oracle.pixel(x, y)) < 128;
                both += a && b;
                either += a || b;
            }
        // Shared ink over combined ink: with 1000 pixels inked by either, at most 50 may differ.
        EXPECT_GE(double(both) / either, 0.95);
        // The cell advance is an integer while Qt's may be fractional, so one pixel of difference
        // is allowed.
        EXPECT_NEAR(r.gm.gmCellIncX, raw.advancesForGlyphIndexes({raw.glyphIndexesForString(QString(QChar(ch))).value(0)}).value(0).x(), 1.0);
    }
}

TEST(GlyphRaster, ABufferTooSmallIsRefusedAndLeftAlone)
{
    FontedCanvas f;
    GLYPHMETRICS gm;
    const DWORD need = TarvoGetGlyphOutline(f.canvas.dc, 'M', GGO_BITMAP, &gm, nullptr, 0, nullptr);
    ASSERT_GT(need, 8u);
    // The filler shows whether a refused call wrote anything: after it, all the bytes must still
    // be 0xAB.
    std::vector<BYTE> buffer(need, 0xAB);
    EXPECT_EQ(TarvoGetGlyphOutline(f.canvas.dc, 'M', GGO_BITMAP, &gm, nullptr, need - 1, buffer.data()), GDI_ERROR);
    EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0xAB), std::ptrdiff_t(need));
    // The buffer is large enough this time, so the refusal is for the format.
    EXPECT_EQ(TarvoGetGlyphOutline(f.canvas.dc, 'M', 2, &gm, nullptr, need, buffer.data()), GDI_ERROR);
    // A space has no ink: an empty box, its advance, no bytes.
    EXPECT_EQ(TarvoGetGlyphOutline(f.canvas.dc, ' ', GGO_BITMAP, &gm, nullptr, need, buffer.data()), 0u);
    EXPECT_EQ(gm.gmBlackBoxX, 0u);
    EXPECT_GT(gm.gmCellIncX, 0);
}

TEST(GlyphRaster, TheBitmapIsInDevicePixels)
{
    FontedCanvas plain;
    const GlyphRead one = ReadGlyph(plain.canvas.dc, 'H');
    // Two device pixels a logical unit, y up: the glyph stands upright at twice the size.
    FontedCanvas scaled(-kRasterEm / 2);
    // The mode is set first because GDI ignores window and viewport extents in the fixed mapping
    // modes.
    scaled.canvas.dc.SetMapMode(MM_ANISOTROPIC);
    scaled.canvas.dc.SetWindowExt(1, 1);
    scaled.canvas.dc.SetViewportExt(2, -2);
    const GlyphRead two = ReadGlyph(scaled.canvas.dc, 'H');
    // Half the em at two pixels a unit is 30 * 2 = 60, the same device size as the plain canvas.
    // Two pixels are allowed for rounding.
    EXPECT_NEAR(int(two.gm.gmBlackBoxX), int(one.gm.gmBlackBoxX), 2);
    EXPECT_NEAR(int(two.gm.gmBlackBoxY), int(one.gm.gmBlackBoxY), 2);
    EXPECT_NEAR(two.gm.gmptGlyphOrigin.y, one.gm.gmptGlyphOrigin.y, 2);
}

} // namespace
