/*
 * Supplies the dialog for the multi-line pattern: a control table, its one-time registration and
 * the exchange of five values. The members hold the state throughout: they fill the fields on
 * opening, take the edited values on saving and are copied into a MultiLineParams at the end. The
 * strokes and both spacings are range-checked on the way in, the two directions are not.
 */
#include "Dudoviza/generators/setmultilineprop.h"

#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"

#include <iterator>

namespace {

constexpr short kMultiLineFieldWidth = 40;
// The field takes one stroke more than its arrows reach.
constexpr int kMultiLineMaxLines = 256;
constexpr int kMultiLineSpinLines = 255;
// Both spacings use this one limit for the field check and for the arrows, so changing it moves
// the two together.
constexpr int kMultiLineMaxSpace = 100;

// The members named in each entry have to keep the order in which DLGITEMDEF declares them, as
// designated initialisers require; the ones left out take their defaults. The Lines caption has no
// nID, as nothing here addresses it.
const DLGITEMDEF kMultiLineItems[] = {
    {.nID = IDC_MULTILINE_LINES, .kind = DlgItemKind::Edit, .pszEnglish = "&Resolution", .pszChinese = "分辨率:",
     .dwStyle = WS_TABSTOP, .cx = kMultiLineFieldWidth},
    {.nID = IDC_MULTILINE_LINES_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = UDS_SETBUDDYINT | UDS_ARROWKEYS},
    {.kind = DlgItemKind::Static, .pszEnglish = "Lines ", .pszChinese = "线", .nLayout = DLI_SAMEROW},
    {.nID = IDC_MULTILINE_LINESPACE, .kind = DlgItemKind::Edit, .pszEnglish = "Line Space", .pszChinese = "线间距",
     .dwStyle = WS_TABSTOP, .cx = kMultiLineFieldWidth},
    {.nID = IDC_MULTILINE_LINESPACE_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = UDS_SETBUDDYINT | UDS_ARROWKEYS},
    {.nID = IDC_MULTILINE_POINTSPACE, .kind = DlgItemKind::Edit, .pszEnglish = "Point Space", .pszChinese = "点距",
     .dwStyle = WS_TABSTOP, .cx = kMultiLineFieldWidth},
    {.nID = IDC_MULTILINE_POINTSPACE_SPIN, .kind = DlgItemKind::UpDown, .dwStyle = UDS_SETBUDDYINT | UDS_ARROWKEYS},
    {.nID = IDC_MULTILINE_HORIZONTAL, .kind = DlgItemKind::CheckBox, .pszEnglish = "Horizontal",
     .pszChinese = "横线底纹", .dwStyle = WS_TABSTOP},
    {.nID = IDC_MULTILINE_VERTICAL, .kind = DlgItemKind::CheckBox, .pszEnglish = "Vertical", .pszChinese = "竖线底纹",
     .dwStyle = WS_TABSTOP, .nLayout = DLI_SAMEROW},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "&OK", .pszChinese = "确定"},
};

// std::size counts the entries, so a control added to the table above needs no count changed here.
const DLGTEMPLATEDEF kMultiLineTemplates[] = {
    {.nID = kIdMultiLineDialog, .pszEnglish = "Image Multiline Relief", .pszChinese = "图像复线底纹属性",
     .pItems = kMultiLineItems, .nItems = std::size(kMultiLineItems)},
};

void RegisterMultiLineTemplate()
{
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kMultiLineTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

} // namespace

CSetMultilineProp::CSetMultilineProp(CWnd* pParent) : CDialog(kIdMultiLineDialog, pParent)
{
    RegisterMultiLineTemplate();
}

CSetMultilineProp::~CSetMultilineProp() = default;

MultiLineParams CSetMultilineProp::GetParams() const
{
    MultiLineParams params;
    params.nLines = m_nLines;
    params.nLineSpace = m_nLineSpace;
    params.nPointSpace = m_nPointSpace;
    params.bHorizontal = m_bHorizontal;
    params.bVertical = m_bVertical;
    return params;
}

void CSetMultilineProp::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MULTILINE_LINES_SPIN, m_spinLines);
    DDX_Control(pDX, IDC_MULTILINE_LINESPACE_SPIN, m_spinLineSpace);
    DDX_Control(pDX, IDC_MULTILINE_POINTSPACE_SPIN, m_spinPointSpace);
    DDX_Text(pDX, IDC_MULTILINE_LINES, m_nLines);
    // Each check follows its own DDX_Text, since a failed check, as in MFC, returns the focus to
    // the field exchanged last. 256 strokes pass, 0 and 257 do not.
    DDV_MinMaxInt(pDX, m_nLines, 1, kMultiLineMaxLines);
    DDX_Text(pDX, IDC_MULTILINE_LINESPACE, m_nLineSpace);
    DDV_MinMaxInt(pDX, m_nLineSpace, 1, kMultiLineMaxSpace);
    DDX_Text(pDX, IDC_MULTILINE_POINTSPACE, m_nPointSpace);
    DDV_MinMaxInt(pDX, m_nPointSpace, 1, kMultiLineMaxSpace);
    DDX_Check(pDX, IDC_MULTILINE_HORIZONTAL, m_bHorizontal);
    DDX_Check(pDX, IDC_MULTILINE_VERTICAL, m_bVertical);
}

BOOL CSetMultilineProp::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_spinLines.SetRange32(1, kMultiLineSpinLines);
    m_spinLineSpace.SetRange32(1, kMultiLineMaxSpace);
    m_spinPointSpace.SetRange32(1, kMultiLineMaxSpace);
    // TRUE leaves the initial focus to the dialog's default; no control is focused here.
    return TRUE;
}
