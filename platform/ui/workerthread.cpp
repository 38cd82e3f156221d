/*
 * Hands a heap-allocated thread object over to a detached std::thread, which frees it when the
 * function returns, and queues window messages for the thread that the application object lives
 * in.
 */
#include "platform/ui/workerthread.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <memory>
#include <system_error>
#include <thread>

namespace {

void RunWorker(std::unique_ptr<CWorkerThread> pThread)
{
    pThread->m_pfnThreadProc(pThread->m_pThreadParams);
}

} // namespace

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int /*nPriority*/)
{
    auto pThread = std::make_unique<CWorkerThread>(pfnThreadProc, pParam);
    CWinThread* pResult = pThread.get();
    try {
        std::thread(RunWorker, std::move(pThread)).detach();
    } catch (const std::system_error&) {
        return nullptr;
    }
    return pResult;
}

BOOL PostMessageFromWorker(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    QCoreApplication* pApp = QCoreApplication::instance();
    if (pApp == nullptr)
        return FALSE;
    // The lambda captures its arguments by value, since it runs after this call has returned; TRUE
    // means queued, not delivered.
    const bool bQueued = QMetaObject::invokeMethod(
        pApp, [hWnd, message, wParam, lParam] { ::PostMessage(hWnd, message, wParam, lParam); }, Qt::QueuedConnection);
    return bQueued ? TRUE : FALSE;
}
