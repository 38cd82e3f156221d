// CMDIChildWnd: a document window inside the MDI client of a CMDIFrameWnd. It holds one
// view with its bars; the MDI frame tells it when it gains or loses the activation.
//
// Restored, the window draws its own caption (the title and the minimise, maximise and close
// buttons) and borders around its bars and view: dragging the caption moves it inside the
// MDI client, dragging a border or a corner sizes it, a double click on the caption
// maximises it. Maximised, it fills the MDI client without them; minimised, it is its caption
// alone in a row along the client's bottom.
#pragma once

#include "platform/ui/accelerator.h"
#include "platform/ui/ctldefs.h"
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
    void MDIMinimize();
    BOOL IsMDIMaximized() const;
    BOOL IsMDIMinimized() const;

    // ---- The caption and borders (mdichildcaption.cpp)
    CRect GetFrameInsets() const override;
    // What a client point is on: HTCAPTION, a caption button (HTMINBUTTON, HTMAXBUTTON,
    // HTCLOSE), a border or corner (HTLEFT ... HTBOTTOMRIGHT), or HTCLIENT.
    UINT HitTestFrame(CPoint point) const;
    // The caption strip and a caption button's place (HTMINBUTTON, HTMAXBUTTON, HTCLOSE), in
    // client coordinates; empty while maximised.
    CRect GetCaptionRect() const;
    CRect GetCaptionButtonRect(UINT nHitTest) const;
    // The size of a minimised window: its caption with the borders.
    static CSize GetIconicSize();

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
    void OnPaint() override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnCaptureChanged(CWnd* pWnd) override;

private:
    friend class CMDIFrameWnd;
    LRESULT OnMDIActivateMessage(WPARAM wParam, LPARAM lParam);
    // The minimise, maximise, restore and close commands of the window (the buttons a
    // maximised window keeps in the frame's menu bar send them).
    LRESULT OnSysCommandMessage(WPARAM wParam, LPARAM lParam);
    // The window's rectangle in the MDI client's coordinates.
    CRect GetRectInClient() const;
    // Moves or sizes the window for a drag that has come delta from where it started.
    void TrackTo(CSize delta);
    // The caption button's action once it is released over it.
    void OnCaptionButton(UINT nHitTest);
    // Lays out again after the caption and borders came or went.
    void FrameChanged();
    CMDIFrameWnd* m_pMDIFrame = nullptr;
    // The place the window had before it was maximised or minimised.
    CRect m_rectRestored;
    bool m_bMaximized = false;
    bool m_bMinimized = false;
    // Minimised from maximised: restoring maximises it again.
    bool m_bRestoreMaximized = false;
    // The drag of the caption, a border or a caption button (its hit-test code; HTNOWHERE
    // when none), where it started on the screen and the window's place then.
    UINT m_nTrackHit = HTNOWHERE;
    CPoint m_ptTrackStart;
    CRect m_rectTrackStart;
};
