// CCoordsItemView: the item view over the view's coordinates (CViewCoords) with no window:
// it hands out no DC, has nothing to invalidate and snaps to nothing; it keeps its own drag
// state. Pictures of a document area are drawn through it as it is, away from any view; a
// view with a surface of its own (a test's) derives from it for the window services.
#pragma once

#include "Dudoviza/items/dragstate.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/view/viewcoords.h"

class CCoordsItemView : public CItemView {
public:
    // The coordinate side, CViewMapping, is m_Coords.
    CViewZoom& GetViewZoom() override;
    CPoint DocToLogical(const CFPoint& p) const override;
    BOOL GetDocToLogical(CDocToLogical* pMap) const override;
    CPoint DocToClient(const CFPoint& p) const override;
    CRect DocToClientRect(const CFRect& r) const override;
    CFPoint ClientToDoc(const CPoint& p) const override;
    void PrepareDC(CDC* pDC) override;
    void DrawClippedLine(CDC* pDC, const CFPoint& p1, const CFPoint& p2) override;

    CWnd* GetViewWindow() const override { return nullptr; }
    BOOL GetViewClientRect(CRect* /*pRect*/) const override { return FALSE; }
    CDC* GetViewDC() override { return nullptr; }
    void ReleaseViewDC(CDC* /*pDC*/) override {}
    void InvalidateViewRect(const CRect& /*rect*/, BOOL /*bErase*/) override {}

    CDragState& DragState() override { return m_DragState; }
    unsigned int GetSnapDistance() const override { return 0; }
    BOOL SnapPoint(CFPoint point, CFPoint* pOut) override;

    CViewCoords m_Coords;

private:
    CDragState m_DragState;
};
