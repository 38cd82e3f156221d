/*
 * Builds the property sheet that gathers the four drawing tool pages under a caption taken from
 * the string table in the user's language.
 */
#include "Dudoviza/dialogs/toolspropsheet.h"

#include "platform/core/stringtable.h"

IMPLEMENT_DYNAMIC(CToolsPropSheet, CPropertySheet)

namespace {

constexpr const char* kToolsSheetStringModule = "dudoviza_dialogs";

const platform::StringTableEntry kToolsSheetStrings[] = {
    {IDS_TOOLS_PROPERTIES, "Tool Properties", "工具属性"},
};

CString ToolsSheetCaption()
{
    static const HINSTANCE s_hModule = platform::RegisterStringTable(kToolsSheetStringModule, kToolsSheetStrings);
    CString str;
    platform::LoadStringFrom(s_hModule, IDS_TOOLS_PROPERTIES, str);
    return str;
}

} // namespace

CToolsPropSheet::CToolsPropSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(ToolsSheetCaption(), pParentWnd, iSelectPage)
{
    (void)nIDCaption;
    // iSelectPage counts pages in this order, so it has to match ToolsPropPage.
    AddPage(&m_RectPage);
    AddPage(&m_PolygonPage);
    AddPage(&m_SpiralPage);
    AddPage(&m_FreehandPage);
    // The sheet's flags take effect only if set before its window is created.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_psh.dwFlags &= ~PSH_HASHELP;
    EnableStackedTabs(FALSE);
}
