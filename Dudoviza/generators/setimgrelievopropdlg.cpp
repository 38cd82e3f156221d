/*
 * Describes the relief dialog as a table of controls and carries its values between the fields and
 * the public members. Constructing the object registers the template, which has to exist before
 * the dialog opens. On opening, DoDataExchange binds the arrow controls and shows the members; on
 * saving, it runs again the other way and checks each number. The caller then takes the result
 * through GetParams.
 */
#include "Dudoviza/generators/setimgrelievopropdlg.h"

#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"

#include <iterator>

namespace {

constexpr short kReliefFieldWidth = 40;
// The ranges the fields accept, and the arrows' ranges.
constexpr int kReliefMaxDepth = 200;
constexpr int kReliefMaxSpace = 200;
constexpr int kReliefSpinMax = 1000;

// Each arrows entry stands right after the edit field it belongs to. UDS_SETBUDDYINT lets the
// arrows write their position into the field as text, so DDX_Text reads the same field whether the
// number was typed or clicked.
const DLGITEMDEF kReliefItems[] = {
    {.nID = IDC_RELIEF_DEPTH, .kind = DlgItemKind::Edit, .pszEnglish = "Depth", .pszChinese = "浮雕深度",
     .dwStyle = WS_TABSTOP, .cx = kReliefFieldWidth},
    {.nID = IDC_RELIEF_DEPTH_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = UDS_SETBUDDYINT | UDS_ARROWKEYS},
    {.nID = IDC_IMAGE_HORIZONTAL, .kind = DlgItemKind::CheckBox, .pszEnglish = "Horizontal", .pszChinese = "横线浮雕",
     .dwStyle = WS_TABSTOP},
    {.nID = IDC_IMAGE_VERTICAL, .kind = DlgItemKind::CheckBox, .pszEnglish = "Vertical", .pszChinese = "竖线浮雕",
     .dwStyle = WS_TABSTOP, .nLayout = DLI_SAMEROW},
    {.nID = IDC_RELIEF_LINESPACE, .kind = DlgItemKind::Edit, .pszEnglish = "Line Space", .pszChinese = "浮雕线间距",
     .dwStyle = WS_TABSTOP, .cx = kReliefFieldWidth},
    {.nID = IDC_RELIEF_LINESPACE_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = UDS_SETBUDDYINT | UDS_ARROWKEYS},
    {.nID = IDC_RELIEF_POINTSPACE, .kind = DlgItemKind::Edit, .pszEnglish = "Point Space", .pszChinese = "浮雕点距",
     .dwStyle = WS_TABSTOP, .cx = kReliefFieldWidth},
    {.nID = IDC_RELIEF_POINTSPACE_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = UDS_SETBUDDYINT | UDS_ARROWKEYS},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "&OK", .pszChinese = "确定"},
};

const DLGTEMPLATEDEF kReliefTemplates[] = {
    {.nID = kIdImageReliefDialog, .pszEnglish = "Image Relief", .pszChinese = "图像浮雕属性", .pItems = kReliefItems,
     .nItems = std::size(kReliefItems)},
};

void RegisterReliefTemplate()
{
    // The static's initialiser runs once per process, so making the dialog repeatedly does not
    // register the template again.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kReliefTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

} // namespace

CSetImgRelievoPropDlg::CSetImgRelievoPropDlg(CWnd* pParent) : CDialog(kIdImageReliefDialog, pParent)
{
    RegisterReliefTemplate();
}

CSetImgRelievoPropDlg::~CSetImgRelievoPropDlg() = default;

ImageReliefParams CSetImgRelievoPropDlg::GetParams() const
{
    ImageReliefParams params;
    params.nDepth = m_nDepth;
    params.nLineSpace = m_nLineSpace;
    params.nPointSpace = m_nPointSpace;
    params.bHorizontal = m_bHorizontal;
    params.bVertical = m_bVertical;
    return params;
}

void CSetImgRelievoPropDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The arrows must be bound here, since OnInitDialog sets their ranges right after the first
    // exchange.
    DDX_Control(pDX, IDC_RELIEF_DEPTH_SPIN, m_spinDepth);
    DDX_Control(pDX, IDC_RELIEF_LINESPACE_SPIN, m_spinLineSpace);
    DDX_Control(pDX, IDC_RELIEF_POINTSPACE_SPIN, m_spinPointSpace);
    DDX_Text(pDX, IDC_RELIEF_DEPTH, m_nDepth);
    // Depth may be 0, while the spacings below start at 1; for all three 200 passes and 201 is
    // refused.
    DDV_MinMaxInt(pDX, m_nDepth, 0, kReliefMaxDepth);
    DDX_Check(pDX, IDC_IMAGE_HORIZONTAL, m_bHorizontal);
    DDX_Check(pDX, IDC_IMAGE_VERTICAL, m_bVertical);
    DDX_Text(pDX, IDC_RELIEF_LINESPACE, m_nLineSpace);
    DDV_MinMaxInt(pDX, m_nLineSpace, 1, kReliefMaxSpace);
    DDX_Text(pDX, IDC_RELIEF_POINTSPACE, m_nPointSpace);
    DDV_MinMaxInt(pDX, m_nPointSpace, 1, kReliefMaxSpace);
}

BOOL CSetImgRelievoPropDlg::OnInitDialog()
{
    // The base call comes first because it triggers the exchange that attaches the spin members,
    // and SetRange32 needs them attached.
    CDialog::OnInitDialog();
    m_spinDepth.SetRange32(0, kReliefSpinMax);
    m_spinLineSpace.SetRange32(1, kReliefSpinMax);
    m_spinPointSpace.SetRange32(1, kReliefSpinMax);
    return TRUE;
}
