/*
 * Describes the dragon dialog's controls and moves their values in and out. The step count lives
 * in a variable of this file that the data exchange fills directly, so it outlasts the dialog,
 * while distance and direction belong to the instance.
 */
#include "Dudoviza/generators/dragondlg.h"

#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"

#include <iterator>

namespace {

constexpr int kDragonDefaultSteps = 10;
// The passes entered last, offered again by the next dialog.
int g_nDragonSteps = kDragonDefaultSteps;

const DLGITEMDEF kDragonItems[] = {
    {.nID = IDC_DRAGON_STEPS, .kind = DlgItemKind::Edit, .pszEnglish = "Steps:", .dwStyle = WS_TABSTOP, .cx = 50},
    {.nID = IDC_DRAGON_DISTANCE, .kind = DlgItemKind::Edit, .pszEnglish = "distance", .dwStyle = WS_TABSTOP,
     .cx = 50},
    {.nID = IDC_DRAGON_RANDOM, .kind = DlgItemKind::CheckBox, .pszEnglish = "Random Direction",
     .dwStyle = WS_TABSTOP},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK"},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel"},
};

const DLGTEMPLATEDEF kDragonTemplates[] = {
    {.nID = kIdDragonDialog, .pszEnglish = "Fractal Dragon", .pItems = kDragonItems,
     .nItems = std::size(kDragonItems)},
};

void RegisterDragonTemplate()
{
    // A static local is initialised once, so the template is registered a single time however many
    // dialogs are built.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kDragonTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

} // namespace

CCFractalDlg::CCFractalDlg(CWnd* pParent) : CDialog(kIdDragonDialog, pParent)
{
    // The base received only the template's number, so registering here is early enough for a
    // later DoModal.
    RegisterDragonTemplate();
}

CCFractalDlg::~CCFractalDlg() = default;

int CCFractalDlg::GetSteps()
{
    return g_nDragonSteps;
}

// Stores any value; BuildDragonCurve checks the range when it reads the steps.
void CCFractalDlg::SetSteps(int nSteps)
{
    g_nDragonSteps = nSteps;
}

void CCFractalDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DRAGON_STEPS, g_nDragonSteps);
    DDX_Text(pDX, IDC_DRAGON_DISTANCE, m_dDistance);
    DDX_Check(pDX, IDC_DRAGON_RANDOM, m_bRandom);
}
