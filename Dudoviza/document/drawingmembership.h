// Whether an item a panel picked earlier is still one of a drawing's own items. Panels keep
// raw pointers to picked objects while the user edits the drawing; before using one they ask
// here, and forget it when it has been deleted or moved out by undo.
#pragma once

#include "platform/core/types.h"

class CAllLayer;
class CGItem;

// TRUE when the item is one of the drawing's layers' own items (compared by address only, so
// a freed item is never read).
BOOL IsItemInDrawing(const CAllLayer* pDrawing, const CGItem* pItem);
