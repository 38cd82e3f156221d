/*
 * Runs the Filter panel: its handlers turn control notices into settings, and the settings drive a
 * preview and the final deformation. BuildGrid makes the plain square grid, UpdatePreview deforms
 * a copy of it, and OnPaint or a changed setting draws the two, so the grid must exist before the
 * preview. Apply starts in OnOK, which turns the selection into paths, optionally inserts nodes,
 * lets RunFilter pick the procedure and passes its group to ReplaceSelection for the undo record.
 * The panel's own writes into its controls go through WriteControls, so that the change handlers
 * ignore them.
 */
#include "Dudoviza/dialogs/distortdlg.h"

#include "Dudoviza/dialogs/distortdlg_resources.h"
#include "Dudoviza/effects/pointmapping.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/takeselection.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/gextitem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/polylinearray.h"
#include "Dudoviza/tools/drawingview.h"
#include "platform/ui/combobox.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"

#include <algorithm>
#include <cstdlib>

// These get external linkage from the extern declarations in the header; const alone would keep
// them private to this file.
const char kFilterNoSelectionText[] = "未选中任何组对象!";
const char kFilterIllegalDensityText[] = "Illegal value!";
const char kFilterManyNodesText[] = "插入节点较多会导致数据量增大。确定插入吗？";

namespace {

constexpr COLORREF kFilterPreviewBackground = RGB(255, 255, 255);
// One click on the coefficient's spin: 0.45 goes to 0.46 or 0.44.
constexpr double kCoefStep = 0.01;
// Below this a size counts as empty.
constexpr double kTinyPreviewSize = 1e-6;
// The kind list's texts, in kind order, whatever the language.
constexpr const char* kFilterKindNames[kFilterKindCount] = {"水平", "垂直", "发散", "双曲", "三角"};

void ShowFilterMessage(const char* pszText, UINT nType = MB_OK)
{
    // The same text is passed for both languages, so the message does not change with the language
    // setting.
    AfxMessageBox(platform::ui::TemplateText(pszText, pszText), nType);
}

CFPoint RectCentre(const CFRect& r)
{
    return CFPoint((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
}

// The spins keep their default range, upside down: the upper arrow proposes -1.
int SpinStep(NMHDR* pNMHDR)
{
    // Turns the reversed delta round again, so the upper arrow raises the value.
    return reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta < 0 ? 1 : -1;
}

// Deforms only the polylines that are direct members of the group; a member of another type stays
// as it is. The points change in place, so the cached bounds of each line and then of the group
// are dropped, or the next GetBoundRect could return the size from before the mapping.
void MapGroupMembers(const CDistortDlg& panel, CGroupItem* pGroup, double k)
{
    for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = pGroup->GetNext(pos).m_pItem;
        if (auto* pLine = dynamic_cast<CPolyLine*>(pItem)) {
            panel.MapPathByPoints(pLine, k);
            pLine->SetBoundsValid(FALSE);
        }
    }
    pGroup->SetBoundsValid(FALSE);
}

} // namespace

BEGIN_MESSAGE_MAP(CDistortDlg, CRollDialog)
    ON_CONTROL(EN_CHANGE, IDC_FILTER_DENSITY, OnDensityChanged)
    ON_CONTROL(EN_KILLFOCUS, IDC_FILTER_DENSITY, OnDensityKillFocus)
    ON_NOTIFY(UDN_DELTAPOS, IDC_FILTER_DENSITY_SPIN, OnDensitySpin)
    ON_CONTROL(CBN_SELCHANGE, IDC_FILTER_KIND, OnFilterKindChanged)
    ON_CONTROL(EN_CHANGE, IDC_FILTER_COEF, OnCoefChanged)
    ON_NOTIFY(UDN_DELTAPOS, IDC_FILTER_COEF_SPIN, OnCoefSpin)
    ON_CONTROL(BN_CLICKED, IDC_FILTER_DIVIDEOBJ, OnDivideObj)
    ON_CONTROL(BN_CLICKED, IDC_FILTER_DIVIDEGRID, OnDivideGrid)
    ON_CONTROL(BN_CLICKED, IDC_FILTER_INSERTNODES, OnInsertNodes)
    ON_CONTROL(EN_CHANGE, IDC_FILTER_NODECOUNT, OnNodeCountChanged)
    ON_NOTIFY(UDN_DELTAPOS, IDC_FILTER_NODECOUNT_SPIN, OnNodeCountSpin)
END_MESSAGE_MAP()

CDistortDlg::CDistortDlg(CWnd* pParent) : CRollDialog(kIdFilterPanel, pParent)
{
    RegisterFilterTemplate();
}

CDistortDlg::~CDistortDlg()
{
    // DestroyWindow sets both pointers to null after freeing the groups, so nothing is deleted
    // twice here.
    delete m_pPreviewGroup;
    delete m_pGridGroup;
}

BOOL CDistortDlg::Create(CDrawingView* pView)
{
    m_pView = pView;
    return CRollDialog::Create(kIdFilterPanel, pView != nullptr ? pView->GetViewWindow() : nullptr);
}

BOOL CDistortDlg::DestroyWindow()
{
    // Set before the window goes: the density field can lose the focus during destruction, and
    // OnDensityKillFocus would then put up its message over a vanishing panel.
    m_bDensityCheckOff = TRUE;
    delete m_pPreviewGroup;
    m_pPreviewGroup = nullptr;
    delete m_pGridGroup;
    m_pGridGroup = nullptr;
    return CRollDialog::DestroyWindow();
}

void CDistortDlg::DoDataExchange(CDataExchange* pDX)
{
    CRollDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_FILTER_KEEPLINE, m_bKeepLine);
    DDX_Check(pDX, IDC_FILTER_KEEPGRID, m_bKeepGrid);
    DDX_Check(pDX, IDC_FILTER_DIVIDEOBJ, m_bDivideObj);
    // The density has no range check here; BuildGrid clamps whatever the member holds.
    DDX_Text(pDX, IDC_FILTER_DENSITY, m_nDensity);
    // Read through copies: a refused value never reaches the members that the previews and
    // the mappings use.
    double dCoef = m_dCoef;
    DDX_Text(pDX, IDC_FILTER_COEF, dCoef);
    // The spin stops at 0.01 and the edit takes no less: 0 makes the trigonometric kind
    // divide by zero and the others shrink the selection to a point.
    DDV_MinMaxDouble(pDX, dCoef, kMinFilterCoef, kMaxFilterCoef);
    m_dCoef = dCoef;
    int nNodeCount = m_nNodeCount;
    DDX_Text(pDX, IDC_FILTER_NODECOUNT, nNodeCount);
    DDV_MinMaxInt(pDX, nNodeCount, kMinNodeCount, kMaxNodeCount);
    m_nNodeCount = nNodeCount;
}

void CDistortDlg::WriteControls()
{
    // An edit sends EN_CHANGE while its text is being set, so the count has to be raised before
    // the write and lowered only after it. A counter, unlike a flag, also survives one quiet
    // section inside another.
    ++m_nQuiet;
    UpdateData(FALSE);
    --m_nQuiet;
}

BOOL CDistortDlg::ReadIntField(int nID, int& value) const
{
    CString text;
    GetDlgItemText(nID, text);
    const char* psz = text;
    char* pEnd = nullptr;
    const long n = std::strtol(psz, &pEnd, 10);
    // Refuses a field with no digits (nothing was consumed) and one with something left over, such
    // as "12a".
    if (pEnd == psz || *pEnd != '\0')
        return FALSE;
    // Clamped while still a long, so that narrowing to int cannot wrap. A huge number ends as
    // 1000000, which is beyond the limits of the density and the node count alike and so still
    // fails their checks.
    value = static_cast<int>(std::clamp<long>(n, -1000000, 1000000));
    return TRUE;
}

BOOL CDistortDlg::ReadDoubleField(int nID, double& value) const
{
    CString text;
    GetDlgItemText(nID, text);
    const char* psz = text;
    char* pEnd = nullptr;
    const double d = std::strtod(psz, &pEnd);
    // "0." passes here as 0; OnCoefChanged then drops it by its range check.
    if (pEnd == psz || *pEnd != '\0')
        return FALSE;
    value = d;
    return TRUE;
}

BOOL CDistortDlg::OnInitDialog()
{
    m_bDensityCheckOff = FALSE;
    // The base class fills the edits for the first time, and their change notices must not rebuild
    // previews during that.
    ++m_nQuiet;
    CRollDialog::OnInitDialog();
    --m_nQuiet;
    // Neither radio button is checked at first: "Insert nodes" becomes the choice.
    OnDivideGrid();
    m_bDivideObj = FALSE;
    m_bKeepGrid = FALSE;
    CheckDlgButton(IDC_FILTER_DIVIDEOBJ, BST_UNCHECKED);
    CheckDlgButton(IDC_FILTER_KEEPGRID, BST_UNCHECKED);
    // Has to follow OnDivideGrid, which has just enabled the node count: with the divide box
    // unchecked, this greys the two radio buttons, the count and its spin.
    OnDivideObj();
    if (auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FILTER_KIND))) {
        pList->ResetContent();
        for (const char* pszName : kFilterKindNames)
            pList->AddString(pszName);
        // The kind is a member of the panel object, so a reopened panel shows the one chosen last.
        pList->SetCurSel(m_nFilter);
    }
    delete m_pPreviewGroup;
    m_pPreviewGroup = nullptr;
    delete m_pGridGroup;
    m_pGridGroup = nullptr;
    // Apply stays grey until a later notice enables it, such as UpdateApplyButton finding a
    // selection.
    if (CWnd* pApply = GetDlgItem(IDOK))
        pApply->EnableWindow(FALSE);
    BuildGrid();
    UpdatePreview();
    return TRUE;
}

BOOL CDistortDlg::GetSelectionBounds(CFRect* pRect)
{
    CAllLayer* pDrawing = m_pView != nullptr ? m_pView->GetCurrentDrawing() : nullptr;
    if (pDrawing == nullptr || pDrawing->IsSelectionEmpty()) {
        ShowFilterMessage(kFilterNoSelectionText);
        return FALSE;
    }
    bool bFirst = true;
    CFRect bounds;
    for (const CGExtItem& link : pDrawing->m_SelectedList) {
        if (link.m_pItem == nullptr)
            continue;
        const CFRect r = link.m_pItem->GetBoundRect(TRUE);
        // The first object seeds the union. Starting from the default rectangle instead could
        // stretch the result to take in a place where nothing is selected.
        if (bFirst) {
            bounds = r;
            bFirst = false;
        } else {
            bounds.left = std::min(bounds.left, r.left);
            bounds.top = std::min(bounds.top, r.top);
            bounds.right = std::max(bounds.right, r.right);
            bounds.bottom = std::max(bounds.bottom, r.bottom);
        }
    }
    *pRect = bounds;
    return TRUE;
}

void CDistortDlg::UpdateApplyButton()
{
    // The view may call while the panel has no window or there is no document; there is nothing to
    // update then.
    if (GetSafeHwnd() == nullptr || m_pView == nullptr || m_pView->GetDrawingDocument() == nullptr)
        return;
    CWnd* pApply = GetDlgItem(IDOK);
    CAllLayer* pDrawing = m_pView->GetCurrentDrawing();
    // Tested before GetSelectionBounds, which would put up a message each time the user merely
    // deselects.
    if (pDrawing == nullptr || pDrawing->IsSelectionEmpty()) {
        if (pApply != nullptr)
            pApply->EnableWindow(FALSE);
        return;
    }
    GetSelectionBounds(&m_rcSelection);
    UpdatePreview();
    if (pApply != nullptr)
        pApply->EnableWindow(TRUE);
}

void CDistortDlg::BuildGrid()
{
    delete m_pGridGroup;
    // The member can hold a typed value outside the limits, for example 0 for an emptied field,
    // which gives a grid of density 2.
    m_pGridGroup = BuildSquareGrid(std::clamp(m_nDensity, kMinFilterDensity, kMaxFilterDensity), CFPoint(-1.0, -1.0), 2.0);
}

void CDistortDlg::UpdatePreview()
{
    delete m_pPreviewGroup;
    m_pPreviewGroup = nullptr;
    if (m_pGridGroup == nullptr)
        return;
    // The deformation works in place, so it runs on a copy and the square grid stays intact for
    // its own preview and for the next change.
    m_pPreviewGroup = new CGroupItem;
    m_pPreviewGroup->CopyGroup(*m_pGridGroup);
    CGroupItem* pGroup = m_pPreviewGroup;
    const CFRect b = pGroup->GetBoundRect(TRUE);
    const CFPoint c = RectCentre(b);
    const double w = b.Width();
    const double h = b.Height();
    const double k = GetCoef();
    switch (m_nFilter) {
    case kFilterHorizontal:
    case kFilterVertical:
        // The mapping runs with the group's centre at the origin; the second Offset puts the group
        // back where it was.
        pGroup->Offset(-c.x, -c.y);
        MapGroupMembers(*this, pGroup, k);
        pGroup->Offset(c.x, c.y);
        break;
    case kFilterDivergent:
    case kFilterHyperbolic: {
        // Scales the longer side to 2 x k x pi: with k = 0.45 it becomes about 2.83. As k is at
        // most 1, the side never exceeds one full turn of 2 x pi.
        const double a = 2.0 * k * kFilterPi / std::max(w, h);
        pGroup->ScaleContents(a, a);
        const CFRect scaled = pGroup->GetBoundRect(TRUE);
        // The left edge goes to x = 0 and the middle height to y = 0, so y runs at most from -k x
        // pi to k x pi. The bounds are read again because the scaling has changed them.
        pGroup->Offset(-scaled.left, -RectCentre(scaled).y);
        MapGroupMembers(*this, pGroup, k);
        const CFRect mapped = pGroup->GetBoundRect(TRUE);
        // These ratios bring the image back to the size of the square grid. An image with almost
        // no width or height keeps 1.0 and so avoids a division by nearly zero.
        const double sx = mapped.Width() > kTinyPreviewSize ? w / mapped.Width() : 1.0;
        const double sy = mapped.Height() > kTinyPreviewSize ? h / mapped.Height() : 1.0;
        const CFPoint mc = RectCentre(mapped);
        pGroup->Offset(-mc.x, -mc.y);
        // The smaller ratio serves both directions, so the image fits the old size without being
        // stretched.
        pGroup->ScaleContents(std::min(sx, sy), std::min(sx, sy));
        break;
    }
    case kFilterTrigonometric: {
        // True when the height is more than about 13.6 times the width (42.8 / pi). The preview
        // then stays an undeformed copy of the grid.
        if (h * kFilterPi / 42.8 > w) {
            ShowFilterMessage(kFilterNarrowText);
            break;
        }
        // Brings the width to k x pi, about 1.41 for k = 0.45.
        const double s = k * kFilterPi / w;
        pGroup->Offset(-c.x, -c.y);
        pGroup->ScaleContents(s, s);
        MapGroupMembers(*this, pGroup, k);
        pGroup->Offset(c.x, c.y);
        break;
    }
    default:
        break;
    }
    pGroup->SetBoundsValid(FALSE);
}

void CDistortDlg::DrawGridPreview()
{
    DrawPreviewInControl(this, IDC_FILTER_GRIDPREVIEW, m_pView, m_pGridGroup, kFilterPreviewBackground);
}

void CDistortDlg::DrawResultPreview()
{
    DrawPreviewInControl(this, IDC_FILTER_RESULTPREVIEW, m_pView, m_pPreviewGroup, kFilterPreviewBackground);
}

void CDistortDlg::OnPaint()
{
    CRollDialog::OnPaint();
    // A rolled-up panel does not show its preview controls.
    if (IsRolledUp())
        return;
    DrawGridPreview();
    DrawResultPreview();
}

void CDistortDlg::RecomputeAndDrawAll()
{
    BuildGrid();
    UpdatePreview();
    DrawGridPreview();
    DrawResultPreview();
}

void CDistortDlg::OnDensitySpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The clamp also repairs a bad typed value: from 0, one step up gives 1, which becomes 2.
    m_nDensity = std::clamp(m_nDensity + SpinStep(pNMHDR), kMinFilterDensity, kMaxFilterDensity);
    WriteControls();
    RecomputeAndDrawAll();
    *pResult = 0;
}

void CDistortDlg::OnDensityChanged()
{
    if (m_nQuiet != 0)
        return;
    int nDensity = 0;
    if (!ReadIntField(IDC_FILTER_DENSITY, nDensity))
        nDensity = 0;
    // Stored even when out of range, with 0 standing for text that is no number, because
    // OnDensityKillFocus judges the member and not the text. The previews keep showing the last
    // valid density meanwhile.
    m_nDensity = nDensity;
    const bool bInRange = m_nDensity >= kMinFilterDensity && m_nDensity <= kMaxFilterDensity;
    if (bInRange)
        RecomputeAndDrawAll();
    if (CWnd* pApply = GetDlgItem(IDOK))
        pApply->EnableWindow(bInRange);
}

void CDistortDlg::OnDensityKillFocus()
{
    if (m_bDensityCheckOff || IsClosing() || (m_nDensity >= kMinFilterDensity && m_nDensity <= kMaxFilterDensity))
        return;
    // Moving the focus and showing the message can both make the field lose the focus again;
    // without the flag this handler would re-enter itself and stack up messages.
    m_bDensityCheckOff = TRUE;
    if (CWnd* pEdit = GetDlgItem(IDC_FILTER_DENSITY))
        pEdit->SetFocus();
    ShowFilterMessage(kFilterIllegalDensityText);
    m_bDensityCheckOff = FALSE;
}

void CDistortDlg::OnFilterKindChanged()
{
    // With no entry chosen GetCurSel gives -1, which matches no kind: the preview stays a plain
    // grid and RunFilter returns null.
    if (auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FILTER_KIND)))
        m_nFilter = pList->GetCurSel();
    UpdatePreview();
    DrawResultPreview();
}

void CDistortDlg::OnCoefSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    m_dCoef = std::clamp(m_dCoef + SpinStep(pNMHDR) * kCoefStep, kMinFilterCoef, kMaxFilterCoef);
    WriteControls();
    UpdatePreview();
    DrawResultPreview();
    *pResult = 0;
}

void CDistortDlg::OnCoefChanged()
{
    if (m_nQuiet != 0)
        return;
    // A value on its way to being typed ("0.", "0.0") is not taken; Apply checks the field.
    double dCoef = 0.0;
    if (!ReadDoubleField(IDC_FILTER_COEF, dCoef) || dCoef < kMinFilterCoef || dCoef > kMaxFilterCoef)
        return;
    m_dCoef = dCoef;
    BuildGrid();
    UpdatePreview();
    DrawResultPreview();
}

// The two radio buttons need the divide box; the count and its spin need both the box and "Insert
// nodes".
void CDistortDlg::EnableNodeControls()
{
    const BOOL bDivide = IsDlgButtonChecked(IDC_FILTER_DIVIDEOBJ) == BST_CHECKED;
    const BOOL bInsert = IsDlgButtonChecked(IDC_FILTER_INSERTNODES) == BST_CHECKED;
    for (int nID : {IDC_FILTER_DIVIDEGRID, IDC_FILTER_INSERTNODES}) {
        if (CWnd* p = GetDlgItem(nID))
            p->EnableWindow(bDivide);
    }
    for (int nID : {IDC_FILTER_NODECOUNT, IDC_FILTER_NODECOUNT_SPIN}) {
        if (CWnd* p = GetDlgItem(nID))
            p->EnableWindow(bDivide && bInsert);
    }
}

void CDistortDlg::OnDivideObj()
{
    EnableNodeControls();
}

// The two buttons are kept opposite by hand: the other one takes the reverse of this one's state,
// and the count fields follow "Insert nodes". When neither is checked, as at start, "Insert nodes"
// becomes checked. OnInsertNodes is the mirror image.
void CDistortDlg::OnDivideGrid()
{
    const BOOL bGrid = IsDlgButtonChecked(IDC_FILTER_DIVIDEGRID) == BST_CHECKED;
    CheckDlgButton(IDC_FILTER_INSERTNODES, bGrid ? BST_UNCHECKED : BST_CHECKED);
    if (CWnd* p = GetDlgItem(IDC_FILTER_NODECOUNT))
        p->EnableWindow(!bGrid);
    if (CWnd* p = GetDlgItem(IDC_FILTER_NODECOUNT_SPIN))
        p->EnableWindow(!bGrid);
}

void CDistortDlg::OnInsertNodes()
{
    const BOOL bInsert = IsDlgButtonChecked(IDC_FILTER_INSERTNODES) == BST_CHECKED;
    CheckDlgButton(IDC_FILTER_DIVIDEGRID, bInsert ? BST_UNCHECKED : BST_CHECKED);
    if (CWnd* p = GetDlgItem(IDC_FILTER_NODECOUNT))
        p->EnableWindow(bInsert);
    if (CWnd* p = GetDlgItem(IDC_FILTER_NODECOUNT_SPIN))
        p->EnableWindow(bInsert);
}

void CDistortDlg::AskNodeCount()
{
    // Going from 5 to 6 asks, and No puts the count back to 5. The question comes again at every
    // change that ends above 5.
    if (m_nNodeCount > kNodeCountWarnAbove &&
        AfxMessageBox(platform::ui::TemplateText(kFilterManyNodesText, kFilterManyNodesText), MB_YESNO) != IDYES)
        m_nNodeCount = kNodeCountWarnAbove;
    WriteControls();
}

void CDistortDlg::OnNodeCountChanged()
{
    if (m_nQuiet != 0)
        return;
    int nCount = 0;
    // Unreadable text and counts outside 1 to 10 leave the last good count in force.
    if (!ReadIntField(IDC_FILTER_NODECOUNT, nCount) || nCount < kMinNodeCount || nCount > kMaxNodeCount)
        return;
    m_nNodeCount = nCount;
    AskNodeCount();
}

void CDistortDlg::OnNodeCountSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    const int nStep = SpinStep(pNMHDR);
    if ((nStep > 0 && m_nNodeCount < kMaxNodeCount) || (nStep < 0 && m_nNodeCount > kMinNodeCount))
        m_nNodeCount += nStep;
    // Written before the question, so the user sees the new number while answering.
    WriteControls();
    AskNodeCount();
    *pResult = 0;
}

// Picks the procedure for the kind; the axis kinds also get the extent of the paths along their
// own axis. Null, whether from a refusal or an unknown kind, leaves the paths with the caller.
CGroupItem* CDistortDlg::RunFilter(CPolyLineArray& paths)
{
    CFRect r;
    paths.GetBoundRect(r);
    switch (m_nFilter) {
    case kFilterHorizontal:
        return FilterAxis(paths, r.Width());
    case kFilterVertical:
        return FilterAxis(paths, r.Height());
    case kFilterDivergent:
    case kFilterHyperbolic:
        return FilterComplex(paths);
    case kFilterTrigonometric:
        return FilterSine(paths);
    default:
        return nullptr;
    }
}

// Fits a copy of the deformed preview over the result: centred on it, then scaled equally both
// ways. For a result of 100 x 40 and a preview of 2 x 1 the ratios are 50 and 40, so 50 is used
// and the grid becomes 100 x 50.
CGItem* CDistortDlg::MakeKeptGrid(CGroupItem* pResult) const
{
    CGItem* pGrid = m_pPreviewGroup->Clone(1);
    if (pGrid == nullptr)
        return nullptr;
    const CFRect g = pResult->GetBoundRect(TRUE);
    const CFRect own = pGrid->GetBoundRect(TRUE);
    const CFPoint gc = RectCentre(g);
    const CFPoint oc = RectCentre(own);
    pGrid->Offset(gc.x - oc.x, gc.y - oc.y);
    double sx = 1.0;
    double sy = 1.0;
    // The width's ratio is set for both directions first, so a flat result with no height to
    // compare still gets a usable scale.
    if (g.Width() > kTinyPreviewSize && own.Width() > kTinyPreviewSize)
        sx = sy = g.Width() / own.Width();
    if (g.Height() > kTinyPreviewSize && own.Height() > kTinyPreviewSize)
        sy = g.Height() / own.Height();
    // The larger ratio: the grid covers the result both ways.
    const double f = std::max(sx, sy);
    pGrid->ScaleContents(f, f);
    return pGrid;
}

void CDistortDlg::ReplaceSelection(CGroupItem* pResult)
{
    CAllLayer* pDrawing = m_pView->GetCurrentDrawing();
    COrvantaDoc* pDoc = m_pView->GetDrawingDocument();
    auto* pRecord = new CUndoChangeParam;
    TakeSelectionInto(pDrawing, pRecord);
    pDrawing->AddItem(pResult);
    pRecord->m_NewList.AddTail(pResult);
    if (m_bKeepGrid && m_pPreviewGroup != nullptr) {
        if (CGItem* pGrid = MakeKeptGrid(pResult)) {
            // The grid goes into the same record as the result, which makes the two a single undo
            // step.
            pRecord->m_NewList.AddTail(pGrid);
            pDrawing->AddItem(pGrid);
        }
    }
    pDrawing->m_SelectedList.RemoveAllSelected();
    if (pDoc == nullptr) {
        delete pRecord;
        return;
    }
    pDoc->GetUndoManager().AddUndo(pRecord);
    pDoc->SetModifiedFlag();
    // Each new object has its own area redrawn in the document's views.
    for (CGItem* pItem : pRecord->m_NewList)
        pDoc->UpdateDrawingViews(HINT_ITEMAREA, pItem);
    m_pView->InvalidateView();
}

void CDistortDlg::OnOK()
{
    // A refused field ends the command here, with the drawing untouched and the panel still open.
    if (!UpdateData(TRUE))
        return;
    CAllLayer* pDrawing = m_pView != nullptr ? m_pView->GetCurrentDrawing() : nullptr;
    // With nothing selected the trigonometric kind would divide by zero: refused for every
    // kind. The bounds are taken afresh, since the selection may have changed since the view
    // last told the panel.
    if (pDrawing == nullptr || !GetSelectionBounds(&m_rcSelection)) {
        CRollDialog::OnOK();
        return;
    }
    CWaitCursor wait;
    CPolyLineArray paths;
    SelectionToPolyLines(pDrawing->m_SelectedList, paths);
    // Nodes go in before the mapping, so a long segment gets more points that can follow the
    // deformation. With a count of 1 each segment becomes two pieces.
    if (m_bDivideObj) {
        for (CPolyLine* pLine : paths.m_Array)
            InsertNodes(pLine, m_nNodeCount);
    }
    // The selection leaves the drawing only inside ReplaceSelection. When the filter returns null
    // the drawing is therefore unchanged, and only the paths made here have to be freed.
    if (CGroupItem* pResult = RunFilter(paths))
        ReplaceSelection(pResult);
    else
        paths.FreeAll();
    CRollDialog::OnOK();
}
