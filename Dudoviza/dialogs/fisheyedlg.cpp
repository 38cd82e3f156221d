/*
 * Bends the selected objects through a circular lens and shows the effect beforehand on a grid.
 * BuildGrid places the lens over the picked region, makes a straight grid and ends in
 * UpdatePreview, which bends a copy; DrawResultPreview must follow to show it. Apply sends the
 * selection through TransformItem, which picks a way by item type and comes back to itself for
 * shapes, text curves and group members, so that paths end in TransformPath. ReplaceSelection then
 * swaps old for new under one undo record. Handlers read the region through LiveRegionItem,
 * because the drawing owns that object.
 */
#include "Dudoviza/dialogs/fisheyedlg.h"

#include "Dudoviza/effects/pointmapping.h"
#include "Dudoviza/effects/segmentcut.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/drawingmembership.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/takeselection.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/generators/unwrapgroup.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gextitem.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/tools/drawingview.h"
#include "platform/core/numtext.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/spinbutton.h"
#include "platform/ui/waitcursor.h"
#include "platform/ui/winapp.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

const char kFisheyeUnsupportedText[] = "鱼眼变形不支持该对象!";
const char kFisheyeTooSmallText[] = "The size of the objects is too small!";
const char kFisheyeIllegalValueText[] = "Illegal value!";
const char kFisheyeNoRegionText[] = "没有选中的对象,或被选对象所属图层不可编辑,您想重试吗?";

namespace {

// The cursor of the region pick.
constexpr UINT kFisheyePickCursor = 149;
// With the lower bound below the upper, the up arrow gives a positive iDelta; the two spin
// handlers use just its sign.
constexpr int kFisheyeSpinLower = 0;
constexpr int kFisheyeSpinUpper = 100;
constexpr COLORREF kFisheyePreviewBackground = RGB(192, 192, 192);

// These types raise a message in TransformItem and come through as clones. A type in neither list
// that has no branch there is cloned without a message.
BOOL IsFisheyeUnsupported(int nType)
{
    return nType == ITEM_GUILLOCHE || nType == ITEM_IMAGE || nType == ITEM_EPS || nType == ITEM_CLIP;
}

// Shapes known by parameters cannot hold a bent outline, so they go through TransformShape and
// come out as paths.
BOOL IsFisheyeShape(int nType)
{
    return nType == ITEM_RECTANGLE || nType == ITEM_SINECURVE || nType == ITEM_ELLIPSE || nType == ITEM_POLYGON;
}

} // namespace

BEGIN_MESSAGE_MAP(CFisheyeDlg, CRollDialog)
    ON_CONTROL(EN_CHANGE, IDC_FISHEYE_DENSITY, OnDensityChanged)
    ON_CONTROL(EN_KILLFOCUS, IDC_FISHEYE_DENSITY, OnDensityKillFocus)
    ON_NOTIFY(UDN_DELTAPOS, IDC_FISHEYE_DENSITY_SPIN, OnDensitySpin)
    ON_CONTROL(EN_CHANGE, IDC_FISHEYE_COEF, OnCoefChanged)
    ON_NOTIFY(UDN_DELTAPOS, IDC_FISHEYE_COEF_SPIN, OnCoefSpin)
    ON_CONTROL(BN_CLICKED, IDC_FISHEYE_REGION, OnRegion)
END_MESSAGE_MAP()

CFisheyeDlg::CFisheyeDlg(CWnd* pParent) : CRollDialog(kIdFisheyePanel, pParent)
{
    RegisterFisheyeTemplate();
}

CFisheyeDlg::~CFisheyeDlg()
{
    DeletePreviews();
}

// Both pointers are nulled after the delete, so DestroyWindow, OnInitDialog and the destructor can
// each call this without freeing a group twice.
void CFisheyeDlg::DeletePreviews()
{
    delete m_pPreviewGroup;
    m_pPreviewGroup = nullptr;
    delete m_pGridGroup;
    m_pGridGroup = nullptr;
}

BOOL CFisheyeDlg::DestroyWindow()
{
    m_bDensityCheckOff = TRUE;
    DeletePreviews();
    return CRollDialog::DestroyWindow();
}

void CFisheyeDlg::DoDataExchange(CDataExchange* pDX)
{
    CRollDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_FISHEYE_KEEPLINE, m_bKeepLine);
    DDX_Check(pDX, IDC_FISHEYE_KEEPGRID, m_bKeepGrid);
    DDX_Check(pDX, IDC_FISHEYE_DIVIDE, m_bDivideObj);
    DDX_Text(pDX, IDC_FISHEYE_DENSITY, m_nDensity);
    // Each range check directly follows its field's DDX_Text, because a failed check sends the
    // focus to the control exchanged last.
    DDV_MinMaxInt(pDX, m_nDensity, kFisheyeMinDensity, kFisheyeMaxDensity);
    DDX_Text(pDX, IDC_FISHEYE_COEF, m_dCoef);
    DDV_MinMaxDouble(pDX, m_dCoef, kFisheyeMinCoef, kFisheyeMaxCoef);
}

// Region, lens and Keep Grid start afresh with each window; density, coefficient, Keep Line and
// Divide Obj keep the values they had.
BOOL CFisheyeDlg::OnInitDialog()
{
    m_pRegionItem = nullptr;
    m_bDensityCheckOff = FALSE;
    // A window that went without DestroyWindow (with its parent) may have left them.
    DeletePreviews();
    m_bKeepGrid = FALSE;
    m_ptCenter = CFPoint(1.0, 1.0);
    m_dRadius = 1.0;
    // Edit boxes send EN_CHANGE when code fills them too; while the count is above zero the change
    // handlers ignore it.
    ++m_nQuiet;
    CRollDialog::OnInitDialog();
    --m_nQuiet;
    // Up arrows propose +1: the panel steps its own values and refuses the controls' steps.
    for (int nID : {IDC_FISHEYE_DENSITY_SPIN, IDC_FISHEYE_COEF_SPIN}) {
        if (auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(nID)))
            pSpin->SetRange32(kFisheyeSpinLower, kFisheyeSpinUpper);
    }
    EnableApply(FALSE);
    BuildGrid();
    return TRUE;
}

// A count rather than a flag, so that a write made inside another quiet stretch does not end that
// stretch early.
void CFisheyeDlg::WriteControls()
{
    ++m_nQuiet;
    UpdateData(FALSE);
    --m_nQuiet;
}

void CFisheyeDlg::EnableApply(BOOL bEnable)
{
    if (CWnd* pApply = GetDlgItem(IDOK))
        pApply->EnableWindow(bEnable);
}

CGItem* CFisheyeDlg::LiveRegionItem()
{
    // Only an object found in the drawing is read.
    const CAllLayer* pDrawing = m_pView != nullptr ? m_pView->GetCurrentDrawing() : nullptr;
    // The address is looked up first and the id compared second, so GetID is not called on an
    // object that has left. Forgetting is lasting: if undo brings the object back, it must be
    // picked again.
    if (m_pRegionItem != nullptr &&
        (!IsItemInDrawing(pDrawing, m_pRegionItem) || m_pRegionItem->GetID() != m_nRegionID))
        m_pRegionItem = nullptr;
    return m_pRegionItem;
}

BOOL CFisheyeDlg::GetSelectionBounds(CFRect* pRect) const
{
    CAllLayer* pDrawing = m_pView != nullptr ? m_pView->GetCurrentDrawing() : nullptr;
    if (pDrawing == nullptr || pDrawing->m_SelectedList.IsEmpty())
        return FALSE;
    // The first object sets the rectangle, so whatever the caller left in it does not widen the
    // union. As left, top, right, bottom, (0, 0, 2, 1) and (5, -1, 6, 3) give (0, -1, 6, 3). If
    // every link is empty, the result is FALSE and the rectangle is untouched.
    bool bFirst = true;
    for (const CGExtItem& link : pDrawing->m_SelectedList) {
        if (link.m_pItem == nullptr)
            continue;
        const CFRect bounds = link.m_pItem->GetBoundRect(TRUE);
        if (bFirst)
            *pRect = bounds;
        else
            *pRect = CFRect(std::min(pRect->left, bounds.left), std::min(pRect->top, bounds.top),
                            std::max(pRect->right, bounds.right), std::max(pRect->bottom, bounds.bottom));
        bFirst = false;
    }
    return !bFirst;
}

void CFisheyeDlg::UpdateApplyButton()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const CAllLayer* pDrawing = m_pView != nullptr ? m_pView->GetCurrentDrawing() : nullptr;
    const BOOL bSelection = pDrawing != nullptr && !pDrawing->m_SelectedList.IsEmpty();
    // LiveRegionItem stands first so that a region that has gone is forgotten even when nothing is
    // selected.
    EnableApply(LiveRegionItem() != nullptr && bSelection);
}

CFPoint CFisheyeDlg::MapPoint(CFPoint pt, double k) const
{
    return Lens().MapPoint(pt, k);
}

void CFisheyeDlg::MapUnitPoint(double k, CFPoint* p) const
{
    *p = MapUnitLensPoint(k, *p);
}

void CFisheyeDlg::MapPathByPoints(CPolyLine* pLine, double k)
{
    if (pLine == nullptr)
        return;
    const CFisheyeLens lens = Lens();
    MapPolyLineThrough(pLine, [&lens, k](const CFPoint& p) { return lens.MapPoint(p, k); });
}

void CFisheyeDlg::MapPath(CPolyLine* pLine, double k)
{
    // The lens has no tangent form: Apply refits through samples as the preview does.
    MapPathByPoints(pLine, k);
    if (pLine != nullptr)
        pLine->InvalidateBounds();
}

void CFisheyeDlg::BuildGrid()
{
    // On a fresh panel the square starts here with side 2 * 1.0 = 2, which fits the starting lens
    // of radius 1 about (1, 1).
    CFPoint origin(0.0, 0.0);
    if (CGItem* pRegion = LiveRegionItem()) {
        const CFRect bounds = pRegion->GetBoundRect(TRUE);
        // The longer side sets the radius. Bounds from (10, 20) to (50, 40) give the centre (30,
        // 30), the radius 40 / 2 = 20 and a grid of side 40; the corners of the bounds then lie
        // outside the circle.
        m_ptCenter = CFPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
        m_dRadius = std::max(bounds.Width(), bounds.Height()) / 2;
        // Lens() is built from the centre and the radius, so both must be set before this.
        m_rcRegion = Lens().Square();
        origin = CFPoint(m_rcRegion.left, m_rcRegion.top);
    }
    delete m_pGridGroup;
    // The member can be out of range while the user retypes the box: with 0 typed, a region picked
    // at that moment still gets a grid of density 2.
    m_pGridGroup = BuildSquareGrid(std::clamp(m_nDensity, kFisheyeMinDensity, kFisheyeMaxDensity), origin, 2 * m_dRadius);
    UpdatePreview();
}

void CFisheyeDlg::UpdatePreview()
{
    delete m_pPreviewGroup;
    m_pPreviewGroup = nullptr;
    if (m_pGridGroup == nullptr)
        return;
    // The bending is done on a copy and the grid stays straight. Mapping the last preview again
    // would put one lens on top of another, and DivideByGrid needs the straight lines.
    m_pPreviewGroup = new CGroupItem;
    m_pPreviewGroup->CopyGroup(*m_pGridGroup);
    // The default coefficient 0.2 gives k = 10 * 0.2 = 2.
    const double k = GetCoef();
    for (POSITION pos = m_pPreviewGroup->GetHeadPosition(); pos != nullptr;) {
        if (auto* pLine = dynamic_cast<CPolyLine*>(m_pPreviewGroup->GetNext(pos).m_pItem))
            MapPathByPoints(pLine, k);
    }
    m_pPreviewGroup->InvalidateBounds();
}

void CFisheyeDlg::DrawResultPreview()
{
    if (GetSafeHwnd() == nullptr)
        return;
    DrawPreviewInControl(this, IDC_FISHEYE_PREVIEW, m_pView, m_pPreviewGroup, kFisheyePreviewBackground);
}

void CFisheyeDlg::CutPathBySegment(CPolyLine* pLine, CFPoint a, CFPoint b)
{
    if (pLine == nullptr)
        return;
    CutPointsBySegment(pLine->m_PointList, a, b);
    pLine->InvalidateBounds();
}

void CFisheyeDlg::DivideByGrid(CPolyLine* pLine)
{
    if (pLine == nullptr || m_pGridGroup == nullptr)
        return;
    // One walk over the path for all the lines: the path as long as the cuts make it is not
    // walked again for every line.
    std::vector<CCutSegment> gridLines;
    for (POSITION pos = m_pGridGroup->GetHeadPosition(); pos != nullptr;) {
        const auto* pGridLine = dynamic_cast<const CPolyLine*>(m_pGridGroup->GetNext(pos).m_pItem);
        if (pGridLine == nullptr || pGridLine->m_PointList.IsEmpty())
            continue;
        // Two end points stand for the whole line, which holds for the straight grid but would not
        // for its bent copy.
        gridLines.push_back(CCutSegment{pGridLine->m_PointList.GetHead(), pGridLine->m_PointList.GetTail()});
    }
    CutPointsBySegments(pLine->m_PointList, CSegmentCuts(std::move(gridLines)));
    pLine->InvalidateBounds();
}

// Works in place, so the caller passes a path it owns, and not null, as LinesToCurves is called
// unchecked. Cutting comes first, while path and grid both lie in the undeformed plane; after the
// lens the crossings would be elsewhere.
void CFisheyeDlg::TransformPath(CPolyLine* pLine)
{
    if (m_bDivideObj)
        DivideByGrid(pLine);
    // Lines become curves before the mapping so that they are able to bend.
    if (!m_bKeepLine)
        pLine->LinesToCurves();
    MapPath(pLine, GetCoef());
}

CGItem* CFisheyeDlg::TransformShape(CGItem* pItem)
{
    CPath outline;
    pItem->GetPath(outline);
    CPolyLine temporary;
    PathToPolyLine(outline, &temporary);
    // The outline carries geometry alone, so fill and line style are copied by hand; the clone
    // made in TransformItem takes them along.
    temporary.m_FillStruct = pItem->m_FillStruct;
    temporary.m_LineCharacter = pItem->m_LineCharacter;
    temporary.InvalidateBounds();
    // A local object will do here, because TransformItem clones a path and does not keep its
    // argument.
    return TransformItem(&temporary);
}

CGItem* CFisheyeDlg::TransformText(CGItem* pItem)
{
    CGItem* pCurves = pItem->TurnIntoCurves();
    // An object without curves of its own hands back itself: it comes through as a clone.
    if (pCurves == nullptr || pCurves == pItem)
        return pItem->Clone(1);
    CGItem* pResult = TransformItem(pCurves);
    // The curves were made for this call, and the result holds copies of its own, so they are
    // freed here.
    delete pCurves;
    return pResult;
}

CGItem* CFisheyeDlg::TransformGroup(CGroupItem* pGroup)
{
    auto* pResult = new CGroupItem;
    pResult->m_FillStruct = pGroup->m_FillStruct;
    pResult->m_LineCharacter = pGroup->m_LineCharacter;
    for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;) {
        // Members go through the full choice by type, so nested groups are followed to any depth.
        CGItem* pMember = TransformItem(pGroup->GetNext(pos).m_pItem);
        ASSERT(pMember != nullptr);
        if (pMember != nullptr)
            pResult->AddItem(CGExtItem(pMember));
    }
    pResult->InvalidateBounds();
    // The caller must use the pointer returned here and not pResult.
    return UnwrapGroup(pResult);
}

CGItem* CFisheyeDlg::TransformItem(CGItem* pItem)
{
    if (pItem == nullptr)
        return nullptr;
    const int nType = pItem->GetItemType();
    if (IsFisheyeShape(nType))
        return TransformShape(pItem);
    if (nType == ITEM_POLYLINE) {
        // The clone is deformed in place; the drawing's own path must stay as it was for undo.
        auto* pPath = dynamic_cast<CPolyLine*>(pItem->Clone(1));
        if (pPath != nullptr)
            TransformPath(pPath);
        return pPath;
    }
    if (nType == ITEM_TEXT)
        return TransformText(pItem);
    if (nType == ITEM_GROUP) {
        if (auto* pGroup = dynamic_cast<CGroupItem*>(pItem))
            return TransformGroup(pGroup);
    }
    // One message appears for each such object, members inside groups included.
    if (IsFisheyeUnsupported(nType))
        AfxMessageBox(kFisheyeUnsupportedText, MB_OK);
    // The drawing's object goes to the undo record; the result holds its own copy.
    return pItem->Clone(1);
}

void CFisheyeDlg::OnRegion()
{
    if (m_pView == nullptr)
        return;
    const HCURSOR hCursor = AfxGetApp() != nullptr ? AfxGetApp()->LoadCursor(kFisheyePickCursor) : nullptr;
    for (;;) {
        CFPoint point;
        CAllLayer* pDrawing = m_pView->GetCurrentDrawing();
        // A pick that returns false leaves the earlier region and the Apply button as they were;
        // cancelling the message after a miss forgets the region.
        if (pDrawing == nullptr || !m_pView->PickPoint(&point, hCursor))
            return;
        CGExtItem hit;
        if (pDrawing->HitTest(point, m_pView, &hit) && hit.m_pItem != nullptr) {
            m_pRegionItem = hit.m_pItem;
            // Pointer and id are stored together before BuildGrid, which compares both through
            // LiveRegionItem.
            m_nRegionID = hit.m_pItem->GetID();
            BuildGrid();
            DrawResultPreview();
            EnableApply(TRUE);
            return;
        }
        if (AfxMessageBox(kFisheyeNoRegionText, MB_OKCANCEL) != IDOK) {
            m_pRegionItem = nullptr;
            EnableApply(FALSE);
            return;
        }
    }
}

// Typing 0.05 passes through "0", "0." and "0.0", all below the minimum and so refused, until
// "0.05" is accepted. A value that is not a number fails both comparisons.
BOOL CFisheyeDlg::CoefTextIsValid() const
{
    CString strText;
    GetDlgItemText(IDC_FISHEYE_COEF, strText);
    char* pEnd = nullptr;
    const char* pText = strText;
    const double dValue = platform::StrToD(pText, &pEnd);
    if (pEnd == pText)
        return FALSE;
    while (*pEnd == ' ')
        ++pEnd;
    return *pEnd == '\0' && dValue >= kFisheyeMinCoef && dValue <= kFisheyeMaxCoef;
}

// Values held in range by the clamp stay recognisably wrong: "99999" becomes 1001, "-5" becomes -1
// and an empty box 0, so OnDensityKillFocus can still refuse them. The last good grid stays on
// show meanwhile.
void CFisheyeDlg::OnDensityChanged()
{
    if (m_nQuiet != 0)
        return;
    CString strText;
    GetDlgItemText(IDC_FISHEYE_DENSITY, strText);
    // Read as a long and held in range, so that a long run of digits is no overflow.
    m_nDensity = static_cast<int>(std::clamp<long>(std::strtol(strText, nullptr, 10), -1, kFisheyeMaxDensity + 1L));
    const bool bInRange = m_nDensity >= kFisheyeMinDensity && m_nDensity <= kFisheyeMaxDensity;
    if (bInRange) {
        BuildGrid();
        DrawResultPreview();
    }
    EnableApply(bInRange);
}

void CFisheyeDlg::OnDensityKillFocus()
{
    // OnDensityChanged has already carried the typed text into the member, so the box is not read
    // again.
    if (m_bDensityCheckOff || IsClosing() || (m_nDensity >= kFisheyeMinDensity && m_nDensity <= kFisheyeMaxDensity))
        return;
    // Must be set before the message box opens: the box takes the focus from the field and would
    // bring this handler in again.
    m_bDensityCheckOff = TRUE;
    if (CWnd* pEdit = GetDlgItem(IDC_FISHEYE_DENSITY))
        pEdit->SetFocus();
    AfxMessageBox(kFisheyeIllegalValueText, MB_OK);
    m_bDensityCheckOff = FALSE;
}

void CFisheyeDlg::OnDensitySpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The up arrow proposes +1 on the range the panel sets.
    const int nDelta = reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
    m_nDensity = std::clamp(m_nDensity + (nDelta > 0 ? 1 : -1), kFisheyeMinDensity, kFisheyeMaxDensity);
    // Rewrites all the boxes, so a half-typed coefficient goes back to m_dCoef. Being quiet, it
    // does not set off OnDensityChanged for a second rebuild.
    WriteControls();
    BuildGrid();
    DrawResultPreview();
    // The panel keeps its own count: the control's position does not move.
    *pResult = 1;
}

void CFisheyeDlg::OnCoefChanged()
{
    // Half-typed numbers are left alone; Apply refuses what is still out of range.
    if (m_nQuiet != 0 || !CoefTextIsValid())
        return;
    // Exchanges every field, so a density out of range stops the update here with its message.
    if (!UpdateData(TRUE))
        return;
    BuildGrid();
    DrawResultPreview();
    WriteControls();
}

void CFisheyeDlg::OnCoefSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    const int nDelta = reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
    // One step of 0.01 moves k by 0.1. At the lower end 0.01 - 0.01 = 0 is held at 0.01, which
    // keeps k at 0.1.
    const double dNew = m_dCoef + (nDelta > 0 ? kFisheyeCoefStep : -kFisheyeCoefStep);
    m_dCoef = std::clamp(dNew, kFisheyeMinCoef, kFisheyeMaxCoef);
    WriteControls();
    // The coefficient does not enter the straight grid, so bending it anew is enough.
    UpdatePreview();
    DrawResultPreview();
    *pResult = 1;
}

void CFisheyeDlg::OnPaint()
{
    // The base class paints first, so that it does not paint over the preview.
    CRollDialog::OnPaint();
    DrawResultPreview();
}

void CFisheyeDlg::ReplaceSelection(CGroupItem* pResult)
{
    CAllLayer* pDrawing = m_pView->GetCurrentDrawing();
    auto* pRecord = new CUndoChangeParam;
    // The old objects leave before the result goes in; the record then holds both sides of the
    // change.
    TakeSelectionInto(pDrawing, pRecord);
    pDrawing->AddItem(pResult);
    pRecord->m_NewList.AddTail(pResult);
    // The grid already lies over the lens.
    CGItem* pGrid = m_bKeepGrid && m_pPreviewGroup != nullptr ? m_pPreviewGroup->Clone(1) : nullptr;
    // The grid added is a clone, because the panel deletes its own preview group at the next
    // rebuild.
    if (pGrid != nullptr) {
        pRecord->m_NewList.AddTail(pGrid);
        pDrawing->AddItem(pGrid);
    }
    // Nothing stays selected, so a second Apply without a new selection ends in the message of
    // OnOK.
    pDrawing->m_SelectedList.RemoveAllSelected();
    COrvantaDoc* pDoc = m_pView->GetDrawingDocument();
    if (pDoc == nullptr) {
        delete pRecord;
        return;
    }
    pDoc->GetUndoManager().AddUndo(pRecord);
    pDoc->SetModifiedFlag();
    pDoc->UpdateDrawingViews(HINT_ITEMAREA, pResult);
    if (pGrid != nullptr)
        pDoc->UpdateDrawingViews(HINT_ITEMAREA, pGrid);
}

void CFisheyeDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CAllLayer* pDrawing = m_pView != nullptr ? m_pView->GetCurrentDrawing() : nullptr;
    if (pDrawing == nullptr)
        return;
    CFRect bounds;
    const BOOL bAny = GetSelectionBounds(&bounds);
    // bAny is tested first, as the bounds are not filled without a selection. The larger side
    // counts, so a level straight line passes although its height is 0.
    if (!bAny || std::max(bounds.Width(), bounds.Height()) < kFisheyeMinSelection) {
        AfxMessageBox(kFisheyeTooSmallText, MB_OK);
        return;
    }
    CWaitCursor wait;
    auto* pResult = new CGroupItem;
    for (const CGExtItem& link : pDrawing->m_SelectedList) {
        if (CGItem* pNew = TransformItem(link.m_pItem))
            pResult->AddItem(CGExtItem(pNew));
    }
    pResult->InvalidateBounds();
    // The whole result is built before this call, because the loop above reads the selection that
    // is taken apart here.
    ReplaceSelection(pResult);
    // The region may have been among the replaced objects.
    LiveRegionItem();
    CRollDialog::OnOK();
}
