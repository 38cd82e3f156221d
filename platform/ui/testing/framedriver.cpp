// The test driver's frames: main frames, dropped files, menu commands, signals and the
// application's own loop.
#include "platform/ui/testing/testdriver.h"

#include "platform/ui/cmdui.h"
#include "platform/ui/framewnd.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/winapp.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <csignal>

namespace platform::ui {

BOOL CTestDriver::LoadMainFrame(CFrameWnd* pFrame, UINT nIDResource, DWORD dwStyle, const CRect& rect)
{
    if (pFrame == nullptr || !pFrame->LoadFrame(nIDResource, dwStyle))
        return FALSE;
    // The handle is kept, not the pointer, because the destructor must be able to test the window
    // after the frame object has gone.
    m_created.push_back(pFrame->m_hWnd);
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr)
        pApp->m_pMainWnd = pFrame;
    pFrame->MoveWindow(&rect);
    pFrame->ShowWindow(SW_SHOW);
    Pump();
    return IsWindow(pFrame->m_hWnd);
}

void CTestDriver::DestroyAtEnd(CWnd* pWnd)
{
    if (pWnd != nullptr && pWnd->m_hWnd != nullptr)
        m_created.push_back(pWnd->m_hWnd);
}

BOOL CTestDriver::DropFiles(CWnd* pWnd, const std::vector<CString>& files)
{
    QWidget* pWidget = WidgetOf(pWnd);
    if (pWidget == nullptr)
        return FALSE;
    // Both events point to this local object, which works because sendEvent returns only after the
    // widget has handled them.
    QMimeData data;
    QList<QUrl> urls;
    for (const CString& strFile : files)
        urls.append(QUrl::fromLocalFile(QString::fromUtf8(strFile.c_str())));
    data.setUrls(urls);
    const QPoint ptCentre = pWidget->rect().center();
    QDragEnterEvent enter(ptCentre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &enter);
    // Qt sends a drop only to a widget that accepted the drag, so a refused enter ends the attempt
    // here.
    if (!enter.isAccepted())
        return FALSE;
    QDropEvent drop(QPointF(ptCentre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &drop);
    Pump();
    return drop.isAccepted();
}

BOOL CTestDriver::ChooseMenuCommand(CWnd* pFrame, UINT nID)
{
    if (pFrame == nullptr || pFrame->m_hWnd == nullptr)
        return FALSE;
    // A menu shows items without a handler disabled (the frame's automatic enabling).
    auto* pFrameWnd = dynamic_cast<CFrameWnd*>(pFrame);
    // For a window that is no CFrameWnd this stays FALSE, so a command without any handler counts
    // as enabled and is sent.
    const BOOL bDisableIfNoHandler = pFrameWnd != nullptr && pFrameWnd->m_bAutoMenuEnable;
    if (!UpdateCommand(pFrame, nID, bDisableIfNoHandler).bEnabled)
        return FALSE;
    SendCommand(pFrame, nID);
    Pump();
    return TRUE;
}

void CTestDriver::RaiseSignal(int nSignal)
{
    std::raise(nSignal);
    // A signal handler runs inside raise; these 50 ms let the event loop run what the handler
    // passed on to it.
    PumpFor(50);
}

int CTestDriver::RunApplication(CWinApp* pApp, std::function<void()> fn)
{
    if (pApp == nullptr)
        return -1;
    // Queued before Run, which blocks until the loop ends. fn has to bring that end about, or this
    // call does not return.
    Later(std::move(fn));
    return pApp->Run();
}

} // namespace platform::ui
