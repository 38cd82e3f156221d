#include "platform/gdi/penstroke.h"

#include <algorithm>
#include <cmath>

namespace platform::gdi {

bool StrokeOfPen(const PenObject& pen, double scale, bool bSmooth, PenStroke& out)
{
    DWORD style = pen.dwStyle & PS_STYLE_MASK;
    if (style == PS_NULL || (pen.bGeometric && pen.brush.lbStyle == BS_NULL))
        return false;
    double width = 1.0;
    if (pen.bGeometric) {
        width = pen.nWidth * scale;
        width = bSmooth ? std::max(1.0, width) : std::max(1.0, std::floor(width + 0.5));
    }
    // One-pixel lines of CreatePen draw as cosmetic lines (no end cap, the last pixel left
    // out); a pen that ends up wider than a pixel draws solid.
    const bool bThin = !pen.bGeometric || (pen.bFromCreatePen && width <= 1.0);
    if ((pen.bFromCreatePen && !bThin) || style == PS_INSIDEFRAME)
        style = PS_SOLID;
    out.dwStyle = style;
    out.width = width;
    out.bThin = bThin;
    out.lb = pen.brush;
    if (!pen.bGeometric)
        out.lb.lbStyle = BS_SOLID;
    return true;
}

std::vector<double> DashLengths(DWORD style, const PenObject& pen, bool bThin, double width, double scale)
{
    const double w = bThin ? 1.0 : width;
    std::vector<double> d;
    switch (style) {
    case PS_DASH: d = bThin ? std::vector<double>{18, 6} : std::vector<double>{3 * w, w}; break;
    case PS_DOT: d = bThin ? std::vector<double>{3, 3} : std::vector<double>{w, w}; break;
    case PS_DASHDOT: d = bThin ? std::vector<double>{9, 6, 3, 6} : std::vector<double>{3 * w, w, w, w}; break;
    case PS_DASHDOTDOT:
        d = bThin ? std::vector<double>{9, 3, 3, 3, 3, 3} : std::vector<double>{3 * w, w, w, w, w, w};
        break;
    case PS_ALTERNATE: d = {1, 1}; break;
    case PS_USERSTYLE:
        for (DWORD len : pen.userStyle)
            d.push_back(pen.bGeometric ? len * scale : double(len));
        break;
    default: break;
    }
    if (d.size() % 2 != 0) {
        // An odd list goes on alternating, so it repeats twice over before it starts again.
        const size_t n = d.size();
        for (size_t i = 0; i < n; ++i)
            d.push_back(d[i]);
    }
    double total = 0;
    for (double v : d)
        total += v;
    if (!(total > 0))
        d.clear();
    return d;
}

} // namespace platform::gdi
