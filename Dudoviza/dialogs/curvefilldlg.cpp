/*
 * Fills a picked region with a picked unit, previews the result and inserts it into the drawing on
 * Apply. Picks and option changes run into OnParamChanged, which fills and paints at once when
 * Refresh is on and otherwise marks the panel dirty. A dirty panel is filled later, when the
 * preview folds out, Refresh is ticked or Apply is pressed. Members must be written to the
 * controls before OnParamChanged runs, because it reads the controls back. m_nQuiet is raised
 * around the panel's own writes so that they do not count as edits.
 */
#include "Dudoviza/dialogs/curvefilldlg.h"

#include "Dudoviza/effects/curvefill.h"
#include "Dudoviza/dialogs/curvefilldlg_resources.h"
#include "Dudoviza/effects/curvefillunit.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/drawingmembership.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/tools/drawingview.h"
#include "Dudoviza/tools/drawtool.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdidefs.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/keystate.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/syscolor.h"
#include "platform/ui/waitcursor.h"
#include "platform/ui/winapp.h"
#include "platform/ui/windc.h"

#include <algorithm>

const char kCurveFillRegionGoneText[] = "The fill region is no longer in the drawing; pick it again.";

namespace {

constexpr char kCurveFillRegionGoneChinese[] = "填充区域已不在图中,请重新选择填充区域。";
constexpr COLORREF kPreviewBackground = RGB(192, 192, 192);
// The region's larger side spans the preview less this many pixels.
constexpr int kPreviewMargin = 9;
// The preview's mapping: one logical unit a pixel, y up.
constexpr int kPreviewExtent = 1000;
constexpr double kPreviewZoomStep = 2.0;
// The Preview bar's triangle stands this far inside the bar's ends.
constexpr int kBarInset = 10;
constexpr char kBarTopChar[] = "预";
constexpr char kBarBottomChar[] = "览";

// GetWindowRect reports screen coordinates, hence the conversion to the parent's client area.
CRect ChildRectIn(const CWnd& parent, int nID)
{
    CRect rc;
    if (CWnd* pChild = parent.GetDlgItem(nID)) {
        pChild->GetWindowRect(&rc);
        parent.ScreenToClient(&rc);
    }
    return rc;
}

} // namespace

// The three option boxes share one handler. Refresh has its own, because switching it changes when
// the fill is made and not how.
BEGIN_MESSAGE_MAP(CCurveFillDlg, CRollDialog)
    ON_CONTROL(BN_CLICKED, IDC_CURVEFILL_PREVIEWBAR, OnPreview)
    ON_CONTROL(BN_CLICKED, IDC_CURVEFILL_SIMPLEJOINT, OnParamChanged)
    ON_CONTROL(BN_CLICKED, IDC_CURVEFILL_SMOOTH, OnParamChanged)
    ON_CONTROL(BN_CLICKED, IDC_CURVEFILL_AUTOROTATE, OnParamChanged)
    ON_CONTROL(EN_CHANGE, IDC_CURVEFILL_DENSITY, OnDensityEdited)
    ON_CONTROL(EN_KILLFOCUS, IDC_CURVEFILL_DENSITY, OnKillFocusDensity)
    ON_NOTIFY(UDN_DELTAPOS, IDC_CURVEFILL_DENSITY_SPIN, OnDeltaPosDensity)
    ON_CONTROL(BN_CLICKED, IDC_CURVEFILL_REFRESH, OnRefresh)
    ON_CONTROL(BN_CLICKED, IDC_CURVEFILL_REGION, OnSelectDomain)
    ON_CONTROL(BN_CLICKED, IDC_CURVEFILL_UNIT, OnSelectUnit)
END_MESSAGE_MAP()

CCurveFillDlg::CCurveFillDlg(CWnd* pParent) : CRollDialog(kIdCurveFillPanel, pParent)
{
    // The template has to be registered before the window is created from its id.
    RegisterCurveFillTemplate();
}

// Only the prepared unit and the result are deleted; the two picks are the drawing's objects.
CCurveFillDlg::~CCurveFillDlg()
{
    delete m_pResult;
    delete m_pPreparedUnit;
}

void CCurveFillDlg::DoDataExchange(CDataExchange* pDX)
{
    CRollDialog::DoDataExchange(pDX);
    // The check boxes first: writing the density makes the edit box report a change, and the
    // handler then reads the boxes, which must already show the members.
    DDX_Check(pDX, IDC_CURVEFILL_SIMPLEJOINT, m_bSimpleJoint);
    DDX_Check(pDX, IDC_CURVEFILL_SMOOTH, m_bSmooth);
    DDX_Check(pDX, IDC_CURVEFILL_AUTOROTATE, m_bAutoRotate);
    DDX_Check(pDX, IDC_CURVEFILL_REFRESH, m_bRefresh);
    DDX_Text(pDX, IDC_CURVEFILL_DENSITY, m_nDensity);
    // The number is already in m_nDensity when this check rejects it, which is why OnParamChanged
    // tests the range again.
    DDV_MinMaxUInt(pDX, m_nDensity, kMinStripeDensity, kMaxStripeDensity);
}

BOOL CCurveFillDlg::OnInitDialog()
{
    // The base's initialisation writes the density box, and its change notice must not reach
    // OnParamChanged.
    ++m_nQuiet;
    CRollDialog::OnInitDialog();
    --m_nQuiet;
    for (int nID : {IDC_CURVEFILL_PREVIEW, IDC_CURVEFILL_WIDEEDGE, IDC_CURVEFILL_NARROWEDGE, IDC_CURVEFILL_SETUP}) {
        if (CWnd* pItem = GetDlgItem(nID))
            pItem->ShowWindow(SW_HIDE);
    }
    m_bDirty = FALSE;
    // OnPreview flips this flag, so setting it to 1 here makes the panel start folded in.
    m_bExpanded = 1;
    OnPreview();
    return TRUE;
}

BOOL CCurveFillDlg::ReadControls()
{
    return UpdateData(TRUE);
}

// m_nQuiet is a counter and not a flag, so nested writes stay quiet until the outermost one ends.
void CCurveFillDlg::WriteControls()
{
    ++m_nQuiet;
    UpdateData(FALSE);
    --m_nQuiet;
}

BOOL CCurveFillDlg::IsInDrawing(const CGItem* pItem) const
{
    return IsItemInDrawing(m_pView != nullptr ? m_pView->GetCurrentDrawing() : nullptr, pItem);
}

void CCurveFillDlg::DropPreparedUnit()
{
    delete m_pPreparedUnit;
    m_pPreparedUnit = nullptr;
}

// m_pResult is left alone: OnOK relies on a result without a region to tell the user that the
// region has gone.
void CCurveFillDlg::ForgetDeadPicks()
{
    if (m_pDomain != nullptr && !IsInDrawing(m_pDomain))
        m_pDomain = nullptr;
    if (m_pUnit != nullptr && !IsInDrawing(m_pUnit)) {
        m_pUnit = nullptr;
        DropPreparedUnit();
    }
}

// The picks are only let go, while the stripe and the result are deleted.
void CCurveFillDlg::ForgetPicks()
{
    DropPreparedUnit();
    delete m_pResult;
    m_pResult = nullptr;
    m_pUnit = nullptr;
    m_pDomain = nullptr;
}

void CCurveFillDlg::PrepareUnit()
{
    DropPreparedUnit();
    m_pPreparedUnit = MakeStripeUnit(m_pUnit, m_nDensity);
}

// The order matters: the controls supply the density for PrepareUnit, and a unit that has left the
// drawing must be forgotten before a stripe is made from it. The old result is deleted first, so
// with a pick missing m_pResult ends up null. m_bDirty is not touched here; OnRefresh and
// OnPreview clear it after the call.
void CCurveFillDlg::MakeFill()
{
    ReadControls();
    CWaitCursor wait;
    ForgetDeadPicks();
    PrepareUnit();
    delete m_pResult;
    m_pResult = nullptr;
    // Without a prepared stripe the picked unit itself is used.
    CGItem* pUnit = m_pPreparedUnit != nullptr ? m_pPreparedUnit : m_pUnit;
    if (pUnit != nullptr && m_pDomain != nullptr) {
        FillWithCurves(m_pView, pUnit, m_pDomain, &m_pResult, m_bSimpleJoint, m_bSmooth, m_bAutoRotate);
        // Remembered so that RegionMovedSinceFill can tell whether the result still fits the
        // region.
        m_rcFilledDomain = m_pDomain->GetBoundRect(FALSE);
    }
}

// The four edges are compared exactly, without tolerance: a left edge going from 10 to 10.5 counts
// as moved. Without a result or a region there is nothing to compare, and the answer is FALSE.
BOOL CCurveFillDlg::RegionMovedSinceFill()
{
    if (m_pResult == nullptr || m_pDomain == nullptr)
        return FALSE;
    const CFRect r = m_pDomain->GetBoundRect(FALSE);
    const CFRect& f = m_rcFilledDomain;
    return r.left != f.left || r.top != f.top || r.right != f.right || r.bottom != f.bottom;
}

// Writes the density box alone and leaves the check boxes as the user set them.
void CCurveFillDlg::RestoreDensity(UINT nDensity)
{
    m_nDensity = nDensity;
    ++m_nQuiet;
    SetDlgItemInt(IDC_CURVEFILL_DENSITY, nDensity, FALSE);
    --m_nQuiet;
}

void CCurveFillDlg::OnDensityEdited()
{
    // The panel's own writes into the box are not the user's edits.
    if (m_nQuiet == 0)
        OnParamChanged();
}

void CCurveFillDlg::OnParamChanged()
{
    // Kept before ReadControls overwrites the member; it is the value to compare with and to fall
    // back on.
    const UINT nOld = m_nDensity;
    ReadControls();
    if (m_nDensity != nOld) {
        // 0 and anything past the range (reported by the data check) give the old value back.
        if (m_nDensity < kMinStripeDensity || m_nDensity > kMaxStripeDensity) {
            // Nothing is filled or marked dirty for a rejected number.
            RestoreDensity(nOld);
            return;
        }
        if (m_bRefresh) {
            // Putting the old value back lets OnKillFocusDensity see the change again. With the
            // box going from 1 to 5, the member returns to 1, OnKillFocusDensity reads 5 and calls
            // OnParamChanged, which now finds 5 on both sides, skips this branch and makes the
            // fill. Without this line the second comparison would find no change and no fill would
            // follow.
            m_nDensity = nOld;
            OnKillFocusDensity();
            return;
        }
    }
    if (!m_bRefresh) {
        // With a pick missing nothing can be filled, so nothing is pending either.
        m_bDirty = HasPicks();
        return;
    }
    if (HasPicks()) {
        MakeFill();
        PaintPreview();
    }
}

// Leaving the box without a changed number does nothing, so a mere change of focus costs no fill.
void CCurveFillDlg::OnKillFocusDensity()
{
    const UINT nOld = m_nDensity;
    ReadControls();
    if (m_nDensity != nOld)
        OnParamChanged();
}

// Subtracting the proposed step turns the direction round: at density 5 the up arrow's -1 gives 6.
// The signed wide type keeps a step below zero from wrapping to a huge UINT.
void CCurveFillDlg::OnDeltaPosDensity(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The control keeps its default range, upside down: its up arrow proposes -1.
    const long long nNew = static_cast<long long>(m_nDensity) - reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
    // A step out of the range is dropped whole; the density stays as it is.
    if (nNew >= kMinStripeDensity && nNew <= kMaxStripeDensity) {
        m_nDensity = static_cast<UINT>(nNew);
        // Written first, because OnParamChanged reads the box and would otherwise bring the old
        // number back.
        WriteControls();
        OnParamChanged();
    }
    *pResult = 0;
}

void CCurveFillDlg::OnRefresh()
{
    ReadControls();
    // Ticking the box catches up on changes made while it was off; unticking it only stores the
    // new state.
    if (m_bRefresh && m_bDirty) {
        MakeFill();
        PaintPreview();
        m_bDirty = FALSE;
    }
}

BOOL CCurveFillDlg::PickPathItem(CGItem** ppItem)
{
    ASSERT(m_pView != nullptr);
    // ASSERT does nothing in a release build, so the null view is handled here as well.
    if (m_pView == nullptr)
        return FALSE;
    return m_pView->PickItem(ppItem, TRUE, TRUE);
}

void CCurveFillDlg::OnSelectUnit()
{
    CGItem* pPicked = nullptr;
    if (!PickPathItem(&pPicked) || pPicked == nullptr)
        return;
    // Checked after the pick has returned, so that m_bDirty below counts only a region that is
    // still in the drawing.
    ForgetDeadPicks();
    m_pUnit = pPicked;
    m_bDirty = m_pDomain != nullptr;
    DropPreparedUnit();
    // A new unit starts again with density 1 and the simple joint, whatever was set for the
    // previous one.
    m_nDensity = 1;
    m_bSimpleJoint = TRUE;
    WriteControls();
    OnParamChanged();
}

void CCurveFillDlg::OnSelectDomain()
{
    CGItem* pPicked = nullptr;
    if (!PickPathItem(&pPicked) || pPicked == nullptr)
        return;
    ForgetDeadPicks();
    m_pDomain = pPicked;
    const CFRect bounds = pPicked->GetBoundRect(FALSE);
    // The longer side decides the scale. A region of 200 by 100 in a preview 209 pixels wide gives
    // (209 - 9) / 200, one pixel to a document unit.
    const double dSide = bounds.Height() < bounds.Width() ? bounds.Width() : bounds.Height();
    const int nWidth = PreviewRect().Width();
    // A region without extent keeps the scale it had.
    if (dSide > 0)
        m_dPreviewZoom = (nWidth - kPreviewMargin) / dSide;
    m_ptPreviewCentre = pPicked->GetCenter(FALSE);
    m_bDirty = m_pUnit != nullptr;
    // A new region starts without rotation and smoothing; density and joint, which OnSelectUnit
    // resets, are kept.
    m_bAutoRotate = FALSE;
    m_bSmooth = FALSE;
    WriteControls();
    OnParamChanged();
}

void CCurveFillDlg::CheckPickedItems(BYTE nFlags)
{
    if (m_pDomain != nullptr && (nFlags & kCurveFillPickedRegion) && !IsInDrawing(m_pDomain))
        m_pDomain = nullptr;
    if (m_pUnit != nullptr && (nFlags & kCurveFillPickedUnit) && !IsInDrawing(m_pUnit)) {
        m_pUnit = nullptr;
        DropPreparedUnit();
    }
    // Called even when both picks are still there, since the flagged object may have changed in
    // place. If a pick was forgotten, HasPicks is FALSE and the earlier result stays as it was.
    if (nFlags != 0)
        OnParamChanged();
}

void CCurveFillDlg::FitWidthTo(int nEdgeID)
{
    CWnd* pEdge = GetDlgItem(nEdgeID);
    if (pEdge == nullptr)
        return;
    CRect rcPanel, rcEdge;
    GetWindowRect(&rcPanel);
    pEdge->GetWindowRect(&rcEdge);
    // Both edges are screen coordinates, so their difference is the width: a panel starting at 100
    // and a marker ending at 400 give 300. SWP_NOMOVE makes the two zeros irrelevant.
    SetWindowPos(nullptr, 0, 0, rcEdge.right - rcPanel.left, rcPanel.Height(), SWP_NOMOVE | SWP_NOZORDER);
}

void CCurveFillDlg::OnPreview()
{
    // The flag is flipped before anything else, so a caller that needs a certain outcome sets the
    // opposite state first.
    m_bExpanded = !m_bExpanded;
    if (m_bExpanded) {
        FitWidthTo(IDC_CURVEFILL_WIDEEDGE);
        // Changes gathered while the preview was folded in are filled now, before it is painted.
        if (m_bDirty)
            MakeFill();
        PaintPreview();
        m_bDirty = FALSE;
    } else {
        FitWidthTo(IDC_CURVEFILL_NARROWEDGE);
    }
    if (CWnd* pBar = GetDlgItem(IDC_CURVEFILL_PREVIEWBAR)) {
        // The bar's triangle points according to m_bExpanded and has to be drawn again.
        pBar->Invalidate(TRUE);
        pBar->UpdateWindow();
    }
}

void CCurveFillDlg::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // The base goes first, so that IsRolledUp below tells the state after the click.
    CRollDialog::OnNcLButtonDown(nHitTest, point);
    // After a click on the close box the window may be gone, and nothing below may touch it.
    if (nHitTest == HTCLOSE || GetSafeHwnd() == nullptr)
        return;
    if (IsRolledUp()) {
        // Folded in while rolled up; remembered so that unrolling folds it out again.
        if (m_bExpanded) {
            // OnPreview folds the panel in and clears the flag; the next line sets it again
            // although the panel is now narrow.
            OnPreview();
            m_bExpanded = 1;
        }
    } else if (m_bExpanded) {
        // Cleared so that OnPreview turns it back to 1, widens the panel and paints the preview.
        // This is how a panel that was folded in while rolled up opens again.
        m_bExpanded = !m_bExpanded;
        OnPreview();
    }
}

CRect CCurveFillDlg::PreviewRect() const
{
    return ChildRectIn(*this, IDC_CURVEFILL_PREVIEW);
}

// Undoes the preview's mapping, with y turned round because client y grows downwards. At zoom 2
// and centre (100, 50), a point 20 pixels right of and 10 above the middle gives (110, 55).
CFPoint CCurveFillDlg::PreviewToDoc(CPoint point) const
{
    const CPoint centre = PreviewRect().CenterPoint();
    const double lx = point.x - centre.x;
    const double ly = centre.y - point.y;
    return CFPoint(lx / m_dPreviewZoom + m_ptPreviewCentre.x, ly / m_dPreviewZoom + m_ptPreviewCentre.y);
}

void CCurveFillDlg::OnPaint()
{
    CRollDialog::OnPaint();
    // Painted after the base, so that the preview lies on top of what the base has drawn.
    PaintPreview();
}

void CCurveFillDlg::PaintPreview()
{
    if (GetSafeHwnd() == nullptr || !m_bExpanded)
        return;
    ForgetDeadPicks();
    if (m_pResult == nullptr || m_pDomain == nullptr)
        return;
    const CRect rc = PreviewRect();
    CClientDC dc(this);
    CBrush background(kPreviewBackground);
    dc.FillRect(&rc, &background);
    // With the unit gone the area is left as plain background.
    if (m_pUnit == nullptr || m_pView == nullptr)
        return;
    // Clipped while the DC still maps one unit to one pixel, because the rectangle is taken in
    // logical coordinates.
    dc.IntersectClipRect(&rc);
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowOrg(0, 0);
    dc.SetWindowExt(kPreviewExtent, kPreviewExtent);
    // The negative height turns y upwards. In MM_ISOTROPIC the window extent has to be set before
    // the viewport extent.
    dc.SetViewportExt(kPreviewExtent, -kPreviewExtent);
    dc.SetViewportOrg(rc.CenterPoint());
    // The items draw through the view's mapping: it shows the preview's scale and centre
    // while they draw.
    CViewZoom& zoom = m_pView->GetViewZoom();
    // The view goes on using this object for its own drawing, so the copy must be put back on
    // every way out once the values are changed.
    const CViewZoom saved = zoom;
    zoom.m_dZoom = m_dPreviewZoom;
    zoom.m_ptDocOrigin = m_ptPreviewCentre;
    // The region is drawn first, so that the fill lies above it.
    m_pDomain->Draw(&dc, m_pView);
    m_pResult->Draw(&dc, m_pView);
    zoom = saved;
}

// Asks for the mouse position itself, because key messages bring it here as well as mouse
// messages. A negative GetKeyState means that Shift is down, and the cursor then shows what a left
// click would do.
BOOL CCurveFillDlg::SetPreviewCursor()
{
    if (GetSafeHwnd() == nullptr || !m_bExpanded)
        return FALSE;
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    if (!PreviewRect().PtInRect(point))
        return FALSE;
    const UINT nCursor = (GetKeyState(VK_SHIFT) < 0) ? kCursorZoomOut : kCursorZoomIn;
    if (CWinApp* pApp = AfxGetApp())
        SetCursor(pApp->LoadCursor(nCursor));
    return TRUE;
}

BOOL CCurveFillDlg::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (SetPreviewCursor())
        return TRUE;
    return CRollDialog::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CCurveFillDlg::PreTranslateMessage(MSG* pMsg)
{
    // Shift pressed or released over the preview changes the zoom cursor at once.
    if (pMsg != nullptr && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP))
        SetPreviewCursor();
    return CRollDialog::PreTranslateMessage(pMsg);
}

void CCurveFillDlg::ZoomPreview(CPoint point, double dFactor)
{
    if (!m_bExpanded || !PreviewRect().PtInRect(point))
        return;
    // The new centre is worked out with the old zoom, so this must come before the scaling. At
    // zoom 1, a click 40 pixels right of a centre at x 100 moves the centre to 140, and the zoom
    // then becomes 2.
    m_ptPreviewCentre = PreviewToDoc(point);
    m_dPreviewZoom *= dFactor;
    PaintPreview();
}

void CCurveFillDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A left click doubles the scale, and with Shift it halves it, as a right click does.
    ZoomPreview(point, (nFlags & MK_SHIFT) ? 1.0 / kPreviewZoomStep : kPreviewZoomStep);
    CRollDialog::OnLButtonDown(nFlags, point);
}

void CCurveFillDlg::OnRButtonDown(UINT nFlags, CPoint point)
{
    ZoomPreview(point, 1.0 / kPreviewZoomStep);
    CRollDialog::OnRButtonDown(nFlags, point);
}

void CCurveFillDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (nIDCtl != IDC_CURVEFILL_PREVIEWBAR || lpDrawItemStruct == nullptr) {
        CRollDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (pDC == nullptr)
        return;
    const CRect rc(lpDrawItemStruct->rcItem);
    CBrush face(GetSysColor(COLOR_BTNFACE));
    pDC->FillRect(&rc, &face);
    // The bar's raised edge: light above and left, dark below and right.
    pDC->Draw3dRect(&rc, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));

    // Serves as the triangle's length and as half of its base: a bar 40 wide gives 20, so the base
    // reaches 20 above and below the middle.
    const int w = rc.Width() - 2 * kBarInset;
    const int yMid = rc.Height() / 2;
    // Folded out, the tip points left, the way the panel will close; folded in, it points right.
    const int xTip = m_bExpanded ? rc.left + kBarInset : rc.right - kBarInset;
    const int xBase = m_bExpanded ? rc.right - kBarInset : rc.left + kBarInset;
    const POINT triangle[] = {{xTip, yMid}, {xBase, yMid - w}, {xBase, yMid + w}};
    CGdiObject* pOldBrush = pDC->SelectStockObject(BLACK_BRUSH);
    CGdiObject* pOldPen = pDC->SelectStockObject(BLACK_PEN);
    pDC->Polygon(triangle, 3);
    // The DC belongs to the caller, so its own pen and brush are selected again before returning.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);

    // The two characters of the bar's caption, at its top and its bottom.
    const CRect rcText(rc.left, rc.top + w, rc.right, rc.bottom - w);
    pDC->SetBkMode(TRANSPARENT);
    // The same character is given for both languages, so the caption does not depend on the
    // language.
    const CString strTop = platform::ui::TemplateText(kBarTopChar, kBarTopChar);
    const CString strBottom = platform::ui::TemplateText(kBarBottomChar, kBarBottomChar);
    const CSize sizeTop = pDC->GetTextExtent(strTop);
    const CSize sizeBottom = pDC->GetTextExtent(strBottom);
    pDC->TextOut(rcText.left + (rcText.Width() - sizeTop.cx) / 2, rcText.top, strTop);
    pDC->TextOut(rcText.left + (rcText.Width() - sizeBottom.cx) / 2, rcText.bottom - sizeBottom.cy, strBottom);
}

void CCurveFillDlg::OnOK()
{
    // Moves of the region reach the panel only here (the drawing tells it of every other
    // change): a region that moved since the fill was made is filled again where it stands.
    ForgetDeadPicks();
    if (m_bDirty || RegionMovedSinceFill())
        MakeFill();
    // Looked up once more, so that the choice between message and insertion rests on the drawing
    // as it is after the fill.
    ForgetDeadPicks();
    if (m_pResult != nullptr) {
        if (m_pDomain == nullptr)
            AfxMessageBox(platform::ui::TemplateText(kCurveFillRegionGoneText, kCurveFillRegionGoneChinese), MB_OK);
        else
            InsertResult();
    }
    CRollDialog::OnOK();
}

void CCurveFillDlg::InsertResult()
{
    CLayer* pLayer = m_pDomain->GetLayer();
    COrvantaDoc* pDoc = m_pView != nullptr ? m_pView->GetDrawingDocument() : nullptr;
    if (pLayer == nullptr)
        return;
    // Once inserted, the item belongs to the layer. m_pResult must then point to a copy, or the
    // next MakeFill or the destructor would delete an object that is in the drawing.
    CGItem* pResult = m_pResult;
    pLayer->m_Graphes.InsertItemAfter(pResult, pLayer->m_Graphes.GetItemNode(m_pDomain));
    auto* pRecord = new CUndoCreateParam;
    pRecord->m_nKind = UNDO_CURVEFILL;
    pRecord->m_AffectedList.AddTail(pResult);
    if (pDoc != nullptr) {
        pDoc->GetUndoManager().AddUndo(pRecord);
        pDoc->SetModifiedFlag();
    } else {
        // Without a document there is no undo manager to take the record, so it is deleted here.
        delete pRecord;
    }
    m_pView->InvalidateItemInEveryView(pResult);
    // The preview goes on showing the fill, and another Apply inserts another copy.
    m_pResult = pResult->Clone(1);
}

// Dropping the picks and the result before the base runs means that nothing of this session is
// left to apply later.
void CCurveFillDlg::OnCancel()
{
    ForgetPicks();
    CRollDialog::OnCancel();
}

void CCurveFillDlg::OnClose()
{
    ForgetPicks();
    CRollDialog::OnClose();
}
