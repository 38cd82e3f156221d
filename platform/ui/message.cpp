/*
 * Runs a Windows-style message queue on top of Qt's event loop. Posted messages wait in a queue of
 * their own, and a single Qt event sent to the pump object makes a round of them go out; painting
 * works the same way with a low-priority event. Each queued message is offered to an open input
 * wait if it is input, then to the pre-translation step, and only then to its window. Modal loops
 * and pick loops run Qt events in nested rounds and watch the shared quit flag, so state may
 * change under any handler that pumps.
 */
#include "platform/ui/message.h"

#include "platform/core/debug.h"
#include "platform/ui/caret.h"
#include "platform/ui/idleanswer.h"
#include "platform/ui/modalscript.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/winapp.h"
#include "platform/ui/wnd.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <deque>
#include <map>
#include <string>

namespace platform::ui {

namespace {

// Qt events of the message pump.
const QEvent::Type kDrainPosted = static_cast<QEvent::Type>(QEvent::User + 0x4D1);
const QEvent::Type kPaint = static_cast<QEvent::Type>(QEvent::User + 0x4D2);

// Delivers posted messages and generates painting from inside Qt's event loop.
class MessagePump : public QObject {
public:
    bool event(QEvent* e) override;
};

MessagePump* g_pPump = nullptr;
std::deque<MSG> g_queue;
// This flag and the next let at most one event of each kind wait in Qt's queue. They are cleared
// before the handling starts, so that a request made by a handler schedules a new event instead of
// being lost.
bool g_bDrainPosted = false;
bool g_bPaintPosted = false;
bool g_bQuit = false;
int g_nQuitCode = 0;
DWORD g_dwLastTime = 0;
POINT g_ptLast;
CModalScript* g_pScript = nullptr;

// A pick loop's wait for input; the innermost one takes the input.
struct InputWait {
    bool bDone = false;
    MSG msg;
};
// The entries point at locals of running WaitForInputMessage calls. Nested waits end in reverse
// order, so each call removes its own entry by popping the last one.
std::vector<InputWait*> g_waits;
// Input that arrived after a wait was answered but before its loop returned: delivered
// afterwards, as Windows would leave it in the queue.
std::vector<MSG> g_deferredInput;

QElapsedTimer& Clock()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock;
}

bool IsInputMessage(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           message == WM_NCLBUTTONDOWN || message == WM_NCRBUTTONDOWN || message == WM_NCMBUTTONDOWN;
}

void PostPumpEvent(QEvent::Type type, Qt::EventPriority priority)
{
    EnsureApplication();
    QCoreApplication::postEvent(g_pPump, new QEvent(type), priority);
}

void ScheduleDrain()
{
    if (!g_bDrainPosted) {
        g_bDrainPosted = true;
        PostPumpEvent(kDrainPosted, Qt::NormalEventPriority);
    }
}

void DrainPosted()
{
    g_bDrainPosted = false;
    // Only what was queued before this round: messages posted by the handlers wait for the
    // next round, so input and painting are not starved.
    size_t n = g_queue.size();
    // With three messages queued and a handler that posts two more, this round delivers three and
    // leaves two for the event scheduled below. The check for an empty queue is needed because a
    // handler can take messages out itself, through PeekMessage or a nested loop.
    while (n-- > 0 && !g_queue.empty()) {
        MSG msg = g_queue.front();
        g_queue.pop_front();
        // PostMessage checked the window too, but it may have been destroyed while the message
        // waited.
        if (msg.hwnd != nullptr && !IsWindow(msg.hwnd))
            continue;
        // Its time and pointer are those of its posting, or of its coming for input a pick
        // loop deferred: a release that waited behind a move keeps its own place.
        DispatchQueuedMessage(msg);
    }
    if (!g_queue.empty())
        ScheduleDrain();
}

} // namespace

bool MessagePump::event(QEvent* e)
{
    if (e->type() == kDrainPosted) {
        DrainPosted();
        return true;
    }
    if (e->type() == kPaint) {
        g_bPaintPosted = false;
        PaintPendingWindows();
        return true;
    }
    return QObject::event(e);
}

void EnsureApplication()
{
    if (QCoreApplication::instance() == nullptr) {
        // QApplication keeps references to argc and argv, so they must live as long as it does;
        // hence the statics.
        static int argc = 1;
        static char arg0[] = "vellumet";
        static char* argv[] = {arg0, nullptr};
        new QApplication(argc, argv);
    }
    ASSERT(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr);
    if (g_pPump == nullptr) {
        g_pPump = new MessagePump;
        AnswerIdlePings();
    }
}

DWORD MessageTimeNow()
{
    return static_cast<DWORD>(Clock().elapsed());
}

void SetLastMessageInfo(DWORD dwTime, POINT pt)
{
    g_dwLastTime = dwTime;
    g_ptLast = pt;
}

void RequestPaint()
{
    if (!g_bPaintPosted) {
        g_bPaintPosted = true;
        // Painting comes after everything else that is pending, as WM_PAINT does.
        PostPumpEvent(kPaint, Qt::LowEventPriority);
    }
}

void PaintWindowNow(CWnd* pWnd)
{
    WndState* s = StateOf(pWnd);
    // An empty update region means nothing to paint, so calling this for every window is cheap and
    // repeated requests do no harm.
    if (s == nullptr || s->bNative || s->updateRegion.isEmpty() || !IsWindowVisible(s->hWnd))
        return;
    HWND hWnd = s->hWnd;
    CaretSuspend(hWnd);
    CallWndProc(pWnd, WM_PAINT, 0, 0);
    // The paint handler may have destroyed the window, so the state is looked up again by handle
    // and the earlier pointer is not used after the call.
    if (WndState* sAfter = StateOf(hWnd); sAfter != nullptr) {
        // A paint handler that never validated would be asked again and again.
        sAfter->updateRegion = QRegion();
        sAfter->bEraseNeeded = false;
        ShowSurface(sAfter->pWnd, sAfter->surface.Rect());
    }
    CaretResume(hWnd);
}

void PaintPendingWindows()
{
    for (HWND hWnd : AllWindowHandles())
        PaintWindowNow(CWnd::FromHandle(hWnd));
}

// TRUE only when the message reached DispatchMessage; FALSE when a wait or the pre-translation
// took it, or when it has no window. The time and position are set first, so that handlers asking
// for them see those of this message.
BOOL DispatchQueuedMessage(MSG& msg)
{
    SetLastMessageInfo(msg.time, msg.pt);
    if (IsInputMessage(msg.message) && OfferInputToWait(msg))
        return FALSE;
    if (CWinThread* pThread = AfxGetThread(); pThread != nullptr) {
        if (pThread->PreTranslateMessage(&msg))
            return FALSE;
    } else if (msg.hwnd != nullptr && CWnd::WalkPreTranslateTree(nullptr, &msg)) {
        return FALSE;
    }
    // A message without a window has nowhere to go after the pre-translation, except a timer whose
    // lParam carries a procedure to call.
    if (msg.hwnd == nullptr && !(msg.message == WM_TIMER && msg.lParam != 0))
        return FALSE;
    ::DispatchMessage(&msg);
    return TRUE;
}

BOOL OfferInputToWait(const MSG& msg)
{
    if (g_waits.empty())
        return FALSE;
    InputWait* pWait = g_waits.back();
    // The innermost wait holds one message only. Until its loop returns, further input is set
    // aside in order, so that it does not overwrite the answer or reach a window too early.
    if (pWait->bDone) {
        g_deferredInput.push_back(msg);
        return TRUE;
    }
    pWait->msg = msg;
    pWait->bDone = true;
    WakeEventLoop();
    return TRUE;
}

void NotifyCaptureChanged(HWND hWndLost, HWND hWndNew)
{
    // Without an open, unanswered wait the change is not recorded. RunPickLoop therefore also
    // compares the capture itself after each message.
    if (g_waits.empty() || g_waits.back()->bDone)
        return;
    InputWait* pWait = g_waits.back();
    pWait->msg = MSG();
    pWait->msg.hwnd = hWndLost;
    pWait->msg.message = WM_CAPTURECHANGED;
    pWait->msg.lParam = reinterpret_cast<LPARAM>(hWndNew);
    pWait->msg.time = MessageTimeNow();
    pWait->bDone = true;
    WakeEventLoop();
}

void WakeEventLoop()
{
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(); d != nullptr)
        d->wakeUp();
}

void PumpPending()
{
    EnsureApplication();
    // Several rounds: a round's handlers may post more (painting after a posted message).
    for (int nRound = 0; nRound < 64; ++nRound) {
        // Deferred deletions are sent explicitly, since processEvents does not deliver those
        // requested at the current loop level. The limit of 64 rounds keeps handlers that post
        // without end from holding the caller here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
        const bool bMore = d != nullptr && d->processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents();
        if (!bMore && g_queue.empty() && !g_bPaintPosted && !g_bDrainPosted)
            break;
    }
}

void PumpFor(int nMilliseconds)
{
    EnsureApplication();
    QEventLoop loop;
    QTimer::singleShot(std::max(nMilliseconds, 0), &loop, &QEventLoop::quit);
    loop.exec();
    PumpPending();
}

BOOL PumpOneMessage()
{
    EnsureApplication();
    if (g_bQuit)
        return FALSE;
    // The quit request may arrive during this very round, so the flag is read again for the
    // result.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return !g_bQuit;
}

BOOL IsQuitPosted()
{
    return g_bQuit;
}

int GetQuitCode()
{
    return g_nQuitCode;
}

void ResetQuit()
{
    g_bQuit = false;
    g_nQuitCode = 0;
}

CModalScript* GetModalScript()
{
    return g_pScript;
}

void SetModalScript(CModalScript* pScript)
{
    g_pScript = pScript;
}

// The handle comes separately because pWnd may be gone once its window is destroyed:
// IsWindow(hWnd) is tested before each use of pWnd that follows pumped events.
void RunModalLoopFor(CWnd* pWnd, HWND hWnd, bool bShowOnIdle)
{
    EnsureApplication();
    if (CModalScript* pScript = GetModalScript(); pScript != nullptr) {
        PumpPending();
        if (bShowOnIdle && IsWindow(hWnd) && !(pWnd->GetStyle() & WS_VISIBLE))
            pWnd->ShowWindow(SW_SHOWNORMAL);
        if (IsWindow(hWnd) && pWnd->ContinueModal())
            pScript->OnModalLoop(pWnd);
        // A script that returns without closing the window would leave the loop unfinished, so it
        // is ended with -1.
        if (IsWindow(hWnd) && pWnd->ContinueModal())
            pWnd->EndModalLoop(-1);
        return;
    }
    while (IsWindow(hWnd) && pWnd->ContinueModal() && !g_bQuit) {
        if (bShowOnIdle) {
            PumpPending();
            bShowOnIdle = false;
            if (IsWindow(hWnd) && !(pWnd->GetStyle() & WS_VISIBLE)) {
                pWnd->ShowWindow(SW_SHOWNORMAL);
                pWnd->UpdateWindow();
            }
            // Goes back to the loop condition before waiting, because the pumping or showing may
            // already have ended the loop, and then no further event need come.
            continue;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

BOOL WaitForInputMessage(MSG* pMsg)
{
    EnsureApplication();
    InputWait wait;
    g_waits.push_back(&wait);
    while (!wait.bDone && !g_bQuit)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    g_waits.pop_back();
    // What came in meanwhile is delivered as if it had waited in the queue.
    if (!g_deferredInput.empty()) {
        // Swapped out first, so the shared list is empty before the input is queued again. If an
        // outer wait is still open, the next drain offers the input to that one.
        std::vector<MSG> deferred;
        deferred.swap(g_deferredInput);
        for (const MSG& m : deferred) {
            g_queue.push_back(m);
            ScheduleDrain();
        }
    }
    if (!wait.bDone)
        return FALSE;
    if (pMsg != nullptr)
        *pMsg = wait.msg;
    return TRUE;
}

BOOL RunPickLoop(CWnd* pWnd, HCURSOR hCursor, CPoint* pPoint, const std::function<void(CPoint)>& onMove)
{
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr)
        return FALSE;
    HWND hWnd = pWnd->m_hWnd;
    ::SetCapture(hWnd);
    // With no cursor given, the current one is remembered, so the restoring at the end works in
    // both cases.
    const HCURSOR hPrevious = hCursor != nullptr ? ::SetCursor(hCursor) : ::GetCursor();
    BOOL bResult = FALSE;
    MSG msg;
    while (WaitForInputMessage(&msg)) {
        // Catches a capture lost in any way, including a change that came after the wait had its
        // answer.
        if (::GetCapture() != hWnd)
            break;
        if (msg.message == WM_LBUTTONDOWN) {
            if (pPoint != nullptr)
                *pPoint = CPoint(static_cast<DWORD>(msg.lParam));
            bResult = TRUE;
            break;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
            break;
        if (msg.message == WM_RBUTTONDOWN)
            break;
        if (msg.message == WM_MOUSEMOVE && onMove)
            onMove(CPoint(static_cast<DWORD>(msg.lParam)));
    }
    // Released only if still held here; otherwise the new owner would lose its capture.
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    ::SetCursor(hPrevious);
    return bResult;
}

} // namespace platform::ui

using namespace platform::ui;

namespace {

struct NoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const
    {
        return CString(a).CompareNoCase(b.c_str()) < 0;
    }
};

} // namespace

UINT RegisterWindowMessage(LPCTSTR lpString)
{
    if (lpString == nullptr || *lpString == '\0')
        return 0;
    static std::map<std::string, UINT, NoCaseLess> registered;
    static UINT nNext = WM_REGISTERED_FIRST;
    auto it = registered.find(lpString);
    if (it != registered.end())
        return it->second;
    // Numbers run up to 0xFFFF. Names registered before are found above even when none are left.
    if (nNext > 0xFFFF)
        return 0;
    registered.emplace(lpString, nNext);
    return nNext++;
}

// The flag stops the loops written here, exit() ends running Qt loops, and the wake-up makes a
// blocked processEvents return so that its loop sees the flag.
void PostQuitMessage(int nExitCode)
{
    g_bQuit = true;
    g_nQuitCode = nExitCode;
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::exit(nExitCode);
    WakeEventLoop();
}

// Bypasses the queue: no pre-translation, no input wait, and the last message time and position
// stay as they were.
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    return pWnd != nullptr ? CallWndProc(pWnd, message, wParam, lParam) : 0;
}

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hWnd != nullptr && !IsWindow(hWnd))
        return FALSE;
    MSG msg;
    msg.hwnd = hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    // As on Windows: the time and the pointer's place when it was posted.
    msg.time = MessageTimeNow();
    msg.pt = g_ptLast;
    g_queue.push_back(msg);
    ScheduleDrain();
    return TRUE;
}

BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg)
{
    for (auto it = g_queue.begin(); it != g_queue.end(); ++it) {
        if (hWnd != nullptr && it->hwnd != hWnd)
            continue;
        if ((wMsgFilterMin != 0 || wMsgFilterMax != 0) && (it->message < wMsgFilterMin || it->message > wMsgFilterMax))
            continue;
        if (lpMsg != nullptr)
            *lpMsg = *it;
        // Erasing invalidates the iterator, so the function must return right after it.
        if (wRemoveMsg & PM_REMOVE)
            g_queue.erase(it);
        return TRUE;
    }
    return FALSE;
}

LRESULT DispatchMessage(const MSG* lpMsg)
{
    if (lpMsg == nullptr)
        return 0;
    if (lpMsg->message == WM_TIMER && lpMsg->lParam != 0) {
        auto pfn = reinterpret_cast<TIMERPROC>(lpMsg->lParam);
        pfn(lpMsg->hwnd, WM_TIMER, static_cast<UINT_PTR>(lpMsg->wParam), lpMsg->time);
        return 0;
    }
    CWnd* pWnd = CWnd::FromHandle(lpMsg->hwnd);
    return pWnd != nullptr ? CallWndProc(pWnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam) : 0;
}

namespace {

// The character a key types without a shift state; 0 for a key that types none.
WPARAM KeyCharacter(WPARAM vk)
{
    if (vk >= 'A' && vk <= 'Z')
        return vk - 'A' + 'a';
    if ((vk >= '0' && vk <= '9') || vk == VK_SPACE || vk == VK_RETURN || vk == VK_TAB || vk == VK_BACK
        || vk == VK_ESCAPE)
        return vk;
    // Letter and digit key codes equal their ASCII codes, but the number pad has its own range:
    // VK_NUMPAD5 (0x65) gives 0x35, the character '5'.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return vk - VK_NUMPAD0 + '0';
    return 0;
}

} // namespace

BOOL TranslateMessage(const MSG* lpMsg)
{
    if (lpMsg == nullptr || lpMsg->message != WM_KEYDOWN)
        return FALSE;
    // The character is posted, not sent, so it passes through the queue as a message of its own
    // and can itself answer an input wait.
    if (const WPARAM ch = KeyCharacter(lpMsg->wParam))
        PostMessage(lpMsg->hwnd, WM_CHAR, ch, lpMsg->lParam);
    return TRUE;
}

LONG GetMessageTime()
{
    return static_cast<LONG>(g_dwLastTime);
}

DWORD GetMessagePos()
{
    // The low word holds x and the high word y. A negative coordinate survives only as a signed
    // 16-bit value: -5 is stored as 0xFFFB, so callers must read each word as signed.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(g_ptLast.x), static_cast<WORD>(g_ptLast.y)));
}
