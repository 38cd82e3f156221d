// What items ask of the view they are drawn in, beyond the coordinate side every figure uses
// (CViewMapping): the window the view draws in, a DC on it, and invalidating part of it.
//
// The view belongs to the application shell, far above the items; it implements this
// interface. Items never create windows: they only draw into the view's and ask it to repaint.
#pragma once

#include "Dudoviza/geometry/viewmapping.h"
#include "platform/core/pointrect.h"
#include "platform/core/types.h"

class CDC;
class CGExtItem;
class CGItem;
class CLinePenCache;
class CNodeEditState;
class CWnd;
struct CDragState;

class CItemView : public CViewMapping {
public:
    // The window the view draws in; a DC on another window is not the view's.
    virtual CWnd* GetViewWindow() const = 0;
    // The client rectangle of the view's window; FALSE, leaving pRect alone, without one.
    virtual BOOL GetViewClientRect(CRect* pRect) const = 0;
    // A DC on the view's window (not yet in the document mapping) and its release.
    virtual CDC* GetViewDC() = 0;
    virtual void ReleaseViewDC(CDC* pDC) = 0;
    // Invalidates a rectangle of the view's client area.
    virtual void InvalidateViewRect(const CRect& rect, BOOL bErase) = 0;

    // Node editing: the drawing tools' shared drag state (dragstate.h). An item under node
    // editing reads and writes it while the node-edit tool hands it the mouse.
    virtual CDragState& DragState() = 0;
    // The application's snap distance in pixels ("Snap Field").
    virtual unsigned int GetSnapDistance() const = 0;
    // The document's snapping to objects, guidelines and grid as switched on, with the snap
    // distance: TRUE with the snapped point, FALSE with the point itself in pOut.
    virtual BOOL SnapPoint(CFPoint point, CFPoint* pOut) = 0;

    // Node editing: the view's node-edit state (nodeeditstate.h), null for a view that edits
    // no nodes; the Node Editor panel's "elastic" check box; the panel's buttons set from the
    // state (the view asks the item under editing, which answers through
    // EnableNodeEditorButton with kNodeButton... controls); and adding an item made by a node
    // operation to the current layer (next id, document modified, drawn; returns the id).
    virtual CNodeEditState* GetNodeEditState() { return nullptr; }
    virtual BOOL IsNodeEditElastic() { return FALSE; }
    virtual void UpdateNodeEditorButtons() {}
    virtual void EnableNodeEditorButton(int /*nControl*/, BOOL /*bEnable*/) {}
    virtual int AddNewItem(CGItem* /*pItem*/) { return -1; }
    // What the node-edit mouse asks besides: whether the document snaps at all; the item of
    // the current drawing under a document point (also left in CDragState::s_HitItem); and
    // whether an item's layer shows and takes edits (node editing ends on one that does not).
    virtual BOOL IsSnapOn() { return FALSE; }
    virtual BOOL HitTestDrawing(CFPoint /*point*/, CGExtItem* /*pOut*/) { return FALSE; }
    virtual BOOL IsItemLayerEditable(CGItem* /*pItem*/) { return TRUE; }

    // The pens kept for the drawing pass the view is in (linepencache.h); null when it keeps
    // none and each item makes its own. A view that keeps none of its own has the pens lent
    // for the pass it is in (CLinePenPass).
    virtual CLinePenCache* GetLinePenCache() { return m_pLentPens; }
    // Lends the view pens for a drawing pass (null takes them back); returns those it had.
    CLinePenCache* LendLinePens(CLinePenCache* pPens)
    {
        CLinePenCache* pHad = m_pLentPens;
        m_pLentPens = pPens;
        return pHad;
    }

protected:
    ~CItemView() = default;

private:
    CLinePenCache* m_pLentPens = nullptr;
};
