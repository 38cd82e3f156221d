// CScrollBar: the scroll-bar control, horizontal (SBS_HORZ) or vertical (SBS_VERT). The user's
// moves reach the parent as WM_HSCROLL / WM_VSCROLL with the SB_ codes and the bar's handle in
// lParam: SB_LINEUP/SB_LINEDOWN for the arrows, SB_PAGEUP/SB_PAGEDOWN for clicks beside the
// thumb, SB_TOP/SB_BOTTOM, SB_THUMBTRACK while the thumb is dragged, SB_THUMBPOSITION when it is
// let go, each move followed by SB_ENDSCROLL. As on Windows the bar moves only where the program
// puts it (SetScrollPos); the setters send nothing. The position stays within the range less
// the page.
#pragma once

#include "platform/ui/ctldefs.h"
#include "platform/ui/wnd.h"

// The bar's styles, its messages (the SB_ codes of its WM_HSCROLL / WM_VSCROLL are the
// windows' own, windefs.h) and EnableScrollBar's arrows.
constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;
constexpr UINT SBM_SETPOS = 0x00E0;
constexpr UINT SBM_GETPOS = 0x00E1;
constexpr UINT SBM_SETRANGE = 0x00E2;
constexpr UINT SBM_GETRANGE = 0x00E3;
constexpr UINT SBM_ENABLE_ARROWS = 0x00E4;
constexpr UINT SBM_SETRANGEREDRAW = 0x00E6;
constexpr UINT SBM_SETSCROLLINFO = 0x00E9;
constexpr UINT SBM_GETSCROLLINFO = 0x00EA;
constexpr UINT ESB_ENABLE_BOTH = 0x0000;
constexpr UINT ESB_DISABLE_BOTH = 0x0003;

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    CScrollBar() = default;
    ~CScrollBar() override = default;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The previous position.
    int GetScrollPos() const;
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const;
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void ShowScrollBar(BOOL bShow = TRUE);
    BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH);
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    // The greatest position a page still fits at.
    int GetScrollLimit();
};

