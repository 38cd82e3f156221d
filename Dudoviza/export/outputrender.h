// Drawing a document area into any DC with the items' own screen drawing code, away from the
// view: the area's bottom-left corner lands on the DC's bottom-left pixel and one point is
// dScale device pixels, y up. The EPS preview (and any picture export) is drawn this way.
#pragma once

#include "Dudoviza/geometry/frect.h"
#include "platform/core/types.h"

#include <cstdint>
#include <vector>

class CAllLayer;
class CDC;
class CGItem;
class COutputItemIndex;

// The document area to draw and the device pixels per point.
class COutputArea {
public:
    COutputArea() = default;
    COutputArea(const CFRect& rcArea, double dScale) : m_rcArea(rcArea), m_dScale(dScale) {}
    CFRect m_rcArea{0.0, 0.0, 0.0, 0.0};
    double m_dScale = 1.0;
};

// An item's place in the drawing order of an index of a picture's items (outputindex.h).
using OutputItemNumber = std::uint32_t;

enum class OutputItems {
    // The selected items of every layer, whatever its switches.
    Selection,
    // Every item of the layers whose output switch is on: what the PostScript export writes.
    OutputLayers,
};

// Draws into pDC, which holds a picture of at least the area's size at the scale. The DC is
// left in the mapping it was drawn in.
void RenderToDC(CAllLayer* pAll, CDC* pDC, const COutputArea& area, OutputItems items);
// The same for the items of an index (outputindex.h) that may meet the area, in their order:
// a picture drawn in strips finds each strip's items without offering it all of them. found
// holds the numbers of the items found, kept by the caller from one strip to the next.
void RenderToDC(const COutputItemIndex& index, CDC* pDC, const COutputArea& area, std::vector<OutputItemNumber>& found);

// The area drawn on a white picture of nWidth x nHeight pixels (no antialiasing, so that the
// picture holds the colours the items were drawn with), read back as 24-bit rows the way a
// bitmap keeps them: bottom row first, blue green red, each row padded to four bytes. An
// empty vector for a picture without pixels.
std::vector<BYTE> RenderToRows(CAllLayer* pAll, const COutputArea& area, OutputItems items, int nWidth, int nHeight);
// The same for the items of the visible layers, in their order, up to and including pLast:
// the page as printed up to that item, for a part of it that paper cannot take as drawn.
std::vector<BYTE> RenderVisibleToRows(CAllLayer* pAll, const COutputArea& area, const CGItem* pLast, int nWidth,
                                      int nHeight);
