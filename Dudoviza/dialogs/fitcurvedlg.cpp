/*
 * Runs a panel that takes two outlines from the drawing and lays the first along the second as a
 * new object. OnUnit and OnPath fill m_Unit and m_Path through PickOutline, and ShowState then
 * derives the button pictures and the state of Apply from those two members. OnOK builds the
 * strip, adds it to the drawing with an undo record and empties both inputs. HasUnit and HasPath
 * are computed from the stored figures at each call, so no separate flags have to be kept in step.
 */
#include "Dudoviza/dialogs/fitcurvedlg.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/pickimages.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/tools/drawingview.h"
#include "Dudoviza/tools/toolview.h"
#include "platform/gdi/gdiobject.h"
#include "platform/ui/bitmapresource.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"
#include "platform/ui/winapp.h"

#include <iterator>

namespace {

constexpr char kFitCurveMissEnglish[] = "No object is selected or the layer is read-only,retry or not?";
constexpr char kFitCurveMissChinese[] = "没有选中对象,或被选对象所属图层不可编辑,您想重试吗?";
constexpr short kFitCurveButtonWidth = 44;
constexpr short kFitCurveButtonHeight = 20;

// Apply starts disabled because the panel opens with neither input; ShowState is what enables it
// later.
const DLGITEMDEF kFitCurveItems[] = {
    {.kind = DlgItemKind::Static, .pszEnglish = "Unit:", .pszChinese = "带基:"},
    {.nID = IDC_FITCURVE_UNIT, .kind = DlgItemKind::PushButton, .pszChinese = "从选取对象获取带基",
     .dwStyle = BS_BITMAP | WS_TABSTOP, .cx = kFitCurveButtonWidth, .cy = kFitCurveButtonHeight, .nLayout = DLI_SAMEROW},
    {.kind = DlgItemKind::Static, .pszEnglish = "Path:", .pszChinese = "路径:"},
    {.nID = IDC_FITCURVE_PATH, .kind = DlgItemKind::PushButton, .pszChinese = "从选取对象获取路径",
     .dwStyle = BS_BITMAP | WS_TABSTOP, .cx = kFitCurveButtonWidth, .cy = kFitCurveButtonHeight, .nLayout = DLI_SAMEROW},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "Apply", .pszChinese = "应用",
     .dwStyle = WS_DISABLED | WS_TABSTOP},
};

const DLGTEMPLATEDEF kFitCurveTemplates[] = {
    {.nID = kIdFitCurvePanel, .pszEnglish = "Deformation around a curve", .pszChinese = "沿曲线变形",
     .pItems = kFitCurveItems, .nItems = std::size(kFitCurveItems)},
};

void RegisterFitCurveTemplate()
{
    // The constructor calls this for each panel, but the static's initialiser runs only the first
    // time.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kFitCurveTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

BOOL PathHasFigures(const CPath& path)
{
    // Counts figures only; whether they can be used for a strip is not examined here.
    return path.m_FigureArray.GetSize() > 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CFitCurveDialog, CRollDialog)
    ON_CONTROL(BN_CLICKED, IDC_FITCURVE_UNIT, OnUnit)
    ON_CONTROL(BN_CLICKED, IDC_FITCURVE_PATH, OnPath)
END_MESSAGE_MAP()

CFitCurveDialog::CFitCurveDialog(CWnd* pParent) : CRollDialog(kIdFitCurvePanel, pParent)
{
    RegisterFitCurveTemplate();
    // The images are registered before the four pictures are rendered by their ids below.
    RegisterPickButtonImages();
    // The unit is the strip's base, shown with the start-point pictures.
    m_hbmUnitOk = platform::ui::RenderBitmapResource(kIdBitmapStartPicked);
    m_hbmUnitEmpty = platform::ui::RenderBitmapResource(kIdBitmapStartNotPicked);
    m_hbmPathOk = platform::ui::RenderBitmapResource(kIdBitmapPathPicked);
    m_hbmPathEmpty = platform::ui::RenderBitmapResource(kIdBitmapPathNotPicked);
}

CFitCurveDialog::~CFitCurveDialog()
{
    // The dialog owns these four bitmaps and the buttons merely show them. Copying the dialog is
    // disabled, since two copies would delete the same handles. A picture that could not be
    // rendered is null and is skipped.
    for (HBITMAP hBitmap : {m_hbmUnitOk, m_hbmUnitEmpty, m_hbmPathOk, m_hbmPathEmpty}) {
        if (hBitmap != nullptr)
            DeleteObject(hBitmap);
    }
}

void CFitCurveDialog::DoDataExchange(CDataExchange* pDX)
{
    CRollDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnApply);
    DDX_Control(pDX, IDC_FITCURVE_UNIT, m_btnUnit);
    DDX_Control(pDX, IDC_FITCURVE_PATH, m_btnPath);
}

BOOL CFitCurveDialog::OnInitDialog()
{
    // The base call comes first because the data exchange attaches the button members, which must
    // have their windows before SetBitmap is used.
    CRollDialog::OnInitDialog();
    m_btnUnit.SetBitmap(m_hbmUnitEmpty);
    m_btnPath.SetBitmap(m_hbmPathEmpty);
    return TRUE;
}

BOOL CFitCurveDialog::HasUnit() const
{
    // This is only a figure count. That a held unit also has a usable open figure is ensured by
    // OnUnit, which empties the unit when the search for one fails.
    return PathHasFigures(m_Unit.m_UnitPath);
}

BOOL CFitCurveDialog::HasPath() const
{
    return PathHasFigures(m_Path);
}

CDrawingView* CFitCurveDialog::CurrentView()
{
    // The cast gives null both without a main window and when the main window is not a view host,
    // so callers need a single null check.
    auto* pHost = dynamic_cast<CDrawingViewHost*>(AfxGetMainWnd());
    return pHost != nullptr ? pHost->GetActiveDrawingView() : nullptr;
}

BOOL CFitCurveDialog::PickOutline(CDrawingView* pView, UINT nCursor, CPath& outPath)
{
    const HCURSOR hCursor = AfxGetApp() != nullptr ? AfxGetApp()->LoadCursor(nCursor) : nullptr;
    CAllLayer* pDrawing = pView->GetCurrentDrawing();
    if (pDrawing == nullptr)
        return FALSE;
    const CString strRetry = platform::ui::TemplateText(kFitCurveMissEnglish, kFitCurveMissChinese);
    // Repeats until an object is hit or the user gives up, either during the pick or by answering
    // Cancel after a miss. The outline is added to outPath only on a hit, so callers empty the
    // path beforehand to avoid joining two picks.
    for (;;) {
        CFPoint point;
        if (!pView->PickPoint(&point, hCursor))
            return FALSE;
        CGExtItem hit;
        if (pDrawing->HitTest(point, pView, &hit) && hit.m_pItem != nullptr) {
            hit.m_pItem->GetPath(outPath);
            return TRUE;
        }
        if (AfxMessageBox(strRetry, MB_OKCANCEL) != IDOK)
            return FALSE;
    }
}

void CFitCurveDialog::ClearUnit()
{
    m_Unit.m_UnitPath.m_FigureArray.RemoveAll();
    // The bounds flag goes with the figures; left set, it would vouch for bounds of an outline
    // that is gone.
    m_Unit.m_bBoundsValid = 0;
}

void CFitCurveDialog::ShowState()
{
    // Without a window there are no buttons to update; the members keep their state.
    if (GetSafeHwnd() == nullptr)
        return;
    m_btnUnit.SetBitmap(HasUnit() ? m_hbmUnitOk : m_hbmUnitEmpty);
    m_btnPath.SetBitmap(HasPath() ? m_hbmPathOk : m_hbmPathEmpty);
    // Whatever the last pick was, Apply needs both inputs: a unit made unusable by a later
    // pick must not leave Apply laying an empty unit.
    m_btnApply.EnableWindow(HasUnit() && HasPath());
}

void CFitCurveDialog::OnUnit()
{
    CDrawingView* pView = CurrentView();
    if (pView == nullptr)
        return;
    // The old unit is dropped before the pick, so giving up leaves no unit rather than the former
    // one. Without a view the method has already returned and the held unit stays.
    ClearUnit();
    if (PickOutline(pView, kIdCursorPickUnit, m_Unit.m_UnitPath)) {
        // The count is tested first, so the search never runs on an empty path.
        // PrepareThroughFigures follows only once a longest open figure has been found.
        if (!HasUnit() || !m_Unit.FindLongestOpenFigure())
            ClearUnit();
        else
            m_Unit.PrepareThroughFigures();
    }
    ShowState();
}

void CFitCurveDialog::OnPath()
{
    CDrawingView* pView = CurrentView();
    if (pView == nullptr)
        return;
    // Emptied first for the same reason as the unit, but any outline with at least one figure is
    // accepted as a path, closed ones included.
    m_Path.m_FigureArray.RemoveAll();
    if (!PickOutline(pView, kIdCursorPickPath, m_Path))
        m_Path.m_FigureArray.RemoveAll();
    ShowState();
}

void CFitCurveDialog::OnOK()
{
    CWaitCursor wait;
    auto* pView = dynamic_cast<CToolView*>(CurrentView());
    COrvantaDoc* pDoc = pView != nullptr ? pView->GetDrawingDocument() : nullptr;
    CAllLayer* pDrawing = pView != nullptr ? pView->GetCurrentDrawing() : nullptr;
    // The current layer is checked here because the result of AddNewItem is not examined below.
    if (HasUnit() && HasPath() && pDoc != nullptr && pDrawing != nullptr && pDrawing->m_pCurLayer != nullptr) {
        CPath strip;
        BuildStripeSegsFromPath(m_Unit, m_Path, strip);
        // A path too short for one copy lays nothing; an empty object would only be an
        // invisible step in the history.
        if (PathHasFigures(strip)) {
            auto* pLine = new CPolyLine;
            PathToPolyLine(strip, pLine);
            // The figures were just filled in from the strip, so bounds computed earlier would no
            // longer fit them.
            pLine->InvalidateBounds();
            pView->AddNewItem(pLine);
            auto* pRecord = new CUndoCreateParam;
            pRecord->m_nKind = UNDO_DISTORTION;
            pRecord->m_AffectedList.AddTail(pLine);
            pDoc->GetUndoManager().AddUndo(pRecord);
        }
    }
    // Both inputs are dropped whether or not a strip was added, which disables Apply again until
    // two new picks are made.
    m_Path.m_FigureArray.RemoveAll();
    ClearUnit();
    ShowState();
}
