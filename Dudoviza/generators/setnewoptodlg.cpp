/*
 * Runs the settings dialog of the deflection: two radio buttons choose the mode, and four fields
 * give the cell, the hatch spacing and the number of levels. Three whole numbers share one range
 * and have arrows; the hatch spacing is a double with a check of its own. The values pass through
 * DoDataExchange in both directions, and GetParams hands them on after a save.
 */
#include "Dudoviza/generators/setnewoptodlg.h"

#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/msgbox.h"

#include <iterator>

namespace {

constexpr short kDeflectionFieldWidth = 40;
constexpr int kDeflectionMaxValue = 100;

constexpr const char* kMsgHatchSpaceEnglish = "The hatch spacing must be greater than 0!";
constexpr const char* kMsgHatchSpaceChinese = "底纹线距必须大于0!";

// The order of the radio buttons sets the value of the mode: DDX_Radio counts from the button with
// WS_GROUP, so Deflection is 0 and Hatch is 1. The WS_GROUP on the Line Space field ends the radio
// group; without it the group would run on into the controls below.
const DLGITEMDEF kDeflectionItems[] = {
    {.nID = IDC_DEFLECTION_MODE, .kind = DlgItemKind::RadioButton, .pszEnglish = "Deflection", .pszChinese = "折光",
     .dwStyle = WS_TABSTOP | WS_GROUP},
    {.nID = IDC_DEFLECTION_HATCHMODE, .kind = DlgItemKind::RadioButton, .pszEnglish = "Hatch",
     .pszChinese = "斜线底纹", .nLayout = DLI_SAMEROW},
    {.nID = IDC_DEFLECTION_LINESPACE, .kind = DlgItemKind::Edit, .pszEnglish = "Line Space", .pszChinese = "线间距",
     .dwStyle = WS_TABSTOP | WS_GROUP, .cx = kDeflectionFieldWidth},
    {.nID = IDC_DEFLECTION_LINESPACE_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = UDS_SETBUDDYINT | UDS_ARROWKEYS},
    {.nID = IDC_DEFLECTION_POINTSPACE, .kind = DlgItemKind::Edit, .pszEnglish = "Point Space:", .pszChinese = "点距",
     .dwStyle = WS_TABSTOP, .cx = kDeflectionFieldWidth},
    {.nID = IDC_DEFLECTION_POINTSPACE_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = UDS_SETBUDDYINT | UDS_ARROWKEYS},
    {.nID = IDC_DEFLECTION_HATCHSPACE, .kind = DlgItemKind::Edit, .pszEnglish = "hatch Space:",
     .pszChinese = "底纹线距", .dwStyle = WS_TABSTOP, .cx = kDeflectionFieldWidth},
    {.nID = IDC_DEFLECTION_LEVELS, .kind = DlgItemKind::Edit, .pszEnglish = "Type", .pszChinese = "斜线分级",
     .dwStyle = WS_TABSTOP, .cx = kDeflectionFieldWidth},
    {.nID = IDC_DEFLECTION_LEVELS_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = UDS_SETBUDDYINT | UDS_ARROWKEYS},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "&OK", .pszChinese = "确定"},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "&Cancel", .pszChinese = "取消",
     .nLayout = DLI_SAMEROW},
};

const DLGTEMPLATEDEF kDeflectionTemplates[] = {
    {.nID = kIdDeflectionDialog, .pszEnglish = "Deflection", .pszChinese = "折光效果", .pItems = kDeflectionItems,
     .nItems = std::size(kDeflectionItems)},
};

void RegisterDeflectionTemplate()
{
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kDeflectionTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

} // namespace

CSetNewOptoDlg::CSetNewOptoDlg(CWnd* pParent) : CDialog(kIdDeflectionDialog, pParent)
{
    RegisterDeflectionTemplate();
}

CSetNewOptoDlg::~CSetNewOptoDlg() = default;

DeflectionParams CSetNewOptoDlg::GetParams() const
{
    DeflectionParams params;
    params.nMode = m_nDeflectionMode;
    params.nLineSpace = m_nLineSpace;
    params.nPointSpace = m_nPointSpace;
    params.dHatchSpace = m_dHatchSpace;
    params.nLevels = m_nLevels;
    return params;
}

void CSetNewOptoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DEFLECTION_LINESPACE_SPIN, m_spinLineSpace);
    DDX_Control(pDX, IDC_DEFLECTION_POINTSPACE_SPIN, m_spinPointSpace);
    DDX_Control(pDX, IDC_DEFLECTION_LEVELS_SPIN, m_spinLevels);
    // The first button's id stands for the whole group.
    DDX_Radio(pDX, IDC_DEFLECTION_MODE, m_nDeflectionMode);
    DDX_Text(pDX, IDC_DEFLECTION_LINESPACE, m_nLineSpace);
    DDV_MinMaxInt(pDX, m_nLineSpace, 1, kDeflectionMaxValue);
    DDX_Text(pDX, IDC_DEFLECTION_POINTSPACE, m_nPointSpace);
    DDV_MinMaxInt(pDX, m_nPointSpace, 1, kDeflectionMaxValue);
    DDX_Text(pDX, IDC_DEFLECTION_HATCHSPACE, m_dHatchSpace);
    // The family of lines steps by this spacing: nothing would end it at 0 or less.
    if (pDX->m_bSaveAndValidate && !(m_dHatchSpace > 0.0)) {
        // The condition is a negated greater-than so that NaN, which compares false, is refused as
        // well. Nothing is checked while the fields are being filled.
        AfxMessageBox(platform::ui::TemplateText(kMsgHatchSpaceEnglish, kMsgHatchSpaceChinese), MB_ICONEXCLAMATION);
        // Fail leaves the exchange by an exception, as in MFC, so it has to come after the
        // message, and the levels below are not read. The refused number is already in
        // m_dHatchSpace by then.
        pDX->Fail();
    }
    DDX_Text(pDX, IDC_DEFLECTION_LEVELS, m_nLevels);
    DDV_MinMaxInt(pDX, m_nLevels, 1, kDeflectionMaxValue);
}

BOOL CSetNewOptoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // These ranges equal the ones DoDataExchange checks, so the arrows alone cannot produce a
    // refused number.
    m_spinLineSpace.SetRange32(1, kDeflectionMaxValue);
    m_spinPointSpace.SetRange32(1, kDeflectionMaxValue);
    m_spinLevels.SetRange32(1, kDeflectionMaxValue);
    return TRUE;
}
