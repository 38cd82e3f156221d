// Taking the drawing's selection out of the drawing into a change record, the first half of
// every command that replaces the selected items by a result of its own.
#pragma once

class CAllLayer;
class CUndoChangeParam;

// The selection leaves the drawing into the record's old items and the undo manager's trash;
// the selection is empty afterwards.
void TakeSelectionInto(CAllLayer* pDrawing, CUndoChangeParam* pRecord);
