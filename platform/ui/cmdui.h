// CCmdUI: one command's user-interface item (a menu item, a tool-bar button, a control)
// while update handlers decide its state.
//
// The base class applies the state to m_pOther when it is set (enabling the window, checking
// a button, setting its text). Menus and tool bars derive their own item classes and override
// the four operations.
#pragma once

#include "platform/core/types.h"

class CCmdTarget;
class CWnd;
class CMenu;

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;
    CCmdUI(const CCmdUI&) = delete;
    CCmdUI& operator=(const CCmdUI&) = delete;

    virtual void Enable(BOOL bOn = TRUE);
    // 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);

    // Lets the route go on after this update handler.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget's route for an update handler of m_nID. When there is none the item is
    // left enabled, unless bDisableIfNoHndler asks to disable items that have no command
    // handler either. TRUE when an update handler ran.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr;
    UINT m_nIndexMax = 0;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
};
