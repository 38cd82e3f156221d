// CScrollBar: the scroll bar control (SBS_HORZ, or SBS_VERT).
//
// As on Windows the control does not move by itself: the user's clicks, arrow keys and drags
// reach the parent as WM_HSCROLL (WM_VSCROLL with SBS_VERT) with the SB_ code, the position
// for SB_THUMBTRACK and SB_THUMBPOSITION, and the control's handle in lParam, each action
// followed by SB_ENDSCROLL; the thumb stays where the parent puts it with SetScrollPos.
// SetScrollPos and SetScrollRange send nothing. CWnd's scroll functions with SB_CTL, called on
// the control itself, work on it too.
#pragma once

#include "platform/ui/ctldefs.h"
#include "platform/ui/wnd.h"

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    CScrollBar() = default;
    ~CScrollBar() override = default;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetScrollPos() const;
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const;
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void ShowScrollBar(BOOL bShow = TRUE);
};
