// CAddLineDlg (dialog 102): the added line of a FONT: none, single or double; over, through
// or under the text or a slant across it; offset, width and double-line gap in millimetres;
// colour. A preview shows the line against a sample text, and values that would put the line
// outside the sample's box are refused. The defaults are kept in the engine profile's section
// TEXTADDLINE.
#pragma once

#include "outside/quillanrecords/fontenv.h"
#include "platform/core/cstring.h"
#include "platform/core/pointrect.h"
#include "platform/gdi/font.h"
#include "platform/ui/dialog.h"

constexpr UINT IDD_ADDLINE = 102;
constexpr int IDC_ADDLINE_NONE = 1009;
constexpr int IDC_ADDLINE_SINGLE = 1010;
constexpr int IDC_ADDLINE_DOUBLE = 1011;
constexpr int IDC_ADDLINE_TOP = 1012;
constexpr int IDC_ADDLINE_MIDDLE = 1013;
constexpr int IDC_ADDLINE_BOTTOM = 1014;
constexpr int IDC_ADDLINE_SLANT = 1015;
constexpr int IDC_ADDLINE_OFFSET = 1024;
constexpr int IDC_ADDLINE_GAP = 1025;
constexpr int IDC_ADDLINE_WIDTH = 1026;
constexpr int IDC_ADDLINE_PREVIEW = 1029;
constexpr int IDC_ADDLINE_SAVEDEFAULTS = 1030;
constexpr int IDC_ADDLINE_LOADDEFAULTS = 1031;
constexpr int IDC_ADDLINE_TYPEGROUP = 1032;
constexpr int IDC_ADDLINE_POSGROUP = 1033;
constexpr int IDC_ADDLINE_GAPLABEL = 1034;
constexpr int IDC_ADDLINE_GAPUNIT = 1035;
constexpr int IDC_ADDLINE_OFFSETUNIT = 1036;
constexpr int IDC_ADDLINE_WIDTHUNIT = 1039;
constexpr int IDC_ADDLINE_OFFSETLABEL = 1041;
constexpr int IDC_ADDLINE_WIDTHLABEL = 1042;
constexpr int IDC_ADDLINE_SLANTGROUP = 1053;
constexpr int IDC_ADDLINE_FORWARD = 1054;
constexpr int IDC_ADDLINE_BACKWARD = 1055;
constexpr int IDC_ADDLINE_CROSS = 1056;
constexpr int IDC_ADDLINE_COLOR = 1058;

// Line types and positions of the added line.
constexpr BYTE ADDLINETYPE_NONE = 0;
constexpr BYTE ADDLINETYPE_SINGLE = 1;
constexpr BYTE ADDLINETYPE_DOUBLE = 2;
constexpr BYTE ADDLINEPOS_TOP = 1;
constexpr BYTE ADDLINEPOS_MIDDLE = 2;
constexpr BYTE ADDLINEPOS_BOTTOM = 3;
constexpr BYTE ADDLINEPOS_FORWARD = 4;
constexpr BYTE ADDLINEPOS_BACKWARD = 5;
constexpr BYTE ADDLINEPOS_CROSS = 6;

// The profile section of the defaults and its keys.
constexpr const char* ADDLINE_SECTION = "TEXTADDLINE";
constexpr const char* ADDLINE_KEY_TYPE = "LINETYPE";
constexpr const char* ADDLINE_KEY_SIZE = "LINESIZE";
constexpr const char* ADDLINE_KEY_COLOR = "LINECOLOR";
constexpr const char* ADDLINE_KEY_POSITION = "STROKETAG";
constexpr const char* ADDLINE_KEY_OFFSET = "STROKEPOS";
constexpr const char* ADDLINE_KEY_GAP = "DBLINEGAP";

// The sample's preview geometry in the preview's logical units (0.1 mm, y upwards): the text
// box and the three line heights.
struct ADDLINEBOX {
    int nSampleHeight = 64;
    int nSize = 0;  // the character size, tenths of a millimetre
    CRect rcText;   // top is the larger y
    LONG nMiddleY = 0;
    LONG nTopY = 0;
    LONG nBottomY = 0;
};

// Whether the three texts (gap in line widths, offset and width in millimetres) are values the
// added line of the type and position can take against the sample box: the forms of the
// numbers, a width whose line units fit in a byte, and a line inside the box.
BOOL CheckAddLineTexts(BYTE byType, BYTE byPosition, CString strGap, CString strOffset, CString strWidth,
                       const ADDLINEBOX& box);

class CAddLineDlg : public CDialog {
public:
    CAddLineDlg(FONT* pFont, CWnd* pParent = nullptr);

    BYTE m_byLineType = ADDLINETYPE_NONE;
    BYTE m_byPosition = ADDLINEPOS_BOTTOM;
    BYTE m_byWidth = 0;
    WORD m_wGap = 0;
    LONG m_lOffset = 0;
    COLOR_ITEM m_Color;
    FONT* m_pFont;
    WORD m_wSize = 0;
    WORD m_wSampleHeight = 64;
    CRect m_rcText;
    CRect m_rcRepaint;
    CFont m_PreviewFont;
    CString m_strSample;
    CString m_strOffset;
    CString m_strWidth;
    CString m_strGap;
    LONG m_nMiddleY = 0;
    LONG m_nTopY = 0;
    LONG m_nBottomY = 0;
    int m_bLineOn = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPaint() override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnLineType(UINT nID);
    void OnPosition(UINT nID);
    void OnSlantKind(UINT nID);
    void OnValueChange();
    void OnValueKillFocus(UINT nID);
    void OnColor();
    void OnSaveDefaults();
    void OnLoadDefaults();
    DECLARE_MESSAGE_MAP()

private:
    BOOL MakePreviewGeometry();
    void EnableControls();
    void EnableItem(int nID, BOOL bEnable);
    ADDLINEBOX Box() const;
    BOOL Validate();
    void ValidateAndShow();
    void ShowLength(int nID, LONG lLines, CString& strKept);
    void PaintPreview(CDC* pDC);
    void PaintLine(CDC* pDC);

    // Set while the dialog fills its edits itself.
    BOOL m_bFilling = FALSE;
};

// The dialog's template (once).
void RegisterAddLineTemplate();
