// CArrayCurveDialog: the Array around Curves panel. The user picks an item whose outline
// becomes the guide path, sets the gap between copies (millimetres), where the copies stand
// against the path, whether they turn with it and the size of the first copy to the last,
// and applies: the drawing strings copies of the selection along the path. The panel works
// on the main frame's current drawing view and stays open after Apply; its values last as
// long as its view.
#pragma once

#include "Dudoviza/panels/rolldialog.h"
#include "Dudoviza/geometry/path.h"
#include "platform/gdi/gdidefs.h"

class CDrawingView;

constexpr int IDC_ARRAYCURVE_PICK = 1130;
constexpr int IDC_ARRAYCURVE_DISTANCE = 1131;
constexpr int IDC_ARRAYCURVE_DISTANCE_SPIN = 1139;
constexpr int IDC_ARRAYCURVE_RATIO = 1326;
constexpr int IDC_ARRAYCURVE_UP = 1046;
constexpr int IDC_ARRAYCURVE_MIDDLE = 1144;
constexpr int IDC_ARRAYCURVE_DOWN = 1147;

class CArrayCurveDialog : public CRollDialog {
public:
    explicit CArrayCurveDialog(CWnd* pParent = nullptr);
    ~CArrayCurveDialog() override;
    CArrayCurveDialog(const CArrayCurveDialog&) = delete;
    CArrayCurveDialog& operator=(const CArrayCurveDialog&) = delete;

    // With a window and a current drawing view: Apply is enabled exactly while a guide path is
    // held and the drawing has a selection.
    void UpdateApplyButton();

    HBITMAP m_hbmPicked = nullptr;
    HBITMAP m_hbmNotPicked = nullptr;
    BOOL m_bRotate = TRUE;
    // The gap between neighbouring copies, millimetres.
    double m_fDistance = 0.0;
    // 0 above the path, 1 on it, 2 below it.
    int m_nPosition = 0;
    float m_fSizeRatio = 1.0f;
    CPath m_GuidePath;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Apply: never closes the panel.
    void OnOK() override;
    void OnPickPath();
    void OnDistanceSpin(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // The main frame's current drawing view; null without one.
    static CDrawingView* CurrentView();
    void ShowPickState();
};
