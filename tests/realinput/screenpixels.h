// What the screen shows, judged from screenshots: how many pixels of a box differ between two.
#pragma once

class QImage;

namespace realinput {

// A box of the screen in pixels; its right and bottom edges lie just outside it.
struct ScreenBox {
    int left, top, right, bottom;
};

// How many pixels of the box differ between two screenshots (the parts of the box inside both).
int ChangedPixels(const QImage& a, const QImage& b, const ScreenBox& box);

} // namespace realinput
