// CShapeTool: the node-edit tool (the Modifier). It chooses the item whose nodes are edited
// and hands the mouse to that item's node-edit operations (to its envelope's frame while an
// envelope is in use); what a press picks and a drag does is the item's. A press that the
// item leaves without an action takes the item under the mouse for node editing instead.
// The item records its own change, on the drag's first move or on the release; a press to
// release that recorded one marks the drawing modified.
#pragma once

#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/tools/drawtool.h"

class CGItem;
class CUndoParam;

class CShapeTool : public CDrawTool {
public:
    CShapeTool();
    ~CShapeTool() override;

    void OnLButtonDown(CToolView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonDblClk(CToolView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonUp(CToolView* pView, UINT nFlags, const CPoint& point) override;
    void OnMouseMove(CToolView* pView, UINT nFlags, const CPoint& point) override;
    void OnToolHook(CToolView* pView) override;

private:
    // The edited item's area when the press came while an item was under node editing,
    // which a drag may leave; every window of the drawing repaints it and the new area on
    // the release.
    CFRect m_rcPressed;
    BOOL m_bPressedWhileEditing = FALSE;
    // The record the history stood at when the button went down.
    const CUndoParam* m_pRecordAtPress = nullptr;
};

// What takes the mouse for the item under node editing: its envelope's frame while the
// envelope is in use, else the item itself.
CGItem* NodeEditTarget(CGItem* pItem);
