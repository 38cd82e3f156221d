/*
 * Runs the panel that raises a picked shade inside the selected outlines and puts the result into
 * the drawing. Picking fills m_pShadeGroup, which PrepareRelief has the engine split at the
 * outlines; RefreshRelief then clones that group into m_pResultGroup and has the engine relieve
 * each child. The controls feed shared members, and m_bModified records that the result lags
 * behind them, so a refresh without a change does nothing. Apply refreshes once more, and
 * ReplaceSelection puts a clone of the result into the drawing under one undo record.
 */
#include "Dudoviza/generators/curvereliefdlg.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/drawingmembership.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/takeselection.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/generators/unwrapgroup.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/polylinearray.h"
#include "Dudoviza/tools/drawingview.h"
#include "outside/general/units.h"
#include "platform/gdi/gdiobject.h"
#include "platform/ui/bitmapresource.h"
#include "platform/ui/button.h"
#include "platform/ui/combobox.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/sliderctrl.h"
#include "platform/ui/waitcursor.h"

#include <algorithm>

namespace {

const char kReliefSection[] = "CCurveReliefDlg";
constexpr char kShadeIsReliefText[] = "底纹与对象相同或底纹包括对象 !";
constexpr char kBadReliefSizeText[] = "浮雕对象尺寸不合法!";
// The relief objects' extent below which no relief is made.
constexpr double kReliefSmallestSize = 1e-6;
constexpr int kReliefSliderTicks = 10;

// Guards the index before it reaches GetStandardUnit: 0 to 5 pass, and the -1 of a list without a
// selection does not.
bool IsReliefUnitIndex(int nIndex)
{
    return nIndex >= 0 && nIndex < kReliefUnitCount;
}

} // namespace

// Only the sign of nDelta counts, so one call moves the height by one step at most: 4.5 becomes
// 4.6 or 4.4. Both limits are applied even for a delta of 0.
double StepReliefHeight(double dHeight, int nDelta)
{
    // The arrow up (a negative delta) raises the height.
    if (nDelta < 0)
        dHeight += kReliefSpinStep;
    else if (nDelta > 0)
        dHeight -= kReliefSpinStep;
    // A typed height may exceed the arrows' limit, so either arrow brings 500 down to 200.
    if (dHeight > kReliefSpinMax)
        dHeight = kReliefSpinMax;
    if (dHeight <= 0.0)
        dHeight = kReliefSpinSmallest;
    return dHeight;
}

// Zero passes unchanged; -3 becomes 0.01 and 30000 becomes 20000.
double ClampTypedReliefHeight(double dHeight)
{
    if (dHeight > kReliefHeightMax)
        return kReliefHeightMax;
    if (dHeight < 0.0)
        return kReliefHeightNegative;
    return dHeight;
}

// Apply has no entry because its id is IDOK, which arrives at the OnOK override; the sliders
// report through the OnVScroll override.
BEGIN_MESSAGE_MAP(CCurveReliefDlg, CRollDialog)
    ON_CONTROL(BN_CLICKED, IDC_RELIEF_SHADE, OnShade)
    ON_NOTIFY(UDN_DELTAPOS, IDC_RELIEF_HEIGHT_SPIN, OnHeightSpin)
    ON_CONTROL(EN_CHANGE, IDC_RELIEF_HEIGHT, OnHeightChange)
    ON_CONTROL(EN_KILLFOCUS, IDC_RELIEF_HEIGHT, OnHeightKillFocus)
    ON_CONTROL(BN_CLICKED, IDC_RELIEF_UPWARD, OnUpward)
    ON_CONTROL(BN_CLICKED, IDC_RELIEF_DEFAULT, OnRadioDefault)
    ON_CONTROL(BN_CLICKED, IDC_RELIEF_CUSTOM, OnRadioCustom)
    ON_CONTROL(BN_CLICKED, IDC_RELIEF_CURVE, OnRadioCurve)
    ON_CONTROL(CBN_SELCHANGE, IDC_RELIEF_UNIT, OnUnitChange)
    ON_CONTROL(BN_CLICKED, IDC_RELIEF_REFRESH, OnRefreshCheck)
    ON_CONTROL(BN_CLICKED, IDC_RELIEF_EXPAND, OnExpand)
END_MESSAGE_MAP()

CCurveReliefDlg::CCurveReliefDlg(CWnd* pParent) : CRollDialog(kIdCurveReliefPanel, pParent)
{
    // The pictures below are rendered from registered resources, so the registration comes first.
    RegisterCurveReliefResources();
    m_hbmShade = platform::ui::RenderBitmapResource(kIdBitmapShade);
    m_hbmNoShade = platform::ui::RenderBitmapResource(kIdBitmapNoShade);
    m_pRelief = new CCurveRelief(this);
}

CCurveReliefDlg::~CCurveReliefDlg()
{
    m_pRelief->FreeOutlines();
    delete m_pRelief;
    // The panel owns both groups, whereas m_pShadeItem belongs to the drawing and is not deleted
    // here.
    delete m_pShadeGroup;
    delete m_pResultGroup;
    for (HBITMAP hBitmap : {m_hbmShade, m_hbmNoShade}) {
        if (hBitmap != nullptr)
            DeleteObject(hBitmap);
    }
}

BOOL CCurveReliefDlg::Create(CDrawingView* pView)
{
    m_pView = pView;
    return CRollDialog::Create(kIdCurveReliefPanel, pView != nullptr ? pView->GetViewWindow() : nullptr);
}

// m_dHeight is held in the unit of the list, not in points, so code that needs points must call
// this instead of reading the member.
double CCurveReliefDlg::GetHeight() const
{
    return LengthConvert(m_dHeight, GetStandardUnit(m_nLastUnitIndex), UNIT_POINT, 0);
}

// Falls back to nHeld when the control is not found or is not a slider.
int CCurveReliefDlg::SliderPos(int nID, int nHeld) const
{
    const auto* pSlider = dynamic_cast<const CSliderCtrl*>(GetDlgItem(nID));
    return pSlider != nullptr ? pSlider->GetPos() : nHeld;
}

// Slopes and curve mode are read from the live controls, but height and direction come from
// members that only an UpdateData(TRUE) brings up to date. RefreshRelief therefore calls it before
// Prepare.
BOOL CCurveReliefDlg::GetReliefParams(CCurveReliefParams& params) const
{
    params.dHeight = GetHeight();
    params.bRadioSystem = m_bRadioSystem;
    params.bCustomCurve = GetSafeHwnd() != nullptr ? IsDlgButtonChecked(IDC_RELIEF_CURVE) == BST_CHECKED
                                                   : m_bCustomCurve;
    params.fDirection = m_fDirection;
    params.bUpward = m_bUpward;
    params.nShadeCount = m_nShadeCount;
    params.nSlope1 = SliderPos(IDC_RELIEF_SLOPE1, m_iSliderPos1);
    params.nSlope2 = SliderPos(IDC_RELIEF_SLOPE2, m_iSliderPos2);
    return TRUE;
}

// The first failed write ends the chain and leaves the later keys as they were. The upward flag
// and the curve mode are not stored.
BOOL CCurveReliefDlg::WriteToIni()
{
    return WriteValue(kReliefSection, "m_nLastUnitIndex", INI_INT, &m_nLastUnitIndex) &&
           WriteValue(kReliefSection, "m_dHeight", INI_DOUBLE, &m_dHeight) &&
           WriteValue(kReliefSection, "m_bRadioSystem", INI_BOOL, &m_bRadioSystem) &&
           WriteValue(kReliefSection, "m_fDirection", INI_DOUBLE, &m_fDirection) &&
           WriteValue(kReliefSection, "m_iSliderPos1", INI_INT, &m_iSliderPos1) &&
           WriteValue(kReliefSection, "m_iSliderPos2", INI_INT, &m_iSliderPos2);
}

BOOL CCurveReliefDlg::ReadFromIni()
{
    return ReadValue(kReliefSection, "m_nLastUnitIndex", INI_INT, &m_nLastUnitIndex) &&
           ReadValue(kReliefSection, "m_dHeight", INI_DOUBLE, &m_dHeight) &&
           ReadValue(kReliefSection, "m_bRadioSystem", INI_BOOL, &m_bRadioSystem) &&
           ReadValue(kReliefSection, "m_fDirection", INI_DOUBLE, &m_fDirection) &&
           ReadValue(kReliefSection, "m_iSliderPos1", INI_INT, &m_iSliderPos1) &&
           ReadValue(kReliefSection, "m_iSliderPos2", INI_INT, &m_iSliderPos2);
}

void CCurveReliefDlg::ReadSettings()
{
    // A stored value the controls cannot show counts as a damaged section: all defaults.
    if (ReadFromIni() && IsReliefUnitIndex(m_nLastUnitIndex) && m_iSliderPos1 >= kReliefSlopeMin &&
        m_iSliderPos1 <= kReliefSlopeMax && m_iSliderPos2 >= kReliefSlopeMin && m_iSliderPos2 <= kReliefSlopeMax)
        return;
    // A read that failed halfway may already have filled some members, so all six are set again to
    // avoid a mix of stored and default values.
    m_nLastUnitIndex = kReliefDefaultUnitIndex;
    m_dHeight = kReliefDefaultHeight;
    m_bRadioSystem = TRUE;
    m_fDirection = kReliefDefaultDirection;
    m_iSliderPos1 = kReliefDefaultSlope;
    m_iSliderPos2 = kReliefDefaultSlope;
}

void CCurveReliefDlg::DoDataExchange(CDataExchange* pDX)
{
    CRollDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_RELIEF_HEIGHT, m_dHeight);
    DDX_Text(pDX, IDC_RELIEF_ANGLE, m_fDirection);
    DDX_Check(pDX, IDC_RELIEF_UPWARD, m_bUpward);
    // These two lines ignore the direction of the exchange: UpdateData(FALSE) also reads the
    // sliders into the members and never moves them.
    m_iSliderPos1 = SliderPos(IDC_RELIEF_SLOPE1, m_iSliderPos1);
    m_iSliderPos2 = SliderPos(IDC_RELIEF_SLOPE2, m_iSliderPos2);
}

BOOL CCurveReliefDlg::OnInitDialog()
{
    CRollDialog::OnInitDialog();
    m_bExpand = FALSE;
    // The panel is declared expanded so that ResizeTo(FALSE) sees a difference and halves the
    // width; with both flags FALSE it would leave the width alone.
    m_bExpanded = TRUE;
    ResizePanel();
    CheckDlgButton(IDC_RELIEF_REFRESH, m_bAutoRefresh ? BST_CHECKED : BST_UNCHECKED);
    ReadSettings();
    UpdateControls();
    m_bCustomCurve = FALSE;
    // Curve mode also holds m_bRadioSystem as FALSE and is not stored itself, so settings saved in
    // that mode open with Custom checked.
    CheckDlgButton(IDC_RELIEF_CUSTOM, m_bRadioSystem ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IDC_RELIEF_DEFAULT, m_bRadioSystem ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_RELIEF_CURVE, BST_UNCHECKED);
    if (CWnd* pAngle = GetDlgItem(IDC_RELIEF_ANGLE))
        pAngle->EnableWindow(!m_bRadioSystem);
    if (auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(IDC_RELIEF_UNIT)))
        pList->SetCurSel(m_nLastUnitIndex);
    for (const auto& [nID, nPos] : {std::pair{IDC_RELIEF_SLOPE1, m_iSliderPos1}, std::pair{IDC_RELIEF_SLOPE2, m_iSliderPos2}}) {
        if (auto* pSlider = dynamic_cast<CSliderCtrl*>(GetDlgItem(nID))) {
            pSlider->SetRange(kReliefSlopeMin, kReliefSlopeMax);
            pSlider->SetTicFreq(kReliefSliderTicks);
            pSlider->SetPos(nPos);
        }
    }
    m_pShadeItem = nullptr;
    // This must follow the slider setup, because the exchange reads the sliders back and would
    // otherwise replace the slopes just loaded.
    UpdateData(FALSE);
    return TRUE;
}

void CCurveReliefDlg::ShowShadeButton()
{
    if (auto* pButton = dynamic_cast<CButton*>(GetDlgItem(IDC_RELIEF_SHADE)))
        pButton->SetBitmap(m_pShadeGroup != nullptr ? m_hbmShade : m_hbmNoShade);
}

void CCurveReliefDlg::UpdateControls()
{
    if (GetSafeHwnd() == nullptr)
        return;
    ShowShadeButton();
    if (CWnd* pApply = GetDlgItem(IDC_RELIEF_APPLY))
        pApply->EnableWindow(m_pResultGroup != nullptr);
}

CGItem* CCurveReliefDlg::LiveShadeItem()
{
    if (m_pShadeItem != nullptr && !IsItemInDrawing(m_pView != nullptr ? m_pView->GetCurrentDrawing() : nullptr,
                                                    m_pShadeItem))
        m_pShadeItem = nullptr;
    return m_pShadeItem;
}

void CCurveReliefDlg::OnShade()
{
    if (m_pView == nullptr)
        return;
    CGItem* pItem = nullptr;
    // A cancelled pick returns before anything is changed, so the earlier shade and result stay in
    // use.
    if (!m_pView->PickItem(&pItem, FALSE, FALSE) || pItem == nullptr)
        return;
    m_pShadeItem = pItem;
    m_nShadeCount = 0;
    CGItem* pShade = GroupToPolyLines(pItem, m_nShadeCount);
    if (pShade == nullptr)
        return;
    delete m_pShadeGroup;
    // A single path is wrapped in a group so that the engine and RefreshRelief always deal with a
    // group. ReplaceSelection unwraps the result again.
    if (dynamic_cast<CGroupItem*>(pShade) != nullptr) {
        m_pShadeGroup = pShade;
    } else {
        auto* pGroup = new CGroupItem;
        pGroup->AddItem(CGExtItem(pShade));
        m_pShadeGroup = pGroup;
    }
    PrepareRelief();
    // Without this flag RefreshRelief would return early and keep the result of the previous
    // shade.
    m_bModified = TRUE;
    RefreshRelief();
    UpdateControls();
}

void CCurveReliefDlg::PrepareRelief()
{
    UpdateData(TRUE);
    CAllLayer* pDrawing = m_pView != nullptr ? m_pView->GetCurrentDrawing() : nullptr;
    if (pDrawing == nullptr || pDrawing->IsSelectionEmpty() || m_pShadeGroup == nullptr)
        return;
    // Compared by address only: a shade object that is selected is one of the outlines.
    if (m_pShadeItem != nullptr && pDrawing->m_SelectedList.FindItem(m_pShadeItem) != nullptr) {
        AfxMessageBox(kShadeIsReliefText, MB_OKCANCEL);
        return;
    }
    CWaitCursor wait;
    // The outlines belong to this function until SplitCurves takes them over, so a return in
    // between has to free them.
    CPolyLineArray outlines;
    SelectionToPolyLines(pDrawing->m_SelectedList, outlines);
    CFRect box;
    outlines.GetBoundRect(box);
    const double dSize = std::max(box.Width(), box.Height());
    // The check also protects the division by dSize below.
    if (dSize < kReliefSmallestSize) {
        AfxMessageBox(kBadReliefSizeText, MB_OKCANCEL);
        outlines.FreeAll();
        return;
    }
    CRect rcPreview;
    if (CWnd* pPreview = GetDlgItem(IDC_RELIEF_PREVIEW))
        pPreview->GetClientRect(&rcPreview);
    // The larger side of the outlines is fitted to the preview width less 9 pixels: a width of 209
    // and outlines of 100 by 50 give a scale of 2. The lower bound of 1 keeps the scale positive
    // when the control is missing or very narrow.
    m_dPreviewScale = std::max(rcPreview.Width() - 9, 1) / dSize;
    m_ptPreviewCenter = box.CenterPoint();
    // Inserts the crossing points into m_pShadeGroup itself, so the refreshes that follow clone a
    // shade that is already split.
    m_pRelief->SplitCurves(m_pShadeGroup, outlines);
    UpdateControls();
}

// Rebuilds the result from the split shade, not from the last result, so repeated refreshes do not
// add up their shifts.
void CCurveReliefDlg::RefreshRelief()
{
    if (GetSafeHwnd() != nullptr)
        UpdateData(TRUE);
    if (!m_bModified || m_pShadeGroup == nullptr)
        return;
    m_bModified = FALSE;
    if (!m_pRelief->Prepare())
        return;
    delete m_pResultGroup;
    m_pResultGroup = m_pShadeGroup->Clone(1);
    {
        CWaitCursor wait;
        if (auto* pGroup = dynamic_cast<CGroupItem*>(m_pResultGroup)) {
            for (const CGExtItem& link : pGroup->m_ChildList)
                m_pRelief->ReliefItem(link.m_pItem);
            // The children's points have just moved beneath the group, so bounds it worked out
            // earlier no longer hold.
            pGroup->InvalidateBounds();
        }
        DrawPreview();
    }
    UpdateControls();
}

// The flag is set even when automatic refresh is off; Apply, or turning the refresh on, then
// catches up.
void CCurveReliefDlg::ParameterChanged()
{
    m_bModified = TRUE;
    if (m_bAutoRefresh)
        RefreshRelief();
}

void CCurveReliefDlg::OnHeightSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The field is read first so that the step starts from a number just typed, and is written
    // back afterwards to show the new height.
    UpdateData(TRUE);
    m_dHeight = StepReliefHeight(m_dHeight, reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
    UpdateData(FALSE);
    *pResult = 0;
    ParameterChanged();
}

// The height is not clamped here, since rewriting the field at each keystroke would disturb a
// half-typed number; that waits until the field loses the focus.
void CCurveReliefDlg::OnHeightChange()
{
    ParameterChanged();
}

void CCurveReliefDlg::OnHeightKillFocus()
{
    UpdateData(TRUE);
    m_dHeight = ClampTypedReliefHeight(m_dHeight);
    UpdateData(FALSE);
    ParameterChanged();
}

void CCurveReliefDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    m_iSliderPos1 = SliderPos(IDC_RELIEF_SLOPE1, m_iSliderPos1);
    m_iSliderPos2 = SliderPos(IDC_RELIEF_SLOPE2, m_iSliderPos2);
    m_bModified = TRUE;
    // Dragging sends many messages, so the relief is recomputed only when the thumb is released.
    // Other scroll codes just leave the result marked as out of date.
    if (m_bAutoRefresh && nSBCode == SB_THUMBPOSITION)
        RefreshRelief();
    CRollDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CCurveReliefDlg::OnUpward()
{
    m_bUpward = IsDlgButtonChecked(IDC_RELIEF_UPWARD) == BST_CHECKED;
    ParameterChanged();
}

// The two flags encode three modes: Default passes TRUE with the angle field off, Custom FALSE
// with it on, and Curve FALSE with it off. The members are set before ParameterChanged, which may
// refresh at once.
void CCurveReliefDlg::SetRadio(int nID, BOOL bRadioSystem, BOOL bEnableAngle)
{
    for (int nRadio : {IDC_RELIEF_DEFAULT, IDC_RELIEF_CUSTOM, IDC_RELIEF_CURVE})
        CheckDlgButton(nRadio, nRadio == nID ? BST_CHECKED : BST_UNCHECKED);
    m_bRadioSystem = bRadioSystem;
    m_bCustomCurve = nID == IDC_RELIEF_CURVE;
    if (CWnd* pAngle = GetDlgItem(IDC_RELIEF_ANGLE))
        pAngle->EnableWindow(bEnableAngle);
    ParameterChanged();
}

void CCurveReliefDlg::OnRadioDefault()
{
    SetRadio(IDC_RELIEF_DEFAULT, TRUE, FALSE);
}

void CCurveReliefDlg::OnRadioCustom()
{
    SetRadio(IDC_RELIEF_CUSTOM, FALSE, TRUE);
}

void CCurveReliefDlg::OnRadioCurve()
{
    SetRadio(IDC_RELIEF_CURVE, FALSE, FALSE);
}

void CCurveReliefDlg::OnUnitChange()
{
    const auto* pList = dynamic_cast<const CComboBox*>(GetDlgItem(IDC_RELIEF_UNIT));
    const int nNew = pList != nullptr ? pList->GetCurSel() : -1;
    if (!IsReliefUnitIndex(nNew))
        return;
    // The field still holds a number in the old unit, so it is read and converted before
    // m_nLastUnitIndex moves on.
    UpdateData(TRUE);
    // The same height in points: nothing to refresh.
    m_dHeight = LengthConvert(m_dHeight, GetStandardUnit(m_nLastUnitIndex), GetStandardUnit(nNew), 0);
    m_nLastUnitIndex = nNew;
    UpdateData(FALSE);
}

void CCurveReliefDlg::OnRefreshCheck()
{
    m_bAutoRefresh = !m_bAutoRefresh;
    CheckDlgButton(IDC_RELIEF_REFRESH, m_bAutoRefresh ? BST_CHECKED : BST_UNCHECKED);
    if (m_bAutoRefresh) {
        RefreshRelief();
        // RefreshRelief draws nothing when no change is pending, so the preview is drawn here as
        // well.
        DrawPreview();
    }
}

void CCurveReliefDlg::ReplaceSelection(CAllLayer* pDrawing)
{
    auto* pRecord = new CUndoChangeParam;
    pRecord->m_nKind = UNDO_CURVERELIEF;
    // A clone goes into the drawing, so the panel keeps its own result for a further Apply. The
    // cast relies on OnOK having checked that the result is a group.
    CGItem* pItem = UnwrapGroup(static_cast<CGroupItem*>(m_pResultGroup->Clone(1)));
    TakeSelectionInto(pDrawing, pRecord);
    if (pItem != nullptr) {
        pDrawing->AddItem(pItem);
        pRecord->m_NewList.AddTail(pItem);
    }
    // The user may have deleted the shade object since it was picked; then only the selection is
    // replaced.
    if (CGItem* pShade = LiveShadeItem()) {
        pDrawing->TrashItem(pShade);
        pRecord->m_AffectedList.AddTail(pShade);
        pDrawing->RemoveItem(pShade);
    }
    pDrawing->m_SelectedList.RemoveAllSelected();
    COrvantaDoc* pDoc = m_pView->GetDrawingDocument();
    if (pDoc != nullptr) {
        pDoc->GetUndoManager().AddUndo(pRecord);
        pDoc->SetModifiedFlag();
        if (pItem != nullptr)
            pDoc->UpdateDrawingViews(HINT_ITEMAREA, pItem);
    } else {
        // Without a document no undo manager takes the record over, so it is freed here.
        delete pRecord;
    }
    // The shade object has left the drawing, so a second Apply must not try to remove it again.
    m_pShadeItem = nullptr;
}

void CCurveReliefDlg::OnOK()
{
    // A field that cannot be read as a number stops Apply before anything is stored or replaced.
    if (!UpdateData(TRUE))
        return;
    WriteToIni();
    CAllLayer* pDrawing = m_pView != nullptr ? m_pView->GetCurrentDrawing() : nullptr;
    if (pDrawing == nullptr)
        return;
    CWaitCursor wait;
    RefreshRelief();
    // The cast also fails for a null result, for example when no shade was picked.
    if (dynamic_cast<CGroupItem*>(m_pResultGroup) == nullptr)
        return;
    ReplaceSelection(pDrawing);
    UpdateControls();
    // The panel stays open: the shade group and the result stay, and Apply with them.
}

void CCurveReliefDlg::OnCancel()
{
    // Only the pointer to the drawing's object is dropped; the panel's own groups are kept.
    m_pShadeItem = nullptr;
    CRollDialog::OnCancel();
}

void CCurveReliefDlg::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    CRollDialog::OnNcLButtonDown(nHitTest, point);
    if (nHitTest == HTCLOSE) {
        delete m_pShadeGroup;
        // The pointers are cleared because the destructor deletes them again and UpdateControls
        // tests the result.
        m_pShadeGroup = nullptr;
        delete m_pResultGroup;
        m_pResultGroup = nullptr;
        return;
    }
    if (GetSafeHwnd() != nullptr)
        ResizeTo(IsRolledUp() ? FALSE : m_bExpand);
}

void CCurveReliefDlg::OnExpand()
{
    m_bExpand = !m_bExpand;
    ResizePanel();
    DrawPreview();
}

void CCurveReliefDlg::ResizePanel()
{
    ResizeTo(m_bExpand);
}

// m_bExpand is the width the user wants and m_bExpanded the width the window has. Acting only when
// they differ keeps a repeated call from doubling or halving again: 300 goes to 600 once and back
// to 300.
void CCurveReliefDlg::ResizeTo(BOOL bExpand)
{
    CRect rc;
    GetWindowRect(&rc);
    if (bExpand && !m_bExpanded) {
        m_bExpanded = TRUE;
        SetDlgItemText(IDC_RELIEF_EXPAND, "<<");
        SetWindowPos(nullptr, 0, 0, rc.Width() * 2, rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (m_bExpanded && !bExpand) {
        m_bExpanded = FALSE;
        SetDlgItemText(IDC_RELIEF_EXPAND, ">>");
        SetWindowPos(nullptr, 0, 0, rc.Width() / 2, rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}
