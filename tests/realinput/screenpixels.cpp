#include "tests/realinput/screenpixels.h"

#include <QImage>

namespace realinput {

int ChangedPixels(const QImage& a, const QImage& b, const ScreenBox& box)
{
    int n = 0;
    for (int y = box.top; y < box.bottom && y < a.height() && y < b.height(); ++y) {
        for (int x = box.left; x < box.right && x < a.width() && x < b.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return n;
}

} // namespace realinput
