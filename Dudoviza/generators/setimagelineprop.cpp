/*
 * Runs a dialog that edits two spacings, two direction checks and either a range of line widths
 * with its unit or a range of sizes in percent; GetParams hands the result out with the widths in
 * points. The constructor registers the template, and OnInitDialog loads the controls and opens in
 * width mode. DoDataExchange moves values between controls and members, while ShowModeControls
 * swaps the two ranges when a mode check is clicked. The widths are held in the unit m_nUnitIndex
 * names, so unit and widths have to change together. OnOK closes the dialog only when the exchange
 * and the active range pass.
 */
#include "Dudoviza/generators/setimagelineprop.h"

#include "outside/general/units.h"
#include "platform/core/debug.h"
#include "platform/core/numtext.h"
#include "platform/ui/combobox.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/msgbox.h"

#include <iterator>

namespace {

constexpr short kLinePropFieldWidth = 40;
constexpr short kLinePropUnitWidth = 50;
// Limits both the spacing spins and the exchange's checks, so the arrows cannot reach a value that
// is then refused; kLinePropMaxPercent does the same for the sizes.
constexpr int kLinePropSpinMax = 1000;
constexpr int kLinePropMaxPercent = 100;

constexpr const char* kLabelMaxWidth = "最大线宽";
constexpr const char* kLabelMinWidth = "最小线宽";
constexpr const char* kLabelMaxSize = "最大尺寸";
constexpr const char* kLabelMinSize = "最小尺寸";
constexpr const char* kMsgBadWidths = "线宽太大或线宽最大值小于或等于最小值!";
constexpr const char* kMsgBadSizes = "尺寸最大值小于或等于最小值!";
constexpr const char* kMsgErrorTitle = "错误";

// The unit list's entries stand for these general unit codes.
constexpr int kLinePropUnitCodes[] = {UNIT_POINT, UNIT_MM, UNIT_CM, UNIT_INCH, UNIT_QUARTERPOINT, UNIT_PICA};

// The unit strings must stay in the order of kLinePropUnitCodes: the third, 厘米, has index 2 and is
// read as UNIT_CM. The two mode checks are BS_CHECKBOX, which does not toggle by itself, so a
// click on the active mode cannot clear it; ShowModeControls sets their marks. Width and size
// fields share a row and a label because only one pair is shown at a time.
const DLGITEMDEF kLinePropItems[] = {
    {.nID = IDC_LINEPROP_UNIT_LABEL, .kind = DlgItemKind::Static, .pszChinese = "单位："},
    {.nID = IDC_LINEPROP_UNIT, .kind = DlgItemKind::ComboBox, .dwStyle = WS_VSCROLL | WS_TABSTOP,
     .cx = kLinePropUnitWidth, .pszItemsChinese = "磅\n毫米\n厘米\n英寸\n级\nPICA",
     .nLayout = DLI_SAMEROW | DLI_NOLABEL},
    {.nID = IDC_LINEPROP_POINTSPACE, .kind = DlgItemKind::Edit, .pszChinese = "点距", .dwStyle = WS_TABSTOP,
     .cx = kLinePropFieldWidth},
    {.nID = IDC_LINEPROP_POINTSPACE_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = UDS_SETBUDDYINT | UDS_ARROWKEYS},
    {.nID = IDC_LINEPROP_LINESPACE, .kind = DlgItemKind::Edit, .pszChinese = "线间距", .dwStyle = WS_TABSTOP,
     .cx = kLinePropFieldWidth},
    {.nID = IDC_LINEPROP_LINESPACE_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = UDS_SETBUDDYINT | UDS_ARROWKEYS},
    {.nID = IDC_LINEPROP_VERTICAL, .kind = DlgItemKind::CheckBox, .pszChinese = "竖线底纹", .dwStyle = WS_TABSTOP},
    {.nID = IDC_LINEPROP_HORIZONTAL, .kind = DlgItemKind::CheckBox, .pszChinese = "横线底纹", .dwStyle = WS_TABSTOP,
     .nLayout = DLI_SAMEROW},
    {.nID = IDC_LINEPROP_WIDTHMODE, .kind = DlgItemKind::CheckBox, .pszChinese = "对象线宽变化",
     .dwStyle = WS_TABSTOP | BS_CHECKBOX},
    {.nID = IDC_LINEPROP_SIZEMODE, .kind = DlgItemKind::CheckBox, .pszChinese = "对象尺寸变化",
     .dwStyle = WS_TABSTOP | BS_CHECKBOX, .nLayout = DLI_SAMEROW},
    {.nID = IDC_LINEPROP_MAX_LABEL, .kind = DlgItemKind::Static, .pszChinese = "最大线宽", .cx = kLinePropUnitWidth},
    {.nID = IDC_LINEPROP_MAXWIDTH, .kind = DlgItemKind::Edit, .dwStyle = WS_TABSTOP, .cx = kLinePropFieldWidth,
     .nLayout = DLI_SAMEROW | DLI_NOLABEL},
    {.nID = IDC_LINEPROP_MAXSIZE, .kind = DlgItemKind::Edit, .dwStyle = WS_TABSTOP, .cx = kLinePropFieldWidth,
     .nLayout = DLI_SAMEROW | DLI_NOLABEL},
    {.nID = IDC_LINEPROP_MAXSIZE_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = UDS_SETBUDDYINT | UDS_ARROWKEYS},
    {.nID = IDC_LINEPROP_MIN_LABEL, .kind = DlgItemKind::Static, .pszChinese = "最小线宽", .cx = kLinePropUnitWidth},
    {.nID = IDC_LINEPROP_MINWIDTH, .kind = DlgItemKind::Edit, .dwStyle = WS_TABSTOP, .cx = kLinePropFieldWidth,
     .nLayout = DLI_SAMEROW | DLI_NOLABEL},
    {.nID = IDC_LINEPROP_MINSIZE, .kind = DlgItemKind::Edit, .dwStyle = WS_TABSTOP, .cx = kLinePropFieldWidth,
     .nLayout = DLI_SAMEROW | DLI_NOLABEL},
    {.nID = IDC_LINEPROP_MINSIZE_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = UDS_SETBUDDYINT | UDS_ARROWKEYS},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszChinese = "确定"},
};

const DLGTEMPLATEDEF kLinePropTemplates[] = {
    {.nID = kIdImageLineDialog, .pszChinese = "图像对象属性", .pItems = kLinePropItems,
     .nItems = std::size(kLinePropItems)},
};

// The local static runs its initializer on the first call only, so the template is registered once
// however many dialogs are made. The constructor calls this, which puts it ahead of any attempt to
// open the dialog.
void RegisterLinePropTemplate()
{
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kLinePropTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

} // namespace

// Accepts 0 to 5. Any other index, such as the -1 of a list without a selection, asserts in a
// debug build and otherwise counts as points.
int ImageLineUnitCode(int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(std::size(kLinePropUnitCodes))) {
        ASSERT(FALSE);
        return UNIT_POINT;
    }
    return kLinePropUnitCodes[nIndex];
}

BEGIN_MESSAGE_MAP(CSetImageLineProp, CDialog)
    ON_CONTROL(CBN_SELCHANGE, IDC_LINEPROP_UNIT, OnUnitChange)
    ON_CONTROL(BN_CLICKED, IDC_LINEPROP_WIDTHMODE, OnWidthMode)
    ON_CONTROL(BN_CLICKED, IDC_LINEPROP_SIZEMODE, OnSizeMode)
END_MESSAGE_MAP()

CSetImageLineProp::CSetImageLineProp(int /*nUnused*/, CWnd* pParent) : CDialog(kIdImageLineDialog, pParent)
{
    RegisterLinePropTemplate();
}

CSetImageLineProp::~CSetImageLineProp() = default;

double CSetImageLineProp::GetMaxWidth() const
{
    return LengthConvert(m_dMaxWidth, ImageLineUnitCode(m_nUnitIndex), UNIT_POINT, 0);
}

double CSetImageLineProp::GetMinWidth() const
{
    return LengthConvert(m_dMinWidth, ImageLineUnitCode(m_nUnitIndex), UNIT_POINT, 0);
}

// Both ranges are filled in, but OnOK checks only the one in use, so a reader has to go by
// bSizeMode.
ImageLineParams CSetImageLineProp::GetParams() const
{
    ImageLineParams params;
    params.nPointSpace = m_nPointSpace;
    params.nLineSpace = m_nLineSpace;
    params.bHorizontal = m_bHorizontal;
    params.bVertical = m_bVertical;
    params.bSizeMode = m_bSizeMode;
    params.dMaxWidth = GetMaxWidth();
    params.dMinWidth = GetMinWidth();
    params.nMaxSize = m_nMaxSize;
    params.nMinSize = m_nMinSize;
    return params;
}

void CSetImageLineProp::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Attaches the spin members in the first exchange, which CDialog::OnInitDialog runs; their
    // ranges can be set only after that.
    DDX_Control(pDX, IDC_LINEPROP_POINTSPACE_SPIN, m_spinPointSpace);
    DDX_Control(pDX, IDC_LINEPROP_LINESPACE_SPIN, m_spinLineSpace);
    DDX_Control(pDX, IDC_LINEPROP_MAXSIZE_SPIN, m_spinMaxSize);
    DDX_Control(pDX, IDC_LINEPROP_MINSIZE_SPIN, m_spinMinSize);
    DDX_CBIndex(pDX, IDC_LINEPROP_UNIT, m_nUnitIndex);
    // The patterns step by these spacings: below one pixel no loop would end.
    DDX_Text(pDX, IDC_LINEPROP_POINTSPACE, m_nPointSpace);
    // A check has to come right after its field's exchange, because on failure the focus returns
    // to the control exchanged last. The failure also ends the exchange, so the fields below keep
    // their old member values.
    DDV_MinMaxInt(pDX, m_nPointSpace, 1, kLinePropSpinMax);
    DDX_Text(pDX, IDC_LINEPROP_LINESPACE, m_nLineSpace);
    DDV_MinMaxInt(pDX, m_nLineSpace, 1, kLinePropSpinMax);
    DDX_Check(pDX, IDC_LINEPROP_VERTICAL, m_bVertical);
    DDX_Check(pDX, IDC_LINEPROP_HORIZONTAL, m_bHorizontal);
    // The widths get no range check here; OnOK compares them, and only in width mode.
    DDX_Text(pDX, IDC_LINEPROP_MAXWIDTH, m_dMaxWidth);
    DDX_Text(pDX, IDC_LINEPROP_MINWIDTH, m_dMinWidth);
    DDX_Text(pDX, IDC_LINEPROP_MAX_LABEL, m_strMaxLabel);
    DDX_Text(pDX, IDC_LINEPROP_MIN_LABEL, m_strMinLabel);
    DDX_Check(pDX, IDC_LINEPROP_SIZEMODE, m_bSizeMode);
    DDX_Check(pDX, IDC_LINEPROP_WIDTHMODE, m_bWidthMode);
    DDX_Text(pDX, IDC_LINEPROP_MAXSIZE, m_nMaxSize);
    DDV_MinMaxInt(pDX, m_nMaxSize, 0, kLinePropMaxPercent);
    DDX_Text(pDX, IDC_LINEPROP_MINSIZE, m_nMinSize);
    DDV_MinMaxInt(pDX, m_nMinSize, 0, kLinePropMaxPercent);
}

BOOL CSetImageLineProp::OnInitDialog()
{
    // The labels take part in the exchange, so their text must be in the members before the base
    // call loads the controls, or the labels would be overwritten with whatever the members held.
    m_strMaxLabel = kLabelMaxWidth;
    m_strMinLabel = kLabelMinWidth;
    CDialog::OnInitDialog();
    m_spinPointSpace.SetRange32(1, kLinePropSpinMax);
    m_spinLineSpace.SetRange32(1, kLinePropSpinMax);
    m_spinMaxSize.SetRange32(0, kLinePropMaxPercent);
    m_spinMinSize.SetRange32(0, kLinePropMaxPercent);
    if (CWnd* pCheck = GetDlgItem(IDC_LINEPROP_HORIZONTAL))
        pCheck->EnableWindow(m_bEnableHorizontal);
    if (CWnd* pCheck = GetDlgItem(IDC_LINEPROP_VERTICAL))
        pCheck->EnableWindow(m_bEnableVertical);
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    // Opens in width mode whatever m_bSizeMode held; the exchange that follows reads the checks
    // set here back into the two flags.
    ShowModeControls(TRUE);
    UpdateData(TRUE);
    return TRUE;
}

// Changes controls only; the mode flags are left to the callers. The unit list and its label are
// disabled in size mode, since sizes are percentages and have no unit.
void CSetImageLineProp::ShowModeControls(BOOL bWidthMode)
{
    SetDlgItemText(IDC_LINEPROP_MAX_LABEL, bWidthMode ? kLabelMaxWidth : kLabelMaxSize);
    SetDlgItemText(IDC_LINEPROP_MIN_LABEL, bWidthMode ? kLabelMinWidth : kLabelMinSize);
    const int nWidthShow = bWidthMode ? SW_SHOW : SW_HIDE;
    const int nSizeShow = bWidthMode ? SW_HIDE : SW_SHOW;
    for (int nID : {IDC_LINEPROP_MAXWIDTH, IDC_LINEPROP_MINWIDTH})
        if (CWnd* p = GetDlgItem(nID))
            p->ShowWindow(nWidthShow);
    for (int nID : {IDC_LINEPROP_MAXSIZE, IDC_LINEPROP_MINSIZE, IDC_LINEPROP_MAXSIZE_SPIN, IDC_LINEPROP_MINSIZE_SPIN})
        if (CWnd* p = GetDlgItem(nID))
            p->ShowWindow(nSizeShow);
    CheckDlgButton(IDC_LINEPROP_WIDTHMODE, bWidthMode ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_LINEPROP_SIZEMODE, bWidthMode ? BST_UNCHECKED : BST_CHECKED);
    for (int nID : {IDC_LINEPROP_UNIT, IDC_LINEPROP_UNIT_LABEL})
        if (CWnd* p = GetDlgItem(nID))
            p->EnableWindow(bWidthMode);
}

void CSetImageLineProp::OnWidthMode()
{
    ShowModeControls(TRUE);
    // Set by hand although UpdateData reads the checks as well: a spacing out of range ends the
    // exchange before it reaches them, and the flags would keep the old mode.
    m_bWidthMode = TRUE;
    m_bSizeMode = FALSE;
    UpdateData(TRUE);
}

void CSetImageLineProp::OnSizeMode()
{
    ShowModeControls(FALSE);
    m_bSizeMode = TRUE;
    m_bWidthMode = FALSE;
    UpdateData(TRUE);
}

// Reads the leading number of the field without the exchange and its message boxes. When no number
// can be read, pEnd stays at the start of the text and the held value is returned: with 3.0 held,
// "2.5" gives 2.5 and "abc" gives 3.0.
double CSetImageLineProp::ReadWidthField(int nID, double dHeld)
{
    CString strText;
    GetDlgItemText(nID, strText);
    const char* psz = strText;
    char* pEnd = nullptr;
    const double dValue = platform::StrToD(psz, &pEnd);
    return pEnd != psz ? dValue : dHeld;
}

void CSetImageLineProp::OnUnitChange()
{
    auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(IDC_LINEPROP_UNIT));
    if (pList == nullptr)
        return;
    const int nNew = pList->GetCurSel();
    if (nNew < 0 || nNew == m_nUnitIndex)
        return;
    // The widths as typed (else as last exchanged) carry over into the new unit, so the widths
    // in points stay what they were; the other fields keep what they show.
    const int nOldCode = ImageLineUnitCode(m_nUnitIndex), nNewCode = ImageLineUnitCode(nNew);
    // Going from millimetres to centimetres turns 10 into 1. The conversion starts from the old
    // unit, so nOldCode has to be taken before m_nUnitIndex changes.
    m_dMaxWidth = LengthConvert(ReadWidthField(IDC_LINEPROP_MAXWIDTH, m_dMaxWidth), nOldCode, nNewCode, 0);
    m_dMinWidth = LengthConvert(ReadWidthField(IDC_LINEPROP_MINWIDTH, m_dMinWidth), nOldCode, nNewCode, 0);
    m_nUnitIndex = nNew;
    // Writes just the two widths back. A full UpdateData(FALSE) would load every field from its
    // member and wipe out spacings or sizes typed since the last exchange.
    CDataExchange dx(this, FALSE);
    DDX_Text(&dx, IDC_LINEPROP_MAXWIDTH, m_dMaxWidth);
    DDX_Text(&dx, IDC_LINEPROP_MINWIDTH, m_dMinWidth);
}

void CSetImageLineProp::OnOK()
{
    // A field that fails its check keeps the dialog open, and the comparisons below never see
    // half-read members.
    if (!UpdateData(TRUE))
        return;
    if (!m_bSizeMode && (m_dMaxWidth > kImageLineMaxWidth || m_dMaxWidth <= m_dMinWidth)) {
        MessageBox(kMsgBadWidths, kMsgErrorTitle, MB_ICONEXCLAMATION);
        return;
    }
    // Equal sizes are refused too: 30 and 30 fail, 30 and 31 pass. The hidden widths are not
    // looked at in this mode.
    if (m_bSizeMode && m_nMinSize >= m_nMaxSize) {
        MessageBox(kMsgBadSizes, kMsgErrorTitle, MB_ICONEXCLAMATION);
        return;
    }
    CDialog::OnOK();
}
