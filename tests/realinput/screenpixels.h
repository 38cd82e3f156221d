// What the screen and the pictures the program writes show: how many pixels of a box differ
// between two screenshots, and where the dark pixels of a picture lie.
#pragma once

class QImage;

namespace realinput {

// A box of the screen in pixels; its right and bottom edges lie just outside it.
struct ScreenBox {
    int left, top, right, bottom;
};

// How many pixels of the box differ between two screenshots (the parts of the box inside both).
int ChangedPixels(const QImage& a, const QImage& b, const ScreenBox& box);

// A colour by its red, green and blue; a pixel is of it when each of its components lies
// within kColourSlack of the colour's.
struct Rgb {
    int r, g, b;
};
constexpr int kColourSlack = 40;
bool IsColour(unsigned int pixel, Rgb colour);
// How many pixels of the box (the part inside the picture) are of the colour.
int PixelsOf(const QImage& picture, Rgb colour, const ScreenBox& box);

// A pixel darker than this grey is ink; one darker than paper is drawn (small text shows as
// grey bars).
constexpr int kGreyBelowIsInk = 128;
constexpr int kGreyBelowIsPaper = 240;

// The dark pixels of a picture, or of a band of its rows, and the box round them.
struct Ink {
    int nPixels = 0;
    int left = 0, top = 0, right = -1, bottom = -1;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

// Where two screenshots differ within a box: those pixels and the box round them.
Ink ChangedBox(const QImage& a, const QImage& b, const ScreenBox& box);
// Rows top up to bottom of a grey picture (Format_Grayscale8).
Ink InkOf(const QImage& grey, int top, int bottom);
// A whole picture in any format.
Ink InkOf(const QImage& picture);

// The column right of a picture's rightmost pixel darker than paper; 0 when it has none.
int DrawnRight(const QImage& image);

} // namespace realinput
