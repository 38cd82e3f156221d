// CSetImageLineProp: the values of the dash pattern and the object pattern: the cell in
// pixels, the directions (the object pattern disables them), and either the line widths (in a
// unit of the list) or the sizes in per cent that the darkness runs between. It starts from
// the defaults at every opening.
#pragma once

#include "Dudoviza/generators/dibrelievo.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/ui/dialog.h"
#include "platform/ui/spinbutton.h"

constexpr unsigned kIdImageLineDialog = 13005;
constexpr int IDC_LINEPROP_POINTSPACE = 103;
constexpr int IDC_LINEPROP_LINESPACE = 117;
constexpr int IDC_LINEPROP_MINWIDTH = 1100;
constexpr int IDC_LINEPROP_MINSIZE_SPIN = 1135;
constexpr int IDC_LINEPROP_MAXSIZE_SPIN = 1141;
constexpr int IDC_LINEPROP_UNIT = 1205;
constexpr int IDC_LINEPROP_HORIZONTAL = 1302;
constexpr int IDC_LINEPROP_VERTICAL = 1306;
constexpr int IDC_LINEPROP_LINESPACE_SPIN = 1310;
constexpr int IDC_LINEPROP_POINTSPACE_SPIN = 1314;
constexpr int IDC_LINEPROP_SIZEMODE = 1322;
constexpr int IDC_LINEPROP_WIDTHMODE = 1328;
constexpr int IDC_LINEPROP_MAXWIDTH = 1438;
constexpr int IDC_LINEPROP_UNIT_LABEL = 1454;
constexpr int IDC_LINEPROP_MAXSIZE = 1456;
constexpr int IDC_LINEPROP_MINSIZE = 1458;
constexpr int IDC_LINEPROP_MAX_LABEL = 1460;
constexpr int IDC_LINEPROP_MIN_LABEL = 1462;

// The widest line the dialog takes, in the selected unit.
constexpr double kImageLineMaxWidth = 914.4;

// The general unit code of an entry of the unit list (points for an index outside it).
int ImageLineUnitCode(int nIndex);

class CSetImageLineProp : public CDialog {
public:
    // nUnused is not read.
    explicit CSetImageLineProp(int nUnused = 0, CWnd* pParent = nullptr);
    ~CSetImageLineProp() override;

    void EnableHorizontal(BOOL bEnable) { m_bEnableHorizontal = bEnable; }
    void EnableVertical(BOOL bEnable) { m_bEnableVertical = bEnable; }
    void SetCaption(const CString& strCaption) { m_strCaption = strCaption; }
    // The widths in points.
    double GetMaxWidth() const;
    double GetMinWidth() const;
    ImageLineParams GetParams() const;

    CSpinButtonCtrl m_spinPointSpace;
    CSpinButtonCtrl m_spinLineSpace;
    CSpinButtonCtrl m_spinMaxSize;
    CSpinButtonCtrl m_spinMinSize;
    int m_nUnitIndex = 0;
    CString m_strCaption;
    BOOL m_bEnableHorizontal = TRUE;
    BOOL m_bEnableVertical = TRUE;
    int m_nPointSpace = 3;
    int m_nLineSpace = 3;
    BOOL m_bVertical = FALSE;
    BOOL m_bHorizontal = TRUE;
    double m_dMaxWidth = 2.0;
    double m_dMinWidth = 0.5;
    CString m_strMaxLabel;
    CString m_strMinLabel;
    BOOL m_bSizeMode = FALSE;
    BOOL m_bWidthMode = TRUE;
    int m_nMaxSize = 100;
    int m_nMinSize = 50;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnUnitChange();
    void OnWidthMode();
    void OnSizeMode();
    DECLARE_MESSAGE_MAP()

private:
    // Shows the controls of line width mode (TRUE) or size mode (FALSE).
    void ShowModeControls(BOOL bWidthMode);
    // The width field's number, or dHeld when its text is no number.
    double ReadWidthField(int nID, double dHeld);
};
