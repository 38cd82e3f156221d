/*
 * Finds dialog controls by id to warn about, enable, focus or fill them; a null dialog is treated
 * like a missing control.
 */
#include "outside/quillan2/dlgcontrols.h"

#include "outside/quillan2/supporttexts.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/wnd.h"

void SendErrorMessage(CWnd* pDialog, int nID)
{
    if (pDialog == nullptr)
        return;
    ::MessageBox(pDialog->GetSafeHwnd(), LoadSupportText(IDS_SUPPORT_BADENTRY),
                 LoadSupportText(IDS_SUPPORT_BADENTRY_CAPTION), MB_OK | MB_ICONEXCLAMATION);
    // The message box returns only when dismissed, so the focus set now stays on the field.
    SetSelFocus(pDialog, nID);
}

void EnableCtr(CWnd* pDialog, int nID, BOOL bEnable)
{
    if (CWnd* pItem = pDialog != nullptr ? pDialog->GetDlgItem(nID) : nullptr)
        pItem->EnableWindow(bEnable);
}

void SetSelFocus(CWnd* pDialog, int nID)
{
    CWnd* pItem = pDialog != nullptr ? pDialog->GetDlgItem(nID) : nullptr;
    if (pItem == nullptr)
        return;
    pItem->SetFocus();
    // The range 0 to -1 selects everything, so the next key typed replaces the entry.
    pItem->SendMessage(EM_SETSEL, 0, -1);
}

void InitEditCtr(CWnd* pDialog, int nID, BOOL bEnable, int nLowest)
{
    CWnd* pItem = pDialog != nullptr ? pDialog->GetDlgItem(nID) : nullptr;
    if (pItem == nullptr)
        return;
    pItem->EnableWindow(bEnable);
    if (!bEnable) {
        pItem->SetWindowText("");
        return;
    }
    CString text;
    pItem->GetWindowText(text);
    // Only an empty edit is filled: a 5 already there stays, but switching off and on again gives
    // nLowest.
    if (text.IsEmpty())
        pDialog->SetDlgItemInt(nID, UINT(nLowest), FALSE);
}
