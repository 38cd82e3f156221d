/*
 * Runs the dialog that collects the values for making several copies: it exchanges them with the
 * controls, switches between two ways of scaling, and keeps them between sessions in one ini
 * section. On opening, the stored values are read, and defaults replace them when any is missing.
 * The line widths are then set from the selection, and only after that are the controls filled.
 * Lengths are held in the unit chosen in the list, so a unit change converts them. The array
 * dialog base supplies the unit, colour and ini helpers and asks this class for its swatch
 * colours.
 */
#include "Dudoviza/dialogs/multicopydialog.h"

#include "Dudoviza/dialogs/arraydialogresources.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"

#include <climits>

namespace {

constexpr char kMultiCopySection[] = "CMultiCopyDialog";
constexpr int kDefaultCopies = 10;
constexpr double kDefaultCopyOffset = 20.0;

} // namespace

BEGIN_MESSAGE_MAP(CMultiCopyDialog, CArrayDialog)
    ON_CONTROL(CBN_SELCHANGE, IDC_ARRAY_UNIT, OnUnitChange)
    ON_CONTROL(BN_CLICKED, IDC_MULTICOPY_PROPORTIONAL, OnProportional)
END_MESSAGE_MAP()

CMultiCopyDialog::CMultiCopyDialog(CDrawingView* pView, CWnd* pParent)
    : CArrayDialog(kIdMultiCopyDialog, pView, pParent)
{
}

// The members hold lengths in the chosen unit, not in points. Each DDV check directly follows the
// DDX of its own field, because a failed check puts the focus back on the control exchanged last.
// At least one copy is required.
void CMultiCopyDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ARRAY_NUM, m_nNum);
    DDV_MinMaxInt(pDX, m_nNum, 1, INT_MAX);
    DDX_Text(pDX, IDC_MULTICOPY_OFFSETX, m_fOffsetX);
    DDX_Text(pDX, IDC_MULTICOPY_OFFSETY, m_fOffsetY);
    DDX_Text(pDX, IDC_MULTICOPY_OFFSETXINC, m_fOffsetXInc);
    DDX_Text(pDX, IDC_MULTICOPY_OFFSETYINC, m_fOffsetYInc);
    DDX_Check(pDX, IDC_MULTICOPY_PROPORTIONAL, m_bEquMultipy);
    DDX_Text(pDX, IDC_MULTICOPY_SCALEX, m_fScaleX);
    DDX_Text(pDX, IDC_MULTICOPY_SCALEY, m_fScaleY);
    DDX_Text(pDX, IDC_MULTICOPY_WIDTHINC, m_fWidthInc);
    DDX_Text(pDX, IDC_MULTICOPY_HEIGHTINC, m_fHeightInc);
    DDX_Text(pDX, IDC_ARRAY_ANGLE, m_fAngle);
    DDX_Check(pDX, IDC_ARRAY_COLORBLEND, m_bColorBlend);
    DDX_Check(pDX, IDC_ARRAY_WIDTHBLEND, m_bWidthBlend);
    DDX_Text(pDX, IDC_ARRAY_LINEFROM, m_fLineFrom);
    DDV_MinMaxDouble(pDX, m_fLineFrom, 0.0, kArrayMaxLineWidth);
    DDX_Text(pDX, IDC_ARRAY_LINETO, m_fLineTo);
    DDV_MinMaxDouble(pDX, m_fLineTo, 0.0, kArrayMaxLineWidth);
}

// Sets every member that ReadFromIni can touch, so a read that stopped halfway leaves no mixture
// behind. The line widths and the width blend are not set here; OnInitDialog does that for both
// cases.
void CMultiCopyDialog::SetDefaults()
{
    m_nLastUnitIndex = 0;
    m_nNum = kDefaultCopies;
    m_fHeightInc = 0.0;
    m_fWidthInc = 0.0;
    m_fOffsetXInc = 0.0;
    m_fOffsetYInc = 0.0;
    m_fOffsetX = kDefaultCopyOffset;
    m_fOffsetY = kDefaultCopyOffset;
    m_fAngle = 0.0;
    m_fScaleX = 1.0;
    m_fScaleY = 1.0;
    m_bEquMultipy = FALSE;
    m_bColorBlend = FALSE;
    m_colorFrom = FirstSelectedColor();
    // Equal end colours make the gradient flat until the user picks another one.
    m_colorTo = m_colorFrom;
}

void CMultiCopyDialog::EnableScaleFields(BOOL bProportional)
{
    // The two pairs get opposite states, so just one way of scaling accepts input at a time.
    EnableControls({IDC_MULTICOPY_HEIGHTINC, IDC_MULTICOPY_WIDTHINC}, !bProportional);
    EnableControls({IDC_MULTICOPY_SCALEX, IDC_MULTICOPY_SCALEY}, bProportional);
}

BOOL CMultiCopyDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The width and its blend are not in the ini section, so they start afresh from the selection
    // on each opening.
    m_fLineFrom = FirstSelectedWidth();
    m_bWidthBlend = FALSE;
    if (!ReadFromIni())
        SetDefaults();
    // The width is converted after the read or the defaults, once m_nLastUnitIndex is settled.
    // Both ends of the width gradient then start equal.
    m_fLineFrom = PointsInUnit(m_fLineFrom);
    m_fLineTo = m_fLineFrom;
    SelectUnit(m_nLastUnitIndex);
    EnableScaleFields(m_bEquMultipy);
    UpdateData(FALSE);
    return TRUE;
}

void CMultiCopyDialog::OnValuesAccepted()
{
    RememberSelectedUnit();
}

// The pointer leads into the dialog's own members, so a colour written through it is the one
// WriteToIni stores. Null means the control is not one of the two swatches.
COLORSTRUCT* CMultiCopyDialog::SwatchColor(int nIDCtl)
{
    if (nIDCtl == IDC_ARRAY_COLORFROM)
        return &m_colorFrom;
    if (nIDCtl == IDC_ARRAY_COLORTO)
        return &m_colorTo;
    return nullptr;
}

void CMultiCopyDialog::OnUnitChange()
{
    // What the user typed must reach the members first, or the conversion would work on older
    // values. Only lengths are listed: the count, the angle and the scale ratios have no unit.
    UpdateData(TRUE);
    ConvertToSelectedUnit({&m_fHeightInc, &m_fWidthInc, &m_fOffsetXInc, &m_fOffsetYInc, &m_fOffsetX, &m_fOffsetY,
                           &m_fLineFrom, &m_fLineTo});
}

void CMultiCopyDialog::OnProportional()
{
    // The button is asked directly, since m_bEquMultipy still holds the state of the last
    // exchange.
    EnableScaleFields(IsDlgButtonChecked(IDC_MULTICOPY_PROPORTIONAL) == BST_CHECKED);
}

// The chain stops at the first failed write, leaving the later keys as they were. Each key and
// type must match its counterpart in ReadFromIni.
BOOL CMultiCopyDialog::WriteToIni()
{
    return WriteValue(kMultiCopySection, "m_nLastUnitIndex", INI_INT, &m_nLastUnitIndex) &&
           WriteValue(kMultiCopySection, "m_nNum", INI_INT, &m_nNum) &&
           WriteValue(kMultiCopySection, "m_fHeightInc", INI_DOUBLE, &m_fHeightInc) &&
           WriteValue(kMultiCopySection, "m_fWidthInc", INI_DOUBLE, &m_fWidthInc) &&
           WriteValue(kMultiCopySection, "m_fOffsetXInc", INI_DOUBLE, &m_fOffsetXInc) &&
           WriteValue(kMultiCopySection, "m_fOffsetYInc", INI_DOUBLE, &m_fOffsetYInc) &&
           WriteValue(kMultiCopySection, "m_fOffsetX", INI_DOUBLE, &m_fOffsetX) &&
           WriteValue(kMultiCopySection, "m_fOffsetY", INI_DOUBLE, &m_fOffsetY) &&
           WriteValue(kMultiCopySection, "m_fAngle", INI_DOUBLE, &m_fAngle) &&
           WriteValue(kMultiCopySection, "m_fScaleX", INI_DOUBLE, &m_fScaleX) &&
           WriteValue(kMultiCopySection, "m_fScaleY", INI_DOUBLE, &m_fScaleY) &&
           WriteValue(kMultiCopySection, "m_bEquMultipy", INI_BOOL, &m_bEquMultipy) &&
           WriteValue(kMultiCopySection, "m_bColorBlend", INI_BOOL, &m_bColorBlend) &&
           WriteColor(kMultiCopySection, "m_colorFrom", m_colorFrom) &&
           WriteColor(kMultiCopySection, "m_colorTo", m_colorTo);
}

// Succeeds only when all keys are read. A failure partway has already overwritten the earlier
// members, which is why OnInitDialog then calls SetDefaults. A key added here must also get a
// default there.
BOOL CMultiCopyDialog::ReadFromIni()
{
    return ReadValue(kMultiCopySection, "m_nLastUnitIndex", INI_INT, &m_nLastUnitIndex) &&
           ReadValue(kMultiCopySection, "m_nNum", INI_INT, &m_nNum) &&
           ReadValue(kMultiCopySection, "m_fHeightInc", INI_DOUBLE, &m_fHeightInc) &&
           ReadValue(kMultiCopySection, "m_fWidthInc", INI_DOUBLE, &m_fWidthInc) &&
           ReadValue(kMultiCopySection, "m_fOffsetXInc", INI_DOUBLE, &m_fOffsetXInc) &&
           ReadValue(kMultiCopySection, "m_fOffsetYInc", INI_DOUBLE, &m_fOffsetYInc) &&
           ReadValue(kMultiCopySection, "m_fOffsetX", INI_DOUBLE, &m_fOffsetX) &&
           ReadValue(kMultiCopySection, "m_fOffsetY", INI_DOUBLE, &m_fOffsetY) &&
           ReadValue(kMultiCopySection, "m_fAngle", INI_DOUBLE, &m_fAngle) &&
           ReadValue(kMultiCopySection, "m_fScaleX", INI_DOUBLE, &m_fScaleX) &&
           ReadValue(kMultiCopySection, "m_fScaleY", INI_DOUBLE, &m_fScaleY) &&
           ReadValue(kMultiCopySection, "m_bEquMultipy", INI_BOOL, &m_bEquMultipy) &&
           ReadValue(kMultiCopySection, "m_bColorBlend", INI_BOOL, &m_bColorBlend) &&
           ReadColor(kMultiCopySection, "m_colorFrom", m_colorFrom) &&
           ReadColor(kMultiCopySection, "m_colorTo", m_colorTo);
}
