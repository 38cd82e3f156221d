/*
 * Describes the L-system dialog as template data in English and Chinese and moves its four inputs
 * between controls and members. The constructor sees to it that the template is registered,
 * DoDataExchange ties members to controls, and OnInitDialog then sets the range of the angle's
 * spin button.
 */
#include "Dudoviza/generators/lsystemdlg.h"

#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"

#include <iterator>

namespace {

// UDS_SETBUDDYINT makes a spin button write its position into its buddy window, and UDS_ARROWKEYS
// lets the up and down keys move it.
const DLGITEMDEF kLSystemItems[] = {
    {.nID = IDC_LSYSTEM_AXIOM, .kind = DlgItemKind::ComboBox, .pszEnglish = "Original", .pszChinese = "初始图",
     .dwStyle = CBS_DROPDOWN | WS_TABSTOP, .cx = 120},
    {.nID = IDC_LSYSTEM_RULE, .kind = DlgItemKind::ComboBox, .pszEnglish = "Result", .pszChinese = "生成元",
     .dwStyle = CBS_DROPDOWN | WS_TABSTOP, .cx = 120},
    {.nID = IDC_LSYSTEM_ANGLE, .kind = DlgItemKind::Edit, .pszEnglish = "Angle", .pszChinese = "偏转角度",
     .dwStyle = WS_TABSTOP, .cx = 40},
    {.nID = IDC_LSYSTEM_ANGLE_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = UDS_SETBUDDYINT | UDS_ARROWKEYS},
    {.nID = IDC_LSYSTEM_ITERATIONS, .kind = DlgItemKind::Edit, .pszEnglish = "Number", .pszChinese = "迭代次数",
     .dwStyle = WS_TABSTOP, .cx = 40},
    {.nID = IDC_LSYSTEM_ITERATIONS_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = UDS_SETBUDDYINT | UDS_ARROWKEYS},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK", .pszChinese = "确定"},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel", .pszChinese = "取消"},
};

const DLGTEMPLATEDEF kLSystemTemplates[] = {
    {.nID = kIdLSystemDialog, .pszEnglish = "Fractal", .pszChinese = "分形", .pItems = kLSystemItems,
     .nItems = std::size(kLSystemItems)},
};

void RegisterLSystemTemplate()
{
    // The initialiser of a local static runs once, on the first call, so later dialogs do not
    // register the template again.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kLSystemTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

} // namespace

CFractalsDlg::CFractalsDlg(CWnd* pParent) : CDialog(kIdLSystemDialog, pParent)
{
    RegisterLSystemTemplate();
}

CFractalsDlg::~CFractalsDlg() = default;

void CFractalsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The same calls serve both directions; pDX says whether members fill the controls or are read
    // from them.
    DDX_Control(pDX, IDC_LSYSTEM_ITERATIONS_SPIN, m_spinIterations);
    DDX_Control(pDX, IDC_LSYSTEM_ANGLE_SPIN, m_spinAngle);
    DDX_CBString(pDX, IDC_LSYSTEM_RULE, m_strRule);
    DDX_Text(pDX, IDC_LSYSTEM_ITERATIONS, m_nIterations);
    DDX_Text(pDX, IDC_LSYSTEM_ANGLE, m_nAngle);
    DDX_CBString(pDX, IDC_LSYSTEM_AXIOM, m_strAxiom);
}

BOOL CFractalsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Comes after the base call because the member must be attached to its control before a range
    // can be set. The range limits the spin button's position; typed text goes through DDX_Text
    // alone.
    m_spinAngle.SetRange(kLSystemMinAngle, kLSystemMaxAngle);
    return TRUE;
}
