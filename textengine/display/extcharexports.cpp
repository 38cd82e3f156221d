// The palette's exported entries.
#include "textengine/include/extchar.h"

#include "outside/quillan1/pwnumbercodes.h"
#include "platform/ui/listbox.h"
#include "platform/ui/message.h"
#include "textengine/display/extcharwnd.h"
#include "textengine/display/textengineapp.h"
#include "textengine/display/textenginestate.h"

// Replaces any earlier palette. This makes just the object; its window is created by the first
// ShowExtCharWindow that needs it.
void CreateExtChar(HWND hOwner, UINT nCloseCommand, int nPairMessage, int nListMessage, int nComposeMessage)
{
    CTextEngineState& state = GetTextEngineState();
    if (EXTCHARWND* pOld = state.GetExtCharWnd()) {
        // A window deletes its object as it goes; an object without one is deleted here.
        if (pOld->m_hWnd != nullptr)
            pOld->DestroyWindow();
        else
            delete pOld;
    }
    state.SetExtCharWnd(new EXTCHARWND(hOwner, nCloseCommand, nPairMessage, nListMessage, nComposeMessage));
}

void ShowExtCharWindow(int nCmdShow)
{
    EXTCHARWND* p = GetTextEngineState().GetExtCharWnd();
    // Without a palette, or once the host has begun to close it, a show request does nothing.
    if (p == nullptr || p->IsClosing())
        return;
    if (nCmdShow == EXTCHAR_CLOSE) {
        p->CloseFromHost();
        return;
    }
    // A failed creation leaves the object registered, so a later call tries again.
    if (p->m_hWnd == nullptr && !p->CreateSystemWindow())
        return;
    p->ShowWindow(nCmdShow);
}

void FillPWNumberTypeListBox(HWND hListBox, int nSelect)
{
    if (!IsWindow(hListBox))
        return;
    ::SendMessage(hListBox, LB_RESETCONTENT);
    // Adding in type order makes each line's index its type number, which OnNumberTypeChange
    // relies on when it stores the selection.
    for (int i = 0; i < PWTYPE_COUNT; ++i) {
        const CString name = GetNumberTypeText(i);
        ::SendMessage(hListBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    ShowWindow(hListBox, SW_SHOW);
    ::SendMessage(hListBox, LB_SETCURSEL, WPARAM(nSelect));
}
