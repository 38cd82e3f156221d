#include "Dudoviza/dialogs/arraycircledialog.h"

#include "Dudoviza/dialogs/arraydialogresources.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "outside/general/units.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/spinbutton.h"

#include <climits>

namespace {

constexpr char kCircleSection[] = "CArrayCircleDialog";
constexpr double kMaxCircleTurn = 180.0;
constexpr int kDefaultCircleNum = 30;
constexpr double kDefaultCircleAngle = 12.0;

} // namespace

BEGIN_MESSAGE_MAP(CArrayCircleDialog, CDialog)
    ON_CONTROL(CBN_SELCHANGE, IDC_ARRAY_UNIT, OnUnitChange)
    ON_CONTROL(BN_CLICKED, IDC_ARRAY_SETCENTER, OnSetCenter)
    ON_CONTROL(BN_CLICKED, IDC_ARRAY_COLORFROM, OnColorFrom)
    ON_CONTROL(BN_CLICKED, IDC_ARRAY_COLORTO, OnColorTo)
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
        UDACCEL accel{0, 1};
        pSpin->SetAccel(1, &accel);
    }
    SetSpinRange(IDC_ARRAY_NUM_SPIN, kArraySpinLower, kArraySpinUpper);
    m_fLineFrom = FirstSelectedWidth();
    m_bWidthBlend = FALSE;
    if (!ReadFromIni())
        SetDefaults();
    m_fLineFrom = LengthConvert(m_fLineFrom, UNIT_POINT, UnitCodeFromIndex(m_nLastUnitIndex), 0);
    m_fLineTo = m_fLineFrom;
    // The centre fields wait for the box to be clicked, however it was stored.
    EnableControls({IDC_ARRAY_CENTERX, IDC_ARRAY_CENTERY}, FALSE);
    SelectUnit(m_nLastUnitIndex);
    UpdateData(FALSE);
    return TRUE;
}

void CArrayCircleDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    WriteToIni();
    EndDialog(IDOK);
}

void CArrayCircleDialog::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (nIDCtl == IDC_ARRAY_COLORFROM)
        DrawSwatch(lpDrawItemStruct, m_colorFrom);
    else if (nIDCtl == IDC_ARRAY_COLORTO)
        DrawSwatch(lpDrawItemStruct, m_colorTo);
    CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

void CArrayCircleDialog::OnUnitChange()
{
    // A field that fails its check is prompted for and then shown again from the member.
    UpdateData(TRUE);
    const int nNew = GetUnitSelection();
    const int nFrom = UnitCodeFromIndex(m_nLastUnitIndex);
    const int nTo = UnitCodeFromIndex(nNew);
    for (double* pLength : {&m_fCenterX, &m_fCenterY, &m_fLineFrom, &m_fLineTo})
        *pLength = LengthConvert(*pLength, nFrom, nTo, 0);
    m_nLastUnitIndex = nNew;
    UpdateData(FALSE);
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
    const int nUnit = UnitCodeFromIndex(m_nLastUnitIndex);
    m_fCenterX = LengthConvert((r.left + r.right) / 2.0, UNIT_POINT, nUnit, 0);
    m_fCenterY = LengthConvert((r.top + r.bottom) / 2.0, UNIT_POINT, nUnit, 0);
    UpdateData(FALSE);
}

void CArrayCircleDialog::OnColorFrom()
{
    PickSwatchColor(IDC_ARRAY_COLORFROM, m_colorFrom);
}

void CArrayCircleDialog::OnColorTo()
{
    PickSwatchColor(IDC_ARRAY_COLORTO, m_colorTo);
}

void CArrayCircleDialog::OnNumSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    UpdateData(TRUE);
    m_nNum += SpinStep(pNMHDR);
    if (m_nNum < 1)
        m_nNum = 1;
    UpdateData(FALSE);
    *pResult = 0;
}

BOOL CArrayCircleDialog::WriteToIni()
{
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
