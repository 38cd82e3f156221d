// CAddShadeDlg (dialog 105): the background box of a FONT: whether the text carries a shade
// and which, rectangle or rounded box with its corner angle, no border line or a single one
// with its colour, and whether a box split across lines is closed at the split; with a
// preview of the box.
#pragma once

#include "outside/quillanrecords/fontenv.h"
#include "platform/core/pointrect.h"
#include "platform/ui/dialog.h"
#include "platform/ui/spinbutton.h"

constexpr UINT IDD_ADDSHADE = 105;
constexpr int IDC_ADDSHADE_NOLINE = 1009;
constexpr int IDC_ADDSHADE_SINGLELINE = 1010;
constexpr int IDC_ADDSHADE_PREVIEW = 1029;
constexpr int IDC_ADDSHADE_LINEGROUP = 1032;
constexpr int IDC_ADDSHADE_BOXGROUP = 1043;
constexpr int IDC_ADDSHADE_RECTANGLE = 1044;
constexpr int IDC_ADDSHADE_ROUNDED = 1045;
constexpr int IDC_ADDSHADE_CLOSEATSPLIT = 1049;
constexpr int IDC_ADDSHADE_SHADEON = 1050;
constexpr int IDC_ADDSHADE_SHADEKIND = 1051;
constexpr int IDC_ADDSHADE_LINECOLOR = 1058;
constexpr int IDC_ADDSHADE_ANGLELABEL = 1060;
constexpr int IDC_ADDSHADE_ANGLE = 1061;
constexpr int IDC_ADDSHADE_DEGREES = 1064;
constexpr int IDC_ADDSHADE_SPIN = 1072;

// The corner angle of the rounded box, degrees.
constexpr int BOXANGLE_MAX = 90;

class CAddShadeDlg : public CDialog {
public:
    explicit CAddShadeDlg(CWnd* pParent = nullptr);

    CSpinButtonCtrl m_Spin;
    int m_bShadeOn = 0;
    int m_bCloseAtSplit = 0;
    WORD m_wAngle = 0;
    int m_nRounded = 0;
    int m_nLine = 0;
    int m_nTypedAngle = 0;
    SHADETYPE m_Shade;
    COLOR_ITEM m_BorderColor;
    CRect m_rcPreview;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnPaint() override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnShadeOn();
    void OnShadeKind();
    void OnBoxKind(UINT nID);
    void OnLineKind(UINT nID);
    void OnLineColor();
    void OnAngleChange();
    void OnAngleKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    void EnableAngle();
    void EnableItem(int nID, BOOL bEnable);
    void RepaintPreview();
    void PaintPreview(CDC* pDC);
};

// The dialog's template (once).
void RegisterAddShadeTemplate();
