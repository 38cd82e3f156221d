#include "platform/ui/winapp.h"

#include "platform/core/debug.h"
#include "platform/core/messagehook.h"
#include "platform/core/processheap.h"
#include "platform/core/profile.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dialog.h"
#include "platform/ui/icon.h"
#include "platform/ui/message.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/wnd.h"

#include "platform/ui/docmanager.h"
#include "platform/ui/recentfilelist.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <climits>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {

CWinApp* g_pApp = nullptr;

// The messages of the libraries below the window layer are shown as the application's
// message boxes; without the application they are answered as an OK box would be.
static_assert(platform::kMessageAnswerOk == IDOK);
int ShowLibraryMessage(LPCTSTR lpszText, UINT nType)
{
    return AfxMessageBox(lpszText, nType);
}

CString ProgramFileName()
{
    char szPath[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", szPath, sizeof szPath - 1);
    if (n <= 0)
        return "Vellumet";
    CString strPath(szPath, static_cast<int>(n));
    return strPath.Mid(strPath.ReverseFind('/') + 1);
}

// SIGTERM and SIGINT reach the loop through a socket pair: the handler only writes a byte,
// and the loop closes the main frame when it reads it.
int g_signalSockets[2] = {-1, -1};

void OnTerminationSignal(int /*nSignal*/)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalSockets[0], &byte, 1);
}

// Catches the termination signals while it lives and restores the previous handlers after.
class TerminationSignals {
public:
    explicit TerminationSignals(CWinApp* pApp)
    {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalSockets) != 0)
            return;
        m_pNotifier = new QSocketNotifier(g_signalSockets[1], QSocketNotifier::Read);
        QObject::connect(m_pNotifier, &QSocketNotifier::activated, [pApp]() {
            char buffer[16];
            while (::read(g_signalSockets[1], buffer, sizeof buffer) > 0) {
            }
            CloseMainWindow(pApp);
        });
        struct sigaction action {};
        action.sa_handler = OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (size_t i = 0; i < kSignals.size(); ++i)
            ::sigaction(kSignals[i], &action, &m_previous[i]);
        m_bInstalled = true;
    }
    ~TerminationSignals()
    {
        if (!m_bInstalled)
            return;
        for (size_t i = 0; i < kSignals.size(); ++i)
            ::sigaction(kSignals[i], &m_previous[i], nullptr);
        delete m_pNotifier;
        ::close(g_signalSockets[0]);
        ::close(g_signalSockets[1]);
        g_signalSockets[0] = g_signalSockets[1] = -1;
    }
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    // The main frame closes as if the user closed it (it writes what it keeps); without one
    // the loop ends at once.
    static void CloseMainWindow(CWinApp* pApp)
    {
        CWnd* pMainWnd = pApp->m_pMainWnd;
        if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr)
            pMainWnd->PostMessage(WM_CLOSE);
        else
            PostQuitMessage(0);
    }

    static constexpr std::array<int, 2> kSignals{SIGTERM, SIGINT};
    std::array<struct sigaction, 2> m_previous{};
    QSocketNotifier* m_pNotifier = nullptr;
    bool m_bInstalled = false;
};

} // namespace

// ---------------------------------------------------------------------------- CWinThread

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

int CWinThread::Run()
{
    platform::ui::EnsureApplication();
    // Idle time is when the loop is about to wait: command items are brought up to date then.
    QMetaObject::Connection idle;
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(); d != nullptr) {
        idle = QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, [this]() {
            static bool s_bInIdle = false;
            if (s_bInIdle)
                return;
            s_bInIdle = true;
            for (LONG lCount = 0; OnIdle(lCount); ++lCount) {
            }
            s_bInIdle = false;
        });
    }
    if (!platform::ui::IsQuitPosted())
        QApplication::exec();
    QObject::disconnect(idle);
    return ExitInstance();
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg == nullptr || pMsg->hwnd == nullptr)
        return FALSE;
    CWnd* pMainWnd = GetMainWnd();
    if (CWnd::WalkPreTranslateTree(pMainWnd != nullptr ? pMainWnd->m_hWnd : nullptr, pMsg))
        return TRUE;
    // A message for a window outside the main window's tree is offered to the main window too,
    // unless a modal dialog has disabled it or it is a key typed in a dialog (its own).
    if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr && pMainWnd->IsWindowEnabled()) {
        CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
        CWnd* pTop = pWnd != nullptr ? pWnd->GetTopLevelParent() : nullptr;
        const bool bDialogKey = pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && pTop != nullptr &&
                                platform::ui::KeepsTypedKeys(pTop->m_hWnd);
        if (pWnd != nullptr && pTop != pMainWnd && !bDialogKey)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::PumpMessage()
{
    return platform::ui::PumpOneMessage();
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        if (CWnd* pMainWnd = GetMainWnd(); pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr &&
                                           pMainWnd->IsWindowVisible()) {
            pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
            pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
        }
    }
    return FALSE;
}

int CWinThread::ExitInstance()
{
    return platform::ui::GetQuitCode();
}

int CWinApp::Run()
{
    platform::ui::EnsureApplication();
    TerminationSignals termination(this);
    return CWinThread::Run();
}

int CWinApp::ExitInstance()
{
    // The explicit exit step: what the profile keeps is written while everything still exists.
    SaveStdProfileSettings();
    return CWinThread::ExitInstance();
}

CWnd* CWinThread::GetMainWnd()
{
    return m_pMainWnd;
}

// ---------------------------------------------------------------------------- CWinApp

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    // One application object per program; a second one is a programming error and is
    // ignored as the current application.
    ASSERT(g_pApp == nullptr);
    if (g_pApp == nullptr)
        g_pApp = this;
    m_strExeName = ProgramFileName();
    m_strAppName = lpszAppName != nullptr ? CString(lpszAppName) : m_strExeName;
    m_pszAppName = m_strAppName;
    m_pszExeName = m_strExeName;
    platform::SetMessageHook(&ShowLibraryMessage);
}

CWinApp::~CWinApp()
{
    delete m_pDocManager;
    m_pDocManager = nullptr;
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (g_pApp == this) {
        platform::SetMessageHook(nullptr);
        g_pApp = nullptr;
    }
}

BOOL CWinApp::InitApplication()
{
    return TRUE;
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    m_pszRegistryKey = lpszRegistryKey;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    return platform::AppProfile().GetProfileInt(lpszSection, lpszEntry, nDefault);
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    return platform::AppProfile().GetProfileString(lpszSection, lpszEntry, lpszDefault);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    return platform::AppProfile().WriteProfileInt(lpszSection, lpszEntry, nValue);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    return platform::AppProfile().WriteProfileString(lpszSection, lpszEntry, lpszValue);
}

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const
{
    // Any non-null instance names the program's own cursors.
    return ::LoadCursor(reinterpret_cast<HINSTANCE>(const_cast<CWinApp*>(this)), lpszResourceName);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return LoadCursor(MAKEINTRESOURCE(nIDResource));
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const
{
    return ::LoadCursor(nullptr, lpszCursorName);
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    return ::LoadIcon(reinterpret_cast<HINSTANCE>(const_cast<CWinApp*>(this)), lpszResourceName);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return LoadIcon(MAKEINTRESOURCE(nIDResource));
}

HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const
{
    return ::LoadIcon(nullptr, lpszIconName);
}

void CWinApp::DoWaitCursor(int nCode)
{
    platform::ui::DoWaitCursor(nCode);
}

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    CWnd* pMainWnd = GetMainWnd();
    HWND hOwner = pMainWnd != nullptr ? pMainWnd->m_hWnd : nullptr;
    if (HWND hActive = ::GetActiveWindow(); hActive != nullptr)
        hOwner = hActive;
    return ::MessageBox(hOwner, lpszPrompt, m_pszAppName, nType);
}

// ---------------------------------------------------------------------------- Globals

CWinApp* AfxGetApp()
{
    return g_pApp;
}

CWinThread* AfxGetThread()
{
    return g_pApp;
}

CWnd* AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread != nullptr ? pThread->GetMainWnd() : nullptr;
}

LPCTSTR AfxGetAppName()
{
    return g_pApp != nullptr ? g_pApp->m_pszAppName : "";
}

HINSTANCE AfxGetInstanceHandle()
{
    return g_pApp != nullptr ? g_pApp->m_hInstance : nullptr;
}

namespace platform::ui {

void AppWaitCursor(int nCode)
{
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr)
        pApp->DoWaitCursor(nCode);
    else
        DoWaitCursor(nCode);
}

} // namespace platform::ui

int AfxWinMain(int argc, char** argv)
{
    platform::SetUpProcessHeap();
    if (QCoreApplication::instance() == nullptr) {
        static int s_argc = argc;
        new QApplication(s_argc, argv);
    }
    platform::ui::EnsureApplication();
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return -1;
    static CString s_strCmdLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            s_strCmdLine += ' ';
        s_strCmdLine += argv[i];
    }
    pApp->m_lpCmdLine = const_cast<LPTSTR>(s_strCmdLine.c_str());
    pApp->SetCommandLineArguments(argc, argv);
    if (!pApp->InitApplication() || !pApp->InitInstance()) {
        // The main window, when one was made, goes without ending a loop that never ran.
        if (CWnd* pMainWnd = pApp->m_pMainWnd; pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr)
            pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
    }
    return pApp->Run();
}
