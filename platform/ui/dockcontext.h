// CDockContext: a bar being dragged with the mouse. A press on a docked bar outside its
// items (its gripper, its margins), or on the caption of the small window a floating bar
// lives in, starts a drag; the bar holds the mouse capture until the button is released.
// While the mouse moves an outline shows where the bar will land: in the shape it takes on a
// dock bar that its dragged outline touches (the thin outline), or floating (the thick one).
// The release docks the bar there (in the row and at the place the outline shows) or floats
// it at the outline; Ctrl held while moving keeps it from docking. A release where the press
// was, or losing the capture, leaves the bar where it was.
#pragma once

#include "platform/core/pointrect.h"
#include "platform/core/types.h"
#include "platform/ui/dragframe.h"

class CControlBar;
class CDockBar;

class CDockContext {
public:
    explicit CDockContext(CControlBar* pBar);
    ~CDockContext();
    CDockContext(const CDockContext&) = delete;
    CDockContext& operator=(const CDockContext&) = delete;

    // Starts a drag with the mouse at a screen point.
    void StartDrag(CPoint pt);
    // The mouse moved to a screen point (bNoDock: Ctrl is down).
    void Move(CPoint pt, BOOL bNoDock);
    // The button went up at a screen point: the bar goes where the outline shows.
    void EndDrag(CPoint pt, BOOL bNoDock);
    // Leaves the bar where it was.
    void CancelDrag();
    BOOL IsTracking() const { return m_bTracking; }

    // While tracking: the dock bar the bar would dock on (null: it would float) and the
    // outline on the screen.
    CDockBar* GetTargetDockBar() const { return m_pTargetDock; }
    CRect GetTrackRect() const;
    const CDragFrame& GetDragFrame() const { return m_dragFrame; }

    CControlBar* m_pBar = nullptr;

private:
    // The dock bar a horizontal or vertical outline touches, or null.
    CDockBar* FindDockBar() const;
    void ShowOutline();

    BOOL m_bTracking = FALSE;
    BOOL m_bMoved = FALSE;
    BOOL m_bNoDock = FALSE;
    CPoint m_ptStart;
    CPoint m_ptLast;
    // The bar's outline as it would lie docked on a horizontal and a vertical side, and
    // floating, moved with the mouse.
    CRect m_rectDragHorz;
    CRect m_rectDragVert;
    CRect m_rectFloat;
    CDockBar* m_pTargetDock = nullptr;
    CDragFrame m_dragFrame;
};
