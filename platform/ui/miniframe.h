// CMiniDockFrameWnd: the small tool window a floating bar lives in, with the bar's title as
// its caption. It holds one floating dock bar; closing it hides the bar (the frame's bar
// toggle shows it again), and its size follows the bar's.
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

    void OnClose() override;
    void OnSize(UINT nType, int cx, int cy) override;

    CDockBar m_wndDockBar{TRUE};
};
