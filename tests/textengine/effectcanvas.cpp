/*
 * Turns glyph masks, byte rows and memory bitmaps into forms that can be compared pixel by pixel.
 * A mask comes from text rows, a computed ring or a thresholded image, and goes out as an image or
 * as packed bits. The canvas owns a white 32-bit bitmap, drawn on through its DC and read back as
 * a QImage. An expected picture can be built by stamping masks on a blank image, then counted
 * against the canvas.
 */
#include "tests/textengine/effectcanvas.h"

#include "platform/gdi/brush.h"
#include "platform/ui/message.h"

int GlyphMask::Count() const
{
    int n = 0;
    for (bool b : ink)
        n += b;
    return n;
}

// The first row sets the width, so the others must be as long: ink is one run, row after row. No
// rows give an empty mask.
GlyphMask GlyphMask::FromRows(const std::vector<std::string>& rows)
{
    GlyphMask m;
    m.h = int(rows.size());
    m.w = m.h > 0 ? int(rows[0].size()) : 0;
    for (const std::string& row : rows)
        for (char ch : row)
            m.ink.push_back(ch == '1');
    return m;
}

GlyphMask GlyphMask::Ring(int w, int h, int stroke)
{
    GlyphMask m;
    m.w = w;
    m.h = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            m.ink.push_back(x < stroke || y < stroke || x >= w - stroke || y >= h - stroke);
    return m;
}

QImage GlyphMask::Image() const
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, At(x, y) ? 0xFF000000 : 0xFFFFFFFF);
    return image;
}

GlyphMask GlyphMask::FromImage(const QImage& image)
{
    GlyphMask m;
    m.w = image.width();
    m.h = image.height();
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            m.ink.push_back(qGray(image.pixel(x, y)) < 128);
    return m;
}

// Rows are padded to whole bytes, leftmost pixel in the high bit: at width 10 a row takes 2 bytes,
// and x = 10 - 1 = 9 sets 0x40 in the second. The nExtra bytes stay zero at the end.
std::vector<BYTE> GlyphMask::ByteRows(size_t nExtra) const
{
    const int rb = (w + 7) / 8;
    std::vector<BYTE> bits(size_t(rb * h) + nExtra);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (At(x, y))
                bits[size_t(y * rb + x / 8)] |= BYTE(0x80 >> (x % 8));
    return bits;
}

void NeedQtFontApplication()
{
    platform::ui::EnsureApplication();
}

EffectCanvas::EffectCanvas(int w, int h) : m_w(w), m_h(h)
{
    NeedQtFontApplication();
    dc.CreateCompatibleDC(nullptr);
    m_bitmap.CreateBitmap(w, h, 1, 32, nullptr);
    // Fill paints through the DC, so the bitmap must be selected first.
    dc.SelectObject(&m_bitmap);
    Fill(RGB(255, 255, 255));
}

void EffectCanvas::Fill(COLORREF c)
{
    CBrush brush(c);
    const CRect all(0, 0, m_w, m_h);
    dc.FillRect(&all, &brush);
}

QImage EffectCanvas::Image()
{
    BITMAPINFO bmi;
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = m_w;
    // A negative height asks for the top row first, as QImage stores it.
    bmi.bmiHeader.biHeight = -m_h;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    QImage image(m_w, m_h, QImage::Format_RGB32);
    GetDIBits(dc, m_bitmap, 0, UINT(m_h), image.bits(), &bmi, DIB_RGB_COLORS);
    return image;
}

QImage BlankImage(int w, int h, QRgb c)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

void Stamp(QImage& image, const GlyphMask& mask, int x, int y, QRgb colour)
{
    for (int j = 0; j < mask.h; ++j)
        for (int i = 0; i < mask.w; ++i)
            if (mask.At(i, j) && image.rect().contains(x + i, y + j))
                image.setPixel(x + i, y + j, colour);
}

// Sizes come from a, so b must be at least as large. The top byte, which holds no colour, is
// ignored.
int DifferentPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return n;
}
