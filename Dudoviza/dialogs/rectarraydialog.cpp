/*
 * Collects the row and column counts, offsets, line widths and colours of a rectangular array.
 * Lengths are held in the selected unit, while the selection's rectangle stays in points and is
 * converted when a dense option takes an offset from it. Opening the dialog loads the last
 * settings from the profile or falls back to SetDefaults, and takes the line width from the
 * current selection. The check boxes enable or disable the offsets they govern, and
 * OnValuesAccepted settles the final values from the boxes.
 */
#include "Dudoviza/dialogs/rectarraydialog.h"

#include "Dudoviza/dialogs/arraydialogresources.h"
#include "Dudoviza/tools/drawingview.h"
#include "platform/ui/button.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"

#include <climits>

namespace {

constexpr char kRectSection[] = "CRectArrayDialog";
constexpr int kDefaultRectCount = 5;
constexpr double kDefaultRectOffset = 40.0;

} // namespace

BEGIN_MESSAGE_MAP(CRectArrayDialog, CArrayDialog)
    ON_CONTROL(CBN_SELCHANGE, IDC_ARRAY_UNIT, OnUnitChange)
    ON_CONTROL(BN_CLICKED, IDC_RECTARRAY_COLDENSE, OnColumnDense)
    ON_CONTROL(BN_CLICKED, IDC_RECTARRAY_ROWDENSE, OnRowDense)
    ON_CONTROL(BN_CLICKED, IDC_RECTARRAY_CONTINUOUS, OnContinuous)
    ON_NOTIFY(UDN_DELTAPOS, IDC_RECTARRAY_ROWS_SPIN, OnRowsSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_RECTARRAY_COLUMNS_SPIN, OnColumnsSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_RECTARRAY_ROWOFFSETX_SPIN, OnRowOffsetXSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_RECTARRAY_ROWOFFSETY_SPIN, OnRowOffsetYSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_RECTARRAY_COLOFFSETX_SPIN, OnColumnOffsetXSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_RECTARRAY_COLOFFSETY_SPIN, OnColumnOffsetYSpin)
END_MESSAGE_MAP()

CRectArrayDialog::CRectArrayDialog(const CFRect& rcSelection, CDrawingView* pView)
    : CArrayDialog(kIdRectArrayDialog, pView, pView != nullptr ? pView->GetViewWindow() : nullptr)
{
    // Needed later by the dense options, which use its width and height as offsets.
    m_rcSelection = rcSelection;
}

void CRectArrayDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_RECTARRAY_ROWS, m_nRowNum);
    // A range check belongs directly after the exchange of its own field. An array has at least
    // one row and one column, the original included in neither test specially.
    DDV_MinMaxInt(pDX, m_nRowNum, 1, INT_MAX);
    DDX_Text(pDX, IDC_RECTARRAY_ROWOFFSETX, m_fRowOffsetX);
    DDX_Text(pDX, IDC_RECTARRAY_ROWOFFSETY, m_fRowOffsetY);
    DDX_Text(pDX, IDC_RECTARRAY_COLUMNS, m_nColumnNum);
    DDV_MinMaxInt(pDX, m_nColumnNum, 1, INT_MAX);
    DDX_Text(pDX, IDC_RECTARRAY_COLOFFSETX, m_fColumnOffsetX);
    DDX_Text(pDX, IDC_RECTARRAY_COLOFFSETY, m_fColumnOffsetY);
    // The colours are not exchanged here; SwatchColor gives access to them.
    DDX_Check(pDX, IDC_ARRAY_COLORBLEND, m_bColorBlend);
    DDX_Check(pDX, IDC_ARRAY_WIDTHBLEND, m_bWidthBlend);
    DDX_Text(pDX, IDC_ARRAY_LINEFROM, m_fLineFrom);
    DDV_MinMaxDouble(pDX, m_fLineFrom, 0.0, kArrayMaxLineWidth);
    DDX_Text(pDX, IDC_ARRAY_LINETO, m_fLineToX);
    DDV_MinMaxDouble(pDX, m_fLineToX, 0.0, kArrayMaxLineWidth);
    DDX_Text(pDX, IDC_ARRAY_LINETOY, m_fLineToY);
    DDV_MinMaxDouble(pDX, m_fLineToY, 0.0, kArrayMaxLineWidth);
}

// Makes an upright grid of 5 by 5, columns 40 apart in x and rows 40 apart in y, without slant. It
// sets each value that ReadFromIni loads, so nothing from a read that stopped halfway survives. A
// value added there needs its default here.
void CRectArrayDialog::SetDefaults()
{
    m_fColumnOffsetX = kDefaultRectOffset;
    m_fColumnOffsetY = 0.0;
    m_fRowOffsetX = 0.0;
    m_fRowOffsetY = kDefaultRectOffset;
    m_nRowNum = kDefaultRectCount;
    m_nColumnNum = kDefaultRectCount;
    m_nLastUnitIndex = 0;
    m_bColorBlend = FALSE;
    // With the three colours equal, blending shows no change until the user picks another one.
    m_colorFrom = FirstSelectedColor();
    m_colorToY = m_colorFrom;
    m_colorToX = m_colorToY;
}

BOOL CRectArrayDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The line width is not kept in the profile; it is in points here and converted below.
    m_fLineFrom = FirstSelectedWidth();
    m_bWidthBlend = FALSE;
    m_bContinuous = FALSE;
    m_bRowDense = FALSE;
    m_bColumnDense = FALSE;
    if (!ReadFromIni())
        SetDefaults();
    // Has to follow the loading of the unit. The offsets need no conversion, because they were
    // saved in the same unit as the index stored with them.
    m_fLineFrom = PointsInUnit(m_fLineFrom);
    // Both end widths start equal to the first, so a width blend begins without any change.
    m_fLineToX = m_fLineFrom;
    m_fLineToY = m_fLineFrom;
    SelectUnit(m_nLastUnitIndex);
    UpdateData(FALSE);
    for (int nID : {IDC_RECTARRAY_ROWS_SPIN, IDC_RECTARRAY_COLUMNS_SPIN, IDC_RECTARRAY_ROWOFFSETX_SPIN,
                    IDC_RECTARRAY_ROWOFFSETY_SPIN, IDC_RECTARRAY_COLOFFSETX_SPIN, IDC_RECTARRAY_COLOFFSETY_SPIN})
        SetSpinRange(nID, kArraySpinLower, kArraySpinUpper);
    return TRUE;
}

BOOL CRectArrayDialog::IsChecked(int nID) const
{
    const CWnd* pBox = GetDlgItem(nID);
    // A box that the dialog does not contain counts as not checked.
    return pBox != nullptr && IsDlgButtonChecked(nID) == BST_CHECKED;
}

void CRectArrayDialog::OnValuesAccepted()
{
    m_bContinuous = IsChecked(IDC_RECTARRAY_CONTINUOUS);
    m_bRowDense = IsChecked(IDC_RECTARRAY_ROWDENSE);
    m_bColumnDense = IsChecked(IDC_RECTARRAY_COLDENSE);
    // A dense offset equals the selection's own size, so neighbouring copies meet edge to edge: a
    // selection 120 points wide gives a column offset of 120 points in the current unit. It is
    // taken again here and replaces whatever the field held.
    if (m_bColumnDense)
        m_fColumnOffsetX = PointsInUnit(m_rcSelection.Width());
    if (m_bRowDense)
        m_fRowOffsetY = PointsInUnit(m_rcSelection.Height());
    RememberSelectedUnit();
}

// Returns the address of the member itself, so a colour stored through it changes the dialog's
// value directly. Null means the control is no colour swatch of this dialog.
COLORSTRUCT* CRectArrayDialog::SwatchColor(int nIDCtl)
{
    if (nIDCtl == IDC_ARRAY_COLORFROM)
        return &m_colorFrom;
    if (nIDCtl == IDC_ARRAY_COLORTO)
        return &m_colorToX;
    if (nIDCtl == IDC_ARRAY_COLORTOY)
        return &m_colorToY;
    return nullptr;
}

void CRectArrayDialog::OnUnitChange()
{
    if (!UpdateData(TRUE)) {
        // The numbers stay in the old unit, so the list goes back to it.
        SelectUnit(m_nLastUnitIndex);
        return;
    }
    // Lists the lengths held in the selected unit. A new length member must be added here, or it
    // would keep its old number under the new unit; the two counts have no unit and stay out.
    ConvertToSelectedUnit({&m_fRowOffsetX, &m_fRowOffsetY, &m_fColumnOffsetX, &m_fColumnOffsetY, &m_fLineFrom,
                           &m_fLineToX, &m_fLineToY});
}

void CRectArrayDialog::OnColumnDense()
{
    // Reads the other fields first, since the UpdateData(FALSE) below rewrites them from the
    // members and would drop what was just typed.
    UpdateData(TRUE);
    m_bColumnDense = IsChecked(IDC_RECTARRAY_COLDENSE);
    if (m_bColumnDense) {
        m_fColumnOffsetX = PointsInUnit(m_rcSelection.Width());
        UpdateData(FALSE);
    }
    // The x offset is fixed by the selection while dense is on. Switching it off opens the field
    // again with the dense value still in it.
    EnableControls({IDC_RECTARRAY_COLOFFSETX}, !m_bColumnDense);
}

// The counterpart for rows, which are stacked in y and so use the selection's height.
void CRectArrayDialog::OnRowDense()
{
    UpdateData(TRUE);
    m_bRowDense = IsChecked(IDC_RECTARRAY_ROWDENSE);
    if (m_bRowDense) {
        m_fRowOffsetY = PointsInUnit(m_rcSelection.Height());
        UpdateData(FALSE);
    }
    EnableControls({IDC_RECTARRAY_ROWOFFSETY}, !m_bRowDense);
}

void CRectArrayDialog::OnContinuous()
{
    // The continuous array does not use the column offsets.
    const BOOL bContinuous = IsChecked(IDC_RECTARRAY_CONTINUOUS);
    EnableControls({IDC_RECTARRAY_COLOFFSETX, IDC_RECTARRAY_COLOFFSETY, IDC_RECTARRAY_COLDENSE}, !bContinuous);
    // The line above has enabled the x offset too. OnColumnDense disables it again if the dense
    // box is still checked.
    if (!bContinuous)
        OnColumnDense();
}

void CRectArrayDialog::StepOffset(double& fOffset, NMHDR* pNMHDR, LRESULT* pResult)
{
    UpdateData(TRUE);
    // The step is a number of points converted to the selected unit, so one click moves the copies
    // equally far whatever unit is shown.
    fOffset += PointsInUnit(SpinStep(pNMHDR));
    UpdateData(FALSE);
    *pResult = 0;
}

void CRectArrayDialog::OnRowsSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    StepCount(m_nRowNum, pNMHDR, pResult);
}

void CRectArrayDialog::OnColumnsSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    StepCount(m_nColumnNum, pNMHDR, pResult);
}

void CRectArrayDialog::OnRowOffsetXSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    StepOffset(m_fRowOffsetX, pNMHDR, pResult);
}

void CRectArrayDialog::OnRowOffsetYSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    StepOffset(m_fRowOffsetY, pNMHDR, pResult);
}

void CRectArrayDialog::OnColumnOffsetXSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    StepOffset(m_fColumnOffsetX, pNMHDR, pResult);
}

void CRectArrayDialog::OnColumnOffsetYSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    StepOffset(m_fColumnOffsetY, pNMHDR, pResult);
}

// Writing stops at the first failure. Line widths, the width blend and the continuous and dense
// options are not stored; OnInitDialog sets them afresh.
BOOL CRectArrayDialog::WriteToIni()
{
    return WriteValue(kRectSection, "m_nLastUnitIndex", INI_INT, &m_nLastUnitIndex) &&
           WriteValue(kRectSection, "m_nRowNum", INI_INT, &m_nRowNum) &&
           WriteValue(kRectSection, "m_nColumnNum", INI_INT, &m_nColumnNum) &&
           WriteValue(kRectSection, "m_fColumnOffsetX", INI_DOUBLE, &m_fColumnOffsetX) &&
           WriteValue(kRectSection, "m_fColumnOffsetY", INI_DOUBLE, &m_fColumnOffsetY) &&
           WriteValue(kRectSection, "m_fRowOffsetX", INI_DOUBLE, &m_fRowOffsetX) &&
           WriteValue(kRectSection, "m_fRowOffsetY", INI_DOUBLE, &m_fRowOffsetY) &&
           WriteValue(kRectSection, "m_bColorBlend", INI_BOOL, &m_bColorBlend) &&
           WriteColor(kRectSection, "m_colorFrom", m_colorFrom) && WriteColor(kRectSection, "m_colorToX", m_colorToX) &&
           WriteColor(kRectSection, "m_colorToY", m_colorToY);
}

// Keys and types must match those in WriteToIni. One absent value makes the whole read fail, with
// the members before it already changed, and OnInitDialog then replaces the set with the defaults.
BOOL CRectArrayDialog::ReadFromIni()
{
    return ReadValue(kRectSection, "m_nLastUnitIndex", INI_INT, &m_nLastUnitIndex) &&
           ReadValue(kRectSection, "m_nRowNum", INI_INT, &m_nRowNum) &&
           ReadValue(kRectSection, "m_nColumnNum", INI_INT, &m_nColumnNum) &&
           ReadValue(kRectSection, "m_fColumnOffsetX", INI_DOUBLE, &m_fColumnOffsetX) &&
           ReadValue(kRectSection, "m_fColumnOffsetY", INI_DOUBLE, &m_fColumnOffsetY) &&
           ReadValue(kRectSection, "m_fRowOffsetX", INI_DOUBLE, &m_fRowOffsetX) &&
           ReadValue(kRectSection, "m_fRowOffsetY", INI_DOUBLE, &m_fRowOffsetY) &&
           ReadValue(kRectSection, "m_bColorBlend", INI_BOOL, &m_bColorBlend) &&
           ReadColor(kRectSection, "m_colorFrom", m_colorFrom) && ReadColor(kRectSection, "m_colorToX", m_colorToX) &&
           ReadColor(kRectSection, "m_colorToY", m_colorToY);
}
