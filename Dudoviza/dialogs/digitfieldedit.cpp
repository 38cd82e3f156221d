/*
 * Filters typed characters before the edit control sees them, and asks the parent dialog to commit
 * the field when Enter is released or the focus leaves.
 */
#include "Dudoviza/dialogs/digitfieldedit.h"

#include "Dudoviza/dialogs/objectbasedlg.h"
#include "platform/ui/windefs.h"

namespace {

constexpr UINT kBackspace = 0x08;

} // namespace

BOOL CSpecialEdit::IsAccepted(UINT nChar)
{
    return (nChar >= '0' && nChar <= '9') || nChar == '.' || nChar == kBackspace;
}

CObjectBaseDlg* CSpecialEdit::Owner() const
{
    // The cast gives null when the parent is some other kind of dialog, so both callers test the
    // result.
    return dynamic_cast<CObjectBaseDlg*>(GetParent());
}

void CSpecialEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (IsAccepted(nChar))
        CEdit::OnChar(nChar, nRepCnt, nFlags);
}

void CSpecialEdit::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CEdit::OnKeyUp(nChar, nRepCnt, nFlags);
    if (nChar != VK_RETURN)
        return;
    if (CObjectBaseDlg* pOwner = Owner())
        pOwner->CommitEdit(this);
}

void CSpecialEdit::OnKillFocus(CWnd* pNewWnd)
{
    // The base class finishes its own focus handling before the commit runs.
    CEdit::OnKillFocus(pNewWnd);
    if (CObjectBaseDlg* pOwner = Owner())
        pOwner->CommitEdit(this);
}
