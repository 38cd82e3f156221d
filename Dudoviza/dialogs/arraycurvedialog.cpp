/*
 * Runs a panel that strings copies of the selection along a picked outline, working on whichever
 * drawing view is current at each call. A pick fills m_GuidePath, Apply hands it to the drawing
 * with the gap, position, turn and size ratio, and the path is then dropped, so each run needs a
 * new pick. The button picture and the state of Apply both follow from whether that path holds any
 * figures. ShowPickState therefore has to run after each change to the path.
 */
#include "Dudoviza/dialogs/arraycurvedialog.h"

#include "Dudoviza/dialogs/arraydialog.h"
#include "Dudoviza/dialogs/arraydialogresources.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/pickimages.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/tools/drawingview.h"
#include "outside/general/units.h"
#include "platform/gdi/gdiobject.h"
#include "platform/ui/bitmapresource.h"
#include "platform/ui/button.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/spinbutton.h"
#include "platform/ui/waitcursor.h"
#include "platform/ui/winapp.h"

#include <algorithm>

namespace {

constexpr char kCurveNothingPickedText[] = "没有选中对象,或被选对象所属图层不可编辑,您想重试吗?";
// The application cursor of the pick.
constexpr UINT kCurvePickCursor = 150;
// The last index of the three position buttons, counted from 0.
constexpr int kMaxPosition = 2;

} // namespace

BEGIN_MESSAGE_MAP(CArrayCurveDialog, CRollDialog)
    ON_CONTROL(BN_CLICKED, IDC_ARRAYCURVE_PICK, OnPickPath)
    ON_NOTIFY(UDN_DELTAPOS, IDC_ARRAYCURVE_DISTANCE_SPIN, OnDistanceSpin)
END_MESSAGE_MAP()

CArrayCurveDialog::CArrayCurveDialog(CWnd* pParent) : CRollDialog(kIdArrayCurvePanel, pParent)
{
    // The templates have to be registered before a window can be built from kIdArrayCurvePanel, so
    // this is done on construction.
    RegisterArrayDialogTemplates();
    RegisterPickButtonImages();
    m_hbmPicked = platform::ui::RenderBitmapResource(kIdBitmapPathPicked);
    m_hbmNotPicked = platform::ui::RenderBitmapResource(kIdBitmapPathNotPicked);
}

CArrayCurveDialog::~CArrayCurveDialog()
{
    // The panel owns both bitmaps. Copying is deleted in the class, so no second object can free
    // the same handles.
    for (HBITMAP hBitmap : {m_hbmPicked, m_hbmNotPicked}) {
        if (hBitmap != nullptr)
            DeleteObject(hBitmap);
    }
}

void CArrayCurveDialog::DoDataExchange(CDataExchange* pDX)
{
    CRollDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ARRAYCURVE_DISTANCE, m_fDistance);
    DDX_Text(pDX, IDC_ARRAYCURVE_RATIO, m_fSizeRatio);
    // Exchanges the index of the chosen button within the group that starts at IDC_ARRAYCURVE_UP,
    // or -1 when none is chosen.
    DDX_Radio(pDX, IDC_ARRAYCURVE_UP, m_nPosition);
    DDX_Check(pDX, IDC_ARRAY_ROTATE, m_bRotate);
}

BOOL CArrayCurveDialog::OnInitDialog()
{
    CRollDialog::OnInitDialog();
    if (auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_ARRAYCURVE_DISTANCE_SPIN)))
        pSpin->SetRange32(kArraySpinLower, kArraySpinUpper);
    if (auto* pButton = dynamic_cast<CButton*>(GetDlgItem(IDC_ARRAYCURVE_PICK)))
        pButton->SetBitmap(m_hbmNotPicked);
    return TRUE;
}

CDrawingView* CArrayCurveDialog::CurrentView()
{
    // The cast gives null both when there is no main window and when that window hosts no drawing
    // views, so one test covers the two cases.
    auto* pHost = dynamic_cast<CDrawingViewHost*>(AfxGetMainWnd());
    return pHost != nullptr ? pHost->GetActiveDrawingView() : nullptr;
}

void CArrayCurveDialog::ShowPickState()
{
    if (auto* pButton = dynamic_cast<CButton*>(GetDlgItem(IDC_ARRAYCURVE_PICK)))
        pButton->SetBitmap(m_GuidePath.m_FigureArray.GetSize() > 0 ? m_hbmPicked : m_hbmNotPicked);
    UpdateApplyButton();
}

// Without a window or a current view the button keeps its present state; OnOK allows for that.
void CArrayCurveDialog::UpdateApplyButton()
{
    CWnd* pApply = GetSafeHwnd() != nullptr ? GetDlgItem(IDOK) : nullptr;
    CDrawingView* pView = CurrentView();
    if (pApply == nullptr || pView == nullptr)
        return;
    const CAllLayer* pDrawing = pView->GetCurrentDrawing();
    pApply->EnableWindow(m_GuidePath.m_FigureArray.GetSize() > 0 && pDrawing != nullptr &&
                         !pDrawing->IsSelectionEmpty());
}

void CArrayCurveDialog::OnPickPath()
{
    CDrawingView* pView = CurrentView();
    if (pView == nullptr)
        return;
    // The old path goes before the new pick starts, so a cancelled pick leaves no path and Apply
    // disabled.
    m_GuidePath.m_FigureArray.RemoveAll();
    const HCURSOR hCursor = AfxGetApp() != nullptr ? AfxGetApp()->LoadCursor(kCurvePickCursor) : nullptr;
    CAllLayer* pDrawing = pView->GetCurrentDrawing();
    // Repeats until an item is hit, the point pick is given up or the user declines to retry;
    // without a drawing it ends at once.
    for (;;) {
        CFPoint point;
        if (pDrawing == nullptr || !pView->PickPoint(&point, hCursor))
            break;
        CGExtItem hit;
        if (pDrawing->HitTest(point, pView, &hit) && hit.m_pItem != nullptr) {
            // The panel keeps the path filled in here and no pointer to the item.
            hit.m_pItem->GetPath(m_GuidePath);
            break;
        }
        if (AfxMessageBox(kCurveNothingPickedText, MB_OKCANCEL) != IDOK)
            break;
    }
    ShowPickState();
}

void CArrayCurveDialog::OnDistanceSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    // Reads the field first so that the step starts from what was typed: 2.5 becomes 3.5 on an
    // upward step.
    UpdateData(TRUE);
    m_fDistance += CArrayDialog::SpinStepOf(pNMHDR);
    UpdateData(FALSE);
    *pResult = 0;
}

void CArrayCurveDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CWaitCursor wait;
    CDrawingView* pView = CurrentView();
    CAllLayer* pDrawing = pView != nullptr ? pView->GetCurrentDrawing() : nullptr;
    if (pDrawing != nullptr) {
        // The radio exchange can yield -1, which becomes 0 here, so the drawing receives 0, 1 or
        // 2.
        m_nPosition = std::clamp(m_nPosition, 0, kMaxPosition);
        const double dGap = LengthConvert(m_fDistance, UNIT_MM, UNIT_POINT, 0);
        // The copies (one object) end the current layer; a run that placed none leaves the
        // drawing, and its modified mark, as they were.
        CGItem* pLastBefore = pDrawing->GetLastItem().m_pItem;
        const BOOL bDone =
            pDrawing->ArrayAlongCurve(m_GuidePath, dGap, m_bRotate, m_nPosition, static_cast<double>(m_fSizeRatio));
        CGItem* pLast = pDrawing->GetLastItem().m_pItem;
        // Success alone is not enough: a last item that differs from the one noted before the run
        // shows that something was added.
        if (bDone && pLast != nullptr && pLast != pLastBefore) {
            if (COrvantaDoc* pDoc = pView->GetDrawingDocument())
                pDoc->SetModifiedFlag();
            pView->InvalidateItemInEveryView(pLast);
        }
    }
    m_GuidePath.m_FigureArray.RemoveAll();
    ShowPickState();
    // ShowPickState leaves the button alone when there is no current view, so Apply is disabled
    // here for that case too.
    if (CWnd* pApply = GetDlgItem(IDOK))
        pApply->EnableWindow(FALSE);
}
