/*
 * Moves the values of an ellipse array between the dialog's controls, the inherited parameter
 * members and the profile. On opening, the members are filled from the profile, or from
 * SetDefaults when a value cannot be read, and then shown. The handlers pull the controls into the
 * members before they use them, so that text typed since the last exchange is not lost, and
 * changed members are written back to the controls. The two line widths are numbers in the
 * currently selected unit, so they have to be converted whenever the unit changes.
 */
#include "Dudoviza/dialogs/arrayellipsedialog.h"

#include "Dudoviza/dialogs/arraydialogresources.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"

#include <algorithm>
#include <climits>

namespace {

// WriteToIni and ReadFromIni share this section, and their key names and value types have to match
// pair by pair.
constexpr char kEllipseSection[] = "CArrayEllipseDialog";
// The bound applies in both directions, so the angle runs from -180 to 180.
constexpr double kMaxEllipseTurn = 180.0;
constexpr int kDefaultEllipseNum = 30;
constexpr double kDefaultEllipseAngle = 12.0;

} // namespace

BEGIN_MESSAGE_MAP(CArrayEllipseDialog, CArrayDialog)
    ON_CONTROL(CBN_SELCHANGE, IDC_ARRAY_UNIT, OnUnitChange)
    ON_CONTROL(BN_CLICKED, IDC_ARRAY_WIDTHBLEND, OnWidthBlend)
    ON_NOTIFY(UDN_DELTAPOS, IDC_ARRAY_NUM_SPIN, OnNumSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_ARRAY_ANGLE_SPIN, OnAngleSpin)
END_MESSAGE_MAP()

CArrayEllipseDialog::CArrayEllipseDialog(CDrawingView* pView, CWnd* pParent)
    : CArrayDialog(kIdArrayEllipseDialog, pView, pParent)
{
}

void CArrayEllipseDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_ARRAY_ROTATE, m_bRotate);
    DDX_Text(pDX, IDC_ARRAY_ANGLE, m_fAngle);
    // Each range check stands right after the exchange of its own field, so that a rejected value
    // is tied to the right control.
    DDV_MinMaxDouble(pDX, m_fAngle, -kMaxEllipseTurn, kMaxEllipseTurn);
    DDX_Check(pDX, IDC_ARRAY_COMPACT, m_bCompact);
    DDX_Text(pDX, IDC_ARRAY_NUM, m_nNum);
    DDV_MinMaxInt(pDX, m_nNum, 1, INT_MAX);
    DDX_Check(pDX, IDC_ARRAY_COLORBLEND, m_bColorBlend);
    DDX_Check(pDX, IDC_ARRAY_WIDTHBLEND, m_bWidthBlend);
    DDX_Text(pDX, IDC_ARRAY_LINEFROM, m_fLineFrom);
    DDV_MinMaxDouble(pDX, m_fLineFrom, 0.0, kArrayMaxLineWidth);
    DDX_Text(pDX, IDC_ARRAY_LINETO, m_fLineTo);
    DDV_MinMaxDouble(pDX, m_fLineTo, 0.0, kArrayMaxLineWidth);
}

// Sets the same ten members that ReadFromIni fills, so a read that stopped halfway leaves nothing
// behind. A member added to one has to be added to the other.
void CArrayEllipseDialog::SetDefaults()
{
    m_nLastUnitIndex = 0;
    m_fAngle = kDefaultEllipseAngle;
    m_bCompact = TRUE;
    m_bRotate = TRUE;
    m_nNum = kDefaultEllipseNum;
    m_bColorBlend = FALSE;
    m_colorFrom = FirstSelectedColor();
    m_colorTo = m_colorFrom;
    // The widths start from the first selected item's, shown in the dialog's unit.
    m_fLineFrom = PointsInUnit(FirstSelectedWidth());
    m_fLineTo = m_fLineFrom;
}

BOOL CArrayEllipseDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetSpinRange(IDC_ARRAY_NUM_SPIN, kArraySpinLower, kArraySpinUpper);
    SetSpinRange(IDC_ARRAY_ANGLE_SPIN, kArraySpinLower, kArraySpinUpper);
    // Width blending is not kept in the profile; it starts switched off, and the two width boxes
    // are disabled below to match.
    m_bWidthBlend = FALSE;
    // Stored widths are in the stored unit and are shown as they were stored.
    if (!ReadFromIni())
        SetDefaults();
    EnableControls({IDC_ARRAY_LINEFROM, IDC_ARRAY_LINETO}, m_bWidthBlend);
    SelectUnit(m_nLastUnitIndex);
    UpdateData(FALSE);
    return TRUE;
}

// Gives the address of the dialog's own member, so a colour written through it takes effect
// directly; null means that the control is not a colour swatch.
COLORSTRUCT* CArrayEllipseDialog::SwatchColor(int nIDCtl)
{
    if (nIDCtl == IDC_ARRAY_COLORFROM)
        return &m_colorFrom;
    if (nIDCtl == IDC_ARRAY_COLORTO)
        return &m_colorTo;
    return nullptr;
}

void CArrayEllipseDialog::OnUnitChange()
{
    // The typed widths must be in the members before the conversion, which works on the members.
    UpdateData(TRUE);
    ConvertToSelectedUnit({&m_fLineFrom, &m_fLineTo});
}

void CArrayEllipseDialog::OnWidthBlend()
{
    UpdateData(TRUE);
    EnableControls({IDC_ARRAY_LINEFROM, IDC_ARRAY_LINETO}, m_bWidthBlend);
}

void CArrayEllipseDialog::OnNumSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    StepCount(m_nNum, pNMHDR, pResult);
}

void CArrayEllipseDialog::OnAngleSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    UpdateData(TRUE);
    // A step beyond a limit stops at the limit: at 180 a further step up leaves 180.
    m_fAngle = std::clamp(m_fAngle + SpinStep(pNMHDR), -kMaxEllipseTurn, kMaxEllipseTurn);
    UpdateData(FALSE);
    *pResult = 0;
}

// The chain stops at the first value that fails, and the later ones are then not written. The unit
// index goes with the widths, which mean nothing without it.
BOOL CArrayEllipseDialog::WriteToIni()
{
    return WriteValue(kEllipseSection, "m_fLineFrom", INI_DOUBLE, &m_fLineFrom) &&
           WriteValue(kEllipseSection, "m_fLineTo", INI_DOUBLE, &m_fLineTo) &&
           WriteValue(kEllipseSection, "m_nLastUnitIndex", INI_INT, &m_nLastUnitIndex) &&
           WriteValue(kEllipseSection, "m_fAngle", INI_DOUBLE, &m_fAngle) &&
           WriteValue(kEllipseSection, "m_bCompact", INI_BOOL, &m_bCompact) &&
           WriteValue(kEllipseSection, "m_bRotate", INI_BOOL, &m_bRotate) &&
           WriteValue(kEllipseSection, "m_nNum", INI_INT, &m_nNum) &&
           WriteValue(kEllipseSection, "m_bColorBlend", INI_BOOL, &m_bColorBlend) &&
           WriteColor(kEllipseSection, "m_colorFrom", m_colorFrom) && WriteColor(kEllipseSection, "m_colorTo", m_colorTo);
}

// On failure the members read so far keep their new values; OnInitDialog overwrites them with the
// defaults.
BOOL CArrayEllipseDialog::ReadFromIni()
{
    return ReadValue(kEllipseSection, "m_fLineFrom", INI_DOUBLE, &m_fLineFrom) &&
           ReadValue(kEllipseSection, "m_fLineTo", INI_DOUBLE, &m_fLineTo) &&
           ReadValue(kEllipseSection, "m_nLastUnitIndex", INI_INT, &m_nLastUnitIndex) &&
           ReadValue(kEllipseSection, "m_fAngle", INI_DOUBLE, &m_fAngle) &&
           ReadValue(kEllipseSection, "m_bCompact", INI_BOOL, &m_bCompact) &&
           ReadValue(kEllipseSection, "m_bRotate", INI_BOOL, &m_bRotate) &&
           ReadValue(kEllipseSection, "m_nNum", INI_INT, &m_nNum) &&
           ReadValue(kEllipseSection, "m_bColorBlend", INI_BOOL, &m_bColorBlend) &&
           ReadColor(kEllipseSection, "m_colorFrom", m_colorFrom) && ReadColor(kEllipseSection, "m_colorTo", m_colorTo);
}
