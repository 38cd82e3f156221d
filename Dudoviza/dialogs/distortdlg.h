// CDistortDlg: the Filter panel. The designer selects line work, picks one of five fixed
// mappings of the plane (horizontal, vertical, divergent, hyperbolic, trigonometric), a
// coefficient and a grid density, watches a square grid beside its deformed image, optionally
// inserts nodes first, and applies: the selection is replaced by one group of deformed paths,
// as one undo step, and Keep grid adds the deformed grid as well.
//
// The mathematics are members that need no window: the point mappings, the carrying of a path
// through them, node insertion, and the three procedures that scale the selection into the
// domain of a mapping and back. They read m_nFilter, m_dCoef, m_bKeepLine and m_rcSelection.
// Nothing is kept in the profile: the settings live as long as the view's panel object.
#pragma once

#include "Dudoviza/panels/rolldialog.h"
#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/fvector.h"
#include "platform/core/types.h"

class CDrawingView;
class CGItem;
class CGroupItem;
class CPolyLine;
class CPolyLineArray;

constexpr UINT kIdFilterPanel = 227;
constexpr int IDC_FILTER_GRIDPREVIEW = 1163;
constexpr int IDC_FILTER_RESULTPREVIEW = 1164;
constexpr int IDC_FILTER_DENSITY = 1165;
constexpr int IDC_FILTER_DENSITY_SPIN = 1166;
constexpr int IDC_FILTER_KIND = 1167;
constexpr int IDC_FILTER_KEEPLINE = 1168;
constexpr int IDC_FILTER_DIVIDEOBJ = 1169;
constexpr int IDC_FILTER_NODECOUNT = 1173;
constexpr int IDC_FILTER_KEEPGRID = 1174;
constexpr int IDC_FILTER_COEF = 1177;
constexpr int IDC_FILTER_COEF_SPIN = 1180;
constexpr int IDC_FILTER_NODECOUNT_SPIN = 1185;
constexpr int IDC_FILTER_DIVIDEGRID = 1032;
constexpr int IDC_FILTER_INSERTNODES = 1033;

// The filter kinds, the indexes of the kind list.
constexpr int kFilterHorizontal = 0;
constexpr int kFilterVertical = 1;
constexpr int kFilterDivergent = 2;
constexpr int kFilterHyperbolic = 3;
constexpr int kFilterTrigonometric = 4;
constexpr int kFilterKindCount = 5;

// The filter's own value of pi: the scalings were tuned with it.
constexpr double kFilterPi = 3.1415926535;
// The smallest coefficient the panel takes; 0 would collapse the selection to a point or
// divide by zero.
constexpr double kMinFilterCoef = 0.01;
constexpr double kMaxFilterCoef = 1.0;
constexpr int kMinFilterDensity = 2;
// The preview grid's lines each way at most: past this the grid is mapped anew at every key
// typed and the panel stops answering for minutes or more.
constexpr int kMaxFilterDensity = 1000;
constexpr int kMinNodeCount = 1;
constexpr int kMaxNodeCount = 10;
// Above this many nodes per segment the panel asks before taking the count.
constexpr int kNodeCountWarnAbove = 5;

// The panel's messages, as the user sees them.
extern const char kFilterSizeText[];
extern const char kFilterNarrowText[];
extern const char kFilterNoSelectionText[];
extern const char kFilterIllegalDensityText[];
extern const char kFilterManyNodesText[];

class CDistortDlg : public CRollDialog {
public:
    explicit CDistortDlg(CWnd* pParent = nullptr);
    ~CDistortDlg() override;
    CDistortDlg(const CDistortDlg&) = delete;
    CDistortDlg& operator=(const CDistortDlg&) = delete;

    // Stores the view and creates the panel window over it.
    BOOL Create(CDrawingView* pView);
    using CRollDialog::Create;
    BOOL DestroyWindow() override;

    // The view's call after the selection may have changed: Apply follows whether anything
    // is selected, and the selection's bounds and the preview are brought up to date.
    void UpdateApplyButton();
    // The union of the geometry bounds of the selected objects; FALSE after a message when
    // nothing is selected.
    BOOL GetSelectionBounds(CFRect* pRect);

    // The effective coefficient: 10 x m_dCoef for the axis kinds, m_dCoef for the others.
    double GetCoef() const;
    // The image of pt under the mapping of m_nFilter; any other kind maps nothing.
    CFPoint MapPoint(CFPoint pt, double k) const;
    // The derivative at t of the image of the cubic (divergent and trigonometric kinds only;
    // the zero vector for the others).
    CFVector MapTangent(const CBezierCoefs& coefs, double t) const;
    // Through the mapping in place, every Bezier refitted through four mapped samples (the
    // previews).
    void MapPathByPoints(CPolyLine* pLine, double k) const;
    // Through the mapping in place for Apply: the divergent and trigonometric kinds build
    // Beziers from the mapped tangents. Marks the bounds invalid.
    void MapPath(CPolyLine* pLine, double k) const;
    // Every line and curve becomes n + 1 pieces of equal parameter length (n at least 1).
    static void InsertNodes(CPolyLine* pLine, int n);

    // The three procedures move the paths into a new group and return it; after a message
    // they return null and the paths stay the caller's, unmoved.
    CGroupItem* FilterAxis(CPolyLineArray& paths, double dSize);
    CGroupItem* FilterComplex(CPolyLineArray& paths);
    CGroupItem* FilterSine(CPolyLineArray& paths);

    void BuildGrid();
    void UpdatePreview();
    void DrawGridPreview();
    void DrawResultPreview();

    void OnDensityChanged();
    void OnDensityKillFocus();
    void OnDensitySpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnFilterKindChanged();
    void OnCoefChanged();
    void OnCoefSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDivideObj();
    void OnDivideGrid();
    void OnInsertNodes();
    void OnNodeCountChanged();
    void OnNodeCountSpin(NMHDR* pNMHDR, LRESULT* pResult);

    CDrawingView* m_pView = nullptr;
    int m_nDensity = 10;
    BOOL m_bKeepLine = FALSE;
    BOOL m_bDivideObj = FALSE;
    BOOL m_bKeepGrid = FALSE;
    double m_dCoef = 0.45;
    int m_nNodeCount = 1;
    CGroupItem* m_pPreviewGroup = nullptr;
    CGroupItem* m_pGridGroup = nullptr;
    CFRect m_rcSelection;
    int m_nFilter = kFilterHorizontal;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPaint() override;
    DECLARE_MESSAGE_MAP()

private:
    // The members into the controls; the edits' change notices are the panel's own then.
    void WriteControls();
    // One field's text as a number, without the data exchange's messages; FALSE when the
    // text is no number.
    BOOL ReadIntField(int nID, int& value) const;
    BOOL ReadDoubleField(int nID, double& value) const;
    void AskNodeCount();
    void EnableNodeControls();
    // Moves the finished paths into the group: each one readied (lines to curves unless Keep
    // Line), mapped with k and appended.
    void MapInto(CPolyLineArray& paths, CGroupItem* pGroup, double k) const;
    CGroupItem* RunFilter(CPolyLineArray& paths);
    void ReplaceSelection(CGroupItem* pResult);
    CGItem* MakeKeptGrid(CGroupItem* pResult) const;
    void RecomputeAndDrawAll();

    // Counts the panel's own writes into its controls, whose change notices are ignored.
    int m_nQuiet = 0;
    // Set while the density's message is up and while the panel goes: the focus the field loses
    // then is no new value to check.
    BOOL m_bDensityCheckOff = FALSE;
};
