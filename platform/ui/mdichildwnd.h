// CMDIChildWnd: a document window inside the MDI client of a CMDIFrameWnd. It holds one
// view with its bars; the MDI frame tells it when it gains or loses the activation.
#pragma once

#include "platform/ui/accelerator.h"
#include "platform/ui/framewnd.h"

class CMDIFrameWnd;

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
    DECLARE_MESSAGE_MAP()
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    // A document window inside the MDI client of pParentWnd (the main frame when null).
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                        CMDIFrameWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

    CMDIFrameWnd* GetMDIFrame() const;
    void MDIDestroy();
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();
    BOOL IsMDIMaximized() const;

    void ActivateFrame(int nCmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    // The menu and keys the MDI frame takes while this window is active: its template's
    // (LoadFrame), which owns them; null for the frame's own.
    HMENU m_hMenuShared = nullptr;
    HACCEL m_hAccelTable = nullptr;

    // The MDI frame's activation change: bActivate for the window gaining it (pActivateWnd)
    // and not for the one losing it (pDeactivateWnd); both get the call.
    virtual void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    void OnShowWindow(BOOL bShow, UINT nStatus) override;
    void OnSize(UINT nType, int cx, int cy) override;
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) override;
    void OnClose() override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnMDIActivateMessage(WPARAM wParam, LPARAM lParam);
    CMDIFrameWnd* m_pMDIFrame = nullptr;
    // The place the window had before it was maximised.
    CRect m_rectRestored;
    bool m_bMaximized = false;
};
