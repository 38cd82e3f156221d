// Small one-bit glyphs and a colour canvas for the character effect tests, with the pixel
// references the effects are checked against, made with QImage alone.
#pragma once

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"

#include <QImage>

#include <string>
#include <vector>

// A glyph as pixels: rows of '1' (ink) and anything else (clear).
struct GlyphMask {
    int w = 0;
    int h = 0;
    std::vector<bool> ink;
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && ink[size_t(y * w + x)]; }
    int Count() const;
    static GlyphMask FromRows(const std::vector<std::string>& rows);
    // A ring of the given size and stroke, a shape whose every effect shows.
    static GlyphMask Ring(int w, int h, int stroke);
    // The glyph as a QImage: ink black on white.
    QImage Image() const;
    static GlyphMask FromImage(const QImage& image);
    // Byte rows (the leftmost pixel in the high bit), with nExtra clear bytes after them.
    std::vector<BYTE> ByteRows(size_t nExtra = 0) const;
};

// The process's application object, which Qt's fonts need; made once.
void NeedQtFontApplication();

// A white 32-bit memory DC in device pixels.
class EffectCanvas {
public:
    EffectCanvas(int w, int h);
    QImage Image();
    void Fill(COLORREF c);
    CDC dc;

private:
    CBitmap m_bitmap;
    int m_w, m_h;
};

// A white image of the canvas size, and the mask laid on it in a colour at (x, y).
QImage BlankImage(int w, int h, QRgb c = 0xFFFFFFFF);
void Stamp(QImage& image, const GlyphMask& mask, int x, int y, QRgb colour);
// Pixels that differ.
int DifferentPixels(const QImage& a, const QImage& b);
