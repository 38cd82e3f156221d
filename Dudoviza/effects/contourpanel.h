// CContourDlg: the Contour panel. Apply draws, around every figure of every selected item,
// the chosen number of outlines at one, two, ... times the offset on the chosen side, and adds
// them to the current layer as one new item (a group when there are several) with one undo
// step; the selected items stay as they are. Nothing is kept between program runs.
#pragma once

#include "Dudoviza/panels/rolldialog.h"
#include "Dudoviza/effects/contoursegs.h"
#include "platform/core/types.h"

class CDrawingView;
class CAllLayer;
class CGItem;

constexpr unsigned kIdContourPanel = 151;
constexpr int IDC_CONTOUR_RIGHT = 1064;
constexpr int IDC_CONTOUR_LEFT = 1548;
constexpr int IDC_CONTOUR_OFFSET = 1223;
constexpr int IDC_CONTOUR_OFFSET_SPIN = 1224;
constexpr int IDC_CONTOUR_STEPS = 1225;
constexpr int IDC_CONTOUR_STEPS_SPIN = 1124;

// The offsets the panel accepts, in millimetres.
constexpr double kContourOffsetMin = 1e-07;
constexpr double kContourOffsetMax = 9999999999.0;

class CContourDlg : public CRollDialog {
public:
    explicit CContourDlg(CWnd* pParent = nullptr);
    ~CContourDlg() override;
    CContourDlg(const CContourDlg&) = delete;
    CContourDlg& operator=(const CContourDlg&) = delete;

    // Apply is enabled exactly when the active view's drawing has a selection; nothing
    // happens without a window, an active view or its drawing.
    void UpdatePanel();

    CDrawingView* m_pView = nullptr;
    int m_nMode = kContourRight;
    int m_nSteps = 5;
    double m_dOffset = 10.0;

    void OnRight();
    void OnLeft();
    void OnDeltaposSteps(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDeltaposOffset(NMHDR* pNMHDR, LRESULT* pResult);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Apply.
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    // The outlines of the selection's figures at the offset d in points: one outline, a group
    // of them, or null when none could be made.
    CGItem* MakeOutlines(CAllLayer* pDrawing, double d) const;
    // The result into the current layer with one creation step, and drawn.
    void AddResult(CAllLayer* pDrawing, CGItem* pResult);
};
