// CCurveReliefDlg: the Relief with Curves panel. The user picks the shade (an object that is
// not selected), with the relief outlines selected; sets the height, the direction and the two
// slopes; watches the relieved shade in the preview half of the panel; and applies it: the
// result takes the place of the selected outlines and of the shade object, as one undo step.
// The panel keeps its settings in the profile (section "CCurveReliefDlg").
//
// States: no shade (Apply disabled) -> shade picked and split at the outlines -> result made
// (Apply enabled). A refresh relieves a fresh copy of the split shade only after a change.
// The shade object is a drawing item the panel does not own: the user may delete it while the
// panel is open, so it is looked for in the drawing before each use and forgotten when gone.
//
// Code by component: curvereliefdlg.cpp (the window, settings, picking, refresh and Apply),
// curvereliefpreview.cpp (the preview half), curvereliefdlg_resources.cpp (the template and the
// button pictures).
#pragma once

#include "Dudoviza/document/inifileio.h"
#include "Dudoviza/document/pickimages.h"
#include "Dudoviza/panels/rolldialog.h"
#include "Dudoviza/generators/curverelief.h"
#include "Dudoviza/geometry/fpoint.h"
#include "platform/gdi/gdidefs.h"

class CAllLayer;
class CDataExchange;
class CDrawingView;
class CGItem;

constexpr unsigned kIdCurveReliefPanel = 154;
constexpr int IDC_RELIEF_APPLY = IDOK;
constexpr int IDC_RELIEF_SHADE = 1300;
constexpr int IDC_RELIEF_HEIGHT = 1056;
constexpr int IDC_RELIEF_HEIGHT_SPIN = 1143;
constexpr int IDC_RELIEF_UNIT = 1308;
constexpr int IDC_RELIEF_EXPAND = 1624;
constexpr int IDC_RELIEF_DEFAULT = 1036;
constexpr int IDC_RELIEF_CUSTOM = 1546;
constexpr int IDC_RELIEF_CURVE = 1037;
constexpr int IDC_RELIEF_ANGLE = 1344;
constexpr int IDC_RELIEF_UPWARD = 1622;
constexpr int IDC_RELIEF_SLOPE1 = 1442;
constexpr int IDC_RELIEF_SLOPE2 = 1446;
constexpr int IDC_RELIEF_PREVIEW = 1621;
constexpr int IDC_RELIEF_REFRESH = 1623;

// The Shade button shows the path pick button's pictures: a shade is there, or none.
constexpr UINT kIdBitmapShade = kIdBitmapPathPicked;
constexpr UINT kIdBitmapNoShade = kIdBitmapPathNotPicked;

// The settings a first opening (or a damaged profile) gives.
constexpr int kReliefDefaultUnitIndex = 1;
constexpr double kReliefDefaultHeight = 4.5;
constexpr double kReliefDefaultDirection = 45.0;
constexpr int kReliefDefaultSlope = 75;
// The arrows step the height by this much within (0, kReliefSpinMax]; a step to nothing or
// below gives the smallest height.
constexpr double kReliefSpinStep = 0.1;
constexpr double kReliefSpinMax = 200.0;
constexpr double kReliefSpinSmallest = 0.001;
// A typed height is kept within these; a negative one becomes the smallest typed height.
constexpr double kReliefHeightMax = 20000.0;
constexpr double kReliefHeightNegative = 0.01;
constexpr int kReliefUnitCount = 6;

// The height arithmetic of the panel's controls, in the unit the list shows.
double StepReliefHeight(double dHeight, int nDelta);
double ClampTypedReliefHeight(double dHeight);

class CCurveReliefDlg : public CRollDialog, public CInifileIO, public CCurveReliefOwner {
public:
    explicit CCurveReliefDlg(CWnd* pParent = nullptr);
    ~CCurveReliefDlg() override;
    CCurveReliefDlg(const CCurveReliefDlg&) = delete;
    CCurveReliefDlg& operator=(const CCurveReliefDlg&) = delete;

    // Stores the view and makes the modeless window of the panel's template.
    BOOL Create(CDrawingView* pView);
    using CRollDialog::Create;
    // The Shade button's picture and the Apply button follow the shade and the result.
    void UpdateControls();
    // The height in points.
    double GetHeight() const;

    // CCurveReliefOwner: the settings as the controls show them.
    BOOL GetReliefParams(CCurveReliefParams& params) const override;
    // CInifileIO: the six settings in their order; reading stops at the first key missing.
    BOOL WriteToIni() override;
    BOOL ReadFromIni() override;

    // The buttons and fields.
    void OnShade();
    void OnHeightSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnHeightChange();
    void OnHeightKillFocus();
    void OnUpward();
    void OnRadioDefault();
    void OnRadioCustom();
    void OnRadioCurve();
    void OnUnitChange();
    void OnRefreshCheck();
    void OnExpand();
    void OnNcLButtonDown(UINT nHitTest, CPoint point) override;

    CDrawingView* m_pView = nullptr;
    CCurveRelief* m_pRelief = nullptr;
    CFPoint m_ptPreviewCenter;
    double m_dPreviewScale = 1.0;
    CGItem* m_pShadeItem = nullptr;
    CGItem* m_pShadeGroup = nullptr;
    int m_nShadeCount = 0;
    CGItem* m_pResultGroup = nullptr;
    HBITMAP m_hbmShade = nullptr;
    HBITMAP m_hbmNoShade = nullptr;
    int m_nLastUnitIndex = kReliefDefaultUnitIndex;
    BOOL m_bRadioSystem = TRUE;
    int m_iSliderPos1 = kReliefDefaultSlope;
    int m_iSliderPos2 = kReliefDefaultSlope;
    BOOL m_bExpand = FALSE;
    BOOL m_bExpanded = FALSE;
    BOOL m_bModified = FALSE;
    BOOL m_bAutoRefresh = FALSE;
    double m_dHeight = kReliefDefaultHeight;
    double m_fDirection = kReliefDefaultDirection;
    BOOL m_bUpward = FALSE;
    // Custom-curve mode, as radio 1037 shows it while the window exists.
    BOOL m_bCustomCurve = FALSE;

    // The settings from the profile, or all six defaults.
    void ReadSettings();
    void PrepareRelief();
    void RefreshRelief();
    void DrawPreview();
    void ResizePanel();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Apply.
    void OnOK() override;
    void OnCancel() override;
    void OnPaint() override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    DECLARE_MESSAGE_MAP()

private:
    // A parameter changed: the result is refreshed now when "Refresh" is on.
    void ParameterChanged();
    void ResizeTo(BOOL bExpand);
    void SetRadio(int nID, BOOL bRadioSystem, BOOL bEnableAngle);
    void ShowShadeButton();
    // The shade object, when it is still in the drawing; forgotten otherwise.
    CGItem* LiveShadeItem();
    // The result, unwrapped, in place of the selection and of the shade object: one record.
    void ReplaceSelection(CAllLayer* pDrawing);
    // Preview geometry: the control's rectangle in the panel's client coordinates.
    BOOL GetPreviewRect(CRect& rc) const;
    CFPoint PreviewToDoc(const CRect& rcPreview, CPoint point) const;
    void ZoomPreview(CPoint point, double dFactor);
    int SliderPos(int nID, int nHeld) const;
};

// The panel's template and button pictures; registered on first use.
void RegisterCurveReliefResources();
