/*
 * Keeps one whole number on a settings page within its limits while the user edits it. Typing
 * arrives in OnAutoTraceChanged and the arrows in OnAutoTraceSpin; both store the result in
 * m_nAutoTrace and use ClampField to write a corrected value back. That write raises the same
 * change notification as typing, so m_bWriting marks it and the handler ignores it.
 */
#include "Dudoviza/dialogs/freehandtoolproppage.h"

#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>

IMPLEMENT_DYNCREATE(CFreehandToolPropPage, CPropertyPage)

namespace {

const DLGITEMDEF kFreehandPageItems[] = {
    {.nID = IDC_FREEHAND_AUTOTRACE, .kind = DlgItemKind::Edit, .pszEnglish = "Autotrace", .pszChinese = "手绘跟踪:",
     .dwStyle = ES_AUTOHSCROLL | WS_TABSTOP, .cx = 40},
    {.nID = IDC_FREEHAND_AUTOTRACE_SPIN, .kind = DlgItemKind::UpDown},
};

const DLGTEMPLATEDEF kFreehandPageTemplates[] = {
    {.nID = IDD_FREEHAND_TOOL_PAGE, .pszEnglish = "Free Hand", .pszChinese = "随手画", .pItems = kFreehandPageItems,
     .nItems = std::size(kFreehandPageItems)},
};

void RegisterFreehandPageTemplate()
{
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kFreehandPageTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

// The leading whole number of a field, without a message; false when there is none.
bool ReadAutoTraceText(const CString& strText, long& nValue)
{
    const char* psz = strText;
    char* pEnd = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise mislead the caller. "7abc" gives 7; an empty text or a lone "-" gives false.
    errno = 0;
    nValue = std::strtol(psz, &pEnd, 10);
    return pEnd != psz;
}

} // namespace

BEGIN_MESSAGE_MAP(CFreehandToolPropPage, CPropertyPage)
    ON_CONTROL(EN_CHANGE, IDC_FREEHAND_AUTOTRACE, OnAutoTraceChanged)
    ON_NOTIFY(UDN_DELTAPOS, IDC_FREEHAND_AUTOTRACE_SPIN, OnAutoTraceSpin)
END_MESSAGE_MAP()

CFreehandToolPropPage::CFreehandToolPropPage() : CPropertyPage(IDD_FREEHAND_TOOL_PAGE)
{
    RegisterFreehandPageTemplate();
}

void CFreehandToolPropPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FREEHAND_AUTOTRACE_SPIN, m_AutoTraceSpin);
    DDX_Text(pDX, IDC_FREEHAND_AUTOTRACE, m_nAutoTrace);
}

BOOL CFreehandToolPropPage::OnInitDialog()
{
    // The base call fills the field, which can raise a change notification before the page is
    // ready; the flag keeps the handler out.
    m_bWriting = true;
    CPropertyPage::OnInitDialog();
    m_bWriting = false;
    m_AutoTraceSpin.SetRange(kAutoTraceMin, kAutoTraceMax);
    return TRUE;
}

void CFreehandToolPropPage::ClampField(int nValue)
{
    m_nAutoTrace = std::clamp(nValue, kAutoTraceMin, kAutoTraceMax);
    m_bWriting = true;
    UpdateData(FALSE);
    m_bWriting = false;
}

void CFreehandToolPropPage::OnAutoTraceChanged()
{
    if (m_bWriting)
        return;
    CString strText;
    GetDlgItemText(IDC_FREEHAND_AUTOTRACE, strText);
    long nValue = 0;
    // A field being typed may hold no number yet (empty, a lone sign): it stays as it is, and
    // the check when the page is left speaks about it.
    if (!ReadAutoTraceText(strText, nValue))
        return;
    const long nClamped = std::clamp<long>(nValue, kAutoTraceMin, kAutoTraceMax);
    m_nAutoTrace = static_cast<int>(nClamped);
    // Only a number out of range is written back: 25 becomes 10, while 7 is left alone so that the
    // text and caret are not disturbed during typing.
    if (nClamped != nValue || errno == ERANGE)
        ClampField(m_nAutoTrace);
}

void CFreehandToolPropPage::OnAutoTraceSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // The step starts from what the field holds now; text that fails the exchange stops it.
    if (!UpdateData(TRUE))
        return;
    const int nDelta = reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
    // At the upper end 10 + 1 = 11 is brought back to 10, so the arrows stop at the limits without
    // wrapping.
    ClampField(m_nAutoTrace + nDelta);
}
