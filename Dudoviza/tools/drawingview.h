// CDrawingView: what the panels, dialogs and tools of the modules between the two halves of
// the shell may ask of the drawing view. The view itself (COrvantaView) sits above those
// modules, since its commands create them; they reach it only through this interface.
//
// Beyond the item view (coordinates, its window, a DC, invalidation, snapping) it gives the
// document with its current drawing and locate tool, the rest of the coordinate conversions,
// and whole-view repaints.
//
// CDrawingViewHost is what the view asks of the main frame: which view is the active drawing
// view, and where the mouse position is shown.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/items/itemview.h"
#include "platform/core/pointrect.h"
#include "platform/core/types.h"
#include "platform/ui/windefs.h"

class CAllLayer;
class CDC;
class CLocateTool;
class COrvantaDoc;

class CDrawingView : public CItemView {
public:
    virtual COrvantaDoc* GetDrawingDocument() const = 0;
    // The document's current drawing; null before the first update made one.
    virtual CAllLayer* GetCurrentDrawing() const = 0;
    virtual CLocateTool* GetLocateTool() const = 0;

    // Logical coordinates neither clamped nor rounded.
    virtual CFPoint DocToLogicalF(double x, double y) const = 0;
    // A document extent in client pixels; a positive dy (upward) comes out negative.
    virtual CSize DocToClientSize(double dx, double dy) const = 0;
    // A downward client extent becomes a negative document dy.
    virtual CFPoint ClientToDocSize(const CSize& size) const = 0;
    // Two client corners to a normalized document rectangle.
    virtual CFRect ClientToDocRect(int x1, int y1, int x2, int y2) const = 0;
    // The zoom as a fraction of real size on the screen.
    virtual double GetZoomScaleX() const = 0;
    virtual double GetZoomScaleY() const = 0;
    // Puts a DC that PrepareDC mapped back to the mapping it had when the view last painted.
    virtual void RestoreDCMapping(CDC* pDC) = 0;

    // The whole client area repainted, with erasing.
    virtual void InvalidateView() = 0;
    // A document rectangle repainted (its client pixels grown by nInflate), with erasing.
    virtual void InvalidateDocRect(const CFRect& rect, int nInflate) = 0;
    // The same repaints in every window of the drawing, each in its own mapping: a change to
    // the drawing shows in all of them. This window repaints as the calls above do.
    virtual void InvalidateDocRectInEveryView(const CFRect& rect, int nInflate) = 0;
    // An item's area, as CGItem::Invalidate repaints it.
    virtual void InvalidateItemInEveryView(CGItem* pItem) = 0;
    // Waits for a click in the view: TRUE with the document point, snapped; FALSE when the
    // user gives up. A null cursor shows the program's pick cursor.
    virtual BOOL PickPoint(CFPoint* pPoint, HCURSOR hCursor = nullptr) = 0;
    // Lets the user click one object: TRUE with *ppItem set for an acceptable one; FALSE when
    // the user gave up. bMustBePath refuses objects that are not paths; bMaySelected FALSE
    // refuses selected ones. A view that cannot pick gives up at once.
    virtual BOOL PickItem(CGItem** /*ppItem*/, BOOL /*bMustBePath*/, BOOL /*bMaySelected*/) { return FALSE; }

protected:
    ~CDrawingView() = default;
};

class CDrawingViewHost {
public:
    // The view of the active document window; null when there is none.
    virtual CDrawingView* GetActiveDrawingView() const = 0;
    // Called by a view that becomes active (with itself) and by a view that goes away while
    // it is the active one (with null). The host refreshes what follows the active drawing,
    // such as the layer manager.
    virtual void SetActiveDrawingView(CDrawingView* pView) = 0;
    // Shows the mouse position, in document points, in the status bar.
    virtual void ShowStatusPosition(const CFPoint& point) = 0;

protected:
    ~CDrawingViewHost() = default;
};
