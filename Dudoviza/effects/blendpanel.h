// CBlendDialog: the Blend panel. The user picks a start and an end item (or selects exactly
// two) and optionally a guide item; Apply blends the start outline into the end outline in a
// number of steps, turned by an angle or strung along the guide, and adds the blend to the
// current layer as one step. The panel keeps copies of the outlines, never the items.
#pragma once

#include "Dudoviza/panels/rolldialog.h"
#include "Dudoviza/geometry/path.h"
#include "platform/gdi/gdidefs.h"

class CDrawingView;

constexpr unsigned kIdBlendPanel = 147;
constexpr int IDC_BLEND_STEPS = 1209;
constexpr int IDC_BLEND_STEPS_SPIN = 1145;
constexpr int IDC_BLEND_ANGLE = 1212;
constexpr int IDC_BLEND_ANGLE_SPIN = 1217;
constexpr int IDC_BLEND_ROTATE = 1213;
constexpr int IDC_BLEND_START = 1214;
constexpr int IDC_BLEND_END = 1215;
constexpr int IDC_BLEND_PATH = 1216;

class CBlendDialog : public CRollDialog {
public:
    explicit CBlendDialog(CWnd* pParent = nullptr);
    ~CBlendDialog() override;
    CBlendDialog(const CBlendDialog&) = delete;
    CBlendDialog& operator=(const CBlendDialog&) = delete;

    // With no start and no end picked and exactly two items selected: the first selected
    // becomes the start, the last the end.
    void UpdateFromSelection();

    CDrawingView* m_pView = nullptr;
    CPath m_pathStart;
    CPath m_pathEnd;
    // Empty: no guide.
    CPath m_pathGuide;
    int m_nSteps = 10;
    float m_fRotation = 0.0f;
    BOOL m_bRotate = FALSE;

    void OnStart();
    void OnEnd();
    void OnPath();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Apply.
    void OnOK() override;
    void OnStepsSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnAngleSpin(NMHDR* pNMHDR, LRESULT* pResult);
    // The pick buttons' tips.
    BOOL OnNeedToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // Picks an item's outline into path; FALSE when the user gave up (path emptied then).
    BOOL PickOutline(UINT nCursor, CPath& path, BOOL& bPicked);
    void ShowButton(int nID, HBITMAP hBitmap);
    void EnableApply(BOOL bEnable);
    void ShowGuideState(BOOL bGuide);
    // Everything back to nothing picked.
    void ClearPicks();

    HBITMAP m_hbmStart = nullptr;
    HBITMAP m_hbmStartPicked = nullptr;
    HBITMAP m_hbmEnd = nullptr;
    HBITMAP m_hbmEndPicked = nullptr;
    HBITMAP m_hbmPath = nullptr;
    HBITMAP m_hbmPathPicked = nullptr;
    // The text of the tip shown now.
    CString m_strToolTip;
};
