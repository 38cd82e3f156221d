// BRIDGE FOR THE WINDOW LAYER ONLY. Program code never includes this header: it is where
// the window layer's Qt side meets its Win32 side, and where the dialog layer wraps Qt's
// native controls as windows.
//
// Every window has a WndState: its widget, its styles and ids, its text, and, for windows
// that draw (the ones this layer makes its own widget for), the persistent surface image with
// the region that still needs painting. A window may instead wrap a native Qt widget (an
// edit line, a combo box): it then gets the same messages from Qt's events, and what its
// DefWindowProc lets through reaches the native widget.
#pragma once

#include "platform/core/cstring.h"
#include "platform/ui/windefs.h"
#include "platform/ui/wnd.h"
#include "platform/ui/wndsurface.h"

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <memory>
#include <vector>

class QScrollBar;

namespace platform::ui {

struct ScrollBarState {
    SCROLLINFO info;
    QScrollBar* pBar = nullptr;
    bool bShown = false;
};

// The behaviour of a control of the dialog layer (an edit, a button, a list box ...), as a
// window class's procedure is on Windows: DefWindowProc offers it every message first, so
// the control keeps working whatever object subclasses its window.
class ControlProc {
public:
    virtual ~ControlProc() = default;
    // TRUE when the control handled the message (its result in *pResult); FALSE lets the
    // default handling go on.
    virtual BOOL ControlWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) = 0;
    // The window's style changed (ModifyStyle): a control whose behaviour hangs on a style
    // bit follows it.
    virtual void OnStyleChanged() {}
};

struct WndState {
    CWnd* pWnd = nullptr;
    HWND hWnd = nullptr;
    QPointer<QWidget> pWidget;
    // A native Qt control: no surface; default handling is the widget's own.
    bool bNative = false;

    DWORD dwStyle = 0;
    DWORD dwExStyle = 0;
    UINT nID = 0;
    CString strText;
    HWND hWndParent = nullptr;
    HWND hWndOwner = nullptr;
    // In creation order, which is the order GetWindow walks them in.
    std::vector<HWND> children;

    // From the window class.
    UINT nClassStyle = 0;
    HCURSOR hClassCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    // WM_SETICON's icons, small and big.
    HICON hIcons[2] = {nullptr, nullptr};

    // The client area as this layer last reported it (WM_SIZE, WM_MOVE).
    CSize sizeClient;
    CPoint ptPosition;
    bool bSizeKnown = false;
    bool bPositionKnown = false;
    bool bMaximized = false;
    bool bMinimized = false;

    // Made when first drawn on, read or shown (see wndsurface.h).
    WndSurface surface;
    QRegion updateRegion;
    bool bEraseNeeded = false;
    int nOpenDCs = 0;
    // The paint DC that keeps one painter on the surface for its paint (BeginPaintPass).
    HDC hPaintPass = nullptr;

    ScrollBarState scroll[2];

    // Shared, so that a control whose window is destroyed while it handles a message lives
    // until that message returns.
    std::shared_ptr<ControlProc> pControl;

    bool bDestroying = false;

    // EnableToolTips: the tip control the window made (it deletes itself with its window).
    bool bToolTips = false;
    HWND hToolTip = nullptr;
    bool bCreated = false; // WM_CREATE has been answered

    // Gives the window its state (or takes it away with null).
    static void Bind(CWnd* pWnd, WndState* pState) { pWnd->m_pState = pState; }
};

// The creation shared by CWnd::CreateEx and CreateNativeWindow: registers the handle,
// makes (or adopts) the widget, sends WM_CREATE, WM_SIZE and WM_MOVE and shows the window
// when cs.style has WS_VISIBLE.
BOOL CreateWindowFromStruct(CWnd* pWnd, CREATESTRUCT& cs, QWidget* pNativeWidget);

WndState* StateOf(HWND hWnd);
WndState* StateOf(const CWnd* pWnd);
// The window a widget belongs to: the widget itself, or its nearest ancestor that is a
// window of this layer.
CWnd* WndFromWidget(const QWidget* pWidget);
QWidget* WidgetOf(const CWnd* pWnd);

// Makes pWnd a window over pWidget (a native control the caller has made): registers its
// handle, runs the creation messages (WM_CREATE, WM_SIZE, WM_MOVE) and shows it when
// dwStyle has WS_VISIBLE. rect is in the parent's client coordinates. The window owns the
// widget from then on and deletes it when it is destroyed. FALSE (and the widget deleted)
// when OnCreate refuses.
BOOL CreateNativeWindow(CWnd* pWnd, QWidget* pWidget, DWORD dwExStyle, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, LPCTSTR lpszWindowName = nullptr);

// The persistent surface of a drawing window, made now when it was not yet (null for
// native controls and while the window has no client area).
QImage* SurfaceOf(CWnd* pWnd);
// Shows what was drawn on the surface (schedules a repaint of the widget from it).
void ShowSurface(CWnd* pWnd, const QRect& rect);
// Lets a view's paint DC keep one painter on the window's surface for the whole paint
// (BeginSurfacePass, surface.h). Whatever reaches the surface through this layer meanwhile
// (another DC, the caret, a scroll, a resize) ends that pass first, so that it finds every
// pixel drawn and no painter open.
void BeginPaintPass(CWnd* pWnd, HDC hDC);

// The Qt cursor of a cursor handle (the arrow for null or unknown handles).
QCursor QtCursorOf(HCURSOR hCursor);
// Registers a program cursor from an image (hot spot in image pixels).
BOOL RegisterCursorImage(UINT nID, const QImage& image, int xHotSpot, int yHotSpot);
// An image from rows of '.' (transparent), '#' (black) and 'o' (white); null when the rows
// do not match the size or hold other characters.
QImage ImageFromRows(int nWidth, int nHeight, const char* const* ppRows);
// The Qt icon of an icon handle (null for null or unknown handles).
QIcon QtIconOf(HICON hIcon);
// Registers (or replaces) a program icon from an image.
BOOL RegisterIconImage(UINT nID, const QImage& image);

// ---- Inside the window layer

// Sends a message to a window at once, keeping the current message for Default().
LRESULT CallWndProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Delivers a queued message (posted, timer, input): offered to a waiting pick loop (input
// only), then to the application's PreTranslateMessage, then dispatched. TRUE when it reached
// the window.
BOOL DispatchQueuedMessage(MSG& msg);
// A user-input message for a pick loop's wait; TRUE when a wait took it.
BOOL OfferInputToWait(const MSG& msg);
// Wakes waiting pick loops after the capture changed.
void NotifyCaptureChanged(HWND hWndLost, HWND hWndNew);
// Asks for WM_PAINT to be generated once nothing else is pending.
void RequestPaint();
// Sends WM_PAINT to every visible window with an invalid part (children after parents).
void PaintPendingWindows();
// Sends WM_PAINT to one window when it has an invalid part and can be painted.
void PaintWindowNow(CWnd* pWnd);
// The time stamp of messages: milliseconds since the program started.
DWORD MessageTimeNow();
// Records the time and mouse position of the message being taken from the queue.
void SetLastMessageInfo(DWORD dwTime, POINT pt);

// Records that DefWindowProc got a message: for a native control, the Qt event behind it may
// then reach the control.
void NoteDefaultReached(HWND hWnd, UINT message);
// The modal dialog that window hOwner owns and that runs now; null when none does.
HWND RunningModalOwnedBy(HWND hOwner);
// The window that takes the activation, and the keyboard, meant for top-level window hTop:
// hTop itself, or, while hTop is disabled under a modal dialog, that dialog (or the dialog it
// runs in turn).
HWND ActivationTargetOf(HWND hTop);
// Whether SetFocus is moving the focus now (activation then leaves the focus alone).
bool IsFocusChangePending();
// The window inside top-level window hTop that had the focus when hTop was last deactivated,
// when it can still take it; null otherwise. Asking forgets it.
HWND TakeFocusOnDeactivate(HWND hTop);
// A window that is destroyed or hidden gives up the focus and the activation; an active one
// hands the activation to its owner.
void ForgetFocusAndActivation(HWND hWnd);
// Brings the window layer's focus and activation in line with Qt's (after Qt moved them).
void SyncFocusFromQt(QWidget* pFocusWidget);
void SyncActivationFromQt();
// The nested loop of CWnd::RunModalLoop (answered by the modal script when one is set).
void RunModalLoopFor(CWnd* pWnd, HWND hWnd, bool bShowOnIdle);
// Wakes the event loop so that a nested loop sees that it should end.
void WakeEventLoop();
// The window whose widget shows the cursor (the one under the mouse, or the capture).
void SetCursorWindow(HWND hWnd);
// A mouse press outside the menu bar ends the bar's keyboard mode (after a lone Alt, or a
// menu closed with Escape), as it ends menu mode on Windows: the keys go to the focus window
// again.
void EndMenuBarKeyboardMode();

// A rectangle between the Win32 form (right and bottom outside) and Qt's (inside).
QRect ToQRect(const RECT& r);
RECT ToRect(const QRect& r);

// The top-level window of a window's parent chain (the window itself when top-level).
HWND TopLevelOf(HWND hWnd);
// Whether hWnd is hAncestor or one of its descendants (through parents, not owners).
bool IsSelfOrDescendant(HWND hWnd, HWND hAncestor);

// Handle table.
HWND AllocateWindowHandle(CWnd* pWnd);
void FreeWindowHandle(HWND hWnd);
// Every live window, in creation order.
std::vector<HWND> AllWindowHandles();

// The Qt side of a drawing window: makes its widget (top-level or a child of the parent's
// widget) with the flags its styles ask for.
QWidget* MakeWindowWidget(WndState* pState, QWidget* pParentWidget);
// Watches a window's widget for Qt's events and turns them into messages.
void InstallEventTranslation(QWidget* pWidget);
// Places, shows or hides the scroll bars of WS_HSCROLL / WS_VSCROLL windows and returns the
// client rectangle they leave.
QRect LayoutScrollBars(WndState* pState);
// Shows a window scroll bar's range, page and position on its Qt scroll bar.
void ApplyScrollInfo(WndState* pState, int nBar);
// Puts a window's shown scroll bars above its children: on Windows the bars lie outside the
// client area, so a child reaching into their place never covers them.
void RaiseScrollBars(WndState* pState);
// Shows a range, page and position on a Qt scroll bar, telling no one.
void ShowScrollInfoOn(QScrollBar* pBar, const SCROLLINFO& info);
// A scroll bar's greatest position at which a page still fits.
int ScrollPosLimit(const SCROLLINFO& info);
// Takes the fields of given's mask into info, then keeps the page within the range and the
// position where a page still fits.
void TakeScrollInfo(SCROLLINFO& info, const SCROLLINFO& given);
// Copies the fields of out's mask from info.
void GiveScrollInfo(const SCROLLINFO& info, SCROLLINFO& out);
// The SB_ code of a user's action on a Qt scroll bar (a QAbstractSlider::SliderAction);
// SB_ENDSCROLL for none.
UINT ScrollCodeOfAction(int nAction);
// Acts on a Qt scroll bar as the user does: the action of an SB_ code, or the thumb dragged to
// nPos (SB_THUMBTRACK) and let go there (SB_THUMBPOSITION). hWnd is the window whose end the
// action may bring.
void ActOnQtScrollBar(QScrollBar* pBar, HWND hWnd, UINT nSBCode, int nPos);
// Raises a widget among its siblings (not on the offscreen platform, which cannot).
void RaiseWidget(QWidget* pWidget);
// Hides a widget and deletes it once control is back in the event loop.
void DisposeWidget(QWidget* pWidget);
// The client size of a window as its widget has it now.
QSize ClientSizeOf(WndState* pState);
// Brings the surface to the client size, keeping what it showed, and invalidates what is
// new (everything for classes with CS_HREDRAW / CS_VREDRAW in that direction).
void ResizeSurface(WndState* pState, const QSize& size);
// Sends WM_SIZE and WM_MOVE when the client size or position differs from what was last
// reported.
void ReportGeometry(WndState* pState);

} // namespace platform::ui
