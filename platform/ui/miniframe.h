// CMiniDockFrameWnd: the small tool window a floating bar lives in. It draws its own caption
// (the bar's title and a close box) above one floating dock bar: dragging the caption drags
// the bar (onto a dock bar to dock it, anywhere else to move it), a double click on the
// caption docks it where it was docked last, and the close box hides the bar (the frame's bar
// toggle shows it again). Its size follows the bar's.
#pragma once

#include "platform/ui/dockbar.h"
#include "platform/ui/wnd.h"

class CMiniDockFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd();
    ~CMiniDockFrameWnd() override;

    // A tool window owned by pParent (the docking frame), floating dock bar style dwBarStyle.
    virtual BOOL Create(CWnd* pParent, DWORD dwBarStyle);
    // Fits the window around the floating bar.
    void RecalcLayout(BOOL bNotify = TRUE);
    // The window's size around a bar of the given size.
    static CSize FrameSizeFor(CSize sizeBar);
    // The caption strip and its close box, in client coordinates.
    CRect GetCaptionRect() const;
    CRect GetCloseBoxRect() const;
    // The bar it holds, or null.
    CControlBar* GetFloatingBar() const;

    void OnClose() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;

    CDockBar m_wndDockBar{TRUE};
};
