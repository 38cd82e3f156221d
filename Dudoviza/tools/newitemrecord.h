// The common end of the tools that create an object: into the current layer with a new id,
// drawn, and one creation record in the document's undo history.
#pragma once

class CGItem;
class CToolView;

// Adds the item through the view and records its creation; FALSE (the item deleted) when the
// drawing has no current layer to take it.
bool AddCreatedItem(CToolView* pView, CGItem* pItem);
