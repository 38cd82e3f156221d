// CRollSheet: a modeless property sheet with the roll-up panels' caption strip (rollcaption.h):
// it rolls up to its strip and back, is pinned open or closes when it loses activation.
//
// Unlike a panel, closing (the close button, or losing activation while unpinned) only hides
// the sheet; Escape and DestroyWindow end it. While m_bResizable is FALSE a hit test on the
// sizing borders answers HTNOWHERE, so its frame cannot resize it. Pages given with
// AddOwnedPage belong to the sheet: when its window is destroyed it deletes them, last first,
// and empties its list.
#pragma once

#include "Dudoviza/panels/rollcaption.h"
#include "platform/core/array.h"
#include "platform/ui/propertysheet.h"

class CRollSheet : public CPropertySheet, public CRollCaption {
    DECLARE_DYNAMIC(CRollSheet)
public:
    CRollSheet();
    explicit CRollSheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CRollSheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CRollSheet() override;

    BOOL m_bResizable = FALSE;
    // The pages the sheet deletes when its window goes.
    CTypedPtrArray<CPtrArray, CPropertyPage*> m_arPages;

    // Adds a page made with new; the sheet owns it from now on.
    void AddOwnedPage(CPropertyPage* pPage);

    // Shows the sheet in its normal state and activates it; a rolled-up sheet unrolls to the
    // full size recorded, without moving.
    void ShowPanel();
    BOOL IsRolledUp() const { return m_bRolledUp; }
    void GetButtonSlots(CRect& rcClose, CRect& rcRoll, CRect& rcPin) const;

    CPoint GetControlOrigin() const override { return CPoint(0, CaptionStripHeight()); }

    BOOL OnInitDialog() override;
    // The part of the window at ptScreen: a sizing border (HTLEFT ... HTBOTTOMRIGHT, or
    // HTNOWHERE while the sheet is not resizable), the caption strip, or the client area.
    virtual UINT OnNcHitTest(CPoint point);
    virtual void OnNcLButtonDown(UINT nHitTest, CPoint point);
    virtual void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    virtual BOOL OnNcActivate(BOOL bActive);
    virtual void OnNcPaint();

protected:
    void OnClose() override;
    void PostNcDestroy() override;
    void OnPaint() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) override;

private:
    void DeleteOwnedPages();
    // The sizing border at a point in window coordinates, HTNOWHERE when on none.
    UINT HitTestBorder(CPoint ptWindow) const;
};
