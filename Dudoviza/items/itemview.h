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
class CWnd;

class CItemView : public CViewMapping {
public:
    // The window the view draws in; a DC on another window is not the view's.
    virtual CWnd* GetViewWindow() const = 0;
    // A DC on the view's window (not yet in the document mapping) and its release.
    virtual CDC* GetViewDC() = 0;
    virtual void ReleaseViewDC(CDC* pDC) = 0;
    // Invalidates a rectangle of the view's client area.
    virtual void InvalidateViewRect(const CRect& rect, BOOL bErase) = 0;

protected:
    ~CItemView() = default;
};
