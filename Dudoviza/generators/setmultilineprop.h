// CSetMultilineProp: the values of the multi-line pattern: strokes in a black cell, the cell
// in pixels and the two directions. It starts from the defaults at every opening.
#pragma once

#include "Dudoviza/generators/dibrelievo.h"
#include "platform/core/types.h"
#include "platform/ui/dialog.h"
#include "platform/ui/spinbutton.h"

constexpr unsigned kIdMultiLineDialog = 13007;
constexpr int IDC_MULTILINE_POINTSPACE = 103;
constexpr int IDC_MULTILINE_LINESPACE = 117;
constexpr int IDC_MULTILINE_LINES = 1438;
constexpr int IDC_MULTILINE_LINES_SPIN = 1138;
constexpr int IDC_MULTILINE_LINESPACE_SPIN = 1310;
constexpr int IDC_MULTILINE_POINTSPACE_SPIN = 1314;
constexpr int IDC_MULTILINE_HORIZONTAL = 1302;
constexpr int IDC_MULTILINE_VERTICAL = 1306;

class CSetMultilineProp : public CDialog {
public:
    explicit CSetMultilineProp(CWnd* pParent = nullptr);
    ~CSetMultilineProp() override;

    MultiLineParams GetParams() const;

    CSpinButtonCtrl m_spinLines;
    CSpinButtonCtrl m_spinLineSpace;
    CSpinButtonCtrl m_spinPointSpace;
    int m_nLines = 5;
    int m_nLineSpace = 3;
    int m_nPointSpace = 3;
    BOOL m_bHorizontal = TRUE;
    BOOL m_bVertical = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
