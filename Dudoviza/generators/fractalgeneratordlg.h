// CFractalGeneratorDlg: the Fractal Generator panel. The user picks an initiator (a polyline,
// open or closed) and a generator (an open polyline whose ends differ); Preview replaces
// every segment of the initiator by the fitted generator, step after step, on the program's
// one worker thread; Stop ends a run at its next segment; Apply hands the result to the
// drawing.
//
// Threads: the worker holds m_Mutex for its whole run and touches only m_pPreview,
// m_nDoneSteps and the published picture; it reports by posting WM_FRACTAL_STOPPED or
// WM_FRACTAL_DONE. The user-interface thread never waits for a run except to end it (closing
// the panel): painting reads the picture the worker publishes after every step, and Preview
// and Apply do nothing while a run goes on. Code by component: fractalgeneratordlg.cpp (the
// window, picking, the buttons), fractalgeneratorrun.cpp (the run and its messages),
// fractalgeneratordlg_resources.cpp (the template and the button pictures).
#pragma once

#include "Dudoviza/document/pickimages.h"
#include "Dudoviza/panels/rolldialog.h"
#include "Dudoviza/generators/fractalpicture.h"
#include "Dudoviza/geometry/path.h"
#include "platform/core/array.h"
#include "platform/core/syncobjects.h"
#include "platform/gdi/gdidefs.h"

#include <functional>

class CDataExchange;
class CDrawingView;
class CGItem;
class CPolyLine;

constexpr unsigned kIdFractalGeneratorPanel = 13006;
constexpr int IDC_FRACTAL_STEPS = 108;
constexpr int IDC_FRACTAL_STOP = 4;
constexpr int IDC_FRACTAL_SPIN = 1145;
constexpr int IDC_FRACTAL_PREVIEW_AREA = 1160;
constexpr int IDC_FRACTAL_INITIATOR = 1416;
constexpr int IDC_FRACTAL_GENERATOR = 1437;
// Preview has the cancel command's id, so Escape starts a preview; Apply has the OK id.
constexpr int IDC_FRACTAL_PREVIEW = IDCANCEL;
constexpr int IDC_FRACTAL_APPLY = IDOK;

// Posted by the worker, with zero parameters.
constexpr UINT WM_FRACTAL_STOPPED = 0x464;
constexpr UINT WM_FRACTAL_DONE = 0x465;

// The button pictures: the generator's are the pick buttons' start-point pictures.
constexpr UINT kIdBitmapGeneratorOk = kIdBitmapStartPicked;
constexpr UINT kIdBitmapGeneratorEmpty = kIdBitmapStartNotPicked;
constexpr UINT kIdBitmapInitiatorOk = 31050;
constexpr UINT kIdBitmapInitiatorEmpty = 31051;

constexpr UINT kDefaultFractalSteps = 5;

class CFractalGeneratorDlg : public CRollDialog {
public:
    explicit CFractalGeneratorDlg(CWnd* pParent = nullptr);
    ~CFractalGeneratorDlg() override;
    CFractalGeneratorDlg(const CFractalGeneratorDlg&) = delete;
    CFractalGeneratorDlg& operator=(const CFractalGeneratorDlg&) = delete;

    // The modeless window of the panel's template.
    BOOL Create(CWnd* pParentWnd);
    using CRollDialog::Create;

    // FALSE (and the button back to empty) unless m_Generator is one open polyline whose
    // ends differ; the message only for a path that is there but unusable.
    BOOL CheckGenerator();
    // The same for m_Initiator, which may be closed.
    BOOL CheckInitiator();
    // The most steps the picked pair allows within the fractal length limit.
    UINT MaxSteps() const;
    BOOL IsRunning() const { return m_bRunning; }

    void OnInitiator();
    void OnGenerator();
    void OnPreview();
    void OnStop();

    // The view the panel picks from and adds to; set by the view that owns the panel.
    CDrawingView* m_pView = nullptr;

    HBITMAP m_hbmInitOk = nullptr;
    HBITMAP m_hbmInitEmpty = nullptr;
    HBITMAP m_hbmGenOk = nullptr;
    HBITMAP m_hbmGenEmpty = nullptr;
    // Owned by the panel until Apply; guarded by m_Mutex.
    CGItem* m_pPreview = nullptr;
    UINT m_nSteps = kDefaultFractalSteps;
    CPath m_Initiator;
    CPath m_Generator;
    CMutex m_Mutex;
    int m_nDoneSteps = 0;

    // For tests: called on the worker, holding m_Mutex, before each step with its number.
    std::function<void(UINT)> m_onStepStarting;

    friend UINT FractalGeneratorThreadProc(LPVOID pParam);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Apply.
    void OnOK() override;
    void OnPaint() override;
    void OnDestroy() override;
    void OnDeltaposSpin(NMHDR* pNMHDR, LRESULT* pResult);
    LRESULT OnIterStopped(WPARAM wParam, LPARAM lParam);
    LRESULT OnIterDone(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Picks an object's outline into path (emptied on Cancel); then checks both picks.
    void PickInto(UINT nCursor, CPath& path);
    void ShowButton(int nID, HBITMAP hBitmap);
    void EnableItem(int nID, BOOL bEnable);
    // Apply only with a finished result and no run going.
    void UpdateApply();
    void PaintPreview();
    // Ends a run in progress (or one about to start) and frees the preview.
    void EndRun();
    void EndRunState();

    CFractalPictureStore m_Picture;
    // User-interface thread only: a run was started and its message has not come.
    BOOL m_bRunning = FALSE;
    BOOL m_bValidPair = FALSE;
    // Guarded by m_Mutex: runs started whose worker has not yet taken the lock and left.
    int m_nPendingRuns = 0;
    // The run's own copy of the pair and the step count, and where it posts: set under
    // m_Mutex before the worker starts, so picking during a run changes nothing it reads.
    CArray<CPLPoint> m_RunInitiator;
    CArray<CPLPoint> m_RunGenerator;
    UINT m_nRunSteps = 0;
    HWND m_hWndNotify = nullptr;
};

UINT FractalGeneratorThreadProc(LPVOID pParam);
// The panel's button pictures; registered on first use.
void RegisterFractalGeneratorResources();
