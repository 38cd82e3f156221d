// Menus: CMenu and the Win32 menu functions over this layer's own menu data.
//
// A menu is a list of items (commands, separators, pop-ups) with flags; a handle stays valid
// until DestroyMenu and is never reused. Menus are loaded from registered templates
// (menutemplate.h) in the language in force.
//
// A window's menu bar (SetMenu) is a Qt menu bar that sits above the window's client area and
// does not shrink it. Before a pop-up of the bar or of TrackPopupMenu opens, its owner gets
// WM_INITMENUPOPUP and the items' command-update handlers run along the owner's command
// route (UpdateMenuCmdUI); choosing an item sends WM_COMMAND to the owner.
//
// TrackPopupMenu runs a modal loop: with a modal script set (the test driver), a tracking
// window (titled "Menu") stands for the pop-up and the script chooses by ending its loop with
// the item's command id (0 dismisses it); without one a Qt pop-up menu is shown.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/object.h"
#include "platform/core/types.h"
#include "platform/ui/windefs.h"

class CWnd;
class CCmdTarget;

// Item flags (AppendMenu, InsertMenu, ModifyMenu, GetMenuState).
constexpr UINT MF_INSERT = 0x0000;
constexpr UINT MF_CHANGE = 0x0080;
constexpr UINT MF_APPEND = 0x0100;
constexpr UINT MF_DELETE = 0x0200;
constexpr UINT MF_REMOVE = 0x1000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_USECHECKBITMAPS = 0x0200;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BITMAP = 0x0004;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_UNHILITE = 0x0000;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_DEFAULT = 0x1000;
constexpr UINT MF_RIGHTJUSTIFY = 0x4000;
// Radio-style check mark (CheckMenuRadioItem).
constexpr UINT MFT_RADIOCHECK = 0x0200;

// TrackPopupMenu flags.
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_NONOTIFY = 0x0080;
// The chosen command id is returned instead of being sent to the window.
constexpr UINT TPM_RETURNCMD = 0x0100;

// WM_MENUSELECT: an item is highlighted (the frame shows its prompt in the status bar).
constexpr UINT WM_MENUSELECT = 0x011F;
// The title of the tracking window a modal script sees for TrackPopupMenu.
constexpr const char* kTrackPopupTitle = "Menu";

class CMenu : public CObject {
    DECLARE_DYNCREATE(CMenu)
public:
    CMenu() = default;
    // Destroys the menu it holds (a menu attached to a window belongs to the window).
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }
    // A lasting object for a menu handle (the same object for the same handle); NULL for a
    // handle that is not a menu.
    static CMenu* FromHandle(HMENU hMenu);

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // From the templates registered under this id (any module, the current resource module
    // first); FALSE when there is none.
    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    BOOL DestroyMenu();
    BOOL Attach(HMENU hMenu);
    HMENU Detach();

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    // RemoveMenu keeps a pop-up's menu alive; DeleteMenu destroys it.
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);

    // Both return the previous state (MF_CHECKED / MF_GRAYED bits), or 0xFFFFFFFF when there
    // is no such item. By command, pop-ups are searched too.
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);
    // The flags of an item (for a pop-up, its item count in the high byte); 0xFFFFFFFF when
    // there is none.
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuItemCount() const;
    // 0xFFFFFFFF (-1) for a pop-up, 0 for a separator.
    UINT GetMenuItemID(int nPos) const;
    int GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    CMenu* GetSubMenu(int nPos) const;
    BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE);
    UINT GetDefaultItem(UINT gmdiFlags, BOOL fByPos = FALSE);

    // Shows the pop-up at (x, y) in screen coordinates and runs its modal loop; the chosen
    // item's command goes to pWnd (WM_COMMAND) after the loop. TRUE when an item was chosen
    // (with TPM_RETURNCMD: its command id, 0 for none).
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

private:
    bool m_bPermanent = false;
};

// Win32 menu functions.
HMENU CreateMenu();
HMENU CreatePopupMenu();
HMENU LoadMenu(HINSTANCE hInstance, LPCTSTR lpMenuName);
BOOL DestroyMenu(HMENU hMenu);
BOOL IsMenu(HMENU hMenu);
BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem);
BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem);
BOOL ModifyMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem);
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);
BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
BOOL CheckMenuRadioItem(HMENU hMenu, UINT first, UINT last, UINT check, UINT flags);
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
int GetMenuItemCount(HMENU hMenu);
UINT GetMenuItemID(HMENU hMenu, int nPos);
int GetMenuString(HMENU hMenu, UINT uIDItem, LPTSTR lpString, int cchMax, UINT flags);
HMENU GetSubMenu(HMENU hMenu, int nPos);
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, LPCRECT prcRect);
// The window's menu bar: shown above its client area; the window's old menu is returned to
// the caller by GetMenu before (it is not destroyed). A null menu removes the bar.
BOOL SetMenu(HWND hWnd, HMENU hMenu);
HMENU GetMenu(HWND hWnd);
// Shows the bar again after its items changed.
BOOL DrawMenuBar(HWND hWnd);

namespace platform::ui {
// Runs the command-update handlers of pPopup's items along pTarget's route (CCmdUI with
// m_pMenu set): items without an update handler stay as they are, unless
// bDisableIfNoHndler disables those that no command handler takes either. Pop-ups inside
// are left for their own opening.
void UpdateMenuCmdUI(CMenu* pPopup, CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
// The menu a TrackPopupMenu tracking window stands for (the script reads it); null for any
// other window.
CMenu* TrackedMenuOf(CWnd* pWnd);
// Opens pop-up nPos of the window's menu bar as the user would (WM_INITMENUPOPUP, the update
// handlers) without showing it; returns the pop-up, or null.
CMenu* OpenMenuBarPopup(CWnd* pWnd, int nPos);
// The menu bar widget of a window when it has a menu (for tests that look at what is shown).
BOOL HasMenuBar(CWnd* pWnd);
} // namespace platform::ui
