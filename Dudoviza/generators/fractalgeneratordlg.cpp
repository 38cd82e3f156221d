/*
 * Runs the panel in which two figures are picked from the drawing, an initiator and a generator,
 * and the resulting fractal is previewed and applied. Each pick copies an item's outline into a
 * path and judges the pair again, which switches the buttons. Painting shows the last published
 * picture, and applying hands the finished item over to the drawing. A worker shares the result
 * with the panel, so the item is taken under the mutex and the picture through Take and Publish,
 * and a run must be ended before the panel goes.
 */
#include "Dudoviza/generators/fractalgeneratordlg.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/generators/fractalpanelstep.h"
#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/tools/drawingview.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/gdiobject.h"
#include "platform/ui/bitmapresource.h"
#include "platform/ui/button.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windc.h"
#include "platform/ui/winapp.h"

#include <algorithm>

namespace {

constexpr char kFractalMissedText[] = "没有选中对象,或被选对象所属图层不可编辑,您想重试吗?";
constexpr char kBadGeneratorText[] = "发生器应该为一条不封闭的折线!";
constexpr char kBadInitiatorText[] = "折线基应该为一条折线!";
// The application cursors of the two picks.
constexpr UINT kInitiatorCursor = 150;
constexpr UINT kGeneratorCursor = 149;
constexpr COLORREF kPreviewBackground = RGB(210, 210, 210);

bool HasFigure(const CPath& path)
{
    return path.m_FigureArray.GetSize() > 0;
}

// Counts the first figure only; 0 stands for a path not picked yet, which MaxSteps relies on.
int FirstFigureSegments(const CPath& path)
{
    return HasFigure(path) ? CountPolylineSegments(path.m_FigureArray[0].m_PointArray) : 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CFractalGeneratorDlg, CRollDialog)
    ON_CONTROL(BN_CLICKED, IDC_FRACTAL_INITIATOR, OnInitiator)
    ON_CONTROL(BN_CLICKED, IDC_FRACTAL_GENERATOR, OnGenerator)
    ON_COMMAND(IDC_FRACTAL_PREVIEW, OnPreview)
    ON_CONTROL(BN_CLICKED, IDC_FRACTAL_STOP, OnStop)
    ON_NOTIFY(UDN_DELTAPOS, IDC_FRACTAL_SPIN, OnDeltaposSpin)
    ON_MESSAGE(WM_FRACTAL_STOPPED, OnIterStopped)
    ON_MESSAGE(WM_FRACTAL_DONE, OnIterDone)
END_MESSAGE_MAP()

CFractalGeneratorDlg::CFractalGeneratorDlg(CWnd* pParent) : CRollDialog(kIdFractalGeneratorPanel, pParent)
{
    // The resources are registered first, as the bitmaps below are rendered from them by number.
    RegisterFractalGeneratorResources();
    m_hbmInitOk = platform::ui::RenderBitmapResource(kIdBitmapInitiatorOk);
    m_hbmInitEmpty = platform::ui::RenderBitmapResource(kIdBitmapInitiatorEmpty);
    m_hbmGenOk = platform::ui::RenderBitmapResource(kIdBitmapGeneratorOk);
    m_hbmGenEmpty = platform::ui::RenderBitmapResource(kIdBitmapGeneratorEmpty);
}

CFractalGeneratorDlg::~CFractalGeneratorDlg()
{
    // The window normally went first and ended any run; a panel deleted with its window
    // still there must not leave a worker writing into it.
    EndRun();
    // The panel owns these bitmaps; one that could not be rendered is null and is skipped.
    for (HBITMAP hBitmap : {m_hbmInitOk, m_hbmInitEmpty, m_hbmGenOk, m_hbmGenEmpty}) {
        if (hBitmap != nullptr)
            DeleteObject(hBitmap);
    }
}

BOOL CFractalGeneratorDlg::Create(CWnd* pParentWnd)
{
    return CRollDialog::Create(kIdFractalGeneratorPanel, pParentWnd);
}

void CFractalGeneratorDlg::DoDataExchange(CDataExchange* pDX)
{
    CRollDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FRACTAL_STEPS, m_nSteps);
    // The upper limit depends on the picked pair, so a count accepted for one pair may be refused
    // for another.
    DDV_MinMaxUInt(pDX, m_nSteps, 0, MaxSteps());
}

BOOL CFractalGeneratorDlg::OnInitDialog()
{
    CRollDialog::OnInitDialog();
    ShowButton(IDC_FRACTAL_INITIATOR, m_hbmInitEmpty);
    ShowButton(IDC_FRACTAL_GENERATOR, m_hbmGenEmpty);
    m_bValidPair = FALSE;
    // Clamped before UpdateData writes the field, so that the panel does not open with a count its
    // own validation would refuse.
    m_nSteps = std::min(m_nSteps, MaxSteps());
    UpdateData(FALSE);
    // Nothing can be previewed, stopped or applied until a pair is picked.
    for (int nID : {IDC_FRACTAL_PREVIEW, IDC_FRACTAL_STOP, IDC_FRACTAL_APPLY})
        EnableItem(nID, FALSE);
    return TRUE;
}

// A control that is missing or is not a CButton is passed over.
void CFractalGeneratorDlg::ShowButton(int nID, HBITMAP hBitmap)
{
    if (auto* pButton = dynamic_cast<CButton*>(GetDlgItem(nID)))
        pButton->SetBitmap(hBitmap);
}

void CFractalGeneratorDlg::EnableItem(int nID, BOOL bEnable)
{
    if (CWnd* pItem = GetDlgItem(nID))
        pItem->EnableWindow(bEnable);
}

UINT CFractalGeneratorDlg::MaxSteps() const
{
    // Before both are picked the bound is that of the slowest growth there is: one segment
    // doubled at every step.
    constexpr int kFewestSegments = 1;
    constexpr int kSlowestGrowth = 2;
    const int nInitiator = FirstFigureSegments(m_Initiator);
    const int nGenerator = FirstFigureSegments(m_Generator);
    // One pick alone does not limit the growth, so both counts are needed before the real bound
    // applies.
    if (nInitiator == 0 || nGenerator == 0)
        return MaxGeneratorSteps(kFewestSegments, kSlowestGrowth);
    return MaxGeneratorSteps(nInitiator, nGenerator);
}

// An empty path only shows the empty picture, without a message. An unusable one is reported and
// then cleared, so that later checks find it empty and do not report it again.
BOOL CFractalGeneratorDlg::CheckGenerator()
{
    if (!HasFigure(m_Generator)) {
        ShowButton(IDC_FRACTAL_GENERATOR, m_hbmGenEmpty);
        return FALSE;
    }
    if (IsGeneratorPolyline(m_Generator)) {
        ShowButton(IDC_FRACTAL_GENERATOR, m_hbmGenOk);
        return TRUE;
    }
    AfxMessageBox(kBadGeneratorText);
    m_Generator.m_FigureArray.RemoveAll();
    ShowButton(IDC_FRACTAL_GENERATOR, m_hbmGenEmpty);
    return FALSE;
}

// Follows the same pattern as CheckGenerator, with the rule for initiators.
BOOL CFractalGeneratorDlg::CheckInitiator()
{
    if (!HasFigure(m_Initiator)) {
        ShowButton(IDC_FRACTAL_INITIATOR, m_hbmInitEmpty);
        return FALSE;
    }
    if (IsInitiatorPolyline(m_Initiator)) {
        ShowButton(IDC_FRACTAL_INITIATOR, m_hbmInitOk);
        return TRUE;
    }
    AfxMessageBox(kBadInitiatorText);
    m_Initiator.m_FigureArray.RemoveAll();
    ShowButton(IDC_FRACTAL_INITIATOR, m_hbmInitEmpty);
    return FALSE;
}

// Asks for points until an item is hit or the user gives up, then judges both paths, whichever was
// picked. Abandoning the pick itself keeps the former path, while declining to retry after a miss
// clears it.
void CFractalGeneratorDlg::PickInto(UINT nCursor, CPath& path)
{
    CAllLayer* pDrawing = m_pView != nullptr ? m_pView->GetCurrentDrawing() : nullptr;
    if (pDrawing == nullptr)
        return;
    const HCURSOR hCursor = AfxGetApp() != nullptr ? AfxGetApp()->LoadCursor(nCursor) : nullptr;
    for (;;) {
        CFPoint point;
        if (!m_pView->PickPoint(&point, hCursor))
            break;
        CGExtItem hit;
        if (pDrawing->HitTest(point, m_pView, &hit) && hit.m_pItem != nullptr) {
            // The former figures go first, so that the path does not mix two picks.
            path.m_FigureArray.RemoveAll();
            hit.m_pItem->GetPath(path);
            break;
        }
        if (AfxMessageBox(kFractalMissedText, MB_OKCANCEL) != IDOK) {
            // The emptied path fails the check below, which disables Preview and Apply.
            path.m_FigureArray.RemoveAll();
            break;
        }
    }
    // The initiator is judged only once a usable generator is there.
    m_bValidPair = CheckGenerator() && CheckInitiator();
    EnableItem(IDC_FRACTAL_PREVIEW, m_bValidPair);
    EnableItem(IDC_FRACTAL_APPLY, m_bValidPair && !m_bRunning);
}

void CFractalGeneratorDlg::OnInitiator()
{
    PickInto(kInitiatorCursor, m_Initiator);
}

void CFractalGeneratorDlg::OnGenerator()
{
    PickInto(kGeneratorCursor, m_Generator);
}

void CFractalGeneratorDlg::OnDeltaposSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The up arrow comes as a negative change (the control's range runs downward). The count
    // starts from the field and stays between 0 and the most steps the picked pair allows;
    // the control itself does not move the field.
    BOOL bNumber = FALSE;
    // Text that is not a number leaves the last count in force. A typed number is cut to the limit
    // first: with a limit of 12, typing 50 and pressing up gives 12.
    const UINT nTyped = GetDlgItemInt(IDC_FRACTAL_STEPS, &bNumber, FALSE);
    if (bNumber)
        m_nSteps = std::min(nTyped, MaxSteps());
    // The count is unsigned, so the test against 0 below keeps a step down from wrapping round to
    // a huge number.
    const int nDelta = reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
    if (nDelta < 0 && m_nSteps < MaxSteps())
        ++m_nSteps;
    else if (nDelta > 0 && m_nSteps > 0)
        --m_nSteps;
    SetDlgItemInt(IDC_FRACTAL_STEPS, m_nSteps, FALSE);
    *pResult = 1;
}

// Apply needs a published picture and no run in progress. PaintPreview ends with this call, so
// each repaint brings the button up to date.
void CFractalGeneratorDlg::UpdateApply()
{
    EnableItem(IDC_FRACTAL_APPLY, !m_bRunning && m_Picture.Take() != nullptr);
}

void CFractalGeneratorDlg::OnPaint()
{
    CRollDialog::OnPaint();
    PaintPreview();
}

void CFractalGeneratorDlg::PaintPreview()
{
    CWnd* pArea = GetDlgItem(IDC_FRACTAL_PREVIEW_AREA);
    if (pArea == nullptr)
        return;
    CClientDC dc(pArea);
    CRect rc;
    pArea->GetClientRect(&rc);
    CBrush background(kPreviewBackground);
    dc.FillRect(&rc, &background);
    // The picture of the last completed step: never the polyline a run is changing.
    const FractalPictureRef picture = m_Picture.Take();
    if (picture != nullptr && !picture->empty()) {
        // Fitted to the area's current size at each paint. A picture that shrinks to one pixel is
        // set as a point, since a polyline needs two.
        const std::vector<CPoint> pixels = FitFractalPicture(*picture, rc.Width(), rc.Height());
        if (pixels.size() == 1)
            dc.SetPixel(pixels.front(), RGB(0, 0, 0));
        else
            dc.Polyline(pixels.data(), static_cast<int>(pixels.size()));
    } else {
        // A diagonal cross stands for having no picture.
        dc.MoveTo(rc.left, rc.top);
        dc.LineTo(rc.right, rc.bottom);
        dc.MoveTo(rc.left, rc.bottom);
        dc.LineTo(rc.right, rc.top);
    }
    UpdateApply();
}

void CFractalGeneratorDlg::OnOK()
{
    // A run still going keeps its result to itself; Apply waits for it to finish.
    if (m_bRunning)
        return;
    CAllLayer* pDrawing = m_pView != nullptr ? m_pView->GetCurrentDrawing() : nullptr;
    CGItem* pResult = nullptr;
    // Without a drawing the result is not taken, so it is not lost and stays in m_pPreview.
    if (pDrawing != nullptr) {
        // The lock covers only the hand-over; the drawing and its views are updated after it is
        // released. Clearing the pointer leaves the drawing as the sole holder of the item.
        CSingleLock lock(&m_Mutex, TRUE);
        pResult = m_pPreview;
        m_pPreview = nullptr;
    }
    if (pResult != nullptr) {
        // With the picture withdrawn, the PaintPreview below draws the cross and disables Apply.
        m_Picture.Publish(nullptr);
        // The generator's result is added without an undo record: the figure is an iteration
        // the designer keeps or deletes, as the dragon's is.
        pDrawing->AddItem(pResult);
        if (pDrawing->m_pDoc != nullptr)
            pDrawing->m_pDoc->UpdateDrawingViews(HINT_ITEMAREA, pResult);
        if (COrvantaDoc* pDoc = m_pView->GetDrawingDocument())
            pDoc->SetModifiedFlag();
    }
    PaintPreview();
    CRollDialog::OnOK();
}

void CFractalGeneratorDlg::OnDestroy()
{
    CRollDialog::OnDestroy();
    // The destructor calls EndRun again, so it must accept a call when no run is left.
    EndRun();
}
