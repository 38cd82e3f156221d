#include "platform/ui/focus.h"

#include "platform/ui/qtbridge.h"
#include "platform/ui/windowmanager.h"

#include <QApplication>

#include <map>

namespace {

HWND g_hFocus = nullptr;
HWND g_hActive = nullptr;
// Set while this layer moves Qt's focus or activation itself, so that the echo of Qt's
// events is not taken for a change by the user.
int g_nSyncingQt = 0;
int g_nFocusChanging = 0;
unsigned g_nActivationsKept = 0;
// The window inside each deactivated top-level window that had the focus when it lost the
// activation; the window gets it back when it is activated again (after a dialog, a message
// box, a menu or a panel).
std::map<HWND, HWND> g_focusOnDeactivate;

struct Syncing {
    Syncing() { ++g_nSyncingQt; }
    ~Syncing() { --g_nSyncingQt; }
};



// Moves the focus and tells both windows, without touching Qt.
void MoveFocus(HWND hNew)
{
    const HWND hOld = GetFocus();
    if (hOld == hNew)
        return;
    g_hFocus = hNew;
    if (hOld != nullptr)
        ::SendMessage(hOld, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hNew), 0);
    // The window may have refused or moved the focus on in its handler.
    if (hNew != nullptr && g_hFocus == hNew && IsWindow(hNew))
        ::SendMessage(hNew, WM_SETFOCUS, reinterpret_cast<WPARAM>(hOld), 0);
}

// Owned windows (panels, tool windows) stay above their owner: raising the owner raises them
// after it. A window manager keeps that order itself; without one, this does.
void RaiseOwnedWindows(HWND hOwner)
{
    for (HWND h : platform::ui::AllWindowHandles()) {
        platform::ui::WndState* s = platform::ui::StateOf(h);
        if (s == nullptr || s->hWndOwner != hOwner || (s->dwStyle & WS_CHILD) || s->bDestroying)
            continue;
        if (s->pWidget != nullptr && s->pWidget->isVisible())
            platform::ui::RaiseWidget(s->pWidget);
    }
}

} // namespace

HWND platform::ui::RunningModalOwnedBy(HWND hOwner)
{
    for (HWND h : platform::ui::AllWindowHandles()) {
        const platform::ui::WndState* s = platform::ui::StateOf(h);
        if (s == nullptr || s->hWndOwner != hOwner || (s->dwStyle & WS_CHILD) || s->bDestroying || !::IsWindowVisible(h))
            continue;
        if (const CWnd* pWnd = CWnd::FromHandle(h); pWnd != nullptr && (pWnd->m_nFlags & WF_MODALLOOP))
            return h;
    }
    return nullptr;
}

// A click on a window a dialog has disabled leaves the keyboard with the dialog this way, as
// the dialog expects; a panel hTop owns beside the dialog takes nothing.
HWND platform::ui::ActivationTargetOf(HWND hTop)
{
    HWND hTarget = hTop;
    // A chooser or message box of Qt's own runs above every window of ours: it keeps the
    // keyboard, and no dialog of ours may take it away.
    if (QApplication::activeModalWidget() != nullptr && WndFromWidget(QApplication::activeModalWidget()) == nullptr)
        return hTarget;
    // Dialogs nest only a few deep; the bound keeps a loop of owners from hanging the program.
    constexpr int kMostNestedDialogs = 16;
    for (int i = 0; i < kMostNestedDialogs && !::IsWindowEnabled(hTarget); ++i) {
        const HWND hDialog = RunningModalOwnedBy(hTarget);
        if (hDialog == nullptr)
            break;
        hTarget = hDialog;
    }
    return hTarget;
}

namespace {

using platform::ui::ActivationTargetOf;

void MoveActivation(HWND hNew)
{
    const HWND hOld = GetActiveWindow();
    if (hOld == hNew)
        return;
    g_hActive = hNew;
    if (hOld != nullptr) {
        if (g_hFocus != nullptr && platform::ui::IsSelfOrDescendant(g_hFocus, hOld))
            g_focusOnDeactivate[hOld] = g_hFocus;
        platform::ui::WndState* s = platform::ui::StateOf(hOld);
        ::SendMessage(hOld, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, s != nullptr && s->bMinimized),
                      reinterpret_cast<LPARAM>(hNew));
        // The focus leaves with the activation.
        if (g_hFocus != nullptr && platform::ui::IsSelfOrDescendant(g_hFocus, hOld))
            MoveFocus(nullptr);
    }
    // A window that lost the activation may have taken it back, or given it elsewhere, in its
    // handlers (a field's check on losing the focus made its dialog active for its prompt, and
    // the prompt's check put the focus back in the field): that move stands, as on Windows,
    // and the window this one was for is not told it is active.
    if (g_hActive != hNew) {
        ++g_nActivationsKept;
        return;
    }
    if (hNew != nullptr && IsWindow(hNew)) {
        platform::ui::WndState* s = platform::ui::StateOf(hNew);
        ::SendMessage(hNew, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, s != nullptr && s->bMinimized),
                      reinterpret_cast<LPARAM>(hOld));
    }
}

} // namespace

HWND SetFocus(HWND hWnd)
{
    const HWND hOld = GetFocus();
    if (hWnd != nullptr && !IsWindow(hWnd))
        return nullptr;
    if (hWnd == hOld)
        return hOld;
    ++g_nFocusChanging;
    if (hWnd != nullptr) {
        // The focus belongs to the active window's tree.
        const HWND hTop = platform::ui::TopLevelOf(hWnd);
        if (hTop != GetActiveWindow())
            SetActiveWindow(hTop);
        // The window losing the activation kept it (its field's check failed and took the
        // focus back): the focus stays where that check put it.
        if (hTop != GetActiveWindow()) {
            --g_nFocusChanging;
            return hOld;
        }
    }
    MoveFocus(hWnd);
    --g_nFocusChanging;
    if (hWnd != nullptr && g_hFocus == hWnd) {
        if (QWidget* w = platform::ui::WidgetOf(CWnd::FromHandle(hWnd)); w != nullptr) {
            Syncing syncing;
            w->setFocus(Qt::OtherFocusReason);
        }
    }
    return hOld;
}

HWND GetFocus()
{
    if (g_hFocus != nullptr && !IsWindow(g_hFocus))
        g_hFocus = nullptr;
    return g_hFocus;
}

HWND SetActiveWindow(HWND hWnd)
{
    const HWND hOld = GetActiveWindow();
    if (hWnd != nullptr && !IsWindow(hWnd))
        return nullptr;
    const HWND hTop = hWnd != nullptr ? platform::ui::TopLevelOf(hWnd) : nullptr;
    MoveActivation(hTop);
    if (hTop != nullptr && g_hActive == hTop) {
        if (QWidget* w = platform::ui::WidgetOf(CWnd::FromHandle(hTop)); w != nullptr && w->isVisible()) {
            Syncing syncing;
            w->activateWindow();
            platform::ui::RequestActivationFromWindowManager(w);
            platform::ui::RaiseWidget(w);
            RaiseOwnedWindows(hTop);
        }
    }
    return hOld;
}

HWND GetActiveWindow()
{
    if (g_hActive != nullptr && !IsWindow(g_hActive))
        g_hActive = nullptr;
    return g_hActive;
}

HWND GetForegroundWindow()
{
    return GetActiveWindow();
}

BOOL SetForegroundWindow(HWND hWnd)
{
    if (!IsWindow(hWnd))
        return FALSE;
    SetActiveWindow(hWnd);
    return TRUE;
}

namespace platform::ui {

unsigned ActivationsKept()
{
    return g_nActivationsKept;
}

bool IsFocusChangePending()
{
    return g_nFocusChanging > 0;
}

HWND TakeFocusOnDeactivate(HWND hTop)
{
    const auto it = g_focusOnDeactivate.find(hTop);
    if (it == g_focusOnDeactivate.end())
        return nullptr;
    const HWND hFocus = it->second;
    g_focusOnDeactivate.erase(it);
    // A window that went, was hidden or disabled meanwhile takes no focus.
    if (hFocus == hTop || !IsWindow(hFocus) || !platform::ui::IsSelfOrDescendant(hFocus, hTop) ||
        !::IsWindowVisible(hFocus) || !::IsWindowEnabled(hFocus))
        return nullptr;
    return hFocus;
}

void ForgetFocusAndActivation(HWND hWnd)
{
    g_focusOnDeactivate.erase(hWnd);
    if (g_hFocus != nullptr && platform::ui::IsSelfOrDescendant(g_hFocus, hWnd))
        MoveFocus(nullptr);
    if (g_hActive != hWnd)
        return;
    MoveActivation(nullptr);
    // The owner of an active window that goes (a panel closed, a dialog ended) takes the
    // activation, and with it its focus, as on Windows.
    const platform::ui::WndState* s = platform::ui::StateOf(hWnd);
    const HWND hOwner = s != nullptr ? s->hWndOwner : nullptr;
    if (hOwner != nullptr && IsWindow(hOwner) && ::IsWindowVisible(hOwner) && ::IsWindowEnabled(hOwner))
        SetActiveWindow(hOwner);
}

void SyncFocusFromQt(QWidget* pFocusWidget)
{
    if (g_nSyncingQt > 0)
        return;
    CWnd* pWnd = WndFromWidget(pFocusWidget);
    if (pWnd == nullptr || pWnd->m_hWnd == GetFocus())
        return;
    const HWND hTop = platform::ui::TopLevelOf(pWnd->m_hWnd);
    if (const HWND hTarget = ActivationTargetOf(hTop); hTarget != hTop) {
        SetActiveWindow(hTarget);
        return;
    }
    if (hTop != GetActiveWindow())
        MoveActivation(hTop);
    MoveFocus(pWnd->m_hWnd);
}

void SyncActivationFromQt()
{
    if (g_nSyncingQt > 0)
        return;
    CWnd* pWnd = WndFromWidget(QApplication::activeWindow());
    // Qt's activation moves only between windows it shows; while no window of ours is
    // active in Qt's eyes (the offscreen platform, another program in front) ours stays.
    if (pWnd == nullptr)
        return;
    const HWND hTop = platform::ui::TopLevelOf(pWnd->m_hWnd);
    if (const HWND hTarget = ActivationTargetOf(hTop); hTarget != hTop) {
        SetActiveWindow(hTarget);
        return;
    }
    MoveActivation(hTop);
}

CActivationReturn::CActivationReturn()
    : m_hActive(GetActiveWindow()), m_hFocus(GetFocus())
{
}

CActivationReturn::~CActivationReturn()
{
    if (m_hActive == nullptr || !IsWindow(m_hActive) || !::IsWindowVisible(m_hActive))
        return;
    SetActiveWindow(m_hActive);
    if (m_hFocus != nullptr && IsWindow(m_hFocus) && platform::ui::IsSelfOrDescendant(m_hFocus, m_hActive))
        SetFocus(m_hFocus);
}

} // namespace platform::ui
