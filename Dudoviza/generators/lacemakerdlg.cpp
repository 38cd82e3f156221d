/*
 * Asks for the lace frame's width and height, each with its own unit list, and hands them out in
 * points. Each length is held in the unit whose list index is stored beside it, so the two have to
 * change together. Typed text reaches the members through UpdateData when a field loses the focus,
 * before a spin step and on OK. The four values are read from the ini file when the dialog opens
 * and written back on OK.
 */
#include "Dudoviza/generators/lacemakerdlg.h"

#include "outside/general/units.h"
#include "platform/ui/combobox.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"

#include <iterator>

namespace {

constexpr char kLaceSection[] = "CLaceMakerDlg";
constexpr short kLaceLengthWidth = 60;
constexpr short kLaceUnitWidth = 50;

// The selected row goes straight to GetStandardUnit, so the order must match its indexes, and both
// languages must list the units in the same order.
const char kLaceUnitsEnglish[] = "pound\nmm\ncm\ninch\ndegree\nPICA";
const char kLaceUnitsChinese[] = "磅\n毫米\n厘米\n英寸\n级\nPICA";

#define LACE_UNITS(id)                                                                                               \
    {.nID = (id), .kind = DlgItemKind::ComboBox, .dwStyle = WS_VSCROLL | WS_TABSTOP, .cx = kLaceUnitWidth,           \
     .pszItemsEnglish = kLaceUnitsEnglish, .pszItemsChinese = kLaceUnitsChinese, .nLayout = DLI_SAMEROW | DLI_NOLABEL}

// An item marked DLI_SAMEROW joins the row of the items before it, so the order of the entries
// shapes the layout.
const DLGITEMDEF kLaceItems[] = {
    {.nID = IDC_LACE_WIDTH, .kind = DlgItemKind::Edit, .pszEnglish = "Width", .pszChinese = "宽度:",
     .dwStyle = WS_TABSTOP, .cx = kLaceLengthWidth},
    {.nID = IDC_LACE_WIDTH_SPIN, .kind = DlgItemKind::UpDown},
    LACE_UNITS(IDC_LACE_WIDTH_UNIT),
    {.nID = IDC_LACE_HEIGHT, .kind = DlgItemKind::Edit, .pszEnglish = "Height", .pszChinese = "高度:",
     .dwStyle = WS_TABSTOP, .cx = kLaceLengthWidth},
    {.nID = IDC_LACE_HEIGHT_SPIN, .kind = DlgItemKind::UpDown},
    LACE_UNITS(IDC_LACE_HEIGHT_UNIT),
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK", .pszChinese = "确定"},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel", .pszChinese = "取消",
     .nLayout = DLI_SAMEROW},
};

#undef LACE_UNITS

const DLGTEMPLATEDEF kLaceTemplates[] = {
    {.nID = kIdLaceDialog, .pszEnglish = "Lace", .pszChinese = "自动花边", .pItems = kLaceItems,
     .nItems = std::size(kLaceItems)},
};

void RegisterLaceTemplate()
{
    // The static's initializer runs once, so opening the dialog again does not register the
    // template twice.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kLaceTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

bool IsLaceUnitIndex(int nIndex)
{
    return nIndex >= 0 && nIndex < kLaceUnitCount;
}

double ToPoints(double dLength, int nUnitIndex)
{
    return LengthConvert(dLength, GetStandardUnit(nUnitIndex), UNIT_POINT, 0);
}

double FromPoints(double dPoints, int nUnitIndex)
{
    return LengthConvert(dPoints, UNIT_POINT, GetStandardUnit(nUnitIndex), 0);
}

} // namespace

// The step is made in points whatever the unit shown, so one click changes the frame equally in mm
// or inches. A negative delta, the up arrow, enlarges. A result of zero or less becomes the
// smallest length, so the spin cannot produce an empty frame.
double StepLaceLength(double dLength, int nUnitIndex, int nDelta)
{
    double dPoints = ToPoints(dLength, nUnitIndex);
    dPoints += nDelta < 0 ? kLaceSpinStep : -kLaceSpinStep;
    if (dPoints <= 0.0)
        dPoints = kLaceSmallestLength;
    return FromPoints(dPoints, nUnitIndex);
}

BEGIN_MESSAGE_MAP(CLaceMakerDlg, CDialog)
    ON_NOTIFY(UDN_DELTAPOS, IDC_LACE_WIDTH_SPIN, OnWidthSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_LACE_HEIGHT_SPIN, OnHeightSpin)
    ON_CONTROL(CBN_SELCHANGE, IDC_LACE_WIDTH_UNIT, OnWidthUnit)
    ON_CONTROL(CBN_SELCHANGE, IDC_LACE_HEIGHT_UNIT, OnHeightUnit)
    ON_CONTROL(EN_KILLFOCUS, IDC_LACE_WIDTH, OnLengthKillFocus)
    ON_CONTROL(EN_KILLFOCUS, IDC_LACE_HEIGHT, OnLengthKillFocus)
END_MESSAGE_MAP()

CLaceMakerDlg::CLaceMakerDlg(CWnd* pParent) : CDialog(kIdLaceDialog, pParent)
{
    RegisterLaceTemplate();
}

CLaceMakerDlg::~CLaceMakerDlg() = default;

// Reads the members and not the controls, so it also works after the dialog has closed.
double CLaceMakerDlg::GetWidth() const
{
    return ToPoints(m_dWidth, m_nLastIndexW);
}

double CLaceMakerDlg::GetHeight() const
{
    return ToPoints(m_dHeight, m_nLastIndexH);
}

BOOL CLaceMakerDlg::WriteToIni()
{
    return WriteValue(kLaceSection, "m_dWidth", INI_DOUBLE, &m_dWidth) &&
           WriteValue(kLaceSection, "m_dHeight", INI_DOUBLE, &m_dHeight) &&
           WriteValue(kLaceSection, "m_nLastIndexH", INI_INT, &m_nLastIndexH) &&
           WriteValue(kLaceSection, "m_nLastIndexW", INI_INT, &m_nLastIndexW);
}

// On FALSE some members may already hold values from the file, so the caller must reset all four,
// as OnInitDialog does.
BOOL CLaceMakerDlg::ReadFromIni()
{
    if (!(ReadValue(kLaceSection, "m_dWidth", INI_DOUBLE, &m_dWidth) &&
          ReadValue(kLaceSection, "m_dHeight", INI_DOUBLE, &m_dHeight) &&
          ReadValue(kLaceSection, "m_nLastIndexH", INI_INT, &m_nLastIndexH) &&
          ReadValue(kLaceSection, "m_nLastIndexW", INI_INT, &m_nLastIndexW)))
        return FALSE;
    // A unit the lists do not hold would leave a length in no unit the user can see.
    return IsLaceUnitIndex(m_nLastIndexH) && IsLaceUnitIndex(m_nLastIndexW);
}

BOOL CLaceMakerDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!ReadFromIni()) {
        m_dWidth = kLaceDefaultWidth;
        m_dHeight = kLaceDefaultHeight;
        m_nLastIndexH = 0;
        m_nLastIndexW = 0;
    }
    UpdateData(FALSE);
    if (auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(IDC_LACE_HEIGHT_UNIT)))
        pList->SetCurSel(m_nLastIndexH);
    if (auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(IDC_LACE_WIDTH_UNIT)))
        pList->SetCurSel(m_nLastIndexW);
    return TRUE;
}

void CLaceMakerDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LACE_WIDTH, m_dWidth);
    DDX_Text(pDX, IDC_LACE_HEIGHT, m_dHeight);
}

// Text that is no number keeps the dialog open. The outcome of the saving is not checked: the
// dialog closes with OK either way.
void CLaceMakerDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    WriteToIni();
    EndDialog(IDOK);
}

// A missing list or one without a selection gives the held index, so the result can always be used
// for conversion while the held one is valid.
int CLaceMakerDlg::SelectedUnit(int nIDList, int nHeld) const
{
    const auto* pList = dynamic_cast<const CComboBox*>(GetDlgItem(nIDList));
    const int nSel = pList != nullptr ? pList->GetCurSel() : -1;
    return IsLaceUnitIndex(nSel) ? nSel : nHeld;
}

// dLength must refer to the member itself: UpdateData refreshes it with the typed number before
// the step is computed from it.
void CLaceMakerDlg::StepLength(double& dLength, int nIDList, int nHeld, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // A number typed and not yet taken (the arrows do not take the focus) is the one stepped;
    // text that is no number has been reported and stays for the user to mend.
    if (!UpdateData(TRUE))
        return;
    const int nDelta = reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
    dLength = StepLaceLength(dLength, SelectedUnit(nIDList, nHeld), nDelta);
    UpdateData(FALSE);
}

void CLaceMakerDlg::OnWidthSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    StepLength(m_dWidth, IDC_LACE_WIDTH_UNIT, m_nLastIndexW, pNMHDR, pResult);
}

void CLaceMakerDlg::OnHeightSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    StepLength(m_dHeight, IDC_LACE_HEIGHT_UNIT, m_nLastIndexH, pNMHDR, pResult);
}

// Changes the unit but not the real size: 25.4 mm becomes 1 inch. The held index is replaced only
// after the conversion, which still needs the old unit.
void CLaceMakerDlg::ChangeUnit(double& dLength, int& nHeld, int nIDList)
{
    const int nNew = SelectedUnit(nIDList, nHeld);
    dLength = LengthConvert(dLength, GetStandardUnit(nHeld), GetStandardUnit(nNew), 0);
    nHeld = nNew;
    UpdateData(FALSE);
}

void CLaceMakerDlg::OnWidthUnit()
{
    ChangeUnit(m_dWidth, m_nLastIndexW, IDC_LACE_WIDTH_UNIT);
}

void CLaceMakerDlg::OnHeightUnit()
{
    ChangeUnit(m_dHeight, m_nLastIndexH, IDC_LACE_HEIGHT_UNIT);
}

// Takes both fields, whichever one lost the focus, so a unit change that follows converts the
// number just typed.
void CLaceMakerDlg::OnLengthKillFocus()
{
    UpdateData(TRUE);
}
