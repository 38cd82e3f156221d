/*
 * Runs the modal dialog that collects the count, angle, centre and colour and width blends for
 * copies placed round a circle. The values live in the CArrayCircleParam base, so the dialog
 * object itself carries the result. Opening fills them from the profile, or from defaults and the
 * first selected item when the profile cannot be read in full. OK, handled in CArrayDialog, checks
 * the fields and writes the profile back. Once the dialog is open its lengths are held in the unit
 * that m_nLastUnitIndex names, so lengths and index have to change together.
 */
#include "Dudoviza/dialogs/arraycircledialog.h"

#include "Dudoviza/dialogs/arraydialogresources.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/spinbutton.h"

#include <climits>

namespace {

constexpr char kCircleSection[] = "CArrayCircleDialog";
// Degrees to either side; the field check and the angle arrows share it, so the two ranges agree.
constexpr double kMaxCircleTurn = 180.0;
constexpr int kDefaultCircleNum = 30;
constexpr double kDefaultCircleAngle = 12.0;

} // namespace

BEGIN_MESSAGE_MAP(CArrayCircleDialog, CArrayDialog)
    ON_CONTROL(CBN_SELCHANGE, IDC_ARRAY_UNIT, OnUnitChange)
    ON_CONTROL(BN_CLICKED, IDC_ARRAY_SETCENTER, OnSetCenter)
    ON_NOTIFY(UDN_DELTAPOS, IDC_ARRAY_NUM_SPIN, OnNumSpin)
END_MESSAGE_MAP()

CArrayCircleDialog::CArrayCircleDialog(CDrawingView* pView, CWnd* pParent)
    : CArrayDialog(kIdArrayCircleDialog, pView, pParent)
{
}

void CArrayCircleDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ARRAY_NUM, m_nNum);
    // A DDV check refers to the control exchanged last, so each one has to follow its own DDX line
    // directly.
    DDV_MinMaxInt(pDX, m_nNum, 1, INT_MAX);
    DDX_Text(pDX, IDC_ARRAY_ANGLE, m_fAngle);
    DDV_MinMaxDouble(pDX, m_fAngle, -kMaxCircleTurn, kMaxCircleTurn);
    DDX_Check(pDX, IDC_ARRAY_ROTATE, m_bRotate);
    DDX_Check(pDX, IDC_ARRAY_COLORBLEND, m_bColorBlend);
    DDX_Check(pDX, IDC_ARRAY_WIDTHBLEND, m_bWidthBlend);
    DDX_Text(pDX, IDC_ARRAY_LINEFROM, m_fLineFrom);
    DDV_MinMaxDouble(pDX, m_fLineFrom, 0.0, kArrayMaxLineWidth);
    DDX_Text(pDX, IDC_ARRAY_LINETO, m_fLineTo);
    DDV_MinMaxDouble(pDX, m_fLineTo, 0.0, kArrayMaxLineWidth);
    DDX_Check(pDX, IDC_ARRAY_SETCENTER, m_bSetCenterByNum);
    DDX_Text(pDX, IDC_ARRAY_CENTERX, m_fCenterX);
    DDX_Text(pDX, IDC_ARRAY_CENTERY, m_fCenterY);
}

// Resets every value the profile stores, because a read that stopped half way has already
// overwritten the leading members. The width fields are not stored, so OnInitDialog sets those
// itself.
void CArrayCircleDialog::SetDefaults()
{
    m_fCenterX = 0.0;
    m_fCenterY = 0.0;
    m_bSetCenterByNum = FALSE;
    m_nLastUnitIndex = 0;
    m_fAngle = kDefaultCircleAngle;
    m_bRotate = FALSE;
    m_nNum = kDefaultCircleNum;
    m_bColorBlend = FALSE;
    m_colorFrom = FirstSelectedColor();
    m_colorTo = m_colorFrom;
}

BOOL CArrayCircleDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetSpinRange(IDC_ARRAY_ANGLE_SPIN, static_cast<int>(-kMaxCircleTurn), static_cast<int>(kMaxCircleTurn));
    if (auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_ARRAY_ANGLE_SPIN))) {
        // One entry, step 1 from second 0, so holding an arrow down does not speed the steps up.
        UDACCEL accel{0, 1};
        pSpin->SetAccel(1, &accel);
    }
    SetSpinRange(IDC_ARRAY_NUM_SPIN, kArraySpinLower, kArraySpinUpper);
    // This width is in points, and the unit to show it in is known only after ReadFromIni or
    // SetDefaults has set m_nLastUnitIndex. That is why the conversion waits until after the read.
    m_fLineFrom = FirstSelectedWidth();
    m_bWidthBlend = FALSE;
    if (!ReadFromIni())
        SetDefaults();
    // The centre needs no such conversion: a stored one was saved in the stored unit, and the
    // default of 0 is 0 in any of the length units.
    m_fLineFrom = PointsInUnit(m_fLineFrom);
    m_fLineTo = m_fLineFrom;
    // The centre fields wait for the box to be clicked, however it was stored.
    EnableControls({IDC_ARRAY_CENTERX, IDC_ARRAY_CENTERY}, FALSE);
    // The unit list is not part of DoDataExchange, so UpdateData does not move it.
    SelectUnit(m_nLastUnitIndex);
    UpdateData(FALSE);
    return TRUE;
}

COLORSTRUCT* CArrayCircleDialog::SwatchColor(int nIDCtl)
{
    if (nIDCtl == IDC_ARRAY_COLORFROM)
        return &m_colorFrom;
    if (nIDCtl == IDC_ARRAY_COLORTO)
        return &m_colorTo;
    return nullptr;
}

void CArrayCircleDialog::OnUnitChange()
{
    // A field that fails its check is prompted for and then shown again from the member.
    UpdateData(TRUE);
    // The count and the angle are left out because they are not lengths.
    ConvertToSelectedUnit({&m_fCenterX, &m_fCenterY, &m_fLineFrom, &m_fLineTo});
}

void CArrayCircleDialog::OnSetCenter()
{
    UpdateData(TRUE);
    EnableControls({IDC_ARRAY_CENTERX, IDC_ARRAY_CENTERY}, m_bSetCenterByNum);
    if (!m_bSetCenterByNum)
        return;
    CAllLayer* pDrawing = GetDrawing();
    if (pDrawing == nullptr)
        return;
    const CFRect r = pDrawing->GetSelectionRect();
    // The middle of the selection's rectangle, worked out in points and then converted: edges at
    // 10 and 30 points give 20 points. It replaces what the centre fields held.
    m_fCenterX = PointsInUnit((r.left + r.right) / 2.0);
    m_fCenterY = PointsInUnit((r.top + r.bottom) / 2.0);
    UpdateData(FALSE);
}

void CArrayCircleDialog::OnNumSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    StepCount(m_nNum, pNMHDR, pResult);
}

BOOL CArrayCircleDialog::WriteToIni()
{
    // The chain stops at the first value that fails. The centre is saved as held, so it has
    // meaning only together with m_nLastUnitIndex.
    return WriteValue(kCircleSection, "m_fCenterX", INI_DOUBLE, &m_fCenterX) &&
           WriteValue(kCircleSection, "m_fCenterY", INI_DOUBLE, &m_fCenterY) &&
           WriteValue(kCircleSection, "m_bSetCenterByNum", INI_BOOL, &m_bSetCenterByNum) &&
           WriteValue(kCircleSection, "m_nLastUnitIndex", INI_INT, &m_nLastUnitIndex) &&
           WriteValue(kCircleSection, "m_fAngle", INI_DOUBLE, &m_fAngle) &&
           WriteValue(kCircleSection, "m_bRotate", INI_BOOL, &m_bRotate) &&
           WriteValue(kCircleSection, "m_nNum", INI_INT, &m_nNum) &&
           WriteValue(kCircleSection, "m_bColorBlend", INI_BOOL, &m_bColorBlend) &&
           WriteColor(kCircleSection, "m_colorFrom", m_colorFrom) && WriteColor(kCircleSection, "m_colorTo", m_colorTo);
}

BOOL CArrayCircleDialog::ReadFromIni()
{
    // Section, keys and types must match WriteToIni. A failed read ends the chain with FALSE,
    // leaving earlier members loaded and later ones untouched.
    return ReadValue(kCircleSection, "m_fCenterX", INI_DOUBLE, &m_fCenterX) &&
           ReadValue(kCircleSection, "m_fCenterY", INI_DOUBLE, &m_fCenterY) &&
           ReadValue(kCircleSection, "m_bSetCenterByNum", INI_BOOL, &m_bSetCenterByNum) &&
           ReadValue(kCircleSection, "m_nLastUnitIndex", INI_INT, &m_nLastUnitIndex) &&
           ReadValue(kCircleSection, "m_fAngle", INI_DOUBLE, &m_fAngle) &&
           ReadValue(kCircleSection, "m_bRotate", INI_BOOL, &m_bRotate) &&
           ReadValue(kCircleSection, "m_nNum", INI_INT, &m_nNum) &&
           ReadValue(kCircleSection, "m_bColorBlend", INI_BOOL, &m_bColorBlend) &&
           ReadColor(kCircleSection, "m_colorFrom", m_colorFrom) && ReadColor(kCircleSection, "m_colorTo", m_colorTo);
}
