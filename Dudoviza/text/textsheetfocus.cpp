/*
 * Answers whether the focused window is a descendant of the page's parent; no focus or no parent
 * gives false.
 */
#include "Dudoviza/text/textsheetfocus.h"

#include "platform/ui/wnd.h"

bool IsFocusInSheet(const CWnd* pPage)
{
    const CWnd* pFocus = CWnd::GetFocus();
    const CWnd* pSheet = pPage->GetParent();
    return pFocus != nullptr && pSheet != nullptr && pSheet->IsChild(pFocus);
}
