// The one worker thread of the program: AfxBeginThread runs a function with one pointer
// argument on a thread of its own, and PostMessageFromWorker lets that function report.
//
// The thread object deletes itself when the function returns (the class library's
// auto-delete), so the starter keeps no handle: it learns of the end from what the worker
// posts or releases. The message queue belongs to the user-interface thread, so a worker
// hands its message to that thread's event loop, which posts it there; messages posted this
// way keep their order, and one for a window that is gone by then is dropped.
#pragma once

#include "platform/core/types.h"
#include "platform/ui/message.h"
#include "platform/ui/winapp.h"

using AFX_THREADPROC = UINT (*)(LPVOID);

constexpr int THREAD_PRIORITY_NORMAL = 0;

class CWorkerThread : public CWinThread {
public:
    CWorkerThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
        : m_pfnThreadProc(pfnThreadProc), m_pThreadParams(pParam)
    {
        m_bAutoDelete = TRUE;
    }

    AFX_THREADPROC m_pfnThreadProc;
    LPVOID m_pThreadParams;
};

// Starts the function at once with normal priority and the default stack; null when no
// thread could be made. The returned object belongs to the thread and goes with it.
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL);

// Callable from any thread; FALSE without an application event loop.
BOOL PostMessageFromWorker(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
