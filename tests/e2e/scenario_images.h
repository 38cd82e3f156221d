// The judges of a plate's pictures: what the view shows, Ghostscript's rendering of an
// exported page and an exported bitmap, each cut to the drawing's bounds at one resolution
// as a mask of inked pixels, and the masks' agreement; zbarimg for the barcodes on a page.
#pragma once

#include "Dudoviza/geometry/frect.h"
#include "platform/core/pointrect.h"

#include <string>
#include <vector>

class COrvantaView;
namespace platform::ui {
class CTestDriver;
}

namespace scenario {

// The resolution at which the pictures are compared.
constexpr int kCompareDpi = 144;

// Inked (dark) pixels of a picture of the drawing's bounds, top row first.
struct InkMask {
    int width = 0;
    int height = 0;
    std::vector<bool> ink;
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && ink[size_t(y) * width + x]; }
    int Count() const;
};

// The view zoomed to kCompareDpi on the bounds, repainted, and its pixels over the bounds.
InkMask ScreenInk(platform::ui::CTestDriver& driver, COrvantaView* pView, const CFRect& bounds);
// Ghostscript's rendering at kCompareDpi of an exported page, written beside it as
// <path>.pgm, over the bounds (document points are page points). Empty when Ghostscript
// fails; its messages go to pMessages.
InkMask PageInk(const std::string& path, const CFRect& bounds, std::string* pMessages = nullptr);
// A picture file as Qt's image reader reads it, from its top-left corner, over the bounds'
// size at kCompareDpi.
InkMask ImageInk(const std::string& path, const CFRect& bounds);

// Intersection over union of two masks of one size, each pixel of either counted as matched
// when the other has ink within one pixel (the rasterisers place an edge up to a pixel
// apart), after the whole-pixel shift of b, if any, that brings the two closest.
double InkAgreement(const InkMask& a, const InkMask& b);
// The part of a mask of the bounds that shows the part of them.
InkMask Part(const InkMask& mask, const CFRect& bounds, const CFRect& part);

// zbarimg's report of the symbols in a picture, one "TYPE:data" line each.
std::string ReadBarcodes(const std::string& path);

} // namespace scenario
