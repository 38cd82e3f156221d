/*
 * Runs the Envelope panel, which hangs a distortion frame on an object, lets its nodes be edited
 * and bends the object to it. Commands that put on a frame share one path: BeginFrameCommand ends
 * earlier editing, HangFrame attaches and records a new frame, and StartNodeEditing shows its
 * nodes. From then on the object is found through the view's node-edit state, not the selection,
 * so FrameItem feeds Cancel, Save and Apply. Changes go to the undo manager as records that hold
 * frames or objects by pointer. The library list is a separate window that the panel opens and
 * that hands its frame back through ApplyLibraryFrame.
 */
#include "Dudoviza/dialogs/envtransdlg.h"

#include "Dudoviza/dialogs/envelopboxlistdlg.h"
#include "Dudoviza/effects/envelopelibrary.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/graphes.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undoenvelopeparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/effects/envelope.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/envelopeframe.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/nodeeditstate.h"
#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/tools/toolview.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"

#include <iterator>

const char kEnvelopeOneClosedPathText[] = "包络框只能包含一条封闭路径";

namespace {

// Apply starts disabled here, because no frame is under editing until UpdateButtons finds one. The
// mapping-mode list has to stay in the template although it is hidden, since DoDataExchange
// transfers its index.
const DLGITEMDEF kEnvelopeItems[] = {
    {.nID = IDC_ENV_ADDCURVES, .kind = DlgItemKind::PushButton, .pszEnglish = "Add Curves", .pszChinese = "加曲线框",
     .dwStyle = WS_TABSTOP, .cx = 70},
    {.nID = IDC_ENV_ADDRECT, .kind = DlgItemKind::PushButton, .pszEnglish = "add Rectangle", .pszChinese = "加四边形框",
     .dwStyle = WS_TABSTOP, .cx = 70, .nLayout = DLI_SAMEROW},
    {.nID = IDC_ENV_CREATEFROM, .kind = DlgItemKind::PushButton, .pszEnglish = "Create From", .pszChinese = "创建,从...",
     .dwStyle = WS_TABSTOP, .cx = 70},
    {.nID = IDC_ENV_LOAD, .kind = DlgItemKind::PushButton, .pszEnglish = "Load", .pszChinese = "装入",
     .dwStyle = WS_TABSTOP, .cx = 70, .nLayout = DLI_SAMEROW},
    {.nID = IDC_ENV_SAVEFRAME, .kind = DlgItemKind::PushButton, .pszEnglish = "Save Frame", .pszChinese = "存储包络框",
     .dwStyle = WS_TABSTOP, .cx = 70},
    {.nID = IDC_ENV_CANCELFRAME, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel Frame",
     .pszChinese = "取消包络框", .dwStyle = WS_TABSTOP, .cx = 70, .nLayout = DLI_SAMEROW},
    {.nID = IDC_ENV_KEEPLINES, .kind = DlgItemKind::CheckBox, .pszEnglish = "Keep Lines", .pszChinese = "保持直线",
     .dwStyle = WS_TABSTOP},
    {.nID = IDC_ENV_EVEN, .kind = DlgItemKind::CheckBox, .pszEnglish = "Make Even", .pszChinese = "均匀",
     .dwStyle = WS_TABSTOP, .nLayout = DLI_SAMEROW},
    {.nID = IDC_ENV_MAPMODE, .kind = DlgItemKind::ComboBox, .dwStyle = 0, .cx = 70, .pszItemsEnglish = "原始\n变换控制点",
     .nLayout = DLI_NOLABEL},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "Apply", .pszChinese = "应用",
     .dwStyle = WS_DISABLED | WS_TABSTOP},
};

const DLGTEMPLATEDEF kEnvelopeTemplates[] = {
    {.nID = kIdEnvelopePanel, .pszEnglish = "Envelope", .pszChinese = "包络变形", .pItems = kEnvelopeItems,
     .nItems = std::size(kEnvelopeItems)},
};

// The static's initialiser runs once per process, on the first call, so building a second panel
// does not register the same templates again.
void RegisterEnvelopeTemplate()
{
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kEnvelopeTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

// A library frame with no height cannot be fitted to an object.
constexpr double kMinFrameHeight = 1e-6;

COrvantaDoc* DocumentOf(CToolView* pView)
{
    return pView != nullptr ? pView->GetDrawingDocument() : nullptr;
}

// Takes ownership of pParam: the undo manager receives it, or it is deleted when the view has no
// document. Callers must not touch the record afterwards. A recorded change also marks the
// document as modified.
void AddRecord(CToolView* pView, CUndoParam* pParam)
{
    if (COrvantaDoc* pDoc = DocumentOf(pView)) {
        pDoc->GetUndoManager().AddUndo(pParam);
        pDoc->SetModifiedFlag(TRUE);
        return;
    }
    delete pParam;
}

void UpdateItemArea(CToolView* pView, CGItem* pItem)
{
    if (COrvantaDoc* pDoc = DocumentOf(pView))
        pDoc->UpdateDrawingViews(HINT_ITEMAREA, pItem);
}

// The frame gets the object's outline bounds: the curves' own or, for straight sides, the
// points' (controls included).
CFRect OutlineBounds(CGItem* pItem, BOOL bCurves)
{
    CPath path;
    pItem->GetPath(path);
    // The two rectangles differ when control points lie off the curve. A cubic from (0,0) to
    // (30,0) with both controls at y = 40 rises only to y = 30, while its points' rectangle
    // reaches 40.
    return bCurves ? path.GetBoundRect() : path.GetPointsBoundRect();
}

} // namespace

// Apply has no entry because it arrives through the OnOK override. The two check boxes have none
// either: OnOK reads their state when the distortion is applied.
BEGIN_MESSAGE_MAP(CEnvTransDlg, CRollDialog)
    ON_CONTROL(BN_CLICKED, IDC_ENV_ADDCURVES, OnAddCurves)
    ON_CONTROL(BN_CLICKED, IDC_ENV_ADDRECT, OnAddRect)
    ON_CONTROL(BN_CLICKED, IDC_ENV_CANCELFRAME, OnCancelFrame)
    ON_CONTROL(BN_CLICKED, IDC_ENV_CREATEFROM, OnCreateFrom)
    ON_CONTROL(BN_CLICKED, IDC_ENV_SAVEFRAME, OnSaveFrame)
    ON_CONTROL(BN_CLICKED, IDC_ENV_LOAD, OnLoad)
END_MESSAGE_MAP()

CEnvTransDlg::CEnvTransDlg(CWnd* pParent) : CRollDialog(kIdEnvelopePanel, pParent)
{
    RegisterEnvelopeTemplate();
}

// The two branches keep the list from being deleted twice. A list with a window is deleted by the
// end of that window, and one without a window has to be deleted here; deleting null does nothing.
CEnvTransDlg::~CEnvTransDlg()
{
    // The list goes with its panel; its own window end clears m_pListDlg.
    if (m_pListDlg != nullptr && m_pListDlg->GetSafeHwnd() != nullptr)
        m_pListDlg->DestroyWindow();
    else
        delete m_pListDlg;
    m_pListDlg = nullptr;
}

void CEnvTransDlg::DoDataExchange(CDataExchange* pDX)
{
    CRollDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_ENV_MAPMODE, m_nMapMode);
}

BOOL CEnvTransDlg::OnInitDialog()
{
    CRollDialog::OnInitDialog();
    // Hidden rather than left out, so the index transfer still finds its control and Apply reads
    // back the entry set at the start.
    if (CWnd* pList = GetDlgItem(IDC_ENV_MAPMODE))
        pList->ShowWindow(SW_HIDE);
    UpdateButtons();
    return TRUE;
}

void CEnvTransDlg::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CRollDialog::OnActivate(nState, pWndOther, bMinimized);
    // The selection can change in the drawing while the panel is inactive, so the buttons are
    // brought up to date on activation. Losing activation needs no update.
    if (nState == WA_ACTIVE || nState == WA_CLICKACTIVE)
        UpdateButtons();
}

CString CEnvTransDlg::LibraryPath() const
{
    // Worked out at each call, so a new m_strLibraryPath counts from the next save or load. A list
    // that is already open keeps the path it was given.
    return m_strLibraryPath.IsEmpty() ? EnvelopeLibraryPath() : m_strLibraryPath;
}

// Null stands for no selection as well as for two or more objects. A caller that treats these
// differently has to look at the count itself, as ApplyLibraryFrame does.
CGItem* CEnvTransDlg::SelectedItem() const
{
    CAllLayer* pDrawing = m_pView != nullptr ? m_pView->GetCurrentDrawing() : nullptr;
    if (pDrawing == nullptr || pDrawing->m_SelectedList.GetCount() != 1)
        return nullptr;
    return pDrawing->m_SelectedList.GetHead().m_pItem;
}

BOOL CEnvTransDlg::IsOnePathSelected() const
{
    CGItem* pItem = SelectedItem();
    return pItem != nullptr && pItem->IsPathItem();
}

// Being selected is not enough: the object must be in active node editing and have an envelope.
// Callers use m_pEnvelope without a further null test on the strength of this check.
CGItem* CEnvTransDlg::FrameItem() const
{
    CNodeEditState* pState = m_pView != nullptr ? m_pView->GetNodeEditState() : nullptr;
    if (pState == nullptr || !pState->IsEditing())
        return nullptr;
    CGItem* pItem = pState->GetItem();
    return pItem->HasEnvelope() ? pItem : nullptr;
}

void CEnvTransDlg::EnableButton(int nID, BOOL bEnable)
{
    if (CWnd* pButton = GetDlgItem(nID))
        pButton->EnableWindow(bEnable);
}

// Hanging a frame ends with the object deselected but under editing, so the three creating buttons
// go grey while Cancel, Save and Apply come on. Load accepts both states, because a library frame
// can be hung on a selected object or reshape the frame being edited. Without a view or a window
// there is nothing to set.
void CEnvTransDlg::UpdateButtons()
{
    if (m_pView == nullptr || GetSafeHwnd() == nullptr)
        return;
    const BOOL bOnePath = IsOnePathSelected();
    const BOOL bFrame = FrameItem() != nullptr;
    for (int nID : {IDC_ENV_ADDCURVES, IDC_ENV_ADDRECT, IDC_ENV_CREATEFROM})
        EnableButton(nID, bOnePath);
    for (int nID : {IDC_ENV_CANCELFRAME, IDC_ENV_SAVEFRAME, IDOK})
        EnableButton(nID, bFrame);
    EnableButton(IDC_ENV_LOAD, bOnePath || bFrame);
}

// Needs a non-null m_pView, which callers check first. Whatever they want from the old editing
// state must be fetched before this call, since FrameItem depends on that state.
void CEnvTransDlg::BeginFrameCommand()
{
    m_pView->ResetEditState();
    // The palette shows the Modifier pressed, as if the user had chosen it.
    m_pView->ChooseNodeEditTool();
}

void CEnvTransDlg::StartNodeEditing(CGItem* pItem)
{
    CNodeEditState* pState = m_pView->GetNodeEditState();
    if (pState != nullptr) {
        CDC* pDC = m_pView->GetViewDC();
        // Node marks are drawn by inversion, so drawing them again erases them. This call must
        // come before the state changes, while it still describes the old marks; the second call
        // then draws those of the new object. Without a device context the state is still
        // switched.
        if (pDC != nullptr)
            pState->DrawNodes(pDC, m_pView);
        pState->m_Item = CGExtItem(pItem);
        pState->m_bActive = 1;
        // Selected nodes, the hit node and the segment belong to the object edited before, so they
        // must not carry over to the new one.
        pState->m_SelNodes.RemoveAll();
        pState->m_posHitNode = nullptr;
        pState->m_SelSegment.m_nKind = kSegmentNone;
        if (pDC != nullptr) {
            pState->DrawNodes(pDC, m_pView);
            m_pView->ReleaseViewDC(pDC);
        }
    }
    m_pView->DeselectAll();
    m_pView->UpdateNodeEditorButtons();
    // Comes last because the buttons depend on both the new editing state and the emptied
    // selection.
    UpdateButtons();
}

// The rectangle is tested before anything is allocated, so a null result leaves the object without
// a new frame and without an undo record. A perfectly horizontal line, for instance, has no height
// and is refused. Otherwise the frame hangs on the object, and the returned pointer is for further
// shaping only.
CEnvelopeFrame* CEnvTransDlg::HangFrame(CGItem* pItem, const CFRect& rect, BOOL bCurves)
{
    // A frame around nothing would give every point the same u or v and divide by no width.
    if (rect.Width() < kEnvelopeMinExtent || rect.Height() < kEnvelopeMinExtent)
        return nullptr;
    auto* pFrame = new CEnvelopeFrame;
    pItem->m_pEnvelope = pFrame;
    auto* pParam = new CUndoAddEnvelopeParam;
    pParam->m_AffectedList.AddTail(pItem);
    // The record keeps the pointer, not a copy, so the shape given below and by the callers is the
    // shape of the recorded frame.
    pParam->m_pFrame = pFrame;
    AddRecord(m_pView, pParam);
    if (bCurves)
        pFrame->SetBezierRectFrame(rect, pItem);
    else
        pFrame->SetRectFrame(rect, pItem);
    return pFrame;
}

void CEnvTransDlg::OnAddCurves()
{
    AddFrameToSelected(TRUE);
}

void CEnvTransDlg::OnAddRect()
{
    AddFrameToSelected(FALSE);
}

// Both frame buttons hang a frame on the selected item and go straight to editing its nodes;
// they differ only in whether the frame's sides start as curves or as straight lines.
void CEnvTransDlg::AddFrameToSelected(BOOL bCurves)
{
    if (m_pView == nullptr)
        return;
    CGItem* pItem = SelectedItem();
    if (pItem == nullptr) {
        UpdateButtons();
        return;
    }
    // Text is refused before BeginFrameCommand, so the current tool and editing state stay as they
    // were.
    if (pItem->GetItemType() == ITEM_TEXT)
        return;
    BeginFrameCommand();
    CWaitCursor wait;
    if (HangFrame(pItem, OutlineBounds(pItem, bCurves), bCurves) == nullptr) {
        UpdateButtons();
        return;
    }
    StartNodeEditing(pItem);
}

void CEnvTransDlg::OnCreateFrom()
{
    if (m_pView == nullptr)
        return;
    // The target is fixed before the pick, so picking the outline cannot change which object
    // receives the frame.
    CGItem* pItem = SelectedItem();
    if (pItem == nullptr)
        return;
    CGItem* pPicked = nullptr;
    if (!m_pView->PickItem(&pPicked, TRUE, FALSE) || pPicked == nullptr)
        return;
    CPath shape;
    pPicked->GetPath(shape);
    // A ring made of an outer and an inner outline has two figures and is refused, as is a single
    // open line.
    if (shape.m_FigureArray.GetSize() != 1 || !shape.m_FigureArray[0].IsClosed()) {
        AfxMessageBox(kEnvelopeOneClosedPathText, MB_OK);
        return;
    }
    if (pItem->GetItemType() == ITEM_TEXT)
        return;
    BeginFrameCommand();
    CWaitCursor wait;
    // The curved rectangle is only a start: this call supplies the size test, the undo record and
    // the link to the object, and the picked outline then becomes the shape. Unlike a library
    // frame, it is neither scaled nor centred here.
    CEnvelopeFrame* pFrame = HangFrame(pItem, OutlineBounds(pItem, TRUE), TRUE);
    if (pFrame == nullptr) {
        UpdateButtons();
        return;
    }
    // The picked outline brings no anchors: the user marks four with the node editor.
    PathToPolyLine(shape, pFrame);
    pFrame->InvalidateBounds();
    StartNodeEditing(pItem);
}

void CEnvTransDlg::OnCancelFrame()
{
    CGItem* pItem = FrameItem();
    if (pItem != nullptr) {
        CEnvelopeFrame* pFrame = pItem->m_pEnvelope;
        // The record takes over the frame itself. That is why m_pEnvelope is later set to null and
        // the frame is not deleted.
        auto* pParam = new CUndoDelEnvelopeParam;
        pParam->m_AffectedList.AddTail(pItem);
        pParam->m_pFrame = pFrame;
        AddRecord(m_pView, pParam);
        // The frame's area is invalidated while the frame is still attached, and the object's own
        // area once more at the end, after the frame is off.
        m_pView->InvalidateDocRectInEveryView(pFrame->GetBoundRect(FALSE), 2);
        // The frame's marks are inverted on the view and reach beyond the repainted areas (its
        // control points lie off its outline): they are inverted away with the frame, and the
        // object's own marks, if it keeps its node editing, inverted in.
        CNodeEditState* pState = m_pView->GetNodeEditState();
        CDC* pDC = pState != nullptr ? m_pView->GetViewDC() : nullptr;
        if (pDC != nullptr)
            pState->DrawNodes(pDC, m_pView);
        // The record holds the frame now.
        pItem->m_pEnvelope = nullptr;
        if (pState != nullptr) {
            // The selected and hit nodes were the frame's. They are dropped before the marks are
            // drawn again for the object alone.
            pState->m_SelNodes.RemoveAll();
            pState->m_posHitNode = nullptr;
        }
        if (pDC != nullptr) {
            pState->DrawNodes(pDC, m_pView);
            m_pView->ReleaseViewDC(pDC);
        }
        m_pView->InvalidateDocRectInEveryView(pItem->GetBoundRect(FALSE), 2);
    }
    UpdateButtons();
}

// The tests up to UpdateData come before any change, so a singular matrix, a frame that SetFrame
// refuses or a failed transfer leaves the drawing untouched and makes no record.
void CEnvTransDlg::OnOK()
{
    CGItem* pItem = FrameItem();
    if (pItem == nullptr || !pItem->m_pEnvelope->m_Matrix.IsInvertible())
        return;
    CEnvelopeFrame* pFrame = pItem->m_pEnvelope;
    CWaitCursor wait;
    const BOOL bKeepLines = IsDlgButtonChecked(IDC_ENV_KEEPLINES);
    CEnvelope envelope;
    envelope.m_bEven = IsDlgButtonChecked(IDC_ENV_EVEN) ? TRUE : FALSE;
    if (!envelope.SetFrame(pFrame))
        return;
    if (!UpdateData(TRUE))
        return;
    auto* pParam = new CUndoEnvTransParam;
    // The record is filled before the distortion, because EnvTransItem may return the same object,
    // changed in place.
    CollectLeafItems(pItem, pParam);
    // Repaints the area of the old shape; the call after the distortion does the same for the new
    // one, which may lie elsewhere.
    UpdateItemArea(m_pView, pItem);
    // A copy, so the matrix passed on does not depend on what happens to the frame during the
    // distortion.
    const CFMatrix matrix = pFrame->m_Matrix;
    CGItem* pResult = EnvTransItem(pItem, matrix, &envelope, bKeepLines, m_nMapMode);
    if (pResult == nullptr) {
        delete pParam;
        return;
    }
    if (pResult != pItem) {
        // The distorted object takes the original's place; the record keeps the original.
        if (CGraphes* pGraphes = CGraphes::FromItem(pItem)) {
            // The result is inserted at the original's position before the original is removed, so
            // the position is still valid and the order is kept. With A, B, C and B distorted, the
            // list goes through A, B', B, C to A, B', C.
            const POSITION pos = pGraphes->GetItemNode(pItem);
            pGraphes->InsertItemBefore(pResult, pos);
            pGraphes->RemoveItem(pItem);
        }
        // The editing state still names the removed original, so it is pointed at the result.
        if (CNodeEditState* pState = m_pView->GetNodeEditState())
            pState->m_Item = CGExtItem(pResult);
    }
    pParam->m_AffectedList.AddTail(pResult);
    UpdateItemArea(m_pView, pResult);
    AddRecord(m_pView, pParam);
    UpdateButtons();
    CRollDialog::OnOK();
}

void CEnvTransDlg::OnSaveFrame()
{
    CGItem* pItem = FrameItem();
    const CString strPath = LibraryPath();
    if (pItem == nullptr)
        return;
    // The points are passed as they stand; fitting to an object's height and centre happens when
    // the frame is applied.
    const EnvelopeFileResult result = AppendEnvelopeFrame(strPath, pItem->m_pEnvelope->m_PointList);
    if (result != EnvelopeFileResult::Ok)
        AfxMessageBox(EnvelopeFileMessage(result, strPath), MB_OK);
}

void CEnvTransDlg::OnLoad()
{
    // An open list is only brought up again. The file is not read anew, so deletions made in the
    // list but not yet written are kept.
    if (m_pListDlg != nullptr && m_pListDlg->GetSafeHwnd() != nullptr) {
        m_pListDlg->ShowWindow(SW_SHOW);
        return;
    }
    const CString strPath = LibraryPath();
    CEnvelopeLibrary library;
    const EnvelopeFileResult result = ReadEnvelopeLibrary(strPath, library);
    if (result != EnvelopeFileResult::Ok) {
        // A damaged library is shown to no one: nothing of it can be applied.
        AfxMessageBox(EnvelopeFileMessage(result, strPath), MB_OK);
        return;
    }
    // Reached only when the former list is null or has no window, so no window end will delete it
    // as well.
    delete m_pListDlg;
    m_pListDlg = new CEnvelopBoxListDlg(this);
    m_pListDlg->m_Frames = std::move(library);
    m_pListDlg->m_pView = m_pView;
    m_pListDlg->m_strPath = strPath;
    // The button's rectangle in screen coordinates, from which the list finds its place.
    if (CWnd* pLoad = GetDlgItem(IDC_ENV_LOAD))
        pLoad->GetWindowRect(&m_pListDlg->m_rcButton);
    if (!m_pListDlg->Create(this)) {
        delete m_pListDlg;
        // Back to null, so the next click on Load starts afresh.
        m_pListDlg = nullptr;
        return;
    }
    m_pListDlg->ShowWindow(SW_SHOW);
}

void CEnvTransDlg::ApplyLibraryFrame(CPLPointList* pPoints)
{
    if (m_pView == nullptr || pPoints == nullptr)
        return;
    CAllLayer* pDrawing = m_pView->GetCurrentDrawing();
    // Two or more selected objects are ambiguous and nothing is done; none or one goes on.
    if (pDrawing == nullptr || pDrawing->m_SelectedList.GetCount() > 1)
        return;
    // With nothing selected the frame under editing takes the library's shape; it has to be
    // found before the editing state ends.
    CGItem* pItem = SelectedItem();
    CEnvelopeFrame* pFrame = nullptr;
    if (pItem == nullptr) {
        pItem = FrameItem();
        if (pItem == nullptr)
            return;
        pFrame = pItem->m_pEnvelope;
    } else if (pItem->GetItemType() == ITEM_TEXT) {
        return;
    }
    BeginFrameCommand();
    CWaitCursor wait;
    if (pFrame == nullptr) {
        pFrame = HangFrame(pItem, OutlineBounds(pItem, TRUE), TRUE);
        if (pFrame == nullptr) {
            UpdateButtons();
            return;
        }
    }
    // A new frame and one already under editing meet here: the old points go and the library's
    // take their place. The bounds are then invalidated, because the height read next must be that
    // of the new points.
    pFrame->m_PointList.RemoveAll();
    for (const CPLPoint& p : *pPoints)
        pFrame->m_PointList.AddTail(p);
    pFrame->InvalidateBounds();
    const double frameHeight = pFrame->GetBoundRect(FALSE).Height();
    if (frameHeight > kMinFrameHeight) {
        // One ratio for both directions keeps the proportions. A library frame 400 wide and 200
        // high on an object 50 high gives 0.25 and becomes 100 by 50, whatever the object's width.
        // A flat frame skips this and is only moved.
        const double ratio = pItem->GetBoundRect(FALSE).Height() / frameHeight;
        pFrame->Scale(ratio, ratio);
    }
    const CFPoint centre = pItem->GetCenter(1);
    // Moved after scaling, so the scaling cannot shift the frame off the object's centre.
    pFrame->MoveCenterTo(centre.x, centre.y);
    StartNodeEditing(pItem);
}
