// The area an exported box or picture must cover: every item's ink, not only its bounds.
#pragma once

#include "Dudoviza/geometry/frect.h"

class CAllLayer;
class CGItem;

// The item's ink bounds grown to hold its stroke: the bounds hold half the line width around
// the outline, which the tip of a mitred corner and the corner of a projecting cap pass. A
// group's members each have their own line character.
CFRect InkBounds(CGItem* pItem);

// The union of the ink bounds of the items of the drawing's layers (only the output layers
// with bOutputOnly); 0, 0, 0, 0 without any item.
CFRect UnionOfInkBounds(CAllLayer* pAll, bool bOutputOnly);

// The union of the ink bounds of the selected items; 0, 0, 0, 0 without any.
CFRect SelectionInkBounds(CAllLayer* pAll);
