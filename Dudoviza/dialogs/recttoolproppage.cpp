/*
 * Shows the rectangle tool's corner choice on a property page built from an in-code template. The
 * constructor registers the template, OnInitDialog loads the stored choice, and the data exchange
 * links it to the radio buttons.
 */
#include "Dudoviza/dialogs/recttoolproppage.h"

#include "Dudoviza/items/grectangle.h"
#include "platform/core/profile.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"

#include <iterator>

IMPLEMENT_DYNCREATE(CRectToolPropPage, CPropertyPage)

namespace {

const DLGITEMDEF kRectPageItems[] = {
    {.kind = DlgItemKind::GroupBox, .pszEnglish = "Corners", .pszChinese = "圆角设置"},
    {.nID = IDC_RECT_CONVEX, .kind = DlgItemKind::RadioButton, .pszEnglish = "Convex", .pszChinese = "凸角",
     .dwStyle = WS_GROUP | WS_TABSTOP},
    {.nID = IDC_RECT_CONCAVE, .kind = DlgItemKind::RadioButton, .pszEnglish = "Concave", .pszChinese = "凹角"},
    {.kind = DlgItemKind::GroupEnd},
};

const DLGTEMPLATEDEF kRectPageTemplates[] = {
    {.nID = IDD_RECT_TOOL_PAGE, .pszEnglish = "Rectangle", .pszChinese = "矩形", .pItems = kRectPageItems,
     .nItems = std::size(kRectPageItems)},
};

void RegisterRectPageTemplate()
{
    // The initialiser of a local static runs once, so further pages do not register the template
    // again.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kRectPageTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

} // namespace

CRectToolPropPage::CRectToolPropPage() : CPropertyPage(IDD_RECT_TOOL_PAGE)
{
    RegisterRectPageTemplate();
}

void CRectToolPropPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_RECT_CONVEX, m_nRoundCorner);
}

BOOL CRectToolPropPage::OnInitDialog()
{
    // Read before the base call, whose first data exchange sets the radio buttons from the member;
    // read later, the page would show the old value.
    m_nRoundCorner = static_cast<int>(platform::AppProfile().GetProfileInt(kRectProfileSection, kRectCornerStyleKey, 0));
    return CPropertyPage::OnInitDialog();
}
