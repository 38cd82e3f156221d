// CPOutlineDlg: the line attributes of a stroke: colour, width, corner join and line cap.
// The width is kept in millimetres (0..914.4) and shown in points, millimetres, centimetres
// or inches; OK can make the values the profile defaults of every new line. The opener reads
// the result with GetLineCharacter and the two "apply" boxes.
#pragma once

#include "outside/general/colorstruct.h"
#include "platform/core/list.h"
#include "platform/ui/bitmapbutton.h"
#include "platform/ui/dialog.h"

class CLineCharacter;

constexpr UINT IDD_OUTLINE = 10002;
constexpr int IDC_OUTLINE_COLOR = 10037;
constexpr int IDC_OUTLINE_WIDTH = 10038;
constexpr int IDC_OUTLINE_WIDTH_SPIN = 10039;
constexpr int IDC_OUTLINE_UNIT = 10040;
constexpr int IDC_OUTLINE_JOIN_MITER = 10045;
constexpr int IDC_OUTLINE_JOIN_ROUND = 10046;
constexpr int IDC_OUTLINE_JOIN_BEVEL = 10048;
constexpr int IDC_OUTLINE_CAP_FLAT = 10049;
constexpr int IDC_OUTLINE_CAP_ROUND = 10050;
constexpr int IDC_OUTLINE_CAP_SQUARE = 10052;
constexpr int IDC_OUTLINE_PICTURE_MITER = 10055;
constexpr int IDC_OUTLINE_PICTURE_ROUNDJOIN = 10054;
constexpr int IDC_OUTLINE_PICTURE_BEVEL = 10053;
constexpr int IDC_OUTLINE_PICTURE_FLAT = 10056;
constexpr int IDC_OUTLINE_PICTURE_ROUNDCAP = 10057;
constexpr int IDC_OUTLINE_PICTURE_SQUARE = 10058;
constexpr int IDC_OUTLINE_APPLY_COLOR = 1474;
constexpr int IDC_OUTLINE_APPLY_WIDTH = 1476;
constexpr int IDC_OUTLINE_DEFAULT = 1486;

// The string-table message of a width with a character that is no part of a number.
constexpr UINT IDS_ILLEGAL_CHARACTER = 60535;

// Units of the width list, in the list's order.
enum OutlineUnit { kOutlineUnitPoint = 0, kOutlineUnitMM = 1, kOutlineUnitCM = 2, kOutlineUnitInch = 3 };

constexpr double kOutlineMaxWidthMM = 914.4;
// The arrows' step: the single-precision value of 0.1 mm, whatever unit is shown.
constexpr double kOutlineWidthStepMM = static_cast<double>(0.1f);

// Width conversions of the dialog (an inch is 25.3995 mm).
double OutlineMMToUnit(double dMM, int nUnit);
double OutlineUnitToMM(double dValue, int nUnit);
double OutlinePointsToMM(double dPoints);
double OutlineMMToPoints(double dMM);
// The width after one arrow click (nDirection > 0 up), held to 0..914.4 mm.
double OutlineStepWidth(double dMM, int nDirection);
// Whether the text holds only digits, '.', '-' and '+'.
bool IsOutlineWidthText(const char* pszText);
// The profile's cap-and-join byte: join + 4 × cap.
int OutlineCapJoin(int nJoin, int nCap);
// A join or cap as a line record stores it: 0 and 1 as they are, anything else 2.
int OutlineFoldStyle(int nValue);

class CPOutlineDlg : public CDialog {
public:
    using CDocColorList = CList<COLORSTRUCT, const COLORSTRUCT&>;

    CPOutlineDlg(const CDocColorList* pColorList, const CLineCharacter* pLine, CWnd* pParent = nullptr);

    // Writes colour, width, join and cap into the record; its dashes and miter limit stay.
    void GetLineCharacter(CLineCharacter* pLine) const;

    COLORSTRUCT m_Color;
    double m_dWidthMM = 0.0;
    int m_nJoin = 0;
    int m_nCap = 0;
    BOOL m_bApplyColor = TRUE;
    BOOL m_bApplyWidth = TRUE;
    BOOL m_bDefault = FALSE;
    const CDocColorList* m_pColorList = nullptr;
    // Set while the dialog writes the width text itself, so that the change is not read back.
    BOOL m_bUpdating = TRUE;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    void OnColorClicked();
    void OnWidthChanged();
    void OnUnitChanged();
    void OnWidthSpin(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    int UnitIndex() const;
    void ShowWidth();
    void WriteWidthText();
    void WriteDefaults() const;

    CBitmapButton m_Pictures[6];
};

// Registers the six join and cap pictures under their names (a second call does nothing).
void RegisterOutlinePictures();
