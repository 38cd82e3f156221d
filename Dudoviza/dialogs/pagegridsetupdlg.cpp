/*
 * Lets the user edit four public members: whether the grid is visible, whether it snaps, and its
 * two densities. The constructor fills them, DoDataExchange carries them to and from the controls
 * and checks the densities, and OnInitDialog makes the density fields usable. No document is
 * touched here; the caller reads the members after OK.
 */
#include "Dudoviza/dialogs/pagegridsetupdlg.h"

#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/spinbutton.h"

#include <iterator>

namespace {

// The up-down controls write their own position into their edits.
constexpr DWORD kDensitySpinStyle = UDS_SETBUDDYINT | UDS_NOTHOUSANDS | WS_DISABLED;

// The density edits and their arrows start disabled and are switched on by SetUpDensitySpin once
// their range is set. The order of entries matters, since no positions are given.
const DLGITEMDEF kGridSetupItems[] = {
    {.nID = IDC_GRID_VISIBLE, .kind = DlgItemKind::CheckBox, .pszEnglish = "Visible", .pszChinese = "网格可见",
     .dwStyle = WS_TABSTOP},
    {.nID = IDC_GRID_SNAP, .kind = DlgItemKind::CheckBox, .pszEnglish = "Snap ", .pszChinese = "捕捉网格",
     .dwStyle = WS_TABSTOP, .nLayout = DLI_SAMEROW},
    {.nID = IDC_GRID_FREQUENCY_GROUP, .kind = DlgItemKind::GroupBox, .pszEnglish = "Frequency", .pszChinese = "密度"},
    {.nID = IDC_GRID_HORIZONTAL_LABEL, .kind = DlgItemKind::Static, .pszEnglish = "Horizental",
     .pszChinese = "横向(H):"},
    {.nID = IDC_GRID_HORIZONTAL, .kind = DlgItemKind::Edit, .dwStyle = ES_AUTOHSCROLL | WS_TABSTOP | WS_DISABLED,
     .cx = 50, .nLayout = DLI_SAMEROW | DLI_NOLABEL},
    {.nID = IDC_GRID_HORIZONTAL_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = kDensitySpinStyle},
    {.kind = DlgItemKind::Static, .pszEnglish = "per meter", .pszChinese = "每米", .nLayout = DLI_SAMEROW},
    {.nID = IDC_GRID_VERTICAL_LABEL, .kind = DlgItemKind::Static, .pszEnglish = "Vertical:", .pszChinese = "纵向(V):"},
    {.nID = IDC_GRID_VERTICAL, .kind = DlgItemKind::Edit, .dwStyle = ES_AUTOHSCROLL | WS_TABSTOP | WS_DISABLED,
     .cx = 50, .nLayout = DLI_SAMEROW | DLI_NOLABEL},
    {.nID = IDC_GRID_VERTICAL_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = kDensitySpinStyle},
    {.kind = DlgItemKind::Static, .pszEnglish = "per meter", .pszChinese = "每米", .nLayout = DLI_SAMEROW},
    {.kind = DlgItemKind::GroupEnd},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK", .pszChinese = "确定"},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel", .pszChinese = "取消"},
};

const DLGTEMPLATEDEF kGridSetupTemplates[] = {
    {.nID = IDD_GRID_SETUP, .pszEnglish = "Grid Setup", .pszChinese = "网格设置", .pItems = kGridSetupItems,
     .nItems = std::size(kGridSetupItems)},
};

// Registers the template on the first call only, through the local static.
void RegisterGridSetupTemplate()
{
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kGridSetupTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

// The range is set before the position, because an up-down control holds a position within its
// current range: with the usual limit of 100, a density of 1000 would be cut to 100. Setting the
// position also writes it into the edit, by UDS_SETBUDDYINT.
void SetUpDensitySpin(CWnd* pDialog, int nSpin, int nEdit, int nPos)
{
    if (auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(pDialog->GetDlgItem(nSpin))) {
        pSpin->SetRange32(kGridDensityMin, kGridDensityMax);
        pSpin->SetBase(10);
        pSpin->SetPos32(nPos);
        pSpin->EnableWindow(TRUE);
    }
    if (CWnd* pEdit = pDialog->GetDlgItem(nEdit))
        pEdit->EnableWindow(TRUE);
}

} // namespace

// Flags are brought to 0 or 1 for the check boxes. Densities lose their fraction, so 999.9 becomes
// 999; their range is not checked until the fields are read.
PageGridSetupDlg::PageGridSetupDlg(BOOL bVisible, BOOL bSnap, double dHorizontal, double dVertical, CWnd* pParent)
    : CDialog(IDD_GRID_SETUP, pParent), m_bVisible(bVisible ? 1 : 0), m_bSnap(bSnap ? 1 : 0),
      m_nHorizontal(static_cast<int>(dHorizontal)), m_nVertical(static_cast<int>(dVertical))
{
    RegisterGridSetupTemplate();
}

void PageGridSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_GRID_VISIBLE, m_bVisible);
    DDX_Check(pDX, IDC_GRID_SNAP, m_bSnap);
    DDX_Text(pDX, IDC_GRID_HORIZONTAL, m_nHorizontal);
    // Stands right after the transfer of its own field, since a failed check returns the focus to
    // the field transferred last. 0 and 40000 are both refused.
    DDV_MinMaxInt(pDX, m_nHorizontal, kGridDensityMin, kGridDensityMax);
    DDX_Text(pDX, IDC_GRID_VERTICAL, m_nVertical);
    DDV_MinMaxInt(pDX, m_nVertical, kGridDensityMin, kGridDensityMax);
}

BOOL PageGridSetupDlg::OnInitDialog()
{
    // Comes first, so that the controls are filled from the members before the arrows are set up.
    CDialog::OnInitDialog();
    SetUpDensitySpin(this, IDC_GRID_HORIZONTAL_SPIN, IDC_GRID_HORIZONTAL, m_nHorizontal);
    SetUpDensitySpin(this, IDC_GRID_VERTICAL_SPIN, IDC_GRID_VERTICAL, m_nVertical);
    return TRUE;
}
