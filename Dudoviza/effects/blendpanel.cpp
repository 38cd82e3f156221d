/*
 * Runs a panel that picks a start outline, an end outline and optionally a guide path in the
 * drawing, and builds a group of blend steps between them. The three paths held by the dialog are
 * its state: a path without figures counts as not picked, and the button images, the Apply button
 * and the rotation fields follow from that. Paths are filled by the pick buttons, or the two ends
 * from a selection of exactly two items. Applying adds the group to the drawing with an undo
 * record and then clears all three picks, so the next blend starts afresh.
 */
#include "Dudoviza/effects/blendpanel.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/pickimages.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/tools/drawingview.h"
#include "platform/gdi/gdiobject.h"
#include "platform/ui/bitmapresource.h"
#include "platform/ui/button.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/spinbutton.h"
#include "platform/ui/waitcursor.h"
#include "platform/ui/winapp.h"

#include <climits>
#include <iterator>
#include <numbers>

namespace {

constexpr char kBlendNothingPickedText[] = "没有选中对象,或被选对象所属图层不可编辑,您想重试吗?";
// The application cursors of the three picks.
constexpr UINT kStartCursor = 149;
constexpr UINT kEndCursor = 148;
constexpr UINT kGuideCursor = 150;
constexpr int kBlendSpinLower = 0;
constexpr int kBlendSpinUpper = 100;
constexpr double kDegreesPerHalfTurn = 180.0;

// What the pick buttons do: the blend runs only once both ends are picked with them.
struct PickButtonTip {
    int nID;
    const char* pszEnglish;
    const char* pszChinese;
};
const PickButtonTip kPickButtonTips[] = {
    {IDC_BLEND_START, "Pick the start curve", "选取起始曲线"},
    {IDC_BLEND_END, "Pick the end curve", "选取终止曲线"},
    {IDC_BLEND_PATH, "Pick a path for the steps to follow", "选取混合路径"},
};

// Apply and the Rotation box start disabled, which matches the state with nothing picked that
// ClearPicks restores.
const DLGITEMDEF kBlendItems[] = {
    {.nID = IDC_BLEND_STEPS, .kind = DlgItemKind::Edit, .pszEnglish = "Steps:", .dwStyle = ES_NUMBER | WS_TABSTOP,
     .cx = 50},
    {.nID = IDC_BLEND_STEPS_SPIN, .kind = DlgItemKind::UpDown},
    {.nID = IDC_BLEND_ANGLE, .kind = DlgItemKind::Edit, .pszEnglish = "Rotation Degree", .dwStyle = WS_TABSTOP,
     .cx = 50},
    {.nID = IDC_BLEND_ANGLE_SPIN, .kind = DlgItemKind::UpDown},
    {.kind = DlgItemKind::Static, .pszEnglish = "degree", .nLayout = DLI_SAMEROW},
    {.nID = IDC_BLEND_ROTATE, .kind = DlgItemKind::CheckBox, .pszEnglish = "Rotation",
     .dwStyle = WS_DISABLED | WS_TABSTOP},
    {.nID = IDC_BLEND_START, .kind = DlgItemKind::PushButton, .pszEnglish = "Start", .dwStyle = BS_BITMAP | WS_TABSTOP,
     .cx = 24, .cy = 20},
    {.nID = IDC_BLEND_END, .kind = DlgItemKind::PushButton, .pszEnglish = "End", .dwStyle = BS_BITMAP | WS_TABSTOP,
     .cx = 24, .cy = 20, .nLayout = DLI_SAMEROW},
    {.nID = IDC_BLEND_PATH, .kind = DlgItemKind::PushButton, .pszEnglish = "Path", .dwStyle = BS_BITMAP | WS_TABSTOP,
     .cx = 44, .cy = 20, .nLayout = DLI_SAMEROW},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "Apply", .dwStyle = WS_DISABLED | WS_TABSTOP},
};

const DLGTEMPLATEDEF kBlendTemplates[] = {
    {.nID = kIdBlendPanel, .pszEnglish = "Blend", .pItems = kBlendItems, .nItems = std::size(kBlendItems)},
};

void RegisterBlendTemplate()
{
    // A local static is initialised once, so the templates are registered a single time however
    // many panels are constructed.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kBlendTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

HBITMAP Render(UINT nID)
{
    return platform::ui::RenderBitmapResource(nID);
}

// Keeps only the direction of the step, so an accelerated change of 5 still counts as 1 and one of
// -3 as -1.
int SpinDelta(NMHDR* pNMHDR)
{
    const int nDelta = reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
    return nDelta > 0 ? 1 : nDelta < 0 ? -1 : 0;
}

bool HasFigures(const CPath& path)
{
    return path.m_FigureArray.GetSize() > 0;
}

} // namespace

// The tooltip notice is mapped under id 0 because it comes from the tooltip control and not from a
// button; the handler finds the button itself.
BEGIN_MESSAGE_MAP(CBlendDialog, CRollDialog)
    ON_CONTROL(BN_CLICKED, IDC_BLEND_START, OnStart)
    ON_CONTROL(BN_CLICKED, IDC_BLEND_END, OnEnd)
    ON_CONTROL(BN_CLICKED, IDC_BLEND_PATH, OnPath)
    ON_NOTIFY(UDN_DELTAPOS, IDC_BLEND_STEPS_SPIN, OnStepsSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_BLEND_ANGLE_SPIN, OnAngleSpin)
    ON_NOTIFY_EX(TTN_NEEDTEXT, 0, OnNeedToolTipText)
END_MESSAGE_MAP()

CBlendDialog::CBlendDialog(CWnd* pParent) : CRollDialog(kIdBlendPanel, pParent)
{
    RegisterBlendTemplate();
    RegisterPickButtonImages();
    m_hbmStart = Render(kIdBitmapStartNotPicked);
    m_hbmStartPicked = Render(kIdBitmapStartPicked);
    m_hbmEnd = Render(kIdBitmapEndNotPicked);
    m_hbmEndPicked = Render(kIdBitmapEndPicked);
    m_hbmPath = Render(kIdBitmapPathNotPicked);
    m_hbmPathPicked = Render(kIdBitmapPathPicked);
}

CBlendDialog::~CBlendDialog()
{
    // The buttons are only handed these bitmaps to show; the dialog owns them from its constructor
    // on and so must outlive their use.
    for (HBITMAP hBitmap : {m_hbmStart, m_hbmStartPicked, m_hbmEnd, m_hbmEndPicked, m_hbmPath, m_hbmPathPicked}) {
        if (hBitmap != nullptr)
            DeleteObject(hBitmap);
    }
}

void CBlendDialog::DoDataExchange(CDataExchange* pDX)
{
    CRollDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_BLEND_STEPS, m_nSteps);
    // The range check has to follow the exchange of the same field directly. A step count below 1
    // makes UpdateData(TRUE) fail, which is what stops OnOK.
    DDV_MinMaxInt(pDX, m_nSteps, 1, INT_MAX);
    DDX_Text(pDX, IDC_BLEND_ANGLE, m_fRotation);
    DDX_Check(pDX, IDC_BLEND_ROTATE, m_bRotate);
}

BOOL CBlendDialog::OnInitDialog()
{
    CRollDialog::OnInitDialog();
    ShowButton(IDC_BLEND_START, m_hbmStart);
    ShowButton(IDC_BLEND_END, m_hbmEnd);
    ShowButton(IDC_BLEND_PATH, m_hbmPath);
    for (int nID : {IDC_BLEND_STEPS_SPIN, IDC_BLEND_ANGLE_SPIN}) {
        if (auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(nID)))
            pSpin->SetRange32(kBlendSpinLower, kBlendSpinUpper);
    }
    EnableToolTips(TRUE);
    return TRUE;
}

BOOL CBlendDialog::OnNeedToolTipText(UINT /*nID*/, NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pTTT = reinterpret_cast<TOOLTIPTEXT*>(pNMHDR);
    // With TTF_IDISHWND set, idFrom carries the tool's window handle instead of a control id.
    // Otherwise the handler returns FALSE and leaves the notice to others.
    CWnd* pTool = (pTTT->uFlags & TTF_IDISHWND) ? CWnd::FromHandle(reinterpret_cast<HWND>(pNMHDR->idFrom)) : nullptr;
    if (pTool == nullptr)
        return FALSE;
    for (const PickButtonTip& tip : kPickButtonTips) {
        if (tip.nID == pTool->GetDlgCtrlID()) {
            // The text is kept in a member because the tooltip reads it through lpszText after
            // this handler has returned.
            m_strToolTip = platform::ui::TemplateText(tip.pszEnglish, tip.pszChinese);
            pTTT->lpszText = m_strToolTip;
            *pResult = 0;
            return TRUE;
        }
    }
    return FALSE;
}

void CBlendDialog::ShowButton(int nID, HBITMAP hBitmap)
{
    if (auto* pButton = dynamic_cast<CButton*>(GetDlgItem(nID)))
        pButton->SetBitmap(hBitmap);
}

void CBlendDialog::EnableApply(BOOL bEnable)
{
    if (CWnd* pApply = GetDlgItem(IDOK))
        pApply->EnableWindow(bEnable);
}

// The two rotation settings exclude each other: OnOK passes the check box to the blend along a
// guide, and the angle to the blend without one.
void CBlendDialog::ShowGuideState(BOOL bGuide)
{
    if (CWnd* pCheck = GetDlgItem(IDC_BLEND_ROTATE))
        pCheck->EnableWindow(bGuide);
    if (CWnd* pAngle = GetDlgItem(IDC_BLEND_ANGLE))
        pAngle->EnableWindow(!bGuide);
}

// Returns FALSE only when the user declines to try again, with the path emptied. Otherwise it
// returns TRUE, and bPicked tells whether an item with figures was hit. If there is no drawing or
// PickPoint gives no point, the path keeps its earlier pick and bPicked stays FALSE, so the
// callers change nothing.
BOOL CBlendDialog::PickOutline(UINT nCursor, CPath& path, BOOL& bPicked)
{
    bPicked = FALSE;
    CAllLayer* pDrawing = m_pView->GetCurrentDrawing();
    const HCURSOR hCursor = AfxGetApp() != nullptr ? AfxGetApp()->LoadCursor(nCursor) : nullptr;
    for (;;) {
        CFPoint point;
        if (pDrawing == nullptr || !m_pView->PickPoint(&point, hCursor))
            return TRUE;
        CGExtItem hit;
        if (pDrawing->HitTest(point, m_pView, &hit) && hit.m_pItem != nullptr) {
            // Emptied before GetPath, so that no figure of an earlier pick remains.
            path.m_FigureArray.RemoveAll();
            hit.m_pItem->GetPath(path);
            bPicked = HasFigures(path);
            return TRUE;
        }
        // OK goes round the loop for another point; any other answer gives up this pick
        // altogether.
        if (AfxMessageBox(kBlendNothingPickedText, MB_OKCANCEL) != IDOK) {
            path.m_FigureArray.RemoveAll();
            return FALSE;
        }
    }
}

void CBlendDialog::OnStart()
{
    if (m_pView == nullptr)
        return;
    BOOL bPicked = FALSE;
    if (PickOutline(kStartCursor, m_pathStart, bPicked)) {
        if (bPicked) {
            ShowButton(IDC_BLEND_START, m_hbmStartPicked);
            // The start has just been filled, so only the other end decides whether the blend can
            // run.
            EnableApply(HasFigures(m_pathEnd));
        }
        return;
    }
    // The declined retry has emptied the start path, so the button goes back to its unpicked image
    // and Apply is disabled whatever the end holds.
    ShowButton(IDC_BLEND_START, m_hbmStart);
    EnableApply(FALSE);
}

void CBlendDialog::OnEnd()
{
    if (m_pView == nullptr)
        return;
    BOOL bPicked = FALSE;
    if (PickOutline(kEndCursor, m_pathEnd, bPicked)) {
        if (bPicked) {
            ShowButton(IDC_BLEND_END, m_hbmEndPicked);
            // The mirror of OnStart: here the start is the end still in question.
            EnableApply(HasFigures(m_pathStart));
        }
        return;
    }
    ShowButton(IDC_BLEND_END, m_hbmEnd);
    EnableApply(FALSE);
}

void CBlendDialog::OnPath()
{
    if (m_pView == nullptr)
        return;
    BOOL bPicked = FALSE;
    if (PickOutline(kGuideCursor, m_pathGuide, bPicked)) {
        if (bPicked) {
            ShowButton(IDC_BLEND_PATH, m_hbmPathPicked);
            // Apply is left alone because the guide is optional; picking one only switches from
            // the angle field to the Rotation box.
            ShowGuideState(TRUE);
        }
        return;
    }
    ShowButton(IDC_BLEND_PATH, m_hbmPath);
    ShowGuideState(FALSE);
}

void CBlendDialog::OnStepsSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The field is read before the step is added, so the step counts from what the user typed: 12
    // and a click up give 13, which UpdateData(FALSE) then shows.
    UpdateData(TRUE);
    m_nSteps += SpinDelta(pNMHDR);
    UpdateData(FALSE);
    *pResult = 0;
}

void CBlendDialog::OnAngleSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    UpdateData(TRUE);
    // Each notice changes the angle by one whole degree, so 30.5 becomes 31.5.
    m_fRotation += static_cast<float>(SpinDelta(pNMHDR));
    UpdateData(FALSE);
    *pResult = 0;
}

// Takes the ends from the selection, the first selected item as the start and the last as the end.
// It steps back as soon as either end has figures, so it never replaces a pick, and selection
// changes are ignored from then on until ClearPicks.
void CBlendDialog::UpdateFromSelection()
{
    if (m_pView == nullptr || GetSafeHwnd() == nullptr)
        return;
    if (HasFigures(m_pathStart) || HasFigures(m_pathEnd))
        return;
    CAllLayer* pDrawing = m_pView->GetCurrentDrawing();
    if (pDrawing == nullptr || pDrawing->m_SelectedList.GetCount() != 2)
        return;
    pDrawing->m_SelectedList.GetHead().m_pItem->GetPath(m_pathStart);
    pDrawing->m_SelectedList.GetTail().m_pItem->GetPath(m_pathEnd);
    if (HasFigures(m_pathStart))
        ShowButton(IDC_BLEND_START, m_hbmStartPicked);
    if (HasFigures(m_pathEnd)) {
        ShowButton(IDC_BLEND_END, m_hbmEndPicked);
        // Apply needs both ends, and the selected items may have given figures for the end alone.
        EnableApply(HasFigures(m_pathStart));
    }
}

void CBlendDialog::ClearPicks()
{
    m_pathStart.m_FigureArray.RemoveAll();
    m_pathEnd.m_FigureArray.RemoveAll();
    m_pathGuide.m_FigureArray.RemoveAll();
    // The paths are emptied even without a window, but the controls can be reset only while there
    // is one.
    if (GetSafeHwnd() == nullptr)
        return;
    ShowButton(IDC_BLEND_START, m_hbmStart);
    ShowButton(IDC_BLEND_END, m_hbmEnd);
    ShowButton(IDC_BLEND_PATH, m_hbmPath);
    EnableApply(FALSE);
    ShowGuideState(FALSE);
}

void CBlendDialog::OnOK()
{
    // The base reads the fields and closes an unpinned panel; fields that fail their checks
    // stop the blend.
    if (!UpdateData(TRUE))
        return;
    // Called before the blend; the values read above stay in the members, so the blend does not
    // need the panel to remain open.
    CRollDialog::OnOK();
    if (!HasFigures(m_pathStart) || !HasFigures(m_pathEnd))
        return;
    CWaitCursor wait;
    CAllLayer* pDrawing = m_pView != nullptr ? m_pView->GetCurrentDrawing() : nullptr;
    if (pDrawing != nullptr) {
        CGroupItem* pBlend = nullptr;
        // A picked guide decides which blend runs. Without one the angle goes from degrees to
        // radians: 90 * pi / 180 is about 1.571.
        if (HasFigures(m_pathGuide))
            pBlend = pDrawing->BlendAlongPath(m_pathStart, m_pathEnd, m_pathGuide, m_bRotate, m_nSteps);
        else
            pBlend = pDrawing->Blend(m_pathStart, m_pathEnd, m_nSteps,
                                     m_fRotation * std::numbers::pi / kDegreesPerHalfTurn);
        // No group means nothing was built: the drawing and the history stay as they are, and the
        // picks are still cleared below.
        if (pBlend != nullptr) {
            CUndoCreateParam* pParam = new CUndoCreateParam;
            // The creation record serves several operations, so its kind is replaced to make the
            // menus name the blend.
            pParam->m_nKind = UNDO_BLEND;
            // The group enters the drawing before its record is handed over, because a record
            // counts as applied from the start.
            pDrawing->AddItem(pBlend);
            pParam->m_AffectedList.AddTail(pBlend);
            // Without a document there is no history to take the record, so it is deleted here.
            // That frees its list only; the group stays in the drawing.
            if (pDrawing->m_pDoc != nullptr)
                pDrawing->m_pDoc->GetUndoManager().AddUndo(pParam);
            else
                delete pParam;
            if (COrvantaDoc* pDoc = m_pView->GetDrawingDocument())
                pDoc->SetModifiedFlag();
            // The new group has to appear in each view of the drawing, not only in the one the
            // picks were made in.
            m_pView->InvalidateItemInEveryView(pBlend);
        }
    }
    ClearPicks();
}
