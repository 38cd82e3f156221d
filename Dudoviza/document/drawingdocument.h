// What a drawing, its layers and the undo history ask of the document that owns them: its
// undo manager, updating its views, its file version word and the application's undo limit.
// The document (COrvantaDoc) implements this interface.
#pragma once

#include "platform/core/types.h"

class CObject;
class CUndoManager;

// The view update hints the drawing and the undo records send.
enum DrawingHint {
    HINT_ROTATECENTER = 1, // an item: its rotation-centre mark changed
    HINT_ITEMAREA = 2,     // an item: its area changed
    HINT_ITEMREMOVED = 5,  // an item leaving the drawing
    HINT_ITEMLIST = 6,     // a list of items: their areas changed
    HINT_SELECTION = 7,    // the selection list: the selected items' areas changed
    HINT_TRACKERS = 8,     // the selection list: the selection frames are toggled
    HINT_LAYER = 12,       // a layer: its items changed
    HINT_ITEMSMOVED = 13,  // a CMovedItemsHint: the areas moved items left and took
};

class CDrawingDocument {
public:
    virtual CUndoManager& GetUndoManager() = 0;
    // The class library's update of all views, without a sending view.
    virtual void UpdateDrawingViews(LPARAM lHint, CObject* pHint) = 0;
    // The file version word (0xF1F0 for the current format).
    virtual WORD& GetVersion() = 0;
    // The application's "Undo Steps" setting.
    virtual int GetUndoSteps() const = 0;

protected:
    ~CDrawingDocument() = default;
};
