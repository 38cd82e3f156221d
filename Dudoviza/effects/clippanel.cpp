/*
 * Cuts the selected items by a picked outline and replaces them with one new item. A click in
 * OnGetClipPath copies an item's outline into m_ClipPath, and that outline together with the
 * selection decides whether the IDOK button is enabled. OnOK asks for a second click through
 * PickKeptSide, then runs ClipItem for every clip figure and selected item, gathering the pieces
 * in a group and the departing items in an undo record. The outline is dropped at the end, so
 * another clip needs a new pick.
 */
#include "Dudoviza/effects/clippanel.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/graphes.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/pickimages.h"
#include "Dudoviza/document/undoclipparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/geometry/closepath.h"
#include "Dudoviza/geometry/pathcut.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/tools/drawingview.h"
#include "platform/gdi/gdiobject.h"
#include "platform/ui/bitmapresource.h"
#include "platform/ui/button.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/message.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"
#include "platform/ui/winapp.h"

#include <iterator>

namespace {

constexpr char kClipNothingPickedText[] = "没有选中对象,或被选对象所属图层不可编辑,您想重试吗?";
// The application cursor of the clip item's pick.
constexpr UINT kClipPickCursor = 150;
// Cloning as a copy of the whole item.
constexpr int kCloneWhole = 1;
// A group with fewer than two parts gives way to its part.
constexpr int kSimplifyPlain = 0;

// The IDOK button starts disabled because a new panel holds no outline; EnableClipOff switches it
// later.
const DLGITEMDEF kClipItems[] = {
    {.nID = IDC_CLIP_PICK, .kind = DlgItemKind::PushButton, .pszEnglish = "??????", .pszChinese = "获取剪裁路径",
     .dwStyle = BS_BITMAP | WS_TABSTOP, .cx = 44, .cy = 20},
    {.nID = IDC_CLIP_KEEPCLOSE, .kind = DlgItemKind::CheckBox, .pszEnglish = "Keep Close", .pszChinese = "保持闭合",
     .dwStyle = WS_TABSTOP},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "Clip off", .pszChinese = "剪去哪部分",
     .dwStyle = WS_DISABLED | WS_TABSTOP},
};

const DLGTEMPLATEDEF kClipTemplates[] = {
    {.nID = kIdClipPanel, .pszEnglish = "Clip", .pszChinese = "剪裁", .pItems = kClipItems,
     .nItems = std::size(kClipItems)},
};

// The static initialiser runs on the first call, so opening more panels does not register the
// template twice.
void RegisterClipTemplate()
{
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kClipTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

BOOL HasClipFigures(const CPath& path)
{
    return path.m_FigureArray.GetSize() > 0;
}

// The item after this one in its layer; null for the last one or an item in no layer.
CGItem* FollowerOf(const CGItem* pItem)
{
    const CGraphes* pGraphes = CGraphes::FromItem(pItem);
    POSITION pos = pGraphes != nullptr ? pGraphes->GetItemNode(pItem) : nullptr;
    if (pos == nullptr)
        return nullptr;
    // GetNext moves pos past the item itself, so pos is now the follower's node, or null when the
    // item was the tail.
    pGraphes->m_ItemList.GetNext(pos);
    return pos != nullptr ? pGraphes->m_ItemList.GetAt(pos).m_pItem : nullptr;
}

BOOL IsPlacedFile(const CGItem* pItem)
{
    return pItem->GetItemType() == ITEM_IMAGE || pItem->GetItemType() == ITEM_EPS;
}

} // namespace

BEGIN_MESSAGE_MAP(CClipCutDlg, CRollDialog)
    ON_CONTROL(BN_CLICKED, IDC_CLIP_PICK, OnGetClipPath)
END_MESSAGE_MAP()

CClipCutDlg::CClipCutDlg(CWnd* pParent) : CRollDialog(kIdClipPanel, pParent)
{
    RegisterClipTemplate();
    RegisterPickButtonImages();
    m_bmpPicked = platform::ui::RenderBitmapResource(kIdBitmapPathPicked);
    m_bmpNotPicked = platform::ui::RenderBitmapResource(kIdBitmapPathNotPicked);
}

CClipCutDlg::~CClipCutDlg()
{
    for (HBITMAP hBitmap : {m_bmpPicked, m_bmpNotPicked}) {
        if (hBitmap != nullptr)
            DeleteObject(hBitmap);
    }
}

void CClipCutDlg::DoDataExchange(CDataExchange* pDX)
{
    CRollDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_CLIP_KEEPCLOSE, m_bKeepClose);
}

BOOL CClipCutDlg::OnInitDialog()
{
    CRollDialog::OnInitDialog();
    ShowPicked(FALSE);
    return TRUE;
}

CAllLayer* CClipCutDlg::Drawing() const
{
    return m_pView != nullptr ? m_pView->GetCurrentDrawing() : nullptr;
}

void CClipCutDlg::ShowPicked(BOOL bPicked)
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (auto* pButton = dynamic_cast<CButton*>(GetDlgItem(IDC_CLIP_PICK)))
        pButton->SetBitmap(bPicked ? m_bmpPicked : m_bmpNotPicked);
}

void CClipCutDlg::EnableClipOff(BOOL bEnable)
{
    if (CWnd* pClipOff = GetSafeHwnd() != nullptr ? GetDlgItem(IDOK) : nullptr)
        pClipOff->EnableWindow(bEnable);
}

void CClipCutDlg::UpdatePanel()
{
    const CAllLayer* pDrawing = Drawing();
    if (GetSafeHwnd() == nullptr || pDrawing == nullptr)
        return;
    EnableClipOff(HasClipFigures(m_ClipPath) && !pDrawing->IsSelectionEmpty());
}

void CClipCutDlg::OnGetClipPath()
{
    if (m_pView == nullptr)
        return;
    // The old outline goes before the new pick, so a pick that is given up leaves none instead of
    // the previous one.
    m_ClipPath.m_FigureArray.RemoveAll();
    CAllLayer* pDrawing = Drawing();
    const HCURSOR hCursor = AfxGetApp() != nullptr ? AfxGetApp()->LoadCursor(kClipPickCursor) : nullptr;
    // Repeats until a click hits an item, PickPoint fails, or the user declines another try. A hit
    // ends the loop even if the item yields no figures; the count taken afterwards then reports
    // nothing picked.
    for (;;) {
        CFPoint point;
        if (pDrawing == nullptr || !m_pView->PickPoint(&point, hCursor))
            break;
        CGExtItem hit;
        if (pDrawing->HitTest(point, m_pView, &hit) && hit.m_pItem != nullptr) {
            hit.m_pItem->GetPath(m_ClipPath);
            break;
        }
        if (AfxMessageBox(kClipNothingPickedText, MB_OKCANCEL) != IDOK)
            break;
    }
    // A pick given up leaves no outline, and the button and "Clip off" say so.
    const BOOL bPicked = HasClipFigures(m_ClipPath);
    ShowPicked(bPicked);
    EnableClipOff(bPicked && pDrawing != nullptr && !pDrawing->IsSelectionEmpty());
}

// The click is tested against the first clip figure alone, and OnOK applies the answer to every
// figure. FALSE leaves *pnKeepSide untouched.
BOOL CClipCutDlg::PickKeptSide(const CFigure& first, int* pnKeepSide)
{
    CFPoint point;
    // Escape and the right button start the pick again; only a view that is gone or a program
    // that is ending give no click at all.
    while (!m_pView->PickPoint(&point)) {
        CWnd* pWnd = m_pView->GetViewWindow();
        if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr || platform::ui::IsQuitPosted())
            return FALSE;
    }
    BOOL bClickedOutside = FALSE;
    // The click marks what to cut away, so the opposite side is kept: a click inside a closed
    // figure gives kKeepOutside, one outside it gives kKeepInside. For an open figure IsRayFree
    // decides instead, and a ray-free click gives kKeepOutside.
    if (first.IsClosed()) {
        CClosePath outline;
        outline.Copy(first.m_PointArray);
        bClickedOutside = outline.IsPointOutside(point);
    } else {
        // The cut keeps side 1 of an open figure for a click on its ray-free side.
        bClickedOutside = !first.IsRayFree(point);
    }
    *pnKeepSide = bClickedOutside ? kKeepInside : kKeepOutside;
    return TRUE;
}

// Each figure is applied to the selected item itself, not to the piece kept by the figure before.
// With two figures, an item of which both cuts keep something adds two pieces to pParts and leaves
// at the second; one of which the first cut keeps nothing leaves at once.
void CClipCutDlg::ClipItem(CAllLayer* pDrawing, CGItem* pItem, const CFigure& clip, int nKeepSide,
                           BOOL bLastFigure, CGroupItem* pParts, CUndoClipParam* pParam)
{
    pItem->Invalidate(m_pView, TRUE);
    // Placed pictures and EPS files are not cut; each figure takes a copy.
    CGItem* pKept = IsPlacedFile(pItem) ? pItem->Clone(kCloneWhole) : pItem->CutBy(&clip, nKeepSide, m_bKeepClose);
    if (pKept != nullptr)
        pParts->AddItem(CGExtItem(pKept));
    if (pKept == nullptr || bLastFigure) {
        // Every item that leaves records the one after it, so Undo puts it back at its place.
        pParam->m_DeleteParam.m_AffectedList.AddTail(pItem);
        // The follower has to be read before RemoveItem, since an item in no layer has none. Both
        // lists grow together, so entries at the same position belong to one item.
        pParam->m_DeleteParam.m_FollowerList.AddTail(FollowerOf(pItem));
        pDrawing->RemoveItem(pItem);
        pDrawing->TrashItem(pItem);
    }
    if (pDrawing->m_pDoc != nullptr)
        pDrawing->m_pDoc->UpdateDrawingViews(HINT_ITEMREMOVED, pItem);
}

// The checks and the side click come before the undo record and the group are allocated, so an
// early return has nothing to free and no item has been cut.
void CClipCutDlg::OnOK()
{
    UpdateData(TRUE);
    CAllLayer* pDrawing = Drawing();
    if (!HasClipFigures(m_ClipPath) || pDrawing == nullptr || pDrawing->IsSelectionEmpty())
        return;
    int nKeepSide = kKeepOutside;
    if (!PickKeptSide(m_ClipPath.m_FigureArray[0], &nKeepSide))
        return;
    CWaitCursor wait;
    auto* pParam = new CUndoClipParam;
    auto* pParts = new CGroupItem;
    CLayer* pLastLayer = nullptr;
    const INT_PTR nFigures = m_ClipPath.m_FigureArray.GetSize();
    for (INT_PTR i = 0; i < nFigures; ++i) {
        // The selection shrinks as items leave it; an item gone is not visited again.
        for (POSITION pos = pDrawing->m_SelectedList.GetHeadPosition(); pos != nullptr;) {
            // GetNext steps pos on before ClipItem can take the item out, so pos does not stand on
            // the node that goes with it.
            CGItem* pItem = pDrawing->m_SelectedList.GetNext(pos).m_pItem;
            if (pItem == nullptr)
                continue;
            // Read before the cut, because the item may be in no layer afterwards. The last item
            // visited wins: a selection spread over two layers puts the whole result in that
            // item's layer.
            pLastLayer = pItem->GetLayer();
            ClipItem(pDrawing, pItem, m_ClipPath.m_FigureArray[i], nKeepSide, i == nFigures - 1, pParts, pParam);
        }
    }
    CGItem* pResult = nullptr;
    pParts->Simplify(&pResult, kSimplifyPlain);
    if (pResult != nullptr && pLastLayer != nullptr) {
        // The record names the new item as well as the removed ones, so one undo step covers both.
        pLastLayer->m_Graphes.AddItem(pResult);
        pParam->m_ConvertParam.m_NewList.AddTail(pResult);
        pResult->Invalidate(m_pView, TRUE);
    } else {
        // With no layer to hold it the result is freed here, and the null keeps it out of the
        // selection below. Deleting null does nothing.
        delete pResult;
        pResult = nullptr;
    }
    if (pParam->m_DeleteParam.m_AffectedList.IsEmpty() || pDrawing->m_pDoc == nullptr) {
        delete pParam;
    } else {
        pDrawing->m_pDoc->GetUndoManager().AddUndo(pParam);
        if (COrvantaDoc* pDoc = m_pView->GetDrawingDocument())
            pDoc->SetModifiedFlag();
    }
    pDrawing->m_SelectedList.RemoveAllSelected();
    if (pResult != nullptr)
        pDrawing->m_SelectedList.AddSelectedItem(CGExtItem(pResult));
    m_ClipPath.m_FigureArray.RemoveAll();
    ShowPicked(FALSE);
    EnableClipOff(FALSE);
}
