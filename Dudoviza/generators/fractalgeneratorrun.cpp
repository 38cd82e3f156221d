// The Fractal Generator panel's run: Preview starts the worker, Stop asks it to end, the
// worker's messages end the run on the user-interface thread, and closing the panel ends a
// run before the preview goes.
#include "Dudoviza/generators/fractalgeneratordlg.h"
#include "Dudoviza/generators/fractalpanelstep.h"
#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/items/gpolyline.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/winapp.h"
#include "platform/ui/workerthread.h"

#include <thread>

namespace {

// The stop request for the one run there can be: set by Stop and by closing the panel,
// polled by the worker before every segment.
CEvent g_StopEvent(FALSE, FALSE);

constexpr char kStoppedFormat[] = "迭代过程在第%d步被终止!";
constexpr char kStoppedCaption[] = "Fractal";

void CopyFirstFigure(const CPath& path, CArray<CPLPoint>& out)
{
    out.RemoveAll();
    if (path.m_FigureArray.GetSize() > 0)
        out.Append(path.m_FigureArray[0].m_PointArray);
}

void BeginAppWait()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->BeginWaitCursor();
}

void EndAppWait()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->EndWaitCursor();
}

} // namespace

void CFractalGeneratorDlg::OnPreview()
{
    // One run at a time: a second Preview (Escape included) while one goes does nothing, so
    // the user-interface thread never waits for a run.
    if (m_bRunning || !m_bValidPair || !UpdateData(TRUE))
        return;
    CSingleLock lock(&m_Mutex, TRUE);
    if (auto* pPreview = dynamic_cast<CPolyLine*>(m_pPreview)) {
        pPreview->m_PointList.RemoveAll();
        pPreview->InvalidateBounds();
    } else {
        delete m_pPreview;
        m_pPreview = new CPolyLine;
    }
    CopyFirstFigure(m_Initiator, m_RunInitiator);
    CopyFirstFigure(m_Generator, m_RunGenerator);
    m_nRunSteps = m_nSteps;
    m_hWndNotify = m_hWnd;
    EnableItem(IDC_FRACTAL_APPLY, FALSE);
    EnableItem(IDC_FRACTAL_STOP, TRUE);
    g_StopEvent.ResetEvent();
    BeginAppWait();
    ++m_nPendingRuns;
    if (AfxBeginThread(FractalGeneratorThreadProc, this) == nullptr) {
        --m_nPendingRuns;
        EndAppWait();
        EnableItem(IDC_FRACTAL_STOP, FALSE);
        return;
    }
    m_bRunning = TRUE;
}

void CFractalGeneratorDlg::OnStop()
{
    g_StopEvent.SetEvent();
}

void CFractalGeneratorDlg::EndRunState()
{
    m_bRunning = FALSE;
    EnableItem(IDC_FRACTAL_STOP, FALSE);
    EndAppWait();
}

LRESULT CFractalGeneratorDlg::OnIterStopped(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    int nDone = 0;
    {
        // The worker posted just before letting go of the lock: a short wait at most.
        CSingleLock lock(&m_Mutex, TRUE);
        nDone = m_nDoneSteps;
    }
    EndRunState();
    PaintPreview();
    CString strText;
    strText.Format(kStoppedFormat, nDone);
    CWnd* pOwner = GetParent() != nullptr ? GetParent() : this;
    pOwner->MessageBox(strText, kStoppedCaption, MB_OK);
    return 0;
}

LRESULT CFractalGeneratorDlg::OnIterDone(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    EndRunState();
    PaintPreview();
    return 0;
}

void CFractalGeneratorDlg::EndRun()
{
    g_StopEvent.SetEvent();
    for (;;) {
        // A run stops at its next segment and lets go; a worker started but not yet in
        // finds no preview and leaves at once.
        CSingleLock lock(&m_Mutex, TRUE);
        delete m_pPreview;
        m_pPreview = nullptr;
        if (m_nPendingRuns == 0)
            break;
        lock.Unlock();
        std::this_thread::yield();
    }
    m_Picture.Publish(nullptr);
    if (m_bRunning) {
        m_bRunning = FALSE;
        EndAppWait();
    }
}

UINT FractalGeneratorThreadProc(LPVOID pParam)
{
    auto* pDlg = static_cast<CFractalGeneratorDlg*>(pParam);
    CSingleLock lock(&pDlg->m_Mutex, TRUE);
    --pDlg->m_nPendingRuns;
    auto* pPreview = dynamic_cast<CPolyLine*>(pDlg->m_pPreview);
    if (pPreview == nullptr)
        return 0;
    CPLPointList& points = pPreview->m_PointList;
    for (const CPLPoint& p : pDlg->m_RunInitiator)
        points.AddTail(p);
    pPreview->InvalidateBounds();
    pDlg->m_Picture.Publish(MakeFractalPicture(points));
    const auto shouldStop = [] { return g_StopEvent.Lock(0) != FALSE; };
    UINT nStep = 0;
    for (; nStep < pDlg->m_nRunSteps; ++nStep) {
        if (pDlg->m_onStepStarting)
            pDlg->m_onStepStarting(nStep);
        if (IterateGenerator(points, pDlg->m_RunGenerator, 1, shouldStop) == 0)
            break;
        // Painting shows each completed step while the run goes on.
        pDlg->m_Picture.Publish(MakeFractalPicture(points));
    }
    pPreview->InvalidateBounds();
    pDlg->m_nDoneSteps = static_cast<int>(nStep);
    if (nStep < pDlg->m_nRunSteps) {
        delete pDlg->m_pPreview;
        pDlg->m_pPreview = nullptr;
        pDlg->m_Picture.Publish(nullptr);
        PostMessageFromWorker(pDlg->m_hWndNotify, WM_FRACTAL_STOPPED);
    } else {
        PostMessageFromWorker(pDlg->m_hWndNotify, WM_FRACTAL_DONE);
    }
    return 0;
}
