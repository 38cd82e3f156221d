/*
 * Runs the Contour panel, from its dialog template to the new item on the layer. The data exchange
 * moves offset and steps between fields and members, while the side lives in m_nMode and is set by
 * the radio handlers. Apply reads the fields, converts the offset to points once, lets
 * MakeOutlines walk the selection's figures and hands a non-null result to AddResult, which stores
 * it with its undo record. UpdatePanel asks the main window for the active view, whereas Apply
 * works on m_pView.
 */
#include "Dudoviza/effects/contourpanel.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/effects/contourfigure.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/geometry/scalar.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/tools/drawingview.h"
#include "outside/general/units.h"
#include "platform/ui/button.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/spinbutton.h"
#include "platform/ui/waitcursor.h"
#include "platform/ui/winapp.h"

#include <iterator>

namespace {

constexpr int kContourSpinLower = 0;
constexpr int kContourSpinUpper = 100;
// One outline per engine call: the panel steps the distance itself.
constexpr int kOutlinesPerCall = 1;

// WS_GROUP on Right opens the radio group and WS_GROUP on the offset field ends it, so Right and
// Left share a group of their own.
const DLGITEMDEF kContourItems[] = {
    {.nID = IDC_CONTOUR_RIGHT, .kind = DlgItemKind::RadioButton, .pszEnglish = "Right",
     .dwStyle = WS_GROUP | WS_TABSTOP},
    {.nID = IDC_CONTOUR_LEFT, .kind = DlgItemKind::RadioButton, .pszEnglish = "Left", .nLayout = DLI_SAMEROW},
    {.nID = IDC_CONTOUR_OFFSET, .kind = DlgItemKind::Edit, .pszEnglish = "Offset:", .dwStyle = WS_GROUP | WS_TABSTOP,
     .cx = 50},
    {.nID = IDC_CONTOUR_OFFSET_SPIN, .kind = DlgItemKind::UpDown},
    {.kind = DlgItemKind::Static, .pszEnglish = "mm", .nLayout = DLI_SAMEROW},
    {.nID = IDC_CONTOUR_STEPS, .kind = DlgItemKind::Edit, .pszEnglish = "Steps:", .dwStyle = ES_NUMBER | WS_TABSTOP,
     .cx = 50},
    {.nID = IDC_CONTOUR_STEPS_SPIN, .kind = DlgItemKind::UpDown},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "&Apply", .dwStyle = WS_TABSTOP},
};

const DLGTEMPLATEDEF kContourTemplates[] = {
    {.nID = kIdContourPanel, .pszEnglish = "Contour", .pItems = kContourItems, .nItems = std::size(kContourItems)},
};

void RegisterContourTemplate()
{
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kContourTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

// Reduces the delta to its sign, so one notification moves a value by one however large the delta
// is: 5 gives 1, -5 gives -1.
int ContourSpinDelta(NMHDR* pNMHDR)
{
    return Sign(reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
}

CDrawingView* ActiveDrawingView()
{
    auto* pHost = dynamic_cast<CDrawingViewHost*>(AfxGetMainWnd());
    return pHost != nullptr ? pHost->GetActiveDrawingView() : nullptr;
}

// Collects outlines: the first is held alone, the second starts a group that takes both, and
// the later ones join that group.
class COutlineCollector {
public:
    // For outlines A, B, C the group is made at B with A put in first, so the order of adding is
    // kept. MakeOutlines filters out nulls before calling.
    void Add(CGItem* pOutline)
    {
        if (m_pFirst == nullptr) {
            m_pFirst = pOutline;
            return;
        }
        if (m_pGroup == nullptr) {
            m_pGroup = new CGroupItem;
            m_pGroup->AddItem(CGExtItem(m_pFirst));
        }
        m_pGroup->AddItem(CGExtItem(pOutline));
    }
    // Null when nothing was added. m_pFirst stays set after the group exists, so the group has to
    // be asked for first.
    CGItem* Result() const { return m_pGroup != nullptr ? m_pGroup : m_pFirst; }

private:
    CGItem* m_pFirst = nullptr;
    CGroupItem* m_pGroup = nullptr;
};

} // namespace

BEGIN_MESSAGE_MAP(CContourDlg, CRollDialog)
    ON_CONTROL(BN_CLICKED, IDC_CONTOUR_RIGHT, OnRight)
    ON_CONTROL(BN_CLICKED, IDC_CONTOUR_LEFT, OnLeft)
    ON_NOTIFY(UDN_DELTAPOS, IDC_CONTOUR_STEPS_SPIN, OnDeltaposSteps)
    ON_NOTIFY(UDN_DELTAPOS, IDC_CONTOUR_OFFSET_SPIN, OnDeltaposOffset)
END_MESSAGE_MAP()

CContourDlg::CContourDlg(CWnd* pParent) : CRollDialog(kIdContourPanel, pParent)
{
    RegisterContourTemplate();
}

CContourDlg::~CContourDlg() = default;

void CContourDlg::DoDataExchange(CDataExchange* pDX)
{
    CRollDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CONTOUR_OFFSET, m_dOffset);
    // The range check belongs right after the exchange of its own field, because a failed check
    // returns the user to the field exchanged last.
    DDV_MinMaxDouble(pDX, m_dOffset, kContourOffsetMin, kContourOffsetMax);
    DDX_Text(pDX, IDC_CONTOUR_STEPS, m_nSteps);
}

BOOL CContourDlg::OnInitDialog()
{
    CRollDialog::OnInitDialog();
    for (int nID : {IDC_CONTOUR_STEPS_SPIN, IDC_CONTOUR_OFFSET_SPIN}) {
        if (auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(nID)))
            pSpin->SetRange32(kContourSpinLower, kContourSpinUpper);
    }
    // The side is not part of the data exchange, so the radio buttons are set from m_nMode by
    // hand.
    CheckDlgButton(IDC_CONTOUR_RIGHT, m_nMode == kContourRight ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_CONTOUR_LEFT, m_nMode == kContourLeft ? BST_CHECKED : BST_UNCHECKED);
    UpdatePanel();
    return TRUE;
}

void CContourDlg::OnRight()
{
    m_nMode = kContourRight;
}

void CContourDlg::OnLeft()
{
    m_nMode = kContourLeft;
}

// Reads the fields first so that a typed value is the starting point, then writes the changed one
// back. The zero result lets the up-down control go on with its own position change.
void CContourDlg::OnDeltaposSteps(NMHDR* pNMHDR, LRESULT* pResult)
{
    UpdateData(TRUE);
    m_nSteps += ContourSpinDelta(pNMHDR);
    UpdateData(FALSE);
    *pResult = 0;
}

void CContourDlg::OnDeltaposOffset(NMHDR* pNMHDR, LRESULT* pResult)
{
    UpdateData(TRUE);
    m_dOffset += ContourSpinDelta(pNMHDR);
    UpdateData(FALSE);
    *pResult = 0;
}

void CContourDlg::UpdatePanel()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CDrawingView* pView = ActiveDrawingView();
    const CAllLayer* pDrawing = pView != nullptr ? pView->GetCurrentDrawing() : nullptr;
    if (pDrawing == nullptr)
        return;
    if (CWnd* pApply = GetDlgItem(IDOK))
        pApply->EnableWindow(!pDrawing->IsSelectionEmpty());
}

// Works figure by figure, and within a figure from near to far: two figures at three steps make up
// to six outlines. Zero or negative steps run no pass and give null.
CGItem* CContourDlg::MakeOutlines(CAllLayer* pDrawing, double d) const
{
    COutlineCollector outlines;
    CPath path;
    for (const CGExtItem& link : pDrawing->m_SelectedList) {
        if (link.m_pItem != nullptr)
            link.m_pItem->GetPath(path);
    }
    for (INT_PTR i = 0; i < path.m_FigureArray.GetSize(); ++i) {
        for (int k = 1; k <= m_nSteps; ++k) {
            // The distance is measured from the figure itself, not from the outline before it: 10
            // mm and 3 steps give outlines at 10, 20 and 30 mm.
            CGItem* pOutline = ContourFigure(&path.m_FigureArray[i], m_nMode, k * d, kContourTurningLimit,
                                             kContourParallelTolerance, kOutlinesPerCall);
            if (pOutline != nullptr)
                outlines.Add(pOutline);
        }
    }
    return outlines.Result();
}

// Needs m_pView to be set; OnOK has checked that, as the drawing comes from it.
void CContourDlg::AddResult(CAllLayer* pDrawing, CGItem* pResult)
{
    auto* pParam = new CUndoCreateParam;
    pParam->m_nKind = UNDO_CONTOUR;
    pDrawing->AddItem(pResult);
    pParam->m_AffectedList.AddTail(pResult);
    // The undo manager takes the record over; without a document nothing would, so it is deleted
    // here.
    if (pDrawing->m_pDoc != nullptr)
        pDrawing->m_pDoc->GetUndoManager().AddUndo(pParam);
    else
        delete pParam;
    if (COrvantaDoc* pDoc = m_pView->GetDrawingDocument())
        pDoc->SetModifiedFlag();
    m_pView->InvalidateItemInEveryView(pResult);
}

void CContourDlg::OnOK()
{
    // A field the data exchange refused has been reported; nothing is made from it.
    if (!UpdateData(TRUE))
        return;
    CAllLayer* pDrawing = m_pView != nullptr ? m_pView->GetCurrentDrawing() : nullptr;
    if (pDrawing == nullptr)
        return;
    {
        CWaitCursor wait;
        const double d = LengthConvert(m_dOffset, UNIT_MM, UNIT_POINT, 0);
        if (CGItem* pResult = MakeOutlines(pDrawing, d))
            AddResult(pDrawing, pResult);
    }
    CRollDialog::OnOK();
}
