// CCurveFillDlg: the Fill with Curves panel. The designer picks a unit (a few strokes, in one
// colour or several) and a ring-shaped region of two outlines, sets the density, the joint and
// smoothing options and automatic rotation, watches the result in a preview that folds out of
// the panel's right side (clicks zoom it) and applies: the result goes into the drawing just
// above the region as one undo step.
//
// The picked objects belong to the drawing and may leave it (undo, redo, deletion) while the
// panel keeps them; they are looked up in the view's drawing before every fill, paint and
// Apply, and forgotten when gone. The stripe unit and the last result belong to the panel.
// Nothing is kept in the profile: every view starts with the initial values.
#pragma once

#include "Dudoviza/panels/rolldialog.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "platform/core/types.h"

class CDC;
class CDrawingView;
class CGItem;

constexpr UINT kIdCurveFillPanel = 220;
constexpr int IDC_CURVEFILL_UNIT = 1464;
constexpr int IDC_CURVEFILL_DENSITY = 1440;
constexpr int IDC_CURVEFILL_DENSITY_SPIN = 1136;
constexpr int IDC_CURVEFILL_SIMPLEJOINT = 1452;
constexpr int IDC_CURVEFILL_SMOOTH = 1448;
constexpr int IDC_CURVEFILL_AUTOROTATE = 1484;
constexpr int IDC_CURVEFILL_REGION = 1466;
constexpr int IDC_CURVEFILL_PREVIEWBAR = 1450;
constexpr int IDC_CURVEFILL_PREVIEW = 1444;
constexpr int IDC_CURVEFILL_REFRESH = 1468;
// Hidden: their right edges give the panel's width with the preview folded out and in.
constexpr int IDC_CURVEFILL_WIDEEDGE = 1155;
constexpr int IDC_CURVEFILL_NARROWEDGE = 1157;
// Hidden, with no handler.
constexpr int IDC_CURVEFILL_SETUP = 1472;

// The bits of CheckPickedItems: which picked object a change of the drawing concerns.
constexpr BYTE kCurveFillPickedRegion = 1;
constexpr BYTE kCurveFillPickedUnit = 2;

// Shown when Apply finds that the picked region has left the drawing.
extern const char kCurveFillRegionGoneText[];

class CCurveFillDlg : public CRollDialog {
public:
    explicit CCurveFillDlg(CWnd* pParent = nullptr);
    ~CCurveFillDlg() override;
    CCurveFillDlg(const CCurveFillDlg&) = delete;
    CCurveFillDlg& operator=(const CCurveFillDlg&) = delete;

    // Reads the controls and computes m_pResult from the prepared unit and the region.
    void MakeFill();
    // Replaces m_pPreparedUnit from m_pUnit and m_nDensity (the stripe of curvefillunit.h).
    void PrepareUnit();
    // After a change of the drawing: a flagged pick that has left the drawing is forgotten,
    // then, with any bit set, the panel follows the change as an option change does.
    void CheckPickedItems(BYTE nFlags);
    // The document point shown at a point of the preview area (panel client coordinates).
    CFPoint PreviewToDoc(CPoint point) const;
    // The preview area in the panel's client coordinates.
    CRect PreviewRect() const;
    // A pick that has left the view's drawing is forgotten (the unit with its stripe).
    void ForgetDeadPicks();

    void OnPreview();
    void OnParamChanged();
    // The density box changed: the user's edit, not the panel's own write.
    void OnDensityEdited();
    void OnKillFocusDensity();
    void OnDeltaPosDensity(NMHDR* pNMHDR, LRESULT* pResult);
    void OnRefresh();
    void OnSelectDomain();
    void OnSelectUnit();

    CGItem* m_pDomain = nullptr;
    CGItem* m_pUnit = nullptr;
    CDrawingView* m_pView = nullptr;
    UINT m_nDensity = 1;
    BOOL m_bSimpleJoint = TRUE;
    BOOL m_bSmooth = FALSE;
    BOOL m_bRefresh = FALSE;
    BOOL m_bAutoRotate = FALSE;
    BOOL m_bDirty = FALSE;
    BYTE m_bExpanded = 0;
    CGItem* m_pPreparedUnit = nullptr;
    CFPoint m_ptPreviewCentre;
    double m_dPreviewZoom = 1.0;
    CGItem* m_pResult = nullptr;
    // The region's bounds when m_pResult was made.
    CFRect m_rcFilledDomain;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    // Apply.
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;
    void OnPaint() override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    DECLARE_MESSAGE_MAP()

public:
    void OnNcLButtonDown(UINT nHitTest, CPoint point) override;

private:
    // The panel's own writes into the controls are not the user's changes.
    BOOL ReadControls();
    void WriteControls();
    // A pick is live while a layer of the view's drawing holds it.
    BOOL IsInDrawing(const CGItem* pItem) const;
    // The result into the region's layer right after the region, with its creation record;
    // the panel keeps a copy.
    void InsertResult();
    void ForgetPicks();
    void DropPreparedUnit();
    // Lets the user click an object with a path; FALSE when the user gave up.
    BOOL PickPathItem(CGItem** ppItem);
    // The region and the result drawn into the preview area, when folded out.
    void PaintPreview();
    // The zoom cursors while the mouse rests over the preview; FALSE elsewhere.
    BOOL SetPreviewCursor();
    // The panel made as wide as to the right edge of the hidden static.
    void FitWidthTo(int nEdgeID);
    // The preview zoomed by the factor about the clicked point.
    void ZoomPreview(CPoint point, double dFactor);
    // The density put back into the member and the edit box.
    void RestoreDensity(UINT nDensity);
    BOOL HasPicks() const { return m_pDomain != nullptr && m_pUnit != nullptr; }
    // TRUE when the region's bounds are no longer those the result was made for.
    BOOL RegionMovedSinceFill();

    int m_nQuiet = 0;
};
