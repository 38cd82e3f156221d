/*
 * Builds the character sheet by handing one settings object to both pages and adding them as its
 * tabs.
 */
#include "Dudoviza/text/textattribdlg.h"

#include "Dudoviza/text/textsettings.h"
#include "platform/ui/dlgtemplate.h"

namespace {
constexpr const char* kTextAttribCaption = "字符特性";
} // namespace

CTextAttribDlg::CTextAttribDlg(const CTextSettings& settings, CWnd* pParentWnd)
    : CPropertySheet(kTextAttribCaption, pParentWnd), m_FontPage(settings), m_AttriPage(settings)
{
    // The flags must be set before the sheet is shown.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_psh.dwFlags &= ~PSH_HASHELP;
    AddPage(&m_FontPage);
    AddPage(&m_AttriPage);
}
