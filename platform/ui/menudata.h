// INSIDE THE WINDOW LAYER: the items behind menu handles, shared by the menu functions
// (menu.cpp) and the Qt pop-ups and menu bars that show them (menupopup.cpp).
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/ui/windefs.h"

#include <vector>

class CMenu;
class CWnd;

namespace platform::ui {

struct MenuItemData {
    UINT nFlags = 0; // MF_ state and type bits
    UINT nID = 0;
    CString strText;
    HMENU hSubMenu = nullptr;
};

// The items of a menu; null for a handle that is not a menu.
const std::vector<MenuItemData>* MenuItemsOf(HMENU hMenu);

// The menu (hMenu or one of its pop-ups) that holds the command nID, and the index in its
// parent of the pop-up it is (0 for hMenu itself); null when no item has that command.
HMENU FindMenuHolding(HMENU hMenu, UINT nID, int* pnPopupIndex);

// What happens before a pop-up opens for pOwner: WM_INITMENUPOPUP, then the command-update
// handlers when the owner is a frame (with its automatic disabling).
void PrepareMenuForOwner(CMenu* pPopup, CWnd* pOwner, int nIndex);

// The menu bar widget of a window: made, rebuilt or removed after SetMenu and DrawMenuBar.
void ShowMenuBar(CWnd* pWnd, HMENU hMenu);
// Shows a Qt pop-up menu of hMenu at the screen point for pOwner; the chosen command, 0 for none.
UINT RunQtPopupMenu(HMENU hMenu, CWnd* pOwner, POINT ptScreen);
// The modal loop of TrackPopupMenu under a modal script; the chosen command, 0 for none.
UINT RunScriptedPopupMenu(CMenu* pPopup, CWnd* pOwner, POINT ptScreen);

} // namespace platform::ui
