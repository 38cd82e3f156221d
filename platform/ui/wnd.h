// CWnd: a window of the class library over a Qt widget.
//
// Messages. Everything a window receives arrives as a Win32-style message (message, wParam,
// lParam) at WindowProc, whether it came from Qt (mouse, keys, size, focus, close), from
// SendMessage or PostMessage, or from a timer. WindowProc calls OnWndMsg, which looks in the
// class's message map (private messages, commands, notifications; cmdtarget.h) and then calls
// the virtual handler of a standard message (OnLButtonDown, OnKeyDown, OnPaint, ...). A
// handler that wants the default behaviour calls the base class's handler, which ends in
// Default() and DefWindowProc.
//
// Input. Mouse messages carry the client point and the MK_ flags; while a window holds the
// capture (SetCapture) it receives every mouse message, with points in its own client
// coordinates even outside it, until it releases the capture or another window takes it
// (WM_CAPTURECHANGED tells it). Key messages carry the virtual key, the repeat count and the
// key flags; characters arrive as WM_CHAR in the Chinese ANSI code page, a two-byte
// character as two WM_CHAR messages (lead byte first).
//
// Painting. A window created by this layer keeps a persistent image of its client area (its
// surface). OnPaint draws into it through CPaintDC; CClientDC draws into it at any time, and
// what is drawn stays until drawn over, so drawing twice in an inverting mode restores every
// pixel. Qt's own painting only shows the surface.
//
// Windows that wrap a native Qt control (platform/ui/qtbridge.h) get the same messages; the
// control's own behaviour is their DefWindowProc, so a message that a handler does not pass
// on to Default() never reaches the control.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/pointrect.h"
#include "platform/core/types.h"
#include "platform/ui/capture.h"
#include "platform/ui/cmdtarget.h"
#include "platform/ui/cursor.h"
#include "platform/ui/focus.h"
#include "platform/ui/icon.h"
#include "platform/ui/keystate.h"
#include "platform/ui/message.h"
#include "platform/ui/timer.h"
#include "platform/ui/windefs.h"
#include "platform/ui/wndclass.h"

class CDC;
class CBitmap;
class CMenu;
class CScrollBar;
class CCreateContext;

namespace platform::ui {
struct WndState;
}

// RunModalLoop flags and CWnd::m_nFlags bits.
constexpr DWORD MLF_NOIDLEMSG = 0x0001;
constexpr DWORD MLF_NOKICKIDLE = 0x0002;
constexpr DWORD MLF_SHOWONIDLE = 0x0004;
constexpr UINT WF_MODALLOOP = 0x0008;
constexpr UINT WF_CONTINUEMODAL = 0x0010;

// nCtlColor of OnCtlColor.
constexpr UINT CTLCOLOR_MSGBOX = 0;
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_LISTBOX = 2;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_SCROLLBAR = 5;
constexpr UINT CTLCOLOR_STATIC = 6;

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd();
    // Destroys the window when it still exists.
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    // Insertion places of SetWindowPos.
    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;

    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }
    // The window of a handle; NULL for a handle that is not (or no longer) a window.
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd) { return FromHandle(hWnd); }

    // ---- Creation and destruction
    // A child window (WS_CHILD in dwStyle) at rect in the parent's client coordinates, or an
    // owned top-level window. lpszClassName null or unknown uses the default class (arrow
    // cursor, double clicks, no background brush).
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    // Top-level windows (WS_POPUP, WS_OVERLAPPED) take screen coordinates, child windows their
    // parent's client coordinates. For a child window nIDorHMenu is its control id.
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x,
                          int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                          LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    // WM_DESTROY to the window and then to its children, WM_NCDESTROY to the children and
    // then to the window; afterwards m_hWnd is null and PostNcDestroy has run.
    virtual BOOL DestroyWindow();
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Called last when the window is gone; windows that own themselves delete this here.
    virtual void PostNcDestroy();
    // Makes this object the one that receives the messages of an existing window (a control
    // of a dialog, as DDX_Control does); the object that had it is left without a window.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    // Called when SubclassWindow has attached the object.
    virtual void PreSubclassWindow();

    // ---- Messages
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE);
    // DefWindowProc with the message being handled now.
    LRESULT Default();
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Sees every queued message for this window or its children before it is dispatched
    // (the application asks the window the message is for, then its parents); TRUE takes it.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // WM_COMMAND: a control's notification is offered to the control first (reflection),
    // then the command is routed with OnCmdMsg.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A message the parent received about this child (WM_COMMAND, WM_NOTIFY, owner-draw,
    // colour); TRUE when the child handled it itself (ON_CONTROL_REFLECT, ON_NOTIFY_REFLECT,
    // ON_MESSAGE(WM_REFLECT_BASE + message, ...)).
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // The current message, offered to the child window hWndChild.
    static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);
    // The message being handled now (the one Default passes on).
    static const MSG* GetCurrentMessage();
    // Offers pMsg to PreTranslateMessage of its window and then of each parent, up to
    // hWndStop; TRUE when one took it.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);

    // ---- Tool tips (wndtooltips.cpp)
    // A window that enabled tips gets TTN_NEEDTEXT (WM_NOTIFY, ON_NOTIFY(TTN_NEEDTEXT, 0, ...)
    // or ON_NOTIFY_EX) whenever the mouse rests on one of its tools, and the tip shows the
    // text its handler gave: a string id (MAKEINTRESOURCE in lpszText), a string, or szText.
    // The tools are what OnToolHitTest finds: by default its visible child windows, each
    // with idFrom its handle and TTF_IDISHWND in uFlags.
    BOOL EnableToolTips(BOOL bEnable = TRUE);
    // The tool at point (client coordinates), filling in *pTI; -1 for none.
    virtual INT_PTR OnToolHitTest(CPoint point, struct TOOLINFO* pTI) const;
    // Hands a mouse message of the window or one of its children to its tip (the walk of
    // PreTranslateMessage does this for windows that enabled tips).
    void FilterToolTipMessage(MSG* pMsg);

    // ---- Modal loops
    // Runs a nested message loop until EndModalLoop; returns its result. Input for other
    // windows still reaches them unless they are disabled, as on Windows.
    int RunModalLoop(DWORD dwFlags = 0);
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int nResult);
    UINT m_nFlags = 0;
    int m_nModalResult = -1;

    // ---- Window state
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    // The child with this control id (a direct child), or NULL.
    CWnd* GetDlgItem(int nID) const;
    void GetDlgItem(int nID, HWND* phWnd) const;
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* pWndNewParent);
    CWnd* GetOwner() const;
    void SetOwner(CWnd* pOwnerWnd);
    CWnd* GetTopLevelParent() const;
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const;
    CWnd* GetTopWindow() const;
    BOOL IsChild(const CWnd* pWnd) const;
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    // Returns whether the window was disabled before.
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    // Frames answer TRUE; the document/view classes use it to find their frame.
    virtual BOOL IsFrameWnd() const { return FALSE; }

    // ---- Text
    void SetWindowText(LPCTSTR lpszString);
    // The window's small (caption) or big icon; SetIcon answers the one it replaces.
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const;
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);

    // ---- Position and size (top-level windows have no frame of their own here: their
    // window rectangle is their client area on the screen)
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;
    // Child windows take the parent's client coordinates, top-level windows the screen's.
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    BOOL ShowWindow(int nCmdShow);
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    void BringWindowToTop();
    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);

    // ---- Focus, activation and capture
    // Returns the window that had the focus.
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetActiveWindow();
    static CWnd* GetActiveWindow();
    BOOL SetForegroundWindow();
    static CWnd* GetForegroundWindow();
    // Returns the window that held the capture.
    CWnd* SetCapture();
    static CWnd* GetCapture();

    // ---- Timers: WM_TIMER to OnTimer, or lpfnTimer when given. Setting an id again
    // restarts it with the new period.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // ---- Painting
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    // Sends WM_PAINT now when part of the window needs painting.
    void UpdateWindow();
    BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE);
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, void* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    // Moves the surface's pixels (of lpRect, or the whole client area) by the amounts, keeps
    // them inside lpClipRect (or the client area) and invalidates what was uncovered.
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr, LPCRECT lpClipRect = nullptr);
    // A DC on the window's surface (client coordinates); release it with ReleaseDC.
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* pDC);
    // The paint bracket of OnPaint (CPaintDC uses it): erases when asked, gives a DC
    // limited to the update region and validates it.
    CDC* BeginPaint(LPPAINTSTRUCT lpPaint);
    void EndPaint(LPPAINTSTRUCT lpPaint);

    // ---- Caret (one per program, owned by the window that created it)
    void CreateCaret(CBitmap* pBitmap);
    void CreateSolidCaret(int nWidth, int nHeight);
    void CreateGrayCaret(int nWidth, int nHeight);
    static CPoint GetCaretPos();
    static void SetCaretPos(POINT point);
    void HideCaret();
    void ShowCaret();

    // ---- Scroll bars of the window (WS_HSCROLL, WS_VSCROLL); a range whose minimum equals
    // its maximum hides the bar, as on Windows.
    int GetScrollPos(int nBar) const;
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    int GetScrollLimit(int nBar);

    // ---- Menu bar (menu.cpp): shown above the client area, which keeps its size.
    BOOL SetMenu(CMenu* pMenu);
    CMenu* GetMenu() const;
    void DrawMenuBar();

    // ---- Message boxes: the caption defaults to the application's name.
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

    // ---- Handlers of the standard messages
    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
    virtual void OnDestroy();
    virtual void OnNcDestroy();
    virtual void OnClose();
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* pDC);
    virtual void OnSize(UINT nType, int cx, int cy);
    virtual void OnMove(int x, int y);
    virtual void OnShowWindow(BOOL bShow, UINT nStatus);
    virtual void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    virtual void OnSetFocus(CWnd* pOldWnd);
    virtual void OnKillFocus(CWnd* pNewWnd);
    virtual void OnEnable(BOOL bEnable);
    virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    virtual void OnTimer(UINT_PTR nIDEvent);
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    virtual void OnRButtonUp(UINT nFlags, CPoint point);
    virtual void OnRButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnMButtonDown(UINT nFlags, CPoint point);
    virtual void OnMButtonUp(UINT nFlags, CPoint point);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    // Help for a context (HID_BASE_COMMAND + a command id, HID_BASE_RESOURCE + a resource id)
    // or, with HELP_FINDER, the help's start: the main window answers for every window
    // (contexthelp.cpp).
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnCaptureChanged(CWnd* pWnd);
    virtual void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    virtual void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    virtual void OnContextMenu(CWnd* pWnd, CPoint pos);
    virtual UINT OnGetDlgCode();
    virtual int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    // Owner-drawn children ask their parent to draw and measure them; the child may handle
    // it itself first (reflection).
    virtual void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    // WM_CTLCOLOR*: nCtlColor is the message minus WM_CTLCOLORMSGBOX (CTLCOLOR_*).
    virtual HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    // Internal state of the window layer (its widget, surface, scroll bars, text).
    platform::ui::WndState* GetWndState() const { return m_pState; }

private:
    // The insertion places above: a handle value and no window.
    explicit CWnd(HWND hWndSpecial);
    friend struct platform::ui::WndState;
    void DestroyTree();
    void DetachFromLayer();
    platform::ui::WndState* m_pState = nullptr;
};

// Win32 window functions over the same windows.
BOOL IsWindow(HWND hWnd);
LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetParent(HWND hWnd);
BOOL IsWindowVisible(HWND hWnd);
BOOL IsWindowEnabled(HWND hWnd);
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL DestroyWindow(HWND hWnd);
BOOL InvalidateRect(HWND hWnd, LPCRECT lpRect, BOOL bErase);
BOOL ValidateRect(HWND hWnd, LPCRECT lpRect);
BOOL UpdateWindow(HWND hWnd);
BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
int GetDlgCtrlID(HWND hWnd);
BOOL SetWindowText(HWND hWnd, LPCTSTR lpString);
int GetWindowText(HWND hWnd, LPTSTR lpString, int nMaxCount);
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
// A DC on the window's surface (client coordinates); for a null window, a DC with the
// screen's metrics for measuring, which draws nowhere visible.
HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);
// The window under a screen point (the deepest visible, enabled-or-not child), or null.
HWND WindowFromPoint(POINT point);
