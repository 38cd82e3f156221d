// CToolView: what the drawing tools ask of the view that hands them the mouse and keys. The
// view (COrvantaView) sits in the upper half of the shell; tools live below it, or in the
// generator modules between the halves, and reach it only through this interface.
#pragma once

#include "Dudoviza/tools/drawingview.h"
#include "Dudoviza/tools/mousemoveitem.h"
#include "platform/core/types.h"

class CCommandStack;
class CGuideDrag;
class CGExtItem;
class CGItem;
class CSelectionHandles;

// Shift and Ctrl, as the view's key handlers keep them, answer through CModifierKeys.
class CToolView : public CDrawingView, public CModifierKeys {
public:
    // The pending view commands; a tool pushes the rubber-band selection or a guideline drag.
    virtual CCommandStack& GetCommandStack() = 0;
    virtual CSelectionHandles& GetSelectionHandles() = 0;
    // The guideline drag the select tool fills before it pushes the drag command.
    virtual CGuideDrag& GetGuideDrag() = 0;

    // Adds an item to the end of the current layer with the next id, marks the document
    // modified and draws it; returns its id.
    virtual int AddNewItem(CGItem* pItem) = 0;
    // Marks the document modified and draws the newest item of the current layer again. Both
    // draw straight into this window; the drawing's other windows repaint the item's area.
    virtual void RedrawLastItem() = 0;
    // Takes the handles off, empties the selection and lets the panels follow.
    virtual void DeselectAll() = 0;
    virtual void AddToSelection(const CGExtItem& item) = 0;
    virtual void RemoveFromSelection(const CGExtItem& item) = 0;

    // The pending command's inverting feedback drawn once more (so taken off), and deleted.
    virtual void EraseRubberBand() = 0;
    virtual void DeleteRubberBand() = 0;
    // Ends every pending command and edit mark; every tool and shape command begins with it.
    virtual void ResetEditState() = 0;
    // Checks Select on the tool palette and makes the select tool current.
    virtual void ChooseSelectTool() = 0;
    // Checks Modifier on the tool palette and makes the node-edit tool current, without
    // starting to edit an object (the caller hands it one).
    virtual void ChooseNodeEditTool() {}

    // The mouse held for the view's window, and let go.
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;

    // The operator's window follows the tools: its bounds from the selection (bFromSelection)
    // or from the frame being dragged, and its reference point from a grabbed handle (the
    // handle number times 256). A view without the window ignores both.
    virtual void ShowOperatorBounds(BOOL /*bFromSelection*/, const CFRect* /*pFrame*/) {}
    virtual void SetOperatorReference(UINT /*nCode*/) {}

protected:
    ~CToolView() = default;
};
