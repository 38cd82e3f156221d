/*
 * Shows the bounds of the selected or highlighted items as numbers and turns typed numbers, grid
 * clicks and mirror buttons into moves and scalings of those items. Everything centres on
 * m_rcBound, kept in document points: UpdateBounds loads it, UpdateFromBounds derives the fields
 * from it, and CommitEdit compares new input with those fields. Resizing and mirroring are reduced
 * to an offset of the centre plus two factors, which ApplyTransform carries out and records for
 * undo. It leaves m_rcBound alone, so its callers refresh the bounds afterwards. The fields are in
 * the bar's unit, and ToPoints and FromPoints cross between the two.
 */
#include "Dudoviza/dialogs/objectbasedlg.h"

#include "Dudoviza/dialogs/transformdialog.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoplaceparams.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/tools/selectionhandles.h"
#include "Dudoviza/tools/toolview.h"
#include "Dudoviza/tools/transformsteps.h"
#include "platform/core/numtext.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobject.h"
#include "platform/ui/bitmapresource.h"
#include "platform/ui/button.h"
#include "platform/ui/capture.h"
#include "platform/ui/combobox.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/syscolor.h"
#include "platform/ui/winapp.h"
#include "platform/ui/windc.h"

#include <algorithm>
#include <utility>

// The header's extern declaration gives this constant external linkage. The text is the key under
// which the placement is stored, so a changed text would no longer find saved placements.
const char kObjBarSection[] = "对象操作对话框";

namespace {

// The cells by number, as the transform dialogs name them.
constexpr int kObjBarCellIDs[9] = {IDC_CELL_UPPER_LEFT, IDC_CELL_UPPER_CENTRE, IDC_CELL_UPPER_RIGHT,
                                   IDC_CELL_MIDDLE_LEFT, IDC_CELL_CENTRE,     IDC_CELL_MIDDLE_RIGHT,
                                   IDC_CELL_LOWER_LEFT,  IDC_CELL_LOWER_CENTRE, IDC_CELL_LOWER_RIGHT};
// The cell at the place of each selection handle 1..8 (lower left, lower centre, lower right,
// middle right, upper right, upper centre, upper left, middle left).
constexpr int kObjBarHandleCells[8] = {7, 8, 9, 6, 3, 2, 1, 4};
// The handle number sits in bits 8 to 15 of the code: 0x0300 is handle 3.
constexpr UINT kObjBarHandleShift = 8;

// The transform dialogs' unit list: millimetres stand at index 1.
constexpr int kTransformListMillimetre = 1;

// The area repainted around the target items before a change, and around the grid and the
// preview, in pixels.
constexpr int kObjBarRepaintMargin = 8;
// Must exceed kObjBarChosenMark: the chosen mark reaches 3 pixels beyond the grid's frame, and
// this margin of 4 erases it whole.
constexpr int kObjBarAreaMargin = 4;
// Half sizes of the grid's marks: the points and the chosen one, which is also the reach of
// a click.
constexpr int kObjBarGridMark = 2;
constexpr int kObjBarChosenMark = 3;
constexpr COLORREF kObjBarChosenColour = RGB(255, 0, 0);
constexpr COLORREF kObjBarPointColour = RGB(0, 0, 0);
constexpr COLORREF kObjBarPreviewBack = RGB(192, 192, 192);
// The preview's isotropic mapping: logical units are pixels with y up.
constexpr int kObjBarPreviewExtent = 1000;

constexpr char kPlacementLeft[] = "left";
constexpr char kPlacementTop[] = "top";
constexpr char kPlacementWidth[] = "width";
constexpr char kPlacementHeight[] = "height";

// The text of a value as the bar shows it, read back.
double ObjBarShownValue(double dValue)
{
    CString strText;
    strText.Format("%.3f", dValue);
    return platform::AtoF(strText);
}

int ObjBarCellID(int nCell)
{
    // A number outside 1..9 falls back to the centre cell.
    return nCell >= 1 && nCell <= 9 ? kObjBarCellIDs[nCell - 1] : IDC_CELL_CENTRE;
}

} // namespace

// CellColumn counts from the centre, with -1 at the left, so adding 1 gives 0..2. Cell 3, the
// upper right, gives column 2.
int ObjBarCellColumn(int nCell)
{
    return CellColumn(ObjBarCellID(nCell)) + 1;
}

int ObjBarCellRow(int nCell)
{
    // CellRow is 1 for the upper row, as y grows upward, while rows here count downward; the
    // subtraction turns them round. Cell 3 gives row 0, cell 8 row 2.
    return 1 - CellRow(ObjBarCellID(nCell));
}

CFPoint ObjBarReferencePoint(const CFRect& rcBound, int nCell)
{
    return ReferencePoint(rcBound, ObjBarCellID(nCell));
}

int ObjBarCellFromHandleCode(UINT nCode)
{
    // Code 0x0700 holds handle 7, whose entry in the table is cell 1, the upper left. With no
    // handle in the code it is returned unchecked as a cell, so the caller has to test the range.
    const UINT nHandle = (nCode >> kObjBarHandleShift) & 0xFF;
    if (nHandle == 0)
        return static_cast<int>(nCode);
    ASSERT(nHandle <= 8);
    return nHandle <= 8 ? kObjBarHandleCells[nHandle - 1] : kObjBarCentreCell;
}

// Starts at the fixed reference point and goes half the new size towards the centre. For cell 1 of
// bounds from (0,0) to (100,50), the point is (0,50); with a new size of 200 by 100 the centre
// becomes (0 + 100, 50 - 50) = (100,0). The middle column and row add nothing.
CFPoint ObjBarResizedCentre(const CFRect& rcBound, int nCell, double dWidth, double dHeight)
{
    const CFPoint ref = ObjBarReferencePoint(rcBound, nCell);
    return {ref.x - (ObjBarCellColumn(nCell) - 1) * dWidth / 2, ref.y + (ObjBarCellRow(nCell) - 1) * dHeight / 2};
}

// The centre lies half a width from an edge, so its mirror image about that edge is a whole width
// away. With bounds 0..100 and a cell in the right column the offset is +100, taking the centre
// from 50 to 150. Through the centre cell the offset is zero.
CFPoint ObjBarMirrorOffset(const CFRect& rcBound, int nCell, BOOL bHorizontal)
{
    if (bHorizontal)
        return {(ObjBarCellColumn(nCell) - 1) * rcBound.Width(), 0.0};
    return {0.0, (1 - ObjBarCellRow(nCell)) * rcBound.Height()};
}

BEGIN_MESSAGE_MAP(CObjectBaseDlg, CDialog)
    ON_CONTROL(BN_CLICKED, IDC_OBJBAR_MIRROR_H, OnMirrorHorizontal)
    ON_CONTROL(BN_CLICKED, IDC_OBJBAR_MIRROR_V, OnMirrorVertical)
    ON_CONTROL(BN_CLICKED, IDC_OBJBAR_STROKE, OnStroke)
    ON_CONTROL(BN_CLICKED, IDC_OBJBAR_CLOSE, OnCloseButton)
    ON_CONTROL(CBN_SELCHANGE, IDC_OBJBAR_UNIT, OnUnitChange)
END_MESSAGE_MAP()

CObjectBaseDlg::CObjectBaseDlg(CWnd* pParent) : CDialog(IDD_OBJECT_BASE, pParent), m_rcBound(0, 0, 0, 0)
{
    // The template and pictures have to be registered before the bitmaps are rendered from them.
    // The three bitmaps belong to this object until its destructor.
    RegisterObjectBaseResources();
    m_hbmMirrorH = platform::ui::RenderBitmapResource(IDB_OBJBAR_MIRROR_H);
    m_hbmMirrorV = platform::ui::RenderBitmapResource(IDB_OBJBAR_MIRROR_V);
    m_hbmClose = platform::ui::RenderBitmapResource(IDB_OBJBAR_CLOSE);
}

CObjectBaseDlg::~CObjectBaseDlg()
{
    // The window is destroyed here, while the object is still a CObjectBaseDlg, so that OnDestroy
    // runs in this class and saves the placement. The bitmaps follow afterwards, since the buttons
    // show them as long as the window lives.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    for (HBITMAP hBitmap : {m_hbmMirrorH, m_hbmMirrorV, m_hbmClose}) {
        if (hBitmap != nullptr)
            DeleteObject(hBitmap);
    }
}

void CObjectBaseDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OBJBAR_HEIGHT_PERCENT, m_editHeightPercent);
    DDX_Control(pDX, IDC_OBJBAR_WIDTH_PERCENT, m_editWidthPercent);
    DDX_Control(pDX, IDC_OBJBAR_HEIGHT, m_editHeight);
    DDX_Control(pDX, IDC_OBJBAR_Y, m_editY);
    DDX_Control(pDX, IDC_OBJBAR_WIDTH, m_editWidth);
    DDX_Control(pDX, IDC_OBJBAR_X, m_editX);
    DDX_Text(pDX, IDC_OBJBAR_X, m_fX);
    DDX_Text(pDX, IDC_OBJBAR_Y, m_fY);
    DDX_Text(pDX, IDC_OBJBAR_WIDTH_PERCENT, m_fWidthPercent);
    DDX_Text(pDX, IDC_OBJBAR_HEIGHT_PERCENT, m_fHeightPercent);
    DDX_Text(pDX, IDC_OBJBAR_WIDTH, m_fWidth);
    DDX_Text(pDX, IDC_OBJBAR_HEIGHT, m_fHeight);
}

BOOL CObjectBaseDlg::OnInitDialog()
{
    // The base call comes first: its data exchange attaches the edit members to their controls.
    CDialog::OnInitDialog();
    const std::pair<int, HBITMAP> pictures[] = {
        {IDC_OBJBAR_MIRROR_H, m_hbmMirrorH}, {IDC_OBJBAR_MIRROR_V, m_hbmMirrorV}, {IDC_OBJBAR_CLOSE, m_hbmClose}};
    for (const auto& [nID, hBitmap] : pictures) {
        if (auto* pButton = dynamic_cast<CButton*>(GetDlgItem(nID)))
            pButton->SetBitmap(hBitmap);
    }
    // The unit must be chosen before the first refresh. FromPoints asks the list, and without a
    // selection there it would treat the values as points.
    if (auto* pUnit = dynamic_cast<CComboBox*>(GetDlgItem(IDC_OBJBAR_UNIT)))
        pUnit->SetCurSel(kObjBarUnitMillimetre);
    RestorePlacement();
    RefreshFromSelection();
    return TRUE;
}

// ---- Placement

void CObjectBaseDlg::SavePlacement()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || GetSafeHwnd() == nullptr)
        return;
    // The rectangle is in screen coordinates, the same that RestorePlacement gives to MoveWindow.
    CRect rc;
    GetWindowRect(&rc);
    pApp->WriteProfileInt(kObjBarSection, kPlacementLeft, rc.left);
    pApp->WriteProfileInt(kObjBarSection, kPlacementTop, rc.top);
    pApp->WriteProfileInt(kObjBarSection, kPlacementWidth, rc.Width());
    pApp->WriteProfileInt(kObjBarSection, kPlacementHeight, rc.Height());
}

void CObjectBaseDlg::RestorePlacement()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    // Zero stands for no stored placement, as it is the default of the query; the window then
    // stays where it was created.
    const int nWidth = static_cast<int>(pApp->GetProfileInt(kObjBarSection, kPlacementWidth, 0));
    if (nWidth == 0)
        return;
    MoveWindow(static_cast<int>(pApp->GetProfileInt(kObjBarSection, kPlacementLeft, 0)),
               static_cast<int>(pApp->GetProfileInt(kObjBarSection, kPlacementTop, 0)), nWidth,
               static_cast<int>(pApp->GetProfileInt(kObjBarSection, kPlacementHeight, 0)));
}

void CObjectBaseDlg::OnCloseButton()
{
    SavePlacement();
    // Hidden only: the command shows the same window again.
    ShowWindow(SW_HIDE);
}

void CObjectBaseDlg::OnClose()
{
    SavePlacement();
    CDialog::OnClose();
}

void CObjectBaseDlg::OnDestroy()
{
    // The bar goes with its view, or with the program: its place is kept for the next one.
    // The fields losing the focus now apply nothing.
    m_bDestroying = TRUE;
    // Has to precede the base call, while the window still has a rectangle to read.
    SavePlacement();
    CDialog::OnDestroy();
}

// Empty so that the base class does not end the dialog.
void CObjectBaseDlg::OnOK() {}

void CObjectBaseDlg::OnCancel() {}

// ---- Following the selection

int CObjectBaseDlg::SelectionCount() const
{
    // Counts the whole selection list, even while a highlighted item makes the bar work on that
    // item alone.
    const CAllLayer* pDrawing = m_pView != nullptr ? m_pView->GetCurrentDrawing() : nullptr;
    return pDrawing != nullptr ? static_cast<int>(pDrawing->m_SelectedList.GetCount()) : 0;
}

CGItem* CObjectBaseDlg::HighlightedItem() const
{
    if (m_pView == nullptr)
        return nullptr;
    const CSelectionHandles& h = m_pView->GetSelectionHandles();
    // An item counts as highlighted only while the handles are shown and in some mode. The stored
    // item may itself be null, which callers treat as no highlight.
    if (!h.m_bShown || h.m_nMode == kHandlesNone)
        return nullptr;
    return h.m_Item.m_pItem;
}

// A highlighted item takes precedence over the selection list. Pointers are appended, so the
// caller passes an empty array, and the items stay the drawing's property. ApplyTransform and
// DrawTargets both use this, so the preview shows the very items a change would affect.
void CObjectBaseDlg::CollectTargets(CArray<CGItem*>& targets) const
{
    if (CGItem* pItem = HighlightedItem()) {
        targets.Add(pItem);
        return;
    }
    const CAllLayer* pDrawing = m_pView != nullptr ? m_pView->GetCurrentDrawing() : nullptr;
    if (pDrawing == nullptr)
        return;
    for (const CGExtItem& link : pDrawing->m_SelectedList) {
        if (link.m_pItem != nullptr)
            targets.Add(link.m_pItem);
    }
}

void CObjectBaseDlg::ShowFields(BOOL bShow)
{
    for (int nID : {IDC_OBJBAR_X, IDC_OBJBAR_Y, IDC_OBJBAR_WIDTH, IDC_OBJBAR_HEIGHT, IDC_OBJBAR_WIDTH_PERCENT,
                    IDC_OBJBAR_HEIGHT_PERCENT}) {
        if (CWnd* pField = GetDlgItem(nID))
            pField->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    }
}

void CObjectBaseDlg::RefreshFromSelection()
{
    if (GetSafeHwnd() == nullptr)
        return;
    ShowFields(SelectionCount() > 0);
    UpdateBounds(TRUE, nullptr);
}

void CObjectBaseDlg::UpdateBounds(BOOL bFromSelection, const CFRect* pRect)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CString strCount;
    strCount.Format("选中对象个数%d", SelectionCount());
    SetDlgItemText(IDC_OBJBAR_COUNT, strCount);
    ASSERT(bFromSelection || pRect != nullptr);
    // A given rectangle wins, then the highlighted item, then the selection. With no view or no
    // drawing the former bounds stay.
    if (!bFromSelection && pRect != nullptr) {
        m_rcBound = *pRect;
    } else if (CGItem* pItem = HighlightedItem()) {
        m_rcBound = pItem->GetBoundRect(0);
    } else if (CAllLayer* pDrawing = m_pView != nullptr ? m_pView->GetCurrentDrawing() : nullptr) {
        m_rcBound = pDrawing->GetSelectionRect();
    }
    UpdateFromBounds();
    InvalidateItemArea(IDC_OBJBAR_PREVIEW);
    // The preview's grey frame is the static's own painting, over the preview the bar paints on
    // it: without it the new preview covers the frame the bar showed when it opened.
    if (CWnd* pPreview = GetDlgItem(IDC_OBJBAR_PREVIEW))
        pPreview->Invalidate(TRUE);
}

// Resets the percentages to 100 each time, so a typed percentage is always relative to the present
// size. The values stored here are the old ones CommitEdit compares with.
void CObjectBaseDlg::UpdateFromBounds()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const CFPoint ref = ObjBarReferencePoint(m_rcBound, m_nRefPoint);
    m_fX = ObjBarShownValue(FromPoints(ref.x));
    m_fY = ObjBarShownValue(FromPoints(ref.y));
    m_fWidth = ObjBarShownValue(FromPoints(m_rcBound.Width()));
    m_fHeight = ObjBarShownValue(FromPoints(m_rcBound.Height()));
    m_fWidthPercent = 100.0F;
    m_fHeightPercent = 100.0F;
    UpdateData(FALSE);
}

void CObjectBaseDlg::SetReferenceFromHandle(UINT nCode)
{
    if (GetSafeHwnd() == nullptr)
        return;
    const int nCell = ObjBarCellFromHandleCode(nCode);
    // A code without a handle passes through unchecked, so 0 or 12 ends here and the present
    // reference point stays.
    if (nCell < 1 || nCell > 9)
        return;
    m_nRefPoint = nCell;
    InvalidateItemArea(IDC_OBJBAR_GRID);
    UpdateFromBounds();
}

// ---- Units

BOOL CObjectBaseDlg::IsMillimetres() const
{
    const auto* pUnit = dynamic_cast<const CComboBox*>(GetDlgItem(IDC_OBJBAR_UNIT));
    return pUnit != nullptr && pUnit->GetCurSel() == kObjBarUnitMillimetre;
}

BOOL CObjectBaseDlg::IsProportional() const
{
    return IsDlgButtonChecked(IDC_OBJBAR_PROPORTIONAL) == BST_CHECKED;
}

double CObjectBaseDlg::ToPoints(double dValue) const
{
    // Two lists are involved: millimetres have index 0 in the bar's own list but 1 in the list
    // UnitToPoints expects. The constants must not be exchanged.
    return IsMillimetres() ? UnitToPoints(dValue, kTransformListMillimetre) : dValue;
}

double CObjectBaseDlg::FromPoints(double dPoints) const
{
    return IsMillimetres() ? PointsToUnit(dPoints, kTransformListMillimetre) : dPoints;
}

void CObjectBaseDlg::OnUnitChange()
{
    // The fields are worked out again from the bounds in points, not converted from the shown
    // numbers, so switching back and forth adds up no rounding errors.
    UpdateFromBounds();
}

// ---- Typed values

void CObjectBaseDlg::CommitEdit(CSpecialEdit* pEdit)
{
    // A refused number moves the focus, which would commit again.
    if (m_bCommitting || m_bDestroying || pEdit == nullptr || GetSafeHwnd() == nullptr)
        return;
    // Every way out from here has to clear the flag again, or no field would be applied any more.
    m_bCommitting = TRUE;
    // UpdateData overwrites the members, so the values shown until now are kept for the
    // comparisons below.
    const double dOldX = m_fX;
    const double dOldY = m_fY;
    const double dOldWidth = m_fWidth;
    const double dOldHeight = m_fHeight;
    if (!UpdateData(TRUE)) {
        m_bCommitting = FALSE;
        return;
    }
    // Only the field being committed is looked at, so one commit makes at most one change.
    const int nID = pEdit->GetDlgCtrlID();
    if (nID == IDC_OBJBAR_X && m_fX != dOldX) {
        // A position is applied as the difference: with X at 10 and 12.5 typed, the items move by
        // 2.5 units converted to points.
        const CFPoint offset(ToPoints(m_fX - dOldX), 0.0);
        ApplyTransform(FALSE, &offset, nullptr);
    } else if (nID == IDC_OBJBAR_Y && m_fY != dOldY) {
        const CFPoint offset(0.0, ToPoints(m_fY - dOldY));
        ApplyTransform(FALSE, &offset, nullptr);
    } else if (nID == IDC_OBJBAR_WIDTH && m_fWidth != dOldWidth) {
        ResizeWidth(ToPoints(m_fWidth));
    } else if (nID == IDC_OBJBAR_HEIGHT && m_fHeight != dOldHeight) {
        ResizeHeight(ToPoints(m_fHeight));
    } else if (nID == IDC_OBJBAR_WIDTH_PERCENT && m_fWidthPercent != 100.0F) {
        // The percentage applies to the width shown: 40 at 150 percent asks for 60.
        ResizeWidth(ToPoints(m_fWidth) * m_fWidthPercent / 100.0);
    } else if (nID == IDC_OBJBAR_HEIGHT_PERCENT && m_fHeightPercent != 100.0F) {
        ResizeHeight(ToPoints(m_fHeight) * m_fHeightPercent / 100.0);
    }
    // Reads the real bounds back from the items, even when nothing was applied, and puts the
    // percentages back to 100.
    UpdateBounds(TRUE, nullptr);
    m_bCommitting = FALSE;
}

// Finds the factor and the shift of the centre that together keep the reference point in place.
// Take bounds from (0,0) to (100,50), cell 1 and a new width of 200 points with proportions kept:
// the factor is 2, the centre goes from (50,25) to (100,0), and the offset is (50,-25).
void CObjectBaseDlg::ResizeWidth(double dWidth)
{
    const double dOldWidth = m_rcBound.Width();
    // Bounds without width give no factor: nothing changes and nothing is recorded.
    if (dOldWidth == 0.0) {
        MessageBeep(MB_OK);
        return;
    }
    const double sx = FloorScaleFactor(dWidth / dOldWidth);
    const CFPoint centre = BoundsCentre(m_rcBound);
    CFPoint newCentre = ObjBarResizedCentre(m_rcBound, m_nRefPoint, dWidth, m_rcBound.Height());
    CFPoint factors(sx, 1.0);
    if (IsProportional()) {
        // m_fHeight is in the bar's unit, so it must be converted before it joins the widths in
        // points.
        m_fHeight *= sx;
        newCentre = ObjBarResizedCentre(m_rcBound, m_nRefPoint, dWidth, ToPoints(m_fHeight));
        factors = CFPoint(sx, sx);
    } else {
        // The height does not change, so the centre keeps its exact y, untouched by rounding in
        // the calculation.
        newCentre.y = centre.y;
    }
    const CFPoint offset = newCentre - centre;
    ApplyTransform(TRUE, &offset, &factors);
}

// The counterpart of ResizeWidth with the axes exchanged. For bounds 0..50 in y, cell 8 and a new
// height of 75, the factor is 1.5 and the centre rises from 25 to 37.5, so the lower edge stays at
// 0.
void CObjectBaseDlg::ResizeHeight(double dHeight)
{
    const double dOldHeight = m_rcBound.Height();
    if (dOldHeight == 0.0) {
        MessageBeep(MB_OK);
        return;
    }
    const double sy = FloorScaleFactor(dHeight / dOldHeight);
    const CFPoint centre = BoundsCentre(m_rcBound);
    CFPoint newCentre = ObjBarResizedCentre(m_rcBound, m_nRefPoint, m_rcBound.Width(), dHeight);
    CFPoint factors(1.0, sy);
    if (IsProportional()) {
        m_fWidth *= sy;
        newCentre = ObjBarResizedCentre(m_rcBound, m_nRefPoint, ToPoints(m_fWidth), dHeight);
        factors = CFPoint(sy, sy);
    } else {
        newCentre.x = centre.x;
    }
    const CFPoint offset = newCentre - centre;
    ApplyTransform(TRUE, &offset, &factors);
}

void CObjectBaseDlg::ApplyTransform(BOOL bScale, const CFPoint* pOffset, const CFPoint* pFactors)
{
    COrvantaDoc* pDoc = m_pView != nullptr ? m_pView->GetDrawingDocument() : nullptr;
    CAllLayer* pDrawing = m_pView != nullptr ? m_pView->GetCurrentDrawing() : nullptr;
    ASSERT(pOffset != nullptr && (!bScale || pFactors != nullptr));
    if (pDoc == nullptr || pDrawing == nullptr || pOffset == nullptr || (bScale && pFactors == nullptr))
        return;
    // The old area is marked for repainting before the items leave it. m_rcBound must therefore
    // still describe the items as they stand.
    m_pView->InvalidateDocRectInEveryView(m_rcBound, kObjBarRepaintMargin);
    CUndoParam* pRecord = nullptr;
    // Scaling takes place about the centre after the move, and this is that point.
    CFPoint newCentre = BoundsCentre(m_rcBound) + *pOffset;
    if (bScale) {
        auto* pScale = new CUndoScaleParam;
        pScale->m_ptOffset = *pOffset;
        pScale->m_dScaleX = pFactors->x;
        pScale->m_dScaleY = pFactors->y;
        pRecord = pScale;
    } else {
        auto* pMove = new CUndoMoveParam;
        pMove->m_dOffsetX = pOffset->x;
        pMove->m_dOffsetY = pOffset->y;
        pRecord = pMove;
    }
    CArray<CGItem*> targets;
    CollectTargets(targets);
    for (CGItem* pItem : targets) {
        // The order matters: move, bring the new centre to the origin, scale, bring it back. With
        // offset 50, new centre 100 and factor 2, a left edge at 0 goes to 50, -50, -100 and
        // finally 0, so it stays in place.
        pItem->Offset(pOffset->x, pOffset->y);
        if (bScale) {
            pItem->Offset(-newCentre.x, -newCentre.y);
            pItem->ScaleFromOrigin(pFactors->x, pFactors->y, TRUE);
            pItem->Offset(newCentre.x, newCentre.y);
        }
        // The record lists the items that were changed, so that undo can find them.
        pRecord->m_AffectedList.AddTail(pItem);
    }
    if (CGItem* pItem = HighlightedItem())
        pDoc->UpdateAllViews(nullptr, HINT_ITEMAREA, pItem);
    else
        pDoc->UpdateAllViews(nullptr, HINT_SELECTION, &pDrawing->m_SelectedList);
    // The record is handed over once its list is complete, and nothing here deletes it.
    pDoc->GetUndoManager().AddUndo(pRecord);
    // A change the user cannot save unasked would be lost on closing.
    if (!targets.IsEmpty())
        pDoc->SetModifiedFlag();
}

// ---- Buttons

void CObjectBaseDlg::Mirror(BOOL bHorizontal)
{
    // A mirror is a scaling by -1 along one axis, so it shares the path and the undo record of a
    // resize. The offset puts the line of reflection through the reference point instead of the
    // centre.
    const CFPoint offset = ObjBarMirrorOffset(m_rcBound, m_nRefPoint, bHorizontal);
    const CFPoint factors = bHorizontal ? CFPoint(-1.0, 1.0) : CFPoint(1.0, -1.0);
    ApplyTransform(TRUE, &offset, &factors);
    UpdateBounds(TRUE, nullptr);
}

void CObjectBaseDlg::OnMirrorHorizontal()
{
    Mirror(TRUE);
}

void CObjectBaseDlg::OnMirrorVertical()
{
    Mirror(FALSE);
}

void CObjectBaseDlg::OnStroke()
{
    // SendMessage returns only after the command has been handled, so the bounds read next already
    // include its effect.
    if (CWnd* pViewWnd = m_pView != nullptr ? m_pView->GetViewWindow() : nullptr)
        pViewWnd->SendMessage(WM_COMMAND, kObjBarStrokeCommand, 0);
    UpdateBounds(TRUE, nullptr);
}

// ---- Mouse

void CObjectBaseDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (point.x < kObjBarTitleStrip) {
        // The title strip drags the bar.
        m_bDragging = TRUE;
        // The position is kept in screen coordinates, since client coordinates move along with the
        // window being dragged.
        m_ptDragLast = point;
        ClientToScreen(&m_ptDragLast);
        // With the capture, moves keep arriving when the pointer leaves the narrow strip.
        SetCapture();
        return;
    }
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const CPoint p = GridPoint(i, j);
            const CRect reach(p.x - kObjBarChosenMark, p.y - kObjBarChosenMark, p.x + kObjBarChosenMark,
                              p.y + kObjBarChosenMark);
            // Column i and row j count from 0, so i = 2 and j = 1 give cell 6, the middle right.
            const int nCell = i + 1 + 3 * j;
            if (reach.PtInRect(point) && nCell != m_nRefPoint) {
                m_nRefPoint = nCell;
                // A new reference point changes only the X and Y shown; the items stay as they
                // are.
                UpdateFromBounds();
                InvalidateItemArea(IDC_OBJBAR_GRID);
                return;
            }
        }
    }
    CDialog::OnLButtonDown(nFlags, point);
}

void CObjectBaseDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    // The capture is checked as well, for another window may have taken it during the drag.
    if (!m_bDragging || GetCapture() != this) {
        CDialog::OnMouseMove(nFlags, point);
        return;
    }
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    CRect rc;
    GetWindowRect(&rc);
    // The window moves by the step since the last event, and the position is then renewed so that
    // no step counts twice.
    rc.OffsetRect(ptScreen - m_ptDragLast);
    m_ptDragLast = ptScreen;
    MoveWindow(&rc);
}

void CObjectBaseDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        m_bDragging = FALSE;
        ReleaseCapture();
        return;
    }
    CDialog::OnLButtonUp(nFlags, point);
}

// ---- Painting

CRect CObjectBaseDlg::ItemRect(int nID) const
{
    // A missing control gives an empty rectangle at the origin.
    CRect rc(0, 0, 0, 0);
    if (CWnd* pItem = GetDlgItem(nID)) {
        pItem->GetWindowRect(&rc);
        ScreenToClient(&rc);
    }
    return rc;
}

void CObjectBaseDlg::InvalidateItemArea(int nID)
{
    CRect rc = ItemRect(nID);
    rc.InflateRect(kObjBarAreaMargin, kObjBarAreaMargin);
    InvalidateRect(&rc, TRUE);
}

CPoint CObjectBaseDlg::GridPoint(int i, int j) const
{
    const CRect g = ItemRect(IDC_OBJBAR_GRID);
    // One step, taken from the width, serves both directions, so the grid control has to be
    // square. A width of 31 gives a step of 15 and points at 0, 15 and 30 from the edge.
    const int nStep = g.Width() / 2;
    return {g.left + i * nStep, g.top + j * nStep};
}

void CObjectBaseDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    CBrush caption(GetSysColor(COLOR_ACTIVECAPTION));
    const CRect rcStrip(0, 0, kObjBarTitleStrip, rcClient.Height());
    dc.FillRect(&rcStrip, &caption);
    PaintGrid(&dc, CPoint(0, 0));
    // The marks lie on the grid's frame, half inside the frame's own window: that half is
    // drawn on it.
    if (CWnd* pGrid = GetDlgItem(IDC_OBJBAR_GRID)) {
        CClientDC dcGrid(pGrid);
        const CRect g = ItemRect(IDC_OBJBAR_GRID);
        // GridPoint gives the bar's coordinates, so the grid's own origin is subtracted to draw in
        // its window.
        PaintGrid(&dcGrid, CPoint(-g.left, -g.top));
    }
    PaintPreview();
}

void CObjectBaseDlg::PaintGrid(CDC* pDC, CPoint ptOffset)
{
    CBrush point(kObjBarPointColour);
    CBrush chosen(kObjBarChosenColour);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const CPoint p = GridPoint(i, j) + ptOffset;
            const BOOL bChosen = i == ObjBarCellColumn(m_nRefPoint) && j == ObjBarCellRow(m_nRefPoint);
            const int h = bChosen ? kObjBarChosenMark : kObjBarGridMark;
            // FillRect leaves out the right and bottom edges, so the marks are 4 and 6 pixels
            // wide.
            const CRect rc(p.x - h, p.y - h, p.x + h, p.y + h);
            pDC->FillRect(&rc, bChosen ? &chosen : &point);
        }
    }
}

void CObjectBaseDlg::PaintPreview()
{
    CWnd* pPreview = GetDlgItem(IDC_OBJBAR_PREVIEW);
    const double dLarger = std::max(m_rcBound.Width(), m_rcBound.Height());
    // Bounds without extent give no scale to show them at.
    if (pPreview == nullptr || m_pView == nullptr || SelectionCount() == 0 || !(dLarger > 0.0))
        return;
    CRect rc;
    pPreview->GetClientRect(&rc);
    CClientDC dc(pPreview);
    CBrush back(kObjBarPreviewBack);
    dc.FillRect(&rc, &back);
    const int nSaved = dc.SaveDC();
    // The clip is set before the mapping changes, while logical units still equal pixels.
    dc.IntersectClipRect(&rc);
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(rc.CenterPoint());
    // In isotropic mode the window extent must be set before the viewport extent, which is fitted
    // to it. Equal sizes with opposite signs in y give one unit per pixel, growing upward.
    dc.SetWindowExt(kObjBarPreviewExtent, kObjBarPreviewExtent);
    dc.SetViewportExt(kObjBarPreviewExtent, -kObjBarPreviewExtent);
    CViewZoom& zoom = m_pView->GetViewZoom();
    // The view's own zoom is borrowed, as the items draw themselves through the view. It has to be
    // put back after drawing, or the view would go on at the preview's scale.
    const CViewZoom saved = zoom;
    // Fits the larger side into the preview's width: 61 pixels and a side of 120 points give 60 /
    // 120 = 0.5.
    zoom.m_dZoom = (rc.Width() - 1) / dLarger;
    zoom.m_ptDocOrigin = BoundsCentre(m_rcBound);
    DrawTargets(&dc);
    zoom = saved;
    dc.RestoreDC(nSaved);
}

void CObjectBaseDlg::DrawTargets(CDC* pDC)
{
    CArray<CGItem*> targets;
    CollectTargets(targets);
    for (CGItem* pItem : targets)
        pItem->Draw(pDC, m_pView);
}
