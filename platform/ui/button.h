// CButton: push buttons, check boxes, radio buttons, group boxes and owner-drawn buttons.
//
// A click (mouse, space key, BM_CLICK) sends BN_CLICKED to the parent after an automatic
// check box has toggled and an automatic radio button has been checked and the other
// automatic radio buttons of its group (the siblings from the last WS_GROUP control up to
// the next one) cleared. BM_SETCHECK changes the check state without notifying.
//
// An owner-drawn button (BS_OWNERDRAW) is drawn by its parent: WM_DRAWITEM with a
// DRAWITEMSTRUCT whose hDC draws on the button, rcItem its client rectangle and itemState
// ODS_SELECTED while it is pressed, ODS_FOCUS while it has the focus, ODS_DISABLED when
// disabled.
#pragma once

#include "platform/ui/ctldefs.h"
#include "platform/ui/wnd.h"

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton() = default;
    ~CButton() override = default;

    virtual BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    UINT GetState() const;
    void SetState(BOOL bHighlight);
    int GetCheck() const;
    void SetCheck(int nCheck);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const;

    // The parent's draw request for an owner-drawn button, offered to the button first
    // (a class derived from CButton draws itself here).
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    // Draw requests go to DrawItem when a derived class draws the button; otherwise the
    // parent draws it (its OnDrawItem).
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    BOOL m_bDrawItemDefault = FALSE;
};
