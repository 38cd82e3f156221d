// CDockBar: the strip along one side of a frame (or inside a floating frame) that holds docked
// bars in rows. A horizontal dock bar lays its rows top to bottom and the bars of a row left
// to right, each at the place it was docked at unless the bar before it reaches further; a
// vertical one does the same with x and y exchanged.
#pragma once

#include "platform/ui/controlbar.h"

#include <utility>
#include <vector>

class CDockBar : public CControlBar {
    DECLARE_DYNAMIC(CDockBar)
public:
    // A floating dock bar lives in a floating frame and holds one bar.
    explicit CDockBar(BOOL bFloating = FALSE);
    ~CDockBar() override;

    // The dock bar of side nID (AFX_IDW_DOCKBAR_*) for frame pParentWnd, with the alignment
    // style of that side.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);

    BOOL IsDockBar() const override { return TRUE; }
    BOOL IsFloatingDockBar() const { return m_bFloating; }
    // Docks pBar: at lpRect (screen coordinates) in the row that rectangle falls in, or a new
    // row; without lpRect at the end of a new last row. The bar becomes a child of the dock bar.
    void DockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
    // Takes pBar out; an emptied row goes with it. FALSE when pBar is not here.
    BOOL RemoveControlBar(CControlBar* pBar);
    // Bars and row ends (null) in order, as the bar state stores them.
    const std::vector<CControlBar*>& GetBarsAndRowEnds() const { return m_arrBars; }
    int GetDockedCount() const;
    int GetDockedVisibleCount() const;
    int FindBar(const CControlBar* pBar) const;
    // The place a bar was docked at, in the dock bar's client coordinates.
    CPoint GetBarPosition(const CControlBar* pBar) const;
    void SetBarPosition(CControlBar* pBar, CPoint ptPos);
    // Puts the bars back in this order (null ends a row); bars not named stay after.
    void SetBarOrder(const std::vector<CControlBar*>& arrBars);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Places the docked bars inside a rectangle of the given size (the frame calls it after
    // CalcFixedLayout) and returns the size used.
    CSize LayoutBars(CSize sizeAvail);
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;
    BOOL IsVisible() const override;

private:
    // Places (bMove) or only measures the rows in the given room; the size they take.
    CSize Arrange(CSize sizeAvail, bool bMove);
    // The row index in which a client point falls (along the rows' axis); -1 for none.
    int RowAt(int nAcross) const;

    BOOL m_bFloating = FALSE;
    std::vector<CControlBar*> m_arrBars;  // null ends a row
    std::vector<CPoint> m_arrPositions;   // parallel to m_arrBars
};
