// CFisheyeDlg: the Fish Eyes panel. The designer picks a region object whose bounds place a
// circular lens, chooses the lens coefficient and the density of a preview grid laid over the
// lens, and Apply replaces the selected objects by one group of deformed copies, as one undo
// step. The line work may first be cut at the grid lines (Divide Obj), so that long straight
// stretches bend too, and the deformed grid may be added to the drawing (Keep Grid).
//
// The picked region object belongs to the drawing and may leave it (deleted, replaced by an
// Apply, dropped by undo) while the panel keeps it: it is looked up in the view's drawing
// before every use and forgotten when gone. The lens stays where the region last put it.
// Nothing is kept in the profile.
#pragma once

#include "Dudoviza/effects/fisheyelens.h"
#include "Dudoviza/panels/rolldialog.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"

class CDrawingView;
class CGItem;
class CGroupItem;
class CPolyLine;

constexpr UINT kIdFisheyePanel = 13008;
constexpr int IDC_FISHEYE_PREVIEW = 1164;
constexpr int IDC_FISHEYE_DENSITY = 1165;
constexpr int IDC_FISHEYE_DENSITY_SPIN = 1166;
constexpr int IDC_FISHEYE_COEF = 1177;
constexpr int IDC_FISHEYE_COEF_SPIN = 1180;
constexpr int IDC_FISHEYE_KEEPLINE = 1168;
constexpr int IDC_FISHEYE_KEEPGRID = 1174;
constexpr int IDC_FISHEYE_DIVIDE = 1169;
constexpr int IDC_FISHEYE_REGION = 1184;

// The grid has at least this many lines each way.
constexpr int kFisheyeMinDensity = 2;
// At most this many: past it the grid is mapped anew at every key typed, and Apply divides the
// paths by as many lines, for minutes or more.
constexpr int kFisheyeMaxDensity = 1000;
// The coefficient's range; the lens's k is ten times the coefficient. Below the minimum the
// lens would pull everything inside it onto its centre.
constexpr double kFisheyeMinCoef = 0.01;
constexpr double kFisheyeMaxCoef = 1.0;
constexpr double kFisheyeCoefStep = 0.01;
constexpr double kFisheyeCoefScale = 10.0;
// Apply refuses a selection whose larger side is below this.
constexpr double kFisheyeMinSelection = 1e-6;

// Message texts.
extern const char kFisheyeUnsupportedText[];
extern const char kFisheyeTooSmallText[];
extern const char kFisheyeIllegalValueText[];
extern const char kFisheyeNoRegionText[];

// Registers the panel's template (once).
void RegisterFisheyeTemplate();

class CFisheyeDlg : public CRollDialog {
public:
    explicit CFisheyeDlg(CWnd* pParent = nullptr);
    ~CFisheyeDlg() override;
    CFisheyeDlg(const CFisheyeDlg&) = delete;
    CFisheyeDlg& operator=(const CFisheyeDlg&) = delete;

    // Called by the view after a button release, a right click and Erase: with a window,
    // Apply is enabled exactly when the region object is still in the drawing and something
    // is selected.
    void UpdateApplyButton();

    // The lens's k: ten times the coefficient.
    double GetCoef() const { return kFisheyeCoefScale * m_dCoef; }
    CFPoint MapPoint(CFPoint pt, double k) const;
    void MapUnitPoint(double k, CFPoint* p) const;

    // The grid over the lens square (from the region object when it is still in the drawing),
    // then the preview.
    void BuildGrid();
    // The deformed grid: a copy of the grid carried through the lens in place.
    void UpdatePreview();
    void DrawResultPreview();

    // A path carried through the lens in place, every segment refitted through mapped samples;
    // MapPath also marks the path's bounds invalid.
    void MapPathByPoints(CPolyLine* pLine, double k);
    void MapPath(CPolyLine* pLine, double k);
    // The path cut where the segment ab crosses it (segmentcut.h).
    void CutPathBySegment(CPolyLine* pLine, CFPoint a, CFPoint b);
    // The path cut at every line of the grid, horizontal lines first.
    void DivideByGrid(CPolyLine* pLine);
    // Divide Obj, then lines to curves unless Keep Line, then the lens.
    void TransformPath(CPolyLine* pLine);
    // A new deformed object for pItem (null for null). Objects the lens cannot bend come back
    // as clones: the result never shares an object with the drawing.
    CGItem* TransformItem(CGItem* pItem);

    // The Region button.
    void OnRegion();
    // The region object when it is still in the view's drawing; forgotten (null) otherwise.
    CGItem* LiveRegionItem();

    void OnDensityChanged();
    void OnDensityKillFocus();
    void OnDensitySpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnCoefChanged();
    void OnCoefSpin(NMHDR* pNMHDR, LRESULT* pResult);

    CDrawingView* m_pView = nullptr;
    int m_nDensity = 10;
    BOOL m_bKeepLine = FALSE;
    BOOL m_bDivideObj = FALSE;
    BOOL m_bKeepGrid = FALSE;
    double m_dCoef = 0.2;
    // Owned while the window exists.
    CGroupItem* m_pPreviewGroup = nullptr;
    CGroupItem* m_pGridGroup = nullptr;
    CFPoint m_ptCenter{1.0, 1.0};
    double m_dRadius = 1.0;
    CFRect m_rcRegion;
    // Not owned; see the header comment. Its id tells it from a later object that happens to
    // get the same address.
    CGItem* m_pRegionItem = nullptr;
    int m_nRegionID = -1;

    BOOL DestroyWindow() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Apply.
    void OnOK() override;
    void OnPaint() override;
    DECLARE_MESSAGE_MAP()

private:
    CFisheyeLens Lens() const { return CFisheyeLens(m_ptCenter, m_dRadius); }
    // The union of the selected objects' geometric bounds; FALSE with nothing selected.
    BOOL GetSelectionBounds(CFRect* pRect) const;
    // Selection out, result (and grid) in, one change record.
    void ReplaceSelection(CGroupItem* pResult);
    CGItem* TransformShape(CGItem* pItem);
    CGItem* TransformGroup(CGroupItem* pGroup);
    CGItem* TransformText(CGItem* pItem);
    void EnableApply(BOOL bEnable);
    void DeletePreviews();
    // The panel's own writes into the boxes are not the user's edits.
    void WriteControls();
    // The coefficient box holds a number in range (read without prompting).
    BOOL CoefTextIsValid() const;

    int m_nQuiet = 0;
    // Set while the density's message is up and while the panel goes: the focus the field loses
    // then is no new value to check.
    BOOL m_bDensityCheckOff = FALSE;
};
