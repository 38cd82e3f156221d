/*
 * Measures pictures pixel by pixel: counts of differing or coloured pixels, and boxes round
 * changed or dark ones. Comparing two pictures is exact, alpha included, while colour and ink are
 * judged by thresholds. The box finders start from an inside-out box that Include grows with each
 * hit.
 */
#include "tests/realinput/screenpixels.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace realinput {

int ChangedPixels(const QImage& a, const QImage& b, const ScreenBox& box)
{
    int n = 0;
    // Only the far edges are clipped to the pictures, so box.left and box.top must not be
    // negative.
    for (int y = box.top; y < box.bottom && y < a.height() && y < b.height(); ++y) {
        for (int x = box.left; x < box.right && x < a.width() && x < b.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return n;
}

bool IsColour(QRgb pixel, Rgb colour)
{
    // The bounds are strict: for a red of 200, 161 to 239 match and 240 does not.
    return std::abs(qRed(pixel) - colour.r) < kColourSlack && std::abs(qGreen(pixel) - colour.g) < kColourSlack &&
           std::abs(qBlue(pixel) - colour.b) < kColourSlack;
}

int PixelsOf(const QImage& picture, Rgb colour, const ScreenBox& box)
{
    int n = 0;
    for (int y = box.top; y < box.bottom && y < picture.height(); ++y) {
        for (int x = box.left; x < box.right && x < picture.width(); ++x)
            n += IsColour(picture.pixel(x, y), colour) ? 1 : 0;
    }
    return n;
}

namespace {

// One more pixel counted, the box grown round it.
void Include(Ink& ink, int x, int y)
{
    ++ink.nPixels;
    ink.left = std::min(ink.left, x);
    ink.right = std::max(ink.right, x);
    ink.top = std::min(ink.top, y);
    ink.bottom = std::max(ink.bottom, y);
}

} // namespace

Ink ChangedBox(const QImage& a, const QImage& b, const ScreenBox& box)
{
    Ink ink;
    // Starting at the far edge lets the first hit set left. Without a hit, a box.right of 1280
    // gives Width() -1280, so check nPixels first.
    ink.left = box.right;
    ink.top = box.bottom;
    for (int y = box.top; y < box.bottom && y < a.height() && y < b.height(); ++y) {
        for (int x = box.left; x < box.right && x < a.width() && x < b.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                Include(ink, x, y);
        }
    }
    return ink;
}

Ink InkOf(const QImage& grey, int top, int bottom)
{
    Ink ink;
    ink.left = grey.width();
    ink.top = bottom;
    for (int y = top; y < bottom; ++y) {
        // Reads one byte per pixel, and rows are not clipped: bottom may not exceed the height.
        const uchar* row = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            if (row[x] < kGreyBelowIsInk)
                Include(ink, x, y);
        }
    }
    return ink;
}

Ink InkOf(const QImage& picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    return InkOf(grey, 0, grey.height());
}

int DrawnRight(const QImage& image)
{
    int nRight = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Starts at the best column so far, so nRight never shrinks: ink at 10 makes it 11, and
        // later rows skip columns 0 to 10.
        for (int x = nRight; x < image.width(); ++x)
            nRight = qGray(image.pixel(x, y)) < kGreyBelowIsPaper ? x + 1 : nRight;
    }
    return nRight;
}

} // namespace realinput
