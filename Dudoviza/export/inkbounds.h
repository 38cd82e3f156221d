// The area an exported box or picture must cover: every item's ink, not only its bounds.
#pragma once

#include "Dudoviza/geometry/frect.h"

class CAllLayer;
class CGItem;

// Whether ink bounds hold the tips of mitred corners and the corners of projecting caps. The
// EPS box holds them; a BMP picture of the selection keeps the area it always had around
// strokes (half the line width).
enum class StrokeTips { Included, LeftOut };

// The item's ink bounds (CGItem::GetInkBounds: a text's glyphs may pass its box), grown with
// StrokeTips::Included to hold its stroke: the bounds hold half the line width around the
// outline, which the tip of a mitred corner and the corner of a projecting cap pass. A
// group's members each have their own line character and ink.
CFRect InkBounds(CGItem* pItem, StrokeTips tips = StrokeTips::Included);

// The union of the ink bounds of the items of the drawing's layers (only the output layers
// with bOutputOnly); 0, 0, 0, 0 without any item.
CFRect UnionOfInkBounds(CAllLayer* pAll, bool bOutputOnly);

// The union of the ink bounds of the selected items, stroke tips left out: the area of the
// Export command's picture; 0, 0, 0, 0 without any.
CFRect SelectionInkBounds(CAllLayer* pAll);
